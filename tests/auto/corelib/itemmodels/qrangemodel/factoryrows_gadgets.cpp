#include "modelfactory.h"

using namespace FactoryActions;

// A gadget as a row of property columns, and as the multi-role item of a tuple.
void GridModelSuite::addGadgetRows()
{
    addFamily<&Data::vectorOfGadgets>("vectorOfGadgets", 3, rowsAndItems, u"display"_s);
    addFamily<&Data::listOfGadgets>("listOfGadgets", 1, rowsAndItems, u"Item"_s);
}
