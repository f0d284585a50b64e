/*
 * Drives the data-driven evaluation tests: each row pairs a project snippet with an expected block
 * of assignments, the expected warning lines and whether evaluation should succeed. proEval parses
 * both snippets with one parser and evaluates the input through DUvevEvaluator, using globals
 * taken from the Fixture. It then checks for unexpected or missing messages, the overall result
 * and each expected variable value. Mismatches are logged with qWarning and folded into one flag,
 * so a row reports all of them before its single QVERIFY fails.
 */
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

void EvalTest::addColumns()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("msgs");
    QTest::addColumn<bool>("ok");
}

void EvalTest::addRow(const char *name, const QString &in, const QString &out,
                      const QString &msgs, bool ok)
{
    QTest::newRow(name) << in << out << msgs << ok;
}

void EvalTest::addArgumentCountRow(const char *name, const QString &in, const QString &out,
                                   const QString &usage)
{
    QString msgs;
    // One expected message per input line, numbered from 1: input a\nb gives 2 lines and the
    // messages ##:1: and ##:2:, each followed by the usage text.
    const qsizetype lines = in.count(u'\n') + 1;
    for (qsizetype line = 1; line <= lines; ++line)
        msgs += u"##:%1: "_s.arg(line) + usage + u'\n';
    addRow(name, in, out, msgs);
}

QString EvalTest::quoted(const QString &text)
{
    return DUvevEvaluator::quoteValue(ProString(text));
}

namespace {

QString formatValue(const ProStringList &vals)
{
    // Each value is preceded by a space, so the list reads right after "Actual:" or "Expected:" in
    // the warnings.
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
    // A line marker takes two words, the token and the word after it, so both are skipped.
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
        // After the name, an assignment token must follow, then a word used only as a capacity
        // hint, then literals until the value terminator.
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
        // A lone UNDEF value means the variable must not exist at all.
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
        // Values must match in count and, element by element, in text.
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
    addColumns();

    addRow("empty", QString(), u"VAR = UNDEF"_s, QString(), true);

    addAssignments();
    addExpansions();
    addControlStructs();

    const QString qindir = quoted(fixture.indir);
    addReplaceFunctions(qindir, fixture.outdir);
    addTestFunctions(qindir, fixture);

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

    const QString infile = fixture.indir + "/test.pro"_L1;

    DUvevTestHandler handler;
    // Expected messages write the file as ##:; replacing that with the input path and a colon
    // makes them match the handler's text, and the split drops the empty piece after the final
    // newline.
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
    // A malformed expected block fails the row, yet evaluation still runs, so the other mismatches
    // are reported too.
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
        // Whatever is still in awaitedMessages after the run was never matched and is reported as
        // missing.
        for (const QString &missing : std::as_const(handler.awaitedMessages)) {
            qWarning("Missing message: %s", qPrintable(missing));
            verified = false;
        }
        if ((result == DUvevEvaluator::EvalTrue) != ok) {
            // ok indexes the table as 0 or 1, so an expected success that failed prints "Expected
            // success, got failure".
            static const char *const results[] = { "failure", "success" };
            qWarning("Expected %s, got %s", results[ok], results[!ok]);
            verified = false;
        }
        if (!verifyVariables(outPro, visitor))
            verified = false;

        // Both parsed blocks are released only after verifyVariables has walked outPro's tokens.
        pro->deref();
        outPro->deref();
    }

    QVERIFY(verified);
}
