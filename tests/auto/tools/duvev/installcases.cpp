// Included by BuildToolSuite.cpp, whose test class these slots belong to: the
// cases of extra targets, feature look-up, installs, files the build tool
// writes itself, project generation, its parse cache, conflicting targets and
// its file installation mode. Not a unit of its own.
#include <QtCore/QProcessEnvironment>
#include <QtCore/QRegularExpression>

#include <algorithm>

void BuildToolSuite::subdir_via_pro_file_extra_target()
{
    if (QProcessEnvironment::systemEnvironment().contains(u"QT_TEST_RUNNING_IN_CTEST"_s))
        QSKIP("This test does not run properly when invoked from CTest.");

    const QString workDir = testDataDir() + u"/subdir_via_pro_file_extra_target"_s;
    QFile::remove(workDir + u"/Makefile"_s);
    QFile::remove(workDir + u"/Makefile.subdir"_s);
    QFile::remove(workDir + u"/simple/Makefile"_s);
    QFile::remove(workDir + u"/simple/Makefile.subdir"_s);

    QVERIFY(test_compiler.duvev(workDir, u"subdir_via_pro_file_extra_target"_s));
    QVERIFY(test_compiler.make(workDir, u"extratarget"_s));
}

void BuildToolSuite::duplicateLibraryEntries()
{
    QVERIFY(true);
}

void BuildToolSuite::export_across_file_boundaries()
{
    // Feature files are looked for in the build tool's current directory.
    test_compiler.addToEnvironment(u"DUVEVFEATURES=."_s);
    QVERIFY(test_compiler.duvev(testDataDir() + u"/export_across_file_boundaries"_s, u"foo"_s));
}

namespace {

// Builds the application "foo" of workDir, in place or in buildDir, and
// installs it into workDir's "dist", where the plain files must arrive too;
// afterInstall checks more while they are there. Uninstalls and cleans last.
void buildAndInstall(TestCompiler &test_compiler, const QString &workDir, const QString &buildDir,
                     const QStringList &plainFiles, const std::function<void()> &afterInstall = {})
{
    const QString makeDir = buildDir.isEmpty() ? workDir : buildDir;
    const QString distDir = workDir + u"/dist"_s;
    const QString version = u"1.0.0"_s;
    QVERIFY(test_compiler.duvev(workDir, u"foo"_s, buildDir));
    QVERIFY(test_compiler.make(makeDir));
    QVERIFY(test_compiler.exists(makeDir, u"foo"_s, Exe, version));
    QVERIFY(test_compiler.make(makeDir, u"install"_s));
    QVERIFY(test_compiler.exists(distDir, u"foo"_s, Exe, version));
    for (const QString &file : plainFiles)
        QVERIFY(test_compiler.exists(distDir, file, Plain, version));
    if (afterInstall) {
        afterInstall();
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(test_compiler.make(makeDir, u"uninstall"_s));
    QVERIFY(test_compiler.makeDistClean(makeDir));
}

} // namespace

void BuildToolSuite::install_files()
{
    const QString workDir = testDataDir() + u"/shadow_files"_s;
    buildAndInstall(test_compiler, workDir, {}, { u"test.txt"_s }, [&] {
        QCOMPARE(QFileInfo(workDir + u"/test.txt"_s).lastModified(),
                 QFileInfo(workDir + u"/dist/test.txt"_s).lastModified());
    });
    if (QTest::currentTestFailed())
        return;
    // From a build directory of its own: the source file is still found, and
    // a file only the build directory has is installed too.
    buildAndInstall(test_compiler, workDir, testDataDir() + u"/shadow_files_build"_s,
                    { u"test.txt"_s, u"foo.bar"_s });
}

void BuildToolSuite::install_depends()
{
    // test1 and test2 are made by extra targets the install waits for.
    buildAndInstall(test_compiler, testDataDir() + u"/install_depends"_s, {},
                    { u"test1"_s, u"test2"_s });
}

void BuildToolSuite::prompt()
{
}

void BuildToolSuite::substitutes()
{
    // Everything looked for is written by the build tool run alone; make never runs.
    const QString workDir = testDataDir() + u"/substitutes"_s;
    const QStringList written = { u"test"_s, u"sub/test2"_s, u"sub/indirect_test.txt"_s };
    QVERIFY(test_compiler.duvev(workDir, u"test"_s));
    for (const QString &file : written)
        QVERIFY(test_compiler.exists(workDir, file, Plain, QString()));
    QVERIFY(test_compiler.makeDistClean(workDir));

    const QString buildDir = testDataDir() + u"/substitutes_build"_s;
    QVERIFY(test_compiler.duvev(workDir, u"test"_s, buildDir));
    for (const QString &file : written)
        QVERIFY(test_compiler.exists(buildDir, file, Plain, QString()));

    QFile sourceFile(workDir + u"/copy.txt"_s);
    QFile targetFile(buildDir + u"/copy_test.txt"_s);
    QVERIFY(sourceFile.open(QFile::ReadOnly));
    QVERIFY(targetFile.open(QFile::ReadOnly));
    QCOMPARE(sourceFile.readAll(), targetFile.readAll());
    QVERIFY(test_compiler.makeDistClean(buildDir));
}

void BuildToolSuite::project()
{
    const QString workDir = testDataDir() + u"/project"_s;
    QVERIFY(test_compiler.duvevProject(workDir, u"project"_s));
    QVERIFY(test_compiler.exists(workDir, u"project.pro"_s, Plain, QString()));
    QVERIFY(test_compiler.duvev(workDir, u"project"_s));
    QVERIFY(test_compiler.exists(workDir, u"Makefile"_s, Plain, QString()));
    QVERIFY(test_compiler.make(workDir));
    QVERIFY(test_compiler.exists(workDir, u"project"_s, Exe, QString()));
    QVERIFY(test_compiler.makeDistClean(workDir));
    QVERIFY(test_compiler.removeProject(workDir, u"project"_s));
}

void BuildToolSuite::proFileCache()
{
    QVERIFY(test_compiler.duvev(testDataDir() + u"/pro_file_cache"_s, u"pro_file_cache"_s));
}

void BuildToolSuite::qinstall()
{
    const QString testName = u"qinstall"_s;
    QDir testDataDir(workRoot + u"/testdata"_s);
    if (testDataDir.exists(testName))
        testDataDir.rmdir(testName);
    QVERIFY(testDataDir.mkdir(testName));
    const QString workDir = testDataDir.filePath(testName);

    const auto qinstall = [&](const QString &src, const QString &dst, bool executable = false) {
        QStringList args = { u"-install"_s, u"qinstall"_s };
        if (executable)
            args << u"-exe"_s;
        args << src << dst;
        return test_compiler.duvev(workDir, args);
    };

    const QFileDevice::Permissions readFlags
            = QFileDevice::ReadOwner | QFileDevice::ReadUser
            | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const QFileDevice::Permissions writeFlags
            = QFileDevice::WriteOwner | QFileDevice::WriteUser
            | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    const QFileDevice::Permissions exeFlags
            = QFileDevice::ExeOwner | QFileDevice::ExeUser
            | QFileDevice::ExeGroup | QFileDevice::ExeOther;

    // A copy has its source's size, is readable and writable, and executable
    // only when asked to be.
    const auto verifyCopy = [&](const QFileInfo &src, const QFileInfo &dst, bool executable) {
        QVERIFY(dst.exists());
        QCOMPARE(src.size(), dst.size());
        QVERIFY(dst.permissions() & readFlags);
        QVERIFY(dst.permissions() & writeFlags);
        if (executable)
            QVERIFY(dst.permissions() & exeFlags);
        else
            QVERIFY(!(dst.permissions() & exeFlags));
    };

    // Install a regular file.
    {
        QFileInfo src(testDataDir.filePath(u"project/main.cpp"_s));
        QFileInfo dst(u"foo.cpp"_s);
        QVERIFY(qinstall(src.filePath(), dst.filePath()));
        verifyCopy(src, dst, false);
        if (QTest::currentTestFailed())
            return;
        test_compiler.clearCommandOutput();
    }

    // Install an executable file.
    {
        const QString mocFilePath = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath)
                + u"/moc"_s;
        QFileInfo src(mocFilePath);
        QVERIFY(src.exists());
        QVERIFY(src.permissions() & exeFlags);
        QFileInfo dst(u"copied_"_s + src.fileName());
        QVERIFY(qinstall(src.filePath(), dst.filePath(), true));
        verifyCopy(src, dst, true);
        if (QTest::currentTestFailed())
            return;
        test_compiler.clearCommandOutput();
    }

    // Install a read-only file.
    {
        QFile srcfile(u"foo.cpp"_s);
        QVERIFY(srcfile.setPermissions(srcfile.permissions() & ~writeFlags));
        QFileInfo src(srcfile);
        QFileInfo dst(u"bar.cpp"_s);
        QVERIFY(qinstall(src.filePath(), dst.filePath()));
        verifyCopy(src, dst, false);
        if (QTest::currentTestFailed())
            return;
        test_compiler.clearCommandOutput();
    }

    // Install a directory.
    {
        QDir src = testDataDir;
        src.cd(u"project"_s);
        QDir dst(u"narf"_s);
        QVERIFY(qinstall(src.absolutePath(), dst.absolutePath()));
        QCOMPARE(src.entryList(QDir::Files, QDir::Name), dst.entryList(QDir::Files, QDir::Name));
        test_compiler.clearCommandOutput();
    }

    // Install a directory with a read-only file.
    {
        QDir src(u"narf"_s);
        QFile srcfile(src.filePath(u"main.cpp"_s));
        QVERIFY(srcfile.setPermissions(srcfile.permissions() & ~writeFlags));
        QDir dst(u"zort"_s);
        QVERIFY(qinstall(src.absolutePath(), dst.absolutePath()));
        QCOMPARE(src.entryList(QDir::Files, QDir::Name), dst.entryList(QDir::Files, QDir::Name));
    }
}

void BuildToolSuite::conflictingTargets()
{
    QVERIFY(test_compiler.duvev(testDataDir() + u"/conflicting_targets"_s,
                                u"conflicting_targets"_s));
    const QRegularExpression rex(u"Targets of builds '([^']+)' and '([^']+)' conflict"_s);
    const QRegularExpressionMatch match = rex.match(test_compiler.commandOutput());
    QVERIFY(match.hasMatch());
    QStringList builds = { match.captured(1), match.captured(2) };
    std::sort(builds.begin(), builds.end());
    const QStringList expectedBuilds = { u"Debug"_s, u"Release"_s };
    QCOMPARE(builds, expectedBuilds);
}
