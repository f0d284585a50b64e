#include "gridmodelsuite.h"

#include <QtTest/qtest.h>

// Both checks follow three markers, the data of the first, the second and the
// last row or column, through a series of moves at the top level. The row and
// the column series are written out apiece, so a failing check names the
// model call it made.

void GridModelSuite::moveRows()
{
    QFETCH(Factory, factory);
    auto model = factory();
    QFETCH(int, expectedRowCount);
    QFETCH(ChangeActions, changeActions);
    const int n = expectedRowCount;
    const auto dataAt = [&model](int row) { return model->index(row, 0).data(); };

    QCOMPARE(model->rowCount(), n);
    if (n < 3)
        QSKIP("Model is to small for testing moveRows");
    const QVariant first = dataAt(0);
    const QVariant second = dataAt(1);
    const QVariant last = dataAt(n - 1);

    // Moves that would leave every row in place.
    QVERIFY(!model->moveRows({}, 0, 1, {}, 0));
    QVERIFY(!model->moveRows({}, 0, 1, {}, 1));
    QVERIFY(!model->moveRows({}, 0, 0, {}, n));

    // Rows move whenever the model allows any change at all.
    const bool canMoveRows = changeActions != ChangeAction::ReadOnly;
    QCOMPARE(model->moveRows({}, 0, 1, {}, n), canMoveRows);
    if (!canMoveRows)
        return;
    QCOMPARE(dataAt(0), second);
    QCOMPARE(dataAt(n - 2), last);
    QCOMPARE(dataAt(n - 1), first);

    QVERIFY(model->moveRows({}, 0, n - 1, {}, n));
    QCOMPARE(dataAt(0), first);
    QCOMPARE(dataAt(1), second);
    QCOMPARE(dataAt(n - 1), last);

    for (int row = model->rowCount() - 1; row > 0; --row)
        QVERIFY(model->moveRow({}, row, {}, row - 1));
    QCOMPARE(dataAt(0), last);

    QVERIFY(model->moveRows({}, 1, n - 1, {}, 0));
    QCOMPARE(dataAt(0), first);
    QCOMPARE(dataAt(1), second);
    QCOMPARE(dataAt(n - 1), last);
}

void GridModelSuite::moveColumns()
{
    QFETCH(Factory, factory);
    auto model = factory();
    QFETCH(int, expectedColumnCount);
    QFETCH(ChangeActions, changeActions);
    const int n = expectedColumnCount;
    const auto dataAt = [&model](int column) { return model->index(0, column).data(); };

    QCOMPARE(model->columnCount(), n);
    if (n < 2)
        QSKIP("Cannot test moveColumns with a single-column model");
    const QVariant first = dataAt(0);
    const QVariant second = dataAt(1);
    const QVariant last = dataAt(n - 1);

    QVERIFY(!model->moveColumns({}, 0, 1, {}, 0));
    QVERIFY(!model->moveColumns({}, 0, 1, {}, 1));

    // Columns move only where they can be inserted or removed.
    const bool canMoveColumns = bool(changeActions & ChangeAction::ChangeColumns);
    QCOMPARE(model->moveColumns({}, 0, 1, {}, n), canMoveColumns);
    if (!canMoveColumns)
        return;
    QCOMPARE(dataAt(0), second);
    QCOMPARE(dataAt(n - 2), last);
    QCOMPARE(dataAt(n - 1), first);
    if (n == 2)
        return;

    QVERIFY(model->moveColumns({}, 0, n - 1, {}, n));
    QCOMPARE(dataAt(0), first);
    QCOMPARE(dataAt(1), second);
    QCOMPARE(dataAt(n - 1), last);

    for (int column = model->columnCount() - 1; column > 0; --column)
        QVERIFY(model->moveColumn({}, column, {}, column - 1));
    QCOMPARE(dataAt(0), last);

    QVERIFY(model->moveColumns({}, 1, n - 1, {}, 0));
    QCOMPARE(dataAt(0), first);
    QCOMPARE(dataAt(1), second);
    QCOMPARE(dataAt(n - 1), last);
}
