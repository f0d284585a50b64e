// Project set-up: where a project's cache files are, the base environment
// (spec plus cache files, read once per build root, stash file and host-build
// flag) that every project evaluator starts from, and the project variables.
#include "evaluator.h"
#include "evaluator_p.h"

#include "globals.h"
#include "ioutils.h"
#include "profile.h"
#include "vfs.h"

#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>

using namespace Qt::StringLiterals;
using namespace DUvevInternal;

// Replaces dir with its parent and returns true. It returns false, leaving dir unchanged, for an
// empty path, the root, or when the parent is the path itself or "." (a bare relative name). For
// example, "/a/b" becomes "/a", while "b" gives false.
bool DUvevInternal::stepUpDirectory(QString *dir)
{
    const QFileInfo info(*dir);
    if (dir->isEmpty() || info.isRoot())
        return false;
    const QString parent = info.path();
    if (parent == *dir || parent == "."_L1)
        return false;
    *dir = parent;
    return true;
}

bool DUvevEvaluator::prepareProject(const QString &inDir)
{
    // Without an output directory there is no build tree to search: every
    // walk would start at "" and end up naming files at the file-system root.
    if (outputDirectory.isEmpty() && globals->cacheFile.isEmpty())
        return true;

    // The path when the VFS has it, otherwise a null string; callers test the result with
    // isEmpty().
    const auto existing = [this](const QString &path) {
        return vfs->exists(path, {}) ? path : QString();
    };

    QString superDir;
    if (globals->searchCacheFiles) {
        QString conffile;
        QString cachefile;
        bool found = false;
        // An explicit cache file fixes the build root to its directory and skips the search.
        // conffile stays empty, so confFile is cleared below.
        if (!globals->cacheFile.isEmpty()) {
            cachefile = globals->cacheFile;
            buildRoot = QFileInfo(cachefile).path();
            found = true;
        } else {
            // Walks up from the output directory looking for .duvev.super. superDir ends up as the
            // directory where it was found, or empty.
            superDir = outputDirectory;
            for (;;) {
                const QString superfile = superDir + "/.duvev.super"_L1;
                if (vfs->exists(superfile, {})) {
                    superCacheFile = QDir::cleanPath(superfile);
                    break;
                }
                if (!stepUpDirectory(&superDir)) {
                    superDir.clear();
                    break;
                }
            }

            // Walks the source and build directories up one level at a time, together, and stops
            // at the first level with .duvev.conf in the source tree or .duvev.cache in the build
            // tree. The walk never goes above the super-cache directory. For example, inDir
            // /src/app with output /build/app and /build/.duvev.cache present gives buildRoot
            // /build and sourceRoot /src.
            QString sourceDir = inDir;
            QString buildDir = outputDirectory;
            for (;;) {
                conffile = existing(sourceDir + "/.duvev.conf"_L1);
                cachefile = existing(buildDir + "/.duvev.cache"_L1);
                if (!conffile.isEmpty() || !cachefile.isEmpty()) {
                    if (buildDir != sourceDir)
                        sourceRoot = sourceDir;
                    buildRoot = buildDir;
                    found = true;
                    break;
                }
                if (buildDir == superDir)
                    break;
                QString sourceUp = sourceDir;
                QString buildUp = buildDir;
                if (!stepUpDirectory(&sourceUp) || !stepUpDirectory(&buildUp))
                    break;
                sourceDir = sourceUp;
                buildDir = buildUp;
            }
        }
        // When nothing was found, confFile and cacheFile keep whatever they held before.
        if (found) {
            confFile = conffile.isEmpty() ? QString() : QDir::cleanPath(conffile);
            cacheFile = cachefile.isEmpty() ? QString() : QDir::cleanPath(cachefile);
        }
    }

    if (outputDirectory.isEmpty())
        return true;
    // Walks up from the output directory to the first directory that has a stash file, or to the
    // super directory (the build root when there is no super). There the stash is named even if it
    // does not exist yet; loadSpec checks that it exists before reading it.
    QString dir = outputDirectory;
    for (;;) {
        const QString stash = dir + "/.duvev.stash"_L1;
        if (dir == (superDir.isEmpty() ? buildRoot : superDir) || vfs->exists(stash, {})) {
            stashFile = QDir::cleanPath(stash);
            break;
        }
        if (!stepUpDirectory(&dir))
            break;
    }
    return true;
}

// Reads the cache files first in a throwaway evaluator, only to learn the spec, DUVEVPATH and
// DUVEVFEATURES, which the spec search needs. The spec is chosen from the expanded explicit spec,
// then XDUVEVSPEC (target builds only), then DUVEVSPEC, then the property, then "default-host" or
// "default". The real loading order is: super cache, spec, conf, cache, then stash.
bool DUvevEvaluator::loadSpec()
{
    QString spec = globals->expandEnvVars(hostBuild ? globals->hostSpec : globals->targetSpec);

    {
        // Kept in its own block so the scratch evaluator is destroyed before the real load.
        // LoadUnlisted keeps it from recording included files.
        DUvevEvaluator scratch(globals, parser, vfs, handler);
        scratch.sourceRoot = sourceRoot;
        scratch.buildRoot = buildRoot;
        for (const QString &file : { superCacheFile, confFile, cacheFile }) {
            if (!file.isEmpty()
                && scratch.evaluateFile(file, DUvevHandler::KindConfig, LoadUnlisted)
                        != EvalTrue) {
                return false;
            }
        }
        if (spec.isEmpty()) {
            if (!hostBuild)
                spec = scratch.first(ProKey("XDUVEVSPEC")).toQString();
            if (spec.isEmpty())
                spec = scratch.first(ProKey("DUVEVSPEC")).toQString();
        }
        cacheDuvevPath = scratch.values(ProKey("DUVEVPATH")).toQStringList();
        cacheDuvevFeatures = scratch.values(ProKey("DUVEVFEATURES")).toQStringList();
    }

    // Must follow the scratch read, because it uses cacheDuvevPath.
    updateMkspecPaths();
    if (spec.isEmpty()) {
        spec = propertyValue(ProKey(hostBuild ? "DUVEV_SPEC" : "DUVEV_XSPEC")).toQString();
        if (spec.isEmpty())
            spec = hostBuild ? u"default-host"_s : u"default"_s;
    }
    // A relative spec takes the first mkspecPaths entry where it exists. An absolute spec is used
    // as given, with no check that it exists.
    if (IoUtils::isRelativePath(spec)) {
        bool found = false;
        for (const QString &root : std::as_const(mkspecPaths)) {
            const QString candidate = root + u'/' + spec;
            if (IoUtils::exists(candidate)) {
                spec = candidate;
                found = true;
                break;
            }
        }
        if (!found) {
            evalError(u"Could not find duvev spec '%1'."_s.arg(spec));
            return false;
        }
    }
    specDirectory = QDir::cleanPath(spec);

    // Adds each cache file's path to the variable named by recordName, so project code can see
    // which cache files were read.
    const auto evaluateCacheFile = [this](const QString &file, const char *recordName,
                                          LoadFlags flags) {
        valuesRef(ProKey(recordName)) << ProString(file);
        return evaluateFile(file, DUvevHandler::KindConfig, flags) == EvalTrue;
    };
    if (!superCacheFile.isEmpty()
        && !evaluateCacheFile(superCacheFile, "_DUVEV_SUPER_CACHE_", LoadUnlisted)) {
        return false;
    }
    if (!loadSpecInternal())
        return false;
    if (!confFile.isEmpty() && !evaluateCacheFile(confFile, "_DUVEV_CONF_", LoadBare))
        return false;
    if (!cacheFile.isEmpty() && !evaluateCacheFile(cacheFile, "_DUVEV_CACHE_", LoadBare))
        return false;
    // The stash is optional: it is read only if it exists.
    if (!stashFile.isEmpty() && vfs->exists(stashFile, {}))
        return evaluateCacheFile(stashFile, "_DUVEV_STASH_", LoadBare);
    return true;
}

// spec_pre.prf is not loaded silently, so if it is missing an error is reported. A missing or
// failing duvev.conf in the spec directory fails the whole load.
bool DUvevEvaluator::loadSpecInternal()
{
    if (evaluateFeatureFile(u"spec_pre.prf"_s) != EvalTrue)
        return false;
    const QString specConf = specDirectory + "/duvev.conf"_L1;
    if (evaluateFile(specConf, DUvevHandler::KindConfig, LoadBare) != EvalTrue) {
        evalError(u"Could not read duvev configuration file %1."_s.arg(specConf));
        return false;
    }
    // The default specs are links to the real spec directory.
    if (specDirectory.endsWith("/default-host"_L1) || specDirectory.endsWith("/default"_L1)) {
        // symLinkTarget is empty when the path is not a link, and then specDirectory stays as it
        // is.
        const QString target = QFileInfo(specDirectory).symLinkTarget();
        if (!target.isEmpty())
            specDirectory = QDir::cleanPath(QDir(specDirectory).absoluteFilePath(target));
    }
    // Set after duvev.conf, so the resolved directory replaces any value that file gave DUVEVSPEC.
    valuesRef(statics().keyDUVEVSPEC) = ProStringList(ProString(specDirectory));
    specName = IoUtils::fileName(specDirectory).toString();
    return evaluateFeatureFile(u"spec_post.prf"_s) == EvalTrue;
}

// Search order: DUVEVPATH from the environment, then from the cache files, then the build root,
// the source root and the two host-data properties. Duplicates are removed, keeping the first.
void DUvevEvaluator::updateMkspecPaths()
{
    static const auto mkspecs = "/mkspecs"_L1;
    QStringList ret;
    for (const QString &dir : globals->getPathListEnv(u"DUVEVPATH"_s))
        ret << dir + mkspecs;
    for (const QString &dir : std::as_const(cacheDuvevPath))
        ret << dir + mkspecs;
    if (!buildRoot.isEmpty())
        ret << buildRoot + mkspecs;
    if (!sourceRoot.isEmpty())
        ret << sourceRoot + mkspecs;
    ret << globals->propertyTable.value(ProKey("QT_HOST_DATA/get")).toQString() + mkspecs;
    ret << globals->propertyTable.value(ProKey("QT_HOST_DATA/src")).toQString() + mkspecs;
    ret.removeDuplicates();
    mkspecPaths = ret;
}

// Copies the scopes, function tables and spec data from an evaluator that has already loaded them,
// so the spec is not read again, and sets defaultsLoaded. The feature roots object is shared with
// base, together with its lookup cache.
void DUvevEvaluator::initFrom(const DUvevEvaluator *base)
{
    testFunctionDefs = base->testFunctionDefs;
    replaceFunctionDefs = base->replaceFunctionDefs;
    scopeStack = base->scopeStack;
    defaultsLoaded = true;
    specDirectory = base->specDirectory;
    specName = base->specName;
    mkspecPaths = base->mkspecPaths;
    featureRoots = base->featureRoots;
    dirSeparator = base->dirSeparator;
}

// Runs setTemplate before adding the variables, and tags each value with the current file's id as
// its source. TARGET uses QFileInfo::baseName, which stops at the first dot, so "/p/my.app.pro"
// gives "my".
void DUvevEvaluator::setupProject()
{
    setTemplate();
    const int id = currentFileId();
    const auto add = [this, id](const char *name, const QString &value) {
        valuesRef(ProKey(name)) << ProString(value).setSource(id);
    };
    add("TARGET", QFileInfo(currentFileName()).baseName());
    add("_PRO_FILE_", currentFileName());
    add("_PRO_FILE_PWD_", currentDirectory());
    add("OUT_PWD", outputDirectory);
}

void DUvevEvaluator::applyExtraConfigs()
{
    if (extraConfigs.isEmpty())
        return;
    // Applied as a single command, so ["a", "b"] becomes "CONFIG += a b", with "(extra configs)"
    // as its name in messages.
    evaluateCommand("CONFIG += "_L1 + extraConfigs.join(u' '), u"(extra configs)"_s);
}
