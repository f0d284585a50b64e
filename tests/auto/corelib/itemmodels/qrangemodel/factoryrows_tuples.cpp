#include "modelfactory.h"

using namespace FactoryActions;

// Rows that are tuples: an array of tuple structs, and vectors of tuples.
void GridModelSuite::addTupleRows()
{
    addFactoryRow("cArrayFixedColumnsRef",
                  factoryFor<&Data::cArrayFixedColumns, Form::Ref, false>(),
                  3, 3, editable, u"Item"_s);
    addFamily<&Data::vectorOfFixedColumns>("vectorOfFixedColumns", 2, rowsAndData, u"int"_s);
    addFactoryRow("vectorOfFixedSPtrColumnsCopy",
                  factoryFor<&Data::vectorOfFixedSPtrColumns, Form::Copy, true>(),
                  int(m_data->vectorOfFixedSPtrColumns.size()), 2, rowsAndData, u"int"_s);
}
