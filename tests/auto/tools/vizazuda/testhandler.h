// The suite's report handler: every message becomes one line, ticked off in
// order against the lines the current row awaits.
#pragma once

#include <handler.h>

#include <QtCore/qstringlist.h>

class DUvevTestHandler : public DUvevHandler
{
public:
    void message(int type, const QString &msg, const QString &fileName, int lineNo) override
    {
        print(fileName, lineNo, type, msg);
    }
    void fileMessage(int, const QString &msg) override { doPrint(msg); }
    void aboutToEval(ProFile *, ProFile *, EvalFileType) override {}
    void doneWithEval(ProFile *) override {}

    void print(const QString &fileName, int lineNo, int type, const QString &msg);
    void doPrint(const QString &msg);

    QStringList awaitedMessages;
    bool strayMessageSeen = false;
};
