/*
 * Turns template files into the texts they produce by putting project values in, and writes a file
 * only when its contents differ. substituteOutputs reads each DUVEV_SUBSTITUTES entry, resolves
 * its input and output paths and runs the text through substituteValues unless it is verbatim;
 * writeIfChanged is the separate step that puts each result on disk.
 */
#include "substitutes.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qsavefile.h>

using namespace Qt::StringLiterals;

namespace {

bool isNameChar(QChar c)
{
    // Dots count, so a reference such as $$name.input can name a value with a dot in it.
    return c.isLetterOrNumber() || c == u'_' || c == u'.';
}

} // namespace

bool writeIfChanged(const QString &path, const QByteArray &contents, QString *error)
{
    QFile old(path);
    // Identical contents leave the file and its modification time alone; a file that cannot be
    // read is simply written.
    if (old.open(QIODevice::ReadOnly) && old.readAll() == contents)
        return true;
    old.close();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = u"Cannot create directory %1."_s.arg(QFileInfo(path).absolutePath());
        return false;
    }
    // QSaveFile writes a temporary file and renames it on commit, so a failed write leaves the old
    // file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size()
        || !file.commit()) {
        *error = u"Cannot write %1: %2"_s.arg(path, file.errorString());
        return false;
    }
    return true;
}

QString substituteValues(const QString &text, const ProjectValues &project)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (!QStringView(text).sliced(i).startsWith("$$"_L1)) {
            out += text.at(i++);
            continue;
        }
        qsizetype pos = i + 2;
        // A second "$$" right after the first makes "$$$$" the escape for a literal "$$".
        if (QStringView(text).sliced(pos).startsWith("$$"_L1)) {
            out += "$$"_L1;
            i = pos + 2;
            continue;
        }
        const bool braced = pos < text.size() && text.at(pos) == u'{';
        if (braced)
            ++pos;
        const qsizetype nameStart = pos;
        while (pos < text.size() && isNameChar(text.at(pos)))
            ++pos;
        // A dot joins the parts of a name but does not end one: "$$VERSION."
        while (!braced && pos > nameStart && text.at(pos - 1) == u'.')
            --pos;
        const QString name = text.mid(nameStart, pos - nameStart);
        // For example "$${A" with no closing brace, or "$$ " with no name, emits "$$" and resumes
        // right after it, so the rest is copied as text.
        if (name.isEmpty() || (braced && (pos == text.size() || text.at(pos) != u'}'))) {
            // Not a reference: kept as it stands.
            out += "$$"_L1;
            i += 2;
            continue;
        }
        if (braced)
            ++pos;
        // Several values are joined by single spaces: SOURCES holding a.cpp and b.cpp gives "a.cpp
        // b.cpp".
        out += project.values(name).join(u' ');
        i = pos;
    }
    return out;
}

bool substituteOutputs(const ProjectValues &project, const MakefileContext &context,
                       QList<SubstituteOutput> *outputs, QString *error)
{
    const QDir sourceDir(context.sourceDir);
    const QDir buildDir(context.buildDir);
    for (const QString &name : project.values(u"DUVEV_SUBSTITUTES"_s)) {
        QString input = project.first(name + ".input"_L1);
        QString output = project.first(name + ".output"_L1);
        // With neither key set, the name itself is the input: "config.h.in" reads
        // <source>/config.h.in and writes <build>/config.h.
        if (input.isEmpty() && output.isEmpty()) {
            if (!name.endsWith(".in"_L1)) {
                *error = u"Substitute %1 needs a name ending in .in, or .input and .output."_s
                                 .arg(name);
                return false;
            }
            input = name;
            output = name.chopped(3);
        } else if (input.isEmpty() || output.isEmpty()) {
            *error = u"Substitute %1 needs both .input and .output."_s.arg(name);
            return false;
        }
        input = QDir::cleanPath(sourceDir.absoluteFilePath(input));
        output = QDir::cleanPath(buildDir.absoluteFilePath(output));
        // This can happen, for example, in a build inside the source directory when the input and
        // output names match.
        if (input == output) {
            *error = u"Substitute %1 would overwrite its own input %2."_s.arg(name, input);
            return false;
        }

        QFile in(input);
        if (!in.open(QIODevice::ReadOnly)) {
            *error = u"Cannot read substitute input %1: %2"_s.arg(input, in.errorString());
            return false;
        }
        QByteArray contents = in.readAll();
        // Decoded as UTF-8 for substitution and encoded back; verbatim keeps the exact bytes.
        if (!project.values(name + ".CONFIG"_L1).contains("verbatim"_L1))
            contents = substituteValues(QString::fromUtf8(contents), project).toUtf8();
        // If a later entry fails, the entries already appended stay in *outputs.
        outputs->append({ output, contents });
    }
    return true;
}
