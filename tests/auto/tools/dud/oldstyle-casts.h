// The generated code of this class must compile without a single
// -Wold-style-cast diagnostic.
#ifndef OLDSTYLE_CASTS_H
#define OLDSTYLE_CASTS_H

#include <QtCore/qobject.h>

class OldStyleCast : public QObject
{
    Q_OBJECT
public:

public slots:
    void foo() {}
    int bar(int, int *, const int *, volatile int *, const int *volatile *) { return 0; }
    void slot(int, QObject *) {}
};

#endif
