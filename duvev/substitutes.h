// Files the tool run itself writes from templates, without make:
//
//   DUVEV_SUBSTITUTES     names; each is either an input file whose name ends
//                         in ".in" (the output drops it), or a name with
//     <name>.input        the template, relative to the source directory
//     <name>.output       the file written, relative to the build directory
//     <name>.CONFIG       "verbatim": copy the input byte for byte
//
// In a template, $$NAME and $${NAME} stand for the project's values of NAME,
// joined by spaces; $$$$ is a plain "$$". An output whose text is unchanged
// is not touched, so make sees no new file.
#pragma once

#include "makefilegenerator.h"

// The text of a template with the project's values put in.
QString substituteValues(const QString &text, const ProjectValues &project);

struct SubstituteOutput
{
    QString path;   // absolute
    QByteArray contents;
};

// What every substitute would write, without writing anything. False, with
// *error set, on the first that fails.
bool substituteOutputs(const ProjectValues &project, const MakefileContext &context,
                       QList<SubstituteOutput> *outputs, QString *error);

// Writes a file unless it already holds the contents, making its directory.
bool writeIfChanged(const QString &path, const QByteArray &contents, QString *error);

