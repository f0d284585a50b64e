// Lines joined by backslash-newlines: a continued comment hides buggy(), a
// continued macro definition declares works().
#ifndef BACKSLASH_NEWLINES_H
#define BACKSLASH_NEWLINES_H

#include <QtCore/qobject.h>

#define WORKS_SLOT \
    void works() \
    {}

class BackslashNewlines : public QObject
{
    Q_OBJECT
public slots:
    WORKS_SLOT
// the next line continues this comment \
    void buggy() {}
};

#endif
