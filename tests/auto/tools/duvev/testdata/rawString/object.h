#pragma once
#include <QtCore/qobject.h>

// A backslash ends no raw string's quote, so the comment opener after it is a
// string of its own. The meta-object compiler reads this file too: what it
// cannot take (an odd number of quotes in a raw string) is left out here.
inline const char *directory() { return R"(C:\)"; } inline const char *opener() { return "/*"; }

inline const char *delimited()
{
    return R"delim(
#include "does_not_exist.h"
Q_OBJECT "" )"" // still inside
)delim";
}

class RawObject : public QObject
{
    Q_OBJECT
};

// */
