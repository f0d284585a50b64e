/*
 * Helpers for the resource tool suite: reading a text file into lines, reading name pairs into a
 * map, and comparing generated output with expected lines. In the expected lines, marker lines
 * either skip a line or stand for a file's modification time.
 */
#include "resourcecompare.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qdebug.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

using namespace Qt::StringLiterals;

QStringList readLinesFromFile(const QString &fileName, Qt::SplitBehavior splitBehavior)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning() << "Could not open testdata file" << fileName << ":" << file.errorString();
        // On failure the empty string is split the same way: this gives one empty line under
        // KeepEmptyParts and none under SkipEmptyParts.
        return QString().split(u'\n', splitBehavior);
    }
    return QString::fromUtf8(file.readAll()).split(u'\n', splitBehavior);
}

QStringMap readExpectedFiles(const QString &fileName)
{
    QStringMap expectedFiles;
    const QStringList lines = readLinesFromFile(fileName, Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        // The first two space-separated fields form a pair; a repeated resource name keeps the
        // file from its last line.
        const QString resourceName = line.section(u' ', 0, 0, QString::SectionSkipEmpty);
        const QString actualFile = line.section(u' ', 1, 1, QString::SectionSkipEmpty);
        expectedFiles[resourceName] = actualFile;
    }
    return expectedFiles;
}

// The tool writes a file time as eight byte literals, most significant first, unpadded.
static QString timeStampBytes(const QFileInfo &file)
{
    // Example: a time of 256 ms gives 0x0,0x0,0x0,0x0,0x0,0x0,0x1,0x0, including the trailing
    // comma.
    const auto msecs = quint64(file.lastModified(QTimeZone::UTC).toMSecsSinceEpoch());
    QString text;
    for (int shift = 56; shift >= 0; shift -= 8)
        text += "0x"_L1 + QString::number((msecs >> shift) & 0xff, 16) + u',';
    return text;
}

QString doCompare(const QStringList &actual, const QStringList &expected, const QString &basePath)
{
    if (actual.size() != expected.size()) {
        return u"Length count different: actual: %1, expected: %2"_s
                .arg(actual.size()).arg(expected.size());
    }
    if (expected.isEmpty())
        return {};

    // A first expected line starting with # turns on comment mode, where any pair of # lines
    // passes whatever their text.
    const bool commentMode = expected.constFirst().startsWith(u'#');
    static constexpr auto ignoreMarker = "IGNORE:"_L1;
    static constexpr auto timeStampMarker = "TIMESTAMP:"_L1;

    QByteArray report;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QString expectedLine = expected.at(i);
        const QString &actualLine = actual.at(i);
        if (expectedLine.startsWith(ignoreMarker))
            continue;
        if (commentMode && expectedLine.startsWith(u'#') && actualLine.startsWith(u'#'))
            continue;
        // A TIMESTAMP: line names a file relative to basePath, and that file's time replaces the
        // line before comparing.
        if (expectedLine.startsWith(timeStampMarker)) {
            const QFileInfo file(basePath + u'/' + expectedLine.mid(timeStampMarker.size()));
            if (!file.isFile()) {
                report += "File " + file.absoluteFilePath().toUtf8() + " does not exist!";
                // A missing file ends the loop, so the report holds only differences found before
                // it.
                break;
            }
            expectedLine = timeStampBytes(file);
        }
        if (expectedLine != actualLine) {
            qDebug() << "LINES" << (i + 1) << "DIFFER";
            report += "\n<<<<<< actual\n" + actualLine.toUtf8() + "\n======\n"
                    + expectedLine.toUtf8() + "\n>>>>>> expected\n";
        }
    }
    return QString::fromUtf8(report);
}
