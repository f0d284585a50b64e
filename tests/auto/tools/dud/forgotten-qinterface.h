// Test implements MyInterface but never names it in Q_INTERFACES; the QtCore
// headers are found relative to the QtCore header directory.
#ifndef FORGOTTEN_QINTERFACE_H
#define FORGOTTEN_QINTERFACE_H

#include <qobject.h>

class MyInterface
{
public:
    virtual ~MyInterface() = default;
};

Q_DECLARE_INTERFACE(MyInterface, "org.qtsuites.MyInterface")

class Test : public QObject, public MyInterface
{
    Q_OBJECT
public:
};

#endif
