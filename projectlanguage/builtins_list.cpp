// Replace functions that read, slice, count, combine and re-order the values
// of variables.
#include "evaluator.h"
#include "evaluator_p.h"

#include <QtCore/qset.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace DUvevInternal;

namespace {

// The file id a value made from several others carries: the first real one.
int firstSource(const ProStringList &values, int fallback)
{
    // A sourceFile() of zero counts as no source. The fallback is used when every value has none.
    for (const ProString &value : values) {
        if (value.sourceFile())
            return value.sourceFile();
    }
    return fallback;
}

} // namespace

// Fills start and end from arguments two and three and reports whether both lie within 0 to
// srclen-1. With no start given, both stay 0, so member(VAR) gives the first value. A lone start
// also sets end, and negative indices count from the end. Out-of-range bounds or an empty source
// give false without an error.
bool DUvevEvaluator::getMemberArgs(const ProKey &func, int srclen, const ProStringList &args,
                                   int *start, int *end)
{
    *start = 0;
    *end = 0;
    if (args.size() >= 2) {
        bool ok = true;
        const ProString &startText = args.at(1);
        *start = startText.toInt(&ok);
        if (ok) {
            *end = *start;
            if (args.size() == 3) {
                *end = args.at(2).toInt(&ok);
                if (!ok) {
                    evalError(u"%1() argument 3 (end) '%2' invalid."_s.arg(
                            func.toQString(), args.at(2).toQString()));
                    return false;
                }
            }
        } else {
            // A start that is not a number is read as a range split at statics().dotDotText, but
            // only when it is the sole index argument.
            ok = false;
            if (args.size() == 2) {
                const QStringView text = startText.toQStringView();
                const qsizetype dotdot = text.indexOf(statics().dotDotText);
                if (dotdot != -1) {
                    *start = text.left(dotdot).toInt(&ok);
                    if (ok)
                        *end = text.mid(dotdot + statics().dotDotText.size()).toInt(&ok);
                }
            }
            if (!ok) {
                evalError(u"%1() argument 2 (start) '%2' invalid."_s.arg(
                        func.toQString(), startText.toQString()));
                return false;
            }
        }
        // Both stay within int: srclen is a list or string size.
        if (*start < 0)
            *start += srclen;
        if (*end < 0)
            *end += srclen;
    }
    // Example: with srclen 5, start -2 and end -1 become 3 and 4, and both are in range.
    return *start >= 0 && *start < srclen && *end >= 0 && *end < srclen;
}

DUvevEvaluator::EvalResult DUvevEvaluator::expandListFunction(int id, const ProKey &func,
                                                              const ProStringList &args,
                                                              ProStringList &ret)
{
    switch (id) {
    case E_MEMBER: {
        const ProStringList src = values(map(argumentKey(args.at(0))));
        int start, end;
        if (getMemberArgs(func, int(src.size()), args, &start, &end)) {
            // The loop runs from start to end inclusive in either direction: start 3 and end 1
            // give items 3, 2, 1.
            ret.reserve(ret.size() + qAbs(end - start) + 1);
            const int step = start < end ? 1 : -1;
            for (int i = start;; i += step) {
                ret << src.at(i);
                if (i == end)
                    break;
            }
        }
        break;
    }
    case E_STR_MEMBER: {
        const QStringView src = args.at(0).toQStringView();
        int start, end;
        if (getMemberArgs(func, int(src.size()), args, &start, &end)) {
            QString res;
            res.reserve(qAbs(end - start) + 1);
            const int step = start < end ? 1 : -1;
            for (int i = start;; i += step) {
                res += src.at(i);
                if (i == end)
                    break;
            }
            ret << ProString(res);
        }
        break;
    }
    case E_FIRST:
    case E_LAST: {
        const ProStringList src = values(map(argumentKey(args.at(0))));
        if (!src.isEmpty())
            ret << (id == E_FIRST ? src.first() : src.last());
        break;
    }
    case E_TAKE_FIRST:
    case E_TAKE_LAST: {
        // take_first and take_last edit the variable in place through valuesRef, so the taken
        // value leaves the variable.
        ProStringList &src = valuesRef(map(argumentKey(args.at(0))));
        if (!src.isEmpty())
            ret << (id == E_TAKE_FIRST ? src.takeFirst() : src.takeLast());
        break;
    }
    case E_SIZE:
        ret << ProString(QString::number(values(map(argumentKey(args.at(0)))).size()));
        break;
    case E_STR_SIZE:
        // Counts the characters of the argument itself, not the values of a variable.
        ret << ProString(QString::number(args.at(0).size()));
        break;
    case E_LIST: {
        // Each call makes a fresh variable name from listCounter. It stores the split words of all
        // arguments under that name in the innermost scope, and returns the name, not the words.
        const QString name = u".DUVEV_INTERNAL_TMP_variableName_%1"_s.arg(listCounter++);
        ret << ProString(name);
        ProStringList words;
        for (const ProString &arg : args)
            words += split_value_list(arg.toQStringView(), arg.sourceFile());
        scopeStack.back()[ProKey(name)] = words;
        break;
    }
    case E_JOIN: {
        ProString glue, before, after;
        if (args.size() >= 2)
            glue = args.at(1);
        if (args.size() >= 3)
            before = args.at(2);
        if (args.size() == 4)
            after = args.at(3);
        const ProStringList src = values(map(argumentKey(args.at(0))));
        // An empty variable yields no value at all, not even before and after. Values a b with
        // glue ",", before "[" and after "]" give [a,b].
        if (!src.isEmpty()) {
            ret << ProString(before.toQString() + src.join(glue) + after.toQString())
                            .setSource(firstSource(src, currentFileId()));
        }
        break;
    }
    case E_SPLIT: {
        const QString sep = args.size() == 2 ? args.at(1).toQString() : statics().fieldSeparator;
        const ProStringList src = values(map(argumentKey(args.at(0))));
        for (const ProString &value : src) {
            // Empty parts are kept: a,,b split at a comma gives a, an empty value and b. Each part
            // keeps the source of its value.
            const auto parts =
                    value.toQStringView().split(sep, Qt::KeepEmptyParts, Qt::CaseSensitive);
            for (QStringView part : parts)
                ret << ProString(part).setSource(value);
        }
        break;
    }
    case E_UNIQUE: {
        ProStringList src = values(map(argumentKey(args.at(0))));
        src.removeDuplicates();
        ret += src;
        break;
    }
    case E_SORTED: {
        ProStringList src = values(map(argumentKey(args.at(0))));
        // Ordering comes from ProString's operator<.
        std::sort(src.begin(), src.end());
        ret += src;
        break;
    }
    case E_REVERSE: {
        const ProStringList src = values(argumentKey(args.at(0)));
        ret.reserve(ret.size() + src.size());
        std::copy(src.crbegin(), src.crend(), std::back_inserter(ret));
        break;
    }
    case E_VAL_ESCAPE: {
        const ProStringList src = values(argumentKey(args.at(0)));
        ret.reserve(ret.size() + src.size());
        for (const ProString &value : src)
            ret << ProString(quoteValue(value));
        break;
    }
    case E_ENUMERATE_VARS: {
        QSet<ProString> keys;
        // A name defined in several scopes appears once. QSet has no set order, so the result is
        // not sorted.
        for (const ProVariableMap &scope : scopeStack) {
            for (auto it = scope.cbegin(); it != scope.cend(); ++it)
                keys.insert(it.key());
        }
        for (const ProString &key : std::as_const(keys))
            ret << key;
        break;
    }
    default:
        Q_UNREACHABLE();
    }
    return EvalTrue;
}
