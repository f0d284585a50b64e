/*
 * Prints the value of the environment variable named by the first argument, and exits with 1 when
 * there is no argument or no such variable.
 */
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 1;
    const char *value = getenv(argv[1]);
    if (!value)
        return 1;
    printf("%s", value);
    return 0;
}
