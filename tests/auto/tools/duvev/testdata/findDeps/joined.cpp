#include <QtCore/qobject.h>


namespace {
class Joined : public QObject
{
    Q_OBJECT
};
}

const QMetaObject *joinedMetaObject()
{
    return &Joined::staticMetaObject;
}

#\
include "joined.moc"
