// The interface header is only reachable as a framework: <Test/...> resolves
// to Test.framework/Headers when the framework search path is given.
#ifndef INTERFACE_FROM_FRAMEWORK_H
#define INTERFACE_FROM_FRAMEWORK_H

#include <QtCore/qobject.h>
#include <Test/myinterface.h>

class TestComponent : public QObject, public MyInterface
{
    Q_OBJECT
    Q_INTERFACES(MyInterface)
};

#endif
