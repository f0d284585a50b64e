// Every line of this header ends with a carriage return and a line feed.
#ifndef WIN_NEWLINES_H
#define WIN_NEWLINES_H

#include <QtCore/qobject.h>

class WinNewlines : public QObject
{
    Q_OBJECT
public slots:
    void testSlot() {}
};

#endif
