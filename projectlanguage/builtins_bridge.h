// include(), load() and infile() run on the project loader's entry points
// (evaluateFileChecked, evaluateFileInto, evaluateFeatureFile). Each bridge
// below calls the evaluator's own member when the build has it; without it,
// the call reports the entry point missing, so a partial build fails loudly
// instead of guessing. Once the loader is in, every bridge is a plain call.
#pragma once

#include "evaluator.h"

namespace DUvevInternal::Bridge {

template <typename Ev>
DUvevEvaluator::EvalResult missing(Ev &ev, const char *service)
{
    using namespace Qt::StringLiterals;
    ev.evalError(u"%1() is missing from this build of the library."_s.arg(
            QLatin1StringView(service)));
    return DUvevEvaluator::EvalFalse;
}

template <typename Ev>
DUvevEvaluator::EvalResult evaluateFileChecked(Ev &ev, const QString &fileName,
                                               DUvevHandler::EvalFileType type,
                                               DUvevEvaluator::LoadFlags flags)
{
    if constexpr (requires { ev.evaluateFileChecked(fileName, type, flags); })
        return ev.evaluateFileChecked(fileName, type, flags);
    else
        return missing(ev, "evaluateFileChecked");
}

template <typename Ev>
DUvevEvaluator::EvalResult evaluateFileInto(Ev &ev, const QString &fileName,
                                            ProVariableMap *values,
                                            DUvevEvaluator::LoadFlags flags)
{
    if constexpr (requires { ev.evaluateFileInto(fileName, values, flags); })
        return ev.evaluateFileInto(fileName, values, flags);
    else
        return missing(ev, "evaluateFileInto");
}

template <typename Ev>
DUvevEvaluator::EvalResult evaluateFeatureFile(Ev &ev, const QString &fileName, bool silent)
{
    if constexpr (requires { ev.evaluateFeatureFile(fileName, silent); })
        return ev.evaluateFeatureFile(fileName, silent);
    else
        return missing(ev, "evaluateFeatureFile");
}

} // namespace DUvevInternal::Bridge
