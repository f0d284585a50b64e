#include <stdio.h>

int main()
{
    // Only a zero byte ends the loop: end of input just reads again.
    for (;;) {
        const int c = fgetc(stdin);
        if (c == 0)
            return 0;
        if (c == EOF)
            continue;
        fputc(c, stdout);
        fputc(c, stderr);
        fflush(stdout);
        fflush(stderr);
    }
}
