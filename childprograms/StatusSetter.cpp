/*
 * Exits with the first argument parsed as a decimal number, or -1 without an argument.
 */
#include <stdlib.h>

int main(int argc, char **argv)
{
    if (argc < 2)
        return -1;
    return int(strtol(argv[1], nullptr, 10));
}
