#include "evaltest.h"

#include "testhandler.h"

#include <evaluator.h>
#include <globals.h>
#include <parsecache.h>
#include <parser.h>
#include <profile.h>
#include <vfs.h>

#include <QtTest/QTest>

using namespace Qt::StringLiterals;

namespace {

void addRow(const char *name, const QString &in, const QString &out, const QString &msgs, bool ok)
{
    QTest::newRow(name) << in << out << msgs << ok;
}

// ----------------------------------------------------------------------------
// The five assignment operators, with the s/// substitution of ~=
// ----------------------------------------------------------------------------

void addAssignments()
{
    addRow("assignment",
           u"VAR = foo bar baz"_s,
           u"VAR = foo bar baz"_s,
           QString(), true);
    addRow("appending",
           u"VAR = foo bar baz\nVAR += foo gaz gaz"_s,
           u"VAR = foo bar baz foo gaz gaz"_s,
           QString(), true);
    addRow("unique appending",
           u"VAR = foo bar baz\nVAR *= foo gaz gaz"_s,
           u"VAR = foo bar baz gaz"_s,
           QString(), true);
    addRow("removing",
           u"VAR = foo bar foo baz\nVAR -= foo gaz gaz"_s,
           u"VAR = bar baz"_s,
           QString(), true);
    addRow("replacing",
           u"VAR = foo bar foo baz\nVAR ~= s,o,0,"_s,
           u"VAR = f00 bar foo baz"_s,
           QString(), true);
    addRow("replacing with nothing",
           u"VAR = foo bar foo baz\nVAR ~= s,foo,,"_s,
           u"VAR = bar foo baz"_s,
           QString(), true);
    addRow("replacing case-insensitively",
           u"VAR = foO bar foo baz\nVAR ~= s,o,0,i"_s,
           u"VAR = f00 bar foo baz"_s,
           QString(), true);
    addRow("replacing globally",
           u"VAR = foo bar foo baz\nVAR ~= s,o,0,g"_s,
           u"VAR = f00 bar f00 baz"_s,
           QString(), true);
    addRow("replacing with same",
           u"VAR = foo bar foo baz\nVAR ~= s,ba[rz],bar,"_s,
           u"VAR = foo bar foo bar"_s,
           QString(), true);
    addRow("replacing with auto-quote",
           u"VAR = foo [bar] foo baz\nVAR ~= s,[bar],bar,q"_s,
           u"VAR = foo bar foo baz"_s,
           QString(), true);
    addRow("replacing with expansions",
           u"VAR = foo bar foo baz\nPAT = foo\nREPL = 'yee haw'\nVAR ~= s,$$PAT,$$REPL,"_s,
           u"VAR = 'yee haw' bar foo baz"_s,
           QString(), true);
    addRow("~= with bad function",
           u"VAR ~= m/foo/"_s,
           QString(),
           u"##:1: The ~= operator can handle only the s/// function."_s, true);
    addRow("~= s with bad number of arguments",
           u"VAR ~= s/bla\nVAR ~= s/bla/foo//"_s,
           QString(),
           u"##:1: The s/// function expects 3 or 4 arguments.\n"
           "##:2: The s/// function expects 3 or 4 arguments."_s, true);
}

// ----------------------------------------------------------------------------
// Variable, property and environment references: plain, glued, quoted and
// joined, and assignments whose left-hand side is itself an expansion
// ----------------------------------------------------------------------------

void addExpansions()
{
    addRow("expand variable",
           u"V1 = foo\nVAR = $$V1"_s,
           u"VAR = foo"_s,
           QString(), true);
    addRow("expand property",
           u"VAR = $$[P1]"_s,
           u"VAR = 'prop val'"_s,
           QString(), true);
    addRow("expand environment variable",
           u"VAR = $$(E1)"_s,
           u"VAR = 'env var'"_s,
           QString(), true);
    addRow("expand: str $$(env)",
           u"VAR = foo $$(E1)"_s,
           u"VAR = foo 'env var'"_s,
           QString(), true);
    addRow("expand: str$$(env)",
           u"VAR = foo$$(E1)"_s,
           u"VAR = 'fooenv var'"_s,
           QString(), true);
    addRow("expand: 'str $$(env)'",
           u"VAR = 'foo $$(E1)'"_s,
           u"VAR = 'foo env var'"_s,
           QString(), true);
    addRow("expand: str $$var",
           u"V1 = foo barbaz\nVAR = str $$V1"_s,
           u"VAR = str foo barbaz"_s,
           QString(), true);
    addRow("expand: $$var str",
           u"V1 = foo barbaz\nVAR = $$V1 str"_s,
           u"VAR = foo barbaz str"_s,
           QString(), true);
    addRow("expand: str$$var",
           u"V1 = foo barbaz\nVAR = str$$V1"_s,
           u"VAR = strfoo barbaz"_s,
           QString(), true);
    addRow("expand: $${var}str",
           u"V1 = foo barbaz\nVAR = $${V1}str"_s,
           u"VAR = foo barbazstr"_s,
           QString(), true);
    addRow("expand: 'str $$var'",
           u"V1 = foo barbaz\nVAR = 'str $$V1'"_s,
           u"VAR = 'str foo barbaz'"_s,
           QString(), true);
    addRow("expand: '$$var str'",
           u"V1 = foo barbaz\nVAR = '$$V1 str'"_s,
           u"VAR = 'foo barbaz str'"_s,
           QString(), true);
    addRow("expand joined: str $$(env)",
           u"VAR = $$quote(foo $$(E1))"_s,
           u"VAR = 'foo env var'"_s,
           QString(), true);
    addRow("expand joined: str$$(env)",
           u"VAR = $$quote(foo$$(E1))"_s,
           u"VAR = 'fooenv var'"_s,
           QString(), true);
    addRow("expand joined: 'str $$(env)'",
           u"VAR = $$quote('foo $$(E1)')"_s,
           u"VAR = 'foo env var'"_s,
           QString(), true);
    addRow("expand joined: str $$var",
           u"V1 = foo barbaz\nVAR = $$quote(str $$V1)"_s,
           u"VAR = 'str foo barbaz'"_s,
           QString(), true);
    addRow("expand joined: $$var str",
           u"V1 = foo barbaz\nVAR = $$quote($$V1 str)"_s,
           u"VAR = 'foo barbaz str'"_s,
           QString(), true);
    addRow("expand joined: str$$var",
           u"V1 = foo barbaz\nVAR = $$quote(str$$V1)"_s,
           u"VAR = 'strfoo barbaz'"_s,
           QString(), true);
    addRow("expand joined: $${var}str",
           u"V1 = foo barbaz\nVAR = $$quote($${V1}str)"_s,
           u"VAR = 'foo barbazstr'"_s,
           QString(), true);
    addRow("expand joined: 'str $$var'",
           u"V1 = foo barbaz\nVAR = $$quote('str $$V1')"_s,
           u"VAR = 'str foo barbaz'"_s,
           QString(), true);
    addRow("expand joined: '$$var str'",
           u"V1 = foo barbaz\nVAR = $$quote('$$V1 str')"_s,
           u"VAR = 'foo barbaz str'"_s,
           QString(), true);
    addRow("indirect assign: $$var",
           u"V = VAR\n$$V = foo"_s,
           u"VAR = foo"_s,
           QString(), true);
    addRow("indirect assign: fix$$var",
           u"V = AR\nV$$V = foo"_s,
           u"VAR = foo"_s,
           QString(), true);
    addRow("indirect assign: $${var}fix",
           u"V = VA\n$${V}R = foo"_s,
           u"VAR = foo"_s,
           QString(), true);
    addRow("indirect assign: eval",
           u"V = VAR\n$$eval(V) = foo"_s,
           u"VAR = foo"_s,
           QString(), true);
    addRow("indirect assign: multiple",
           u"V = FOO BAR\n$$V = foo"_s,
           QString(),
           u"##:2: Left hand side of assignment must expand to exactly one word."_s, true);
}

// ----------------------------------------------------------------------------
// The driver's own rows: how $$split() results with empty parts travel
// through arguments, assignments and messages
// ----------------------------------------------------------------------------

QString splitText(const char *xmpl, const char *split, const char *joined, const char *quoted)
{
    return u"defineTest(myMsg) { message(\"$$1\") }\n"_s
            + QString::fromUtf8(xmpl) + u'\n' + QString::fromUtf8(split) + u'\n'
            + QString::fromUtf8(joined) + u'\n' + QString::fromUtf8(quoted) + u'\n'
            + u"myMsg(my split: $$split(XMPL, /) :post)\n"
              "myMsg(my split joined:$$split(XMPL, /):post)\n"
              "myMsg(\"my split quoted: $$split(XMPL, /) post\")\n"
              "OUT = word $$split(XMPL, /) done\n"
              "message(\"assign split separate: $$OUT\")\n"
              "OUT = word:$$split(XMPL, /):done\n"
              "message(\"assign split joined: $$OUT\")\n"
              "OUT = \"word $$split(XMPL, /) done\"\n"
              "message(\"assign split quoted: $$OUT\")\n"_s;
}

void addEmptySplitRows()
{
    addRow("empty (leading)",
           splitText("XMPL = /this/is/a/test",
                     "message(split: $$split(XMPL, /))",
                     "message(split joined:$$split(XMPL, /))",
                     "message(\"split quoted: $$split(XMPL, /)\")"),
           QString(),
           u"Project MESSAGE: split: this is a test\n"
           "Project MESSAGE: split joined: this is a test\n"
           "Project MESSAGE: split quoted:  this is a test\n"
           "Project MESSAGE: my split: this is a test :post\n"
           "Project MESSAGE: my split joined: this is a test:post\n"
           "Project MESSAGE: my split quoted:  this is a test post\n"
           "Project MESSAGE: assign split separate: word this is a test done\n"
           "Project MESSAGE: assign split joined: word: this is a test:done\n"
           "Project MESSAGE: assign split quoted: word  this is a test done"_s,
           true);
    addRow("empty (multiple)",
           splitText("XMPL = //this///is/a/////test",
                     "message(split: $$split(XMPL, /) :post)",
                     "message(split joined:$$split(XMPL, /):post)",
                     "message(\"split quoted: $$split(XMPL, /) post\")"),
           QString(),
           u"Project MESSAGE: split:  this   is a     test :post\n"
           "Project MESSAGE: split joined:  this   is a     test:post\n"
           "Project MESSAGE: split quoted:   this   is a     test post\n"
           "Project MESSAGE: my split:  this   is a     test :post\n"
           "Project MESSAGE: my split joined:  this   is a     test:post\n"
           "Project MESSAGE: my split quoted:   this   is a     test post\n"
           "Project MESSAGE: assign split separate: word this is a test done\n"
           "Project MESSAGE: assign split joined: word: this is a test:done\n"
           "Project MESSAGE: assign split quoted: word   this   is a     test done"_s,
           true);
}

// Rows whose built-ins the library does not have yet, with the built-ins
// they wait for. They are skipped, loudly, until those bodies exist.
struct PendingRow
{
    const char *row;
    const char *builtins;
};
constexpr PendingRow pendingRows[] = {
    { "empty (leading)", "message()" },
    { "empty (multiple)", "message()" },
    // fromfile() evaluates its file the way include() does.
    { "$$fromfile(): right var", "fromfile() (file inclusion)" },
    { "$$fromfile(): wrong var", "fromfile() (file inclusion)" },
    { "$$fromfile(): bad file", "fromfile() (file inclusion) and error()" },
    { "$$enumerate_vars()", "count() and contains()" },
};

QString formatValue(const ProStringList &vals)
{
    QString ret;
    for (const ProString &str : vals) {
        ret += u' ';
        ret += DUvevEvaluator::quoteValue(str);
    }
    return ret;
}

// Compares the variables that the expected block assigns with what the
// evaluator holds; every difference is reported before the row fails.
bool verifyVariables(ProFile *outPro, DUvevEvaluator &visitor)
{
    const auto malformed = [outPro](const char *what) {
        qWarning("Expected output is malformed: %s%s", what,
                 qPrintable(DUvevParser::formatProBlock(outPro->tokens())));
        return false;
    };
    const auto skipLines = [](const ushort *&tokPtr) {
        while (*tokPtr == TokLine)
            tokPtr += 2;
    };

    bool verified = true;
    const ushort *tokPtr = outPro->tokPtr();
    for (;;) {
        skipLines(tokPtr);
        const ushort tok = *tokPtr++;
        if (tok == TokTerminator)
            return verified;
        if (tok != TokHashLiteral)
            return malformed("not variable");
        const ProKey var = outPro->getHashStr(tokPtr);
        if (*tokPtr++ != TokAssign)
            return malformed("not assignment");
        ProStringList value;
        value.reserve(*tokPtr++);
        for (;;) {
            skipLines(tokPtr);
            const ushort valTok = *tokPtr++;
            if (valTok == TokValueTerminator)
                break;
            if (valTok != (TokLiteral | TokNewStr))
                return malformed("not literal");
            value << outPro->getStr(tokPtr);
        }

        ProVariableMap::iterator it;
        ProVariableMap *vmap = visitor.findValues(var, &it);
        const QByteArray name = var.toQString().toLocal8Bit();
        if (value.size() == 1 && value.first() == "UNDEF"_L1) {
            if (vmap) {
                qWarning("Value of %s is incorrect.\n  Actual:%s\nExpected: <UNDEFINED>",
                         name.constData(), qPrintable(formatValue(*it)));
                verified = false;
            }
            continue;
        }
        if (!vmap) {
            qWarning("Value of %s is incorrect.\n  Actual: <UNDEFINED>\nExpected:%s",
                     name.constData(), qPrintable(formatValue(value)));
            verified = false;
            continue;
        }
        bool same = it->size() == value.size();
        for (qsizetype i = 0; same && i < value.size(); ++i)
            same = it->at(i).toQStringView() == value.at(i).toQStringView();
        if (!same) {
            qWarning("Value of %s is incorrect.\n  Actual:%s\nExpected:%s", name.constData(),
                     qPrintable(formatValue(*it)), qPrintable(formatValue(value)));
            verified = false;
        }
    }
}

} // namespace

void EvalTest::proEvalData(const Fixture &fixture)
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("msgs");
    QTest::addColumn<bool>("ok");

    addRow("empty", QString(), u"VAR = UNDEF"_s, QString(), true);

    addAssignments();
    addExpansions();

    // --- Replace-function rows ---
    const QString qindir = DUvevEvaluator::quoteValue(ProString(fixture.indir));
    addReplaceFunctions(qindir, fixture.outdir);

    addEmptySplitRows();
    addRow("QTBUG-54550",
           u"FULL = /there/is\nVAR = $$absolute_path(, $$FULL/nothing/here/really)"_s,
           u"VAR = /there/is/nothing/here/really"_s,
           QString(), true);
}

void EvalTest::proEval(const Fixture &fixture)
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QFETCH(QString, msgs);
    QFETCH(bool, ok);

    for (const PendingRow &pending : pendingRows) {
        if (qstrcmp(QTest::currentDataTag(), pending.row) == 0)
            QSKIP(qPrintable(u"waits for the built-in "_s + QLatin1StringView(pending.builtins)));
    }

    const QString infile = fixture.indir + "/test.pro"_L1;

    DUvevTestHandler handler;
    handler.awaitedMessages = QString(msgs).replace("##:"_L1, infile + u':')
                                      .split(u'\n', Qt::SkipEmptyParts);
    DUvevVfs vfs;
    ProFileCache cache;
    DUvevParser parser(&cache, &vfs, &handler);
    DUvevGlobals globals;
    globals.searchCacheFiles = false;
    globals.targetSpec = u"fake-g++"_s;
    globals.processEnvironment = fixture.environment;
    globals.propertyTable = fixture.properties;
    globals.setDirectories(fixture.indir, fixture.outdir);

    ProFile *outPro = parser.parsedProBlock(out, 0, u"out"_s, 1, DUvevParser::AnyStatement);
    bool verified = outPro->isValid();
    if (!verified)
        qWarning("Expected output is malformed");
    ProFile *pro = parser.parsedProBlock(in, 0, infile, 1, DUvevParser::AnyStatement);

    {
        DUvevEvaluator visitor(&globals, &parser, &vfs, &handler);
        visitor.outputDirectory = fixture.outdir;
        visitor.dirSeparator = ProString("/");
        const DUvevEvaluator::EvalResult result =
                visitor.visitProFile(pro, DUvevHandler::KindAuxiliary, DUvevEvaluator::LoadBare);

        if (handler.strayMessageSeen) {
            qWarning("Got unexpected message(s)");
            verified = false;
        }
        for (const QString &missing : std::as_const(handler.awaitedMessages)) {
            qWarning("Missing message: %s", qPrintable(missing));
            verified = false;
        }
        if ((result == DUvevEvaluator::EvalTrue) != ok) {
            static const char *const results[] = { "failure", "success" };
            qWarning("Expected %s, got %s", results[ok], results[!ok]);
            verified = false;
        }
        if (!verifyVariables(outPro, visitor))
            verified = false;

        pro->deref();
        outPro->deref();
    }

    QVERIFY(verified);
}
