#include "consolehandler.h"

#include "profile.h"

#include <QtCore/qfile.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

void printLine(const QString &text)
{
    fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

} // namespace

void ConsoleHandler::message(int type, const QString &msg, const QString &fileName, int lineNo)
{
    const int category = type & MsgCategoryMask;
    if (category == MsgError)
        ++m_errorCount;
    QString text = msg;
    if (!fileName.isEmpty()) {
        text = lineNo > 0 ? u"%1:%2: %3"_s.arg(fileName).arg(lineNo).arg(msg)
                          : u"%1: %2"_s.arg(fileName, msg);
    }
    if (category == MsgWarning)
        text.prepend("WARNING: "_L1);
    printLine(text);
}

void ConsoleHandler::fileMessage(int type, const QString &msg)
{
    if ((type & MsgCategoryMask) != MsgError) {
        printLine(msg);
        return;
    }
    ++m_errorCount;
    // An error() of a feature or the spec is about the project that loaded
    // it: name that file, as the project's own errors name theirs, unless the
    // feature found the place in it and named that already.
    if (!m_openFiles.isEmpty() && m_openFiles.last().type != KindProject
        && m_openFiles.last().type != KindInclude) {
        for (auto it = m_openFiles.crbegin(); it != m_openFiles.crend(); ++it) {
            if (it->type == KindProject || it->type == KindInclude) {
                const QString place = it->fileName + u':';
                printLine(msg.contains(place) ? msg : place + u' ' + msg);
                return;
            }
        }
    }
    printLine(msg);
}

void ConsoleHandler::aboutToEval(ProFile *, ProFile *proFile, EvalFileType type)
{
    m_openFiles.append({ proFile->fileName(), type });
    checkEncoding(proFile->fileName());
}

void ConsoleHandler::doneWithEval(ProFile *)
{
    if (!m_openFiles.isEmpty())
        m_openFiles.removeLast();
}

// The library reads project files as UTF-8 and turns anything else into
// U+FFFD, which would end up in file and target names unnoticed.
void ConsoleHandler::checkEncoding(const QString &fileName)
{
    if (m_checkedFiles.contains(fileName))
        return;
    m_checkedFiles.insert(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Only valid UTF-8 comes back unchanged.
        if (QString::fromUtf8(lines.at(i)).toUtf8() != lines.at(i)) {
            message(MsgWarning | MsgFromParser,
                    u"Bytes that are not UTF-8 were read as U+FFFD."_s, fileName, int(i + 1));
        }
    }
}
