/*
 * Builds a parsed file's identity and reads and writes the two string pieces of its token stream.
 * The writers put a length unit (preceded, for hashed strings, by two hash units) and then the
 * text. getStr and getHashStr read that same layout back as values that view this file's stream
 * rather than copying the text.
 */
#include "profile.h"

#include <QtCore/qfileinfo.h>

#include <cstring>

ProFile::ProFile(int id, const QString &fileName)
    : m_fileName(fileName), m_id(id)
{
    // Names such as "(command line)" are not paths: no file-system look-up.
    if (!fileName.startsWith(u'(')) {
        const qsizetype slash = fileName.lastIndexOf(u'/');
        // The directory is the canonical path of the part before the last '/'. QFileInfo gives an
        // empty path for something that does not exist, so m_directory is then empty.
        m_directory = QFileInfo(slash < 0 ? fileName : fileName.left(slash)).canonicalFilePath();
    }
}

ProString ProFile::getStr(const ushort *&tPtr)
{
    const uint len = *tPtr++;
    // The value starts at the text's offset from the stream's start, one unit past the length.
    ProString ret(m_proitems, int(tPtr - tokPtr()), int(len));
    ret.setSource(m_id);
    tPtr += len;
    return ret;
}

ProKey ProFile::getHashStr(const ushort *&tPtr)
{
    const uint hash = tPtr[0] | (uint(tPtr[1]) << 16);
    tPtr += 2;
    const uint len = *tPtr++;
    ProKey ret(m_proitems, int(tPtr - tokPtr()), int(len), hash);
    tPtr += len;
    return ret;
}

bool proWriteStr(ushort *&pos, const ushort *text, qsizetype length)
{
    if (length > ProFile::MaxStringLength)
        return false;
    *pos++ = ushort(length);
    if (length)
        memcpy(pos, text, length * sizeof(ushort));
    pos += length;
    return true;
}

bool proWriteHashStr(ushort *&pos, const ushort *text, qsizetype length)
{
    // Checked before anything is written, so a refused string leaves pos and the buffer untouched.
    if (length > ProFile::MaxStringLength)
        return false;
    const uint hash = ProString::hash(reinterpret_cast<const QChar *>(text), int(length));
    *pos++ = ushort(hash);
    *pos++ = ushort(hash >> 16);
    return proWriteStr(pos, text, length);
}
