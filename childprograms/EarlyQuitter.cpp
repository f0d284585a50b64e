/*
 * Prints 10240 numbered lines to standard output, flushes, and exits with status 0.
 */
#include <stdio.h>

int main()
{
    for (int i = 0; i < 10240; ++i)
        printf("%d dead while reading\n", i);
    fflush(stdout);
    return 0;
}
