/*
 * Splits its moc include with comments between the hash, the directive and the file name, and
 * pulls in indirect.h.
 */
#include <QtCore/qobject.h>
#include "indirect.h"

namespace {
class Commented : public QObject
{
    Q_OBJECT
};
}

const QMetaObject *commentedMetaObject()
{
    return &Commented::staticMetaObject;
}

# /* a comment */ include /* another */ "commented.moc"
