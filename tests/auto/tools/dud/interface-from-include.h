// The interface header is only reachable through the include path.
#ifndef INTERFACE_FROM_INCLUDE_H
#define INTERFACE_FROM_INCLUDE_H

#include <QtCore/qobject.h>
#include "myinterface.h"

class DirInIncludePath : public QObject, public MyInterface
{
    Q_OBJECT
    Q_INTERFACES(MyInterface)
};

#endif
