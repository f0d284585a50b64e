#include "modelfactory.h"

using namespace FactoryActions;

// Rows that are arrays head their columns with the section number itself.
void GridModelSuite::addArrayRows()
{
    addFamily<&Data::vectorOfArrays>("vectorOfArrays", 10, rowsAndData, 0);
}
