// User-defined test and replace functions and the dispatch of every call:
// built-ins first, then user definitions, else an error.
#include "evaluator.h"
#include "evaluator_p.h"

#include "profile.h"

using namespace Qt::StringLiterals;
using namespace DUvevInternal;

// Stores only the defining file and the body's token offset within it, so the body is run later
// from the file's token stream. A second definition with the same name replaces the first, because
// QHash::insert overwrites. TokTestDef goes to the test table and any other token goes to the
// replace table.
void DUvevEvaluator::visitProFunctionDef(ushort tok, const ProKey &name, const ushort *tokPtr)
{
    QHash<ProKey, ProFunctionDef> *hash =
            tok == TokTestDef ? &testFunctionDefs : &replaceFunctionDefs;
    ProFile *pro = currentLocation.file;
    hash->insert(name, ProFunctionDef(pro, int(tokPtr - pro->tokPtr())));
}

// Splits a user-function call into one value list per argument and moves tokPtr past the closing
// terminator. For "f()" the first token is already the terminator, so the loop is skipped and ret
// stays empty. On an error, tokPtr is left inside the arguments.
DUvevEvaluator::EvalResult DUvevEvaluator::prepareFunctionArgs(const ushort *&tokPtr,
                                                               QList<ProStringList> *ret)
{
    if (*tokPtr != TokFuncTerminator) {
        for (;;) {
            ProStringList arg;
            if (evaluateExpression(tokPtr, &arg, false) == EvalError)
                return EvalError;
            *ret << arg;
            if (*tokPtr == TokFuncTerminator)
                break;
            // TokArgSeparator
            ++tokPtr;
        }
    }
    // Steps over TokFuncTerminator in both the empty and the non-empty case, so the caller resumes
    // after the call.
    ++tokPtr;
    return EvalTrue;
}

// Runs a user function body in a new scope, where the arguments can be read as 1, 2, … together
// with ARGS and ARGC. For example, f(a b, c) gives 1 = [a, b], 2 = [c], ARGS = [a, b, c] and ARGC
// = 2.
DUvevEvaluator::EvalResult DUvevEvaluator::evaluateFunction(
        const ProFunctionDef &func, const QList<ProStringList> &argumentsList, ProStringList *ret)
{
    // The check runs before anything is pushed, so failing here leaves both stacks unchanged.
    if (scopeStack.size() > 99) {
        evalError(u"Ran into infinite recursion (depth > 100)."_s);
        return EvalError;
    }

    scopeStack.emplace_back();
    // Saved because running the body moves currentLocation into the function's file. It is
    // restored from this stack below.
    locationStack.push_back(currentLocation);

    ProVariableMap &scope = scopeStack.back();
    ProStringList args;
    for (qsizetype i = 0; i < argumentsList.size(); ++i) {
        args += argumentsList.at(i);
        scope[ProKey(QString::number(i + 1))] = argumentsList.at(i);
    }
    const DUvevStatics &s = statics();
    scope[s.keyARGS] = args;
    scope[s.keyARGC] = ProStringList(ProString(QString::number(argumentsList.size())));

    EvalResult vr = visitProBlock(func.pro(), func.tokPtr());
    // A return inside the body only ends this call; it does not spread to the caller as
    // EvalReturn.
    if (vr == EvalReturn)
        vr = EvalTrue;
    // ret is written only on success, so on false or error the caller's list keeps its old
    // contents. returnValue is cleared in every case, so a value cannot carry over into the next
    // call.
    if (vr == EvalTrue)
        *ret = returnValue;
    returnValue.clear();

    currentLocation = locationStack.takeLast();
    scopeStack.pop_back();
    return vr;
}

// Turns a user test function's return value into a result. No value means true. Otherwise the
// first value decides: the false text and the true text (exact match), or an integer, where
// non-zero is true. For example, return(0) gives false and return(2) gives true. Anything else is
// reported and gives false.
DUvevEvaluator::EvalResult DUvevEvaluator::evaluateBoolFunction(
        const ProFunctionDef &func, const QList<ProStringList> &argumentsList,
        const ProString &function)
{
    ProStringList ret;
    const EvalResult vr = evaluateFunction(func, argumentsList, &ret);
    if (vr != EvalTrue)
        return vr;
    if (ret.isEmpty())
        return EvalTrue;
    const ProString &first = ret.first();
    if (first == statics().falseText)
        return EvalFalse;
    if (first == statics().trueText)
        return EvalTrue;
    bool ok;
    const int val = first.toInt(&ok);
    if (ok)
        return val ? EvalTrue : EvalFalse;
    evalError(u"Unexpected return value from test '%1': %2."_s.arg(function.toQString(),
                                                                   ret.join(" :: "_L1)));
    return EvalFalse;
}

// Built-ins are checked first, so a user test function that has a built-in's name is never reached
// through here. Built-ins get one flat expanded list; user functions get one list for each
// argument.
DUvevEvaluator::EvalResult DUvevEvaluator::evaluateConditionalFunction(const ProKey &func,
                                                                       const ushort *&tokPtr)
{
    const auto bit = statics().testBuiltins.constFind(func);
    if (bit != statics().testBuiltins.constEnd()) {
        ProStringList args;
        if (expandVariableReferences(tokPtr, 5, &args, true) == EvalError)
            return EvalError;
        return evaluateBuiltinConditional(*bit, func, args);
    }

    const auto it = testFunctionDefs.constFind(func);
    if (it != testFunctionDefs.constEnd()) {
        QList<ProStringList> args;
        if (prepareFunctionArgs(tokPtr, &args) == EvalError)
            return EvalError;
        traceMsg("calling %s(%s)", func.toQString().toLocal8Bit().constData(),
                 formatValueListList(args).toLocal8Bit().constData());
        // Copied: the body may redefine the function and drop the table entry.
        const ProFunctionDef def = *it;
        return evaluateBoolFunction(def, args, func);
    }

    // Unknown name: the arguments are skipped so parsing resumes after the call. The result is
    // false rather than EvalError, so evaluation continues after the message.
    skipExpression(tokPtr);
    evalError(u"'%1' is not a recognized test function."_s.arg(func.toQString()));
    return EvalFalse;
}

// Same lookup order as evaluateConditionalFunction, for replace functions; the result is written
// to ret.
DUvevEvaluator::EvalResult DUvevEvaluator::evaluateExpandFunction(const ProKey &func,
                                                                  const ushort *&tokPtr,
                                                                  ProStringList *ret)
{
    const auto bit = statics().replaceBuiltins.constFind(func);
    if (bit != statics().replaceBuiltins.constEnd()) {
        ProStringList args;
        if (expandVariableReferences(tokPtr, 5, &args, true) == EvalError)
            return EvalError;
        return evaluateBuiltinExpand(*bit, func, args, *ret);
    }

    const auto it = replaceFunctionDefs.constFind(func);
    if (it != replaceFunctionDefs.constEnd()) {
        QList<ProStringList> args;
        if (prepareFunctionArgs(tokPtr, &args) == EvalError)
            return EvalError;
        traceMsg("calling $$%s(%s)", func.toQString().toLocal8Bit().constData(),
                 formatValueListList(args).toLocal8Bit().constData());
        // Copied for the same reason as in evaluateConditionalFunction.
        const ProFunctionDef def = *it;
        return evaluateFunction(def, args, ret);
    }

    // Unknown replace function: ret is left untouched and the arguments are skipped.
    skipExpression(tokPtr);
    evalError(u"'%1' is not a recognized replace function."_s.arg(func.toQString()));
    return EvalFalse;
}
