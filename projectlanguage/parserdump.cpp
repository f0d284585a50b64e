// The token-stream dump: a stream in the tests' TokenStream notation. Every
// read is checked against its limit, so malformed streams print markers.
#include "parser.h"

#include <array>
#include <cctype>

using namespace Qt::StringLiterals;

namespace {

// Indexed by token code in getBlock, so the names must stay in ProTokenCode order.
constexpr std::array<const char *, ProTokenCount> tokenNames = {
    "TokTerminator", "TokLine", "TokAssign", "TokAppend", "TokAppendUnique", "TokRemove",
    "TokReplace", "TokValueTerminator", "TokLiteral", "TokHashLiteral", "TokVariable",
    "TokProperty", "TokEnvVar", "TokFuncName", "TokArgSeparator", "TokFuncTerminator",
    "TokCondition", "TokTestCall", "TokReturn", "TokBreak", "TokNext", "TokNot", "TokAnd",
    "TokOr", "TokBranch", "TokForLoop", "TokTestDef", "TokReplaceDef", "TokBypassNesting"
};
static_assert(tokenNames.size() == TokBypassNesting + 1);

// Printed in place of a piece that does not fit: need is the units the piece wants, got the units
// left before the limit, which is negative when offset is already past it.
void outOfBounds(QString *out, qint64 need, int got)
{
    *out += u"<out of bounds (need %1, got %2)>"_s.arg(need).arg(got);
}

// Each reader takes the stream, the exclusive limit and the offset by reference. On success it
// moves offset past what it read. On a short stream it prints a marker, leaves offset alone and
// returns false, which callers pass straight up.
bool getRawUshort(const ushort *tokens, int limit, int &offset, ushort *outVal, QString *out)
{
    if (offset >= limit) {
        outOfBounds(out, 1, limit - offset);
        return false;
    }
    *outVal = tokens[offset++];
    return true;
}

bool getRawUint(const ushort *tokens, int limit, int &offset, uint *outVal, QString *out)
{
    if (offset + 2 > limit) {
        outOfBounds(out, 2, limit - offset);
        return false;
    }
    *outVal = tokens[offset] | (uint(tokens[offset + 1]) << 16);
    offset += 2;
    return true;
}

bool getRawStr(const ushort *tokens, int limit, int &offset, int strLen, QString *out)
{
    if (offset + strLen > limit) {
        outOfBounds(out, strLen, limit - offset);
        return false;
    }
    *out += u"L\""_s;
    bool pendHexEscape = false;
    for (int i = 0; i < strLen; ++i) {
        const ushort c = tokens[offset++];
        switch (c) {
        case '\r': *out += u"\\r"_s; pendHexEscape = false; continue;
        case '\n': *out += u"\\n"_s; pendHexEscape = false; continue;
        case '\t': *out += u"\\t"_s; pendHexEscape = false; continue;
        case '"': *out += u"\\\""_s; pendHexEscape = false; continue;
        case '\\': *out += u"\\\\"_s; pendHexEscape = false; continue;
        default: break;
        }
        if (c >= 32 && c <= 126) {
            // A digit right after a hex escape would be read as part of it.
            if (pendHexEscape && isxdigit(c))
                *out += u"\"\""_s;
            *out += QChar(c);
            pendHexEscape = false;
        } else {
            *out += (c < 256 ? u"\\x"_s : u"\\u"_s) + QString::number(c, 16);
            // Set so a following hex digit gets split off: unit 0x7f then 'a' prints as \x7f""a.
            pendHexEscape = true;
        }
    }
    *out += u'"';
    return true;
}

// Prints a hashed string as HS(...), rehashes the text it read and notes a stored hash that
// differs; the text is printed even when its hash is wrong.
bool getHashStr(const ushort *tokens, int limit, int &offset, QString *out)
{
    *out += u" << HS("_s;
    uint hash;
    if (!getRawUint(tokens, limit, offset, &hash, out))
        return false;
    ushort len;
    if (!getRawUshort(tokens, limit, offset, &len, out))
        return false;
    const int textOffset = offset;
    if (!getRawStr(tokens, limit, offset, len, out))
        return false;
    const uint realHash = ProString::hash(reinterpret_cast<const QChar *>(tokens + textOffset), len);
    if (realHash != hash)
        *out += u" /* Bad hash "_s + QString::number(hash) + u" */"_s;
    *out += u')';
    return true;
}

// Starts a new output line with the token's offset right-aligned in five columns, then four spaces
// per nesting level.
void appendOffset(QString *out, int offset, int indent)
{
    *out += u"\n    /* "_s + u"%1"_s.arg(offset, 5) + u" */"_s + QString(indent * 4, u' ');
}

bool getBlock(const ushort *tokens, int limit, int &offset, QString *out, int indent);

// Prints one length-prefixed block as I(length), then its tokens one level deeper; a zero length
// prints nothing more. offset is moved to the block's end before the contents are walked. A
// failure inside the block therefore prints its marker but still returns true, and the caller
// resumes after the block.
bool getSubBlock(const ushort *tokens, int limit, int &offset, QString *out, int indent,
                 const char *scope)
{
    *out += u"\n    /* "_s + u"%1"_s.arg(offset, 5) + u" */ "_s + QString(indent * 4, u' ')
            + u"/* "_s + QLatin1StringView(scope) + u" */"_s;
    *out += u" << I("_s;
    uint len;
    if (!getRawUint(tokens, limit, offset, &len, out))
        return false;
    *out += QString::number(len) + u')';
    if (!len)
        return true;
    // Compared in 64 bits because the length is a full 32-bit value that may not fit an int.
    if (qint64(len) > qint64(limit) - offset) {
        outOfBounds(out, len, limit - offset);
        return false;
    }
    const int blockEnd = offset + int(len);
    int blockOffset = offset;
    offset = blockEnd;
    // getBlock returns true before blockEnd only when it meets a TokFuncTerminator. The rest of
    // the block is then walked again after a warning, so every unit up to blockEnd is shown.
    while (getBlock(tokens, blockEnd, blockOffset, out, indent + 1) && blockOffset != blockEnd) {
        *out += u"\n"_s + QString((indent + 5) * 4, u' ')
                + u"/* Warning: Excess tokens follow. */"_s;
    }
    return true;
}

// Walks tokens until limit, printing each as H(name | flags) plus its payload and recursing for
// calls and blocks. Returns true at limit or on a TokFuncTerminator, which ends the argument list
// of the TokFuncName or TokTestCall that called it. Returns false on an invalid token or a short
// payload.
bool getBlock(const ushort *tokens, int limit, int &offset, QString *out, int indent)
{
    while (offset != limit) {
        appendOffset(out, offset, indent);
        if (offset >= limit) {
            outOfBounds(out, 1, limit - offset);
            return false;
        }
        const ushort tok = tokens[offset++];
        const ushort code = tok & TokMask;
        // Units with any of bits 10-15 set, or a code beyond the table, cannot be named, so the
        // walk stops here.
        if (tok > 0x3ff || code > TokBypassNesting) {
            *out += u" << {invalid token %1}"_s.arg(tok);
            return false;
        }
        *out += u" << H("_s + QLatin1StringView(tokenNames[code]);
        if (tok & TokNewStr)
            *out += u" | TokNewStr"_s;
        if (tok & TokQuoted)
            *out += u" | TokQuoted"_s;
        *out += u')';
        bool ok = true;
        switch (code) {
        // These tokens carry one number: a line or a size hint.
        case TokLine:
        case TokAssign:
        case TokAppend:
        case TokAppendUnique:
        case TokRemove:
        case TokReplace: {
            *out += u" << H("_s;
            ushort num;
            ok = getRawUshort(tokens, limit, offset, &num, out);
            if (ok)
                *out += QString::number(num) + u')';
            break;
        }
        case TokLiteral:
        case TokEnvVar: {
            *out += u" << S("_s;
            ushort len;
            ok = getRawUshort(tokens, limit, offset, &len, out)
                    && getRawStr(tokens, limit, offset, len, out);
            if (ok)
                *out += u')';
            break;
        }
        case TokHashLiteral:
        case TokVariable:
        case TokProperty:
            ok = getHashStr(tokens, limit, offset, out);
            break;
        // A function call: its name, then its arguments read one level deeper until their
        // TokFuncTerminator.
        case TokFuncName:
            ok = getHashStr(tokens, limit, offset, out)
                    && getBlock(tokens, limit, offset, out, indent + 1);
            break;
        case TokTestCall:
            ok = getBlock(tokens, limit, offset, out, indent + 1);
            break;
        case TokFuncTerminator:
            return true;    // ends the arguments being listed
        case TokBranch:
            ok = getSubBlock(tokens, limit, offset, out, indent, "then branch")
                    && getSubBlock(tokens, limit, offset, out, indent, "else branch");
            break;
        // The loop variable name, then the value block of the list and the body block.
        case TokForLoop:
            ok = getHashStr(tokens, limit, offset, out)
                    && getSubBlock(tokens, limit, offset, out, indent, "iterator")
                    && getSubBlock(tokens, limit, offset, out, indent, "body");
            break;
        case TokTestDef:
        case TokReplaceDef:
            ok = getHashStr(tokens, limit, offset, out)
                    && getSubBlock(tokens, limit, offset, out, indent, "body");
            break;
        case TokBypassNesting:
            ok = getSubBlock(tokens, limit, offset, out, indent, "block");
            break;
        // Tokens with no payload, TokTerminator and TokArgSeparator among them, print just their
        // name.
        default:
            break;
        }
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

// Dumps a whole token stream as TS(...) for the tests. The top level has no length prefix, so the
// limit is the string's size, which leaves out the trailing zero unit. The walk's result is
// ignored because any failure already shows as a marker in the text.
QString DUvevParser::formatProBlock(const QString &block)
{
    QString out = u"\n            << TS("_s;
    int offset = 0;
    getBlock(reinterpret_cast<const ushort *>(block.constData()), int(block.size()), offset,
             &out, 0);
    out += u')';
    return out;
}
