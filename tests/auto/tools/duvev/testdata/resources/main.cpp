#include <QtCore/qfile.h>

// Every collection is linked in: each file is where the project put it.
int main()
{
    const char *const names[] = { ":/prefix/resources.pro", ":/file.txt", ":/main.cpp",
                                  ":/listed/subdir/listed.txt" };
    for (const char *name : names) {
        if (!QFile::exists(QLatin1StringView(name)))
            return 1;
    }
    return 0;
}
