// Expansion of values and execution of statements: the walk over a token
// block with its conditions, branches, loops, assignments and flow control.
#include "evaluator.h"
#include "evaluator_p.h"

#include "globals.h"
#include "ioutils.h"
#include "parser.h"
#include "profile.h"

#include <QtCore/qregularexpression.h>

using namespace Qt::StringLiterals;
using namespace DUvevInternal;

namespace {

// Reads a 32-bit length stored as two 16-bit units, low unit first, and moves the pointer past
// both: units 0x0005 then 0x0001 give 0x10005, that is 65541.
uint getBlockLen(const ushort *&tokPtr)
{
    const uint len = tokPtr[0] | (uint(tokPtr[1]) << 16);
    tokPtr += 2;
    return len;
}

// Names only the statuses that abort a block; the callers here never pass true or false, which
// would print "<invalid>".
const char *statusName(DUvevEvaluator::EvalResult result)
{
    switch (result) {
    case DUvevEvaluator::EvalError: return "error";
    case DUvevEvaluator::EvalBreak: return "break";
    case DUvevEvaluator::EvalNext: return "next";
    case DUvevEvaluator::EvalReturn: return "return";
    default: return "<invalid>";
    }
}

const char *boolText(bool b)
{
    return b ? "true" : "false";
}

QByteArray local(const QString &text)
{
    return text.toLocal8Bit();
}

QByteArray quoted(const ProString &value)
{
    return DUvevEvaluator::formatValue(value, true).toLocal8Bit();
}

QByteArray listText(const ProStringList &values)
{
    return DUvevEvaluator::formatValueList(values).toLocal8Bit();
}

// An empty block has no units at all; its body must still read as a block
// that ends at once, which the zero unit after a stream's content provides.
const ushort *emptyBlock(const ProFile *pro)
{
    return pro->tokPtr() + pro->tokens().size();
}

} // namespace

// Counts one level of recursion; on refusal the depth is unchanged, so only a successful call is
// paired with leaveNesting().
bool DUvevEvaluator::enterNesting()
{
    if (m_nestingDepth >= MaxNestingDepth) {
        evalError(u"Ran into too deep nesting (depth > %1)."_s.arg(MaxNestingDepth));
        return false;
    }
    ++m_nestingDepth;
    return true;
}

// Every expression evaluation counts toward the nesting limit, and the depth is restored whatever
// the body returns.
DUvevEvaluator::EvalResult DUvevEvaluator::evaluateExpression(const ushort *&tokPtr,
                                                              ProStringList *ret, bool joined)
{
    if (!enterNesting())
        return EvalError;
    const EvalResult result = evaluateExpressionBody(tokPtr, ret, joined);
    leaveNesting();
    return result;
}

// Consumes expression tokens into ret until a token that is not part of an expression, and leaves
// tokPtr on that token for the caller. pending is true while the last entry of ret is an open word
// that following pieces join; TokNewStr closes it. In joined mode every piece goes into the one
// entry added at the start.
DUvevEvaluator::EvalResult DUvevEvaluator::evaluateExpressionBody(const ushort *&tokPtr,
                                                                  ProStringList *ret, bool joined)
{
    debugMsg(2, joined ? "evaluating joined expression" : "evaluating expression");
    ProFile *pro = currentLocation.file;
    if (joined)
        *ret << ProString();
    bool pending = false;

    // A single value joins the open word or starts one: two literals "lib" and "s" with no
    // TokNewStr between them make the one word "libs".
    const auto addWord = [&](const ProString &word) {
        if (joined) {
            ret->last().append(word, &pending);
        } else if (pending) {
            ret->last().append(word);
        } else {
            *ret << word;
            pending = true;
        }
    };
    // Outside joined mode an unquoted list splits into words: with open word "x" and list [a, b]
    // the result ends "xa", "b", and "b" stays open. A quoted list is appended as a whole to one
    // word.
    const auto addList = [&](const ProStringList &list, bool isQuoted) {
        if (list.isEmpty())
            return;
        if (joined) {
            ret->last().append(list, &pending, !isQuoted);
        } else if (isQuoted) {
            if (!pending) {
                *ret << ProString();
                pending = true;
            }
            ret->last().append(list);
        } else if (pending) {
            ret->last().append(list.first());
            for (qsizetype i = 1; i < list.size(); ++i)
                *ret << list.at(i);
        } else {
            // With no open word, a leading empty value is dropped rather than kept as an empty
            // word; a list of only [""] adds nothing and leaves no word open.
            const qsizetype start = list.first().isEmpty() ? 1 : 0;
            for (qsizetype i = start; i < list.size(); ++i)
                *ret << list.at(i);
            if (start < list.size())
                pending = true;
        }
    };

    for (;;) {
        ushort tok = *tokPtr++;
        if (tok & TokNewStr) {
            debugMsg(2, "new string");
            pending = false;
        }
        const ushort maskedTok = tok & TokMask;
        switch (maskedTok) {
        case TokLine:
            // The line number is kept for messages; it is read from the stream, not counted.
            currentLocation.line = *tokPtr++;
            break;
        case TokLiteral: {
            const ProString val = pro->getStr(tokPtr);
            debugMsg(2, "literal %s", quoted(val).constData());
            addWord(val);
            break;
        }
        case TokHashLiteral: {
            const ProKey val = pro->getHashStr(tokPtr);
            debugMsg(2, "hashed literal %s", quoted(val.toString()).constData());
            addWord(val);
            break;
        }
        case TokVariable: {
            const ProKey var = pro->getHashStr(tokPtr);
            const ProStringList val = values(map(var));
            debugMsg(2, "variable %s => %s", local(var.toQString()).constData(),
                     listText(val).constData());
            addList(val, tok & TokQuoted);
            break;
        }
        case TokProperty: {
            const ProKey var = pro->getHashStr(tokPtr);
            const ProString val = propertyValue(var);
            debugMsg(2, "property %s => %s", local(var.toQString()).constData(),
                     quoted(val).constData());
            addWord(val);
            break;
        }
        case TokEnvVar: {
            const ProString var = pro->getStr(tokPtr);
            const ProString val(globals->getEnv(var.toQString()));
            debugMsg(2, "env var %s => %s", quoted(var).constData(), quoted(val).constData());
            addWord(val);
            break;
        }
        case TokFuncName: {
            const ProKey func = pro->getHashStr(tokPtr);
            debugMsg(2, "function %s", local(func.toQString()).constData());
            ProStringList val;
            // Only an error stops the expression; any other status of the function is ignored and
            // its result list is used.
            if (evaluateExpandFunction(func, tokPtr, &val) == EvalError)
                return EvalError;
            addList(val, tok & TokQuoted);
            break;
        }
        // Step back so the caller sees the terminating token.
        default:
            debugMsg(2, "evaluated expression => %s", listText(*ret).constData());
            --tokPtr;
            return EvalTrue;
        }
    }
}

// Repeats expression evaluation until a value or function terminator, which is consumed. In joined
// mode each argument starts its own entry, since every expression call adds one. Otherwise
// separators are stepped over and the words of all arguments go into one flat list.
DUvevEvaluator::EvalResult DUvevEvaluator::expandVariableReferences(const ushort *&tokPtr,
                                                                    int sizeHint,
                                                                    ProStringList *ret,
                                                                    bool joined)
{
    ret->reserve(sizeHint);
    for (;;) {
        if (evaluateExpression(tokPtr, ret, joined) == EvalError)
            return EvalError;
        switch (*tokPtr) {
        case TokValueTerminator:
        case TokFuncTerminator:
            ++tokPtr;
            return EvalTrue;
        case TokArgSeparator:
            if (joined) {
                ++tokPtr;
                continue;
            }
            Q_FALLTHROUGH();
        default:
            // The parser writes nothing else here; step over it so the walk ends.
            ++tokPtr;
            continue;
        }
    }
}

// Splits on spaces and tabs outside quotes. Quotes stay in the words, and a quote of the other
// kind inside a quoted part is plain text. A backslash before a quote or a backslash is kept with
// it and neither opens nor closes a quote. Example: a "b c" d gives a, "b c" with its quotes, and
// d. Empty or blank input gives an empty list; a zero source means the current file.
ProStringList DUvevEvaluator::split_value_list(QStringView vals, int source)
{
    if (!source)
        source = currentFileId();
    ProStringList ret;
    QString build;
    QChar quote;
    bool hadWord = false;
    const qsizetype valsLen = vals.size();
    for (qsizetype x = 0; x < valsLen; ++x) {
        const QChar unicode = vals.at(x);
        if (!quote.isNull() && unicode == quote) {
            quote = QChar();
            hadWord = true;
            build += unicode;
            continue;
        }
        if (unicode == u'"' || unicode == u'\'') {
            if (quote.isNull())
                quote = unicode;
            hadWord = true;
            build += unicode;
            continue;
        }
        if (quote.isNull() && (unicode == u' ' || unicode == u'\t')) {
            if (hadWord) {
                ret << ProString(build).setSource(source);
                build.clear();
                hadWord = false;
            }
            continue;
        }
        if (unicode == u'\\' && x + 1 < valsLen) {
            const QChar next = vals.at(x + 1);
            if (next == u'\'' || next == u'"' || next == u'\\') {
                build += unicode;
                build += next;
                ++x;
                hadWord = true;
                continue;
            }
        }
        hadWord = true;
        build += unicode;
    }
    if (hadWord)
        ret << ProString(build).setSource(source);
    return ret;
}

// Resets the line so messages before the first line token do not carry the line of the previous
// block.
DUvevEvaluator::EvalResult DUvevEvaluator::visitProBlock(ProFile *pro, const ushort *tokPtr)
{
    currentLocation.file = pro;
    currentLocation.line = 0;
    return visitProBlock(tokPtr);
}

DUvevEvaluator::EvalResult DUvevEvaluator::visitProBlock(const ushort *tokPtr)
{
    if (!enterNesting())
        return EvalError;
    const EvalResult result = visitProBlockBody(tokPtr);
    leaveNesting();
    return result;
}

// Walks one statement block. curr collects the words of the expression being read, okey is the
// condition value so far and or_op tells whether an OR joins the next test. A test runs only when
// okey != or_op: true AND or false OR is evaluated, while true OR and false AND are already
// decided and skipped. The block's result is okey at its end.
DUvevEvaluator::EvalResult DUvevEvaluator::visitProBlockBody(const ushort *tokPtr)
{
    traceMsg("entering block");
    ProFile *pro = currentLocation.file;
    ProStringList curr;
    bool okey = true, or_op = false, invert = false;
    EvalResult ret = EvalTrue;

    const auto currText = [&curr]() -> QByteArray {
        return curr.size() == 1 ? quoted(curr.first()) : QByteArray("<invalid>");
    };

    // A zero unit ends the block.
    while (const ushort tok = *tokPtr++) {
        switch (tok) {
        case TokLine:
            currentLocation.line = *tokPtr++;
            continue;
        case TokAssign:
        case TokAppend:
        case TokAppendUnique:
        case TokRemove:
        case TokReplace:
            // Assignments run whatever the condition state; only tests, branches, loops, bypass
            // blocks, definitions and flow control look at okey.
            ret = visitProVariable(tok, curr, tokPtr);
            if (ret == EvalError)
                goto abort;
            curr.clear();
            continue;
        // A branch holds a then-block and an else-block, each preceded by its length. Both are
        // stepped over whichever one runs, and an empty one yields true without a visit.
        case TokBranch: {
            uint blockLen = getBlockLen(tokPtr);
            if (okey) {
                traceMsg("taking 'then' branch");
                ret = blockLen ? visitProBlock(tokPtr) : EvalTrue;
                traceMsg("finished 'then' branch");
            }
            tokPtr += blockLen;
            blockLen = getBlockLen(tokPtr);
            if (!okey) {
                traceMsg("taking 'else' branch");
                ret = blockLen ? visitProBlock(tokPtr) : EvalTrue;
                traceMsg("finished 'else' branch");
            }
            tokPtr += blockLen;
            break;
        }
        case TokForLoop: {
            const ProKey variable = pro->getHashStr(tokPtr);
            const uint exprLen = getBlockLen(tokPtr);
            const ushort *exprPtr = tokPtr;
            tokPtr += exprLen;
            const uint blockLen = getBlockLen(tokPtr);
            // An empty body is given emptyBlock() so the loop still has a block that ends at once.
            if (okey != or_op) {
                ret = visitProLoop(variable, exprPtr, blockLen ? tokPtr : emptyBlock(pro));
            } else {
                traceMsg("skipped loop");
                ret = EvalTrue;
            }
            tokPtr += blockLen;
            break;
        }
        case TokBypassNesting: {
            const uint blockLen = getBlockLen(tokPtr);
            if (okey != or_op && blockLen) {
                // Moves every scope into saved and returns only the outermost to scopeStack, so
                // the block sees and changes just that scope. Afterwards the outermost goes back
                // to the front of saved, and the swap restores the full stack in its old order.
                std::list<ProVariableMap> saved;
                saved.splice(saved.begin(), scopeStack);
                scopeStack.splice(scopeStack.end(), saved, saved.begin());
                traceMsg("visiting nesting-bypassing block");
                ret = visitProBlock(tokPtr);
                traceMsg("visited nesting-bypassing block");
                saved.splice(saved.begin(), scopeStack, scopeStack.begin());
                scopeStack.swap(saved);
            } else {
                traceMsg("skipped nesting-bypassing block");
                ret = EvalTrue;
            }
            tokPtr += blockLen;
            break;
        }
        case TokTestDef:
        case TokReplaceDef: {
            const ProKey name = pro->getHashStr(tokPtr);
            const uint blockLen = getBlockLen(tokPtr);
            if (okey != or_op) {
                visitProFunctionDef(tok, name, blockLen ? tokPtr : emptyBlock(pro));
                traceMsg("defined %s function %s", tok == TokTestDef ? "test" : "replace",
                         local(name.toQString()).constData());
            } else {
                traceMsg("skipped function definition");
            }
            tokPtr += blockLen;
            // A definition ends its statement, so the condition state starts over; continue skips
            // the common reset below.
            okey = true;
            or_op = false;
            continue;
        }
        case TokNot:
            traceMsg("NOT");
            // Toggled, so two NOTs cancel; it is cleared after each test.
            invert = !invert;
            continue;
        case TokAnd:
            traceMsg("AND");
            or_op = false;
            continue;
        case TokOr:
            traceMsg("OR");
            or_op = true;
            continue;
        case TokCondition:
            if (okey != or_op) {
                if (curr.size() == 1) {
                    // A condition is one word checked against the active configuration, then
                    // inverted if NOT preceded it.
                    okey = isActiveConfig(curr.at(0).toQStringView(), true);
                    traceMsg("condition %s is %s", quoted(curr.at(0)).constData(),
                             boolText(okey));
                    okey ^= invert;
                } else {
                    // The error is reported but does not abort the block; the condition counts as
                    // false.
                    evalError(u"Conditional must expand to exactly one word."_s);
                    okey = false;
                }
            } else {
                traceMsg("skipped condition %s", currText().constData());
            }
            // With no operator token after it, the next test is evaluated either way, since or_op
            // = !okey keeps okey != or_op.
            or_op = !okey;
            invert = false;
            curr.clear();
            continue;
        case TokTestCall:
            if (okey != or_op) {
                if (curr.size() == 1) {
                    traceMsg("evaluating test function %s", quoted(curr.at(0)).constData());
                    ret = evaluateConditionalFunction(ProKey(curr.at(0).toQString()), tokPtr);
                    switch (ret) {
                    case EvalTrue:
                    case EvalFalse:
                        okey = ret == EvalTrue;
                        traceMsg("test function returned %s", boolText(okey));
                        okey ^= invert;
                        break;
                    default:
                        traceMsg("aborting block, function status: %s", statusName(ret));
                        // Break, next, return and error from the function end this block at once
                        // with that status.
                        return ret;
                    }
                } else {
                    evalError(u"Test name must expand to exactly one word."_s);
                    // The argument tokens are skipped so the walk stays aligned with the stream.
                    skipExpression(tokPtr);
                    okey = false;
                }
            } else {
                skipExpression(tokPtr);
                traceMsg("skipped test function %s", currText().constData());
            }
            or_op = !okey;
            invert = false;
            curr.clear();
            continue;
        case TokReturn:
            // The words read before return become the value handed back to the caller.
            returnValue = curr;
            curr.clear();
            ret = EvalReturn;
            goto ctrlstm;
        case TokBreak:
            ret = EvalBreak;
            goto ctrlstm;
        case TokNext:
            ret = EvalNext;
        ctrlstm:
            // Only a taken flow statement ends the block. A skipped one leaves okey false and
            // or_op true, so a following else branch is taken and a following test is evaluated.
            if (okey != or_op) {
                traceMsg("flow control statement '%s', aborting block", statusName(ret));
                return ret;
            }
            traceMsg("skipped flow control statement '%s'", statusName(ret));
            okey = false;
            or_op = true;
            continue;
        default:
            // Any other token begins an expression: step back and read it into curr.
            --tokPtr;
            ret = evaluateExpression(tokPtr, &curr, false);
            if (ret == EvalError)
                goto abort;
            continue;
        }
        // After a branch, a loop or a bypass block.
        if (ret != EvalTrue && ret != EvalFalse)
            goto abort;
        // A branch, loop or bypass block that ended true or false finishes its statement, so the
        // condition state starts over.
        okey = true;
        or_op = false;
    }
    traceMsg("leaving block, okey=%s", boolText(okey));
    return okey ? EvalTrue : EvalFalse;

abort:
    traceMsg("aborting block, status: %s", statusName(ret));
    return ret;
}

// The first unit after the operator is the size hint for the right side. A left side that is not
// one word is reported and its right side skipped, and the walk goes on.
DUvevEvaluator::EvalResult DUvevEvaluator::visitProVariable(ushort tok, const ProStringList &curr,
                                                            const ushort *&tokPtr)
{
    const int sizeHint = *tokPtr++;

    if (curr.size() != 1) {
        skipExpression(tokPtr);
        evalError(u"Left hand side of assignment must expand to exactly one word."_s);
        return EvalTrue;
    }
    const ProKey varName = map(ProKey(curr.first().toQString()));

    if (tok == TokReplace) {
        // A malformed substitution has been reported; the statement is dropped.
        const EvalResult ret = visitProReplace(varName, tokPtr, sizeHint);
        if (ret != EvalTrue)
            return ret == EvalError ? EvalError : EvalTrue;
    } else {
        ProStringList varVal;
        if (expandVariableReferences(tokPtr, sizeHint, &varVal, false) == EvalError)
            return EvalError;
        switch (tok) {
        case TokAppendUnique:
            debugMsg(2, "appending unique");
            valuesRef(varName).insertUnique(varVal);
            break;
        case TokRemove:
            debugMsg(2, "removing");
            valuesRef(varName).removeEach(varVal);
            break;
        case TokAppend:
            // Append and assign drop empty values, while append-unique and remove use them as they
            // are. Assignment writes into the innermost scope directly.
            varVal.removeEmpty();
            debugMsg(2, "appending");
            valuesRef(varName) += varVal;
            break;
        default:
            varVal.removeEmpty();
            debugMsg(2, "assigning");
            scopeStack.back()[varName] = varVal;
            break;
        }
    }
    traceMsg("%s := %s", local(varName.toQString()).constData(),
             listText(values(varName)).constData());

    // Some variables carry evaluator state, which is applied here right after any change to them.
    const DUvevStatics &s = statics();
    if (varName == s.keyTEMPLATE) {
        setTemplate();
    } else if (varName == s.keyDUVEV_PLATFORM) {
        featureRoots.reset();
    } else if (varName == s.keyDUVEV_DIR_SEP) {
        dirSeparator = first(varName);
    } else if (varName == s.keyDUVEVSPEC) {
        const ProStringList spec = values(varName);
        if (!spec.isEmpty()) {
            const QString path = spec.first().toQString();
            // Only an absolute spec path moves the spec directory and name and resets the feature
            // roots; a relative one just stays in the variable.
            if (!IoUtils::isRelativePath(path)) {
                specDirectory = path;
                specName = IoUtils::fileName(specDirectory).toString();
                featureRoots.reset();
            }
        }
    } else if (varName == s.keyREQUIRES) {
        // Setting REQUIRES checks the requirements at once, and the check's status becomes the
        // statement's.
        return checkRequirements(values(varName));
    }
    return EvalTrue;
}

// VAR ~= s/pattern/replacement/[flags]
DUvevEvaluator::EvalResult DUvevEvaluator::visitProReplace(const ProKey &varName,
                                                           const ushort *&tokPtr, int sizeHint)
{
    // The right side is expanded joined, which always yields at least one entry, so first() below
    // exists. The first character names the command and the second the separator.
    ProStringList varVal;
    if (expandVariableReferences(tokPtr, sizeHint, &varVal, true) == EvalError)
        return EvalError;
    const QString val = varVal.first().toQString();
    if (val.size() < 4 || val.at(0) != u's') {
        evalError(u"The ~= operator can handle only the s/// function."_s);
        return EvalFalse;
    }
    const QChar sep = val.at(1);
    const QStringList func = val.split(sep, Qt::KeepEmptyParts);
    // With "/" as separator, "s/a/b" splits into s, a, b and "s/a/b/g" into s, a, b, g. A
    // separator inside the pattern or replacement adds parts, and more than four parts are
    // rejected.
    if (func.size() < 3 || func.size() > 4) {
        evalError(u"The s/// function expects 3 or 4 arguments."_s);
        return EvalFalse;
    }

    // Matching ignores case only when there is no flags part or it holds 'i': "s/a/b" ignores
    // case, while "s/a/b/" with an empty flags part does not. 'q' matches the pattern literally.
    bool global = false, quote = false, caseInsensitive = true;
    if (func.size() == 4) {
        global = func[3].contains(u'g');
        quote = func[3].contains(u'q');
        caseInsensitive = func[3].contains(u'i');
    }
    const QString pattern = quote ? QRegularExpression::escape(func[1]) : func[1];
    const QRegularExpression regexp(pattern, caseInsensitive
                                            ? QRegularExpression::CaseInsensitiveOption
                                            : QRegularExpression::NoPatternOption);
    const QString &replace = func[2];

    ProStringList &list = valuesRef(varName);
    // Each value has all its matches replaced; without 'g' the walk stops after the first value
    // that changed. A value that becomes empty is removed from the list.
    for (auto it = list.begin(); it != list.end(); ) {
        const QString copy = it->toQString(scratch2);
        QString replaced = copy;
        replaced.replace(regexp, replace);
        if (replaced == copy) {
            ++it;
            continue;
        }
        if (replaced.isEmpty()) {
            it = list.erase(it);
        } else {
            *it = ProString(replaced).setSource(*it);
            ++it;
        }
        if (!global)
            break;
    }
    debugMsg(2, "replaced %s with %s", quoted(ProString(pattern)).constData(),
             quoted(ProString(replace)).constData());
    return EvalTrue;
}

// The expression is expanded joined, and its first entry names the list. With no loop variable the
// expression must equal everText and is then treated as foreverText. The body runs once per value
// with the variable set in the innermost scope, and its old value is put back afterwards.
DUvevEvaluator::EvalResult DUvevEvaluator::visitProLoop(const ProKey &_variable,
                                                        const ushort *exprPtr,
                                                        const ushort *tokPtr)
{
    const DUvevStatics &s = statics();
    ProStringList exprList;
    if (expandVariableReferences(exprPtr, 0, &exprList, true) == EvalError)
        return EvalError;
    ProString itList = exprList.first();

    ProKey variable;
    ProStringList oldVarVal;
    if (_variable.isEmpty()) {
        if (itList != s.everText) {
            evalError(u"Invalid loop expression."_s);
            return EvalFalse;
        }
        itList = ProString(s.foreverText);
    } else {
        variable = map(_variable);
        oldVarVal = values(variable);
    }

    const QString itText = itList.toQString();
    // The list is the value of the variable named by the text. Only when that is empty is the text
    // tried as forever or as a range "a..b"; text that is neither gives no iterations.
    ProStringList list = values(ProKey(itText));
    bool infinite = false;
    if (list.isEmpty()) {
        if (itText == s.foreverText) {
            infinite = true;
        } else {
            const qsizetype dotdot = itText.indexOf(s.dotDotText);
            if (dotdot >= 0) {
                bool okStart, okEnd;
                const int start = QStringView(itText).left(dotdot).toInt(&okStart);
                const int end = QStringView(itText).mid(dotdot + 2).toInt(&okEnd);
                if (okStart && okEnd) {
                    // Built in full, so the size is bounded before anything is made.
                    const qint64 count = qAbs(qint64(end) - qint64(start)) + 1;
                    if (count > MaxRangeSize) {
                        evalError(u"Loop range %1 holds more than %2 values."_s
                                          .arg(itText).arg(MaxRangeSize));
                        return EvalError;
                    }
                    list.reserve(count);
                    const int step = start <= end ? 1 : -1;
                    // i moves one step toward end on each pass, so the equality test ends the
                    // loop.
                    for (qint64 i = start;; i += step) {
                        list << ProString(QString::number(i));
                        if (i == end)
                            break;
                    }
                }
            }
        }
    }

    if (infinite)
        traceMsg("entering infinite loop for %s", local(variable.toQString()).constData());
    else
        traceMsg("entering loop for %s over %s", local(variable.toQString()).constData(),
                 listText(list).constData());

    EvalResult ret = EvalTrue;
    qsizetype index = 0;
    for (;;) {
        if (infinite) {
            // The counter is set before it is raised, so the variable reads 0, 1, and so on. The
            // body runs 1000 times, with values 0 to 999, before the limit stops the loop, and ret
            // keeps the last body status.
            if (!variable.isEmpty())
                scopeStack.back()[variable] = ProStringList(ProString(QString::number(index)));
            if (++index > 1000) {
                evalError(u"Ran into infinite loop (> 1000 iterations)."_s);
                break;
            }
            traceMsg("loop iteration %d", int(index));
        } else {
            ProString val;
            // Empty values in the list are skipped without running the body.
            do {
                if (index >= list.size())
                    goto do_break;
                val = list.at(index++);
            } while (val.isEmpty());
            traceMsg("loop iteration %s", quoted(val).constData());
            scopeStack.back()[variable] = ProStringList(val);
        }

        ret = visitProBlock(tokPtr);
        switch (ret) {
        case EvalTrue:
        case EvalFalse:
            break;
        // next ends only this pass and break ends the whole loop, both as success; return and
        // error end the loop and are passed up.
        case EvalNext:
            ret = EvalTrue;
            break;
        case EvalBreak:
            ret = EvalTrue;
            goto do_break;
        default:
            goto do_break;
        }
    }
do_break:
    traceMsg("done looping");
    // The old value is restored whatever ended the loop, including return and error.
    if (!variable.isEmpty())
        scopeStack.back()[variable] = oldVarVal;
    return ret;
}

// Parses the text as conditions only and walks it with the current location saved and put back
// afterwards, so later messages keep their place. A block that fails to parse counts as false, and
// the parse result is released either way.
DUvevEvaluator::EvalResult DUvevEvaluator::evaluateConditional(QStringView cond,
                                                               const QString &where, int line)
{
    EvalResult ret = EvalFalse;
    ProFile *pro = parser->parsedProBlock(cond, 0, where, line, DUvevParser::ConditionOnly);
    if (pro->isValid()) {
        locationStack.push_back(currentLocation);
        ret = visitProBlock(pro, pro->tokPtr());
        currentLocation = locationStack.takeLast();
    }
    pro->deref();
    return ret;
}

// Works like evaluateConditional but accepts any statements; empty text is ignored and the block's
// status is dropped.
void DUvevEvaluator::evaluateCommand(const QString &cmds, const QString &where)
{
    if (cmds.isEmpty())
        return;
    ProFile *pro = parser->parsedProBlock(cmds, 0, where, -1, DUvevParser::AnyStatement);
    if (pro->isValid()) {
        locationStack.push_back(currentLocation);
        visitProBlock(pro, pro->tokPtr());
        currentLocation = locationStack.takeLast();
    }
    pro->deref();
}

DUvevEvaluator::EvalResult DUvevEvaluator::checkRequirements(const ProStringList &deps)
{
    static const ProKey failedKey("DUVEV_FAILED_REQUIREMENTS");
    // The variable exists after every check, empty when nothing failed.
    valuesRef(failedKey);
    for (const ProString &dep : deps) {
        const int line = currentLocation.line == 0xffff ? -1 : currentLocation.line;
        const EvalResult ret = evaluateConditional(dep.toQStringView(), currentFileName(), line);
        if (ret == EvalError)
            return EvalError;
        // Anything other than true, including false, break and next, records the requirement as
        // failed. Only an error stops the check, and otherwise the statement still counts as
        // success.
        if (ret != EvalTrue)
            valuesRef(failedKey) << dep;
    }
    return EvalTrue;
}
