#ifndef RESOURCECOMPARE_H
#define RESOURCECOMPARE_H

#include <QtCore/qmap.h>
#include <QtCore/qmetatype.h>
#include <QtCore/qnamespace.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

// Resource paths mapped to the files they were made from, sorted by resource path.
using QStringMap = QMap<QString, QString>;
Q_DECLARE_METATYPE(QStringMap)

// The lines of a test-data file; a file that cannot be opened only warns and reads as empty.
QStringList readLinesFromFile(const QString &fileName, Qt::SplitBehavior splitBehavior);

// One "resourcePath filePath" pair per line; later keys replace earlier ones.
QStringMap readExpectedFiles(const QString &fileName);

// Compares tool output with an expected file. Expected lines starting with "IGNORE:"
// match anything; "TIMESTAMP:path" stands for the modification time of basePath/path
// as the tool prints it; when the first expected line is a '#' comment, lines that
// are comments on both sides are skipped. Returns an empty string on a match,
// otherwise a report of every differing line.
QString doCompare(const QStringList &actual, const QStringList &expected, const QString &basePath);

#endif // RESOURCECOMPARE_H
