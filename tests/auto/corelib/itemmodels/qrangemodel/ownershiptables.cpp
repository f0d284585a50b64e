/*
 * Checks two table shapes. A table of raw object pointers keeps its object through models built by
 * copy, pointer, reference or move. Copying a table of shared rows only raises the rows' use
 * counts.
 */
#include "rangemodelfixtures.h"
#include "standalonechecks.h"

#include <QtCore/qpointer.h>
#include <QtCore/qrangemodel.h>
#include <QtTest/qtest.h>

#include <memory>
#include <vector>

// A table of object pointers: cells are never owned by the model.
void checkObjectTableOwnership()
{
    QPointer<Object> guard = new Object;
    std::vector<std::vector<Object *>> objects{{guard.data()}};
    { QRangeModel model(objects); }
    QVERIFY(guard);
    { QRangeModel model(&objects); }
    QVERIFY(guard);
    { QRangeModel model(std::ref(objects)); }
    QVERIFY(guard);
    { QRangeModel model(std::move(objects)); }
    QVERIFY(guard);
    // No model took the object over, so the test deletes it itself.
    delete guard.data();
}

// Shared rows are counted, not copied deeply.
void checkSharedRowOwnership()
{
    using SharedRow = std::vector<std::shared_ptr<Object>>;
    SharedRow row{std::make_shared<Object>()};
    std::vector<std::shared_ptr<SharedRow>> table{std::make_shared<SharedRow>(std::move(row))};
    {
        QRangeModel model(table);
        // The copy holds a second pointer to the same row (count 2), but the Object inside that
        // row is not copied and stays at count 1.
        QCOMPARE(table.front().use_count(), 2);
        QCOMPARE(table.front()->front().use_count(), 1);
    }
    QCOMPARE(table.front().use_count(), 1);
    QCOMPARE(table.front()->front().use_count(), 1);
}
