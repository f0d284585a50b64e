/*
 * Checks on the write path of the grid models: plain setData, itemData and setItemData across many
 * roles, clearItemData, and whole-item reads and writes through the range model's data role. Each
 * test builds a fresh model from the row's factory. It then compares what each write call returns,
 * and what the model reads back afterwards, with the row's ChangeActions flags. scannedRoles gives
 * one fixed set of roles, so itemData and setItemData are compared over the same roles.
 */
#include "gridmodelsuite.h"

#include <QtCore/qrangemodel.h>
#include <QtCore/qscopeguard.h>
#include <QtGui/qcolor.h>
#include <QtTest/qtest.h>

namespace {

// The roles that itemData and setItemData are checked under: every role up to
// 255 except the edit role, which aliases the display role, and the model's
// own roles for whole items.
QList<int> scannedRoles()
{
    // Roles 0 to 255 in order, minus the skipped ones; the edit role, for example, never appears.
    QList<int> roles;
    for (int role = 0; role <= 255; ++role) {
        if (role == Qt::EditRole || role == Qt::RangeModelDataRole)
            continue;
#if QT_VERSION >= QT_VERSION_CHECK(6, 11, 0)
        // Compiled only where the adapter role exists.
        if (role == Qt::RangeModelAdapterRole)
            continue;
#endif
        roles.append(role);
    }
    return roles;
}

} // namespace

void GridModelSuite::setData()
{
    QFETCH(Factory, factory);
    auto model = factory();
    QFETCH(ChangeActions, changeActions);
    const bool canSetData = changeActions.testFlag(ChangeAction::SetData);

    // A write to the invalid root index is refused, whatever the row allows.
    QVERIFY(!model->setData(QModelIndex(), QVariant()));

    const QModelIndex first = model->index(0, 0);
    QVERIFY(first.isValid());
    QVariant newValue = 12345;
    const QVariant oldValue = first.data();
    QVERIFY(oldValue.isValid());
    // A cell that cannot take a number gets a value of its own type.
    if (!QMetaType::canConvert(newValue.metaType(), oldValue.metaType()))
        newValue = QVariant(oldValue.metaType());

    // Reading twice must give the same value before any write.
    QCOMPARE(first.data(), oldValue);
    QCOMPARE(model->setData(first, newValue), canSetData);
    // After an allowed write the cell must differ from its old value; with writes refused, it must
    // be unchanged.
    QCOMPARE(first.data() == oldValue, !canSetData);

    model->setData(first, oldValue, 511);
}

void GridModelSuite::itemData()
{
    QFETCH(Factory, factory);
    auto model = factory();

    // An invalid index yields an empty role map.
    QVERIFY(model->itemData(QModelIndex()).isEmpty());

    const QModelIndex index = model->index(0, 0);
    const QMap<int, QVariant> itemData = model->itemData(index);
    // Each scanned role must give the same value from the map as from a direct data() call. A role
    // missing from the map compares as an invalid QVariant, so data() must also return an invalid
    // value for it.
    for (int role : scannedRoles())
        QCOMPARE(itemData.value(role), index.data(role));
}

void GridModelSuite::setItemData()
{
    QFETCH(Factory, factory);
    auto model = factory();
    QFETCH(ChangeActions, changeActions);

    QVERIFY(!model->setItemData(QModelIndex(), {}));

    const QModelIndex index = model->index(0, 0);
    QMap<int, QVariant> itemData = model->itemData(index);
    const QList<int> roles = itemData.keys();
    // Models whose items are single values report only these roles, and the test needs an item
    // with more roles to change.
    if (roles == QList<int>{Qt::DisplayRole, Qt::EditRole}
        || roles == QList<int>{Qt::DisplayRole, Qt::EditRole, Qt::RangeModelDataRole}) {
        QSKIP("Can't test setItemData on models with single values!");
    }

    // The edit role can be another name for the display role (with the
    // default role names it is so since 6.11): writing its old value back
    // would undo the new display value. It is neither written nor compared.
    const auto withoutEditRole = [](QMap<int, QVariant> roleData) {
        roleData.remove(Qt::EditRole);
        return roleData;
    };
    // The expected map starts from the current data without the edit role. Every other reported
    // role, except the whole-item role, is then overwritten with a new value.
    itemData.remove(Qt::EditRole);
    for (int role : roles) {
        if (role == Qt::RangeModelDataRole || role == Qt::EditRole)
            continue;
        // The decoration role gets a colour, and each other role the text of its own number: role
        // 0 gets "0".
        if (role == Qt::DecorationRole)
            itemData.insert(role, QVariant::fromValue(QColor(Qt::magenta)));
        else
            itemData.insert(role, u"%1"_s.arg(role));
    }
    // The new values must differ from what the model holds now; otherwise a write that did nothing
    // would pass.
    QCOMPARE_NE(withoutEditRole(model->itemData(index)), itemData);
    QCOMPARE(model->setItemData(index, itemData),
             changeActions.testFlag(ChangeAction::SetItemData));
    if (!changeActions.testFlag(ChangeAction::SetItemData))
        return;

    const QMap<int, QVariant> newItemData = withoutEditRole(model->itemData(index));
    // The guard logs both maps only if the comparison below fails and returns early.
    auto reportItemData = qScopeGuard([&] {
        qDebug() << "Mismatch";
        qDebug() << "     Actual:" << newItemData;
        qDebug() << "   Expected:" << itemData;
    });
    // SetItemData is known to be set at this point, so the maps must match exactly.
    QCOMPARE(newItemData == itemData, changeActions.testFlag(ChangeAction::SetItemData));
    reportItemData.dismiss();

    for (int role : scannedRoles()) {
        const QVariant data = index.data(role);
        auto reportRole = qScopeGuard([&] {
            qDebug() << "Mismatch for" << Qt::ItemDataRole(role);
            qDebug() << "     Actual:" << data;
            qDebug() << "   Expected:" << itemData.value(role);
        });
        // Each role read back on its own must equal the expected map's entry exactly when the row
        // allows SetData. A role that is not in the map is compared against an invalid QVariant.
        QCOMPARE(data == itemData.value(role), changeActions.testFlag(ChangeAction::SetData));
        reportRole.dismiss();
    }
}

void GridModelSuite::clearItemData()
{
    QFETCH(Factory, factory);
    auto model = factory();
    QFETCH(ChangeActions, changeActions);
    const bool canSetData = changeActions.testFlag(ChangeAction::SetData);

    QVERIFY(!model->clearItemData(QModelIndex()));

    // Row 1 is used, so the model needs at least two rows and two columns. The neighbouring cell
    // shows that clearing touches one cell only.
    const QModelIndex index0 = model->index(1, 0);
    const QModelIndex index1 = model->index(1, 1);
    const QVariant oldDataAt0 = index0.data();
    const QVariant oldDataAt1 = index1.data();
    QCOMPARE(model->clearItemData(index0), canSetData);
    // A cleared cell must differ from its old value when writes are allowed, and keep that value
    // otherwise.
    QCOMPARE(index0.data() == oldDataAt0, !canSetData);
    QCOMPARE(index1.data(), oldDataAt1);
}

void GridModelSuite::modelData()
{
    QFETCH(Factory, factory);
    auto model = factory();
    QFETCH(ChangeActions, changeActions);

    // A model that lists the data role among its role names must also serve it; other models may
    // return nothing for it.
    const bool promisesRangeModelData = model->roleNames().contains(Qt::RangeModelDataRole);
    const QModelIndex index = model->index(0, 0);
    const QVariant data = model->data(index, Qt::RangeModelDataRole);
    QVERIFY(data.isValid() || !promisesRangeModelData);

    if (!changeActions.testFlag(ChangeAction::SetData) || !data.isValid())
        return;

    // Writing back the value just read must work for every item.
    QEXPECT_FAIL("listOfMetaObjectTupleCopy", "Can't replace QObject items", Continue);
    QEXPECT_FAIL("arrayOfUniqueMultiObjectTuplesRef", "Can't replace QObject items", Continue);
    // The value just read is written back unchanged.
    const bool setDataResult = model->setData(index, data, Qt::RangeModelDataRole);
    QVERIFY(setDataResult || !promisesRangeModelData);
    if (!setDataResult)
        return;

    if (model->rowCount() < 2)
        QSKIP("Cannot test changing of modelData with a model with only one row");
    const QModelIndex index2 = model->index(1, 0);
    const QVariant data2 = model->data(index2, Qt::RangeModelDataRole);
    // Copying row 1's whole item over row 0 must make row 0 display row 1's value.
    QVERIFY(model->setData(index, data2, Qt::RangeModelDataRole));
    QCOMPARE(model->data(index, Qt::DisplayRole), model->data(index2, Qt::DisplayRole));
}
