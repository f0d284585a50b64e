#pragma once
#include <QtCore/qobject.h>

// Q_OBJECT in a comment first: the class below must still be found.
class Plain : public QObject
{
    /* a comment before it */ Q_OBJECT
};
