/*
 * Checks the role names a model reports for Item and MultiRoleGadget in different positions: as
 * whole rows, inside tuples, in lists and arrays, and as rows of a minimal tree.
 */
#include "rangemodelfixtures.h"
#include "standalonechecks.h"

#include <QtCore/qrangemodel.h>
#include <QtTest/qtest.h>

#include <array>
#include <vector>

// Item gives columns as a row, one multi-role item in a tuple or a table.
void checkGadgetRoleNames(const QHash<int, QByteArray> &qaimRoleNames)
{
    const QHash<int, QByteArray> expectedRoleNames = {
        {Qt::RangeModelDataRole, "modelData"}, {Qt::DisplayRole, "display"},
        {Qt::DecorationRole, "decoration"}, {Qt::ToolTipRole, "toolTip"}
    };
    // As a row whose properties are columns, Item gives the names passed in by the caller.
    QCOMPARE(QRangeModel(QList<Item>{}).roleNames(), qaimRoleNames);
    // Wrapped in a tuple, one Item or three, each Item becomes a multi-role item and reports its
    // own role names.
    QCOMPARE(QRangeModel(QList<std::tuple<Item>>{}).roleNames(), expectedRoleNames);
    QCOMPARE(QRangeModel(QList<std::tuple<Item, Item, Item>>{}).roleNames(),
             expectedRoleNames);
    QCOMPARE(QRangeModel(QList<QList<Item>>{}).roleNames(), expectedRoleNames);
}

// MultiRoleGadget is a multi-role item in every position.
void checkMultiRoleGadgetRoleNames()
{
    const QHash<int, QByteArray> expectedRoleNames = {
        {Qt::RangeModelDataRole, "modelData"}, {Qt::DisplayRole, "display"},
        {Qt::DecorationRole, "decoration"}, {Qt::UserRole, "number"},
        {Qt::UserRole + 1, "user"}
    };
    // The same names come back whether the gadget is a row, a list element, an array element or a
    // tree row.
    QCOMPARE(QRangeModel(QList<MultiRoleGadget>{}).roleNames(), expectedRoleNames);
    QCOMPARE(QRangeModel(QList<QList<MultiRoleGadget>>{}).roleNames(), expectedRoleNames);
    QCOMPARE(QRangeModel(std::vector<std::array<MultiRoleGadget, 5>>{}).roleNames(),
             expectedRoleNames);

    using Tree = QList<MultiRoleGadget>;
    // childRows always returns an empty list and parentRow always returns null, so every row is
    // top-level and has no children.
    struct EmptyTreeProtocol
    {
        const Tree &childRows(const MultiRoleGadget &) const { return m_noChildren; }
        MultiRoleGadget *parentRow(const MultiRoleGadget &) const { return nullptr; }
        Tree m_noChildren;
    };
    QCOMPARE(QRangeModel(Tree{}, EmptyTreeProtocol{}).roleNames(), expectedRoleNames);
}
