// Test functions that talk to the outside: the messages, log and debug
// output, shell commands, and looking at and changing the file system.
#include "builtins_tests_p.h"
#include "evaluator_p.h"

#include "globals.h"
#include "ioutils.h"

#include <QtCore/qdir.h>
#include <QtCore/qprocess.h>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace DUvevInternal;

namespace {

int messageType(int id)
{
    switch (id) {
    case T_MESSAGE:
        return DUvevParserHandler::MsgInfo;
    case T_WARNING:
        return DUvevParserHandler::MsgWarning;
    default:
        return DUvevParserHandler::MsgError;
    }
}

} // namespace

// Arguments are read at fixed indexes without size checks, so each test id relies on its required
// arguments already being present in args.
DUvevEvaluator::EvalResult DUvevEvaluator::evaluateOutputTest(int id, const ProKey &function,
                                                              const ProStringList &args)
{
    switch (id) {
    case T_MESSAGE:
    case T_WARNING:
    case T_ERROR: {
        const QString text = globals->expandEnvVars(args.at(0).toQString());
        // error() without a text stops the file without a word.
        if (id == T_ERROR && text.isEmpty())
            return EvalError;
        // The function name is upper-cased into the prefix, so warning(text) gives "Project
        // WARNING: text". error() still reports EvalError after its message is shown, while
        // message() and warning() succeed.
        handler->fileMessage(messageType(id),
                             u"Project %1: %2"_s.arg(function.toQString().toUpper(), text));
        return id == T_ERROR ? EvalError : EvalTrue;
    }
    case T_LOG:
        // The text goes to stderr with no newline added. Converting with toLatin1 turns characters
        // outside Latin-1 into '?'.
        fputs(globals->expandEnvVars(args.at(0).toQString()).toLatin1().constData(), stderr);
        return EvalTrue;
    case T_DEBUG: {
        // toInt yields 0 for a non-number, so such a level is shown whenever debugLevel is 0 or
        // more. The second argument is expanded only when the message will actually be printed.
        const int level = args.at(0).toInt();
        if (level <= debugLevel) {
            const QString text = globals->expandEnvVars(args.at(1).toQString());
            debugMsg(level, "Project DEBUG: %s", text.toLocal8Bit().constData());
        }
        return EvalTrue;
    }
    case T_SYSTEM: {
        QProcess proc;
        // ForwardedChannels passes the child's stdout and stderr straight through to this
        // process's own streams instead of capturing them.
        proc.setProcessChannelMode(QProcess::ForwardedChannels);
        runProcess(&proc, args.at(0).toQString());
        // A shell that never started reports a normal exit with code 0.
        return boolResult(proc.error() != QProcess::FailedToStart
                          && proc.exitStatus() == QProcess::NormalExit && proc.exitCode() == 0);
    }
    case T_EXISTS: {
        const QString file = filePathEnvArg0(args);
        if (IoUtils::exists(file))
            return EvalTrue;
        const qsizetype slash = file.lastIndexOf(u'/');
        const QString name = file.mid(slash + 1);
        // Globbing is tried only when the last path component has a wildcard. Wildcards in
        // directory components are never expanded.
        if (name.contains(u'*') || name.contains(u'?')) {
            const QDir dir(file.left(slash + 1));
            return boolResult(!dir.entryList(QStringList(name)).isEmpty());
        }
        return EvalFalse;
    }
    case T_MKPATH: {
        const QString path = filePathArg0(args);
        // The path is created relative to the current directory. QDir::mkpath also returns true
        // when the directory already exists.
        if (!QDir::current().mkpath(path)) {
            evalError(u"Cannot create directory %1."_s.arg(QDir::toNativeSeparators(path)));
            return EvalFalse;
        }
        return EvalTrue;
    }
    case T_WRITE_FILE: {
        QIODevice::OpenMode mode = QIODevice::Truncate;
        DUvevVfs::VfsFlags flags;
        QString contents;
        if (args.size() >= 2) {
            // The second argument names a variable. Its values are written one per line with a
            // final newline. A missing or empty variable leaves contents empty.
            const ProStringList vals = values(argumentKey(args.at(1)));
            if (!vals.isEmpty())
                contents = vals.join(u'\n') + u'\n';
        }
        if (args.size() >= 3) {
            // Any unknown flag word aborts before anything is written, even if earlier words were
            // valid.
            const ProStringList words = split_value_list(args.at(2).toQStringView());
            for (const ProString &word : words) {
                if (word == "append"_L1) {
                    mode = QIODevice::Append;
                } else if (word == "exe"_L1) {
                    flags |= DUvevVfs::VfsMakeExecutable;
                } else {
                    evalError(u"write_file(): invalid flag %1."_s.arg(word.toQString()));
                    return EvalFalse;
                }
            }
        }
        return writeFile(QString(), filePathArg0(args), mode, flags, contents);
    }
    case T_TOUCH: {
        QString error;
        // Both paths are resolved before touchFile is called. The text touchFile puts into error
        // is what gets reported.
        if (!IoUtils::touchFile(resolvePath(args.at(0).toQString()),
                                resolvePath(args.at(1).toQString()), &error)) {
            evalError(error);
            return EvalFalse;
        }
        return EvalTrue;
    }
    case T_RELOAD_PROPERTIES:
        // The property table is fixed for the whole run.
        return EvalTrue;
    }
    // Every id routed to this function is handled above, so falling out of the switch marks a
    // dispatch mismatch.
    Q_UNREACHABLE_RETURN(EvalFalse);
}
