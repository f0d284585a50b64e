// Uses a QML registration macro without the header that defines it, so the
// tool only sees an unknown name where a registration was meant.
#ifndef FAULTY_REGISTRATION_H
#define FAULTY_REGISTRATION_H

#include <QtCore/qobject.h>

class FaultyRegistration : public QObject
{
    Q_OBJECT
    QML_ELEMENT
};

#endif
