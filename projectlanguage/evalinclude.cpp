// Files the evaluator reads besides the project itself: files run in place or
// in a separate evaluator, circular inclusion, and features found along the
// feature roots and loaded once.
#include "evaluator.h"
#include "evaluator_p.h"

#include "globals.h"
#include "ioutils.h"
#include "parser.h"
#include "profile.h"

#include <QtCore/qdir.h>
#include <QtCore/qset.h>

using namespace Qt::StringLiterals;
using namespace DUvevInternal;

namespace {

// A function-local static, so the key is built once, on first use.
const ProKey &includedFilesKey()
{
    static const ProKey key("DUVEV_INTERNAL_INCLUDED_FILES");
    return key;
}

} // namespace

// Parses the file, using the parser's cache, and runs it in this evaluator's own scopes. A file
// that cannot be parsed gives false, with a complaint unless LoadQuiet is set. On success, and
// unless LoadUnlisted is set, the file name is recorded once.
DUvevEvaluator::EvalResult DUvevEvaluator::evaluateFile(const QString &fileName,
                                                        DUvevHandler::EvalFileType type,
                                                        LoadFlags flags)
{
    DUvevParser::ParseFlags parseFlags = DUvevParser::ParseCached;
    if (!(flags & LoadQuiet))
        parseFlags |= DUvevParser::ParseComplainMissing;
    ProFile *pro = parser->parsedProFile(fileName, parseFlags);
    if (!pro)
        return EvalFalse;

    locationStack.push_back(currentLocation);
    const EvalResult ret = visitProFile(pro, type, flags);
    currentLocation = locationStack.takeLast();
    // Releases the parsed file once the visit is over; the location has already been restored.
    pro->deref();

    if (ret == EvalTrue && !(flags & LoadUnlisted)) {
        // front() is the outermost scope, so the record outlives any function scope that is active
        // during the include.
        ProStringList &included = scopeStack.front()[includedFilesKey()];
        if (!included.contains(fileName))
            included << ProString(fileName);
    }
    return ret;
}

// Rejects a file that this evaluator, or any evaluator up its caller chain, is still evaluating.
// evaluateFileInto sets that chain, so a file loaded into a separate evaluator still counts. An
// empty name gives false with no message.
DUvevEvaluator::EvalResult DUvevEvaluator::evaluateFileChecked(const QString &fileName,
                                                               DUvevHandler::EvalFileType type,
                                                               LoadFlags flags)
{
    if (fileName.isEmpty())
        return EvalFalse;
    for (const DUvevEvaluator *ref = this; ref; ref = ref->caller) {
        for (const ProFile *pf : ref->fileStack) {
            if (pf->fileName() == fileName) {
                evalError(u"Circular inclusion of %1."_s.arg(fileName));
                return EvalFalse;
            }
        }
    }
    return evaluateFile(fileName, type, flags);
}

// Runs the file in a separate evaluator that shares globals, parser, vfs and handler, then copies
// out only that evaluator's current scope. Function definitions made there stay behind. Any
// included-file records it made are merged into this evaluator's list without duplicates.
DUvevEvaluator::EvalResult DUvevEvaluator::evaluateFileInto(const QString &fileName,
                                                            ProVariableMap *values,
                                                            LoadFlags flags)
{
    DUvevEvaluator visitor(globals, parser, vfs, handler);
    visitor.caller = this;
    visitor.outputDirectory = outputDirectory;
    // Shares this evaluator's feature roots, including their lookup cache, so the child does not
    // rebuild them.
    visitor.featureRoots = featureRoots;
    const EvalResult ret = visitor.evaluateFileChecked(fileName, DUvevHandler::KindAuxiliary, flags);
    if (ret != EvalTrue)
        return ret;

    *values = visitor.scopeStack.back();
    ProStringList &included = scopeStack.front()[includedFilesKey()];
    for (const ProString &file : values->value(includedFilesKey())) {
        if (!included.contains(file))
            included << file;
    }
    return EvalTrue;
}

// Locates a feature file, adding ".prf" when it is missing (so "qt" becomes "qt.prf"), and
// evaluates it at most once per evaluator. A feature that is not found gives false, with an error
// unless silent is set.
DUvevEvaluator::EvalResult DUvevEvaluator::evaluateFeatureFile(const QString &fileName, bool silent)
{
    QString fn = fileName;
    if (!fn.endsWith(".prf"_L1))
        fn += ".prf"_L1;

    if (!featureRoots)
        updateFeaturePaths();

    // If the current file has the feature's own name, the search starts after the root holding the
    // current file. This lets a feature load a same-named one further down the list. For example,
    // with roots [A/, B/] and current file A/qt.prf, loading qt searches only B/. In any other
    // case the search starts at the first root.
    QString currFn = currentFileName();
    if (IoUtils::fileName(currFn) != IoUtils::fileName(fn))
        currFn.clear();

    // Results are cached per (feature, current file) pair. A null slot means no search has been
    // done yet.
    QString &slot = featureRoots->lookupCache[{ fn, currFn }];
    if (slot.isNull()) {
        const QStringList &roots = featureRoots->rootPaths;
        qsizetype start = 0;
        if (!currFn.isEmpty()) {
            const QStringView currDir = IoUtils::pathName(currFn);
            for (qsizetype i = 0; i < roots.size(); ++i) {
                if (roots.at(i) == currDir) {
                    start = i + 1;
                    break;
                }
            }
        }
        // An empty but non-null string, so a failed search is cached as well and is not repeated.
        QString found = ""_L1;
        for (qsizetype i = start; i < roots.size(); ++i) {
            const QString candidate = roots.at(i) + fn;
            if (IoUtils::exists(candidate)) {
                found = candidate;
                break;
            }
        }
        slot = found;
    }
    fn = slot;

    if (fn.isEmpty()) {
        if (!silent)
            evalError(u"Cannot find feature %1"_s.arg(fileName));
        return EvalFalse;
    }

    static const ProKey includedFeaturesKey("DUVEV_INTERNAL_INCLUDED_FEATURES");
    // Stored as an ordinary variable, so a repeated load returns true without running the file
    // again.
    ProStringList &loaded = valuesRef(includedFeaturesKey);
    if (loaded.contains(fn)) {
        if (!silent)
            message(DUvevParserHandler::EvalWarnLanguage,
                    u"Feature %1 already included"_s.arg(fileName));
        return EvalTrue;
    }
    // Recorded before the file is evaluated, so a feature that loads itself is caught as already
    // included.
    loaded << ProString(fn);
    return evaluateFile(fn, DUvevHandler::KindFeature, LoadBare);
}

// Builds the ordered feature search list. First come the DUVEVFEATURES environment value, the
// cache files' DUVEVFEATURES, the property of that name and the spec's features directory. Then,
// for each base, every platform subdirectory comes before the plain features directory; for
// example /b/mkspecs gives /b/mkspecs/features/unix/ and then /b/mkspecs/features/. Every entry
// gets a trailing '/'. Duplicates are removed, keeping the first, and directories that do not
// exist are dropped.
void DUvevEvaluator::updateFeaturePaths()
{
    static const auto mkspecs = "/mkspecs"_L1;
    static const auto features = "/features/"_L1;
    const auto property = [this](const char *name) {
        return globals->propertyTable.value(ProKey(name)).toQString();
    };

    QStringList roots = globals->getPathListEnv(u"DUVEVFEATURES"_s);
    roots += cacheDuvevFeatures;
    roots += globals->splitPathList(property("DUVEVFEATURES"));

    QStringList bases;
    if (!buildRoot.isEmpty())
        bases << buildRoot + mkspecs << buildRoot;
    if (!sourceRoot.isEmpty())
        bases << sourceRoot + mkspecs << sourceRoot;
    for (const QString &dir : globals->getPathListEnv(u"DUVEVPATH"_s))
        bases << dir + mkspecs;
    for (const QString &dir : std::as_const(cacheDuvevPath))
        bases << dir + mkspecs;

    if (!specDirectory.isEmpty()) {
        roots << specDirectory + features;
        // Looks for the mkspecs directory that holds the spec; a relative spec
        // directory is walked as an absolute one, so the walk always ends.
        QString dir = QDir(specDirectory).absolutePath();
        while (stepUpDirectory(&dir)) {
            if (dir.endsWith(mkspecs)) {
                if (IoUtils::exists(dir + features))
                    bases << dir;
                break;
            }
        }
    }
    bases << property("QT_HOST_DATA/get") + mkspecs << property("QT_HOST_DATA/src") + mkspecs;

    for (const QString &base : std::as_const(bases)) {
        for (const ProString &platform : values(statics().keyDUVEV_PLATFORM))
            roots << base + features + platform.toQString() + u'/';
        roots << base + features;
    }
    for (QString &root : roots) {
        if (!root.endsWith(u'/'))
            root += u'/';
    }
    roots.removeDuplicates();

    // A new roots object, so its lookup cache starts empty.
    auto *newRoots = new DUvevFeatureRoots;
    for (const QString &root : std::as_const(roots)) {
        if (IoUtils::exists(root))
            newRoots->rootPaths << root;
    }
    featureRoots = newRoots;
}

// Loads one feature for each CONFIG value, scanning from the last value and lower-casing each
// name. A name is tried at most once per call, even if no feature was found for it. After each
// successful load, CONFIG is read again and scanned from its end. For example, with CONFIG = [a,
// b], if b adds c, the next pass tries c and then a. The loop ends when a full pass loads nothing.
DUvevEvaluator::EvalResult DUvevEvaluator::evaluateConfigFeatures()
{
    QSet<QString> processed;
    for (;;) {
        bool loadedOne = false;
        const ProStringList configs = values(statics().keyCONFIG);
        for (qsizetype i = configs.size() - 1; i >= 0; --i) {
            const QString config = configs.at(i).toQString().toLower();
            if (processed.contains(config))
                continue;
            processed.insert(config);
            const EvalResult ret = evaluateFeatureFile(config, true);
            if (ret == EvalError)
                return EvalError;
            if (ret == EvalTrue) {
                // The feature may have changed CONFIG: start over.
                loadedOne = true;
                break;
            }
        }
        if (!loadedOne)
            return EvalTrue;
    }
}
