#pragma once
#include <QtCore/qobject.h>

// The macro's name is split over two lines joined by a backslash.
class Joined : public QObject
{
    Q_OB\
JECT
};
