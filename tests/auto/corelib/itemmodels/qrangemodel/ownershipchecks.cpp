#include "gridmodelsuite.h"
#include "standalonechecks.h"

#include <QtCore/qpointer.h>
#include <QtCore/qrangemodel.h>
#include <QtTest/qtest.h>

namespace {

// A list of object rows: only a model that the list was moved into owns the objects.
void checkObjectListOwnership()
{
    QPointer<Object> guard = new Object;
    std::vector<Object *> objects{guard.data()};
    { QRangeModel model(std::move(objects)); }
    QVERIFY(!guard);

    objects = {new Object};
    guard = objects.front();
    { QRangeModel model(&objects); }
    QVERIFY(guard);
    { QRangeModel model(std::ref(objects)); }
    QVERIFY(guard);
    {
        QRangeModel movedIntoModel(std::move(objects));
        QCOMPARE(movedIntoModel.columnCount(), 2);
    }
    QVERIFY(!guard);
}

// A list of shared pointers: the model shares, and the last owner deletes.
void checkSharedObjectOwnership()
{
    QPointer<Object> guard = new Object;
    std::vector<std::shared_ptr<Object>> objects{std::shared_ptr<Object>(guard.data())};
    QCOMPARE(objects[0].use_count(), 1);
    {
        QRangeModel modelOnCopy(objects);
        QCOMPARE(modelOnCopy.rowCount(), 1);
        QCOMPARE(objects[0].use_count(), 2);
    }
    QCOMPARE(objects[0].use_count(), 1);
    {
        QRangeModel model(&objects);
        QCOMPARE(objects[0].use_count(), 1);
    }
    QCOMPARE(objects[0].use_count(), 1);
    QVERIFY(guard);
    {
        QRangeModel model(std::ref(objects));
        QCOMPARE(objects[0].use_count(), 1);
    }
    QCOMPARE(objects[0].use_count(), 1);
    QVERIFY(guard);
    { QRangeModel model(std::move(objects)); }
    QVERIFY(!guard);
}

// A model over a copy of shared pointers shares them.
void checkSharedCopyOwnership()
{
    std::vector<std::shared_ptr<Object>> objects{std::make_shared<Object>()};
    {
        QRangeModel model(objects);
        QCOMPARE(objects.front().use_count(), 2);
    }
    QCOMPARE(objects.front().use_count(), 1);
}

} // namespace

void GridModelSuite::ownership()
{
    for (const auto check : {checkObjectListOwnership, checkSharedObjectOwnership,
                             checkObjectTableOwnership, checkSharedCopyOwnership,
                             checkSharedRowOwnership}) {
        check();
        if (QTest::currentTestFailed())
            return;
    }
}
