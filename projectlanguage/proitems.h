// Value items of the project language: string slices that share their text,
// names with a precomputed hash, and lists of values.

#ifndef PROITEMS_H
#define PROITEMS_H

#include <QtCore/qdebug.h>
#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qmap.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringbuilder.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qtextstream.h>

class ProKey;
class ProStringList;

// A view of a run of UTF-16 units inside an implicitly shared QString, tagged
// with the id of the file it came from. The 28-bit hash is computed once, on
// first use, and cached even through a const value.
class ProString
{
public:
    // Bit 31 marks a hash that is not computed yet; real hashes fit in 28 bits.
    static constexpr size_t NoHash = 0x80000000;

    enum OmitPreHashing { OmitPreHashingTag };

    ProString() = default;
    ProString(const ProString &other) = default;
    ProString(const ProString &other, OmitPreHashing);
    ProString &operator=(const ProString &other) = default;
    explicit ProString(const QString &str);
    explicit ProString(QStringView str);
    explicit ProString(const char *str);
    ProString(const QString &str, int offset, int length);

    void setValue(const QString &str);

    int sourceFile() const { return m_file; }
    ProString &setSource(int id) { m_file = id; return *this; }
    ProString &setSource(const ProString &other) { m_file = other.m_file; return *this; }

    int size() const { return m_length; }
    int length() const { return m_length; }
    bool isEmpty() const { return !m_length; }
    QChar at(int i) const { return m_string.constData()[m_offset + i]; }
    QStringView toQStringView() const { return QStringView(m_string).mid(m_offset, m_length); }

    // The cached hash field as it stands, without computing anything.
    size_t hash() const { return m_hash; }
    static uint hash(const QChar *p, int n);
    size_t updatedHash() const;

    bool operator==(const ProString &other) const { return toQStringView() == other.toQStringView(); }
    bool operator==(const QString &other) const { return toQStringView() == other; }
    bool operator==(QStringView other) const { return toQStringView() == other; }
    bool operator==(QLatin1StringView other) const { return toQStringView() == other; }
    bool operator==(const char *other) const { return toQStringView() == QLatin1StringView(other); }
    bool operator<(const ProString &other) const { return toQStringView() < other.toQStringView(); }

    int compare(const QString &sub, Qt::CaseSensitivity cs = Qt::CaseSensitive) const
    { return toQStringView().compare(sub, cs); }
    bool startsWith(const QString &sub, Qt::CaseSensitivity cs = Qt::CaseSensitive) const
    { return toQStringView().startsWith(sub, cs); }
    bool startsWith(QChar c, Qt::CaseSensitivity cs = Qt::CaseSensitive) const
    { return toQStringView().startsWith(c, cs); }
    int indexOf(QChar c, int from = 0, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;

    QString toQString() const;
    QString &toQString(QString &tmp) const;
    qlonglong toLongLong(bool *ok = nullptr, int base = 10) const
    { return toQStringView().toLongLong(ok, base); }
    int toInt(bool *ok = nullptr, int base = 10) const { return toQStringView().toInt(ok, base); }

    ProString &prepend(const ProString &other);
    ProString &append(QLatin1StringView other);
    ProString &append(QChar other);
    ProString &append(const ProString &other, bool *pending = nullptr);
    ProString &append(const ProStringList &other, bool *pending = nullptr,
                      bool skipEmpty1st = false);

    ProString mid(int start, int count = -1) const;
    ProString trimmed() const;

private:
    friend class ProKey;
    friend size_t qHash(const ProString &str);

    // Gives this value a string of its own holding just the viewed text.
    void detachView();

    QString m_string;
    int m_offset = 0;
    int m_length = 0;
    int m_file = 0;
    mutable size_t m_hash = NoHash;
};
Q_DECLARE_TYPEINFO(ProString, Q_RELOCATABLE_TYPE);

// A value used as a variable, function or property name: hashed when made.
class ProKey : public ProString
{
public:
    ProKey() = default;
    explicit ProKey(const QString &str);
    explicit ProKey(const char *str);
    ProKey(const QString &str, int offset, int length);
    ProKey(const QString &str, int offset, int length, uint hash);

    void setValue(const QString &str);

    ProString &toString() { return *this; }
    const ProString &toString() const { return *this; }
};
Q_DECLARE_TYPEINFO(ProKey, Q_RELOCATABLE_TYPE);

size_t qHash(const ProString &str);

QString operator+(const ProString &one, const ProString &two);

QTextStream &operator<<(QTextStream &t, const ProString &str);
QDebug operator<<(QDebug debug, const ProString &str);

template <> struct QConcatenable<ProString> : private QAbstractConcatenable
{
    typedef ProString type;
    typedef QString ConvertTo;
    enum { ExactSize = true };
    static qsizetype size(const ProString &a) { return a.length(); }
    static inline void appendTo(const ProString &a, QChar *&out)
    {
        const auto n = a.size();
        if (n)
            memcpy(out, a.toQStringView().data(), sizeof(QChar) * n);
        out += n;
    }
};

template <> struct QConcatenable<ProKey> : QConcatenable<ProString>
{
    typedef ProKey type;
};

class ProStringList : public QList<ProString>
{
public:
    using QList<ProString>::QList;
    ProStringList() = default;
    explicit ProStringList(const ProString &str) { append(str); }
    explicit ProStringList(const QStringList &list);

    QStringList toQStringList() const;

    QString join(const ProString &sep) const;
    QString join(const QString &sep) const;
    QString join(QChar sep) const;

    void removeAll(const ProString &str);
    void removeAll(const char *str);
    void removeEach(const ProStringList &value);
    void removeEmpty();
    void removeDuplicates();
    void insertUnique(const ProStringList &value);

    bool contains(const ProString &str, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
    bool contains(QStringView str, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
    bool contains(const char *str, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
};
Q_DECLARE_TYPEINFO(ProStringList, Q_RELOCATABLE_TYPE);

inline ProStringList operator+(const ProStringList &one, const ProStringList &two)
{ ProStringList ret = one; ret += two; return ret; }

typedef QMap<ProKey, ProStringList> ProVariableMap;

// Lets built-in functions edit a value's text as a QString and turn the
// result back into a value. An unchanged text gives back the source value
// itself, with its hash and file id, so no new string is made.
class ProStringRwUser
{
public:
    explicit ProStringRwUser(QString &rs) : m_rs(rs) {}
    void setValue(const ProString &ps) { m_ps = &ps; ps.toQString(m_rs); }
    const QString &set(const ProString &ps) { setValue(ps); return m_rs; }
    QString &str() { return m_rs; }

    ProString extract(const QString &s) const;
    ProString extract(const QString &s, const ProStringRwUser &other) const
    {
        if (other.m_ps && s.isSharedWith(other.m_rs))
            return *other.m_ps;
        return extract(s);
    }

protected:
    QString &m_rs;
    const ProString *m_ps = nullptr;
};

#endif // PROITEMS_H
