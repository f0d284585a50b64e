/*
 * Separates the hash, the directive and the file name of its moc include with tabs.
 */
#include <QtCore/qobject.h>


namespace {
class Tabbed : public QObject
{
    Q_OBJECT
};
}

const QMetaObject *tabbedMetaObject()
{
    return &Tabbed::staticMetaObject;
}

	#	include	"tabbed.moc"
