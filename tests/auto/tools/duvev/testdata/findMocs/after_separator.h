#pragma once
#include <QtCore/qobject.h>

// The quote of a digit separator starts no character literal.
inline constexpr int thousand = 1'000;

class AfterSeparator : public QObject
{
    Q_OBJECT
};

inline char singleQuote() { return '\''; }
