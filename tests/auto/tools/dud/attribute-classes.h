// Standard attributes on signals, slots and enumerations, enumerations of
// other classes, and enumerators built from a token that starts with digits.
#ifndef ATTRIBUTE_CLASSES_H
#define ATTRIBUTE_CLASSES_H

#include <QtCore/qobject.h>

// Every slot and the signal carry a standard attribute before the return type, or after
// Q_SCRIPTABLE, so the generated meta-object must still list each of them as an ordinary method.
// The deprecation reasons hold unbalanced square brackets inside the string literal, and those
// brackets must not close the attribute.
class CppAttribute : public QObject
{
    Q_OBJECT
signals:
    [[deprecated]] void deprecatedSignal();

public slots:
    [[deprecated]] void deprecatedSlot() {}
    [[deprecated]] int deprecatedSlot2() { return 42; }
    [[deprecated("reason")]] void deprecatedReason() {}
    [[deprecated("reason[")]] void deprecatedReasonWithLBRACK() {}
    [[deprecated("reason[[")]] void deprecatedReasonWith2LBRACK() {}
    [[deprecated("reason]")]] void deprecatedReasonWithRBRACK() {}
    [[deprecated("reason]]")]] void deprecatedReasonWith2RBRACK() {}
    void slotWithArguments([[maybe_unused]] int) {}
    // The body throws a string literal, so control never reaches the end of the function, as
    // [[noreturn]] requires.
    [[noreturn]] void noreturnSlot() { throw "unused"; }
    Q_SCRIPTABLE [[noreturn]] void noreturnSlot2() { throw "unused"; }
    [[nodiscard]] int returnInt() { return 0; }
    [[noreturn]] [[deprecated]] void noreturnDeprecatedSlot() { throw "unused"; }
    [[noreturn]] void noreturnSlot3() { throw "unused"; }
};

// The attribute stands on enumerators: between the enum keyword and the name
// the tool does not take it.
namespace TestQNamespaceDeprecated {
Q_NAMESPACE

enum class TestEnum1 {
    Key1 = 11,
    // The attribute does not change the value: Key2 follows Key1 = 11 and is 12, Key3 is 13, and
    // so on up to Key7 at 17.
    Key2 [[deprecated]],
    Key3,
    Key4 [[deprecated("reason")]],
    Key5,
    Key6,
    Key7,
};
Q_ENUM_NS(TestEnum1)

enum class TestFlag1 { None = 0, Flag1 = 1, Flag2 = 2, Flag3 [[deprecated]] = 3, Any = Flag1 | Flag2 };
// Inside the enumerator list each enumerator still has the underlying type int, so Any = Flag1 |
// Flag2 compiles and is 1 | 2 = 3, the same value as the deprecated Flag3.
Q_ENUM_NS(TestFlag1)

class TestGadget
{
    Q_GADGET
public:
    // Key2 follows Key1 = 13 and is 14, and Key3 is 15.
    enum class TestGEnum1 { Key1 = 13, Key2 [[deprecated("reason")]], Key3 };
    Q_ENUM(TestGEnum1)
};

} // namespace TestQNamespaceDeprecated

class EnumSourceClass : public QObject
{
    Q_OBJECT
public:
    enum TestEnum { Value = 37 };
    Q_ENUM(TestEnum)
};

// Names another class's enumeration: no enumerator of its own.
class EnumUserClass : public QObject
{
    Q_OBJECT
    Q_ENUMS(EnumSourceClass::TestEnum)
};

class UnrelatedClass : public QObject
{
    Q_OBJECT
    Q_ENUMS(UnrelatedEnum)
public:
    enum UnrelatedEnum { UnrelatedInvalidValue = -1, UnrelatedValue = 42 };
};

class TestClassReferencingUnrelatedEnum : public QObject
{
    Q_OBJECT
    Q_PROPERTY(UnrelatedClass::UnrelatedEnum enumProperty READ enumProperty WRITE setEnumProperty)

public:
    UnrelatedClass::UnrelatedEnum enumProperty() const { return m_enumProperty; }
    void setEnumProperty(UnrelatedClass::UnrelatedEnum value) { m_enumProperty = value; }

private:
    // The property reads UnrelatedInvalidValue, which is -1, until setEnumProperty stores another
    // value.
    UnrelatedClass::UnrelatedEnum m_enumProperty = UnrelatedClass::UnrelatedInvalidValue;
};

namespace TokenStartingWithNumber {
Q_NAMESPACE

#define FOO_ITEM(x) FOO##x
enum FooItems { FOO_ITEM(EXAMPLE), FOO_ITEM(123_EXAMPLE), FOO_ITEM(OTHER_EXAMPLE) };
#undef FOO_ITEM
// FOO_ITEM pastes FOO onto its argument, giving FOOEXAMPLE, FOO123_EXAMPLE and FOOOTHER_EXAMPLE
// with the values 0, 1 and 2. The middle argument is a single preprocessing number that starts
// with digits.
Q_ENUM_NS(FooItems)

} // namespace TokenStartingWithNumber

class Quarn : public QObject
{
    Q_OBJECT
    Q_ENUMS(Salaries)
public:
    // Brelk is the only enumerator, so its value is 0.
    enum Salaries { Brelk };
};

#endif
