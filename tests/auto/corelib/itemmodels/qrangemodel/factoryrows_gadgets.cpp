#include "modelfactory.h"

using namespace FactoryActions;

// A gadget as a row of property columns.
void GridModelSuite::addGadgetRows()
{
    addFamily<&Data::vectorOfGadgets>("vectorOfGadgets", 3, rowsAndItems, u"display"_s);
}
