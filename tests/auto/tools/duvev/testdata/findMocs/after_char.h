#pragma once
#include <QtCore/qobject.h>

// A double quote as a character literal starts no string.
inline char doubleQuote() { return '"'; }

class AfterChar : public QObject
{
    Q_OBJECT
};

inline const char *closingQuote() { return "\""; }
