// The parser half of ProjectLanguageSuite: its row table, the row runner and
// the builder of expected token streams.
#pragma once

#include <proitems.h>

#include <QtCore/qstring.h>

// Appends units in the token-stream format, so that a table can spell out an
// expected stream in the notation the stream dump prints.
class TokenStream
{
public:
    struct Length { uint value; };

    TokenStream &operator<<(ushort unit)
    {
        m_ts += QChar(unit);
        return *this;
    }
    TokenStream &operator<<(Length length)
    {
        return *this << ushort(length.value) << ushort(length.value >> 16);
    }
    TokenStream &operator<<(const ProString &str)
    {
        *this << ushort(str.length());
        m_ts += str.toQStringView();
        return *this;
    }
    TokenStream &operator<<(const ProKey &key)
    {
        const uint hash = uint(key.hash());
        *this << ushort(hash) << ushort(hash >> 16);
        return *this << key.toString();
    }

    QString toString() const { return m_ts; }

private:
    QString m_ts;
};

namespace ParserTest {
// Declares the columns "in", "out", "msgs" and "ok" and adds every row.
void proParserData();
// Parses the current row's text and compares stream, messages and success.
void proParser();
}
