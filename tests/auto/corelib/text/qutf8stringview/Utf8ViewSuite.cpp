// QUtf8StringView: construction, element access, conversions, arg(),
// comparisons, sub-views, null versus empty views and iterators.
#include <QtCore/QByteArray>
#include <QtCore/QLatin1StringView>
#include <QtCore/QString>
#include <QtCore/QUtf8StringView>
#include <QtTest/QTest>
#include <QtTest/private/qcomparisontesthelper_p.h>

#include <algorithm>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

// An array whose bound the view cannot see: it must be measured like a pointer.
extern const char unknownSizeText[];
#ifdef __cpp_char8_t
extern const char8_t unknownSizeText8[];
#endif

// Turns data() into a pointer that QCOMPARE compares by address, not as text.
const void *as_const_void_star(const void *p)
{
    return p;
}

constexpr auto char8Skip = "This test requires C++20 char8_t support enabled in the compiler.";

}

class Utf8ViewSuite : public QObject
{
    Q_OBJECT

private slots:
    void fromArraysOfUnknownSize();
    void constExpr();
    void basics();
    void literalsChar8();
    void literalsChar();
    void construction();
    void at();
    void arg() const;
    void fromQString();
    void comparison();
    void std_stringview_conversion();
    void overloadResolution();
    void midLeftRight();
    void nullString();
    void emptyString();
    void iterators();
    void relationalOperators_data();
    void relationalOperators();
};

// The two arrays are declared at the top without a bound and defined near the end of the file. The
// view cannot read their length from the type, so it counts elements up to the terminator: "abc"
// gives 3.
void Utf8ViewSuite::fromArraysOfUnknownSize()
{
    QUtf8StringView sv = unknownSizeText;
    QCOMPARE(sv.size(), 3);
#ifdef __cpp_char8_t
    sv = unknownSizeText8;
    QCOMPARE(sv.size(), 3);
#else
    // The skip comes after the plain char check, so that check still runs and is reported even
    // when char8_t is unavailable.
    QSKIP(char8Skip);
#endif
}

// Every check here is a static_assert, so a failure breaks the build instead of failing at run
// time.
void Utf8ViewSuite::constExpr()
{
    {
        constexpr QUtf8StringView sv;
        static_assert(sv.size() == 0);
        static_assert(sv.isNull());
        static_assert(sv.empty());
        static_assert(sv.data() == nullptr);
    }
    {
        // An empty literal gives a view that is empty but not null. This is what tells it apart
        // from the default view above, whose data is nullptr.
        constexpr QUtf8StringView sv = "";
        static_assert(sv.size() == 0);
        static_assert(!sv.isNull());
        static_assert(sv.isEmpty());
    }
    {
        // Literals rather than a named array: sanitizer builds cannot compare
        // the address of an instrumented global at compile time.
        constexpr QUtf8StringView sv = "Hello";
        static_assert(sv.size() == 5);
        static_assert(sv[0] == 'H');
        static_assert(sv.back() == 'o');
        // mid(1, 3) of "Hello" is "ell", which has three characters.
        static_assert(sv.mid(1, 3).size() == 3);
        // fromArray keeps the whole array, terminator included, so "Hello" gives 6 here while the
        // constructor gives 5.
        static_assert(QUtf8StringView::fromArray("Hello").size() == 6);
    }
}

void Utf8ViewSuite::basics()
{
    QUtf8StringView sv1;
    QVERIFY(sv1.isNull());
    QVERIFY(sv1.isEmpty());

    QUtf8StringView sv2;
    // Two null views must compare equal under every relational operator.
    QT_TEST_ALL_COMPARISON_OPS(sv2, sv1, Qt::strong_ordering::equal);
}

namespace {

// Shared by the char and char8_t suites. N1 to N3 are array bounds, so sizeof(a)/sizeof(a[0]) is
// the element count, terminator included.
template <typename Char, size_t N1, size_t N2, size_t N3>
void testLiteralsWithType(const Char (&hello)[N1], const Char (&longhello)[N2],
                          const Char (&withnull)[N3])
{
    // The array constructor stops at the first zero byte, like the pointer one.
    QCOMPARE(QUtf8StringView(hello).size(), 5);
    // Adding zero turns the array into a plain pointer, so this checks that pointer construction
    // measures the same 5 as array construction.
    QCOMPARE(QUtf8StringView(hello + 0).size(), 5);

    QUtf8StringView sv = hello;
    QCOMPARE(sv.size(), 5);
    QVERIFY(!sv.empty());
    QVERIFY(!sv.isEmpty());
    QVERIFY(!sv.isNull());

    QCOMPARE(sv[0], u8'H');
    QCOMPARE(sv.at(0), u8'H');
    QCOMPARE(sv.front(), u8'H');
    QCOMPARE(sv.first(1), u8'H');
    QCOMPARE(sv[4], u8'o');
    QCOMPARE(sv.at(4), u8'o');
    QCOMPARE(sv.back(), u8'o');
    QCOMPARE(sv.last(1), u8'o');

    QCOMPARE(*sv.data(), 'H');
    QCOMPARE(sv[0], 'H');
    QCOMPARE(sv.at(0), 'H');
    QCOMPARE(sv.front(), 'H');
    QCOMPARE(sv.first(1), 'H');
    QCOMPARE(sv[4], 'o');
    QCOMPARE(sv.at(4), 'o');
    QCOMPARE(sv.back(), 'o');
    QCOMPARE(sv.last(1), 'o');

    QUtf8StringView sv2 = hello;
    QVERIFY(!sv2.isNull());
    QVERIFY(!sv2.empty());
    QCOMPARE(sv2.size(), 5);
    QCOMPARE(sv, sv2);
    // Both views point into the same array rather than holding copies, so their data pointers are
    // equal.
    QCOMPARE(sv.data(), sv2.data());

    QUtf8StringView sv3 = longhello;
    // The size is the element count minus the terminator. For the char message sizeof is 66, so
    // the size is 65.
    QCOMPARE(size_t(sv3.size()), sizeof(longhello)/sizeof(longhello[0]) - 1);
    QCOMPARE(sv3.last(1), u'.');
    sv3 = longhello;
    QCOMPARE(size_t(sv3.size()), sizeof(longhello)/sizeof(longhello[0]) - 1);

    // A view of a pointer anywhere into the text runs to its terminator.
    for (size_t i = 0; i < sizeof(longhello)/sizeof(longhello[0]) - 1; ++i) {
        // Starting i elements in leaves count - 1 - i characters. For example, i = 10 leaves 55
        // for the char message, and the last one is still '.'.
        QUtf8StringView sv4 = longhello + i;
        QCOMPARE(size_t(sv4.size()), sizeof(longhello)/sizeof(longhello[0]) - 1 - i);
        QCOMPARE(sv4.last(1), u'.');
        const Char *ptr = longhello + i;
        // Assigning a named pointer variable must measure the text just as initialising from an
        // expression does.
        sv4 = ptr;
        QCOMPARE(size_t(sv4.size()), sizeof(longhello)/sizeof(longhello[0]) - 1 - i);
    }

    // "a\0zzz" holds six elements. The constructor stops at the embedded zero, giving 1, while
    // fromArray keeps all 6.
    QCOMPARE(size_t(QUtf8StringView(withnull).size()), size_t(1));
    QCOMPARE(size_t(QUtf8StringView::fromArray(withnull).size()), sizeof(withnull)/sizeof(withnull[0]));
    QCOMPARE(QUtf8StringView(withnull + 0).size(), qsizetype(1));
}

}

// Without char8_t this slot runs no checks and does not skip, unlike the other char8_t slots.
void Utf8ViewSuite::literalsChar8()
{
#ifdef __cpp_char8_t
    const char8_t hello[] = u8"Hello";
    const char8_t longhello[] = u8"Hello World. This is a much longer message, to exercise qustrlen.";
    const char8_t withnull[] = u8"a\0zzz";
    testLiteralsWithType(hello, longhello, withnull);
#endif
}

void Utf8ViewSuite::literalsChar()
{
    const char hello[] = "Hello";
    const char longhello[] = "Hello World. This is a much longer message, to exercise qustrlen.";
    const char withnull[] = "a\0zzz";
    // The message is 65 characters plus a terminator. withnull is 'a', a zero, three 'z' and a
    // terminator, which makes 6.
    static_assert(sizeof(longhello) == 66);
    static_assert(sizeof(withnull) == 6);
    testLiteralsWithType(hello, longhello, withnull);
}

void Utf8ViewSuite::construction()
{
    {
        const char str[] = "hello";
        QUtf8StringView utf8s = str;
        QCOMPARE(utf8s.size(), 5);
        // The view must point at the source array itself, not at a copy of it.
        QCOMPARE(utf8s.data(), as_const_void_star(&str[0]));
    }
#ifdef __cpp_char8_t
    {
        const char8_t str[] = u8"hello";
        QUtf8StringView utf8s = str;
        QCOMPARE(utf8s.size(), 5);
        // char8_t and char pointers cannot be compared directly, so both sides go through
        // as_const_void_star.
        QCOMPARE(as_const_void_star(utf8s.data()), as_const_void_star(&str[0]));
    }
#else
    QSKIP(char8Skip);
#endif
}

void Utf8ViewSuite::at()
{
    QUtf8StringView utf8 = "Hello World";
    QCOMPARE(utf8.at(0), 'H');
    // "Hello World" has 11 characters, so index size() - 1 = 10 is 'd'.
    QCOMPARE(utf8.at(utf8.size() - 1), 'd');
    QCOMPARE(utf8[0], 'H');
    QCOMPARE(utf8[utf8.size() - 1], 'd');
}

void Utf8ViewSuite::arg() const
{
    // Each form below must report its own expression text, hence macros rather
    // than a loop over argument objects.
#define CHECK1(pattern, expected) \
    do { \
        const QUtf8StringView p = pattern; \
        QCOMPARE(p.arg(QUtf8StringView("World")), expected); \
        QCOMPARE(p.arg(u"" "World"), expected); \
        QCOMPARE(p.arg(QStringLiteral("World")), expected); \
        QCOMPARE(p.arg(QLatin1StringView("World").toString()), expected); \
        QCOMPARE(p.arg(u8"" "World"), expected); \
    } while (false)
// Each of the two arguments may independently be UTF-8 or UTF-16, and every mix must give the same
// result.
#define CHECK2(pattern, expected) \
    do { \
        const QUtf8StringView p = pattern; \
        QCOMPARE(p.arg(QUtf8StringView("Hello"), QUtf8StringView("World")), expected); \
        QCOMPARE(p.arg(u"" "Hello", QUtf8StringView("World")), expected); \
        QCOMPARE(p.arg(QUtf8StringView("Hello"), u"" "World"), expected); \
        QCOMPARE(p.arg(u"" "Hello", u"" "World"), expected); \
        QCOMPARE(p.arg(u8"" "Hello", u8"" "World"), expected); \
        QCOMPARE(p.arg(u"" "Hello", u8"" "World"), expected); \
    } while (false)

    // A null pattern gives an empty result.
    QCOMPARE(QUtf8StringView().arg(QUtf8StringView()), "");
    // Passing nullptr as the argument replaces the placeholder with nothing.
    QCOMPARE(QUtf8StringView("%1").arg(nullptr), "");
    QCOMPARE(QUtf8StringView(u8"%1").arg(nullptr), "");

    CHECK1("", "");
    CHECK1("%1", "World");
    CHECK1("!%1?", "!World?");
    CHECK1("%1%1", "WorldWorld");
    // With one argument only the lowest-numbered placeholder is replaced. "%1%2" keeps its %2 as
    // literal text, and "%2%1" likewise becomes "%2World".
    CHECK1("%1%2", "World%2");
    CHECK1("%2%1", "%2World");

    CHECK2("", "");
    // An argument with no placeholder to fill is simply ignored.
    CHECK2("%1", "Hello");
    CHECK2("!%1, %2?", "!Hello, World?");
    CHECK2("%1%1", "HelloHello");
    CHECK2("%1%2", "HelloWorld");
    // Arguments go to placeholders by number, not by where they appear, so "%2%1" gives
    // "WorldHello".
    CHECK2("%2%1", "WorldHello");

#undef CHECK1
#undef CHECK2

    // Character arguments of mixed types: %1 is 'c', %2 is a carriage return and %3 is 'C'. Each
    // placeholder is replaced at every place it appears.
    QCOMPARE(QUtf8StringView(" %2 %2 %1 %3 ").arg('c', QChar::CarriageReturn, u'C'), " \r \r c C ");
}

// Each view here refers to a temporary QByteArray, so it is used only within the expression that
// made it. A null QString yields a null byte array and so a null view, while an empty one yields
// an empty but non-null view.
void Utf8ViewSuite::fromQString()
{
    const QString null;
    const QString empty = u""_s;
    const QString normal = u"hello"_s;

    QVERIFY(QUtf8StringView(null.toUtf8()).isNull());
    QVERIFY(QUtf8StringView(null.toUtf8()).isEmpty());
    QVERIFY(QUtf8StringView(empty.toUtf8()).isEmpty());
    QVERIFY(!QUtf8StringView(empty.toUtf8()).isNull());
    QVERIFY(!QUtf8StringView(normal.toUtf8()).isEmpty());
    QVERIFY(!QUtf8StringView(normal.toUtf8()).isNull());
    // A UTF-8 view must compare equal to UTF-16 text with the same characters.
    QCOMPARE(QUtf8StringView(normal.toUtf8()), u"hello");
}

void Utf8ViewSuite::comparison()
{
    const QUtf8StringView aa = "aa";
    const QUtf8StringView bb = "bb";
    const QUtf8StringView upperAa = "AA";

    QVERIFY(aa == aa);
    QVERIFY(aa != bb);
    QVERIFY(aa < bb);
    QVERIFY(bb > aa);

    QT_TEST_ALL_COMPARISON_OPS(aa, aa, Qt::strong_ordering::equal);
    QT_TEST_ALL_COMPARISON_OPS(aa, bb, Qt::strong_ordering::less);

    QCOMPARE(aa.compare(aa), 0);
    QVERIFY(aa.compare(upperAa) != 0);
    // Ignoring case makes "aa" and "AA" equal, even though the default comparison above finds them
    // different.
    QCOMPARE(aa.compare(upperAa, Qt::CaseInsensitive), 0);
    QVERIFY(aa.compare(bb) < 0);
    QVERIFY(bb.compare(aa) > 0);
}

void Utf8ViewSuite::std_stringview_conversion()
{
    QUtf8StringView s;
    std::basic_string_view<QUtf8StringView::storage_type> sv = s;
    // A null view becomes a default std::string_view, with no data and size 0.
    QCOMPARE(sv, std::basic_string_view<QUtf8StringView::storage_type>());

    s = "";
    sv = s;
    QCOMPARE(s.size(), 0);
    QCOMPARE(sv.size(), size_t(0));
    QCOMPARE(sv, std::basic_string_view<QUtf8StringView::storage_type>());

    s = "Hello";
    sv = s;
    QCOMPARE(sv, std::basic_string_view<QUtf8StringView::storage_type>("Hello"));

    // "Hello\0world" has 5 + 1 + 5 characters plus the terminator. fromArray keeps all 12,
    // embedded zero included.
    s = QUtf8StringView::fromArray("Hello\0world");
    sv = s;
    QCOMPARE(s.size(), 12);
    QCOMPARE(sv.size(), size_t(12));
    // The explicit length 12 makes the expected string_view keep both zeros too, instead of
    // stopping at the first one.
    QCOMPARE(sv, std::basic_string_view<QUtf8StringView::storage_type>("Hello\0world\0", 12));
}

void Utf8ViewSuite::overloadResolution()
{
    // Which overload a call picks is a compile-time matter: a string literal and
    // a QByteArray must both convert to a view, and a view converts to std::string_view.
    static_assert(std::is_convertible_v<const char (&)[6], QUtf8StringView>);
    static_assert(std::is_convertible_v<const char *, QUtf8StringView>);
    static_assert(std::is_convertible_v<QByteArray, QUtf8StringView>);
    static_assert(std::is_convertible_v<std::string_view, QUtf8StringView>);
    static_assert(std::is_convertible_v<QUtf8StringView, std::string_view>);
    // UTF-16 text must not convert to a UTF-8 view.
    static_assert(!std::is_convertible_v<const char16_t *, QUtf8StringView>);
}

void Utf8ViewSuite::midLeftRight()
{
    const QUtf8StringView utf8 = "Hello World";

    QCOMPARE(utf8.mid(0), utf8);
    QCOMPARE(utf8.mid(0, utf8.size()), utf8);
    QCOMPARE(utf8.left(utf8.size()), utf8);
    QCOMPARE(utf8.right(utf8.size()), utf8);

    // Index 6 of "Hello World" is 'W', so the tail from there is "World", the same as the last
    // five characters.
    QCOMPARE(utf8.mid(6), QUtf8StringView("World"));
    QCOMPARE(utf8.mid(6, 5), QUtf8StringView("World"));
    QCOMPARE(utf8.right(5), QUtf8StringView("World"));

    QCOMPARE(utf8.mid(6, 1), QUtf8StringView("W"));
    // right() and left() can be chained: the last five characters, then the first one of those.
    QCOMPARE(utf8.right(5).left(1), QUtf8StringView("W"));

    QCOMPARE(utf8.left(5), QUtf8StringView("Hello"));
}

void Utf8ViewSuite::nullString()
{
    // A null view has no data and converts to a null QString.
#define CHECK_NULL_VIEW() \
    do { \
        QCOMPARE(as_const_void_star(utf8.data()), nullptr); \
        QCOMPARE(utf8.size(), 0); \
        const QString s = utf8.toString(); \
        QVERIFY(s.isNull()); \
    } while (false)

    {
        QUtf8StringView utf8;
        CHECK_NULL_VIEW();
    }
    {
        const char *nullPointer = nullptr;
        // A null char pointer gives the same null view as default construction.
        QUtf8StringView utf8(nullPointer);
        CHECK_NULL_VIEW();
    }
    {
        QByteArray null;
        QVERIFY(null.isNull());
        // A null QByteArray must give a null view, not merely an empty one.
        QUtf8StringView utf8 = null;
        CHECK_NULL_VIEW();
    }
#undef CHECK_NULL_VIEW
}

void Utf8ViewSuite::emptyString()
{
    // An empty view keeps its source pointer and converts to an empty, non-null QString.
#define CHECK_EMPTY_VIEW(source) \
    do { \
        QCOMPARE(as_const_void_star(utf8.data()), source); \
        QCOMPARE(utf8.size(), 0); \
        const QString s = utf8.toString(); \
        QVERIFY(s.isEmpty()); \
        QVERIFY(!s.isNull()); \
    } while (false)

    {
        const char *empty = "";
        QUtf8StringView utf8(empty);
        CHECK_EMPTY_VIEW(as_const_void_star(empty));
    }
    {
        const char *notEmpty = "foo";
        // An explicit length of 0 over "foo" gives an empty view that still points at "foo".
        QUtf8StringView utf8(notEmpty, 0);
        CHECK_EMPTY_VIEW(as_const_void_star(notEmpty));
    }
    {
        // A QByteArray made from "" is empty but not null, so the view points at its own data and
        // converts to a non-null QString.
        QByteArray empty = "";
        QUtf8StringView utf8 = empty;
        CHECK_EMPTY_VIEW(as_const_void_star(empty.constData()));
    }
#undef CHECK_EMPTY_VIEW
}

void Utf8ViewSuite::iterators()
{
    const QUtf8StringView hello = "hello";
    const QUtf8StringView olleh = "olleh";

    // "olleh" is "hello" reversed, so forward iteration over one must match reverse iteration over
    // the other. Each pair is checked with both plain and const iterators.
    QVERIFY(std::equal(hello.begin(), hello.end(), olleh.rbegin()));
    QVERIFY(std::equal(hello.rbegin(), hello.rend(), QT_MAKE_CHECKED_ARRAY_ITERATOR(olleh.begin(), olleh.size())));
    QVERIFY(std::equal(hello.cbegin(), hello.cend(), olleh.rbegin()));
    QVERIFY(std::equal(hello.crbegin(), hello.crend(), QT_MAKE_CHECKED_ARRAY_ITERATOR(olleh.begin(), olleh.size())));
}

// Five entries give 25 rows, one for every ordered pair including each entry with itself. Entries
// that share an order number are expected to compare equal.
void Utf8ViewSuite::relationalOperators_data()
{
    QTest::addColumn<QUtf8StringView>("lhs");
    QTest::addColumn<int>("lhsOrderNumber");
    QTest::addColumn<QUtf8StringView>("rhs");
    QTest::addColumn<int>("rhsOrderNumber");

    struct Entry {
        QUtf8StringView view;
        int orderNumber;
    };
    // Null and empty are the same text; "aa" sorts between "a" and "b".
    const Entry entries[] = {
        { QUtf8StringView(), 0 },
        { QUtf8StringView(""), 0 },
        { QUtf8StringView("a"), 1 },
        { QUtf8StringView("aa"), 2 },
        { QUtf8StringView("b"), 3 },
    };
    // A null view is named "nullptr" so that its rows can be told apart from the empty view's
    // rows, which show "".
    const auto name = [](QUtf8StringView view) {
        return view.isNull() ? QByteArray("nullptr") : QByteArray(view.data(), view.size());
    };
    for (const Entry &lhs : entries) {
        for (const Entry &rhs : entries) {
            QTest::addRow("\"%s\" <> \"%s\"", name(lhs.view).constData(), name(rhs.view).constData())
                    << lhs.view << lhs.orderNumber << rhs.view << rhs.orderNumber;
        }
    }
}

// Each operator on the views must give the same answer as on their order numbers. For example, "a"
// (1) < "aa" (2) is true, and null == "" holds because both are 0.
void Utf8ViewSuite::relationalOperators()
{
    QFETCH(QUtf8StringView, lhs);
    QFETCH(int, lhsOrderNumber);
    QFETCH(QUtf8StringView, rhs);
    QFETCH(int, rhsOrderNumber);

    QCOMPARE(lhs == rhs, lhsOrderNumber == rhsOrderNumber);
    QCOMPARE(lhs != rhs, lhsOrderNumber != rhsOrderNumber);
    QCOMPARE(lhs < rhs, lhsOrderNumber < rhsOrderNumber);
    QCOMPARE(lhs > rhs, lhsOrderNumber > rhsOrderNumber);
    QCOMPARE(lhs <= rhs, lhsOrderNumber <= rhsOrderNumber);
    QCOMPARE(lhs >= rhs, lhsOrderNumber >= rhsOrderNumber);
}

namespace {
// Defined only here, after fromArraysOfUnknownSize has used the unbounded declaration, so that
// function never sees the bound of 4.
const char unknownSizeText[] = "abc";
#ifdef __cpp_char8_t
const char8_t unknownSizeText8[] = u8"abc";
#endif
}

// No application object is created. QTest::qExec runs the private slots, and QTest pairs
// relationalOperators with its _data slot.
int main(int argc, char *argv[])
{
    Utf8ViewSuite tc;
    QTest::setMainSourcePath(__FILE__, QT_TESTCASE_BUILDDIR);
    return QTest::qExec(&tc, argc, argv);
}

#include "Utf8ViewSuite.moc"
