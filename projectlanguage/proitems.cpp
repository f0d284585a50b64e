/*
 * Implements the value items. ProString is a slice (offset, length) of a shared QString plus a
 * file id and a lazily computed hash. ProKey fills in that hash when it is made. ProStringList
 * adds joins, removals and look-ups over lists of them. Operations that change a value's text or
 * slice leave its cached hash at NoHash, so qHash recomputes it on next use. Appends first move
 * the viewed text into a string of the value's own, so the new text lands right after it.
 */
#include "proitems.h"

#include <QtCore/private/qduplicatetracker_p.h>

#include <cstring>

using namespace Qt::StringLiterals;

// Copies text, slice and file id but not the hash, which stays NoHash; mid and trimmed use this
// because their slices differ from the source's.
ProString::ProString(const ProString &other, OmitPreHashing)
    : m_string(other.m_string), m_offset(other.m_offset), m_length(other.m_length),
      m_file(other.m_file)
{
}

ProString::ProString(const QString &str)
    : m_string(str), m_length(int(str.size()))
{
}

ProString::ProString(QStringView str)
    : m_string(str.toString()), m_length(int(str.size()))
{
}

ProString::ProString(const char *str)
    : m_string(str ? QString::fromLatin1(str) : QString()), m_length(str ? int(qstrlen(str)) : 0)
{
}

ProString::ProString(const QString &str, int offset, int length)
    : m_string(str), m_offset(offset), m_length(length)
{
}

void ProString::setValue(const QString &str)
{
    m_string = str;
    m_offset = 0;
    m_length = int(str.size());
    m_hash = NoHash;
}

// Each unit shifts in four bits, and the top four bits are folded back in and then cleared. The
// result therefore fits in 28 bits and never has bit 31, the NoHash bit. For "ab": 0x61, then
// (0x61 << 4) + 0x62 = 0x672.
uint ProString::hash(const QChar *p, int n)
{
    uint h = 0;
    for (int i = 0; i < n; ++i) {
        h = (h << 4) + p[i].unicode();
        h ^= (h & 0xf0000000) >> 23;
        h &= 0x0fffffff;
    }
    return h;
}

size_t ProString::updatedHash() const
{
    // Stores through the mutable field, so even a const value keeps the hash it computed.
    return (m_hash = hash(m_string.constData() + m_offset, m_length));
}

size_t qHash(const ProString &str)
{
    // Bit 31 set means no hash is cached yet.
    if (!(str.m_hash & 0x80000000))
        return str.m_hash;
    return str.updatedHash();
}

ProKey::ProKey(const QString &str)
    : ProString(str)
{
    updatedHash();
}

ProKey::ProKey(const char *str)
    : ProString(str)
{
    updatedHash();
}

ProKey::ProKey(const QString &str, int offset, int length)
    : ProString(str, offset, length)
{
    updatedHash();
}

ProKey::ProKey(const QString &str, int offset, int length, uint hash)
    : ProString(str, offset, length)
{
    // Takes the hash as given, as read from a token stream, without checking it against the text.
    m_hash = hash;
}

void ProKey::setValue(const QString &str)
{
    ProString::setValue(str);
    updatedHash();
}

int ProString::indexOf(QChar c, int from, Qt::CaseSensitivity cs) const
{
    // A negative start counts from the end: from -1 on a length of 5 starts at 4.
    if (from < 0)
        from += m_length;
    if (from < 0 || from >= m_length)
        return -1;
    return int(toQStringView().indexOf(c, from, cs));
}

QString ProString::toQString() const
{
    return m_string.mid(m_offset, m_length);
}

QString &ProString::toQString(QString &tmp) const
{
    tmp = toQString();
    return tmp;
}

void ProString::detachView()
{
    // A view of the whole string needs no copy; otherwise only the viewed units are kept and the
    // offset returns to 0.
    if (m_length == m_string.size())
        return;
    m_string = toQStringView().toString();
    m_offset = 0;
}

ProString &ProString::prepend(const ProString &other)
{
    if (!other.m_length)
        return *this;
    // Adopting other whole also takes its hash and file id.
    if (!m_length) {
        *this = other;
        return *this;
    }
    QString joined;
    joined.reserve(other.m_length + m_length);
    joined.append(other.toQStringView()).append(toQStringView());
    m_string = joined;
    m_offset = 0;
    m_length = int(joined.size());
    // Keeps this value's own file id unless it had none.
    if (!m_file)
        m_file = other.m_file;
    m_hash = NoHash;
    return *this;
}

ProString &ProString::append(QLatin1StringView other)
{
    if (other.isEmpty())
        return *this;
    detachView();
    m_string.append(other);
    m_length = int(m_string.size());
    m_hash = NoHash;
    return *this;
}

ProString &ProString::append(QChar other)
{
    detachView();
    m_string.append(other);
    m_length = int(m_string.size());
    m_hash = NoHash;
    return *this;
}

ProString &ProString::append(const ProString &other, bool *pending)
{
    if (!other.m_length)
        return *this;
    // Appending a value to itself goes through a copy, because detachView and the append would
    // change the text being read.
    if (&other == this)
        return append(ProString(other), pending);
    if (!m_length) {
        *this = other;
    } else {
        detachView();
        // When pending points to false and there is already text, a space separates old and new
        // text. Afterwards *pending is true, so later appends join with no space.
        if (pending && !*pending)
            m_string.append(u' ');
        m_string.append(other.toQStringView());
        m_length = int(m_string.size());
        if (other.m_file)
            m_file = other.m_file;
        m_hash = NoHash;
    }
    if (pending)
        *pending = true;
    return *this;
}

ProString &ProString::append(const ProStringList &other, bool *pending, bool skipEmpty1st)
{
    if (other.isEmpty())
        return *this;
    qsizetype first = 0;
    // With skipEmpty1st and a false *pending, a leading empty element is dropped. A list of only
    // that element changes nothing and leaves *pending false.
    if (pending && !*pending && skipEmpty1st && other.at(0).isEmpty()) {
        if (other.size() == 1)
            return *this;
        first = 1;
    }
    if (!m_length && other.size() == first + 1) {
        *this = other.at(first);
    } else {
        const bool leadingSpace = pending && !*pending && m_length;
        // Exact size: the old text, one unit for a leading space (the bool counts as 0 or 1) and
        // one space between elements. For "a" with false *pending and ["b", "c"]: 1 + 1 + 1 + (1 +
        // 1) = 5, giving "a b c".
        qsizetype total = m_length + leadingSpace + (other.size() - first - 1);
        for (qsizetype i = first; i < other.size(); ++i)
            total += other.at(i).m_length;
        QString joined;
        joined.reserve(total);
        joined.append(toQStringView());
        for (qsizetype i = first; i < other.size(); ++i) {
            if (i > first || leadingSpace)
                joined.append(u' ');
            joined.append(other.at(i).toQStringView());
        }
        m_string = joined;
        m_offset = 0;
        m_length = int(joined.size());
        // The file id comes from the last element when it has one.
        if (const int file = other.last().m_file)
            m_file = file;
        m_hash = NoHash;
    }
    if (pending)
        *pending = true;
    return *this;
}

ProString ProString::mid(int start, int count) const
{
    ProString ret(*this, OmitPreHashingTag);
    // A start past the end clamps to an empty slice at the end; mid(2) of a length-5 value views
    // units 2 to 4.
    if (start > m_length)
        start = m_length;
    ret.m_offset += start;
    // Compared unsigned, so that a count of -1 runs to the end.
    ret.m_length = int(qMin(uint(count), uint(m_length - start)));
    return ret;
}

ProString ProString::trimmed() const
{
    ProString ret(*this, OmitPreHashingTag);
    const QChar *data = m_string.constData();
    int cur = m_offset;
    int end = m_offset + m_length;
    while (cur < end && data[cur].isSpace())
        ++cur;
    while (end > cur && data[end - 1].isSpace())
        --end;
    ret.m_offset = cur;
    ret.m_length = end - cur;
    return ret;
}

QString operator+(const ProString &one, const ProString &two)
{
    if (two.isEmpty())
        return one.toQString();
    if (one.isEmpty())
        return two.toQString();
    // Filled in full by the two copies, so no uninitialised unit is left in the result.
    QString neu(qsizetype(one.length()) + two.length(), Qt::Uninitialized);
    QChar *out = neu.data();
    memcpy(out, one.toQStringView().data(), one.length() * sizeof(QChar));
    memcpy(out + one.length(), two.toQStringView().data(), two.length() * sizeof(QChar));
    return neu;
}

QTextStream &operator<<(QTextStream &t, const ProString &str)
{
    t << str.toQStringView();
    return t;
}

QDebug operator<<(QDebug debug, const ProString &str)
{
    return debug << str.toQString();
}

ProStringList::ProStringList(const QStringList &list)
{
    reserve(list.size());
    for (const QString &str : list)
        QList<ProString>::append(ProString(str));
}

QStringList ProStringList::toQStringList() const
{
    QStringList ret;
    ret.reserve(size());
    for (const ProString &e : *this)
        ret.append(e.toQString());
    return ret;
}

static QString ProStringList_join(const ProStringList &list, const QChar *sep, qsizetype sepSize)
{
    if (list.isEmpty())
        return QString();
    // Separators go only between elements: ["ab", "c"] joined with ", " needs 2 * 1 + 3 = 5 units.
    qsizetype total = sepSize * (list.size() - 1);
    for (const ProString &e : list)
        total += e.length();
    QString res(total, Qt::Uninitialized);
    QChar *ptr = res.data();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i) {
            memcpy(ptr, sep, sepSize * sizeof(QChar));
            ptr += sepSize;
        }
        const ProString &e = list.at(i);
        // An empty value may have no data at all, and memcpy wants a pointer.
        if (e.length())
            memcpy(ptr, e.toQStringView().data(), e.length() * sizeof(QChar));
        ptr += e.length();
    }
    return res;
}

QString ProStringList::join(const ProString &sep) const
{
    return ProStringList_join(*this, sep.toQStringView().data(), sep.length());
}

QString ProStringList::join(const QString &sep) const
{
    return ProStringList_join(*this, sep.constData(), sep.size());
}

QString ProStringList::join(QChar sep) const
{
    return ProStringList_join(*this, &sep, 1);
}

void ProStringList::removeAll(const ProString &str)
{
    // Walks backwards so a removal never shifts an index still to be visited.
    for (qsizetype i = size(); --i >= 0;)
        if (at(i) == str)
            remove(i);
}

void ProStringList::removeAll(const char *str)
{
    const QLatin1StringView latin(str);
    for (qsizetype i = size(); --i >= 0;)
        if (at(i) == latin)
            remove(i);
}

void ProStringList::removeEach(const ProStringList &value)
{
    // A shared copy keeps the walk valid when a list is asked to remove itself.
    const ProStringList values = value;
    for (const ProString &str : values) {
        // Stops once nothing is left to remove; empty values in the list are skipped and never
        // removed.
        if (isEmpty())
            break;
        if (!str.isEmpty())
            removeAll(str);
    }
}

void ProStringList::removeEmpty()
{
    for (qsizetype i = size(); --i >= 0;)
        if (at(i).isEmpty())
            remove(i);
}

void ProStringList::removeDuplicates()
{
    QDuplicateTracker<ProString> seen(size());
    // removeIf visits in order and hasSeen is false the first time a value is met, so the first
    // occurrence of each value is kept.
    removeIf([&seen](const ProString &s) {
        (void)qHash(s); // cache the hash on the value itself, not only on the tracker's copy
        return seen.hasSeen(s);
    });
}

void ProStringList::insertUnique(const ProStringList &value)
{
    // Copied for the same reason as in removeEach. Each candidate is checked against this list as
    // it grows, so a value repeated within value is added once; empty values are skipped.
    const ProStringList values = value;
    for (const ProString &str : values)
        if (!str.isEmpty() && !contains(str))
            QList<ProString>::append(str);
}

bool ProStringList::contains(const ProString &str, Qt::CaseSensitivity cs) const
{
    return contains(str.toQStringView(), cs);
}

bool ProStringList::contains(QStringView str, Qt::CaseSensitivity cs) const
{
    for (const ProString &e : *this)
        if (e.toQStringView().compare(str, cs) == 0)
            return true;
    return false;
}

bool ProStringList::contains(const char *str, Qt::CaseSensitivity cs) const
{
    const QLatin1StringView latin(str);
    for (const ProString &e : *this)
        if (e.toQStringView().compare(latin, cs) == 0)
            return true;
    return false;
}

ProString ProStringRwUser::extract(const QString &s) const
{
    // If s still shares data with the buffer that setValue filled, the text was not changed and
    // the source value is returned with its hash and file id. A changed text becomes a new value
    // that keeps the source's file id.
    if (m_ps && s.isSharedWith(m_rs))
        return *m_ps;
    ProString ps(s);
    if (m_ps)
        ps.setSource(*m_ps);
    return ps;
}
