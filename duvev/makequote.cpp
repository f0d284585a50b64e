#include "makequote.h"

#include "ioutils.h"

using namespace Qt::StringLiterals;

namespace MakeQuote {

namespace {

thread_local QStringList *unmakeableSink = nullptr;

QString joined(const QStringList &items, QString (*quote)(const QString &))
{
    QStringList out;
    out.reserve(items.size());
    for (const QString &item : items)
        out << quote(item);
    return out.join(u' ');
}

// Characters that end or split a name unless a backslash precedes them.
bool needsBackslash(QChar c, bool inTarget)
{
    return c == u' ' || c == u'\t' || c == u'#' || c == u':' || (inTarget && c == u'%');
}

QString quoteName(const QString &name, bool inTarget)
{
    if (!isMakeable(name) && unmakeableSink && !unmakeableSink->contains(name))
        unmakeableSink->append(name);
    QString ret;
    ret.reserve(name.size() + 8);
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c == u'\\') {
            // make reads backslashes literally except right before a character
            // it would otherwise treat specially, or at the end of a line.
            qsizetype end = i;
            while (end < name.size() && name.at(end) == u'\\')
                ++end;
            const qsizetype count = end - i;
            if (end == name.size() && inTarget) {
                // The ':' that follows a target escapes them.
                ret += QString(2 * count, u'\\');
            } else if (end == name.size()) {
                // A prerequisite may end its line, where one would join
                // the next line; a variable expands only after that.
                ret += QString(count - 1, u'\\') + "$(DUVEV_BACKSLASH)"_L1;
            } else {
                const bool doubled = needsBackslash(name.at(end), inTarget);
                ret += QString(doubled ? 2 * count : count, u'\\');
            }
            i = end - 1;
        } else if (c == u'$') {
            ret += "$$"_L1;
        } else if (c == u'=') {
            ret += "$(DUVEV_EQUALS)"_L1;
        } else if (needsBackslash(c, inTarget)) {
            ret += u'\\';
            ret += c;
        } else {
            ret += c;
        }
    }
    return ret;
}

} // namespace

QString definitions()
{
    return u"DUVEV_EMPTY :=\n"
           "DUVEV_EQUALS := =\n"
           "DUVEV_BACKSLASH := \\$(DUVEV_EMPTY)\n"_s;
}

bool isMakeable(const QString &name)
{
    return !name.contains(u';') && !name.contains(u'\n') && !name.contains(u'\r')
            && !name.startsWith(u'~');
}

UnmakeableNames::UnmakeableNames()
{
    unmakeableSink = &m_names;
}

UnmakeableNames::~UnmakeableNames()
{
    unmakeableSink = nullptr;
}

QString target(const QString &name)
{
    return quoteName(name, true);
}

QString targets(const QStringList &names)
{
    return joined(names, target);
}

QString prerequisite(const QString &name)
{
    return quoteName(name, false);
}

QString prerequisites(const QStringList &names)
{
    return joined(names, prerequisite);
}

QString word(const QString &arg)
{
    QString ret = DUvevInternal::IoUtils::shellQuoteUnix(arg);
    ret.replace(u'$', "$$"_L1);
    return ret;
}

QString words(const QStringList &args)
{
    return joined(args, word);
}

QString variableWord(const QString &arg)
{
    QString ret = word(arg);
    ret.replace(u'#', "\\#"_L1);
    return ret;
}

QString variableWords(const QStringList &args)
{
    return joined(args, variableWord);
}

} // namespace MakeQuote
