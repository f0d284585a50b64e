// Properties backed by the framework's bindable property types.
#ifndef BINDABLE_PROPERTIES_H
#define BINDABLE_PROPERTIES_H

#include <QtCore/qobject.h>
#include <QtCore/qproperty.h>

// Only publicProperty and privateExposedProperty are named by a Q_PROPERTY. notExposed,
// protectedProperty and privateProperty are QProperty members that the meta-object does not list.
class ClassWithQPropertyMembers : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int publicProperty MEMBER publicProperty BINDABLE bindablePublicProperty
                   NOTIFY publicPropertyChanged)
    Q_PROPERTY(int privateExposedProperty MEMBER privateExposedProperty)

public:
    // The QBindable wraps the member itself, so bindings set through it act on publicProperty
    // directly.
    QBindable<int> bindablePublicProperty() { return QBindable<int>(&publicProperty); }

signals:
    void publicPropertyChanged();

public:
    // Writes that change the value call publicPropertyChanged, which the NOTIFY above names as
    // well.
    Q_OBJECT_BINDABLE_PROPERTY(ClassWithQPropertyMembers, int, publicProperty,
                               &ClassWithQPropertyMembers::publicPropertyChanged)
    QProperty<int> notExposed;

protected:
    QProperty<int> protectedProperty;

private:
    QProperty<int> privateProperty;
    QProperty<int> privateExposedProperty;
};

class ClassWithPrivateQPropertyShim : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int testProperty READ testProperty WRITE setTestProperty BINDABLE
                   bindableTestProperty NOTIFY testPropertyChanged)
    Q_PROPERTY(int testProperty2 READ testProperty2 WRITE setTestProperty2 BINDABLE
                   bindableTestProperty2)

public:
    // Keeps the bindable state outside the QObject. It owns its binding storage and keeps owner
    // only to emit signals on it.
    struct Private
    {
        explicit Private(ClassWithPrivateQPropertyShim *owner) : owner(owner) { }

        QBindingStorage bindingStorage;
        ClassWithPrivateQPropertyShim *owner;

        // Bindings and observers of the bindable property below live in this
        // structure's own storage, not in a QObject's.
        friend const QBindingStorage *qGetBindingStorage(const Private *o)
        {
            return &o->bindingStorage;
        }
        friend QBindingStorage *qGetBindingStorage(Private *o) { return &o->bindingStorage; }

        // The bindable property calls this when its value changes, and it forwards the change as
        // the owner's testPropertyChanged.
        void onTestPropertyChanged() { emit owner->testPropertyChanged(); }
        Q_OBJECT_BINDABLE_PROPERTY(Private, int, testProperty, &Private::onTestPropertyChanged)
        QProperty<int> testProperty2;
    };
    // priv is built from this while the enclosing object is being constructed, and Private only
    // stores the pointer.
    Private priv{this};

    int testProperty() const { return priv.testProperty; }
    void setTestProperty(int value) { priv.testProperty = value; }
    QBindable<int> bindableTestProperty() { return QBindable<int>(&priv.testProperty); }

    int testProperty2() const { return priv.testProperty2; }
    // testProperty2 is a plain QProperty, so no signal is tied to a change of its value.
    void setTestProperty2(int value) { priv.testProperty2 = value; }
    QBindable<int> bindableTestProperty2() { return QBindable<int>(&priv.testProperty2); }

signals:
    void testPropertyChanged();
    void lazyTestPropertyChanged();
};

// READ default and WRITE default let the generated accessors go through scoreBindable, and the
// score starts at 4.
class BindableOnly : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int score BINDABLE scoreBindable READ default WRITE default)

public:
    QBindable<int> scoreBindable() { return QBindable<int>(&m_score); }

private:
    QProperty<int> m_score{4};
};

// Same as BindableOnly, with a NOTIFY signal added to the declaration.
class BindableAndNotifyable : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int score BINDABLE scoreBindable NOTIFY scoreChanged READ default WRITE default)

public:
    QBindable<int> scoreBindable() { return QBindable<int>(&m_score); }

signals:
    void scoreChanged();

private:
    QProperty<int> m_score{4};
};

#endif
