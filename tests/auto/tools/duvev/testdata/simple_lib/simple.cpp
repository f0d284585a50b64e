/*
 * Defines simpleValue(), which returns 42, for the library test project.
 */
#include "simple.h"

int simpleValue()
{
    return 42;
}
