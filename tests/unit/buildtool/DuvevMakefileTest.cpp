// Our duvev tool where the Makefile text matters: how names reach make and the
// shell, the rules the generator writes from a project's variables, what the
// features make of library names, and how the tool reports a bad command line
// or project.
#include "duvevrun.h"
#include "makefilegenerator.h"
#include "makequote.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace Qt::StringLiterals;

namespace {

using Variables = QHash<QString, QStringList>;

struct ToolRun : DuvevRun
{
    // Filled only when build/Makefile can be opened after the run, so toolFailures can take an
    // empty value as proof that nothing was written.
    QString makefile;   // empty when none was written
};

// Runs duvev on a project text in a fresh directory, the Makefile in "build".
ToolRun runTool(const QTemporaryDir &dir, const QString &projectText, const QStringList &extraArgs)
{
    // If the project file cannot be written, this default run comes back without duvev ever being
    // started.
    ToolRun run;
    const QString projectFile = dir.filePath(u"project.pro"_s);
    QFile file(projectFile);
    // A null text writes no project file at all, which the missing-project row relies on. An empty
    // but non-null text still creates an empty file.
    if (!projectText.isNull()) {
        // QFile::write returns -1 on failure, so a short but successful write is not caught here.
        if (!file.open(QIODevice::WriteOnly) || file.write(projectText.toUtf8()) < 0)
            return run;
        // Closing flushes the buffered text, so duvev reads the whole project rather than a
        // partial file.
        file.close();
    }
    // The Makefile goes into a build subdirectory that does not exist beforehand. Whether duvev
    // creates it is what toolFailures checks.
    const QString makefile = dir.filePath(u"build/Makefile"_s);
    // Only the DuvevRun base part is assigned, so the makefile field keeps its own value. Extra
    // arguments such as -spec or VERSION=4.5 come after the project file and the -o option.
    static_cast<DuvevRun &>(run) =
            runDuvev(dir.path(), QStringList{ projectFile, u"-o"_s, makefile } + extraArgs);
    QFile result(makefile);
    // A failed run usually leaves no Makefile, and then open fails and makefile stays empty.
    if (result.open(QIODevice::ReadOnly))
        run.makefile = QString::fromLocal8Bit(result.readAll());
    return run;
}

QStringList lines(const QString &text)
{
    // No line is trimmed, so an expected line must match exactly, leading tab included. A trailing
    // newline only adds an empty last element, which no test looks for.
    return text.split(u'\n');
}

} // namespace

class DuvevMakefileTest : public QObject
{
    Q_OBJECT

private slots:
    void makeQuoting_data();
    void makeQuoting();
    void unmakeableNames();
    void generatedRules_data();
    void generatedRules();
    void subdirsRules();
    void libraryNaming_data();
    void libraryNaming();
    void toolFailures_data();
    void toolFailures();
};

void DuvevMakefileTest::makeQuoting_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("prerequisite");
    QTest::addColumn<QString>("recipeWord");
    QTest::addColumn<QString>("variableWord");

    // A name with nothing special in it comes out unchanged in all four forms.
    QTest::newRow("plain") << u"main.o"_s << u"main.o"_s << u"main.o"_s << u"main.o"_s
                           << u"main.o"_s;
    QTest::newRow("space") << u"dest dir/simple app"_s << u"dest\\ dir/simple\\ app"_s
                           << u"dest\\ dir/simple\\ app"_s << u"'dest dir/simple app'"_s
                           << u"'dest dir/simple app'"_s;
    // make expands '$' in every kind of line, recipes included, so it is doubled in all four
    // forms. The single quotes then keep the shell from expanding it.
    QTest::newRow("dollar") << u"a$b"_s << u"a$$b"_s << u"a$$b"_s << u"'a$$b'"_s << u"'a$$b'"_s;
    QTest::newRow("make-variable-lookalike") << u"$(HOME)"_s << u"$$(HOME)"_s << u"$$(HOME)"_s
                                             << u"'$$(HOME)'"_s << u"'$$(HOME)'"_s;
    // In a recipe, make hands '#' to the shell, where the quotes already protect it. In an
    // assignment it would start a comment, so it is escaped there.
    QTest::newRow("hash") << u"a#b"_s << u"a\\#b"_s << u"a\\#b"_s << u"'a#b'"_s << u"'a\\#b'"_s;
    // make leaves a single quote alone. The shell form closes the quote, adds an escaped quote and
    // reopens: 'it'\''s'.
    QTest::newRow("single-quote") << u"it's"_s << u"it's"_s << u"it's"_s << u"'it'\\''s'"_s
                                  << u"'it'\\''s'"_s;
    // make gives double quotes no meaning in rule names, so only the space is escaped there.
    QTest::newRow("double-quote") << u"say \"hi\""_s << u"say\\ \"hi\""_s << u"say\\ \"hi\""_s
                                  << u"'say \"hi\"'"_s << u"'say \"hi\"'"_s;
    // A '%' makes a target a pattern; a prerequisite takes it as it stands.
    QTest::newRow("colon-percent") << u"c:50%"_s << u"c\\:50\\%"_s << u"c\\:50%"_s << u"c:50%"_s
                                   << u"c:50%"_s;
    // make has no escape for '=' in a rule line.
    QTest::newRow("equals") << u"a=b"_s << u"a$(DUVEV_EQUALS)b"_s << u"a$(DUVEV_EQUALS)b"_s
                            << u"a=b"_s << u"a=b"_s;
    // A backslash is literal unless a character make treats specially follows.
    QTest::newRow("backslash") << u"a\\b"_s << u"a\\b"_s << u"a\\b"_s << u"'a\\b'"_s
                               << u"'a\\b'"_s;
    QTest::newRow("backslash-before-space") << u"a\\ b"_s << u"a\\\\\\ b"_s << u"a\\\\\\ b"_s
                                            << u"'a\\ b'"_s << u"'a\\ b'"_s;
    // The target both doubles the backslash and escapes the '%'. In a prerequisite '%' means
    // nothing, so a\% stays as it is.
    QTest::newRow("backslash-before-percent") << u"a\\%"_s << u"a\\\\\\%"_s << u"a\\%"_s
                                              << u"'a\\%'"_s << u"'a\\%'"_s;
    QTest::newRow("trailing-backslashes") << u"a\\\\"_s << u"a\\\\\\\\"_s
                                          << u"a\\$(DUVEV_BACKSLASH)"_s << u"'a\\\\'"_s
                                          << u"'a\\\\'"_s;
    // In rule names make only needs the spaces escaped. The single-quoted shell forms keep the
    // backquotes and the pipe from being run.
    QTest::newRow("command-substitution") << u"`rm -rf x`|y"_s << u"`rm\\ -rf\\ x`|y"_s
                                          << u"`rm\\ -rf\\ x`|y"_s << u"'`rm -rf x`|y'"_s
                                          << u"'`rm -rf x`|y'"_s;
    // A null name gives empty rule names, but the shell forms are '' so that an empty argument
    // still counts as a word.
    QTest::newRow("empty") << QString() << QString() << QString() << u"''"_s << u"''"_s;
}

void DuvevMakefileTest::makeQuoting()
{
    QFETCH(QString, name);
    QFETCH(QString, target);
    QFETCH(QString, prerequisite);
    QFETCH(QString, recipeWord);
    QFETCH(QString, variableWord);

    // While this collector exists, it gathers the names the quote functions cannot express. Every
    // row above can be expressed, so the check at the end expects nothing.
    const MakeQuote::UnmakeableNames unmakeable;
    QCOMPARE(MakeQuote::target(name), target);
    QCOMPARE(MakeQuote::prerequisite(name), prerequisite);
    QCOMPARE(MakeQuote::word(name), recipeWord);
    QCOMPARE(MakeQuote::variableWord(name), variableWord);
    QVERIFY(unmakeable.names().isEmpty());
}

void DuvevMakefileTest::unmakeableNames()
{
    // No escape keeps a ';' or a line break inside a rule's names, nor a
    // leading '~' from meaning a home directory: they are collected for the
    // run to refuse, once each.
    const MakeQuote::UnmakeableNames unmakeable;
    MakeQuote::target(u"a;b.o"_s);
    MakeQuote::prerequisite(u"a;b.cpp"_s);
    // The same name quoted twice is recorded once, as the expected list shows.
    MakeQuote::prerequisite(u"a;b.cpp"_s);
    MakeQuote::target(u"line\nbreak"_s);
    // Only a leading '~' is collected. The '~' inside a name, as in the build test's a~b, passes.
    MakeQuote::prerequisite(u"~/home.cpp"_s);
    // A recipe word is single-quoted, so its ';' means nothing to the shell, and the name is not
    // collected.
    MakeQuote::word(u"recipe;words are quoted"_s);
    // Names keep the order in which they were first met.
    QCOMPARE(unmakeable.names(),
             (QStringList{ u"a;b.o"_s, u"a;b.cpp"_s, u"line\nbreak"_s, u"~/home.cpp"_s }));
}

// Each row holds project variables as if already evaluated, a build directory, and lines the
// Makefile must contain somewhere. Order and any extra lines are not checked.
void DuvevMakefileTest::generatedRules_data()
{
    QTest::addColumn<Variables>("variables");
    QTest::addColumn<QString>("buildDir");
    QTest::addColumn<QStringList>("expectedLines");

    // DUVEV_TARGET_DIR is absolute. With the build directory /src, the product is written as the
    // relative path dest dir/simple app.
    const Variables app = {
        { u"DUVEV_PRODUCT"_s, { u"app"_s } },
        { u"DUVEV_TARGET_DIR"_s, { u"/src/dest dir"_s } },
        { u"DUVEV_TARGET_FILE"_s, { u"simple app"_s } },
        { u"SOURCES"_s, { u"main.cpp"_s, u"util.c"_s } },
        { u"INCLUDEPATH"_s, { u"include dir"_s, u"/usr/include/x"_s } },
        { u"DEFINES"_s, { u"NAME=\"v\""_s } },
        { u"LIBS"_s, { u"-lm"_s } },
    };
    // main.cpp goes through the $(CXX) rule and util.c through $(CC). Each object takes its
    // source's base name with .o added. A relative include directory that holds a space becomes
    // one quoted -I word.
    QTest::newRow("app-in-place")
            << app << u"/src"_s
            << QStringList{
                   u"all: dest\\ dir/simple\\ app"_s,
                   u"dest\\ dir/simple\\ app: main.o util.o"_s,
                   u"\t$(LINK) $(LFLAGS) -o 'dest dir/simple app' main.o util.o $(LIBS)"_s,
                   u"main.o: main.cpp"_s,
                   u"\t$(CXX) -c $(CXXFLAGS) $(DEFINES) $(INCPATH) -o main.o main.cpp"_s,
                   u"\t$(CC) -c $(CFLAGS) $(DEFINES) $(INCPATH) -o util.o util.c"_s,
                   u"INCPATH = '-Iinclude dir' -I/usr/include/x"_s,
                   u"DEFINES = '-DNAME=\"v\"'"_s,
                   u"\t-$(DEL_FILE) main.o util.o"_s,
                   u"\t-$(DEL_FILE) 'dest dir/simple app' Makefile"_s,
               };

    // Sources are reached from the build directory; the product lies in it.
    Variables shadow = app;
    // With /build as the build directory, /build/dest dir resolves to the same relative product
    // path as in place.
    shadow[u"DUVEV_TARGET_DIR"_s] = { u"/build/dest dir"_s };
    // Objects move under obj, which the recipe creates when missing. Sources and relative include
    // paths are reached through ../src.
    shadow[u"OBJECTS_DIR"_s] = { u"obj"_s };
    QTest::newRow("app-shadow-build")
            << shadow << u"/build"_s
            << QStringList{
                   u"obj/main.o: ../src/main.cpp"_s,
                   u"\t@test -d obj || $(MKDIR) obj"_s,
                   u"\t$(CXX) -c $(CXXFLAGS) $(DEFINES) $(INCPATH) -o obj/main.o ../src/main.cpp"_s,
                   u"INCPATH = '-I../src/include dir' -I/usr/include/x"_s,
                   u"\t-$(DEL_FILE) 'dest dir/simple app' Makefile"_s,
               };

    // The DUVEV_AR list is joined with a space into AR. The source a b.cpp yields the object 'a
    // b.o'.
    const Variables staticLib = {
        { u"DUVEV_PRODUCT"_s, { u"staticlib"_s } },
        { u"DUVEV_TARGET_DIR"_s, { u"/src"_s } },
        { u"DUVEV_TARGET_FILE"_s, { u"libsimple lib.a"_s } },
        { u"DUVEV_AR"_s, { u"ar"_s, u"cqs"_s } },
        { u"SOURCES"_s, { u"a b.cpp"_s } },
    };
    QTest::newRow("static-lib")
            << staticLib << u"/src"_s
            << QStringList{
                   u"AR = ar cqs"_s,
                   u"\t-$(DEL_FILE) 'libsimple lib.a'"_s,
                   u"\t$(AR) 'libsimple lib.a' 'a b.o'"_s,
               };

    // DUVEV_LINK_SHLIB and DUVEV_LFLAGS_SHLIB are used, not DUVEV_LINK, as LINK = g++ shows. Each
    // link under lib points at the bare file name, which resolves in that same directory.
    const Variables sharedLib = {
        { u"DUVEV_PRODUCT"_s, { u"shlib"_s } },
        { u"DUVEV_TARGET_DIR"_s, { u"/src/lib"_s } },
        { u"DUVEV_TARGET_FILE"_s, { u"libx y.so.1.2.3"_s } },
        { u"DUVEV_TARGET_LINKS"_s, { u"libx y.so"_s, u"libx y.so.1"_s } },
        { u"DUVEV_LINK"_s, { u"app-linker"_s } },
        { u"DUVEV_LINK_SHLIB"_s, { u"g++"_s } },
        { u"DUVEV_LFLAGS_SHLIB"_s, { u"-shared"_s, u"-Wl,-soname,libx y.so.1"_s } },
        { u"SOURCES"_s, { u"x.cpp"_s } },
    };
    QTest::newRow("shared-lib-with-links")
            << sharedLib << u"/src"_s
            << QStringList{
                   u"LINK = g++"_s,
                   u"LFLAGS = -shared '-Wl,-soname,libx y.so.1'"_s,
                   u"\t$(SYMLINK) 'libx y.so.1.2.3' 'lib/libx y.so'"_s,
                   u"\t$(SYMLINK) 'libx y.so.1.2.3' 'lib/libx y.so.1'"_s,
                   u"\t-$(DEL_FILE) 'lib/libx y.so.1.2.3' 'lib/libx y.so' 'lib/libx y.so.1' Makefile"_s,
               };

    // nowhere has no .path, so it gets no install rule. target.CONFIG executable picks
    // $(INSTALL_PROGRAM), and docs gets $(INSTALL_FILE).
    Variables installed = app;
    installed[u"INSTALLS"_s] = { u"target"_s, u"docs"_s, u"nowhere"_s };
    installed[u"target.path"_s] = { u"/opt/my app"_s };
    installed[u"target.files"_s] = { u"/src/dest dir/simple app"_s };
    installed[u"target.depends"_s] = { u"/src/dest dir/simple app"_s };
    installed[u"target.CONFIG"_s] = { u"executable"_s };
    // The '$' here appears as $$ inside the quoted destination. $(INSTALL_ROOT) stays outside the
    // quotes, so make and the shell still expand it.
    installed[u"docs.path"_s] = { u"/opt/doc$"_s };
    installed[u"docs.files"_s] = { u"read me.txt"_s };
    QTest::newRow("installs")
            << installed << u"/src"_s
            << QStringList{
                   u"install_target: dest\\ dir/simple\\ app"_s,
                   u"\t@test -d $(INSTALL_ROOT)'/opt/my app' || $(MKDIR) $(INSTALL_ROOT)'/opt/my app'"_s,
                   u"\t$(INSTALL_PROGRAM) 'dest dir/simple app' $(INSTALL_ROOT)'/opt/my app/simple app'"_s,
                   u"\t-$(DEL_FILE) -r $(INSTALL_ROOT)'/opt/my app/simple app'"_s,
                   u"\t$(INSTALL_FILE) 'read me.txt' $(INSTALL_ROOT)'/opt/doc$$/read me.txt'"_s,
                   // An install without a path is left out.
                   u"install: install_target install_docs"_s,
                   u"uninstall: uninstall_target uninstall_docs"_s,
               };

    // No product: nothing to link, nothing of it to remove.
    const Variables aux = {
        { u"INSTALLS"_s, { u"docs"_s } },
        { u"docs.path"_s, { u"/opt/doc"_s } },
        { u"docs.files"_s, { u"readme.txt"_s } },
    };
    // Without DUVEV_PRODUCT, all has no prerequisites and distclean removes only the Makefile.
    QTest::newRow("aux-without-product")
            << aux << u"/src"_s
            << QStringList{ u"all:"_s, u"distclean: clean"_s, u"\t-$(DEL_FILE) Makefile"_s,
                            u"install: install_docs"_s };
}

// Sources are always under /src, and only the build directory varies by row. Each expected line
// must appear as one whole line of the output.
void DuvevMakefileTest::generatedRules()
{
    QFETCH(Variables, variables);
    QFETCH(QString, buildDir);
    QFETCH(QStringList, expectedLines);

    MakefileContext context;
    context.projectFile = u"/src/project.pro"_s;
    context.sourceDir = u"/src"_s;
    context.buildDir = buildDir;
    const QStringList written = lines(generateMakefile(ProjectValues{ variables }, context));
    for (const QString &line : std::as_const(expectedLines))
        QVERIFY2(written.contains(line), qPrintable(u"missing: "_s + line));
}

void DuvevMakefileTest::subdirsRules()
{
    MakefileContext context;
    context.projectFile = u"/src/all.pro"_s;
    context.sourceDir = u"/src"_s;
    context.buildDir = u"/build"_s;
    SubProject app;
    app.name = u"simple app"_s;
    app.buildDir = u"/build/simple app"_s;
    app.depends = { u"lib"_s };
    SubProject lib;
    lib.name = u"lib"_s;
    lib.buildDir = u"/build/lib"_s;
    // Each subproject is entered with make -C, using its directory relative to /build.
    const QStringList written = lines(generateSubdirsMakefile({ app, lib }, context));

    const QStringList expected = {
        u"all: sub-simple\\ app sub-lib"_s,
        u"sub-simple\\ app: sub-lib"_s,
        u"\t$(MAKE) -C 'simple app' -f Makefile"_s,
        u"sub-simple\\ app-install: sub-lib-install"_s,
        // Cleaning passes over a subproject that has no Makefile yet.
        u"\t@test ! -f 'simple app/Makefile' || $(MAKE) -C 'simple app' -f Makefile clean"_s,
        u"\t@test ! -f lib/Makefile || $(MAKE) -C lib -f Makefile distclean"_s,
        u"distclean: sub-simple\\ app-distclean sub-lib-distclean"_s,
    };
    for (const QString &line : expected)
        QVERIFY2(written.contains(line), qPrintable(u"missing: "_s + line));
    // Cleaning waits for nothing: only building and installing keep the order.
    QVERIFY(written.contains(u"sub-simple\\ app-clean:"_s));
}

// These rows run the real tool, so the features decide the file names from TEMPLATE, TARGET,
// CONFIG and VERSION. Arguments such as VERSION=4.5 come from the command line.
void DuvevMakefileTest::libraryNaming_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("expectedLines");

    // TARGET holds a space, so every library name below tests quoting as well.
    const QString lib = u"TEMPLATE = lib\nTARGET = \"my lib\"\nSOURCES = x.cpp\nQT =\n"_s;
    // Without a VERSION, the soname is the file name itself.
    QTest::newRow("shared-unversioned")
            << lib << QStringList()
            << QStringList{ u"all: libmy\\ lib.so"_s,
                            u"LFLAGS = -shared '-Wl,-soname,libmy lib.so'"_s,
                            u"\t-$(DEL_FILE) 'libmy lib.so' Makefile"_s };
    // For 1.2.3 the file is .so.1.2.3 and the soname ends in the major number .so.1. Links are
    // made for .so, .so.1 and .so.1.2.
    QTest::newRow("shared-versioned")
            << lib + u"VERSION = 1.2.3\n"_s << QStringList()
            << QStringList{ u"all: libmy\\ lib.so.1.2.3"_s,
                            u"LFLAGS = -shared '-Wl,-soname,libmy lib.so.1'"_s,
                            u"\t$(SYMLINK) 'libmy lib.so.1.2.3' 'libmy lib.so'"_s,
                            u"\t$(SYMLINK) 'libmy lib.so.1.2.3' 'libmy lib.so.1'"_s,
                            u"\t$(SYMLINK) 'libmy lib.so.1.2.3' 'libmy lib.so.1.2'"_s };
    // The full name is never also one of its own links.
    QTest::newRow("shared-two-part-version")
            << lib << QStringList{ u"VERSION=4.5"_s }
            << QStringList{ u"all: libmy\\ lib.so.4.5"_s,
                            u"\t-$(DEL_FILE) 'libmy lib.so.4.5' 'libmy lib.so' 'libmy lib.so.4' Makefile"_s };
    // A static library is a plain .a, whatever VERSION says.
    QTest::newRow("static-ignores-version")
            << lib + u"CONFIG += staticlib\nVERSION = 1.2.3\n"_s << QStringList()
            << QStringList{ u"all: libmy\\ lib.a"_s, u"\t$(AR) 'libmy lib.a' x.o"_s };
    // DESTDIR puts the program under out, and VERSION adds no suffix to an application.
    QTest::newRow("app-ignores-version")
            << u"TARGET = \"my app\"\nDESTDIR = out\nSOURCES = x.cpp\nQT =\n"_s
            << QStringList{ u"VERSION=4.5.6"_s }
            << QStringList{ u"all: out/my\\ app"_s };
    // QT = core makes the features add the QT_CORE_LIB define.
    QTest::newRow("qt-core")
            << u"SOURCES = x.cpp\nQT = core\n"_s << QStringList()
            << QStringList{ u"DEFINES = -DQT_CORE_LIB"_s };
}

void DuvevMakefileTest::libraryNaming()
{
    QFETCH(QString, project);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expectedLines);

    QTemporaryDir dir;
    QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
    const ToolRun run = runTool(dir, project, arguments);
    // Any failure shows duvev's output, and a missing line shows the whole Makefile.
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    const QStringList written = lines(run.makefile);
    for (const QString &line : std::as_const(expectedLines))
        QVERIFY2(written.contains(line), qPrintable(u"missing: "_s + line + u"\n"_s + run.makefile));
}

void DuvevMakefileTest::toolFailures_data()
{
    QTest::addColumn<QString>("project");      // null: no project file at all
    QTest::addColumn<QStringList>("arguments");
    // %2 stands for the temporary directory, used where a subproject's path is reported.
    QTest::addColumn<QString>("expectedOutput");    // %1 is the project file

    // A plain syntax error prints only the parser's line, with no "Could not evaluate" line after
    // it.
    QTest::newRow("syntax-error")
            << u"SOURCES = x.cpp\nfoo(bar {\n"_s << QStringList()
            << u"%1:2: Missing closing parenthesis in function call"_s;
    // A parse error fails the run even where evaluation goes on past it.
    QTest::newRow("syntax-error-in-eval")
            << u"eval(\"foo(\")\nSOURCES = x.cpp\n"_s << QStringList()
            << u"%1:1: Missing closing parenthesis in function call\n"
               "duvev: Could not evaluate project file %1."_s;
    // Output keeps evaluation order, so the MESSAGE line comes before the ERROR line.
    QTest::newRow("error-call")
            << u"message(hello)\nerror(stop here)\nSOURCES = x.cpp\n"_s << QStringList()
            << u"Project MESSAGE: hello\nProject ERROR: stop here\n"
               "duvev: Could not evaluate project file %1."_s;
    // With a null project, the message names the path the file was expected at.
    QTest::newRow("missing-project")
            << QString() << QStringList()
            << u"duvev: Cannot find project file %1."_s;
    // An error raised while evaluating is prefixed with the file and line it came from.
    QTest::newRow("unknown-qt-module")
            << u"QT = nosuchmodule\n"_s << QStringList()
            << u"Project ERROR: %1:1: Unknown module in QT: nosuchmodule\n"
               "duvev: Could not evaluate project file %1."_s;
    // A spec directory without duvev.conf is refused before any project is read, so no project
    // path appears.
    QTest::newRow("spec-without-conf")
            << u"SOURCES = x.cpp\n"_s << QStringList{ u"-spec"_s, u"/nonexistent-spec"_s }
            << u"duvev: Cannot load the spec /nonexistent-spec: it has no duvev.conf."_s;
    QTest::newRow("unknown-template")
            << u"TEMPLATE = vcapp\n"_s << QStringList()
            << u"Project ERROR: %1:1: Unknown TEMPLATE vcapp: duvev writes app, lib, subdirs and aux projects.\n"
               "duvev: Could not evaluate project file %1."_s;
    // Errors after which evaluation goes on fail the run all the same.
    QTest::newRow("unknown-replace-function")
            << u"SOURCES = x.cpp\nX = $$nosuchfunction(a)\n"_s << QStringList()
            << u"%1:2: 'nosuchfunction' is not a recognized replace function.\n"
               "duvev: Could not evaluate project file %1."_s;
    QTest::newRow("unknown-test-function")
            << u"SOURCES = x.cpp\nnosuchtest(a): X = 1\n"_s << QStringList()
            << u"%1:2: 'nosuchtest' is not a recognized test function.\n"
               "duvev: Could not evaluate project file %1."_s;
    QTest::newRow("circular-include")
            << u"SOURCES = x.cpp\n\ninclude(project.pro)\n"_s << QStringList()
            << u"%1:3: Circular inclusion of %1.\n"
               "duvev: Could not evaluate project file %1."_s;
    // The missing subproject is reported by its path in the directory, together with the project
    // that lists it.
    QTest::newRow("missing-subproject")
            << u"TEMPLATE = subdirs\nSUBDIRS = nothere\n"_s << QStringList()
            << u"duvev: Cannot find project file %2/nothere, listed in SUBDIRS of %1."_s;
    // An unknown option fails the run before any project is read.
    QTest::newRow("unknown-option")
            << u"SOURCES = x.cpp\n"_s << QStringList{ u"-frobnicate"_s }
            << u"duvev: Unknown option -frobnicate."_s;
}

void DuvevMakefileTest::toolFailures()
{
    QFETCH(QString, project);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expectedOutput);

    QTemporaryDir dir;
    QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
    const ToolRun run = runTool(dir, project, arguments);
    // The exit code must be above zero, not just other than zero.
    QVERIFY2(run.exitCode > 0, qPrintable(run.output));
    expectedOutput.replace("%1"_L1, dir.filePath(u"project.pro"_s));
    expectedOutput.replace("%2"_L1, dir.path());
    // The whole trimmed output is compared, so any extra warning line fails the row.
    QCOMPARE(run.output.trimmed(), expectedOutput);
    // A failed run writes nothing, not even the directory it was to write to.
    QVERIFY(run.makefile.isEmpty());
    // The Makefile was to go to build/Makefile, so even an empty build directory would mean the
    // run wrote something.
    QVERIFY(!QFileInfo::exists(dir.filePath(u"build"_s)));
}

// Creates a QCoreApplication without a GUI and runs every private slot of this test.
QTEST_GUILESS_MAIN(DuvevMakefileTest)

#include "DuvevMakefileTest.moc"
