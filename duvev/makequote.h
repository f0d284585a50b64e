// How a name reaches a GNU Makefile. Every file name, flag or path that comes
// from a project goes through exactly one of these, so a name with spaces,
// '$', '#' or quotes builds like any other.
#pragma once

#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

namespace MakeQuote {

// A target or prerequisite name: spaces, '#', ':', '%' and '\' get a backslash,
// '$' is doubled.
QString target(const QString &name);
QString targets(const QStringList &names);

// One shell word of a recipe line: quoted for /bin/sh, then '$' doubled so
// make passes it through unexpanded.
QString word(const QString &arg);
QString words(const QStringList &args);

// One shell word in the value of a make variable that recipes expand: as
// word(), and '#' escaped so it does not start a comment.
QString variableWord(const QString &arg);
QString variableWords(const QStringList &args);

} // namespace MakeQuote
