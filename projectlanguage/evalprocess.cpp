// Services several built-ins share: shell commands, writing files through the
// file system, yes/no arguments and turning JSON into variables.
#include "evaluator.h"
#include "evaluator_p.h"

#include "globals.h"
#include "parser.h"

#include <QtCore/qdir.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qprocess.h>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace DUvevInternal;

// True when the text equals the true text ignoring case, or parses as a non-zero integer. So 1 and
// -3 are true, while 0 and text that is not a number are false.
bool DUvevInternal::isTrue(const ProString &text)
{
    if (text.toQStringView().compare(statics().trueText, Qt::CaseInsensitive) == 0)
        return true;
    bool ok;
    const int value = text.toInt(&ok);
    return ok && value;
}

// Runs the command through /bin/sh -c in the current file's directory. The environment is replaced
// only when globals holds one; otherwise the child inherits this process's environment. Waits with
// no time limit.
void DUvevEvaluator::runProcess(QProcess *proc, const QString &command) const
{
    proc->setWorkingDirectory(currentDirectory());
    if (!globals->processEnvironment.isEmpty())
        proc->setProcessEnvironment(globals->processEnvironment);
    proc->start(u"/bin/sh"_s, { u"-c"_s, command }, QIODevice::ReadWrite);
    // Nobody ever writes to the command: without an end of input, a command
    // that reads it (cat, say) would wait forever.
    proc->closeWriteChannel();
    proc->waitForFinished(-1);
}

// exitCode is -1 when the shell failed to start or did not exit normally, and the command's own
// exit code otherwise. The child's stderr is copied to this process's stderr, and its stdout is
// returned.
QByteArray DUvevEvaluator::getCommandOutput(const QString &command, int *exitCode) const
{
    QProcess proc;
    runProcess(&proc, command);
    // A shell that never ran did not succeed either.
    const bool ran = proc.error() != QProcess::FailedToStart;
    *exitCode = ran && proc.exitStatus() == QProcess::NormalExit ? proc.exitCode() : -1;
    const QByteArray errout = proc.readAllStandardError();
    fputs(errout.constData(), stderr);
    return proc.readAllStandardOutput();
}

DUvevEvaluator::EvalResult DUvevEvaluator::writeFile(const QString &ctx, const QString &fn,
                                                     QIODeviceBase::OpenMode mode,
                                                     DUvevVfs::VfsFlags flags,
                                                     const QString &contents)
{
    // A lookup-only query first, to learn whether the file already had an id (0 means it did not).
    // The second call may create an id.
    const int oldId = vfs->idForFileName(fn, flags | DUvevVfs::VfsLookupOnly);
    const int id = vfs->idForFileName(fn, flags);
    QString errStr;
    if (!vfs->writeFile(id, mode, flags, contents, &errStr)) {
        evalError(u"Cannot write %1file %2: %3"_s.arg(ctx, QDir::toNativeSeparators(fn), errStr));
        return EvalFalse;
    }
    // A later include() must read what was just written, not the cached parse.
    if (oldId)
        parser->discardFileFromCache(oldId);
    return EvalTrue;
}

namespace {

// Replaces any earlier value stored under the key.
void insertJsonKeyValue(const QString &key, const QStringList &values, ProVariableMap *map)
{
    map->insert(ProKey(key), ProStringList(values));
}

void addJsonValue(const QJsonValue &value, const QString &keyPrefix, ProVariableMap *map);

// Elements become prefix0, prefix1, …, and prefix_KEYS_ lists the indexes. For example, into "x"
// with [5, 6] gives x.0 = 5, x.1 = 6 and x._KEYS_ = 0 1.
void addJsonArray(const QJsonArray &array, const QString &keyPrefix, ProVariableMap *map)
{
    QStringList keys;
    const qsizetype size = array.count();
    keys.reserve(size);
    for (qsizetype i = 0; i < size; ++i) {
        const QString number = QString::number(i);
        keys.append(number);
        addJsonValue(array.at(i), keyPrefix + number, map);
    }
    insertJsonKeyValue(keyPrefix + "_KEYS_"_L1, keys, map);
}

// Each member becomes prefix+name. _KEYS_ lists the names in the order QJsonObject iterates them.
void addJsonObject(const QJsonObject &object, const QString &keyPrefix, ProVariableMap *map)
{
    QStringList keys;
    keys.reserve(object.size());
    for (auto it = object.begin(), end = object.end(); it != end; ++it) {
        const QString key = it.key();
        keys.append(key);
        addJsonValue(it.value(), keyPrefix + key, map);
    }
    insertJsonKeyValue(keyPrefix + "_KEYS_"_L1, keys, map);
}

// A scalar becomes a single-value variable. Containers add '.' before their members. Numbers keep
// 6 significant digits, so 1234567 becomes 1.23457e+06. Null and undefined values create no
// variable, but they are still listed in the parent's _KEYS_.
void addJsonValue(const QJsonValue &value, const QString &keyPrefix, ProVariableMap *map)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        insertJsonKeyValue(keyPrefix, QStringList() << (value.toBool() ? u"true"_s : u"false"_s),
                           map);
        break;
    case QJsonValue::Double:
        insertJsonKeyValue(keyPrefix, QStringList() << QString::number(value.toDouble(), 'g', 6),
                           map);
        break;
    case QJsonValue::String:
        insertJsonKeyValue(keyPrefix, QStringList() << value.toString(), map);
        break;
    case QJsonValue::Array:
        addJsonArray(value.toArray(), keyPrefix + u'.', map);
        break;
    case QJsonValue::Object:
        addJsonObject(value.toObject(), keyPrefix + u'.', map);
        break;
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
}

struct ErrorPosition
{
    int line;
    int column;
};

// Line and column, both from 1, of the byte before the error's offset; tabs
// stop every eight columns.
ErrorPosition calculateErrorPosition(const QByteArray &json, int offset)
{
    // Counts from 0 and adds 1 at the end. A tab at column 3 moves to (3 + 8) / 8 * 8 = 8. '\r' is
    // ignored, so CRLF counts as one line.
    ErrorPosition pos = { 0, 0 };
    offset--; // offset is 1-based; the walk stops before the byte at offset - 1
    for (int i = 0; i < offset && i < json.size(); ++i) {
        switch (json.at(i)) {
        case '\n':
            pos.line++;
            pos.column = 0;
            break;
        case '\r':
            break;
        case '\t':
            pos.column = (pos.column + 8) / 8 * 8;
            break;
        default:
            pos.column++;
            break;
        }
    }
    // Lines and columns in text editors are 1-based:
    pos.line++;
    pos.column++;
    return pos;
}

} // namespace

// Adds variables named into.<path> to value without clearing it. A parse failure is reported with
// its line and column. A document that parses but is neither an array nor an object gives false
// and adds nothing.
DUvevEvaluator::EvalResult DUvevEvaluator::parseJsonInto(const QByteArray &json,
                                                         const QString &into,
                                                         ProVariableMap *value)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (document.isNull()) {
        if (error.error != QJsonParseError::NoError) {
            const ErrorPosition pos = calculateErrorPosition(json, error.offset);
            evalError(u"Error parsing JSON at %1:%2: %3"_s.arg(pos.line).arg(pos.column).arg(
                    error.errorString()));
        }
        return EvalFalse;
    }

    const QString currentKey = into + u'.';
    if (document.isArray())
        addJsonArray(document.array(), currentKey, value);
    else if (document.isObject())
        addJsonObject(document.object(), currentKey, value);
    else
        return EvalFalse;
    return EvalTrue;
}
