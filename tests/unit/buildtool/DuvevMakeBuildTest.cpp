// Projects duvev generates, built by make and run: names make reads specially,
// sources that share a name, headers among the sources, defines that carry
// string literals, the kinds of library, and what installing leaves behind.
#include "buildtree.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtTest/QTest>

using namespace Qt::StringLiterals;

namespace {

// A program that exits 0 when its check holds.
QByteArray mainSource(const QByteArray &check = "true")
{
    return "#include <cstdio>\n#include <cstring>\nint main()\n{\n    return ("_ba + check
           + ") ? 0 : 1;\n}\n"_ba;
}

// A program and its one source with names read from files, so that no
// character of them needs quoting in the project file.
bool writeNamedProgram(const BuildTree &tree, const QString &name, const QString &source)
{
    return tree.write(u"project.pro"_s, "QT =\nTARGET = $$cat($$PWD/name.txt, lines)\n"
                                        "SOURCES = $$cat($$PWD/sources.txt, lines)\n"
                                        "OBJECTS_DIR = objects\n")
            && tree.write(u"name.txt"_s, name.toUtf8() + '\n')
            && tree.write(u"sources.txt"_s, source.toUtf8() + '\n')
            && tree.write(source, mainSource());
}

} // namespace

class DuvevMakeBuildTest : public QObject
{
    Q_OBJECT

private slots:
    void awkwardNames_data();
    void awkwardNames();
    void unmakeableName_data();
    void unmakeableName();
    void sameBaseName();
    void headerInSources();
    void definesReachCompiler();
    void libraryKinds_data();
    void libraryKinds();
    void installedPermissions();
};

void DuvevMakeBuildTest::awkwardNames_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("equals") << u"a=b"_s;
    QTest::newRow("percent") << u"50%done"_s;
    QTest::newRow("backslash") << u"a\\b"_s;
    QTest::newRow("trailing-backslash") << u"ab\\"_s;
    QTest::newRow("backslash-before-space-and-percent") << u"a\\ b\\%"_s;
    QTest::newRow("space-hash-colon") << u"a b#c:d"_s;
    QTest::newRow("dollar-and-quotes") << u"a$(b) it's \"q\""_s;
    QTest::newRow("wildcard-characters") << u"a*b?[c]"_s;
    QTest::newRow("tilde-inside") << u"a~b"_s;
}

// The name is the source's and the program's: both are targets and
// prerequisites of the rules make reads. It builds, is up to date afterwards,
// and cleans.
void DuvevMakeBuildTest::awkwardNames()
{
    QFETCH(QString, name);

    BuildTree tree;
    QVERIFY(tree.isValid());
    QVERIFY(writeNamedProgram(tree, name, name + u".cpp"_s));

    const DuvevRun generated = tree.generate(u"project.pro"_s);
    QVERIFY2(generated.exitCode == 0, describe(generated));
    CommandRun make = runMake(tree.build());
    QVERIFY2(make.exitCode == 0, describe(make));
    const QString program = tree.build(name);
    QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));
    const QString object = tree.build(u"objects/"_s + name + u".o"_s);
    QVERIFY2(QFileInfo::exists(object), qPrintable(object));
    const CommandRun ran = runCommand(tree.build(), program, {});
    QVERIFY2(ran.exitCode == 0, describe(ran));

    // make -q: exit 0 only when nothing is out of date.
    make = runMake(tree.build(), { u"-q"_s });
    QVERIFY2(make.exitCode == 0, describe(make));
    make = runMake(tree.build(), { u"clean"_s });
    QVERIFY2(make.exitCode == 0, describe(make));
    QVERIFY(!QFileInfo::exists(object));
    make = runMake(tree.build(), { u"distclean"_s });
    QVERIFY2(make.exitCode == 0, describe(make));
    QVERIFY(!QFileInfo::exists(program));
    QVERIFY(!QFileInfo::exists(tree.build(u"Makefile"_s)));
}

void DuvevMakeBuildTest::unmakeableName_data()
{
    QTest::addColumn<QString>("name");

    // No escape keeps a ';' in a rule's names.
    QTest::newRow("semicolon") << u"a;b"_s;
    // A leading '~' is a home directory to make, "./" before it or not.
    QTest::newRow("leading-tilde") << u"~"_s;
}

// The program is named like its source: the run refuses the name.
void DuvevMakeBuildTest::unmakeableName()
{
    QFETCH(QString, name);

    BuildTree tree;
    QVERIFY(tree.isValid());
    QVERIFY(writeNamedProgram(tree, name, u"main.cpp"_s));

    const DuvevRun run = tree.generate(u"project.pro"_s);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.output.startsWith(u"duvev: "_s + tree.src(u"project.pro"_s)
                                   + u": make cannot name the file '"_s + name + u"':"_s),
             describe(run));
    QVERIFY(!QFileInfo::exists(tree.build()));
}

// All objects share one directory: a/util.cpp and b/util.cpp need two names.
void DuvevMakeBuildTest::sameBaseName()
{
    BuildTree tree;
    QVERIFY(tree.isValid());
    QVERIFY(tree.write(u"project.pro"_s,
                       "QT =\nTARGET = app\nSOURCES = main.cpp a/util.cpp b/util.cpp\n"));
    QVERIFY(tree.write(u"a/util.cpp"_s, "int first() { return 1; }\n"));
    QVERIFY(tree.write(u"b/util.cpp"_s, "int second() { return 2; }\n"));
    QVERIFY(tree.write(u"main.cpp"_s, "int first();\nint second();\n"
                                      + mainSource("first() + second() == 3")));

    const QByteArray failure = buildAndRun(tree, u"project.pro"_s, u"app"_s);
    QVERIFY2(failure.isEmpty(), failure);
}

// A header listed in SOURCES is compiled only where it is included.
void DuvevMakeBuildTest::headerInSources()
{
    BuildTree tree;
    QVERIFY(tree.isValid());
    QVERIFY(tree.write(u"project.pro"_s,
                       "QT =\nTARGET = app\nSOURCES = main.cpp helper.h tools.hpp\n"));
    QVERIFY(tree.write(u"helper.h"_s, "#pragma once\ninline int helper() { return 1; }\n"));
    QVERIFY(tree.write(u"tools.hpp"_s, "#pragma once\ninline int tool() { return 2; }\n"));
    QVERIFY(tree.write(u"main.cpp"_s, "#include \"helper.h\"\n#include \"tools.hpp\"\n"
                                      + mainSource("helper() + tool() == 3")));

    const QByteArray failure = buildAndRun(tree, u"project.pro"_s, u"app"_s);
    QVERIFY2(failure.isEmpty(), failure);
    const QStringList objects = QDir(tree.build()).entryList({ u"*.o"_s });
    QCOMPARE(objects, QStringList{ u"main.o"_s });
}

// \\\" in a project gives the value \", which stands for a quote as on a
// command line: the program gets the string literal. Quotes, spaces, '$' and
// '#' inside a define still reach it as they are.
void DuvevMakeBuildTest::definesReachCompiler()
{
    BuildTree tree;
    QVERIFY(tree.isValid());
    QVERIFY(tree.write(u"project.pro"_s,
                       R"(QT =
TARGET = app
VERSION = 1.2.3
DEFINES += APP_VERSION=\\\"$$VERSION\\\"
DEFINES += "GREETING=\"a b $x $${LITERAL_HASH}y\""
SOURCES = main.cpp
)"));
    QVERIFY(tree.write(u"main.cpp"_s,
                       mainSource("std::strcmp(APP_VERSION, \"1.2.3\") == 0 "
                                  "&& std::strcmp(GREETING, \"a b $x #y\") == 0")));

    const QByteArray failure = buildAndRun(tree, u"project.pro"_s, u"app"_s, { u"-j4"_s });
    QVERIFY2(failure.isEmpty(), failure);
}

void DuvevMakeBuildTest::libraryKinds_data()
{
    QTest::addColumn<QByteArray>("libConfig");
    QTest::addColumn<QString>("product");

    // The library uses its own data through the global offset table, which
    // only position-independent objects may do in a shared library.
    QTest::newRow("shared") << QByteArray() << u"libcounter.so"_s;
    QTest::newRow("staticlib") << "CONFIG += staticlib"_ba << u"libcounter.a"_s;
    QTest::newRow("static") << "CONFIG += static"_ba << u"libcounter.a"_s;
}

void DuvevMakeBuildTest::libraryKinds()
{
    QFETCH(QByteArray, libConfig);
    QFETCH(QString, product);

    BuildTree tree;
    QVERIFY(tree.isValid());
    QVERIFY(tree.write(u"lib/lib.pro"_s,
                       "TEMPLATE = lib\nQT =\nTARGET = counter\nSOURCES = counter.cpp\n"
                               + libConfig + '\n'));
    QVERIFY(tree.write(u"lib/counter.cpp"_s, "int counterValue = 41;\n"
                                             "int counter() { return ++counterValue; }\n"));
    QVERIFY(tree.write(u"app/app.pro"_s,
                       "QT =\nTARGET = app\nSOURCES = main.cpp\nLIBS += -L../lib -lcounter\n"));
    QVERIFY(tree.write(u"app/main.cpp"_s, "int counter();\n" + mainSource("counter() == 42")));
    QVERIFY(tree.write(u"all.pro"_s, "TEMPLATE = subdirs\nSUBDIRS = lib app\n"
                                     "app.depends = lib\n"));

    QProcessEnvironment env;
    env.insert(u"LD_LIBRARY_PATH"_s, tree.build(u"lib"_s));
    const QByteArray failure = buildAndRun(tree, u"all.pro"_s, u"app/app"_s, { u"-j4"_s }, env);
    QVERIFY2(failure.isEmpty(), failure);
    QCOMPARE(QDir(tree.build(u"lib"_s)).entryList({ u"libcounter*"_s }), QStringList{ product });
}

// Installed files are writable by their owner only; the program keeps its
// execute bits through the features' own INSTALLS += target.
void DuvevMakeBuildTest::installedPermissions()
{
    BuildTree tree;
    QVERIFY(tree.isValid());
    QVERIFY(tree.write(u"project.pro"_s,
                       "QT =\nTARGET = app\nSOURCES = main.cpp\n"
                       "target.path = /bin\ndocs.path = /doc\ndocs.files = readme.txt\n"
                       "INSTALLS += target docs\n"));
    QVERIFY(tree.write(u"main.cpp"_s, mainSource()));
    QVERIFY(tree.write(u"readme.txt"_s, "read me\n"));

    const DuvevRun generated = tree.generate(u"project.pro"_s);
    QVERIFY2(generated.exitCode == 0, describe(generated));
    const QString root = tree.path(u"root"_s);
    const CommandRun make = runMake(tree.build(), { u"install"_s, u"INSTALL_ROOT="_s + root });
    QVERIFY2(make.exitCode == 0, describe(make));

    constexpr QFileDevice::Permissions othersWrite = QFileDevice::WriteGroup
                                                     | QFileDevice::WriteOther;
    constexpr QFileDevice::Permissions exeBits = QFileDevice::ExeOwner | QFileDevice::ExeGroup
                                                 | QFileDevice::ExeOther;
    const QFileInfo program(root + u"/bin/app"_s);
    const QFileInfo docs(root + u"/doc/readme.txt"_s);
    QVERIFY(program.exists() && docs.exists());
    QCOMPARE(program.permissions() & exeBits, exeBits);
    QCOMPARE(docs.permissions() & exeBits, QFileDevice::Permissions());
    QCOMPARE(program.permissions() & othersWrite, QFileDevice::Permissions());
    QCOMPARE(docs.permissions() & othersWrite, QFileDevice::Permissions());
    QVERIFY(docs.permissions() & QFileDevice::WriteOwner);
    const CommandRun ran = runCommand(tree.path(), program.filePath(), {});
    QVERIFY2(ran.exitCode == 0, describe(ran));
}

QTEST_GUILESS_MAIN(DuvevMakeBuildTest)

#include "DuvevMakeBuildTest.moc"
