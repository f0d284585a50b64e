/*
 * Turns a project tree into Makefiles in two phases. writeMakefiles empties the queue,
 * planMakefiles evaluates one project and either queues its Makefile or, for a subdirs template,
 * recurses through planSubdirs into each subproject; writePending writes the queue only if the
 * whole plan succeeded. One parser, cache and virtual file system serve every project of the tree,
 * while evaluate resets the directories in the shared globals for each project. m_openProjects
 * holds the chain of subdirs projects currently being planned, which is how a cycle is found.
 */
#include "projectloader.h"

#include "consolehandler.h"
#include "installs.h"
#include "makequote.h"
#include "substitutes.h"

#include "evaluator.h"
#include "globals.h"
#include "profile.h"

#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qsavefile.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

void printError(const QString &text)
{
    fprintf(stderr, "duvev: %s\n", text.toLocal8Bit().constData());
}

} // namespace

// Examples: "app", which does not exist, becomes "app.pro" if that file exists; the directory
// /src/app becomes /src/app/app.pro. The name comes from the absolute path, so "." maps to the
// real directory name. Anything else is returned as given and may not exist.
QString projectFileFor(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !path.endsWith(".pro"_L1) && QFileInfo::exists(path + ".pro"_L1))
        return path + ".pro"_L1;
    if (!info.isDir())
        return path;
    return QDir(path).filePath(QDir(info.absoluteFilePath()).dirName() + ".pro"_L1);
}

ProjectLoader::ProjectLoader(DUvevGlobals *globals, ConsoleHandler *handler)
    : m_globals(globals), m_handler(handler), m_parser(&m_cache, &m_vfs, handler)
{
}

bool ProjectLoader::evaluate(const QString &projectFile, const QString &buildDir,
                             ProjectValues *values)
{
    // The reference parsedProFile hands out is released by the deref() calls on every path that
    // follows.
    ProFile *pro = m_parser.parsedProFile(projectFile, DUvevParser::ParseComplainMissing
                                                           | DUvevParser::ParseCached);
    if (!pro)
        return false;
    if (!pro->isValid()) {
        pro->deref();
        return false;
    }

    // A subproject built in place must not inherit its parent's shadow roots.
    m_globals->shadowSourceRoot.clear();
    m_globals->shadowBuildRoot.clear();
    m_globals->setDirectories(QFileInfo(projectFile).absolutePath(), buildDir);
    // The error count is sampled before evaluation so that only errors from this project are
    // compared after it.
    const int errorsBefore = m_handler->errorCount();
    DUvevEvaluator evaluator(m_globals, &m_parser, &m_vfs, m_handler);
    evaluator.outputDirectory = buildDir;
    const auto result = evaluator.visitProFile(pro, DUvevHandler::KindProject,
                                               DUvevEvaluator::LoadBoth);
    pro->deref();
    // Some errors (an unknown function, a circular include) let evaluation
    // go on; they fail the run all the same.
    if (result != DUvevEvaluator::EvalTrue || m_handler->errorCount() != errorsBefore) {
        printError(u"Could not evaluate project file %1."_s.arg(projectFile));
        return false;
    }

    // Cleared so a reused values object holds only this project's variables. Every scope on the
    // stack is copied in turn, and a name present in several scopes is inserted once per scope,
    // the last scope visited being inserted last.
    values->variables.clear();
    for (const ProVariableMap &scope : evaluator.scopeStack) {
        for (auto it = scope.cbegin(); it != scope.cend(); ++it)
            values->variables.insert(it.key().toQString(), it.value().toQStringList());
    }
    return true;
}

bool ProjectLoader::writeMakefiles(const QString &projectFile, const QString &makefilePath)
{
    if (!QFileInfo(projectFile).isFile()) {
        printError(u"Cannot find project file %1."_s.arg(projectFile));
        return false;
    }
    // Empties a queue left over from an earlier call; writing only starts when planning has
    // succeeded.
    m_pending.clear();
    return planMakefiles(projectFile, makefilePath) && writePending();
}

bool ProjectLoader::planMakefiles(const QString &projectFile, const QString &makefilePath)
{
    const QFileInfo makefile(makefilePath);
    MakefileContext context;
    // The build directory and Makefile name come from makefilePath, the source directory from the
    // cleaned absolute project path.
    context.projectFile = QDir::cleanPath(QFileInfo(projectFile).absoluteFilePath());
    context.sourceDir = QFileInfo(context.projectFile).path();
    context.buildDir = QDir::cleanPath(makefile.absolutePath());
    context.makefileName = makefile.fileName();

    ProjectValues values;
    // planGeneratedFiles runs for every project, subdirs projects included, before the template is
    // looked at.
    if (!evaluate(context.projectFile, context.buildDir, &values)
        || !planGeneratedFiles(context, &values)) {
        return false;
    }

    if (values.first(u"TEMPLATE"_s) != "subdirs"_L1) {
        return planMakefile(makefilePath, context,
                            [&] { return generateMakefile(values, context); });
    }
    // The canonical path resolves symlinks, so two routes to the same file are seen as one. With
    // a.pro listing b and b.pro listing a, the chain is [a, b] when a comes up again, and the
    // message reads "a -> b -> a".
    const QString canonical = QFileInfo(context.projectFile).canonicalFilePath();
    if (m_openProjects.contains(canonical)) {
        const QStringList cycle = m_openProjects.mid(m_openProjects.indexOf(canonical))
                                  << canonical;
        printError(u"The subprojects form a cycle: %1."_s.arg(cycle.join(" -> "_L1)));
        return false;
    }
    // Only subdirs projects recurse, so only they enter the chain; removeLast runs whatever
    // planSubdirs returns, keeping the chain equal to the current path.
    m_openProjects << canonical;
    const bool ok = planSubdirs(values, context);
    m_openProjects.removeLast();
    return ok;
}

bool ProjectLoader::planSubdirs(const ProjectValues &values, const MakefileContext &context)
{
    QList<SubProject> subProjects;
    for (const QString &entry : values.values(u"SUBDIRS"_s)) {
        // An entry is a directory, a project file, or a name whose .file or
        // .subdir says which.
        QString path = entry;
        // A ".file" value wins over ".subdir"; without either, the entry itself is the path,
        // resolved against this project's source directory.
        if (!values.first(entry + ".file"_L1).isEmpty())
            path = values.first(entry + ".file"_L1);
        else if (!values.first(entry + ".subdir"_L1).isEmpty())
            path = values.first(entry + ".subdir"_L1);
        const QString absolute = QDir::cleanPath(QDir(context.sourceDir).absoluteFilePath(path));
        const QString subProjectFile = projectFileFor(absolute);
        const QString subSourceDir = QFileInfo(subProjectFile).path();
        if (!QFileInfo(subProjectFile).isFile()) {
            printError(u"Cannot find project file %1, listed in SUBDIRS of %2."_s.arg(
                    subProjectFile, context.projectFile));
            return false;
        }

        SubProject sub;
        sub.name = entry;
        // A subproject outside the source tree still builds inside this build
        // tree, in a directory named after its entry.
        QString relativeDir = QDir(context.sourceDir).relativeFilePath(subSourceDir);
        if (relativeDir == ".."_L1 || relativeDir.startsWith("../"_L1)
            || QDir::isAbsolutePath(relativeDir)) {
            // An entry "../lib" gives ".._lib" after the '/' replacement and "___lib" after the
            // '.' replacement, so the subproject builds in buildDir/___lib.
            relativeDir = QString(entry).replace(u'/', u'_').replace(u'.', u'_');
        }
        sub.buildDir = QDir::cleanPath(context.buildDir + u'/' + relativeDir);
        sub.depends = values.values(entry + ".depends"_L1);
        // Each subproject is planned depth first, so its Makefiles are queued before this
        // project's own, which is queued after the loop.
        if (!planMakefiles(subProjectFile, sub.buildDir + u'/' + sub.makefileName))
            return false;
        subProjects << sub;
    }
    // An ordered tree builds each subproject after the one listed before it,
    // under make -j too.
    if (values.values(u"CONFIG"_s).contains("ordered"_L1)) {
        // SUBDIRS = a b c with CONFIG ordered makes b depend on a and c on b; a dependency already
        // listed is not added twice.
        for (qsizetype i = 1; i < subProjects.size(); ++i) {
            if (!subProjects[i].depends.contains(subProjects.at(i - 1).name))
                subProjects[i].depends << subProjects.at(i - 1).name;
        }
    }
    // The generator runs inside planMakefile, while that method's collector is alive, so names
    // quoted while building the subdirs rules are checked too.
    return planMakefile(context.buildDir + u'/' + context.makefileName, context, [&] {
        return generateSubdirsMakefile(subProjects, context)
                + subdirsExtraTargetRules(values, subProjects, context);
    });
}

// Queues a Makefile, unless it would name a file that make cannot hold.
bool ProjectLoader::planMakefile(const QString &path, const MakefileContext &context,
                                 const std::function<QString()> &generate)
{
    QString text;
    QStringList unmakeable;
    {
        // The collector records names only while it lives, so generate() must run inside this
        // block, and its list is copied out before the closing brace destroys it.
        const MakeQuote::UnmakeableNames collector;
        text = generate();
        unmakeable = collector.names();
    }
    if (!unmakeable.isEmpty()) {
        // Every such name is reported, not only the first, and nothing is queued for this
        // Makefile.
        for (const QString &name : std::as_const(unmakeable)) {
            printError(u"%1: make cannot name the file '%2': a ';' or a line break "
                       "ends a make rule, and a leading '~' names a home directory. "
                       "Rename the file."_s.arg(context.projectFile, name));
        }
        return false;
    }
    // Queued with keepIfUnchanged false, so a Makefile is always rewritten.
    m_pending.append({ path, text.toLocal8Bit(), false });
    return true;
}

bool ProjectLoader::writePending()
{
    // Files are written in queue order, and the first failure ends the loop with false.
    for (const PendingFile &file : std::as_const(m_pending)) {
        QString error;
        if (file.keepIfUnchanged) {
            // writeIfChanged supplies its own message through error, which is printed as it is.
            if (!writeIfChanged(file.path, file.contents, &error)) {
                printError(error);
                return false;
            }
            continue;
        }
        const QString dir = QFileInfo(file.path).absolutePath();
        // A subproject's build directory may not exist yet, so the whole path is created first.
        if (!QDir().mkpath(dir)) {
            printError(u"Cannot create directory %1."_s.arg(dir));
            return false;
        }
        // QSaveFile replaces the file only on a successful commit(), so a failed write leaves any
        // earlier file in place.
        QSaveFile out(file.path);
        if (!out.open(QIODevice::WriteOnly) || out.write(file.contents) < 0 || !out.commit()) {
            printError(u"Cannot write %1: %2"_s.arg(file.path, out.errorString()));
            return false;
        }
    }
    return true;
}
