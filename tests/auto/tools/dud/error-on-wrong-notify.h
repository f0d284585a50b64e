// The NOTIFY names a function the tool takes for a signal of some base class,
// but fooChanged exists nowhere, so the generated code cannot compile.
#ifndef ERROR_ON_WRONG_NOTIFY_H
#define ERROR_ON_WRONG_NOTIFY_H

#include <QtCore/qobject.h>

class ClassWithWrongNotify : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int foo READ foo WRITE setFoo NOTIFY fooChanged)
public:
    int foo() const { return m_foo; }
    void setFoo(int foo) { m_foo = foo; }

private:
    int m_foo = 0;
};

#endif
