// The evaluator object: construction, the shared statics, the scope stack and
// variable lookup, CONFIG matching, messages and traces.
#include "evaluator.h"
#include "evaluator_p.h"

#include "globals.h"
#include "profile.h"

#include <QtCore/qregularexpression.h>

#include <cstdarg>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace DUvevInternal;

// The one instance behind statics(); filled by initStatics.
DUvevStatics DUvevEvaluator::sharedStatics;

// Takes one reference on the file so the body stays readable while the definition lives; offset
// counts tokens from the start of the file's stream.
ProFunctionDef::ProFunctionDef(ProFile *file, int offset)
    : m_file(file), m_offset(offset)
{
    m_file->ref();
}

ProFunctionDef::ProFunctionDef(const ProFunctionDef &other)
    : m_file(other.m_file), m_offset(other.m_offset)
{
    m_file->ref();
}

// The source gives up its reference and is left with a null file, which the destructor skips.
ProFunctionDef::ProFunctionDef(ProFunctionDef &&other) noexcept
    : m_file(std::exchange(other.m_file, nullptr)), m_offset(other.m_offset)
{
}

ProFunctionDef::~ProFunctionDef()
{
    if (m_file)
        m_file->deref();
}

ProFunctionDef &ProFunctionDef::operator=(const ProFunctionDef &other)
{
    if (this != &other) {
        // The new file is referenced before the old one is released, so assigning a definition
        // that shares this file never drops its count to zero in between.
        other.m_file->ref();
        if (m_file)
            m_file->deref();
        m_file = other.m_file;
        m_offset = other.m_offset;
    }
    return *this;
}

ProFunctionDef &ProFunctionDef::operator=(ProFunctionDef &&other) noexcept
{
    // Swapping hands this definition's old file to the source, which releases it when it is
    // destroyed.
    std::swap(m_file, other.m_file);
    std::swap(m_offset, other.m_offset);
    return *this;
}

const ushort *ProFunctionDef::tokPtr() const
{
    // Requires a file: a moved-from definition has none.
    return m_file->tokPtr() + m_offset;
}

size_t qHash(const DUvevBaseKey &key)
{
    // Combines the same three fields that operator== compares, so equal keys hash alike.
    return qHash(key.buildRoot, 0) ^ qHash(key.stashFile, 0) ^ size_t(key.hostBuild);
}

bool operator==(const DUvevBaseKey &one, const DUvevBaseKey &two)
{
    return one.buildRoot == two.buildRoot && one.stashFile == two.stashFile
            && one.hostBuild == two.hostBuild;
}

DUvevBaseEnv::~DUvevBaseEnv()
{
    // The base environment owns its evaluator.
    delete evaluator;
}

void DUvevEvaluator::initStatics()
{
    DUvevStatics &s = sharedStatics;
    // A non-null separator marks the statics as filled, so every later evaluator returns here.
    if (!s.fieldSeparator.isNull())
        return;

    s.fieldSeparator = u" "_s;
    s.trueText = u"true"_s;
    s.falseText = u"false"_s;
    s.keyCONFIG = ProKey("CONFIG");
    s.keyARGS = ProKey("ARGS");
    s.keyARGC = ProKey("ARGC");
    s.dotText = u"."_s;
    s.dotDotText = u".."_s;
    s.everText = u"ever"_s;
    s.foreverText = u"forever"_s;
    s.hostBuildText = u"host_build"_s;
    s.keyTEMPLATE = ProKey("TEMPLATE");
    s.keyDUVEV_PLATFORM = ProKey("DUVEV_PLATFORM");
    s.keyDUVEV_DIR_SEP = ProKey("DUVEV_DIR_SEP");
    s.keyDUVEVSPEC = ProKey("DUVEVSPEC");
    s.keyREQUIRES = ProKey("REQUIRES");

    // Marks a variable as unset within one scope; lookups compare its storage, not its text.
    s.placeholderValue = ProStringList(ProString("_FAKE_"));

    initFunctionStatics();

    static constexpr struct {
        const char *oldName;
        const char *newName;
    } deprecated[] = {
        { "INTERFACES", "FORMS" },
        { "DUVEV_POST_BUILD", "DUVEV_POST_LINK" },
        { "TARGETDEPS", "POST_TARGETDEPS" },
        { "LIBPATH", "DUVEV_LIBDIR" },
        { "DUVEV_EXT_DUD", "DUVEV_EXT_CPP_DUD" },
        { "DUVEV_MOD_DUD", "DUVEV_H_MOD_DUD" },
        { "DUVEV_LFLAGS_SHAPP", "DUVEV_LFLAGS_APP" },
        { "PRECOMPH", "PRECOMPILED_HEADER" },
        { "PRECOMPCPP", "PRECOMPILED_SOURCE" },
        { "INCPATH", "INCLUDEPATH" },
        { "DUVEV_EXTRA_WIN_COMPILERS", "DUVEV_EXTRA_COMPILERS" },
        { "DUVEV_EXTRA_UNIX_COMPILERS", "DUVEV_EXTRA_COMPILERS" },
        { "DUVEV_EXTRA_WIN_TARGETS", "DUVEV_EXTRA_TARGETS" },
        { "DUVEV_EXTRA_UNIX_TARGETS", "DUVEV_EXTRA_TARGETS" },
        { "DUVEV_EXTRA_UNIX_INCLUDES", "DUVEV_EXTRA_INCLUDES" },
        { "DUVEV_EXTRA_UNIX_VARIABLES", "DUVEV_EXTRA_VARIABLES" },
        { "DUVEV_RPATH", "DUVEV_LFLAGS_RPATH" },
        { "DUVEV_FRAMEWORKDIR", "DUVEV_FRAMEWORKPATH" },
        { "DUVEV_FRAMEWORKDIR_FLAGS", "DUVEV_FRAMEWORKPATH_FLAGS" },
        { "IN_PWD", "PWD" },
        { "DEPLOYMENT", "INSTALLS" },
    };
    // Fails the build if a row is added or removed without the count being changed with it.
    static_assert(std::size(deprecated) == 21);
    s.deprecatedVariables.reserve(std::size(deprecated));
    // Old name to new name, read by map().
    for (const auto &d : deprecated)
        s.deprecatedVariables.insert(ProKey(d.oldName), ProKey(d.newName));
}

DUvevEvaluator::DUvevEvaluator(DUvevGlobals *globals, DUvevParser *parser, DUvevVfs *vfs,
                               DUvevHandler *handler)
    : debugLevel(globals->debugLevel), globals(globals), parser(parser), handler(handler),
      vfs(vfs)
{
    initStatics();
    // The outermost scope: lookups walk from the back of scopeStack toward this one and rely on it
    // existing.
    scopeStack.emplace_back();
}

DUvevEvaluator::~DUvevEvaluator() = default;

namespace {

// Also true for an empty name.
bool isDigitsOnly(const ProString &name)
{
    const QStringView view = name.toQStringView();
    for (QChar c : view) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// The unset marker is recognised by identity, never by its text.
bool isPlaceholder(const ProStringList &list)
{
    return list.constData() == statics().placeholderValue.constData();
}

} // namespace

// Walks the scopes innermost first and returns the scope holding the first match, with *rit set to
// it; *rit is left untouched on a null result. A placeholder match returns null and hides any
// outer definition.
ProVariableMap *DUvevEvaluator::findValues(const ProKey &variableName,
                                           ProVariableMap::iterator *rit)
{
    auto vmi = scopeStack.end();
    for (bool first = true;; first = false) {
        --vmi;
        const auto it = vmi->find(variableName);
        if (it != vmi->end()) {
            if (isPlaceholder(*it))
                return nullptr;
            *rit = it;
            return &*vmi;
        }
        if (vmi == scopeStack.begin())
            return nullptr;
        // Digit-only names are looked up in the innermost scope alone: with "1" set only in an
        // outer scope, the result is null.
        if (first && isDigitsOnly(variableName))
            return nullptr;
    }
}

// The same walk as findValues, returning a copy; empty scopes are skipped, and an unset, hidden or
// missing variable gives an empty list.
ProStringList DUvevEvaluator::values(const ProKey &variableName) const
{
    auto vmi = scopeStack.cend();
    for (bool first = true;; first = false) {
        --vmi;
        if (!vmi->isEmpty()) {
            const auto it = vmi->constFind(variableName);
            if (it != vmi->constEnd())
                return isPlaceholder(*it) ? ProStringList() : *it;
        }
        if (vmi == scopeStack.cbegin())
            return ProStringList();
        if (first && isDigitsOnly(variableName))
            return ProStringList();
    }
}

ProString DUvevEvaluator::first(const ProKey &variableName) const
{
    const ProStringList vals = values(variableName);
    return vals.isEmpty() ? ProString() : vals.first();
}

// Always returns an entry of the innermost scope, so writes never reach an outer one. An outer
// value is copied in first: with CONFIG = a outside, appending b inside leaves a b inside and a
// outside.
ProStringList &DUvevEvaluator::valuesRef(const ProKey &variableName)
{
    ProVariableMap &top = scopeStack.back();
    auto it = top.find(variableName);
    if (it != top.end()) {
        // A placeholder in the innermost scope becomes an empty list before the caller can write
        // through it.
        if (isPlaceholder(*it))
            *it = ProStringList();
        return *it;
    }
    if (!isDigitsOnly(variableName)) {
        auto vmi = scopeStack.cend();
        --vmi;
        while (vmi != scopeStack.cbegin()) {
            --vmi;
            if (vmi->isEmpty())
                continue;
            const auto cit = vmi->constFind(variableName);
            if (cit != vmi->constEnd()) {
                ProStringList &ret = top[variableName];
                // An outer placeholder yields an empty inner entry, which from then on hides the
                // outer scopes.
                if (!isPlaceholder(*cit))
                    ret = *cit;
                return ret;
            }
        }
    }
    // Not found, or a digit-only name: a new empty entry in the innermost scope.
    return top[variableName];
}

// A deprecated name is replaced by its successor with a warning on every use, so INCPATH becomes
// INCLUDEPATH; other names pass unchanged.
ProKey DUvevEvaluator::map(const ProKey &variableName)
{
    const auto it = statics().deprecatedVariables.constFind(variableName);
    if (it == statics().deprecatedVariables.constEnd())
        return variableName;
    message(DUvevParserHandler::EvalWarnDeprecated,
            u"Variable %1 is deprecated; use %2 instead."_s.arg(variableName.toQString(),
                                                                 it->toQString()));
    return *it;
}

bool DUvevEvaluator::isActiveConfig(QStringView config, bool regex)
{
    // The three fixed words win over the spec name and CONFIG: "false" is inactive even when
    // CONFIG contains it.
    if (config == statics().trueText)
        return true;
    if (config == statics().falseText)
        return false;
    if (config == statics().hostBuildText)
        return hostBuild;

    // Wildcards count only when regex is set; the match ignores case, so "debug*" matches a CONFIG
    // value "DEBUG_x".
    if (regex && !config.isEmpty() && (config.contains(u'*') || config.contains(u'?'))) {
        const QRegularExpression re(QRegularExpression::fromWildcard(
                config, Qt::CaseInsensitive, QRegularExpression::DefaultWildcardConversion));
        if (re.match(specName).hasMatch())
            return true;
        const ProStringList configs = values(statics().keyCONFIG);
        for (const ProString &configValue : configs) {
            if (re.match(configValue.toQString(nextScratch())).hasMatch())
                return true;
        }
        return false;
    }

    // Without wildcards the comparison is exact and case-sensitive.
    if (config == specName)
        return true;
    return values(statics().keyCONFIG).contains(config, Qt::CaseSensitive);
}

ProFile *DUvevEvaluator::currentProFile() const
{
    // Null outside any file; the three helpers below then give 0 or an empty string.
    return fileStack.isEmpty() ? nullptr : fileStack.last();
}

int DUvevEvaluator::currentFileId() const
{
    const ProFile *pro = currentProFile();
    return pro ? pro->id() : 0;
}

QString DUvevEvaluator::currentFileName() const
{
    const ProFile *pro = currentProFile();
    return pro ? pro->fileName() : QString();
}

QString DUvevEvaluator::currentDirectory() const
{
    const ProFile *pro = currentProFile();
    return pro ? pro->directory() : QString();
}

void DUvevEvaluator::message(int type, const QString &msg) const
{
    if (!currentLocation.line || !currentLocation.file) {
        handler->message(type, msg, QString(), 0);
        return;
    }
    // The line field's maximum, 0xffff, is reported as -1.
    const int line = currentLocation.line == 0xffff ? -1 : currentLocation.line;
    handler->message(type, msg, currentLocation.file->fileName(), line);
}

void DUvevEvaluator::debugMsgInternal(int level, const char *fmt, ...) const
{
    // Only levels up to debugLevel are printed; traceMsgInternal has no such check and relies on
    // the traceMsg macro.
    if (level > debugLevel)
        return;
    fprintf(stderr, "DEBUG %d: ", level);
    va_list ap;
    va_start(ap, fmt);
    vfprintf(stderr, fmt, ap);
    va_end(ap);
    fputc('\n', stderr);
}

void DUvevEvaluator::traceMsgInternal(const char *fmt, ...) const
{
    // Prefixes "file:line:" when both are known, "file:" when the line is 0, and only "DEBUG 1: "
    // without a file.
    const ProFile *pro = currentLocation.file;
    if (!pro) {
        fputs("DEBUG 1: ", stderr);
    } else {
        const QByteArray name = pro->fileName().toLocal8Bit();
        if (currentLocation.line) {
            const int line = currentLocation.line == 0xffff ? -1 : currentLocation.line;
            fprintf(stderr, "DEBUG 1: %s:%d: ", name.constData(), line);
        } else {
            fprintf(stderr, "DEBUG 1: %s: ", name.constData());
        }
    }
    va_list ap;
    va_start(ap, fmt);
    vfprintf(stderr, fmt, ap);
    va_end(ap);
    fputc('\n', stderr);
}

// Renders a value on one line: tab, newline and carriage return become \t, \n and \r, other
// control characters \xNN, and quotes and backslashes get a backslash. The result is wrapped in
// double quotes when forced, empty or containing a space, so a b comes out quoted and an empty
// value as two quote marks.
QString DUvevEvaluator::formatValue(const ProString &val, bool forceQuote)
{
    static const char hexDigits[] = "0123456789abcdef";
    QString ret;
    ret.reserve(val.size() + 2);
    bool quote = forceQuote;
    for (QChar c : val.toQStringView()) {
        const ushort u = c.unicode();
        if (u < 32) {
            if (u == '\t') {
                ret += "\\t"_L1;
            } else if (u == '\n') {
                ret += "\\n"_L1;
            } else if (u == '\r') {
                ret += "\\r"_L1;
            } else {
                ret += "\\x"_L1;
                // u is below 32 here, so u >> 4 is 0 or 1: 0x1b gives \x1b.
                ret += QLatin1Char(hexDigits[u >> 4]);
                ret += QLatin1Char(hexDigits[u & 15]);
            }
        } else if (u == '"' || u == '\'' || u == '\\') {
            ret += u'\\';
            ret += c;
        } else {
            if (u == ' ')
                quote = true;
            ret += c;
        }
    }
    if (quote || val.isEmpty())
        return u'"' + ret + u'"';
    return ret;
}

// Separates with ", " when commas is set, otherwise with one space; an empty list gives an empty
// string.
QString DUvevEvaluator::formatValueList(const ProStringList &vals, bool commas)
{
    QString ret;
    for (const ProString &str : vals) {
        if (!ret.isEmpty())
            ret += commas ? ", "_L1 : " "_L1;
        ret += formatValue(str);
    }
    return ret;
}

// Joins the lists with ", ": the lists a b, (empty) and c give "a b, , c".
QString DUvevEvaluator::formatValueListList(const QList<ProStringList> &lists)
{
    QString ret;
    for (qsizetype i = 0; i < lists.size(); ++i) {
        // An empty list still takes its place between the separators.
        if (i)
            ret += ", "_L1;
        ret += formatValueList(lists.at(i));
    }
    return ret;
}

// Moves pTokPtr past one expression without evaluating it, updating currentLocation.line on the
// way. It stops after a value terminator at depth 0, or after a function terminator at depth 0,
// which ends an enclosing call; argument separators never stop it.
void DUvevEvaluator::skipExpression(const ushort *&pTokPtr)
{
    // Iterative, so that deeply nested calls cannot exhaust the stack: depth
    // counts the calls whose terminator is still ahead.
    const ushort *tokPtr = pTokPtr;
    int depth = 0;
    for (;;) {
        const ushort tok = *tokPtr++;
        switch (tok) {
        case TokLine:
            currentLocation.line = *tokPtr++;
            break;
        case TokValueTerminator:
            if (!depth) {
                pTokPtr = tokPtr;
                return;
            }
            break;
        case TokFuncTerminator:
            if (!depth--) {
                pTokPtr = tokPtr;
                return;
            }
            break;
        case TokArgSeparator:
            break;
        default:
            switch (tok & TokMask) {
            case TokLiteral:
            case TokEnvVar:
                // A literal stores its length and then its characters: length 3 skips 4 words.
                tokPtr += 1 + *tokPtr;
                break;
            case TokHashLiteral:
            case TokVariable:
            case TokProperty:
                // These tokens carry two words before the length, so length 3 skips 6 words.
                tokPtr += 3 + tokPtr[2];
                break;
            case TokFuncName:
                tokPtr += 3 + tokPtr[2];
                // The call's own terminator brings depth back down.
                ++depth;
                break;
            default:
                break;
            }
        }
    }
}
