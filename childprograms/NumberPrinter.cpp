/*
 * Prints 10240 numbered lines with no explicit flush; they are flushed only when the program
 * exits.
 */
#include <stdio.h>

int main()
{
    for (int i = 0; i < 10240; ++i)
        printf("%d -this is a number\n", i);
    return 0;
}
