#include "gridmodelsuite.h"

#include <QtCore/qpointer.h>
#include <QtCore/qrangemodel.h>
#include <QtTest/qtest.h>

#include <unordered_map>

void GridModelSuite::ownership()
{
    { // A list of object rows: only a model that the list was moved into owns the objects.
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
    { // A list of shared pointers: the model shares, and the last owner deletes.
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
    { // A table of object pointers: cells are never owned by the model.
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
        delete guard.data();
    }
    {
        std::vector<std::shared_ptr<Object>> objects{std::make_shared<Object>()};
        {
            QRangeModel model(objects);
            QCOMPARE(objects.front().use_count(), 2);
        }
        QCOMPARE(objects.front().use_count(), 1);
    }
    { // Shared rows are counted, not copied deeply.
        using SharedRow = std::vector<std::shared_ptr<Object>>;
        SharedRow row{std::make_shared<Object>()};
        std::vector<std::shared_ptr<SharedRow>> table{std::make_shared<SharedRow>(std::move(row))};
        {
            QRangeModel model(table);
            QCOMPARE(table.front().use_count(), 2);
            QCOMPARE(table.front()->front().use_count(), 1);
        }
        QCOMPARE(table.front().use_count(), 1);
        QCOMPARE(table.front()->front().use_count(), 1);
    }
}

void GridModelSuite::mapsAsRange()
{
    // The framework's maps present their values, the standard ones key and value.
    {
        QRangeModel model(QMap<int, QString>{ {1, u"eins"_s} });
        QCOMPARE(model.columnCount(), 1);
    }
    {
        QRangeModel model(QHash<int, QString>{ {1, u"eins"_s} });
        QCOMPARE(model.columnCount(), 1);
    }
    {
        QRangeModel model(std::map<int, QString>{ {1, u"eins"_s} });
        QCOMPARE(model.columnCount(), 2);
    }
    {
        QRangeModel model(std::unordered_map<int, QString>{ {1, u"eins"_s} });
        QCOMPARE(model.columnCount(), 2);
    }
}
