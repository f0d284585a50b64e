// Follows the includes of a project's files to the files they name, so that
// an object depends on everything that goes into it. A name found nowhere is
// left to the compiler to report.
#pragma once

#include "scanners.h"

#include <QtCore/qhash.h>
#include <QtCore/qset.h>
#include <QtCore/qstringlist.h>

class DependencyScanner
{
public:
    // searchPath: absolute directories, in the order the compiler searches them.
    // skipped: directories whose files are not followed (absolute).
    DependencyScanner(const QStringList &searchPath, const QStringList &skipped);

    // Files the build makes before anything includes them, by file name.
    void addGenerated(const QString &fileName, const QString &path);
    QString generatedPath(const QString &fileName) const { return m_generated.value(fileName); }

    // What one file holds; a file that cannot be read holds nothing.
    const SourceScan &scan(const QString &file);

    // Every file the given one includes, directly or through the files it
    // includes, in the order first met; generated files among them.
    QStringList dependencies(const QString &file);

private:
    QString resolve(const IncludeDirective &include, const QString &fromDir) const;
    const QStringList &directDependencies(const QString &file);
    bool isSkipped(const QString &file) const;

    QStringList m_searchPath;
    QStringList m_skipped;
    QHash<QString, QString> m_generated;
    QSet<QString> m_generatedPaths;
    QHash<QString, SourceScan> m_scans;
    QHash<QString, QStringList> m_direct;
};
