// duvev: reads a project file with our spec and features and writes a GNU
// Makefile for it.
//
//   duvev [options] [assignments] [project file] [-o Makefile]
#include "consolehandler.h"
#include "frameworkproperties.h"
#include "projectgen.h"
#include "projectloader.h"
#include "qinstall.h"

#include "globals.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Printed to standard output for -h, -help or --help.
const char usage[] =
    "Usage: duvev [options] [NAME=value ...] [project.pro] [-o Makefile]\n"
    "  -o FILE        write the Makefile to FILE (a directory gets a Makefile inside)\n"
    "  -spec DIR      use another spec than the one beside duvev\n"
    "  -config WORD   add WORD to CONFIG\n"
    "  -early, -before, -after, -late   when the following assignments apply\n"
    "  -nocache       do not look for .duvev.conf and .duvev.cache\n"
    "   or: duvev -project [-o project.pro] [NAME=value ...] [DIRECTORY ...]\n"
    "   or: duvev -install qinstall [-exe] SOURCE DESTINATION\n";

// Returns exit status 1, so main can return its result directly.
int fail(const QString &text)
{
    fprintf(stderr, "duvev: %s\n", text.toLocal8Bit().constData());
    return 1;
}

struct Options
{
    // Every argument that is neither an option nor taken by the library; findProject accepts at
    // most one.
    QStringList projects;
    QString output;
    bool help = false;
};

// Our own options are what the library leaves unrecognised.
bool parseArguments(DUvevGlobals &globals, QStringList args, Options *options, QString *error)
{
    DUvevCmdLineParserState state(QDir::currentPath());
    int pos = 0;
    while (pos < args.size()) {
        // ArgumentsAccepted ends the loop. ArgumentNotRecognised leaves the argument at pos for
        // the checks below.
        switch (globals.addCommandLineArguments(state, args, &pos)) {
        case DUvevGlobals::ArgumentsAccepted:
            pos = args.size();
            break;
        case DUvevGlobals::ArgumentLacksValue:
            *error = u"Option %1 needs a value."_s.arg(args.last());
            return false;
        case DUvevGlobals::ArgumentNotRecognised: {
            const QString arg = args.at(pos++);
            if (arg == "-o"_L1) {
                // -o as the last argument has no value to take.
                if (pos == args.size()) {
                    *error = u"Option -o needs a value."_s;
                    return false;
                }
                options->output = args.at(pos++);
            } else if (arg == "-h"_L1 || arg == "-help"_L1 || arg == "--help"_L1) {
                options->help = true;
            } else if (arg.startsWith(u'-')) {
                *error = u"Unknown option %1."_s.arg(arg);
                return false;
            } else {
                options->projects << arg;
            }
            break;
        }
        }
    }
    // Reached only when every argument was accepted; all error paths return before the state is
    // committed.
    globals.commitCommandLineArguments(state);
    globals.useEnvironment();
    return true;
}

// Without a project on the command line the one project file of the current
// directory is meant.
QString findProject(const Options &options, QString *error)
{
    if (options.projects.size() > 1) {
        *error = u"Only one project file at a time, not %1."_s.arg(options.projects.join(u", "));
        return {};
    }
    if (!options.projects.isEmpty()) {
        // A missing file sets the error but still returns the path, so callers test the error
        // rather than the result.
        const QString project =
                QFileInfo(projectFileFor(options.projects.first())).absoluteFilePath();
        if (!QFileInfo(project).isFile())
            *error = u"Cannot find project file %1."_s.arg(project);
        return project;
    }
    // Only *.pro files directly in the current directory count; none or several leave the result
    // empty with an error.
    const QStringList found = QDir::current().entryList({ u"*.pro"_s }, QDir::Files);
    if (found.size() != 1) {
        *error = found.isEmpty() ? u"No project file in %1."_s.arg(QDir::currentPath())
                                 : u"More than one project file in %1; name one."_s.arg(
                                           QDir::currentPath());
        return {};
    }
    return QDir::current().absoluteFilePath(found.first());
}

QString makefileFor(const QString &output)
{
    if (output.isEmpty())
        return QDir::current().absoluteFilePath(u"Makefile"_s);
    const QFileInfo info(output);
    // A trailing slash marks a directory even when it does not exist yet. For example, "-o out/"
    // gives <cwd>/out/Makefile, and any other name is used as the file itself.
    if (output.endsWith(u'/') || info.isDir())
        return QDir::cleanPath(info.absoluteFilePath() + "/Makefile"_L1);
    return QDir::cleanPath(info.absoluteFilePath());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    // Drops the program name, so the first element is the first real argument.
    args.removeFirst();
    // Modes that evaluate no project.
    if (args.value(0) == "-install"_L1)
        return runInstallMode(args.mid(1));
    if (args.contains("-project"_L1))
        return runProjectMode(args);

    DUvevGlobals globals;
    // The environment, location and arguments are recorded before parsing, which hands globals to
    // the library.
    globals.processEnvironment = QProcessEnvironment::systemEnvironment();
    globals.duvevLocation = QCoreApplication::applicationFilePath();
    globals.duvevArgs = args;

    Options options;
    QString error;
    if (!parseArguments(globals, args, &options, &error))
        return fail(error);
    // Help is checked only after parsing, so an unknown option fails even when -h is given.
    if (options.help) {
        fputs(usage, stdout);
        return 0;
    }

    // Our spec lies beside the program; -spec or DUVEVSPEC choose another.
    // Our features serve any spec.
    const QString ownSpec = QCoreApplication::applicationDirPath() + "/spec"_L1;
    // DUVEVFEATURES points at our own features even when another spec is chosen.
    globals.propertyTable.insert(ProKey("DUVEVFEATURES"), ProString(ownSpec + "/features"_L1));
    // The result is ignored, so a missing properties file is not an error.
    loadFrameworkProperties(ownSpec + "/qtpaths.properties"_L1, &globals.propertyTable);
    // Empty here means neither the command line nor the environment chose a spec during parsing.
    if (globals.hostSpec.isEmpty())
        globals.hostSpec = ownSpec;
    if (globals.targetSpec.isEmpty())
        globals.targetSpec = globals.hostSpec;
    for (const QString &spec : { globals.hostSpec, globals.targetSpec }) {
        // Only absolute spec paths are checked for duvev.conf; a relative one passes this check.
        if (QDir::isAbsolutePath(spec) && !QFileInfo::exists(spec + "/duvev.conf"_L1))
            return fail(u"Cannot load the spec %1: it has no duvev.conf."_s.arg(spec));
    }

    const QString project = findProject(options, &error);
    // Success or failure is decided by the error text, not by whether a path came back.
    if (!error.isEmpty())
        return fail(error);

    ConsoleHandler handler;
    ProjectLoader loader(&globals, &handler);
    // The run succeeds only when the Makefiles were written and no error was reported anywhere.
    const bool written = loader.writeMakefiles(project, makefileFor(options.output));
    // An error reported anywhere fails the run.
    return written && handler.errorCount() == 0 ? 0 : 1;
}
