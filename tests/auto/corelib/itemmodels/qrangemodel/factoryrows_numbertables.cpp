/*
 * Adds the factory rows for tables of numbers, of pointers and of row references; each states its
 * own columns and allowed changes.
 */
#include "modelfactory.h"

using namespace FactoryActions;

// Tables of numbers, of pointers and of references.
void GridModelSuite::addNumberTableRows()
{
    const QVariant sectionOne = 1;

    addFamily<&Data::tableOfNumbers>("tableOfNumbers", 5, tableAndData, sectionOne);
    addFactoryRow("tableOfPointersPointer",
                  factoryFor<&Data::tableOfPointers, Form::Pointer, true>(),
                  int(m_data->tableOfPointers.size()), 2, everything, sectionOne);
    // Rows held by reference can be removed and edited but not inserted, and have three columns
    // headed "Item".
    addFactoryRow("tableOfRowRefsRef", factoryFor<&Data::tableOfRowRefs, Form::Ref, true>(),
                  int(m_data->tableOfRowRefs.size()), 3, CA::RemoveRows | editable, u"Item"_s);
}
