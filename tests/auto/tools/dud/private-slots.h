/*
 * Registers a slot whose body lives in a separate private class reached through the d pointer,
 * next to a private invokable. The owner allocates that object and deletes it.
 */
#ifndef PRIVATE_SLOTS_H
#define PRIVATE_SLOTS_H

#include <QtCore/qobject.h>

class TestQPrivateSlotsPrivate
{
public:
    void _q_privateslot() {}
};

class TestQPrivateSlots : public QObject
{
    Q_OBJECT
public:
    TestQPrivateSlots() : d(new TestQPrivateSlotsPrivate) { }
    ~TestQPrivateSlots() override { delete d; }

private:
    Q_DISABLE_COPY_MOVE(TestQPrivateSlots)
    Q_INVOKABLE void method1() {}
    Q_PRIVATE_SLOT(d, void _q_privateslot())

    TestQPrivateSlotsPrivate *d;
};

#endif
