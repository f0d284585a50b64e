#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QLibraryInfo>
#include <QtCore/QObject>
#include <QtCore/QPluginLoader>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtTest/QTest>

#include "compile-only-classes.h"
#include "os9-newlines.h"
#include "plugin-metadata.h"
#include "win-newlines.h"

using namespace Qt::StringLiterals;

struct MyStruct {};
Q_DECLARE_METATYPE(MyStruct)

class PrivatePropertyTest;

// The metadata functions the meta-object compiler generated for
// TestPluginMetaData; registering them makes it a static plugin of this program.
extern "C" QObject *qt_plugin_instance();
extern "C" QPluginMetaData qt_plugin_query_metadata_v2();

namespace {

[[maybe_unused]] const bool testPluginRegistered = [] {
    qRegisterStaticPluginFunction(QStaticPlugin(qt_plugin_instance, qt_plugin_query_metadata_v2));
    return true;
}();

constexpr int processTimeout = 30000;

// The tool's own file name, as the framework's build package knows it.
const QString dudName = QStringLiteral(DUD_TOOL_NAME);

struct ExpectedWarning
{
    int line;
    QString message;
};

} // namespace

// Step patterns of the checks that run the tool as a child process. Each ends
// the test function at the first failed check.
#define AWAIT_DUD(process) QVERIFY((process).waitForFinished(processTimeout))

#define AWAIT_DUD_WITH_DIAGNOSTIC(process)                                                      \
    do {                                                                                        \
        const bool finished = (process).waitForFinished(processTimeout);                        \
        if (!finished)                                                                          \
            qWarning("waitForFinished failed. QProcess error: %d", int((process).error()));     \
        QVERIFY(finished);                                                                      \
    } while (false)

#define CHECK_NO_ERROR(process)                                                                 \
    do {                                                                                        \
        const QByteArray stdErr = (process).readAllStandardError();                             \
        QVERIFY2(stdErr.isEmpty(), stdErr.constData());                                         \
        QCOMPARE((process).exitCode(), 0);                                                      \
    } while (false)

// sigWithVolatileConstSignedArg keeps its volatile parameter, deprecated or not:
// the meta-object's record of it is what later checks read.
QT_WARNING_PUSH
QT_WARNING_DISABLE_GCC("-Wvolatile")

class MetaCompilerSuite : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool user1 READ user1 USER true)
    Q_PROPERTY(bool user2 READ user2 USER false)
    Q_PROPERTY(QString member1 MEMBER sharedMember)
    Q_PROPERTY(QString member2 MEMBER sharedMember READ member2)
    Q_PROPERTY(QString member3 MEMBER sharedMember WRITE setMember3)
    Q_PROPERTY(QString member4 MEMBER sharedMember NOTIFY member4Changed)
    Q_PROPERTY(QString member5 MEMBER sharedMember NOTIFY member5Changed)
    Q_PROPERTY(QString member6 MEMBER constMember CONSTANT)
    Q_PROPERTY(QString sub1 MEMBER subMember)
    Q_PROPERTY(QString sub2 READ subValue WRITE storeSubValue)

public:
    bool user1() const { return true; }
    bool user2() const { return false; }
    QString member2() const { return sharedMember; }
    void setMember3(const QString &value) { sharedMember = value; }
    QString subValue() const { return subMember; }
    void storeSubValue(const QString &value) { subMember = value; }

signals:
    void sigWithUnsignedArg(unsigned foo);
    void sigWithSignedArg(signed foo);
    void sigWithConstSignedArg(const signed foo);
    void sigWithVolatileConstSignedArg(volatile const signed foo);
    void sigWithCustomType(MyStruct);
    void constSignal1() const;
    void constSignal2(int arg) const;
    void member4Changed();
    void member5Changed(const QString &newVal);
    void sigWithDefaultArg(int i = 12);

private slots:
    void initTestCase();
    void oldStyleCasts();
    void faultyQmlRegistration_data();
    void faultyQmlRegistration();
    void warnOnExtraSignalSlotQualifiaction();
    void inputFileNameWithDotsButNoExtension();
    void warnOnMultipleInheritance();
    void ignoreOptionClashes();
    void forgottenQInterface();
    void os9Newline();
    void winNewline();
    void frameworkSearchPath();
    void defineMacroViaCmdline();
    void defineMacroViaForcedInclude();
    void defineMacroViaForcedIncludeRelative();
    void environmentIncludePaths_data();
    void environmentIncludePaths();
    void specifyMetaTagsFromCmdline();
    void templateGtGt();
    void warnOnPropertyWithoutREAD();
    void warnOnVirtualSignal();
    void notifyError();
    void warnings_data();
    void warnings();
    void preprocessorOnly();
    void unterminatedFunctionMacro();
    void optionsFileError_data();
    void optionsFileError();

private:
    QString header(const QString &relativePath) const { return testSourceDir + u'/' + relativePath; }
    bool compileDudOutput(QProcess &process, const QByteArray &code, const QString &localDir,
                          const QStringList &extraArgs = {}, const QString &furtherDir = {}) const;
    void checkAcceptedSilently(const QStringList &args, const QProcessEnvironment &environment = {});
    void checkWarnings(const QStringList &options, const QString &relativeHeader,
                       std::initializer_list<ExpectedWarning> warnings);

    QString dudPath;
    QString testSourceDir;
    QString qtHeadersDir;
    QString sharedMember;
    QString constMember = u"const"_s;
    PrivatePropertyTest *privatePropertyObject = nullptr;
    QString subMember;
};

QT_WARNING_POP

// Compile step: gcc runs on the same process object, so a working directory or
// environment set for the tool applies to it as well.
bool MetaCompilerSuite::compileDudOutput(QProcess &process, const QByteArray &code,
                                         const QString &localDir, const QStringList &extraArgs,
                                         const QString &furtherDir) const
{
    QStringList args{u"-c"_s, u"-x"_s, u"c++"_s};
    args << extraArgs << u"-I"_s << localDir << u"-I"_s << qtHeadersDir;
    if (!furtherDir.isEmpty())
        args << u"-I"_s << furtherDir;
    args << u"-o"_s << u"/dev/null"_s << u"-fPIC"_s << u"-std=c++1z"_s << u"-"_s;
    process.start(u"gcc"_s, args);
    if (!process.waitForStarted(processTimeout))
        return false;
    process.write(code);
    process.closeWriteChannel();
    return process.waitForFinished(processTimeout);
}

// The tool must accept the input without a word on standard error and
// generate code.
void MetaCompilerSuite::checkAcceptedSilently(const QStringList &args,
                                              const QProcessEnvironment &environment)
{
    QProcess process;
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.start(dudPath, args);
    AWAIT_DUD(process);
    CHECK_NO_ERROR(process);
    QVERIFY(!process.readAllStandardOutput().isEmpty());
}

// The tool must generate code for the header and print exactly these warnings,
// in order, each at column 1 of its line.
void MetaCompilerSuite::checkWarnings(const QStringList &options, const QString &relativeHeader,
                                      std::initializer_list<ExpectedWarning> warnings)
{
    const QString path = header(relativeHeader);
    QProcess process;
    process.start(dudPath, QStringList(options) << path);
    AWAIT_DUD(process);
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(!process.readAllStandardOutput().isEmpty());

    QString expected;
    for (const ExpectedWarning &warning : warnings)
        expected += u"%1:%2:1: warning: %3\n"_s.arg(path).arg(warning.line).arg(warning.message);
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()), expected);
}

void MetaCompilerSuite::initTestCase()
{
    const QString qtpaths = u"%1/qtpaths"_s.arg(QLibraryInfo::path(QLibraryInfo::BinariesPath));
    dudPath = u"%1/%2"_s.arg(QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath), dudName);

    const QString marker = QFINDTESTDATA("backslash-newlines.h");
    QVERIFY(!marker.isEmpty());
    testSourceDir = QFileInfo(marker).absolutePath();

    QProcess process;
    process.start(qtpaths, {u"-query"_s, u"QT_INSTALL_HEADERS"_s});
    QVERIFY(process.waitForFinished(processTimeout));
    const QByteArray stdErr = process.readAllStandardError();
    QVERIFY2(stdErr.isEmpty(), stdErr.constData());
    QCOMPARE(process.exitCode(), 0);
    const QByteArray stdOut = process.readAllStandardOutput();
    QVERIFY(!stdOut.isEmpty());
    qtHeadersDir = QString::fromLocal8Bit(stdOut).trimmed();
    QVERIFY(QFile::exists(qtHeadersDir));
    QVERIFY(QFileInfo(qtHeadersDir).isDir());

    QVERIFY(MyBooooooostishClass::staticMetaObject.className());
    QVERIFY(MyTechPreviewObject::staticMetaObject.className());
    QVERIFY(QmlMacro::staticMetaObject.className());
    QVERIFY(SignalWithDefaultArg::staticMetaObject.className());
    QVERIFY(TestPointeeCanBeIncomplete::staticMetaObject.className());
    QVERIFY(myns::NameCollision::staticMetaObject.className());
}

void MetaCompilerSuite::oldStyleCasts()
{
    QProcess process;
    process.start(dudPath, {header(u"oldstyle-casts.h"_s)});
    AWAIT_DUD(process);
    CHECK_NO_ERROR(process);
    const QByteArray generated = process.readAllStandardOutput();
    QVERIFY(!generated.isEmpty());

    QVERIFY2(compileDudOutput(process, generated, u"."_s, {u"-Wold-style-cast"_s}),
             qPrintable(process.errorString()));
    CHECK_NO_ERROR(process);
}

void MetaCompilerSuite::faultyQmlRegistration_data()
{
    QTest::addColumn<bool>("qmlWarningIsFatal");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("normal") << false << 0;
    QTest::newRow("fatalWarning") << true << 1;
}

void MetaCompilerSuite::faultyQmlRegistration()
{
    QFETCH(bool, qmlWarningIsFatal);
    QFETCH(int, exitCode);

    QStringList args{header(u"faulty_qml_registration/faulty_registration.h"_s)};
    if (qmlWarningIsFatal)
        args << u"--fatal-qml-macro-warning"_s;
    QProcess process;
    process.start(dudPath, args);
    AWAIT_DUD(process);
    QCOMPARE(process.exitCode(), exitCode);
    const QByteArray stdErr = process.readAllStandardError();
    QVERIFY2(stdErr.contains("QML registration macro"), stdErr.constData());
}

void MetaCompilerSuite::warnOnExtraSignalSlotQualifiaction()
{
    checkWarnings({}, u"extraqualification.h"_s,
                  {{18, u"Function declaration Test::badFunctionDeclaration contains extra "
                        "qualification. Ignoring as signal or slot."_s},
                   {21, u"parsemaybe: Function declaration Test::anotherOne contains extra "
                        "qualification. Ignoring as signal or slot."_s}});
}

void MetaCompilerSuite::inputFileNameWithDotsButNoExtension()
{
    QProcess process;
    process.setWorkingDirectory(testSourceDir + u"/task71021"_s);
    process.start(dudPath, {u"../Header"_s});
    AWAIT_DUD(process);
    CHECK_NO_ERROR(process);
    const QByteArray generated = process.readAllStandardOutput();
    QVERIFY(!generated.isEmpty());

    QVERIFY2(compileDudOutput(process, generated, u".."_s), qPrintable(process.errorString()));
    CHECK_NO_ERROR(process);
}

void MetaCompilerSuite::warnOnMultipleInheritance()
{
    checkWarnings({u"-I"_s, qtHeadersDir + u"/QtGui"_s}, u"warn-on-multiple-qobject-subclasses.h"_s,
                  {{18, u"Class Bar inherits from two QObject subclasses QWindow and Foo. This "
                        "is not supported!"_s}});
}

void MetaCompilerSuite::ignoreOptionClashes()
{
    const QString includeDir = testSourceDir + u"/Test.framework/Headers"_s;
    QProcess process;
    process.start(dudPath, {u"--ignore-option-clashes"_s, u"-pthread"_s, u"-I"_s, includeDir,
                            u"-fno-builtin"_s, header(u"interface-from-include.h"_s)});
    AWAIT_DUD_WITH_DIAGNOSTIC(process);
    CHECK_NO_ERROR(process);
    const QByteArray generated = process.readAllStandardOutput();

    QVERIFY2(compileDudOutput(process, generated, u".."_s, {}, includeDir),
             qPrintable(process.errorString()));
    CHECK_NO_ERROR(process);
}

void MetaCompilerSuite::forgottenQInterface()
{
    checkWarnings({u"-I"_s, qtHeadersDir + u"/QtCore"_s}, u"forgotten-qinterface.h"_s,
                  {{20, u"Class Test implements the interface MyInterface but does not list it "
                        "in Q_INTERFACES. qobject_cast to MyInterface will not work!"_s}});
}

void MetaCompilerSuite::os9Newline()
{
    QVERIFY(Os9Newlines::staticMetaObject.indexOfSlot("testSlot()") != -1);

    QFile file(testSourceDir + u"/os9-newlines.h"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    file.close();
    QVERIFY(!data.contains('\n'));
    QVERIFY(data.contains('\r'));
}

void MetaCompilerSuite::winNewline()
{
    QVERIFY(WinNewlines::staticMetaObject.indexOfSlot("testSlot()") != -1);

    QFile file(testSourceDir + u"/win-newlines.h"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    file.close();
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (data.at(i) == '\r') {
            QVERIFY(i < data.size() - 1);
            ++i;
            QCOMPARE(data.at(i), '\n');
        } else {
            QVERIFY(data.at(i) != '\n');
        }
    }
}

void MetaCompilerSuite::frameworkSearchPath()
{
    QProcess process;
    process.start(dudPath, {u"-F"_s, testSourceDir + u"/."_s,
                            header(u"interface-from-framework.h"_s)});
    AWAIT_DUD_WITH_DIAGNOSTIC(process);
    CHECK_NO_ERROR(process);
}

// The class in macro-on-cmdline.h exists only when FOO is defined: without it
// the tool finds no class and says so on standard error.
void MetaCompilerSuite::defineMacroViaCmdline()
{
    checkAcceptedSilently({u"-DFOO"_s, header(u"macro-on-cmdline.h"_s)});
}

void MetaCompilerSuite::defineMacroViaForcedInclude()
{
    checkAcceptedSilently({u"--include"_s, header(u"subdir/extradefines.h"_s),
                           header(u"macro-on-cmdline.h"_s)});
}

void MetaCompilerSuite::defineMacroViaForcedIncludeRelative()
{
    checkAcceptedSilently({u"--include"_s, u"extradefines.h"_s, u"-I"_s + testSourceDir + u"/subdir"_s,
                           header(u"macro-on-cmdline.h"_s)});
}

void MetaCompilerSuite::environmentIncludePaths_data()
{
    QTest::addColumn<QString>("cmdline");
    QTest::addColumn<QString>("varname");
    QTest::newRow("INCLUDE") << u"--compiler-flavor=msvc"_s << u"INCLUDE"_s;
    QTest::newRow("CPATH1") << QString() << u"CPATH"_s;
    QTest::newRow("CPATH2") << u"--compiler-flavor=unix"_s << u"CPATH"_s;
    QTest::newRow("CPLUS_INCLUDE_PATH1") << QString() << u"CPLUS_INCLUDE_PATH"_s;
    QTest::newRow("CPLUS_INCLUDE_PATH2") << u"--compiler-flavor=unix"_s << u"CPLUS_INCLUDE_PATH"_s;
}

void MetaCompilerSuite::environmentIncludePaths()
{
    QFETCH(QString, cmdline);
    QFETCH(QString, varname);

    QStringList args;
    if (!cmdline.isEmpty())
        args << cmdline;
    args << u"--include"_s << u"extradefines.h"_s << header(u"macro-on-cmdline.h"_s);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"INCLUDE"_s);
    environment.remove(u"CPATH"_s);
    environment.remove(u"CPLUS_INCLUDE_PATH"_s);
    environment.insert(varname, testSourceDir + u"/subdir"_s);
    checkAcceptedSilently(args, environment);
}

void MetaCompilerSuite::specifyMetaTagsFromCmdline()
{
    const QList<QStaticPlugin> plugins = QPluginLoader::staticPlugins();
    for (const QStaticPlugin &plugin : plugins) {
        const QJsonObject metaData = plugin.metaData();
        if (metaData.value("IID"_L1).toString() != "test.meta.tags"_L1)
            continue;
        const QJsonArray uris = metaData.value("uri"_L1).toArray();
        QCOMPARE(uris.size(), 2);
        QCOMPARE(uris.at(0).toString(), u"org.qtsuites.metatags"_s);
        QCOMPARE(uris.at(1).toString(), u"org.qtsuites.metatags.private"_s);
        return;
    }
    QFAIL("Could not find plugin with IID 'test.meta.tags'");
}

void MetaCompilerSuite::templateGtGt()
{
    checkAcceptedSilently({header(u"template-gtgt.h"_s)});
}

void MetaCompilerSuite::warnOnPropertyWithoutREAD()
{
    checkWarnings({}, u"warn-on-property-without-read.h"_s,
                  {{11, u"Property declaration foo has neither an associated QProperty<> member, "
                        "nor a READ accessor function nor an associated MEMBER variable. The "
                        "property will be invalid."_s}});
}

void MetaCompilerSuite::warnOnVirtualSignal()
{
    checkWarnings({}, u"pure-virtual-signals.h"_s,
                  {{13, u"Signals cannot be declared virtual"_s},
                   {15, u"Signals cannot be declared virtual"_s}});
}

void MetaCompilerSuite::notifyError()
{
    QProcess process;
    process.start(dudPath, {header(u"error-on-wrong-notify.h"_s)});
    AWAIT_DUD(process);
    CHECK_NO_ERROR(process);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    const QByteArray generated = process.readAllStandardOutput();
    QVERIFY(!generated.isEmpty());

    // Only the locale, so that the compiler's messages come out untranslated.
    process.setEnvironment({u"LC_ALL=C.UTF-8"_s});
    QVERIFY2(compileDudOutput(process, generated, u"."_s), qPrintable(process.errorString()));
    QCOMPARE(process.exitCode(), 1);
    const QString stdErr = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(stdErr.contains("error"_L1), qPrintable(stdErr));
    QVERIFY2(stdErr.contains("fooChanged"_L1), qPrintable(stdErr));
}

void MetaCompilerSuite::warnings_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("expectedStdOut");
    QTest::addColumn<QString>("expectedStdErr");

    const QString ignoreStdOut = u"IGNORE_ALL_STDOUT"_s;

    // ---- notes and the options that silence them ----
    QTest::newRow("No relevant classes")
        << QByteArray(" ") << QStringList() << 0 << QString()
        << u"standard input: note: No relevant classes found. No output generated."_s;
    QTest::newRow("-nn") << QByteArray(" ") << QStringList{u"-nn"_s} << 0 << QString() << QString();
    QTest::newRow("-nw") << QByteArray(" ") << QStringList{u"-nw"_s} << 0 << QString() << QString();

    // ---- property warnings ----
    const QByteArray invalidProperty = "class X : public QObject { Q_OBJECT Q_PROPERTY(int x) };";
    const QString invalidPropertyWarning =
        u"standard input:1:1: warning: Property declaration x has neither an associated "
        "QProperty<> member, nor a READ accessor function nor an associated MEMBER variable. "
        "The property will be invalid."_s;
    QTest::newRow("Invalid property warning")
        << invalidProperty << QStringList() << 0 << ignoreStdOut << invalidPropertyWarning;
    QTest::newRow("Duplicate property warning")
        << QByteArray("class X : public QObject { Q_OBJECT Q_PROPERTY(int x READ x) "
                      "Q_PROPERTY(int x READ y) };")
        << QStringList() << 0 << ignoreStdOut
        << u"standard input:1:1: warning: The property 'x' is defined multiple times in class X."_s;
    QTest::newRow("Invalid property warning with -nn")
        << invalidProperty << QStringList{u"-nn"_s} << 0 << ignoreStdOut << invalidPropertyWarning;
    QTest::newRow("Invalid property warning with -nw")
        << invalidProperty << QStringList{u"-nw"_s} << 0 << ignoreStdOut << QString();

    // ---- errors the silencing options leave alone ----
    const QByteArray noQObject = "class X { Q_OBJECT };";
    const QString noQObjectError = u"standard input:1:1: error: Class contains Q_OBJECT macro "
                                   "but does not inherit from QObject"_s;
    QTest::newRow("Does not inherit QObject")
        << noQObject << QStringList() << 1 << QString() << noQObjectError;
    QTest::newRow("Does not inherit QObject with -nn")
        << noQObject << QStringList{u"-nn"_s} << 1 << QString() << noQObjectError;
    QTest::newRow("Does not inherit QObject with -nw")
        << noQObject << QStringList{u"-nw"_s} << 1 << QString() << noQObjectError;

    // ---- declarations in the wrong place ----
    QTest::newRow("Warning on invalid macro")
        << QByteArray("#define Foo(a, b)\n class X : public QObject { Q_OBJECT  }; \n Foo(a) \n "
                      "Foo(a,b,c) \n")
        << QStringList() << 0 << ignoreStdOut << QString();
    QTest::newRow("Class declaration lacks Q_OBJECT macro.")
        << QByteArray("class X : public QObject \n { \n public slots: \n void foo() {} \n };")
        << QStringList() << 1 << QString()
        << u"standard input:5:1: error: Class declaration lacks Q_OBJECT macro."_s;
    QTest::newRow("Namespace declaration lacks Q_NAMESPACE macro.")
        << QByteArray("namespace X {\nQ_CLASSINFO(\"key\",\"value\")\nenum class MyEnum {Key1 = "
                      "1}\nQ_ENUMS(MyEnum)\n}\n")
        << QStringList() << 1 << QString()
        << u"standard input:1:1: error: Namespace declaration lacks Q_NAMESPACE macro."_s;
    QTest::newRow("Wrong Q_ENUM context.")
        << QByteArray("namespace X {\nQ_NAMESPACE\n\nenum class MyEnum {Key1 = 1}\nQ_ENUM(MyEnum)\n}\n")
        << QStringList() << 1 << QString()
        << u"standard input:5:1: error: Q_ENUM can't be used in a Q_NAMESPACE, use Q_ENUM_NS "
           "instead"_s;
    QTest::newRow("Wrong Q_FLAG context.")
        << QByteArray("namespace X {\nQ_NAMESPACE\n\nenum class MyEnum {Key1 = 1}\nQ_FLAG(MyEnum)\n}\n")
        << QStringList() << 1 << QString()
        << u"standard input:5:1: error: Q_FLAG can't be used in a Q_NAMESPACE, use Q_FLAG_NS "
           "instead"_s;
    QTest::newRow("Wrong Q_ENUM_NS context.")
        << QByteArray("class X {\nQ_GADGET\n\nenum class MyEnum {Key1 = 1}\nQ_ENUM_NS(MyEnum)\n};\n")
        << QStringList() << 1 << QString()
        << u"standard input:5:1: error: Q_ENUM_NS can't be used in a Q_OBJECT/Q_GADGET, use "
           "Q_ENUM instead"_s;
    QTest::newRow("Wrong Q_FLAG_NS context.")
        << QByteArray("class X {\nQ_GADGET\n\nenum class MyEnum {Key1 = 1}\nQ_FLAG_NS(MyEnum)\n};\n")
        << QStringList() << 1 << QString()
        << u"standard input:5:1: error: Q_FLAG_NS can't be used in a Q_OBJECT/Q_GADGET, use "
           "Q_FLAG instead"_s;

    // ---- broken macros and broken input ----
    QTest::newRow("Invalid macro definition")
        << QByteArray("#define Foo(a, b, c) a b c #a #b #c a##b##c #d\n Foo(45, 42, 39);")
        << QStringList() << 1 << ignoreStdOut
        << u":2:1: error: '#' is not followed by a macro parameter"_s;
    QTest::newRow("QTBUG-46210: crash on invalid macro invocation")
        << QByteArray("#define Foo(a, b, c) a b c #a #b #c a##b##c\n Foo(45);")
        << QStringList() << 1 << ignoreStdOut
        << u":2:1: error: Macro invoked with too few parameters for a use of '#'"_s;
    QTest::newRow("QTBUG-54609: crash on invalid input")
        << QByteArray::fromBase64("EAkJCQkJbGFzcyBjbGFzcyBiYWkcV2kgTUEKcGYjZGVmaW5lIE1BKFEs/4D/FoQ=")
        << QStringList() << 1 << ignoreStdOut
        << u": error: Unexpected character in macro argument list."_s;
    QTest::newRow("Missing header warning")
        << QByteArray("class X : public QObject { Q_OBJECT };")
        << QStringList{u"--include"_s, u"doesnotexist.h"_s} << 0 << ignoreStdOut
        << u"Warning: Failed to resolve include \"doesnotexist.h\" for %1 file <standard input>"_s
               .arg(dudName);
    QTest::newRow("QTBUG-54815: Crash on invalid input")
        << QByteArray("class M{(})F<{}d000000000000000#0") << QStringList() << 0 << QString()
        << u"standard input:1:1: note: No relevant classes found. No output generated."_s;
    QTest::newRow("Q_PLUGIN_METADATA: invalid file")
        << QByteArray("class X { \n Q_PLUGIN_METADATA(FILE \"does.not.exists\") \n };")
        << QStringList() << 1 << QString()
        << u"standard input:2:1: error: Plugin Metadata file \"does.not.exists\" does not exist. "
           "Declaration will be ignored"_s;

    // ---- return type deduction and parse errors ----
    const QString autoWithoutTrailingReturn =
        u"standard input:3:1: error: Function declared with auto as return type but missing "
        "trailing return type. Return type deduction is not supported."_s;
    QTest::newRow("Auto-declared, missing trailing return")
        << QByteArray("class X { \n public slots: \n auto fun() { return 1; } };")
        << QStringList() << 1 << QString() << autoWithoutTrailingReturn;
    QTest::newRow("Auto-declared, volatile auto as trailing return type")
        << QByteArray("class X { \n public slots: \n auto fun() -> volatile auto { return 1; } };")
        << QStringList() << 1 << QString() << autoWithoutTrailingReturn;
    QTest::newRow("Auto-declared, decltype in trailing return type")
        << QByteArray("class X { \n public slots: \n auto fun() -> decltype(0+1) { return 1; } };")
        << QStringList() << 1 << QString()
        << u"standard input:3:1: error: Parse error at \"decltype\""_s;
    QTest::newRow("QTBUG-36367: report correct error location")
        << QByteArray("class X { \n Q_PROPERTY(Foo* foo NONSENSE foo) \n };")
        << QStringList() << 1 << QString()
        << u"standard input:2:1: error: Parse error at \"NONSENSE\""_s;
    QTest::newRow("Q_PLUGIN_METADATA: unreadable file")
        << QByteArray("class X { \n Q_PLUGIN_METADATA(FILE \".\") \n };")
        << QStringList() << 1 << QString()
        << u"standard input:2:1: error: Plugin Metadata file \".\" could not be opened: file to "
           "open is a directory"_s;

    // ---- nested classes, in every combination of keyword and macro ----
    for (int i = 0; i < 16; ++i) {
        const char *outerKeyword = (i & 1) ? "struct" : "class";
        const char *innerKeyword = (i & 2) ? "struct" : "class";
        const char *outerMacro = (i & 4) ? "Q_GADGET" : "Q_OBJECT";
        const char *innerMacro = (i & 8) ? "Q_GADGET" : "Q_OBJECT";
        const QByteArray input = QByteArray(outerKeyword) + " X : public Base {\n    " + outerMacro
            + "\n    " + innerKeyword + " Nested : public Base {\n        " + innerMacro
            + "    };\n};\n";
        QTest::addRow("nested-%s-%s-%s-%s", outerKeyword, outerMacro, innerKeyword, innerMacro)
            << input << QStringList() << 1 << QString()
            << u"standard input:4:1: error: Meta object features not supported for nested classes"_s;
    }
}

void MetaCompilerSuite::warnings()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, expectedStdOut);
    QFETCH(QString, expectedStdErr);

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_MESSAGE_PATTERN"_s, u"no qDebug or qWarning please"_s);
    process.setProcessEnvironment(environment);

    process.start(dudPath, args);
    QVERIFY(process.waitForStarted(processTimeout));
    QCOMPARE(process.write(input), input.size());
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(processTimeout));

    QCOMPARE(process.exitCode(), exitCode);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    if (expectedStdOut != "IGNORE_ALL_STDOUT"_L1)
        QCOMPARE(QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed(), expectedStdOut);
    const QString stdErr = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    QCOMPARE(QString(stdErr).remove(u'\r'), expectedStdErr);
}

void MetaCompilerSuite::preprocessorOnly()
{
    QProcess process;
    process.start(dudPath, {u"-E"_s, header(u"pp-dollar-signs.h"_s)});
    AWAIT_DUD(process);
    CHECK_NO_ERROR(process);
    const QByteArray preprocessed = process.readAllStandardOutput();
    QVERIFY(!preprocessed.isEmpty());
    QVERIFY(preprocessed.contains("$$ = parser->createFoo()"));
}

void MetaCompilerSuite::unterminatedFunctionMacro()
{
    QProcess process;
    process.start(dudPath, {u"-E"_s, header(u"unterminated-function-macro.h"_s)});
    AWAIT_DUD(process);
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    const QByteArray stdErr = process.readAllStandardError();
    QVERIFY(!stdErr.isEmpty());
    QVERIFY(stdErr.contains("missing ')' in macro usage"));
}

void MetaCompilerSuite::optionsFileError_data()
{
    QTest::addColumn<QString>("optionsArgument");
    QTest::newRow("no filename") << u"@"_s;
    QTest::newRow("nonexistent file") << u"@letshuntasnark"_s;
}

void MetaCompilerSuite::optionsFileError()
{
    QFETCH(QString, optionsArgument);

    QProcess process;
    process.start(dudPath, {optionsArgument});
    AWAIT_DUD(process);
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(process.readAllStandardOutput().isEmpty());
    const QByteArray stdErr = process.readAllStandardError();
    QVERIFY2(stdErr.contains((dudName + u": "_s).toLocal8Bit()), stdErr.constData());
    QVERIFY2(!stdErr.contains("QCommandLineParser"), stdErr.constData());
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    MetaCompilerSuite suite;
    QTest::setMainSourcePath(__FILE__, QT_TESTCASE_BUILDDIR);
    return QTest::qExec(&suite, argc, argv);
}

QT_WARNING_PUSH
QT_WARNING_DISABLE_GCC("-Wvolatile")
#include "MetaCompilerSuite.moc"
QT_WARNING_POP
