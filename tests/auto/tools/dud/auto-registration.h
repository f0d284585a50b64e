// Types whose meta-types the generated code registers without any explicit
// registration call, and one class that uses each of them.
#ifndef AUTO_REGISTRATION_H
#define AUTO_REGISTRATION_H

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qsharedpointer.h>
#include <QtCore/qvariant.h>

// Properties only use this class, its enumeration and the SomeNamespace types, and slots only use
// CustomQObject2 and the SomeNamespace2 types. This split means each type reaches the meta-object
// through exactly one path, either a property or a slot parameter.
class CustomQObject : public QObject
{
    Q_OBJECT
public:
    enum Number { Zero, One, Two };
    Q_ENUM(Number)
};

class CustomQObject2 : public QObject
{
    Q_OBJECT
public:
    enum Number { Zero, One, Two };
    Q_ENUM(Number)
};

// These typedefs let a property and a slot name a pointer type through an alias instead of the
// class name.
typedef CustomQObject *CustomQObjectStar;
typedef CustomQObject2 *CustomQObject2Star;

namespace SomeNamespace {

class NamespacedQObject : public QObject
{
    Q_OBJECT
};

class NamespacedNonQObject
{
};

} // namespace SomeNamespace

namespace SomeNamespace2 {

class NamespacedQObject2 : public QObject
{
    Q_OBJECT
};

class NamespacedNonQObject2
{
};

} // namespace SomeNamespace2

// The namespaced non-QObject classes are passed and returned by value, so they need declared
// meta-types, unlike the QObject pointers.
Q_DECLARE_METATYPE(SomeNamespace::NamespacedNonQObject)
Q_DECLARE_METATYPE(SomeNamespace2::NamespacedNonQObject2)

#define DECLARE_CUSTOM_OBJECT(Name)                                                            \
    class Name                                                                                 \
    {                                                                                          \
    };                                                                                         \
    Q_DECLARE_METATYPE(Name)

DECLARE_CUSTOM_OBJECT(CustomObject3)
DECLARE_CUSTOM_OBJECT(CustomObject4)
DECLARE_CUSTOM_OBJECT(CustomObject5)
DECLARE_CUSTOM_OBJECT(CustomObject6)
DECLARE_CUSTOM_OBJECT(CustomObject7)
DECLARE_CUSTOM_OBJECT(CustomObject8)
DECLARE_CUSTOM_OBJECT(CustomObject9)
DECLARE_CUSTOM_OBJECT(CustomObject10)
DECLARE_CUSTOM_OBJECT(CustomObject11)
// Used nowhere but in AutoRegistrationObject::someSignal: a test watches its
// name become known.
DECLARE_CUSTOM_OBJECT(CustomObject12)

#undef DECLARE_CUSTOM_OBJECT

template <typename T>
struct DefaultConstructor
{
    // T{} value-initializes T, which gives zero or a default-constructed object.
    static T construct() { return T{}; }
};

template <>
struct DefaultConstructor<CustomQObject::Number>
{
    // The enumeration specializations name the enumerator Zero directly. As the first enumerator,
    // Zero has the value 0.
    static CustomQObject::Number construct() { return CustomQObject::Zero; }
};

template <>
struct DefaultConstructor<CustomQObject2::Number>
{
    static CustomQObject2::Number construct() { return CustomQObject2::Zero; }
};

// Each property is CONSTANT with only a READ accessor. Together the properties cover raw, shared,
// weak and tracking pointers, flat and nested lists, an enumeration, a typedef and namespaced
// types.
class AutoRegistrationObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *object READ object CONSTANT)
    Q_PROPERTY(CustomQObject *customObject READ customObject CONSTANT)
    Q_PROPERTY(QSharedPointer<CustomQObject> customObjectP READ customObjectP CONSTANT)
    Q_PROPERTY(QWeakPointer<CustomQObject> customObjectWP READ customObjectWP CONSTANT)
    Q_PROPERTY(QPointer<CustomQObject> customObjectTP READ customObjectTP CONSTANT)
    Q_PROPERTY(QList<int> listInt READ listInt CONSTANT)
    Q_PROPERTY(QList<QVariant> listVariant READ listVariant CONSTANT)
    Q_PROPERTY(QList<CustomQObject *> listObject READ listObject CONSTANT)
    Q_PROPERTY(QList<QList<int>> listListInt READ listListInt CONSTANT)
    Q_PROPERTY(QList<QList<CustomQObject *>> listListObject READ listListObject CONSTANT)
    Q_PROPERTY(CustomQObject::Number enumValue READ enumValue CONSTANT)
    Q_PROPERTY(CustomQObjectStar customObjectTypedef READ customObjectTypedef CONSTANT)
    Q_PROPERTY(SomeNamespace::NamespacedQObject *customObjectNamespaced READ
                   customObjectNamespaced CONSTANT)
    Q_PROPERTY(SomeNamespace::NamespacedNonQObject customNonQObjectNamespaced READ
                   customNonQObjectNamespaced CONSTANT)

public:
    // Each getter returns nullptr or a default-constructed value; only the declared types matter
    // to the meta-object.
    QObject *object() const { return nullptr; }
    CustomQObject *customObject() const { return nullptr; }
    QSharedPointer<CustomQObject> customObjectP() const { return {}; }
    QWeakPointer<CustomQObject> customObjectWP() const { return {}; }
    QPointer<CustomQObject> customObjectTP() const { return {}; }
    QList<int> listInt() const { return {}; }
    QList<QVariant> listVariant() const { return {}; }
    QList<CustomQObject *> listObject() const { return {}; }
    QList<QList<int>> listListInt() const { return {}; }
    QList<QList<CustomQObject *>> listListObject() const { return {}; }
    CustomQObject::Number enumValue() const { return CustomQObject::Zero; }
    CustomQObjectStar customObjectTypedef() const { return nullptr; }
    SomeNamespace::NamespacedQObject *customObjectNamespaced() const { return nullptr; }
    SomeNamespace::NamespacedNonQObject customNonQObjectNamespaced() const { return {}; }

public slots:
    // The slots mirror the property types with the second set of classes and do nothing. Their
    // parameters are unnamed.
    void objectSlot(QObject *) {}
    void customObjectSlot(CustomQObject2 *) {}
    void sharedPointerSlot(QSharedPointer<CustomQObject2>) {}
    void weakPointerSlot(QWeakPointer<CustomQObject2>) {}
    void trackingPointerSlot(QPointer<CustomQObject2>) {}
    void listIntSlot(QList<int>) {}
    void listVariantSlot(QList<QVariant>) {}
    void listCustomObjectSlot(QList<CustomQObject2 *>) {}
    void listListIntSlot(QList<QList<int>>) {}
    void listListCustomObjectSlot(QList<QList<CustomQObject2 *>>) {}
    void enumSlot(CustomQObject2::Number) {}
    void typedefSlot(CustomQObject2Star) {}
    void namespacedQObjectSlot(SomeNamespace2::NamespacedQObject2 *) {}
    void namespacedNonQObjectSlot(SomeNamespace2::NamespacedNonQObject2) {}

    // The custom types sit first, last, in the middle and side by side among int arguments. This
    // shows that registration does not depend on the position of an argument.
    void bu1(int, CustomObject3) {}
    void bu2(CustomObject4, int) {}
    void bu3(CustomObject5, CustomObject6) {}
    void bu4(CustomObject7, int, CustomObject8) {}
    void bu5(int, CustomObject9, CustomObject10) {}
    void bu6(int, CustomObject11, int) {}

    // Non-const reference parameters cover plain, container, QObject and smart-pointer types.
    void ref1(int &) {}
    void ref2(QList<int> &) {}
    void ref3(CustomQObject2 &) {}
    void ref4(QSharedPointer<CustomQObject2> &) {}

signals:
    // Only declared: the generated code supplies the body of the signal.
    void someSignal(CustomObject12);
};

#endif
