#include "modelfactory.h"

using namespace FactoryActions;

// Rows whose only column is handed out by value, so it can be read, not written.
void GridModelSuite::addConstStructRows()
{
    addFamily<&Data::vectorOfConstStructs>("vectorOfConstStructs", 1, CA::ChangeRows,
                                           u"QString"_s);
}
