// duvev's project-generation mode:
//
//   duvev -project [-o FILE] [NAME=value ...] [DIRECTORY ...]
//
// scans the directories (the current one by default) for sources and headers
// and writes a project file that builds them into an application named after
// the current directory. Assignments on the command line go into the file.
#pragma once

#include <QtCore/qstringlist.h>

struct ProjectScan
{
    QStringList sources;    // relative to the scanned root, sorted
    QStringList headers;
};

// Looks through the directory tree below root; hidden entries and anything
// that is neither a source nor a header are left out.
ProjectScan scanProjectFiles(const QString &root, const QStringList &paths);

// The text of the project file.
QString projectFileText(const QString &target, const QStringList &assignments,
                        const ProjectScan &scan);

// One value as the project language reads it back unchanged.
QString projectLanguageWord(const QString &value);

// The whole command line, "-project" included. Writes the -o file (default:
// the current directory's name + ".pro"). Returns the exit status; errors go
// to stderr.
int runProjectMode(const QStringList &args);
