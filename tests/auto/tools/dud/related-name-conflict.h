// Equal relative type names in different namespaces must resolve to the
// classes of the depending class's own namespace.
#ifndef RELATED_NAME_CONFLICT_H
#define RELATED_NAME_CONFLICT_H

#include <QtCore/qobject.h>

namespace Unsused {

// This namespace holds an Object and a Gadget with the same names and enumeration as NS1's, so a
// bare Object or Gadget written inside NS1 must not resolve here.
class Object : public QObject
{
    Q_OBJECT
    Q_ENUMS(SomeEnum)
public:
    enum SomeEnum { SomeEnumValue = 0 };
};

// Gets a meta-object through Q_GADGET without a QObject base, and Q_ENUMS registers SomeEnum with
// that meta-object.
class Gadget
{
    Q_GADGET
    Q_ENUMS(SomeEnum)
public:
    enum SomeEnum { SomeEnumValue = 0 };
};

} // namespace Unsused

namespace NS1 {

// These are the classes that an unqualified Object or Gadget inside NS1 refers to under C++ name
// lookup.
class Object : public QObject
{
    Q_OBJECT
    Q_ENUMS(SomeEnum)
public:
    enum SomeEnum { SomeEnumValue = 0 };
};

class Gadget
{
    Q_GADGET
    Q_ENUMS(SomeEnum)
public:
    enum SomeEnum { SomeEnumValue = 0 };
};

namespace Nested {
// NS1 reaches this class as Nested::Object, and NS2 holds a class with exactly the same spelling.
class Object : public QObject
{
    Q_OBJECT
    Q_ENUMS(SomeEnum)
public:
    enum SomeEnum { SomeEnumValue = 0 };
};

class Gadget
{
    Q_GADGET
    Q_ENUMS(SomeEnum)
public:
    enum SomeEnum { SomeEnumValue = 0 };
};

} // namespace Nested

namespace NestedUnsused {
// The same names appear again in a namespace that no property of NS1 names.
class Object : public QObject
{
    Q_OBJECT
    Q_ENUMS(SomeEnum)
public:
    enum SomeEnum { SomeEnumValue = 0 };
};

class Gadget
{
    Q_GADGET
    Q_ENUMS(SomeEnum)
public:
    enum SomeEnum { SomeEnumValue = 0 };
};

} // namespace NestedUnsused

// Both property types are spelled without a namespace, so they resolve to NS1::Gadget and
// NS1::Object. Every SomeEnumValue is 0, so only the type tells the candidates apart.
class DependingObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Gadget::SomeEnum gadgetPoperty READ gadgetPoperty)
    Q_PROPERTY(Object::SomeEnum objectPoperty READ objectPoperty)

public:
    Gadget::SomeEnum gadgetPoperty() const { return Gadget::SomeEnumValue; }
    Object::SomeEnum objectPoperty() const { return Object::SomeEnumValue; }
};

// Nested::Gadget here resolves to NS1::Nested::Gadget, not NS2::Nested::Gadget.
class DependingNestedGadget : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Nested::Gadget::SomeEnum nestedGadgetPoperty READ nestedGadgetPoperty)

public:
    Nested::Gadget::SomeEnum nestedGadgetPoperty() const { return Nested::Gadget::SomeEnumValue; }
};

// Nested::Object here resolves to NS1::Nested::Object.
class DependingNestedObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Nested::Object::SomeEnum nestedObjectPoperty READ nestedObjectPoperty)

public:
    Nested::Object::SomeEnum nestedObjectPoperty() const { return Nested::Object::SomeEnumValue; }
};

} // namespace NS1

namespace NS2 {

// NS2 repeats NS1's layout exactly, so each depending class below must resolve to NS2's classes
// even though NS1's have identical spellings.
class Object : public QObject
{
    Q_OBJECT
    Q_ENUMS(SomeEnum)
public:
    enum SomeEnum { SomeEnumValue = 0 };
};

class Gadget
{
    Q_GADGET
    Q_ENUMS(SomeEnum)
public:
    enum SomeEnum { SomeEnumValue = 0 };
};

namespace Nested {
class Object : public QObject
{
    Q_OBJECT
    Q_ENUMS(SomeEnum)
public:
    enum SomeEnum { SomeEnumValue = 0 };
};

class Gadget
{
    Q_GADGET
    Q_ENUMS(SomeEnum)
public:
    enum SomeEnum { SomeEnumValue = 0 };
};

} // namespace Nested

namespace NestedUnsused {
class Object : public QObject
{
    Q_OBJECT
    Q_ENUMS(SomeEnum)
public:
    enum SomeEnum { SomeEnumValue = 0 };
};

class Gadget
{
    Q_GADGET
    Q_ENUMS(SomeEnum)
public:
    enum SomeEnum { SomeEnumValue = 0 };
};

} // namespace NestedUnsused

// This class has the same spelling as NS1::DependingObject, but here Gadget and Object mean
// NS2::Gadget and NS2::Object.
class DependingObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Gadget::SomeEnum gadgetPoperty READ gadgetPoperty)
    Q_PROPERTY(Object::SomeEnum objectPoperty READ objectPoperty)

public:
    Gadget::SomeEnum gadgetPoperty() const { return Gadget::SomeEnumValue; }
    Object::SomeEnum objectPoperty() const { return Object::SomeEnumValue; }
};

// Nested::Gadget here is NS2::Nested::Gadget.
class DependingNestedGadget : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Nested::Gadget::SomeEnum nestedGadgetPoperty READ nestedGadgetPoperty)

public:
    Nested::Gadget::SomeEnum nestedGadgetPoperty() const { return Nested::Gadget::SomeEnumValue; }
};

// Nested::Object here is NS2::Nested::Object.
class DependingNestedObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Nested::Object::SomeEnum nestedObjectPoperty READ nestedObjectPoperty)

public:
    Nested::Object::SomeEnum nestedObjectPoperty() const { return Nested::Object::SomeEnumValue; }
};

} // namespace NS2

#endif
