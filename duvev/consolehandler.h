// Prints what the project language reports, the way a user (and our build-tool
// suite) reads it: texts of message(), warning() and error() as they are,
// parse and evaluation problems with their file and line.
#pragma once

#include "handler.h"

#include <QtCore/qlist.h>
#include <QtCore/qset.h>

class ConsoleHandler : public DUvevHandler
{
public:
    void message(int type, const QString &msg, const QString &fileName, int lineNo) override;
    void fileMessage(int type, const QString &msg) override;
    void aboutToEval(ProFile *parent, ProFile *proFile, EvalFileType type) override;
    void doneWithEval(ProFile *parent) override;

    // Every error reported so far, from the parser, the evaluator or error():
    // a run that reported one has failed, whatever the evaluation returned.
    int errorCount() const { return m_errorCount; }

private:
    void checkEncoding(const QString &fileName);

    struct OpenFile
    {
        QString fileName;
        EvalFileType type;
    };
    QList<OpenFile> m_openFiles;    // the files being evaluated, innermost last
    QSet<QString> m_checkedFiles;
    int m_errorCount = 0;
};
