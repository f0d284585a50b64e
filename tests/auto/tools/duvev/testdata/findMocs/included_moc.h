#pragma once
#include <QtCore/qobject.h>

// Its meta-object is compiled by included_moc.cpp, which includes it; linking
// it once more would define it twice.
class IncludedMoc : public QObject
{
    Q_OBJECT
};
