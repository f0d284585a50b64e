/*
 * Declares the change flags that describe what a factory-built model accepts, and the test class
 * spread over several source units. Each _data slot refills the same factory table, so the
 * data-driven tests share one set of factories, row counts, column counts, allowed changes and
 * header values; the tree tests share tree_data instead. The suite owns the data set in m_data,
 * which renewData replaces, and the factory helpers build table rows from its members.
 */
#ifndef GRIDMODELSUITE_H
#define GRIDMODELSUITE_H

// The test class is declared here rather than in its main source: every model
// type is a template instantiation of its own, so the suite is compiled in
// several units that build in parallel (the factory table by family, the
// checks by kind, the trees apart).

#include "rangemodeldata.h"

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qflags.h>
#include <QtCore/qobject.h>

#include <functional>
#include <memory>

// The vocabulary of what a model built by a factory row accepts.
class QRangeModelTest : public QObject
{
public:
    // Each value is a separate bit, so allowed changes combine freely in a ChangeActions set.
    enum class ChangeAction {
        ReadOnly = 0x00,
        InsertRows = 0x01,
        RemoveRows = 0x02,
        // ChangeRows is both InsertRows and RemoveRows, the same as 0x03.
        ChangeRows = InsertRows | RemoveRows,
        InsertColumns = 0x04,
        RemoveColumns = 0x08,
        ChangeColumns = InsertColumns | RemoveColumns,
        SetData = 0x10,
        SetItemData = 0x20,
    };
    using ChangeActions = QFlags<ChangeAction>;

    ~QRangeModelTest() override = default;
};
// Makes the | operator work on ChangeAction values, as in CA::RemoveRows | editable.
Q_DECLARE_OPERATORS_FOR_FLAGS(QRangeModelTest::ChangeActions)

using Factory = std::function<std::unique_ptr<QAbstractItemModel>()>;

class GridModelSuite : public QRangeModelTest
{
    Q_OBJECT

private slots:
    // Every slot paired with createTestData gets the full factory table with newly built data.
    void basics_data() { createTestData(); }
    void basics();
    void modifies_data();
    void modifies();
    void minimalIterator();
    void ranges();
    void json();
    void ownership();
    void overrideRoleNames();
    void setRoleNames();
    void defaultRoleNames();
    void dimensions_data() { createTestData(); }
    void dimensions();
    void sibling_data() { createTestData(); }
    void sibling();
    void flags_data() { createTestData(); }
    void flags();
    void headerData_data() { createTestData(); }
    void headerData();
    void data_data() { createTestData(); }
    void data();
    void setData_data() { createTestData(); }
    void setData();
    void itemData_data() { createTestData(); }
    void itemData();
    void setItemData_data() { createTestData(); }
    void setItemData();
    void clearItemData_data() { createTestData(); }
    void clearItemData();
    void modelData_data() { createTestData(); }
    void modelData();
    void rangeModelDataInTable();
    void insertRows_data() { createTestData(); }
    void insertRows();
    void removeRows_data() { createTestData(); }
    void removeRows();
    void moveRows_data() { createTestData(); }
    void moveRows();
    void insertColumns_data() { createTestData(); }
    void insertColumns();
    void removeColumns_data() { createTestData(); }
    void removeColumns();
    void moveColumns_data() { createTestData(); }
    void moveColumns();
    void inconsistentColumnCount();
    void largeArrays();
    void mapsAsRange();
    void tree_data();
    void tree();
    // The tree tests all use the rows from tree_data.
    void treeModifyBranch_data() { tree_data(); }
    void treeModifyBranch();
    void treeCreateBranch_data() { tree_data(); }
    void treeCreateBranch();
    void treeRemoveBranch_data() { tree_data(); }
    void treeRemoveBranch();
    void treeMoveRows_data() { tree_data(); }
    void treeMoveRows();
    void treeMoveRowBranches_data() { tree_data(); }
    void treeMoveRowBranches();

private:
    // How a factory row hands its range to the model.
    enum class Form { Copy, Ref, Pointer, UPtr, SPtr, Move };

    void renewData();
    void createTestData();
    void createTree();
    std::unique_ptr<QAbstractItemModel> makeTreeModel();

    // The factory table, in row order; each builder lives in a unit of its own.
    void addNumberArrayRows();
    void addTupleRows();
    void addArrayRows();
    void addStructRows();
    void addConstStructRows();
    void addGadgetRows();
    void addGadgetTupleRows();
    void addMultiRoleGadgetRows();
    void addObjectRows();
    void addNumberTableRows();
    void addConstRangeRows();
    void addNamedRoleRows();
    void addEnumRoleRows();
    void addIntRoleRows();
    void addOwnRangeRows();

    // Member selects the range in Data, form says how it is handed to the model, and Backup is a
    // flag given by each call.
    template <auto Member, Form form, bool Backup>
    Factory factoryFor();
    // Adds a whole family of rows for one Data member under a common name.
    template <auto Member>
    void addFamily(const char *name, int columnCount, ChangeActions changeActions,
                   const QVariant &headerValue);
    // Static, since it only appends a row to the current QTest data table.
    static void addFactoryRow(const QByteArray &name, const Factory &factory, int rowCount,
                              int columnCount, ChangeActions changeActions,
                              const QVariant &headerValue);

    // With the default empty parent, collection starts at the model's root.
    QList<QPersistentModelIndex> allIndexes(QAbstractItemModel *model,
                                            const QModelIndex &parent = {});
    void verifyPmiList(const QList<QPersistentModelIndex> &list);

    bool treeIntegrityCheck();
    template <typename Rows>
    bool integrityCheck(const Rows &rows);
    template <typename Rows>
    void requireIntactTree(const Rows &rows);

    // The suite's current data set, replaced as a whole by renewData.
    std::unique_ptr<Data> m_data;
};

#endif // GRIDMODELSUITE_H
