#include "rangemodeldata.h"

#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qpointer.h>
#include <QtCore/qrangemodel.h>
#include <QtCore/qscopeguard.h>
#include <QtCore/qstringlistmodel.h>
#include <QtGui/qguiapplication.h>
#include <QtTest/qabstractitemmodeltester.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <iterator>
#include <ranges>
#include <unordered_map>

using namespace Qt::StringLiterals;

// The vocabulary of what a model built by a factory row accepts.
class QRangeModelTest : public QObject
{
public:
    enum class ChangeAction {
        ReadOnly = 0x00,
        InsertRows = 0x01,
        RemoveRows = 0x02,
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
Q_DECLARE_OPERATORS_FOR_FLAGS(QRangeModelTest::ChangeActions)

using Factory = std::function<std::unique_ptr<QAbstractItemModel>()>;

class GridModelSuite : public QRangeModelTest
{
    Q_OBJECT

private slots:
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
    void rangeModelDataInTable();
    void inconsistentColumnCount();
    void largeArrays();
    void mapsAsRange();
    void tree_data();

private:
    // How a factory row hands its range to the model.
    enum class Form { Copy, Ref, Pointer, UPtr, SPtr, Move };

    void renewData();
    void createTestData();
    void createTree();
    std::unique_ptr<QAbstractItemModel> makeTreeModel();

    template <auto Member, Form form, bool Backup>
    Factory factoryFor();
    template <auto Member>
    void addFamily(const char *name, int columnCount, ChangeActions changeActions,
                   const QVariant &headerValue);
    static void addFactoryRow(const QByteArray &name, const Factory &factory, int rowCount,
                              int columnCount, ChangeActions changeActions,
                              const QVariant &headerValue);

    std::unique_ptr<Data> m_data;
};

// ---------------------------------------------------------------------------
// The tree fixture

void GridModelSuite::renewData()
{
    // The new set is complete before the old one goes.
    auto data = std::make_unique<Data>();
    m_data = std::move(data);
    createTree();
}

void GridModelSuite::createTree()
{
    auto valueTree = std::make_unique<std::vector<tree_row>>();
    valueTree->emplace_back(u"1"_s, u"one"_s);
    valueTree->emplace_back(u"2"_s, u"two"_s);
    valueTree->emplace_back(u"3"_s, u"three"_s);
    valueTree->emplace_back(u"4"_s, u"four"_s);
    valueTree->emplace_back(u"5"_s, u"five"_s);
    // Children are added only once their parent has its final place: moving a
    // row does not update the parent pointers of its own children.
    tree_row &branch = (*valueTree)[1];
    branch.addChild("2.1", "two.one");
    branch.addChild("2.2", "two.two");
    tree_row &subBranch = branch.addChild("2.3", "two.three");
    subBranch.addChild("2.3.1", "two.three.one");
    subBranch.addChild("2.3.2", "two.three.two");
    subBranch.addChild("2.3.3", "two.three.three");
    m_data->valueTree = std::move(valueTree);

    std::unique_ptr<QList<tree_row *>, Data::TreeDeleter> pointerTree(new QList<tree_row *>);
    for (const QString &value : {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s})
        pointerTree->append(new tree_row(value, u"one"_s));
    pointerTree->at(1)->addChildPointer("2.1", "two.one");
    pointerTree->at(1)->addChildPointer("2.2", "two.two");
    m_data->pointerTree = std::move(pointerTree);
}

std::unique_ptr<QAbstractItemModel> GridModelSuite::makeTreeModel()
{
    createTree();
    QFETCH(TreeProtocol, protocol);

    // Handed over as an lvalue, so the model refers to it instead of copying.
    static struct {
        tree_row *parentRow(const tree_row &row) const { return row.m_parent; }
        const std::optional<std::vector<tree_row>> &childRows(const tree_row &row) const
        { return row.m_children; }
    } readOnlyProtocol;

    std::vector<tree_row> *valueTree = m_data->valueTree.get();
    switch (protocol) {
    case TreeProtocol::ValueImplicit:
        return std::make_unique<QRangeModel>(valueTree);
    case TreeProtocol::ValueReadOnly:
        return std::make_unique<QRangeModel>(valueTree, readOnlyProtocol);
    case TreeProtocol::PointerExplicit:
        return std::make_unique<QRangeModel>(m_data->pointerTree.get(),
                                             tree_row::ProtocolPointerImpl{});
    case TreeProtocol::PointerExplicitMoved: {
        QList<tree_row *> movedTree;
        movedTree.append(new tree_row(u"m1"_s, u"m_one"_s));
        movedTree.append(new tree_row(u"m2"_s, u"m_two"_s));
        movedTree.append(new tree_row(u"m3"_s, u"m_three"_s));
        movedTree.append(new tree_row(u"m4"_s, u"m_four"_s));
        movedTree.append(new tree_row(u"m5"_s, u"m_five"_s));
        movedTree.at(1)->addChildPointer("2.1", "two.one");
        movedTree.at(1)->addChildPointer("2.2", "two.two");
        return std::make_unique<QRangeModel>(std::move(movedTree),
                                             tree_row::ProtocolPointerImpl{});
    }
    case TreeProtocol::ChildrenVector:
        return std::make_unique<QRangeModel>(valueTree,
                                             tree_row::ProtocolWithChildrenVector{});
    case TreeProtocol::ChildrenVectorPtr:
        return std::make_unique<QRangeModel>(valueTree,
                                             tree_row::ProtocolWithChildrenVectorPtr{});
    }
    return {};
}

void GridModelSuite::tree_data()
{
    renewData();

    QTest::addColumn<TreeProtocol>("protocol");
    QTest::addColumn<int>("expectedRootRowCount");
    QTest::addColumn<int>("expectedColumnCount");
    QTest::addColumn<QList<int>>("rowsWithChildren");
    QTest::addColumn<ChangeActions>("changeActions");

    const int rootRowCount = int(m_data->valueTree->size());
    const ChangeActions changeAll = ChangeAction::ChangeRows | ChangeAction::ChangeColumns
                                  | ChangeAction::SetData;
    const auto addTreeRow = [&](const char *name, TreeProtocol protocol,
                                ChangeActions changeActions) {
        QTest::newRow(name) << protocol << rootRowCount << 2 << QList<int>{1} << changeActions;
    };
    addTreeRow("ValueImplicit", TreeProtocol::ValueImplicit, changeAll);
    addTreeRow("ValueReadOnly", TreeProtocol::ValueReadOnly, ChangeAction::ReadOnly);
    addTreeRow("PointerExplicit", TreeProtocol::PointerExplicit, changeAll);
    addTreeRow("PointerExplicitMoved", TreeProtocol::PointerExplicitMoved, changeAll);
    addTreeRow("ChildrenVector", TreeProtocol::ChildrenVector, changeAll);
    addTreeRow("ChildrenVectorPtr", TreeProtocol::ChildrenVectorPtr, changeAll);
}

// ---------------------------------------------------------------------------
// The model factory table

template <auto Member, GridModelSuite::Form form, bool Backup>
Factory GridModelSuite::factoryFor()
{
    return [this]() -> std::unique_ptr<QAbstractItemModel> {
        auto &member = m_data.get()->*Member;
        using T = std::remove_reference_t<decltype(member)>;
        std::unique_ptr<QAbstractItemModel> model;
        if constexpr (form == Form::Copy)
            model.reset(new QRangeModel(member));
        else if constexpr (form == Form::Ref)
            model.reset(new QRangeModel(std::ref(member)));
        else if constexpr (form == Form::Pointer)
            model.reset(new QRangeModel(&member));
        else if constexpr (form == Form::UPtr)
            model.reset(new QRangeModel(std::make_unique<T>(member)));
        else if constexpr (form == Form::SPtr)
            model.reset(new QRangeModel(std::make_shared<T>(member)));
        else
            model.reset(new QRangeModel(std::move(member)));
        createBackup<T, Backup>(model.get(), member);
        return model;
    };
}

void GridModelSuite::addFactoryRow(const QByteArray &name, const Factory &factory, int rowCount,
                                   int columnCount, ChangeActions changeActions,
                                   const QVariant &headerValue)
{
    QTest::newRow(name.constData()) << factory << rowCount << columnCount << changeActions
                                    << headerValue;
}

// The five ownership forms of one member that agree in every expectation.
template <auto Member>
void GridModelSuite::addFamily(const char *name, int columnCount, ChangeActions changeActions,
                               const QVariant &headerValue)
{
    using T = std::remove_reference_t<decltype(std::declval<Data &>().*Member)>;
    constexpr bool backup = std::is_copy_assignable_v<T>;
    const int rowCount = int(std::size(m_data.get()->*Member));
    const QByteArray family(name);
    addFactoryRow(family + "Copy", factoryFor<Member, Form::Copy, backup>(),
                  rowCount, columnCount, changeActions, headerValue);
    addFactoryRow(family + "Ref", factoryFor<Member, Form::Ref, backup>(),
                  rowCount, columnCount, changeActions, headerValue);
    addFactoryRow(family + "Pointer", factoryFor<Member, Form::Pointer, backup>(),
                  rowCount, columnCount, changeActions, headerValue);
    addFactoryRow(family + "UPtr", factoryFor<Member, Form::UPtr, backup>(),
                  rowCount, columnCount, changeActions, headerValue);
    addFactoryRow(family + "SPtr", factoryFor<Member, Form::SPtr, backup>(),
                  rowCount, columnCount, changeActions, headerValue);
}

void GridModelSuite::createTestData()
{
    renewData();

    QTest::addColumn<Factory>("factory");
    QTest::addColumn<int>("expectedRowCount");
    QTest::addColumn<int>("expectedColumnCount");
    QTest::addColumn<ChangeActions>("changeActions");
    QTest::addColumn<QVariant>("headerValue");

    using CA = ChangeAction;
    const ChangeActions editable = CA::SetData | CA::SetItemData;
    const ChangeActions rowsAndData = CA::ChangeRows | CA::SetData;
    const ChangeActions rowsAndItems = CA::ChangeRows | editable;
    const ChangeActions everything = CA::ChangeRows | CA::ChangeColumns | editable;
    const ChangeActions tableAndData = CA::ChangeRows | CA::ChangeColumns | CA::SetData;
    const QVariant sectionOne = 1;
    Data &d = *m_data;

    addFamily<&Data::fixedArrayOfNumbers>("fixedArrayOfNumbers", 1, CA::SetData, sectionOne);
    addFactoryRow("cArrayOfNumbersPointer",
                  factoryFor<&Data::cArrayOfNumbers, Form::Pointer, false>(),
                  5, 1, CA::SetData, sectionOne);
    addFactoryRow("cArrayFixedColumnsRef",
                  factoryFor<&Data::cArrayFixedColumns, Form::Ref, false>(),
                  3, 3, editable, u"Item"_s);
    addFamily<&Data::vectorOfFixedColumns>("vectorOfFixedColumns", 2, rowsAndData, u"int"_s);
    addFactoryRow("vectorOfFixedSPtrColumnsCopy",
                  factoryFor<&Data::vectorOfFixedSPtrColumns, Form::Copy, true>(),
                  int(d.vectorOfFixedSPtrColumns.size()), 2, rowsAndData, u"int"_s);
    // Array rows head their columns with the section number itself.
    addFamily<&Data::vectorOfArrays>("vectorOfArrays", 10, rowsAndData, 0);
    addFamily<&Data::vectorOfStructs>("vectorOfStructs", 3, rowsAndItems, u"Item"_s);
    addFamily<&Data::vectorOfConstStructs>("vectorOfConstStructs", 1, CA::ChangeRows,
                                           u"QString"_s);
    addFamily<&Data::vectorOfGadgets>("vectorOfGadgets", 3, rowsAndItems, u"display"_s);
    addFamily<&Data::listOfGadgets>("listOfGadgets", 1, rowsAndItems, u"Item"_s);
    addFamily<&Data::listOfMultiRoleGadgets>("listOfMultiRoleGadgets", 1, rowsAndItems,
                                             u"MultiRoleGadget"_s);
    addFactoryRow("listOfSharedMultiRoleGadgetsCopy",
                  factoryFor<&Data::listOfSharedMultiRoleGadgets, Form::Copy, true>(),
                  int(d.listOfSharedMultiRoleGadgets.size()), 1, rowsAndItems,
                  u"MultiRoleGadget"_s);
    addFactoryRow("arrayOfUniqueMultiRoleGadgetsPointer",
                  factoryFor<&Data::arrayOfUniqueMultiRoleGadgets, Form::Pointer, false>(),
                  3, 1, editable, u"MultiRoleGadget"_s);
    // The backup is taken after the move, so it restores the emptied list.
    addFactoryRow("listOfObjectsMove", factoryFor<&Data::listOfObjects, Form::Move, true>(),
                  int(d.listOfObjects.size()), 2, rowsAndItems, u"string"_s);
    addFactoryRow("arrayOfUniqueObjectsRef",
                  factoryFor<&Data::arrayOfUniqueObjects, Form::Ref, false>(),
                  3, 2, editable, u"string"_s);
    addFactoryRow("listOfMetaObjectTupleCopy",
                  factoryFor<&Data::listOfMetaObjectTuple, Form::Copy, true>(),
                  int(d.listOfMetaObjectTuple.size()), 1, rowsAndItems, u"MetaObjectTuple"_s);
    addFactoryRow("tableOfMetaObjectTupleRef",
                  factoryFor<&Data::tableOfMetaObjectTuple, Form::Ref, true>(),
                  int(d.tableOfMetaObjectTuple.size()), 2, rowsAndItems, u"QString"_s);
    addFactoryRow("arrayOfUniqueMultiObjectTuplesRef",
                  factoryFor<&Data::arrayOfUniqueMultiObjectTuples, Form::Ref, false>(),
                  3, 1, editable, u"MetaObjectTuple"_s);
    addFamily<&Data::tableOfNumbers>("tableOfNumbers", 5, tableAndData, sectionOne);
    addFactoryRow("tableOfPointersPointer",
                  factoryFor<&Data::tableOfPointers, Form::Pointer, true>(),
                  int(d.tableOfPointers.size()), 2, everything, sectionOne);
    addFactoryRow("tableOfRowRefsRef", factoryFor<&Data::tableOfRowRefs, Form::Ref, true>(),
                  int(d.tableOfRowRefs.size()), 3, CA::RemoveRows | editable, u"Item"_s);
    addFamily<&Data::arrayOfConstNumbers>("arrayOfConstNumbers", 1, CA::ReadOnly, sectionOne);
    addFamily<&Data::constListOfNumbers>("constListOfNumbers", 1, CA::ReadOnly, sectionOne);
    addFamily<&Data::constTableOfNumbers>("constTableOfNumbers", 5, CA::ReadOnly, sectionOne);
    addFamily<&Data::listOfNamedRoles>("listOfNamedRoles", 1, rowsAndItems, sectionOne);
    addFamily<&Data::tableOfEnumRoles>("tableOfEnumRoles", 1, everything, sectionOne);
    addFamily<&Data::tableOfIntRoles>("tableOfIntRoles", 1, everything, sectionOne);
    addFamily<&Data::stdTableOfIntRoles>("stdTableOfIntRoles", 1, everything, sectionOne);
    addFactoryRow("stdTableOfIntRolesWithSharedRowsCopy",
                  factoryFor<&Data::stdTableOfIntRolesWithSharedRows, Form::Copy, true>(),
                  int(d.stdTableOfIntRolesWithSharedRows.size()), 1, everything, sectionOne);

    addFactoryRow("Moved table", []() -> std::unique_ptr<QAbstractItemModel> {
        QList<std::vector<QString>> table;
        for (int row = 0; row < 4; ++row) {
            std::vector<QString> cells;
            for (int column = 0; column < 4; ++column)
                cells.push_back(QString::number(row) + u'/' + QString::number(column));
            table.append(std::move(cells));
        }
        return std::make_unique<QRangeModel>(std::move(table));
    }, 4, 4, tableAndData, sectionOne);
    addFactoryRow("movedListOfObjects", []() -> std::unique_ptr<QAbstractItemModel> {
        std::list<Object *> objects;
        for (int i = 0; i < 6; ++i)
            objects.push_back(new Object);
        return std::make_unique<QRangeModel>(std::move(objects));
    }, 6, 2, rowsAndData, u"string"_s);
    addFactoryRow("value tree (ref)", [this]() -> std::unique_ptr<QAbstractItemModel> {
        return std::make_unique<QRangeModel>(std::ref(*m_data->valueTree));
    }, int(d.valueTree->size()), 2, rowsAndData, u"QString"_s);
    addFactoryRow("pointer tree", [this]() -> std::unique_ptr<QAbstractItemModel> {
        return std::make_unique<QRangeModel>(m_data->pointerTree.get(),
                                             tree_row::ProtocolPointerImpl{});
    }, int(d.pointerTree->size()), 2, rowsAndData, u"QString"_s);
}

// ---------------------------------------------------------------------------
// Table read checks

void GridModelSuite::basics()
{
    QFETCH(Factory, factory);
    auto model = factory();
    QAbstractItemModelTester tester(model.get(), this);
}

void GridModelSuite::dimensions()
{
    QFETCH(Factory, factory);
    auto model = factory();
    QFETCH(int, expectedRowCount);
    QFETCH(int, expectedColumnCount);

    QCOMPARE(model->rowCount(), expectedRowCount);
    QCOMPARE(model->columnCount(), expectedColumnCount);
}

void GridModelSuite::flags()
{
    QFETCH(Factory, factory);
    auto model = factory();
    QFETCH(ChangeActions, changeActions);
    const bool editable = changeActions.testFlag(ChangeAction::SetData);

    const QModelIndex first = model->index(0, 0);
    QVERIFY(first.isValid());
    const QModelIndex last = model->index(model->rowCount() - 1, model->columnCount() - 1);
    QVERIFY(last.isValid());

    QCOMPARE(first.flags().testFlag(Qt::ItemIsEditable), editable);
    QCOMPARE(last.flags().testFlag(Qt::ItemIsEditable), editable);
}

void GridModelSuite::headerData()
{
    QFETCH(Factory, factory);
    auto model = factory();
    QFETCH(QVariant, headerValue);

    QCOMPARE(model->headerData(0, Qt::Horizontal), headerValue);
}

void GridModelSuite::data()
{
    QFETCH(Factory, factory);
    auto model = factory();

    QVERIFY(!model->data(QModelIndex()).isValid());
    const QModelIndex first = model->index(0, 0);
    QVERIFY(first.isValid());
    const QModelIndex last = model->index(model->rowCount() - 1, model->columnCount() - 1);
    QVERIFY(last.isValid());
    QVERIFY(first.data().isValid());
    QVERIFY(last.data().isValid());
}

void GridModelSuite::sibling()
{
    QFETCH(Factory, factory);
    auto model = factory();

    QModelIndex branchIndex;
    const auto checkSiblings = [&](const QModelIndex &parent) {
        const QModelIndex anchor = model->index(0, 0, parent);
        for (int row = 0; row <= model->rowCount(); ++row) {
            for (int column = 0; column <= model->columnCount(); ++column) {
                const QModelIndex next = model->sibling(row, column, anchor);
                const QModelIndex qaimNext = model->QAbstractItemModel::sibling(row, column,
                                                                                anchor);
                if (!branchIndex.isValid() && model->hasChildren(next))
                    branchIndex = next;
                QCOMPARE(next, qaimNext);
            }
        }
    };

    checkSiblings({});
    if (QTest::currentTestFailed())
        return;
    if (branchIndex.isValid())
        checkSiblings(branchIndex);
}

// ---------------------------------------------------------------------------
// Stand-alone checks

void GridModelSuite::modifies_data()
{
    using ModelFromData = std::function<std::unique_ptr<QAbstractItemModel>(std::vector<int> &)>;
    QTest::addColumn<ModelFromData>("modelFromData");
    QTest::addColumn<bool>("modifiesOriginal");

    QTest::newRow("copy") << ModelFromData([](std::vector<int> &numbers) {
        return std::unique_ptr<QAbstractItemModel>(new QRangeModel(numbers));
    }) << false;
    QTest::newRow("reference_wrapper") << ModelFromData([](std::vector<int> &numbers) {
        return std::unique_ptr<QAbstractItemModel>(new QRangeModel(std::ref(numbers)));
    }) << true;
    QTest::newRow("pointer") << ModelFromData([](std::vector<int> &numbers) {
        return std::unique_ptr<QAbstractItemModel>(new QRangeModel(&numbers));
    }) << true;
}

void GridModelSuite::modifies()
{
    using ModelFromData = std::function<std::unique_ptr<QAbstractItemModel>(std::vector<int> &)>;
    QFETCH(ModelFromData, modelFromData);
    QFETCH(bool, modifiesOriginal);

    std::vector<int> numbers = {1};
    int dataSize = int(numbers.size());
    auto model = modelFromData(numbers);

    QCOMPARE(model->rowCount(), int(numbers.size()));
    QModelIndex index = model->index(model->rowCount() - 1, 0);
    QCOMPARE(index.data(), QVariant(numbers[index.row()]));

    QVERIFY(model->insertRows(0, 1));
    QCOMPARE(model->rowCount(), ++dataSize);
    QCOMPARE(int(numbers.size()) == model->rowCount(), modifiesOriginal);

    index = model->index(0, 0);
    QVERIFY(model->setData(index, 2));
    QCOMPARE(index.data() == QVariant(numbers[index.row()]), modifiesOriginal);
}

void GridModelSuite::minimalIterator()
{
    // A range that can only be read: its iterator makes every value on the fly.
    struct Minimal
    {
        struct iterator
        {
            using iterator_category = std::forward_iterator_tag;
            using difference_type = std::ptrdiff_t;
            using value_type = QString;
            using pointer = void;
            using reference = QString;

            int m_position = 0;

            QString operator*() const { return QString::number(m_position); }
            iterator &operator++() { ++m_position; return *this; }
            iterator operator++(int) { iterator old = *this; ++m_position; return old; }
            bool operator==(const iterator &other) const = default;
        };

        iterator begin() const { return {0}; }
        iterator end() const { return {m_size}; }

        int m_size = 0;
    };

    Minimal minimal{100};
    QRangeModel model(minimal);
    QCOMPARE(model.rowCount(), minimal.m_size);
    for (int row = model.rowCount() - 1; row >= 0; --row) {
        const QModelIndex index = model.index(row, 0);
        QCOMPARE(index.data(), QString::number(row));
        QVERIFY(!index.flags().testFlag(Qt::ItemIsEditable));
    }
}

void GridModelSuite::ranges()
{
    const int lowest = 1;
    const int highest = 10;
    QRangeModel model(std::views::iota(lowest, highest));
    QCOMPARE(model.rowCount(), highest - lowest);
    QCOMPARE(model.columnCount(), 1);
}

void GridModelSuite::json()
{
    const QJsonDocument json = QJsonDocument::fromJson("[ \"one\", \"two\" ]");
    QVERIFY(json.isArray());
    QRangeModel model(json.array());
    QCOMPARE(model.rowCount(), 2);
    const QModelIndex index = model.index(1, 0);
    QVERIFY(index.isValid());
    QCOMPARE(index.data().toString(), u"two"_s);
}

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

void GridModelSuite::overrideRoleNames()
{
    class RoleModel : public QRangeModel
    {
    public:
        using QRangeModel::QRangeModel;
        QHash<int, QByteArray> roleNames() const override
        {
            return { {Qt::UserRole, "string"}, {Qt::UserRole + 1, "number"} };
        }
    };

    RoleModel model(QList<std::tuple<Object *>>{ {new Object}, {new Object}, {new Object} });
    const QList<int> expectedKeys = {Qt::UserRole, Qt::UserRole + 1};
    QCOMPARE(model.roleNames().size(), expectedKeys.size());

    const QModelIndex index = model.index(0, 0);
    QVERIFY(model.setData(index, u"string value"_s, Qt::UserRole));
    QVERIFY(model.setData(index, 42, Qt::UserRole + 1));
    QVERIFY(!model.setData(index, u"display"_s));

    const QMap<int, QVariant> itemData = model.itemData(index);
    QCOMPARE(itemData.keys(), expectedKeys);
    QCOMPARE(itemData.value(Qt::UserRole), u"string value"_s);
    QCOMPARE(itemData.value(Qt::UserRole + 1), 42);
    QVERIFY(model.setItemData(model.index(1, 0), itemData));
}

void GridModelSuite::setRoleNames()
{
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
    QCOMPARE(spy.count(), 2);
    QCOMPARE(model.roleNames(), expectedRoleNames);
}

void GridModelSuite::defaultRoleNames()
{
    const QHash<int, QByteArray> qaimRoleNames = QStringListModel().roleNames();

    [&] {
        const QHash<int, QByteArray> expectedRoleNames = {
            {Qt::RangeModelDataRole, "modelData"}, {Qt::UserRole, "string"},
            {Qt::UserRole + 1, "number"}
        };
        QCOMPARE(QRangeModel(QList<Object *>{}).roleNames(), qaimRoleNames);
        QCOMPARE(QRangeModel(QList<std::tuple<Object *>>{}).roleNames(), expectedRoleNames);
        QCOMPARE(QRangeModel(QList<std::tuple<Object *, Object *>>{}).roleNames(),
                 expectedRoleNames);
    }();
    [&] {
        const QHash<int, QByteArray> expectedRoleNames = {
            {Qt::RangeModelDataRole, "modelData"}, {Qt::DisplayRole, "display"},
            {Qt::DecorationRole, "decoration"}, {Qt::ToolTipRole, "toolTip"}
        };
        QCOMPARE(QRangeModel(QList<Item>{}).roleNames(), qaimRoleNames);
        QCOMPARE(QRangeModel(QList<std::tuple<Item>>{}).roleNames(), expectedRoleNames);
        QCOMPARE(QRangeModel(QList<std::tuple<Item, Item, Item>>{}).roleNames(),
                 expectedRoleNames);
        QCOMPARE(QRangeModel(QList<QList<Item>>{}).roleNames(), expectedRoleNames);
    }();
    [&] {
        const QHash<int, QByteArray> expectedRoleNames = {
            {Qt::RangeModelDataRole, "modelData"}, {Qt::DisplayRole, "display"},
            {Qt::DecorationRole, "decoration"}, {Qt::UserRole, "number"},
            {Qt::UserRole + 1, "user"}
        };
        QCOMPARE(QRangeModel(QList<MultiRoleGadget>{}).roleNames(), expectedRoleNames);
        QCOMPARE(QRangeModel(QList<QList<MultiRoleGadget>>{}).roleNames(), expectedRoleNames);
        QCOMPARE(QRangeModel(std::vector<std::array<MultiRoleGadget, 5>>{}).roleNames(),
                 expectedRoleNames);

        using Tree = QList<MultiRoleGadget>;
        struct EmptyTreeProtocol
        {
            const Tree &childRows(const MultiRoleGadget &) const { return m_noChildren; }
            MultiRoleGadget *parentRow(const MultiRoleGadget &) const { return nullptr; }
            Tree m_noChildren;
        };
        QCOMPARE(QRangeModel(Tree{}, EmptyTreeProtocol{}).roleNames(), expectedRoleNames);
    }();

    const QHash<int, QByteArray> singleValueRoleNames = {
        {Qt::DisplayRole, "display"}, {Qt::EditRole, "edit"}, {Qt::RangeModelDataRole, "modelData"}
    };
    QCOMPARE(QRangeModel(QList<Row>{}).roleNames(), qaimRoleNames);
    QCOMPARE(QRangeModel(QList<std::tuple<Item, MultiRoleGadget>>{}).roleNames(), qaimRoleNames);
    QCOMPARE(QRangeModel(QList<int>{}).roleNames(), singleValueRoleNames);
    QCOMPARE(QRangeModel(QList<QList<QString>>{}).roleNames(), singleValueRoleNames);
}

void GridModelSuite::rangeModelDataInTable()
{
    std::vector<Object *> table{new Object, new Object, new Object};
    const auto release = qScopeGuard([&table] { qDeleteAll(table); });
    QRangeModel model(std::ref(table));
    QCOMPARE(model.rowCount(), 3);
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
    std::vector<std::vector<int>> table = { {0}, {}, {2} };
    QRangeModel model(table);
    QCOMPARE(model.columnCount(), 1);

    for (int row = 0; row < model.rowCount(); ++row) {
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

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    GridModelSuite testObject;
    QTest::setMainSourcePath(__FILE__, QT_TESTCASE_BUILDDIR);
    return QTest::qExec(&testObject, argc, argv);
}

#include "GridModelSuite.moc"
