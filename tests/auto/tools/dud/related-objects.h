// Related meta-objects: classes whose properties use other classes'
// enumerations, and gadget hierarchies.
#ifndef RELATED_OBJECTS_H
#define RELATED_OBJECTS_H

#include <QtCore/qobject.h>

namespace QTBUG32933_relatedObjectsDontIncludeItself {
namespace NS {

// Obj inherits QObject privately. Its four properties spell the same enumeration with zero, one,
// two and all namespace qualifiers, and all of them are backed by m_p1.
class Obj : QObject
{
    Q_OBJECT
    Q_PROPERTY(MyEnum p1 MEMBER m_p1)
    Q_PROPERTY(Obj::MyEnum p2 MEMBER m_p1)
    Q_PROPERTY(NS::Obj::MyEnum p3 MEMBER m_p1)
    Q_PROPERTY(QTBUG32933_relatedObjectsDontIncludeItself::NS::Obj::MyEnum p4 MEMBER m_p1)
    Q_ENUMS(MyEnum)

public:
    // Something is 0 and SomethingElse is 1, and m_p1 starts at Something.
    enum MyEnum { Something, SomethingElse };

private:
    MyEnum m_p1 = Something;
};

} // namespace NS
} // namespace QTBUG32933_relatedObjectsDontIncludeItself

namespace QTBUG_2151 {

class A : public QObject
{
    Q_OBJECT
    Q_ENUMS(SomeEnum)
public:
    enum SomeEnum { SomeEnumValue = 0 };
};

// B's property type is an enumeration of A, another QObject class in the same namespace.
class B : public QObject
{
    Q_OBJECT
    Q_PROPERTY(A::SomeEnum blah READ blah)

public:
    A::SomeEnum blah() const { return A::SomeEnumValue; }
};

} // namespace QTBUG_2151

namespace QTBUG_35657 {

class A
{
    Q_GADGET
    Q_ENUMS(SomeEnum)
public:
    enum SomeEnum { SomeEnumValue = 0 };
};

// This case matches the previous namespace, except that A is a gadget rather than a QObject.
class B : public QObject
{
    Q_OBJECT
    Q_PROPERTY(A::SomeEnum blah READ blah)

public:
    A::SomeEnum blah() const { return A::SomeEnumValue; }
};

} // namespace QTBUG_35657

namespace GrandParentGadget {

struct BaseGadget
{
    Q_GADGET
};

// No gadget between the derived gadgets and BaseGadget.
struct Plain : BaseGadget
{
};

struct DerivedGadget : Plain
{
    Q_GADGET
};

// CRTP is a template over its own derived class, so CRTPDerivedGadget reaches BaseGadget through a
// template instantiation.
template <typename T>
struct CRTP : BaseGadget
{
};

struct CRTPDerivedGadget : CRTP<CRTPDerivedGadget>
{
    Q_GADGET
};

} // namespace GrandParentGadget

namespace NonGadgetParent {

struct Base
{
};

// This gadget's only base declares no Q_GADGET.
struct Derived : Base
{
    Q_GADGET
};

} // namespace NonGadgetParent

class PropertyTestClass : public QObject
{
    Q_OBJECT
public:
    enum TestEnum { One, Two, Three };
    Q_ENUM(TestEnum)
};

// The property's type is an enumeration registered with Q_ENUM in another class, and foo always
// returns One, which is 0.
class PropertyUseClass : public QObject
{
    Q_OBJECT
    Q_PROPERTY(PropertyTestClass::TestEnum foo READ foo)

public:
    PropertyTestClass::TestEnum foo() const { return PropertyTestClass::One; }
};

// A gadget with no enumerations whose virtual destructor makes every class derived from it
// polymorphic.
class GadgetWithNoEnums
{
    Q_GADGET
public:
    GadgetWithNoEnums() { }
    virtual ~GadgetWithNoEnums() { }
};

// Adds FooEnum, whose only value FooValue is 0, on top of a gadget base that has no enumerations.
class DerivedGadgetWithEnums : public GadgetWithNoEnums
{
    Q_GADGET
public:
    enum FooEnum { FooValue };
    Q_ENUM(FooEnum)
    DerivedGadgetWithEnums() { }
    ~DerivedGadgetWithEnums() { }
};

#endif
