/*
 * Reads the global hash seed twice and prints both values, one per line.
 */
#include <QtCore/QHashSeed>

#include <cstdio>

int main()
{
    const size_t first = QHashSeed::globalSeed();
    const size_t second = QHashSeed::globalSeed();
    printf("%zu\n%zu\n", first, second);
    return 0;
}
