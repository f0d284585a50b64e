#include "modelfactory.h"

using namespace FactoryActions;

// Items that are maps from a role name to the value.
void GridModelSuite::addNamedRoleRows()
{
    addFamily<&Data::listOfNamedRoles>("listOfNamedRoles", 1, rowsAndItems, 1);
}
