/*
 * Echoes standard input to standard output byte by byte, flushing each, until end of input or a
 * zero byte.
 */
#include <stdio.h>

int main()
{
    int c;
    while ((c = fgetc(stdin)) != EOF && c != 0) {
        fputc(c, stdout);
        fflush(stdout);
    }
    return 0;
}
