#include "modelfactory.h"

using namespace FactoryActions;

// Items that are maps from a role enumerator to the value.
void GridModelSuite::addEnumRoleRows()
{
    addFamily<&Data::tableOfEnumRoles>("tableOfEnumRoles", 1, everything, 1);
}
