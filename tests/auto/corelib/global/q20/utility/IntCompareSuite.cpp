// q20::cmp_* compare mathematical values: -1 stays below every unsigned value,
// whatever the widths of the two operands.
#include <QtCore/QCoreApplication>
#include <QtCore/q20utility.h>
#include <QtTest/QTest>

#include <limits>
#include <type_traits>

// Each pair of slots instantiates the templates for one signed and one unsigned type. The _data
// slot fills rows of a, b and the expected ordering of a against b. The plain slot runs all six
// q20 comparisons on those rows in both argument orders.
class IntCompareSuite : public QObject
{
    Q_OBJECT

    template <typename A, typename B>
    void compareImpl();
    template <typename A, typename B>
    void dataImpl1();
    template <typename A, typename B>
    void dataImpl2();

private slots:
    void compareShortInt_data() { dataImpl1<short, ushort>(); }
    void compareShortInt() { compareImpl<short, ushort>(); }
    void compareIntegers_data() { dataImpl1<int, uint>(); }
    void compareIntegers() { compareImpl<int, uint>(); }
    void compareLongInt_data() { dataImpl1<long, ulong>(); }
    void compareLongInt() { compareImpl<long, ulong>(); }
    void compareQLonglongInt_data() { dataImpl1<qlonglong, qulonglong>(); }
    void compareQLonglongInt() { compareImpl<qlonglong, qulonglong>(); }
    void compareQInt128_data() { dataImpl1<qint128, quint128>(); }
    void compareQInt128() { compareImpl<qint128, quint128>(); }
    // Here the unsigned type is the narrower one, so dataImpl2 applies and maxAInB is qint128's
    // maximum cut to 64 bits, all ones.
    void compareMixedQInt128ULonglong_data() { dataImpl2<qint128, qulonglong>(); }
    void compareMixedQInt128ULonglong() { compareImpl<qint128, qulonglong>(); }
    // The unsigned side is wider, so dataImpl1 applies; signed char's minimum -128 must still
    // compare below every quint128 value.
    void compareMixedSignedCharQUint128_data() { dataImpl1<signed char, quint128>(); }
    void compareMixedSignedCharQUint128() { compareImpl<signed char, quint128>(); }
    // Rows for this pair are written by hand with short's range, so max is 32767 in both columns
    // and row max_max is equal rather than less.
    void compareCrossSizeTypes_data();
    void compareCrossSizeTypes() { compareImpl<qlonglong, ushort>(); }
    void compareMixedShortUChar_data() { dataImpl2<short, uchar>(); }
    void compareMixedShortUChar() { compareImpl<short, uchar>(); }
    void compareMixedIntUShort_data() { dataImpl2<int, ushort>(); }
    void compareMixedIntUShort() { compareImpl<int, ushort>(); }
    void compareMixedLongUInt_data() { dataImpl2<long, uint>(); }
    void compareMixedLongUInt() { compareImpl<long, uint>(); }
    void compareMixedQLonglongULong_data() { dataImpl1<qlonglong, ulong>(); }
    void compareMixedQLonglongULong() { compareImpl<qlonglong, ulong>(); }
    void inRange();
};

namespace {

// Every _data slot declares these three columns in this order, which compareImpl then fetches by
// name.
template <typename A, typename B>
void addColumns()
{
    QTest::addColumn<A>("a");
    QTest::addColumn<B>("b");
    QTest::addColumn<Qt::strong_ordering>("ordering");
}

// maxA-in-B is the usual modular conversion of A's maximum: the value itself
// when B holds it, all bits set otherwise.
template <typename A, typename B>
void addStandardRows()
{
    constexpr A minA = std::numeric_limits<A>::min();
    // For short and uchar, 32767 becomes 255; for int and uint, it stays 2147483647.
    constexpr B maxAInB = B(std::numeric_limits<A>::max());
    constexpr B maxB = std::numeric_limits<B>::max();

    addColumns<A, B>();
    QTest::addRow("0_0") << A(0) << B(0) << Qt::strong_ordering::equal;
    QTest::addRow("-1_1") << A(-1) << B(1) << Qt::strong_ordering::less;
    QTest::addRow("min_0") << minA << B(0) << Qt::strong_ordering::less;
    QTest::addRow("min_max") << minA << maxAInB << Qt::strong_ordering::less;
    QTest::addRow("min_umax") << minA << maxB << Qt::strong_ordering::less;
    QTest::addRow("-1_max") << A(-1) << maxAInB << Qt::strong_ordering::less;
    QTest::addRow("-1_umax") << A(-1) << maxB << Qt::strong_ordering::less;
    // 126 fits every type used here, signed char included, so this row checks equality away from
    // zero.
    QTest::addRow("126_126") << A(126) << B(126) << Qt::strong_ordering::equal;
}

}

template <typename A, typename B>
void IntCompareSuite::dataImpl1()
{
    static_assert(std::is_signed_v<A> && std::is_unsigned_v<B>);
    // Together with the check in dataImpl2, this fixes which branch of the maxAInB conversion each
    // type pair takes.
    static_assert(sizeof(B) >= sizeof(A), "B must hold the maximum of A");
    addStandardRows<A, B>();
}

template <typename A, typename B>
void IntCompareSuite::dataImpl2()
{
    static_assert(std::is_signed_v<A> && std::is_unsigned_v<B>);
    static_assert(sizeof(B) < sizeof(A), "B must be narrower than A");
    addStandardRows<A, B>();
}

void IntCompareSuite::compareCrossSizeTypes_data()
{
    constexpr qlonglong min = std::numeric_limits<short>::min();
    constexpr qlonglong max = std::numeric_limits<short>::max();
    constexpr ushort umax = std::numeric_limits<ushort>::max();

    addColumns<qlonglong, ushort>();
    QTest::addRow("0_0") << qlonglong(0) << ushort(0) << Qt::strong_ordering::equal;
    QTest::addRow("-1_1") << qlonglong(-1) << ushort(1) << Qt::strong_ordering::less;
    QTest::addRow("min_0") << min << ushort(0) << Qt::strong_ordering::less;
    QTest::addRow("min_max") << min << ushort(max) << Qt::strong_ordering::less;
    QTest::addRow("min_umax") << min << umax << Qt::strong_ordering::less;
    QTest::addRow("max_max") << max << ushort(max) << Qt::strong_ordering::equal;
    QTest::addRow("-1_max") << qlonglong(-1) << ushort(max) << Qt::strong_ordering::less;
    QTest::addRow("-1_umax") << qlonglong(-1) << umax << Qt::strong_ordering::less;
    // 32767 against 65535 is less; it is the only row where both sides are positive and differ.
    QTest::addRow("max_umax") << max << umax << Qt::strong_ordering::less;
}

template <typename A, typename B>
void IntCompareSuite::compareImpl()
{
    QFETCH(A, a);
    QFETCH(B, b);
    QFETCH(Qt::strong_ordering, ordering);
    // 0 <=> ordering swaps the roles: less becomes greater and equal stays equal, which gives the
    // expected result for (b, a).
    const Qt::strong_ordering reversed = 0 <=> ordering;

    QCOMPARE(q20::cmp_equal(a, b), is_eq(ordering));
    QCOMPARE(q20::cmp_less_equal(a, b), is_lteq(ordering));
    QCOMPARE(q20::cmp_greater_equal(a, b), is_gteq(ordering));
    QCOMPARE(q20::cmp_not_equal(a, b), !is_eq(ordering));
    QCOMPARE(q20::cmp_less(a, b), is_lt(ordering));
    QCOMPARE(q20::cmp_greater(a, b), is_gt(ordering));

    // Each function is checked with b first as well, since the signed operand may come on either
    // side.
    QCOMPARE(q20::cmp_equal(b, a), is_eq(reversed));
    QCOMPARE(q20::cmp_less_equal(b, a), is_lteq(reversed));
    QCOMPARE(q20::cmp_greater_equal(b, a), is_gteq(reversed));
    QCOMPARE(q20::cmp_not_equal(b, a), !is_eq(reversed));
    QCOMPARE(q20::cmp_less(b, a), is_lt(reversed));
    QCOMPARE(q20::cmp_greater(b, a), is_gt(reversed));
}

void IntCompareSuite::inRange()
{
    // Compile-time only: the edges of each range, where a plain cast would wrap.
    static_assert(q20::in_range<uchar>(255));
    static_assert(!q20::in_range<uchar>(256));
    static_assert(!q20::in_range<uint>(-1));
    static_assert(q20::in_range<short>(-32768));
    static_assert(!q20::in_range<short>(32768));
    // -1 is below zero, so it lies outside every unsigned range, whatever the width of the source
    // type.
    static_assert(!q20::in_range<qulonglong>(qint128(-1)));
    // 2^64 - 1 fits in qint128, so the wider signed type holds every qulonglong value.
    static_assert(q20::in_range<qint128>(std::numeric_limits<qulonglong>::max()));
}

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QCoreApplication app(argc, argv);
    IntCompareSuite tc;
    QTest::setMainSourcePath(__FILE__, QT_TESTCASE_BUILDDIR);
    return QTest::qExec(&tc, argc, argv);
}

#include "IntCompareSuite.moc"
