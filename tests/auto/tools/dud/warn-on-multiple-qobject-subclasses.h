// Bar derives from two QObject subclasses, which the object model cannot
// represent; QWindow is found relative to the QtGui header directory.
#ifndef WARN_ON_MULTIPLE_QOBJECT_SUBCLASSES_H
#define WARN_ON_MULTIPLE_QOBJECT_SUBCLASSES_H

#include <qwindow.h>

class Foo : public QObject
{
    Q_OBJECT
public:
};

class Bar : public QWindow, public Foo
{
    Q_OBJECT
public:
};

#endif
