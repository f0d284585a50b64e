// What duvev reads out of a C or C++ file without compiling it: whether the
// meta-object compiler has work in it, and which files it includes. Comments,
// string and character literals (raw ones too) are skipped, and lines joined
// by a backslash count as one.
#pragma once

#include <QtCore/qbytearrayview.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

struct IncludeDirective
{
    QString name;           // as written between the quotes or brackets
    bool system = false;    // <name> rather than "name"

    friend bool operator==(const IncludeDirective &, const IncludeDirective &) = default;
};

struct SourceScan
{
    // Q_OBJECT, Q_GADGET, Q_NAMESPACE or one of their export forms.
    bool hasMetaObjectMacro = false;
    QList<IncludeDirective> includes;   // in the order they appear
};

SourceScan scanSource(QByteArrayView text);
