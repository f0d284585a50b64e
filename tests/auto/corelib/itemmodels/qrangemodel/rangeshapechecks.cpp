/*
 * Checks QRangeModel on three range shapes: a table of QObject pointers, a table whose rows differ
 * in length, and arrays of 10000 numbers laid out as one column or as one row. Each test builds
 * its models directly rather than through the suite's factories.
 */
#include "gridmodelsuite.h"

#include <QtCore/qrangemodel.h>
#include <QtCore/qscopeguard.h>
#include <QtTest/qtest.h>

void GridModelSuite::rangeModelDataInTable()
{
    // The test owns the objects, and the scope guard deletes them because the model only gets a
    // reference to the table.
    std::vector<Object *> table{new Object, new Object, new Object};
    const auto release = qScopeGuard([&table] { qDeleteAll(table); });
    QRangeModel model(std::ref(table));
    QCOMPARE(model.rowCount(), 3);
    // The two properties of Object, string and number, give the two columns.
    QCOMPARE(model.columnCount(), 2);

    const QModelIndex topLeft = model.index(0, 0);
    const QModelIndex bottomRight = model.index(2, 1);
    QCOMPARE(model.data(topLeft), table.at(topLeft.row())->string());
    QCOMPARE(model.data(bottomRight), table.at(bottomRight.row())->number());
    QVERIFY(model.setData(topLeft, u"fortyTwo"_s, Qt::RangeModelDataRole));
    QVERIFY(model.setData(bottomRight, 42, Qt::RangeModelDataRole));
}

void GridModelSuite::inconsistentColumnCount()
{
    // The column count comes from the first row, so it is 1. Row 1 is empty, so its index is
    // invalid and every read or write on it fails, while rows 0 and 2 work.
    std::vector<std::vector<int>> table = { {0}, {}, {2} };
    QRangeModel model(table);
    QCOMPARE(model.columnCount(), 1);

    for (int row = 0; row < model.rowCount(); ++row) {
        // The message is printed only if a check returns early; dismiss() drops it once the row
        // passes.
        auto reportRow = qScopeGuard([&] {
            qCritical() << "Test failed for row" << row << table.at(row).size();
        });
        const bool shouldWork = int(table.at(row).size()) >= model.columnCount();
        const QModelIndex index = model.index(row, model.columnCount() - 1);
        QCOMPARE(index.isValid(), shouldWork);
        QCOMPARE(index.data().isValid(), shouldWork);
        QCOMPARE(model.setData(index, row + 5), shouldWork);
        QCOMPARE(model.clearItemData(index), shouldWork);
        reportRow.dismiss();
    }
}

void GridModelSuite::largeArrays()
{
    {
        // Index 9999 is the last of 10000 elements, and the zero-initialized arrays make every
        // read give 0.
        std::array<int, 10000> numbers = {};
        QRangeModel model(numbers);
        QCOMPARE(model.index(9999, 0).data(), 0);
    }
    {
        int numbers[10000] = {};
        QRangeModel model(&numbers);
        QCOMPARE(model.index(9999, 0).data(), 0);
    }
    {
        std::array<std::array<int, 10000>, 1> oneRow = {};
        QRangeModel model(oneRow);
        QCOMPARE(model.index(0, 9999).data(), 0);
    }
    {
        std::array<std::shared_ptr<std::array<int, 10000>>, 1> sharedRow = {
            std::make_shared<std::array<int, 10000>>()
        };
        QRangeModel model(sharedRow);
        QCOMPARE(model.index(0, 9999).data(), 0);
    }
}
