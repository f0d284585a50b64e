/*
 * Exits 0 when the greeting starts with 'h' and 1 otherwise.
 */
#include "greeting.h"

int main()
{
    return greeting()[0] == 'h' ? 0 : 1;
}
