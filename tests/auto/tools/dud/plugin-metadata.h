#ifndef PLUGIN_METADATA_H
#define PLUGIN_METADATA_H

#include <QtCore/qobject.h>
#include <QtCore/qplugin.h>

// The build adds two "uri" entries to this plugin's metadata on the
// meta-object compiler's command line.
class TestPluginMetaData : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "test.meta.tags")
};

#endif
