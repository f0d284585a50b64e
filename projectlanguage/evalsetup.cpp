// Around a file's block: the visit of a file, the built-in variables every
// evaluation starts from, properties, and the TEMPLATE rules.
#include "evaluator.h"
#include "evaluator_p.h"

#include "globals.h"
#include "profile.h"

#include <QtCore/qdatetime.h>

#include <sys/utsname.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace DUvevInternal;

// Visits one parsed file: for a LoadBefore visit it first seeds this evaluator from a shared base
// and runs the opening phase, then walks the file's own block, and for LoadAfter it runs
// visitClosingPhase. Once the file is pushed, every path restores the file stack, PWD and location
// before returning.
DUvevEvaluator::EvalResult DUvevEvaluator::visitProFile(ProFile *pro,
                                                        DUvevHandler::EvalFileType type,
                                                        LoadFlags flags)
{
    // An invalid file returns EvalFalse before any handler callback or stack change.
    if (!pro->isValid())
        return EvalFalse;

    // With LoadBefore the spec state comes from a base evaluator shared by every project with the
    // same build root, stash file and host-build flag; prepareProject runs first because it feeds
    // those fields.
    if (flags & LoadBefore) {
        prepareProject(pro->directory());
        // Read before the lookup, since hostBuild is the key's third part.
        hostBuild = pro->isHostBuild();
        // A pointer, not a reference into the table: loading a spec may visit
        // other projects and so add entries.
        DUvevBaseEnv *&slot = globals->baseEnvironments[DUvevBaseKey(buildRoot, stashFile, hostBuild)];
        if (!slot)
            slot = new DUvevBaseEnv;
        DUvevBaseEnv *env = slot;
        // The base is created and its spec loaded only once per key; it receives this evaluator's
        // file and root paths so the spec is loaded for the same tree.
        if (!env->evaluator) {
            auto *base = new DUvevEvaluator(globals, parser, vfs, handler);
            env->evaluator = base;
            base->superCacheFile = superCacheFile;
            base->confFile = confFile;
            base->cacheFile = cacheFile;
            base->stashFile = stashFile;
            base->sourceRoot = sourceRoot;
            base->buildRoot = buildRoot;
            base->hostBuild = hostBuild;
            // A failed base stays in the table: later projects of the same
            // build tree start from it instead of failing the same way again.
            if (!base->loadSpec())
                return EvalFalse;
        }
        // Every LoadBefore visit, including the one that just built the base, starts from the base
        // through initFrom.
        initFrom(env->evaluator);
    } else if (!defaultsLoaded) {
        loadDefaults();
    }

    // Called before the push, so the handler sees the including file, or null for the outermost
    // one, as current.
    handler->aboutToEval(currentProFile(), pro, type);
    fileStack.push_back(pro);
    static const ProKey pwdKey("PWD");
    // PWD follows the file on top of the stack: here the new file's directory.
    valuesRef(pwdKey) = ProStringList(ProString(currentDirectory()));
    // The caller may release the file once we return: no location may
    // point into it afterwards.
    locationStack.push_back(currentLocation);

    EvalResult ret = EvalTrue;
    if (flags & LoadBefore) {
        // Opening phase, in order: early commands, extra variables written to the outermost scope,
        // extra configs, default_pre.prf, then the plain command line with the extra configs
        // applied again after it. An error in default_pre.prf skips the command line and the
        // file's own block.
        setupProject();
        const QString *commands = globals->extraCommands;
        if (!commands[DUvevGlobals::PhaseEarly].isEmpty())
            evaluateCommand(commands[DUvevGlobals::PhaseEarly], u"(command line -early)"_s);
        for (auto it = extraVariables.cbegin(); it != extraVariables.cend(); ++it)
            scopeStack.front()[it.key()] = it.value();
        applyExtraConfigs();
        if (evaluateFeatureFile(u"default_pre.prf"_s) == EvalError)
            ret = EvalError;
        else if (!commands[DUvevGlobals::PhaseBefore].isEmpty()) {
            evaluateCommand(commands[DUvevGlobals::PhaseBefore], u"(command line)"_s);
            applyExtraConfigs();
        }
    }

    if (ret != EvalError) {
        traceMsg("visiting file %s", pro->fileName().toLocal8Bit().constData());
        ret = visitProBlock(pro, pro->tokPtr());
        if (ret != EvalError) {
            traceMsg("done visiting file %s", pro->fileName().toLocal8Bit().constData());
            // Any non-error block result, such as EvalFalse from a failed last condition, counts
            // as success of the file.
            ret = EvalTrue;
            if (flags & LoadAfter)
                ret = visitClosingPhase();
        }
    }
    // Undoes the push above; reached on the error paths too.
    currentLocation = locationStack.takeLast();

    fileStack.removeLast();
    // Back to the includer's directory, or an empty value once the outermost file has been left.
    valuesRef(pwdKey) = ProStringList(ProString(currentDirectory()));
    handler->doneWithEval(currentProFile());
    return ret;
}

// Runs after a file's block: after-commands, extra configs, default_post.prf, late commands, then
// the CONFIG features, whose result is returned. An error in default_post.prf stops before the
// late commands.
DUvevEvaluator::EvalResult DUvevEvaluator::visitClosingPhase()
{
    const QString *commands = globals->extraCommands;
    evaluateCommand(commands[DUvevGlobals::PhaseAfter], u"(command line -after)"_s);
    applyExtraConfigs();
    if (evaluateFeatureFile(u"default_post.prf"_s) == EvalError)
        return EvalError;
    if (!commands[DUvevGlobals::PhaseLate].isEmpty())
        evaluateCommand(commands[DUvevGlobals::PhaseLate], u"(command line -late)"_s);
    return evaluateConfigFeatures();
}

void DUvevEvaluator::loadDefaults()
{
    // Writes into the innermost scope; append adds to an existing list while set replaces it.
    ProVariableMap &vars = scopeStack.back();
    const auto append = [&vars](const char *name, const QString &value) {
        vars[ProKey(name)] << ProString(value);
    };
    const auto set = [&vars](const char *name, const ProStringList &values) {
        vars[ProKey(name)] = values;
    };

    // toLongLong gives 0 for an unset or unparsable value, and 0 selects the current time: "abc"
    // gives the current time, "100" gives 100 seconds after the epoch.
    const qlonglong epoch = qgetenv("SOURCE_DATE_EPOCH").toLongLong();
    const QDateTime buildTime = epoch ? QDateTime::fromSecsSinceEpoch(epoch)
                                      : QDateTime::currentDateTime();

    append("DIR_SEPARATOR", globals->dirSeparator);
    append("DIRLIST_SEPARATOR", globals->dirListSeparator);
    append("_DATE_", buildTime.toString(Qt::TextDate));
    if (!globals->duvevLocation.isEmpty())
        append("DUVEV_DUVEV", globals->duvevLocation);
    if (!globals->duvevArgs.isEmpty())
        set("DUVEV_ARGS", ProStringList(globals->duvevArgs));
    if (!globals->qtconfFile.isEmpty())
        set("DUVEV_QTCONF", ProStringList(ProString(globals->qtconfFile)));
    // sysconf returns -1 on failure, which is reported as a count of 1.
    const long cpus = sysconf(_SC_NPROCESSORS_ONLN);
    set("DUVEV_HOST.cpu_count", ProStringList(ProString(QString::number(cpus == -1 ? 1 : cpus))));
    struct utsname name;
    // If uname fails, the DUVEV_HOST entries other than cpu_count stay unset.
    if (uname(&name) != -1) {
        append("DUVEV_HOST.os", QString::fromLatin1(name.sysname));
        // The host name is decoded with the local 8-bit codec, the other fields as Latin-1.
        append("DUVEV_HOST.name", QString::fromLocal8Bit(name.nodename));
        append("DUVEV_HOST.version", QString::fromLatin1(name.release));
        append("DUVEV_HOST.version_string", QString::fromLatin1(name.version));
        append("DUVEV_HOST.arch", QString::fromLatin1(name.machine));
    }
    defaultsLoaded = true;
}

ProString DUvevEvaluator::propertyValue(const ProKey &name) const
{
    // The one property computed per evaluator: its mkspec paths joined by the list separator, so
    // paths a and b with ":" give "a:b". Any other name comes from the global table, empty if
    // absent.
    if (name == "DUVEV_MKSPECS"_L1)
        return ProString(mkspecPaths.join(globals->dirListSeparator));
    return globals->propertyTable.value(name);
}

// TEMPLATE ends up as one value: a user template wins; otherwise an empty TEMPLATE becomes "app";
// otherwise only the first value is kept, so "lib app" gives "lib".
void DUvevEvaluator::setTemplate()
{
    // valuesRef gives the innermost scope's entry, copying it in from an outer scope first.
    ProStringList &values = valuesRef(statics().keyTEMPLATE);
    if (!globals->userTemplate.isEmpty()) {
        values = ProStringList(ProString(globals->userTemplate));
    } else if (values.isEmpty()) {
        values.append(ProString("app"));
    } else {
        values.erase(values.begin() + 1, values.end());
    }
    // The prefix is prepended unless already present: prefix "vc" turns "app" into "vcapp" and
    // leaves "vcapp" alone.
    if (!globals->userTemplatePrefix.isEmpty()) {
        const QString &prefix = globals->userTemplatePrefix;
        if (!values.first().startsWith(prefix))
            values = ProStringList(ProString(prefix + values.first().toQString()));
    }
}
