// Namespaces with meta-objects of their own, and gadgets inside them.
#ifndef NAMESPACE_ENUMS_H
#define NAMESPACE_ENUMS_H

#include <QtCore/qobject.h>

namespace TestQNamespace {
// Q_NAMESPACE gives this namespace a meta-object of its own, and each Q_ENUM_NS below registers an
// enumeration with it.
Q_NAMESPACE

enum class TestEnum1 { Key1 = 11, Key2 };
Q_ENUM_NS(TestEnum1)

enum class TestEnum2 { Key1 = 17, Key2 };
Q_ENUM_NS(TestEnum2)

enum TestEnum3 : qint8 { Key1 = 23, Key2 };
// This is an unscoped enumeration with a fixed qint8 underlying type, so Key2 follows Key1 as 24.
Q_ENUM_NS(TestEnum3)

// Plain enumerations despite their names.
enum class TestFlag1 { None = 0, Flag1 = 1, Flag2 = 2, Any = Flag1 | Flag2 };
// Any evaluates to 3 (1|2); the same pattern in TestFlag2 gives 12 (4|8).
Q_ENUM_NS(TestFlag1)

enum class TestFlag2 { None = 0, Flag1 = 4, Flag2 = 8, Any = Flag1 | Flag2 };
Q_ENUM_NS(TestFlag2)

class TestGadget
{
    // Although the gadget sits inside a Q_NAMESPACE namespace, its Q_ENUM lines register with the
    // gadget's meta-object, not the namespace's.
    Q_GADGET
public:
    enum class TestGEnum1 { Key1 = 13, Key2 };
    enum class TestGEnum2 { Key1 = 23, Key2 };
    enum TestGEnum3 : qint16 { Key1 = 33, Key2 };
    Q_ENUM(TestGEnum1)
    Q_ENUM(TestGEnum2)
    Q_ENUM(TestGEnum3)
};

class TestGadgetExport
{
    // This is the export variant of Q_GADGET, and it takes the export attribute as its argument.
    Q_GADGET_EXPORT(Q_DECL_EXPORT)
    Q_CLASSINFO("key", "exported")
public:
    enum class TestGeEnum1 { Key1 = 20, Key2 };
    enum class TestGeEnum2 { Key1 = 23, Key2 };
    enum TestGeEnum3 : quint16 { Key1 = 26, Key2 };
    Q_ENUM(TestGeEnum1)
    Q_ENUM(TestGeEnum2)
    Q_ENUM(TestGeEnum3)
};

} // namespace TestQNamespace

namespace TestExportNamespace {
// This is the export variant of Q_NAMESPACE, and it takes the export attribute as its argument.
Q_NAMESPACE_EXPORT(Q_DECL_EXPORT)
enum class MyEnum { Key1, Key2 };
Q_ENUM_NS(MyEnum)
} // namespace TestExportNamespace

namespace FooNamespace {
Q_NAMESPACE
enum class Enum1 { Key1, Key2 };
Q_ENUM_NS(Enum1)

namespace FooNestedNamespace {
// Each nesting level declares its own Q_NAMESPACE, so Enum2 and Enum3 belong to FooNestedNamespace
// and Enum4 to FooMoreNestedNamespace.
Q_NAMESPACE
enum class Enum2 { Key3, Key4 };
enum class Enum3 { Key5, Key6 };
Q_ENUM_NS(Enum2)
Q_ENUM_NS(Enum3)

namespace FooMoreNestedNamespace {
Q_NAMESPACE
enum class Enum4 { Key7, Key8 };
Q_ENUM_NS(Enum4)
} // namespace FooMoreNestedNamespace
} // namespace FooNestedNamespace
} // namespace FooNamespace

class EnumFromNamespaceClass : public QObject
{
    Q_OBJECT
    Q_PROPERTY(FooNamespace::Enum1 prop READ prop CONSTANT)

public:
    // Always returns Key2, whose type is an enumeration registered with a namespace meta-object
    // rather than a class.
    FooNamespace::Enum1 prop() const { return FooNamespace::Enum1::Key2; }
};

namespace TestSameEnumNamespace {
Q_NAMESPACE
enum class TestSameEnumNamespace { Key1 = 1, Key2 = 2 };
// The enumeration shares its namespace's name, so TestSameEnumNamespace::TestSameEnumNamespace
// names the enumeration type.
Q_ENUM_NS(TestSameEnumNamespace)
} // namespace TestSameEnumNamespace

namespace TestNestedSameEnumNamespace {
namespace a {
Q_NAMESPACE
enum class a { Key11 = 11, Key12 = 12 };
// The same name collision appears one level down, as a::a inside TestNestedSameEnumNamespace.
Q_ENUM_NS(a)
} // namespace a
} // namespace TestNestedSameEnumNamespace

namespace CXX17Namespace::A::B::C::D {
// Q_NAMESPACE is used here inside a namespace declared with the nested-name syntax
// CXX17Namespace::A::B::C::D.
Q_NAMESPACE
enum NamEn { Value = 4 };
Q_ENUM_NS(NamEn)

class ClassInNamespace
{
    Q_GADGET
public:
    enum GadEn { Value = 3 };
    Q_ENUM(GadEn)
};
} // namespace CXX17Namespace::A::B::C::D

#endif
