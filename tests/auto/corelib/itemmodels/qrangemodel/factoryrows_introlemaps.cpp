/*
 * Adds the factory rows whose items map role numbers to values: two families and one copied table
 * with shared rows, all accepting every change and heading their section with 1.
 */
#include "modelfactory.h"

using namespace FactoryActions;

// Items that are maps from a role number to the value.
void GridModelSuite::addIntRoleRows()
{
    const QVariant sectionOne = 1;

    addFamily<&Data::tableOfIntRoles>("tableOfIntRoles", 1, everything, sectionOne);
    addFamily<&Data::stdTableOfIntRoles>("stdTableOfIntRoles", 1, everything, sectionOne);
    // Its row count is read from the current data set when the row is added.
    addFactoryRow("stdTableOfIntRolesWithSharedRowsCopy",
                  factoryFor<&Data::stdTableOfIntRolesWithSharedRows, Form::Copy, true>(),
                  int(m_data->stdTableOfIntRolesWithSharedRows.size()), 1, everything,
                  sectionOne);
}
