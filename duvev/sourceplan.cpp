/*
 * Decides, from a project's values, which files get compiled and which make rules run the
 * framework's code generators. Planner splits the listed sources into headers and compilable
 * files, then findJobs creates one Job per generator run and registers each output's file name
 * with the dependency scanner. plan() lists every compiled file with its prerequisites, writes one
 * rule per Job through jobRules, and collects include directories and files to clean. Job paths
 * stay absolute internally; every path in the result goes through the caller's MakePath.
 */
#include "sourceplan.h"

#include "dependencies.h"
#include "makequote.h"

#include <algorithm>

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qset.h>
#include <QtCore/qxmlstream.h>

using namespace Qt::StringLiterals;
using namespace MakeQuote;

namespace {

// One run of a compiler over one input.
struct Job
{
    // Absolute path of the file the generator reads.
    QString input;
    // Absolute path the generator writes; its file name is what findJobs registers with the
    // dependency scanner.
    QString output;
};

// Resolves each path against base and normalises it: "../lib/a.h" with base /src/app gives
// /src/lib/a.h, while an absolute path is only cleaned.
QStringList absolutePaths(const QStringList &paths, const QString &base)
{
    QStringList ret;
    for (const QString &path : paths)
        ret << QDir::cleanPath(QDir(base).absoluteFilePath(path));
    return ret;
}

// Only the variable's first value counts. Empty puts output straight into the build directory, a
// relative value such as "moc" gives <build>/moc, and an absolute one is used as it stands.
QString outputDir(const ProjectValues &project, const char *variable, const QString &buildDir)
{
    const QString dir = project.first(QLatin1StringView(variable));
    return QDir::cleanPath(dir.isEmpty() ? buildDir : QDir(buildDir).absoluteFilePath(dir));
}

// The files a collection lists, relative to the collection's directory.
QStringList collectionFiles(const QString &collection)
{
    // An unreadable collection yields no files, so its rule then depends only on the collection
    // itself.
    QFile in(collection);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QDir dir = QFileInfo(collection).absoluteDir();
    QStringList files;
    QXmlStreamReader xml(&in);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != "file"_L1)
            continue;
        const QString file = QDir::cleanPath(dir.absoluteFilePath(xml.readElementText().trimmed()));
        if (QFileInfo(file).isFile())
            files << file;
    }
    return files;
}

// The suffixes the compiler takes for headers.
bool isHeader(const QString &file)
{
    static const QStringList suffixes = { u"h"_s, u"hh"_s, u"H"_s, u"hp"_s, u"hxx"_s,
                                          u"hpp"_s, u"HPP"_s, u"h++"_s, u"tcc"_s };
    // Only the text after the last dot is compared, case-sensitively: "a.H" and "a.HPP" are
    // headers, "a.Hh" is not.
    return suffixes.contains(QFileInfo(file).suffix());
}

class Planner
{
public:
    Planner(const ProjectValues &project, const MakefileContext &context, const MakePath &makePath)
        : m_project(project),
          m_makePath(makePath),
          m_deps(absolutePaths(project.values(u"INCLUDEPATH"_s) + project.values(u"DEPENDPATH"_s),
                               context.sourceDir),
                 project.values(u"DUVEV_DEPEND_SKIP"_s)),
          m_headers(absolutePaths(project.values(u"HEADERS"_s), context.sourceDir)),
          m_mocDir(outputDir(project, "MOC_DIR", context.buildDir)),
          m_rccDir(outputDir(project, "RCC_DIR", context.buildDir)),
          m_uiDir(outputDir(project, "UI_DIR", context.buildDir)),
          m_buildDir(context.buildDir)
    {
        // A header listed among the sources is still a header: compiled only
        // through the files that include it, and looked at by moc as one.
        const QStringList sources = absolutePaths(project.values(u"SOURCES"_s), context.sourceDir);
        for (const QString &source : sources) {
            if (isHeader(source)) {
                // A header named in both HEADERS and SOURCES is kept once, so it gets a single moc
                // job.
                if (!m_headers.contains(source))
                    m_headers << source;
            } else {
                m_sources << source;
            }
        }
        // Runs last: the jobs need the header and source split and the output directories set
        // above.
        findJobs(context);
    }

    SourcePlan plan();

private:
    void findJobs(const MakefileContext &context);
    QStringList makePaths(const QStringList &paths) const;
    QStringList readDependencies(const QString &file);
    // command is followed by the input, "-o" and the output.
    QString jobRules(const QList<Job> &jobs, const QString &dir, const QString &command,
                     const std::function<QStringList(const Job &)> &inputs) const;

    // Both are references, so a Planner must not outlive the values and function it was built
    // from.
    const ProjectValues &m_project;
    const MakePath &m_makePath;
    // Searches INCLUDEPATH, then DEPENDPATH, both resolved against the source directory, and does
    // not follow files in DUVEV_DEPEND_SKIP directories.
    DependencyScanner m_deps;
    QStringList m_sources;
    QStringList m_headers;
    QString m_mocDir;
    QString m_rccDir;
    QString m_uiDir;
    QString m_buildDir;
    QList<Job> m_headerMocs;    // moc_<name>.cpp, compiled and linked
    QList<Job> m_sourceMocs;    // <name>.moc, included by <name>.cpp
    QList<Job> m_resources;     // qrc_<name>.cpp, compiled and linked
    QList<Job> m_forms;         // ui_<name>.h, included by the project's files
};

void Planner::findJobs(const MakefileContext &context)
{
    // Each generator is used only when its variable's first value is non-empty; that value is the
    // command later written into MOC, RCC or UIC.
    if (!m_project.first(u"DUVEV_MOC"_s).isEmpty()) {
        for (const QString &header : std::as_const(m_headers)) {
            // Only headers whose scan finds a meta-object macro get a job: /src/w/widget.h becomes
            // <MOC_DIR>/moc_widget.cpp, and completeBaseName keeps inner dots, so a.b.h gives
            // moc_a.b.cpp.
            if (m_deps.scan(header).hasMetaObjectMacro) {
                m_headerMocs.append({ header, m_mocDir + "/moc_"_L1
                                                      + QFileInfo(header).completeBaseName()
                                                      + ".cpp"_L1 });
            }
        }
        // A source that includes <name>.moc holds classes of its own.
        for (const QString &source : std::as_const(m_sources)) {
            const QString mocName = QFileInfo(source).completeBaseName() + ".moc"_L1;
            for (const IncludeDirective &include : m_deps.scan(source).includes) {
                // Matched on file name alone, so #include "sub/foo.moc" in foo.cpp counts too; the
                // first match is enough.
                if (QFileInfo(include.name).fileName() == mocName) {
                    m_sourceMocs.append({ source, m_mocDir + u'/' + mocName });
                    break;
                }
            }
        }
    }
    if (!m_project.first(u"DUVEV_RCC"_s).isEmpty()) {
        for (const QString &collection :
             absolutePaths(m_project.values(u"DUVEV_RESOURCES"_s), context.sourceDir)) {
            m_resources.append({ collection, m_rccDir + "/qrc_"_L1
                                                     + QFileInfo(collection).completeBaseName()
                                                     + ".cpp"_L1 });
        }
    }
    if (!m_project.first(u"DUVEV_UIC"_s).isEmpty()) {
        for (const QString &form : absolutePaths(m_project.values(u"FORMS"_s), context.sourceDir)) {
            m_forms.append({ form, m_uiDir + "/ui_"_L1 + QFileInfo(form).completeBaseName()
                                           + ".h"_L1 });
        }
    }
    // Registered only after all four lists are complete, so the scanner knows every generated name
    // before plan() asks for dependencies.
    for (const QList<Job> *jobs : { &m_headerMocs, &m_sourceMocs, &m_resources, &m_forms }) {
        for (const Job &job : *jobs)
            m_deps.addGenerated(QFileInfo(job.output).fileName(), job.output);
    }
}

QStringList Planner::makePaths(const QStringList &paths) const
{
    QStringList ret;
    for (const QString &path : paths)
        ret << m_makePath(path);
    return ret;
}

// What a compiler reads through a file: the file and what it includes, but
// not the compilers' own output, which may be that very compiler's target.
// Form headers stay: they are made from forms alone.
QStringList Planner::readDependencies(const QString &file)
{
    QStringList ret{ file };
    for (const QString &dependency : m_deps.dependencies(file)) {
        const bool isForm = std::any_of(m_forms.cbegin(), m_forms.cend(),
                                        [&](const Job &job) { return job.output == dependency; });
        // A dependency is dropped when the scanner maps its file name back to that very path,
        // meaning it is a registered output; a same-named file elsewhere is kept.
        if (isForm || m_deps.generatedPath(QFileInfo(dependency).fileName()) != dependency)
            ret << dependency;
    }
    return ret;
}

QString Planner::jobRules(const QList<Job> &jobs, const QString &dir, const QString &command,
                          const std::function<QStringList(const Job &)> &inputs) const
{
    QString out;
    for (const Job &job : jobs) {
        // Per job: "output: inputs", an optional mkdir line, then command, input, "-o" and output,
        // every path passed through MakePath and the MakeQuote helpers.
        out += target(m_makePath(job.output)) + ": "_L1 + prerequisites(makePaths(inputs(job)))
               + u'\n';
        // No mkdir line when the output goes into the build directory itself.
        if (dir != m_buildDir)
            out += "\t@$(MKDIR) "_L1 + word(m_makePath(dir)) + u'\n';
        out += u'\t' + command + word(m_makePath(job.input)) + " -o "_L1
               + word(m_makePath(job.output)) + "\n\n"_L1;
    }
    return out;
}

SourcePlan Planner::plan()
{
    SourcePlan plan;
    // A source may include moc_<name>.cpp itself; then it is compiled there only.
    QSet<QString> includedGenerated;
    for (const QString &source : std::as_const(m_sources)) {
        // Each source depends on itself and everything the scanner lists for it, generated files
        // included.
        plan.sources.append({ m_makePath(source), makePaths(QStringList(source)
                                                             + m_deps.dependencies(source)) });
        for (const Job &job : std::as_const(m_headerMocs)) {
            // Compared as make paths because depends already holds make paths; a match means that
            // moc output is compiled as part of this source.
            if (plan.sources.last().depends.contains(m_makePath(job.output)))
                includedGenerated.insert(job.output);
        }
    }
    for (const Job &job : std::as_const(m_headerMocs)) {
        // The remaining moc outputs are compiled on their own, depending on the output and on what
        // the header reads, minus generated files other than form headers.
        if (!includedGenerated.contains(job.output))
            plan.sources.append({ m_makePath(job.output),
                                  makePaths(QStringList(job.output) + readDependencies(job.input)) });
    }
    // A resource object depends only on its generated source; the collection and its files are
    // prerequisites of the rcc rule instead.
    for (const Job &job : std::as_const(m_resources))
        plan.sources.append({ m_makePath(job.output), { m_makePath(job.output) } });

    if (!m_headerMocs.isEmpty() || !m_sourceMocs.isEmpty()) {
        // Added whenever moc runs, so moc outputs can be included by their bare file name.
        plan.includeDirs << m_makePath(m_mocDir);
        plan.rules += "MOC = "_L1 + variableWord(m_project.first(u"DUVEV_MOC"_s)) + "\n\n"_L1;
        const auto mocInputs = [this](const Job &job) { return readDependencies(job.input); };
        const QString mocCommand = u"$(MOC) $(DEFINES) $(INCPATH) "_s;
        plan.rules += jobRules(m_headerMocs, m_mocDir, mocCommand, mocInputs);
        plan.rules += jobRules(m_sourceMocs, m_mocDir, mocCommand, mocInputs);
    }
    if (!m_resources.isEmpty()) {
        plan.rules += "RCC = "_L1 + variableWord(m_project.first(u"DUVEV_RCC"_s)) + "\n\n"_L1;
        for (const Job &job : std::as_const(m_resources)) {
            // The initialisation function is named after the collection.
            const QString name = QFileInfo(job.input).completeBaseName();
            // One jobRules call per collection, because each needs its own -name: app.qrc gives
            // "$(RCC) -name app <input> -o <rcc dir>/qrc_app.cpp".
            plan.rules += jobRules({ job }, m_rccDir, "$(RCC) -name "_L1 + word(name) + u' ',
                                   [](const Job &job) {
                                       return QStringList(job.input) + collectionFiles(job.input);
                                   });
        }
    }
    if (!m_forms.isEmpty()) {
        plan.includeDirs << m_makePath(m_uiDir);
        plan.rules += "UIC = "_L1 + variableWord(m_project.first(u"DUVEV_UIC"_s)) + "\n\n"_L1;
        // A form's header depends on the form alone.
        plan.rules += jobRules(m_forms, m_uiDir, u"$(UIC) "_s,
                               [](const Job &job) { return QStringList(job.input); });
    }
    // Every output is listed, including moc files compiled only inside a source.
    for (const QList<Job> *jobs : { &m_headerMocs, &m_sourceMocs, &m_resources, &m_forms }) {
        for (const Job &job : *jobs)
            plan.cleanFiles << m_makePath(job.output);
    }
    return plan;
}

} // namespace

SourcePlan planSources(const ProjectValues &project, const MakefileContext &context,
                       const MakePath &makePath)
{
    // The constructor does all the scanning; plan() only assembles the result.
    return Planner(project, context, makePath).plan();
}
