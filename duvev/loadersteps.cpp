// What ProjectLoader does between evaluating a project and writing its
// Makefile.
#include "projectloader.h"

#include "substitutes.h"

#include "globals.h"

#include <QtCore/qdir.h>

#include <cstdio>

using namespace Qt::StringLiterals;

bool ProjectLoader::planGeneratedFiles(const MakefileContext &context, ProjectValues *values)
{
    QList<SubstituteOutput> outputs;
    QString error;
    if (!substituteOutputs(*values, context, &outputs, &error)) {
        fprintf(stderr, "duvev: %s\n", error.toLocal8Bit().constData());
        return false;
    }
    for (const SubstituteOutput &output : std::as_const(outputs)) {
        m_pending.append({ output.path, output.contents, true });
        // distclean takes them away again.
        values->variables[u"DUVEV_DISTCLEAN"_s] << output.path;
    }
    return checkBuildPasses(context, *values);
}

// A debug_and_release project is evaluated once more for each build; when both
// builds would make the same file, one overwrites the other, which is worth a
// warning but not a failure.
bool ProjectLoader::checkBuildPasses(const MakefileContext &context, const ProjectValues &values)
{
    const QStringList config = values.values(u"CONFIG"_s);
    if (!config.contains("debug_and_release"_L1) || config.contains("build_pass"_L1))
        return true;
    if (values.first(u"DUVEV_TARGET_FILE"_s).isEmpty())
        return true;

    QString &commands = m_globals->extraCommands[DUvevGlobals::PhaseBefore];
    const QString saved = commands;
    QStringList products;
    const QStringList builds = { u"Debug"_s, u"Release"_s };
    for (const QString &build : builds) {
        commands = saved + "\nCONFIG -= debug release\nCONFIG += build_pass "_L1 + build + u' '
                   + build.toLower();
        ProjectValues pass;
        const bool ok = evaluate(context.projectFile, context.buildDir, &pass);
        commands = saved;
        if (!ok)
            return false;
        products << QDir::cleanPath(pass.first(u"DUVEV_TARGET_DIR"_s) + u'/'
                                    + pass.first(u"DUVEV_TARGET_FILE"_s));
    }
    if (products.at(0) == products.at(1)) {
        fprintf(stderr, "WARNING: Targets of builds '%s' and '%s' conflict: %s.\n",
                builds.at(0).toLocal8Bit().constData(), builds.at(1).toLocal8Bit().constData(),
                products.at(0).toLocal8Bit().constData());
    }
    return true;
}
