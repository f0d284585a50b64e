// Runs our project-file build tool and make on small test projects and checks
// what they produce.
#include "testcompiler.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLibraryInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace Qt::StringLiterals;

namespace {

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

    const auto files = currentDir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    for (const QFileInfo &entry : files) {
        const QString target = targetDirPath + u'/' + entry.fileName();
        // QFile::copy never overwrites, and an earlier run may have left read-only copies.
        QFile::remove(target);
        QFile source(entry.absoluteFilePath());
        QVERIFY2(source.copy(target), source.errorString().toLocal8Bit().constData());
    }
}

}

class BuildToolSuite : public QObject
{
    Q_OBJECT

public:
    BuildToolSuite();

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

private:
    TestCompiler test_compiler;
    QTemporaryDir tempWorkDir;
    QString workRoot;
    const QString startDirectory;
};

BuildToolSuite::BuildToolSuite()
    : tempWorkDir(QDir::tempPath() + "/BuildToolSuite"_L1),
      startDirectory(QDir::currentPath())
{
}

void BuildToolSuite::initTestCase()
{
    QVERIFY2(tempWorkDir.isValid(), tempWorkDir.errorString().toLocal8Bit().constData());

    const QString binariesPath = QLibraryInfo::path(QLibraryInfo::BinariesPath);
    QString cmd = u"%1/duvev"_s.arg(binariesPath);
    const QString hostCmd = u"%1/host-duvev"_s.arg(binariesPath);
    if (QFile::exists(hostCmd))
        cmd = hostCmd;
    test_compiler.setBaseCommands(u"make"_s, cmd);

    const QString testDataDirName = u"testdata"_s;
    // Any file of the tree finds it; this one is sure to be there.
    const QString probe = u"/simple_app/main.cpp"_s;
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
        QFAIL(u"BuildToolSuite_BUILD_DIR %1 does not exist."_s.arg(userWorkDir).toUtf8().constData());
    }

    copyDir(testDataPath, workRoot + u'/' + testDataDirName);
}

void BuildToolSuite::cleanupTestCase()
{
    // Every command leaves the current directory at its work path.
    QDir::setCurrent(startDirectory);
}

void BuildToolSuite::cleanup()
{
    test_compiler.resetArguments();
    test_compiler.resetEnvironment();
    test_compiler.clearCommandOutput();
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    BuildToolSuite tc;
    QTest::setMainSourcePath(__FILE__, QT_TESTCASE_BUILDDIR);
    return QTest::qExec(&tc, argc, argv);
}

#include "BuildToolSuite.moc"
