// The smallest loadable plugin: ExitHelper only asks it for its instance.
#include <QtCore/QObject>
#include <QtCore/QtPlugin>

class ExitHelperFixturePlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qtsuites.ExitHelperFixturePlugin")
};

#include "ExitHelperFixturePlugin.moc"
