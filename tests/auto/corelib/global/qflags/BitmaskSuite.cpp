// QFlags over enumerations whose underlying type is 64 bits wide. None of the
// enumerators uses a bit above 31: the width shows in the flag values, in
// complements, and in how a flag value converts when compared with a number.
#include <QtCore/QCoreApplication>
#include <QtCore/QFlags>
#include <QtTest/QTest>

#include <type_traits>

// Declared with a 64-bit signed underlying type, so SignedFlags stores a qint64, and its
// complement and fromInt keep all 64 bits.
enum SignedFlag : qint64 {
    NoSignedFlag = 0,
    LeftSignedFlag = 1,
    RightSignedFlag = 2,
    MiddleSignedFlag = 4,
};
Q_DECLARE_FLAGS(SignedFlags, SignedFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(SignedFlags)

enum UnsignedFlag : quint64 {
    UnsignedFlag01 = 0x01,
    UnsignedFlag04 = 0x04,
    UnsignedFlag10 = 0x10,
    UnsignedFlag20 = 0x20,
    // 0x30 is 0x10 | 0x20, so it serves as the expected result when those two are combined with |
    // or ^.
    UnsignedFlag30 = 0x30,
};
Q_DECLARE_FLAGS(UnsignedFlags, UnsignedFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(UnsignedFlags)

enum MixingFlag : qint64 {
    MixingFlag100 = 0x100,
};
// Declares |, & and ^ between UnsignedFlag and MixingFlag in either order, each giving a qint64;
// mixingDifferentEnums compares those results with plain numbers.
Q_DECLARE_MIXED_ENUM_OPERATORS_SYMMETRIC(qint64, UnsignedFlag, MixingFlag)

enum class MyStrictEnum : quint64 { StrictOne = 1, StrictTwo = 2, StrictFour = 4 };
// Because operators are declared, StrictOne | StrictTwo on this scoped enumeration yields a flags
// value, as classEnum relies on.
Q_DECLARE_FLAGS(MyStrictFlags, MyStrictEnum)
Q_DECLARE_OPERATORS_FOR_FLAGS(MyStrictFlags)

// No operators declared: flag values are built from initializer lists only.
enum class MyStrictNoOpEnum : qint64 { StrictOne = 1, StrictTwo = 2, StrictFour = 4 };

namespace SomeNS {

// Foos also has a 64-bit signed underlying type, which size() checks.
enum Foo : qint64 { Foo_A = 1, Foo_B = 2 };
Q_DECLARE_FLAGS(Foos, Foo)
Q_DECLARE_OPERATORS_FOR_FLAGS(Foos)

UnsignedFlags unsignedFlags()
{
    // Unqualified lookup stops at this namespace's operator|, which takes Foo;
    // the one for UnsignedFlag is found only through its arguments.
    return UnsignedFlag01 | UnsignedFlag04;
}

} // namespace SomeNS

// Out here the operators of every flags type declared at global scope are
// visible. This namespace's own operator| hides them all from unqualified
// lookup, so in it SomeNS's operators are found only through their arguments;
// were they declared out here instead, the built-in | would give an integer.
namespace AdlProbe {

struct Hidden
{
};
// Never defined or called; its declaration alone is what hides the outer operators inside
// AdlProbe.
void operator|(Hidden, Hidden);

// decltype does not evaluate the expression, so this only inspects which operator| overload
// resolution picks; adl() checks the result.
constexpr bool fooOperatorsFoundThroughArguments =
        std::is_same_v<decltype(SomeNS::Foo_A | SomeNS::Foo_B), SomeNS::Foos>;

} // namespace AdlProbe

// Each slot runs as a separate test function, and none shares state with another.
class WideFlagsSuite : public QObject
{
    Q_OBJECT

private slots:
    void construction() const;
    void boolCasts() const;
    void operators() const;
    void compareToZero() const;
    void mixingDifferentEnums() const;
    void testFlag() const;
    void testFlagZeroFlag() const;
    void testFlagMultiBits() const;
    void testFlags();
    void testAnyFlag();
    void constExpr();
    void signedness();
    void size();
    void castToFromQFlag();
    void classEnum();
    void initializerLists();
    void testSetFlags();
    void adl();
};

void WideFlagsSuite::construction() const
{
    static_assert(SignedFlags().toInt() == 0);
    static_assert(SignedFlags(MiddleSignedFlag).toInt() == 4);
    // The initializer list ORs its members: 1 | 4 = 5.
    static_assert(SignedFlags{LeftSignedFlag, MiddleSignedFlag}.toInt() == 5);
    // fromInt stores the number as is, so -1 keeps every bit set.
    static_assert(SignedFlags::fromInt(-1).toInt() == -1);
    static_assert(UnsignedFlags::fromInt(~quint64(0)).toInt() == ~quint64(0));
    // A flag value is never made implicitly from a plain number.
    static_assert(!std::is_convertible_v<qint64, SignedFlags>);
    static_assert(!std::is_convertible_v<int, UnsignedFlags>);
}

void WideFlagsSuite::boolCasts() const
{
    // A default-constructed flags value is zero and converts to false.
    const SignedFlags null;
    const SignedFlags nonNull = MiddleSignedFlag;

    QVERIFY(bool(nonNull));
    QVERIFY(!bool(null));
    QVERIFY(nonNull);
    QVERIFY(!null);
    QVERIFY(nonNull ? true : false);
    QVERIFY(!null ? true : false);
    QVERIFY(nonNull && true);
    QVERIFY(nonNull || false);
    QVERIFY(!null && true);
    QVERIFY(!null || false);
    QVERIFY(true && nonNull);
    QVERIFY(false || nonNull);
    QVERIFY(true && !null);
    QVERIFY(false || !null);
    QVERIFY(null || nonNull);
    // && is false here because the empty operand converts to false.
    QVERIFY(!(null && nonNull));
}

// One operator over two enumerators, with each operand bare or wrapped in
// QFlags, and as compound assignment onto a wrapped left operand.
#define CHECK_OPERATOR(op, LHS, RHS, RES) \
    do { \
        QCOMPARE((LHS op RHS), (RES)); \
        QCOMPARE(( QFlags(LHS) op RHS), (RES)); \
        QCOMPARE((LHS op QFlags(RHS)), (RES)); \
        QCOMPARE((QFlags(LHS) op QFlags(RHS)), (RES)); \
        QCOMPARE((QFlags(LHS) op##= RHS), (RES)); \
        QCOMPARE((QFlags(LHS) op##= QFlags(RHS)), (RES)); \
    } while (false)

void WideFlagsSuite::operators() const
{
    // 0x20 | 0x10 = 0x30; each line runs all six operand forms of the macro.
    CHECK_OPERATOR(|, UnsignedFlag20, UnsignedFlag10, UnsignedFlag30);
    CHECK_OPERATOR(|, UnsignedFlag20, UnsignedFlag20, UnsignedFlag20);
    // 0x20 & 0x10 shares no bit, so the result equals an empty flags value.
    CHECK_OPERATOR(&, UnsignedFlag20, UnsignedFlag10, UnsignedFlags());
    CHECK_OPERATOR(&, UnsignedFlag20, UnsignedFlag20, UnsignedFlag20);
    CHECK_OPERATOR(^, UnsignedFlag20, UnsignedFlag10, UnsignedFlag30);
    // A flag XORed with itself cancels to zero.
    CHECK_OPERATOR(^, UnsignedFlag20, UnsignedFlag20, UnsignedFlags());
}

#undef CHECK_OPERATOR

void WideFlagsSuite::compareToZero() const
{
    const SignedFlags sf;
    const UnsignedFlags uf;

    // The literal 0 compares with both the signed and the unsigned flag types, on either side.
    QVERIFY(sf == 0);
    QVERIFY(0 == sf);
    QVERIFY(!(sf != 0));
    QVERIFY(!(0 != sf));
    QVERIFY(uf == 0);
    QVERIFY(0 == uf);
    QVERIFY(!(uf != 0));
    QVERIFY(!(0 != uf));
}

void WideFlagsSuite::mixingDifferentEnums() const
{
    // 0x30 | 0x100 = 0x130; the bits do not overlap, so & gives 0 and ^ equals |.
    QCOMPARE((UnsignedFlag30 | MixingFlag100), (0x0130));
    QCOMPARE((MixingFlag100 | UnsignedFlag30), (0x0130));
    QCOMPARE((UnsignedFlag30 & MixingFlag100), (0x0000));
    QCOMPARE((MixingFlag100 & UnsignedFlag30), (0x0000));
    QCOMPARE((UnsignedFlag30 ^ MixingFlag100), (0x0130));
    QCOMPARE((MixingFlag100 ^ UnsignedFlag30), (0x0130));

    // The framework's own mixed operators, over 32-bit enumerations.
    QCOMPARE((Qt::ElideNone | Qt::TextSingleLine), (0x0103));
    QCOMPARE((Qt::TextSingleLine | Qt::ElideNone), (0x0103));
    QCOMPARE((Qt::ElideNone & Qt::TextSingleLine), (0x0000));
    QCOMPARE((Qt::TextSingleLine & Qt::ElideNone), (0x0000));
    QCOMPARE((Qt::ElideNone ^ Qt::TextSingleLine), (0x0103));
    QCOMPARE((Qt::TextSingleLine ^ Qt::ElideNone), (0x0103));
}

void WideFlagsSuite::testFlag() const
{
    SignedFlags btn = LeftSignedFlag | RightSignedFlag;
    QVERIFY(btn.testFlag(LeftSignedFlag));
    QVERIFY(!btn.testFlag(MiddleSignedFlag));

    // ~SignedFlags(1) clears only bit 0, so btn goes from 3 to 2.
    btn &= ~SignedFlags(LeftSignedFlag);
    QVERIFY(!btn.testFlag(LeftSignedFlag));
}

void WideFlagsSuite::testFlagZeroFlag() const
{
    SignedFlags btn = LeftSignedFlag | RightSignedFlag;
    // A zero-valued flag tests true only when the whole value is zero: false for 3 here, true for
    // an empty value and for btn after btn ^= btn.
    QVERIFY(!btn.testFlag(NoSignedFlag));
    QVERIFY(SignedFlags().testFlag(NoSignedFlag));

    btn ^= btn;
    QVERIFY(btn.testFlag(NoSignedFlag));
}

void WideFlagsSuite::testFlagMultiBits() const
{
    // Qt::Dialog is Qt::Window plus another bit.
    const Qt::WindowFlags onlyWindow(Qt::Window);
    // testFlag on a flag of several bits needs all of them, so a value holding only Qt::Window
    // fails.
    QVERIFY(!onlyWindow.testFlag(Qt::Dialog));

    const Qt::WindowFlags hasDialog(Qt::Dialog);
    QVERIFY(hasDialog.testFlag(Qt::Dialog));
}

void WideFlagsSuite::testFlags()
{
    // Zero has the flags' own Int type, so the toInt comparisons match types exactly.
    constexpr Qt::TextInteractionFlags::Int Zero(0);

    Qt::TextInteractionFlags flags;
    QCOMPARE(flags.toInt(), Zero);
    // testFlags with an empty argument is true only when the value is empty too: true in this
    // block, false once flags holds bits.
    QVERIFY(flags.testFlags(flags));
    QVERIFY(Qt::TextInteractionFlags::fromInt(Zero).testFlags(flags));
    QVERIFY(!flags.testFlags(Qt::TextSelectableByMouse));
    QVERIFY(!flags.testFlags(Qt::TextSelectableByKeyboard));
    QVERIFY(!flags.testFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard));
    QVERIFY(flags.testFlags(Qt::TextInteractionFlags::fromInt(Zero)));
    // TextSelectableByMouse & ~TextSelectableByMouse is empty, so this is the empty-argument case
    // again.
    QVERIFY(flags.testFlags(Qt::TextInteractionFlags(Qt::TextSelectableByMouse) & ~Qt::TextSelectableByMouse));

    flags = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
    QVERIFY(flags.toInt() != Zero);
    QVERIFY(flags.testFlags(flags));
    QVERIFY(flags.testFlags(Qt::TextSelectableByMouse));
    QVERIFY(flags.testFlags(Qt::TextSelectableByKeyboard));
    QVERIFY(flags.testFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse));
    // All bits of the argument must be present; TextEditable is not, so the whole test fails.
    QVERIFY(!flags.testFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse | Qt::TextEditable));
    QVERIFY(!flags.testFlags(Qt::TextInteractionFlags()));
    QVERIFY(!flags.testFlags(Qt::TextInteractionFlags::fromInt(Zero)));
    QVERIFY(!flags.testFlags(Qt::TextEditable));
    QVERIFY(!flags.testFlags(Qt::TextSelectableByMouse | Qt::TextEditable));
}

void WideFlagsSuite::testAnyFlag()
{
    Qt::TextInteractionFlags flags;
    // NoTextInteraction never matches testAnyFlags, whether flags is empty here or holds bits
    // below.
    QVERIFY(!flags.testAnyFlags(Qt::NoTextInteraction));
    QVERIFY(!flags.testAnyFlags(Qt::TextSelectableByMouse));
    QVERIFY(!flags.testAnyFlags(Qt::TextSelectableByKeyboard));
    QVERIFY(!flags.testAnyFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard));
    QVERIFY(!flags.testAnyFlag(Qt::TextEditorInteraction));
    QVERIFY(!flags.testAnyFlag(Qt::TextBrowserInteraction));

    // One bit of each combined flag is enough.
    flags |= Qt::TextSelectableByMouse;
    QVERIFY(!flags.testAnyFlags(Qt::NoTextInteraction));
    QVERIFY(flags.testAnyFlags(Qt::TextSelectableByMouse));
    QVERIFY(!flags.testAnyFlags(Qt::TextSelectableByKeyboard));
    QVERIFY(flags.testAnyFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard));
    QVERIFY(flags.testAnyFlag(Qt::TextEditorInteraction));
    QVERIFY(flags.testAnyFlag(Qt::TextBrowserInteraction));

    // setFlag without a second argument turns the flag on.
    flags.setFlag(Qt::TextSelectableByKeyboard);
    QVERIFY(!flags.testAnyFlags(Qt::NoTextInteraction));
    QVERIFY(flags.testAnyFlags(Qt::TextSelectableByMouse));
    QVERIFY(flags.testAnyFlags(Qt::TextSelectableByKeyboard));
    QVERIFY(flags.testAnyFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard));
    QVERIFY(flags.testAnyFlag(Qt::TextEditorInteraction));
    QVERIFY(flags.testAnyFlag(Qt::TextBrowserInteraction));
}

void WideFlagsSuite::constExpr()
{
    // Flag values are constant expressions, so they serve as case labels.
    switch (SignedFlags(RightSignedFlag).toInt()) {
    // QFAIL returns from the function, so a wrong match cannot fall through to the next label.
    case SignedFlags(LeftSignedFlag).toInt():
        QFAIL("The left flag's label took the right flag");
    // 1 ^ 1 ^ 2 = 2, the value switched on.
    case (SignedFlags(LeftSignedFlag) ^ LeftSignedFlag ^ RightSignedFlag).toInt():
        QVERIFY(true);
        break;
    default:
        QFAIL("No label took the right flag");
    }

    {
        // {1, 4} & 1 keeps only 1.
        constexpr SignedFlags result = SignedFlags{LeftSignedFlag, MiddleSignedFlag} & LeftSignedFlag;
        QCOMPARE(result, LeftSignedFlag);
    }
    {
        // 1 & 2 = 0, which is compared against a plain 0.
        constexpr SignedFlags result = SignedFlags(LeftSignedFlag) & RightSignedFlag;
        QCOMPARE(result, 0);
    }
    {
        // setFlag, |= and ^= all run in constant evaluation: 1, then 1 | 2 = 3, then 3 ^ 4 = 7.
        constexpr SignedFlags result = [] {
            SignedFlags flags;
            flags.setFlag(LeftSignedFlag);
            flags |= RightSignedFlag;
            flags ^= MiddleSignedFlag;
            return flags;
        }();
        QCOMPARE(result, LeftSignedFlag | RightSignedFlag | MiddleSignedFlag);
    }
    {
        constexpr SignedFlags result = ~SignedFlags(LeftSignedFlag) & ~SignedFlags(RightSignedFlag);
        // The complement sets bits 2 to 63, not only those of an int.
        static_assert(quint64(result.toInt()) == 0xFFFFFFFFFFFFFFFCull);
        // ~1 & ~2 equals ~(1 | 2), so both sides hold the same 64-bit value.
        QCOMPARE(result, ~(LeftSignedFlag | RightSignedFlag));
    }
    {
        // 5 ^ 6 = 3; the shared bit 4 cancels, leaving 1 ^ 2.
        constexpr SignedFlags result = (LeftSignedFlag | MiddleSignedFlag) ^ (RightSignedFlag | MiddleSignedFlag);
        QCOMPARE(result, LeftSignedFlag ^ RightSignedFlag);
    }
    {
        // 4 & 3 = 0; the flags result converts to qint64 for the initializer.
        constexpr qint64 result = SignedFlags::fromInt(MiddleSignedFlag) & (LeftSignedFlag | RightSignedFlag);
        QCOMPARE(result, 0);
    }
    {
        // 5 & ~1 = 4, the middle flag.
        constexpr qint64 result = SignedFlags{LeftSignedFlag, MiddleSignedFlag} & ~SignedFlags(LeftSignedFlag);
        QCOMPARE(result, MiddleSignedFlag);
    }
}

void WideFlagsSuite::signedness()
{
    // The integer type follows the signedness of the enumeration.
    static_assert(std::is_same_v<SignedFlags::Int, qint64>);
    static_assert(std::is_same_v<UnsignedFlags::Int, quint64>);
    // For scoped enumerations too, Int follows the underlying type, whether or not operators were
    // declared.
    static_assert(std::is_same_v<QFlags<MyStrictEnum>::Int, quint64>);
    static_assert(std::is_same_v<QFlags<MyStrictNoOpEnum>::Int, qint64>);
    // The complement of an empty signed value is all ones, which as qint64 is -1.
    static_assert(qint64(~SignedFlags()) == -1);
    // ~0 as quint64 is the unsigned maximum, again with all 64 bits set.
    static_assert(quint64(~UnsignedFlags()) == ~quint64(0));
}

void WideFlagsSuite::size()
{
    // Each flags type is exactly as large as its underlying integer.
    static_assert(sizeof(SignedFlags) == sizeof(qint64));
    static_assert(sizeof(UnsignedFlags) == sizeof(quint64));
    static_assert(sizeof(QFlags<MyStrictEnum>) == sizeof(quint64));
    static_assert(sizeof(QFlags<MyStrictNoOpEnum>) == sizeof(qint64));
    static_assert(sizeof(SomeNS::Foos) == sizeof(qint64));
    // The framework's own flags keep the size of an int.
    static_assert(sizeof(Qt::Alignment) == sizeof(int));
}

void WideFlagsSuite::castToFromQFlag()
{
    // QFlag carries an int: 32-bit flags convert through it, 64-bit ones must
    // not, as that would drop the upper half.
    static_assert(std::is_convertible_v<QFlag, Qt::Alignment>);
    static_assert(!std::is_constructible_v<SignedFlags, QFlag>);
    static_assert(!std::is_constructible_v<UnsignedFlags, QFlag>);
    static_assert(!std::is_constructible_v<QFlags<MyStrictEnum>, QFlag>);
}

void WideFlagsSuite::classEnum()
{
    const QFlags<MyStrictEnum> f0;
    const QFlags<MyStrictEnum> f1(MyStrictEnum::StrictOne);
    const QFlags<MyStrictEnum> f2(MyStrictEnum::StrictTwo);
    // With the declared operators, StrictOne | StrictTwo builds the value 3 directly.
    const QFlags<MyStrictEnum> f3(MyStrictEnum::StrictOne | MyStrictEnum::StrictTwo);

    QCOMPARE(f1, 1);
    QCOMPARE(f2, 2);
    QCOMPARE(f0, 0);
    QCOMPARE(f3, 3);
    QVERIFY(f3.testFlag(MyStrictEnum::StrictOne));
    QVERIFY(!f1.testFlag(MyStrictEnum::StrictTwo));
    QVERIFY(!f0);
    // 3 & 1 = 1; a flags value compares directly with a plain number.
    QCOMPARE(f3 & MyStrictEnum::StrictOne, 1);

    QFlags<MyStrictEnum> aux;
    aux = f1 & f3;
    QCOMPARE(aux, 1);
    aux = f3;
    aux &= MyStrictEnum::StrictOne;
    QCOMPARE(aux, 1);
    // Two scoped enumerators combine through the declared operators: 1 & 2 = 0.
    aux = MyStrictEnum::StrictOne & MyStrictEnum::StrictTwo;
    QCOMPARE(aux, 0);
    aux = MyStrictEnum::StrictTwo & f3;
    QCOMPARE(aux, 2);

    aux = f1 | f2;
    QCOMPARE(aux, 3);
    aux = f0 | MyStrictEnum::StrictTwo;
    QCOMPARE(aux, 2);
    aux = MyStrictEnum::StrictOne | f2;
    QCOMPARE(aux, 3);

    // A value XORed with itself gives 3 ^ 3 = 0.
    aux = f3 ^ f3;
    QCOMPARE(aux, 0);
    aux = f3 ^ MyStrictEnum::StrictOne;
    QCOMPARE(aux, 2);
    aux = MyStrictEnum::StrictOne ^ f2;
    QCOMPARE(aux, 3);
    // 1 ^ 2 ^ 1 = 2: the repeated StrictOne cancels.
    aux = MyStrictEnum::StrictOne ^ MyStrictEnum::StrictTwo ^ MyStrictEnum::StrictOne;
    QCOMPARE(aux, 2);
    aux = MyStrictEnum::StrictOne | MyStrictEnum::StrictTwo;
    QCOMPARE(aux, 3);

    aux = f1;
    aux |= f2;
    QCOMPARE(aux, 3);
    aux = f1;
    aux |= MyStrictEnum::StrictTwo;
    QCOMPARE(aux, 3);
    aux = f2;
    // 2 ^ 1 = 3, since the bits are disjoint.
    aux ^= f1;
    QCOMPARE(aux, 3);
    aux = f3;
    aux &= f3;
    QCOMPARE(aux, 3);

    // Compared as an unsigned 64-bit number, -2 is 0xFFFFFFFFFFFFFFFE.
    aux = ~f1;
    QCOMPARE(aux, -2);
}

void WideFlagsSuite::initializerLists()
{
    // The initializer list gives 1 | 2 = 3, leaving bit 4 clear.
    const SignedFlags bts = {LeftSignedFlag, RightSignedFlag};
    QVERIFY(bts.testFlag(LeftSignedFlag));
    QVERIFY(bts.testFlag(RightSignedFlag));
    QVERIFY(!bts.testFlag(MiddleSignedFlag));

    // The list holds 1 and 4, value 5, so bit 2 stays clear.
    const QFlags<MyStrictNoOpEnum> flags = {MyStrictNoOpEnum::StrictOne, MyStrictNoOpEnum::StrictFour};
    QVERIFY(flags.testFlag(MyStrictNoOpEnum::StrictOne));
    QVERIFY(flags.testFlag(MyStrictNoOpEnum::StrictFour));
    QVERIFY(!flags.testFlag(MyStrictNoOpEnum::StrictTwo));
}

void WideFlagsSuite::testSetFlags()
{
    SignedFlags btn = LeftSignedFlag;
    QVERIFY(btn.testFlag(LeftSignedFlag));
    QVERIFY(!btn.testFlag(MiddleSignedFlag));

    // setFlag with false clears that bit and leaves the others as they were.
    btn.setFlag(LeftSignedFlag, false);
    QVERIFY(!btn.testFlag(LeftSignedFlag));
    QVERIFY(!btn.testFlag(MiddleSignedFlag));

    QFlags<MyStrictEnum> flags;
    // setFlag returns the same object, so the second call also changes flags, giving 3.
    flags.setFlag(MyStrictEnum::StrictOne).setFlag(MyStrictEnum::StrictTwo);
    QVERIFY(flags.testFlag(MyStrictEnum::StrictOne));
    QVERIFY(flags.testFlag(MyStrictEnum::StrictTwo));
    QVERIFY(!flags.testFlag(MyStrictEnum::StrictFour));

    flags.setFlag(MyStrictEnum::StrictTwo, false);
    QVERIFY(flags.testFlag(MyStrictEnum::StrictOne));
    QVERIFY(!flags.testFlag(MyStrictEnum::StrictTwo));
    QVERIFY(!flags.testFlag(MyStrictEnum::StrictFour));
}

void WideFlagsSuite::adl()
{
    QVERIFY(AdlProbe::fooOperatorsFoundThroughArguments);

    // (1 | 2) ^ 1 = 2, leaving only Foo_B.
    const SomeNS::Foos fl = (SomeNS::Foo_A | SomeNS::Foo_B) ^ SomeNS::Foo_A;
    QVERIFY(fl & SomeNS::Foo_B);
    QVERIFY(!(fl & SomeNS::Foo_A));

    // The value built inside SomeNS must equal the same expression built here, 0x05.
    QCOMPARE(SomeNS::unsignedFlags(), UnsignedFlag01 | UnsignedFlag04);
}

// Creates a QCoreApplication and runs every slot of WideFlagsSuite.
QTEST_GUILESS_MAIN(WideFlagsSuite)

#include "BitmaskSuite.moc"
