// The install, uninstall and user-defined rules of an app, lib or aux
// Makefile, from the variables an evaluated project left behind:
//
//   INSTALLS              names; for each:
//     <name>.path         where the files go, relative to the build directory
//     <name>.files        files or directories, looked up in the build directory
//                         first, then in the source directory; wildcards allowed
//     <name>.extra        a recipe line run before the files are copied
//     <name>.depends      extra targets or files made first
//     <name>.CONFIG       "executable": the files are installed executable
//   DUVEV_EXTRA_TARGETS   names; for each:
//     <name>.target       the make target (default: the name)
//     <name>.depends      extra targets or files made first
//     <name>.commands     the recipe, as make reads it
//     <name>.CONFIG       "phony": the target makes no file of its name
//   DUVEV_DUVEV           this tool, whose -install mode copies the files
#pragma once

#include "makefilegenerator.h"

QString installRules(const ProjectValues &project, const MakefileContext &context);
QString extraTargetRules(const ProjectValues &project, const MakefileContext &context);

// A subdirs project passes each of its extra targets down to every subproject.
QString subdirsExtraTargetRules(const ProjectValues &project,
                                const QList<SubProject> &subProjects,
                                const MakefileContext &context);

// The make name of a prerequisite: an extra target's name, else a file's path.
QString prerequisiteName(const ProjectValues &project, const QString &name,
                         const MakefileContext &context);
