// Signals declared virtual (pure, even) in a base and redeclared, plainly,
// in a subclass.
#ifndef PURE_VIRTUAL_SIGNALS_H
#define PURE_VIRTUAL_SIGNALS_H

#include <QtCore/qobject.h>

class PureVirtualSignalsTest : public QObject
{
    Q_OBJECT

signals:
    virtual void mySignal() = 0;
    void myOtherSignal();
    virtual void mySignal2(int foo) = 0;
};

class PureVirtualSignalsImpl : public PureVirtualSignalsTest
{
    Q_OBJECT

signals:
    void mySignal() override;
    void mySignal2(int foo) override;
};

#endif
