// subdirs trees duvev generates, built by make: the order subprojects build
// in, extra targets passed down, cycles, and what a failed run leaves behind;
// and what a project file in another encoding is warned about.
#include "buildtree.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>
#include <QtTest/QTest>

using namespace Qt::StringLiterals;

namespace {

const QByteArray trivialApp = "QT =\nSOURCES = main.cpp\n";
const QByteArray trivialMain = "int main() { return 0; }\n";

// The directories make entered, in order, relative to root.
QStringList enteredDirectories(const QString &makeOutput, const QString &root)
{
    QStringList dirs;
    static const QRegularExpression entering(u"Entering directory '([^']*)'"_s);
    for (auto it = entering.globalMatch(makeOutput); it.hasNext();) {
        const QString dir = QDir(root).relativeFilePath(it.next().captured(1));
        if (dir != u"."_s)
            dirs << dir;
    }
    return dirs;
}

} // namespace

class DuvevTreeTest : public QObject
{
    Q_OBJECT

private slots:
    void subdirsCycle_data();
    void subdirsCycle();
    void subprojectsInListedOrder();
    void orderedUnderParallelMake();
    void extraTargetReachesSubprojects();
    void failedRunKeepsTree();
    void nonUtf8ByteWarns();
};

void DuvevTreeTest::subdirsCycle_data()
{
    QTest::addColumn<QList<QPair<QString, QByteArray>>>("files");
    QTest::addColumn<QStringList>("cycle");     // relative to src/

    // The top project is src/src.pro, so "." names it too.
    QTest::newRow("dot") << QList<QPair<QString, QByteArray>>{
        { u"src.pro"_s, "TEMPLATE = subdirs\nSUBDIRS = .\n" } }
                         << QStringList{ u"src.pro"_s, u"src.pro"_s };
    QTest::newRow("own-file") << QList<QPair<QString, QByteArray>>{
        { u"src.pro"_s, "TEMPLATE = subdirs\nSUBDIRS = app src.pro\n" },
        { u"app/app.pro"_s, trivialApp } }
                              << QStringList{ u"src.pro"_s, u"src.pro"_s };
    QTest::newRow("each-other") << QList<QPair<QString, QByteArray>>{
        { u"src.pro"_s, "TEMPLATE = subdirs\nSUBDIRS = a\n" },
        { u"a/a.pro"_s, "TEMPLATE = subdirs\nSUBDIRS = ../b\n" },
        { u"b/b.pro"_s, "TEMPLATE = subdirs\nSUBDIRS = ../a\n" } }
                                << QStringList{ u"a/a.pro"_s, u"b/b.pro"_s, u"a/a.pro"_s };
}

// A cycle is reported at once, naming its projects, and nothing is written.
void DuvevTreeTest::subdirsCycle()
{
    using Files = QList<QPair<QString, QByteArray>>;
    QFETCH(Files, files);
    QFETCH(QStringList, cycle);

    BuildTree tree;
    QVERIFY(tree.isValid());
    for (const auto &[name, contents] : files)
        QVERIFY(tree.write(name, contents));
    QStringList cyclePaths;
    for (const QString &project : std::as_const(cycle))
        cyclePaths << tree.src(project);

    QElapsedTimer timer;
    timer.start();
    const DuvevRun run = tree.generate(u"src.pro"_s);
    QVERIFY2(timer.elapsed() < 10000, describe(run));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.output.trimmed(),
             u"duvev: The subprojects form a cycle: %1."_s.arg(cyclePaths.join(u" -> "_s)));
    QVERIFY(!QFileInfo::exists(tree.build()));
}

// Serial make builds the subprojects in the order SUBDIRS lists them.
void DuvevTreeTest::subprojectsInListedOrder()
{
    BuildTree tree;
    QVERIFY(tree.isValid());
    const QStringList order = { u"zeta"_s, u"alpha"_s, u"mid"_s };
    QVERIFY(tree.write(u"all.pro"_s, "TEMPLATE = subdirs\nSUBDIRS = zeta alpha mid\n"));
    for (const QString &name : order) {
        QVERIFY(tree.write(name + u'/' + name + u".pro"_s, trivialApp));
        QVERIFY(tree.write(name + u"/main.cpp"_s, trivialMain));
    }

    const DuvevRun generated = tree.generate(u"all.pro"_s);
    QVERIFY2(generated.exitCode == 0, describe(generated));
    const CommandRun make = runMake(tree.build(), { u"-w"_s });
    QVERIFY2(make.exitCode == 0, describe(make));
    QCOMPARE(enteredDirectories(make.output, tree.build()), order);
}

// CONFIG += ordered: each subproject waits for the one listed before it, so
// the program links the library even when make runs them in parallel. The
// library takes a while to compile and the program hardly any time.
void DuvevTreeTest::orderedUnderParallelMake()
{
    BuildTree tree;
    QVERIFY(tree.isValid());
    QVERIFY(tree.write(u"all.pro"_s, "TEMPLATE = subdirs\nCONFIG += ordered\nSUBDIRS = lib app\n"));
    QVERIFY(tree.write(u"lib/lib.pro"_s, "TEMPLATE = lib\nCONFIG += staticlib\nQT =\n"
                                         "TARGET = slow\nSOURCES = slow.cpp\n"));
    QVERIFY(tree.write(u"lib/slow.cpp"_s,
                       "#include <regex>\n#include <string>\n"
                       "int slow() { return std::regex_match(std::string(\"ab\"), "
                       "std::regex(\"a+b*\")) ? 7 : 0; }\n"));
    QVERIFY(tree.write(u"app/app.pro"_s, "QT =\nTARGET = app\nSOURCES = main.cpp\n"
                                         "LIBS += ../lib/libslow.a\n"));
    QVERIFY(tree.write(u"app/main.cpp"_s, "int slow();\n"
                                          "int main() { return slow() == 7 ? 0 : 1; }\n"));

    const QByteArray failure = buildAndRun(tree, u"all.pro"_s, u"app/app"_s, { u"-j4"_s });
    QVERIFY2(failure.isEmpty(), failure);
}

// make extratarget at the top makes the subprojects' own extratarget too.
void DuvevTreeTest::extraTargetReachesSubprojects()
{
    BuildTree tree;
    QVERIFY(tree.isValid());
    QVERIFY(tree.write(u"all.pro"_s, "TEMPLATE = subdirs\nSUBDIRS = one/one.pro two\n"
                                     "extratarget.commands = @echo top > top.done\n"
                                     "DUVEV_EXTRA_TARGETS += extratarget\n"));
    for (const QString &name : { u"one"_s, u"two"_s }) {
        QVERIFY(tree.write(name + u'/' + name + u".pro"_s,
                           trivialApp + "extratarget.commands = @echo " + name.toUtf8()
                                   + " > extratarget.done\nextratarget.CONFIG = phony\n"
                                     "DUVEV_EXTRA_TARGETS += extratarget\n"));
        QVERIFY(tree.write(name + u"/main.cpp"_s, trivialMain));
    }

    const DuvevRun generated = tree.generate(u"all.pro"_s);
    QVERIFY2(generated.exitCode == 0, describe(generated));
    const CommandRun make = runMake(tree.build(), { u"extratarget"_s });
    QVERIFY2(make.exitCode == 0, describe(make));
    for (const QString &file : { u"top.done"_s, u"one/extratarget.done"_s,
                                 u"two/extratarget.done"_s }) {
        QVERIFY2(QFileInfo::exists(tree.build(file)), qPrintable(file + u'\n' + make.output));
    }
}

// A run that fails anywhere in the tree leaves every Makefile as it was.
void DuvevTreeTest::failedRunKeepsTree()
{
    BuildTree tree;
    QVERIFY(tree.isValid());
    QVERIFY(tree.write(u"all.pro"_s, "TEMPLATE = subdirs\nSUBDIRS = one two\n"));
    for (const QString &name : { u"one"_s, u"two"_s }) {
        QVERIFY(tree.write(name + u'/' + name + u".pro"_s, trivialApp));
        QVERIFY(tree.write(name + u"/main.cpp"_s, trivialMain));
    }
    DuvevRun run = tree.generate(u"all.pro"_s);
    QVERIFY2(run.exitCode == 0, describe(run));

    const QStringList makefiles = { u"Makefile"_s, u"one/Makefile"_s, u"two/Makefile"_s };
    QList<QDateTime> times;
    for (const QString &makefile : makefiles)
        times << QFileInfo(tree.build(makefile)).lastModified();
    QThread::msleep(20);
    QVERIFY(tree.write(u"two/two.pro"_s, trivialApp + "foo(bar {\n"));
    run = tree.generate(u"all.pro"_s);
    QCOMPARE(run.exitCode, 1);
    for (qsizetype i = 0; i < makefiles.size(); ++i)
        QCOMPARE(QFileInfo(tree.build(makefiles.at(i))).lastModified(), times.at(i));
}

// The library reads a byte that is no UTF-8 as U+FFFD; the user hears of it.
void DuvevTreeTest::nonUtf8ByteWarns()
{
    BuildTree tree;
    QVERIFY(tree.isValid());
    QVERIFY(tree.write(u"project.pro"_s, trivialApp + "TARGET = caf\xe9\n"));
    QVERIFY(tree.write(u"main.cpp"_s, trivialMain));

    const DuvevRun run = tree.generate(u"project.pro"_s);
    QVERIFY2(run.exitCode == 0, describe(run));
    QCOMPARE(run.output.trimmed(),
             u"WARNING: %1:3: Bytes that are not UTF-8 were read as U+FFFD."_s.arg(
                     tree.src(u"project.pro"_s)));
}

QTEST_GUILESS_MAIN(DuvevTreeTest)

#include "DuvevTreeTest.moc"
