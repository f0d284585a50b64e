// After an edit, make rebuilds what the edited file goes into and nothing
// else: duvev's Makefiles must carry every object's real dependencies.
#include "buildtree.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString testData = QStringLiteral(BUILDTOOLSUITE_TESTDATA);

// The objects a make run compiled, from its echoed recipe lines.
QStringList compiledObjects(const QString &makeOutput)
{
    static const QRegularExpression compileLine(u"^\\S+ -c .* -o (\\S+\\.o) "_s,
                                                QRegularExpression::MultilineOption);
    QStringList objects;
    for (const QRegularExpressionMatch &match : compileLine.globalMatch(makeOutput))
        objects << match.captured(1);
    objects.sort();
    return objects;
}

} // namespace

class DuvevRebuildTest : public QObject
{
    Q_OBJECT

private slots:
    void touchedFileRebuilds_data();
    void touchedFileRebuilds();

private:
    // One built copy per test project, shared by the rows that edit it.
    QString builtTree(const QString &project);

    std::unique_ptr<QTemporaryDir> m_workDir;
    QHash<QString, QString> m_built;
};

QString DuvevRebuildTest::builtTree(const QString &project)
{
    if (m_built.contains(project))
        return m_built.value(project);
    if (!m_workDir)
        m_workDir = std::make_unique<QTemporaryDir>();
    const QString dir = m_workDir->filePath(project);
    QString output;
    if (!copyTree(testData + u'/' + project, dir)) {
        qWarning("Cannot copy the test project %s", qPrintable(project));
        return {};
    }
    if (!runIn(dir, QStringLiteral(DUVEV_PATH), { project + u".pro"_s }, &output)
        || !runIn(dir, u"make"_s, { u"-j4"_s }, &output)) {
        qWarning("%s", qPrintable(output));
        return {};
    }
    m_built.insert(project, dir);
    return dir;
}

void DuvevRebuildTest::touchedFileRebuilds_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("touched");       // empty: nothing is touched
    QTest::addColumn<QStringList>("rebuilt");   // sorted

    QTest::newRow("findDeps-up-to-date") << u"findDeps"_s << QString() << QStringList();
    // common.h is included directly by one source and through indirect.h by another.
    QTest::newRow("findDeps-included-directly-and-indirectly")
            << u"findDeps"_s << u"includes/common.h"_s
            << QStringList{ u"commented.o"_s, u"spaced.o"_s };
    QTest::newRow("findDeps-included-through-include-path")
            << u"findDeps"_s << u"includes/alone.h"_s << QStringList{ u"angled.o"_s };
    QTest::newRow("findDeps-source-with-own-meta-object")
            << u"findDeps"_s << u"tabbed.cpp"_s << QStringList{ u"tabbed.o"_s };
    QTest::newRow("findMocs-header-with-meta-object")
            << u"findMocs"_s << u"plain.h"_s << QStringList{ u"main.o"_s, u"moc_plain.o"_s };
    QTest::newRow("findMocs-header-in-spaced-directory")
            << u"findMocs"_s << u"sub dir/spaced.h"_s
            << QStringList{ u"main.o"_s, u"moc_spaced.o"_s };
    QTest::newRow("findMocs-meta-object-compiled-by-source")
            << u"findMocs"_s << u"included_moc.h"_s
            << QStringList{ u"included_moc.o"_s, u"main.o"_s };
    QTest::newRow("findMocs-header-without-classes")
            << u"findMocs"_s << u"no_classes.h"_s << QStringList{ u"main.o"_s };
    QTest::newRow("resources-listed-file")
            << u"resources"_s << u"subdir/listed.txt"_s << QStringList{ u"qrc_listed.o"_s };
    QTest::newRow("resources-file-of-named-collection")
            << u"resources"_s << u"subdir/file.txt"_s << QStringList{ u"qrc_duvev_subdir.o"_s };
}

void DuvevRebuildTest::touchedFileRebuilds()
{
    QFETCH(QString, project);
    QFETCH(QString, touched);
    QFETCH(QStringList, rebuilt);

    const QString dir = builtTree(project);
    QVERIFY2(!dir.isEmpty(), "The test project does not build.");
    if (!touched.isEmpty()) {
        QFile file(dir + u'/' + touched);
        QVERIFY2(file.open(QIODevice::ReadWrite), qPrintable(file.errorString()));
        // Later than anything the build made. Not in the future: the objects
        // rebuilt now must come out newer than it, or the next row would see
        // them out of date again.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime));
    }
    QString output;
    QVERIFY2(runIn(dir, u"make"_s, {}, &output), qPrintable(output));
    QCOMPARE(compiledObjects(output), rebuilt);
}

QTEST_GUILESS_MAIN(DuvevRebuildTest)

#include "DuvevRebuildTest.moc"
