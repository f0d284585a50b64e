// Replace functions that transform text: formatting, integer arithmetic,
// path pieces, sections, regular expressions, escapes and letter case.
#include "evaluator.h"
#include "evaluator_p.h"

#include <QtCore/qnumeric.h>
#include <QtCore/qregularexpression.h>

using namespace Qt::StringLiterals;
using namespace DUvevInternal;

namespace {

// The bases QString accepts for its integer conversions.
bool isValidBase(int base)
{
    // This is the range QString::number and the integer conversions accept.
    return base >= 2 && base <= 36;
}

// leftalign wins over zeropad, and zero padding goes between the sign and the digits. For -42,
// base 16 and width 6, zeropad gives "-0002a" and plain padding gives "   -2a".
QString formatNumber(qint64 num, int obase, int width, bool zeropad, bool leftalign,
                     QStringView signMode)
{
    // The magnitude as unsigned, so that the most negative number has one too.
    const quint64 magnitude = num < 0 ? 0 - quint64(num) : quint64(num);
    const QString sign = num < 0 ? u"-"_s : signMode.toString();
    const QString digits = QString::number(magnitude, obase);
    // A width smaller than the text gives no padding, and the text is never truncated.
    const qsizetype space = qsizetype(width) - sign.size() - digits.size();
    if (space <= 0)
        return sign + digits;
    if (leftalign)
        return sign + digits + QString(space, u' ');
    if (zeropad)
        return sign + QString(space, u'0') + digits;
    return QString(space, u' ') + sign + digits;
}

} // namespace

DUvevEvaluator::EvalResult DUvevEvaluator::expandTextFunction(int id, const ProKey &func,
                                                              const ProStringList &args,
                                                              ProStringList &ret)
{
    switch (id) {
    case E_SPRINTF: {
        ProStringRwUser u1(scratch1);
        QString tmp = u1.set(args.at(0));
        // Each further argument fills the lowest-numbered remaining %n marker through
        // QString::arg, so sprintf("%1-%2", a, b) gives "a-b".
        for (qsizetype i = 1; i < args.size(); ++i)
            tmp = tmp.arg(args.at(i).toQStringView());
        ret << u1.extract(tmp);
        break;
    }
    case E_FORMAT_NUMBER: {
        int ibase = 10;
        int obase = 10;
        int width = 0;
        bool zeropad = false;
        bool leftalign = false;
        QStringView signMode;
        if (args.size() >= 2) {
            const ProStringList opts = split_value_list(args.at(1).toQStringView(),
                                                        args.at(1).sourceFile());
            for (const ProString &opt : opts) {
                const QStringView word = opt.toQStringView();
                if (word.startsWith("ibase="_L1)) {
                    // The option prefixes are all six characters long. A malformed number reads as
                    // 0, which for ibase means the C prefix is detected and for obase is rejected
                    // below.
                    ibase = word.mid(6).toInt();
                } else if (word.startsWith("obase="_L1)) {
                    obase = word.mid(6).toInt();
                } else if (word.startsWith("width="_L1)) {
                    width = word.mid(6).toInt();
                } else if (word == "zeropad"_L1) {
                    zeropad = true;
                } else if (word == "padsign"_L1) {
                    signMode = u" ";
                } else if (word == "alwayssign"_L1) {
                    signMode = u"+";
                } else if (word == "leftalign"_L1) {
                    leftalign = true;
                } else {
                    evalError(u"format_number(): invalid format option %1."_s.arg(word));
                    // Errors end the function with EvalTrue but no value added, so the call
                    // expands to nothing.
                    return EvalTrue;
                }
            }
        }
        // QString converts only in bases 2 to 36 (0 reads a C prefix).
        if ((ibase != 0 && !isValidBase(ibase)) || !isValidBase(obase)) {
            // The message names obase when that base is the bad one, and ibase otherwise.
            evalError(u"format_number(): invalid base %1."_s.arg(
                    isValidBase(obase) ? ibase : obase));
            return EvalTrue;
        }
        if (args.at(0).toQStringView().contains(u'.')) {
            evalError(u"format_number(): floats are currently not supported."_s);
            return EvalTrue;
        }
        bool ok;
        // With ibase 0 the prefix chooses the base: "0x1f" reads as 31 and "017" as 15.
        const qint64 num = args.at(0).toLongLong(&ok, ibase);
        if (!ok) {
            evalError(u"format_number(): malformed number %2 for base %1."_s
                              .arg(ibase).arg(args.at(0).toQStringView()));
            return EvalTrue;
        }
        ret << ProString(formatNumber(num, obase, width, zeropad, leftalign, signMode));
        break;
    }
    case E_NUM_ADD: {
        qint64 sum = 0;
        for (const ProString &arg : args) {
            if (arg.toQStringView().contains(u'.')) {
                evalError(u"num_add(): floats are currently not supported."_s);
                return EvalTrue;
            }
            bool ok;
            // Every argument is read in base 10. With no arguments the result is "0".
            const qint64 num = arg.toLongLong(&ok);
            if (!ok) {
                evalError(u"num_add(): malformed number %1."_s.arg(arg.toQStringView()));
                return EvalTrue;
            }
            // qAddOverflow reports a sum outside qint64 instead of letting it wrap.
            if (qAddOverflow(sum, num, &sum)) {
                evalError(u"num_add(): the sum does not fit in 64 bits."_s);
                return EvalTrue;
            }
        }
        ret << ProString(QString::number(sum));
        break;
    }
    case E_BASENAME:
    case E_DIRNAME:
    case E_SECTION: {
        // An empty first argument makes the call yield no values at all.
        if (args.at(0).isEmpty())
            break;
        QString sep;
        QRegularExpression sepRx;
        int begin;
        // An end of -1 reaches the last section, so section() with three arguments runs to the end
        // of the text.
        int end = -1;
        if (id == E_SECTION) {
            sep = args.at(1).toQString();
            begin = args.at(2).toInt();
            if (args.size() == 4)
                end = args.at(3).toInt();
        } else {
            // Both slash and backslash count as separators. basename takes section -1 to -1 and
            // dirname takes 0 to -2, so "a/b/c.txt" gives "c.txt" and "a/b".
            static const QRegularExpression pathSep(u"[\\\\/]"_s);
            sepRx = pathSep;
            begin = id == E_BASENAME ? -1 : 0;
            end = id == E_BASENAME ? -1 : -2;
        }
        // The first argument is a variable name, and each of its values is split separately.
        const ProStringList src = values(map(argumentKey(args.at(0))));
        for (const ProString &value : src) {
            ProStringRwUser u1(nextScratch());
            const QString &text = u1.set(value);
            ret << u1.extract(id == E_SECTION ? text.section(sep, begin, end)
                                              : text.section(sepRx, begin, end));
        }
        break;
    }
    case E_FIND:
    case E_REPLACE: {
        const QRegularExpression regx(args.at(1).toQString(),
                                      QRegularExpression::DotMatchesEverythingOption);
        // An invalid pattern reports an error and yields nothing, but the call still succeeds.
        if (!regx.isValid()) {
            evalError(u"%1(): Encountered invalid regular expression '%2'."_s.arg(
                    func.toQString(), args.at(1).toQString()));
            break;
        }
        const ProStringList src = values(map(argumentKey(args.at(0))));
        if (id == E_FIND) {
            for (const ProString &value : src) {
                // find keeps a value if the pattern matches anywhere in it, not only the whole
                // value.
                if (regx.match(value.toQString(nextScratch())).hasMatch())
                    ret << value;
            }
            break;
        }
        ProStringRwUser u2(scratch2);
        // The replacement text may refer to captured groups as \1, as QString::replace allows.
        const QString &after = u2.set(args.at(2));
        for (const ProString &value : src) {
            ProStringRwUser u1(scratch1);
            QString text = u1.set(value);
            text.replace(regx, after);
            ret << u1.extract(text, u2);
        }
        break;
    }
    case E_ESCAPE_EXPAND:
        for (const ProString &arg : args) {
            QString text = arg.toQString();
            qsizetype len = text.size();
            QChar *data = text.data();
            for (qsizetype x = 0; x < len; ++x) {
                if (data[x] != u'\\' || x >= len - 1)
                    continue;
                // A doubled backslash is stepped over so its second half cannot start an escape.
                // The pair stays as two characters.
                if (data[x + 1] == u'\\') {
                    ++x;
                    continue;
                }
                QChar control;
                switch (data[x + 1].unicode()) {
                case 'n': control = u'\n'; break;
                case 't': control = u'\t'; break;
                case 'r': control = u'\r'; break;
                // Other escapes, and a backslash at the very end, are left unchanged.
                default: continue;
                }
                data[x] = control;
                // The control character overwrites the backslash, and the rest shifts left by one
                // over the escape letter. "a\nb" written with a backslash thus becomes a, newline,
                // b.
                std::copy(data + x + 2, data + len, data + x + 1);
                --len;
            }
            // The shifting never shrinks the string, so the stale tail is cut off here.
            text.truncate(len);
            ret << ProString(text).setSource(arg);
        }
        break;
    case E_UPPER:
    case E_LOWER:
    case E_TITLE:
        for (const ProString &arg : args) {
            ProStringRwUser u1(scratch1);
            QString text = u1.set(arg);
            if (id == E_UPPER) {
                text = text.toUpper();
            } else {
                text = text.toLower();
                // title lowercases everything, then title-cases only the first character, so
                // "hELLO wORLD" becomes "Hello world".
                if (id == E_TITLE && !text.isEmpty())
                    text[0] = text.at(0).toTitleCase();
            }
            ret << u1.extract(text);
        }
        break;
    case E_RE_ESCAPE:
        for (const ProString &arg : args) {
            ProStringRwUser u1(scratch1);
            // Characters with special meaning in a pattern are escaped, so the result matches the
            // argument literally.
            ret << u1.extract(QRegularExpression::escape(u1.set(arg)));
        }
        break;
    default:
        Q_UNREACHABLE();
    }
    return EvalTrue;
}
