// The files a project compiles and what each object depends on. Beside the
// project's own sources these are the files the framework's compilers make:
// the meta-object compiler's output for every header and source that needs
// it, the resource compiler's for every resource collection and the
// user-interface compiler's header for every form.
//
// Variables read, besides those makefilegenerator.h lists:
//   DUVEV_MOC, DUVEV_RCC, DUVEV_UIC   the compilers; empty means the project uses none
//   MOC_DIR, RCC_DIR, UI_DIR          where their output goes, relative to the build directory
//   FORMS                  forms for the user-interface compiler (ui_<name>.h)
//   DUVEV_RESOURCES        resource collection files (.qrc) to compile
//   DEPENDPATH             more directories to find included files in
//   DUVEV_DEPEND_SKIP      directories whose files are not followed
#pragma once

#include "makefilegenerator.h"

#include <functional>

struct CompiledSource
{
    QString path;           // as make reaches it
    QStringList depends;    // as make reaches them, the source first
};

struct SourcePlan
{
    QList<CompiledSource> sources;  // the project's own, then generated ones
    QStringList includeDirs;        // where included generated files lie
    QStringList cleanFiles;         // every generated file
    QString rules;                  // the compilers' variables and the rules that run them
};

// Turns an absolute path into the name make uses for it.
using MakePath = std::function<QString(const QString &)>;

SourcePlan planSources(const ProjectValues &project, const MakefileContext &context,
                       const MakePath &makePath);
