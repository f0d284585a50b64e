#pragma once
#include <QtCore/qobject.h>

// In a directory whose name holds a space.
class InSpacedDir : public QObject
{
    Q_OBJECT
};
