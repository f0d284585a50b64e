/*
 * Reads NAME:value lines into the property table, returning false only when the file cannot be
 * opened.
 */
#include "frameworkproperties.h"

#include <QtCore/qfile.h>

bool loadFrameworkProperties(const QString &fileName, QHash<ProKey, ProString> *table)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    while (!file.atEnd()) {
        const QString line = QString::fromLocal8Bit(file.readLine()).trimmed();
        const qsizetype colon = line.indexOf(u':');
        // Lines are trimmed first. A line with no colon, or starting with one, is skipped. The
        // value is everything after the first colon, and a repeated name replaces the earlier
        // value.
        if (colon > 0)
            table->insert(ProKey(line.left(colon)), ProString(line.mid(colon + 1)));
    }
    return true;
}
