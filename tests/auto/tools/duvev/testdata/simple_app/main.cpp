/*
 * Returns the header's exit code, zero, so a built app exits successfully.
 */
#include "simple_app.h"

int main()
{
    return exitCode();
}
