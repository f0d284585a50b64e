/*
 * Builds the shared factory table: every data-driven test's _data slot calls createTestData, which
 * renews the data set, declares the five columns and has each family builder append its rows in a
 * fixed order.
 */
#include "gridmodelsuite.h"

#include <QtTest/qtest.h>

void GridModelSuite::renewData()
{
    // The new set is complete before the old one goes.
    auto data = std::make_unique<Data>();
    // The old data set is destroyed only here, once its replacement exists.
    m_data = std::move(data);
    // createTree is called only after m_data holds the new set.
    createTree();
}

void GridModelSuite::addFactoryRow(const QByteArray &name, const Factory &factory, int rowCount,
                                   int columnCount, ChangeActions changeActions,
                                   const QVariant &headerValue)
{
    // The values are streamed in the column order createTestData declares; any other order would
    // not match the columns.
    QTest::newRow(name.constData()) << factory << rowCount << columnCount << changeActions
                                    << headerValue;
}

void GridModelSuite::createTestData()
{
    // Each test function's data starts from a fresh set, so changes made by one test do not reach
    // the next.
    renewData();

    QTest::addColumn<Factory>("factory");
    QTest::addColumn<int>("expectedRowCount");
    QTest::addColumn<int>("expectedColumnCount");
    QTest::addColumn<ChangeActions>("changeActions");
    QTest::addColumn<QVariant>("headerValue");

    addNumberArrayRows();
    addTupleRows();
    addArrayRows();
    addStructRows();
    addConstStructRows();
    addGadgetRows();
    addGadgetTupleRows();
    addMultiRoleGadgetRows();
    addObjectRows();
    addNumberTableRows();
    addConstRangeRows();
    addNamedRoleRows();
    addEnumRoleRows();
    addIntRoleRows();
    addOwnRangeRows();
}
