// Replace functions that reach outside the evaluator: files, directory
// listings, shell commands, standard input, paths, quoting and the
// environment.
#include "evaluator.h"
#include "evaluator_p.h"

#include "globals.h"
#include "ioutils.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtextstream.h>

#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace DUvevInternal;

namespace {

// How cat() and $$system() hand their text over.
struct OutputMode
{
    // The default mode: text is split into values, and line breaks are not kept as values of their
    // own.
    bool singleLine = true;
    bool lines = false;
    bool blob = false;
};

// Reads the optional mode from the second argument, case-insensitively: false, blob or lines. Any
// other word, such as true, keeps the default, and at most one flag changes.
OutputMode outputMode(const ProStringList &args)
{
    OutputMode mode;
    if (args.size() > 1) {
        const QStringView word = args.at(1).toQStringView();
        if (word.compare("false"_L1, Qt::CaseInsensitive) == 0)
            mode.singleLine = false;
        else if (word.compare("blob"_L1, Qt::CaseInsensitive) == 0)
            mode.blob = true;
        else if (word.compare("lines"_L1, Qt::CaseInsensitive) == 0)
            mode.lines = true;
    }
    return mode;
}

// One directory still to list, with the real paths of the directories it was
// reached through: a directory met again among them is a symbolic-link cycle.
struct PendingDir
{
    QString dir;
    // Canonical paths from the listing root down to this directory, including its own.
    QStringList realAncestors;
};

} // namespace

// Does nothing with its arguments and always returns an empty string.
QString qt_readRegistryKey(void *parentHandle, const QString &rSubkey, unsigned long options)
{
    Q_UNUSED(parentHandle);
    Q_UNUSED(rSubkey);
    Q_UNUSED(options);
    return QString();
}

QString DUvevEvaluator::resolvePath(const QString &fileName) const
{
    return IoUtils::resolvePath(currentDirectory(), fileName);
}

// Resolves the first argument against the current directory; detach() gives the result its own
// character data.
QString DUvevEvaluator::filePathArg0(const ProStringList &args)
{
    QString path = resolvePath(args.at(0).toQString());
    path.detach();
    return path;
}

QString DUvevEvaluator::filePathEnvArg0(const ProStringList &args)
{
    // Same as filePathArg0, after environment variables in the argument are expanded.
    QString path = resolvePath(globals->expandEnvVars(args.at(0).toQString()));
    path.detach();
    return path;
}

DUvevEvaluator::EvalResult DUvevEvaluator::expandFileFunction(int id, const ProKey &func,
                                                              const ProStringList &args,
                                                              ProStringList &ret)
{
    Q_UNUSED(func);
    switch (id) {
    case E_CAT: {
        const OutputMode mode = outputMode(args);
        QFile qfile(filePathEnvArg0(args));
        // A file that cannot be opened yields no values and reports no error.
        if (!qfile.open(QIODevice::ReadOnly))
            break;
        QTextStream stream(&qfile);
        // Text is decoded with the system's local encoding.
        stream.setEncoding(QStringConverter::System);
        if (mode.blob) {
            ret << ProString(stream.readAll());
            break;
        }
        // Without blob, lines are read one at a time. In lines mode each line stays whole as one
        // value. Otherwise the trimmed line is split into values, and mode false adds a "\n" value
        // after each line's values.
        while (!stream.atEnd()) {
            const QString line = stream.readLine();
            if (mode.lines) {
                ret << ProString(line);
                continue;
            }
            ret += split_value_list(QStringView(line).trimmed());
            if (!mode.singleLine)
                ret << ProString("\n");
        }
        break;
    }
    case E_FROMFILE: {
        // The file's own messages have been reported by its evaluation.
        ProVariableMap vars;
        // Evaluates the file bare into a fresh map and returns only the variable named by the
        // second argument. A failed evaluation yields nothing.
        if (evaluateFileInto(filePathEnvArg0(args), &vars, LoadBare) == EvalTrue)
            ret += vars.value(map(argumentKey(args.at(1))));
        break;
    }
    case E_SYSTEM: {
        const OutputMode mode = outputMode(args);
        int exitCode;
        const QByteArray bytes = getCommandOutput(args.at(0).toQString(), &exitCode);
        // An empty third argument counts as absent. The exit code is stored as a decimal string in
        // the innermost scope, whatever the output mode.
        if (args.size() > 2 && !args.at(2).isEmpty()) {
            scopeStack.back()[argumentKey(args.at(2))] =
                    ProStringList(ProString(QString::number(exitCode)));
        }
        if (mode.lines) {
            QTextStream stream(bytes);
            stream.setEncoding(QStringConverter::System);
            while (!stream.atEnd())
                ret << ProString(stream.readLine());
            break;
        }
        QString output = QString::fromLocal8Bit(bytes);
        if (mode.blob) {
            ret << ProString(output);
            break;
        }
        // In the default mode tabs become spaces, and in single-line mode line breaks do too,
        // before the text is split into values.
        output.replace(u'\t', u' ');
        if (mode.singleLine)
            output.replace(u'\n', u' ');
        ret += split_value_list(output);
        break;
    }
    case E_FILES: {
        // Recursion needs exactly two arguments, with a true second one.
        const bool recursive = args.size() == 2 && isTrue(args.at(1));
        const QString pattern =
                globals->expandEnvVars(args.at(0).toQString()).replace(u'\\', u'/');
        QString prefix;
        if (IoUtils::isRelativePath(pattern)) {
            prefix = currentDirectory();
            if (!prefix.endsWith(u'/'))
                prefix += u'/';
        }
        const qsizetype slash = pattern.lastIndexOf(u'/');
        QList<PendingDir> dirs;
        dirs.append({ slash < 0 ? QString() : pattern.left(slash + 1), {} });
        const QString namePattern = slash < 0 ? pattern : pattern.mid(slash + 1);
        // Only entry names are matched against the wildcard, never the directory part, and a dot
        // matches line breaks too.
        const QRegularExpression regex(QRegularExpression::wildcardToRegularExpression(namePattern),
                                       QRegularExpression::DotMatchesEverythingOption);
        if (!regex.isValid()) {
            evalError(u"files(): Encountered invalid wildcard expression '%1'."_s.arg(
                    regex.pattern()));
            break;
        }
        if (recursive)
            dirs.first().realAncestors << QFileInfo(prefix + dirs.first().dir).canonicalFilePath();
        // dirs grows while it is walked, which makes this a breadth-first listing. Index access
        // stays valid as entries are appended.
        for (qsizetype d = 0; d < dirs.size(); ++d) {
            const QString dir = dirs.at(d).dir;
            const QStringList entries = QDir(prefix + dir).entryList();
            for (const QString &name : entries) {
                if (name == "."_L1 || name == ".."_L1)
                    continue;
                const QString fname = dir + name;
                if (recursive && IoUtils::fileType(prefix + fname) == IoUtils::FileIsDir) {
                    const QString real = QFileInfo(prefix + fname).canonicalFilePath();
                    // A subdirectory whose canonical path is already on its own chain closes a
                    // cycle and is not entered. Its name can still match below.
                    if (!dirs.at(d).realAncestors.contains(real))
                        dirs.append({ fname + u'/', dirs.at(d).realAncestors + QStringList(real) });
                }
                // Directories are matched as well as files, and each result records the current
                // file as its source.
                if (regex.match(name).hasMatch())
                    ret << ProString(fname).setSource(currentFileId());
            }
        }
        break;
    }
    case E_PROMPT: {
        QString msg = globals->expandEnvVars(args.at(0).toQString());
        const bool decorate = args.size() == 2 ? isTrue(args.at(1)) : true;
        if (decorate) {
            // Decoration adds a missing question mark and a prefix, and leaves the cursor on the
            // same line for the answer.
            if (!msg.endsWith(u'?'))
                msg += u'?';
            fprintf(stderr, "Project PROMPT: %s ", qPrintable(msg));
        } else {
            fputs(qPrintable(msg), stderr);
        }
        fflush(stderr);
        QFile qfile;
        // The descriptor, not the C stream: nothing is left buffered in stdin.
        if (!qfile.open(STDIN_FILENO, QIODevice::ReadOnly))
            break;
        QTextStream stream(&qfile);
        stream.setEncoding(QStringConverter::System);
        QString line;
        // Only no line at all is the end: a last line without a line break,
        // or one followed by nothing more, is still an answer.
        if (!stream.readLineInto(&line)) {
            fputs("\n", stderr);
            evalError(u"Unexpected EOF."_s);
            // The only return in this function other than EvalTrue.
            return EvalError;
        }
        // The answer line is split into values.
        ret += split_value_list(line);
        break;
    }
    case E_SHADOWED: {
        const QString path = globals->shadowedPath(resolvePath(args.at(0).toQString()));
        // A path with no shadowed counterpart yields nothing.
        if (!path.isEmpty())
            ret << ProString(path);
        break;
    }
    case E_ABSOLUTE_PATH:
    case E_RELATIVE_PATH: {
        // A given base is itself resolved against the current directory. An empty first argument
        // yields the base itself.
        const QString base = args.size() > 1
                ? IoUtils::resolvePath(currentDirectory(), args.at(1).toQString())
                : currentDirectory();
        const QString target = args.at(0).isEmpty()
                ? base
                : IoUtils::resolvePath(base, args.at(0).toQString());
        if (id == E_ABSOLUTE_PATH)
            ret << ProString(target).setSource(args.at(0));
        else
            ret << ProString(QDir(base).relativeFilePath(target)).setSource(args.at(0));
        break;
    }
    case E_CLEAN_PATH:
        ret << ProString(QDir::cleanPath(args.at(0).toQString())).setSource(args.at(0));
        break;
    case E_SYSTEM_PATH:
        // Always converts to forward slashes, whatever dirSeparator is.
        ret << ProString(args.at(0).toQString().replace(u'\\', u'/')).setSource(args.at(0));
        break;
    case E_SHELL_PATH: {
        QString path = args.at(0).toQString();
        // A dirSeparator beginning with a backslash selects backslashes; otherwise forward slashes
        // are used.
        if (dirSeparator.startsWith(u'\\'))
            path.replace(u'/', u'\\');
        else
            path.replace(u'\\', u'/');
        ret << ProString(path).setSource(args.at(0));
        break;
    }
    case E_SYSTEM_QUOTE:
        // Always uses Unix quoting; shell_quote below chooses by dirSeparator.
        ret << ProString(IoUtils::shellQuoteUnix(args.at(0).toQString())).setSource(args.at(0));
        break;
    case E_SHELL_QUOTE: {
        const QString arg = args.at(0).toQString();
        ret << ProString(dirSeparator.startsWith(u'\\') ? IoUtils::shellQuoteWin(arg)
                                                        : IoUtils::shellQuoteUnix(arg))
                        .setSource(args.at(0));
        break;
    }
    case E_GETENV:
        ret << ProString(globals->getEnv(args.at(0).toQString()));
        break;
    default:
        Q_UNREACHABLE();
    }
    return EvalTrue;
}
