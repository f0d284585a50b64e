/*
 * Writes a starter project file from a scan of the current directory. runProjectMode splits the
 * command line into an output name, assignments (arguments containing '=') and paths.
 * scanProjectFiles sorts the files under those paths into sources and headers by suffix, keeping
 * each path relative to the current directory. projectFileText renders TEMPLATE, TARGET,
 * INCLUDEPATH, the assignments and the HEADERS and SOURCES lists, quoting every value with
 * projectLanguageWord, and the text is saved through QSaveFile. A run that finds no source writes
 * nothing and returns 1.
 */
#include "projectgen.h"

#include "evaluator.h"

#include <QtCore/qdir.h>
#include <QtCore/qdiriterator.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qsavefile.h>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Compared against the lower-cased suffix, so "Main.CPP" counts as a source; a file with neither
// kind of suffix is dropped.
const QStringList sourceSuffixes = { u"c"_s, u"cpp"_s, u"cc"_s, u"cxx"_s, u"c++"_s };
const QStringList headerSuffixes = { u"h"_s, u"hpp"_s, u"hh"_s, u"hxx"_s, u"h++"_s };

void addFile(const QDir &root, const QFileInfo &file, ProjectScan *scan)
{
    const QString suffix = file.suffix().toLower();
    // Both a file named on the command line and one found by the directory walk end up relative to
    // root, so the same file reached both ways gives the same string and the later
    // removeDuplicates merges the two.
    const QString relative = root.relativeFilePath(file.absoluteFilePath());
    if (sourceSuffixes.contains(suffix))
        scan->sources << relative;
    else if (headerSuffixes.contains(suffix))
        scan->headers << relative;
}

QString variableLine(const QString &name, const QStringList &values)
{
    // No values write no line at all, so a project without headers simply has no HEADERS line.
    if (values.isEmpty())
        return {};
    QString line = name + " ="_L1;
    for (const QString &value : values) {
        // With two or more values each goes on its own continuation line: sources a.cpp and b.cpp
        // give "SOURCES = \", "    a.cpp \", "    b.cpp". A single value stays on one line as
        // "SOURCES = a.cpp".
        if (values.size() > 1)
            line += " \\\n   "_L1;
        line += u' ' + projectLanguageWord(value);
    }
    return line + u'\n';
}

} // namespace

QString projectLanguageWord(const QString &value)
{
    return DUvevEvaluator::quoteValue(ProString(value));
}

ProjectScan scanProjectFiles(const QString &root, const QStringList &paths)
{
    const QDir rootDir(root);
    ProjectScan scan;
    for (const QString &path : paths) {
        const QFileInfo info(rootDir.absoluteFilePath(path));
        if (info.isFile()) {
            addFile(rootDir, info, &scan);
            continue;
        }
        // Hidden files and directories (.git and the like) are not the project's.
        QDirIterator it(info.absoluteFilePath(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo file = it.nextFileInfo();
            if (file.isFile())
                addFile(rootDir, file, &scan);
        }
    }
    // Overlapping paths such as "." and "src" list a file twice; sorting first leaves
    // removeDuplicates with a sorted list, so the output order does not depend on the order of the
    // paths.
    for (QStringList *list : { &scan.sources, &scan.headers }) {
        std::sort(list->begin(), list->end());
        list->removeDuplicates();
    }
    return scan;
}

QString projectFileText(const QString &target, const QStringList &assignments,
                        const ProjectScan &scan)
{
    QString text = "# Written by duvev -project.\n\n"_L1;
    text += "TEMPLATE = app\n"_L1;
    text += "TARGET = "_L1 + projectLanguageWord(target) + u'\n';
    text += "INCLUDEPATH += .\n"_L1;
    // NAME=value, NAME+=value and the like, exactly as given.
    for (const QString &assignment : assignments) {
        // The name must start with a letter or '_' and may contain dots; the operator is =, +=,
        // -=, *= or ~=. An argument that does not match is skipped without a message.
        static const QRegularExpression form(u"^([A-Za-z_][A-Za-z0-9_.]*)\\s*([-+*~]?=)(.*)$"_s);
        const QRegularExpressionMatch match = form.match(assignment);
        if (!match.hasMatch())
            continue;
        text += match.captured(1) + u' ' + match.captured(2);
        // The trimmed rest is passed as one value: "CONFIG+=debug" becomes "CONFIG += " followed
        // by the quoted word, and "DEFINES=" gives just "DEFINES =".
        const QString value = match.captured(3).trimmed();
        if (!value.isEmpty())
            text += u' ' + projectLanguageWord(value);
        text += u'\n';
    }
    text += u'\n' + variableLine(u"HEADERS"_s, scan.headers)
            + variableLine(u"SOURCES"_s, scan.sources);
    return text;
}

int runProjectMode(const QStringList &args)
{
    QString output;
    QStringList assignments;
    QStringList paths;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        // Skipped wherever it appears, since the caller passes the whole command line.
        if (arg == "-project"_L1)
            continue;
        if (arg == "-o"_L1) {
            if (++i == args.size()) {
                fputs("duvev: Option -o needs a value.\n", stderr);
                return 1;
            }
            output = args.at(i);
        } else if (arg.startsWith(u'-')) {
            fprintf(stderr, "duvev: Unknown option %s for -project.\n",
                    arg.toLocal8Bit().constData());
            return 1;
        } else if (arg.contains(u'=')) {
            assignments << arg;
        } else {
            paths << arg;
        }
    }
    const QDir current = QDir::current();
    // Run in /src/hello, this gives the target "hello" and the default output
    // /src/hello/hello.pro; an -o value is resolved against the current directory as well.
    const QString target = current.dirName();
    const QString file = output.isEmpty() ? current.absoluteFilePath(target + ".pro"_L1)
                                          : current.absoluteFilePath(output);
    const ProjectScan scan = scanProjectFiles(current.absolutePath(),
                                              paths.isEmpty() ? QStringList(u"."_s) : paths);
    if (scan.sources.isEmpty()) {
        fprintf(stderr, "duvev: No sources found in %s.\n",
                current.absolutePath().toLocal8Bit().constData());
        return 1;
    }
    // QSaveFile writes to a temporary and renames it only on commit(), so any failure leaves an
    // existing project file as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)
        || out.write(projectFileText(target, assignments, scan).toUtf8()) < 0 || !out.commit()) {
        fprintf(stderr, "duvev: Cannot write %s: %s\n", file.toLocal8Bit().constData(),
                out.errorString().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
