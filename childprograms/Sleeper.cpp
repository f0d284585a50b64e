/*
 * Prints "ready." to both output streams, then blocks in pause() until a signal arrives.
 */
#include <stdio.h>
#include <unistd.h>

static void sleepForever()
{
    pause();
}

int main()
{
    puts("ready.");
    fflush(stdout);
    fprintf(stderr, "ready.\n");
    fflush(stderr);
    sleepForever();
    return 0;
}
