/*
 * Runs the resource tool as a child process and checks what it writes against expected files under
 * the test data directory: generated source on standard output, binary resource files, dependency
 * files and Python output. initTestCase must run first, because it sets the tool path and data
 * path that every slot builds on. binary_data runs the tool while building its rows, so the .zoz
 * files exist before binary() registers them. cleanupTestCase deletes the generated binary and
 * dependency files afterwards.
 */
#include "resourcecompare.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qdiriterator.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qlibraryinfo.h>
#include <QtCore/qlocale.h>
#include <QtCore/qprocess.h>
#include <QtCore/qresource.h>
#include <QtCore/qscopeguard.h>
#include <QtTest/qtest.h>

using namespace Qt::StringLiterals;

namespace {

// The text is built in local 8-bit so QVERIFY2 can take constData. The temporary array lives until
// the end of the full expression inside the macro.
QByteArray msgProcessStartFailed(const QProcess &process)
{
    const QString result = "Could not start \""_L1 + QDir::toNativeSeparators(process.program())
            + "\": "_L1 + process.errorString();
    return result.toLocal8Bit();
}

QByteArray msgProcessTimeout(const QProcess &process)
{
    return '"' + QDir::toNativeSeparators(process.program()).toLocal8Bit() + "\" timed out.";
}

// Takes the process by non-const reference because reading standard error drains its buffer; the
// crash text is followed by whatever the tool wrote there.
QByteArray msgProcessCrashed(QProcess &process)
{
    return '"' + QDir::toNativeSeparators(process.program()).toLocal8Bit() + "\" crashed.\n"
            + process.readAllStandardError();
}

QByteArray msgProcessFailed(QProcess &process)
{
    return '"' + QDir::toNativeSeparators(process.program()).toLocal8Bit() + "\" returned "
            + QByteArray::number(process.exitCode()) + ":\n" + process.readAllStandardError();
}

} // namespace

// Every run of the tool is judged the same way; the messages are built only on failure,
// so that a slot can still read the output of a successful run. The default waits of
// QProcess are the 30 s the tool gets to start and to finish.
#define RUN_ZOZ(process, workingDirectory, arguments) \
    QProcess process; \
    process.setWorkingDirectory(workingDirectory); \
    process.start(m_zozPath, arguments); \
    QVERIFY2(process.waitForStarted(), msgProcessStartFailed(process).constData()); \
    if (!process.waitForFinished()) { \
        process.kill(); \
        process.waitForFinished(); \
        QFAIL(msgProcessTimeout(process).constData()); \
    } \
    QVERIFY2(process.exitStatus() == QProcess::NormalExit, msgProcessCrashed(process).constData()); \
    QVERIFY2(process.exitCode() == 0, msgProcessFailed(process).constData())

class ResourceToolSuite : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void zoz_data();
    void zoz();
    void binary_data();
    void binary();
    void readback_data();
    void readback();
    void depFileGeneration_data();
    void depFileGeneration();
    void python();
    void cleanupTestCase();

private:
    QString m_zozPath;
    QString m_dataPath;
};

void ResourceToolSuite::initTestCase()
{
    // The tool is taken from the library executables directory of the Qt installation, not from
    // the search path.
    m_zozPath = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + "/rcc"_L1;
    m_dataPath = QTest::qFindTestData(u"data"_s);
    // qFindTestData yields an empty string when nothing is found, and every path built later would
    // then be relative.
    QVERIFY(!m_dataPath.isEmpty());
    // A fixed source date makes the tool write fixed file times instead of the real ones,
    // which every "TIMESTAMP:" line of the expected files stands for.
    qunsetenv("SOURCE_DATE_EPOCH");
}

void ResourceToolSuite::zoz_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("qrcfile");
    QTest::addColumn<QString>("expected");

    const QString imagesPath = m_dataPath + "/images"_L1;
    const QString sizesPath = m_dataPath + "/sizes"_L1;
    QTest::newRow("images") << imagesPath << u"images.qrc"_s << u"images.expected"_s;
    QTest::newRow("size-0") << sizesPath << u"size-0.qrc"_s << u"size-0.expected"_s;
    QTest::newRow("size-1") << sizesPath << u"size-1.qrc"_s << u"size-1.expected"_s;
    QTest::newRow("size-2-0-35-1")
            << sizesPath << u"size-2-0-35-1.qrc"_s << u"size-2-0-35-1.expected"_s;
    // The legal row goes through the same comparison; only its expected file is named after
    // generated source rather than with the .expected suffix.
    QTest::newRow("legal") << m_dataPath + "/legal"_L1 << u"legal.qrc"_s << u"zoz_legal.cpp"_s;
}

void ResourceToolSuite::zoz()
{
    QFETCH(QString, directory);
    QFETCH(QString, qrcfile);
    QFETCH(QString, expected);

    // No -o is given, so the generated source arrives on standard output and is read from the
    // process below.
    RUN_ZOZ(process, directory, QStringList({u"-no-compress"_s, qrcfile}));

    // Carriage returns are stripped from both streams so Windows line endings do not produce
    // spurious differences.
    const QString errorOutput = QString::fromLocal8Bit(process.readAllStandardError()).remove(u'\r');
    // The tool writes resource names in its comments as UTF-8, like the expected files.
    const QString output = QString::fromUtf8(process.readAllStandardOutput()).remove(u'\r');
    if (!errorOutput.isEmpty()) {
        qDebug() << "UNEXPECTED STDERR CONTENTS: " << errorOutput;
        QFAIL("UNEXPECTED STDERR CONTENTS");
    }

    // Both sides keep empty parts, so a trailing newline yields a final empty entry on each side
    // and the counts still agree.
    const QStringList actualLines = output.split(u'\n');
    const QStringList expectedLines =
            readLinesFromFile(directory + u'/' + expected, Qt::KeepEmptyParts);
    QVERIFY(!expectedLines.isEmpty());

    const QString mismatch = doCompare(actualLines, expectedLines, directory);
    if (!mismatch.isEmpty())
        QFAIL(qPrintable(mismatch));
}

// Runs the tool once per .qrc file in the binary directory while collecting rows, writing each
// binary output next to its source. It then adds one row per locale to check.
void ResourceToolSuite::binary_data()
{
    QTest::addColumn<QString>("resourceFile");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("baseDirectory");
    QTest::addColumn<QStringMap>("expectedFiles");

    const QString dataPath = m_dataPath + "/binary/"_L1;
    QDirIterator it(dataPath, QStringList{u"*.qrc"_s});
    while (it.hasNext()) {
        const QFileInfo qrcFileInfo = it.nextFileInfo();
        // baseName stops at the first dot: for binary/files.qrc the base is binary/files and the
        // output is binary/files.zoz.
        const QString outputBase = qrcFileInfo.absolutePath() + u'/' + qrcFileInfo.baseName();
        const QString output = outputBase + ".zoz"_L1;

        RUN_ZOZ(zozProcess, dataPath,
                QStringList({u"-binary"_s, u"-no-compress"_s, u"-o"_s, output,
                             qrcFileInfo.absoluteFilePath()}));
        const QByteArray standardOutput = zozProcess.readAllStandardOutput();
        if (!standardOutput.isEmpty())
            qWarning("zoz stdout: %s", standardOutput.constData());
        const QByteArray errorOutput = zozProcess.readAllStandardError();
        if (!errorOutput.isEmpty())
            qWarning("zoz stderr: %s", errorOutput.constData());

        const QString localeFile = outputBase + ".locale"_L1;
        // Without a .locale file there is one row under the C locale, named files_C and checked
        // against files.expected.
        if (!QFile::exists(localeFile)) {
            const QString rowName = qrcFileInfo.baseName() + "_C"_L1;
            QTest::newRow(rowName.toLocal8Bit().constData())
                    << output << QLocale(QLocale::C) << dataPath
                    << readExpectedFiles(outputBase + ".expected"_L1);
            continue;
        }
        // Each non-empty line names a locale: a line de_DE adds row files_de_DE, checked against
        // files.de_DE.expected.
        const QStringList locales = readLinesFromFile(localeFile, Qt::SkipEmptyParts);
        for (const QString &locale : locales) {
            const QString rowName = qrcFileInfo.baseName() + u'_' + locale;
            const QString expectedFile = u"%1.%2.%3"_s.arg(outputBase, locale, u"expected"_s);
            QTest::newRow(rowName.toLocal8Bit().constData())
                    << output << QLocale(locale) << dataPath << readExpectedFiles(expectedFile);
        }
    }
}

// Makes the row's locale the default and registers the binary file under a root prefix. It then
// checks both the set of files the resource exposes and each file's bytes.
void ResourceToolSuite::binary()
{
    QFETCH(QString, resourceFile);
    QFETCH(QLocale, locale);
    QFETCH(QString, baseDirectory);
    QFETCH(QStringMap, expectedFiles);

    const QString rootPrefix = u"/test_root/"_s;
    const QString resourceRootPrefix = u':' + rootPrefix;

    // A default-constructed QLocale captures the current default before it is replaced; the guard
    // restores it on every exit, including a failing check.
    const QLocale oldDefaultLocale;
    QLocale::setDefault(locale);
    const auto restoreLocale = qScopeGuard([&oldDefaultLocale] {
        QLocale::setDefault(oldDefaultLocale);
    });

    QVERIFY(QFile::exists(resourceFile));
    // Registration maps the file's contents under /test_root/, so its entries appear below
    // :/test_root/.
    QVERIFY(QResource::registerResource(resourceFile, rootPrefix));
    // Declared after registration, so a failed registration is never unregistered; the guard runs
    // on any later exit.
    const auto unregister = qScopeGuard([&resourceFile, &rootPrefix] {
        QVERIFY(QResource::unregisterResource(resourceFile, rootPrefix));
    });

    QStringList filesFound;
    QDirIterator it(resourceRootPrefix, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        filesFound << it.next();

    QStringList expectedFileNames;
    // A leading slash is dropped so the prefix joins cleanly: /a/b.txt becomes
    // :/test_root/a/b.txt, the form the iterator reports.
    for (const QString &resourceName : expectedFiles.keys()) {
        QString name = resourceName;
        if (name.startsWith(u'/'))
            name.remove(0, 1);
        expectedFileNames << resourceRootPrefix + name;
    }

    // Both lists are sorted because the iterator's order is unspecified, and the stripped keys
    // need not keep the map's order.
    filesFound.sort();
    expectedFileNames.sort();
    QCOMPARE(filesFound, expectedFileNames);

    const QDir base(baseDirectory);
    for (auto i = expectedFiles.cbegin(), end = expectedFiles.cend(); i != end; ++i) {
        // Opening happens while the row's locale is the default, which is what lets the resource
        // system return the variant for that locale.
        QFile resourceFile(resourceRootPrefix + i.key());
        QVERIFY(resourceFile.open(QIODevice::ReadOnly));
        const QByteArray resourceData = resourceFile.readAll();
        resourceFile.close();

        QFile actualFile(base.absoluteFilePath(i.value()));
        QVERIFY(actualFile.open(QIODevice::ReadOnly));
        const QByteArray actualData = actualFile.readAll();
        actualFile.close();

        QCOMPARE(resourceData, actualData);
    }
}

void ResourceToolSuite::readback_data()
{
    QTest::addColumn<QString>("resourceName");
    QTest::addColumn<QString>("fileSystemName");

    QTest::newRow("data-0") << u":data/data-0.txt"_s << u"sizes/data/data-0.txt"_s;
    QTest::newRow("data-1") << u":data/data-1.txt"_s << u"sizes/data/data-1.txt"_s;
    QTest::newRow("data-2") << u":data/data-2.txt"_s << u"sizes/data/data-2.txt"_s;
    QTest::newRow("data-35") << u":data/data-35.txt"_s << u"sizes/data/data-35.txt"_s;
    QTest::newRow("circle") << u":images/circle.png"_s << u"images/images/circle.png"_s;
    QTest::newRow("square") << u":images/square.png"_s << u"images/images/square.png"_s;
    QTest::newRow("triangle")
            << u":images/subdir/triangle.png"_s << u"images/images/subdir/triangle.png"_s;
}

// Reads a resource path the suite never registers and compares its bytes with the matching file on
// disk.
void ResourceToolSuite::readback()
{
    QFETCH(QString, resourceName);
    QFETCH(QString, fileSystemName);

    QFile resourceFile(resourceName);
    QVERIFY(resourceFile.open(QIODevice::ReadOnly));
    const QByteArray resourceData = resourceFile.readAll();
    resourceFile.close();

    QFile fileSystemFile(m_dataPath + u'/' + fileSystemName);
    QVERIFY(fileSystemFile.open(QIODevice::ReadOnly));
    const QByteArray fileSystemData = fileSystemFile.readAll();
    fileSystemFile.close();

    QCOMPARE(resourceData, fileSystemData);
}

void ResourceToolSuite::depFileGeneration_data()
{
    QTest::addColumn<QString>("qrcfile");
    QTest::addColumn<QString>("depfile");
    QTest::addColumn<QString>("expected");

    QTest::newRow("simple") << u"simple.qrc"_s << u"simple.d"_s << u"simple.d.expected"_s;
    QTest::newRow("specialchar")
            << u"specialchar.qrc"_s << u"specialchar.d"_s << u"specialchar.d.expected"_s;
}

void ResourceToolSuite::depFileGeneration()
{
    QFETCH(QString, qrcfile);
    QFETCH(QString, depfile);
    QFETCH(QString, expected);

    // Runs in the depfile directory: -d names the dependency file and -o sends the generated
    // source to <qrc>.cpp; cleanupTestCase removes both.
    const QString directory = m_dataPath + "/depfile"_L1;
    RUN_ZOZ(process, directory,
            QStringList({u"-d"_s, depfile, u"-o"_s, qrcfile + ".cpp"_L1, qrcfile}));

    QFile depFileOutput(directory + u'/' + depfile);
    QVERIFY(depFileOutput.open(QIODevice::ReadOnly | QIODevice::Text));
    const QByteArray depFileData = depFileOutput.readAll();
    depFileOutput.close();

    QFile depFileExpected(directory + u'/' + expected);
    QVERIFY(depFileExpected.open(QIODevice::ReadOnly | QIODevice::Text));
    const QByteArray expectedData = depFileExpected.readAll();
    depFileExpected.close();

    QCOMPARE(depFileData, expectedData);
}

// Generates Python output for the size-2-0-35-1 resource file and compares it line by line with
// its _python.expected file.
void ResourceToolSuite::python()
{
    const QString directory = m_dataPath + "/sizes"_L1;
    const QString base = directory + "/size-2-0-35-1"_L1;

    RUN_ZOZ(process, directory,
            QStringList({u"-g"_s, u"python"_s, u"-o"_s, base + ".zoz"_L1, base + ".qrc"_L1}));

    const QStringList actualLines = readLinesFromFile(base + ".zoz"_L1, Qt::KeepEmptyParts);
    QVERIFY(!actualLines.isEmpty());
    const QStringList expectedLines =
            readLinesFromFile(base + "_python.expected"_L1, Qt::KeepEmptyParts);
    QVERIFY(!expectedLines.isEmpty());

    const QString mismatch = doCompare(actualLines, expectedLines, directory);
    if (!mismatch.isEmpty())
        QFAIL(qPrintable(mismatch));
}

// Removes the .zoz files binary_data wrote and the .d and .qrc.cpp files depFileGeneration wrote.
void ResourceToolSuite::cleanupTestCase()
{
    QFileInfoList generated =
            QDir(m_dataPath + "/binary"_L1).entryInfoList({u"*.zoz"_s}, QDir::NoFilter, QDir::Unsorted);
    generated += QDir(m_dataPath + "/depfile"_L1)
                         .entryInfoList({u"*.d"_s, u"*.qrc.cpp"_s}, QDir::NoFilter, QDir::Unsorted);
    for (const QFileInfo &file : std::as_const(generated))
        QFile::remove(file.absoluteFilePath());
}

// The attribute is set before any test runs; setMainSourcePath lets qFindTestData look next to
// this source and in the build directory.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    ResourceToolSuite tc;
    QTest::setMainSourcePath(__FILE__, QT_TESTCASE_BUILDDIR);
    return QTest::qExec(&tc, argc, argv);
}

#include "ResourceToolSuite.moc"
