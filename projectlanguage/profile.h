// Parsed project files and the token stream they hold.
#pragma once

#include "proitems.h"

#include <QtCore/qstring.h>

/*
** The token stream: the one definition of the format that the parser writes,
** the evaluator walks, the dump prints and the tests build by hand.
**
** A stream is a QString used as an array of unsigned 16-bit units. Numbers
** wider than one unit are little-endian in units (low unit first).
**
** A token unit:
**   bits 0-7   the token code (ProTokenCode), 0 to TokBypassNesting
**   bit  8     TokQuoted: the reference stood inside quotes (its expansion
**              stays within the current word)
**   bit  9     TokNewStr: the token starts a new word (a new value); without
**              it the token continues the word of the token before
**   bits 10-15 always 0
** TokNewStr occurs only on TokLiteral, TokVariable, TokProperty, TokEnvVar and
** TokFuncName; TokQuoted only on the last four.
**
** Payload pieces (the dump's notation in brackets):
**   number [H]          one unit
**   counted string [S]  length n (one unit), then n units of text
**   hashed string [HS]  hash low 16 bits, hash high 16 bits, length n, then n
**                       units of text; the hash is ProString::hash of the text
**   length [I]          32 bits in two units
**   block               a length L, then exactly L units. A statement block
**                       ends with TokTerminator, a value block with
**                       TokValueTerminator; both count in L. L = 0 is an
**                       empty block of no units at all.
** A counted or hashed string holds at most ProFile::MaxStringLength units:
** the writer refuses anything longer (see proWriteStr and proWriteHashStr).
**
** Value tokens are TokLiteral, TokHashLiteral, TokVariable, TokProperty,
** TokEnvVar and TokFuncName with its arguments; a word is a run of them whose
** first carries TokNewStr. Names of assignments, condition words and test
** function names are in condition notation: literal pieces as TokHashLiteral
** without flags. A TokLine with its number may stand between value tokens
** (before a reference on a continuation line); readers skip it there.
** Call arguments: the first argument's value tokens, then TokArgSeparator and
** the tokens of each further argument, then TokFuncTerminator.
**
** A file or text block is its top-level statements with no length and no
** terminator; the zero unit that QString keeps after its content reads as
** TokTerminator. Line numbers are the low 16 bits of the line; 0xffff reads
** as line -1.
*/
enum ProTokenCode : ushort {
    TokTerminator = 0,      // end of a statement block
    TokLine,                // number: line of the statement (or reference) that follows
    TokAssign,              // number: size hint; "="
    TokAppend,              // number: size hint; "+="
    TokAppendUnique,        // number: size hint; "*="
    TokRemove,              // number: size hint; "-="
    TokReplace,             // number: size hint; "~="
                            //   the size hint is the number of words when there are
                            //   two or more and the first value token is a TokLiteral,
                            //   else 0; then the value tokens and TokValueTerminator
    TokValueTerminator,     // end of a value list
    TokLiteral,             // counted string: literal piece of a value or argument
    TokHashLiteral,         // hashed string: literal piece in condition notation
    TokVariable,            // hashed string: name; $$name and $${name}
    TokProperty,            // hashed string: name; $$[name]
    TokEnvVar,              // counted string: name; $$(name)
    TokFuncName,            // hashed string: name; then arguments; $$name(...)
    TokArgSeparator,        // "," between arguments
    TokFuncTerminator,      // end of a call's arguments
    TokCondition,           // end of a condition word
    TokTestCall,            // after a test function's name; then arguments
    TokReturn,              // return(), after its value tokens
    TokBreak,               // break()
    TokNext,                // next()
    TokNot,                 // odd number of "!" before a condition or test call
    TokAnd,                 // ":" between conditions
    TokOr,                  // "|" between conditions
    TokBranch,              // block: then-branch; block: else-branch
    TokForLoop,             // hashed string: loop variable (may be empty);
                            //   value block: the list; block: the body
    TokTestDef,             // hashed string: name; block: body; defineTest()
    TokReplaceDef,          // hashed string: name; block: body; defineReplace()
    TokBypassNesting,       // block; bypassNesting()

    TokMask = 0xff,
    TokQuoted = 0x100,
    TokNewStr = 0x200,
    TokFlagsMask = 0x300
};

constexpr int ProTokenCount = TokBypassNesting + 1;

// One parsed project file or text block: its token stream, name, directory,
// file id and success flag. Reference-counted; holders release with deref().
class ProFile
{
public:
    // The most units a counted or hashed string can hold: its length is one unit.
    static constexpr int MaxStringLength = 0xffff;

    ProFile(int id, const QString &fileName);

    void ref() { ++m_refCount; }
    void deref() { if (!--m_refCount) delete this; }

    int id() const { return m_id; }
    QString fileName() const { return m_fileName; }
    QString directory() const { return m_directory; }
    QString &tokens() { return m_proitems; }
    const QString &tokens() const { return m_proitems; }
    const ushort *tokPtr() const { return reinterpret_cast<const ushort *>(m_proitems.constData()); }

    bool isValid() const { return m_ok; }
    void setValid(bool ok) { m_ok = ok; }
    bool isHostBuild() const { return m_hostBuild; }
    void setHostBuild(bool hostBuild) { m_hostBuild = hostBuild; }

    // Readers trust the stream: tPtr stands on the length (getStr) or the
    // hash (getHashStr) of a string of this file's stream, and is left after it.
    ProString getStr(const ushort *&tPtr);
    ProKey getHashStr(const ushort *&tPtr);

private:
    ~ProFile() = default;
    Q_DISABLE_COPY_MOVE(ProFile)

    int m_refCount = 1;
    QString m_proitems;
    QString m_fileName;
    QString m_directory;
    int m_id;
    bool m_ok = true;
    bool m_hostBuild = false;
};

// Stream writers for the two string pieces. They refuse (write nothing and
// return false) a text longer than ProFile::MaxStringLength.
bool proWriteStr(ushort *&pos, const ushort *text, qsizetype length);
bool proWriteHashStr(ushort *&pos, const ushort *text, qsizetype length);
