// Prints what the project language reports, the way a user (and our build-tool
// suite) reads it: texts of message(), warning() and error() as they are,
// parse and evaluation problems with their file and line.
#pragma once

#include "handler.h"

class ConsoleHandler : public DUvevHandler
{
public:
    void message(int type, const QString &msg, const QString &fileName, int lineNo) override;
    void fileMessage(int type, const QString &msg) override;
    void aboutToEval(ProFile *, ProFile *, EvalFileType) override {}
    void doneWithEval(ProFile *) override {}

    // A file that could not be read or parsed, wherever it was included from.
    bool hadParseError() const { return m_hadParseError; }

private:
    bool m_hadParseError = false;
};
