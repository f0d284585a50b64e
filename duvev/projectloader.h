// Evaluates project files with our spec and turns them into Makefiles: one for
// an app or lib project, one per subproject and one over them for a subdirs
// project. Nothing is written until every project of the tree has been
// evaluated: a failed run leaves the tree as it found it.
#pragma once

#include "makefilegenerator.h"

#include "parsecache.h"
#include "parser.h"
#include "vfs.h"

#include <functional>

class ConsoleHandler;
class DUvevGlobals;

class ProjectLoader
{
public:
    ProjectLoader(DUvevGlobals *globals, ConsoleHandler *handler);

    // Both paths absolute. Reports through the handler; false on any failure.
    bool writeMakefiles(const QString &projectFile, const QString &makefilePath);

private:
    // A file the run writes once the whole tree has been evaluated.
    struct PendingFile
    {
        QString path;
        QByteArray contents;
        bool keepIfUnchanged = false;   // leave an unchanged file untouched for make
    };

    bool planMakefiles(const QString &projectFile, const QString &makefilePath);
    bool evaluate(const QString &projectFile, const QString &buildDir, ProjectValues *values);
    bool planSubdirs(const ProjectValues &values, const MakefileContext &context);
    bool planMakefile(const QString &path, const MakefileContext &context,
                      const std::function<QString()> &generate);
    bool writePending();
    // Steps between evaluation and Makefile (loadersteps.cpp): the files the
    // run writes itself, and the check of debug and release builds.
    bool planGeneratedFiles(const MakefileContext &context, ProjectValues *values);
    bool checkBuildPasses(const MakefileContext &context, const ProjectValues &values);

    DUvevGlobals *m_globals;
    ConsoleHandler *m_handler;
    ProFileCache m_cache;
    DUvevVfs m_vfs;
    DUvevParser m_parser;
    QStringList m_openProjects;     // the subdirs chain being planned, outermost first
    QList<PendingFile> m_pending;
};

// The project file a command-line name stands for: a directory means the
// project file named after it inside it, and ".pro" may be left out.
QString projectFileFor(const QString &path);
