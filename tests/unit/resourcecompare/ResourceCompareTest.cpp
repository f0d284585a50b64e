/*
 * Tests the helpers the resource tool suite uses to compare generated output with expected files:
 * doCompare, readExpectedFiles and readLinesFromFile. initTestCase makes a temporary directory
 * holding a subdirectory. doCompare rows may also put a file with a set modification time into
 * that directory, and %BASE% in a row's report stands for the directory's path. Every line that
 * doCompare reports as differing must also be logged as a debug message. readExpectedFiles rows
 * write a list file into the same directory and compare the map that is read back, and a missing
 * file shows what readLinesFromFile returns after its warning.
 */
#include "resourcecompare.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qtest.h>

using namespace Qt::StringLiterals;

// Checks the rules by which the resource tool suite compares the tool's output with its
// expected files, and how it reads those files.
class ResourceCompareTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void doCompare_data();
    void doCompare();
    void readExpectedFiles_data();
    void readExpectedFiles();
    void readLinesFromMissingFile();

private:
    QString writeFile(const QString &name, const QByteArray &content);

    QTemporaryDir m_dir;
};

// Returns the absolute path, or an empty string when the file cannot be opened or not every byte
// is written. Truncate lets rows rewrite the same name.
QString ResourceCompareTest::writeFile(const QString &name, const QByteArray &content)
{
    QFile file(m_dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        return {};
    return file.fileName();
}

void ResourceCompareTest::initTestCase()
{
    QVERIFY2(m_dir.isValid(), qPrintable(m_dir.errorString()));
    // subdir is the directory that a time stamp row names, to show that a directory counts as a
    // missing file.
    QVERIFY(QDir(m_dir.path()).mkdir(u"subdir"_s));
}

// The text doCompare reports for one differing pair, with the actual line above the separator and
// the expected line below.
static QString block(const QString &actual, const QString &expected)
{
    return "\n<<<<<< actual\n"_L1 + actual + "\n======\n"_L1 + expected + "\n>>>>>> expected\n"_L1;
}

void ResourceCompareTest::doCompare_data()
{
    QTest::addColumn<QStringList>("actual");
    QTest::addColumn<QStringList>("expected");
    // Modification time given to "stamped.txt" in the base directory; negative: leave it.
    QTest::addColumn<qint64>("stampMSecs");
    // "%BASE%" stands for the base directory.
    QTest::addColumn<QString>("report");
    // 1-based numbers of the lines that doCompare logs as differing.
    QTest::addColumn<QList<int>>("differingLines");

    const QString missing = u"File %BASE%/missing.txt does not exist!"_s;

    QTest::newRow("equal lists") << QStringList{u"a"_s, u""_s, u"c"_s}
                                 << QStringList{u"a"_s, u""_s, u"c"_s} << -1ll << QString()
                                 << QList<int>{};
    QTest::newRow("both empty") << QStringList{} << QStringList{} << -1ll << QString()
                                << QList<int>{};
    // When the lists differ in length, only the counts are reported and no line is logged.
    QTest::newRow("length differs, lines not compared")
            << QStringList{u"x"_s, u"y"_s} << QStringList{u"a"_s} << -1ll
            << u"Length count different: actual: 2, expected: 1"_s << QList<int>{};
    // Each differing pair adds one block to the report in line order; equal lines add nothing.
    QTest::newRow("two differing lines in order")
            << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}
            << QStringList{u"a"_s, u"B"_s, u"c"_s, u"D"_s} << -1ll
            << block(u"b"_s, u"B"_s) + block(u"d"_s, u"D"_s) << QList<int>{2, 4};
    QTest::newRow("non-ASCII difference")
            << QStringList{u"Übersicht"_s} << QStringList{u"Uebersicht"_s} << -1ll
            << block(u"Übersicht"_s, u"Uebersicht"_s) << QList<int>{1};
    // An expected line starting with IGNORE: accepts any actual line.
    QTest::newRow("ignored line matches anything")
            << QStringList{u"a"_s, u"version 6.11"_s, u"c"_s}
            << QStringList{u"a"_s, u"IGNORE: version"_s, u"c"_s} << -1ll << QString()
            << QList<int>{};
    QTest::newRow("ignore marker is case-sensitive")
            << QStringList{u"version 6.11"_s} << QStringList{u"ignore: version"_s} << -1ll
            << block(u"version 6.11"_s, u"ignore: version"_s) << QList<int>{1};
    // These rows begin with a comment on both sides and run in comment mode, where a pair of lines
    // that are both comments is skipped.
    QTest::newRow("comment mode skips comments on both sides")
            << QStringList{u"# generated"_s, u"# by 6.11"_s, u"x"_s}
            << QStringList{u"# header"_s, u"# by 6.10"_s, u"x"_s} << -1ll << QString()
            << QList<int>{};
    // In comment mode, a pair where only one line is a comment is still compared and reported.
    QTest::newRow("comment mode compares a one-sided comment")
            << QStringList{u"# generated"_s, u"code"_s, u"# tail"_s}
            << QStringList{u"# header"_s, u"# code"_s, u"tail"_s} << -1ll
            << block(u"code"_s, u"# code"_s) + block(u"# tail"_s, u"tail"_s)
            << QList<int>{2, 3};
    // This row begins with a line of code, so comment lines are compared like any other line.
    QTest::newRow("comments compared outside comment mode")
            << QStringList{u"code"_s, u"# by 6.11"_s}
            << QStringList{u"code"_s, u"# by 6.10"_s} << -1ll
            << block(u"# by 6.11"_s, u"# by 6.10"_s) << QList<int>{2};
    // TIMESTAMP:name is matched against that file's modification time, written as eight bytes,
    // most significant first. 1'700'000'000'123 is 0x18bcfe5687b, giving
    // 0x0,0x0,0x1,0x8b,0xcf,0xe5,0x68,0x7b.
    QTest::newRow("time stamp matches")
            << QStringList{u"0x0,0x0,0x1,0x8b,0xcf,0xe5,0x68,0x7b,"_s}
            << QStringList{u"TIMESTAMP:stamped.txt"_s} << 1'700'000'000'123ll << QString()
            << QList<int>{};
    // The bytes are written without leading zeros: 0x108'0000'0801 gives two zero bytes, then
    // 0x1,0x8,0x0,0x0,0x8,0x1.
    QTest::newRow("time stamp bytes unpadded")
            << QStringList{u"0x0,0x0,0x1,0x8,0x0,0x0,0x8,0x1,"_s}
            << QStringList{u"TIMESTAMP:stamped.txt"_s} << 0x108'0000'0801ll << QString()
            << QList<int>{};
    QTest::newRow("time stamp differs")
            << QStringList{u"0x0,0x0,0x1,0x8b,0xcf,0xe5,0x68,0x7c,"_s}
            << QStringList{u"TIMESTAMP:stamped.txt"_s} << 1'700'000'000'123ll
            << block(u"0x0,0x0,0x1,0x8b,0xcf,0xe5,0x68,0x7c,"_s,
                     u"0x0,0x0,0x1,0x8b,0xcf,0xe5,0x68,0x7b,"_s)
            << QList<int>{1};
    QTest::newRow("missing time stamp file ends the comparison")
            << QStringList{u"a"_s, u"0x0,"_s, u"c"_s}
            << QStringList{u"A"_s, u"TIMESTAMP:missing.txt"_s, u"C"_s} << -1ll
            << block(u"a"_s, u"A"_s) + missing << QList<int>{1};
    // A directory's time is not used; it is reported like a missing file.
    QTest::newRow("time stamp of a directory counts as missing")
            << QStringList{u"0x0,"_s} << QStringList{u"TIMESTAMP:subdir"_s} << -1ll
            << u"File %BASE%/subdir does not exist!"_s << QList<int>{};
    QTest::newRow("ignored line before a time stamp")
            << QStringList{u"anything"_s, u"0x0,0x0,0x1,0x8b,0xcf,0xe5,0x68,0x7b,"_s}
            << QStringList{u"IGNORE:"_s, u"TIMESTAMP:stamped.txt"_s} << 1'700'000'000'123ll
            << QString() << QList<int>{};
}

void ResourceCompareTest::doCompare()
{
    QFETCH(QStringList, actual);
    QFETCH(QStringList, expected);
    QFETCH(qint64, stampMSecs);
    QFETCH(QString, report);
    QFETCH(QList<int>, differingLines);

    // The stamped file is written again for each row that sets a time, given in UTC milliseconds
    // since the epoch.
    if (stampMSecs >= 0) {
        QFile stamped(writeFile(u"stamped.txt"_s, "stamped"));
        QVERIFY(stamped.open(QIODevice::ReadWrite));
        QVERIFY(stamped.setFileTime(QDateTime::fromMSecsSinceEpoch(stampMSecs, QTimeZone::UTC),
                                    QFileDevice::FileModificationTime));
    }
    // Each listed line must be logged as this debug message, or QTest fails the row.
    for (int line : std::as_const(differingLines))
        QTest::ignoreMessage(QtDebugMsg, qPrintable(u"LINES %1 DIFFER"_s.arg(line)));

    const QString base = m_dir.path();
    // %BASE% in the expected report is replaced by the directory path before the comparison.
    QCOMPARE(::doCompare(actual, expected, base), report.replace("%BASE%"_L1, base));
}

void ResourceCompareTest::readExpectedFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringMap>("expectedFiles");

    QTest::newRow("pairs")
            << QByteArray("/a.txt files/a.txt\nb/c.txt files/c.txt\n")
            << QStringMap{{u"/a.txt"_s, u"files/a.txt"_s}, {u"b/c.txt"_s, u"files/c.txt"_s}};
    // Fields are split on runs of spaces, and only the first two are kept.
    QTest::newRow("runs of spaces, third field ignored")
            << QByteArray("/a.txt    files/a.txt   extra\n")
            << QStringMap{{u"/a.txt"_s, u"files/a.txt"_s}};
    // A line with one field maps that key to an empty value.
    QTest::newRow("one field gives an empty value")
            << QByteArray("/a.txt\n") << QStringMap{{u"/a.txt"_s, QString()}};
    QTest::newRow("leading spaces ignored")
            << QByteArray("   /a.txt files/a.txt\n") << QStringMap{{u"/a.txt"_s, u"files/a.txt"_s}};
    // Empty lines add nothing, and a repeated key keeps the value from its last line.
    QTest::newRow("empty lines skipped, later key wins")
            << QByteArray("\n/a.txt old.txt\n\n/a.txt new.txt\n")
            << QStringMap{{u"/a.txt"_s, u"new.txt"_s}};
}

void ResourceCompareTest::readExpectedFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringMap, expectedFiles);

    const QString fileName = writeFile(u"list.expected"_s, content);
    QVERIFY(!fileName.isEmpty());
    QCOMPARE(::readExpectedFiles(fileName), expectedFiles);
}

void ResourceCompareTest::readLinesFromMissingFile()
{
    const QString fileName = m_dir.filePath(u"missing.txt"_s);
    // The path is escaped because it may hold regular expression characters. The quoted reason
    // after the colon is matched loosely.
    const QRegularExpression warning(
            u"^Could not open testdata file \"%1\" : \".+\"$"_s
                    .arg(QRegularExpression::escape(fileName)));

    QTest::ignoreMessage(QtWarningMsg, warning);
    // A file that cannot be opened gives one empty line when empty parts are kept, and no line
    // when they are skipped; both calls warn.
    QCOMPARE(readLinesFromFile(fileName, Qt::KeepEmptyParts), QStringList{QString()});
    QTest::ignoreMessage(QtWarningMsg, warning);
    QCOMPARE(readLinesFromFile(fileName, Qt::SkipEmptyParts), QStringList{});
}

QTEST_GUILESS_MAIN(ResourceCompareTest)
#include "ResourceCompareTest.moc"
