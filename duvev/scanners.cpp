#include "scanners.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr QByteArrayView metaObjectMacros[] = {
    "Q_OBJECT", "Q_GADGET", "Q_GADGET_EXPORT", "Q_NAMESPACE", "Q_NAMESPACE_EXPORT",
};

// A raw string's delimiter is at most this long; a longer one is no raw string.
constexpr qsizetype maxRawDelimiter = 16;

bool isIdentifierChar(char c)
{
    // Bytes of multi-byte UTF-8 characters may be part of an identifier.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
           || static_cast<unsigned char>(c) >= 0x80;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHorizontalSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// Walks the text the way the preprocessor sees it: a backslash at the end of a
// line joins it to the next, except inside raw strings. The position always
// rests on a character that is not such a join.
class Scanner
{
public:
    explicit Scanner(QByteArrayView text) : m_text(text), m_pos(skipJoins(0)) { }

    SourceScan run();

private:
    qsizetype skipJoins(qsizetype pos) const
    {
        while (pos < m_text.size() && m_text[pos] == '\\') {
            qsizetype next = pos + 1;
            if (next < m_text.size() && m_text[next] == '\r')
                ++next;
            if (next >= m_text.size() || m_text[next] != '\n')
                break;
            pos = next + 1;
        }
        return pos;
    }

    bool atEnd() const { return m_pos >= m_text.size(); }
    char current() const { return atEnd() ? '\0' : m_text[m_pos]; }
    char following() const
    {
        const qsizetype next = skipJoins(m_pos + 1);
        return next < m_text.size() ? m_text[next] : '\0';
    }
    void advance() { m_pos = skipJoins(m_pos + 1); }

    void skipLineComment();
    void skipBlockComment();
    void skipQuoted(char quote);
    void skipNumber();
    bool skipRawString();
    QByteArray readIdentifier();
    void skipSpaceAndBlockComments();
    void readDirective(SourceScan *scan);

    QByteArrayView m_text;
    qsizetype m_pos;
};

// The newline ends the comment but is left for the caller: it starts a line.
void Scanner::skipLineComment()
{
    while (!atEnd() && current() != '\n')
        advance();
}

void Scanner::skipBlockComment()
{
    advance();
    advance();
    while (!atEnd()) {
        if (current() == '*' && following() == '/') {
            advance();
            advance();
            return;
        }
        advance();
    }
}

// An unterminated literal ends at the end of its line.
void Scanner::skipQuoted(char quote)
{
    advance();
    while (!atEnd()) {
        const char c = current();
        if (c == '\n')
            return;
        advance();
        if (c == quote)
            return;
        if (c == '\\' && !atEnd() && current() != '\n')
            advance();
    }
}

// A preprocessing number, with digit separators and signed exponents, so that
// the quote in 1'000 starts no character literal.
void Scanner::skipNumber()
{
    char previous = '\0';
    while (!atEnd()) {
        const char c = current();
        const bool exponentSign = (c == '+' || c == '-')
                                  && (previous == 'e' || previous == 'E' || previous == 'p'
                                      || previous == 'P');
        const bool separator = c == '\'' && isIdentifierChar(following());
        if (!isIdentifierChar(c) && c != '.' && !exponentSign && !separator)
            return;
        previous = c;
        advance();
    }
}

// At the opening quote of R"delim( ... )delim". Joined lines are not undone
// inside, so the text is read as it stands.
bool Scanner::skipRawString()
{
    const qsizetype delimiterStart = m_pos + 1;
    qsizetype open = delimiterStart;
    while (open < m_text.size() && open - delimiterStart <= maxRawDelimiter) {
        const char c = m_text[open];
        if (c == '(')
            break;
        if (c == ')' || c == '\\' || c == '"' || isHorizontalSpace(c) || c == '\n')
            return false;
        ++open;
    }
    if (open >= m_text.size() || m_text[open] != '(' || open - delimiterStart > maxRawDelimiter)
        return false;
    const QByteArray closing = ')' + m_text.sliced(delimiterStart, open - delimiterStart).toByteArray()
                               + '"';
    const qsizetype close = m_text.indexOf(closing, open + 1);
    m_pos = close < 0 ? m_text.size() : skipJoins(close + closing.size());
    return true;
}

QByteArray Scanner::readIdentifier()
{
    QByteArray identifier;
    while (!atEnd() && isIdentifierChar(current())) {
        identifier += current();
        advance();
    }
    return identifier;
}

void Scanner::skipSpaceAndBlockComments()
{
    while (!atEnd()) {
        if (isHorizontalSpace(current()))
            advance();
        else if (current() == '/' && following() == '*')
            skipBlockComment();
        else
            return;
    }
}

// After the '#' that opens a directive; only an include matters.
void Scanner::readDirective(SourceScan *scan)
{
    skipSpaceAndBlockComments();
    if (readIdentifier() != "include")
        return;
    skipSpaceAndBlockComments();
    const char open = current();
    if (open != '"' && open != '<')
        return;     // a macro names the file: nothing to follow
    const char close = open == '<' ? '>' : '"';
    advance();
    QByteArray name;
    while (!atEnd() && current() != close && current() != '\n') {
        name += current();
        advance();
    }
    if (current() != close || name.isEmpty())
        return;
    advance();
    scan->includes.append({ QString::fromUtf8(name), open == '<' });
}

SourceScan Scanner::run()
{
    SourceScan scan;
    bool lineStart = true;      // nothing but space and comments so far on this line
    bool inDirective = false;   // a directive declares no class
    while (!atEnd()) {
        const char c = current();
        if (c == '\n') {
            lineStart = true;
            inDirective = false;
            advance();
        } else if (isHorizontalSpace(c)) {
            advance();
        } else if (c == '/' && following() == '/') {
            skipLineComment();
        } else if (c == '/' && following() == '*') {
            skipBlockComment();
        } else if (c == '#' && lineStart) {
            lineStart = false;
            inDirective = true;
            advance();
            readDirective(&scan);
        } else if (c == '"' || c == '\'') {
            lineStart = false;
            skipQuoted(c);
        } else if (isDigit(c) || (c == '.' && isDigit(following()))) {
            lineStart = false;
            skipNumber();
        } else if (isIdentifierChar(c)) {
            lineStart = false;
            const QByteArray identifier = readIdentifier();
            const bool rawPrefix = identifier == "R" || identifier == "u8R" || identifier == "uR"
                                   || identifier == "UR" || identifier == "LR";
            if (rawPrefix && current() == '"' && skipRawString())
                continue;
            if (!inDirective
                && std::find(std::begin(metaObjectMacros), std::end(metaObjectMacros), identifier)
                           != std::end(metaObjectMacros)) {
                scan.hasMetaObjectMacro = true;
            }
        } else {
            lineStart = false;
            advance();
        }
    }
    return scan;
}

} // namespace

SourceScan scanSource(QByteArrayView text)
{
    return Scanner(text).run();
}
