// Project set-up, features, cache() and the command line: the parts that the
// suite's rows never reach because they evaluate bare text without a spec,
// cache files or a command line.
#include "outputcapture.h"

#include <evaluator.h>
#include <evaluator_p.h>
#include <globals.h>
#include <parsecache.h>
#include <parser.h>
#include <profile.h>
#include <vfs.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Records evaluator and parser reports as "TYPE: text" (type in hex), and
// the finished texts of message() and friends as they are.
class RecordingHandler : public DUvevHandler
{
public:
    // The file and line arguments are dropped, and the type is written in hex before the text, so
    // a report of type 0x310 is kept as "310: " followed by the report.
    void message(int type, const QString &msg, const QString &, int) override
    {
        messages << QString::number(type, 16) + u": "_s + msg;
    }
    // The type is ignored here, so texts from message() and its relatives carry no prefix and are
    // told apart from evaluator reports only by their wording.
    void fileMessage(int, const QString &msg) override { messages << msg; }
    // Both evaluation hooks do nothing; the tests look only at the recorded texts, never at the
    // order in which files are entered or left.
    void aboutToEval(ProFile *, ProFile *, EvalFileType) override {}
    void doneWithEval(ProFile *) override {}

    // Accumulates across every visit of one Tree; a test that wants a fresh count, such as
    // failedSpecKept, clears it itself.
    QStringList messages;
};

// Binds the capture to stdout, where the "Info: creating ..." lines of cache() appear; take()
// hands back what was printed while the capture lived, and a scope ends one capture before the
// next begins.
struct StdoutCapture : OutputCapture
{
    StdoutCapture() : OutputCapture(stdout) {}
};

// Parent directories are made first, so deep paths under the temporary tree need no set-up. A
// failed open or a short write aborts the whole run with qFatal rather than failing one test.
void writeText(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
}

// An unreadable or absent file yields the marker "<missing>", so a test can tell a file that was
// never written from one written empty: the "transient" row of cacheWrites expects the marker,
// while the "cache()" row expects an empty array.
QByteArray readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A build tree of its own: a spec "myspec" with its features under
// <root>/mkspecs, a project directory <root>/src and an output directory
// <root>/build. Projects are visited with the full set-up.
class Tree
{
public:
    // The spec's conf file sets SPEC_READ, which tests read back to see which content of the spec
    // was evaluated. The property QT_HOST_DATA/get is pointed at the temporary root; the tests
    // expect the spec to be found at <root>/mkspecs/myspec from it.
    Tree()
    {
        src = dir.path() + "/src"_L1;
        out = dir.path() + "/build"_L1;
        const QString mkspecs = dir.path() + "/mkspecs"_L1;
        writeText(mkspecs + "/myspec/duvev.conf"_L1, "SPEC_READ = yes\n");
        // These hook features are present but empty, so they add no variables of their own to any
        // project.
        for (const char *name : { "spec_pre", "spec_post", "default_post" })
            writeText(mkspecs + "/features/"_L1 + QLatin1StringView(name) + ".prf"_L1, "");
        // Records TARGET at the moment this feature runs; projectPhases expects "proj", the base
        // name of the visited file.
        writeText(mkspecs + "/features/default_pre.prf"_L1, "PRE_SEEN = $$TARGET\n");
        // Loaded through CONFIG at the end of a project; it adds a word that
        // names a second feature, which must be loaded in turn.
        writeText(mkspecs + "/features/first.prf"_L1, "FIRST_RAN += x\nCONFIG += Second\n");
        // Reached only through the word "Second" that first.prf adds; projectPhases expects
        // SECOND_RAN to be "x", showing the capitalised word found the lower-case file.
        writeText(mkspecs + "/features/second.prf"_L1, "SECOND_RAN += x\n");
        // The build directory exists from the start, so cache() has a real directory to write its
        // files into.
        QDir().mkpath(out);
        globals.targetSpec = u"myspec"_s;
        globals.propertyTable.insert(ProKey("QT_HOST_DATA/get"), ProString(dir.path()));
    }

    // Visits <src>/name.pro holding text with a fresh evaluator; the globals
    // and so the base environments stay for the next visit.
    DUvevEvaluator::EvalResult visit(const QString &text, const QString &outDir,
                                     const QString &name = u"proj"_s)
    {
        // The project file is written anew on every visit, so a second visit under the same name
        // replaces the text of the first.
        const QString fileName = src + u'/' + name + ".pro"_L1;
        writeText(fileName, text.toUtf8());
        // Assigning a new evaluator destroys the previous one, so values() always reads the most
        // recent visit; the globals, parser, vfs and handler are shared by every evaluator of the
        // tree.
        evaluator = std::make_unique<DUvevEvaluator>(&globals, &parser, &vfs, &handler);
        evaluator->outputDirectory = outDir;
        ProFile *pro = parser.parsedProFile(fileName);
        // A file that does not parse is reported as EvalFalse without evaluating anything.
        if (!pro)
            return DUvevEvaluator::EvalFalse;
        const auto result =
                evaluator->visitProFile(pro, DUvevHandler::KindProject, DUvevEvaluator::LoadBoth);
        // Releases the reference that parsedProFile handed out, once the visit no longer needs the
        // parsed file.
        pro->deref();
        return result;
    }

    // Returns "UNDEF" for a variable that is not defined at all, and the values joined by single
    // spaces otherwise; a defined but empty variable gives an empty string, which is how
    // projectPhases tells PWD apart from an undefined name.
    QString values(const char *name) const
    {
        ProVariableMap::iterator it;
        if (!evaluator->findValues(ProKey(name), &it))
            return u"UNDEF"_s;
        return it->join(u' ');
    }

    // Members are destroyed in reverse order, so the evaluator goes first, before the globals,
    // parser, vfs and handler it points to, and the temporary directory is removed last.
    QTemporaryDir dir;
    QString src;
    QString out;
    RecordingHandler handler;
    DUvevVfs vfs;
    // No parse cache is given to this parser; rewrittenFileIncludedAgain builds its own parser
    // with a ProFileCache to test that case.
    DUvevParser parser { nullptr, &vfs, &handler };
    // Outlives each visit, and with it the base environments it holds, so later visits of the same
    // tree start from what earlier ones set up.
    DUvevGlobals globals;
    std::unique_ptr<DUvevEvaluator> evaluator;
};

} // namespace

// Each private slot is a Qt Test function; a slot ending in _data supplies the rows that the slot
// of the same name runs once each.
class ProjectLanguageSetupTest : public QObject
{
    Q_OBJECT

private slots:
    void upwardWalksEnd_data();
    void upwardWalksEnd();
    void prepareProjectWithoutOutputDirectory();
    void cacheFileDiscovery_data();
    void cacheFileDiscovery();
    void projectPhases();
    void templateRules_data();
    void templateRules();
    void baseEnvironmentReused();
    void failedSpecKept();
    void defaultSpecLink();
    void featureLookup();
    void featureOverridesItsNamesake();
    void circularInclusion();
    void rewrittenFileIncludedAgain();

    void cacheWrites_data();
    void cacheWrites();
    void cacheSecondRunWritesNothing();
    void cacheFailures_data();
    void cacheFailures();
    void cacheWithoutOutputDirectory();
    void cacheSearchPath();

    void commandLine_data();
    void commandLine();
    void commandLineStatus_data();
    void commandLineStatus();
};

// Each row lists the directories that stepUpDirectory yields in turn until it returns false:
// "/a/b" gives "/a" then "/", "a/b" gives only "a", and the root, ".", and an empty path give
// none.
void ProjectLanguageSetupTest::upwardWalksEnd_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("absolute") << u"/a/b"_s << QStringList { u"/a"_s, u"/"_s };
    QTest::newRow("root") << u"/"_s << QStringList();
    QTest::newRow("relative") << u"a/b"_s << QStringList { u"a"_s };
    QTest::newRow("dot") << u"."_s << QStringList();
    QTest::newRow("dot-dot") << u"../x"_s << QStringList { u".."_s };
    QTest::newRow("empty") << QString() << QStringList();
}

void ProjectLanguageSetupTest::upwardWalksEnd()
{
    QFETCH(QString, start);
    QFETCH(QStringList, steps);

    QStringList seen;
    QString dir = start;
    // The cap of 100 steps keeps a walk that never ends from hanging the run; such a walk fails
    // the comparison instead.
    while (DUvevInternal::stepUpDirectory(&dir) && seen.size() < 100)
        seen << dir;
    QCOMPARE(seen, steps);

    // The set-up's walks use the same step: a relative start must end too.
    Tree tree;
    DUvevEvaluator evaluator(&tree.globals, &tree.parser, &tree.vfs, &tree.handler);
    // With an empty start the output directory is the relative "x", so even that row sets up a
    // project with a relative walk to make.
    evaluator.outputDirectory = start.isEmpty() ? u"x"_s : start;
    // Only the return matters here; what the walks find is not compared in this test.
    QVERIFY(evaluator.prepareProject(start));
}

void ProjectLanguageSetupTest::prepareProjectWithoutOutputDirectory()
{
    // Without an output directory nothing names a file at the root.
    Tree tree;
    DUvevEvaluator evaluator(&tree.globals, &tree.parser, &tree.vfs, &tree.handler);
    // tree.src holds no conf or cache files yet, so only the missing output directory is being
    // exercised.
    QVERIFY(evaluator.prepareProject(tree.src));
    QCOMPARE(evaluator.stashFile, QString());
    QCOMPARE(evaluator.cacheFile, QString());
    QCOMPARE(evaluator.superCacheFile, QString());
    QCOMPARE(evaluator.buildRoot, QString());

    // With one, the files found walking up from it are taken, and the conf
    // file's directory becomes the source root.
    writeText(tree.dir.path() + "/.duvev.super"_L1, "");
    writeText(tree.src + "/.duvev.conf"_L1, "");
    writeText(tree.out + "/.duvev.cache"_L1, "");
    DUvevEvaluator found(&tree.globals, &tree.parser, &tree.vfs, &tree.handler);
    // Neither sub directory exists; the walks still start from them and climb one level to find
    // the build and source files, and two levels to reach the super cache at the root.
    found.outputDirectory = tree.out + "/sub"_L1;
    QVERIFY(found.prepareProject(tree.src + "/sub"_L1));
    QCOMPARE(found.superCacheFile, tree.dir.path() + "/.duvev.super"_L1);
    QCOMPARE(found.confFile, tree.src + "/.duvev.conf"_L1);
    QCOMPARE(found.cacheFile, tree.out + "/.duvev.cache"_L1);
    QCOMPARE(found.sourceRoot, tree.src);
    // The build root is the directory of the cache file that was found.
    QCOMPARE(found.buildRoot, tree.out);
    // The stash lives beside the super cache.
    QCOMPARE(found.stashFile, tree.dir.path() + "/.duvev.stash"_L1);
}

// In every row the build root lies as many levels above the output directory as the conf file lies
// above the project directory: in the separate-tree row src/sub is one level below src, so
// build/sub gives build.
void ProjectLanguageSetupTest::cacheFileDiscovery_data()
{
    QTest::addColumn<QString>("namedCache");   // DUvevGlobals::cacheFile, relative to the tree
    QTest::addColumn<QString>("confDir");      // where a .duvev.conf lies, if anywhere
    QTest::addColumn<QString>("projectDir");
    QTest::addColumn<QString>("outDir");
    QTest::addColumn<QStringList>("expected"); // conf, cache, source root, build root, stash

    // A named cache file makes its directory the build root; nothing else is
    // searched, and the stash is looked for from the output directory up to it.
    QTest::newRow("named cache file")
            << u"build/.duvev.cache"_s << QString() << u"src/sub"_s << u"build/sub"_s
            << QStringList { QString(), u"build/.duvev.cache"_s, QString(), u"build"_s,
                             u"build/.duvev.stash"_s };
    // An in-source build: the source root stays unset.
    QTest::newRow("conf where source and build meet")
            << QString() << u"build"_s << u"build/sub"_s << u"build/sub"_s
            << QStringList { u"build/.duvev.conf"_s, QString(), QString(), u"build"_s,
                             u"build/.duvev.stash"_s };
    // A conf file outside the build tree makes its directory the source root, while the stash is
    // still looked for on the build side.
    QTest::newRow("conf in a separate source tree")
            << QString() << u"src"_s << u"src/sub"_s << u"build/sub"_s
            << QStringList { u"src/.duvev.conf"_s, QString(), u"src"_s, u"build"_s,
                             u"build/.duvev.stash"_s };
}

void ProjectLanguageSetupTest::cacheFileDiscovery()
{
    QFETCH(QString, namedCache);
    QFETCH(QString, confDir);
    QFETCH(QString, projectDir);
    QFETCH(QString, outDir);
    QFETCH(QStringList, expected);

    Tree tree;
    const QString root = tree.dir.path() + u'/';
    // Empty paths stay empty instead of becoming the root followed by '/', so unset expectations
    // compare equal to unset results.
    const auto inTree = [&root](const QString &path) {
        return path.isEmpty() ? QString() : root + path;
    };
    // Only the named-cache row sets the globals' cache file; the other rows rely on the walk
    // alone.
    if (!namedCache.isEmpty())
        tree.globals.cacheFile = inTree(namedCache);
    if (!confDir.isEmpty())
        writeText(inTree(confDir) + "/.duvev.conf"_L1, "");
    DUvevEvaluator evaluator(&tree.globals, &tree.parser, &tree.vfs, &tree.handler);
    evaluator.outputDirectory = inTree(outDir);
    QVERIFY(evaluator.prepareProject(inTree(projectDir)));
    const QStringList actual = { evaluator.confFile, evaluator.cacheFile, evaluator.sourceRoot,
                                 evaluator.buildRoot, evaluator.stashFile };
    QStringList wanted;
    for (const QString &path : std::as_const(expected))
        wanted << inTree(path);
    QCOMPARE(actual, wanted);
    // No row writes a super cache file, so none is expected.
    QCOMPARE(evaluator.superCacheFile, QString());
}

void ProjectLanguageSetupTest::projectPhases()
{
    Tree tree;
    // The first argument is the working directory for relative paths; "EARLY=e" lands before the
    // project, the words after -after after it, and -config appends "First" to CONFIG after the
    // project.
    tree.globals.setCommandLineArguments(
            tree.dir.path(),
            { u"EARLY=e"_s, u"-after"_s, u"AFTER=$$PROJ"_s, u"-config"_s, u"First"_s });
    // The project sets PROJ before the after-phase runs, so the command line's "AFTER=$$PROJ"
    // expands to "p".
    QCOMPARE(tree.visit(u"PROJ = p\nTEMPLATE = lib app"_s, tree.out), DUvevEvaluator::EvalTrue);
    // An empty list means the spec and every feature involved were found without a report.
    QCOMPARE(tree.handler.messages, QStringList());
    QCOMPARE(tree.values("SPEC_READ"), u"yes"_s);
    QCOMPARE(tree.values("DUVEVSPEC"), tree.dir.path() + "/mkspecs/myspec"_L1);
    QCOMPARE(tree.evaluator->specName, u"myspec"_s);
    // default_pre.prf runs after the project variables are set.
    QCOMPARE(tree.values("PRE_SEEN"), u"proj"_s);
    // Only the first word of "lib app" is kept.
    QCOMPARE(tree.values("TEMPLATE"), u"lib"_s);
    QCOMPARE(tree.values("OUT_PWD"), tree.out);
    QCOMPARE(tree.values("_PRO_FILE_PWD_"), tree.src);
    QCOMPARE(tree.values("EARLY"), u"e"_s);
    QCOMPARE(tree.values("AFTER"), u"p"_s);
    // CONFIG words are tried as features, case folded, and a feature that
    // adds a word starts the search over.
    QCOMPARE(tree.values("FIRST_RAN"), u"x"_s);
    QCOMPARE(tree.values("SECOND_RAN"), u"x"_s);
    // PWD is still defined once the visit ends but holds nothing, since an undefined name would
    // give "UNDEF".
    QCOMPARE(tree.values("PWD"), QString());
}

// The rows show the rules for TEMPLATE: "app" when nothing is given, only the first word of the
// project's value, the prefix put in front unless the value already begins with it ("vcapp" stays
// "vcapp"), and a user template that overrides the project's and still takes the prefix ("lib"
// with "vc" gives "vclib").
void ProjectLanguageSetupTest::templateRules_data()
{
    QTest::addColumn<QString>("userTemplate");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("none given") << QString() << QString() << QString() << u"app"_s;
    QTest::newRow("first of several") << QString() << QString() << u"TEMPLATE = lib app"_s
                                      << u"lib"_s;
    QTest::newRow("prefix added at set-up") << QString() << u"vc"_s << QString() << u"vcapp"_s;
    QTest::newRow("prefix added on assignment") << QString() << u"vc"_s << u"TEMPLATE = lib"_s
                                                << u"vclib"_s;
    QTest::newRow("prefix not doubled") << QString() << u"vc"_s << u"TEMPLATE = vcapp"_s
                                        << u"vcapp"_s;
    QTest::newRow("user template wins") << u"subdirs"_s << QString() << u"TEMPLATE = lib"_s
                                        << u"subdirs"_s;
    QTest::newRow("user template with prefix") << u"lib"_s << u"vc"_s << QString()
                                               << u"vclib"_s;
}

void ProjectLanguageSetupTest::templateRules()
{
    QFETCH(QString, userTemplate);
    QFETCH(QString, prefix);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    // Each row gets a fresh tree, so no base environment from an earlier row carries a template
    // over.
    Tree tree;
    tree.globals.userTemplate = userTemplate;
    tree.globals.userTemplatePrefix = prefix;
    QCOMPARE(tree.visit(text, tree.out), DUvevEvaluator::EvalTrue);
    QCOMPARE(tree.values("TEMPLATE"), expected);
}

void ProjectLanguageSetupTest::baseEnvironmentReused()
{
    Tree tree;
    QCOMPARE(tree.visit(u"A = 1"_s, tree.out), DUvevEvaluator::EvalTrue);
    // The first visit builds exactly one base environment in the globals.
    QCOMPARE(tree.globals.baseEnvironments.size(), 1);
    // Reading the spec again would show in its file's new content.
    writeText(tree.dir.path() + "/mkspecs/myspec/duvev.conf"_L1, "SPEC_READ = again\n");
    QCOMPARE(tree.visit(u"A = 2"_s, tree.out, u"other"_s), DUvevEvaluator::EvalTrue);
    // The spec file now says "again", yet the second project still sees "yes", showing the spec
    // was not read a second time.
    QCOMPARE(tree.values("SPEC_READ"), u"yes"_s);
    QCOMPARE(tree.globals.baseEnvironments.size(), 1);
    // A host build has a base of its own, made from the host spec.
    tree.globals.hostSpec = u"nospec"_s;
    // option(host_build) switches to the host spec, which does not exist, so the host visit fails
    // with one report.
    QCOMPARE(tree.visit(u"option(host_build)"_s, tree.out, u"host"_s), DUvevEvaluator::EvalFalse);
    QCOMPARE(tree.handler.messages, QStringList { u"310: Could not find duvev spec 'nospec'."_s });
    // The failed host base is kept beside the target base, giving two entries.
    QCOMPARE(tree.globals.baseEnvironments.size(), 2);
}

// The spec directory exists but has no conf file. The first report carries the path followed by ":
// " and a reason that may vary by system, so only containment is checked; the second has fixed
// wording.
void ProjectLanguageSetupTest::failedSpecKept()
{
    Tree tree;
    const QString specDir = tree.dir.path() + "/mkspecs/broken"_L1;
    QVERIFY(QDir().mkpath(specDir));
    tree.globals.targetSpec = u"broken"_s;
    QCOMPARE(tree.visit(u"A = 1"_s, tree.out), DUvevEvaluator::EvalFalse);
    QCOMPARE(tree.handler.messages.size(), 2);
    QVERIFY2(tree.handler.messages.at(0).contains(specDir + "/duvev.conf: "_L1),
             qPrintable(tree.handler.messages.at(0)));
    QCOMPARE(tree.handler.messages.at(1),
             u"310: Could not read duvev configuration file "_s + specDir + "/duvev.conf."_L1);

    // The failed base stays: the next project of the tree starts from it
    // without a second attempt, and is evaluated.
    tree.handler.messages.clear();
    // The second visit reuses the failed base: it makes no new report, evaluates the project and
    // returns EvalTrue.
    QCOMPARE(tree.visit(u"A = 2"_s, tree.out, u"other"_s), DUvevEvaluator::EvalTrue);
    QCOMPARE(tree.handler.messages, QStringList());
    QCOMPARE(tree.values("A"), u"2"_s);
    QCOMPARE(tree.globals.baseEnvironments.size(), 1);
}

void ProjectLanguageSetupTest::defaultSpecLink()
{
    // The default spec is a link to the real one, which DUVEVSPEC then names.
    Tree tree;
    const QString mkspecs = tree.dir.path() + "/mkspecs"_L1;
    // Makes "default" a relative link to "myspec" inside the mkspecs directory; clearing
    // targetSpec next leaves the set-up to look for that default spec.
    QVERIFY(QFile::link(u"myspec"_s, mkspecs + "/default"_L1));
    tree.globals.targetSpec.clear();
    QCOMPARE(tree.visit(QString(), tree.out), DUvevEvaluator::EvalTrue);
    QCOMPARE(tree.handler.messages, QStringList());
    QCOMPARE(tree.values("DUVEVSPEC"), mkspecs + "/myspec"_L1);
    QCOMPARE(tree.evaluator->specName, u"myspec"_s);
}

void ProjectLanguageSetupTest::featureLookup()
{
    Tree tree;
    const QString features = tree.dir.path() + "/mkspecs/features/"_L1;
    writeText(features + "once.prf"_L1, "ONCE += x\n");
    // The common features directory is named a second time through the DUVEVFEATURES property, so
    // the root list would hold it twice if duplicates were not dropped.
    tree.globals.propertyTable.insert(ProKey("DUVEVFEATURES"), ProString(features));
    QCOMPARE(tree.visit(QString(), tree.out), DUvevEvaluator::EvalTrue);
    DUvevEvaluator &ev = *tree.evaluator;

    // Of the five calls only the first runs once.prf, so ONCE ends as "x" rather than "x x"; the
    // repeat and missing lookups yield just two reports, one of each kind, as compared below.
    QCOMPARE(ev.evaluateFeatureFile(u"once"_s), DUvevEvaluator::EvalTrue);
    QCOMPARE(ev.evaluateFeatureFile(u"once.prf"_s), DUvevEvaluator::EvalTrue);
    QCOMPARE(ev.evaluateFeatureFile(u"once"_s, true), DUvevEvaluator::EvalTrue);
    QCOMPARE(tree.values("ONCE"), u"x"_s);
    QCOMPARE(ev.evaluateFeatureFile(u"missing"_s), DUvevEvaluator::EvalFalse);
    QCOMPARE(ev.evaluateFeatureFile(u"missing"_s, true), DUvevEvaluator::EvalFalse);
    QCOMPARE(tree.handler.messages,
             (QStringList { u"210: Feature once.prf already included"_s,
                            u"310: Cannot find feature missing"_s }));
    // Lookups are cached: a feature that appears later is not seen.
    writeText(features + "missing.prf"_L1, "");
    // The lookup result for "missing" is kept, so the file written just before is not seen.
    QCOMPARE(ev.evaluateFeatureFile(u"missing"_s, true), DUvevEvaluator::EvalFalse);
    // The roots hold each directory once, every one ending with '/'.
    const QStringList roots = ev.featureRoots->rootPaths;
    QCOMPARE(roots.count(features), 1);
    for (const QString &root : roots)
        QVERIFY2(root.endsWith(u'/'), qPrintable(root));
}

void ProjectLanguageSetupTest::featureOverridesItsNamesake()
{
    // The spec's own feature comes first and hands on to the common one of
    // the same name, which a plain lookup from the project would never reach.
    Tree tree;
    const QString mkspecs = tree.dir.path() + "/mkspecs"_L1;
    // The spec's over.prf adds "spec" and then loads the common over.prf, which adds "common".
    writeText(mkspecs + "/myspec/features/over.prf"_L1, "OVER += spec\nload(over)\n");
    writeText(mkspecs + "/features/over.prf"_L1, "OVER += common\n");
    // The project's first load reaches the spec's version; the second, by file name, only reports
    // that over.prf is already included.
    QCOMPARE(tree.visit(u"load(over)\nload(over.prf)"_s, tree.out), DUvevEvaluator::EvalTrue);
    // "spec common" rather than a repeated pair shows each version ran exactly once.
    QCOMPARE(tree.values("OVER"), u"spec common"_s);
    QCOMPARE(tree.handler.messages, QStringList { u"210: Feature over.prf already included"_s });
}

void ProjectLanguageSetupTest::circularInclusion()
{
    Tree tree;
    const QString file = tree.src + "/inc.pri"_L1;
    writeText(file, "INC += x\n");
    QCOMPARE(tree.visit(QString(), tree.out), DUvevEvaluator::EvalTrue);
    DUvevEvaluator &ev = *tree.evaluator;

    ProFile *pro = tree.parser.parsedProFile(file);
    QVERIFY(pro);
    // Pushing the parsed file onto the evaluator's stack by hand makes it look as if the file is
    // already being evaluated, which is the state a circular include produces.
    ev.fileStack << pro;
    QCOMPARE(ev.evaluateFileChecked(file, DUvevHandler::KindInclude, DUvevEvaluator::LoadBare),
             DUvevEvaluator::EvalFalse);
    // A separate evaluator started from here checks its callers too.
    ProVariableMap into;
    // evaluateFileInto also refuses while the file is on the stack, giving the second identical
    // report.
    QCOMPARE(ev.evaluateFileInto(file, &into, DUvevEvaluator::LoadBare), DUvevEvaluator::EvalFalse);
    // Popping the file and dropping the parser's reference undo the set-up above, so the file is
    // free to be read again.
    ev.fileStack.removeLast();
    pro->deref();
    const QString circular = u"310: Circular inclusion of "_s + file + u'.';
    QCOMPARE(tree.handler.messages, (QStringList { circular, circular }));
    // Neither refused call let INC into the evaluator's own variables.
    QCOMPARE(tree.values("INC"), u"UNDEF"_s);

    // Once nothing holds it, the file goes in, into a map of its own, and
    // the includer learns that it was read.
    QCOMPARE(ev.evaluateFileInto(file, &into, DUvevEvaluator::LoadBare), DUvevEvaluator::EvalTrue);
    QCOMPARE(into.value(ProKey("INC")).join(u' '), u"x"_s);
    // INC reached only the separate map, never the evaluator's own variables.
    QCOMPARE(tree.values("INC"), u"UNDEF"_s);
    QVERIFY(ev.values(ProKey("DUVEV_INTERNAL_INCLUDED_FILES")).contains(file));
    // An empty file name fails without adding a report, as the unchanged count of two confirms.
    QCOMPARE(ev.evaluateFileChecked(QString(), DUvevHandler::KindInclude, DUvevEvaluator::LoadBare),
             DUvevEvaluator::EvalFalse);
    QCOMPARE(tree.handler.messages.size(), 2);
}

void ProjectLanguageSetupTest::rewrittenFileIncludedAgain()
{
    // With a parse cache, a file that the project rewrites must be parsed
    // again when it is included after the write.
    QTemporaryDir dir;
    RecordingHandler handler;
    DUvevVfs vfs;
    // Unlike Tree's parser, this one keeps parsed files in a cache, which is the case where a
    // stale parse could be reused after the file changes on disk.
    ProFileCache cache;
    DUvevParser parser(&cache, &vfs, &handler);
    DUvevGlobals globals;
    DUvevEvaluator evaluator(&globals, &parser, &vfs, &handler);
    const QString inc = dir.path() + "/inc.pri"_L1;
    // The file is written with "V=one", included, rewritten with "V=two" and included again; FIRST
    // must be "one" and SECOND "two", showing the second include read the new text.
    const QString text = u"INC = "_s + inc + uR"(
FIRST_TEXT = V=one
write_file($$INC, FIRST_TEXT)
include($$INC)
FIRST = $$V
SECOND_TEXT = V=two
write_file($$INC, SECOND_TEXT)
include($$INC)
SECOND = $$V
)"_s;
    ProFile *pro = parser.parsedProBlock(text, 0, u"(test)"_s, 1);
    QCOMPARE(evaluator.visitProFile(pro, DUvevHandler::KindProject, DUvevEvaluator::LoadBare),
             DUvevEvaluator::EvalTrue);
    pro->deref();
    QCOMPARE(handler.messages, QStringList());
    QCOMPARE(evaluator.values(ProKey("FIRST")).join(u' '), u"one"_s);
    QCOMPARE(evaluator.values(ProKey("SECOND")).join(u' '), u"two"_s);
    // The file holds only the last write, ending with a newline after the value.
    QCOMPARE(readText(inc), QByteArray("V=two\n"));
}

// Columns: the project text, the file written under the output directory, its expected content
// ("<missing>" when nothing is written), the expected stdout with @OUT@ for the output directory,
// and VAR in the base environment afterwards.
void ProjectLanguageSetupTest::cacheWrites_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<QString>("baseValue");

    const QByteArray creating = "Info: creating cache file @OUT@/.duvev.cache\n";
    // A single value with a space is written in quotes.
    QTest::newRow("one value")
            << u"VAR = \"a b\"\ncache(VAR)"_s << u".duvev.cache"_s
            << QByteArray("VAR = \"a b\"\n") << creating << u"a b"_s;
    // The second call appends an empty assignment instead of replacing the first line, and the
    // base ends without a value.
    QTest::newRow("no value")
            << u"VAR = x\ncache(VAR)\nVAR =\ncache(VAR)"_s << u".duvev.cache"_s
            << QByteArray("VAR = x\nVAR =\n") << creating << QString();
    // Several values are written one per continued line, indented by four spaces, with '$' escaped
    // as "\$"; the base still holds "a $".
    QTest::newRow("several values")
            << u"VAR = a $$LITERAL_DOLLAR\ncache(VAR)"_s << u".duvev.cache"_s
            << QByteArray("VAR = \\\n    a \\\n    \\$\n") << creating << u"a $"_s;
    // A second call with an unchanged value appends nothing.
    QTest::newRow("same value twice")
            << u"VAR = a\ncache(VAR)\ncache(VAR)"_s << u".duvev.cache"_s
            << QByteArray("VAR = a\n") << creating << u"a"_s;
    // Modes add and sub append "+=" and "-=" lines: the base goes from "a" to "a b" and then loses
    // "a", leaving "b".
    QTest::newRow("add and sub")
            << u"VAR = a\ncache(VAR)\nX = b\ncache(VAR, add, X)\ncache(VAR, sub, VAR)"_s
            << u".duvev.cache"_s << QByteArray("VAR = a\nVAR += b\nVAR -= a\n") << creating
            << u"b"_s;
    // A transient cache writes no file and prints nothing, yet the base still takes the added
    // value.
    QTest::newRow("transient")
            << u"VAR = a\ncache(VAR, add transient, VAR)"_s << u".duvev.cache"_s
            << QByteArray("<missing>") << QByteArray() << u"a"_s;
    // cache() with no variable still creates the file, empty, and prints the creating line.
    QTest::newRow("empty variable creates the file")
            << u"cache()"_s << u".duvev.cache"_s << QByteArray() << creating << QString();
    QTest::newRow("super")
            << u"VAR = a\ncache(VAR, super)"_s << u".duvev.super"_s << QByteArray("VAR = a\n")
            << QByteArray("Info: creating super cache file @OUT@/.duvev.super\n") << u"a"_s;
    // The base environments are not told (no stash file is in their key),
    // so every call writes again.
    QTest::newRow("stash without a stash file")
            << u"VAR = a\ncache(VAR, stash)\ncache(VAR, stash)"_s << u".duvev.stash"_s
            << QByteArray("VAR = a\nVAR = a\n")
            << QByteArray("Info: creating stash file @OUT@/.duvev.stash\n")
            << QString();
}

void ProjectLanguageSetupTest::cacheWrites()
{
    QFETCH(QString, text);
    QFETCH(QString, file);
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, info);
    QFETCH(QString, baseValue);

    Tree tree;
    // The capture starts before the visit and is emptied right after, so only this project's
    // output is compared.
    StdoutCapture capture;
    const auto result = tree.visit(text, tree.out);
    const QByteArray printed = capture.take();
    QCOMPARE(result, DUvevEvaluator::EvalTrue);
    QCOMPARE(tree.handler.messages, QStringList());
    QCOMPARE(readText(tree.out + u'/' + file), written);
    QCOMPARE(printed, QByteArray(info).replace("@OUT@", tree.out.toLocal8Bit()));

    // The evaluator that calls cache() keeps its own values; the base
    // environment takes the new ones (a stash target without a stash file
    // excepted), so later projects see them.
    QCOMPARE(tree.globals.baseEnvironments.size(), 1);
    // The single base environment's evaluator holds the values that later projects of the tree
    // start from.
    const DUvevEvaluator *base = tree.globals.baseEnvironments.begin().value()->evaluator;
    QCOMPARE(base->values(ProKey("VAR")).join(u' '), baseValue);
    // Only the add-and-sub row is checked here: its own evaluator keeps "a" although the base lost
    // it.
    if (text.contains("cache(VAR, sub, VAR)"_L1))
        QCOMPARE(tree.values("VAR"), u"a"_s);
}

void ProjectLanguageSetupTest::cacheSecondRunWritesNothing()
{
    Tree tree;
    // _DUVEV_CACHE_ is read after cache() ran, so it names the file just created.
    const QString text = u"VAR = one two\ncache(VAR)\nSEEN = $$_DUVEV_CACHE_"_s;
    {
        StdoutCapture capture;
        QCOMPARE(tree.visit(text, tree.out), DUvevEvaluator::EvalTrue);
        QVERIFY(capture.take().startsWith("Info: creating cache file "));
    }
    const QByteArray first = readText(tree.out + "/.duvev.cache"_L1);
    // Two values are written on continued lines: "VAR = \", then "    one \", then "    two".
    QCOMPARE(first, QByteArray("VAR = \\\n    one \\\n    two\n"));
    QCOMPARE(tree.values("SEEN"), tree.out + "/.duvev.cache"_L1);

    // The next run finds the file, reads it into a new base and has nothing to add.
    StdoutCapture capture;
    // PREVIOUS is set before the project's own VAR, so "one two" can only come from the cache file
    // read at set-up.
    QCOMPARE(tree.visit(u"PREVIOUS = $$VAR\n"_s + text, tree.out), DUvevEvaluator::EvalTrue);
    // Nothing is printed and the file is unchanged, since the values read from the file already
    // match what cache() would write.
    QCOMPARE(capture.take(), QByteArray());
    QCOMPARE(tree.values("PREVIOUS"), u"one two"_s);
    QCOMPARE(readText(tree.out + "/.duvev.cache"_L1), first);
    QCOMPARE(tree.handler.messages, QStringList());
}

// Each text guards "OK = 1" with cache(), so OK stays undefined whenever cache() fails; an
// expected message is a prefix, because the write failure ends with a reason that may vary by
// system.
void ProjectLanguageSetupTest::cacheFailures_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("invalid flag")
            << u"VAR = a\ncache(VAR, nope): OK = 1"_s << u"310: cache(): invalid flag nope."_s;
    QTest::newRow("add without source")
            << u"VAR = a\ncache(VAR, add): OK = 1"_s
            << u"310: cache(): modes other than 'set' require a source variable."_s;
    QTest::newRow("undefined variable")
            << u"cache(NOPE): OK = 1"_s << u"310: Variable NOPE is not defined."_s;
    QTest::newRow("unwritable file")
            << u"VAR = a\ncache(VAR): OK = 1"_s << u"310: Cannot write cache file @OUT@/.duvev.cache: "_s;
}

void ProjectLanguageSetupTest::cacheFailures()
{
    QFETCH(QString, text);
    QFETCH(QString, message);

    Tree tree;
    const bool unwritable = message.contains("Cannot write"_L1);
    // A directory at the cache file's path makes writing the file fail.
    if (unwritable)
        QDir().mkpath(tree.out + "/.duvev.cache"_L1);
    StdoutCapture capture;
    // A failing cache() only makes its condition false; the project as a whole still evaluates to
    // EvalTrue.
    QCOMPARE(tree.visit(text, tree.out), DUvevEvaluator::EvalTrue);
    capture.take();
    QCOMPARE(tree.values("OK"), u"UNDEF"_s);
    QCOMPARE(tree.handler.messages.size(), 1);
    QVERIFY2(tree.handler.messages.first().startsWith(message.replace("@OUT@"_L1, tree.out)),
             qPrintable(tree.handler.messages.first()));
    // In the rows that fail before writing, no cache file is created at all.
    if (!unwritable)
        QVERIFY(!QFile::exists(tree.out + "/.duvev.cache"_L1));
}

void ProjectLanguageSetupTest::cacheWithoutOutputDirectory()
{
    // A project without an output directory has nowhere to keep a cache:
    // cache() reports it and fails instead of writing at the root.
    const QStringList rootFiles = { u"/.duvev.cache"_s, u"/.duvev.super"_s, u"/.duvev.stash"_s };
    // The test asserts these root files are absent afterwards, so any that exist beforehand would
    // make the result meaningless; the test is skipped then.
    for (const QString &file : rootFiles) {
        if (QFile::exists(file))
            QSKIP(qPrintable(file + " exists on this machine"_L1));
    }
    Tree tree;
    StdoutCapture capture;
    // An empty output directory is passed; only the transient call needs no file, so only D is
    // set.
    QCOMPARE(tree.visit(u"VA = a\ncache(VA): A = 1\nVB = b\ncache(VB, super): B = 1\n"
                        "VC = c\ncache(VC, stash): C = 1\nVD = d\ncache(VD, transient): D = 1"_s,
                        QString()),
             DUvevEvaluator::EvalTrue);
    QCOMPARE(capture.take(), QByteArray());
    QCOMPARE(tree.evaluator->stashFile, QString());
    // Exactly three reports, one for each target that needs a file; the transient call reports
    // nothing.
    QCOMPARE(tree.handler.messages,
             (QStringList {
                     u"310: cache(): the project has no output directory to hold .duvev.cache."_s,
                     u"310: cache(): the project has no output directory to hold .duvev.super."_s,
                     u"310: cache(): the project has no output directory to hold .duvev.stash."_s }));
    QCOMPARE(tree.values("A") + tree.values("B") + tree.values("C"), u"UNDEFUNDEFUNDEF"_s);
    QCOMPARE(tree.values("D"), u"1"_s);
    for (const QString &file : rootFiles)
        QVERIFY2(!QFile::exists(file), qPrintable(file));
}

void ProjectLanguageSetupTest::cacheSearchPath()
{
    // A search path put into the super cache reaches the base environment's
    // spec and feature search at once, and this evaluator's feature search.
    Tree tree;
    const QString extra = tree.dir.path() + "/extra"_L1;
    writeText(extra + "/mkspecs/features/extrafeat.prf"_L1, "EXTRA = 1\n");
    StdoutCapture capture;
    // DUVEVPATH is cached into the super cache, and the feature under the extra path is loaded in
    // the same project.
    QCOMPARE(tree.visit(u"DUVEVPATH = "_s + extra + "\ncache(DUVEVPATH, super)\n"
                                                    "load(extrafeat)"_L1,
                        tree.out),
             DUvevEvaluator::EvalTrue);
    capture.take();
    QCOMPARE(tree.handler.messages, QStringList());
    QCOMPARE(tree.values("EXTRA"), u"1"_s);
    const DUvevEvaluator *base = tree.globals.baseEnvironments.begin().value()->evaluator;
    // The base's search path now holds the extra directory, and its spec search tries
    // extra/mkspecs first.
    QCOMPARE(base->cacheDuvevPath, QStringList { extra });
    QCOMPARE(base->mkspecPaths.value(0), extra + "/mkspecs"_L1);
    // The project's evaluator and the base share the same feature-root object, so the extended
    // search is seen by both.
    QCOMPARE(tree.evaluator->featureRoots.data(), base->featureRoots.data());
}

// Rows give the four phase texts in order, the host and target specs, the user template, whether
// cache files are searched, and the directory separator.
void ProjectLanguageSetupTest::commandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("commands");      // the four phase texts
    QTest::addColumn<QStringList>("specs");         // host spec, target spec
    QTest::addColumn<QString>("userTemplate");
    QTest::addColumn<bool>("searchCacheFiles");
    QTest::addColumn<QString>("dirSeparator");

    const QStringList noSpecs = { QString(), QString() };
    // Assignments before -after go to the second text; after it they go to the third, where
    // "-config debug" becomes a CONFIG line on its own line.
    QTest::newRow("phases")
            << QStringList { u"A=1"_s, u"-after"_s, u"B=2"_s, u"-config"_s, u"debug"_s }
            << QStringList { QString(), u"A=1"_s, u"B=2\nCONFIG += debug"_s, QString() }
            << noSpecs << QString() << true << u"/"_s;
    // Two -config options in the same phase merge into one CONFIG line.
    QTest::newRow("config words")
            << QStringList { u"-config"_s, u"debug"_s, u"-config"_s, u"release"_s }
            << QStringList { QString(), u"CONFIG += debug release"_s, QString(), QString() }
            << noSpecs << QString() << true << u"/"_s;
    // -early, -before and -late pick the first, second and fourth texts, whatever order they
    // appear in.
    QTest::newRow("early and late")
            << QStringList { u"-late"_s, u"L=1"_s, u"-early"_s, u"E=1"_s, u"-before"_s, u"M=1"_s }
            << QStringList { u"E=1"_s, u"M=1"_s, QString(), u"L=1"_s }
            << noSpecs << QString() << true << u"/"_s;
    // Everything after "--" goes unparsed into DUVEV_EXTRA_ARGS in the phase then active, "d e"
    // quoted and "-t" kept as a word.
    QTest::newRow("extra arguments")
            << QStringList { u"X=1"_s, u"-after"_s, u"--"_s, u"abc"_s, u"d e"_s, u"-t"_s }
            << QStringList { QString(), u"X=1\nDUVEV_EXTRA_ARGS = abc \"d e\" -t"_s, QString(),
                             QString() }
            << noSpecs << QString() << true << u"/"_s;
    // -spec sets both host and target spec.
    QTest::newRow("bare spec name")
            << QStringList { u"-spec"_s, u"linux-g++"_s }
            << QStringList { QString(), QString(), QString(), QString() }
            << QStringList { u"linux-g++"_s, u"linux-g++"_s } << QString() << true << u"/"_s;
    // -xspec sets only the target and -platform only the host; an existing relative path is made
    // absolute and cleaned, "./my//spec" becoming "<wd>/my/spec".
    QTest::newRow("spec path that exists")
            << QStringList { u"-xspec"_s, u"./my//spec"_s, u"-platform"_s, u"host"_s }
            << QStringList { QString(), QString(), QString(), QString() }
            << QStringList { u"host"_s, u"@WD@/my/spec"_s } << QString() << true << u"/"_s;
    // A path that does not exist is only cleaned, staying relative as "no/spec".
    QTest::newRow("spec path that does not exist")
            << QStringList { u"-xplatform"_s, u"./no/spec"_s }
            << QStringList { QString(), QString(), QString(), QString() }
            << QStringList { QString(), u"no/spec"_s } << QString() << true << u"/"_s;
    // The value after -t is taken as it stands even though it starts with '-'.
    QTest::newRow("option value that looks like an option")
            << QStringList { u"-t"_s, u"-lib"_s }
            << QStringList { QString(), QString(), QString(), QString() }
            << noSpecs << u"-lib"_s << true << u"/"_s;
    // "-SPEC" is not taken as -spec; it, "-foo", the bare word and the empty argument are skipped,
    // and "A=1" is still read.
    QTest::newRow("unrecognised arguments are passed over")
            << QStringList { u"-SPEC"_s, u"-foo"_s, u"word"_s, QString(), u"A=1"_s }
            << QStringList { QString(), u"A=1"_s, QString(), QString() }
            << noSpecs << QString() << true << u"/"_s;
    // A trailing option with no value is dropped without affecting the phases.
    QTest::newRow("value missing at the end")
            << QStringList { u"A=1"_s, u"-config"_s }
            << QStringList { QString(), u"A=1"_s, QString(), QString() }
            << noSpecs << QString() << true << u"/"_s;
    // -nocache turns off the cache file search, and -win32 makes the separator a backslash.
    QTest::newRow("switches")
            << QStringList { u"-nocache"_s, u"-win32"_s }
            << QStringList { QString(), QString(), QString(), QString() }
            << noSpecs << QString() << false << u"\\"_s;
    // A later -unix undoes -win32, restoring '/'.
    QTest::newRow("switches undone")
            << QStringList { u"-win32"_s, u"-unix"_s }
            << QStringList { QString(), QString(), QString(), QString() }
            << noSpecs << QString() << true << u"/"_s;
}

void ProjectLanguageSetupTest::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, specs);
    QFETCH(QString, userTemplate);
    QFETCH(bool, searchCacheFiles);
    QFETCH(QString, dirSeparator);

    QTemporaryDir wd;
    // The working directory holds my/spec, so the "spec path that exists" row finds it.
    QVERIFY(QDir().mkpath(wd.path() + "/my/spec"_L1));
    DUvevGlobals globals;
    globals.setCommandLineArguments(wd.path(), args);
    // The phase texts are copied in order into a list so that all four compare at once.
    const QStringList actual(std::begin(globals.extraCommands), std::end(globals.extraCommands));
    QCOMPARE(actual, commands);
    QCOMPARE(globals.hostSpec, specs.at(0));
    // @WD@ in the expected target spec is replaced by the temporary working directory.
    QCOMPARE(globals.targetSpec, QString(specs.at(1)).replace("@WD@"_L1, wd.path()));
    QCOMPARE(globals.userTemplate, userTemplate);
    QCOMPARE(globals.searchCacheFiles, searchCacheFiles);
    QCOMPARE(globals.dirSeparator, dirSeparator);
}

// These rows call addCommandLineArguments directly; the status tells how parsing stopped and
// position is the index where it stopped, equal to the list size when all were accepted.
void ProjectLanguageSetupTest::commandLineStatus_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("argsAfter");
    QTest::addColumn<QStringList>("extra");

    QTest::newRow("all accepted")
            << QStringList { u"A=1"_s, u"-t"_s, u"lib"_s } << 0
            << int(DUvevGlobals::ArgumentsAccepted) << 3
            << QStringList { u"A=1"_s, u"-t"_s, u"lib"_s } << QStringList();
    // Parsing stops at "-Spec", leaving its index 1, and "B=2" is never read.
    QTest::newRow("stops at an unknown option")
            << QStringList { u"A=1"_s, u"-Spec"_s, u"B=2"_s } << 0
            << int(DUvevGlobals::ArgumentNotRecognised) << 1
            << QStringList { u"A=1"_s, u"-Spec"_s, u"B=2"_s } << QStringList();
    // An empty argument counts as unrecognised, stopping at index 0.
    QTest::newRow("stops at an empty argument")
            << QStringList { QString(), u"B=2"_s } << 0
            << int(DUvevGlobals::ArgumentNotRecognised) << 0 << QStringList { QString(), u"B=2"_s }
            << QStringList();
    // The option lacking a value leaves the position at 2, the list size.
    QTest::newRow("lacks a value")
            << QStringList { u"A=1"_s, u"-config"_s } << 0
            << int(DUvevGlobals::ArgumentLacksValue) << 2 << QStringList { u"A=1"_s, u"-config"_s }
            << QStringList();
    // Starting at index 1 leaves "bare" unread, so it cannot be rejected.
    QTest::newRow("starts where asked")
            << QStringList { u"bare"_s, u"A=1"_s } << 1
            << int(DUvevGlobals::ArgumentsAccepted) << 2 << QStringList { u"bare"_s, u"A=1"_s }
            << QStringList();
    // "--" and all after it are cut from the list; the rest goes to the state's extra arguments
    // and the position stays at 1.
    QTest::newRow("double dash cuts the list")
            << QStringList { u"A=1"_s, u"--"_s, u"x"_s } << 0
            << int(DUvevGlobals::ArgumentsAccepted) << 1 << QStringList { u"A=1"_s }
            << QStringList { u"x"_s };
    // Paths are made absolute against the state's "/w" and written back into the list:
    // "c/.duvev.cache" gives "/w/c/.duvev.cache", and "../q.conf" climbs above /w to "/q.conf".
    QTest::newRow("paths made absolute in place")
            << QStringList { u"-cache"_s, u"c/.duvev.cache"_s, u"-qtconf"_s, u"../q.conf"_s } << 0
            << int(DUvevGlobals::ArgumentsAccepted) << 4
            << QStringList { u"-cache"_s, u"/w/c/.duvev.cache"_s, u"-qtconf"_s, u"/q.conf"_s }
            << QStringList();
}

void ProjectLanguageSetupTest::commandLineStatus()
{
    QFETCH(QStringList, args);
    QFETCH(int, start);
    QFETCH(int, status);
    QFETCH(int, position);
    QFETCH(QStringList, argsAfter);
    QFETCH(QStringList, extra);

    DUvevGlobals globals;
    // The state's directory, "/w", is what relative paths in the arguments are resolved against.
    DUvevCmdLineParserState state(u"/w"_s);
    int pos = start;
    // pos is passed by pointer, so it is both the starting index and, afterwards, the stopping
    // index.
    QCOMPARE(int(globals.addCommandLineArguments(state, args, &pos)), status);
    QCOMPARE(pos, position);
    QCOMPARE(args, argsAfter);
    // Only the path row holds -cache; there the globals must take the same absolute paths that
    // were written into the list.
    if (args.contains(u"-cache"_s)) {
        QCOMPARE(globals.cacheFile, u"/w/c/.duvev.cache"_s);
        QCOMPARE(globals.qtconfFile, u"/q.conf"_s);
    }
    QCOMPARE(state.extraArguments, extra);
}

int main(int argc, char *argv[])
{
    // Qt Test needs a QCoreApplication before qExec; the attribute is set before the tests run.
    QCoreApplication app(argc, argv);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    ProjectLanguageSetupTest tc;
    // Lets Qt Test locate files relative to this source and the test's build directory.
    QTest::setMainSourcePath(__FILE__, QT_TESTCASE_BUILDDIR);
    return QTest::qExec(&tc, argc, argv);
}

#include "ProjectLanguageSetupTest.moc"
