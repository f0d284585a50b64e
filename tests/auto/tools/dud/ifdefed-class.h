// Multi-line comments mixed with conditional compilation around a class.
#ifndef IFDEFED_CLASS_H
#define IFDEFED_CLASS_H

#include <QtCore/qobject.h>

#define IFDEFED_CLASS_ENABLED 1

/* A comment that looks like a conditional:
#if 0
*/
#if IFDEFED_CLASS_ENABLED /* a comment that spans
                             the condition's line */ && 1

class IfdefedClass : public QObject
{
    Q_OBJECT
};

/* and one that looks like its end
#endif
*/
#endif // IFDEFED_CLASS_ENABLED

#endif
