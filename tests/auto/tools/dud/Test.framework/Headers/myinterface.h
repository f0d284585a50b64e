// An interface that lies outside the usual include path: reached either
// through -I .../Test.framework/Headers or as <Test/myinterface.h> through -F.
#ifndef MYINTERFACE_H
#define MYINTERFACE_H

#include <QtCore/qobject.h>

class MyInterface
{
public:
    virtual ~MyInterface() = default;
    virtual void interfaceFunction() = 0;
};

Q_DECLARE_INTERFACE(MyInterface, "org.qtsuites.MyInterface")

#endif
