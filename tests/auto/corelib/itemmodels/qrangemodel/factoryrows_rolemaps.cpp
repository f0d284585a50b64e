#include "modelfactory.h"

using namespace FactoryActions;

// Items that are maps from a role name or enumerator to the value.
void GridModelSuite::addNamedRoleRows()
{
    const QVariant sectionOne = 1;

    addFamily<&Data::listOfNamedRoles>("listOfNamedRoles", 1, rowsAndItems, sectionOne);
    addFamily<&Data::tableOfEnumRoles>("tableOfEnumRoles", 1, everything, sectionOne);
}
