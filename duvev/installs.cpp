/*
 * Writes the Makefile text for INSTALLS, for user-defined extra targets, and for a subdirs
 * project's extra targets passed down to each subproject. The helpers in the anonymous namespace
 * find the files to install, turn paths into the form written in the Makefile, and build
 * tab-indented recipes. prerequisiteName ties the rule writers together by turning each .depends
 * entry into either an extra target's make name or a file path. Names and paths are written
 * through MakeQuote's word, target and prerequisite functions.
 */
#include "installs.h"

#include "makequote.h"

#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>

using namespace Qt::StringLiterals;
using namespace MakeQuote;

namespace {

bool isInside(const QString &path, const QString &dir)
{
    return path == dir || path.startsWith(dir + u'/');
}

// Paths of the project's trees are written relative to the build directory,
// where make runs; anything else stays absolute.
QString makefilePath(const MakefileContext &context, const QString &absolute)
{
    // With the build directory /b and source directory /s, /s/img/a.png is written as
    // ../s/img/a.png, while /usr/share/a.png is written as it stands.
    if (!isInside(absolute, context.sourceDir) && !isInside(absolute, context.buildDir))
        return absolute;
    return QDir(context.buildDir).relativeFilePath(absolute);
}

bool hasWildcard(const QString &name)
{
    // An opening bracket counts as a wildcard, as in a character class.
    return name.contains(u'*') || name.contains(u'?') || name.contains(u'[');
}

// A file to install: what the build made wins over a source file of the same
// name, and a file that is in neither tree yet will be made by the build.
QStringList lookUpInstallFile(const QString &name, const MakefileContext &context)
{
    // The build directory is tried first, so a built file shadows a source file of the same name.
    const QStringList roots = { context.buildDir, context.sourceDir };
    if (hasWildcard(name)) {
        for (const QString &root : roots) {
            const QFileInfo pattern(QDir(root).absoluteFilePath(name));
            const QFileInfoList found = QDir(pattern.absolutePath())
                    .entryInfoList({ pattern.fileName() },
                                   QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
            // The first root with any match wins; matches in the two roots are never merged. When
            // neither root matches, the entry installs nothing.
            if (!found.isEmpty()) {
                QStringList ret;
                for (const QFileInfo &info : found)
                    ret << QDir::cleanPath(info.absoluteFilePath());
                return ret;
            }
        }
        return {};
    }
    for (const QString &root : roots) {
        const QString path = QDir::cleanPath(QDir(root).absoluteFilePath(name));
        if (QFileInfo::exists(path))
            return { path };
    }
    // A plain name found in neither tree is taken to be a file the build will put in the build
    // directory.
    return { QDir::cleanPath(QDir(context.buildDir).absoluteFilePath(name)) };
}

QString extraTargetName(const ProjectValues &project, const QString &name)
{
    const QString target = project.first(name + ".target"_L1);
    return target.isEmpty() ? name : target;
}

// A recipe: every line of the commands after a tab.
QString recipe(const QStringList &commands)
{
    // List items are joined with spaces and then split on newlines. For example, "cp a b\n  touch
    // c" becomes "\tcp a b\n\ttouch c\n", and an empty list gives no recipe at all.
    const QString text = commands.join(u' ').trimmed();
    if (text.isEmpty())
        return {};
    QString ret;
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts))
        ret += u'\t' + line.trimmed() + u'\n';
    return ret;
}

QString subTargetName(const SubProject &sub, const QString &target)
{
    QString name = "sub-"_L1 + sub.name + u'-' + target;
    // Slashes are replaced, so subproject "libs/core" with target "docs" gives sub-libs-core-docs.
    name.replace(u'/', u'-');
    return name;
}

} // namespace

QString prerequisiteName(const ProjectValues &project, const QString &name,
                         const MakefileContext &context)
{
    // An extra target of that name wins over a file of the same name.
    if (project.values(u"DUVEV_EXTRA_TARGETS"_s).contains(name))
        return prerequisite(extraTargetName(project, name));
    // Any other name is a file relative to the build directory; an absolute name stays as it is.
    const QString absolute = QDir::cleanPath(QDir(context.buildDir).absoluteFilePath(name));
    return prerequisite(makefilePath(context, absolute));
}

QString installRules(const ProjectValues &project, const MakefileContext &context)
{
    // Without DUVEV_DUVEV, the recipes call the bare name duvev.
    QString tool = project.first(u"DUVEV_DUVEV"_s);
    if (tool.isEmpty())
        tool = u"duvev"_s;
    QString out = "DUVEV = "_L1 + variableWord(tool) + u'\n';
    out += "INSTALL_FILE = $(DUVEV) -install qinstall\n"_L1;
    out += "INSTALL_PROGRAM = $(DUVEV) -install qinstall -exe\n\n"_L1;

    QStringList installTargets;
    QStringList uninstallTargets;
    for (const QString &name : project.values(u"INSTALLS"_s)) {
        const QString path = project.first(name + ".path"_L1);
        // An entry without .path gets no rules and is left out of install and uninstall.
        if (path.isEmpty())
            continue;
        const QString dir = QDir::cleanPath(QDir(context.buildDir).absoluteFilePath(path));
        // $(INSTALL_ROOT) stays outside the quotes so that make and the shell expand it.
        const QString dest = "$(INSTALL_ROOT)"_L1 + word(dir);
        const bool executable = project.values(name + ".CONFIG"_L1).contains("executable"_L1);
        const QString installName = "install_"_L1 + name;
        const QString uninstallName = "uninstall_"_L1 + name;
        installTargets << installName;
        uninstallTargets << uninstallName;

        QStringList depends;
        for (const QString &dependency : project.values(name + ".depends"_L1))
            depends << prerequisiteName(project, dependency, context);
        QString install = target(installName) + u':';
        if (!depends.isEmpty())
            install += u' ' + depends.join(u' ');
        // The directory is created only when it is missing, and @ keeps the test from being
        // echoed.
        install += "\n\t@test -d "_L1 + dest + " || $(MKDIR) "_L1 + dest + u'\n';
        // The .extra commands run after the directory exists and before any file is copied.
        install += recipe(project.values(name + ".extra"_L1));
        QString uninstall = target(uninstallName) + ":\n"_L1;
        for (const QString &file : project.values(name + ".files"_L1)) {
            for (const QString &found : lookUpInstallFile(file, context)) {
                // Only the file name is kept, so "doc/a.txt" is installed as <path>/a.txt and each
                // wildcard match lands directly in the directory.
                const QString installed = dir + u'/' + QFileInfo(found).fileName();
                install += (executable ? "\t$(INSTALL_PROGRAM) "_L1 : "\t$(INSTALL_FILE) "_L1)
                           + word(makefilePath(context, found)) + " $(INSTALL_ROOT)"_L1
                           + word(installed) + u'\n';
                // The leading minus makes make go on when a file is already gone, and -r also
                // removes directories.
                uninstall += "\t-$(DEL_FILE) -r $(INSTALL_ROOT)"_L1 + word(installed) + u'\n';
            }
        }
        out += install + u'\n' + uninstall + u'\n';
    }
    // install and uninstall are always written, even with no INSTALLS, so both targets exist and
    // do nothing when there is nothing to install.
    out += "install: "_L1 + prerequisites(installTargets) + "\n\n"_L1;
    out += "uninstall: "_L1 + prerequisites(uninstallTargets) + "\n\n"_L1;
    const QStringList phony = installTargets + uninstallTargets;
    if (!phony.isEmpty())
        out += ".PHONY: "_L1 + prerequisites(phony) + "\n\n"_L1;
    return out;
}

QString extraTargetRules(const ProjectValues &project, const MakefileContext &context)
{
    QString out;
    QStringList phony;
    for (const QString &name : project.values(u"DUVEV_EXTRA_TARGETS"_s)) {
        const QString makeName = extraTargetName(project, name);
        // Only names whose CONFIG holds "phony" are declared phony here.
        if (project.values(name + ".CONFIG"_L1).contains("phony"_L1))
            phony << makeName;
        out += target(makeName) + u':';
        for (const QString &dependency : project.values(name + ".depends"_L1))
            out += u' ' + prerequisiteName(project, dependency, context);
        // A target without .commands gets a rule with no recipe.
        out += u'\n' + recipe(project.values(name + ".commands"_L1)) + u'\n';
    }
    if (!phony.isEmpty())
        out += ".PHONY: "_L1 + prerequisites(phony) + "\n\n"_L1;
    return out;
}

QString subdirsExtraTargetRules(const ProjectValues &project,
                                const QList<SubProject> &subProjects,
                                const MakefileContext &context)
{
    const QDir buildDir(context.buildDir);
    QString out;
    QStringList phony;
    for (const QString &name : project.values(u"DUVEV_EXTRA_TARGETS"_s)) {
        const QString makeName = extraTargetName(project, name);
        QStringList prerequisites;
        for (const QString &dependency : project.values(name + ".depends"_L1))
            prerequisites << prerequisiteName(project, dependency, context);
        QString subRules;
        for (const SubProject &sub : subProjects) {
            // Each extra target gets one sub-target per subproject, and all of them are
            // prerequisites of the extra target.
            const QString subName = subTargetName(sub, makeName);
            prerequisites << prerequisite(subName);
            phony << subName;
            // The sub-target runs make in the subproject's build directory, named relative to this
            // one, with that subproject's Makefile and the same target name.
            subRules += target(subName) + ":\n\t$(MAKE) -C "_L1
                        + word(buildDir.relativeFilePath(sub.buildDir)) + " -f "_L1
                        + word(sub.makefileName) + u' ' + word(makeName) + "\n\n"_L1;
        }
        // In a subdirs project, every passed-down target is declared phony, whatever its CONFIG
        // says.
        phony << makeName;
        out += target(makeName) + u':';
        if (!prerequisites.isEmpty())
            out += u' ' + prerequisites.join(u' ');
        out += u'\n' + recipe(project.values(name + ".commands"_L1)) + u'\n' + subRules;
    }
    if (!phony.isEmpty())
        out += ".PHONY: "_L1 + prerequisites(phony) + "\n\n"_L1;
    return out;
}
