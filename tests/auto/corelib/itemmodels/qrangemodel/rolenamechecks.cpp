/*
 * Checks the role names of QRangeModel. A subclass that overrides roleNames() maps its roles onto
 * the properties of object rows. setRoleNames replaces the names and later restores them, emitting
 * a signal each time. The default names depend on the row type.
 */
#include "gridmodelsuite.h"
#include "standalonechecks.h"

#include <QtCore/qrangemodel.h>
#include <QtCore/qstringlistmodel.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

void GridModelSuite::overrideRoleNames()
{
    class RoleModel : public QRangeModel
    {
    public:
        using QRangeModel::QRangeModel;
        QHash<int, QByteArray> roleNames() const override
        {
            // With this override, Qt::UserRole reaches the object's string property and UserRole +
            // 1 its number, as the writes below show.
            return { {Qt::UserRole, "string"}, {Qt::UserRole + 1, "number"} };
        }
    };

    RoleModel model(QList<std::tuple<Object *>>{ {new Object}, {new Object}, {new Object} });
    const QList<int> expectedKeys = {Qt::UserRole, Qt::UserRole + 1};
    QCOMPARE(model.roleNames().size(), expectedKeys.size());

    const QModelIndex index = model.index(0, 0);
    QVERIFY(model.setData(index, u"string value"_s, Qt::UserRole));
    QVERIFY(model.setData(index, 42, Qt::UserRole + 1));
    // DisplayRole is not among the overridden names, so this write is refused.
    QVERIFY(!model.setData(index, u"display"_s));

    const QMap<int, QVariant> itemData = model.itemData(index);
    QCOMPARE(itemData.keys(), expectedKeys);
    QCOMPARE(itemData.value(Qt::UserRole), u"string value"_s);
    QCOMPARE(itemData.value(Qt::UserRole + 1), 42);
    // The item data of row 0 holds only the two named roles, and setItemData accepts them for row
    // 1.
    QVERIFY(model.setItemData(model.index(1, 0), itemData));
}

void GridModelSuite::setRoleNames()
{
    // A list of QString is a single-value range, so the derived names are display, edit and
    // modelData.
    QRangeModel model(QList<QString>{});
    QSignalSpy spy(&model, &QRangeModel::roleNamesChanged);

    const QHash<int, QByteArray> expectedRoleNames = {
        {Qt::DisplayRole, "display"}, {Qt::EditRole, "edit"}, {Qt::RangeModelDataRole, "modelData"}
    };
    QCOMPARE(model.roleNames(), expectedRoleNames);
    QVERIFY(spy.isEmpty());

    const QHash<int, QByteArray> roleNames = { {Qt::UserRole, "one"}, {Qt::UserRole + 1, "two"} };
    model.setRoleNames(roleNames);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(model.roleNames(), roleNames);

    // An empty set brings back the names the model derives from its range.
    model.setRoleNames({});
    // Each call emits roleNamesChanged once, so the count goes to 1 and then to 2.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(model.roleNames(), expectedRoleNames);
}

void GridModelSuite::defaultRoleNames()
{
    // QStringListModel gives the base role names to compare against.
    const QHash<int, QByteArray> qaimRoleNames = QStringListModel().roleNames();

    [&] {
        const QHash<int, QByteArray> expectedRoleNames = {
            {Qt::RangeModelDataRole, "modelData"}, {Qt::UserRole, "string"},
            {Qt::UserRole + 1, "number"}
        };
        // A bare object pointer as row keeps the base names. Wrapped in a tuple, the object's
        // properties become user roles from Qt::UserRole on, plus modelData, and a tuple of two
        // objects gives the same names.
        QCOMPARE(QRangeModel(QList<Object *>{}).roleNames(), qaimRoleNames);
        QCOMPARE(QRangeModel(QList<std::tuple<Object *>>{}).roleNames(), expectedRoleNames);
        QCOMPARE(QRangeModel(QList<std::tuple<Object *, Object *>>{}).roleNames(),
                 expectedRoleNames);
    }();
    checkGadgetRoleNames(qaimRoleNames);
    checkMultiRoleGadgetRoleNames();

    const QHash<int, QByteArray> singleValueRoleNames = {
        {Qt::DisplayRole, "display"}, {Qt::EditRole, "edit"}, {Qt::RangeModelDataRole, "modelData"}
    };
    // Row and a tuple of gadgets keep the base names, while int and a list of QString as row get
    // display, edit and modelData.
    QCOMPARE(QRangeModel(QList<Row>{}).roleNames(), qaimRoleNames);
    QCOMPARE(QRangeModel(QList<std::tuple<Item, MultiRoleGadget>>{}).roleNames(), qaimRoleNames);
    QCOMPARE(QRangeModel(QList<int>{}).roleNames(), singleValueRoleNames);
    QCOMPARE(QRangeModel(QList<QList<QString>>{}).roleNames(), singleValueRoleNames);
}
