// The parser: project text to the token stream of profile.h, in one pass.
#pragma once

#include "handler.h"
#include "profile.h"

#include <QtCore/qflags.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

class DUvevVfs;
class ProFileCache;

class DUvevParser
{
public:
    enum ParseFlag {
        ParseDefault = 0,
        ParseCached = 1,
        ParseComplainMissing = 4
    };
    Q_DECLARE_FLAGS(ParseFlags, ParseFlag)

    enum SubGrammar { AnyStatement, ConditionOnly, ValueListOnly };

    // None of the three is owned; cache and handler may be null.
    DUvevParser(ProFileCache *cache, DUvevVfs *vfs, DUvevParserHandler *handler);

    // Fills the process-wide keyword table once.
    static void initialize();

    // The caller owns one reference of the result; null when unreadable.
    ProFile *parsedProFile(const QString &fileName, ParseFlags flags = ParseDefault);
    // Never cached; the caller owns the single reference and checks isValid().
    ProFile *parsedProBlock(QStringView contents, int id, const QString &name, int line = 0,
                            SubGrammar grammar = AnyStatement);

    void discardFileFromCache(int id);

    // Renders a token stream in the tests' notation; survives malformed streams.
    static QString formatProBlock(const QString &block);

private:
    enum ScopeNesting : uchar {
        NestNone = 0,
        NestLoop = 1,
        NestFunction = 2
    };

    struct BlockScope {
        ushort *start = nullptr;    // where the block's length goes; null for the outermost
        int braceLevel = 0;
        bool special = false;       // body of for(), defineTest(), defineReplace(), bypassNesting()
        bool inBranch = false;      // else-block of the last TokBranch still to be written
        uchar nest = NestNone;
    };

    enum ScopeState {
        StateFresh,     // nothing pending on this line
        StateControl,   // an else or control statement opened a block on this line
        StateCondition  // a condition was written; an operator, block or else may follow
    };

    enum Operator { NoOperator, AndOperator, OrOperator };

    // What read() keeps of the enclosing context while inside a call's arguments.
    struct ParseCtx {
        int parens;
        int argc;
        int wordCount;
        int context;
        ushort quote;
        ushort terminator;  // ':' after a test call, '}' after $${name(...)}, else 0
    };

    bool readFile(int id, ParseFlags flags, QString *contents);
    void read(ProFile *pro, QStringView contents, int line, SubGrammar grammar);

    void putLineMarker(ushort *&tokPtr);
    void putOperator(ushort *&tokPtr);
    void putBlockLen(ushort *&tokPtr, uint len);
    void putBlock(ushort *&tokPtr, const ushort *buf, uint len);
    void putHashStr(ushort *&pUc, const ushort *buf, uint len);
    void finalizeHashStr(ushort *buf, uint len);
    void enterScope(ushort *&tokPtr, bool special, ScopeState state);
    void leaveScope(ushort *&tokPtr);
    void flushScopes(ushort *&tokPtr);
    void flushCond(ushort *&tokPtr);
    void finalizeTest(ushort *&tokPtr);
    void bogusTest(ushort *&tokPtr, const QString &msg);
    void finalizeCond(ushort *&tokPtr, ushort *uc, ushort *ptr, int wordCount);
    void finalizeCall(ushort *&tokPtr, ushort *uc, ushort *ptr, int argc);
    void elseStatement(ushort *&tokPtr);
    void closeScope(ushort *&tokPtr);
    bool resolveForLoop(ushort *&tokPtr, const ushort *uce, const ushort *ptr, int argc);

    void warnOperator(const char *msg);
    bool failOperator(const char *msg);
    bool acceptColon(const char *msg);

    void message(int type, const QString &msg) const;
    void parseError(const QString &msg)
    {
        message(DUvevParserHandler::ParserError, msg);
        m_proFile->setValid(false);
    }
    void languageWarning(const QString &msg)
    {
        message(DUvevParserHandler::ParserWarnLanguage, msg);
    }
    void deprecationWarning(const QString &msg)
    {
        message(DUvevParserHandler::ParserWarnDeprecated, msg);
    }
    void reportTooLong(qsizetype length);

    ProFile *m_proFile = nullptr;
    int m_lineNo = 0;
    QList<BlockScope> m_blockstack;
    ScopeState m_state = StateFresh;
    int m_markLine = 0;         // line still to be written as TokLine; 0 = none
    bool m_inError = false;     // silences messages until the next fresh line
    bool m_canElse = false;
    int m_invert = 0;
    Operator m_operator = NoOperator;

    ProFileCache *m_cache;
    DUvevParserHandler *m_handler;
    DUvevVfs *m_vfs;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DUvevParser::ParseFlags)
