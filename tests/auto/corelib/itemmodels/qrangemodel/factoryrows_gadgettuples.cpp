#include "modelfactory.h"

using namespace FactoryActions;

// A gadget as the multi-role item of a one-element tuple.
void GridModelSuite::addGadgetTupleRows()
{
    addFamily<&Data::listOfGadgets>("listOfGadgets", 1, rowsAndItems, u"Item"_s);
}
