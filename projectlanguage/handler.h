// The interfaces through which the parser and the evaluator report. The
// library never prints: the embedding program decides what a message becomes.
#pragma once

#include <QtCore/qstring.h>

class ProFile;

class DUvevParserHandler
{
public:
    // A message type is category | source | code.
    enum MsgType {
        MsgCategoryMask = 0xf00,
        MsgInfo = 0x100,
        MsgWarning = 0x200,
        MsgError = 0x300,

        MsgSourceMask = 0xf0,
        MsgFromParser = 0,
        MsgFromEvaluator = 0x10,

        MsgCodeMask = 0xf,
        // Codes of warnings.
        MsgCodeLanguage = 0,
        MsgCodeDeprecated = 1,
        // Codes of errors; 0 is a plain error.
        MsgCodeSyntax = 1,

        ParserWarnLanguage = MsgWarning | MsgFromParser | MsgCodeLanguage,
        ParserWarnDeprecated = MsgWarning | MsgFromParser | MsgCodeDeprecated,
        ParserIoError = MsgError | MsgFromParser,
        ParserError = MsgError | MsgFromParser | MsgCodeSyntax,

        EvalWarnLanguage = MsgWarning | MsgFromEvaluator | MsgCodeLanguage,
        EvalWarnDeprecated = MsgWarning | MsgFromEvaluator | MsgCodeDeprecated,
        EvalError = MsgError | MsgFromEvaluator
    };

    // type, text, file name (empty for a failed read), line (0 when none)
    virtual void message(int type, const QString &msg, const QString &fileName = QString(),
                         int lineNo = 0) = 0;

protected:
    // The owner keeps the handler; nobody deletes it through this interface.
    ~DUvevParserHandler() = default;
};

class DUvevHandler : public DUvevParserHandler
{
public:
    enum EvalFileType {
        KindProject,    // a project file in its own right
        KindInclude,    // read by include()
        KindConfig,     // spec, cache or configuration file
        KindFeature,    // feature file (.prf)
        KindAuxiliary   // evaluated into a scope map of its own
    };

    // The finished text of message(), warning() and error().
    virtual void fileMessage(int type, const QString &msg) = 0;

    virtual void aboutToEval(ProFile *parent, ProFile *proFile, EvalFileType type) = 0;
    virtual void doneWithEval(ProFile *parent) = 0;

protected:
    ~DUvevHandler() = default;
};
