// Runs BuildToolSuite's set-up and clean-up as a child: the test data must
// arrive whole in the work root, a missing work root must be named, and the
// suite's qt.conf must point at our tool while keeping the framework's paths.
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QLibraryInfo>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace Qt::StringLiterals;

namespace {

// Path of the suite executable, fixed when this test is built; runSuite starts it, and qtConfPaths
// looks for qt.conf in the same directory.
const QString suitePath = QStringLiteral(BUILDTOOLSUITE_PATH);

// The result of one run of the suite; a run that timed out or crashed gives the default value.
struct SuiteRun
{
    // Stays -1 when the suite did not finish normally, and no check here accepts that: two tests
    // want 0, and missingWorkRootIsNamed wants more than 0.
    int exitCode = -1;
    QString output;
};

// Without test function names the runner runs every slot; the suite's frame
// is all there is to run here.
SuiteRun runSuite(const QProcessEnvironment &environment)
{
    QProcess suite;
    suite.setProcessEnvironment(environment);
    // Merged channels put the suite's warnings and its test log into one output, so a FAIL line
    // can be searched for and the whole log shown when a check fails.
    suite.setProcessChannelMode(QProcess::MergedChannels);
    // The frame is what is looked at here: one quick case is enough to run it.
    suite.start(suitePath, QStringList{ u"include_pwd"_s });
    // Closing our end gives the child end of input at once, so it never waits on an open stdin
    // pipe.
    suite.closeWriteChannel();
    // Waits up to 120 seconds; a timeout or a crash returns the default SuiteRun, which has exit
    // code -1 and no output.
    if (!suite.waitForFinished(120000) || suite.exitStatus() != QProcess::NormalExit)
        return {};
    return { suite.exitCode(), QString::fromLocal8Bit(suite.readAll()) };
}

QProcessEnvironment environmentWithBuildDir(const QString &buildDir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A null string, as defaultWorkRootIsRemoved passes with QString(), removes the variable from
    // the environment; an empty but non-null string would be set as an empty value.
    if (buildDir.isNull())
        environment.remove(u"BuildToolSuite_BUILD_DIR"_s);
    else
        environment.insert(u"BuildToolSuite_BUILD_DIR"_s, buildDir);
    return environment;
}

QStringList relativeEntries(const QString &root)
{
    QStringList entries;
    // Hidden entries and directories are listed too, so the copy check covers dot files and dot
    // directories as well as regular files.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(QDir(root).relativeFilePath(it.next()));
    entries.sort();
    return entries;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // An unreadable file reads as a marker rather than as empty, so an unreadable copy does not
    // match an empty source file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

}

class BuildToolFrameTest : public QObject
{
    Q_OBJECT

private slots:
    void copiesTestDataIntoGivenWorkRoot();
    void missingWorkRootIsNamed();
    void defaultWorkRootIsRemoved();
    void qtConfPaths_data();
    void qtConfPaths();
};

void BuildToolFrameTest::copiesTestDataIntoGivenWorkRoot()
{
    QTemporaryDir workRoot;
    QVERIFY(workRoot.isValid());
    // Left by an earlier run, read-only: it must be replaced all the same.
    const QString staleCopy = workRoot.filePath(u"testdata/simple_app/main.cpp"_s);
    QVERIFY(QDir().mkpath(QFileInfo(staleCopy).path()));
    QFile stale(staleCopy);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("stale");
    stale.close();
    // The stale file is left readable by its owner only, so a copy that opens the existing file
    // for writing fails on it instead of replacing it.
    QVERIFY(stale.setPermissions(QFile::ReadOwner));

    const SuiteRun run = runSuite(environmentWithBuildDir(workRoot.path()));
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));

    const QString source = QStringLiteral(BUILDTOOLSUITE_TESTDATA);
    const QString copy = workRoot.filePath(u"testdata"_s);
    const QStringList sourceEntries = relativeEntries(source);
    // The source must itself hold hidden entries; otherwise the loop below could not show that
    // hidden entries are copied.
    QVERIFY(sourceEntries.contains(u"hidden_entries/.hidden_file"_s));
    QVERIFY(sourceEntries.contains(u"hidden_entries/.hidden_dir/inside.txt"_s));
    // The case that ran may have left build products beside the copies.
    const QStringList copiedEntries = relativeEntries(copy);
    // Only source entries must be in the copy, not the reverse; each regular file must match byte
    // for byte, and this includes the read-only stale main.cpp.
    for (const QString &entry : sourceEntries) {
        QVERIFY2(copiedEntries.contains(entry), qPrintable(entry));
        if (QFileInfo(source + u'/' + entry).isFile())
            QCOMPARE(contents(copy + u'/' + entry), contents(source + u'/' + entry));
    }
}

void BuildToolFrameTest::missingWorkRootIsNamed()
{
    QTemporaryDir parent;
    QVERIFY(parent.isValid());
    // The name contains a space, and the expected message below has the path exactly as given.
    const QString missing = parent.filePath(u"not there"_s);

    const SuiteRun run = runSuite(environmentWithBuildDir(missing));
    // Any positive exit code is accepted; the -1 from a crash or a timeout is not.
    QVERIFY2(run.exitCode > 0, qPrintable(run.output));
    const QString expected = u"FAIL!  : BuildToolSuite::initTestCase() "
                             "BuildToolSuite_BUILD_DIR %1 does not exist."_s.arg(missing);
    QVERIFY2(run.output.contains(expected), qPrintable(run.output));
    // Naming the missing directory must not create it.
    QVERIFY(!QFileInfo::exists(missing));
}

void BuildToolFrameTest::defaultWorkRootIsRemoved()
{
    QTemporaryDir tempRoot;
    QVERIFY(tempRoot.isValid());
    QProcessEnvironment environment = environmentWithBuildDir(QString());
    // TMPDIR is where the suite's temporary directory is placed on Unix, so everything the suite
    // makes by default lands in tempRoot and must be gone afterwards.
    environment.insert(u"TMPDIR"_s, tempRoot.path());

    const SuiteRun run = runSuite(environment);
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    QCOMPARE(QDir(tempRoot.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void BuildToolFrameTest::qtConfPaths_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // Everything but the binaries must be where this process, which has no
    // qt.conf, finds the framework.
    const std::pair<const char *, QLibraryInfo::LibraryPath> frameworkPaths[] = {
        { "Prefix", QLibraryInfo::PrefixPath },
        { "Documentation", QLibraryInfo::DocumentationPath },
        { "Headers", QLibraryInfo::HeadersPath },
        { "Libraries", QLibraryInfo::LibrariesPath },
        { "LibraryExecutables", QLibraryInfo::LibraryExecutablesPath },
        { "Plugins", QLibraryInfo::PluginsPath },
        { "QmlImports", QLibraryInfo::QmlImportsPath },
        { "ArchData", QLibraryInfo::ArchDataPath },
        { "Data", QLibraryInfo::DataPath },
        { "Translations", QLibraryInfo::TranslationsPath },
        { "Examples", QLibraryInfo::ExamplesPath },
        { "Tests", QLibraryInfo::TestsPath },
        { "Settings", QLibraryInfo::SettingsPath },
    };
    // Each row is named after its key, and its expected value is the path that QLibraryInfo gives
    // in this process.
    for (const auto &[key, path] : frameworkPaths)
        QTest::newRow(key) << QString::fromLatin1(key) << QLibraryInfo::path(path);
    // Binaries is the only key expected to point at the tool's build directory rather than at the
    // framework's own path.
    QTest::newRow("Binaries") << u"Binaries"_s << QStringLiteral(DUVEV_BUILD_DIR);
}

void BuildToolFrameTest::qtConfPaths()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);

    // qt.conf is looked for beside the suite executable.
    const QString qtConf = QFileInfo(suitePath).dir().filePath(u"qt.conf"_s);
    QVERIFY2(QFile::exists(qtConf), qPrintable(qtConf));
    QSettings settings(qtConf, QSettings::IniFormat);
    settings.beginGroup(u"Paths"_s);
    // A missing key fails here, so a default empty value is never compared.
    QVERIFY2(settings.contains(key), qPrintable(key));
    QCOMPARE(settings.value(key).toString(), expected);
}

QTEST_GUILESS_MAIN(BuildToolFrameTest)

#include "BuildToolFrameTest.moc"
