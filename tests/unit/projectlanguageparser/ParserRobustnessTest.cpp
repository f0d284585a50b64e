// The parser and the stream dump on cut, overlong, random and malformed
// input. Run under the address and undefined-behaviour sanitizers, any write
// outside the parser's buffers or read outside a stream is a finding.
#include "parsertest.h"

#include <parsecache.h>
#include <parser.h>
#include <profile.h>
#include <vfs.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QRandomGenerator>
#include <QtTest/QTest>

using namespace Qt::StringLiterals;

namespace {

// Counts what the parser reports, so that the ok flag can be held against it.
class CountingHandler : public DUvevParserHandler
{
public:
    // Records every message in order for exact comparison, keeps a formatted report with type,
    // file and line for tests that check where a failure was placed, and counts only ParserError
    // messages, which is what checkParse holds the ok flag against.
    void message(int type, const QString &msg, const QString &fileName, int lineNo) override
    {
        messages << msg;
        reports << u"%1 %2:%3: %4"_s.arg(QString::number(type, 16), fileName).arg(lineNo).arg(msg);
        if (type == ParserError)
            ++syntaxErrors;
    }
    QStringList messages;
    QStringList reports;    // type in hex, file, line and text
    // Counts only messages of type ParserError; messages of other types go into messages and
    // reports but leave this at zero.
    int syntaxErrors = 0;
};

// What the dump prints for a stream it cannot read: none may come from the parser.
const QStringList dumpMarkers = {
    u"<out of bounds"_s, u"{invalid token"_s, u"Bad hash"_s, u"Excess tokens follow"_s
};

// One parse reduced to plain values, so the ProFile can be released before the test looks at the
// result.
struct ParseOutcome {
    bool ok;
    int syntaxErrors;
    QString tokens;
    QStringList messages;
};

// Parses the text with a fresh virtual file system, no cache and a counting handler. The name is
// the file name that $$_FILE_ expands to in the stream.
ParseOutcome parse(const QString &text, DUvevParser::SubGrammar grammar,
                   const QString &name = u"in"_s)
{
    CountingHandler handler;
    DUvevVfs vfs;
    DUvevParser parser(nullptr, &vfs, &handler);
    ProFile *pro = parser.parsedProBlock(text, 0, name, 1, grammar);
    // The outcome is filled before deref, so nothing of the ProFile is used after this test gives
    // up its reference.
    ParseOutcome outcome{ pro->isValid(), handler.syntaxErrors, pro->tokens(), handler.messages };
    pro->deref();
    return outcome;
}

// The stream reads back whole and the ok flag tells exactly whether a syntax
// error was reported. Returns a description of the first fault, or nothing.
QString checkParse(const QString &text, DUvevParser::SubGrammar grammar)
{
    const ParseOutcome outcome = parse(text, grammar);
    // Both directions count as a fault: an invalid ProFile with no syntax error, and a valid one
    // despite an error.
    if (outcome.ok != (outcome.syntaxErrors == 0))
        return u"ok flag %1 with %2 syntax errors"_s.arg(outcome.ok).arg(outcome.syntaxErrors);
    // formatProBlock prints the markers in dumpMarkers where it cannot read a stream (see
    // malformedDump), so a stream made by the parser that shows any of them is malformed.
    const QString dump = DUvevParser::formatProBlock(outcome.tokens);
    for (const QString &marker : dumpMarkers) {
        if (dump.contains(marker))
            return u"malformed stream:"_s + dump;
    }
    return QString();
}

// Names the grammar and the text. The text is cut to 80 units and its newlines are written as \n
// so the failure stays on one line, while the size given is that of the whole text.
QString describe(const QString &text, DUvevParser::SubGrammar grammar)
{
    QString shown = text.left(80);
    shown.replace(u'\n', u"\\n"_s);
    return u"grammar %1, text \"%2\" (%3 units)"_s.arg(grammar).arg(shown).arg(text.size());
}

// checkParse in every grammar; the first fault with the text that caused it.
QString checkAllGrammars(const QString &text)
{
    // Stops at the first grammar with a fault. The grammar is printed as its enum number.
    for (const DUvevParser::SubGrammar grammar : { DUvevParser::AnyStatement,
                                                   DUvevParser::ConditionOnly,
                                                   DUvevParser::ValueListOnly }) {
        const QString fault = checkParse(text, grammar);
        if (!fault.isEmpty())
            return describe(text, grammar) + u": "_s + fault;
    }
    return QString();
}

} // namespace

class ParserRobustnessTest : public QObject
{
    Q_OBJECT

private slots:
    void rowPrefixes_data();
    void rowPrefixes();
    void overlongText_data();
    void overlongText();
    void fileNameExpansion_data();
    void fileNameExpansion();
    void randomText();
    void malformedDump_data();
    void malformedDump();
    void conditionOnly_data();
    void conditionOnly();
    void unreadableFiles();
    void cachedFiles();
};

// The texts of the suite's parser table, shared rather than copied.
void ParserRobustnessTest::rowPrefixes_data()
{
    ParserTest::proParserData();
}

void ParserRobustnessTest::rowPrefixes()
{
    QFETCH(QString, in);
    // Parses every prefix from the empty text up to the whole row, so input ends at each place
    // inside a token, a call or a scope. A row of n units gives n+1 texts, each parsed in three
    // grammars.
    for (qsizetype len = 0; len <= in.size(); ++len) {
        const QString fault = checkAllGrammars(in.left(len));
        if (!fault.isEmpty())
            QFAIL(qPrintable(fault));
    }
}

void ParserRobustnessTest::overlongText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");

    // ProFile::MaxStringLength is the longest accepted piece, 65535 by the row names. 70000 is
    // past that limit in every position the rows try.
    const QString longest(ProFile::MaxStringLength, u'x');
    const QString tooLong(70000, u'x');
    QTest::newRow("literal of 65535") << u"VAR = "_s + longest << true;
    QTest::newRow("name of 65535") << longest + u" = 1"_s << true;
    QTest::newRow("literal of 70000") << u"VAR = "_s + tooLong + u" next"_s << false;
    QTest::newRow("quoted literal of 70000") << u"VAR = \""_s + tooLong + u'"' << false;
    QTest::newRow("name of 70000") << tooLong + u" = 1"_s << false;
    QTest::newRow("condition of 70000") << tooLong + u": VAR = 1"_s << false;
    QTest::newRow("argument of 70000") << u"foo("_s + tooLong + u')' << false;
    QTest::newRow("variable of 70000") << u"VAR = $$"_s + tooLong << false;
    QTest::newRow("braced variable of 70000") << u"VAR = $${"_s + tooLong + u'}' << false;
    QTest::newRow("property of 70000") << u"VAR = $$["_s + tooLong + u']' << false;
    QTest::newRow("environment of 70000") << u"VAR = $$("_s + tooLong + u')' << false;
    QTest::newRow("function of 70000") << u"VAR = $$"_s + tooLong + u"(a, b)"_s << false;
    QTest::newRow("for() list of 70000") << u"for("_s + tooLong + u')' << false;
}

// The length unit holds 65535: one more must be an error, never a wrapped length.
void ParserRobustnessTest::overlongText()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);

    const ParseOutcome outcome = parse(text, DUvevParser::AnyStatement);
    QCOMPARE(outcome.ok, ok);
    if (!ok) {
        // Exactly one message is allowed, naming the length 70000 and the limit, so no second
        // error may follow from the overlong piece.
        QCOMPARE(outcome.messages.size(), 1);
        QCOMPARE(outcome.messages.first(),
                 u"Text of 70000 characters is too long for one literal, name or reference "
                 "(at most 65535)."_s);
    }
    // Even a rejected text must leave a stream that the dump reads without markers, and an ok flag
    // that matches the error count.
    QCOMPARE(checkParse(text, DUvevParser::AnyStatement), QString());
    // Nothing of the overlong text may reach the stream, not even as a cut piece.
    if (!ok)
        QVERIFY(!outcome.tokens.contains(QString(1000, u'x')));
}

void ParserRobustnessTest::fileNameExpansion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expansions");

    // Writes 200 references separated by spaces. Each eight-unit reference must become the whole
    // file name in the stream.
    const QString many = QString(u"$$_FILE_ "_s).repeated(200);
    QTest::newRow("values") << u"VAR = "_s + many << 200;
    QTest::newRow("test call arguments") << u"foo("_s + many + u')' << 200;
    QTest::newRow("function arguments in a condition") << u"foo($$f("_s + many + u"))"_s << 200;
    // With no spaces between them, all 300 expansions are joined into a single word.
    QTest::newRow("joined") << u"VAR = "_s + QString(u"$$_FILE_"_s).repeated(300) << 300;
    // Fifty lines joined by backslash continuations into one statement, each line adding one
    // expansion.
    QTest::newRow("continued lines") << QString(u"VAR += $$_FILE_ \\\n"_s).repeated(50) << 50;
}

// $$_FILE_ writes far more than it reads: the buffers must grow for it.
void ParserRobustnessTest::fileNameExpansion()
{
    QFETCH(QString, text);
    QFETCH(int, expansions);

    // 33 + 400 + 4 = 437 units, so each eight-unit $$_FILE_ writes more than fifty times what it
    // reads.
    const QString name = u"/some/rather/long/directory/name/"_s + QString(400, u'n') + u".pro"_s;
    const ParseOutcome outcome = parse(text, DUvevParser::AnyStatement, name);
    QVERIFY2(outcome.ok, qPrintable(outcome.messages.join(u'\n')));
    // Each expansion must put the whole name in the stream once, so a cut or lost copy changes the
    // count.
    QCOMPARE(outcome.tokens.count(name), expansions);
    const QString dump = DUvevParser::formatProBlock(outcome.tokens);
    for (const QString &marker : dumpMarkers)
        QVERIFY2(!dump.contains(marker), qPrintable(marker));
}

// Texts made of the characters that steer the parser, in every grammar.
void ParserRobustnessTest::randomText()
{
    // Pieces that open or close nesting, quote, escape or continue lines, and that define
    // functions or leave them, mixed with plain words, built-in references and a non-ASCII letter.
    static const QString pieces[] = {
        u"$$"_s, u"$${"_s, u"$$["_s, u"$$("_s, u"("_s, u")"_s, u"{"_s, u"}"_s, u"["_s, u"]"_s,
        u":"_s, u"|"_s, u"!"_s, u","_s, u"="_s, u"+="_s, u"~="_s, u"\""_s, u"'"_s, u"\\"_s,
        u"\\\n"_s, u"\n"_s, u"#"_s, u" "_s, u"\t"_s, u"a"_s, u"else"_s, u"for("_s,
        u"defineTest(f)"_s, u"defineReplace(g)"_s, u"bypassNesting()"_s, u"return("_s,
        u"next()"_s, u"break()"_s, u"option("_s, u"host_build"_s, u"$$_FILE_"_s,
        u"$$_LINE_"_s, u"$$LITERAL_HASH"_s, u"\u00e9"_s, u"ever"_s
    };
    QRandomGenerator random(20240917);     // fixed: a finding must be reproducible
    for (int round = 0; round < 3000; ++round) {
        QString text;
        // bounded(1, 40) leaves out its upper end, so each text has 1 to 39 pieces.
        const int count = random.bounded(1, 40);
        for (int i = 0; i < count; ++i)
            text += pieces[random.bounded(int(std::size(pieces)))];
        const QString fault = checkAllGrammars(text);
        if (!fault.isEmpty())
            QFAIL(qPrintable(fault));
    }
}

void ParserRobustnessTest::malformedDump_data()
{
    QTest::addColumn<QString>("stream");
    QTest::addColumn<QString>("dump");

    // Builds a stream from raw 16-bit units, including token codes and lengths that the parser
    // would not write.
    const auto units = [](std::initializer_list<ushort> list) {
        QString s;
        for (ushort u : list)
            s += QChar(u);
        return s;
    };
    // Every dump opens with this head and ends with ')'; an empty stream gives nothing between
    // them.
    const QString head = u"\n            << TS("_s;
    QTest::newRow("empty") << QString() << head + u')';
    // TokLine must be followed by a line number unit; with none left, the dump needs 1 and got 0.
    QTest::newRow("truncated line number")
            << units({ TokLine })
            << head + u"\n    /*     0 */ << H(TokLine) << H(<out of bounds (need 1, got 0)>)"_s;
    QTest::newRow("unit above the flags")
            << units({ 0x400 }) << head + u"\n    /*     0 */ << {invalid token 1024})"_s;
    QTest::newRow("code past the last token")
            << units({ 29 }) << head + u"\n    /*     0 */ << {invalid token 29})"_s;
    // The units are the token, a two-unit hash (1, 0), the length 1, then 'a'. The dump prints the
    // text with a Bad hash note that shows the stored hash 1.
    QTest::newRow("bad hash")
            << units({ TokHashLiteral, 1, 0, 1, 'a' })
            << head + u"\n    /*     0 */ << H(TokHashLiteral) << HS(L\"a\" /* Bad hash 1 */))"_s;
    // Unit 0x01 is printed as \x1. A hex escape would take in a following 'a', so the dump closes
    // the string and opens a new one before the 'a'.
    QTest::newRow("digit after hex escape")
            << units({ TokLiteral, 2, 0x01, 'a' })
            << head + u"\n    /*     0 */ << H(TokLiteral) << S(L\"\\x1\"\"a\"))"_s;
    // Length 5 with only one unit left, so the dump prints a marker instead of the string.
    QTest::newRow("string past the end")
            << units({ TokLiteral, 5, 'a' })
            << head + u"\n    /*     0 */ << H(TokLiteral) << S(<out of bounds (need 5, got 1)>)"_s;
    // Block lengths take two units, low first: 9, 0 is 9. Only TokTerminator and TokNext remain
    // after it, hence got 2.
    QTest::newRow("block past the end")
            << units({ TokBypassNesting, 9, 0, TokTerminator, TokNext })
            << head + u"\n    /*     0 */ << H(TokBypassNesting)"
                      "\n    /*     1 */ /* block */ << I(9)<out of bounds (need 9, got 2)>)"_s;
    // The units 0, 0xffff make 0xffff << 16 = 4294901760, which the dump prints as an unsigned
    // value and holds against the one unit left.
    QTest::newRow("block length above the int range")
            << units({ TokBypassNesting, 0, 0xffff, TokTerminator })
            << head + u"\n    /*     0 */ << H(TokBypassNesting)"
                      "\n    /*     1 */ /* block */ << I(4294901760)"
                      "<out of bounds (need 4294901760, got 1)>)"_s;
    // A branch is read as two lengths, at offsets 1 and 3. Both are zero here and are printed
    // without a marker.
    QTest::newRow("empty then branch")
            << units({ TokBranch, 0, 0, 0, 0 })
            << head + u"\n    /*     0 */ << H(TokBranch)"
                      "\n    /*     1 */ /* then branch */ << I(0)"
                      "\n    /*     3 */ /* else branch */ << I(0))"_s;
    // The block of length 3 holds three tokens. After TokFuncTerminator the dump warns that excess
    // tokens follow, and still prints them.
    QTest::newRow("excess tokens in a block")
            << units({ TokBypassNesting, 3, 0, TokFuncTerminator, TokNext, TokTerminator })
            << head + u"\n    /*     0 */ << H(TokBypassNesting)"
                      "\n    /*     1 */ /* block */ << I(3)"
                      "\n    /*     3 */     << H(TokFuncTerminator)"
                      "\n                    /* Warning: Excess tokens follow. */"
                      "\n    /*     4 */     << H(TokNext)"
                      "\n    /*     5 */     << H(TokTerminator))"_s;
}

// The dump reads nothing past the stream and marks what it cannot read.
void ParserRobustnessTest::malformedDump()
{
    QFETCH(QString, stream);
    QFETCH(QString, dump);
    QCOMPARE(DUvevParser::formatProBlock(stream), dump);
}

void ParserRobustnessTest::conditionOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("messages");

    // Conditions joined by ':' or '|', negated, or calling a function with a variable argument are
    // accepted with no message.
    QTest::newRow("and") << u"a:b"_s << QStringList();
    QTest::newRow("or with call") << u"a|b(c, $$d)"_s << QStringList();
    QTest::newRow("not") << u"!a"_s << QStringList();
    QTest::newRow("assignment")
            << u"a = b"_s << QStringList{ u"Assignment not permitted in this context."_s };
    QTest::newRow("scope")
            << u"a { b }"_s << QStringList{ u"Opening scope not permitted in this context."_s };
}

// The evaluator's conditionals: conditions as in a file, statements refused.
void ParserRobustnessTest::conditionOnly()
{
    QFETCH(QString, text);
    QFETCH(QStringList, messages);

    const ParseOutcome condition = parse(text, DUvevParser::ConditionOnly);
    QCOMPARE(condition.messages, messages);
    // An empty message list must mean a valid ProFile, and each refused statement gives exactly
    // its one message.
    QCOMPARE(condition.ok, messages.isEmpty());
    if (messages.isEmpty()) {
        // An accepted condition must yield the same stream as the same text parsed as a full
        // statement.
        QCOMPARE(DUvevParser::formatProBlock(condition.tokens),
                 DUvevParser::formatProBlock(parse(text, DUvevParser::AnyStatement).tokens));
    }
}

namespace {
// Returns false when the file cannot be opened or when not every byte was written.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

// A missing file is reported only on request; any other read failure always,
// as a plain error without file and line, and with no parse at all.
void ParserRobustnessTest::unreadableFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString missing = dir.filePath(u"missing.pro"_s);
    const QString withBom = dir.filePath(u"bom.pro"_s);
    // The file begins with the UTF-8 byte order mark, which the parser reports as a read error.
    QVERIFY(writeBytes(withBom, "\xef\xbb\xbfVAR = 1\n"));

    CountingHandler handler;
    DUvevVfs vfs;
    DUvevParser parser(nullptr, &vfs, &handler);
    // Without ParseComplainMissing, a missing file returns null and reports nothing.
    QCOMPARE(parser.parsedProFile(missing), nullptr);
    QCOMPARE(handler.reports, QStringList());
    QCOMPARE(parser.parsedProFile(missing, DUvevParser::ParseComplainMissing), nullptr);
    QCOMPARE(parser.parsedProFile(withBom), nullptr);
    QCOMPARE(handler.reports, QStringList({
        u"300 :0: Cannot read %1: No such file or directory"_s.arg(missing),
        u"300 :0: Cannot read %1: Unexpected UTF-8 BOM"_s.arg(withBom) }));
}

// A cached file is parsed once and shared; a failed read is remembered.
void ParserRobustnessTest::cachedFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString good = dir.filePath(u"good.pro"_s);
    const QString late = dir.filePath(u"late.pro"_s);
    QVERIFY(writeBytes(good, "VAR = 1\n"));

    CountingHandler handler;
    DUvevVfs vfs;
    ProFileCache cache;
    DUvevParser parser(&cache, &vfs, &handler);
    // With ParseCached the parsed file is kept in the cache under its virtual file system id,
    // which the id comparison below checks.
    ProFile *first = parser.parsedProFile(good, DUvevParser::ParseCached);
    QVERIFY(first);
    QVERIFY(first->isValid());
    // The directory is the canonical path of the folder holding the file.
    QCOMPARE(first->directory(), QDir(dir.path()).canonicalPath());
    QCOMPARE(first->id(), vfs.idForFileName(good, DUvevVfs::VfsLookupOnly));
    QCOMPARE(DUvevParser::formatProBlock(first->tokens()),
             DUvevParser::formatProBlock(parse(u"VAR = 1\n"_s, DUvevParser::AnyStatement).tokens));
    // The file changes on disk, yet the second call must return the first cached ProFile rather
    // than parse the new text.
    QVERIFY(writeBytes(good, "OTHER = 2\n"));
    ProFile *second = parser.parsedProFile(good, DUvevParser::ParseCached);
    QCOMPARE(second, first);
    // Each cached lookup handed out a reference, so both are released.
    second->deref();
    first->deref();

    // The first lookup of a file that does not exist fails. Writing the file afterwards makes no
    // difference, because the failure is cached too.
    QCOMPARE(parser.parsedProFile(late, DUvevParser::ParseCached), nullptr);
    QVERIFY(writeBytes(late, "VAR = 1\n"));
    QCOMPARE(parser.parsedProFile(late, DUvevParser::ParseCached), nullptr);

    // Once discarded, the file is read again.
    parser.discardFileFromCache(vfs.idForFileName(late, DUvevVfs::VfsLookupOnly));
    // After discardFileFromCache the file is read from disk, and no step of this test may have
    // reported any message.
    ProFile *reread = parser.parsedProFile(late, DUvevParser::ParseCached);
    QVERIFY(reread);
    reread->deref();
    QCOMPARE(handler.reports, QStringList());
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    ParserRobustnessTest tc;
    QTest::setMainSourcePath(__FILE__, QT_TESTCASE_BUILDDIR);
    return QTest::qExec(&tc, argc, argv);
}

#include "ParserRobustnessTest.moc"
