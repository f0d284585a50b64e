/*
 * Declares the driver that build-tool tests keep for a whole run. The make and build-tool base
 * commands are set once. Argument lists and environment additions can be reset between steps, and
 * the collected output can be read back or cleared by the test. The project, make and removal
 * calls each take the directory they work in as their first argument.
 */
#ifndef TESTCOMPILER_H
#define TESTCOMPILER_H

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

enum BuildType { Exe = 0, Dll = 1, Lib = 2, Plain = 3 };

// Runs the project-file build tool and make on test projects and keeps one
// record of every command started and every line it printed, so that a
// failing run can put the whole story into the test log.
class TestCompiler : public QObject
{
    Q_OBJECT

public:
    TestCompiler();
    ~TestCompiler() override;

    void setBaseCommands(QString makeCmd, QString duvevCmd);

    void resetArguments();
    void setArguments(const QStringList &makeArgs, const QStringList &duvevArgs);

    void resetEnvironment();
    void addToEnvironment(QString varAssignment);

    void clearCommandOutput();
    QString commandOutput() const;
    bool errorOut();

    QString targetName(BuildType buildMode, const QString &target, const QString &version);
    // version defaults to an empty string, so a check for an unversioned target can leave it out.
    bool exists(const QString &destDir, const QString &exeName, BuildType buildType,
                const QString &version = QString());

    bool removeFile(const QString &workPath, const QString &fileName);
    bool removeMakefile(const QString &workPath);
    bool removeProject(const QString &workPath, const QString &project);

    // One overload takes a project file with an optional build directory and extra arguments; the
    // other passes a whole argument list as given.
    bool duvev(const QString &workDir, const QString &proName, const QString &buildDir = QString(),
               const QStringList &additionalArguments = QStringList());
    bool duvev(const QString &workDir, const QStringList &arguments);
    bool duvevProject(const QString &workPath, const QString &proName);

    bool make(const QString &workPath, const QString &target = QString(), bool expectFail = false);
    bool makeClean(const QString &workPath);
    bool makeDistClean(const QString &workPath);

    bool runCommand(const QString &cmd, const QStringList &args, bool expectFail = false);

private:
    bool enterDirectory(const QString &path);
    bool enterExistingDirectory(const QString &path);
    bool cleanWith(const QString &workPath, const QString &target);

    QString makeCommand;
    QStringList makeArguments;
    QString duvevCommand;
    QStringList duvevArguments;
    QStringList environmentAdditions;
    QStringList outputLines;
};

#endif // TESTCOMPILER_H
