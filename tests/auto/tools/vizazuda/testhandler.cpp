/*
 * Formats each report as one line and ticks it off against the head of the awaited list; a line
 * that does not match is printed and flags strayMessageSeen.
 */
#include "testhandler.h"

#include <QtCore/qdebug.h>

using namespace Qt::StringLiterals;

void DUvevTestHandler::print(const QString &fileName, int lineNo, int type, const QString &msg)
{
    const QString prefix = (type & MsgCategoryMask) == MsgWarning ? u"WARNING: "_s : QString();
    if (lineNo)
        doPrint(u"%1%2:%3: %4"_s.arg(prefix, fileName, QString::number(lineNo), msg));
    else
        doPrint(prefix + msg);
}

void DUvevTestHandler::doPrint(const QString &msg)
{
    // Only the head is compared: messages must arrive in the awaited order.
    if (!awaitedMessages.isEmpty() && awaitedMessages.first() == msg) {
        awaitedMessages.removeFirst();
        return;
    }
    qWarning("%s", qPrintable(msg));
    strayMessageSeen = true;
}
