/*
 * Includes its moc output with angle brackets and no space after include.
 */
#include <QtCore/qobject.h>
#include <alone.h>

namespace {
class Angled : public QObject
{
    Q_OBJECT
};
}

const QMetaObject *angledMetaObject()
{
    return &Angled::staticMetaObject;
}

#include<angled.moc>
