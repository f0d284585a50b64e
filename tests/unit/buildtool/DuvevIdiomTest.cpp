// The idioms of real project files, each in a small tree that duvev generates,
// make builds with -j and the program then checks: platform scopes, the
// framework's version and properties, its installed and private modules, the
// test library, forms, language standards and pkg-config packages. What
// duvev refuses, it refuses naming the file and line.
#include "buildtree.h"
#include "duvevrun.h"
#include "writefile.h"

#include <QtCore/QDateTime>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <climits>

using namespace Qt::StringLiterals;

namespace {

// Given to every make run in this file, so each build runs up to four jobs at once.
const QString makeJobs = u"-j4"_s;

bool hasPkgConfig()
{
    // Rows that need pkg-config are skipped, not failed, when no pkg-config is found on PATH.
    return !QStandardPaths::findExecutable(u"pkg-config"_s).isEmpty();
}

} // namespace

class DuvevIdiomTest : public QObject
{
    Q_OBJECT

private slots:
    void idiomBuildsAndRuns_data();
    void idiomBuildsAndRuns();
    void languageStandard_data();
    void languageStandard();
    void formRebuildsAndCleans();
    void refusals_data();
    void refusals();
};

// Copies the test data tree to the tree's src/, generates it into build/ and
// builds it there with make -j; empty when all of it succeeded, else what failed.
static QByteArray buildTestTree(const BuildTree &tree, const QString &name)
{
    // QFINDTESTDATA gives an empty string when idioms/<name> is not found, and that is reported
    // the same way as a failed copy.
    const QString source = QFINDTESTDATA(u"idioms/"_s + name);
    if (source.isEmpty() || !copyTree(source, tree.path(u"src"_s)))
        return "cannot copy the tree " + name.toLocal8Bit();
    // The project file is expected at the root of the tree and named after it, for example
    // forms.pro in forms.
    const DuvevRun generated = tree.generate(name + u".pro"_s);
    if (generated.exitCode != 0)
        return describe(generated);
    const CommandRun make = runMake(tree.build(), { makeJobs });
    // The "make: " prefix tells a build failure apart from a generation failure in the returned
    // text.
    return make.exitCode == 0 ? QByteArray() : "make: " + describe(make);
}

void DuvevIdiomTest::idiomBuildsAndRuns_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");

    // The first column names the data tree, and the second names the executable that the build
    // leaves in build/.
    QTest::newRow("platform-scopes") << u"platform"_s << u"platform"_s << QStringList();
    QTest::newRow("version-and-properties") << u"version"_s << u"version"_s << QStringList();
    QTest::newRow("installed-modules") << u"modules"_s << u"modules"_s << QStringList();
    QTest::newRow("private-modules") << u"private"_s << u"private"_s << QStringList();
    // This is the only row whose executable name differs from its tree name.
    QTest::newRow("testlib") << u"testlib"_s << u"tst_idiom"_s << QStringList();
    // The forms program gets its form's text as its argument; formRebuildsAndCleans later runs it
    // again with the changed text.
    QTest::newRow("forms") << u"forms"_s << u"forms"_s << QStringList{ u"hello form"_s };
    QTest::newRow("pkg-config-packages") << u"pkgconfig"_s << u"pkgconfig"_s << QStringList();
}

void DuvevIdiomTest::idiomBuildsAndRuns()
{
    QFETCH(QString, tree);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    if (tree == "pkgconfig"_L1 && !hasPkgConfig())
        QSKIP("pkg-config is not installed in this environment.");

    BuildTree built;
    QVERIFY(built.isValid());
    const QByteArray failure = buildTestTree(built, tree);
    QVERIFY2(failure.isEmpty(), failure.constData());
    // The program runs in build/ and is started by its full path there.
    const CommandRun ran = runCommand(built.build(), built.build(program), arguments);
    QVERIFY2(ran.exitCode == 0, describe(ran));
}

void DuvevIdiomTest::languageStandard_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<long>("minimum");     // of __cplusplus
    QTest::addColumn<long>("maximum");

    // With QT empty these rows use no framework, so the C++17 floor it brings applies only to the
    // last row.
    const QString plain = u"QT =\nSOURCES = main.cpp\n"_s;
    // Without any standard in CONFIG, __cplusplus is expected to be C++17's 201703.
    QTest::newRow("default") << plain << 201703L << 201703L;
    QTest::newRow("c++11") << plain + u"CONFIG += c++11\n"_s << 201103L << 201103L;
    QTest::newRow("c++14") << plain + u"CONFIG += c++14\n"_s << 201402L << 201402L;
    QTest::newRow("c++17") << plain + u"CONFIG += c++17\n"_s << 201703L << 201703L;
    QTest::newRow("c++20") << plain + u"CONFIG += c++20\n"_s << 202002L << 202002L;
    QTest::newRow("c++2b") << plain + u"CONFIG += c++2b\n"_s << 202302L << 202302L;
    QTest::newRow("c++23") << plain + u"CONFIG += c++23\n"_s << 202302L << 202302L;
    // c++latest only has to go beyond C++23's 202302, so every larger value passes.
    QTest::newRow("c++latest") << plain + u"CONFIG += c++latest\n"_s << 202303L << LONG_MAX;
    // Of two standards the last one listed wins: c++14 after c++20 gives 201402.
    QTest::newRow("last-word-counts") << plain + u"CONFIG += c++20 c++14\n"_s << 201402L << 201402L;
    // The framework's headers need C++17: an older standard is raised to it.
    QTest::newRow("framework-raises-c++11")
            << u"QT = core\nSOURCES = main.cpp\nCONFIG += c++11\n"_s << 201703L << 201703L;
}

void DuvevIdiomTest::languageStandard()
{
    QFETCH(QString, project);
    QFETCH(long, minimum);
    QFETCH(long, maximum);

    QTemporaryDir dir;
    QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
    // The program in cxxstd is expected to print __cplusplus, and that output is parsed as a long
    // below.
    QVERIFY(QFile::copy(QFINDTESTDATA("idioms/cxxstd/main.cpp"), dir.filePath(u"main.cpp"_s)));
    QVERIFY(writeFile(dir.filePath(u"cxxstd.pro"_s), project.toUtf8()));
    const DuvevRun run = runDuvev(dir.path(), {});
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    QString output;
    QVERIFY2(runIn(dir.path(), u"make"_s, { makeJobs }, &output), qPrintable(output));
    QVERIFY2(runIn(dir.path(), dir.filePath(u"cxxstd"_s), {}, &output), qPrintable(output));
    bool ok = false;
    // Surrounding whitespace such as the final newline is trimmed; any other text makes ok false.
    const long standard = output.trimmed().toLong(&ok);
    QVERIFY2(ok, qPrintable(output));
    QVERIFY2(standard >= minimum && standard <= maximum,
             qPrintable(u"__cplusplus is %1"_s.arg(standard)));
}

// The form's header is made in the build directory, again when the form
// changes, and distclean takes it away.
void DuvevIdiomTest::formRebuildsAndCleans()
{
    BuildTree tree;
    QVERIFY(tree.isValid());
    const QByteArray failure = buildTestTree(tree, u"forms"_s);
    QVERIFY2(failure.isEmpty(), failure.constData());
    const QString build = tree.build();
    const QString header = tree.build(u"ui_greeter.h"_s);
    QVERIFY(QFileInfo::exists(header));
    // The header must not be generated into the source tree.
    QVERIFY(!QFileInfo::exists(tree.src(u"ui_greeter.h"_s)));

    const QString form = tree.src(u"greeter.ui"_s);
    QFile file(form);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The form's text is changed in memory, and writeFile then replaces the file with it.
    const QByteArray changed = file.readAll().replace("hello form", "changed form");
    file.close();
    QVERIFY(writeFile(form, changed));
    // Later than anything the first build made, whatever the clock's grain.
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The modification time is moved five seconds into the future; the file is opened first
    // because setFileTime works on an open file.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(5),
                             QFileDevice::FileModificationTime));
    file.close();

    QString output;
    QVERIFY2(runIn(build, u"make"_s, { makeJobs }, &output), qPrintable(output));
    // Only a regenerated header lets the rebuilt program accept the text "changed form".
    QVERIFY2(runIn(build, build + u"/forms"_s, { u"changed form"_s }, &output), qPrintable(output));

    QVERIFY2(runIn(build, u"make"_s, { u"distclean"_s }, &output), qPrintable(output));
    // distclean must remove the generated header from build/.
    QVERIFY2(!QFileInfo::exists(header), qPrintable(output));
}

void DuvevIdiomTest::refusals_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("expectedError");     // %1 is the project file

    QTest::newRow("unknown-module")
            << u"SOURCES = main.cpp\nQT += core \\\n    nosuchmodule\n"_s
            << u"Project ERROR: %1:3: Unknown module in QT: nosuchmodule"_s;
    QTest::newRow("unknown-private-module")
            << u"QT += gui-private nosuch-private\n"_s
            << u"Project ERROR: %1:1: Unknown module in QT: nosuch-private"_s;
    // zlib comes before the missing package, and the error must name only nosuchpackage.
    QTest::newRow("missing-package")
            << u"QT =\nCONFIG += link_pkgconfig\nPKGCONFIG += zlib nosuchpackage\n"_s
            << u"Project ERROR: %1:3: Unknown package in PKGCONFIG: nosuchpackage"_s;
    QTest::newRow("pkgconfig-without-link_pkgconfig")
            << u"QT =\nPKGCONFIG += zlib\n"_s
            << u"Project ERROR: %1:2: PKGCONFIG needs CONFIG += link_pkgconfig."_s;
    QTest::newRow("unknown-standard")
            << u"CONFIG += c++98\n"_s
            << u"Project ERROR: %1:1: Unknown language standard in CONFIG: c++98"_s;
    QTest::newRow("forms-without-framework")
            << u"CONFIG -= qt\nFORMS = a.ui\n"_s
            << u"Project ERROR: %1:2: FORMS needs the framework: this project has CONFIG -= qt."_s;
}

void DuvevIdiomTest::refusals()
{
    QFETCH(QString, project);
    QFETCH(QString, expectedError);
    // Only this row depends on pkg-config, so only this row is skipped when pkg-config is not
    // installed.
    if (QByteArrayView(QTest::currentDataTag()) == "missing-package" && !hasPkgConfig())
        QSKIP("pkg-config is not installed in this environment.");

    QTemporaryDir dir;
    QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
    const QString projectFile = dir.filePath(u"refused.pro"_s);
    QVERIFY(writeFile(projectFile, project.toUtf8()));
    const DuvevRun run = runDuvev(dir.path(), {});
    // The exit code must be exactly 1, not merely non-zero.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.output.contains(expectedError.arg(projectFile)), qPrintable(run.output));
    // A refused project leaves no Makefile behind.
    QVERIFY(!QFileInfo::exists(dir.filePath(u"Makefile"_s)));
}

QTEST_MAIN(DuvevIdiomTest)
#include "DuvevIdiomTest.moc"
