// Compares what the project was told about the framework with what the
// framework says of itself when it runs.
#include "properties.h"

#include <QtCore/QLibraryInfo>
#include <QtCore/QTextStream>
#include <QtWidgets/QWidget>

using namespace Qt::StringLiterals;

namespace {

// Prints the name with both values on a mismatch and returns 1; a match returns 0, so main's sum
// counts the mismatches.
int check(const char *name, const QString &told, const QString &actual)
{
    if (told == actual)
        return 0;
    QTextStream(stdout) << name << ": told " << told << ", is " << actual << Qt::endl;
    return 1;
}

} // namespace

int main()
{
    // Widgets came through the version guard.
    const char *widget = QWidget::staticMetaObject.className();
    // The class name comes from QWidget's metaobject, so this links only when widgets were really
    // added.
    int failures = check("widgets", QString::fromLatin1(widget), u"QWidget"_s);

    // The PRO_ values come from properties.h; the version parts are compared with the compile-time
    // macros, and QT_VERSION with the qVersion() string at run time.
    failures += check("QT_MAJOR_VERSION", QString::number(PRO_MAJOR), QString::number(QT_VERSION_MAJOR));
    failures += check("QT_MINOR_VERSION", QString::number(PRO_MINOR), QString::number(QT_VERSION_MINOR));
    failures += check("QT_PATCH_VERSION", QString::number(PRO_PATCH), QString::number(QT_VERSION_PATCH));
    failures += check("QT_VERSION", QString::fromLatin1(PRO_QT_VERSION), QString::fromLatin1(qVersion()));

    using P = QLibraryInfo::LibraryPath;
    // Pairs each property the project received with the QLibraryInfo path it must equal; the two
    // host entries are checked against the same paths as the target entries.
    const struct { const char *name; const char *told; P path; } paths[] = {
        { "QT_INSTALL_PREFIX", PRO_QT_INSTALL_PREFIX, QLibraryInfo::PrefixPath },
        { "QT_INSTALL_HEADERS", PRO_QT_INSTALL_HEADERS, QLibraryInfo::HeadersPath },
        { "QT_INSTALL_LIBS", PRO_QT_INSTALL_LIBS, QLibraryInfo::LibrariesPath },
        { "QT_INSTALL_BINS", PRO_QT_INSTALL_BINS, QLibraryInfo::BinariesPath },
        { "QT_INSTALL_LIBEXECS", PRO_QT_INSTALL_LIBEXECS, QLibraryInfo::LibraryExecutablesPath },
        { "QT_INSTALL_PLUGINS", PRO_QT_INSTALL_PLUGINS, QLibraryInfo::PluginsPath },
        { "QT_INSTALL_DATA", PRO_QT_INSTALL_DATA, QLibraryInfo::DataPath },
        { "QT_INSTALL_ARCHDATA", PRO_QT_INSTALL_ARCHDATA, QLibraryInfo::ArchDataPath },
        { "QT_INSTALL_TRANSLATIONS", PRO_QT_INSTALL_TRANSLATIONS, QLibraryInfo::TranslationsPath },
        { "QT_INSTALL_QML", PRO_QT_INSTALL_QML, QLibraryInfo::QmlImportsPath },
        { "QT_HOST_BINS", PRO_QT_HOST_BINS, QLibraryInfo::BinariesPath },
        { "QT_HOST_LIBEXECS", PRO_QT_HOST_LIBEXECS, QLibraryInfo::LibraryExecutablesPath },
    };
    for (const auto &entry : paths)
        failures += check(entry.name, QString::fromLocal8Bit(entry.told), QLibraryInfo::path(entry.path));
    // The exit code is the number of values that differed.
    return failures;
}
