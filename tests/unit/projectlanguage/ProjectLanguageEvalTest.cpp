// Global options and the evaluator core, beyond the suite's row tables: the
// parts an embedding program sees directly, the behaviour the evaluator rows
// leave open, resource limits and the trace output.
#include "builtinrows.h"
#include "outputcapture.h"

#include <evaluator.h>
#include <evaluator_p.h>
#include <globals.h>
#include <parser.h>
#include <profile.h>
#include <vfs.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryFile>
#include <QtTest/QTest>

#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Records every report as "TYPE LINE: text" (type in hex) or, for the
// finished texts of message() and friends, as the text alone.
class RecordingHandler : public DUvevHandler
{
public:
    void message(int type, const QString &msg, const QString &, int lineNo) override
    {
        messages << u"%1 %2: %3"_s.arg(QString::number(type, 16), QString::number(lineNo), msg);
    }
    // Keeps the finished text in messages, in order with the other reports, and its type
    // separately, so fileMessageTypes can check the type while the evaluate rows compare texts
    // such as "Project ERROR: stop".
    void fileMessage(int type, const QString &msg) override
    {
        messages << msg;
        fileMessageTypes << type;
    }
    void aboutToEval(ProFile *, ProFile *, EvalFileType) override {}
    void doneWithEval(ProFile *) override {}

    // Both callbacks append here in the order the reports arrive; evaluate and commandText compare
    // the whole list.
    QStringList messages;
    QList<int> fileMessageTypes;
};

// One evaluation with library objects of its own.
struct Session
{
    // The member order matters: the parser and the evaluator receive pointers to the vfs, handler
    // and globals, which are built before them. Members are destroyed in reverse order, so the
    // evaluator, declared last, goes first.
    RecordingHandler handler;
    DUvevVfs vfs;
    DUvevParser parser { nullptr, &vfs, &handler };
    DUvevGlobals globals;
    std::unique_ptr<DUvevEvaluator> evaluator;

    DUvevEvaluator::EvalResult run(const QString &text)
    {
        evaluator = std::make_unique<DUvevEvaluator>(&globals, &parser, &vfs, &handler);
        ProFile *pro = parser.parsedProBlock(text, 0, u"(test)"_s, 1);
        const auto result =
                evaluator->visitProFile(pro, DUvevHandler::KindAuxiliary, DUvevEvaluator::LoadBare);
        pro->deref();
        return result;
    }

    // "NAME=" and the values as the traces print them, or "NAME UNDEF".
    QString variable(const QString &name)
    {
        // A variable findValues cannot find is reported as "NAME UNDEF". A defined one is
        // formatted as the traces print it: the values foo and "a b" give VAR=foo "a b", and a
        // defined but empty list gives just "IT=".
        ProVariableMap::iterator it;
        if (!evaluator->findValues(ProKey(name), &it))
            return name + " UNDEF"_L1;
        return name + u'=' + DUvevEvaluator::formatValueList(*it);
    }
};

// Captures standard error, where the evaluator writes traces, log(), debug() and prompt text
// directly, bypassing the handler.
struct StderrCapture : OutputCapture
{
    StderrCapture() : OutputCapture(stderr) {}
};

} // namespace

class ProjectLanguageEvalTest : public QObject
{
    Q_OBJECT

private slots:
    void globalsDefaults();
    void setDirectories_data();
    void setDirectories();
    void expandEnvVars_data();
    void expandEnvVars();
    void splitPathList();
    void useEnvironment_data();
    void useEnvironment();
    void parseProperties_data();
    void parseProperties();

    void quoteValue_data();
    void quoteValue();
    void formatValue_data();
    void formatValue();
    void formatValueLists();
    void isActiveConfig_data();
    void isActiveConfig();
    void placeholderHidesOuterValue();
    void loopSkipsEmptyValues();
    void commandText();
    void evaluate_data();
    void evaluate();
    void deepNesting_data();
    void deepNesting();
    void traces_data();
    void traces();
    void logAndDebug_data();
    void logAndDebug();
    void fileMessageTypes_data();
    void fileMessageTypes();
    void promptText_data();
    void promptText();
};

// A default-built globals object has an empty environment of its own: getEnv("PATH") comes back
// empty, and no spec, property or debug level is set.
void ProjectLanguageEvalTest::globalsDefaults()
{
    const DUvevGlobals globals;
    QVERIFY(globals.searchCacheFiles);
    QCOMPARE(globals.dirSeparator, u"/"_s);
    QCOMPARE(globals.dirListSeparator, u":"_s);
    QVERIFY(globals.getEnv(u"PATH"_s).isEmpty());
    QVERIFY(globals.hostSpec.isEmpty());
    QVERIFY(globals.targetSpec.isEmpty());
    QVERIFY(globals.propertyTable.isEmpty());
    QCOMPARE(globals.debugLevel, 0);
}

void ProjectLanguageEvalTest::setDirectories_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shadowed");

    const QString src = u"/home/src/proj/sub"_s, build = u"/home/build/proj/sub"_s;
    QTest::newRow("inside") << src << build << u"/home/src/x/y.pro"_s << u"/home/build/x/y.pro"_s;
    QTest::newRow("the root itself") << src << build << u"/home/src"_s << u"/home/build"_s;
    // Matching is by whole path components: /home/srcx is not inside /home/src, so no shadow is
    // given.
    QTest::newRow("prefix of a name") << src << build << u"/home/srcx/a"_s << QString();
    QTest::newRow("outside") << src << build << u"/other"_s << QString();
    // /d/t and /d/t_build share no trailing component, so the two directories themselves serve as
    // the roots.
    QTest::newRow("_build sibling") << u"/d/t"_s << u"/d/t_build"_s << u"/d/t/a"_s
                                    << u"/d/t_build/a"_s;
    // With equal directories or no output directory, any path, even one outside the source tree,
    // maps to itself.
    QTest::newRow("equal directories") << src << src << u"/x/y"_s << u"/x/y"_s;
    QTest::newRow("no output") << src << QString() << u"/x/y"_s << u"/x/y"_s;
}

void ProjectLanguageEvalTest::setDirectories()
{
    QFETCH(QString, input);
    QFETCH(QString, output);
    QFETCH(QString, path);
    QFETCH(QString, shadowed);

    DUvevGlobals globals;
    globals.setDirectories(input, output);
    QCOMPARE(globals.shadowedPath(path), shadowed);
}

// $(NAME) is replaced from processEnvironment. An unset or empty name expands to nothing, while $x
// and an unclosed $( stay as written. The value is not scanned again: $(REF) becomes the literal
// text $(E1), and only the second reference expands.
void ProjectLanguageEvalTest::expandEnvVars_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expanded");

    QTest::newRow("set") << u"a$(E1)b"_s << u"aenv varb"_s;
    QTest::newRow("unset") << u"a$(NOPE)b"_s << u"ab"_s;
    QTest::newRow("empty name") << u"a$()b"_s << u"ab"_s;
    QTest::newRow("no parenthesis") << u"$x"_s << u"$x"_s;
    QTest::newRow("unclosed") << u"a$(E1"_s << u"a$(E1"_s;
    QTest::newRow("value not expanded again") << u"$(REF)$(E1)"_s << u"$(E1)env var"_s;
}

void ProjectLanguageEvalTest::expandEnvVars()
{
    QFETCH(QString, text);
    QFETCH(QString, expanded);

    DUvevGlobals globals;
    globals.processEnvironment.insert(u"E1"_s, u"env var"_s);
    globals.processEnvironment.insert(u"REF"_s, u"$(E1)"_s);
    QCOMPARE(globals.expandEnvVars(text), expanded);
}

// Splitting on ':' drops empty parts and resolves relative entries against the current directory,
// so ":/a::b:" gives "/a" and cwd + "/b". getPathListEnv also cleans each entry, so /x/../y
// becomes /y.
void ProjectLanguageEvalTest::splitPathList()
{
    DUvevGlobals globals;
    QVERIFY(globals.splitPathList(QString()).isEmpty());
    QCOMPARE(globals.splitPathList(u":/a::b:"_s),
             (QStringList { u"/a"_s, QDir::currentPath() + "/b"_L1 }));
    globals.processEnvironment.insert(u"LIST"_s, u"/x/../y:/z"_s);
    QCOMPARE(globals.getPathListEnv(u"LIST"_s), (QStringList { u"/y"_s, u"/z"_s }));
}

// DUVEVSPEC fills hostSpec only when it is empty. XDUVEVSPEC sets targetSpec; without it,
// targetSpec copies the host spec only when that spec came from the environment.
void ProjectLanguageEvalTest::useEnvironment_data()
{
    QTest::addColumn<QString>("hostSpec");
    QTest::addColumn<QString>("targetEnv");
    QTest::addColumn<QString>("expectedHost");
    QTest::addColumn<QString>("expectedTarget");

    QTest::newRow("host from environment fills target") << QString() << QString()
                                                        << u"envhost"_s << u"envhost"_s;
    QTest::newRow("target from environment") << QString() << u"envtarget"_s
                                             << u"envhost"_s << u"envtarget"_s;
    QTest::newRow("set host never copied") << u"myhost"_s << QString()
                                           << u"myhost"_s << QString();
}

void ProjectLanguageEvalTest::useEnvironment()
{
    QFETCH(QString, hostSpec);
    QFETCH(QString, targetEnv);
    QFETCH(QString, expectedHost);
    QFETCH(QString, expectedTarget);

    DUvevGlobals globals;
    globals.hostSpec = hostSpec;
    globals.processEnvironment.insert(u"DUVEVSPEC"_s, u"envhost"_s);
    // XDUVEVSPEC is inserted only for the row that names a target, so the other rows see it
    // absent.
    if (!targetEnv.isEmpty())
        globals.processEnvironment.insert(u"XDUVEVSPEC"_s, targetEnv);
    globals.useEnvironment();
    QCOMPARE(globals.hostSpec, expectedHost);
    QCOMPARE(globals.targetSpec, expectedTarget);
}

// Each "NAME:value" line yields NAME plus derived keys. QT_INSTALL_PREFIX also yields the
// QT_HOST_PREFIX forms, giving 8 keys; another QT_INSTALL_* name yields /raw, /dev, /get and /src;
// a /get key adds /src; a /raw key adds /dev. Any other name, and an unknown variant, stays alone.
void ProjectLanguageEvalTest::parseProperties_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("keys");

    QTest::newRow("plain install prefix") << QByteArray("QT_INSTALL_PREFIX:/p")
            << QStringList { u"QT_INSTALL_PREFIX"_s, u"QT_HOST_PREFIX"_s, u"QT_HOST_PREFIX/get"_s,
                             u"QT_HOST_PREFIX/src"_s, u"QT_INSTALL_PREFIX/raw"_s,
                             u"QT_INSTALL_PREFIX/dev"_s, u"QT_INSTALL_PREFIX/get"_s,
                             u"QT_INSTALL_PREFIX/src"_s };
    QTest::newRow("plain other install") << QByteArray("QT_INSTALL_HEADERS:/h")
            << QStringList { u"QT_INSTALL_HEADERS"_s, u"QT_INSTALL_HEADERS/raw"_s,
                             u"QT_INSTALL_HEADERS/dev"_s, u"QT_INSTALL_HEADERS/get"_s,
                             u"QT_INSTALL_HEADERS/src"_s };
    QTest::newRow("host get") << QByteArray("QT_HOST_DATA/get:/x")
            << QStringList { u"QT_HOST_DATA/get"_s, u"QT_HOST_DATA/src"_s };
    QTest::newRow("install raw") << QByteArray("QT_INSTALL_BINS/raw:/b")
            << QStringList { u"QT_INSTALL_BINS/raw"_s, u"QT_INSTALL_BINS/dev"_s };
    QTest::newRow("install get") << QByteArray("QT_INSTALL_DATA/get:/d")
            << QStringList { u"QT_INSTALL_DATA/get"_s, u"QT_INSTALL_DATA/src"_s };
    QTest::newRow("other QT_ name") << QByteArray("QT_VERSION:6") << QStringList { u"QT_VERSION"_s };
    QTest::newRow("unknown variant") << QByteArray("QT_FOO/src:x") << QStringList { u"QT_FOO/src"_s };
    QTest::newRow("empty value") << QByteArray("EMPTY:") << QStringList { u"EMPTY"_s };
    // A line without a colon adds nothing.
    QTest::newRow("no colon") << QByteArray("NOCOLON\n\n") << QStringList();
}

void ProjectLanguageEvalTest::parseProperties()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, keys);

    QHash<ProKey, ProString> table;
    DUvevGlobals::parseProperties(data, table);
    QStringList actual;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        actual << it.key().toQString();
        // Every derived entry carries the line's value.
        QCOMPARE(it.value().toQString(), QString::fromLatin1(data.mid(data.indexOf(':') + 1)));
    }
    // QHash iteration order is unspecified, so both lists are sorted before comparing.
    actual.sort();
    keys.sort();
    QCOMPARE(actual, keys);
}

// Empty or blank values get double quotes. An apostrophe and a dollar get a backslash, and #
// becomes $${LITERAL_HASH}. A run of control characters, codes 1 to 31 included, goes into one
// $$escape_expand() call with doubled backslashes.
void ProjectLanguageEvalTest::quoteValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("quoted");

    QTest::newRow("empty") << QString() << u"\"\""_s;
    QTest::newRow("blank") << u"a b"_s << u"\"a b\""_s;
    QTest::newRow("apostrophe") << u"it's"_s << u"it\\'s"_s;
    QTest::newRow("hash") << u"a#b"_s << u"a$${LITERAL_HASH}b"_s;
    QTest::newRow("dollar") << u"$x"_s << u"\\$x"_s;
    QTest::newRow("control run") << u"\t\r\n"_s << u"$$escape_expand(\\\\t\\\\r\\\\n)"_s;
    QTest::newRow("control code") << QString(QChar(1)) << u"$$escape_expand(\\\\x01)"_s;
    QTest::newRow("last control code") << QString(QChar(31)) << u"$$escape_expand(\\\\x1f)"_s;
    QTest::newRow("mixed") << u"a\tb c"_s << u"\"a$$escape_expand(\\\\t)b c\""_s;
}

void ProjectLanguageEvalTest::quoteValue()
{
    QFETCH(QString, value);
    QFETCH(QString, quoted);

    QCOMPARE(DUvevEvaluator::quoteValue(ProString(value)), quoted);
}

// The trace format differs from quoteValue: control characters appear as plain \t or \x01 escapes,
// and force adds quotes even to a plain word.
void ProjectLanguageEvalTest::formatValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("force");
    QTest::addColumn<QString>("formatted");

    QTest::newRow("plain") << u"abc"_s << false << u"abc"_s;
    QTest::newRow("forced") << u"abc"_s << true << u"\"abc\""_s;
    QTest::newRow("blank") << u"a b"_s << false << u"\"a b\""_s;
    QTest::newRow("empty") << QString() << false << u"\"\""_s;
    QTest::newRow("apostrophe") << u"it's"_s << false << u"it\\'s"_s;
    QTest::newRow("tab and code 1") << u"\t"_s + QChar(1) << false << u"\\t\\x01"_s;
}

void ProjectLanguageEvalTest::formatValue()
{
    QFETCH(QString, value);
    QFETCH(bool, force);
    QFETCH(QString, formatted);

    QCOMPARE(DUvevEvaluator::formatValue(ProString(value), force), formatted);
}

// The bool picks the separator between values: ", " when true, " " when false.
void ProjectLanguageEvalTest::formatValueLists()
{
    const ProStringList ab { ProString("a"), ProString("b c") };
    QCOMPARE(DUvevEvaluator::formatValueList(ab, true), u"a, \"b c\""_s);
    QCOMPARE(DUvevEvaluator::formatValueList(ab, false), u"a \"b c\""_s);
    // Empty argument lists keep their places between the separators.
    QCOMPARE(DUvevEvaluator::formatValueListList({ {}, ab, {} }), u", a \"b c\", "_s);
}

// Each row is checked against CONFIG = testing. "true" is always active and "false" never is. A
// wildcard matches CONFIG values ignoring case, but only when wildcards are allowed; a plain word
// must match exactly, case included.
void ProjectLanguageEvalTest::isActiveConfig_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("wildcards");
    QTest::addColumn<bool>("active");

    QTest::newRow("true") << u"true"_s << false << true;
    QTest::newRow("false") << u"false"_s << true << false;
    QTest::newRow("True is a word") << u"True"_s << false << false;
    QTest::newRow("host_build") << u"host_build"_s << false << false;
    QTest::newRow("wildcard") << u"test*"_s << true << true;
    QTest::newRow("wildcard ignores case") << u"TEST*"_s << true << true;
    QTest::newRow("wildcard off") << u"test*"_s << false << false;
    QTest::newRow("plain word") << u"test"_s << true << false;
    QTest::newRow("plain word is case-sensitive") << u"Testing"_s << true << false;
    QTest::newRow("config value") << u"testing"_s << true << true;
}

void ProjectLanguageEvalTest::isActiveConfig()
{
    QFETCH(QString, word);
    QFETCH(bool, wildcards);
    QFETCH(bool, active);

    Session session;
    QCOMPARE(session.run(u"CONFIG = testing"_s), DUvevEvaluator::EvalTrue);
    QCOMPARE(session.evaluator->isActiveConfig(word, wildcards), active);
}

// A scope holding placeholderValue hides the outer value: lookups fail or come back empty until
// the scope is popped, and the outer "outer" shows again.
void ProjectLanguageEvalTest::placeholderHidesOuterValue()
{
    Session session;
    QCOMPARE(session.run(u"V = outer"_s), DUvevEvaluator::EvalTrue);
    DUvevEvaluator &ev = *session.evaluator;
    const ProKey key("V");

    ev.scopeStack.emplace_back();
    ev.scopeStack.back()[key] = DUvevEvaluator::sharedStatics.placeholderValue;
    ProVariableMap::iterator it;
    QVERIFY(!ev.findValues(key, &it));
    QVERIFY(ev.values(key).isEmpty());
    QVERIFY(ev.first(key).isEmpty());
    // Writing to it starts from nothing, not from the marker or the outer value.
    QVERIFY(ev.valuesRef(key).isEmpty());
    ev.valuesRef(key) << ProString("inner");
    QCOMPARE(ev.values(key), ProStringList(ProString("inner")));

    // A plain list holding the marker's text is an ordinary value.
    ev.scopeStack.back()[key] = ProStringList(ProString("_FAKE_"));
    QCOMPARE(ev.first(key).toQString(), u"_FAKE_"_s);
    ev.scopeStack.pop_back();
    QCOMPARE(ev.first(key).toQString(), u"outer"_s);
}

void ProjectLanguageEvalTest::loopSkipsEmptyValues()
{
    // Assignments drop empty values, so the list is made by hand.
    Session session;
    QCOMPARE(session.run(QString()), DUvevEvaluator::EvalTrue);
    // valuesRef writes straight into the current scope, so the empty values survive. The loop must
    // still skip them, giving <a> <b>.
    session.evaluator->valuesRef(ProKey("L"))
            << ProString("a") << ProString("") << ProString("b") << ProString("");
    const QString text = u"for(x, L): VAR += <$$x>"_s;
    ProFile *pro = session.parser.parsedProBlock(text, 0, u"(loop)"_s, 1);
    QCOMPARE(session.evaluator->visitProFile(pro, DUvevHandler::KindAuxiliary,
                                             DUvevEvaluator::LoadBare),
             DUvevEvaluator::EvalTrue);
    pro->deref();
    QCOMPARE(session.variable(u"VAR"_s), u"VAR=<a> <b>"_s);
}

// evaluateCommand runs after a completed run, on the same evaluator and scope. Its assignment
// stays visible, its error reports line -1, and afterwards the current location names no file.
void ProjectLanguageEvalTest::commandText()
{
    // Texts an embedding program adds are parsed from line -1 and report it.
    Session session;
    QCOMPARE(session.run(QString()), DUvevEvaluator::EvalTrue);
    session.evaluator->evaluateCommand(u"VAR = 1\nnosuch()"_s, u"(command line)"_s);
    QCOMPARE(session.handler.messages,
             QStringList { u"310 -1: 'nosuch' is not a recognized test function."_s });
    QCOMPARE(session.variable(u"VAR"_s), u"VAR=1"_s);
    QCOMPARE(session.evaluator->currentLocation.file, nullptr);
}

// in is the project text, out holds the expected Session::variable strings, msgs holds every
// handler message in order, and ok says whether the run must return EvalTrue.
void ProjectLanguageEvalTest::evaluate_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QStringList>("out");
    QTest::addColumn<QStringList>("msgs");
    QTest::addColumn<bool>("ok");

    // Conditions and branches
    QTest::newRow("false condition") << u"false: VAR = 1"_s << QStringList { u"VAR UNDEF"_s }
                                     << QStringList() << true;
    QTest::newRow("negated condition") << u"!false: VAR = 1"_s << QStringList { u"VAR=1"_s }
                                       << QStringList() << true;
    // $$TEST expands to the single word "true|false", which is read as a config name rather than
    // split into alternatives, so the condition is false.
    QTest::newRow("condition from a variable is one word")
            << u"TEST = true|false\n$$TEST: VAR = 1"_s << QStringList { u"VAR UNDEF"_s }
            << QStringList() << true;
    QTest::newRow("condition of two words")
            << u"V = a b\n$$V: VAR = 1"_s << QStringList { u"VAR UNDEF"_s }
            << QStringList { u"310 2: Conditional must expand to exactly one word."_s } << true;
    QTest::newRow("else branch") << u"false { A = 1 } else { B = 1 }"_s
                                 << QStringList { u"A UNDEF"_s, u"B=1"_s } << QStringList() << true;
    QTest::newRow("skipped test call says nothing")
            << u"true|nosuch(): VAR = 1"_s << QStringList { u"VAR=1"_s } << QStringList() << true;
    QTest::newRow("unknown test function")
            << u"nosuch(): VAR = 1"_s << QStringList { u"VAR UNDEF"_s }
            << QStringList { u"310 1: 'nosuch' is not a recognized test function."_s } << true;
    QTest::newRow("unknown replace function")
            << u"VAR = a $$nosuch(x) b"_s << QStringList { u"VAR=a b"_s }
            << QStringList { u"310 1: 'nosuch' is not a recognized replace function."_s } << true;
    QTest::newRow("failing built-in test is false")
            << u"exists(no/such/file): VAR = 1"_s << QStringList { u"VAR UNDEF"_s }
            << QStringList() << true;
    QTest::newRow("deprecated name")
            << u"INCPATH = x"_s << QStringList { u"INCLUDEPATH=x"_s, u"INCPATH UNDEF"_s }
            << QStringList { u"211 1: Variable INCPATH is deprecated; use INCLUDEPATH instead."_s }
            << true;
    // DUVEV_FAILED_REQUIREMENTS collects each word of REQUIRES that does not hold, here false and
    // !true. When all hold, it is still defined but empty.
    QTest::newRow("requirements") << u"REQUIRES = false true !true"_s
                                  << QStringList { u"DUVEV_FAILED_REQUIREMENTS=false !true"_s }
                                  << QStringList() << true;
    QTest::newRow("requirements all met") << u"REQUIRES = true"_s
                                          << QStringList { u"DUVEV_FAILED_REQUIREMENTS="_s }
                                          << QStringList() << true;
    QTest::newRow("PWD after the file") << QString() << QStringList { u"PWD=\"\""_s }
                                        << QStringList() << true;

    // Loops
    QTest::newRow("range counting down") << u"for(IT, 3..1): VAR += $$IT"_s
                                         << QStringList { u"VAR=3 2 1"_s, u"IT="_s }
                                         << QStringList() << true;
    // The forever loop stops after 1000 passes with a message, but evaluation still counts as
    // true. VAR counted from 0, so OUT keeps 999 from the last pass.
    QTest::newRow("forever") << u"for(VAR, forever) { OUT = $$VAR }"_s
                             << QStringList { u"OUT=999"_s, u"VAR="_s }
                             << QStringList { u"310 1: Ran into infinite loop (> 1000 iterations)."_s }
                             << true;
    QTest::newRow("invalid loop") << u"for(garbage) { VAR = 1 }"_s << QStringList { u"VAR UNDEF"_s }
                                  << QStringList { u"310 1: Invalid loop expression."_s } << true;
    // CONFIG = 3 makes the condition "$$x" true only when x is 3, so break stops before 3 is
    // added. In the next row, CONFIG = 2 skips only 2.
    QTest::newRow("break") << u"CONFIG = 3\nfor(x, 1..5) { $$x: break()\nVAR += $$x }"_s
                           << QStringList { u"VAR=1 2"_s } << QStringList() << true;
    QTest::newRow("next") << u"CONFIG = 2\nfor(x, 1..3) { $$x: next()\nVAR += $$x }"_s
                          << QStringList { u"VAR=1 3"_s } << QStringList() << true;
    // 2,000,000 values exceed the 1,000,000 limit, so the loop is an error. Evaluation stops
    // there, AFTER is never set, and the run is not EvalTrue. The full 32-bit range in the next
    // row is refused the same way.
    QTest::newRow("range too large")
            << u"for(i, 1..2000000) { VAR = 1 }\nAFTER = 1"_s
            << QStringList { u"VAR UNDEF"_s, u"AFTER UNDEF"_s }
            << QStringList { u"310 1: Loop range 1..2000000 holds more than 1000000 values."_s }
            << false;
    QTest::newRow("range beyond 32 bits")
            << u"for(i, -2147483648..2147483647) { VAR = 1 }"_s << QStringList { u"VAR UNDEF"_s }
            << QStringList { u"310 1: Loop range -2147483648..2147483647 holds more than 1000000 values."_s }
            << false;

    // User functions
    QTest::newRow("arguments and parameters")
            << u"3 = outer\ndefineReplace(f) { 4 += foo\nreturn($$ARGC $$1 $$3 $$4) }\nVAR = $$f(a b, c)"_s
            << QStringList { u"VAR=2 a b foo"_s, u"3=outer"_s } << QStringList() << true;
    // Inside the function, V starts as a copy of the outer value, so += gives "outer inner" there,
    // while the outer V and the absence of NEW remain after the call.
    QTest::newRow("function scope")
            << u"V = outer\ndefineReplace(f) { V += inner\nNEW = 1\nreturn($$V) }\nIN = $$f()"_s
            << QStringList { u"IN=outer inner"_s, u"V=outer"_s, u"NEW UNDEF"_s }
            << QStringList() << true;
    QTest::newRow("test function results")
            << u"defineTest(t) { return($$1) }\nt(2): A = 1\nt(0): B = 1\nt(maybe): C = 1\nt(true): D = 1"_s
            << QStringList { u"A=1"_s, u"B UNDEF"_s, u"C UNDEF"_s, u"D=1"_s }
            << QStringList { u"310 4: Unexpected return value from test 't': maybe."_s } << true;
    QTest::newRow("endless recursion")
            << u"defineReplace(f) { return($$f()) }\nVAR = $$f()\nAFTER = 1"_s
            << QStringList { u"VAR UNDEF"_s, u"AFTER UNDEF"_s }
            << QStringList { u"310 1: Ran into infinite recursion (depth > 100)."_s } << false;
    // Each call recurses on the rest of its arguments, so 99 values make 99
    // nested calls: the deepest allowed from a file's top level.
    QTest::newRow("deepest allowed call")
            << u"defineReplace(peel) {\nRET = bottom\nREST = $$member(1, 1, -1)\n"
               "!isEmpty(REST): RET = $$peel($$REST)\nreturn($$RET) }\n"
               "for(i, 1..99): LIST += $$i\nVAR = $$peel($$LIST)\nAFTER = 1"_s
            << QStringList { u"VAR=bottom"_s, u"AFTER=1"_s } << QStringList() << true;
    QTest::newRow("one call beyond the deepest")
            << u"defineReplace(peel) {\nRET = bottom\nREST = $$member(1, 1, -1)\n"
               "!isEmpty(REST): RET = $$peel($$REST)\nreturn($$RET) }\n"
               "for(i, 1..100): LIST += $$i\nVAR = $$peel($$LIST)\nAFTER = 1"_s
            << QStringList { u"VAR UNDEF"_s, u"AFTER UNDEF"_s }
            << QStringList { u"310 4: Ran into infinite recursion (depth > 100)."_s } << false;
    // "true|" settles the condition before defineTest runs, so f is never defined. After "false|",
    // defineTest is evaluated, so f exists.
    QTest::newRow("definition skipped by its condition")
            << u"true| defineTest(f) { return(true) }\nf(): VAR = 1"_s
            << QStringList { u"VAR UNDEF"_s }
            << QStringList { u"310 2: 'f' is not a recognized test function."_s } << true;
    QTest::newRow("definition after a failed condition")
            << u"false| defineTest(f) { return(true) }\nf(): VAR = 1"_s
            << QStringList { u"VAR=1"_s } << QStringList() << true;
    QTest::newRow("empty function body")
            << u"defineTest(f) {}\nf(): VAR = 1\nAFTER = 1"_s
            << QStringList { u"VAR=1"_s, u"AFTER=1"_s } << QStringList() << true;
    // Assignments inside bypassNesting() go to the file's scope and outlive the call, while W
    // stays local to it.
    QTest::newRow("bypassNesting")
            << u"defineTest(t) {\nbypassNesting() { V = in }\nW = local\n}\nt()"_s
            << QStringList { u"V=in"_s, u"W UNDEF"_s } << QStringList() << true;

    // The argument check of the built-ins
    QTest::newRow("too many arguments")
            << u"VAR = x $$member(1, 2, 3, 4)"_s << QStringList { u"VAR=x"_s }
            << QStringList { u"310 1: member(var, [start, [end]]) requires one to three arguments."_s }
            << true;
    QTest::newRow("usage messages")
            << u"V = $$num_add()\nV = $$first(1, 2)\nV = $$fromfile(1)\nV = $$fromfile(1, 2, 3)\n"
               "V = $$str_size(1, 2)\nV = $$absolute_path(a, b, c)\nV = $$enumerate_vars(1)\n"
               "defined(a, b, c)"_s
            << QStringList()
            << QStringList { u"310 1: num_add(num, ...) requires at least one argument."_s,
                             u"310 2: first(var) requires one argument."_s,
                             u"310 3: fromfile(file, var) requires two arguments."_s,
                             u"310 4: fromfile(file, var) requires two arguments."_s,
                             u"310 5: str_size(str) requires one argument."_s,
                             u"310 6: absolute_path(path, [base]) requires one or two arguments."_s,
                             u"310 7: enumerate_vars() requires no arguments."_s,
                             u"310 8: defined(object, [\"test\"|\"replace\"|\"var\"]) requires one or two arguments."_s }
            << true;
    QTest::newRow("test built-in with wrong count is false")
            << u"error(1, 2): VAR = 1"_s << QStringList { u"VAR UNDEF"_s }
            << QStringList { u"310 1: error(message) requires no or one arguments."_s } << true;
    // Empty parentheses count as no arguments, so quote() raises no complaint and VAR is defined
    // but empty.
    QTest::newRow("empty call counts as none")
            << u"VAR = $$quote()"_s << QStringList { u"VAR="_s } << QStringList() << true;
    QTest::newRow("unavailable built-in")
            << u"VAR = $$read_registry(a, b)"_s << QStringList { u"VAR="_s }
            << QStringList { u"310 1: Function 'read_registry' is not implemented."_s } << true;

    // Built-in test functions where the suite's rows leave the behaviour open
    QTest::newRow("contains() with an invalid pattern")
            << u"VAR = a\ncontains(VAR, a[): OK = 1"_s << QStringList { u"OK UNDEF"_s }
            << QStringList { u"310 2: contains(): Encountered invalid regular expression 'a['."_s }
            << true;
    QTest::newRow("CONFIG() trims the alternatives")
            << u"CONFIG = a b\nCONFIG(b, a | b ): OK = 1"_s << QStringList { u"OK=1"_s }
            << QStringList() << true;
    QTest::newRow("built-ins are not defined()")
            << u"defined(message): OK = 1"_s << QStringList { u"OK UNDEF"_s } << QStringList()
            << true;
    // 10000000000 does not fit in 32 bits, so the values are compared as text, and "10000000000"
    // sorts before "9".
    QTest::newRow("lessThan() beyond 32 bits compares text")
            << u"VAR = 10000000000\nlessThan(VAR, 9): OK = 1"_s << QStringList { u"OK=1"_s }
            << QStringList() << true;
    // The values 6 and 2 are joined as 6.2, which is at least 6.1. The -rc1 suffix is ignored, so
    // 5.15.2 compares equal to 5.15.2.
    QTest::newRow("versionAtLeast() joins values with dots and ignores a suffix")
            << u"V1 = 6 2\nV2 = 5.15.2-rc1\n"
               "versionAtLeast(V1, 6.1): OK1 = 1\nversionAtLeast(V2, 5.15.2): OK2 = 1"_s
            << QStringList { u"OK1=1"_s, u"OK2=1"_s } << QStringList() << true;
    QTest::newRow("clear() and unset() in a function keep the outer value")
            << u"defineTest(f) {\nclear(VAR)\nunset(VAR2)\n}\nVAR = there\nVAR2 = here\nf()"_s
            << QStringList { u"VAR=there"_s, u"VAR2=here"_s } << QStringList() << true;
    QTest::newRow("export() uncovers the value in the calling functions")
            << u"defineTest(inner) {\nVAR = inner\nexport(VAR)\n}\n"
               "defineTest(outer) {\nVAR = mid\ninner()\nSEEN = $$VAR\nexport(SEEN)\n}\n"
               "outer()"_s
            << QStringList { u"VAR=inner"_s, u"SEEN=inner"_s } << QStringList() << true;
    QTest::newRow("discard_from() in a function")
            << u"defineTest(f) {\ndiscard_from(x.pri)\n}\nf(): OK = 1"_s
            << QStringList { u"OK UNDEF"_s }
            << QStringList { u"310 2: discard_from() cannot be called from functions."_s } << true;
    QTest::newRow("discard_from() of a file never read")
            << u"discard_from(never/read.pri): OK = 1"_s << QStringList { u"OK UNDEF"_s }
            << QStringList() << true;
    QTest::newRow("eval() of text that does not parse")
            << u"eval(\"VAR = 1 }\"): OK = 1"_s << QStringList { u"OK UNDEF"_s, u"VAR UNDEF"_s }
            << QStringList { u"301 1: Excess closing brace."_s } << true;
    // The error raised inside requires() ends the whole evaluation: AFTER is never set, and the
    // run fails.
    QTest::newRow("requires() passes an error on")
            << u"requires(error(stop)): OK = 1\nAFTER = 1"_s
            << QStringList { u"OK UNDEF"_s, u"AFTER UNDEF"_s }
            << QStringList { u"Project ERROR: stop"_s } << false;
    // error() with text that expands to nothing still stops the evaluation, but sends no message
    // to the handler.
    QTest::newRow("error() of text that expands to nothing")
            << u"error($(NO_SUCH_VARIABLE)): OK = 1\nAFTER = 1"_s
            << QStringList { u"OK UNDEF"_s, u"AFTER UNDEF"_s } << QStringList() << false;
    QTest::newRow("message() leaves placeholders in the text alone")
            << u"message(100%1 %2)"_s << QStringList()
            << QStringList { u"Project MESSAGE: 100%1 %2"_s } << true;

    // Appends the shared rows from builtinrows.h to this same table; they use the four columns
    // declared above.
    addBuiltinRows();
}

void ProjectLanguageEvalTest::evaluate()
{
    QFETCH(QString, in);
    QFETCH(QStringList, out);
    QFETCH(QStringList, msgs);
    QFETCH(bool, ok);

    Session session;
    const auto result = session.run(in);
    // Messages are compared before the result, so a failing row first shows what the evaluator
    // reported.
    QCOMPARE(session.handler.messages, msgs);
    QCOMPARE(result == DUvevEvaluator::EvalTrue, ok);
    for (const QString &expected : std::as_const(out)) {
        // The name is the text before the first '=' or blank, so "VAR UNDEF" and "VAR=1" both look
        // up VAR.
        const QString name = expected.section(QRegularExpression(u"[= ]"_s), 0, 0);
        QCOMPARE(session.variable(name), expected);
    }
}

void ProjectLanguageEvalTest::deepNesting_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<bool>("tooDeep");

    // blocks(n) nests n "true {" blocks around one assignment, and calls(n) nests n $$quote( calls
    // around "1". The limit is 1000, so 200 levels pass and 5000 must fail.
    const auto blocks = [](int depth) {
        return u"true {\n"_s.repeated(depth) + u"VAR = 1\n"_s + u"}\n"_s.repeated(depth);
    };
    const auto calls = [](int depth) {
        return u"VAR = "_s + u"$$quote("_s.repeated(depth) + u'1' + u")"_s.repeated(depth);
    };
    QTest::newRow("blocks within the limit") << blocks(200) << false;
    QTest::newRow("blocks beyond the limit") << blocks(5000) << true;
    QTest::newRow("calls within the limit") << calls(200) << false;
    QTest::newRow("calls beyond the limit") << calls(5000) << true;
}

void ProjectLanguageEvalTest::deepNesting()
{
    QFETCH(QString, in);
    QFETCH(bool, tooDeep);

    Session session;
    const auto result = session.run(in);
    // Too deep nesting must end the run with EvalError, exactly one message and VAR never
    // assigned.
    if (tooDeep) {
        QCOMPARE(result, DUvevEvaluator::EvalError);
        QCOMPARE(session.handler.messages.size(), 1);
        QVERIFY2(session.handler.messages.first().endsWith(
                         u"Ran into too deep nesting (depth > 1000)."_s),
                 qPrintable(session.handler.messages.first()));
        QCOMPARE(session.variable(u"VAR"_s), u"VAR UNDEF"_s);
    } else {
        QCOMPARE(result, DUvevEvaluator::EvalTrue);
        QCOMPARE(session.handler.messages, QStringList());
        QCOMPARE(session.variable(u"VAR"_s), u"VAR=1"_s);
    }
}

// log() and debug() write to standard error themselves, past the handler.
void ProjectLanguageEvalTest::logAndDebug_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<int>("level");
    QTest::addColumn<QByteArray>("shown");
    QTest::addColumn<QByteArray>("hidden");

    // Two log() calls write "no line break" and "-" back to back; the hidden "\n" shows that no
    // line break is added anywhere.
    QTest::newRow("log() adds no line break")
            << u"log(no line break)\nlog(-)"_s << 0 << QByteArray("no line break-")
            << QByteArray("\n");
    QTest::newRow("debug() without a debug level") << u"debug(0, quiet)"_s << 0 << QByteArray()
                                                  << QByteArray("quiet");
    QTest::newRow("debug() at the debug level")
            << u"debug(1, heard)"_s << 1 << QByteArray("DEBUG 1: Project DEBUG: heard\n")
            << QByteArray();
    QTest::newRow("debug() above the debug level")
            << u"debug(2, quiet)"_s << 1 << QByteArray() << QByteArray("Project DEBUG");
    // An unset environment variable expands to nothing.
    QTest::newRow("log() expands environment references")
            << u"log(a$(NO_SUCH_VARIABLE)b)"_s << 0 << QByteArray("ab") << QByteArray();
    QTest::newRow("debug() expands environment references")
            << u"debug(1, a$(NO_SUCH_VARIABLE)b)"_s << 1
            << QByteArray("DEBUG 1: Project DEBUG: ab\n") << QByteArray();
    // system() runs the command directly, so its output appears on the test's standard error.
    // $$system() takes standard output into VAR, while the command's errors still pass through.
    QTest::newRow("system() passes the command's output through")
            << u"system(echo err >&2)"_s << 0 << QByteArray("err\n") << QByteArray();
    QTest::newRow("$$system() passes the command's errors through")
            << u"VAR = $$system(echo out; echo err >&2)"_s << 0 << QByteArray("err\n")
            << QByteArray();
}

void ProjectLanguageEvalTest::logAndDebug()
{
    QFETCH(QString, in);
    QFETCH(int, level);
    QFETCH(QByteArray, shown);
    QFETCH(QByteArray, hidden);

    Session session;
    session.globals.debugLevel = level;
    // The capture starts before the run so that everything written during evaluation is taken.
    StderrCapture capture;
    QCOMPARE(session.run(in), DUvevEvaluator::EvalTrue);
    const QByteArray output = capture.take();
    // At level 0 nothing else reaches standard error, so the text must match exactly. With
    // debugging on, trace lines are mixed in, so only containment is checked.
    if (level == 0)
        QCOMPARE(output, shown);
    else
        QVERIFY2(output.contains(shown), output.constData());
    if (!hidden.isEmpty())
        QVERIFY2(!output.contains(hidden), output.constData());
}

void ProjectLanguageEvalTest::fileMessageTypes_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<int>("type");

    // Each of these reaches fileMessage exactly once, with the matching type. The run's result is
    // not checked, since error() ends the evaluation.
    QTest::newRow("message()") << u"message(hi)"_s << int(DUvevHandler::MsgInfo);
    QTest::newRow("warning()") << u"warning(hi)"_s << int(DUvevHandler::MsgWarning);
    QTest::newRow("error()") << u"error(hi)"_s << int(DUvevHandler::MsgError);
}

void ProjectLanguageEvalTest::fileMessageTypes()
{
    QFETCH(QString, in);
    QFETCH(int, type);

    Session session;
    session.run(in);
    QCOMPARE(session.handler.fileMessageTypes, QList<int> { type });
}

void ProjectLanguageEvalTest::promptText_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QByteArray>("shown");

    // "? " is added unless the text already ends in '?'. With false as the second argument, no
    // decoration is added, and "Name: " is shown as "Name:" without its blank.
    QTest::newRow("question mark added") << u"VAR = $$prompt(Go on)"_s
                                         << QByteArray("Project PROMPT: Go on? ");
    QTest::newRow("question mark kept") << u"VAR = $$prompt(Go on?)"_s
                                        << QByteArray("Project PROMPT: Go on? ");
    QTest::newRow("undecorated") << u"VAR = $$prompt(Name: , false)"_s << QByteArray("Name:");
    QTest::newRow("environment references") << u"VAR = $$prompt(a$(NO_SUCH_VARIABLE)b)"_s
                                            << QByteArray("Project PROMPT: ab? ");
}

// What $$prompt() writes before it reads the answer from standard input.
void ProjectLanguageEvalTest::promptText()
{
    QFETCH(QString, in);
    QFETCH(QByteArray, shown);

    // The answer file replaces standard input for the run and is restored afterwards.
    QTemporaryFile answer;
    QVERIFY(answer.open());
    // The write leaves the file offset at the end, so it is moved back to the start. After dup2,
    // standard input shares that offset, so the prompt reads "yes\n" from the beginning.
    QCOMPARE(answer.write("yes\n"), 4);
    QVERIFY(answer.flush());
    ::lseek(answer.handle(), 0, SEEK_SET);
    // A duplicate of the real standard input keeps it available for restoring after the run.
    const int savedStdin = ::dup(STDIN_FILENO);
    QVERIFY(savedStdin >= 0);
    ::dup2(answer.handle(), STDIN_FILENO);

    Session session;
    QByteArray output;
    {
        StderrCapture capture;
        session.run(in);
        // The capture's block ends before standard input is restored, so only the run's output is
        // taken.
        output = capture.take();
    }
    ::dup2(savedStdin, STDIN_FILENO);
    ::close(savedStdin);
    QCOMPARE(output, shown);
    // The line break of the answer is not kept, so VAR holds just "yes".
    QCOMPARE(session.variable(u"VAR"_s), u"VAR=yes"_s);
}

void ProjectLanguageEvalTest::traces_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QByteArray>("trace");

    QTest::newRow("off") << 0 << QByteArray();
    // VAR is not an active config word, so the condition "VAR" is false. The AND then skips f()
    // without calling it, and the block is left with okey=false.
    QTest::newRow("level 1") << 1
            << QByteArray("DEBUG 1: visiting file (test)\n"
                          "DEBUG 1: (test): entering block\n"
                          "DEBUG 1: (test):1: VAR := foo \"a b\"\n"
                          "DEBUG 1: (test):2: condition \"VAR\" is false\n"
                          "DEBUG 1: (test):2: AND\n"
                          "DEBUG 1: (test):2: skipped test function \"f\"\n"
                          "DEBUG 1: (test):2: leaving block, okey=false\n"
                          "DEBUG 1: (test):2: done visiting file (test)\n");
    // Level 2 keeps every level 1 line and interleaves the expression steps. Each part of the
    // text, such as the hashed literal "VAR" or the new string "a b", gets its own line.
    QTest::newRow("level 2") << 2
            << QByteArray("DEBUG 1: visiting file (test)\n"
                          "DEBUG 1: (test): entering block\n"
                          "DEBUG 2: evaluating expression\n"
                          "DEBUG 2: hashed literal \"VAR\"\n"
                          "DEBUG 2: evaluated expression => VAR\n"
                          "DEBUG 2: evaluating expression\n"
                          "DEBUG 2: new string\n"
                          "DEBUG 2: literal \"foo\"\n"
                          "DEBUG 2: new string\n"
                          "DEBUG 2: literal \"a b\"\n"
                          "DEBUG 2: evaluated expression => foo \"a b\"\n"
                          "DEBUG 2: assigning\n"
                          "DEBUG 1: (test):1: VAR := foo \"a b\"\n"
                          "DEBUG 2: evaluating expression\n"
                          "DEBUG 2: hashed literal \"VAR\"\n"
                          "DEBUG 2: evaluated expression => VAR\n"
                          "DEBUG 1: (test):2: condition \"VAR\" is false\n"
                          "DEBUG 1: (test):2: AND\n"
                          "DEBUG 2: evaluating expression\n"
                          "DEBUG 2: hashed literal \"f\"\n"
                          "DEBUG 2: evaluated expression => f\n"
                          "DEBUG 1: (test):2: skipped test function \"f\"\n"
                          "DEBUG 1: (test):2: leaving block, okey=false\n"
                          "DEBUG 1: (test):2: done visiting file (test)\n");
}

void ProjectLanguageEvalTest::traces()
{
    QFETCH(int, level);
    QFETCH(QByteArray, trace);

    Session session;
    session.globals.debugLevel = level;
    StderrCapture capture;
    session.run(u"VAR = foo \"a b\"\nVAR:f()"_s);
    QCOMPARE(capture.take(), trace);
}

// Hand-written main so that AA_Use96Dpi and the main source path are set before qExec runs the
// slots.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    ProjectLanguageEvalTest tc;
    QTest::setMainSourcePath(__FILE__, QT_TESTCASE_BUILDDIR);
    return QTest::qExec(&tc, argc, argv);
}

#include "ProjectLanguageEvalTest.moc"
