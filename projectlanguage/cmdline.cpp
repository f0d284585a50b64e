// The command line of an embedding build tool: options go straight into the
// globals, assignments and config words are gathered per phase and become
// the texts that project evaluation runs at its four points.
#include "globals.h"

#include "evaluator.h"
#include "ioutils.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>

using namespace Qt::StringLiterals;
using namespace DUvevInternal;

// Compilation fails if the phase enumeration is reordered so that PhaseBefore is no longer 1.
static_assert(DUvevGlobals::PhaseBefore == 1, "a new parser state starts in the -before phase");

namespace {

// Options that take the next argument as their value.
enum class ValueOption { None, Config, Cache, QtConf, HostSpec, TargetSpec, Template, TemplatePrefix };

} // namespace

// Arguments are consumed from *pos onward. The function returns at the first unrecognised argument
// with *pos still pointing at it. The current phase lives in state, so it carries over between
// calls.
DUvevGlobals::ArgumentStatus DUvevGlobals::addCommandLineArguments(DUvevCmdLineParserState &state,
                                                                   QStringList &args, int *pos)
{
    ValueOption pending = ValueOption::None;
    for (; *pos < args.size(); ++*pos) {
        QString &arg = args[*pos];
        // A pending value is taken before any option check, so a value may itself start with '-':
        // "-config -foo" stores "-foo" as a config word.
        switch (pending) {
        case ValueOption::None:
            break;
        case ValueOption::Config:
            state.configWords[state.currentPhase] << arg;
            break;
        case ValueOption::Cache:
            // The argument is rewritten in the caller's list too, so later users see the resolved
            // path.
            cacheFile = arg = IoUtils::resolvePath(state.workingDirectory, arg);
            break;
        case ValueOption::QtConf:
            qtconfFile = arg = IoUtils::resolvePath(state.workingDirectory, arg);
            break;
        case ValueOption::HostSpec:
            hostSpec = arg = cleanSpec(state, arg);
            break;
        case ValueOption::TargetSpec:
            targetSpec = arg = cleanSpec(state, arg);
            break;
        case ValueOption::Template:
            userTemplate = arg;
            break;
        case ValueOption::TemplatePrefix:
            userTemplatePrefix = arg;
            break;
        }
        if (pending != ValueOption::None) {
            pending = ValueOption::None;
            continue;
        }

        if (arg.startsWith(u'-')) {
            if (arg == "--"_L1) {
                // Everything after "--" is kept as extra arguments and removed from args, and
                // parsing ends there.
                state.extraArguments = args.mid(*pos + 1);
                args.erase(args.begin() + *pos, args.end());
                return ArgumentsAccepted;
            }
            if (arg == "-early"_L1)
                state.currentPhase = PhaseEarly;
            else if (arg == "-before"_L1)
                state.currentPhase = PhaseBefore;
            else if (arg == "-after"_L1)
                state.currentPhase = PhaseAfter;
            else if (arg == "-late"_L1)
                state.currentPhase = PhaseLate;
            else if (arg == "-config"_L1)
                pending = ValueOption::Config;
            else if (arg == "-nocache"_L1)
                searchCacheFiles = false;
            else if (arg == "-cache"_L1)
                pending = ValueOption::Cache;
            else if (arg == "-qtconf"_L1)
                pending = ValueOption::QtConf;
            else if (arg == "-platform"_L1 || arg == "-spec"_L1)
                pending = ValueOption::HostSpec;
            else if (arg == "-xplatform"_L1 || arg == "-xspec"_L1)
                pending = ValueOption::TargetSpec;
            else if (arg == "-template"_L1 || arg == "-t"_L1)
                pending = ValueOption::Template;
            else if (arg == "-template_prefix"_L1 || arg == "-tp"_L1)
                pending = ValueOption::TemplatePrefix;
            else if (arg == "-win32"_L1)
                dirSeparator = u"\\"_s;
            else if (arg == "-unix"_L1)
                dirSeparator = u"/"_s;
            else
                return ArgumentNotRecognised;
        } else if (arg.contains(u'=')) {
            // Any word with '=' that is not an option becomes an assignment for the current phase.
            state.assignments[state.currentPhase] << arg;
        } else {
            return ArgumentNotRecognised;
        }
    }
    // An option still waiting for its value at the end of the list reports ArgumentLacksValue.
    return pending == ValueOption::None ? ArgumentsAccepted : ArgumentLacksValue;
}

void DUvevGlobals::commitCommandLineArguments(DUvevCmdLineParserState &state)
{
    if (!state.extraArguments.isEmpty()) {
        QString extra = u"DUVEV_EXTRA_ARGS ="_s;
        for (const QString &arg : std::as_const(state.extraArguments))
            extra += u' ' + DUvevEvaluator::quoteValue(ProString(arg));
        state.assignments[PhaseBefore] << extra;
    }
    for (int phase = 0; phase < PhaseCount; ++phase) {
        if (!state.configWords[phase].isEmpty())
            state.assignments[phase] << "CONFIG += "_L1 + state.configWords[phase].join(u' ');
        extraCommands[phase] = state.assignments[phase].join(u'\n');
    }
    if (targetSpec.isEmpty())
        targetSpec = hostSpec;
}

void DUvevGlobals::setCommandLineArguments(const QString &workingDirectory,
                                           const QStringList &args)
{
    QStringList arguments = args;
    DUvevCmdLineParserState state(workingDirectory);
    // Unrecognised arguments are passed over, and an option missing its
    // value at the end is dropped: an embedding tool that cares calls
    // addCommandLineArguments itself.
    for (int pos = 0; pos < arguments.size(); ++pos)
        addCommandLineArguments(state, arguments, &pos);
    commitCommandLineArguments(state);
    useEnvironment();
}

QString DUvevGlobals::cleanSpec(DUvevCmdLineParserState &state, const QString &spec)
{
    const QString cleaned = QDir::cleanPath(spec);
    // Only a spec given as a path is made absolute, and only if it exists. A bare name like
    // "myspec" is kept as cleaned.
    if (cleaned.contains(u'/')) {
        const QString absolute = IoUtils::resolvePath(state.workingDirectory, cleaned);
        if (QFile::exists(absolute))
            return absolute;
    }
    return cleaned;
}
