/*
 * Lists the files each source reaches through its includes, resolving each name to a file and
 * caching per-file results. The constructor cleans the skipped and search directories. It keeps
 * search directories in order, drops duplicates, and drops any that lie inside a skipped one. scan
 * reads a file once and keeps what scanSource found. directDependencies resolves those includes
 * once, and dependencies walks them breadth-first. Because direct results are cached on first use,
 * files must be registered with addGenerated before dependencies is asked about anything that
 * includes them.
 */
#include "dependencies.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

using namespace Qt::StringLiterals;

DependencyScanner::DependencyScanner(const QStringList &searchPath, const QStringList &skipped)
{
    for (const QString &dir : skipped)
        m_skipped << QDir::cleanPath(dir);
    for (const QString &dir : searchPath) {
        const QString clean = QDir::cleanPath(dir);
        if (!isSkipped(clean) && !m_searchPath.contains(clean))
            m_searchPath << clean;
    }
}

void DependencyScanner::addGenerated(const QString &fileName, const QString &path)
{
    m_generated.insert(fileName, path);
    m_generatedPaths.insert(path);
}

bool DependencyScanner::isSkipped(const QString &file) const
{
    for (const QString &dir : m_skipped) {
        // The added slash keeps a skipped /src/lib from also skipping /src/library.
        if (file == dir || file.startsWith(dir + u'/'))
            return true;
    }
    return false;
}

const SourceScan &DependencyScanner::scan(const QString &file)
{
    auto it = m_scans.find(file);
    if (it == m_scans.end()) {
        QFile in(file);
        SourceScan found;
        if (in.open(QIODevice::ReadOnly))
            found = scanSource(in.readAll());
        // An unreadable file is cached with an empty scan, so it is not opened again.
        it = m_scans.insert(file, found);
    }
    return *it;
}

// A quoted name is looked for beside the including file first, as the
// compiler does; then both kinds along the search path.
QString DependencyScanner::resolve(const IncludeDirective &include, const QString &fromDir) const
{
    // Generated files match on the bare file name: both "gen/ui_form.h" and "ui_form.h" give the
    // path registered for "ui_form.h", ahead of any search.
    const QString generated = m_generated.value(QFileInfo(include.name).fileName());
    if (!generated.isEmpty())
        return generated;
    if (QDir::isAbsolutePath(include.name))
        return QFileInfo(include.name).isFile() ? QDir::cleanPath(include.name) : QString();
    QStringList dirs = m_searchPath;
    if (!include.system)
        dirs.prepend(fromDir);
    for (const QString &dir : std::as_const(dirs)) {
        const QString candidate = QDir::cleanPath(dir + u'/' + include.name);
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

const QStringList &DependencyScanner::directDependencies(const QString &file)
{
    auto it = m_direct.find(file);
    if (it != m_direct.end())
        return *it;
    QStringList found;
    const QString dir = QFileInfo(file).path();
    for (const IncludeDirective &include : scan(file).includes) {
        const QString path = resolve(include, dir);
        // Unresolved names are dropped and left for the compiler; files in skipped directories and
        // repeats are dropped too.
        if (!path.isEmpty() && !isSkipped(path) && !found.contains(path))
            found << path;
    }
    return *m_direct.insert(file, found);
}

QStringList DependencyScanner::dependencies(const QString &file)
{
    QStringList all;
    // The starting file is seen from the outset, so an include cycle back to it does not list it.
    QSet<QString> seen{ file };
    QStringList pending{ file };
    while (!pending.isEmpty()) {
        // Taking from the front makes the walk breadth-first, so direct includes come before the
        // includes they pull in.
        const QString next = pending.takeFirst();
        // Generated files do not exist yet: they are made, not read.
        if (next != file && m_generatedPaths.contains(next))
            continue;
        for (const QString &dependency : directDependencies(next)) {
            if (seen.contains(dependency))
                continue;
            seen.insert(dependency);
            all << dependency;
            pending << dependency;
        }
    }
    return all;
}
