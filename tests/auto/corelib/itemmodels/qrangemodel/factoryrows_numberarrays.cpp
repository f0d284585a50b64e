/*
 * Adds the factory rows for number arrays, which can only change their values, with 1 as the
 * expected section header.
 */
#include "modelfactory.h"

using namespace FactoryActions;

// Arrays of numbers.
void GridModelSuite::addNumberArrayRows()
{
    const QVariant sectionOne = 1;

    addFamily<&Data::fixedArrayOfNumbers>("fixedArrayOfNumbers", 1, CA::SetData, sectionOne);
    // The C array is handed over by pointer and has five rows.
    addFactoryRow("cArrayOfNumbersPointer",
                  factoryFor<&Data::cArrayOfNumbers, Form::Pointer, false>(),
                  5, 1, CA::SetData, sectionOne);
}
