// Checks the command runner of BuildToolSuite against small shell children:
// it alone decides whether a build case passes, so its verdicts, its record
// and the command lines it builds are checked here.
#include "testcompiler.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace Qt::StringLiterals;

namespace {

// Joins the expected lines with single newlines, the shape commandOutput() is compared against;
// e.g. {"a", "b"} becomes "a\nb", with no newline at the end.
QString record(const QStringList &lines)
{
    return lines.join(u'\n');
}

bool writeFile(const QString &path, const QByteArray &contents,
               QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
{
    QFile file(path);
    // False when opening, a short write or setting the permissions fails; the file is closed when
    // the QFile goes out of scope.
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size()
            && file.setPermissions(permissions);
}

// A failing run writes its whole record to the debug log; this expects that.
void expectRecordInLog(const QStringList &lines)
{
    // ignoreMessage needs the exact text, so the lines are joined exactly as record() joins them;
    // if the message never arrives, QTest fails the test function.
    QTest::ignoreMessage(QtDebugMsg, record(lines).toLocal8Bit().constData());
}

}

// Paths that every test shares are set once in initTestCase, while init gives each test row a
// fresh m_workDir, and cleanup puts the current directory back.
class TestCompilerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void runCommand_data();
    void runCommand();
    void environmentIsSnapshotPlusAdditions();
    void duvevCommandLine_data();
    void duvevCommandLine();
    void duvevProject();
    void make_data();
    void make();
    void makeExpectedFailure();
    void cleaning_data();
    void cleaning();
    void missingWorkDirectoryStopsOperation_data();
    void missingWorkDirectoryStopsOperation();
    void removeFiles();
    void targetName_data();
    void targetName();
    void exists();

private:
    // Holds every file and directory the tests create; it is removed with its contents when the
    // test object is destroyed.
    QTemporaryDir m_root;
    // Restored in cleanup, because the operations under test leave the process in their work
    // directory.
    QString m_startDirectory;
    QString m_sh;
    QString m_echo;
    // A symlink to /bin/sh whose path contains spaces, used to check how the record quotes
    // arguments.
    QString m_spacedSh;
    // m_nmake and m_jom are scripts that only echo their arguments; their names differ in case, so
    // the /NOLOGO rows check that the name is matched in any case.
    QString m_nmake;
    QString m_jom;
    // A new, empty directory for each test row.
    QString m_workDir;
};

void TestCompilerTest::initTestCase()
{
    // Without the temporary root nothing else can be created, so the whole test case stops here.
    QVERIFY2(m_root.isValid(), qPrintable(m_root.errorString()));
    m_startDirectory = QDir::currentPath();
    m_sh = u"/bin/sh"_s;
    // Resolved to an absolute path because the "Running command:" lines show the program exactly
    // as it was passed.
    m_echo = QStandardPaths::findExecutable(u"echo"_s);
    QVERIFY(!m_echo.isEmpty());

    // Set before the runner's first child, so the snapshot holds it.
    qputenv("TESTCOMPILER_EARLY", "inherited");

    const QString spacedDir = m_root.filePath(u"tool dir"_s);
    QVERIFY(QDir().mkpath(spacedDir));
    m_spacedSh = spacedDir + u"/my sh"_s;
    // Links to the real shell, so the spaced path still runs a working program.
    QVERIFY(QFile::link(m_sh, m_spacedSh));

    // Stand-ins for nmake-compatible tools: they print the arguments they got.
    const QString toolDir = m_root.filePath(u"tools"_s);
    QVERIFY(QDir().mkpath(toolDir));
    const QFile::Permissions executable =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    m_nmake = toolDir + u"/NMake"_s;
    m_jom = toolDir + u"/JOM.exe"_s;
    // Each script prints "$@" joined by spaces, so the second line of the record shows exactly
    // which arguments the runner passed on.
    QVERIFY(writeFile(m_nmake, "#!/bin/sh\necho \"$@\"\n", executable));
    QVERIFY(writeFile(m_jom, "#!/bin/sh\necho \"$@\"\n", executable));
}

void TestCompilerTest::init()
{
    // The static counter gives the rows work1, work2 and so on, so files written by one row never
    // affect another.
    static int serial = 0;
    m_workDir = m_root.filePath(u"work%1"_s.arg(++serial));
    QVERIFY(QDir().mkpath(m_workDir));
}

void TestCompilerTest::cleanup()
{
    // Several tests check that an operation left the current directory at m_workDir; resetting it
    // here keeps those checks independent of the order the tests run in.
    QVERIFY(QDir::setCurrent(m_startDirectory));
}

void TestCompilerTest::runCommand_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("expectFail");
    QTest::addColumn<bool>("expectedResult");
    QTest::addColumn<QStringList>("expectedRecord");

    // Every script here contains a space, so the expected "Running command:" line shows it inside
    // double quotes, after -c; the printed lines follow it in the record.
    const auto sh = [this](const QString &script, bool expectFail, bool result,
                           const QStringList &printed) {
        const QStringList record =
                QStringList{ u"Running command: /bin/sh -c \"%1\""_s.arg(script) } + printed;
        return std::make_tuple(m_sh, QStringList{ u"-c"_s, script }, expectFail, result, record);
    };
    // Unpacks the tuple with structured bindings so each value is streamed into the matching
    // column in order.
    const auto addRow = [](const char *tag, const auto &row) {
        const auto &[program, arguments, expectFail, result, record] = row;
        QTest::newRow(tag) << program << arguments << expectFail << result << record;
    };

    // The verdict rows: without expectFail only exit 0 passes; with it, a nonzero exit passes and
    // exit 0 fails; a crash fails in both cases.
    addRow("exit 0 passes", sh(u"exit 0"_s, false, true, {}));
    addRow("exit 3 fails", sh(u"exit 3"_s, false, false, {}));
    addRow("expected failure: exit 2 passes", sh(u"exit 2"_s, true, true, {}));
    addRow("expected failure: exit 0 fails", sh(u"exit 0"_s, true, false, {}));
    addRow("crash fails", sh(u"kill -SEGV $$"_s, false, false, {}));
    addRow("expected failure: crash fails", sh(u"kill -SEGV $$"_s, true, false, {}));

    // A line that starts with "Project MESSAGE: FAILED" fails the run on either stream, even after
    // exit 0; the next rows show it must start the line, matches case exactly and overrides
    // expectFail.
    addRow("FAILED message on stderr fails a clean exit",
           sh(u"echo 'Project MESSAGE: FAILED here' >&2"_s, false, false,
              { u"Project MESSAGE: FAILED here\n"_s }));
    addRow("FAILED message on stdout fails, later lines still recorded",
           sh(u"echo 'Project MESSAGE: FAILED'; echo after"_s, false, false,
              { u"Project MESSAGE: FAILED\n"_s, u"after\n"_s }));
    addRow("FAILED message after a space passes",
           sh(u"echo ' Project MESSAGE: FAILED'"_s, false, true,
              { u" Project MESSAGE: FAILED\n"_s }));
    addRow("FAILED message is case-sensitive",
           sh(u"echo 'Project MESSAGE: Failed'"_s, false, true,
              { u"Project MESSAGE: Failed\n"_s }));
    addRow("FAILED message fails even an expected failure",
           sh(u"echo 'Project MESSAGE: FAILED'; exit 2"_s, true, false,
              { u"Project MESSAGE: FAILED\n"_s }));

    // Output is recorded per stream: all standard output lines first, then all standard error
    // lines, each keeping its own line end.
    addRow("standard output recorded before standard error",
           sh(u"echo err1 >&2; echo out1; echo err2 >&2; echo out2"_s, false, true,
              { u"out1\n"_s, u"out2\n"_s, u"err1\n"_s, u"err2\n"_s }));
    // Because record() also puts a newline between entries, "a\n" followed by "b" is stored as
    // "a\n\nb" after the command line, and the last line keeps no line end.
    addRow("last line without a line end",
           sh(u"printf 'a\\nb'"_s, false, true, { u"a\n"_s, u"b"_s }));
    // If standard input stayed open, cat would wait until timeout killed it with status 124; "cat
    // ended with 0" shows that cat saw the end of its input at once.
    addRow("standard input is closed",
           sh(u"timeout 20 cat; echo \"cat ended with $?\""_s, false, true,
              { u"cat ended with 0\n"_s }));

    // The child still gets "two words" as one argument, as its echo shows; the quotes appear only
    // in the record, and the inner "$1" is not escaped there.
    QTest::newRow("spaces quoted in the record only")
            << m_spacedSh << QStringList{ u"-c"_s, u"echo \"$1\""_s, u"zero"_s, u"two words"_s }
            << false << true
            << QStringList{ u"Running command: \"%1\" -c \"echo \"$1\"\" zero \"two words\""_s
                                    .arg(m_spacedSh),
                            u"two words\n"_s };
    // When the program cannot start, the result is false and the record ends with the
    // start-failure line, with no output lines.
    QTest::newRow("missing program cannot start")
            << u"/nonexistent/program"_s << QStringList{ u"arg"_s } << false << false
            << QStringList{ u"Running command: /nonexistent/program arg"_s,
                            u"Unable to start child process."_s };
}

void TestCompilerTest::runCommand()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(bool, expectFail);
    QFETCH(bool, expectedResult);
    QFETCH(QStringList, expectedRecord);

    // A failing verdict writes the whole record to the debug log, so the message has to be
    // expected before the call.
    if (!expectedResult)
        expectRecordInLog(expectedRecord);
    TestCompiler compiler;
    QCOMPARE(compiler.runCommand(program, arguments, expectFail), expectedResult);
    QCOMPARE(compiler.commandOutput(), record(expectedRecord));
}

void TestCompilerTest::environmentIsSnapshotPlusAdditions()
{
    TestCompiler compiler;
    // This first run comes before the qputenv below, so TESTCOMPILER_LATE is missing from the
    // environment that later children get.
    QVERIFY(compiler.runCommand(m_sh, { u"-c"_s, u"exit 0"_s }));
    qputenv("TESTCOMPILER_LATE", "set after the first run");
    // The guard unsets the variable on every way out of the function, including an early return
    // from a failed QVERIFY.
    const auto unsetLate = qScopeGuard([] { qunsetenv("TESTCOMPILER_LATE"); });

    const QStringList probe{ u"-c"_s,
                             u"echo \"[$TESTCOMPILER_EARLY] [$TESTCOMPILER_LATE] [$TESTCOMPILER_ADDED]\""_s };
    // Additions are given as NAME=value entries and are laid over the snapshot for the runs that
    // follow.
    compiler.addToEnvironment(u"TESTCOMPILER_ADDED=added"_s);
    // Clearing the record keeps the first run's lines out of the comparison.
    compiler.clearCommandOutput();
    QVERIFY(compiler.runCommand(m_sh, probe));
    // Each variable is printed in brackets: EARLY comes from the snapshot, LATE is empty because
    // it was set too late, and ADDED comes from the additions.
    QVERIFY2(compiler.commandOutput().endsWith(u"\n[inherited] [] [added]\n"_s),
             qPrintable(compiler.commandOutput()));

    // Drops the additions but keeps the snapshot, so only the third bracket becomes empty.
    compiler.resetEnvironment();
    compiler.clearCommandOutput();
    QVERIFY(compiler.runCommand(m_sh, probe));
    QVERIFY2(compiler.commandOutput().endsWith(u"\n[inherited] [] []\n"_s),
             qPrintable(compiler.commandOutput()));
}

void TestCompilerTest::duvevCommandLine_data()
{
    QTest::addColumn<QString>("proName");
    QTest::addColumn<QString>("buildDir");
    QTest::addColumn<QStringList>("toolArguments");
    QTest::addColumn<QStringList>("additionalArguments");
    QTest::addColumn<QString>("expectedArguments");

    // ".pro" is added only when the name does not already end with it, and the check is
    // case-sensitive; the Makefile path is relative unless a build directory is given.
    QTest::newRow("suffix added, Makefile relative without build directory")
            << u"simple_app"_s << QString() << QStringList() << QStringList()
            << u"simple_app.pro -o Makefile"_s;
    QTest::newRow("suffix not doubled")
            << u"simple_app.pro"_s << QString() << QStringList() << QStringList()
            << u"simple_app.pro -o Makefile"_s;
    QTest::newRow("suffix compared case-sensitively")
            << u"upper.PRO"_s << QString() << QStringList() << QStringList()
            << u"upper.PRO.pro -o Makefile"_s;
    // With or without a trailing slash, exactly one slash joins the build directory and
    // "Makefile".
    QTest::newRow("build directory without trailing slash")
            << u"p"_s << u"/b/build"_s << QStringList() << QStringList()
            << u"p.pro -o /b/build/Makefile"_s;
    QTest::newRow("build directory with trailing slash")
            << u"p"_s << u"/b/build/"_s << QStringList() << QStringList()
            << u"p.pro -o /b/build/Makefile"_s;
    // Order: tool arguments, the project, "-o" and the Makefile path, then the additional
    // arguments; the "-k" make argument set below never appears.
    QTest::newRow("tool arguments first, additional arguments last")
            << u"p"_s << u"out"_s << QStringList{ u"-r"_s, u"-d"_s }
            << QStringList{ u"VERSION=4.5.6"_s }
            << u"-r -d p.pro -o out/Makefile VERSION=4.5.6"_s;
}

void TestCompilerTest::duvevCommandLine()
{
    QFETCH(QString, proName);
    QFETCH(QString, buildDir);
    QFETCH(QStringList, toolArguments);
    QFETCH(QStringList, additionalArguments);
    QFETCH(QString, expectedArguments);

    // duvev has to delete this Makefile from the work directory before it runs, in every row, even
    // when the new one goes to a build directory.
    const QString staleMakefile = m_workDir + u"/Makefile"_s;
    QVERIFY(writeFile(staleMakefile, "stale"));

    TestCompiler compiler;
    // echo stands in for duvev, so the record's second line repeats the arguments it received.
    compiler.setBaseCommands(u"make"_s, m_echo);
    compiler.setArguments({ u"-k"_s }, toolArguments);
    QVERIFY(compiler.duvev(m_workDir, proName, buildDir, additionalArguments));
    QCOMPARE(compiler.commandOutput(),
             record({ u"Running command: %1 %2"_s.arg(m_echo, expectedArguments),
                      expectedArguments + u'\n' }));
    QVERIFY(!QFile::exists(staleMakefile));
    QCOMPARE(QDir::currentPath(), m_workDir);
}

void TestCompilerTest::duvevProject()
{
    TestCompiler compiler;
    compiler.setBaseCommands(u"make"_s, m_echo);
    compiler.setArguments({ u"-k"_s }, { u"-r"_s });
    // The -project form writes project.pro with DESTDIR=./ and leaves out the "-r" tool argument
    // set above.
    const QString expectedArguments = u"-project -o project.pro DESTDIR=./"_s;
    QVERIFY(compiler.duvevProject(m_workDir, u"project.pro"_s));
    QCOMPARE(compiler.commandOutput(),
             record({ u"Running command: %1 %2"_s.arg(m_echo, expectedArguments),
                      expectedArguments + u'\n' }));
    QCOMPARE(QDir::currentPath(), m_workDir);

    const QString missing = m_workDir + u"/missing"_s;
    // This diagnostic is the only line in the record, so no command was started for the missing
    // directory.
    const QString diagnostic = u"Directory '%1' doesn't exist"_s.arg(missing);
    compiler.clearCommandOutput();
    expectRecordInLog({ diagnostic });
    QVERIFY(!compiler.duvevProject(missing, u"project"_s));
    QCOMPARE(compiler.commandOutput(), diagnostic);
}

void TestCompilerTest::make_data()
{
    QTest::addColumn<QString>("makeCommand");
    QTest::addColumn<QStringList>("makeArguments");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expectedArguments");

    QTest::newRow("target after make arguments")
            << m_echo << QStringList{ u"-k"_s, u"-s"_s } << u"install"_s << u"-k -s install"_s;
    QTest::newRow("no target, no arguments") << m_echo << QStringList() << QString() << QString();
    // nmake and jom get /NOLOGO between the make arguments and the target.
    QTest::newRow("nmake in any case: /NOLOGO between arguments and target")
            << m_nmake << QStringList{ u"-k"_s } << u"all"_s << u"-k /NOLOGO all"_s;
    QTest::newRow("jom gets /NOLOGO too") << m_jom << QStringList() << QString() << u"/NOLOGO"_s;
}

void TestCompilerTest::make()
{
    QFETCH(QString, makeCommand);
    QFETCH(QStringList, makeArguments);
    QFETCH(QString, target);
    QFETCH(QString, expectedArguments);

    TestCompiler compiler;
    // Only the make command runs here; the duvev command is never started.
    compiler.setBaseCommands(makeCommand, u"duvev"_s);
    compiler.setArguments(makeArguments, { u"-r"_s });
    QVERIFY(compiler.make(m_workDir, target));
    // With no arguments the record shows just the program, with no trailing space.
    const QString display = expectedArguments.isEmpty()
            ? makeCommand : makeCommand + u' ' + expectedArguments;
    QCOMPARE(compiler.commandOutput(),
             record({ u"Running command: "_s + display, expectedArguments + u'\n' }));
    QCOMPARE(QDir::currentPath(), m_workDir);
}

void TestCompilerTest::makeExpectedFailure()
{
    TestCompiler compiler;
    compiler.setBaseCommands(m_sh, u"duvev"_s);
    compiler.setArguments({ u"-c"_s, u"exit 2"_s }, {});
    // The third argument marks an expected failure, so "exit 2" counts as success.
    QVERIFY(compiler.make(m_workDir, QString(), true));

    compiler.setArguments({ u"-c"_s, u"exit 0"_s }, {});
    compiler.clearCommandOutput();
    // The failing run logs its record, which holds only the command line because the shell prints
    // nothing.
    expectRecordInLog({ u"Running command: /bin/sh -c \"exit 0\""_s });
    QVERIFY(!compiler.make(m_workDir, QString(), true));
}

void TestCompilerTest::cleaning_data()
{
    QTest::addColumn<bool>("distClean");
    QTest::addColumn<bool>("makefilePresent");

    QTest::newRow("clean without Makefile") << false << false;
    QTest::newRow("clean with Makefile") << false << true;
    QTest::newRow("distclean without Makefile") << true << false;
    QTest::newRow("distclean with Makefile") << true << true;
}

void TestCompilerTest::cleaning()
{
    QFETCH(bool, distClean);
    QFETCH(bool, makefilePresent);

    TestCompiler compiler;
    compiler.setBaseCommands(m_echo, u"duvev"_s);
    // Cleaning uses neither the make arguments nor /NOLOGO.
    compiler.setArguments({ u"-k"_s }, {});
    const auto clean = [&](const QString &path) {
        return distClean ? compiler.makeDistClean(path) : compiler.makeClean(path);
    };
    const QString target = distClean ? u"distclean"_s : u"clean"_s;

    // Without a Makefile, cleaning succeeds without starting anything and leaves the record empty.
    if (makefilePresent)
        QVERIFY(writeFile(m_workDir + u"/Makefile"_s, "all:\n"));
    QVERIFY(clean(m_workDir));
    QCOMPARE(QDir::currentPath(), m_workDir);
    const QString expected = makefilePresent
            ? record({ u"Running command: %1 %2"_s.arg(m_echo, target), target + u'\n' })
            : QString();
    QCOMPARE(compiler.commandOutput(), expected);

    const QString missing = m_workDir + u"/missing"_s;
    // A missing directory gives false and this single line, not the "Cannot make" diagnostic that
    // other operations give.
    const QString diagnostic = u"Directory '%1' doesn't exist"_s.arg(missing);
    compiler.clearCommandOutput();
    expectRecordInLog({ diagnostic });
    QVERIFY(!clean(missing));
    QCOMPARE(compiler.commandOutput(), diagnostic);
}

void TestCompilerTest::missingWorkDirectoryStopsOperation_data()
{
    QTest::addColumn<QString>("operation");

    QTest::newRow("duvev on a project") << u"duvev project"_s;
    QTest::newRow("duvev with arguments") << u"duvev arguments"_s;
    QTest::newRow("make") << u"make"_s;
    QTest::newRow("removeMakefile") << u"removeMakefile"_s;
}

// Going on in the current directory would remove its Makefile and run the
// tools there, and the current directory can be the build tree itself.
void TestCompilerTest::missingWorkDirectoryStopsOperation()
{
    QFETCH(QString, operation);

    // This Makefile sits in the current directory and must still exist afterwards, proving nothing
    // fell back to the current directory.
    const QString currentMakefile = m_workDir + u"/Makefile"_s;
    QVERIFY(writeFile(currentMakefile, "all:\n"));
    QVERIFY(QDir::setCurrent(m_workDir));

    TestCompiler compiler;
    // echo for both tools: any run would add a "Running command:" line, which the exact comparison
    // of the record rules out.
    compiler.setBaseCommands(m_echo, m_echo);
    const QString missing = m_workDir + u"/missing"_s;
    const QString diagnostic = u"Cannot make '%1' the current directory"_s.arg(missing);
    expectRecordInLog({ diagnostic });
    bool result = true;
    if (operation == "duvev project"_L1)
        result = compiler.duvev(missing, u"p"_s);
    else if (operation == "duvev arguments"_L1)
        result = compiler.duvev(missing, QStringList{ u"-v"_s });
    else if (operation == "make"_L1)
        result = compiler.make(missing);
    else if (operation == "removeMakefile"_L1)
        result = compiler.removeMakefile(missing);
    else
        QFAIL("unknown operation");

    QVERIFY(!result);
    QCOMPARE(compiler.commandOutput(), diagnostic);
    QVERIFY(QFile::exists(currentMakefile));
    QCOMPARE(QDir::currentPath(), m_workDir);
}

void TestCompilerTest::removeFiles()
{
    TestCompiler compiler;
    QVERIFY(writeFile(m_workDir + u"/Makefile"_s, "all:\n"));
    QVERIFY(writeFile(m_workDir + u"/p.pro"_s, ""));
    QVERIFY(writeFile(m_workDir + u"/q.pro"_s, ""));

    // Removing a file that does not exist still counts as success.
    QVERIFY(compiler.removeFile(m_workDir, u"absent.txt"_s));
    QCOMPARE(QDir::currentPath(), m_workDir);
    QVERIFY(compiler.removeMakefile(m_workDir));
    QVERIFY(!QFile::exists(m_workDir + u"/Makefile"_s));
    // removeProject adds ".pro" when the name lacks it, so "p" and "q.pro" both delete their
    // files.
    QVERIFY(compiler.removeProject(m_workDir, u"p"_s));
    QVERIFY(!QFile::exists(m_workDir + u"/p.pro"_s));
    QVERIFY(compiler.removeProject(m_workDir, u"q.pro"_s));
    QVERIFY(!QFile::exists(m_workDir + u"/q.pro"_s));
    // Removing files adds nothing to the record.
    QCOMPARE(compiler.commandOutput(), QString());
}

void TestCompilerTest::targetName_data()
{
    QTest::addColumn<BuildType>("kind");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expected");

    // Shared libraries get "lib" and ".so", static ones "lib" and ".a"; spaces and subdirectories
    // are kept as they are.
    QTest::newRow("shared library keeps the space") << Dll << u"simple dll"_s << u"libsimple dll.so"_s;
    QTest::newRow("static library") << Lib << u"simple lib"_s << u"libsimple lib.a"_s;
    QTest::newRow("application unchanged") << Exe << u"simple app"_s << u"simple app"_s;
    QTest::newRow("plain file unchanged") << Plain << u"sub/test2"_s << u"sub/test2"_s;
}

void TestCompilerTest::targetName()
{
    QFETCH(BuildType, kind);
    QFETCH(QString, target);
    QFETCH(QString, expected);

    TestCompiler compiler;
    QCOMPARE(compiler.targetName(kind, target, QString()), expected);
    // A version does not change the name; e.g. "4.5.6" gives no ".so.4.5.6" suffix.
    QCOMPARE(compiler.targetName(kind, target, u"4.5.6"_s), expected);
}

void TestCompilerTest::exists()
{
    TestCompiler compiler;
    QVERIFY(writeFile(m_workDir + u"/libsimple dll.so"_s, ""));
    // The lookup goes through the name for each kind: with version "1.0.0" the unversioned .so
    // still matches, while Lib looks for "libsimple dll.a" and Exe for "simple dll", and neither
    // was written.
    QVERIFY(compiler.exists(m_workDir, u"simple dll"_s, Dll, u"1.0.0"_s));
    QVERIFY(!compiler.exists(m_workDir, u"simple dll"_s, Lib));
    QVERIFY(!compiler.exists(m_workDir, u"simple dll"_s, Exe));
}

// Runs the tests under QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestCompilerTest)

#include "TestCompilerTest.moc"
