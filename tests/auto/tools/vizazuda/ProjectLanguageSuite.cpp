/*
 * Runs the Qt Test suite for the project-file language tooling. It has table-driven checks of the
 * IoUtils quoting and path helpers and direct checks of ProString and ProStringList, and it hands
 * the parser and evaluator cases to ParserTest and EvalTest. initTestCase must run first: it finds
 * the testdata directory, fills the environment and property tables, and creates a fresh scratch
 * output directory beside it. cleanupTestCase removes that directory at the end. The evaluator
 * slots pass these four values to EvalTest as one Fixture, so its data and test functions see the
 * same directories and tables.
 */
#include "evaltest.h"
#include "parsertest.h"

#include <ioutils.h>
#include <proitems.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcessEnvironment>
#include <QtTest/QTest>

using namespace Qt::StringLiterals;
using namespace DUvevInternal;

class ProjectLanguageSuite : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void quoteArgUnix_data();
    void quoteArgUnix();
    void quoteArgWin_data();
    void quoteArgWin();
    void pathUtils();
    void ioUtilRelativity_data();
    void ioUtilRelativity();
    void ioUtilResolve_data();
    void ioUtilResolve();
    void proString();
    void proStringList();
    void proParser_data() { ParserTest::proParserData(); }
    void proParser() { ParserTest::proParser(); }
    // Each *_data slot builds the rows that Qt Test then feeds, one by one, to the slot of the
    // same name without the suffix; proEval receives the same four members that fixture() bundles,
    // written out as a brace list.
    void proEval_data() { EvalTest::proEvalData(fixture()); }
    void proEval() { EvalTest::proEval({ m_fixtureEnv, m_fixtureProps, m_indir, m_outdir }); }
    // --- Replace functions at their limits ---
    void replaceLimits_data() { EvalTest::replaceLimitsData(fixture()); }
    void replaceLimits() { EvalTest::replaceLimits(fixture()); }

private:
    // Copies the four fixture members in declaration order; they hold meaningful values only after
    // initTestCase has run.
    EvalTest::Fixture fixture() const { return { m_fixtureEnv, m_fixtureProps, m_indir, m_outdir }; }

    QProcessEnvironment m_fixtureEnv;
    // Property table for the evaluator globals; initTestCase sets P1 and points both QT_HOST_DATA
    // entries at the test data directory.
    QHash<ProKey, ProString> m_fixtureProps;
    QString m_indir;
    QString m_outdir;
    // Set once initTestCase has made the scratch directory: the clean-up
    // removes nothing it did not make (with the test data missing, m_outdir
    // would be the relative "_build" of whatever the current directory is).
    bool m_outdirMade = false;
};

void ProjectLanguageSuite::initTestCase()
{
    // QFINDTESTDATA yields an empty string when the directory is not found, which the check below
    // turns into a failure; the scratch name is derived before that check regardless, e.g.
    // /x/testdata gives /x/testdata_build.
    m_indir = QFINDTESTDATA("testdata");
    m_outdir = m_indir + "_build"_L1;
    m_fixtureEnv.insert(u"E1"_s, u"env var"_s);
    m_fixtureProps.insert(ProKey("P1"), ProString("prop val"));
    m_fixtureProps.insert(ProKey("QT_HOST_DATA/get"), ProString(m_indir));
    m_fixtureProps.insert(ProKey("QT_HOST_DATA/src"), ProString(m_indir));

    QVERIFY(!m_indir.isEmpty());
    // Found beside the sources instead of in the build tree's copy, the
    // scratch directory would land in the source tree.
    const QString sourceDir = QFileInfo(QT_TESTCASE_SOURCEDIR ""_L1).canonicalFilePath();
    // canonicalFilePath resolves symlinks on both sides, and the added slash keeps a sibling
    // directory whose name merely begins with the source path from matching.
    QVERIFY2(!QFileInfo(m_indir).canonicalFilePath().startsWith(sourceDir + u'/'),
             qPrintable("test data not copied into the build tree, found "_L1 + m_indir));

    // removeRecursively also succeeds when the directory does not exist, so this clears leftovers
    // from an earlier run before the empty directory is recreated.
    QVERIFY(QDir(m_outdir).removeRecursively());
    QVERIFY(QDir().mkpath(m_outdir));
    m_outdirMade = true;
}

void ProjectLanguageSuite::cleanupTestCase()
{
    if (!m_outdirMade)
        return;
    QVERIFY(QDir(m_outdir).removeRecursively());
}

namespace {

// One quoting case: the raw argument and the exact string the quoting helper must return.
struct QuoteRow
{
    const char *in;
    const char *out;
};

// Shared by both quoting tables; the input text doubles as the row name, so the empty-input row
// gets an empty name, and both strings are read as Latin-1.
void addQuoteRows(const QuoteRow *rows, size_t count)
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    for (size_t i = 0; i < count; ++i) {
        QTest::newRow(rows[i].in) << QString::fromLatin1(rows[i].in)
                                  << QString::fromLatin1(rows[i].out);
    }
}

} // namespace

void ProjectLanguageSuite::quoteArgUnix_data()
{
    // Plain words pass through, while an empty argument or one with a space is wrapped in single
    // quotes; an embedded single quote closes the quoting, adds a backslash-escaped quote and
    // reopens, so ha'llo becomes 'ha'\''llo'.
    static constexpr QuoteRow rows[] = {
        { "", "''" },
        { "hallo", "hallo" },
        { "hallo du", "'hallo du'" },
        { "ha'llo", "'ha'\\''llo'" },
    };
    addQuoteRows(rows, std::size(rows));
}

void ProjectLanguageSuite::quoteArgUnix()
{
    QFETCH(QString, in);
    QFETCH(QString, out);

    QCOMPARE(IoUtils::shellQuoteUnix(in), out);
}

void ProjectLanguageSuite::quoteArgWin_data()
{
    // A trailing backslash stays single when no quoting is needed but is doubled before a closing
    // double quote. An embedded double quote gets a backslash, and backslashes before it are
    // doubled. A string that contained a double quote ends with a caret before its closing quote.
    static constexpr QuoteRow rows[] = {
        { "", "\"\"" },
        { "hallo", "hallo" },
        { "hallo du", "\"hallo du\"" },
        { "hallo\\", "hallo\\" },
        { "hallo du\\", "\"hallo du\\\\\"" },
        { "ha\"llo", "\"ha\\\"llo^\"" },
        { "ha\\\"llo", "\"ha\\\\\\\"llo^\"" },
    };
    addQuoteRows(rows, std::size(rows));
}

void ProjectLanguageSuite::quoteArgWin()
{
    QFETCH(QString, in);
    QFETCH(QString, out);

    QCOMPARE(IoUtils::shellQuoteWin(in), out);
}

void ProjectLanguageSuite::pathUtils()
{
    // The running test binary serves as a path that surely exists as a regular file, and its
    // directory as one that surely is a directory; the appended suffix gives a path expected not
    // to exist.
    const QString afp = QCoreApplication::applicationFilePath();
    QVERIFY(IoUtils::exists(afp));
    QVERIFY(!IoUtils::exists(afp + "-tehfail"));
    QCOMPARE(IoUtils::fileType(afp), IoUtils::FileIsRegular);
    const QString adp = QCoreApplication::applicationDirPath();
    QCOMPARE(IoUtils::fileType(adp), IoUtils::FileIsDir);

    const QString fn0 = u"file/path"_s;
    QVERIFY(IoUtils::isRelativePath(fn0));

    const QString fn1 = u"/a/unix/file/path"_s;
    // pathName keeps the trailing slash, while fileName returns only the last component; both
    // results are converted with toString before comparing.
    QCOMPARE(IoUtils::pathName(fn1).toString(), u"/a/unix/file/"_s);
    QCOMPARE(IoUtils::fileName(fn1).toString(), u"path"_s);
}

void ProjectLanguageSuite::ioUtilRelativity_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("relative");

    // Only the leading-slash row counts as absolute: the empty string and a Qt resource path
    // starting with a colon are both expected to be relative.
    static constexpr struct {
        const char *name;
        const char *path;
        bool relative;
    } rows[] = {
        { "empty", "", true },
        { "simple", "file.name", true },
        { "subdir", "path/to/file", true },
        { "rooted", "/usr/bin/false", false },
        { "resource", ":/resource", true },
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.path) << row.relative;
}

void ProjectLanguageSuite::ioUtilRelativity()
{
    QFETCH(QString, path);
    QFETCH(bool, relative);

    QCOMPARE(IoUtils::isRelativePath(path), relative);
}

void ProjectLanguageSuite::ioUtilResolve_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expect");

    // A relative path is appended to the base with a slash, while an absolute path comes back
    // unchanged and the base is ignored.
    static constexpr struct {
        const char *name;
        const char *base;
        const char *path;
        const char *expect;
    } rows[] = {
        { "abs-rel", "/a/unix/dir", "file.txt", "/a/unix/dir/file.txt" },
        { "abs-sub", "/a/unix/dir", "sub/file", "/a/unix/dir/sub/file" },
        { "abs-abs", "/a/unix/dir", "/root/file", "/root/file" },
    };
    for (const auto &row : rows) {
        QTest::newRow(row.name) << QString::fromLatin1(row.base) << QString::fromLatin1(row.path)
                                << QString::fromLatin1(row.expect);
    }
}

void ProjectLanguageSuite::ioUtilResolve()
{
    QFETCH(QString, base);
    QFETCH(QString, path);
    QFETCH(QString, expect);

    QCOMPARE(IoUtils::resolvePath(base, path), expect);
}

void ProjectLanguageSuite::proString()
{
    const QString qs1(u"this is a string"_s);
    ProString s1(qs1);
    QCOMPARE(s1.toQString(), u"this is a string"_s);

    // Built from offset 5 and length 8 of qs1, so the visible text is "is a str".
    ProString s2(qs1, 5, 8);
    QCOMPARE(s2.toQString(), u"is a str"_s);
    // The hash read before and after the explicit qHash call differs, so qHash changes the value
    // hash() reports; the fixed numbers pin the exact hash result.
    QCOMPARE(s2.hash(), 0x80000000);
    qHash(s2);
    QCOMPARE(s2.hash(), 90404018U);

    // mid clamps to the end: a length running past it yields the rest, and a start past the end
    // yields an empty string.
    QCOMPARE(s2.mid(0, 10).toQString(), u"is a str"_s);
    QCOMPARE(s2.mid(1, 5).toQString(), u"s a s"_s);
    QCOMPARE(s2.mid(10, 3).toQString(), u""_s);

    const QString qs2(u"   spacy  string   "_s);
    // trimmed strips spaces only within the window, whether the window already starts at the first
    // letter or still has spaces on both sides.
    QCOMPARE(ProString(qs2, 3, 13).trimmed().toQString(), u"spacy  string"_s);
    QCOMPARE(ProString(qs2, 1, 17).trimmed().toQString(), u"spacy  string"_s);

    s2.prepend(ProString("there "));
    QCOMPARE(s2.toQString(), u"there is a str"_s);

    // Prepending to and appending to a substring of a longer string must give exactly the visible
    // text, never the source's surrounding characters.
    ProString s3 = ProString("this is a longish string with bells and whistles").mid(18, 17);
    QCOMPARE(s3.toQString(), u"string with bells"_s);
    s3.prepend(ProString("another "));
    QCOMPARE(s3.toQString(), u"another string with bells"_s);
    s3.append(QChar('.'));
    QCOMPARE(s3.toQString(), u"another string with bells."_s);
    s3.append(QLatin1String(" eh?"));
    QCOMPARE(s3.toQString(), u"another string with bells. eh?"_s);
    s3.append(ProString(" yeah!"));
    QCOMPARE(s3.toQString(), u"another string with bells. eh? yeah!"_s);

    bool pending = false;
    // With a pending-flag pointer, the append inserts a space before the new text and sets the
    // flag to true.
    s3.append(ProString("..."), &pending);
    QCOMPARE(s3.toQString(), u"another string with bells. eh? yeah! ..."_s);
    QVERIFY(pending);

    const ProStringList sl1 { ProString(""), ProString("foo"), ProString("barbaz") };

    // Without a pending pointer, the empty first element adds no extra space. With a false pending
    // flag, every element, the empty one included, gets a leading space: that gives two spaces
    // after hallo, or a leading space when the target is empty. With the last argument true, the
    // empty element is dropped.
    ProString s4a("hallo");
    s4a.append(sl1, nullptr, false);
    QCOMPARE(s4a.toQString(), u"hallo foo barbaz"_s);
    ProString s4b("hallo");
    pending = false;
    s4b.append(sl1, &pending, false);
    QCOMPARE(s4b.toQString(), u"hallo  foo barbaz"_s);
    ProString s4c;
    pending = false;
    s4c.append(sl1, &pending, false);
    QCOMPARE(s4c.toQString(), u" foo barbaz"_s);
    ProString s4d("hallo");
    pending = false;
    s4d.append(sl1, &pending, true);
    QCOMPARE(s4d.toQString(), u"hallo foo barbaz"_s);
    ProString s4e;
    pending = false;
    s4e.append(sl1, &pending, true);
    QCOMPARE(s4e.toQString(), u"foo barbaz"_s);

    const ProStringList sl2 { ProString("foo") };
    ProString s5;
    // A single element appended to an empty string with no pending pointer is copied with no
    // separator.
    s5.append(sl2, nullptr, false);
    QCOMPARE(s5.toQString(), u"foo"_s);

    QCOMPARE(ProString("one") + ProString(" more"), u"one more"_s);
}

void ProjectLanguageSuite::proStringList()
{
    ProStringList sl1;
    // mid with a negative length is expected to take everything from the start offset, so uncool
    // becomes cool.
    sl1 << ProString("qt") << ProString(u"is"_s) << ProString("uncool").mid(2, -1);
    QCOMPARE(sl1.toQStringList(), (QStringList { u"qt"_s, u"is"_s, u"cool"_s }));
    QCOMPARE(sl1.join(QStringLiteral("~~")), u"qt~~is~~cool"_s);

    // insertUnique appends only elements not already present and adds a repeated one once, so "is"
    // and the second "..." are skipped.
    sl1.insertUnique(ProStringList(QStringList { u"mostly"_s, u"..."_s, u"is"_s, u"..."_s }));
    QCOMPARE(sl1.toQStringList(),
             (QStringList { u"qt"_s, u"is"_s, u"cool"_s, u"mostly"_s, u"..."_s }));

    // contains compares case-sensitively unless Qt::CaseInsensitive is passed.
    QVERIFY(sl1.contains("cool"));
    QVERIFY(!sl1.contains("COOL"));
    QVERIFY(sl1.contains("COOL", Qt::CaseInsensitive));
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    ProjectLanguageSuite tc;
    // Lets QFINDTESTDATA in initTestCase search relative to this source file and the build
    // directory.
    QTest::setMainSourcePath(__FILE__, QT_TESTCASE_BUILDDIR);
    return QTest::qExec(&tc, argc, argv);
}

#include "ProjectLanguageSuite.moc"
