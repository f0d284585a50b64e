/*
 * Adds the factory rows that hold objects or tuples of them, then the rows whose factories build
 * their own range or hand over one of the two trees. Row counts for ranges in m_data are read when
 * the row is added, while the lambdas read m_data only when the test calls them.
 */
#include "modelfactory.h"

using namespace FactoryActions;

// Objects as rows of property columns, as tuples and as multi-role items.
void GridModelSuite::addObjectRows()
{
    // The backup is taken after the move, so it restores the emptied list.
    addFactoryRow("listOfObjectsMove", factoryFor<&Data::listOfObjects, Form::Move, true>(),
                  int(m_data->listOfObjects.size()), 2, rowsAndItems, u"string"_s);
    // The array of unique objects is passed by reference and allows only edits over its fixed
    // three rows.
    addFactoryRow("arrayOfUniqueObjectsRef",
                  factoryFor<&Data::arrayOfUniqueObjects, Form::Ref, false>(),
                  3, 2, editable, u"string"_s);
    addFactoryRow("listOfMetaObjectTupleCopy",
                  factoryFor<&Data::listOfMetaObjectTuple, Form::Copy, true>(),
                  int(m_data->listOfMetaObjectTuple.size()), 1, rowsAndItems,
                  u"MetaObjectTuple"_s);
    addFactoryRow("tableOfMetaObjectTupleRef",
                  factoryFor<&Data::tableOfMetaObjectTuple, Form::Ref, true>(),
                  int(m_data->tableOfMetaObjectTuple.size()), 2, rowsAndItems, u"QString"_s);
    addFactoryRow("arrayOfUniqueMultiObjectTuplesRef",
                  factoryFor<&Data::arrayOfUniqueMultiObjectTuples, Form::Ref, false>(),
                  3, 1, editable, u"MetaObjectTuple"_s);
}

// Ranges that the factory builds and moves into the model, and the two trees.
void GridModelSuite::addOwnRangeRows()
{
    const QVariant sectionOne = 1;

    // Builds a 4 by 4 table whose cell text is "row/column", so row 2 column 3 reads "2/3"; the
    // table is moved into the model.
    addFactoryRow("Moved table", []() -> std::unique_ptr<QAbstractItemModel> {
        QList<std::vector<QString>> table;
        for (int row = 0; row < 4; ++row) {
            std::vector<QString> cells;
            for (int column = 0; column < 4; ++column)
                cells.push_back(QString::number(row) + u'/' + QString::number(column));
            table.append(std::move(cells));
        }
        return std::make_unique<QRangeModel>(std::move(table));
    }, 4, 4, tableAndData, sectionOne);
    // Six freshly made objects give six rows of two property columns.
    addFactoryRow("movedListOfObjects", []() -> std::unique_ptr<QAbstractItemModel> {
        std::list<Object *> objects;
        for (int i = 0; i < 6; ++i)
            objects.push_back(new Object);
        return std::make_unique<QRangeModel>(std::move(objects));
    }, 6, 2, rowsAndData, u"string"_s);
    // The tree must pass its integrity check before a model is built on it by reference.
    addFactoryRow("value tree (ref)", [this]() -> std::unique_ptr<QAbstractItemModel> {
        requireIntactTree(*m_data->valueTree);
        return std::make_unique<QRangeModel>(std::ref(*m_data->valueTree));
    }, int(m_data->valueTree->size()), 2, rowsAndData, u"QString"_s);
    // The pointer tree needs an explicit protocol object to find child and parent rows.
    addFactoryRow("pointer tree", [this]() -> std::unique_ptr<QAbstractItemModel> {
        requireIntactTree(*m_data->pointerTree);
        return std::make_unique<QRangeModel>(m_data->pointerTree.get(),
                                             tree_row::ProtocolPointerImpl{});
    }, int(m_data->pointerTree->size()), 2, rowsAndData, u"QString"_s);
}
