// Prints the language standard it was compiled with.
#include <cstdio>

int main()
{
    std::printf("%ld\n", long(__cplusplus));
    return 0;
}
