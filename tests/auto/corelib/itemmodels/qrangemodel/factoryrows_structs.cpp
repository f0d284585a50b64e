#include "modelfactory.h"

using namespace FactoryActions;

// Rows that are plain structs with a tuple interface.
void GridModelSuite::addStructRows()
{
    addFamily<&Data::vectorOfStructs>("vectorOfStructs", 3, rowsAndItems, u"Item"_s);
}
