/*
 * Keeps at most the first 31 bytes of standard input and prints them back as a string.
 */
#include <stdio.h>

int main()
{
    char buffer[32] = {};
    int stored = 0;
    int c;
    while (stored < int(sizeof buffer) - 1 && (c = fgetc(stdin)) != EOF)
        buffer[stored++] = char(c);
    printf("%s", buffer);
    return 0;
}
