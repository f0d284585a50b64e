// The framework's installation properties that projects read with
// $$[QT_INSTALL_HEADERS] and the like, from the NAME:value file written beside
// our spec when duvev was built.
#pragma once

#include "proitems.h"

#include <QtCore/qhash.h>

// Adds each NAME:value line of the file to the table as it stands. Unlike the
// library's parseProperties, it derives no NAME/get or NAME/src entries: those
// would point the feature search into the framework's own directories.
// False when the file cannot be read.
bool loadFrameworkProperties(const QString &fileName, QHash<ProKey, ProString> *table);
