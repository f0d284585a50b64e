/*
 * Exits with quotedValue(), so the program links only if the oddly named source was built.
 */
#include "quoted header.h"

int main()
{
    return quotedValue();
}
