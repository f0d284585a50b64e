// Writes GNU Makefiles from the variables an evaluated project left behind.
// The generator never evaluates: what a template or a CONFIG word means is
// decided by our feature files, which leave their results in the variables
// listed below. Every value is one word: one file name, one flag.
//
//   TEMPLATE                      app, lib or subdirs
//   DUVEV_PRODUCT                 app, shlib or staticlib: which link rule
//   DUVEV_TARGET_DIR              directory of the product (DESTDIR, resolved)
//   DUVEV_TARGET_FILE             file name of the product in that directory
//   DUVEV_TARGET_LINKS            symbolic links to the product, in that directory
//   SOURCES, HEADERS              relative to the project's directory
//   OBJECTS_DIR                   relative to the build directory
//   INCLUDEPATH                   relative to the project's directory
//   DEFINES, LIBS                 -D is added to DEFINES; LIBS go as they are
//   DUVEV_CC, DUVEV_CXX, DUVEV_LINK, DUVEV_LINK_SHLIB, DUVEV_AR
//   DUVEV_CFLAGS, DUVEV_CXXFLAGS, DUVEV_LFLAGS, DUVEV_LFLAGS_SHLIB
//   DUVEV_CLEAN, DUVEV_DISTCLEAN  extra files for clean and distclean
//   INSTALLS, DUVEV_EXTRA_TARGETS see installs.h
#pragma once

#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

struct ProjectValues
{
    QHash<QString, QStringList> variables;

    QStringList values(const QString &name) const { return variables.value(name); }
    QString first(const QString &name) const
    {
        const QStringList list = variables.value(name);
        return list.isEmpty() ? QString() : list.first();
    }
};

// Where a Makefile is written and what it was made from; all paths absolute.
struct MakefileContext
{
    QString projectFile;
    QString sourceDir;
    QString buildDir;
    QString makefileName = QStringLiteral("Makefile");
};

// One subproject of a subdirs project, as its own Makefile is written.
struct SubProject
{
    QString name;           // the SUBDIRS entry
    QString buildDir;       // absolute; where its Makefile lies
    QString makefileName = QStringLiteral("Makefile");
    QStringList depends;    // names of other entries made first
};

QString generateMakefile(const ProjectValues &project, const MakefileContext &context);
QString generateSubdirsMakefile(const QList<SubProject> &subProjects,
                                const MakefileContext &context);
