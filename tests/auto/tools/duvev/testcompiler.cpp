/*
 * Runs the build tool and make as child processes for the test suite and records what they print.
 * Each command first makes the given work path the current directory and then runs through
 * runCommand. runCommand appends a quoted display line and every output line to outputLines, which
 * builds up until clearCommandOutput is called. make() and the project-file form of duvev() start
 * their argument lists from makeArguments and duvevArguments. Every child gets the environment
 * snapshot plus environmentAdditions. Each failing step ends in errorOut, which prints the
 * collected output and returns false, so any false result comes with a log.
 */
#include "testcompiler.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>

using namespace Qt::StringLiterals;

namespace {

// Taken once, so that what a test later does to its own environment does not
// leak into the tools it starts.
const QStringList &systemEnvironmentSnapshot()
{
    // A function-local static is filled on the first call and reused by every later command in the
    // run.
    static const QStringList snapshot = QProcess::systemEnvironment();
    return snapshot;
}

QString quotedIfSpaced(const QString &text)
{
    // An argument like dest dir is logged as "dest dir"; only the display line is quoted, and
    // QProcess still gets the arguments unchanged.
    return text.contains(u' ') ? u'"' + text + u'"' : text;
}

QString withProSuffix(const QString &name)
{
    // foo becomes foo.pro and foo.pro stays as it is, so callers may pass either form.
    return name.endsWith(".pro"_L1) ? name : name + ".pro"_L1;
}

}

TestCompiler::TestCompiler() = default;

TestCompiler::~TestCompiler() = default;

void TestCompiler::setBaseCommands(QString makeCmd, QString duvevCmd)
{
    makeCommand = std::move(makeCmd);
    duvevCommand = std::move(duvevCmd);
}

void TestCompiler::resetArguments()
{
    makeArguments.clear();
    duvevArguments.clear();
}

void TestCompiler::setArguments(const QStringList &makeArgs, const QStringList &duvevArgs)
{
    makeArguments = makeArgs;
    duvevArguments = duvevArgs;
}

void TestCompiler::resetEnvironment()
{
    environmentAdditions.clear();
}

void TestCompiler::addToEnvironment(QString varAssignment)
{
    environmentAdditions.push_back(std::move(varAssignment));
}

void TestCompiler::clearCommandOutput()
{
    outputLines.clear();
}

QString TestCompiler::commandOutput() const
{
    return outputLines.join(u'\n');
}

// Always returns false, so a failing path can end with return errorOut(); the output is printed
// but kept until clearCommandOutput.
bool TestCompiler::errorOut()
{
    qDebug("%s", commandOutput().toLocal8Bit().constData());
    return false;
}

// The library prefix and the .so and .a suffixes are added without any platform check, and version
// is ignored. For example, Dll with simple dll gives libsimple dll.so, while Exe and Plain return
// the name unchanged.
QString TestCompiler::targetName(BuildType buildMode, const QString &target, const QString &version)
{
    Q_UNUSED(version);
    switch (buildMode) {
    case Dll:
        return "lib"_L1 + target + ".so"_L1;
    case Lib:
        return "lib"_L1 + target + ".a"_L1;
    case Exe:
    case Plain:
        break;
    }
    return target;
}

bool TestCompiler::exists(const QString &destDir, const QString &exeName, BuildType buildType,
                          const QString &version)
{
    return QFile::exists(destDir + u'/' + targetName(buildType, exeName, version));
}

// A failed change of directory must stop the operation: going on would run the
// tools, or remove files, in whatever directory happens to be current.
bool TestCompiler::enterDirectory(const QString &path)
{
    if (QDir::setCurrent(path))
        return true;
    outputLines.append("Cannot make '"_L1 + path + "' the current directory"_L1);
    return errorOut();
}

// Checking first reports a missing directory as missing, rather than as a failed change of
// directory.
bool TestCompiler::enterExistingDirectory(const QString &path)
{
    if (!QDir(path).exists()) {
        outputLines.append("Directory '"_L1 + path + "' doesn't exist"_L1);
        return errorOut();
    }
    return enterDirectory(path);
}

bool TestCompiler::removeFile(const QString &workPath, const QString &fileName)
{
    if (!enterDirectory(workPath))
        return false;
    // A missing file counts as removed, so a clean-up can be repeated after distclean without
    // failing.
    if (QFile::exists(fileName))
        return QFile::remove(fileName);
    return true;
}

bool TestCompiler::removeMakefile(const QString &workPath)
{
    return removeFile(workPath, u"Makefile"_s);
}

bool TestCompiler::removeProject(const QString &workPath, const QString &project)
{
    return removeFile(workPath, withProSuffix(project));
}

bool TestCompiler::duvev(const QString &workDir, const QString &proName, const QString &buildDir,
                         const QStringList &additionalArguments)
{
    if (!enterDirectory(workDir))
        return false;
    // The tool writes a fresh one; a stale Makefile could only hide a failure.
    if (QFile::exists(u"Makefile"_s))
        QFile::remove(u"Makefile"_s);

    // Some examples: buildDir b gives b/Makefile, b/ also gives b/Makefile, and an empty buildDir
    // gives Makefile in workDir. A relative path is resolved from workDir, which is now current.
    QString makefilePath = buildDir;
    if (!makefilePath.isEmpty() && !makefilePath.endsWith(u'/'))
        makefilePath += u'/';
    makefilePath += "Makefile"_L1;

    // The order is the stored arguments, then the project file, -o and the Makefile path, then the
    // caller's extras such as VERSION=4.5.6.
    const QStringList arguments = duvevArguments
            + QStringList{ withProSuffix(proName), u"-o"_s, makefilePath }
            + additionalArguments;
    return runCommand(duvevCommand, arguments);
}

// The caller's list is passed as it stands: duvevArguments are not prepended, no project suffix is
// added and no Makefile is removed.
bool TestCompiler::duvev(const QString &workDir, const QStringList &arguments)
{
    if (!enterDirectory(workDir))
        return false;
    return runCommand(duvevCommand, arguments);
}

bool TestCompiler::duvevProject(const QString &workPath, const QString &proName)
{
    if (!enterExistingDirectory(workPath))
        return false;
    return runCommand(duvevCommand,
                      { u"-project"_s, u"-o"_s, withProSuffix(proName), u"DESTDIR=./"_s });
}

bool TestCompiler::make(const QString &workPath, const QString &target, bool expectFail)
{
    if (!enterDirectory(workPath))
        return false;
    QStringList arguments = makeArguments;
    // The check is case-insensitive, so a make command such as NMAKE.EXE also gets /NOLOGO.
    if (makeCommand.contains("nmake"_L1, Qt::CaseInsensitive)
        || makeCommand.contains("jom"_L1, Qt::CaseInsensitive)) {
        arguments.append(u"/NOLOGO"_s);
    }
    // An empty target leaves the choice of target to the Makefile's default.
    if (!target.isEmpty())
        arguments.append(target);
    return runCommand(makeCommand, arguments, expectFail);
}

bool TestCompiler::cleanWith(const QString &workPath, const QString &target)
{
    if (!enterExistingDirectory(workPath))
        return false;
    // With no Makefile there is nothing to clean, and this counts as success; makeArguments are
    // not passed on this path.
    if (!QFile::exists(workPath + "/Makefile"_L1))
        return true;
    return runCommand(makeCommand, { target });
}

bool TestCompiler::makeClean(const QString &workPath)
{
    return cleanWith(workPath, u"clean"_s);
}

bool TestCompiler::makeDistClean(const QString &workPath)
{
    return cleanWith(workPath, u"distclean"_s);
}

bool TestCompiler::runCommand(const QString &cmd, const QStringList &args, bool expectFail)
{
    QString displayLine = quotedIfSpaced(cmd);
    for (const QString &arg : args)
        displayLine += u' ' + quotedIfSpaced(arg);
    outputLines.append("Running command: "_L1 + displayLine);

    QProcess child;
    child.setEnvironment(systemEnvironmentSnapshot() + environmentAdditions);
    // A timeout of -1 means no time limit, both for starting here and for finishing below.
    child.start(cmd, args, QIODevice::ReadWrite);
    if (!child.waitForStarted(-1)) {
        outputLines.append(u"Unable to start child process."_s);
        return errorOut();
    }
    // Nobody writes to the tools; one that reads its input must see the end of it.
    child.closeWriteChannel();
    child.waitForFinished(-1);

    // With expectFail, a nonzero exit code counts as success and zero as failure; a crash is a
    // failure either way.
    bool ok = child.exitStatus() == QProcess::NormalExit
            && (expectFail ? child.exitCode() != 0 : child.exitCode() == 0);

    // All of standard output is read before any of standard error, so lines from the two channels
    // are not interleaved in the log.
    for (const auto channel : { QProcess::StandardOutput, QProcess::StandardError }) {
        child.setReadChannel(channel);
        while (!child.atEnd()) {
            const QString line = QString::fromLocal8Bit(child.readLine());
            // A line beginning with this text turns a clean exit code into a failure.
            if (line.startsWith("Project MESSAGE: FAILED"_L1))
                ok = false;
            outputLines.append(line);
        }
    }

    return ok ? true : errorOut();
}
