// Runs our project-file build tool and make on small test projects and checks
// what they produce.
#include "testcompiler.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Copies the tree at sourceDirPath, hidden entries included, into targetDirPath by recursion. A
// failed copy marks the test failed but returns only from the level where it happened, so the
// levels above keep copying.
void copyDir(const QString &sourceDirPath, const QString &targetDirPath)
{
    // Subdirectories first: making them also makes the target directory itself.
    const QDir currentDir(sourceDirPath);
    const auto subDirs = currentDir.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                                                 QDir::Unsorted);
    for (const QFileInfo &subDir : subDirs) {
        const QString target = targetDirPath + u'/' + subDir.fileName();
        QDir().mkpath(target);
        copyDir(subDir.absoluteFilePath(), target);
    }

    // QDir::Hidden brings in dot files, which a plain Files filter would skip.
    const auto files = currentDir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    for (const QFileInfo &entry : files) {
        const QString target = targetDirPath + u'/' + entry.fileName();
        // QFile::copy never overwrites, and an earlier run may have left read-only copies.
        QFile::remove(target);
        QFile source(entry.absoluteFilePath());
        QVERIFY2(source.copy(target), source.errorString().toLocal8Bit().constData());
    }
}

// One build of a project and its clean-up: the product must be made, survive
// a clean and be gone after a distclean.
struct BuildCycle
{
    // This is the directory of the project file, and the build tool runs there.
    QString workDir;
    QString project;
    QString buildDir;       // empty for a build in place
    // exists() looks for the product here. Builds in place pass a subdirectory of workDir, such as
    // dest dir, or workDir itself.
    QString targetDir;
    // This is the base name that targetName expands by kind. For example, simple lib with Lib
    // gives libsimple lib.a.
    QString target;
    BuildType kind = Exe;
    // The version is passed to exists, but targetName leaves it unused, so it does not change the
    // file name looked for.
    QString version = u"1.0.0"_s;
};

}

// QtTest runs each private slot as one test, in declaration order. initTestCase runs before all of
// them, cleanup after each, and cleanupTestCase at the end. The slots not defined in this file
// come from installcases.cpp, which is included textually further down.
class BuildToolSuite : public QObject
{
    Q_OBJECT

public:
    BuildToolSuite();

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void simple_app();
    void simple_app_shadowbuild();
    void simple_app_shadowbuild2();
    void simple_app_versioned();
    void simple_lib();
    void simple_dll();
    void subdirs();
    void subdir_via_pro_file_extra_target();
    void duplicateLibraryEntries();
    void export_across_file_boundaries();
    void include_dir();
    void include_pwd();
    void install_files();
    void install_depends();
    void quotedfilenames();
    void prompt();
    void one_space();
    void findMocs();
    void findDeps();
    void rawString();
    void substitutes();
    void project();
    void proFileCache();
    void qinstall();
    void resources();
    void conflictingTargets();

private:
    // This is valid only after initTestCase has set workRoot; before that it yields /testdata
    // alone.
    QString testDataDir() const { return workRoot + u"/testdata"_s; }
    // Ends at the first failed check; afterBuild runs once the product is there.
    void runBuildCycle(const BuildCycle &cycle, const std::function<void()> &afterBuild = {});
    // A project whose directory, project file and application share one name.
    void runBuildCycleInPlace(const QString &name)
    {
        const QString workDir = testDataDir() + u'/' + name;
        // The build is in place, with workDir as targetDir and the BuildCycle defaults Exe and
        // 1.0.0.
        runBuildCycle({ workDir, name, {}, workDir, name });
    }

    // Shared by every test. Its arguments, environment additions and output carry over until
    // cleanup resets them after each test.
    TestCompiler test_compiler;
    // Its directory and contents are deleted when the suite object is destroyed at the end of
    // main.
    QTemporaryDir tempWorkDir;
    // Holds either tempWorkDir's path or the directory named by BuildToolSuite_BUILD_DIR, and the
    // test data is copied beneath it.
    QString workRoot;
    // Captured at construction, before any command has changed the current directory.
    const QString startDirectory;
};

// The path is a template: QTemporaryDir appends a unique part to BuildToolSuite, so separate runs
// get separate directories.
BuildToolSuite::BuildToolSuite()
    : tempWorkDir(QDir::tempPath() + "/BuildToolSuite"_L1),
      startDirectory(QDir::currentPath())
{
}

void BuildToolSuite::initTestCase()
{
    // If initTestCase fails, QtTest skips every remaining test.
    QVERIFY2(tempWorkDir.isValid(), tempWorkDir.errorString().toLocal8Bit().constData());

    const QString binariesPath = QLibraryInfo::path(QLibraryInfo::BinariesPath);
    QString cmd = u"%1/duvev"_s.arg(binariesPath);
    const QString hostCmd = u"%1/host-duvev"_s.arg(binariesPath);
    // When host-duvev exists in the same binaries directory, it takes precedence over duvev.
    if (QFile::exists(hostCmd))
        cmd = hostCmd;
    test_compiler.setBaseCommands(u"make"_s, cmd);

    const QString testDataDirName = u"testdata"_s;
    // Any file of the tree finds it; this one is sure to be there.
    const QString probe = u"/simple_app/main.cpp"_s;
    // QFINDTESTDATA yields an empty string when nothing is found, and then the endsWith check
    // fails. On success, chopping the 20 characters of /simple_app/main.cpp leaves the path of the
    // testdata directory.
    QString testDataPath = QFINDTESTDATA(testDataDirName + probe);
    if (!testDataPath.endsWith(testDataDirName + probe))
        QFAIL("Cannot find test data directory.");
    testDataPath.chop(probe.size());

    const QString userWorkDir = QString::fromUtf8(qgetenv("BuildToolSuite_BUILD_DIR"));
    if (userWorkDir.isEmpty()) {
        workRoot = tempWorkDir.path();
    } else if (QFile::exists(userWorkDir)) {
        workRoot = userWorkDir;
    } else {
        // A named directory that doesn't exist fails the setup; it is not created.
        QFAIL(u"BuildToolSuite_BUILD_DIR %1 does not exist."_s.arg(userWorkDir).toUtf8().constData());
    }

    // Tests build in this copy, so the source tree gets no build products. On a reused BUILD_DIR,
    // earlier copies are replaced file by file.
    copyDir(testDataPath, workRoot + u'/' + testDataDirName);
}

void BuildToolSuite::cleanupTestCase()
{
    // Every command leaves the current directory at its work path.
    QDir::setCurrent(startDirectory);
}

// Runs after each test, so that the arguments, environment additions such as DUVEVFEATURES and
// output of one test don't reach the next.
void BuildToolSuite::cleanup()
{
    test_compiler.resetArguments();
    test_compiler.resetEnvironment();
    test_compiler.clearCommandOutput();
}

void BuildToolSuite::runBuildCycle(const BuildCycle &cycle,
                                   const std::function<void()> &afterBuild)
{
    // duvev writes the Makefile into buildDir when one is given, so make must run there; otherwise
    // it runs in workDir.
    const QString makeDir = cycle.buildDir.isEmpty() ? cycle.workDir : cycle.buildDir;
    QVERIFY(test_compiler.duvev(cycle.workDir, cycle.project, cycle.buildDir));
    QVERIFY(test_compiler.make(makeDir));
    QVERIFY(test_compiler.exists(cycle.targetDir, cycle.target, cycle.kind, cycle.version));
    if (afterBuild) {
        afterBuild();
        // A failed QVERIFY in afterBuild returns only from the lambda, so the failure is read from
        // QtTest here. Without this check, the clean steps would run on top of a failed build.
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(test_compiler.makeClean(makeDir));
    QVERIFY(test_compiler.exists(cycle.targetDir, cycle.target, cycle.kind, cycle.version));
    QVERIFY(test_compiler.makeDistClean(makeDir));
    QVERIFY(!test_compiler.exists(cycle.targetDir, cycle.target, cycle.kind, cycle.version));
    // This also passes when the Makefile is already gone, since removeFile treats a missing file
    // as removed.
    QVERIFY(test_compiler.removeMakefile(makeDir));
}

void BuildToolSuite::simple_app()
{
    const QString workDir = testDataDir() + u"/simple_app"_s;
    // Both the target directory and the product name contain a space.
    runBuildCycle({ workDir, u"simple_app"_s, {}, workDir + u"/dest dir"_s, u"simple app"_s },
                  [&] {
                      // install runs from workDir, where the in-place Makefile lies, and puts a
                      // copy into workDir/dist.
                      QVERIFY(test_compiler.make(workDir, u"install"_s));
                      QVERIFY(test_compiler.exists(workDir + u"/dist"_s, u"simple app"_s, Exe,
                                                   u"1.0.0"_s));
                  });
}

void BuildToolSuite::simple_app_shadowbuild()
{
    const QString buildDir = testDataDir() + u"/simple_app_build"_s;
    // The build directory lies beside the source tree, and the product lands under it, not under
    // workDir.
    runBuildCycle({ testDataDir() + u"/simple_app"_s, u"simple_app"_s, buildDir,
                    buildDir + u"/dest dir"_s, u"simple app"_s });
}

void BuildToolSuite::simple_app_shadowbuild2()
{
    // This time the build directory lies inside the source tree.
    const QString buildDir = testDataDir() + u"/simple_app/build"_s;
    runBuildCycle({ testDataDir() + u"/simple_app"_s, u"simple_app"_s, buildDir,
                    buildDir + u"/dest dir"_s, u"simple app"_s });
}

void BuildToolSuite::simple_app_versioned()
{
    const QString workDir = testDataDir() + u"/simple_app"_s;
    const QString buildDir = testDataDir() + u"/simple_app_versioned_build"_s;
    const QString targetDir = buildDir + u"/dest dir"_s;
    const QString installDir = buildDir + u"/dist"_s;
    const QString version = u"4.5.6"_s;

    // duvev appends this extra argument after the project file and the -o Makefile path.
    QVERIFY(test_compiler.duvev(workDir, u"simple_app"_s, buildDir, { u"VERSION="_s + version }));
    // Taken before make runs, so only the build tool's own messages are searched below.
    const QString duvevOutput = test_compiler.commandOutput();
    QVERIFY(test_compiler.make(buildDir));
    QVERIFY(test_compiler.exists(targetDir, u"simple app"_s, Exe, version));

    // Only a platform with program databases asks for them to be checked.
    QString pdbPath;
    if (duvevOutput.contains("Project MESSAGE: check for pdb, please"_L1)) {
        // With targetName as shown, Exe leaves simple app unchanged, so the database looked for is
        // dest dir/simple app.pdb.
        const QString productName = test_compiler.targetName(Exe, u"simple app"_s, version);
        const QString baseName = QFileInfo(productName).completeBaseName();
        pdbPath = targetDir + u'/' + baseName + u".pdb"_s;
        QVERIFY2(QFile::exists(pdbPath), qPrintable(pdbPath));
        QVERIFY(test_compiler.make(buildDir, u"install"_s));
        const QString installedPdb = installDir + u'/' + baseName + u".pdb"_s;
        QVERIFY2(QFile::exists(installedPdb), qPrintable(installedPdb));
    }

    QVERIFY(test_compiler.makeClean(buildDir));
    QVERIFY(test_compiler.exists(targetDir, u"simple app"_s, Exe, version));
    QVERIFY(test_compiler.makeDistClean(buildDir));
    QVERIFY(!test_compiler.exists(targetDir, u"simple app"_s, Exe, version));
    // pdbPath is set only when the database check above ran, so this check is skipped otherwise.
    if (!pdbPath.isEmpty())
        QVERIFY(!QFile::exists(pdbPath));
    QVERIFY(test_compiler.removeMakefile(buildDir));
}

void BuildToolSuite::simple_lib()
{
    const QString workDir = testDataDir() + u"/simple_lib"_s;
    QFile::remove(workDir + u"/Makefile"_s);
    // With Lib, exists looks for libsimple lib.a.
    runBuildCycle({ workDir, u"simple_lib"_s, {}, workDir + u"/dest dir"_s, u"simple lib"_s, Lib });
}

void BuildToolSuite::simple_dll()
{
    const QString workDir = testDataDir() + u"/simple_dll"_s;
    QFile::remove(workDir + u"/Makefile"_s);
    // With Dll, exists looks for libsimple dll.so.
    runBuildCycle({ workDir, u"simple_dll"_s, {}, workDir + u"/dest dir"_s, u"simple dll"_s, Dll });
}

void BuildToolSuite::subdirs()
{
    const QString workDir = testDataDir() + u"/subdirs"_s;
    // duvev clears only the Makefile in workDir, so the subprojects' own Makefiles are removed
    // here.
    QFile::remove(workDir + u"/simple_app/Makefile"_s);
    QFile::remove(workDir + u"/simple_dll/Makefile"_s);

    QVERIFY(test_compiler.duvev(workDir, u"subdirs"_s));
    QVERIFY(test_compiler.make(workDir));
    // The products lie in the subprojects' own directories.
    const QString appDir = workDir + u"/simple_app/dest dir"_s;
    const QString dllDir = workDir + u"/simple_dll/dest dir"_s;
    QVERIFY(test_compiler.exists(appDir, u"simple app"_s, Exe));
    QVERIFY(test_compiler.exists(dllDir, u"simple dll"_s, Dll));
    QVERIFY(test_compiler.makeClean(workDir));
    QVERIFY(test_compiler.exists(appDir, u"simple app"_s, Exe));
    QVERIFY(test_compiler.exists(dllDir, u"simple dll"_s, Dll));
    QVERIFY(test_compiler.makeDistClean(workDir));
    QVERIFY(test_compiler.removeMakefile(workDir));
}

void BuildToolSuite::include_dir()
{
    const QString workDir = testDataDir() + u"/include_dir"_s;
    // In place, then in a build directory of its own.
    for (const QString &buildDir : { QString(), testDataDir() + u"/include_dir_build"_s }) {
        const QString makeDir = buildDir.isEmpty() ? workDir : buildDir;
        QVERIFY(test_compiler.duvev(workDir, u"foo"_s, buildDir));
        QVERIFY(test_compiler.make(makeDir));
        // The product is looked for in makeDir, wherever the Makefile was written.
        QVERIFY(test_compiler.exists(makeDir, u"foo"_s, Exe, u"1.0.0"_s));
        // The in-place build is cleaned away before the pass in the build directory.
        QVERIFY(test_compiler.makeDistClean(makeDir));
    }
}

void BuildToolSuite::include_pwd()
{
    const QString workDir = testDataDir() + u"/include_pwd"_s;
    // This only checks that duvev, make and distclean succeed; no product is looked for.
    QVERIFY(test_compiler.duvev(workDir, u"include_pwd"_s));
    QVERIFY(test_compiler.make(workDir));
    QVERIFY(test_compiler.makeDistClean(workDir));
}

void BuildToolSuite::quotedfilenames()
{
    const QString workDir = testDataDir() + u"/quotedfilenames"_s;
    QVERIFY(test_compiler.duvev(workDir, u"quotedfilenames"_s));
    // Cleaning a tree that was never built must work.
    QVERIFY(test_compiler.makeClean(workDir));
    QVERIFY(test_compiler.make(workDir));
    QVERIFY(test_compiler.exists(workDir, u"quotedfilenames"_s, Exe, u"1.0.0"_s));
}

void BuildToolSuite::one_space()
{
    const QString workDir = testDataDir() + u"/one_space"_s;
    // Here targetDir is workDir itself.
    runBuildCycle({ workDir, u"one_space"_s, {}, workDir, u"one space"_s });
}

// findMocs, findDeps and rawString differ only in the test data directory they build.
void BuildToolSuite::findMocs()
{
    runBuildCycleInPlace(u"findMocs"_s);
}

void BuildToolSuite::findDeps()
{
    runBuildCycleInPlace(u"findDeps"_s);
}

void BuildToolSuite::rawString()
{
    runBuildCycleInPlace(u"rawString"_s);
}

void BuildToolSuite::resources()
{
    const QString workDir = testDataDir() + u"/resources"_s;
    QVERIFY(test_compiler.duvev(workDir, u"resources"_s));

    // The tool writes the collections the project names before make runs.
    {
        const QString fileName = u"duvev_pro_file.qrc"_s;
        QFile file(workDir + u'/' + fileName);
        QVERIFY2(file.exists(), qPrintable(fileName));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray contents = file.readAll();
        // The check is a substring match on the raw bytes, so only these exact attribute strings
        // have to appear.
        QVERIFY(contents.contains("alias=\"resources.pro\""));
        QVERIFY(contents.contains("prefix=\"/prefix\""));
    }
    {
        QFile file(workDir + u"/duvev_subdir.qrc"_s);
        QVERIFY(file.exists());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("alias=\"file.txt\""));
    }
    {
        QFile file(workDir + u"/duvev_duvev_immediate.qrc"_s);
        QVERIFY(file.exists());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("alias=\"main.cpp\""));
    }

    // make runs only after the written collections have been checked.
    QVERIFY(test_compiler.make(workDir));
}

#include "installcases.cpp"

// QTest::setMainSourcePath lets QFINDTESTDATA in initTestCase search relative to this source file
// and the test build directory.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    BuildToolSuite tc;
    QTest::setMainSourcePath(__FILE__, QT_TESTCASE_BUILDDIR);
    return QTest::qExec(&tc, argc, argv);
}

#include "BuildToolSuite.moc"
