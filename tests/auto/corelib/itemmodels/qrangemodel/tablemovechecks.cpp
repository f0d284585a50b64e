#include "gridmodelsuite.h"

#include <QtTest/qtest.h>

// Both checks follow three markers, the data of the first, the second and the
// last row or column, through a series of moves at the top level.

namespace {

// Rows are moved along column 0, columns along row 0.
struct MoveAxis
{
    QAbstractItemModel *model;
    Qt::Orientation orientation;

    bool move(int start, int count, int destination) const
    {
        return orientation == Qt::Vertical
                ? model->moveRows({}, start, count, {}, destination)
                : model->moveColumns({}, start, count, {}, destination);
    }
    QVariant dataAt(int position) const
    {
        return orientation == Qt::Vertical ? model->index(position, 0).data()
                                           : model->index(0, position).data();
    }
    int count() const
    {
        return orientation == Qt::Vertical ? model->rowCount() : model->columnCount();
    }
};

struct Markers
{
    QVariant first;
    QVariant second;
    QVariant last;
};

// After the first entry has been moved to the end: all others follow it, the
// last walks to the front one place at a time, and all but the first go back
// in front of it.
void checkMoveSeries(const MoveAxis &axis, int n, const Markers &markers)
{
    QVERIFY(axis.move(0, n - 1, n));
    QCOMPARE(axis.dataAt(0), markers.first);
    QCOMPARE(axis.dataAt(1), markers.second);
    QCOMPARE(axis.dataAt(n - 1), markers.last);

    for (int position = axis.count() - 1; position > 0; --position)
        QVERIFY(axis.move(position, 1, position - 1));
    QCOMPARE(axis.dataAt(0), markers.last);

    QVERIFY(axis.move(1, n - 1, 0));
    QCOMPARE(axis.dataAt(0), markers.first);
    QCOMPARE(axis.dataAt(1), markers.second);
    QCOMPARE(axis.dataAt(n - 1), markers.last);
}

} // namespace

void GridModelSuite::moveRows()
{
    QFETCH(Factory, factory);
    auto model = factory();
    QFETCH(int, expectedRowCount);
    QFETCH(ChangeActions, changeActions);
    const int n = expectedRowCount;
    const MoveAxis rows{model.get(), Qt::Vertical};

    QCOMPARE(model->rowCount(), n);
    if (n < 3)
        QSKIP("Model is to small for testing moveRows");
    const Markers markers{rows.dataAt(0), rows.dataAt(1), rows.dataAt(n - 1)};

    // Moves that would leave every row in place.
    QVERIFY(!model->moveRows({}, 0, 1, {}, 0));
    QVERIFY(!model->moveRows({}, 0, 1, {}, 1));
    QVERIFY(!model->moveRows({}, 0, 0, {}, n));

    // Rows move whenever the model allows any change at all.
    const bool canMoveRows = changeActions != ChangeAction::ReadOnly;
    QCOMPARE(model->moveRows({}, 0, 1, {}, n), canMoveRows);
    if (!canMoveRows)
        return;
    QCOMPARE(rows.dataAt(0), markers.second);
    QCOMPARE(rows.dataAt(n - 2), markers.last);
    QCOMPARE(rows.dataAt(n - 1), markers.first);

    checkMoveSeries(rows, n, markers);
}

void GridModelSuite::moveColumns()
{
    QFETCH(Factory, factory);
    auto model = factory();
    QFETCH(int, expectedColumnCount);
    QFETCH(ChangeActions, changeActions);
    const int n = expectedColumnCount;
    const MoveAxis columns{model.get(), Qt::Horizontal};

    QCOMPARE(model->columnCount(), n);
    if (n < 2)
        QSKIP("Cannot test moveColumns with a single-column model");
    const Markers markers{columns.dataAt(0), columns.dataAt(1), columns.dataAt(n - 1)};

    QVERIFY(!model->moveColumns({}, 0, 1, {}, 0));
    QVERIFY(!model->moveColumns({}, 0, 1, {}, 1));

    // Columns move only where they can be inserted or removed.
    const bool canMoveColumns = bool(changeActions & ChangeAction::ChangeColumns);
    QCOMPARE(model->moveColumns({}, 0, 1, {}, n), canMoveColumns);
    if (!canMoveColumns)
        return;
    QCOMPARE(columns.dataAt(0), markers.second);
    QCOMPARE(columns.dataAt(n - 2), markers.last);
    QCOMPARE(columns.dataAt(n - 1), markers.first);
    if (n == 2)
        return;

    checkMoveSeries(columns, n, markers);
}
