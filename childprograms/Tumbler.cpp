#include <sys/resource.h>

namespace {

// Runs before main so that the crash below leaves no core file behind.
struct DisableCoreDumps
{
    DisableCoreDumps()
    {
        struct rlimit limit;
        if (getrlimit(RLIMIT_CORE, &limit) == 0) {
            limit.rlim_cur = 0;
            setrlimit(RLIMIT_CORE, &limit);
        }
    }
};

}

DisableCoreDumps disableCoreDumpsConstructorFunction;

namespace SpawnSuiteCrash {
[[noreturn]] void crash()
{
    __builtin_trap();
}
}

int main()
{
    SpawnSuiteCrash::crash();
}
