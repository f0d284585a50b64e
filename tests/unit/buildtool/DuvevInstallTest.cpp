// Our duvev tool beyond compiling: its file installation mode, the install and
// extra-target rules it writes, substituted files, generated project files and
// the warning about debug and release builds that make the same file.
#include "duvevrun.h"
#include "installs.h"
#include "makefilegenerator.h"
#include "projectgen.h"
#include "substitutes.h"
#include "writefile.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using Variables = QHash<QString, QStringList>;

// What the installation mode and -project print is one line or a few.
DuvevRun runTool(const QString &workDir, const QStringList &args)
{
    // Trimming drops the final newline, so whole messages can be compared with QCOMPARE.
    DuvevRun run = runDuvev(workDir, args);
    run.output = run.output.trimmed();
    return run;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A file no one can read, not even root: a socket.
bool makeSocket(const QString &path)
{
    // encodeName gives the path as the 8-bit bytes that the system calls take.
    const QByteArray name = QFile::encodeName(path);
    // Zero-initialised, so sun_path stays NUL-terminated after the copy below.
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // sun_path has a fixed size; a path that leaves no room for the terminating NUL fails here
    // instead of being cut short.
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    // bind creates the socket file on disk, and that file stays after the descriptor is closed,
    // which is all the test needs.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

void verifyHasLines(const QString &text, const QStringList &expected)
{
    // Lines are compared whole, so the leading tab of a recipe line must be part of the expected
    // line.
    const QStringList lines = text.split(u'\n');
    for (const QString &line : expected)
        QVERIFY2(lines.contains(line), qPrintable(u"missing: "_s + line));
}

// All four execute flags that QFileDevice has: owner, user, group and other.
constexpr QFileDevice::Permissions exeFlags = QFileDevice::ExeOwner | QFileDevice::ExeUser
        | QFileDevice::ExeGroup | QFileDevice::ExeOther;

} // namespace

class DuvevInstallTest : public QObject
{
    Q_OBJECT

private slots:
    void installModeFailures_data();
    void installModeFailures();
    void installFileKeepsTimeAndReplaces();
    void installTree();
    void failedTreeLeavesDestination_data();
    void failedTreeLeavesDestination();
    void installRuleFiles();
    void extraTargets();
    void substituteValues_data();
    void substituteValues();
    void substituteFailures_data();
    void substituteFailures();
    void generatedProject();
    void buildPasses_data();
    void buildPasses();
};

void DuvevInstallTest::installModeFailures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expectedOutput");    // %1 is the work directory

    // usage.mid(7) drops the seven characters of "duvev: ", so after an unknown mode the usage
    // text follows on a second line without that prefix.
    const QString usage = u"duvev: Usage: duvev -install qinstall [-exe] SOURCE DESTINATION"_s;
    // With no mode given at all, the mode is reported as the empty string.
    QTest::newRow("no-mode") << QStringList{ u"-install"_s }
                             << u"duvev: Unknown installation mode ''.\n"_s + usage.mid(7);
    QTest::newRow("unknown-mode") << QStringList{ u"-install"_s, u"copy"_s, u"a"_s, u"b"_s }
                                  << u"duvev: Unknown installation mode 'copy'.\n"_s
                                             + usage.mid(7);
    // A missing destination and too many arguments print only the usage line.
    QTest::newRow("no-destination") << QStringList{ u"-install"_s, u"qinstall"_s, u"a"_s }
                                    << usage;
    QTest::newRow("too-many") << QStringList{ u"-install"_s, u"qinstall"_s, u"-exe"_s, u"a"_s,
                                              u"b"_s, u"c"_s }
                              << usage;
    QTest::newRow("missing-source")
            << QStringList{ u"-install"_s, u"qinstall"_s, u"nothing.txt"_s, u"copy.txt"_s }
            << u"duvev: Cannot install nothing.txt: it does not exist."_s;
    // The relative destination is reported against the work directory, which %1 stands for.
    QTest::newRow("missing-destination-dir")
            << QStringList{ u"-install"_s, u"qinstall"_s, u"source.txt"_s, u"no/copy.txt"_s }
            << u"duvev: Cannot write no/copy.txt: the directory %1/no does not exist."_s;
    QTest::newRow("file-over-directory")
            << QStringList{ u"-install"_s, u"qinstall"_s, u"source.txt"_s, u"dir"_s }
            << u"duvev: Cannot write %1/dir: it is a directory."_s;
    QTest::newRow("directory-into-itself")
            << QStringList{ u"-install"_s, u"qinstall"_s, u"dir"_s, u"dir/copy"_s }
            << u"duvev: Cannot install dir into itself: %1/dir/copy."_s;
    QTest::newRow("directory-over-file")
            << QStringList{ u"-install"_s, u"qinstall"_s, u"dir"_s, u"source.txt"_s }
            << u"duvev: Cannot write %1/source.txt: it is not a directory."_s;
}

void DuvevInstallTest::installModeFailures()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expectedOutput);

    QTemporaryDir dir;
    QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
    QVERIFY(writeFile(dir.filePath(u"source.txt"_s), "source"));
    QVERIFY(writeFile(dir.filePath(u"dir/inside.txt"_s), "inside"));
    // Listing taken before the run; the listing taken afterwards must equal it.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden
                                                          | QDir::NoDotAndDotDot);

    const DuvevRun run = runTool(dir.path(), arguments);
    QCOMPARE(run.exitCode, 1);
    // Every %1 becomes the work directory's path; rows without one are compared verbatim.
    QCOMPARE(run.output, expectedOutput.replace("%1"_L1, dir.path()));
    // Nothing new, not even a temporary file, and what was there is unchanged.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             before);
    QCOMPARE(readFile(dir.filePath(u"source.txt"_s)), "source");
    QCOMPARE(QDir(dir.filePath(u"dir"_s)).entryList(QDir::Files), QStringList(u"inside.txt"_s));
}

void DuvevInstallTest::installFileKeepsTimeAndReplaces()
{
    QTemporaryDir dir;
    QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
    const QString source = dir.filePath(u"tool.sh"_s);
    QVERIFY(writeFile(source, "#!/bin/sh\n"));
    // The destination already exists and is longer than the new content, so any leftover tail
    // would show up in the comparison below.
    QVERIFY(writeFile(dir.filePath(u"installed.sh"_s), "an older copy, longer than the new one"));
    QFile sourceFile(source);
    // The source is read-only and executable by its owner; the installed copy must still be
    // writable by the owner.
    QVERIFY(sourceFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // A fixed UTC time far in the past, so a copy stamped with the current time cannot match by
    // chance.
    const QDateTime time = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), QTimeZone::UTC);
    QVERIFY(sourceFile.open(QIODevice::ReadOnly));
    // setFileTime needs an open file, hence the read-only open just above.
    QVERIFY(sourceFile.setFileTime(time, QFileDevice::FileModificationTime));
    sourceFile.close();

    // Without -exe the execute bit of the source is dropped.
    DuvevRun run = runTool(dir.path(), { u"-install"_s, u"qinstall"_s, source, u"installed.sh"_s });
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    QFileInfo installed(dir.filePath(u"installed.sh"_s));
    QCOMPARE(readFile(installed.filePath()), "#!/bin/sh\n");
    // The source's modification time is carried over to the copy.
    QCOMPARE(installed.lastModified(QTimeZone::UTC), time);
    QCOMPARE(installed.permissions() & (QFileDevice::ReadOwner | QFileDevice::WriteOwner),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(installed.permissions() & exeFlags, QFileDevice::Permissions());

    // A second install over the same file with -exe sets all four execute bits, not only the owner
    // bit that the source had.
    run = runTool(dir.path(), { u"-install"_s, u"qinstall"_s, u"-exe"_s, source,
                                u"installed.sh"_s });
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    // refresh drops the permissions cached from before the second install.
    installed.refresh();
    QCOMPARE(installed.permissions() & exeFlags, exeFlags);

    // A link is installed as a link with the same text.
    QVERIFY(QFile::link(u"tool.sh"_s, dir.filePath(u"link.sh"_s)));
    QVERIFY(QDir().mkdir(dir.filePath(u"out"_s)));
    run = runTool(dir.path(), { u"-install"_s, u"qinstall"_s, u"link.sh"_s, u"out/link.sh"_s });
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    QVERIFY(QFileInfo(dir.filePath(u"out/link.sh"_s)).isSymLink());
    // symLinkTarget resolves the link's text against the link's own directory, so the unchanged
    // text tool.sh in out/ reads as out/tool.sh even though no such file exists.
    QCOMPARE(QFile::symLinkTarget(dir.filePath(u"out/link.sh"_s)), dir.filePath(u"out/tool.sh"_s));
}

void DuvevInstallTest::installTree()
{
    QTemporaryDir dir;
    QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
    QVERIFY(writeFile(dir.filePath(u"tree/run.sh"_s), "#!/bin/sh\n"));
    QVERIFY(writeFile(dir.filePath(u"tree/.hidden"_s), "hidden"));
    QVERIFY(writeFile(dir.filePath(u"tree/sub/data.txt"_s), "data"));
    QVERIFY(QFile::setPermissions(dir.filePath(u"tree/run.sh"_s),
                                  QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // data.txt is read-only in the tree, yet its copy must be writable.
    QVERIFY(QFile::setPermissions(dir.filePath(u"tree/sub/data.txt"_s), QFileDevice::ReadOwner));
    // An existing destination keeps what the tree does not replace.
    QVERIFY(writeFile(dir.filePath(u"copy/kept.txt"_s), "kept"));
    // An old file in a subdirectory that the tree does replace.
    QVERIFY(writeFile(dir.filePath(u"copy/sub/data.txt"_s), "old data"));

    const DuvevRun run = runTool(dir.path(), { u"-install"_s, u"qinstall"_s, u"tree"_s,
                                               u"copy"_s });
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    const QDir copy(dir.filePath(u"copy"_s));
    // .hidden is copied too, and kept.txt, which the tree lacks, survives.
    QCOMPARE(copy.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{ u".hidden"_s, u"kept.txt"_s, u"run.sh"_s, u"sub"_s }));
    QCOMPARE(readFile(copy.filePath(u"sub/data.txt"_s)), "data");
    QCOMPARE(readFile(copy.filePath(u"kept.txt"_s)), "kept");
    // Execute bits only where the source had them; everything writable.
    const QFileInfo script(copy.filePath(u"run.sh"_s));
    const QFileInfo data(copy.filePath(u"sub/data.txt"_s));
    QCOMPARE(script.permissions() & exeFlags, exeFlags);
    QCOMPARE(data.permissions() & exeFlags, QFileDevice::Permissions());
    QVERIFY(data.permissions() & QFileDevice::WriteOwner);
    // Nothing else appears beside copy and tree, such as a leftover staging directory.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{ u"copy"_s, u"tree"_s }));
}

void DuvevInstallTest::failedTreeLeavesDestination_data()
{
    QTest::addColumn<bool>("destinationExists");
    QTest::newRow("new-destination") << false;
    QTest::newRow("existing-destination") << true;
}

void DuvevInstallTest::failedTreeLeavesDestination()
{
    QFETCH(bool, destinationExists);

    QTemporaryDir dir;
    QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
    QVERIFY(writeFile(dir.filePath(u"tree/a.txt"_s), "new a"));
    // The socket is placed among readable files, so the install meets a file it cannot read while
    // other files of the tree can be read.
    QVERIFY(makeSocket(dir.filePath(u"tree/b.sock"_s)));
    QVERIFY(writeFile(dir.filePath(u"tree/c.txt"_s), "new c"));
    if (destinationExists)
        QVERIFY(writeFile(dir.filePath(u"copy/a.txt"_s), "old a"));

    const DuvevRun run = runTool(dir.path(), { u"-install"_s, u"qinstall"_s, u"tree"_s,
                                               u"copy"_s });
    QCOMPARE(run.exitCode, 1);
    // Only the start of the message is checked.
    QVERIFY2(run.output.startsWith(u"duvev: Cannot read %1/tree/b.sock"_s.arg(dir.path())),
             qPrintable(run.output));
    // No file of the tree arrived, and no staging directory is left.
    if (destinationExists) {
        // Only the old a.txt remains, with its old content: neither the new a.txt nor c.txt
        // arrived.
        QCOMPARE(QDir(dir.filePath(u"copy"_s)).entryList(QDir::Files), QStringList(u"a.txt"_s));
        QCOMPARE(readFile(dir.filePath(u"copy/a.txt"_s)), "old a");
    } else {
        QVERIFY(!QFileInfo::exists(dir.filePath(u"copy"_s)));
    }
    const QStringList left = QDir(dir.path()).entryList(QDir::Hidden | QDir::AllEntries
                                                        | QDir::NoDotAndDotDot);
    const QStringList expectedLeft = destinationExists ? QStringList{ u"copy"_s, u"tree"_s }
                                                       : QStringList{ u"tree"_s };
    QCOMPARE(left, expectedLeft);
}

void DuvevInstallTest::installRuleFiles()
{
    // A file of both trees comes from the build directory, one of the sources
    // only from there, and one of neither is expected from the build.
    QTemporaryDir dir;
    QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
    const QString sourceDir = dir.filePath(u"src"_s);
    const QString buildDir = dir.filePath(u"build"_s);
    QVERIFY(writeFile(sourceDir + u"/both.txt"_s, "source"));
    QVERIFY(writeFile(buildDir + u"/both.txt"_s, "built"));
    QVERIFY(writeFile(sourceDir + u"/only source.txt"_s, "source"));
    QVERIFY(writeFile(sourceDir + u"/doc/a.html"_s, "a"));
    QVERIFY(writeFile(sourceDir + u"/doc/b.html"_s, "b"));

    // The tool path contains a space, so DUVEV is written quoted; files.depends names gen, which
    // is replaced by its target made.txt, and also made.txt itself, giving "install_files:
    // made.txt made.txt".
    const Variables variables = {
        { u"DUVEV_DUVEV"_s, { u"/opt/the tool/duvev"_s } },
        { u"INSTALLS"_s, { u"files"_s, u"docs"_s } },
        { u"files.path"_s, { u"dist"_s } },
        { u"files.files"_s, { u"both.txt"_s, u"only source.txt"_s, u"made.txt"_s } },
        { u"files.depends"_s, { u"gen"_s, u"made.txt"_s } },
        { u"files.extra"_s, { u"echo"_s, u"installing"_s } },
        { u"docs.path"_s, { u"/usr/share/doc"_s } },
        { u"docs.files"_s, { u"doc/*.html"_s } },
        { u"DUVEV_EXTRA_TARGETS"_s, { u"gen"_s } },
        { u"gen.target"_s, { u"made.txt"_s } },
    };
    MakefileContext context;
    context.projectFile = sourceDir + u"/project.pro"_s;
    context.sourceDir = sourceDir;
    context.buildDir = buildDir;
    const QString written = installRules(ProjectValues{ variables }, context);
    // A relative path such as dist is placed under the build directory, and every destination
    // starts with $(INSTALL_ROOT).
    const QString dist = u"$(INSTALL_ROOT)"_s + buildDir + u"/dist/"_s;
    // both.txt is installed by its plain name from the build directory; "only source.txt" comes
    // from ../src, quoted because of the space; made.txt is installed and also gets a removal
    // line; the docs glob expands to the two html files under an absolute path.
    const QStringList expected = {
        u"DUVEV = '/opt/the tool/duvev'"_s,
        u"INSTALL_FILE = $(DUVEV) -install qinstall"_s,
        u"install_files: made.txt made.txt"_s,
        u"\techo installing"_s,
        u"\t$(INSTALL_FILE) both.txt "_s + dist + u"both.txt"_s,
        u"\t$(INSTALL_FILE) '../src/only source.txt' $(INSTALL_ROOT)'"_s + buildDir
                + u"/dist/only source.txt'"_s,
        u"\t$(INSTALL_FILE) made.txt "_s + dist + u"made.txt"_s,
        u"\t-$(DEL_FILE) -r "_s + dist + u"made.txt"_s,
        u"\t$(INSTALL_FILE) ../src/doc/a.html $(INSTALL_ROOT)/usr/share/doc/a.html"_s,
        u"\t$(INSTALL_FILE) ../src/doc/b.html $(INSTALL_ROOT)/usr/share/doc/b.html"_s,
        u"install: install_files install_docs"_s,
    };
    verifyHasLines(written, expected);
}

void DuvevInstallTest::extraTargets()
{
    const Variables variables = {
        { u"DUVEV_EXTRA_TARGETS"_s, { u"docs"_s, u"check"_s } },
        { u"docs.target"_s, { u"doc/index.html"_s } },
        { u"docs.commands"_s, { u"generate"_s, u"--out"_s, u"doc\n"_s, u"touch"_s, u"doc/index.html"_s } },
        { u"check.depends"_s, { u"docs"_s, u"input file.txt"_s } },
        { u"check.commands"_s, { u"@./run-checks"_s } },
        { u"check.CONFIG"_s, { u"phony"_s } },
    };
    MakefileContext context;
    context.projectFile = u"/src/project.pro"_s;
    context.sourceDir = u"/src"_s;
    context.buildDir = u"/src"_s;
    const QString text = extraTargetRules(ProjectValues{ variables }, context);
    QVERIFY2(text.contains(u"doc/index.html:\n\tgenerate --out doc\n\ttouch doc/index.html\n"_s),
             qPrintable(text));
    QVERIFY2(text.contains(u"check: doc/index.html input\\ file.txt\n\t@./run-checks\n"_s),
             qPrintable(text));
    QVERIFY2(text.contains(u".PHONY: check\n"_s), qPrintable(text));

    // A subdirs project runs its own commands after the subprojects' target.
    context.buildDir = u"/build"_s;
    // The second name is a path to a .pro file: it becomes sub-lib-lib.pro-check, with the slash
    // turned into a dash, while make runs in lib, its build directory relative to /build.
    QList<SubProject> subs(2);
    subs[0].name = u"app"_s;
    subs[0].buildDir = u"/build/app"_s;
    subs[1].name = u"lib/lib.pro"_s;
    subs[1].buildDir = u"/build/lib"_s;
    const Variables top = {
        { u"DUVEV_EXTRA_TARGETS"_s, { u"check"_s } },
        { u"check.commands"_s, { u"@echo"_s, u"all checked"_s } },
    };
    // The top project's own check commands follow the dependencies on each subproject's check
    // target.
    const QString subdirs = subdirsExtraTargetRules(ProjectValues{ top }, subs, context);
    const QStringList expected = {
        u"check: sub-app-check sub-lib-lib.pro-check"_s,
        u"\t@echo all checked"_s,
        u"sub-app-check:"_s,
        u"\t$(MAKE) -C app -f Makefile check"_s,
        u"sub-lib-lib.pro-check:"_s,
        u"\t$(MAKE) -C lib -f Makefile check"_s,
        u".PHONY: sub-app-check sub-lib-lib.pro-check check"_s,
    };
    verifyHasLines(subdirs, expected);
}

void DuvevInstallTest::substituteValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << u"VERSION = $$VERSION;"_s << u"VERSION = 1.2.3;"_s;
    QTest::newRow("braced") << u"v$${VERSION}b"_s << u"v1.2.3b"_s;
    QTest::newRow("list-joined") << u"[$$LIST]"_s << u"[a b c]"_s;
    QTest::newRow("dotted-name") << u"$$target.path/x"_s << u"/opt/x"_s;
    // A dot followed by no name character is not part of the name, unlike the dotted name in the
    // row above.
    QTest::newRow("sentence-end") << u"version $$VERSION."_s << u"version 1.2.3."_s;
    QTest::newRow("unknown-is-empty") << u"<$$NOPE>"_s << u"<>"_s;
    // $$$$ gives a literal $$, and the name after it is then left as it is.
    QTest::newRow("escaped-dollars") << u"$$$$VERSION"_s << u"$$VERSION"_s;
    QTest::newRow("single-dollar") << u"$VERSION $"_s << u"$VERSION $"_s;
    QTest::newRow("unterminated-brace") << u"$${VERSION"_s << u"$${VERSION"_s;
    QTest::newRow("no-name") << u"cost: $$ 5"_s << u"cost: $$ 5"_s;
}

void DuvevInstallTest::substituteValues()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    const ProjectValues values{ Variables{
            { u"VERSION"_s, { u"1.2.3"_s } },
            { u"LIST"_s, { u"a"_s, u"b"_s, u"c"_s } },
            { u"target.path"_s, { u"/opt"_s } },
    } };
    QCOMPARE(::substituteValues(text, values), expected);
}

void DuvevInstallTest::substituteFailures_data()
{
    QTest::addColumn<Variables>("variables");
    QTest::addColumn<QString>("expectedError");   // %1 is the source directory

    QTest::newRow("name-without-in")
            << Variables{ { u"DUVEV_SUBSTITUTES"_s, { u"config.h"_s } } }
            << u"Substitute config.h needs a name ending in .in, or .input and .output."_s;
    QTest::newRow("input-without-output")
            << Variables{ { u"DUVEV_SUBSTITUTES"_s, { u"x"_s } }, { u"x.input"_s, { u"a"_s } } }
            << u"Substitute x needs both .input and .output."_s;
    QTest::newRow("missing-input")
            << Variables{ { u"DUVEV_SUBSTITUTES"_s, { u"absent.h.in"_s } } }
            << u"Cannot read substitute input %1/absent.h.in: No such file or directory"_s;
    QTest::newRow("output-is-input")
            << Variables{ { u"DUVEV_SUBSTITUTES"_s, { u"x"_s } },
                          { u"x.input"_s, { u"x.txt"_s } }, { u"x.output"_s, { u"x.txt"_s } } }
            << u"Substitute x would overwrite its own input %1/x.txt."_s;
}

void DuvevInstallTest::substituteFailures()
{
    QFETCH(Variables, variables);
    QFETCH(QString, expectedError);

    QTemporaryDir dir;
    QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
    // x.txt holds a reference to a value, so a substitution written over it would show in the
    // final check.
    QVERIFY(writeFile(dir.filePath(u"x.txt"_s), "$$TARGET"));
    MakefileContext context;
    context.sourceDir = dir.path();
    context.buildDir = dir.path();
    QList<SubstituteOutput> outputs;
    QString error;
    // On failure no outputs are returned and nothing is written, which the check of x.txt
    // confirms.
    QVERIFY(!substituteOutputs(ProjectValues{ variables }, context, &outputs, &error));
    QCOMPARE(error, expectedError.replace("%1"_L1, dir.path()));
    QVERIFY(outputs.isEmpty());
    QCOMPARE(readFile(dir.filePath(u"x.txt"_s)), "$$TARGET");
}

void DuvevInstallTest::generatedProject()
{
    // Names that need quoting in the project language come back unchanged.
    QTemporaryDir dir;
    QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
    const QString root = dir.filePath(u"my app"_s);
    // main.cpp includes the header with the odd name, and that header is the only one the scan
    // must report.
    QVERIFY(writeFile(root + u"/main.cpp"_s, "#include \"it's $1 #2.h\"\nint main() { return 0; }\n"));
    QVERIFY(writeFile(root + u"/it's $1 #2.h"_s, "// nothing\n"));
    QVERIFY(writeFile(root + u"/src/util.c"_s, "int util(void) { return 0; }\n"));
    QVERIFY(writeFile(root + u"/README"_s, "not a source"));
    // A source file under a hidden directory, which the scan must leave out of the expected lists.
    QVERIFY(writeFile(root + u"/.git/hook.cpp"_s, "hidden, not the project's"));

    // The scan returns paths relative to root: main.cpp and src/util.c, while README is skipped.
    const ProjectScan scan = scanProjectFiles(root, { u"."_s });
    QCOMPARE(scan.sources, (QStringList{ u"main.cpp"_s, u"src/util.c"_s }));
    QCOMPARE(scan.headers, QStringList(u"it's $1 #2.h"_s));

    // "DESTDIR=out dir" is one argument that contains a space; the checks below expect TARGET to
    // come from the directory name, "my app".
    DuvevRun run = runTool(root, { u"-project"_s, u"-o"_s, u"gen.pro"_s, u"DESTDIR=out dir"_s });
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    // The generated project reads back to the same values: the tool builds it.
    QVERIFY(writeFile(root + u"/check.pri"_s,
                      "!equals(TARGET, \"my app\"): error(\"TARGET is $$TARGET\")\n"
                      "!equals(DESTDIR, \"out dir\"): error(\"DESTDIR is $$DESTDIR\")\n"
                      "!equals(HEADERS, \"it's $${LITERAL_DOLLAR}1 $${LITERAL_HASH}2.h\"): "
                      "error(\"HEADERS is $$HEADERS\")\n"));
    // Each check in check.pri calls error() when a value differs, which makes the following run of
    // the tool fail.
    QFile generated(root + u"/gen.pro"_s);
    QVERIFY(generated.open(QIODevice::Append));
    // The include is appended after every generated line, so the checks see the final values.
    QVERIFY(generated.write("\ninclude(check.pri)\nQT =\n") > 0);
    generated.close();
    run = runTool(root, { u"gen.pro"_s });
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    QVERIFY(QFileInfo::exists(root + u"/Makefile"_s));

    // A directory without sources gets no project.
    QVERIFY(QDir().mkdir(dir.filePath(u"empty"_s)));
    run = runTool(dir.filePath(u"empty"_s), { u"-project"_s });
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.output, u"duvev: No sources found in %1."_s.arg(dir.filePath(u"empty"_s)));
    // The failed run must not leave even an empty project file.
    QVERIFY(QDir(dir.filePath(u"empty"_s)).isEmpty());

    // Bad command lines write nothing either.
    run = runTool(root, { u"-project"_s, u"-o"_s });
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.output, u"duvev: Option -o needs a value."_s);
    run = runTool(root, { u"-project"_s, u"-recursive"_s });
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.output, u"duvev: Unknown option -recursive for -project."_s);
    // None of the failed runs wrote a project named after the directory.
    QVERIFY(!QFileInfo::exists(root + u"/my app.pro"_s));
}

void DuvevInstallTest::buildPasses_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<bool>("warns");

    // Only the first row warns: both builds would write app into the same directory, while
    // renaming the debug target or giving it its own DESTDIR avoids that.
    QTest::newRow("same-target")
            << u"CONFIG += debug_and_release\nTARGET = app\n"_s << true;
    QTest::newRow("debug-target-renamed")
            << u"CONFIG += debug_and_release\nTARGET = app\n"
               "CONFIG(debug, debug|release): TARGET = app_d\n"_s << false;
    QTest::newRow("debug-dir-of-its-own")
            << u"CONFIG += debug_and_release\nTARGET = app\n"
               "CONFIG(debug, debug|release): DESTDIR = debug\n"_s << false;
    QTest::newRow("single-build") << u"TARGET = app\n"_s << false;
}

void DuvevInstallTest::buildPasses()
{
    QFETCH(QString, project);
    QFETCH(bool, warns);

    QTemporaryDir dir;
    QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
    QVERIFY(writeFile(dir.filePath(u"app.pro"_s),
                      (u"TEMPLATE = app\nSOURCES = main.cpp\nQT =\n"_s + project).toUtf8()));
    const DuvevRun run = runTool(dir.path(), { u"app.pro"_s });
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    // The warning names the path that both builds would write, the target inside the project
    // directory.
    const QString warning = u"WARNING: Targets of builds 'Debug' and 'Release' conflict: %1/app."_s
                                    .arg(dir.path());
    // Where no warning is expected, the output must be empty, not merely lack the warning.
    QCOMPARE(run.output, warns ? warning : QString());
}

QTEST_GUILESS_MAIN(DuvevInstallTest)

#include "DuvevInstallTest.moc"
