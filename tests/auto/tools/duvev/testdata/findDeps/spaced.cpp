/*
 * Includes its moc output with extra spaces around the directive, and includes common.h directly.
 */
#include <QtCore/qobject.h>
#include "common.h"

namespace {
class Spaced : public QObject
{
    Q_OBJECT
};
}

const QMetaObject *spacedMetaObject()
{
    return &Spaced::staticMetaObject;
}

#   include    "spaced.moc"
