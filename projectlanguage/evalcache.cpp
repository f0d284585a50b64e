// cache(): remembers a variable in the base environments of this run and in
// one of the build tree's cache files (.duvev.cache, .duvev.super or
// .duvev.stash) for later runs.
#include "evaluator.h"
#include "evaluator_p.h"

#include "globals.h"
#include "vfs.h"

#include <QtCore/qdir.h>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace DUvevInternal;

namespace {

// Which file the statement is appended to.
enum class CacheTarget { Cache, Super, Stash };
// How the source values combine with the current value: they replace it, are appended to it, or
// each of them is removed from it.
enum class CacheMode { Set, Add, Sub };

// The statement appended for one call: one value on the line, several on
// continuation lines of their own.
QString cacheStatement(const ProKey &var, CacheMode mode, const ProStringList &values)
{
    if (var.isEmpty())
        return QString();
    QString text = var.toQString();
    switch (mode) {
    case CacheMode::Set:
        text += " ="_L1;
        break;
    case CacheMode::Add:
        text += " +="_L1;
        break;
    case CacheMode::Sub:
        text += " -="_L1;
        break;
    }
    // One value gives "V = a\n"; two give "V = \\\n    a \\\n    b\n", each on a continuation
    // line; an empty list gives "V =\n".
    if (values.size() == 1) {
        text += u' ' + DUvevEvaluator::quoteValue(values.first());
    } else {
        for (const ProString &value : values)
            text += " \\\n    "_L1 + DUvevEvaluator::quoteValue(value);
    }
    text += u'\n';
    return text;
}

// Order-sensitive comparison of the texts alone; the same words in another order count as
// different.
bool sameTexts(const ProStringList &one, const ProStringList &two)
{
    if (one.size() != two.size())
        return false;
    for (qsizetype i = 0; i < one.size(); ++i) {
        if (one.at(i).toQStringView() != two.at(i).toQStringView())
            return false;
    }
    return true;
}

// Flushed at once so the message is not held back in the stdout buffer behind later output.
void announce(const char *what, const QString &path)
{
    fprintf(stdout, "Info: creating %s file %s\n", what,
            qPrintable(QDir::toNativeSeparators(path)));
    fflush(stdout);
}

} // namespace

// Args are the variable name, an optional word list of flags and an optional source variable whose
// values are used in place of the variable's own. The change is first applied to each base
// environment's evaluator; then, unless the call is transient or nothing changed, one statement is
// appended to the chosen file.
DUvevEvaluator::EvalResult DUvevEvaluator::testFunc_cache(const ProStringList &args)
{
    CacheTarget target = CacheTarget::Cache;
    CacheMode mode = CacheMode::Set;
    bool persist = true;
    ProKey srcvar;
    // With fewer than two args the defaults stand: set mode, the plain cache file, persisted.
    if (args.size() >= 2) {
        const ProStringList words = split_value_list(args.at(1).toQStringView());
        for (const ProString &word : words) {
            if (word == "transient"_L1)
                persist = false;
            else if (word == "super"_L1)
                target = CacheTarget::Super;
            else if (word == "stash"_L1)
                target = CacheTarget::Stash;
            else if (word == "set"_L1)
                mode = CacheMode::Set;
            else if (word == "add"_L1)
                mode = CacheMode::Add;
            else if (word == "sub"_L1)
                mode = CacheMode::Sub;
            else {
                evalError(u"cache(): invalid flag %1."_s.arg(word.toQString()));
                return EvalFalse;
            }
        }
        if (args.size() >= 3) {
            srcvar = argumentKey(args.at(2));
        } else if (mode != CacheMode::Set) {
            evalError(u"cache(): modes other than 'set' require a source variable."_s);
            return EvalFalse;
        }
    }

    // With no name the base environments are left alone and text stays empty, so only the file is
    // chosen and appended with nothing.
    const ProKey var(args.isEmpty() ? QString() : args.first().toQString());
    QString text;
    if (!var.isEmpty()) {
        if (srcvar.isEmpty())
            srcvar = var;
        ProVariableMap::iterator srcIt;
        if (!findValues(srcvar, &srcIt)) {
            evalError(u"Variable %1 is not defined."_s.arg(srcvar.toQString()));
            return EvalFalse;
        }
        const ProStringList source = *srcIt;

        bool changed = false;
        // One base environment per value of the host-build flag; a missing one, or one without an
        // evaluator, is skipped.
        for (const bool flag : { false, true }) {
            DUvevBaseEnv *env = globals->baseEnvironments.value(
                    DUvevBaseKey(buildRoot, stashFile, flag));
            if (!env || !env->evaluator)
                continue;
            DUvevEvaluator *base = env->evaluator;
            const ProStringList oldValues = base->values(var);
            ProStringList newValues;
            switch (mode) {
            case CacheMode::Set:
                newValues = source;
                break;
            case CacheMode::Add:
                newValues = oldValues + source;
                break;
            case CacheMode::Sub:
                newValues = oldValues;
                newValues.removeEach(source);
                break;
            }
            // An environment already holding the result neither counts as a change nor is written.
            if (sameTexts(oldValues, newValues))
                continue;
            changed = true;
            // For a stash target without a stash file the change still counts, so the file is
            // written, but the base value is left as it was.
            if (target == CacheTarget::Stash && stashFile.isEmpty())
                continue;
            base->valuesRef(var) = newValues;
            // Only the super cache feeds the search paths: a new DUVEVPATH refreshes both mkspec
            // and feature paths, a new DUVEVFEATURES only the feature paths.
            if (target != CacheTarget::Super)
                continue;
            if (var == "DUVEVPATH"_L1) {
                base->cacheDuvevPath = newValues.toQStringList();
                base->updateMkspecPaths();
                base->updateFeaturePaths();
            } else if (var == "DUVEVFEATURES"_L1) {
                base->cacheDuvevFeatures = newValues.toQStringList();
                base->updateFeaturePaths();
            } else {
                continue;
            }
            // When the environment matches this evaluator's own host-build flag, its refreshed
            // feature roots are taken over so later lookups here see them.
            if (flag == hostBuild)
                featureRoots = base->featureRoots;
        }
        if (!persist || !changed)
            return EvalTrue;
        // The statement records the source values and the mode, not the merged result, so the file
        // holds the operation rather than its outcome.
        text = cacheStatement(var, mode, source);
    }

    // A project without an output directory has no build tree to hold the
    // file; "" + "/.duvev.cache" would name a file at the file-system root.
    const auto fileBesideOutput = [this](const char *name, QString *path) {
        if (outputDirectory.isEmpty()) {
            evalError(u"cache(): the project has no output directory to hold %1."_s
                              .arg(QLatin1StringView(name)));
            return false;
        }
        *path = QDir::cleanPath(outputDirectory + u'/' + QLatin1StringView(name));
        return true;
    };

    // The cache and super cache files are chosen once per evaluator; the
    // first call that needs one announces it.
    const auto chooseOnce = [&](QString *file, const char *name, const char *what,
                                const char *recordName) {
        // A file already chosen is reused without a second announcement.
        if (!file->isEmpty())
            return true;
        if (!fileBesideOutput(name, file))
            return false;
        announce(what, *file);
        // The chosen path is also appended to the named variable of this evaluator.
        valuesRef(ProKey(recordName)) << ProString(*file);
        return true;
    };

    QString fn;
    switch (target) {
    case CacheTarget::Super:
        if (!chooseOnce(&superCacheFile, ".duvev.super", "super cache", "_DUVEV_SUPER_CACHE_"))
            return EvalFalse;
        fn = superCacheFile;
        break;
    case CacheTarget::Cache:
        if (!chooseOnce(&cacheFile, ".duvev.cache", "cache", "_DUVEV_CACHE_"))
            return EvalFalse;
        fn = cacheFile;
        break;
    case CacheTarget::Stash:
        // The stash path is not kept: without a stash file each call derives it again, and it is
        // announced and recorded only while the file does not yet exist.
        fn = stashFile;
        if (fn.isEmpty() && !fileBesideOutput(".duvev.stash", &fn))
            return EvalFalse;
        if (!vfs->exists(fn, {})) {
            announce("stash", fn);
            valuesRef(ProKey("_DUVEV_STASH_")) << ProString(fn);
        }
        break;
    }
    // Appends, so the file gathers one statement per persisted call.
    return writeFile(u"cache "_s, fn, QIODevice::Append, {}, text);
}
