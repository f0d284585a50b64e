// C-style, C++11-style and 64-bit enumerations, and flags spelled with their
// namespace.
#ifndef ENUM_CLASSES_H
#define ENUM_CLASSES_H

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>

// Each enumeration has no name of its own and is named only through its typedef. Baz is registered
// with Q_ENUM and Baz2 with Q_ENUMS.
class CStyleEnums
{
    Q_GADGET
public:
    typedef enum { Foo, Bar } Baz;
    typedef enum { Foo2, Bar2 } Baz2;
    Q_ENUM(Baz)
    Q_ENUMS(Baz2)
};

class CXX11Enums
{
    Q_GADGET
public:
    enum class EnumClass { A0, A1, A2, A3 };
    enum TypedEnum : char { B0, B1, B2, B3 };
    enum class TypedEnumClass : char { C0, C1, C2, C3 };
    // The enumerators are listed out of order: D2 is 2, D3 is 3, D0 is 0 and D1 is 1.
    enum NormalEnum { D2 = 2, D3, D0 = 0, D1 };
    // Each flag is a distinct power of two, so a combination such as F0 | F2 = 5 keeps every bit
    // apart.
    enum class ClassFlag { F0 = 1, F1 = 2, F2 = 4, F3 = 8 };
    enum struct EnumStruct { G0, G1, G2, G3 };
    enum struct TypedEnumStruct : char { H0, H1, H2, H3 };
    enum struct StructFlag { I0 = 1, I1 = 2, I2 = 4, I3 = 8 };

    // Q_DECLARE_FLAGS defines the QFlags type, and it must come before the Q_FLAG that registers
    // that type.
    Q_DECLARE_FLAGS(ClassFlags, ClassFlag)
    Q_DECLARE_FLAGS(StructFlags, StructFlag)

    Q_ENUM(EnumClass)
    Q_ENUM(TypedEnum)
    Q_ENUM(TypedEnumClass)
    Q_ENUM(NormalEnum)
    Q_FLAG(ClassFlags)
    Q_ENUM(EnumStruct)
    Q_ENUM(TypedEnumStruct)
    Q_FLAG(StructFlags)
};

// The same enumerations, only listed.
class CXX11Enums2
{
    // A single Q_ENUMS names several enumerations separated by spaces, mixing scoped, typed and
    // plain ones.
    Q_GADGET
public:
    enum class EnumClass { A0, A1, A2, A3 };
    enum TypedEnum : char { B0, B1, B2, B3 };
    enum class TypedEnumClass : char { C0, C1, C2, C3 };
    enum NormalEnum { D2 = 2, D3, D0 = 0, D1 };
    enum class ClassFlag { F0 = 1, F1 = 2, F2 = 4, F3 = 8 };
    Q_DECLARE_FLAGS(ClassFlags, ClassFlag)

    Q_ENUMS(EnumClass TypedEnum TypedEnumClass NormalEnum)
    Q_FLAGS(ClassFlags)
};

// The same enumerations inside a QObject subclass instead of a gadget.
class CXX11Enums3 : public QObject
{
    Q_OBJECT
public:
    enum class EnumClass { A0, A1, A2, A3 };
    enum TypedEnum : char { B0, B1, B2, B3 };
    enum class TypedEnumClass : char { C0, C1, C2, C3 };
    enum NormalEnum { D2 = 2, D3, D0 = 0, D1 };

    Q_ENUM(EnumClass)
    Q_ENUM(TypedEnum)
    Q_ENUM(TypedEnumClass)
    Q_ENUM(NormalEnum)
};

class QEnum64Object : public QObject
{
    Q_OBJECT
public:
    // The fixed qint64 underlying type is what lets ValueMinus1 and ValueMixed keep all 64 bits.
    enum LargeEnum : qint64 {
        Value0 = 0,
        ValueMixed = Q_INT64_C(0x1122334455667788),
        ValueMinus1 = -1,
    };
    Q_ENUM(LargeEnum)
};

class QFlags64Object : public QObject
{
    Q_OBJECT
public:
    enum LargeFlag : qint64 {
        Value0 = 0,
        ValueMixed = Q_INT64_C(0x1122334455667788),
        ValueMinus1 = -1,
    };
    // A scoped flag enumeration with the same 64-bit values as LargeFlag.
    enum class ScopedLargeFlag : qint64 {
        Value0 = 0,
        ValueMixed = Q_INT64_C(0x1122334455667788),
        ValueMinus1 = -1,
    };
    Q_DECLARE_FLAGS(LargeFlags, LargeFlag)
    Q_DECLARE_FLAGS(ScopedLargeFlags, ScopedLargeFlag)
    Q_FLAG(LargeFlags)
    Q_FLAG(ScopedLargeFlags)
};

namespace Foo {

// Flags combines Read = 1 and Write = 2, so both together are 3.
class Bar : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Flags flags READ flags WRITE setFlags)

public:
    enum Flag { Read = 1, Write = 2 };
    Q_DECLARE_FLAGS(Flags, Flag)
    Q_FLAG(Flags)

    Flags flags() const { return m_flags; }
    void setFlags(Flags value) { m_flags = value; }

private:
    // A default-constructed QFlags holds 0, so flags() returns no flag set until setFlags is
    // called.
    Flags m_flags;
};

class Baz : public QObject
{
    Q_OBJECT
    // The type is spelled with its namespace; the meta-object finds Foo::Bar.
    Q_PROPERTY(Foo::Bar::Flags flags READ flags WRITE setFlags)
    Q_PROPERTY(QList<Foo::Bar::Flags> flagsList READ flagsList WRITE setFlagsList)

public:
    Foo::Bar::Flags flags() const { return m_flags; }
    void setFlags(Foo::Bar::Flags value) { m_flags = value; }
    QList<Foo::Bar::Flags> flagsList() const { return m_flagsList; }
    // The whole list is copied into m_flagsList on each call.
    void setFlagsList(const QList<Foo::Bar::Flags> &value) { m_flagsList = value; }

private:
    Foo::Bar::Flags m_flags;
    QList<Foo::Bar::Flags> m_flagsList;
};

} // namespace Foo

#endif
