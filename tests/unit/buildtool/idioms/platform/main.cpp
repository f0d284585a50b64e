// Fails unless the project's scopes took Linux for what it is.
#include <cstdio>

int main()
{
    int failures = 0;
#if !defined(SCOPE_UNIX) || !defined(SCOPE_LINUX) || !defined(SCOPE_UNIX_NOT_MACX)
    std::puts("unix or linux scope was false");
    ++failures;
#endif
#if defined(SCOPE_OTHER) || defined(SCOPE_WIN32_BLOCK) || !defined(SCOPE_ELSE_BLOCK)
    std::puts("another platform's scope was true");
    ++failures;
#endif
    return failures;
}
