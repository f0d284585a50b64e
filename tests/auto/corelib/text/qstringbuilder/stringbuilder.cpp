// Concatenation scenario shared by ConcatSuite6 and ConcatSuite5: the plain
// operator+ of QString and QByteArray against the string builder (operator%).
// Each program includes this file; ConcatSuite5 defines QT_NO_CAST_FROM_ASCII,
// which compiles out every check that needs an implicit 8-bit conversion.
#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QLatin1StringView>
#include <QtCore/QString>
#include <QtCore/QStringBuilder>
#include <QtCore/QStringView>
#include <QtCore/q20iterator.h>
#include <QtTest/QTest>

#include <algorithm>
#include <cstddef>
#include <type_traits>

#ifdef QT_USE_QSTRINGBUILDER
#  error "operator+ must stay the plain operator here: the checks compare it with operator%"
#endif

// Defined after every include: a one-letter macro would rewrite template
// parameters of the framework headers. Undefined at the end of this file.
#define P +

// LITERAL is 12 characters long. The fromRawData calls below pass 12 so that the appended EXTRA
// lies outside the array, and withZero's 25 is two copies plus one zero byte.
#define LITERAL "some literal"
// UTF8_LITERAL is 17 bytes, the length passed to fromRawData below. The comparison of r with r3
// relies on it decoding to the same text as UNICODE_LITERAL.
#define UTF8_LITERAL "s\xc3\xb6m\xc3\xab l\xc3\xaft\xc3\xabr\xc3\xa4l"
// As a char16_t array this literal carries its terminating zero unit, which the bounded toQString
// overload leaves out of the length.
#define UNICODE_LITERAL u"s\u00f6m\u00eb l\u00eft\u00ebr\u00e4l"

// The operands are macro-expanded before QCOMPARE turns the expressions into
// texts, so a literal operand is reported by its expansion.
#define CHECK_PAIR(Type, convert, a, op, b) \
    QCOMPARE(Type(a op b), convert(a).append(convert(b))); \
    QCOMPARE(Type(b op a), convert(b).append(convert(a)))
// CHECK builds a QString from the expression and compares it with the appended conversions, in
// both operand orders.
#define CHECK(a, op, b) CHECK_PAIR(QString, toQString, a, op, b)
// BA_CHECK works the same way with QByteArray as the target and toQByteArray for the expected
// value.
#define BA_CHECK(a, op, b) CHECK_PAIR(QByteArray, toQByteArray, a, op, b)

namespace {

// Expected values are built by appending converted operands, a path that
// shares no code with either operator.
QString toQString(const QString &s) { return s; }
// Each QChar-like overload turns its single character into a one-character QString.
QString toQString(QLatin1String s) { return QString(s); }
QString toQString(QStringView s) { return s.toString(); }
QString toQString(QLatin1Char c) { return QString(QChar(c)); }
QString toQString(QChar c) { return QString(c); }
QString toQString(char16_t c) { return QString(QChar(c)); }
QString toQString(QChar::SpecialCharacter c) { return QString(QChar(c)); }

// Chosen for arrays such as u16chararray, whose length is known from the type.
template <std::size_t N>
QString toQString(const char16_t (&units)[N])
{
    // The length stops at the first zero unit or at N. For the array made from UNICODE_LITERAL,
    // this excludes the terminator the literal adds.
    return QString(reinterpret_cast<const QChar *>(units),
                   std::find(units, units + N, u'\0') - units);
}

// A template, so that arrays pick the bounded overload above rather than decay.
template <typename Pointer>
    requires std::is_same_v<std::remove_const_t<std::remove_pointer_t<Pointer>>, char16_t>
          && std::is_pointer_v<Pointer>
QString toQString(Pointer units)
{
    // A null pointer gives a null QString rather than reading through it.
    return units ? QString::fromUtf16(units) : QString();
}

QByteArray toQByteArray(const QByteArray &ba) { return ba; }
QByteArray toQByteArray(QByteArrayView view) { return view.toByteArray(); }
// A char always gives one byte, even when it is zero.
QByteArray toQByteArray(char c) { return QByteArray(1, c); }

// Chosen for chararray and embedded_NULs. Only the bytes before the first zero count, so
// embedded_NULs gives "Hi", two bytes out of 16.
template <std::size_t N>
QByteArray toQByteArray(const char (&bytes)[N])
{
    return QByteArray(bytes, std::find(bytes, bytes + N, '\0') - bytes);
}

template <typename Pointer>
    requires std::is_same_v<std::remove_const_t<std::remove_pointer_t<Pointer>>, char>
          && std::is_pointer_v<Pointer>
QByteArray toQByteArray(Pointer bytes)
{
    // The pointer overload also ends at the first zero byte, as the QByteArray constructor from a
    // C string does.
    return QByteArray(bytes);
}

// empty must be a non-null empty value of T, checked below before it is used.
template <typename T>
void checkNullVsEmpty(const T &empty)
{
    T a;
    T b;
    QVERIFY(a.isNull());
    QVERIFY(b.isNull());
    // Two null operands must give a null result, not merely an empty one.
    T result = a + b;
    QVERIFY(result.isNull());

    T d = empty;
    QVERIFY(d.isEmpty());
    QVERIFY(!d.isNull());
    // One empty non-null operand makes the result non-null even though the other is null.
    result = a + d;
    QVERIFY(result.isEmpty());
    QVERIFY(!result.isNull());

    // A chain of three nulls stays null as well.
    result = a + a + a;
    QVERIFY(result.isNull());
}

// Brings str into a state with free space at the beginning of its buffer but
// too little at the end for one more chunk, so that the final += must
// reallocate or move the data while the prefix and chunk are concatenated.
template <typename T, typename L>
void checkItWorksWithFreeSpaceAtBegin(const T &chunk, const L &prefix)
{
    // Caps that end the loops if free space never reaches the wanted state.
    const int max_prepends = 10;
    const int max_appends = 100;

    T str;
    int prepends = 0;
    // Each prepend may leave room at the front. The loop stops once that room can hold a chunk.
    // The counter is only incremented while the first condition holds, so it equals the number of
    // prepends done.
    while (str.data_ptr().freeSpaceAtBegin() < chunk.size() && prepends++ < max_prepends)
        str.prepend(chunk);
    // Passes only if the free-space condition, not the cap, ended the loop. If the cap ends it,
    // the failed post-increment leaves prepends at 11.
    QVERIFY(prepends < max_prepends);

    int appends = 0;
    // Appends fill the room at the end until less than one chunk remains.
    while (str.data_ptr().freeSpaceAtEnd() >= chunk.size() && appends++ < max_appends)
        str.append(chunk);
    QVERIFY(appends < max_appends);

    // The buffer as a whole still has room for another chunk, so that room can only lie at the
    // front.
    QVERIFY(str.capacity() - str.size() >= chunk.size());
    QVERIFY(str.data_ptr().freeSpaceAtEnd() < chunk.size());

    // The result needs one chunk plus the prefix at the end, where there is no room, so += must
    // grow or move the data.
    str += prefix + chunk;

    // Prepends and appends each added one chunk, so str held prepends + appends copies before the
    // final +=.
    T expected = chunk.repeated(prepends + appends);
    expected.append(prefix);
    expected.append(chunk);
    QCOMPARE(str, expected);
}

namespace CheckAuto {

// Operand makers: T is the form in which the operand reaches operator+, a
// temporary (T), a named object (T &) or either of them const.
template <typename T>
struct Helper;

// Helper<T> supplies an operand of type T and a null or empty one, so the same checks run over
// every operand form.
template <>
struct Helper<QString>
{
    static QString create() { return QString::fromUtf8("QString rvalue"); }
    static QString createNull() { return QString(); }
};

template <>
struct Helper<QString &>
{
    static QString &create()
    {
        // A function-local static, so the returned reference stays valid. Helper<const QString &>
        // refers to this very object.
        static QString s = QString::fromUtf8("QString lvalue");
        return s;
    }
    static QString &createNull()
    {
        static QString s;
        return s;
    }
};

template <>
struct Helper<QByteArray>
{
    static QByteArray create() { return QByteArray("QByteArray rvalue"); }
    static QByteArray createNull() { return QByteArray(); }
};

template <>
struct Helper<QByteArray &>
{
    static QByteArray &create()
    {
        static QByteArray ba("QByteArray lvalue");
        return ba;
    }
    static QByteArray &createNull()
    {
        static QByteArray ba;
        return ba;
    }
};

template <>
struct Helper<const char *>
{
    static const char *create() { return "const char * rvalue"; }
    // The empty form of const char * is an empty literal, not a null pointer.
    static const char *createNull() { return ""; }
};

template <>
struct Helper<const char *&>
{
    static const char *&create()
    {
        // constinit makes the pointer initialised at compile time. The reference returned is to
        // the pointer variable itself.
        static constinit const char *s = "const char * lvalue";
        return s;
    }
    static const char *&createNull()
    {
        static constinit const char *s = "";
        return s;
    }
};

template <>
struct Helper<QStringView>
{
    // The view refers to a string literal, so it stays valid after create returns.
    static QStringView create() { return u"QStringView rvalue"; }
    static QStringView createNull() { return QStringView(); }
};

template <>
struct Helper<QStringView &>
{
    static QStringView &create()
    {
        static constinit QStringView s = u"QStringView lvalue";
        return s;
    }
    static QStringView &createNull()
    {
        // A default QStringView is null.
        static constinit QStringView s;
        return s;
    }
};

template <>
struct Helper<QByteArrayView>
{
    static QByteArrayView create() { return "QByteArrayView rvalue"; }
    static QByteArrayView createNull() { return QByteArrayView(); }
};

template <>
struct Helper<QByteArrayView &>
{
    static QByteArrayView &create()
    {
        static constinit QByteArrayView view = "QByteArrayView lvalue";
        return view;
    }
    static QByteArrayView &createNull()
    {
        static constinit QByteArrayView view;
        return view;
    }
};

// Const temporaries make operator+ pick the overloads taking const references.
template <typename T>
struct Helper<const T>
{
    // Returning const T makes the temporary a const rvalue, which cannot bind to rvalue-reference
    // overloads.
    static const T create() { return Helper<T>::create(); }
    static const T createNull() { return Helper<T>::createNull(); }
};

// Const references to the very objects of the non-const lvalue form.
template <typename T>
struct Helper<const T &>
{
    // Forwarding to Helper<T &> means both forms share one static object.
    static const T &create() { return Helper<T &>::create(); }
    static const T &createNull() { return Helper<T &>::createNull(); }
};

// The const form of an operand type; a const char * already points to const
// characters, so it is its own const form.
template <typename T>
struct ConstFormOf
{
    using type = const T;
};
// For a reference form, the const goes on the referred type.
template <typename T>
struct ConstFormOf<T &>
{
    using type = const T &;
};
// Adding const here would make the pointer itself const, which changes no overload choice.
template <>
struct ConstFormOf<const char *>
{
    using type = const char *;
};
// The reference form of const char * likewise stays as it is.
template <>
struct ConstFormOf<const char *&>
{
    using type = const char *&;
};
template <typename T>
using ConstForm = typename ConstFormOf<T>::type;

// result is read after the full expression that made it has ended, when the
// temporary operands are gone; a deduced type that referred to them would
// show here.
#define CHECK_AUTO(...) \
    do { \
        auto result = __VA_ARGS__; \
        static_assert(std::is_same_v<decltype(result), Result>); \
        Result expected = result; \
        QCOMPARE(result, expected); \
    } while (false)

// Result is the type the auto variable must deduce. It is the same for both operand orders and for
// chains of three.
template <typename A, typename B, typename Result>
void checkAutoImpl3()
{
    CHECK_AUTO(Helper<A>::create() + Helper<B>::create());
    CHECK_AUTO(Helper<B>::create() + Helper<A>::create());
    // A chain of three also deduces Result, so the intermediate result of the first + must itself
    // combine with the third operand.
    CHECK_AUTO(Helper<A>::create() + Helper<B>::create() + Helper<A>::create());
    CHECK_AUTO(Helper<B>::create() + Helper<A>::create() + Helper<B>::create());
    // A null or empty left operand must not change the deduced type.
    CHECK_AUTO(Helper<A>::createNull() + Helper<B>::create());
    CHECK_AUTO(Helper<A>::createNull() + Helper<B>::createNull());
}

#undef CHECK_AUTO

// Runs the value and reference forms of each operand in all four pairings.
template <typename A, typename ARef, typename B, typename BRef, typename Result>
void checkAutoReferences()
{
    checkAutoImpl3<A, B, Result>();
    checkAutoImpl3<ARef, B, Result>();
    checkAutoImpl3<A, BRef, Result>();
    checkAutoImpl3<ARef, BRef, Result>();
}

// The 16 pairings of a group: with and without reference, then with a const
// left operand, then all of that again with a const right operand.
template <typename X, typename Y>
void checkAutoGroup()
{
    using CX = ConstForm<X>;
    using CXRef = ConstForm<X &>;
    using CY = ConstForm<Y>;
    using CYRef = ConstForm<Y &>;
    // Result is X in every pairing. The group's first type is the result type: QString with
    // QStringView, QByteArray with const char *.
    checkAutoReferences<X, X &, Y, Y &, X>();
    // Const left operand. For const char * the const form is const char * itself, so this repeats
    // the plain pairing.
    checkAutoReferences<CX, CXRef, Y, Y &, X>();
    checkAutoReferences<X, X &, CY, CYRef, X>();
    // Both operands const.
    checkAutoReferences<CX, CXRef, CY, CYRef, X>();
}

} // namespace CheckAuto

// A failed check ends only the checkAutoImpl3 call it is in; every group runs.
void checkAuto()
{
    using namespace CheckAuto;
    // Each call instantiates 16 checkAutoImpl3 combinations of six expressions each.
    checkAutoGroup<QString, QString>();
    checkAutoGroup<QString, QStringView>();
    checkAutoGroup<QByteArray, QByteArray>();
    checkAutoGroup<QByteArray, const char *>();
    checkAutoGroup<QByteArray, QByteArrayView>();
#ifndef QT_NO_CAST_FROM_ASCII
    // These pairings only compile where 8-bit strings convert to QString implicitly.
    checkAutoGroup<QString, const char *>();
    checkAutoGroup<QString, QByteArray>();
#endif
}

void runScenario()
{
    // All QString-side operands derive from LITERAL, so every expected value is some arrangement
    // of its characters.
    QLatin1String l1string(LITERAL);
    QString string(l1string);
    // From index 2 of the 12-character string, leaving a 10-character view into string's buffer.
    QStringView stringview = QStringView{string}.mid(2);
    QLatin1Char lchar('c');
    QChar qchar(lchar);
    char16_t u16char = u's';
    QChar::SpecialCharacter special = QChar::Nbsp;
    // A writable copy of the literal. u16charstar points into it, so the pointer overloads are
    // used rather than the array ones.
    char16_t u16chararray[] = UNICODE_LITERAL;
    char16_t *u16charstar = u16chararray;

    // Confirms the array copy equals the literal before it is used as an operand.
    QCOMPARE(QStringView(u16chararray), QStringView(UNICODE_LITERAL));

    // Rows with + test the plain operators and rows with % the builder. Each row checks both
    // operand orders.
    CHECK(l1string, +, l1string);
    CHECK(l1string, +, string);
    CHECK(l1string, +, QString(string));
    CHECK(l1string, %, string);
    CHECK(l1string, %, QString(string));
    CHECK(l1string, %, stringview);
    CHECK(l1string, +, lchar);
    CHECK(l1string, +, qchar);
    CHECK(l1string, +, special);
    CHECK(l1string, +, QStringLiteral(LITERAL));
    CHECK(l1string, %, u16char);
    CHECK(l1string, %, u16chararray);
    CHECK(l1string, %, u16charstar);

    // Named objects and temporaries are mixed, since a temporary QString operand may pick a
    // different overload than an lvalue.
    CHECK(string, +, string);
    CHECK(string, +, QString(string));
    CHECK(QString(string), +, QString(string));
    CHECK(string, %, string);
    CHECK(string, %, QString(string));
    CHECK(QString(string), %, QString(string));
    CHECK(string, +, stringview);
    CHECK(QString(string), +, stringview);
    CHECK(string, %, stringview);
    CHECK(QString(string), %, stringview);
    CHECK(string, +, lchar);
    CHECK(QString(string), +, lchar);
    CHECK(string, %, lchar);
    CHECK(QString(string), %, lchar);
    CHECK(string, +, qchar);
    CHECK(QString(string), +, qchar);
    CHECK(string, +, special);
    CHECK(QString(string), +, special);
    CHECK(string, +, QStringLiteral(LITERAL));
    CHECK(QString(string), +, QStringLiteral(LITERAL));
    CHECK(string, %, qchar);
    CHECK(QString(string), %, qchar);
    CHECK(string, %, special);
    CHECK(QString(string), %, special);
    CHECK(string, %, QStringLiteral(LITERAL));
    CHECK(QString(string), %, QStringLiteral(LITERAL));
    CHECK(string, %, u16char);
    CHECK(QString(string), %, u16char);
    CHECK(string, %, u16chararray);
    CHECK(QString(string), %, u16chararray);
    CHECK(string, %, u16charstar);
    CHECK(QString(string), %, u16charstar);

    // A view has no plain operator+ here except with QString. Most of these rows use the builder.
    CHECK(stringview, %, stringview);
    CHECK(stringview, %, lchar);
    CHECK(stringview, %, qchar);
    CHECK(stringview, %, special);
    CHECK(stringview, +, QStringLiteral(LITERAL));
    CHECK(stringview, %, QStringLiteral(LITERAL));
    CHECK(stringview, %, u16char);
    CHECK(stringview, %, u16chararray);
    CHECK(stringview, %, u16charstar);

    CHECK(lchar, +, qchar);
    CHECK(lchar, +, QStringLiteral(LITERAL));
    CHECK(lchar, %, u16char);
    CHECK(lchar, %, u16chararray);
    CHECK(lchar, %, u16charstar);

    CHECK(qchar, +, special);
    CHECK(qchar, +, QStringLiteral(LITERAL));
    CHECK(qchar, %, u16char);
    CHECK(qchar, %, u16chararray);
    CHECK(qchar, %, u16charstar);

    CHECK(special, +, QStringLiteral(LITERAL));
    CHECK(special, %, u16char);
    CHECK(special, %, u16chararray);
    CHECK(special, %, u16charstar);

    CHECK(QStringLiteral(LITERAL), +, QStringLiteral(LITERAL));
    CHECK(QStringLiteral(LITERAL), %, u16char);
    CHECK(QStringLiteral(LITERAL), %, u16chararray);
    CHECK(QStringLiteral(LITERAL), %, u16charstar);

    // The view holds 10 ASCII characters, so bytearray has 10 bytes. baview, chopped by 2, is 8
    // bytes.
    QByteArray bytearray = stringview.toUtf8();
    QByteArrayView baview = QByteArrayView(bytearray).chopped(2);
    // Points into bytearray's own bytes, so the pointer operand carries the same text as
    // bytearray.
    char *charstar = bytearray.data();
    // Three elements: "Hi" and its terminator.
    char chararray[3] = "Hi";
    const char constchararray[3] = "Hi";
    char achar = 'a';
    // Sixteen bytes, "Hi" followed by 14 zero bytes. The array overloads of the expected value
    // count only the first two.
    char embedded_NULs[16] = { 'H', 'i' };
    const char const_embedded_NULs[16] = { 'H', 'i' };

    BA_CHECK(bytearray, +, bytearray);
    BA_CHECK(QByteArray(bytearray), +, bytearray);
    BA_CHECK(QByteArray(bytearray), +, QByteArray(bytearray));
    BA_CHECK(bytearray, +, baview);
    BA_CHECK(QByteArray(bytearray), +, baview);
    BA_CHECK(bytearray, +, charstar);
    BA_CHECK(bytearray, %, bytearray);
    BA_CHECK(QByteArray(bytearray), %, bytearray);
    BA_CHECK(QByteArray(bytearray), %, QByteArray(bytearray));
    BA_CHECK(bytearray, %, baview);
    BA_CHECK(QByteArray(bytearray), %, baview);
    BA_CHECK(bytearray, %, charstar);
    BA_CHECK(bytearray, +, chararray);
    BA_CHECK(bytearray, +, constchararray);
    BA_CHECK(bytearray, +, achar);
    BA_CHECK(bytearray, %, constchararray);
    BA_CHECK(bytearray, %, achar);
    BA_CHECK(bytearray, %, embedded_NULs);
    BA_CHECK(bytearray, %, const_embedded_NULs);

    BA_CHECK(baview, %, bytearray);
    BA_CHECK(baview, %, charstar);
    BA_CHECK(baview, %, chararray);
    BA_CHECK(baview, %, constchararray);
    BA_CHECK(baview, %, achar);
    BA_CHECK(baview, %, embedded_NULs);
    BA_CHECK(baview, %, const_embedded_NULs);

    // Embedded zero bytes: a QByteArray target stops at the array's first zero
    // byte, a QString target converts the whole array.
    {
        // The builder is given the whole 16-byte array with its size known from the type.
        QByteArray ba = baview % embedded_NULs;
        // QEXPECT_FAIL with Continue marks a mismatch in the next comparison as expected and lets
        // the block go on.
        QEXPECT_FAIL("", "QTBUG-117321", Continue);
        // The compared size counts every array byte except the last: 8 + 16 - 1 = 23.
        QCOMPARE(ba.size(), baview.size() + q20::ssize(embedded_NULs) - 1);

#ifndef QT_NO_CAST_FROM_ASCII
        QLatin1String l1s(baview.data(), baview.size());
        QString s = l1s % embedded_NULs;
        // For the QString target the same count, 8 + 15 = 23, is compared without an
        // expected-failure mark.
        QCOMPARE(s.size(), l1s.size() + q20::ssize(embedded_NULs) - 1);
        QEXPECT_FAIL("", "QTBUG-117321", Continue);
        // Compares the QString with the QByteArray, a comparison that needs the implicit 8-bit
        // conversion.
        QCOMPARE(s, ba);
#endif
    }

    // 8-bit operands meet QString: taken as UTF-8.
    {
        // r2 is LITERAL twice, 24 characters, the expected value of every mixed pair built from
        // LITERAL.
        QString r2(QLatin1String(LITERAL LITERAL));
        QString r3 = QString::fromUtf8(UTF8_LITERAL UTF8_LITERAL);
        QString r = QStringLiteral(UNICODE_LITERAL);
        // Reassigning r from an expression that reads r. The builder must read its operands before
        // r changes.
        r = r % QStringLiteral(UNICODE_LITERAL);
        QCOMPARE(r, r3);

#ifndef QT_NO_CAST_FROM_ASCII
        // The const char * literal is converted as UTF-8 and joined with string.
        r = string + LITERAL;
        QCOMPARE(r, r2);
        r = LITERAL + string;
        QCOMPARE(r, r2);

        QByteArray ba = QByteArray(LITERAL);
        r = ba + string;
        QCOMPARE(r, r2);
        r = string + ba;
        QCOMPARE(r, r2);

        r = string + QByteArrayLiteral(LITERAL);
        QCOMPARE(r, r2);
        r = QByteArrayLiteral(LITERAL) + string;
        QCOMPARE(r, r2);

        r = ba + l1string;
        QCOMPARE(r, r2);
        r = l1string + ba;
        QCOMPARE(r, r2);
        r = ba + l1string;
        QCOMPARE(r, r2);
        r = l1string + ba;
        QCOMPARE(r, r2);

        // Raw data followed by more bytes: only the array's size may count.
        ba = QByteArray::fromRawData(LITERAL "EXTRA", 12);
        // Only the 12 bytes inside the raw array's size may be used, so EXTRA must not appear.
        r = ba + string;
        QCOMPARE(r, r2);
        r = string + ba;
        QCOMPARE(r, r2);

        // string now holds the UTF-8 text. It is restored later in this block, so later blocks see
        // LITERAL again.
        string = QString::fromUtf8(UTF8_LITERAL);
        ba = UTF8_LITERAL;
        r = string + UTF8_LITERAL;
        // The size is compared on its own first, so a length mismatch is reported apart from the
        // contents.
        QCOMPARE(r.size(), r3.size());
        QCOMPARE(r, r3);
        r = UTF8_LITERAL + string;
        QCOMPARE(r, r3);
        r = ba + string;
        QCOMPARE(r, r3);
        r = string + ba;
        QCOMPARE(r, r3);

        // Seventeen bytes keep EXTRA outside the array, as with LITERAL above.
        ba = QByteArray::fromRawData(UTF8_LITERAL "EXTRA", 17);
        r = ba + string;
        QCOMPARE(r, r3);
        r = string + ba;
        QCOMPARE(r, r3);

        ba = QByteArray();
        // A null byte array adds nothing on either side.
        r = ba + string;
        QCOMPARE(r, string);
        r = string + ba;
        QCOMPARE(r, string);

        const char *zero = nullptr;
        // A null const char * also adds nothing and is not read.
        r = string + zero;
        QCOMPARE(r, string);
        r = zero + string;
        QCOMPARE(r, string);
#endif

        // Restores string to LITERAL, so both builds continue with the same value.
        string = QString(QLatin1String(LITERAL));
        // qPrintable turns the plain QString concatenation into 8-bit text. It is compared with
        // the two Latin-1 conversions appended.
        QCOMPARE(QByteArray(qPrintable(string P string)),
                 QByteArray(string.toLatin1() + string.toLatin1()));
    }

    // Byte-array literals, raw data and zero bytes.
    {
        QByteArray ba = QByteArray(LITERAL);
        // P is the plain +, applied left to right, so the literal is appended to the first
        // concatenation.
        QByteArray superba = ba P ba P LITERAL;
        QCOMPARE(superba, QByteArray(LITERAL LITERAL LITERAL));

        ba = QByteArrayLiteral(LITERAL);
        QCOMPARE(ba, QByteArray(LITERAL));
        superba = ba P QByteArrayLiteral(LITERAL) P LITERAL;
        QCOMPARE(superba, QByteArray(LITERAL LITERAL LITERAL));

        // A const char * operand ends at its first zero byte, a char operand
        // of zero is one byte of the result.
        QByteArray testWith0 = ba P "test\0with\0zero" P ba;
        // The middle operand ends at its first zero byte, so only "test" appears between the two
        // copies.
        QCOMPARE(testWith0, QByteArray(LITERAL "test" LITERAL));
        QByteArray ba2 = ba P '\0' P LITERAL;
        // 12 * 2 + 1 = 25 bytes, so the expected value keeps the zero byte.
        QCOMPARE(ba2, QByteArray(LITERAL "\0" LITERAL, ba.size()*2+1));

        const char *mmh = "test\0foo";
        // A pointer to the same kind of data stops at the same zero byte and gives testWith0
        // again.
        QCOMPARE(QByteArray(ba P mmh P ba), testWith0);

        QByteArray raw = QByteArray::fromRawData(UTF8_LITERAL "EXTRA", 17);
        // Only the 17 bytes inside raw's size follow "hello".
        QByteArray r = "hello" P raw;
        QByteArray r2 = "hello" UTF8_LITERAL;
        QCOMPARE(r, r2);
        r2 = QByteArray("hello") P UTF8_LITERAL;
        QCOMPARE(r, r2);

        const char *zero = nullptr;
        // A null const char * contributes nothing on either side.
        r = ba P zero;
        QCOMPARE(r, ba);
        r = zero P ba;
        QCOMPARE(r, ba);
    }

    // Appending a concatenation that reads the string it is appended to.
    {
        QString str = QString::fromUtf8(UTF8_LITERAL);
        // str is read on the right and appended to on the left. The result must hold the original
        // text twice.
        str += QString(QLatin1String(LITERAL)) P str;
        QCOMPARE(str, QString::fromUtf8(UTF8_LITERAL LITERAL UTF8_LITERAL));
#ifndef QT_NO_CAST_FROM_ASCII
        // += on a temporary returns that temporary by reference, and str is assigned from it.
        str = (QString::fromUtf8(UTF8_LITERAL) += QString(QLatin1String(LITERAL)) P UTF8_LITERAL);
        QCOMPARE(str, QString::fromUtf8(UTF8_LITERAL LITERAL UTF8_LITERAL));
#endif

        QString str2 = QString::fromUtf8(UTF8_LITERAL);
        QString str2_e = QString::fromUtf8(UTF8_LITERAL);
        const char *nullCString = nullptr;
        // A QLatin1String from a null pointer must concatenate like the empty one below, so both
        // strings end equal.
        str2 += QString(QLatin1String(nullCString)) P str2;
        str2_e += QString(QLatin1String("")) P str2_e;
        QCOMPARE(str2, str2_e);

#ifndef QT_NO_CAST_FROM_ASCII
        // Here the prefix is a const char * array converted implicitly.
        checkItWorksWithFreeSpaceAtBegin(QString::fromUtf8(UTF8_LITERAL), "1234");
#else
        // Without the implicit conversion the prefix is passed as QLatin1String.
        checkItWorksWithFreeSpaceAtBegin(QString::fromUtf8(UTF8_LITERAL), QLatin1String("1234"));
#endif
        // A failed check inside a helper returns only from that helper. This stops the scenario
        // once the helper has failed.
        if (QTest::currentTestFailed())
            return;

        QByteArray ba = QByteArray(UTF8_LITERAL);
        // The byte-array forms of the appends above.
        ba += QByteArray(LITERAL) P UTF8_LITERAL;
        QCOMPARE(ba, QByteArray(UTF8_LITERAL LITERAL UTF8_LITERAL));

        QByteArray raw = QByteArray::fromRawData(UTF8_LITERAL "EXTRA", 17);
        // raw adds only its 17 bytes.
        ba += LITERAL P raw;
        QCOMPARE(ba, QByteArray(UTF8_LITERAL LITERAL UTF8_LITERAL LITERAL UTF8_LITERAL));

        // 25 bytes: LITERAL, a zero byte, LITERAL. Passing the size keeps the zero byte.
        QByteArray withZero = QByteArray(LITERAL "\0" LITERAL, 25);
        QByteArray ba2 = withZero;
        // ba2 is read on the right while appended to. Its zero byte must survive, as it is carried
        // by size, not by terminator.
        ba2 += ba2 P withZero;
        // Three copies, 75 bytes.
        QCOMPARE(ba2, QByteArray(withZero + withZero + withZero));
    }

    // Run last, apart from the checks above, with both string types.
    checkNullVsEmpty(QStringLiteral(""));
    checkNullVsEmpty(QByteArrayLiteral(""));
    checkAuto();
    // The byte-array form of the free-space check, with a const char * prefix in both builds.
    checkItWorksWithFreeSpaceAtBegin(QByteArray(UTF8_LITERAL), "1234");
}

} // namespace

#undef P
