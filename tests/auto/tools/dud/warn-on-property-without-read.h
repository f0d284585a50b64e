// A property with no way to read it.
#ifndef WARN_ON_PROPERTY_WITHOUT_READ_H
#define WARN_ON_PROPERTY_WITHOUT_READ_H

#include <QtCore/qobject.h>

class ClassWithPropertyWithoutREAD : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int bar READ bar)
    Q_PROPERTY(int foo)
public:
    int bar() const { return 0; }
};

#endif
