/*
 * Holds the state one run shares and derives values from it: shadow source and build roots from an
 * input/output directory pair, environment lookups that read only processEnvironment, $(NAME)
 * expansion, path-list splitting, spec defaults from the environment, and a property table parsed
 * from name:value text. shadowedPath maps nothing until setDirectories has set the roots. The
 * prepared base environments in baseEnvironments are owned here and deleted with the object.
 */
#include "globals.h"

#include "evaluator.h"
#include "ioutils.h"

#include <QtCore/qdir.h>

using namespace Qt::StringLiterals;
using namespace DUvevInternal;

DUvevGlobals::DUvevGlobals() = default;

DUvevGlobals::~DUvevGlobals()
{
    // The hash holds raw pointers, so each base environment is deleted here explicitly.
    qDeleteAll(baseEnvironments);
}

void DUvevGlobals::setDirectories(const QString &input, const QString &output)
{
    // Identical directories or an empty output leave both shadow roots as they were.
    if (input == output || output.isEmpty())
        return;
    const QString src = input.endsWith(u'/') ? input : input + u'/';
    const QString dst = output.endsWith(u'/') ? output : output + u'/';
    // Cut the longest common trailing run of whole path components.
    qsizetype i = src.size(), j = dst.size(), k = -1;
    for (;;) {
        // Walks both strings backwards in step, and k counts the characters since the last
        // matching '/', so a component that matches only in part is not cut. Example: input
        // /a/src/x and output /a/build/x match '/', 'x', '/' and stop at 'c' against 'd' with i =
        // 5, j = 7, k = 1, giving /a/src and /a/build.
        ++k, --i, --j;
        if (i == 0 || j == 0 || src.at(i) != dst.at(j))
            break;
        if (src.at(i) == u'/')
            k = 0;
    }
    shadowSourceRoot = src.left(i + k);
    shadowBuildRoot = dst.left(j + k);
}

QString DUvevGlobals::getEnv(const QString &name) const
{
    // An unset name yields an empty string, and the process's own environment is not consulted.
    return processEnvironment.value(name);
}

QString DUvevGlobals::expandEnvVars(const QString &text) const
{
    QString ret = text;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype dollar = ret.indexOf(u'$', pos);
        // There must be room for at least "$()" from the dollar on. A '$' not followed by '('
        // stays literal, and an unterminated $( ends the scan with the rest left as is.
        if (dollar < 0 || ret.size() < dollar + 3)
            break;
        if (ret.at(dollar + 1) != u'(') {
            pos = dollar + 1;
            continue;
        }
        const qsizetype close = ret.indexOf(u')', dollar + 2);
        if (close < 0)
            break;
        const QString value = getEnv(ret.mid(dollar + 2, close - dollar - 2));
        // Example: with HOME set to /h, a$(HOME)b becomes a/hb. An unset name removes the
        // reference entirely.
        ret.replace(dollar, close - dollar + 1, value);
        // The inserted value is never expanded again.
        pos = dollar + value.size();
    }
    return ret;
}

QString DUvevGlobals::shadowedPath(const QString &fileName) const
{
    if (shadowSourceRoot.isEmpty())
        return fileName;
    // The character after the root must be '/' or the end. With roots /a/src and /a/build,
    // /a/src/x.pro maps to /a/build/x.pro, while /a/srcx.pro and any name outside the root map to
    // an empty string.
    if (fileName.startsWith(shadowSourceRoot)
        && (fileName.size() == shadowSourceRoot.size()
            || fileName.at(shadowSourceRoot.size()) == u'/')) {
        return shadowBuildRoot + fileName.mid(shadowSourceRoot.size());
    }
    return QString();
}

QStringList DUvevGlobals::splitPathList(const QString &value) const
{
    QStringList ret;
    if (value.isEmpty())
        return ret;
    // Relative entries resolve against the process's current directory, and empty entries are
    // dropped.
    const QString cwd = QDir::currentPath();
    const QStringList parts = value.split(dirListSeparator, Qt::SkipEmptyParts);
    ret.reserve(parts.size());
    for (const QString &part : parts)
        ret << IoUtils::resolvePath(cwd, part);
    return ret;
}

void DUvevGlobals::useEnvironment()
{
    if (targetSpec.isEmpty())
        targetSpec = getEnv(u"XDUVEVSPEC"_s);
    if (hostSpec.isEmpty()) {
        hostSpec = getEnv(u"DUVEVSPEC"_s);
        // The target falls back to the host spec only when the host spec is read here. A host spec
        // that is already set leaves an empty target empty.
        if (targetSpec.isEmpty())
            targetSpec = hostSpec;
    }
}

void DUvevGlobals::parseProperties(const QByteArray &data, QHash<ProKey, ProString> &table)
{
    const auto lines = data.split('\n');
    // Each line splits at its first colon, and lines without one are skipped. A later line for the
    // same key replaces the earlier value.
    for (QByteArray line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        if (line.endsWith('\r'))
            line.chop(1);
        QString name = QString::fromLatin1(line.left(colon));
        QString valueText = QDir::fromNativeSeparators(QString::fromLocal8Bit(line.mid(colon + 1)));
        // Keeps the stored value non-null when nothing follows the colon.
        if (valueText.isNull())
            valueText = ""_L1;
        const ProString value(valueText);
        table.insert(ProKey(name), value);
        if (!name.startsWith("QT_"_L1))
            continue;

        // Only QT_ names get derived keys. A name containing '/' must end in /raw or /get and is
        // cut to its base name. Any other suffix adds nothing.
        enum { VarPlain, VarRaw, VarGet } variant = VarPlain;
        if (name.contains(u'/')) {
            if (name.endsWith("/raw"_L1))
                variant = VarRaw;
            else if (name.endsWith("/get"_L1))
                variant = VarGet;
            else
                continue;
            name.chop(4);
        }
        const auto add = [&](const QString &key) { table.insert(ProKey(key), value); };
        // A plain QT_INSTALL_ line adds /raw, /dev, /get and /src, a /raw line adds only /dev, and
        // a /get line adds only /src.
        if (name.startsWith("QT_INSTALL_"_L1)) {
            if (variant == VarPlain) {
                if (name == "QT_INSTALL_PREFIX"_L1 || name == "QT_INSTALL_DATA"_L1
                    || name == "QT_INSTALL_LIBS"_L1 || name == "QT_INSTALL_BINS"_L1) {
                    QString hostName = name;
                    // Replaces INSTALL with HOST, so QT_INSTALL_LIBS also fills QT_HOST_LIBS and
                    // its /get and /src forms.
                    hostName.replace(3, 7, "HOST"_L1);
                    add(hostName);
                    add(hostName + "/get"_L1);
                    add(hostName + "/src"_L1);
                }
                add(name + "/raw"_L1);
            }
            if (variant != VarGet)
                add(name + "/dev"_L1);
            if (variant == VarPlain)
                add(name + "/get"_L1);
            if (variant != VarRaw)
                add(name + "/src"_L1);
        } else if (name.startsWith("QT_HOST_"_L1)) {
            // A plain QT_HOST_ line adds /get and /src, a /get line adds only /src, and a /raw
            // line adds nothing.
            if (variant == VarPlain)
                add(name + "/get"_L1);
            if (variant != VarRaw)
                add(name + "/src"_L1);
        }
    }
}
