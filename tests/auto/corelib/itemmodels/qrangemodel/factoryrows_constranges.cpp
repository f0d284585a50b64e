/*
 * Adds the factory rows for a constant array, a constant list and a constant table, all read-only
 * and with 1 as the expected section header.
 */
#include "modelfactory.h"

using namespace FactoryActions;

// Ranges that no model can change.
void GridModelSuite::addConstRangeRows()
{
    const QVariant sectionOne = 1;

    addFamily<&Data::arrayOfConstNumbers>("arrayOfConstNumbers", 1, CA::ReadOnly, sectionOne);
    addFamily<&Data::constListOfNumbers>("constListOfNumbers", 1, CA::ReadOnly, sectionOne);
    // The table has five columns, the two lists one each.
    addFamily<&Data::constTableOfNumbers>("constTableOfNumbers", 5, CA::ReadOnly, sectionOne);
}
