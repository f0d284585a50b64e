/*
 * Finds foo.h through angle brackets, so include/ must be on the include path.
 */
#include <foo.h>

int main()
{
    return fooExitCode;
}
