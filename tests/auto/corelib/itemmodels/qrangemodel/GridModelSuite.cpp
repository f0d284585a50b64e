/*
 * Runs the grid tests that don't use the shared factory table: whether edits reach the source
 * vector depending on how it is passed, a read-only range whose iterator makes its values, a
 * standard views range, a JSON array, and the column count of four map types. The data-driven test
 * gets its factories from modifies_data, which tags each one with whether the original should
 * change. main creates the GUI application and sets an attribute before the suite object is made
 * and run.
 */
#include "gridmodelsuite.h"

#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qrangemodel.h>
#include <QtGui/qguiapplication.h>
#include <QtTest/qtest.h>

#include <iterator>
#include <ranges>
#include <unordered_map>

void GridModelSuite::modifies_data()
{
    using ModelFromData = std::function<std::unique_ptr<QAbstractItemModel>(std::vector<int> &)>;
    // Each row builds a model over the caller's vector, so the test can compare model and vector
    // afterwards.
    QTest::addColumn<ModelFromData>("modelFromData");
    QTest::addColumn<bool>("modifiesOriginal");

    // The vector is passed as an lvalue, not wrapped, so this row expects later inserts and edits
    // to leave numbers unchanged.
    QTest::newRow("copy") << ModelFromData([](std::vector<int> &numbers) {
        return std::unique_ptr<QAbstractItemModel>(new QRangeModel(numbers));
    }) << false;
    // Wrapped in std::ref, the model works on numbers itself, so the row expects every change to
    // show up there.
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

    // One element means the last row is row 0, whose value must read back as 1.
    std::vector<int> numbers = {1};
    int dataSize = int(numbers.size());
    // model is declared after numbers, so it is destroyed first and the reference and pointer
    // forms never outlive the vector.
    auto model = modelFromData(numbers);

    QCOMPARE(model->rowCount(), int(numbers.size()));
    QModelIndex index = model->index(model->rowCount() - 1, 0);
    QCOMPARE(index.data(), QVariant(numbers[index.row()]));

    // After inserting at the front the model has 2 rows; numbers also has 2 only when the model
    // writes through, otherwise it stays at 1.
    QVERIFY(model->insertRows(0, 1));
    QCOMPARE(model->rowCount(), ++dataSize);
    QCOMPARE(int(numbers.size()) == model->rowCount(), modifiesOriginal);

    index = model->index(0, 0);
    // Row 0 becomes 2; through a copy numbers[0] is still 1, so the comparison is false, as the
    // copy row expects.
    QVERIFY(model->setData(index, 2));
    QCOMPARE(index.data() == QVariant(numbers[index.row()]), modifiesOriginal);
}

void GridModelSuite::minimalIterator()
{
    // A range that can only be read: its iterator makes every value on the fly.
    struct Minimal
    {
        // reference is a QString by value and pointer is void, so nothing can be written through
        // this iterator.
        struct iterator
        {
            using iterator_category = std::forward_iterator_tag;
            using difference_type = std::ptrdiff_t;
            using value_type = QString;
            using pointer = void;
            using reference = QString;

            int m_position = 0;

            // Position 7 reads as "7"; no storage stands behind the value.
            QString operator*() const { return QString::number(m_position); }
            iterator &operator++() { ++m_position; return *this; }
            iterator operator++(int) { iterator old = *this; ++m_position; return old; }
            // The defaulted equality compares m_position, so iteration stops when it reaches the
            // m_size held by end().
            bool operator==(const iterator &other) const = default;
        };

        iterator begin() const { return {0}; }
        iterator end() const { return {m_size}; }

        int m_size = 0;
    };

    // m_size is Minimal's only data member, so the braces set it to 100 rows.
    Minimal minimal{100};
    QRangeModel model(minimal);
    QCOMPARE(model.rowCount(), minimal.m_size);
    for (int row = model.rowCount() - 1; row >= 0; --row) {
        const QModelIndex index = model.index(row, 0);
        QCOMPARE(index.data(), QString::number(row));
        // Values produced on the fly cannot be assigned back, so no cell may claim to be editable.
        QVERIFY(!index.flags().testFlag(Qt::ItemIsEditable));
    }
}

void GridModelSuite::ranges()
{
    const int lowest = 1;
    const int highest = 10;
    // iota(1, 10) yields 1 to 9, so the model has 10 - 1 = 9 rows.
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
    // Row 1 holds the array's second element, "two".
    const QModelIndex index = model.index(1, 0);
    QVERIFY(index.isValid());
    QCOMPARE(index.data().toString(), u"two"_s);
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
    // The GUI application object must exist before the suite runs.
    QGuiApplication app(argc, argv);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    GridModelSuite testObject;
    // Lets the test locate its data files relative to this source file and the build directory.
    QTest::setMainSourcePath(__FILE__, QT_TESTCASE_BUILDDIR);
    return QTest::qExec(&testObject, argc, argv);
}

#include "moc_gridmodelsuite.cpp"
