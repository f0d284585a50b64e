/*
 * Ignores SIGTERM and prints "Ready" once that is in place, then sleeps about five seconds and
 * exits with status 0.
 */
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

int main()
{
    // SIG_IGN with an empty mask and no flags, so a SIGTERM sent after "Ready" has no effect.
    struct sigaction noaction = {};
    sigemptyset(&noaction.sa_mask);
    noaction.sa_handler = SIG_IGN;
    noaction.sa_flags = 0;
    sigaction(SIGTERM, &noaction, nullptr);

    fprintf(stdout, "Ready\n");
    fflush(stdout);

    for (int i = 0; i < 5; ++i)
        sleep(1);
    return 0;
}
