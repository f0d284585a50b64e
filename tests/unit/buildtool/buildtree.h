// A small project tree that a test generates with duvev and builds with make.
#pragma once

#include "duvevrun.h"
#include "writefile.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QTemporaryDir>

struct CommandRun
{
    int exitCode = -1;  // stays -1 when the command did not finish normally
    QString output;     // standard error and output together
};

inline CommandRun runCommand(const QString &workDir, const QString &program,
                             const QStringList &args,
                             const QProcessEnvironment &environment = {})
{
    CommandRun run;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(workDir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Installs run duvev's own copy mode, found on the path.
    env.insert(QStringLiteral("PATH"), QFileInfo(QStringLiteral(DUVEV_PATH)).path()
                                               + u':' + env.value(QStringLiteral("PATH")));
    for (const QString &key : environment.keys())
        env.insert(key, environment.value(key));
    process.setProcessEnvironment(env);
    process.start(program, args);
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.output = QString::fromLocal8Bit(process.readAll());
    return run;
}

// Runs a program in a directory; false with its output in *output when it
// does not finish with exit code 0.
inline bool runIn(const QString &dir, const QString &program, const QStringList &arguments,
                  QString *output)
{
    const CommandRun run = runCommand(dir, program, arguments);
    *output = run.output;
    return run.exitCode == 0;
}

inline CommandRun runMake(const QString &workDir, const QStringList &args = {})
{
    return runCommand(workDir, QStringLiteral("make"), args);
}

// A test's tree: sources in src/, the build in build/.
class BuildTree
{
public:
    bool isValid() const { return m_dir.isValid(); }
    QString path(const QString &relative = {}) const
    {
        return relative.isEmpty() ? m_dir.path() : m_dir.filePath(relative);
    }
    QString src(const QString &relative) const { return path(QStringLiteral("src/") + relative); }
    QString build(const QString &relative = {}) const
    {
        return relative.isEmpty() ? path(QStringLiteral("build"))
                                  : path(QStringLiteral("build/") + relative);
    }

    bool write(const QString &relative, const QByteArray &contents) const
    {
        return writeFile(src(relative), contents);
    }

    // duvev on src/<project> with its Makefile in build/.
    DuvevRun generate(const QString &project, const QStringList &args = {}) const
    {
        return runDuvev(path(), QStringList{ src(project), QStringLiteral("-o"),
                                             build(QStringLiteral("Makefile")) }
                                        + args);
    }

private:
    QTemporaryDir m_dir;
};

// The standard output and error of a command and its exit code, for a message.
inline QByteArray describe(const CommandRun &run)
{
    return QStringLiteral("exit %1:\n%2").arg(run.exitCode).arg(run.output).toLocal8Bit();
}

inline QByteArray describe(const DuvevRun &run)
{
    return QStringLiteral("duvev exit %1:\n%2").arg(run.exitCode).arg(run.output).toLocal8Bit();
}

// Generates src/<project>, builds it with make and runs the program (relative
// to build/). Empty when all of it succeeded, else what failed.
inline QByteArray buildAndRun(const BuildTree &tree, const QString &project,
                              const QString &program, const QStringList &makeArgs = {},
                              const QProcessEnvironment &environment = {})
{
    const DuvevRun generated = tree.generate(project);
    if (generated.exitCode != 0)
        return describe(generated);
    const CommandRun make = runMake(tree.build(), makeArgs);
    if (make.exitCode != 0)
        return "make: " + describe(make);
    const CommandRun ran = runCommand(tree.build(), tree.build(program), {}, environment);
    return ran.exitCode == 0 ? QByteArray() : program.toLocal8Bit() + ": " + describe(ran);
}

// Copies a test tree, hidden files too.
inline bool copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(source);
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
            return false;
    }
    return true;
}
