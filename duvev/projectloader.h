// Evaluates project files with our spec and turns them into Makefiles: one for
// an app or lib project, one per subproject and one over them for a subdirs
// project.
#pragma once

#include "makefilegenerator.h"

#include "parsecache.h"
#include "parser.h"
#include "vfs.h"

class ConsoleHandler;
class DUvevGlobals;

class ProjectLoader
{
public:
    ProjectLoader(DUvevGlobals *globals, ConsoleHandler *handler);

    // Both paths absolute. Reports through the handler; false on any failure.
    bool writeMakefiles(const QString &projectFile, const QString &makefilePath);

private:
    bool evaluate(const QString &projectFile, const QString &buildDir, ProjectValues *values);
    bool writeSubdirs(const ProjectValues &values, const MakefileContext &context);
    bool writeFile(const QString &path, const QString &contents);
    // Steps between evaluation and Makefile (loadersteps.cpp): the files the
    // run writes itself, and the check of debug and release builds.
    bool writeGeneratedFiles(const MakefileContext &context, ProjectValues *values);
    bool checkBuildPasses(const MakefileContext &context, const ProjectValues &values);

    DUvevGlobals *m_globals;
    ConsoleHandler *m_handler;
    ProFileCache m_cache;
    DUvevVfs m_vfs;
    DUvevParser m_parser;
};

// The project file a command-line name stands for: a directory means the
// project file named after it inside it, and ".pro" may be left out.
QString projectFileFor(const QString &path);
