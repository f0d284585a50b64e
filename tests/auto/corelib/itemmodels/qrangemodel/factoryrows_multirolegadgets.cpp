/*
 * Adds the factory rows for multi-role gadgets held by value in a list, in a copied list of shared
 * pointers, and behind a pointer to an array of unique pointers.
 */
#include "modelfactory.h"

using namespace FactoryActions;

// Gadgets that are multi-role items by type, held by value and by smart pointer.
void GridModelSuite::addMultiRoleGadgetRows()
{
    addFamily<&Data::listOfMultiRoleGadgets>("listOfMultiRoleGadgets", 1, rowsAndItems,
                                             u"MultiRoleGadget"_s);
    addFactoryRow("listOfSharedMultiRoleGadgetsCopy",
                  factoryFor<&Data::listOfSharedMultiRoleGadgets, Form::Copy, true>(),
                  int(m_data->listOfSharedMultiRoleGadgets.size()), 1, rowsAndItems,
                  u"MultiRoleGadget"_s);
    // The array has three rows fixed by its type; these rows accept only edits, not new or removed
    // rows.
    addFactoryRow("arrayOfUniqueMultiRoleGadgetsPointer",
                  factoryFor<&Data::arrayOfUniqueMultiRoleGadgets, Form::Pointer, false>(),
                  3, 1, editable, u"MultiRoleGadget"_s);
}
