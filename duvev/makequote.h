// How a name reaches a GNU Makefile. Every file name, flag or path that comes
// from a project goes through exactly one of these, so a name with spaces,
// '$', '#', '%', '=', '\' or quotes builds like any other.
#pragma once

#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

namespace MakeQuote {

// The variables target() and prerequisite() refer to: make has no escape for
// '=' in a rule line nor for a backslash that ends a name. Every Makefile
// defines them before its first rule.
QString definitions();

// The name of a rule's target, written right before its ':': spaces, tabs,
// '#', ':' and '%' get a backslash (backslashes before them and at the end are
// doubled), '$' is doubled, '=' goes through a variable.
QString target(const QString &name);
QString targets(const QStringList &names);

// The name of a prerequisite: as target(), but make reads '%' there as it
// stands, and a trailing '\' goes through a variable.
QString prerequisite(const QString &name);
QString prerequisites(const QStringList &names);

// Whether make can name the file at all: a ';' always ends a rule's names, a
// line break the rule itself, and a name that starts with '~' stands for a
// home directory, whatever comes before it ("./" is dropped first).
bool isMakeable(const QString &name);

// Collects, while it lives, every name given to target() or prerequisite()
// that make cannot hold, so that a run can refuse the project instead of
// writing a Makefile make rejects. Not nested.
class UnmakeableNames
{
public:
    UnmakeableNames();
    ~UnmakeableNames();
    UnmakeableNames(const UnmakeableNames &) = delete;
    UnmakeableNames &operator=(const UnmakeableNames &) = delete;

    const QStringList &names() const { return m_names; }

private:
    QStringList m_names;
};

// One shell word of a recipe line: quoted for /bin/sh, then '$' doubled so
// make passes it through unexpanded.
QString word(const QString &arg);
QString words(const QStringList &args);

// One shell word in the value of a make variable that recipes expand: as
// word(), and '#' escaped so it does not start a comment.
QString variableWord(const QString &arg);
QString variableWords(const QStringList &args);

} // namespace MakeQuote
