// The resource collections duvev writes for RESOURCES entries that are not
// collection files: their names, prefixes, aliases and the escaping of what
// the project gives them.
#include "writefile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace Qt::StringLiterals;

class DuvevCollectionTest : public QObject
{
    Q_OBJECT

private slots:
    void writtenCollection_data();
    void writtenCollection();
};

void DuvevCollectionTest::writtenCollection_data()
{
    QTest::addColumn<QByteArray>("resources");      // project lines after the common ones
    QTest::addColumn<QStringList>("files");         // made in the project directory
    QTest::addColumn<QString>("collection");        // written into the build directory
    QTest::addColumn<QStringList>("expectedLines");  // "@" stands for the project directory

    // Files listed directly in RESOURCES each get an alias equal to their path under the project
    // directory, under the root prefix.
    QTest::newRow("immediate-files")
            << "RESOURCES = a.txt sub/b.txt\n"_ba << QStringList{ u"a.txt"_s, u"sub/b.txt"_s }
            << u"duvev_duvev_immediate.qrc"_s
            << QStringList{ u"<qresource prefix=\"/\">"_s,
                            u"<file alias=\"a.txt\">@/a.txt</file>"_s,
                            u"<file alias=\"sub/b.txt\">@/sub/b.txt</file>"_s };
    // With base set to sub, the alias drops that leading directory: sub/b.txt becomes b.txt, while
    // the file element keeps the full path.
    QTest::newRow("named-with-prefix-and-base")
            << "data.files = sub/b.txt\ndata.prefix = /p\ndata.base = sub\nRESOURCES = data\n"_ba
            << QStringList{ u"sub/b.txt"_s } << u"duvev_data.qrc"_s
            << QStringList{ u"<qresource prefix=\"/p\">"_s,
                            u"<file alias=\"b.txt\">@/sub/b.txt</file>"_s };
    // A name the XML would otherwise take for markup.
    QTest::newRow("markup-in-names")
            << "data.files = \"a&b \\\"c\\\" <d>.txt\"\ndata.prefix = \"/x&y\"\nRESOURCES = data\n"_ba
            << QStringList{ u"a&b \"c\" <d>.txt"_s } << u"duvev_data.qrc"_s
            << QStringList{
                   u"<qresource prefix=\"/x&amp;y\">"_s,
                   u"<file alias=\"a&amp;b &quot;c&quot; &lt;d&gt;.txt\">@/a&amp;b &quot;c&quot; &lt;d&gt;.txt</file>"_s };
}

void DuvevCollectionTest::writtenCollection()
{
    QFETCH(QByteArray, resources);
    QFETCH(QStringList, files);
    QFETCH(QString, collection);
    QFETCH(QStringList, expectedLines);

    QTemporaryDir dir;
    QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
    // The sources are in src/ and the output goes to build/, so the file paths in the collection
    // are absolute paths into another directory.
    const QString projectDir = dir.filePath(u"src"_s);
    for (const QString &file : std::as_const(files))
        QVERIFY2(writeFile(projectDir + u'/' + file, "x\n"), qPrintable(file));
    // The row's lines are appended after the common ones, so a row can define variables that its
    // own RESOURCES line then names.
    QVERIFY(writeFile(projectDir + u"/project.pro"_s,
                      "TEMPLATE = app\nSOURCES = main.cpp\nQT = core\n" + resources));

    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.setWorkingDirectory(projectDir);
    tool.start(QStringLiteral(DUVEV_PATH), { u"project.pro"_s, u"-o"_s, dir.filePath(u"build/"_s) });
    QVERIFY(tool.waitForFinished(60000));
    // On failure the merged output of the tool is shown.
    QVERIFY2(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0,
             tool.readAll().constData());

    // The collection's file name comes from the row and is looked for in build/.
    QFile written(dir.filePath(u"build/"_s + collection));
    QVERIFY2(written.open(QIODevice::ReadOnly), qPrintable(written.fileName()));
    // Each expected line must match one whole line exactly, so any indentation written before an
    // element would make it count as missing.
    const QStringList lines = QString::fromUtf8(written.readAll()).split(u'\n');
    for (QString expected : std::as_const(expectedLines)) {
        // The loop variable is a copy, so replacing '@' with the project directory leaves the
        // row's data unchanged.
        expected.replace(u'@', projectDir);
        QVERIFY2(lines.contains(expected), qPrintable(u"missing: "_s + expected + u"\nin:\n"_s
                                                     + lines.join(u'\n')));
    }
    // What make compiles is the collection itself.
    QFile makefile(dir.filePath(u"build/Makefile"_s));
    QVERIFY(makefile.open(QIODevice::ReadOnly));
    // For duvev_data.qrc the text looked for is "$(RCC) -name duvev_data duvev_data.qrc -o qrc_",
    // because completeBaseName strips only the last suffix.
    QVERIFY(makefile.readAll().contains("$(RCC) -name " + QFileInfo(collection).completeBaseName().toUtf8()
                                        + ' ' + collection.toUtf8() + " -o qrc_"));
}

QTEST_GUILESS_MAIN(DuvevCollectionTest)

#include "DuvevCollectionTest.moc"
