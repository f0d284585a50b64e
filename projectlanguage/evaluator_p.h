// Shared by the evaluator's units only: the process-wide constants, the
// compiled built-in entries and the trace shorthands.
#pragma once

#include "evaluator.h"

// Trace and debug output cost nothing at debug level 0: not even the
// arguments are formatted.
#define debugMsg if (!debugLevel) {} else debugMsgInternal
#define traceMsg if (!debugLevel) {} else traceMsgInternal

namespace DUvevInternal {

// An argument naming a variable or function, as a key of the scopes.
inline ProKey argumentKey(const ProString &arg)
{
    return ProKey(arg.toQString());
}

// Ids of the replace functions: the switch values of evaluateBuiltinExpand.
enum ExpandFunc {
    E_MEMBER = 1, E_STR_MEMBER, E_FIRST, E_TAKE_FIRST, E_LAST, E_TAKE_LAST, E_SIZE, E_STR_SIZE,
    E_CAT, E_FROMFILE, E_EVAL, E_LIST, E_SPRINTF, E_FORMAT_NUMBER, E_NUM_ADD, E_JOIN, E_SPLIT,
    E_BASENAME, E_DIRNAME, E_SECTION, E_FIND, E_SYSTEM, E_UNIQUE, E_SORTED, E_REVERSE, E_QUOTE,
    E_ESCAPE_EXPAND, E_UPPER, E_LOWER, E_TITLE, E_FILES, E_PROMPT, E_RE_ESCAPE, E_VAL_ESCAPE,
    E_REPLACE, E_SORT_DEPENDS, E_RESOLVE_DEPENDS, E_ENUMERATE_VARS, E_SHADOWED, E_ABSOLUTE_PATH,
    E_RELATIVE_PATH, E_CLEAN_PATH, E_SYSTEM_PATH, E_SHELL_PATH, E_SYSTEM_QUOTE, E_SHELL_QUOTE,
    E_GETENV, E_READ_REGISTRY
};

// Ids of the test functions: the switch values of evaluateBuiltinConditional.
enum TestFunc {
    T_REQUIRES = 1, T_GREATERTHAN, T_LESSTHAN, T_EQUALS, T_VERSION_AT_LEAST, T_VERSION_AT_MOST,
    T_EXISTS, T_EXPORT, T_CLEAR, T_UNSET, T_EVAL, T_CONFIG, T_SYSTEM, T_DEFINED, T_DISCARD_FROM,
    T_CONTAINS, T_INFILE, T_COUNT, T_ISEMPTY, T_PARSE_JSON, T_INCLUDE, T_LOAD, T_DEBUG, T_LOG,
    T_MESSAGE, T_WARNING, T_ERROR, T_IF, T_MKPATH, T_WRITE_FILE, T_TOUCH, T_CACHE,
    T_RELOAD_PROPERTIES
};

// One row of a built-in registry table.
struct DUvevBuiltinInit
{
    const char *name;
    int func;
    int min_args;   // -1: one argument that may be empty
    int max_args;   // 1000: any number
    const char *args;
};

// A registry row compiled for dispatch, with its finished usage message.
struct DUvevBuiltin
{
    DUvevBuiltin() = default;
    explicit DUvevBuiltin(const DUvevBuiltinInit &init);

    QString usage;
    int index = 0;
    int minArgs = 0;
    int maxArgs = 0;
};

class DUvevStatics
{
public:
    QString fieldSeparator;
    QString trueText;
    QString falseText;
    ProKey keyCONFIG;
    ProKey keyARGS;
    ProKey keyARGC;
    QString dotText;
    QString dotDotText;
    QString everText;
    QString foreverText;
    QString hostBuildText;
    ProKey keyTEMPLATE;
    ProKey keyDUVEV_PLATFORM;
    ProKey keyDUVEV_DIR_SEP;
    ProKey keyDUVEVSPEC;
    ProKey keyREQUIRES;
    QHash<ProKey, DUvevBuiltin> replaceBuiltins;
    QHash<ProKey, DUvevBuiltin> testBuiltins;
    QHash<ProKey, ProKey> deprecatedVariables;
    ProStringList placeholderValue;
};

// --- Shared by the built-in functions: yes/no arguments ---
// "true" in any letter case, or a non-zero decimal int.
bool isTrue(const ProString &text);

inline const DUvevStatics &statics()
{
    return DUvevEvaluator::sharedStatics;
}

// ---- Upward directory walks of the project set-up ----
// Moves dir to its parent. False at the root, and wherever the parent would
// not be a new path (".", or an empty path), so that every walk ends.
bool stepUpDirectory(QString *dir);

} // namespace DUvevInternal

// The registry reader of read_registry(); this platform has no registry.
QString qt_readRegistryKey(void *parentHandle, const QString &rSubkey, unsigned long options);
