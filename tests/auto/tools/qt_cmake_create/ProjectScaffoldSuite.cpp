/*
 * Tests the qt-cmake-create script on small projects. Each row's data directory is copied into a
 * fresh directory beside the test binary. The script then runs through /bin/sh, from outside or
 * inside that directory, and the CMakeLists.txt it writes is compared with the
 * CMakeLists.txt.expected copied alongside. init reads the row's projectDirPath column, so it
 * relies on the columns that the data function defines. A row expected to fail must leave no
 * CMakeLists.txt behind.
 */
#include <QtCore/qcoreapplication.h>
#include <QtCore/qcryptographichash.h>
#include <QtCore/qdir.h>
#include <QtCore/qdiriterator.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qlibraryinfo.h>
#include <QtCore/qprocess.h>
#include <QtCore/qstandardpaths.h>
#include <QtTest/qtest.h>

using namespace Qt::StringLiterals;

class ProjectScaffoldSuite : public QObject
{
    Q_OBJECT

public:
    ProjectScaffoldSuite() : m_appDir(QCoreApplication::applicationDirPath()) { }

private slots:
    void init();
    void initTestCase();
    void generatingCMakeLists_data();
    void generatingCMakeLists();

private:
    QString m_appDir;
    QString m_shell;
    QString m_cmd;
};

// Hex SHA-1 of the bytes, so a mismatch reports two short digests instead of two whole files.
static QString hash(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex());
}

void ProjectScaffoldSuite::initTestCase()
{
    m_shell = u"/bin/sh"_s;
    m_cmd = u"%1/qt-cmake-create"_s.arg(QLibraryInfo::path(QLibraryInfo::BinariesPath));
    QVERIFY(QFile::exists(m_shell));
    // A QSKIP in initTestCase skips every row, and the script check after it is then not reached.
    if (QStandardPaths::findExecutable(u"cmake"_s).isEmpty())
        QSKIP("CMake not found");
    QVERIFY(QFile::exists(m_cmd));
}

void ProjectScaffoldSuite::init()
{
    QFETCH(QString, projectDirPath);
    const QString fullProjectPath = m_appDir + u'/' + projectDirPath;

    // A copy left by an earlier run would let its generated file reach the comparison.
    const QDir appDir(m_appDir);
    if (appDir.exists(fullProjectPath))
        QDir(fullProjectPath).removeRecursively();
    // mkdir resolves projectDirPath against m_appDir, which gives fullProjectPath.
    appDir.mkdir(projectDirPath);

    const QString testDataPath = QTest::qFindTestData("testdata"_L1 + u'/' + projectDirPath);
    QVERIFY(QFile::exists(testDataPath));

    // Only the plain files at the top level of the data directory are copied; subdirectories are
    // left out.
    QDirIterator it(testDataPath, QDir::Files);
    while (it.hasNext()) {
        const QFileInfo fileInfo = it.nextFileInfo();
        QVERIFY(QFile::copy(fileInfo.absoluteFilePath(), fullProjectPath + '/' + fileInfo.fileName()));
    }
}

void ProjectScaffoldSuite::generatingCMakeLists_data()
{
    QTest::addColumn<QString>("projectDirPath");
    QTest::addColumn<bool>("expectPass");
    QTest::addColumn<QString>("workDir");

    // Half of the kinds run the script from elsewhere with the project as its argument,
    // the other half inside the project with no argument.
    const struct {
        const char *kind;
        QString workDir;
    } kinds[] = {
        { "cpp", m_appDir },
        { "proto", u""_s },
        { "qml", m_appDir },
        { "qrc", u""_s },
        { "ui", m_appDir },
    };
    for (const auto &kind : kinds) {
        QTest::addRow("ProjectScaffoldSuite_%s", kind.kind)
                << u"%1_project"_s.arg(QLatin1StringView(kind.kind)) << true << kind.workDir;
    }
    QTest::addRow("ProjectScaffoldSuite_%s", "ui_only")
            << u"%1_project"_s.arg("ui_only"_L1) << false << QString();
}

void ProjectScaffoldSuite::generatingCMakeLists()
{
    QFETCH(QString, projectDirPath);
    QFETCH(bool, expectPass);
    QFETCH(QString, workDir);
    const QString fullProjectPath = m_appDir + u'/' + projectDirPath;

    QProcess command;
    command.setProgram(m_shell);
    QStringList arguments{ m_cmd };
    // When workDir is empty no argument names the project, so the script must treat its working
    // directory as the project.
    if (workDir.isEmpty()) {
        command.setWorkingDirectory(fullProjectPath);
    } else {
        command.setWorkingDirectory(workDir);
        arguments << fullProjectPath;
    }
    command.setArguments(arguments);
    command.start(QIODevice::ReadWrite);
    // waitForFinished waits 30 seconds by default, so a longer run fails here.
    QVERIFY(command.waitForFinished());
    // Success means exit code 0, compared with the row's expectation, so ui_only passes by
    // failing.
    QCOMPARE(command.exitCode() == 0, expectPass);

    QFile actualFile(fullProjectPath + u'/' + "CMakeLists.txt"_L1);
    if (!expectPass) {
        QVERIFY(!actualFile.exists());
        return;
    }
    QFile expectedFile(fullProjectPath + u'/' + "CMakeLists.txt.expected"_L1);
    QVERIFY(actualFile.open(QFile::ReadOnly));
    QVERIFY(expectedFile.open(QFile::ReadOnly));

    // Both files are read whole with CRLF turned into LF, so a generator that writes Windows line
    // ends still matches.
    const QByteArray actualData = actualFile.readAll().replace("\r\n", "\n");
    const QByteArray expectedData = expectedFile.readAll().replace("\r\n", "\n");
    QCOMPARE_EQ(hash(actualData), hash(expectedData));
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    ProjectScaffoldSuite tc;
    // Lets qFindTestData look for testdata beside this source as well as in the build directory.
    QTest::setMainSourcePath(__FILE__, QT_TESTCASE_BUILDDIR);
    return QTest::qExec(&tc, argc, argv);
}

#include "ProjectScaffoldSuite.moc"
