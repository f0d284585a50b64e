#include "makequote.h"

#include "ioutils.h"

using namespace Qt::StringLiterals;

namespace MakeQuote {

namespace {

QString joined(const QStringList &items, QString (*quote)(const QString &))
{
    QStringList out;
    out.reserve(items.size());
    for (const QString &item : items)
        out << quote(item);
    return out.join(u' ');
}

} // namespace

QString target(const QString &name)
{
    QString ret;
    ret.reserve(name.size() + 8);
    for (QChar c : name) {
        switch (c.unicode()) {
        case '$':
            ret += "$$"_L1;
            break;
        case ' ':
        case '\t':
        case '#':
        case ':':
        case '%':
        case '\\':
        case ';':
        case '=':
            ret += u'\\';
            ret += c;
            break;
        default:
            ret += c;
        }
    }
    return ret;
}

QString targets(const QStringList &names)
{
    return joined(names, target);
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
