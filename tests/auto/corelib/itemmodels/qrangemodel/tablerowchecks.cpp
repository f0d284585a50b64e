/*
 * Checks on row and column structure. Rows or columns are inserted and removed, and each call's
 * result is compared with the row's ChangeActions: a refused change must leave the counts alone,
 * and an allowed one must shift them by the exact amount. allIndexes and verifyPmiList work as a
 * pair. The first takes persistent indexes of every row before the changes, and the second checks
 * afterwards that each one still points at a row with data. insertRows also fills the new rows of
 * role-map ranges through a rowsInserted handler, since those rows would otherwise hold no data
 * for the checks that follow.
 */
#include "gridmodelsuite.h"

#include <QtCore/qscopeguard.h>
#include <QtTest/qtest.h>

// Depth-first: each row's column-0 index comes first, followed at once by its whole subtree. Only
// column 0 is taken, so one persistent index stands for each row.
QList<QPersistentModelIndex> GridModelSuite::allIndexes(QAbstractItemModel *model,
                                                        const QModelIndex &parent)
{
    QList<QPersistentModelIndex> indexes;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        indexes.append(QPersistentModelIndex(index));
        if (model->hasChildren(index))
            indexes.append(allIndexes(model, index));
    }
    return indexes;
}

void GridModelSuite::verifyPmiList(const QList<QPersistentModelIndex> &list)
{
    for (const QPersistentModelIndex &pmi : list) {
        // The guard prints the index only when a check below returns early; dismissing it at the
        // end of the loop body keeps passing indexes silent.
        auto reportIndex = qScopeGuard([&pmi] {
            qCritical() << "Failing index" << pmi << pmi.isValid();
        });
        QVERIFY(pmi.isValid());
        QVERIFY(pmi.data().isValid());
        // A top-level item has no parent and so no parent data; a parent that
        // exists must hold data.
        QCOMPARE(pmi.parent().isValid(), pmi.parent().data().isValid());
        reportIndex.dismiss();
    }
}

void GridModelSuite::insertRows()
{
    QFETCH(Factory, factory);
    auto model = factory();
    QFETCH(int, expectedRowCount);
    QFETCH(int, expectedColumnCount);
    QFETCH(ChangeActions, changeActions);
    const bool canInsertRows = changeActions.testFlag(ChangeAction::InsertRows);

    // A new role map holds no value at all, so the rows inserted into a range
    // of role maps get the row number in their first and last cell.
    static const QList<QByteArrayView> roleMapStems = {
        "listOfNamedRoles", "tableOfEnumRoles", "tableOfIntRoles", "stdTableOfIntRoles",
        "stdTableOfIntRolesWithSharedRows",
    };
    static constexpr QByteArrayView ownershipSuffixes[] = {
        "Pointer", "Copy", "Ref", "UPtr", "SPtr",
    };
    // The data tag picks out role-map rows. A tag matches when it is a stem alone or a stem
    // followed by one of the ownership suffixes: "tableOfIntRolesRef" matches, while
    // "tableOfIntRolesFoo" does not.
    const QByteArrayView tag(QTest::currentDataTag());
    const bool holdsRoleMaps = std::any_of(roleMapStems.cbegin(), roleMapStems.cend(),
                                           [tag](QByteArrayView stem) {
        if (!tag.startsWith(stem))
            return false;
        const QByteArrayView suffix = tag.sliced(stem.size());
        return suffix.isEmpty()
            || std::find(std::begin(ownershipSuffixes), std::end(ownershipSuffixes), suffix)
                    != std::end(ownershipSuffixes);
    });
    if (holdsRoleMaps) {
        QAbstractItemModel *itemModel = model.get();
        // Connected before any insert, so the handler writes into the new rows before the checks
        // below read them. The connection goes away with the model, its sender.
        connect(itemModel, &QAbstractItemModel::rowsInserted, this,
                [itemModel](const QModelIndex &parent, int first, int last) {
            for (int row = first; row <= last; ++row) {
                itemModel->setData(itemModel->index(row, 0, parent), row);
                itemModel->setData(itemModel->index(row, itemModel->columnCount(parent) - 1,
                                                    parent), row);
            }
        });
    }

    // Taken before any change, so that the later inserts must keep these indexes on the same rows.
    const QList<QPersistentModelIndex> pmiList = allIndexes(model.get(), QModelIndex());

    QCOMPARE(model->rowCount(), expectedRowCount);
    // Inserting at 0 pushes every existing row down by one. The result must match whether the row
    // allows inserting.
    QCOMPARE(model->insertRow(0), canInsertRows);
    QCOMPARE(model->rowCount() == expectedRowCount + 1, canInsertRows);

    const QModelIndex firstItem = model->index(0, 0);
    // When nothing was inserted, these are the cells of the original first row, so the data checks
    // still have values to read.
    const QModelIndex lastItem = model->index(0, expectedColumnCount - 1);
    QVERIFY(firstItem.isValid());
    QVERIFY(lastItem.isValid());
    const QVariant firstValue = firstItem.data();
    const QVariant lastValue = lastItem.data();

    QEXPECT_FAIL("tableOfPointersPointer", "No item created", Continue);
    QEXPECT_FAIL("listOfMetaObjectTupleCopy", "No object created", Continue);
    QVERIFY(firstValue.isValid() && lastValue.isValid());

    // Swap the first and the last value of the new row, where there are any.
    const bool canSetData = changeActions.testFlag(ChangeAction::SetData);
    // Each setData succeeds only if the model allows writes and the value moved in is valid. After
    // a refused insert, this swaps the cells of the original first row instead.
    QCOMPARE(model->setData(firstItem, lastValue), canSetData && lastValue.isValid());
    QCOMPARE(model->setData(lastItem, firstValue), canSetData && firstValue.isValid());

    // Appending at rowCount() adds five rows at the end. After a successful first insert, the
    // count goes from expected+1 to expected+6.
    QCOMPARE(model->insertRows(model->rowCount(), 5), canInsertRows);
    QCOMPARE(model->rowCount() == expectedRowCount + 6, canInsertRows);

    // Persistent indexes taken before the inserts must survive them and still read valid data.
    verifyPmiList(pmiList);
}

void GridModelSuite::removeRows()
{
    QFETCH(Factory, factory);
    auto model = factory();
    QFETCH(int, expectedRowCount);
    QFETCH(ChangeActions, changeActions);
    const bool canRemoveRows = changeActions.testFlag(ChangeAction::RemoveRows);

    QCOMPARE(model->rowCount(), expectedRowCount);
    QCOMPARE(model->removeRow(0), canRemoveRows);
    QCOMPARE(model->rowCount() == expectedRowCount - 1, canRemoveRows);
    // Removes the last two rows. For an expected count of 6, the first removal leaves 5, and this
    // call drops rows 3 and 4, leaving 3.
    QCOMPARE(model->removeRows(model->rowCount() - 2, 2), canRemoveRows);
    QCOMPARE(model->rowCount() == expectedRowCount - 3, canRemoveRows);

    // A range that always runs past the last row, and starts before the first
    // when fewer than five rows are left.
    const int newRowCount = model->rowCount();
    // With 3 rows left, for example, first is -2 and count is 6. The call may refuse such a range,
    // so only consistency is checked: the count never grows, and it changes exactly when the call
    // reports success.
    const bool couldRemove = model->removeRows(newRowCount - 5, newRowCount * 2);
    QCOMPARE_LE(model->rowCount(), newRowCount);
    QCOMPARE(couldRemove, model->rowCount() != newRowCount);
}

void GridModelSuite::insertColumns()
{
    QFETCH(Factory, factory);
    auto model = factory();
    QFETCH(int, expectedColumnCount);
    QFETCH(ChangeActions, changeActions);
    const bool canInsertColumns = changeActions.testFlag(ChangeAction::InsertColumns);

    QCOMPARE(model->columnCount(), expectedColumnCount);
    QCOMPARE(model->insertColumn(0), canInsertColumns);
    QCOMPARE(model->columnCount() == expectedColumnCount + 1, canInsertColumns);
    // Appends five columns after the one inserted at 0, for expected+6 in all.
    QCOMPARE(model->insertColumns(model->columnCount(), 5), canInsertColumns);
    QCOMPARE(model->columnCount() == expectedColumnCount + 6, canInsertColumns);
}

void GridModelSuite::removeColumns()
{
    QFETCH(Factory, factory);
    auto model = factory();
    QFETCH(int, expectedColumnCount);
    QFETCH(ChangeActions, changeActions);

    QCOMPARE(model->columnCount(), expectedColumnCount);
    // Only a single removal at the front is tried, and its result must match the row's
    // RemoveColumns flag.
    QCOMPARE(model->removeColumn(0), changeActions.testFlag(ChangeAction::RemoveColumns));
}
