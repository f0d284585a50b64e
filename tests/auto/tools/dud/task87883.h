// A skipped block with text that is no C++ must not disturb the tool.
#ifndef TASK87883_H
#define TASK87883_H

#include <QtCore/qobject.h>

#if 0
This is no C++ at all; the error below is skipped.
#error "never reached"
#endif

class Task87883 : public QObject
{
    Q_OBJECT
};

#endif
