// The built-in function registry: one table per family of name, id and
// argument bounds, the usage messages made from them, and the prologue that
// every built-in call passes (trace, argument count, dispatch).
#include "evaluator.h"
#include "evaluator_p.h"

using namespace Qt::StringLiterals;
using namespace DUvevInternal;

namespace {

// Marks an unbounded maximum. When max_args equals it, the usage text names only the minimum, and
// only when that minimum is one.
constexpr int VarArgs = 1000;

// Replace functions, called as $$name(...). Each entry gives the name, the id, the minimum and
// maximum argument counts, and the argument text for the usage message. A minimum of -1 admits
// zero counted arguments, so a single empty argument passes. The usage text still speaks of one
// argument, because the constructor takes the absolute value.
constexpr DUvevBuiltinInit expandInits[] = {
    { "member", E_MEMBER, 1, 3, "var, [start, [end]]" },
    { "str_member", E_STR_MEMBER, -1, 3, "str, [start, [end]]" },
    { "first", E_FIRST, 1, 1, "var" },
    { "take_first", E_TAKE_FIRST, 1, 1, "var" },
    { "last", E_LAST, 1, 1, "var" },
    { "take_last", E_TAKE_LAST, 1, 1, "var" },
    { "size", E_SIZE, 1, 1, "var" },
    { "str_size", E_STR_SIZE, -1, 1, "str" },
    { "cat", E_CAT, 1, 2, "file, [mode=true|blob|lines]" },
    { "fromfile", E_FROMFILE, 2, 2, "file, var" },
    { "eval", E_EVAL, 1, 1, "var" },
    { "list", E_LIST, 0, VarArgs, nullptr },
    { "sprintf", E_SPRINTF, 1, VarArgs, "format, ..." },
    { "format_number", E_FORMAT_NUMBER, 1, 2, "number, [options...]" },
    { "num_add", E_NUM_ADD, 1, VarArgs, "num, ..." },
    { "join", E_JOIN, 1, 4, "var, [glue, [before, [after]]]" },
    { "split", E_SPLIT, 1, 2, "var, sep" },
    { "basename", E_BASENAME, 1, 1, "var" },
    { "dirname", E_DIRNAME, 1, 1, "var" },
    { "section", E_SECTION, 3, 4, "var, sep, begin, [end]" },
    { "find", E_FIND, 2, 2, "var, str" },
    { "system", E_SYSTEM, 1, 3, "command, [mode], [stsvar]" },
    { "unique", E_UNIQUE, 1, 1, "var" },
    { "sorted", E_SORTED, 1, 1, "var" },
    { "reverse", E_REVERSE, 1, 1, "var" },
    { "quote", E_QUOTE, 0, VarArgs, nullptr },
    { "escape_expand", E_ESCAPE_EXPAND, 0, VarArgs, nullptr },
    { "upper", E_UPPER, 0, VarArgs, nullptr },
    { "lower", E_LOWER, 0, VarArgs, nullptr },
    { "title", E_TITLE, 0, VarArgs, nullptr },
    { "files", E_FILES, 1, 2, "pattern, [recursive=false]" },
    { "prompt", E_PROMPT, 1, 2, "question, [decorate=true]" },
    { "re_escape", E_RE_ESCAPE, 0, VarArgs, nullptr },
    { "val_escape", E_VAL_ESCAPE, 1, 1, "var" },
    { "replace", E_REPLACE, 3, 3, "var, before, after" },
    { "sort_depends", E_SORT_DEPENDS, 1, 4, "var, [prefix, [suffixes, [prio-suffix]]]" },
    { "resolve_depends", E_RESOLVE_DEPENDS, 1, 4, "var, [prefix, [suffixes, [prio-suffix]]]" },
    { "enumerate_vars", E_ENUMERATE_VARS, 0, 0, "" },
    { "shadowed", E_SHADOWED, 1, 1, "path" },
    { "absolute_path", E_ABSOLUTE_PATH, -1, 2, "path, [base]" },
    { "relative_path", E_RELATIVE_PATH, -1, 2, "path, [base]" },
    { "clean_path", E_CLEAN_PATH, -1, 1, "path" },
    { "system_path", E_SYSTEM_PATH, -1, 1, "path" },
    { "shell_path", E_SHELL_PATH, -1, 1, "path" },
    { "system_quote", E_SYSTEM_QUOTE, -1, 1, "arg" },
    { "shell_quote", E_SHELL_QUOTE, -1, 1, "arg" },
    { "getenv", E_GETENV, 1, 1, "arg" },
    { "read_registry", E_READ_REGISTRY, 2, 3, "tree, key, [wow64]" },
};
// The build fails unless the table holds exactly 48 entries.
static_assert(std::size(expandInits) == 48);

// Test functions, used as conditions. Some names share one id, such as equals and isEqual, or
// CONFIG and isActiveConfig. Both spellings reach the same code, and each builds a usage text with
// its own name.
constexpr DUvevBuiltinInit testInits[] = {
    { "requires", T_REQUIRES, 0, VarArgs, nullptr },
    { "greaterThan", T_GREATERTHAN, 2, 2, "var, val" },
    { "lessThan", T_LESSTHAN, 2, 2, "var, val" },
    { "equals", T_EQUALS, 2, 2, "var, val" },
    { "isEqual", T_EQUALS, 2, 2, "var, val" },
    { "versionAtLeast", T_VERSION_AT_LEAST, 2, 2, "var, version" },
    { "versionAtMost", T_VERSION_AT_MOST, 2, 2, "var, version" },
    { "exists", T_EXISTS, 1, 1, "file" },
    { "export", T_EXPORT, 1, 1, "var" },
    { "clear", T_CLEAR, 1, 1, "var" },
    { "unset", T_UNSET, 1, 1, "var" },
    { "eval", T_EVAL, 0, VarArgs, nullptr },
    { "CONFIG", T_CONFIG, 1, 2, "config, [mutuals]" },
    { "isActiveConfig", T_CONFIG, 1, 2, "config, [mutuals]" },
    { "system", T_SYSTEM, 1, 1, "exec" },
    { "defined", T_DEFINED, 1, 2, "object, [\"test\"|\"replace\"|\"var\"]" },
    { "discard_from", T_DISCARD_FROM, 1, 1, "file" },
    { "contains", T_CONTAINS, 2, 3, "var, val, [mutuals]" },
    { "infile", T_INFILE, 2, 3, "file, var, [values]" },
    { "count", T_COUNT, 2, 3, "var, count, [op=operator]" },
    { "isEmpty", T_ISEMPTY, 1, 1, "var" },
    { "parseJson", T_PARSE_JSON, 2, 2, "var, into" },
    { "include", T_INCLUDE, 1, 3, "file, [into, [silent]]" },
    { "load", T_LOAD, 1, 2, "feature, [ignore_errors=false]" },
    { "debug", T_DEBUG, 2, 2, "level, message" },
    { "log", T_LOG, 1, 1, "message" },
    { "message", T_MESSAGE, 1, 1, "message" },
    { "warning", T_WARNING, 1, 1, "message" },
    { "error", T_ERROR, 0, 1, "message" },
    { "if", T_IF, 1, 1, "condition" },
    { "mkpath", T_MKPATH, 1, 1, "path" },
    { "write_file", T_WRITE_FILE, 1, 3, "name, [content var, [append] [exe]]" },
    { "touch", T_TOUCH, 2, 2, "file, reffile" },
    { "cache", T_CACHE, 0, 3, "[var], [set|add|sub] [transient] [super|stash], [srcvar]" },
    { "reload_properties", T_RELOAD_PROPERTIES, 0, 0, "" },
};
// The build fails unless the table holds exactly 35 entries.
static_assert(std::size(testInits) == 35);

// Indexed by argument count to spell the count out in usage texts. Indices run from 0 to 5, so any
// bounded count must stay within that range.
constexpr const char *numberWords[] = { "no", "one", "two", "three", "four", "five" };

void fillTable(QHash<ProKey, DUvevBuiltin> &table, const DUvevBuiltinInit *inits, size_t count)
{
    // Entries are keyed by name, and QHash::insert overwrites. A name repeated within one table
    // would therefore keep only its last entry.
    table.reserve(qsizetype(count));
    for (size_t i = 0; i < count; ++i)
        table.insert(ProKey(inits[i].name), DUvevBuiltin(inits[i]));
}

// The effective argument count: one empty argument counts as none.
int argumentCount(const ProStringList &args)
{
    // The first element is read when there is at most one, so args must hold at least one element.
    // A single empty string counts as 0, "a" counts as 1, and two empty strings count as 2.
    if (args.size() > 1)
        return int(args.size());
    return args.first().isEmpty() ? 0 : 1;
}

} // namespace

// A negative minimum is clamped to zero for the real check, while the usage text is built once
// from the unclamped bounds.
DUvevBuiltin::DUvevBuiltin(const DUvevBuiltinInit &d)
    : index(d.func), minArgs(qMax(0, d.min_args)), maxArgs(d.max_args)
{
    const int dmin = qAbs(d.min_args);
    const int dmax = d.max_args;
    const QString name = QString::fromLatin1(d.name);
    const QString args = QString::fromLatin1(d.args ? d.args : "");
    // sprintf (1, VarArgs) gets "requires at least one argument". list and quote (0, VarArgs) keep
    // an empty usage, since they accept any count up to VarArgs.
    if (dmax == VarArgs) {
        if (dmin == 1)
            usage = u"%1(%2) requires at least one argument."_s.arg(name, args);
    } else if (dmax - dmin > 1) {
        usage = u"%1(%2) requires %3 to %4 arguments."_s.arg(
                name, args, QLatin1StringView(numberWords[dmin]),
                QLatin1StringView(numberWords[dmax]));
    } else if (dmax - dmin == 1) {
        usage = u"%1(%2) requires %3 or %4 arguments."_s.arg(
                name, args, QLatin1StringView(numberWords[dmin]),
                QLatin1StringView(numberWords[dmax]));
    } else if (dmax == 1) {
        usage = u"%1(%2) requires one argument."_s.arg(name, args);
    } else {
        // fromfile (2, 2) gives "requires two arguments", and enumerate_vars (0, 0) gives
        // "requires no arguments".
        usage = u"%1(%2) requires %3 arguments."_s.arg(name, args,
                                                       QLatin1StringView(numberWords[dmax]));
    }
}

void DUvevEvaluator::initFunctionStatics()
{
    // Fills the two name-keyed lookup tables in the shared statics from the arrays above.
    fillTable(sharedStatics.replaceBuiltins, expandInits, std::size(expandInits));
    fillTable(sharedStatics.testBuiltins, testInits, std::size(testInits));
}

// Every built-in call passes here: a wrong count reports the usage text.
bool DUvevEvaluator::checkArgumentCount(const DUvevBuiltin &adef, const ProStringList &args)
{
    const int argc = argumentCount(args);
    // Both bounds are inclusive, and the count comes from argumentCount, so a single empty
    // argument counts as none.
    if (argc >= adef.minArgs && argc <= adef.maxArgs)
        return true;
    evalError(adef.usage);
    return false;
}

DUvevEvaluator::EvalResult DUvevEvaluator::evaluateBuiltinExpand(const DUvevBuiltin &adef,
                                                                 const ProKey &func,
                                                                 const ProStringList &args,
                                                                 ProStringList &ret)
{
    // The call is traced before the count check, so calls with a wrong count are traced too.
    traceMsg("calling built-in $$%s(%s)", func.toQString().toLocal8Bit().constData(),
             args.join(u',').toLocal8Bit().constData());
    // A wrong count still returns EvalTrue: the call expands to nothing after the error is
    // reported. The conditional variant below returns EvalFalse instead.
    if (!checkArgumentCount(adef, args))
        return EvalTrue;

    switch (adef.index) {
    case E_EVAL:
        // eval() yields the values of the variable named by its argument, after map() is applied
        // to the key.
        ret += values(map(argumentKey(args.first())));
        break;
    case E_QUOTE:
        // quote() hands every argument back unchanged, with no splitting.
        ret += args;
        break;
    // --- Replace-function bodies by family ---
    case E_MEMBER: case E_STR_MEMBER: case E_FIRST: case E_TAKE_FIRST: case E_LAST:
    case E_TAKE_LAST: case E_SIZE: case E_STR_SIZE: case E_LIST: case E_JOIN: case E_SPLIT:
    case E_UNIQUE: case E_SORTED: case E_REVERSE: case E_VAL_ESCAPE: case E_ENUMERATE_VARS:
        return expandListFunction(adef.index, func, args, ret);
    case E_SPRINTF: case E_FORMAT_NUMBER: case E_NUM_ADD: case E_BASENAME: case E_DIRNAME:
    case E_SECTION: case E_FIND: case E_REPLACE: case E_ESCAPE_EXPAND: case E_UPPER:
    case E_LOWER: case E_TITLE: case E_RE_ESCAPE:
        return expandTextFunction(adef.index, func, args, ret);
    case E_CAT: case E_FROMFILE: case E_SYSTEM: case E_FILES: case E_PROMPT: case E_SHADOWED:
    case E_ABSOLUTE_PATH: case E_RELATIVE_PATH: case E_CLEAN_PATH: case E_SYSTEM_PATH:
    case E_SHELL_PATH: case E_SYSTEM_QUOTE: case E_SHELL_QUOTE: case E_GETENV:
        return expandFileFunction(adef.index, func, args, ret);
    // expandDepends gives back no result of its own, so this case always returns EvalTrue.
    case E_SORT_DEPENDS: case E_RESOLVE_DEPENDS:
        expandDepends(adef.index, args, ret);
        break;
    default:
        // read_registry: this platform has no registry to read.
        evalError(u"Function '%1' is not implemented."_s.arg(func.toQString()));
        break;
    }
    return EvalTrue;
}

DUvevEvaluator::EvalResult DUvevEvaluator::evaluateBuiltinConditional(const DUvevBuiltin &adef,
                                                                      const ProKey &func,
                                                                      const ProStringList &args)
{
    // Test calls are traced without the $$ prefix used for replace calls.
    traceMsg("calling built-in %s(%s)", func.toQString().toLocal8Bit().constData(),
             args.join(u',').toLocal8Bit().constData());
    if (!checkArgumentCount(adef, args))
        return EvalFalse;

    switch (adef.index) {
    // Test-function bodies, by domain (builtins_tests*.cpp)
    case T_REQUIRES:
    case T_GREATERTHAN:
    case T_LESSTHAN:
    case T_EQUALS:
    case T_VERSION_AT_LEAST:
    case T_VERSION_AT_MOST:
    case T_CONFIG:
    case T_DEFINED:
    case T_CONTAINS:
    case T_COUNT:
    case T_ISEMPTY:
    case T_IF:
        return evaluateValueTest(adef.index, args);
    case T_EXPORT:
    case T_CLEAR:
    case T_UNSET:
    case T_EVAL:
    case T_DISCARD_FROM:
    case T_INCLUDE:
    case T_LOAD:
    case T_INFILE:
    case T_PARSE_JSON:
        return evaluateScopeTest(adef.index, args);
    case T_DEBUG:
    case T_LOG:
    case T_MESSAGE:
    case T_WARNING:
    case T_ERROR:
    case T_SYSTEM:
    case T_EXISTS:
    case T_MKPATH:
    case T_WRITE_FILE:
    case T_TOUCH:
    case T_RELOAD_PROPERTIES:
        return evaluateOutputTest(adef.index, func, args);
    // The build tree's cache files (evalcache.cpp)
    case T_CACHE:
        return testFunc_cache(args);
    default:
        evalError(u"Function '%1' is not implemented."_s.arg(func.toQString()));
        return EvalFalse;
    }
}

// Builds text that spells out the given value. Control characters below 32 are grouped into one
// $$escape_expand(...) run, and $, quotes and backslashes get a backslash. # becomes
// $${LITERAL_HASH}, and a space or an empty value wraps the whole result in double quotes.
// Example: a<TAB>b becomes a$$escape_expand(\\t)b, and a b becomes "a b".
QString DUvevEvaluator::quoteValue(const ProString &val)
{
    QString ret;
    ret.reserve(val.size());
    const QStringView chars = val.toQStringView();
    // An empty value comes back as a pair of double quotes.
    bool quote = val.isEmpty();
    bool escaping = false;
    for (QChar c : chars) {
        const ushort uc = c.unicode();
        if (uc < 32) {
            // Consecutive control characters share one escape_expand call. The flag closes that
            // call at the next ordinary character or at the end of the value.
            if (!escaping) {
                escaping = true;
                ret += "$$escape_expand("_L1;
            }
            switch (uc) {
            case '\r':
                ret += "\\\\r"_L1;
                break;
            case '\n':
                ret += "\\\\n"_L1;
                break;
            case '\t':
                ret += "\\\\t"_L1;
                break;
            default:
                // Other control codes use two lowercase hex digits: 0x1b gives \\x1b.
                ret += u"\\\\x%1"_s.arg(uint(uc), 2, 16, u'0');
                break;
            }
            // Skips the ordinary-character handling below.
            continue;
        }
        if (escaping) {
            escaping = false;
            ret += u')';
        }
        switch (uc) {
        case '$':
            ret += "\\$"_L1;
            break;
        case '\'':
        case '"':
        case '\\':
            ret += u'\\';
            ret += c;
            break;
        case '#':
            ret += "$${LITERAL_HASH}"_L1;
            break;
        case ' ':
            // The space itself is kept; it only causes the outer quotes to be added.
            quote = true;
            ret += c;
            break;
        default:
            ret += c;
            break;
        }
    }
    // Closes a run of control characters that reaches the end of the value.
    if (escaping)
        ret += u')';
    if (quote)
        return u'"' + ret + u'"';
    return ret;
}
