#include <stdio.h>

int main(int argc, char **argv)
{
    // The argument is required; without it there is nothing to echo.
    const char *word = argc > 1 ? argv[1] : "";
    puts(word);
    fflush(stdout);

    char buf[2];
    if (!fgets(buf, sizeof buf, stdin))
        return -1;

    puts(word);
    fflush(stdout);
    return 0;
}
