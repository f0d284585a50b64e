#include "consolehandler.h"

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
    if (category == MsgError && (type & MsgSourceMask) == MsgFromParser)
        m_hadParseError = true;
    QString text = msg;
    if (!fileName.isEmpty()) {
        text = lineNo > 0 ? u"%1:%2: %3"_s.arg(fileName).arg(lineNo).arg(msg)
                          : u"%1: %2"_s.arg(fileName, msg);
    }
    if (category == MsgWarning)
        text.prepend("WARNING: "_L1);
    printLine(text);
}

void ConsoleHandler::fileMessage(int, const QString &msg)
{
    printLine(msg);
}
