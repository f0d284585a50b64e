#pragma once
#include <QtCore/qobject.h>

// A comment opener in a string literal opens no comment.
inline const char *commentOpener() { return "/*"; }

class AfterString : public QObject
{
    Q_OBJECT
};

// */
