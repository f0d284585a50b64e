/*
 * Read-only checks that every grid data row must pass. Each test takes the row's factory, builds
 * the model and asks it for counts, flags, header, cell data and siblings, comparing the answers
 * with the row's expected columns. Nothing is changed, so the tests do not depend on each other's
 * order. The sibling check also goes one level into a branch when the model has one, so
 * tree-shaped models are covered by the same function.
 */
#include "gridmodelsuite.h"

#include <QtTest/qabstractitemmodeltester.h>
#include <QtTest/qtest.h>

// Every table test starts alike: fetch the row's factory and own the model it
// builds, so that the model, and with it the range's backup, goes when the
// function returns.

void GridModelSuite::basics()
{
    QFETCH(Factory, factory);
    auto model = factory();
    // Constructing the tester runs its structural checks at once; the function has no other work
    // to do.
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
    // The far corner cell: with 5 rows and 2 columns this is index(4, 1). An empty model would
    // give an invalid index here and fail the next check.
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

    // The invalid root index carries no data in any model.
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
        // The bounds are inclusive, so one row and one column past the end are asked for as well,
        // and both implementations must agree there too. The top-level counts are used for both
        // parents.
        for (int row = 0; row <= model->rowCount(); ++row) {
            for (int column = 0; column <= model->columnCount(); ++column) {
                const QModelIndex next = model->sibling(row, column, anchor);
                // The base class's generic sibling, reached by a qualified call, is the reference
                // that the model's own sibling is compared against.
                const QModelIndex qaimNext = model->QAbstractItemModel::sibling(row, column,
                                                                                anchor);
                // The first sibling that has children is kept, so that a second pass can repeat
                // the whole check under it.
                if (!branchIndex.isValid() && model->hasChildren(next))
                    branchIndex = next;
                QCOMPARE(next, qaimNext);
            }
        }
    };

    checkSiblings({});
    // A failing QCOMPARE inside the lambda only returns from the lambda, so the failure has to be
    // caught here to stop before the second pass.
    if (QTest::currentTestFailed())
        return;
    if (branchIndex.isValid())
        checkSiblings(branchIndex);
}
