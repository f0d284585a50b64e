// Builds only with the packages' include directories and libraries.
#include <glib.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>

int main()
{
    int failures = 0;
    if (glib_check_version(GLIB_MAJOR_VERSION, GLIB_MINOR_VERSION, 0) != nullptr) {
        std::puts("glib-2.0 failed");
        ++failures;
    }
    if (std::strcmp(zlibVersion(), ZLIB_VERSION) != 0) {
        std::puts("zlib failed");
        ++failures;
    }
    return failures;
}
