// The interpreter of the project language: it walks the token streams of
// profile.h against a stack of variable scopes.
#pragma once

#include "handler.h"
#include "proitems.h"
#include "vfs.h"

#include <QtCore/qflags.h>
#include <QtCore/qhash.h>
#include <QtCore/qiodevicebase.h>
#include <QtCore/qlist.h>
#include <QtCore/qmap.h>
#include <QtCore/qset.h>
#include <QtCore/qshareddata.h>
#include <QtCore/qstring.h>

#include <list>
#include <utility>

class DUvevGlobals;
class DUvevParser;
class DUvevVfs;
class ProFile;
class QProcess;

namespace DUvevInternal {
struct DUvevBuiltin;
class DUvevStatics;
}

// A user-defined function: its body lives in a parsed file, which the
// definition keeps alive with one reference.
class ProFunctionDef
{
public:
    // The file gains a reference here; offset is the body's token position within it.
    ProFunctionDef(ProFile *file, int offset);
    ProFunctionDef(const ProFunctionDef &other);
    ProFunctionDef(ProFunctionDef &&other) noexcept;
    ~ProFunctionDef();
    ProFunctionDef &operator=(const ProFunctionDef &other);
    ProFunctionDef &operator=(ProFunctionDef &&other) noexcept;

    // Null for a moved-from definition.
    ProFile *pro() const { return m_file; }
    const ushort *tokPtr() const;

private:
    ProFile *m_file;
    int m_offset;
};

// Feature search roots; replaced, never changed, when they must be recomputed.
class DUvevFeatureRoots : public QSharedData
{
public:
    QStringList rootPaths;
    // Results of earlier lookups, keyed by a pair of strings; they go with the roots when the
    // roots are replaced.
    QHash<std::pair<QString, QString>, QString> lookupCache;
};

class DUvevEvaluator;

// Identifies one prepared base environment.
class DUvevBaseKey
{
public:
    // Selects one entry of the globals' base-environment table; qHash and operator== use all three
    // fields.
    DUvevBaseKey(const QString &buildRoot, const QString &stashFile, bool hostBuild)
        : buildRoot(buildRoot), stashFile(stashFile), hostBuild(hostBuild) {}

    QString buildRoot;
    QString stashFile;
    bool hostBuild;
};

size_t qHash(const DUvevBaseKey &key);
bool operator==(const DUvevBaseKey &one, const DUvevBaseKey &two);

// Holds the evaluator built for one key and deletes it in its destructor; copying and moving are
// disabled so no second object can delete it again.
class DUvevBaseEnv
{
public:
    DUvevBaseEnv() = default;
    ~DUvevBaseEnv();
    Q_DISABLE_COPY_MOVE(DUvevBaseEnv)

    DUvevEvaluator *evaluator = nullptr;
};

class DUvevEvaluator
{
public:
    // EvalFalse and EvalTrue are condition outcomes; the higher values carry errors and control
    // flow up through blocks. visitProFile turns every non-error result of a file's block into
    // EvalTrue.
    enum EvalResult {
        EvalFalse = 0,
        EvalTrue = 1,
        EvalError = 2,
        EvalBreak = 3,
        EvalNext = 4,
        EvalReturn = 5
    };

    // LoadBoth is LoadBefore | LoadAfter, 1 | 2 = 3; LoadQuiet and LoadUnlisted are separate bits
    // that can be added to any of them.
    enum LoadFlag {
        LoadBare = 0,
        LoadBefore = 1,
        LoadAfter = 2,
        LoadBoth = 3,
        LoadQuiet = 0x10,
        LoadUnlisted = 0x20
    };
    Q_DECLARE_FLAGS(LoadFlags, LoadFlag)

    struct Location {
        ProFile *file = nullptr;
        ushort line = 0;
    };

    // How deep blocks, expansions and calls may nest before the evaluation
    // stops with an error instead of running out of stack.
    static constexpr int MaxNestingDepth = 1000;
    // How many values a numeric for() range may hold.
    static constexpr qint64 MaxRangeSize = 1000000;

    // Reads debugLevel from globals, fills the shared statics if no evaluator has yet, and pushes
    // the outermost scope.
    DUvevEvaluator(DUvevGlobals *globals, DUvevParser *parser, DUvevVfs *vfs,
                   DUvevHandler *handler);
    ~DUvevEvaluator();
    Q_DISABLE_COPY_MOVE(DUvevEvaluator)

    static void initStatics();
    // Called from initStatics during that first run.
    static void initFunctionStatics();
    // Filled once, by the first evaluator of the process; read-only afterwards.
    static DUvevInternal::DUvevStatics sharedStatics;

    // Variable lookup
    ProVariableMap *findValues(const ProKey &variableName, ProVariableMap::iterator *it);
    ProStringList values(const ProKey &variableName) const;
    ProString first(const ProKey &variableName) const;
    // The entry lives in the innermost scope and is copied there from an outer scope if needed.
    ProStringList &valuesRef(const ProKey &variableName);
    ProKey map(const ProKey &variableName);
    // regex enables the * and ? wildcards, matched without regard to case.
    bool isActiveConfig(QStringView config, bool regex = false);

    // The innermost file being visited, or null; the next three derive from it.
    ProFile *currentProFile() const;
    int currentFileId() const;
    QString currentFileName() const;
    QString currentDirectory() const;

    // Output
    void message(int type, const QString &msg) const;
    void evalError(const QString &msg) const
    { message(DUvevParserHandler::EvalError, msg); }
    // The implicit this counts as argument 1, so the format string is argument 3 and the variadic
    // arguments start at 4.
    void debugMsgInternal(int level, const char *fmt, ...) const Q_ATTRIBUTE_FORMAT_PRINTF(3, 4);
    void traceMsgInternal(const char *fmt, ...) const Q_ATTRIBUTE_FORMAT_PRINTF(2, 3);
    static QString formatValue(const ProString &val, bool forceQuote = false);
    static QString formatValueList(const ProStringList &vals, bool commas = false);
    static QString formatValueListList(const QList<ProStringList> &vals);
    static QString quoteValue(const ProString &val);

    // Takes the pointer by reference and leaves it just past the skipped expression.
    void skipExpression(const ushort *&tokPtr);

    // Statement execution
    EvalResult visitProBlock(ProFile *pro, const ushort *tokPtr);
    EvalResult visitProBlock(const ushort *tokPtr);
    EvalResult evaluateExpression(const ushort *&tokPtr, ProStringList *ret, bool joined);
    EvalResult expandVariableReferences(const ushort *&tokPtr, int sizeHint, ProStringList *ret,
                                        bool joined);
    ProStringList split_value_list(QStringView vals, int source = 0);
    EvalResult visitProVariable(ushort tok, const ProStringList &curr, const ushort *&tokPtr);
    EvalResult visitProLoop(const ProKey &variable, const ushort *exprPtr,
                            const ushort *tokPtr);
    EvalResult evaluateConditional(QStringView cond, const QString &where, int line = -1);
    void evaluateCommand(const QString &cmds, const QString &where);
    EvalResult checkRequirements(const ProStringList &deps);

    // Functions
    void visitProFunctionDef(ushort tok, const ProKey &name, const ushort *tokPtr);
    EvalResult evaluateConditionalFunction(const ProKey &function, const ushort *&tokPtr);
    EvalResult evaluateExpandFunction(const ProKey &function, const ushort *&tokPtr,
                                      ProStringList *ret);
    EvalResult prepareFunctionArgs(const ushort *&tokPtr, QList<ProStringList> *ret);
    EvalResult evaluateFunction(const ProFunctionDef &func, const QList<ProStringList> &argumentsList,
                                ProStringList *ret);
    EvalResult evaluateBoolFunction(const ProFunctionDef &func,
                                    const QList<ProStringList> &argumentsList,
                                    const ProString &function);
    bool checkArgumentCount(const DUvevInternal::DUvevBuiltin &adef, const ProStringList &args);
    EvalResult evaluateBuiltinExpand(const DUvevInternal::DUvevBuiltin &adef,
                                     const ProKey &function, const ProStringList &args,
                                     ProStringList &ret);
    EvalResult evaluateBuiltinConditional(const DUvevInternal::DUvevBuiltin &adef,
                                          const ProKey &function, const ProStringList &args);
    // Bodies of the built-in test functions, one per domain: value tests;
    // scopes, evaluation and inclusion; output, commands and files.
    EvalResult evaluateValueTest(int id, const ProStringList &args);
    EvalResult evaluateScopeTest(int id, const ProStringList &args);
    EvalResult evaluateOutputTest(int id, const ProKey &function, const ProStringList &args);

    // --- Replace-function bodies, processes, file writing and JSON import ---
    EvalResult expandListFunction(int id, const ProKey &func, const ProStringList &args,
                                  ProStringList &ret);
    EvalResult expandTextFunction(int id, const ProKey &func, const ProStringList &args,
                                  ProStringList &ret);
    EvalResult expandFileFunction(int id, const ProKey &func, const ProStringList &args,
                                  ProStringList &ret);
    void expandDepends(int id, const ProStringList &args, ProStringList &ret);
    bool getMemberArgs(const ProKey &func, int srclen, const ProStringList &args, int *start,
                       int *end);
    void populateDeps(const ProStringList &deps, const ProString &prefix,
                      const ProStringList &suffixes, const ProString &priosfx,
                      QHash<ProKey, QSet<ProKey>> &dependencies,
                      QMap<ProKey, ProStringList> &dependees,
                      QMultiMap<int, ProString> &rootSet) const;
    QString filePathArg0(const ProStringList &args);
    QString filePathEnvArg0(const ProStringList &args);
    QString resolvePath(const QString &fileName) const;
    void runProcess(QProcess *proc, const QString &command) const;
    QByteArray getCommandOutput(const QString &command, int *exitCode) const;
    EvalResult writeFile(const QString &ctx, const QString &fn, QIODeviceBase::OpenMode mode,
                         DUvevVfs::VfsFlags flags, const QString &contents);
    EvalResult parseJsonInto(const QByteArray &json, const QString &into, ProVariableMap *value);

    // Project set-up
    EvalResult visitProFile(ProFile *pro, DUvevHandler::EvalFileType type, LoadFlags flags);
    void setTemplate();
    void loadDefaults();
    ProString propertyValue(const ProKey &name) const;

    // ---- Project set-up, file inclusion, features and cache() ----
    bool prepareProject(const QString &inDir);
    bool loadSpec();
    bool loadSpecInternal();
    void updateMkspecPaths();
    void initFrom(const DUvevEvaluator *base);
    void setupProject();
    void applyExtraConfigs();
    EvalResult evaluateFile(const QString &fileName, DUvevHandler::EvalFileType type,
                            LoadFlags flags);
    EvalResult evaluateFileChecked(const QString &fileName, DUvevHandler::EvalFileType type,
                                   LoadFlags flags);
    EvalResult evaluateFileInto(const QString &fileName, ProVariableMap *values, LoadFlags flags);
    EvalResult evaluateFeatureFile(const QString &fileName, bool silent = false);
    void updateFeaturePaths();
    EvalResult evaluateConfigFeatures();
    EvalResult testFunc_cache(const ProStringList &args);

    DUvevEvaluator *caller = nullptr;
    // Copied from globals at construction; see the debugMsg and traceMsg macros.
    int debugLevel = 0;
    // Saved on locationStack when a file is visited and restored when it is left.
    Location currentLocation;
    QList<Location> locationStack;
    // Files under visit, innermost last; PWD tracks the directory of the last one.
    QList<ProFile *> fileStack;
    // Copied into the outermost scope on every LoadBefore visit, after the early commands.
    ProVariableMap extraVariables;
    ProStringList extraConfigs;
    QString outputDirectory;
    int listCounter = 0;
    int scratchToggle = 0;
    // Set by loadDefaults so that later visits without LoadBefore do not append the defaults a
    // second time.
    bool defaultsLoaded = false;
    // Part of the base key and the answer to the host_build config word.
    bool hostBuild = false;
    QString specDirectory;
    // Counts as an active config word in isActiveConfig.
    QString specName;
    // These six paths are handed to a newly built base evaluator before it loads its spec;
    // buildRoot and stashFile also form its key.
    QString superCacheFile;
    QString confFile;
    QString cacheFile;
    QString stashFile;
    QString sourceRoot;
    QString buildRoot;
    QStringList cacheDuvevPath;
    QStringList cacheDuvevFeatures;
    // Published as the DUVEV_MKSPECS property.
    QStringList mkspecPaths;
    QExplicitlySharedDataPointer<DUvevFeatureRoots> featureRoots;
    ProString dirSeparator;
    QHash<ProKey, ProFunctionDef> testFunctionDefs;
    QHash<ProKey, ProFunctionDef> replaceFunctionDefs;
    ProStringList returnValue;
    // front is the outermost scope, back the innermost. A std::list keeps each scope at a fixed
    // address while others are pushed or popped, so the pointers findValues returns stay valid.
    std::list<ProVariableMap> scopeStack;
    QString scratch1;
    QString scratch2;
    // Used in turn by nextScratch.
    QString alternatingScratch[2];
    DUvevGlobals *globals;
    DUvevParser *parser;
    DUvevHandler *handler;
    DUvevVfs *vfs;

private:
    // Alternates between the two buffers, so a result survives the next call: with the toggle at 0
    // it returns buffer 1, then buffer 0.
    QString &nextScratch()
    {
        scratchToggle ^= 1;
        return alternatingScratch[scratchToggle];
    }
    // Guards the recursion of blocks and expansions; see MaxNestingDepth.
    bool enterNesting();
    void leaveNesting() { --m_nestingDepth; }
    EvalResult visitProBlockBody(const ushort *tokPtr);
    EvalResult evaluateExpressionBody(const ushort *&tokPtr, ProStringList *ret, bool joined);
    EvalResult visitProReplace(const ProKey &varName, const ushort *&tokPtr, int sizeHint);
    // The part of visitProFile after a project's own block.
    EvalResult visitClosingPhase();

    // Current nesting, lowered by leaveNesting and compared against MaxNestingDepth.
    int m_nestingDepth = 0;
};

// Lets flags be combined with |, as in LoadBefore | LoadQuiet, into a LoadFlags value.
Q_DECLARE_OPERATORS_FOR_FLAGS(DUvevEvaluator::LoadFlags)
