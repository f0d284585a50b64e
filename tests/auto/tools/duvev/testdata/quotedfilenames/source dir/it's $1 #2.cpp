/*
 * Defines quotedValue() in a file whose name holds a quote, a dollar sign and a hash.
 */
#include "quoted header.h"

int quotedValue()
{
    return 0;
}
