#include "projectloader.h"

#include "consolehandler.h"
#include "installs.h"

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
    if (!QFileInfo(projectFile).isFile()) {
        printError(u"Cannot find project file %1."_s.arg(projectFile));
        return false;
    }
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
    DUvevEvaluator evaluator(m_globals, &m_parser, &m_vfs, m_handler);
    evaluator.outputDirectory = buildDir;
    const auto result = evaluator.visitProFile(pro, DUvevHandler::KindProject,
                                               DUvevEvaluator::LoadBoth);
    pro->deref();
    if (result != DUvevEvaluator::EvalTrue || m_handler->hadParseError()) {
        printError(u"Could not evaluate project file %1."_s.arg(projectFile));
        return false;
    }

    values->variables.clear();
    for (const ProVariableMap &scope : evaluator.scopeStack) {
        for (auto it = scope.cbegin(); it != scope.cend(); ++it)
            values->variables.insert(it.key().toQString(), it.value().toQStringList());
    }
    return true;
}

bool ProjectLoader::writeMakefiles(const QString &projectFile, const QString &makefilePath)
{
    const QFileInfo makefile(makefilePath);
    MakefileContext context;
    context.projectFile = QDir::cleanPath(QFileInfo(projectFile).absoluteFilePath());
    context.sourceDir = QFileInfo(context.projectFile).path();
    context.buildDir = QDir::cleanPath(makefile.absolutePath());
    context.makefileName = makefile.fileName();

    if (!QDir().mkpath(context.buildDir)) {
        printError(u"Cannot create directory %1."_s.arg(context.buildDir));
        return false;
    }
    ProjectValues values;
    if (!evaluate(context.projectFile, context.buildDir, &values)
        || !writeGeneratedFiles(context, &values)) {
        return false;
    }

    if (values.first(u"TEMPLATE"_s) == "subdirs"_L1)
        return writeSubdirs(values, context);
    return writeFile(makefilePath, generateMakefile(values, context));
}

bool ProjectLoader::writeSubdirs(const ProjectValues &values, const MakefileContext &context)
{
    QList<SubProject> subProjects;
    for (const QString &entry : values.values(u"SUBDIRS"_s)) {
        // An entry is a directory, a project file, or a name whose .file or
        // .subdir says which.
        QString path = entry;
        if (!values.first(entry + ".file"_L1).isEmpty())
            path = values.first(entry + ".file"_L1);
        else if (!values.first(entry + ".subdir"_L1).isEmpty())
            path = values.first(entry + ".subdir"_L1);
        const QString absolute = QDir::cleanPath(QDir(context.sourceDir).absoluteFilePath(path));
        const QString subProjectFile = projectFileFor(absolute);
        const QString subSourceDir = QFileInfo(subProjectFile).path();

        SubProject sub;
        sub.name = entry;
        // A subproject outside the source tree still builds inside this build
        // tree, in a directory named after its entry.
        QString relativeDir = QDir(context.sourceDir).relativeFilePath(subSourceDir);
        if (relativeDir == ".."_L1 || relativeDir.startsWith("../"_L1)
            || QDir::isAbsolutePath(relativeDir)) {
            relativeDir = QString(entry).replace(u'/', u'_').replace(u'.', u'_');
        }
        sub.buildDir = QDir::cleanPath(context.buildDir + u'/' + relativeDir);
        sub.depends = values.values(entry + ".depends"_L1);
        if (!writeMakefiles(subProjectFile, sub.buildDir + u'/' + sub.makefileName))
            return false;
        subProjects << sub;
    }
    return writeFile(context.buildDir + u'/' + context.makefileName,
                     generateSubdirsMakefile(subProjects, context)
                             + subdirsExtraTargetRules(values, subProjects, context));
}

bool ProjectLoader::writeFile(const QString &path, const QString &contents)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents.toLocal8Bit()) < 0
        || !file.commit()) {
        printError(u"Cannot write %1: %2"_s.arg(path, file.errorString()));
        return false;
    }
    return true;
}
