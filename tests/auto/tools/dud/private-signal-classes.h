// Private signals, and a class whose address-of operator returns null.
#ifndef PRIVATE_SIGNAL_CLASSES_H
#define PRIVATE_SIGNAL_CLASSES_H

#include <QtCore/qobject.h>
#include <QtCore/qstring.h>
#include <QtTest/qtestcase.h>

#include <memory>

// Signals whose last parameter is QPrivateSignal can only be emitted by code able to construct
// that tag, such as this class's own members.
class ClassWithPrivateSignals : public QObject
{
    Q_OBJECT
public:
    void emitPrivateSignals();

signals:
    void privateSignal1(QPrivateSignal);
    void privateSignalWith1Arg(int arg1, QPrivateSignal);
    void privateSignalWith2Args(int arg1, const QString &arg2, QPrivateSignal);
    void privateOverloadedSignal(QPrivateSignal);
    void privateOverloadedSignal(int, QPrivateSignal);
    // This overload set mixes visibility: the first overload is public and the second is private.
    void overloadedMaybePrivate();
    void overloadedMaybePrivate(int, QPrivateSignal);
};

// Emits every signal once, and the arguments 42 and "Hello" are exactly the values
// SignalConnectionTester's slots check for.
inline void ClassWithPrivateSignals::emitPrivateSignals()
{
    emit privateSignal1(QPrivateSignal());
    emit privateSignalWith1Arg(42, QPrivateSignal());
    emit privateSignalWith2Args(42, QStringLiteral("Hello"), QPrivateSignal());
    emit privateOverloadedSignal(QPrivateSignal());
    emit privateOverloadedSignal(42, QPrivateSignal());
    emit overloadedMaybePrivate();
    emit overloadedMaybePrivate(42, QPrivateSignal());
}

// Inherits the private signals without declaring any signals of its own.
class SubClassFromPrivateSignals : public ClassWithPrivateSignals
{
    Q_OBJECT
};

class SignalConnectionTester : public QObject
{
    Q_OBJECT
public:
    bool testPassed = false;

public slots:
    void testSlot() { testPassed = true; }
    // Sets testPassed only when i is 42; any other value resets it to false, even if it was true
    // before.
    void testSlotWith1Arg(int i) { testPassed = i == 42; }
    void testSlotWith2Args(int i, const QString &s) { testPassed = i == 42 && s == u"Hello"; }
};

class OverloadedAddressOperator : public QObject
{
    Q_OBJECT
public:
    // Because &obj yields null here, code that needs the real address must use std::addressof.
    OverloadedAddressOperator *operator&() { return nullptr; }

    bool testResult = false;

signals:
    void self(OverloadedAddressOperator &);

public slots:
    // Compares the received object's real address with this; if they differ, QCOMPARE returns from
    // the slot before testResult is set.
    void assertSelf(OverloadedAddressOperator &o)
    {
        QCOMPARE(static_cast<QObject *>(std::addressof(o)), static_cast<QObject *>(this));
        testResult = std::addressof(o) == this;
    }
};

#endif
