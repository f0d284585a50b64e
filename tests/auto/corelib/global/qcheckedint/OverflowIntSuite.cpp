// Checked integers over int: every checked step reports its outcome to a
// policy. The test's policy records an invalid outcome (overflow, division by
// zero) in a flag instead of stopping, so each block walks a value up to a
// limit of int and then checks that the step past it raised the flag.
#include <QtCore/QScopedValueRollback>
#include <QtCore/qcheckedint_impl.h>
#include <QtTest/QTest>

#include <climits>

namespace {

bool checkedIntErrorDetected = false;

struct TestPolicy
{
    static void check(bool ok, const char *, const char *)
    {
        // A block that left the flag raised would hide the next overflow.
        if (checkedIntErrorDetected)
            qFatal("Logical error in the test, did you reset the flag?");
        if (!ok)
            checkedIntErrorDetected = true;
    }
};

using CheckedInt = QtPrivate::QCheckedIntegers::QCheckedInt<
        int, QtPrivate::QCheckedIntegers::SafeCheckImpl<int>, TestPolicy>;

} // namespace

// After the start and after every valid step: the flag is clear and `a` holds
// the expected value. The expected text is taken here, before INT_MAX and
// INT_MIN are expanded, so failures show the expression the block wrote.
#define CHECK_VALID_AS(expected, text) \
    do { \
        QVERIFY(!checkedIntErrorDetected); \
        if (!QTest::qCompare(a.value(), expected, "a.value()", text, __FILE__, __LINE__)) \
            return; \
    } while (false)
#define CHECK_VALID(expected) CHECK_VALID_AS(expected, #expected)

// Makes the block's value `a` and checks its start.
#define START(start) \
    CheckedInt a(start); \
    CHECK_VALID_AS(start, #start)

class OverflowIntSuite : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void unary();
    void addition();
    void subtraction();
    void multiplication();
    void division();
};

void OverflowIntSuite::init()
{
    checkedIntErrorDetected = false;
}

void OverflowIntSuite::unary()
{
    {
        // The flag is put back on leaving, so the next block starts clear.
        const QScopedValueRollback rollback(checkedIntErrorDetected);
        START(10);
        ++a;
        CHECK_VALID(11);
        // Plain assignment of a value is not a checked operation.
        a.setValue(INT_MAX);
        CHECK_VALID(INT_MAX);
        a--;
        CHECK_VALID(INT_MAX - 1);
        a++;
        CHECK_VALID(INT_MAX);
        ++a;
        QVERIFY(checkedIntErrorDetected);
    }
    {
        const QScopedValueRollback rollback(checkedIntErrorDetected);
        START(INT_MIN);
        ++a;
        CHECK_VALID(INT_MIN + 1);
        --a;
        CHECK_VALID(INT_MIN);
        --a;
        QVERIFY(checkedIntErrorDetected);
    }
    {
        const QScopedValueRollback rollback(checkedIntErrorDetected);
        START(0);
        a = -a;
        CHECK_VALID(0);
        a.setValue(10);
        CHECK_VALID(10);
        a = -a;
        CHECK_VALID(-10);
        a = +a;
        CHECK_VALID(-10);
        a = -a;
        CHECK_VALID(10);
        a.setValue(INT_MAX);
        CHECK_VALID(INT_MAX);
        a = -a;
        CHECK_VALID(-INT_MAX);
        a.setValue(INT_MIN);
        CHECK_VALID(INT_MIN);
        a = -a;
        QVERIFY(checkedIntErrorDetected);
    }
}

void OverflowIntSuite::addition()
{
    {
        const QScopedValueRollback rollback(checkedIntErrorDetected);
        START(10);
        a += 10;
        CHECK_VALID(20);
        a = a + 10;
        CHECK_VALID(30);
    }
    {
        const QScopedValueRollback rollback(checkedIntErrorDetected);
        START(42);
        a += 10;
        CHECK_VALID(52);
        a += INT_MAX;
        QVERIFY(checkedIntErrorDetected);
    }
    {
        const QScopedValueRollback rollback(checkedIntErrorDetected);
        START(5);
        a += -10;
        CHECK_VALID(-5);
        a = a + INT_MIN;
        QVERIFY(checkedIntErrorDetected);
    }
}

void OverflowIntSuite::subtraction()
{
    {
        const QScopedValueRollback rollback(checkedIntErrorDetected);
        START(42);
        a -= 10;
        CHECK_VALID(32);
        a = a - 10;
        CHECK_VALID(22);
    }
    {
        const QScopedValueRollback rollback(checkedIntErrorDetected);
        START(0);
        a -= INT_MIN;
        QVERIFY(checkedIntErrorDetected);
    }
    {
        const QScopedValueRollback rollback(checkedIntErrorDetected);
        START(INT_MIN);
        a -= 1;
        QVERIFY(checkedIntErrorDetected);
    }
    {
        const QScopedValueRollback rollback(checkedIntErrorDetected);
        START(INT_MAX);
        a = a - CheckedInt(-1);
        QVERIFY(checkedIntErrorDetected);
    }
}

void OverflowIntSuite::multiplication()
{
    {
        const QScopedValueRollback rollback(checkedIntErrorDetected);
        START(10);
        a *= 10;
        CHECK_VALID(100);
        a *= -10;
        CHECK_VALID(-1000);
    }
    {
        const QScopedValueRollback rollback(checkedIntErrorDetected);
        START(INT_MAX / 4);
        a *= 2;
        CHECK_VALID(INT_MAX / 2 - 1);
        a = a * 2;
        CHECK_VALID(INT_MAX - 3);
        a *= 2;
        QVERIFY(checkedIntErrorDetected);
    }
    {
        const QScopedValueRollback rollback(checkedIntErrorDetected);
        START(INT_MAX - 1);
        a *= 2;
        QVERIFY(checkedIntErrorDetected);
    }
    {
        const CheckedInt two(2);
        const QScopedValueRollback rollback(checkedIntErrorDetected);
        START(INT_MIN / 4);
        a = a * two;
        CHECK_VALID(INT_MIN / 2);
        a = a * two;
        CHECK_VALID(INT_MIN);
        a = a * two;
        QVERIFY(checkedIntErrorDetected);
    }
    {
        const QScopedValueRollback rollback(checkedIntErrorDetected);
        START(INT_MIN);
        a = a * CheckedInt(-1);
        QVERIFY(checkedIntErrorDetected);
    }
}

void OverflowIntSuite::division()
{
    const QScopedValueRollback rollback(checkedIntErrorDetected);
    START(100);
    a /= -4;
    CHECK_VALID(-25);
    a = a / -10;
    CHECK_VALID(2);
    a /= 0;
    QVERIFY(checkedIntErrorDetected);
}

QTEST_APPLESS_MAIN(OverflowIntSuite)

#include "OverflowIntSuite.moc"
