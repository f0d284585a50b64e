/*
 * Copies each byte of standard input to both standard output and standard error, flushing each
 * one, until end of input or a zero byte.
 */
#include <stdio.h>

int main()
{
    int c;
    while ((c = fgetc(stdin)) != EOF && c != 0) {
        fputc(c, stdout);
        fputc(c, stderr);
        fflush(stdout);
        fflush(stderr);
    }
    return 0;
}
