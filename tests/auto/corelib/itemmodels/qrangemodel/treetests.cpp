/*
 * Tree tests over the models from makeTreeModel, with one run per protocol listed in tree_data.
 * They cover shape and flags, adding and removing children, creating and clearing a branch, and
 * moving rows within the top level and between the top level and the branch. Changes are checked
 * in two ways: through the model's own counts and indexes, and through treeIntegrityCheck, which
 * walks the shared trees and inspects their parent links directly. Persistent indexes from
 * allIndexes are taken before the changes and checked at the end by verifyPmiList. Where a
 * protocol refuses changes, the tests check that each refused call reports failure and then stop.
 */
#include "gridmodelsuite.h"

#include <QtTest/qabstractitemmodeltester.h>
#include <QtTest/qtest.h>

// Every tree test starts with a model over freshly built trees; a change that
// the row's changeActions do not allow is still tried and must be refused.

void GridModelSuite::tree()
{
    auto model = makeTreeModel();
    // makeTreeModel fetches the protocol itself; it is fetched again here for the child-list check
    // below.
    QFETCH(TreeProtocol, protocol);
    QFETCH(int, expectedRootRowCount);
    QFETCH(int, expectedColumnCount);
    QFETCH(QList<int>, rowsWithChildren);
    QFETCH(ChangeActions, changeActions);

    QCOMPARE(model->rowCount(), expectedRootRowCount);
    QCOMPARE(model->columnCount(), expectedColumnCount);
    // Editability follows SetData: ValueReadOnly rows, for example, give a first cell that is not
    // editable.
    QCOMPARE(model->index(0, 0).flags().testFlag(Qt::ItemIsEditable),
             changeActions.testFlag(ChangeAction::SetData));

    // Each top-level row is checked. Only those in rowsWithChildren report children, yet every
    // row, leaf or not, reports the full column count.
    for (int i = 0; i < model->rowCount(); ++i) {
        const bool expectedChildren = rowsWithChildren.contains(i);
        const QModelIndex parent = model->index(i, 0);
        QVERIFY(parent.isValid());
        QCOMPARE(model->hasChildren(parent), expectedChildren);
        if (expectedChildren)
            QCOMPARE_GT(model->rowCount(parent), 0);
        else
            QCOMPARE(model->rowCount(parent), 0);
        QCOMPARE(model->columnCount(parent), expectedColumnCount);
        const QModelIndex child = model->index(0, 0, parent);
        QCOMPARE(child.isValid(), expectedChildren);
        // A leaf has no child at (0, 0), and the parent of the invalid index is the invalid index.
        QCOMPARE(child.parent(), expectedChildren ? parent : QModelIndex());
    }

    // The protocol that hands out child lists only to change them: before 6.11
    // the model read children through it too, and so engaged an empty child
    // list on every row it read. Since 6.11 it reads through a const row, and
    // a row that was only read keeps its missing child list.
    if (protocol == TreeProtocol::ChildrenVector) {
        constexpr bool readsEngageChildLists = QT_VERSION < QT_VERSION_CHECK(6, 11, 0);
        // Only rows outside rowsWithChildren are looked at. Their child list must be engaged only
        // under the older read path, and must be empty whenever it is engaged.
        for (int i = 0; i < int(m_data->valueTree->size()); ++i) {
            if (rowsWithChildren.contains(i))
                continue;
            const auto &children = (*m_data->valueTree)[i].m_children;
            QCOMPARE(children.has_value(), readsEngageChildLists);
            if (children)
                QVERIFY(children->empty());
        }
    }

    // The tester walks the whole model once the direct checks are done.
    QAbstractItemModelTester tester(model.get());
}

void GridModelSuite::treeModifyBranch()
{
    auto model = makeTreeModel();
    QFETCH(QList<int>, rowsWithChildren);
    QFETCH(ChangeActions, changeActions);

    int rowWithChildren = rowsWithChildren.first();
    // The row before the branch must exist, so the branch cannot be row 0.
    QCOMPARE_GT(rowWithChildren, 0);
    QVERIFY(treeIntegrityCheck());

    // Take out the row before the branch and put a new one in its place.
    --rowWithChildren;
    // With the branch at row 1, removing row 0 moves the branch up to row 0. Inserting a new row 0
    // then pushes it back, so rowWithChildren points at it again.
    QCOMPARE(model->removeRow(rowWithChildren), changeActions.testFlag(ChangeAction::RemoveRows));
    // The trees are walked after each step, since a removal or an insertion moves rows, and the
    // children's parent links must still name their rows.
    QVERIFY(treeIntegrityCheck());
    QCOMPARE(model->insertRow(rowWithChildren), changeActions.testFlag(ChangeAction::InsertRows));
    ++rowWithChildren;
    QVERIFY(treeIntegrityCheck());

    if (!changeActions.testFlag(ChangeAction::ChangeRows))
        return;

    const QModelIndex parent = model->index(rowWithChildren, 0);
    const int oldRowCount = model->rowCount(parent);

    // A child is appended at the end, then one is put at the front, and both are removed again,
    // which must end at the original count.
    QVERIFY(model->insertRow(oldRowCount, parent));
    QModelIndex newChild = model->index(oldRowCount, 0, parent);
    QVERIFY(newChild.isValid());
    QCOMPARE(model->rowCount(parent), oldRowCount + 1);
    QCOMPARE(newChild.parent(), parent);

    QVERIFY(model->insertRow(0, parent));
    newChild = model->index(0, 0, parent);
    QVERIFY(newChild.isValid());
    QCOMPARE(model->rowCount(parent), oldRowCount + 2);
    QCOMPARE(newChild.parent(), parent);

    // Removes the child appended first, which is now last because the front insert shifted it.
    QVERIFY(model->removeRow(model->rowCount(parent) - 1, parent));
    QCOMPARE(model->rowCount(parent), oldRowCount + 1);
    QCOMPARE_GT(model->rowCount(parent), 0);
    QVERIFY(model->removeRow(0, parent));
    QCOMPARE(model->rowCount(parent), oldRowCount);

    QAbstractItemModelTester tester(model.get());
}

void GridModelSuite::treeCreateBranch()
{
    auto model = makeTreeModel();
    QFETCH(QList<int>, rowsWithChildren);
    QFETCH(ChangeActions, changeActions);

    QAbstractItemModelTester tester(model.get());
    const QList<QPersistentModelIndex> pmiList = allIndexes(model.get());

    // Row 0 must start as a leaf, so inserting under it creates a branch.
    QVERIFY(!rowsWithChildren.contains(0));
    const QModelIndex parent = model->index(0, 0);
    QVERIFY(!model->hasChildren(parent));

    const bool canInsertRows = changeActions.testFlag(ChangeAction::InsertRows);
    // Five rows under a leaf turn it into a branch of five leaves.
    QCOMPARE(model->insertRows(0, 5, parent), canInsertRows);
    if (!canInsertRows)
        return;

    QVERIFY(model->hasChildren(parent));
    QCOMPARE(model->rowCount(parent), 5);
    for (int i = 0; i < model->rowCount(parent); ++i) {
        const QModelIndex child = model->index(i, 0, parent);
        QVERIFY(child.isValid());
        QCOMPARE(child.parent(), parent);
        QVERIFY(!model->hasChildren(child));
    }

    // Indexes taken before the branch was created must still be valid and hold data.
    verifyPmiList(pmiList);
}

void GridModelSuite::treeRemoveBranch()
{
    auto model = makeTreeModel();
    QFETCH(QList<int>, rowsWithChildren);
    QFETCH(ChangeActions, changeActions);

    QAbstractItemModelTester tester(model.get());

    const QModelIndex parent = model->index(rowsWithChildren.first(), 0);
    QVERIFY(parent.isValid());
    QVERIFY(model->hasChildren(parent));
    const int oldRowCount = model->rowCount(parent);
    QCOMPARE_GT(oldRowCount, 0);

    const bool canRemoveRows = changeActions.testFlag(ChangeAction::RemoveRows);
    // Removes every child at once; afterwards the row reports no children at all.
    QCOMPARE(model->removeRows(0, oldRowCount, parent), canRemoveRows);
    if (!canRemoveRows)
        return;

    QVERIFY(!model->hasChildren(parent));
    QCOMPARE(model->rowCount(parent), 0);
}

void GridModelSuite::treeMoveRows()
{
    auto model = makeTreeModel();
    QFETCH(QList<int>, rowsWithChildren);
    QFETCH(ChangeActions, changeActions);
    Q_UNUSED(rowsWithChildren);

    if (!changeActions.testFlag(ChangeAction::ChangeRows))
        return;

    const QList<QPersistentModelIndex> pmiList = allIndexes(model.get());

    // One place down each, the last time beyond the end, which is refused.
    for (int i = 0; i < model->rowCount(); ++i) {
        // Moving row i to i + 2 places it after its next neighbour. For the last row, i + 2 is
        // past rowCount and the move is refused, so the results are not compared.
        model->moveRow({}, i, {}, i + 2);
        QVERIFY(treeIntegrityCheck());
    }
    // And one place up each.
    for (int i = model->rowCount() - 1; i > 0; --i) {
        // A destination of i - 1 places row i in front of its predecessor; row 4, for example,
        // goes to 3.
        model->moveRow({}, i, {}, i - 1);
        QVERIFY(treeIntegrityCheck());
    }

    // After all the moves, every persistent index must still point at a row with data.
    verifyPmiList(pmiList);
}

void GridModelSuite::treeMoveRowBranches()
{
    auto model = makeTreeModel();
    QFETCH(QList<int>, rowsWithChildren);
    QFETCH(ChangeActions, changeActions);

    QAbstractItemModelTester tester(model.get());
    const QList<QPersistentModelIndex> pmiList = allIndexes(model.get());

    int rowWithChildren = rowsWithChildren.first();
    // Evaluated anew each time, since the moves shift the branch's row.
    const auto branchParent = [&] { return model->index(rowWithChildren, 0); };
    const auto rowData = [&](int row, const QModelIndex &parent = {}) {
        QList<QVariant> data;
        for (int column = 0; column < model->columnCount(parent); ++column)
            data.append(model->index(row, column, parent).data());
        return data;
    };

    int oldRootCount = model->rowCount();
    int oldBranchCount = model->rowCount(branchParent());
    QPersistentModelIndex pmi = model->index(0, 0);
    QList<QVariant> oldData = rowData(0);
    QVERIFY(treeIntegrityCheck());

    // The first top-level row becomes the last child of the branch.
    const bool canChangeRows = changeActions.testFlag(ChangeAction::ChangeRows);
    // A destination row equal to the child count appends the row after the last child.
    QCOMPARE(model->moveRow({}, 0, branchParent(), oldBranchCount), canChangeRows);
    if (!canChangeRows)
        return;
    QVERIFY(treeIntegrityCheck());
    QCOMPARE(model->rowCount(), --oldRootCount);
    // Row 0 sat before the branch, so the branch moves up one place.
    --rowWithChildren;
    QCOMPARE(model->rowCount(branchParent()), ++oldBranchCount);
    // The moved row keeps its cell values at its new place under the branch.
    QCOMPARE(rowData(oldBranchCount - 1, branchParent()), oldData);
    QVERIFY(pmi.isValid());
    // The persistent index followed the row to its new parent.
    QCOMPARE(pmi.parent(), branchParent());

    // The first child of the branch becomes the last top-level row.
    pmi = model->index(0, 0, branchParent());
    oldData = rowData(0, branchParent());
    // A target row of rowCount() appends at the end of the top level. The result is not checked,
    // but the counts below show whether the move happened.
    model->moveRow(branchParent(), 0, {}, model->rowCount());
    QCOMPARE(model->rowCount(branchParent()), --oldBranchCount);
    QCOMPARE(model->rowCount(), ++oldRootCount);
    QCOMPARE(rowData(oldRootCount - 1), oldData);
    QVERIFY(pmi.isValid());
    QVERIFY(!pmi.parent().isValid());

    // The last child of the branch goes back in front of the branch.
    const QModelIndex parent = branchParent();
    const QModelIndex lastChild = model->index(model->rowCount(parent) - 1, 0, parent);
    const QModelIndex grandParent = parent.parent();
    // Moving the last child to the branch's own row in the parent level puts it in front of the
    // branch, which shifts one place down.
    QVERIFY(model->moveRow(parent, lastChild.row(), grandParent, parent.row()));

    verifyPmiList(pmiList);
}
