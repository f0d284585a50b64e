/*
 * Builds the trees that the tree tests run on, and the models over them. createTree fills the
 * shared data with two trees: a tree of values, where each row holds its children by value, and a
 * tree of pointers to rows. makeTreeModel calls it first, so each test sees freshly built trees.
 * It then builds a QRangeModel over one of those trees, chosen by the row's protocol. tree_data
 * lists one row per protocol, all with the same expected shape: five top-level rows, two columns
 * and children only under row 1.
 */
#include "gridmodelsuite.h"

#include <QtCore/qrangemodel.h>
#include <QtTest/qtest.h>

void GridModelSuite::createTree()
{
    // Five top-level rows. Row 1 becomes the only branch, with a sub-branch under its third child.
    auto valueTree = std::make_unique<std::vector<tree_row>>();
    valueTree->emplace_back(u"1"_s, u"one"_s);
    valueTree->emplace_back(u"2"_s, u"two"_s);
    valueTree->emplace_back(u"3"_s, u"three"_s);
    valueTree->emplace_back(u"4"_s, u"four"_s);
    valueTree->emplace_back(u"5"_s, u"five"_s);
    // Children are added only once their parent has its final place: moving a
    // row does not update the parent pointers of its own children.
    tree_row &branch = (*valueTree)[1];
    branch.addChild("2.1", "two.one");
    branch.addChild("2.2", "two.two");
    tree_row &subBranch = branch.addChild("2.3", "two.three");
    subBranch.addChild("2.3.1", "two.three.one");
    subBranch.addChild("2.3.2", "two.three.two");
    subBranch.addChild("2.3.3", "two.three.three");
    // The value tree moves into the shared data, which the value-based models below reach through
    // a pointer.
    m_data->valueTree = std::move(valueTree);

    std::unique_ptr<QList<tree_row *>, Data::TreeDeleter> pointerTree(new QList<tree_row *>);
    for (const QString &value : {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s})
        pointerTree->append(new tree_row(value, u"one"_s));
    // Only row 1 gets children, which matches the rowsWithChildren of every data row.
    pointerTree->at(1)->addChildPointer("2.1", "two.one");
    pointerTree->at(1)->addChildPointer("2.2", "two.two");
    m_data->pointerTree = std::move(pointerTree);
}

std::unique_ptr<QAbstractItemModel> GridModelSuite::makeTreeModel()
{
    // The trees are rebuilt on each call, so a test that changes its model leaves nothing behind
    // for the next.
    createTree();
    QFETCH(TreeProtocol, protocol);

    // Handed over as an lvalue, so the model refers to it instead of copying.
    static struct {
        // Both accessors take a const row and return either the parent pointer or a const child
        // list; the data row for this protocol expects a read-only model.
        tree_row *parentRow(const tree_row &row) const { return row.m_parent; }
        const std::optional<std::vector<tree_row>> &childRows(const tree_row &row) const
        { return row.m_children; }
    } readOnlyProtocol;

    std::vector<tree_row> *valueTree = m_data->valueTree.get();
    // The tree that the model is about to use is checked first, and a broken tree throws out of
    // the test function. The moved tree is built and checked below.
    if (protocol == TreeProtocol::PointerExplicit)
        requireIntactTree(*m_data->pointerTree);
    else if (protocol != TreeProtocol::PointerExplicitMoved)
        requireIntactTree(*valueTree);
    switch (protocol) {
    case TreeProtocol::ValueImplicit:
        // Passing a pointer makes the model work on the shared tree itself, so the integrity
        // checks after each change look at what the model changed.
        return std::make_unique<QRangeModel>(valueTree);
    case TreeProtocol::ValueReadOnly:
        return std::make_unique<QRangeModel>(valueTree, readOnlyProtocol);
    case TreeProtocol::PointerExplicit:
        return std::make_unique<QRangeModel>(m_data->pointerTree.get(),
                                             tree_row::ProtocolPointerImpl{});
    case TreeProtocol::PointerExplicitMoved: {
        // A local list that is moved into the model. Its rows do not belong to the shared data.
        QList<tree_row *> movedTree;
        movedTree.append(new tree_row(u"m1"_s, u"m_one"_s));
        movedTree.append(new tree_row(u"m2"_s, u"m_two"_s));
        movedTree.append(new tree_row(u"m3"_s, u"m_three"_s));
        movedTree.append(new tree_row(u"m4"_s, u"m_four"_s));
        movedTree.append(new tree_row(u"m5"_s, u"m_five"_s));
        movedTree.at(1)->addChildPointer("2.1", "two.one");
        movedTree.at(1)->addChildPointer("2.2", "two.two");
        requireIntactTree(movedTree);
        return std::make_unique<QRangeModel>(std::move(movedTree),
                                             tree_row::ProtocolPointerImpl{});
    }
    case TreeProtocol::ChildrenVector:
        return std::make_unique<QRangeModel>(valueTree,
                                             tree_row::ProtocolWithChildrenVector{});
    case TreeProtocol::ChildrenVectorPtr:
        return std::make_unique<QRangeModel>(valueTree,
                                             tree_row::ProtocolWithChildrenVectorPtr{});
    }
    // Reached only for a protocol value outside the enum, which would give callers a null model.
    return {};
}

void GridModelSuite::tree_data()
{
    // Runs before the value tree's size is read below.
    renewData();

    QTest::addColumn<TreeProtocol>("protocol");
    QTest::addColumn<int>("expectedRootRowCount");
    QTest::addColumn<int>("expectedColumnCount");
    QTest::addColumn<QList<int>>("rowsWithChildren");
    QTest::addColumn<ChangeActions>("changeActions");

    const int rootRowCount = int(m_data->valueTree->size());
    const ChangeActions changeAll = ChangeAction::ChangeRows | ChangeAction::ChangeColumns
                                  | ChangeAction::SetData;
    const auto addTreeRow = [&](const char *name, TreeProtocol protocol,
                                ChangeActions changeActions) {
        // Every row expects the same shape: 2 columns and children only under root row 1.
        QTest::newRow(name) << protocol << rootRowCount << 2 << QList<int>{1} << changeActions;
    };
    addTreeRow("ValueImplicit", TreeProtocol::ValueImplicit, changeAll);
    addTreeRow("ValueReadOnly", TreeProtocol::ValueReadOnly, ChangeAction::ReadOnly);
    addTreeRow("PointerExplicit", TreeProtocol::PointerExplicit, changeAll);
    addTreeRow("PointerExplicitMoved", TreeProtocol::PointerExplicitMoved, changeAll);
    addTreeRow("ChildrenVector", TreeProtocol::ChildrenVector, changeAll);
    addTreeRow("ChildrenVectorPtr", TreeProtocol::ChildrenVectorPtr, changeAll);
}
