/*
 * Turns project-language text into the flat ushort token stream that a ProFile holds.
 * parsedProFile reads a file through DUvevVfs and, when allowed, consults and fills ProFileCache
 * by file id. read() then makes one pass over the characters, statement line by statement line.
 * Words in test context are built in an expression buffer first, because only the following ':',
 * '|', '{', '(' or assignment operator shows whether they are a condition, a call or a variable
 * name; values and ValueListOnly input go straight into the stream. Scopes on m_blockstack reserve
 * two units for a length that leaveScope fills in, and m_state, m_operator, m_invert and m_canElse
 * carry what one item leaves for the next.
 */
#include "parser.h"

#include "parsecache.h"
#include "vfs.h"

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Filled once per process by DUvevParser::initialize(); freed at exit.
struct Keywords {
    QString strelse;
    QString strfor;
    QString strdefineTest;
    QString strdefineReplace;
    QString strbypassNesting;
    QString stroption;
    QString strreturn;
    QString strnext;
    QString strbreak;
    QString strhost_build;
    QString strLINE;
    QString strFILE;
    QString strLITERAL_HASH;
    QString strLITERAL_DOLLAR;
    QString strLITERAL_WHITESPACE;
};
Keywords keywords;

// CtxTest holds a condition, a call or an assignment target. CtxValue follows an assignment
// operator. CtxPureValue is ValueListOnly input, where blanks do not split words. CtxArgs is
// inside a call's parentheses.
enum ReadContext { CtxTest, CtxValue, CtxPureValue, CtxArgs };

inline bool isBlank(ushort c) { return c == ' ' || c == '\t'; }
inline bool isLineBlank(ushort c) { return c == ' ' || c == '\t' || c == '\r'; }

// Units from U+0100 up always count as name characters. '/' counts only when the caller passes a
// terminator, that is, inside $$[ ], $${ } and $$( ).
inline bool isNameChar(ushort c, bool slashToo)
{
    return c >= 0x100 || c == '.' || c == '_' || (c >= 'a' && c <= 'z')
            || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || (slashToo && c == '/');
}

// A backslash before one of these keeps the character as plain text, with no quoting, reference or
// operator meaning.
inline bool isEscapable(ushort c)
{
    switch (c) {
    case '[': case ']': case '{': case '}': case '(': case ')':
    case '$': case '\\': case '\'': case '"':
        return true;
    default:
        return false;
    }
}

inline QStringView unitsView(const ushort *p, qsizetype n)
{
    return QStringView(reinterpret_cast<const char16_t *>(p), n);
}

} // namespace

// m_cache may be null. parsedProFile then parses without caching even when ParseCached is set, and
// discardFileFromCache does nothing.
DUvevParser::DUvevParser(ProFileCache *cache, DUvevVfs *vfs, DUvevParserHandler *handler)
    : m_cache(cache), m_handler(handler), m_vfs(vfs)
{
    initialize();
}

void DUvevParser::initialize()
{
    // strelse doubles as the done flag, so later parsers reuse the strings already set.
    if (!keywords.strelse.isNull())
        return;
    keywords.strelse = u"else"_s;
    keywords.strfor = u"for"_s;
    keywords.strdefineTest = u"defineTest"_s;
    keywords.strdefineReplace = u"defineReplace"_s;
    keywords.strbypassNesting = u"bypassNesting"_s;
    keywords.stroption = u"option"_s;
    keywords.strreturn = u"return"_s;
    keywords.strnext = u"next"_s;
    keywords.strbreak = u"break"_s;
    keywords.strhost_build = u"host_build"_s;
    keywords.strLINE = u"_LINE_"_s;
    keywords.strFILE = u"_FILE_"_s;
    keywords.strLITERAL_HASH = u"LITERAL_HASH"_s;
    keywords.strLITERAL_DOLLAR = u"LITERAL_DOLLAR"_s;
    keywords.strLITERAL_WHITESPACE = u"LITERAL_WHITESPACE"_s;
}

ProFile *DUvevParser::parsedProFile(const QString &fileName, ParseFlags flags)
{
    const int id = m_vfs->idForFileName(fileName, DUvevVfs::VfsFlags());
    if ((flags & ParseCached) && m_cache) {
        auto it = m_cache->m_parsedFiles.find(id);
        if (it != m_cache->m_parsedFiles.end()) {
            if (ProFile *pro = it->pro) {
                // The file goes back with one reference for the caller on top of the one the cache
                // keeps.
                pro->ref();
                return pro;
            }
            return nullptr;     // a failed read is remembered, not retried
        }
        // The empty entry goes in before reading. A failed read therefore stays cached as null,
        // and later requests return nullptr without retrying until the entry is discarded.
        m_cache->m_parsedFiles.insert(id, ProFileCache::Entry());
        QString contents;
        if (!readFile(id, flags, &contents))
            return nullptr;
        auto *pro = new ProFile(id, fileName);
        read(pro, contents, 1, AnyStatement);
        // Cached files stay alive, so their token storage is trimmed to size.
        pro->tokens().squeeze();
        pro->ref();
        // Found again by id because the iterator from find() is not kept across the insert.
        m_cache->m_parsedFiles[id].pro = pro;
        return pro;
    }
    QString contents;
    if (!readFile(id, flags, &contents))
        return nullptr;
    // Without caching, every call reads and parses the file again.
    auto *pro = new ProFile(id, fileName);
    read(pro, contents, 1, AnyStatement);
    return pro;
}

ProFile *DUvevParser::parsedProBlock(QStringView contents, int id, const QString &name, int line,
                                     SubGrammar grammar)
{
    // Parses text already in memory under a caller-chosen id, name, first line number and
    // sub-grammar. The result never enters the cache.
    auto *pro = new ProFile(id, name);
    read(pro, contents, line, grammar);
    return pro;
}

void DUvevParser::discardFileFromCache(int id)
{
    if (m_cache)
        m_cache->discardFile(id);
}

bool DUvevParser::readFile(int id, ParseFlags flags, QString *contents)
{
    QString errStr;
    const DUvevVfs::ReadStatus status = m_vfs->readFile(id, contents, &errStr);
    if (status == DUvevVfs::ReadSucceeded)
        return true;
    // A missing file is reported only with ParseComplainMissing. Any other read failure is
    // reported whenever a handler exists. The file name goes into the text, and the fileName
    // argument stays empty.
    if (m_handler && ((flags & ParseComplainMissing) || status != DUvevVfs::ReadFileMissing)) {
        // No file is being built yet, so this bypasses message() and its error flag.
        m_handler->message(DUvevParserHandler::ParserIoError,
                           u"Cannot read %1: %2"_s.arg(m_vfs->fileNameForId(id), errStr),
                           QString(), 0);
    }
    return false;
}

void DUvevParser::message(int type, const QString &msg) const
{
    // m_inError mutes further reports on a statement line after a missing terminator. It is
    // cleared when the next statement line starts.
    if (!m_inError && m_handler)
        m_handler->message(type, msg, m_proFile->fileName(), m_lineNo);
}

void DUvevParser::reportTooLong(qsizetype length)
{
    parseError(u"Text of %1 characters is too long for one literal, name or reference "
               "(at most %2)."_s.arg(length).arg(ProFile::MaxStringLength));
}

// file -> line*; line -> blank* (statement ('\\' '\n' statement)*)? ('#' comment)? '\n'
void DUvevParser::read(ProFile *pro, QStringView in, int line, SubGrammar grammar)
{
    m_proFile = pro;
    m_lineNo = line;

    // Seven units of output per unit of input cover every construct except
    // $$_FILE_, which grows the buffers itself (ensureRoom); the extra unit
    // covers a missing final line feed. Both buffers are sized alike because
    // everything collected in the expression buffer ends up in the stream.
    qsizetype bufSize = (in.size() + 1) * 7;
    // Example: a 10-unit input starts each buffer at 77 units.
    QString tokBuff;
    tokBuff.resize(bufSize);
    QString xprBuff;
    xprBuff.resize(bufSize);
    // Raw unit pointers into both strings. Any resize of the strings must rebase them, which
    // ensureRoom does.
    ushort *tokBase = reinterpret_cast<ushort *>(tokBuff.data());
    ushort *xprBase = reinterpret_cast<ushort *>(xprBuff.data());
    ushort *tokPtr = tokBase;   // the stream position
    ushort *ptr = nullptr;      // where the current piece is written
    ushort *xprPtr = nullptr;   // start of the current piece's text

    // The bottom scope stays for the whole read, and the final loop pops it as well.
    m_blockstack.clear();
    m_blockstack.resize(1);
    QList<ParseCtx> xprStack;
    xprStack.reserve(10);

    const ushort *cur = reinterpret_cast<const ushort *>(in.utf16());
    const ushort *const inEnd = cur + in.size();
    const ushort *end = cur;    // end of the current line's content

    m_canElse = false;

    int parens = 0;     // parentheses in arguments, braces in values
    int argc = 0;
    int wordCount = 0;
    int indent = 0;
    int lastIndent = 0;
    // False only on a continuation line that has had no reference yet. The first reference there
    // writes its own TokLine, so it carries that physical line's number.
    bool lineMarked = true;
    // TokNewStr while the next piece starts a new word. It is 0 right after a reference, so text
    // touching it joins the same word, as in $$X.pro.
    ushort needSep = TokNewStr;
    ushort quote = 0;
    ushort term = 0;
    int context = CtxTest;
    bool atEnd = false;

    // Test pieces reserve four header units: the hash literal token, two hash units and the
    // length. Other pieces reserve two: the token and the length. Either header is filled only
    // when the piece ends and its length is known.
    const auto headerSize = [&] { return context == CtxTest ? 4 : 2; };
    const auto openSlot = [&] {
        ptr += headerSize();
        xprPtr = ptr;
    };
    const auto skipBlanks = [&] {
        if (context != CtxPureValue) {
            while (cur < end && isBlank(*cur))
                ++cur;
        }
    };
    // An empty piece gives its slot back; a non-empty one gets its header. A
    // piece the length unit cannot hold stays in the stream as an empty one,
    // so that the words still count and the error is reported once.
    const auto finishPiece = [&] {
        qsizetype len = ptr - xprPtr;
        if (!len) {
            ptr -= headerSize();
            return;
        }
        if (len > ProFile::MaxStringLength) {
            reportTooLong(len);
            ptr = xprPtr;
            len = 0;
        }
        // Test pieces become hashed literals, which have no TokNewStr bit. Their word starts show
        // only in wordCount.
        if (context == CtxTest) {
            finalizeHashStr(xprPtr, uint(len));
        } else {
            xprPtr[-2] = TokLiteral | needSep;
            xprPtr[-1] = ushort(len);
        }
        if (needSep) {
            ++wordCount;
            needSep = 0;
        }
    };
    // Starts the next test item at the beginning of the expression buffer; the previous item has
    // already been copied out or dropped.
    const auto newItem = [&] {
        ptr = xprBase;
        wordCount = 0;
        needSep = TokNewStr;
        openSlot();
        skipBlanks();
    };
    // tokPtr still points just past the operator's size hint, and the values lie between it and
    // ptr. The hint is the word count when there are several words and the first token, after an
    // optional TokLine pair, is a literal. X = a b c gives 3, X = $$Y a gives 0, and counts above
    // 0xffff are capped.
    const auto closeValueList = [&] {
        const ushort *first = tokPtr;
        if (wordCount > 1 && *first == TokLine)
            first += 2;
        tokPtr[-1] = (wordCount > 1 && (*first & TokMask) == TokLiteral)
                ? ushort(qMin(wordCount, 0xffff)) : ushort(0);
        *ptr++ = TokValueTerminator;
        tokPtr = ptr;
    };
    // Saves the outer state so that the matching ')' can restore it. argc starts at 1 even for an
    // empty list, so callers test for an immediate TokFuncTerminator separately. callTerm is ':'
    // for a test call, '}' for $${name(...)} and 0 for $$name(...).
    const auto enterCall = [&](ushort callTerm) {
        xprStack.append({ parens, argc, wordCount, context, quote, callTerm });
        parens = 0;
        quote = 0;
        argc = 1;
        context = CtxArgs;
        wordCount = 0;
        needSep = TokNewStr;
        openSlot();
        skipBlanks();
    };
    // Consumes nothing on a mismatch. After the report, m_inError silences the rest of this
    // statement line.
    const auto checkTerminator = [&](ushort want) {
        if (cur < end && *cur == want) {
            ++cur;
            return;
        }
        parseError(u"Missing %1 terminator [found %2]"_s.arg(QChar(want),
                   cur < end ? QString(QChar(*cur)) : u"end-of-line"_s));
        m_inError = true;
    };
    // Room for extra units more than the rest of the text can need, in the
    // buffer that ptr writes into; both buffers grow alike, all positions move.
    const auto ensureRoom = [&](qsizetype extra) {
        // Inside calls the context is CtxArgs, so the outermost saved context decides which buffer
        // ptr writes into. Test text sits in the expression buffer and still has to be copied
        // behind tokPtr, while values are already in the stream.
        const int outer = xprStack.isEmpty() ? context : xprStack.first().context;
        const bool inTok = outer != CtxTest;
        const qsizetype used = inTok ? ptr - tokBase : (tokPtr - tokBase) + (ptr - xprBase);
        // The rest of the input is charged at the same seven units per unit as the initial size,
        // plus two units spare.
        const qsizetype need = used + extra + (inEnd - cur + 2) * 7;
        if (need <= bufSize)
            return;
        // Every position is kept as an offset, each scope's start in the stream included, because
        // resize can move both strings. A null start stays null.
        const qsizetype tokOff = tokPtr - tokBase;
        const qsizetype ptrOff = ptr - (inTok ? tokBase : xprBase);
        const qsizetype pieceOff = xprPtr - (inTok ? tokBase : xprBase);
        QList<qsizetype> scopeOffs;
        for (const BlockScope &scope : std::as_const(m_blockstack))
            scopeOffs.append(scope.start ? scope.start - tokBase : -1);
        tokBuff.resize(need);
        xprBuff.resize(need);
        bufSize = need;
        tokBase = reinterpret_cast<ushort *>(tokBuff.data());
        xprBase = reinterpret_cast<ushort *>(xprBuff.data());
        tokPtr = tokBase + tokOff;
        ptr = (inTok ? tokBase : xprBase) + ptrOff;
        xprPtr = (inTok ? tokBase : xprBase) + pieceOff;
        for (qsizetype i = 0; i < m_blockstack.size(); ++i)
            m_blockstack[i].start = scopeOffs.at(i) < 0 ? nullptr : tokBase + scopeOffs.at(i);
    };

    for (;;) {
        // A fresh line.
        m_state = StateFresh;
        m_invert = 0;
        m_operator = NoOperator;
        m_markLine = m_lineNo;
        m_inError = false;
        parens = argc = wordCount = lastIndent = 0;
        lineMarked = true;
        needSep = TokNewStr;
        quote = term = 0;
        // ValueListOnly writes straight into the stream. Every other grammar starts a statement in
        // the expression buffer.
        if (grammar == ValueListOnly) {
            context = CtxPureValue;
            ptr = tokPtr;
        } else {
            context = CtxTest;
            ptr = xprBase;
        }
        openSlot();

        // The physical lines of one statement line.
        for (;;) {
            bool continued = false;
            const ushort *nextLine;
            // The whole input is one line, and '#' and line feeds are ordinary characters.
            if (grammar == ValueListOnly) {
                end = nextLine = inEnd;
                atEnd = true;
                indent = 0;
            } else {
                indent = 0;
                // Leading blanks, '\r' included, are skipped and counted as the indent.
                while (cur < inEnd && isLineBlank(*cur)) {
                    ++cur;
                    ++indent;
                }
                if (cur == inEnd) {
                    atEnd = true;
                    break;
                }
                // An empty line ends the statement, even one whose previous line ended with a
                // backslash.
                if (*cur == '\n') {
                    ++cur;
                    break;
                }
                const ushort *lineEnd = cur;
                // A '#' starts a comment even inside quotes. $$LITERAL_HASH is how text gets one.
                while (lineEnd < inEnd && *lineEnd != '#' && *lineEnd != '\n')
                    ++lineEnd;
                nextLine = lineEnd;
                while (nextLine < inEnd && *nextLine != '\n')
                    ++nextLine;
                if (nextLine < inEnd)
                    ++nextLine;
                if (lineEnd == cur && *cur == '#') {
                    // A comment line: a statement continued over it goes on.
                    if (m_markLine == m_lineNo)
                        m_markLine = m_lineNo + 1;
                    ++m_lineNo;
                    cur = nextLine;
                    continue;
                }
                end = lineEnd;
                while (end > cur && isLineBlank(end[-1]))
                    --end;
                if (end > cur && end[-1] == '\\') {
                    continued = true;
                    --end;
                }
            }

            // The character loop.
            skipBlanks();
            while (cur < end) {
                ushort c = *cur++;
                if (c == '$' && cur < end && *cur == '$') {
                    // reference -> '$$' ('[' name ']' | '{' name ['(' args ')'] '}'
                    //                     | '(' name ')' | name ['(' args ')'])
                    ++cur;
                    // Text before the reference is closed as a piece of its own first.
                    finishPiece();
                    if (!lineMarked) {
                        lineMarked = true;
                        *ptr++ = TokLine;
                        *ptr++ = ushort(m_lineNo);
                    }
                    // $$[name] is a property, $$(name) an environment variable, and $${name} and
                    // $$name are variables. Only the two variable forms can become calls.
                    ushort tok = TokVariable;
                    ushort refTerm = 0;
                    if (cur < end) {
                        if (*cur == '[') {
                            tok = TokProperty;
                            refTerm = ']';
                            ++cur;
                        } else if (*cur == '{') {
                            refTerm = '}';
                            ++cur;
                        } else if (*cur == '(') {
                            tok = TokEnvVar;
                            refTerm = ')';
                            ++cur;
                        }
                    }
                    // Inside $$[ ], $${ } and $$( ), slashes belong to the name, so
                    // $$[QT_INSTALL_LIBS/get] reads as one name.
                    const ushort *name = cur;
                    while (cur < end && isNameChar(*cur, refTerm))
                        ++cur;
                    qsizetype nameLen = cur - name;
                    const bool isCall = tok == TokVariable && cur < end && *cur == '(';
                    if (isCall)
                        tok = TokFuncName;
                    if (!nameLen)
                        languageWarning(u"Missing name in expansion"_s);
                    // Inside quotes the reference is flagged TokQuoted. A reference that starts a
                    // word counts as one.
                    ushort flags = quote ? TokQuoted : 0;
                    if (needSep) {
                        flags |= TokNewStr;
                        ++wordCount;
                    }
                    QString magic;
                    // Magic names work only in the variable forms, braced or bare. $$_LINE_ gives
                    // the current physical line and $$_FILE_ the file name.
                    if (tok == TokVariable) {
                        const QStringView nameView = unitsView(name, nameLen);
                        if (nameView == keywords.strLINE)
                            magic = QString::number(m_lineNo);
                        else if (nameView == keywords.strFILE)
                            magic = m_proFile->fileName();
                        else if (nameView == keywords.strLITERAL_HASH)
                            magic = u"#"_s;
                        else if (nameView == keywords.strLITERAL_DOLLAR)
                            magic = u"$"_s;
                        else if (nameView == keywords.strLITERAL_WHITESPACE)
                            magic = u"\t"_s;
                    }
                    if (!magic.isNull()) {
                        // Resolved here: written as a literal, never quoted.
                        ensureRoom(magic.size() + 2);
                        *ptr++ = TokLiteral | (flags & TokNewStr);
                        if (!proWriteStr(ptr, reinterpret_cast<const ushort *>(magic.utf16()),
                                         magic.size())) {
                            // Text too long for the length unit is reported, and an empty literal
                            // of length 0 is written instead.
                            reportTooLong(magic.size());
                            *ptr++ = 0;
                        }
                    } else {
                        // A name too long for the length unit is reported once and stored empty.
                        if (nameLen > ProFile::MaxStringLength) {
                            reportTooLong(nameLen);
                            nameLen = 0;
                        }
                        *ptr++ = tok | flags;
                        // Environment variable names are stored plain. Variable, property and
                        // function names are stored with their hash.
                        if (tok == TokEnvVar)
                            proWriteStr(ptr, name, nameLen);
                        else
                            proWriteHashStr(ptr, name, nameLen);
                        if (isCall) {
                            // Skips the '(' and enters the argument list. enterCall opens the next
                            // slot itself, so the shared tail below is skipped until the call
                            // closes.
                            ++cur;
                            enterCall(refTerm);
                            continue;
                        }
                    }
                    if (refTerm)
                        checkTerminator(refTerm);
                    // Text right after a reference continues the same word.
                    needSep = 0;
                    openSlot();
                    continue;
                }
                if (c == '\\') {
                    // Escapes are handled before quotes, so they work inside quotes as well.
                    if (cur < end && isEscapable(*cur)) {
                        *ptr++ = *cur++;
                        continue;
                    }
                    deprecationWarning(u"Unescaped backslashes are deprecated"_s);
                    *ptr++ = c;
                    continue;
                }
                // Inside quotes everything but the closing quote and escapes is text, blanks
                // included. A '!' at the start of a test piece still counts as NOT, so "!a"
                // negates a.
                if (quote) {
                    if (c == quote)
                        quote = 0;
                    else if (c == '!' && ptr == xprPtr && context == CtxTest)
                        ++m_invert;
                    else
                        *ptr++ = c;
                    continue;
                }
                // Quote characters are not stored. The closing quote ends quoting but not the
                // word.
                if (c == '"' || c == '\'') {
                    quote = c;
                    continue;
                }
                if (isBlank(c) && context != CtxPureValue) {
                    // A blank outside quotes ends the word in every context.
                    finishPiece();
                    needSep = TokNewStr;
                    openSlot();
                    skipBlanks();
                    continue;
                }
                if (context == CtxArgs) {
                    // args -> value (',' value)* ')'
                    if (c == '(') {
                        // Nested parentheses inside arguments are plain text. Only the call's own
                        // ')' at depth zero closes it.
                        ++parens;
                    } else if (c == ')') {
                        if (parens) {
                            --parens;
                        } else {
                            finishPiece();
                            *ptr++ = TokFuncTerminator;
                            const int closedArgc = argc;
                            const ParseCtx outer = xprStack.takeLast();
                            parens = outer.parens;
                            quote = outer.quote;
                            term = outer.terminator;
                            context = outer.context;
                            argc = outer.argc;
                            wordCount = outer.wordCount;
                            // A test call is finished as soon as it closes, and a new item starts.
                            if (term == ':') {
                                finalizeCall(tokPtr, xprBase, ptr, closedArgc);
                                newItem();
                                continue;
                            }
                            // A call written as $${name(...)} must be followed by its '}'.
                            if (term == '}')
                                checkTerminator('}');
                            needSep = 0;
                            openSlot();
                            continue;
                        }
                    } else if (c == ',' && !parens) {
                        // A comma at depth zero starts the next argument, with its own word count.
                        finishPiece();
                        *ptr++ = TokArgSeparator;
                        ++argc;
                        wordCount = 0;
                        needSep = TokNewStr;
                        openSlot();
                        skipBlanks();
                        continue;
                    }
                } else if (context == CtxTest) {
                    ushort assignTok = 0;
                    switch (c) {
                    case '(':
                        // test call -> name '(' args ')'
                        finishPiece();
                        // The name must be the only word before '('. On error the buffer is
                        // emptied, so finalizeCall finds no literal name and writes an ordinary
                        // test.
                        if (wordCount != 1) {
                            parseError(wordCount ? u"Extra characters after test expression."_s
                                                 : u"Opening parenthesis without prior test name."_s);
                            ptr = xprBase;
                        }
                        *ptr++ = TokTestCall;
                        enterCall(':');
                        continue;
                    case '!':
                        // '!' counts as NOT only at the start of a piece; elsewhere it is text.
                        if (ptr == xprPtr) {
                            ++m_invert;
                            continue;
                        }
                        break;
                    case ':':
                        finishPiece();
                        finalizeCond(tokPtr, xprBase, ptr, wordCount);
                        warnOperator("in front of AND operator");
                        // AND needs any earlier item on the line, a control statement included. OR
                        // below needs a condition.
                        if (m_state == StateFresh)
                            parseError(u"AND operator without prior condition."_s);
                        else
                            m_operator = AndOperator;
                        newItem();
                        continue;
                    case '|':
                        finishPiece();
                        finalizeCond(tokPtr, xprBase, ptr, wordCount);
                        warnOperator("in front of OR operator");
                        if (m_state != StateCondition)
                            parseError(u"OR operator without prior condition."_s);
                        else
                            m_operator = OrOperator;
                        newItem();
                        continue;
                    // A brace opens the body of the condition just written, through flushCond.
                    // After for() or a definition, whose scope is already open, it braces that
                    // scope instead.
                    case '{':
                        finishPiece();
                        finalizeCond(tokPtr, xprBase, ptr, wordCount);
                        if (m_operator == AndOperator) {
                            languageWarning(u"Excess colon in front of opening brace."_s);
                            m_operator = NoOperator;
                        }
                        failOperator("in front of opening brace");
                        flushCond(tokPtr);
                        m_state = StateFresh;
                        ++m_blockstack.last().braceLevel;
                        if (grammar == ConditionOnly)
                            parseError(u"Opening scope not permitted in this context."_s);
                        newItem();
                        continue;
                    case '}':
                        finishPiece();
                        finalizeCond(tokPtr, xprBase, ptr, wordCount);
                        m_state = StateFresh;
                        closeScope(tokPtr);
                        newItem();
                        continue;
                    case '+':
                    case '-':
                    case '*':
                    case '~':
                        // '+', '-', '*' and '~' are assignment operators only when '=' follows at
                        // once. Otherwise they stay text.
                        if (cur < end && *cur == '=') {
                            ++cur;
                            assignTok = c == '+' ? TokAppend
                                    : c == '-' ? TokRemove
                                    : c == '*' ? TokAppendUnique : TokReplace;
                        }
                        break;
                    case '=':
                        assignTok = TokAssign;
                        break;
                    default:
                        break;
                    }
                    if (assignTok) {
                        // assignment -> word op value*
                        finishPiece();
                        // A pending condition becomes a branch whose brace-less body is this
                        // assignment, as in cond: X = 1. acceptColon lets the AND before it
                        // through.
                        flushCond(tokPtr);
                        acceptColon("in front of assignment");
                        putLineMarker(tokPtr);
                        if (grammar == ConditionOnly) {
                            parseError(u"Assignment not permitted in this context."_s);
                        } else if (wordCount != 1) {
                            parseError(u"Assignment needs exactly one word on the left hand side."_s);
                        } else {
                            // The one-word left side, already built in the expression buffer, is
                            // copied into the stream ahead of the operator.
                            putBlock(tokPtr, xprBase, uint(ptr - xprBase));
                        }
                        *tokPtr++ = assignTok;
                        *tokPtr++ = 0;  // the size hint, set when the list closes
                        context = CtxValue;
                        wordCount = 0;
                        needSep = TokNewStr;
                        // From here on, values are written straight into the stream behind the
                        // size hint.
                        ptr = tokPtr;
                        openSlot();
                        skipBlanks();
                        continue;
                    }
                } else if (context == CtxValue) {
                    // value list -> (word | '{' ... '}')*
                    if (c == '{') {
                        // Braces inside a value are text while they balance. An unmatched '}'
                        // closes the value list and then the enclosing scope, as in cond { X = a
                        // }.
                        ++parens;
                    } else if (c == '}') {
                        if (!parens) {
                            finishPiece();
                            closeValueList();
                            context = CtxTest;
                            closeScope(tokPtr);
                            newItem();
                            continue;
                        }
                        --parens;
                    } else if (c == '=' && indent < lastIndent) {
                        languageWarning(u"Possible accidental line continuation"_s);
                    }
                }
                *ptr++ = c;
            }

            cur = nextLine;
            if (!continued)
                break;
            // A line break inside quotes becomes one space, and the next line's leading blanks are
            // not kept.
            if (quote) {
                *ptr++ = ' ';
            } else {
                // Outside quotes the line break ends the current word.
                finishPiece();
                needSep = TokNewStr;
                openSlot();
            }
            lastIndent = indent;
            lineMarked = false;
            ++m_lineNo;
        }

        // The line's end.
        finishPiece();
        bool failed = false;
        if (quote) {
            parseError(u"Missing closing %1 quote"_s.arg(QChar(quote)));
            failed = true;
        } else if (!xprStack.isEmpty()) {
            parseError(u"Missing closing parenthesis in function call"_s);
            failed = true;
        } else if (context == CtxValue) {
            closeValueList();
            if (parens)
                languageWarning(u"Possible braces mismatch"_s);
        } else if (context == CtxPureValue) {
            *ptr++ = TokValueTerminator;
            tokPtr = ptr;
        } else {
            // A condition still in the buffer is written. An operator left at the end of a line,
            // as in a:, gets a warning and is dropped.
            finalizeCond(tokPtr, xprBase, ptr, wordCount);
            warnOperator("at end of line");
        }
        if (failed) {
            // For an unclosed call, the outermost saved context decides how the statement is
            // closed.
            if (!xprStack.isEmpty()) {
                context = xprStack.first().context;
                xprStack.clear();
            }
            m_proFile->setValid(false);
            if (context == CtxValue) {
                tokPtr[-1] = 0;     // the values collected since the operator are dropped
                *tokPtr++ = TokValueTerminator;
            } else if (context == CtxPureValue) {
                *tokPtr++ = TokValueTerminator;
            } else {
                // bogusTest writes nothing but sets m_canElse, so a following else is still
                // accepted.
                bogusTest(tokPtr, QString());
            }
        }
        if (atEnd)
            break;
        ++m_lineNo;
    }

    // The end of the input.
    flushScopes(tokPtr);
    if (m_blockstack.size() > 1 || m_blockstack.first().braceLevel)
        parseError(u"Missing closing brace(s)."_s);
    while (!m_blockstack.isEmpty())
        leaveScope(tokPtr);
    // The buffer is cut to the units actually written before it becomes the file's tokens.
    tokBuff.resize(tokPtr - tokBase);
    pro->tokens() = tokBuff;
}

void DUvevParser::putLineMarker(ushort *&tokPtr)
{
    // Gives one TokLine per statement. m_markLine is set when a statement line starts, after a
    // closing brace and when a special scope opens, and is cleared once written.
    if (m_markLine) {
        *tokPtr++ = TokLine;
        *tokPtr++ = ushort(m_markLine);
        m_markLine = 0;
    }
}

void DUvevParser::putOperator(ushort *&tokPtr)
{
    // An and after an else or a control statement joins nothing.
    if (m_operator == AndOperator) {
        if (m_state == StateCondition)
            *tokPtr++ = TokAnd;
    } else if (m_operator == OrOperator) {
        *tokPtr++ = TokOr;
    }
    m_operator = NoOperator;
}

// A 32-bit length in two units, low half first: 70000 is written as 4464 and 1.
void DUvevParser::putBlockLen(ushort *&tokPtr, uint len)
{
    *tokPtr++ = ushort(len);
    *tokPtr++ = ushort(len >> 16);
}

void DUvevParser::putBlock(ushort *&tokPtr, const ushort *buf, uint len)
{
    if (len)
        memcpy(tokPtr, buf, len * sizeof(ushort));
    tokPtr += len;
}

void DUvevParser::putHashStr(ushort *&pUc, const ushort *buf, uint len)
{
    // Callers pass pieces that already fit the length unit.
    proWriteHashStr(pUc, buf, len);
}

void DUvevParser::finalizeHashStr(ushort *buf, uint len)
{
    // Fills the four units finishPiece reserved in front of the text: the token, the low and high
    // halves of the hash, and the length.
    const uint hash = ProString::hash(reinterpret_cast<const QChar *>(buf), int(len));
    buf[-4] = TokHashLiteral;
    buf[-3] = ushort(hash);
    buf[-2] = ushort(hash >> 16);
    buf[-1] = ushort(len);
}

void DUvevParser::enterScope(ushort *&tokPtr, bool special, ScopeState state)
{
    BlockScope scope;
    // The new scope inherits its parent's loop and function flags. Its first two units are
    // reserved for the block length that leaveScope writes.
    scope.nest = m_blockstack.last().nest;
    scope.start = tokPtr;
    scope.special = special;
    m_blockstack.append(scope);
    tokPtr += 2;
    m_state = state;
    // A fresh scope has no condition for an else to follow.
    m_canElse = false;
    if (special)
        m_markLine = m_lineNo;  // the body's first statement gets a TokLine, even on this line
}

void DUvevParser::leaveScope(ushort *&tokPtr)
{
    if (m_blockstack.last().inBranch) {
        // An else-block that never came is empty.
        putBlockLen(tokPtr, 0);
    }
    if (ushort *start = m_blockstack.last().start) {
        *tokPtr++ = TokTerminator;
        // The length counts everything after the two length units, terminator included. A start at
        // offset 10 with tokPtr at 20 gives 8.
        const uint len = uint(tokPtr - start - 2);
        start[0] = ushort(len);
        start[1] = ushort(len >> 16);
    }
    m_blockstack.removeLast();
}

void DUvevParser::flushScopes(ushort *&tokPtr)
{
    // A condition chain such as a: b keeps its scopes open. Brace-less blocks close only when a
    // new statement begins, which is when m_state is fresh.
    if (m_state != StateFresh)
        return;
    // Brace-less blocks end where the next statement starts.
    while (!m_blockstack.last().braceLevel && m_blockstack.size() > 1)
        leaveScope(tokPtr);
    // A branch whose then-block has just closed with no else following gets an empty else-block.
    if (m_blockstack.last().inBranch) {
        m_blockstack.last().inBranch = false;
        putBlockLen(tokPtr, 0);
    }
    m_canElse = false;
}

void DUvevParser::flushCond(ushort *&tokPtr)
{
    // A pending condition opens its then-block, and a fresh state closes finished blocks. After a
    // control statement, the scope it opened already takes the statement.
    if (m_state == StateCondition) {
        *tokPtr++ = TokBranch;
        m_blockstack.last().inBranch = true;
        enterScope(tokPtr, false, StateFresh);
    } else if (m_state == StateFresh) {
        flushScopes(tokPtr);
    }
}

void DUvevParser::closeScope(ushort *&tokPtr)
{
    flushScopes(tokPtr);
    failOperator("in front of closing brace");
    BlockScope &top = m_blockstack.last();
    // Brace-less blocks are already closed, so a zero count means a '}' at the top level. A scope
    // is left when its last brace closes, and the statement after it gets its own line marker.
    if (!top.braceLevel) {
        parseError(u"Excess closing brace."_s);
    } else if (!--top.braceLevel && m_blockstack.size() > 1) {
        leaveScope(tokPtr);
        m_state = StateFresh;
        m_markLine = m_lineNo;
        // An else after '}' is found through the parent's pending branch, not through m_canElse.
        m_canElse = false;
    }
}

void DUvevParser::finalizeTest(ushort *&tokPtr)
{
    flushScopes(tokPtr);
    putLineMarker(tokPtr);
    putOperator(tokPtr);
    // Only the parity of the NOT count is written, so !!a is a.
    if (m_invert & 1)
        *tokPtr++ = TokNot;
    m_invert = 0;
    m_state = StateCondition;
    m_canElse = true;
}

void DUvevParser::bogusTest(ushort *&tokPtr, const QString &msg)
{
    if (!msg.isEmpty())
        parseError(msg);
    flushScopes(tokPtr);
    m_operator = NoOperator;
    m_invert = 0;
    m_state = StateCondition;
    m_canElse = true;
}

// condition -> ['!'] word; word 'else' (any case) -> else rules
void DUvevParser::finalizeCond(ushort *&tokPtr, ushort *uc, ushort *ptr, int wordCount)
{
    if (wordCount != 1) {
        if (wordCount)
            bogusTest(tokPtr, u"Extra characters after test expression."_s);
        return;
    }
    // else matches only when the item is exactly one literal, in any letter case. else$$X is an
    // ordinary condition.
    if (uc[0] == TokHashLiteral && ptr == uc + 4 + uc[3]
            && unitsView(uc + 4, uc[3]).compare(keywords.strelse, Qt::CaseInsensitive) == 0) {
        elseStatement(tokPtr);
        return;
    }
    // An ordinary condition is written as its prefixes, then the buffered word, then TokCondition.
    finalizeTest(tokPtr);
    putBlock(tokPtr, uc, uint(ptr - uc));
    *tokPtr++ = TokCondition;
}

// else -> 'else' [':' statement | '{' statements '}']
void DUvevParser::elseStatement(ushort *&tokPtr)
{
    if (failOperator("in front of else"))
        return;
    const BlockScope &top = m_blockstack.last();
    // A condition with no block of its own, such as a on the line before else, gets an empty
    // then-block, and the else body opens at once.
    if (m_canElse && (!top.special || top.braceLevel)) {
        // The condition just written gets an empty then-block.
        *tokPtr++ = TokBranch;
        putBlockLen(tokPtr, 0);
        enterScope(tokPtr, false, StateControl);
        return;
    }
    // Otherwise brace-less blocks are closed outward until a scope with a pending branch turns up.
    // Reaching a braced scope or the root without one is an error.
    for (;;) {
        BlockScope &scope = m_blockstack.last();
        if (scope.inBranch && (!scope.special || scope.braceLevel)) {
            scope.inBranch = false;
            enterScope(tokPtr, false, StateControl);
            return;
        }
        if (scope.braceLevel || m_blockstack.size() == 1)
            break;
        leaveScope(tokPtr);
    }
    parseError(u"Unexpected 'else'."_s);
}

// for -> 'for' '(' (literal | literal ',' values | values) ')'
bool DUvevParser::resolveForLoop(ushort *&tokPtr, const ushort *uce, const ushort *ptr, int argc)
{
    // ptr is just after the call's TokFuncTerminator.
    const ushort *argsEnd = ptr - 1;
    // The arguments were read in CtxArgs, so a literal first argument is TokLiteral|TokNewStr with
    // its length in uce[1].
    if (*uce == (TokLiteral | TokNewStr)) {
        const uint nlen = uce[1];
        const ushort *after = uce + 2 + nlen;
        if (*after == TokFuncTerminator) {
            // for(ever), for(list): the literal is the list, the variable is empty.
            *tokPtr++ = TokForLoop;
            putHashStr(tokPtr, nullptr, 0);
            // The list block holds the word as a hash literal plus its terminator, so for(ever)
            // with nlen 4 gives a length of 9.
            putBlockLen(tokPtr, nlen + 5);
            *tokPtr++ = TokHashLiteral;
            putHashStr(tokPtr, uce + 2, nlen);
            *tokPtr++ = TokValueTerminator;
            return true;
        }
        // for(var, list) needs exactly two arguments, and the list may hold several words.
        if (*after == TokArgSeparator && argc == 2) {
            *tokPtr++ = TokForLoop;
            putHashStr(tokPtr, uce + 2, nlen);
            const ushort *list = after + 1;
            // listLen runs up to the call's TokFuncTerminator, which is not copied. The +1 counts
            // the TokValueTerminator written in its place.
            const uint listLen = uint(argsEnd - list);
            putBlockLen(tokPtr, listLen + 1);
            putBlock(tokPtr, list, listLen);
            *tokPtr++ = TokValueTerminator;
            return true;
        }
    } else if (argc == 1) {
        *tokPtr++ = TokForLoop;
        putHashStr(tokPtr, nullptr, 0);
        const uint listLen = uint(argsEnd - uce);
        putBlockLen(tokPtr, listLen + 1);
        putBlock(tokPtr, uce, listLen);
        *tokPtr++ = TokValueTerminator;
        return true;
    }
    parseError(u"Syntax is for(var, list), for(var, forever) or for(ever)."_s);
    return false;
}

// call -> name '(' args ')'; the control keywords are calls with a meaning of their own
void DUvevParser::finalizeCall(ushort *&tokPtr, ushort *uc, ushort *ptr, int argc)
{
    // uc starts with the buffered name as a hashed literal followed by TokTestCall. A name built
    // from references takes the generic path at the end.
    if (uc[0] == TokHashLiteral) {
        const uint nlen = uc[3];
        const ushort *uce = uc + 4 + nlen;
        if (*uce == TokTestCall) {
            ++uce;  // the first argument unit
            const QStringView name = unitsView(uc + 4, nlen);
            // oneLiteral means exactly one argument made of one literal word. noArgs means an
            // empty list, even though argc is 1.
            const bool oneLiteral = *uce == (TokLiteral | TokNewStr)
                    && uce[2 + uce[1]] == TokFuncTerminator;
            const bool noArgs = *uce == TokFuncTerminator;
            if (name == keywords.strfor) {
                if (m_operator == AndOperator)
                    m_operator = NoOperator;    // "cond: for(...)" joins nothing
                // Any other operator, or a NOT, in front of for() is an error.
                if (failOperator("in front of for()")) {
                    bogusTest(tokPtr, QString());
                    return;
                }
                // A pending condition becomes a branch whose body is the loop.
                flushCond(tokPtr);
                putLineMarker(tokPtr);
                if (resolveForLoop(tokPtr, uce, ptr, argc)) {
                    enterScope(tokPtr, true, StateControl);
                    m_blockstack.last().nest |= NestLoop;
                }
                return;
            }
            const bool isReplaceDef = name == keywords.strdefineReplace;
            if (isReplaceDef || name == keywords.strdefineTest) {
                if (m_invert) {
                    bogusTest(tokPtr, u"Unexpected NOT operator in front of function definition."_s);
                    return;
                }
                // Unlike for(), this does not turn a pending condition into a branch. putOperator
                // can join the definition to it with AND or OR instead.
                flushScopes(tokPtr);
                putLineMarker(tokPtr);
                if (oneLiteral) {
                    putOperator(tokPtr);
                    *tokPtr++ = isReplaceDef ? TokReplaceDef : TokTestDef;
                    putHashStr(tokPtr, uce + 2, uce[1]);
                    enterScope(tokPtr, true, StateControl);
                    // Loops around the definition do not count inside it.
                    m_blockstack.last().nest = NestFunction;
                } else {
                    parseError(u"%1(function) requires one literal argument."_s.arg(name));
                }
                return;
            }
            if (name == keywords.strbypassNesting) {
                if (!noArgs) {
                    bogusTest(tokPtr, u"%1() requires zero arguments."_s.arg(name));
                    return;
                }
                // Allowed only within a function definition, at any depth, because nested scopes
                // inherit NestFunction.
                if (!(m_blockstack.last().nest & NestFunction)) {
                    bogusTest(tokPtr, u"Unexpected %1()."_s.arg(name));
                    return;
                }
                if (m_invert) {
                    bogusTest(tokPtr, u"Unexpected NOT operator in front of %1()."_s.arg(name));
                    return;
                }
                flushScopes(tokPtr);
                putLineMarker(tokPtr);
                putOperator(tokPtr);
                *tokPtr++ = TokBypassNesting;
                enterScope(tokPtr, true, StateControl);
                return;
            }
            ushort flowTok = 0;
            if (name == keywords.strreturn) {
                // Inside a definition, return() takes at most one argument; argc is 1 for an empty
                // list too. At top level it takes none.
                if (m_blockstack.last().nest & NestFunction) {
                    if (argc > 1) {
                        bogusTest(tokPtr, u"return() requires zero or one argument."_s);
                        return;
                    }
                } else if (!noArgs) {
                    bogusTest(tokPtr, u"Top-level return() requires zero arguments."_s);
                    return;
                }
                flowTok = TokReturn;
            } else if (name == keywords.strnext || name == keywords.strbreak) {
                if (!noArgs) {
                    bogusTest(tokPtr, u"%1() requires zero arguments."_s.arg(name));
                    return;
                }
                // next() and break() need an enclosing for() inside the current function, because
                // a definition's scope clears the loop flag.
                if (!(m_blockstack.last().nest & NestLoop)) {
                    bogusTest(tokPtr, u"Unexpected %1()."_s.arg(name));
                    return;
                }
                flowTok = name == keywords.strnext ? TokNext : TokBreak;
            }
            if (flowTok) {
                if (m_invert) {
                    bogusTest(tokPtr, u"Unexpected NOT operator in front of %1()."_s.arg(name));
                    return;
                }
                // Flow statements are test items, so they take the pending operator and line
                // marker like any condition.
                finalizeTest(tokPtr);
                // The value of return() precedes the token, with no terminator.
                putBlock(tokPtr, uce, uint(ptr - 1 - uce));
                *tokPtr++ = flowTok;
                return;
            }
            if (name == keywords.stroption) {
                // option() must be a statement of its own at the top level, outside braces, with
                // no NOT or operator before it.
                if (m_state != StateFresh || m_blockstack.last().braceLevel
                        || m_blockstack.size() > 1 || m_invert || m_operator != NoOperator) {
                    bogusTest(tokPtr, u"option() must appear outside any control structures."_s);
                    return;
                }
                if (oneLiteral) {
                    const QStringView option = unitsView(uce + 2, uce[1]);
                    if (option == keywords.strhost_build)
                        m_proFile->setHostBuild(true);
                    else
                        parseError(u"Unknown option() %1."_s.arg(option));
                } else {
                    parseError(u"option() requires one literal argument."_s);
                }
                return;
            }
        }
    }
    // Every other call is an ordinary test, including one whose name is not a plain literal. Its
    // name, TokTestCall, arguments and TokFuncTerminator are copied as built.
    finalizeTest(tokPtr);
    putBlock(tokPtr, uc, uint(ptr - uc));
}

void DUvevParser::warnOperator(const char *msg)
{
    // Only warns and clears. failOperator below reports errors and tells the caller to stop.
    if (m_invert) {
        languageWarning(u"Stray NOT operator %1."_s.arg(QLatin1StringView(msg)));
        m_invert = 0;
    }
    if (m_operator == AndOperator)
        languageWarning(u"Stray AND operator %1."_s.arg(QLatin1StringView(msg)));
    else if (m_operator == OrOperator)
        languageWarning(u"Stray OR operator %1."_s.arg(QLatin1StringView(msg)));
    m_operator = NoOperator;
}

bool DUvevParser::failOperator(const char *msg)
{
    bool fail = false;
    if (m_invert) {
        parseError(u"Unexpected NOT operator %1."_s.arg(QLatin1StringView(msg)));
        m_invert = 0;
        fail = true;
    }
    if (m_operator == AndOperator) {
        parseError(u"Unexpected AND operator %1."_s.arg(QLatin1StringView(msg)));
        fail = true;
    } else if (m_operator == OrOperator) {
        parseError(u"Unexpected OR operator %1."_s.arg(QLatin1StringView(msg)));
        fail = true;
    }
    m_operator = NoOperator;
    return fail;
}

bool DUvevParser::acceptColon(const char *msg)
{
    if (m_operator == AndOperator)
        m_operator = NoOperator;    // "cond: VAR = value" is fine
    return !failOperator(msg);
}
