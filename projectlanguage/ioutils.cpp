/*
 * Implements the static file, path and quoting helpers. File kinds and timestamps go through
 * stat() and utimensat(). Path splitting and resolving treat '/' as the only separator. The two
 * quoting functions turn one argument into text that a Unix shell, or the Windows command
 * interpreter plus a program's own argument parser, reads back as one word. Compile-time character
 * sets decide whether an argument needs quoting at all.
 */
#include "ioutils.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace DUvevInternal {

namespace {

// One bit per ASCII character; nothing above U+007F is ever special.
class CharSet
{
public:
    // Runs at compile time. controls sets codes 0 to 31, and each listed character is added on
    // top.
    consteval CharSet(bool controls, const char *chars)
    {
        for (int c = 0; c < 32; ++c)
            m_bits[c] = controls;
        for (; *chars; ++chars)
            m_bits[uchar(*chars)] = true;
    }
    bool contains(QChar c) const { return c.unicode() < 128 && m_bits[c.unicode()]; }
    bool containsAny(const QString &s) const
    {
        for (qsizetype i = s.size(); --i >= 0;)
            if (contains(s.at(i)))
                return true;
        return false;
    }

private:
    std::array<bool, 128> m_bits {};
};

// Any of these characters, or a control character, makes shellQuoteUnix quote. winMeta lists only
// the characters that get a caret when they stand outside quotes.
constexpr CharSet unixSpecial(true, " !#$&()*;<>?[]{}~\"'\\`|");
constexpr CharSet winQuoteTrigger(true, " &(),;<=>^\"|");
constexpr CharSet winMeta(false, "&()<>^|");

} // namespace

IoUtils::FileType IoUtils::fileType(const QString &fileName)
{
    struct stat st;
    // stat() follows symbolic links. A failed call and any kind other than a directory or a
    // regular file both read as FileAbsent.
    if (::stat(fileName.toLocal8Bit().constData(), &st))
        return FileAbsent;
    if (S_ISDIR(st.st_mode))
        return FileIsDir;
    if (S_ISREG(st.st_mode))
        return FileIsRegular;
    return FileAbsent;
}

bool IoUtils::isRelativePath(const QString &path)
{
    return !path.startsWith(u'/');
}

QStringView IoUtils::pathName(const QString &path)
{
    // Without a '/', lastIndexOf gives -1, so pathName is empty and fileName is the whole string.
    return QStringView(path).left(path.lastIndexOf(u'/') + 1);
}

QStringView IoUtils::fileName(const QString &path)
{
    return QStringView(path).mid(path.lastIndexOf(u'/') + 1);
}

QString IoUtils::resolvePath(const QString &baseDir, const QString &fileName)
{
    // An empty name resolves to a null string rather than to baseDir. cleanPath folds . and .., so
    // base /a/b with ../c gives /a/c.
    if (fileName.isEmpty())
        return QString();
    if (isAbsolutePath(fileName))
        return QDir::cleanPath(fileName);
    return QDir::cleanPath(baseDir + u'/' + fileName);
}

QString IoUtils::shellQuoteUnix(const QString &arg)
{
    if (arg.isEmpty())
        return u"''"_s;
    if (!unixSpecial.containsAny(arg))
        return arg;
    QString ret = arg;
    // Each embedded quote closes the quoting, adds an escaped quote and reopens, so it's becomes
    // 'it'\''s'.
    ret.replace(u'\'', "'\\''"_L1);
    ret.prepend(u'\'');
    ret.append(u'\'');
    return ret;
}

QString IoUtils::shellQuoteWin(const QString &arg)
{
    if (arg.isEmpty())
        return u"\"\""_s;
    if (!winQuoteTrigger.containsAny(arg))
        return arg;

    // The program's own argument parser: backslashes are literal unless they
    // precede a double quote, so such runs are doubled and the quote escaped.
    QString ret;
    ret.reserve(arg.size() + 8);
    // A run of n backslashes before a double quote grows to 2n+1: the n already appended are
    // followed by n+1 more. So a\"b becomes a\\\"b.
    qsizetype backslashes = 0;
    for (QChar c : arg) {
        if (c == u'\\') {
            ++backslashes;
        } else if (c == u'"') {
            ret.append(QString(backslashes + 1, u'\\'));
            backslashes = 0;
        } else {
            backslashes = 0;
        }
        ret.append(c);
    }
    // The closing quote follows a trailing run, so it is doubled as well.
    ret.append(QString(backslashes, u'\\'));

    // The command interpreter toggles its quoting at every double quote, also
    // an escaped one; meta characters it would see unquoted get a caret.
    bool quoted = true;
    for (qsizetype i = 0; i < ret.size(); ++i) {
        const QChar c = ret.at(i);
        if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && winMeta.contains(c)) {
            ret.insert(i, u'^');
            ++i;
        }
    }
    // When the text ends unquoted, a caret also goes in front of the closing quote.
    if (!quoted)
        ret.append(u'^');
    ret.prepend(u'"');
    ret.append(u'"');
    return ret;
}

static QString errnoText(int err)
{
    return QString::fromLatin1(strerror(err));
}

bool IoUtils::touchFile(const QString &targetFileName, const QString &referenceFileName,
                        QString *errorString)
{
    struct stat st;
    if (::stat(referenceFileName.toLocal8Bit().constData(), &st)) {
        // errno is saved at once because building the message can change it. errorString is
        // written on both failure paths, so it must not be null.
        const int err = errno;
        *errorString = u"Cannot stat() reference file %1: %2."_s
                               .arg(referenceFileName, errnoText(err));
        return false;
    }
    struct timespec times[2];
    // UTIME_OMIT leaves the access time untouched. Only the modification time is copied from the
    // reference.
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1] = st.st_mtim;
    if (::utimensat(AT_FDCWD, targetFileName.toLocal8Bit().constData(), times, 0)) {
        const int err = errno;
        *errorString = u"Cannot touch %1: %2."_s.arg(targetFileName, errnoText(err));
        return false;
    }
    return true;
}

QString IoUtils::binaryAbsLocation(const QString &argv0)
{
    QString ret;
    // An absolute argv0 is used as is, and one containing '/' resolves against the current
    // directory. A bare name is tried in each PATH entry in order, and the first existing
    // candidate wins. No match gives an empty string.
    if (argv0.startsWith(u'/')) {
        ret = argv0;
    } else if (argv0.contains(u'/')) {
        ret = QDir(QDir::currentPath()).absoluteFilePath(argv0);
    } else {
        const QString path = QString::fromLocal8Bit(qgetenv("PATH"));
        const QDir currentDir(QDir::currentPath());
        for (const QString &dir : path.split(u':', Qt::SkipEmptyParts)) {
            const QString candidate = currentDir.absoluteFilePath(dir + u'/' + argv0);
            if (QFile::exists(candidate)) {
                ret = candidate;
                break;
            }
        }
    }
    return QDir::cleanPath(ret);
}

} // namespace DUvevInternal
