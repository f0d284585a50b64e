#include "modelfactory.h"

using namespace FactoryActions;

// Rows of fixed size: an array of tuple structs, tuples, and arrays as rows.
void GridModelSuite::addTupleRows()
{
    addFactoryRow("cArrayFixedColumnsRef",
                  factoryFor<&Data::cArrayFixedColumns, Form::Ref, false>(),
                  3, 3, editable, u"Item"_s);
    addFamily<&Data::vectorOfFixedColumns>("vectorOfFixedColumns", 2, rowsAndData, u"int"_s);
    addFactoryRow("vectorOfFixedSPtrColumnsCopy",
                  factoryFor<&Data::vectorOfFixedSPtrColumns, Form::Copy, true>(),
                  int(m_data->vectorOfFixedSPtrColumns.size()), 2, rowsAndData, u"int"_s);
    // Array rows head their columns with the section number itself.
    addFamily<&Data::vectorOfArrays>("vectorOfArrays", 10, rowsAndData, 0);
}
