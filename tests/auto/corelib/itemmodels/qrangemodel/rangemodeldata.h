#ifndef RANGEMODELDATA_H
#define RANGEMODELDATA_H

#include "rangemodelfixtures.h"

#include <QtCore/qmap.h>
#include <QtCore/qobject.h>

#include <array>
#include <functional>
#include <list>
#include <map>
#include <memory>

// Every range that the table and tree tests put behind a model. The order of
// the members matters: some are built from, or point into, earlier ones.
struct Data
{
    struct TreeDeleter
    {
        void operator()(QList<tree_row *> *tree) const
        {
            qDeleteAll(*tree);
            delete tree;
        }
    };

    Data();
    ~Data();
    Q_DISABLE_COPY_MOVE(Data)

    std::array<int, 5> fixedArrayOfNumbers;
    int cArrayOfNumbers[5];
    Row cArrayFixedColumns[3];
    std::vector<std::tuple<int, QString>> vectorOfFixedColumns;
    std::vector<std::shared_ptr<std::tuple<int, QString>>> vectorOfFixedSPtrColumns;
    std::vector<std::array<int, 10>> vectorOfArrays;
    std::vector<Item> vectorOfGadgets;
    std::vector<std::tuple<Item>> listOfGadgets;
    std::vector<MultiRoleGadget> listOfMultiRoleGadgets;
    std::vector<std::shared_ptr<MultiRoleGadget>> listOfSharedMultiRoleGadgets;
    std::array<std::unique_ptr<MultiRoleGadget>, 3> arrayOfUniqueMultiRoleGadgets;
    std::vector<Row> vectorOfStructs;
    // The objects behind these raw pointers are not owned here: a model that
    // the list is moved into takes them over.
    std::list<Object *> listOfObjects;
    std::array<std::unique_ptr<Object>, 3> arrayOfUniqueObjects;
    std::vector<std::tuple<MetaObjectTuple *>> listOfMetaObjectTuple;
    std::vector<MetaObjectTuple *> tableOfMetaObjectTuple;
    std::array<std::tuple<std::unique_ptr<MetaObjectTuple>>, 3> arrayOfUniqueMultiObjectTuples;
    std::vector<ConstRow> vectorOfConstStructs;
    std::vector<std::vector<double>> tableOfNumbers;
    Item pointedItem;
    std::vector<std::vector<Item *>> tableOfPointers;
    Row pointedRow;
    std::vector<Row *> tableOfRowPointers;
    Row referencedRow;
    std::vector<std::reference_wrapper<Row>> tableOfRowRefs;
    std::array<const int, 5> arrayOfConstNumbers;
    const std::vector<int> constListOfNumbers;
    const std::vector<std::vector<double>> constTableOfNumbers;
    std::vector<QMap<QString, QVariant>> listOfNamedRoles;
    std::vector<std::vector<std::map<Qt::ItemDataRole, QVariant>>> tableOfEnumRoles;
    std::vector<std::vector<QMap<int, QVariant>>> tableOfIntRoles;
    std::vector<std::vector<std::map<int, QVariant>>> stdTableOfIntRoles;
    std::vector<std::shared_ptr<std::vector<std::map<int, QVariant>>>> stdTableOfIntRolesWithSharedRows;
    std::unique_ptr<std::vector<tree_row>> valueTree;
    std::unique_ptr<QList<tree_row *>, TreeDeleter> pointerTree;
};

// Puts member back to its present contents once model is destroyed, so that
// every row of a test function starts from the same data.
template <typename T, bool Restore = true>
void createBackup(QObject *model, T &member)
{
    if constexpr (Restore) {
        QObject::connect(model, &QObject::destroyed, model,
                         [backup = T(member), &member] { member = backup; });
    }
}

#endif // RANGEMODELDATA_H
