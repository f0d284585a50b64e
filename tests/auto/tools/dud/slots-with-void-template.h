// "(void)" parameter lists and a template instantiated with void.
#ifndef SLOTS_WITH_VOID_TEMPLATE_H
#define SLOTS_WITH_VOID_TEMPLATE_H

#include <QtCore/qobject.h>

template <typename T>
struct TestTemplate
{
    // This is the only member, so TestTemplate<void> is a complete type that holds a void pointer.
    T *pointer = nullptr;
};

class SlotsWithVoidTemplateTest : public QObject
{
    Q_OBJECT
public slots:
    // The (void) spelling and the empty list both appear as slots here, and again as signals
    // below.
    void dummySlot(void) {}
    void dummySlot2() {}
    // Here void is a template argument, not a parameter list.
    void anotherSlot(const TestTemplate<void> &) {}
    TestTemplate<void> mySlot() { return {}; }

signals:
    void mySignal(const TestTemplate<void> &);
    void myVoidSignal(void);
    void myVoidSignal2();
};

#endif
