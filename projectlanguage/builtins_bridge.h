// The test functions lean on services of two other units of the library: the
// file and process built-ins (path resolution, processes, file writing, JSON
// import) and the project loader (inclusion and features). Each bridge below
// calls the evaluator's own member when the build has it. Without it, the path
// helpers resolve the way those units do, and every other service reports
// itself missing, so a partial build fails loudly instead of guessing.
#pragma once

#include "evaluator.h"
#include "globals.h"
#include "ioutils.h"
#include "vfs.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qprocess.h>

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
QString resolvePath(const Ev &ev, const QString &fileName)
{
    if constexpr (requires { ev.resolvePath(fileName); })
        return ev.resolvePath(fileName);
    else
        return IoUtils::resolvePath(ev.currentDirectory(), fileName);
}

template <typename Ev>
QString filePathArg0(Ev &ev, const ProStringList &args)
{
    if constexpr (requires { ev.filePathArg0(args); })
        return ev.filePathArg0(args);
    else
        return resolvePath(ev, args.at(0).toQString());
}

template <typename Ev>
QString filePathEnvArg0(Ev &ev, const ProStringList &args)
{
    if constexpr (requires { ev.filePathEnvArg0(args); })
        return ev.filePathEnvArg0(args);
    else
        return resolvePath(ev, ev.globals->expandEnvVars(args.at(0).toQString()));
}

// False when the command could not be handed to a shell at all.
template <typename Ev>
bool runProcess(Ev &ev, QProcess *proc, const QString &command)
{
    if constexpr (requires { ev.runProcess(proc, command); }) {
        ev.runProcess(proc, command);
        return true;
    } else {
        missing(ev, "runProcess");
        return false;
    }
}

template <typename Ev>
DUvevEvaluator::EvalResult writeFile(Ev &ev, const QString &context, const QString &fileName,
                                     QIODevice::OpenMode mode, DUvevVfs::VfsFlags flags,
                                     const QString &contents)
{
    if constexpr (requires { ev.writeFile(context, fileName, mode, flags, contents); })
        return ev.writeFile(context, fileName, mode, flags, contents);
    else
        return missing(ev, "writeFile");
}

template <typename Ev>
DUvevEvaluator::EvalResult parseJsonInto(Ev &ev, const QByteArray &json, const QString &into,
                                         ProVariableMap *scope)
{
    if constexpr (requires { ev.parseJsonInto(json, into, scope); })
        return ev.parseJsonInto(json, into, scope);
    else
        return missing(ev, "parseJsonInto");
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
