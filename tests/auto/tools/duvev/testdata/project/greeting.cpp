/*
 * Defines greeting() in a source of its own, so the project links two objects.
 */
#include "greeting.h"

const char *greeting()
{
    return "hello";
}
