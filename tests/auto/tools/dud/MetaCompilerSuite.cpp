/*
 * Tests the meta-object compiler (the tool) in two ways. The classes declared here and in the
 * included headers are built together with the tool's generated code from the includes at the end,
 * so most test functions read their QMetaObject data at run time. Other test functions start the
 * tool as a child process, on fixture headers or on standard input, and compare its exit code,
 * output and diagnostics. initTestCase must run first: it sets dudPath, testSourceDir and
 * qtHeadersDir, which header(), checkAcceptedSilently, checkWarnings and compileDudOutput all
 * read. compileDudOutput runs gcc on the caller's QProcess, so a working directory or environment
 * set for the tool carries over to the compile.
 */
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QHash>
#include <QtCore/QLibraryInfo>
#include <QtCore/QList>
#include <QtCore/QMetaEnum>
#include <QtCore/QMetaMethod>
#include <QtCore/QMetaProperty>
#include <QtCore/QObject>
#include <QtCore/QPluginLoader>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QScopedPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QSharedPointer>
#include <QtCore/QStandardPaths>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryFile>
#include <QtCore/QTypeRevision>
#include <QtCore/QUrl>
#include <QtCore/QVarLengthArray>
#include <QtCore/QVariant>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>

#include "attribute-classes.h"
#include "auto-registration.h"
#include "backslash-newlines.h"
#include "bindable-properties.h"
#include "classinfo-classes.h"
#include "compile-only-metaobjects.h"
#include "constructor-classes.h"
#include "cxx11-trailing-return.h"
#include "enum-classes.h"
#include "explicit-override-control.h"
#include "final-classes.h"
#include "flags-access-as-integer.h"
#include "fwd-properties.h"
#include "fwdclass1.h"
#include "fwdclass2.h"
#include "fwdclass3.h"
#include "ifdefed-class.h"
#include "invokable-before-inline.h"
#include "invokable-before-return-type.h"
#include "keyword-classes.h"
#include "namespace-enums.h"
#include "namespaced-classes.h"
#include "os9-newlines.h"
#include "parse-defines.h"
#include "plugin-metadata.h"
#include "private-properties.h"
#include "private-signal-classes.h"
#include "private-slots.h"
#include "property-classes.h"
#include "related-name-conflict.h"
#include "related-objects.h"
#include "revision-classes.h"
#include "slots-with-void-template.h"
#include "task87883.h"
#include "typename-with-unsigned.h"
#include "very-long-string-data.h"
#include "win-newlines.h"

using namespace Qt::StringLiterals;

// An empty type made known to the meta-type system; TestClass inherits it, and the signal
// sigWithCustomType takes it by value, so the tool must accept a declared custom type as a
// parameter.
struct MyStruct {};
Q_DECLARE_METATYPE(MyStruct)

// The metadata functions the meta-object compiler generated for
// TestPluginMetaData; registering them makes it a static plugin of this program.
extern "C" QObject *qt_plugin_instance();
// The v2 query function returns the plugin metadata that specifyMetaTagsFromCmdline later finds
// among the static plugins by its IID.
extern "C" QPluginMetaData qt_plugin_query_metadata_v2();

namespace {

// The lambda runs while statics are initialised, before main, so QPluginLoader::staticPlugins()
// already lists the plugin when specifyMetaTagsFromCmdline runs; the bool exists only to give the
// call a place to run.
[[maybe_unused]] const bool testPluginRegistered = [] {
    qRegisterStaticPluginFunction(QStaticPlugin(qt_plugin_instance, qt_plugin_query_metadata_v2));
    return true;
}();

// Milliseconds, so 30 seconds, used for every wait on a child process, whether for start or
// finish; a wait that runs out fails the check instead of hanging the run.
constexpr int processTimeout = 30000;

// The tool's own file name, as the framework's build package knows it.
const QString dudName = QStringLiteral(DUD_TOOL_NAME);

// One line expected on the tool's standard error, as checkWarnings formats it: line is the line
// number in the header and message is the text after "warning: ".
struct ExpectedWarning
{
    int line;
    QString message;
};

} // namespace

// Step patterns of the checks that run the tool as a child process. Each ends
// the test function at the first failed check.
#define AWAIT_DUD(process) QVERIFY((process).waitForFinished(processTimeout))

// Like AWAIT_DUD, but when the wait fails it first logs the QProcess error code, which tells a
// process that never started apart from one that timed out; the do-while(false) lets the macro
// stand as one statement after an if.
#define AWAIT_DUD_WITH_DIAGNOSTIC(process)                                                      \
    do {                                                                                        \
        const bool finished = (process).waitForFinished(processTimeout);                        \
        if (!finished)                                                                          \
            qWarning("waitForFinished failed. QProcess error: %d", int((process).error()));     \
        QVERIFY(finished);                                                                      \
    } while (false)

// Requires an empty standard error and exit code 0, and uses the standard error text as the
// failure message. It reads the error channel, so a later readAllStandardError on the same process
// returns only output produced after this point.
#define CHECK_NO_ERROR(process)                                                                 \
    do {                                                                                        \
        const QByteArray stdErr = (process).readAllStandardError();                             \
        QVERIFY2(stdErr.isEmpty(), stdErr.constData());                                         \
        QCOMPARE((process).exitCode(), 0);                                                      \
    } while (false)

// ---- Fixtures the meta-object compiler reads from this source ----

struct MyStruct2 {};

namespace myNS {
// A plain value type inside a namespace, used as TestClass's points property;
// namespaceTypeProperty reads back the values the constructor sets before it writes any of its
// own.
struct Points
{
    Points() : p1(0xBEEF), p2(0xBABE) { }
    int p1;
    int p2;
};
} // namespace myNS
// Makes the namespaced type usable in QVariant, which qvariant_cast and QVariant::fromValue in
// namespaceTypeProperty require.
Q_DECLARE_METATYPE(myNS::Points)

namespace MyNamespace {
// An empty QObject subclass inside a namespace that is TestClass's first base, so the tool has to
// handle a qualified superclass name.
class TestSuperClass : public QObject
{
    Q_OBJECT
};
} // namespace MyNamespace

// Conditions of the preprocessor branches in TestClass; the compiler and the
// meta-object compiler must take the same ones.
#define TESTCLASS_BRANCH_LEVEL 2
// A function-like macro used inside an #if in TestClass, so the tool's preprocessor must expand
// function macros in conditions; TESTCLASS_FUNCTION_MACRO(2) becomes (2), which is true.
#define TESTCLASS_FUNCTION_MACRO(x) (x)

// Fixture read by the tool: three bases of which only the first is a QObject, class info given
// through a translation macro, across joined string pieces and as a long XML text, properties with
// spelled-out integer types, and signals and slots under preprocessor branches. uLongLong,
// arrayArguments, slotWithSillyConst, returnRefs, preprocessorConditionals,
// ppExpressionEvaluation, trNoopInClassInfo and namespaceTypeProperty all look up members of its
// meta-object.
class TestClass : public MyNamespace::TestSuperClass, public MyStruct, public MyStruct2
{
    Q_OBJECT
    Q_CLASSINFO("help", QT_TR_NOOP("Opening this will let you configure something"))
    Q_PROPERTY(short int shortIntProperty READ shortIntProperty)
    Q_PROPERTY(unsigned short int unsignedShortIntProperty READ unsignedShortIntProperty)
    Q_PROPERTY(signed short int signedShortIntProperty READ signedShortIntProperty)
    Q_PROPERTY(long int longIntProperty READ longIntProperty)
    Q_PROPERTY(unsigned long int unsignedLongIntProperty READ unsignedLongIntProperty)
    Q_PROPERTY(signed long int signedLongIntProperty READ signedLongIntProperty)
    Q_PROPERTY(long double longDoubleProperty READ longDoubleProperty)
    Q_PROPERTY(myNS::Points points READ points WRITE setPoints)

    Q_CLASSINFO("Multiline",
                "This is a "
                "multiline Q_CLASSINFO")

    Q_CLASSINFO("D-Bus Introspection",
        "  <interface name=\"org.qtsuites.metacompiler.ConfigurationStore\">\n"
        "    <method name=\"ping\"/>\n"
        "    <method name=\"reset\"/>\n"
        "    <method name=\"quit\"/>\n"
        "    <method name=\"setName\">\n"
        "      <arg type=\"s\" direction=\"in\" name=\"nameValue\"/>\n"
        "    </method>\n"
        "    <method name=\"setId\">\n"
        "      <arg type=\"x\" direction=\"in\" name=\"idValue\"/>\n"
        "    </method>\n"
        "    <method name=\"setTags\">\n"
        "      <arg type=\"as\" direction=\"in\" name=\"tagsValue\"/>\n"
        "    </method>\n"
        "    <method name=\"setData\">\n"
        "      <arg type=\"ay\" direction=\"in\" name=\"dataValue\"/>\n"
        "    </method>\n"
        "    <method name=\"setValues\">\n"
        "      <arg type=\"ai\" direction=\"in\" name=\"valuesValue\"/>\n"
        "      <annotation value=\"QList&lt;int>\" name=\"org.qtsuites.metacompiler.QtTypeName.In0\"/>\n"
        "    </method>\n"
        "    <method name=\"lookup\">\n"
        "      <arg type=\"s\" direction=\"in\" name=\"keyValue\"/>\n"
        "      <arg type=\"s\" direction=\"out\" name=\"valueValue\"/>\n"
        "    </method>\n"
        "    <method name=\"find\">\n"
        "      <arg type=\"s\" direction=\"in\" name=\"patternValue\"/>\n"
        "      <arg type=\"x\" direction=\"in\" name=\"fromValue\"/>\n"
        "      <arg type=\"x\" direction=\"in\" name=\"countValue\"/>\n"
        "      <arg type=\"as\" direction=\"out\" name=\"matchesValue\"/>\n"
        "    </method>\n"
        "    <method name=\"store\">\n"
        "      <arg type=\"s\" direction=\"in\" name=\"keyValue\"/>\n"
        "      <arg type=\"ay\" direction=\"in\" name=\"payloadValue\"/>\n"
        "      <arg type=\"x\" direction=\"in\" name=\"flagsValue\"/>\n"
        "    </method>\n"
        "    <method name=\"describe\">\n"
        "      <arg type=\"s\" direction=\"in\" name=\"nameValue\"/>\n"
        "      <arg type=\"s\" direction=\"in\" name=\"localeValue\"/>\n"
        "      <arg type=\"s\" direction=\"out\" name=\"textValue\"/>\n"
        "    </method>\n"
        "    <method name=\"merge\">\n"
        "      <arg type=\"as\" direction=\"in\" name=\"firstValue\"/>\n"
        "      <arg type=\"as\" direction=\"in\" name=\"secondValue\"/>\n"
        "      <arg type=\"as\" direction=\"in\" name=\"thirdValue\"/>\n"
        "      <arg type=\"as\" direction=\"out\" name=\"resultValue\"/>\n"
        "    </method>\n"
        "    <method name=\"transfer\">\n"
        "      <arg type=\"x\" direction=\"in\" name=\"sourceValue\"/>\n"
        "      <arg type=\"x\" direction=\"in\" name=\"targetValue\"/>\n"
        "      <arg type=\"x\" direction=\"in\" name=\"amountValue\"/>\n"
        "      <arg type=\"s\" direction=\"in\" name=\"memoValue\"/>\n"
        "      <arg type=\"s\" direction=\"in\" name=\"currencyValue\"/>\n"
        "    </method>\n"
        "    <method name=\"summarise\">\n"
        "      <arg type=\"ai\" direction=\"in\" name=\"numbersValue\"/>\n"
        "      <arg type=\"ai\" direction=\"in\" name=\"weightsValue\"/>\n"
        "      <arg type=\"x\" direction=\"in\" name=\"scaleValue\"/>\n"
        "      <arg type=\"s\" direction=\"in\" name=\"labelValue\"/>\n"
        "      <arg type=\"ai\" direction=\"out\" name=\"totalsValue\"/>\n"
        "    </method>\n"
        "  </interface>\n"
    )

public:
    // An alias for a const reference; slotTakingCRefViaTypedef is declared through it, and the
    // type name the tool records for its parameter is the one invokeMethod has to match.
    typedef const QObject &ObjectCRef;

signals:
    // An unnamed array parameter, followed by the same with a name; arrayArguments finds both
    // under the spelling const double[3], since parameter names are not part of a signature.
    void signalWithArray(const double[3]);
    void signalWithNamedArray(const double namedArray[3]);
    // An iterator nested in a template and a pointer to a template as parameter types; the tool
    // has to parse both.
    void signalWithIterator(QList<QUrl>::iterator);
    void signalWithListPointer(QList<QUrl> *);

#if TESTCLASS_BRANCH_LEVEL > 1
    // Level 2 takes this branch, so signalInIf1 is declared and the doNotExist in the #else is
    // not; preprocessorConditionals checks both outcomes.
    void signalInIf1();
#else
    void doNotExist();
#endif
#if TESTCLASS_BRANCH_LEVEL == 1
    void doNotExist();
#elif TESTCLASS_BRANCH_LEVEL == 2
    // With level 2 the #elif is chosen over both the #if and the #else.
    void signalInIf2();
#else
    void doNotExist();
#endif
#if defined(TESTCLASS_BRANCH_LEVEL) && TESTCLASS_FUNCTION_MACRO(TESTCLASS_BRANCH_LEVEL)
    // The condition mixes defined() with a function-like macro call: defined gives 1 and
    // TESTCLASS_FUNCTION_MACRO(2) gives (2), so 1 && 2 is true and signalInIf3 is declared.
    void signalInIf3();
#endif

private slots:
    // Inline and const qualifiers on slots; the recorded signatures are dummy1(), dummy2() and
    // dummy3() without them.
    inline void dummy1() {}
    inline void dummy2() const {}
    void dummy3() const {}
    // uLongLong looks these up both spelled out and under the normalised names ulong and
    // qulonglong, which must lead to the same index.
    void slotWithULongLong(unsigned long long) {}
    void slotWithULongLongP(unsigned long long *) {}
    void slotWithULong(unsigned long) {}
    void slotWithLongLong(long long) {}
    void slotWithLong(long) {}
    // A parameter type starting with :: for the global namespace; the tool must keep it as a
    // qualified type, not read the :: as part of the slot name.
    void slotWithColonColonType(::Int::Type) {}
    // A slot returning a reference to its own class; the parser has to accept the & in the return
    // type.
    TestClass &slotWithReferenceReturnType() { return *this; }

    // The right operands divide by zero: only short-circuit evaluation gets
    // through these conditions.
#if 1 || (1 / 0)
    void expressionEvaluationShortcut1() {}
#endif
#if !(0 && (1 / 0))
    // True only if the right operand is never evaluated: 0 && x is 0 without looking at x, and !0
    // is 1.
    void expressionEvaluationShortcut2() {}
#endif

public slots:
    // Public slots with one- and two-dimensional array parameters; every dimension stays in the
    // recorded signature, e.g. const double[3][4].
    void slotWithArray(const double[3]) {}
    void slotWithNamedArray(const double namedArray[3]) { Q_UNUSED(namedArray); }
    void slotWithMultiArray(const double[3][4]) {}

    // Read accessors for the integer properties; each returns 0, and as public slots their
    // spelled-out types also appear as slot return types.
    short int shortIntProperty() { return 0; }
    unsigned short int unsignedShortIntProperty() { return 0; }
    signed short int signedShortIntProperty() { return 0; }
    long int longIntProperty() { return 0; }
    unsigned long int unsignedLongIntProperty() { return 0; }
    signed long int signedLongIntProperty() { return 0; }
    long double longDoubleProperty() { return 0.0; }

    // Getter and setter of the points property; both pass the struct by value, so the property
    // round-trips as a copy through QVariant.
    myNS::Points points() { return m_points; }
    void setPoints(myNS::Points points) { m_points = points; }

private slots:
#if TESTCLASS_BRANCH_LEVEL == 0
    // Level is 2, so this #if branch is skipped and slotInElse below exists instead.
    void doNotExist();
#else
    void slotInElse() {}
#endif
#if TESTCLASS_BRANCH_LEVEL == 2
    // Declared only because the level equals 2.
    void slotInIf() {}
#endif
#if TESTCLASS_BRANCH_LEVEL == 0
#elif TESTCLASS_BRANCH_LEVEL == 1
#else
    // An #if / #elif / #else chain whose first two branches are empty; with level 2 the last
    // branch is taken.
    void slotInLastElse() {}
#endif
#if TESTCLASS_BRANCH_LEVEL == 0
#elif TESTCLASS_BRANCH_LEVEL == 2
    // An #elif after an empty #if branch; level 2 selects it.
    void slotInElif() {}
#endif

public slots:
    void slotWithSillyConst() {}
    // Copies the argument's object name onto this object; slotTakingCRefViaTypedef checks for that
    // name after invoking the slot through the meta-object.
    void slotTakingCRefViaTypedef(ObjectCRef o) { setObjectName(o.objectName()); }
    // Found by slotWithSillyConst under the normalised signature slotWithVoidStar(void*).
    void slotWithVoidStar(void *) {}

private slots:
    // Virtual private slots: the virtual keyword must not stop the tool from recording them as
    // slots.
    virtual void blub1() {}
    virtual void blub2() {}

public:
    // Q_INVOKABLE makes these plain methods, not slots, which is why slotWithSillyConst looks
    // slotWithSillyConst2 up with indexOfMethod.
    Q_INVOKABLE void slotWithSillyConst2() {}
    // Invokables returning a reference and a const reference to the class; returnRefs expects the
    // recorded return meta-type of both to equal that of void.
    Q_INVOKABLE TestClass &myInvokableReturningRef() { return *this; }
    Q_INVOKABLE const TestClass &myInvokableReturningConstRef() const { return *this; }
    // A constexpr invokable: the extra specifier must be skipped when the tool reads the return
    // type.
    Q_INVOKABLE constexpr int invokableWithConstexpr() { return 42; }

private:
    // Storage behind the points property; it is default-built by the Points constructor, so a
    // fresh TestClass holds that constructor's two values.
    myNS::Points m_points;
};

// Default arguments made of template types; each trailing one adds a clone.
class QTBUG12260_defaultTemplate_Object : public QObject
{
    Q_OBJECT
public slots:
    // A default argument that is itself a template type with a comma inside its angle brackets;
    // the tool must not split the parameter list at that comma.
    void doSomething(QHash<QString, QVariant> values = QHash<QString, QVariant>()) { Q_UNUSED(values); }
    // (16 >> 2) inside a template argument list: the parentheses stop >> from closing the
    // brackets, and the recorded signature keeps the expression as (16>>2).
    void doSomethingElse(QSharedPointer<QVarLengthArray<QString, (16 >> 2)>> val =
                             QSharedPointer<QVarLengthArray<QString, (16 >> 2)>>())
    {
        Q_UNUSED(val);
    }
    // Two defaults give the clones doAnotherThing(bool) and doAnotherThing(); the test function
    // checks that the first is flagged QMetaMethod::Cloned.
    void doAnotherThing(bool a = false, bool b = true) { Q_UNUSED(a); Q_UNUSED(b); }
    // Both template parameters have defaults, so a clone with no parameters, performSomething(),
    // exists; the spaced > > is normalised to >> in the recorded signature.
    void performSomething(QList<QList<QString> > e = QList<QList<QString> >(8),
                          QHash<int, QList<QString> > h = QHash<int, QList<QString> >())
    {
        Q_UNUSED(e);
        Q_UNUSED(h);
    }
};


// Checks one enumerator against its expected name, keys and meta-type. A
// failure returns to the caller, which decides whether to go on.
static void checkEnum(const QMetaEnum &enumerator, const QByteArray &name,
                      const QList<std::pair<QByteArray, quint64>> &keys, QMetaType enumType)
{
    // The runner reports a failure by a line of this function, the same for
    // every caller: say which enumerator, and which key, was being checked.
    int key = -1;
    // Runs on every early return from a failed check, since QCOMPARE returns from this function;
    // key stays -1 while the name, count and meta-type are checked, so the message then names only
    // the enumerator.
    auto reportEnumerator = qScopeGuard([&] {
        // Null for an enumerator without an enclosing meta-object, hence the fallback text.
        const QMetaObject *scope = enumerator.enclosingMetaObject();
        QDebug report = qCritical().nospace().noquote();
        report << "Failed on enumerator " << name << " of "
               << (scope ? scope->className() : "no meta-object");
        // Example with two keys: key 1 names keys[1] with its text; key 2 is the past-the-end
        // probe and gets the other message.
        if (key >= 0 && key < keys.size())
            report << ", key " << key << " (" << keys[key].first << ')';
        else if (key >= 0)
            report << ", one past its last key";
    });

    QCOMPARE(QByteArrayView(enumerator.name()), QByteArrayView(name));
    // keyCount is checked to equal keys.size() before the loop, so the loop below can index
    // keys[i] for every i it reaches.
    QCOMPARE(enumerator.keyCount(), int(keys.size()));
    QCOMPARE(enumerator.metaType(), enumType);
    for (int i = 0; i < enumerator.keyCount(); ++i) {
        key = i;
        // Key order matters: the i-th key of the enumerator must be the i-th pair in keys.
        QCOMPARE(QByteArray(enumerator.key(i)), keys[i].first);
        // value() is an int, so it is compared with the expected value cut to int; for a 64-bit
        // key only the low part is compared here, and value64() below compares all of it.
        QCOMPARE(enumerator.value(i), int(keys[i].second));
        const std::optional<quint64> value64 = enumerator.value64(i);
        QVERIFY(value64.has_value());
        QCOMPARE(*value64, keys[i].second);
    }
    // One past the last key: key() must be null, value() -1 and value64() empty, which shows the
    // enumerator has no keys beyond those listed.
    const int past = int(keys.size());
    key = past;
    QVERIFY(!enumerator.key(past));
    QCOMPARE(enumerator.value(past), -1);
    QVERIFY(!enumerator.value64(past).has_value());
    // Only a call that gets through every check reaches this, so only a failure prints the report.
    reportEnumerator.dismiss();
}

// TestFwdProperties keeps its values behind pointers to forward-declared types; the destructor and
// accessors are defined here, where fwdclass1.h to fwdclass3.h are included and the types are
// complete.
TestFwdProperties::~TestFwdProperties() = default;

FwdClass1 TestFwdProperties::getProp1() const { return *prop1; }
// Each setter replaces the stored object with a freshly allocated copy of the value, and each
// getter returns a copy of the stored object.
void TestFwdProperties::setProp1(const FwdClass1 &value) { prop1.reset(new FwdClass1(value)); }
FwdClass2 TestFwdProperties::getProp2() const { return *prop2; }
void TestFwdProperties::setProp2(const FwdClass2 &value) { prop2.reset(new FwdClass2(value)); }
FwdClass3 TestFwdProperties::getProp3() const { return *prop3; }
void TestFwdProperties::setProp3(const FwdClass3 &value) { prop3.reset(new FwdClass3(value)); }

namespace {

// A gadget inside an unnamed namespace, so its meta-object has internal linkage;
// unnamedNamespaceObjectsAndGadgets writes both properties through writeOnGadget.
class GadgetInUnnamedNS
{
    Q_GADGET
    Q_PROPERTY(int x READ x WRITE setX)
    Q_PROPERTY(int y READ y WRITE setY)

public:
    explicit GadgetInUnnamedNS(int x, int y) : m_x(x), m_y(y) { }
    int x() const { return m_x; }
    int y() const { return m_y; }
    void setX(int x) { m_x = x; }
    void setY(int y) { m_y = y; }

private:
    // x is property 0 and y property 1, in declaration order; the test function writes them by
    // index.
    int m_x;
    int m_y;
};

// An empty QObject in the unnamed namespace; qobject_cast to it must give the same pointer as
// static_cast.
class ObjectInUnnamedNS : public QObject
{
    Q_OBJECT
};

} // namespace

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
    // user1 and user2 are the USER true and USER false cases that userProperties reads back.
    bool user1() const { return true; }
    bool user2() const { return false; }
    // member2 adds a READ function and member3 a WRITE function on top of MEMBER storage; both use
    // sharedMember, the same field that member1, member4 and member5 read and write.
    QString member2() const { return sharedMember; }
    void setMember3(const QString &value) { sharedMember = value; }
    // sub2 reaches subMember only through these two functions while sub1 names it as MEMBER, so
    // the rows "sub1" and "sub2" reach one field by two routes.
    QString subValue() const { return subMember; }
    void storeSubValue(const QString &value) { subMember = value; }

signals:
    // Parameters spelled with unsigned, signed, const and volatile; the tool must parse them and
    // the compiler must accept the generated code.
    void sigWithUnsignedArg(unsigned foo);
    void sigWithSignedArg(signed foo);
    void sigWithConstSignedArg(const signed foo);
    void sigWithVolatileConstSignedArg(volatile const signed foo);
    // Takes the type declared with Q_DECLARE_METATYPE at the top of the file.
    void sigWithCustomType(MyStruct);
    // Const signals: the generated code must be able to emit them from a const object;
    // supportConstSignals spies on both.
    void constSignal1() const;
    void constSignal2(int arg) const;
    // member4Changed carries nothing and member5Changed the new value; memberProperties checks the
    // argument only when the notify signal has parameters.
    void member4Changed();
    void member5Changed(const QString &newVal);
    // The default argument makes the tool record an extra clone of the signal without the
    // parameter.
    void sigWithDefaultArg(int i = 12);

private slots:
    // Runs before every other test function and sets the three paths they rely on.
    void initTestCase();
    void dontStripNamespaces();
    void hasIncludeSupport();
    void oldStyleCasts();
    // Each *_data slot supplies the rows for the slot of the same name without the suffix, which
    // runs once per row.
    void faultyQmlRegistration_data();
    void faultyQmlRegistration();
    void warnOnExtraSignalSlotQualifiaction();
    void uLongLong();
    void inputFileNameWithDotsButNoExtension();
    void userProperties();
    void integerAccessFlagsProperties();
    void supportConstSignals();
    void task87883();
    void multilineComments();
    void classinfoWithEscapes();
    void classinfoFromVaArgs();
    void trNoopInClassInfo();
    void ppExpressionEvaluation();
    void arrayArguments();
    void preprocessorConditionals();
    void blackslashNewlines();
    void slotWithSillyConst();
    void slotTakingCRefViaTypedef();
    void testExtraData();
    void testExtraDataForEnum();
    void namespaceTypeProperty();
    void slotsWithVoidTemplate();
    void structQObject();
    void namespacedFlags();
    void warnOnMultipleInheritance();
    void ignoreOptionClashes();
    void forgottenQInterface();
    void os9Newline();
    void winNewline();
    void escapesInStringLiterals();
    void frameworkSearchPath();
    void cstyleEnums();
    void defineMacroViaCmdline();
    void defineMacroViaForcedInclude();
    void defineMacroViaForcedIncludeRelative();
    void environmentIncludePaths_data();
    void environmentIncludePaths();
    void specifyMetaTagsFromCmdline();
    void invokable();
    void singleFunctionKeywordSignalAndSlot();
    void templateGtGt();
    void qprivateslots();
    void qprivateproperties();
    void anonymousProperties();
    void warnOnPropertyWithoutREAD();
    void constructors();
    void typenameWithUnsigned();
    void warnOnVirtualSignal();
    void QTBUG5590_dummyProperty();
    void QTBUG12260_defaultTemplate();
    void notifyError();
    void QTBUG17635_invokableAndProperty();
    void revisions();
    void warnings_data();
    void warnings();
    void privateClass();
    void cxx11Enums_data();
    void cxx11Enums();
    void cxx11TrailingReturn();
    void returnRefs();
    void memberProperties_data();
    void memberProperties();
    void memberProperties2();
    void privateSignalConnection();
    void finalClasses_data();
    void finalClasses();
    void explicitOverrideControl_data();
    void explicitOverrideControl();
    void overloadedAddressOperator();
    void autoPropertyMetaTypeRegistration();
    void autoMethodArgumentMetaTypeRegistration();
    void autoSignalSpyMetaTypeRegistration();
    void parseDefines();
    void preprocessorOnly();
    void unterminatedFunctionMacro();
    void QTBUG32933_relatedObjectsDontIncludeItself();
    void writeEnumFromUnrelatedClass();
    void relatedMetaObjectsWithinNamespaces();
    void relatedMetaObjectsInGadget();
    void relatedMetaObjectsNameConflict_data();
    void relatedMetaObjectsNameConflict();
    void strignLiteralsInMacroExtension();
    void unnamedNamespaceObjectsAndGadgets();
    void veryLongStringData();
    void gadgetHierarchy();
    void optionsFileError_data();
    void optionsFileError();
    void enumAndFlags64();
    void testQNamespace();
    void testNestedQNamespace();
    void cxx17Namespaces();
    void cxxAttributes();
    void dudJsonOutput();
    void dudInclude();
    void requiredProperties();
    void qpropertyMembers();
    void observerMetaCall();
    void setQPRopertyBinding();
    void privateQPropertyShim();
    void readWriteThroughBindable();
    void invokableCtors();
    void virtualInlineTaggedSlot();
    void tokenStartingWithNumber();

private:
    // Every fixture path is relative to testSourceDir, so header() gives a usable path only after
    // initTestCase has set it; before that, header(u"a.h"_s) is just "/a.h".
    QString header(const QString &relativePath) const { return testSourceDir + u'/' + relativePath; }
    // The defaults mean no extra gcc flags and no further include directory.
    bool compileDudOutput(QProcess &process, const QByteArray &code, const QString &localDir,
                          const QStringList &extraArgs = {}, const QString &furtherDir = {}) const;
    // A default-constructed environment is empty, and an empty one leaves the process with the
    // environment it inherits.
    void checkAcceptedSilently(const QStringList &args, const QProcessEnvironment &environment = {});
    // The initializer list keeps the expected warnings in the order written at each call, which is
    // the order the tool must print them.
    void checkWarnings(const QStringList &options, const QString &relativeHeader,
                       std::initializer_list<ExpectedWarning> warnings);
    template <class T>
    void revisions_T();

    // Set in initTestCase: the tool's full path, the directory holding the fixture headers, and
    // the installed Qt headers directory passed to gcc.
    QString dudPath;
    QString testSourceDir;
    QString qtHeadersDir;
    // Storage of five MEMBER properties at once; the rows of memberProperties run in order and
    // each overwrites it.
    QString sharedMember;
    // member6 is CONSTANT, so its write fails and reading gives this initial text, the "const"
    // that the CONSTANT rows expect.
    QString constMember = u"const"_s;
    // Created in memberProperties_data with this suite as parent, so it lives until the suite is
    // destroyed; the rows with object 1 use it.
    PrivatePropertyTest *privatePropertyObject = nullptr;
    QString subMember;
};

// Ends the suppression opened before the class; it is opened again around the generated code
// included at the end, which also declares the volatile parameter.
QT_WARNING_POP

// Compile step: gcc runs on the same process object, so a working directory or
// environment set for the tool applies to it as well.
bool MetaCompilerSuite::compileDudOutput(QProcess &process, const QByteArray &code,
                                         const QString &localDir, const QStringList &extraArgs,
                                         const QString &furtherDir) const
{
    // -c compiles without linking and -x c++ names the language, which is needed because the
    // source arrives on standard input, the final "-".
    QStringList args{u"-c"_s, u"-x"_s, u"c++"_s};
    // localDir is passed as given, so a relative one such as ".." is resolved against the
    // process's working directory, the one the caller set for the tool.
    args << extraArgs << u"-I"_s << localDir << u"-I"_s << qtHeadersDir;
    if (!furtherDir.isEmpty())
        args << u"-I"_s << furtherDir;
    // Only whether gcc accepts the code matters, so the object file is written to /dev/null and
    // discarded.
    args << u"-o"_s << u"/dev/null"_s << u"-fPIC"_s << u"-std=c++1z"_s << u"-"_s;
    process.start(u"gcc"_s, args);
    // false from here or below lets the caller print process.errorString(); a gcc exit code other
    // than 0 still returns true, and the caller checks it.
    if (!process.waitForStarted(processTimeout))
        return false;
    // The generated code is written and the channel closed, so gcc sees the end of its standard
    // input; without closeWriteChannel it would wait for more until the timeout.
    process.write(code);
    process.closeWriteChannel();
    return process.waitForFinished(processTimeout);
}

// The tool must accept the input without a word on standard error and
// generate code.
void MetaCompilerSuite::checkAcceptedSilently(const QStringList &args,
                                              const QProcessEnvironment &environment)
{
    // A fresh process for every call, so no earlier check's output is left on its channels.
    QProcess process;
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.start(dudPath, args);
    AWAIT_DUD(process);
    CHECK_NO_ERROR(process);
    // Output must be non-empty: with no class found, the tool prints nothing but a note on
    // standard error, as the "No relevant classes" row of warnings_data shows.
    QVERIFY(!process.readAllStandardOutput().isEmpty());
}

// The tool must generate code for the header and print exactly these warnings,
// in order, each at column 1 of its line.
void MetaCompilerSuite::checkWarnings(const QStringList &options, const QString &relativeHeader,
                                      std::initializer_list<ExpectedWarning> warnings)
{
    // The same path is both the argument and part of every expected line, so the tool must repeat
    // the header path exactly as it was given.
    const QString path = header(relativeHeader);
    QProcess process;
    // The options go before the header path on the command line.
    process.start(dudPath, QStringList(options) << path);
    AWAIT_DUD(process);
    // Warnings leave the exit code at 0, which is required here.
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(!process.readAllStandardOutput().isEmpty());

    QString expected;
    for (const ExpectedWarning &warning : warnings)
        expected += u"%1:%2:1: warning: %3\n"_s.arg(path).arg(warning.line).arg(warning.message);
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()), expected);
}

void MetaCompilerSuite::initTestCase()
{
    // qtpaths sits in the binaries directory, while the tool sits in the library executables
    // directory under the name that DUD_TOOL_NAME gives.
    const QString qtpaths = u"%1/qtpaths"_s.arg(QLibraryInfo::path(QLibraryInfo::BinariesPath));
    dudPath = u"%1/%2"_s.arg(QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath), dudName);

    // QFINDTESTDATA locates one known fixture, and its directory is taken as the directory of all
    // fixtures; an empty result means it was not found.
    const QString marker = QFINDTESTDATA("backslash-newlines.h");
    QVERIFY(!marker.isEmpty());
    testSourceDir = QFileInfo(marker).absolutePath();

    QProcess process;
    // Asks qtpaths for the installed headers directory, which gcc needs to compile the generated
    // code.
    process.start(qtpaths, {u"-query"_s, u"QT_INSTALL_HEADERS"_s});
    QVERIFY(process.waitForFinished(processTimeout));
    const QByteArray stdErr = process.readAllStandardError();
    QVERIFY2(stdErr.isEmpty(), stdErr.constData());
    QCOMPARE(process.exitCode(), 0);
    const QByteArray stdOut = process.readAllStandardOutput();
    QVERIFY(!stdOut.isEmpty());
    // trimmed() drops surrounding whitespace, such as a line end, from the answer before it is
    // used as a path.
    qtHeadersDir = QString::fromLocal8Bit(stdOut).trimmed();
    QVERIFY(QFile::exists(qtHeadersDir));
    QVERIFY(QFileInfo(qtHeadersDir).isDir());

    // Each meta-object in compileOnlyMetaObjects() must have a class name.
    for (const QMetaObject *metaObject : compileOnlyMetaObjects())
        QVERIFY(metaObject->className());
}

void MetaCompilerSuite::oldStyleCasts()
{
    QProcess process;
    // The fixture's generated code is later compiled with -Wold-style-cast, and CHECK_NO_ERROR on
    // that compile needs an empty standard error, so a single C-style cast in the generated code
    // fails the test.
    process.start(dudPath, {header(u"oldstyle-casts.h"_s)});
    AWAIT_DUD(process);
    CHECK_NO_ERROR(process);
    const QByteArray generated = process.readAllStandardOutput();
    QVERIFY(!generated.isEmpty());

    // The same process runs gcc in "." with the extra warning flag; errorString() explains a gcc
    // that did not start or finish.
    QVERIFY2(compileDudOutput(process, generated, u"."_s, {u"-Wold-style-cast"_s}),
             qPrintable(process.errorString()));
    CHECK_NO_ERROR(process);
}

void MetaCompilerSuite::faultyQmlRegistration_data()
{
    // qmlWarningIsFatal adds --fatal-qml-macro-warning; both rows expect the same message on
    // standard error and differ only in the exit code, 0 or 1.
    QTest::addColumn<bool>("qmlWarningIsFatal");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("normal") << false << 0;
    QTest::newRow("fatalWarning") << true << 1;
}

void MetaCompilerSuite::faultyQmlRegistration()
{
    QFETCH(bool, qmlWarningIsFatal);
    QFETCH(int, exitCode);

    // The faulty header sits in a subdirectory of the fixtures.
    QStringList args{header(u"faulty_qml_registration/faulty_registration.h"_s)};
    if (qmlWarningIsFatal)
        args << u"--fatal-qml-macro-warning"_s;
    QProcess process;
    process.start(dudPath, args);
    AWAIT_DUD(process);
    QCOMPARE(process.exitCode(), exitCode);
    const QByteArray stdErr = process.readAllStandardError();
    // Only part of the message is matched, in both rows.
    QVERIFY2(stdErr.contains("QML registration macro"), stdErr.constData());
}

void MetaCompilerSuite::warnOnExtraSignalSlotQualifiaction()
{
    // Two lines from one header; each expected text is matched exactly, including the "parsemaybe:
    // " prefix that only the second carries.
    checkWarnings({}, u"extraqualification.h"_s,
                  {{18, u"Function declaration Test::badFunctionDeclaration contains extra "
                        "qualification. Ignoring as signal or slot."_s},
                   {21, u"parsemaybe: Function declaration Test::anotherOne contains extra "
                        "qualification. Ignoring as signal or slot."_s}});
}

void MetaCompilerSuite::inputFileNameWithDotsButNoExtension()
{
    QProcess process;
    // The working directory is task71021 and the input ../Header, a name with dots in its path but
    // no extension; gcc then runs on the same process, so its -I .. is relative to the same
    // directory.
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
    // QWindow comes from QtGui, so that headers directory is added for the tool to find the base
    // class.
    checkWarnings({u"-I"_s, qtHeadersDir + u"/QtGui"_s}, u"warn-on-multiple-qobject-subclasses.h"_s,
                  {{18, u"Class Bar inherits from two QObject subclasses QWindow and Foo. This "
                        "is not supported!"_s}});
}

void MetaCompilerSuite::ignoreOptionClashes()
{
    // The framework headers directory is passed to the tool with -I and again to gcc as the
    // further include directory, so the generated code compiles too.
    const QString includeDir = testSourceDir + u"/Test.framework/Headers"_s;
    QProcess process;
    // --ignore-option-clashes comes first, and -pthread and -fno-builtin sit among the tool's
    // arguments; the run must still print nothing on standard error and exit with 0.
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
    // The interface's base types come from QtCore, hence that headers directory.
    checkWarnings({u"-I"_s, qtHeadersDir + u"/QtCore"_s}, u"forgotten-qinterface.h"_s,
                  {{20, u"Class Test implements the interface MyInterface but does not list it "
                        "in Q_INTERFACES. qobject_cast to MyInterface will not work!"_s}});
}

void MetaCompilerSuite::os9Newline()
{
    // The compiled class has its slot, so the tool read the header; the file checks then show the
    // header really uses bare CR line ends, without which the test would prove nothing.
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
    // Every CR must be followed by LF, and LF may appear only right after CR; e.g. "a\r\nb"
    // passes, while "a\nb" or a trailing "\r" fails. The index steps over the LF it has just
    // checked.
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (data.at(i) == '\r') {
            // A CR as the last byte has no LF after it.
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
    // -F adds a framework search directory; the header includes its interface from a framework
    // found there.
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
    // --include names a file read before the header, here by full path, so the macro the header
    // needs comes from that file and not from -D.
    checkAcceptedSilently({u"--include"_s, header(u"subdir/extradefines.h"_s),
                           header(u"macro-on-cmdline.h"_s)});
}

void MetaCompilerSuite::defineMacroViaForcedIncludeRelative()
{
    // The bare name has to be found through the -I directory that comes after it on the command
    // line.
    checkAcceptedSilently({u"--include"_s, u"extradefines.h"_s, u"-I"_s + testSourceDir + u"/subdir"_s,
                           header(u"macro-on-cmdline.h"_s)});
}

void MetaCompilerSuite::environmentIncludePaths_data()
{
    // cmdline is an optional --compiler-flavor option, empty for none; varname is the one
    // environment variable that carries the include directory in that row.
    QTest::addColumn<QString>("cmdline");
    QTest::addColumn<QString>("varname");
    // The msvc flavour reads INCLUDE; the unix flavour and the default read CPATH and
    // CPLUS_INCLUDE_PATH.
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

    // All three variables are removed first, so only the row's variable points at subdir; e.g. in
    // row INCLUDE, a CPATH set in the user's shell cannot make the include succeed.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"INCLUDE"_s);
    environment.remove(u"CPATH"_s);
    environment.remove(u"CPLUS_INCLUDE_PATH"_s);
    // subdir holds extradefines.h, the bare name given to --include.
    environment.insert(varname, testSourceDir + u"/subdir"_s);
    checkAcceptedSilently(args, environment);
}

void MetaCompilerSuite::specifyMetaTagsFromCmdline()
{
    // The static plugins were registered before main; the loop picks the one with the expected IID
    // and checks the two entries of its uri array, in order.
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
    // Reached only when no static plugin has that IID.
    QFAIL("Could not find plugin with IID 'test.meta.tags'");
}

void MetaCompilerSuite::templateGtGt()
{
    // A header with template closing brackets written as >>; the run must be silent and produce
    // code.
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
    // The tool itself accepts the header quietly and produces code; the error appears only when
    // gcc compiles that code.
    QProcess process;
    process.start(dudPath, {header(u"error-on-wrong-notify.h"_s)});
    AWAIT_DUD(process);
    CHECK_NO_ERROR(process);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    const QByteArray generated = process.readAllStandardOutput();
    QVERIFY(!generated.isEmpty());

    // Only the locale, so that the compiler's messages come out untranslated.
    process.setEnvironment({u"LC_ALL=C.UTF-8"_s});
    // gcc must start and finish; exit code 1 and a message naming fooChanged show that the NOTIFY
    // problem reaches the compiler as an error.
    QVERIFY2(compileDudOutput(process, generated, u"."_s), qPrintable(process.errorString()));
    QCOMPARE(process.exitCode(), 1);
    const QString stdErr = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(stdErr.contains("error"_L1), qPrintable(stdErr));
    QVERIFY2(stdErr.contains("fooChanged"_L1), qPrintable(stdErr));
}

void MetaCompilerSuite::warnings_data()
{
    // input is fed to the tool on standard input; expectedStdOut is compared after trimming unless
    // it is the IGNORE_ALL_STDOUT marker; expectedStdErr is compared after trimming and removing
    // CR.
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("expectedStdOut");
    QTest::addColumn<QString>("expectedStdErr");

    // A marker, not real output: warnings() skips the standard output comparison when it sees this
    // text.
    const QString ignoreStdOut = u"IGNORE_ALL_STDOUT"_s;

    // ---- notes and the options that silence them ----
    QTest::newRow("No relevant classes")
        << QByteArray(" ") << QStringList() << 0 << QString()
        << u"standard input: note: No relevant classes found. No output generated."_s;
    // -nn silences notes and -nw warnings; both remove the note for empty input, while the error
    // rows below keep their errors under either option.
    QTest::newRow("-nn") << QByteArray(" ") << QStringList{u"-nn"_s} << 0 << QString() << QString();
    QTest::newRow("-nw") << QByteArray(" ") << QStringList{u"-nw"_s} << 0 << QString() << QString();

    // ---- property warnings ----
    const QByteArray invalidProperty = "class X : public QObject { Q_OBJECT Q_PROPERTY(int x) };";
    const QString invalidPropertyWarning =
        u"standard input:1:1: warning: Property declaration x has neither an associated "
        "QProperty<> member, nor a READ accessor function nor an associated MEMBER variable. "
        "The property will be invalid."_s;
    // Standard output is ignored because the tool still generates code for the class.
    QTest::newRow("Invalid property warning")
        << invalidProperty << QStringList() << 0 << ignoreStdOut << invalidPropertyWarning;
    // Two Q_PROPERTY lines with the same name: a warning, exit code still 0.
    QTest::newRow("Duplicate property warning")
        << QByteArray("class X : public QObject { Q_OBJECT Q_PROPERTY(int x READ x) "
                      "Q_PROPERTY(int x READ y) };")
        << QStringList() << 0 << ignoreStdOut
        << u"standard input:1:1: warning: The property 'x' is defined multiple times in class X."_s;
    // -nn leaves warnings alone, so the same warning appears; with -nw in the next row it is gone.
    QTest::newRow("Invalid property warning with -nn")
        << invalidProperty << QStringList{u"-nn"_s} << 0 << ignoreStdOut << invalidPropertyWarning;
    QTest::newRow("Invalid property warning with -nw")
        << invalidProperty << QStringList{u"-nw"_s} << 0 << ignoreStdOut << QString();

    // ---- errors the silencing options leave alone ----
    const QByteArray noQObject = "class X { Q_OBJECT };";
    // The same error text is expected with no option, with -nn and with -nw.
    const QString noQObjectError = u"standard input:1:1: error: Class contains Q_OBJECT macro "
                                   "but does not inherit from QObject"_s;
    // Errors exit with 1 whatever silencing option is given.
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
    // The flag variant of the same mistake, at the same line.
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
    // The flag variant of the reverse case.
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
    // The macro uses # and ## on three parameters but is called with one; the tool must end
    // normally with exit code 1 and the message, which warnings() checks through NormalExit.
    QTest::newRow("QTBUG-46210: crash on invalid macro invocation")
        << QByteArray("#define Foo(a, b, c) a b c #a #b #c a##b##c\n Foo(45);")
        << QStringList() << 1 << ignoreStdOut
        << u":2:1: error: Macro invoked with too few parameters for a use of '#'"_s;
    // The input is given in Base64 and decoded to raw bytes before being fed; only the error
    // message, exit code 1 and a normal exit are checked.
    QTest::newRow("QTBUG-54609: crash on invalid input")
        << QByteArray::fromBase64("EAkJCQkJbGFzcyBjbGFzcyBiYWkcV2kgTUEKcGYjZGVmaW5lIE1BKFEs/4D/FoQ=")
        << QStringList() << 1 << ignoreStdOut
        << u": error: Unexpected character in macro argument list."_s;
    // A forced include that cannot be found is only a warning: exit code 0, and the message names
    // the tool by dudName and the input as <standard input>.
    QTest::newRow("Missing header warning")
        << QByteArray("class X : public QObject { Q_OBJECT };")
        << QStringList{u"--include"_s, u"doesnotexist.h"_s} << 0 << ignoreStdOut
        << u"Warning: Failed to resolve include \"doesnotexist.h\" for %1 file <standard input>"_s
               .arg(dudName);
    // Malformed input that must not crash the tool; it ends with the ordinary no-classes note and
    // exit code 0.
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
    // volatile auto after -> still asks for deduction, so it gets the same error as a plain auto.
    QTest::newRow("Auto-declared, volatile auto as trailing return type")
        << QByteArray("class X { \n public slots: \n auto fun() -> volatile auto { return 1; } };")
        << QStringList() << 1 << QString() << autoWithoutTrailingReturn;
    // decltype in the trailing return type is rejected as a parse error at that token instead.
    QTest::newRow("Auto-declared, decltype in trailing return type")
        << QByteArray("class X { \n public slots: \n auto fun() -> decltype(0+1) { return 1; } };")
        << QStringList() << 1 << QString()
        << u"standard input:3:1: error: Parse error at \"decltype\""_s;
    QTest::newRow("QTBUG-36367: report correct error location")
        << QByteArray("class X { \n Q_PROPERTY(Foo* foo NONSENSE foo) \n };")
        << QStringList() << 1 << QString()
        << u"standard input:2:1: error: Parse error at \"NONSENSE\""_s;
    // "." names a directory, so the file exists but cannot be opened, which gives a different
    // message from the missing file above.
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
        // addRow builds a unique row name from the four choices, e.g.
        // nested-struct-Q_GADGET-class-Q_OBJECT.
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
    // The pattern has no placeholders, so any qDebug or qWarning the tool printed would appear as
    // this fixed text and break the exact comparison of standard error.
    environment.insert(u"QT_MESSAGE_PATTERN"_s, u"no qDebug or qWarning please"_s);
    process.setProcessEnvironment(environment);

    process.start(dudPath, args);
    // No row passes a file argument; the input comes through standard input, which the tool calls
    // "standard input" in its messages.
    QVERIFY(process.waitForStarted(processTimeout));
    // write() returns the number of bytes accepted, which must be all of them before the channel
    // is closed.
    QCOMPARE(process.write(input), input.size());
    // Closing the write channel gives the tool the end of its input; without it the tool would
    // wait and the finish would time out.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(processTimeout));

    QCOMPARE(process.exitCode(), exitCode);
    // A normal exit tells an exit code of 1 apart from a crash.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    if (expectedStdOut != "IGNORE_ALL_STDOUT"_L1)
        QCOMPARE(QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed(), expectedStdOut);
    const QString stdErr = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    // Removing CR makes Windows line ends compare equal to the expected text.
    QCOMPARE(QString(stdErr).remove(u'\r'), expectedStdErr);
}

void MetaCompilerSuite::preprocessorOnly()
{
    QProcess process;
    // -E stops after preprocessing and prints the result; the fixture's text with $ signs must
    // come through unchanged.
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
    // In -E mode an unterminated macro call is an error: exit code 1 and nothing on standard
    // output.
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
    // An argument starting with @ names an options file; "@" alone names no file, and the other
    // row names one that does not exist.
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
    // The message must contain the tool's name followed by ": " and must not mention
    // QCommandLineParser.
    QVERIFY2(stdErr.contains((dudName + u": "_s).toLocal8Bit()), stdErr.constData());
    QVERIFY2(!stdErr.contains("QCommandLineParser"), stdErr.constData());
}

// ---- Method signatures and normalisation ----

void MetaCompilerSuite::uLongLong()
{
    // Signatures are looked up with normalised type names: ulong stands for unsigned long and
    // qulonglong for unsigned long long, and both spellings find the same index.
    TestClass tst;
    const QMetaObject *mobj = tst.metaObject();
    QVERIFY(mobj->indexOfSlot("slotWithULong(ulong)") != -1);
    const int index = mobj->indexOfSlot("slotWithULongLong(unsigned long long)");
    QVERIFY(index != -1);
    QCOMPARE(mobj->indexOfSlot("slotWithULongLong(qulonglong)"), index);
    QVERIFY(mobj->indexOfSlot("slotWithULongLongP(qulonglong*)") != -1);
    QVERIFY(mobj->indexOfSlot("slotWithLong(long)") != -1);
    QVERIFY(mobj->indexOfSlot("slotWithLongLong(long long)") != -1);
}

void MetaCompilerSuite::arrayArguments()
{
    TestClass tst;
    const QMetaObject *mobj = tst.metaObject();
    // The named-array slot is found without its parameter name, since names are not part of a
    // signature.
    QVERIFY(mobj->indexOfSlot("slotWithArray(const double[3])") != -1);
    QVERIFY(mobj->indexOfSlot("slotWithNamedArray(const double[3])") != -1);
    QVERIFY(mobj->indexOfSlot("slotWithMultiArray(const double[3][4])") != -1);
    QVERIFY(mobj->indexOfSignal("signalWithArray(const double[3])") != -1);
    QVERIFY(mobj->indexOfSignal("signalWithNamedArray(const double[3])") != -1);
}

void MetaCompilerSuite::slotWithSillyConst()
{
    TestClass tst;
    const QMetaObject *mobj = tst.metaObject();
    QVERIFY(mobj->indexOfSlot("slotWithSillyConst()") != -1);
    // slotWithSillyConst2 is Q_INVOKABLE, not a slot, so indexOfMethod is used; indexOfSlot finds
    // slots only.
    QVERIFY(mobj->indexOfMethod("slotWithSillyConst2()") != -1);
    QVERIFY(mobj->indexOfSlot("slotWithVoidStar(void*)") != -1);
}

void MetaCompilerSuite::slotTakingCRefViaTypedef()
{
    TestClass tst;
    QObject object;
    object.setObjectName(u"works"_s);
    // The argument names the alias: only the slot recorded under it matches.
    QVERIFY(QMetaObject::invokeMethod(&tst, "slotTakingCRefViaTypedef",
                                      QGenericArgument("ObjectCRef", &object)));
    // The slot ran and copied the object name of the passed object.
    QCOMPARE(tst.objectName(), u"works"_s);
}

void MetaCompilerSuite::slotsWithVoidTemplate()
{
    SlotsWithVoidTemplateTest test;
    // A (void) parameter list in SIGNAL and SLOT must match the tool's record of (), and
    // TestTemplate<void> must stay a type; each connect returns false if a signature does not
    // match.
    QVERIFY(QObject::connect(&test, SIGNAL(myVoidSignal(void)), &test, SLOT(dummySlot(void))));
    QVERIFY(QObject::connect(&test, SIGNAL(mySignal(const TestTemplate<void> &)), &test,
                             SLOT(anotherSlot(const TestTemplate<void> &))));
    QVERIFY(QObject::connect(&test, SIGNAL(myVoidSignal2()), &test, SLOT(dummySlot2())));
}

void MetaCompilerSuite::typenameWithUnsigned()
{
    TypenameWithUnsigned object;
    const QMetaObject *mobj = object.metaObject();
    // unsigned1 and unsignedQImage begin with the word unsigned but are type names of their own;
    // only a bare unsigned becomes uint, as in i(uint,unsigned1).
    for (const char *signature : {"a(uint)", "b(uint)", "c(uint*)", "d(uint*)", "e(uint&)",
                                  "f(uint&)", "g(unsigned1)", "h(unsigned1)", "i(uint,unsigned1)",
                                  "j(unsigned1,uint)", "k(unsignedQImage)", "l(unsignedQImage)"}) {
        QVERIFY2(mobj->indexOfSlot(signature) != -1, signature);
    }
}

void MetaCompilerSuite::QTBUG12260_defaultTemplate()
{
    // Default arguments are not part of the recorded signatures: each slot is found by its types
    // only, with template spacing normalised, e.g. QList<QList<QString> > as
    // QList<QList<QString>>.
    const QMetaObject &mobj = QTBUG12260_defaultTemplate_Object::staticMetaObject;
    QVERIFY(mobj.indexOfSlot("doSomething(QHash<QString,QVariant>)") != -1);
    QVERIFY(mobj.indexOfSlot("doAnotherThing(bool,bool)") != -1);
    QVERIFY(mobj.indexOfSlot("doSomethingElse(QSharedPointer<QVarLengthArray<QString,(16>>2)>>)")
            != -1);
    QVERIFY(mobj.indexOfSlot("performSomething(QList<QList<QString>>,QHash<int,QList<QString>>)")
            != -1);

    // The clones that the default arguments add, flagged as such.
    const int clone = mobj.indexOfSlot("doAnotherThing(bool)");
    // The clone that drops the defaulted second bool must exist.
    QVERIFY(clone != -1);
    QVERIFY(mobj.method(clone).attributes() & QMetaMethod::Cloned);
    // performSomething has both parameters defaulted, so the clone without any parameter exists as
    // well.
    QVERIFY(mobj.indexOfSlot("performSomething()") != -1);
}

void MetaCompilerSuite::cxx11TrailingReturn()
{
    CXX11TrailingReturn retClass;
    const QMetaObject *mobj = retClass.metaObject();
    // Slots written as auto f() -> T are recorded with their real parameter and return types.
    QVERIFY(mobj->indexOfSlot("fun()") != -1);
    QVERIFY(mobj->indexOfSlot("arguments(int,char)") != -1);
    QVERIFY(mobj->indexOfSlot("inlineFunc(int)") != -1);
    QVERIFY(mobj->indexOfSlot("constRefReturn()") != -1);
    QVERIFY(mobj->indexOfSlot("constConstRefReturn()") != -1);
    QVERIFY(mobj->indexOfSignal("trailingSignalReturn(int)") != -1);

    int result = 0;
    // The call passes 40 and 2 through the meta-object, and the recorded int return type lets the
    // result come back, 42.
    QVERIFY(QMetaObject::invokeMethod(&retClass, "arguments", Q_RETURN_ARG(int, result),
                                      Q_ARG(int, 40), Q_ARG(char, 2)));
    QCOMPARE(result, 42);
}

void MetaCompilerSuite::returnRefs()
{
    TestClass tst;
    const QMetaObject *mobj = tst.metaObject();
    for (const char *signature : {"myInvokableReturningRef()", "myInvokableReturningConstRef()"}) {
        const int index = mobj->indexOfMethod(signature);
        QVERIFY2(index != -1, signature);
        QCOMPARE(mobj->method(index).returnMetaType(), QMetaType::fromType<void>());
    }
}

// ---- Property declarations and flags ----

void MetaCompilerSuite::userProperties()
{
    // This suite's own meta-object; indexOfProperty gives -1 for an unknown name and property(-1)
    // is invalid, which isValid catches.
    const QMetaObject *mobj = metaObject();
    QMetaProperty property = mobj->property(mobj->indexOfProperty("user1"));
    QVERIFY(property.isValid());
    QVERIFY(property.isUser());

    property = mobj->property(mobj->indexOfProperty("user2"));
    QVERIFY(property.isValid());
    QVERIFY(!property.isUser());
}

void MetaCompilerSuite::integerAccessFlagsProperties()
{
    ClassWithFlagsAccessAsInteger object;
    const QMetaObject *mobj = object.metaObject();
    // The property's meta-type is the Flags type, while the class stores the value as a uint, as
    // flagsValue() shows after the write.
    const QMetaProperty property = mobj->property(mobj->indexOfProperty("flagsValue"));
    QVERIFY(property.isValid());
    QCOMPARE(property.metaType(), QMetaType::fromType<ClassWithFlagsAccessAsInteger::Flags>());
    QVERIFY(property.isFlagType());

    // The initial value reads as 0.
    QCOMPARE(property.read(&object), QVariant(0));
    property.write(&object, QVariant::fromValue(ClassWithFlagsAccessAsInteger::F2));
    QCOMPARE(object.flagsValue(), uint(ClassWithFlagsAccessAsInteger::F2));
}

void MetaCompilerSuite::namespaceTypeProperty()
{
    // Registers the type under its qualified name so QVariant can carry it by that name.
    qRegisterMetaType<myNS::Points>("myNS::Points");
    TestClass tst;
    const QByteArray name("points");
    QVariant value = tst.property(name.constData());
    QVERIFY(value.isValid());
    myNS::Points points = qvariant_cast<myNS::Points>(value);
    // The values from the Points constructor, since a new TestClass holds a default-built
    // m_points.
    QCOMPARE(points.p1, 0xBEEF);
    QCOMPARE(points.p2, 0xBABE);

    points.p1 = 0xCAFE;
    points.p2 = 0x1EE7;
    // New values go in through the property system and are read back again, to show both fields
    // were stored.
    QVERIFY(tst.setProperty(name.constData(), QVariant::fromValue(points)));
    const myNS::Points stored = qvariant_cast<myNS::Points>(tst.property(name.constData()));
    QCOMPARE(stored.p1, points.p1);
    QCOMPARE(stored.p2, points.p2);
}

void MetaCompilerSuite::anonymousProperties()
{
    AnonymousPropertyTest1 first;
    // Both classes declare a property with an empty name; setProperty with "" must reach it, as
    // value() shows.
    QVERIFY(first.setProperty("", 17));
    QCOMPARE(first.property(""), QVariant::fromValue(17));
    QCOMPARE(first.value(), 17);
    // The declared property was written: no dynamic one was made.
    QVERIFY(first.dynamicPropertyNames().isEmpty());

    AnonymousPropertyTest2 second;
    QVERIFY(second.setProperty("", 27));
    QCOMPARE(second.property(""), QVariant::fromValue(27));
    QCOMPARE(second.value(), 27);
    QVERIFY(second.dynamicPropertyNames().isEmpty());
}

void MetaCompilerSuite::QTBUG5590_dummyProperty()
{
    // The starting values 85 and 40 come from the class; each write shows up in the matching
    // getter.
    QTBUG5590_PropertyObject object;
    QCOMPARE(object.property("value").toInt(), 85);
    QCOMPARE(object.property("value2").toInt(), 40);
    QVERIFY(object.setProperty("value", 32));
    QCOMPARE(object.value(), 32);
    QVERIFY(object.setProperty("value2", 82));
    QCOMPARE(object.value2(), 82);
}

void MetaCompilerSuite::QTBUG17635_invokableAndProperty()
{
    QTBUG_17635_InvokableAndProperty object;
    QString result;
    // Invokables named like the properties' getters must still be callable through the meta-object
    // with a return value.
    QVERIFY(QMetaObject::invokeMethod(&object, "getEgg", Qt::AutoConnection,
                                      Q_RETURN_ARG(QString, result), Q_ARG(int, 10)));
    QCOMPARE(result, u"Egg"_s);
    QVERIFY(QMetaObject::invokeMethod(&object, "getChicken", Qt::AutoConnection,
                                      Q_RETURN_ARG(QString, result), Q_ARG(int, 10)));
    QCOMPARE(result, u"Chicken"_s);

    const QMetaObject *mobj = object.metaObject();
    QVERIFY(mobj->indexOfProperty("numberOfEggs") != -1);
    QVERIFY(mobj->indexOfProperty("numberOfChickens") != -1);
    // The invokables are plain methods.
    QCOMPARE(mobj->methodCount() - mobj->methodOffset(), 2);
    // A Q_INVOKABLE method is recorded as a plain method, not a slot.
    QCOMPARE(mobj->method(mobj->indexOfMethod("getEgg(int)")).methodType(), QMetaMethod::Method);
}

void MetaCompilerSuite::dudInclude()
{
    // Writing prop1 goes through setProp1 defined above, which stores a copy; x is read back from
    // the stored object.
    TestFwdProperties object;
    FwdClass1 value;
    value.x = 45;
    QVERIFY(object.setProperty("prop1", QVariant::fromValue(value)));
    QCOMPARE(object.prop1->x, 45);
}

void MetaCompilerSuite::requiredProperties()
{
    // A copy of the static meta-object is enough to query its properties.
    const QMetaObject mo = RequiredTest::staticMetaObject;
    QMetaProperty required = mo.property(mo.indexOfProperty("required"));
    QVERIFY(required.isValid());
    QVERIFY(required.isRequired());
    QMetaProperty notRequired = mo.property(mo.indexOfProperty("notRequired"));
    QVERIFY(notRequired.isValid());
    QVERIFY(!notRequired.isRequired());
}

// ---- Enumerations and flags ----

void MetaCompilerSuite::namespacedFlags()
{
    // Bar's flags get Read and Write so they differ from Baz's; the value then moves between the
    // two classes, which name the same flags type inside a namespace.
    Foo::Baz baz;
    Foo::Bar bar;
    bar.setFlags(bar.flags() | Foo::Bar::Read | Foo::Bar::Write);
    QVERIFY(baz.flags() != bar.flags());

    const QVariant v = bar.property("flags");
    QVERIFY(v.isValid());
    QVERIFY(baz.setProperty("flags", v));
    QCOMPARE(baz.flags(), bar.flags());

    // A list of the namespaced flags type also round-trips through a property, both by its getter
    // and by property().
    const QList<Foo::Bar::Flags> l{baz.flags()};
    baz.setProperty("flagsList", QVariant::fromValue(l));
    QCOMPARE(baz.flagsList(), l);
    QCOMPARE(qvariant_cast<QList<Foo::Bar::Flags>>(baz.property("flagsList")), l);
}

void MetaCompilerSuite::cstyleEnums()
{
    const QMetaObject &obj = CStyleEnums::staticMetaObject;
    // Two C-style enums; their keys come in declaration order.
    QCOMPARE(obj.enumeratorCount(), 2);
    QMetaEnum metaEnum = obj.enumerator(0);
    QCOMPARE(metaEnum.name(), "Baz");
    QCOMPARE(metaEnum.keyCount(), 2);
    QCOMPARE(metaEnum.key(0), "Foo");
    QCOMPARE(metaEnum.key(1), "Bar");

    metaEnum = obj.enumerator(1);
    QCOMPARE(metaEnum.name(), "Baz2");
    QCOMPARE(metaEnum.keyCount(), 2);
    QCOMPARE(metaEnum.key(0), "Foo2");
    QCOMPARE(metaEnum.key(1), "Bar2");
}

void MetaCompilerSuite::cxx11Enums_data()
{
    // meta is the meta-object under test; prefix is the first letter of the four keys, e.g. 'A'
    // gives A0 to A3.
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QByteArray>("typeName");
    QTest::addColumn<QByteArray>("enumName");
    QTest::addColumn<char>("prefix");
    QTest::addColumn<bool>("isScoped");
    QTest::addColumn<bool>("isTyped");

    const QMetaObject *meta1 = &CXX11Enums::staticMetaObject;
    const QMetaObject *meta2 = &CXX11Enums2::staticMetaObject;
    const QMetaObject *meta3 = &CXX11Enums3::staticMetaObject;

    struct Row
    {
        const char *typeName;
        const char *enumName;
        char prefix;
        bool isScoped;
        bool isTyped;
        // classes counts how many of the three meta-objects get a row: 3 gives "EnumClass",
        // "EnumClass 2" and "EnumClass 3", 1 gives only the first.
        int classes; // 1 to 3: in CXX11Enums, then also CXX11Enums2, then CXX11Enums3
    };
    // For flags the type name ends in s and the enum name does not, e.g. ClassFlags and ClassFlag;
    // indexOfEnumerator must find the same index by either.
    const Row rows[] = {
        {"EnumClass", "EnumClass", 'A', true, false, 3},
        {"TypedEnum", "TypedEnum", 'B', false, true, 3},
        {"TypedEnumClass", "TypedEnumClass", 'C', true, true, 3},
        {"NormalEnum", "NormalEnum", 'D', false, false, 3},
        {"ClassFlags", "ClassFlag", 'F', true, false, 2},
        {"EnumStruct", "EnumStruct", 'G', true, false, 1},
        {"TypedEnumStruct", "TypedEnumStruct", 'H', true, true, 1},
        {"StructFlags", "StructFlag", 'I', true, false, 1},
    };
    for (const Row &row : rows) {
        const QByteArray typeName(row.typeName);
        const QByteArray enumName(row.enumName);
        QTest::newRow(row.typeName)
            << meta1 << typeName << enumName << row.prefix << row.isScoped << row.isTyped;
        if (row.classes >= 2) {
            QTest::addRow("%s 2", row.typeName)
                << meta2 << typeName << enumName << row.prefix << row.isScoped << row.isTyped;
        }
        if (row.classes >= 3) {
            QTest::addRow("%s 3", row.typeName)
                << meta3 << typeName << enumName << row.prefix << row.isScoped << row.isTyped;
        }
    }
}

void MetaCompilerSuite::cxx11Enums()
{
    QFETCH(const QMetaObject *, meta);
    // Offset 0 means no base class adds enumerators, so every index found below is one of the
    // class's own.
    QCOMPARE(meta->enumeratorOffset(), 0);

    QFETCH(QByteArray, typeName);
    QFETCH(QByteArray, enumName);
    QFETCH(char, prefix);
    QFETCH(bool, isScoped);
    QFETCH(bool, isTyped);

    const int idx = meta->indexOfEnumerator(typeName.constData());
    QVERIFY(idx != -1);
    // Both names must lead to the same index; for plain enums the two names are the same.
    QCOMPARE(meta->indexOfEnumerator(enumName.constData()), idx);

    const QMetaEnum metaEnum = meta->enumerator(idx);
    QCOMPARE(metaEnum.enclosingMetaObject(), meta);
    QVERIFY(metaEnum.isValid());
    QCOMPARE(metaEnum.keyCount(), 4);
    QCOMPARE(QByteArray(metaEnum.name()), typeName);
    QCOMPARE(QByteArray(metaEnum.enumName()), enumName);

    const QMetaType enumType = metaEnum.metaType();
    const bool isUnsigned = enumType.flags().testFlag(QMetaType::IsUnsignedEnumeration);
    if (isTyped) {
        // The typed enums here have char as their underlying type, so their size is 1.
        QCOMPARE(enumType.sizeOf(), qsizetype(sizeof(char)));
        // Plain char follows the target's rules (unsigned on AArch64 Linux).
        QCOMPARE(isUnsigned, std::is_unsigned_v<char>);
    } else if (isScoped) {
        QCOMPARE(enumType.sizeOf(), qsizetype(sizeof(int)));
        QCOMPARE(isUnsigned, false);
    }

    for (int i = 0; i < 4; ++i) {
        const QByteArray v = prefix + QByteArray::number(i);
        // Flag keys are powers of two and plain enum keys count up: with prefix 'F' and i = 2,
        // "F2" maps to 4 and 4 back to "F2"; with prefix 'A', "A2" maps to 2.
        const int value = metaEnum.isFlag() ? (1 << i) : i;
        QCOMPARE(metaEnum.keyToValue(v.constData()), value);
        QCOMPARE(metaEnum.valueToKey(value), v);
    }
    QCOMPARE(metaEnum.isScoped(), isScoped);
}

void MetaCompilerSuite::enumAndFlags64()
{
    // Keys span 0, a value using all 64 bits, and all bits set; every enumerator below must carry
    // these same three keys.
    const QList<std::pair<QByteArray, quint64>> keys = {
        {"Value0", 0},
        {"ValueMixed", Q_UINT64_C(0x1122334455667788)},
        {"ValueMinus1", ~Q_UINT64_C(0)},
    };
    // The enum class has one enumerator and the flags class two, plain and scoped.
    QCOMPARE(QEnum64Object::staticMetaObject.enumeratorCount(), 1);
    QCOMPARE(QFlags64Object::staticMetaObject.enumeratorCount(), 2);

    const QMetaObject &enumObject = QEnum64Object::staticMetaObject;
    QMetaEnum me = enumObject.enumerator(enumObject.indexOfEnumerator("LargeEnum"));
    QVERIFY(!me.isFlag());
    QVERIFY(me.is64Bit());
    QVERIFY(!me.isScoped());
    checkEnum(me, "LargeEnum", keys, QMetaType::fromType<QEnum64Object::LargeEnum>());
    // checkEnum returns normally after a failure, so the failure flag is checked before going on;
    // without it, later checks would add their reports on top of the first failure.
    if (QTest::currentTestFailed())
        return;

    const QMetaObject &flagsObject = QFlags64Object::staticMetaObject;
    me = flagsObject.enumerator(flagsObject.indexOfEnumerator("LargeFlags"));
    QVERIFY(me.isFlag());
    QVERIFY(me.is64Bit());
    QVERIFY(!me.isScoped());
    QCOMPARE(me.enumName(), "LargeFlag");
    checkEnum(me, "LargeFlags", keys, QMetaType::fromType<QFlags64Object::LargeFlags>());
    if (QTest::currentTestFailed())
        return;

    me = flagsObject.enumerator(flagsObject.indexOfEnumerator("ScopedLargeFlags"));
    QVERIFY(me.isFlag());
    QVERIFY(me.is64Bit());
    QVERIFY(me.isScoped());
    QCOMPARE(me.enumName(), "ScopedLargeFlag");
    checkEnum(me, "ScopedLargeFlags", keys, QMetaType::fromType<QFlags64Object::ScopedLargeFlags>());
}

// ---- Member and private properties ----

void MetaCompilerSuite::qprivateproperties()
{
    PrivatePropertyTest test;
    // Each name and value is written and read back; the properties are backed by a private class.
    for (const auto &[name, value] : {std::pair{"foo", 1}, {"bar", 2}, {"plop", 3}, {"baz", 4}}) {
        QVERIFY(test.setProperty(name, value));
        QCOMPARE(test.property(name), QVariant::fromValue(value));
    }

    // zap must also be bindable, both as a meta-property and through an actual object.
    const QMetaProperty zap = test.metaObject()->property(test.metaObject()->indexOfProperty("zap"));
    QVERIFY(zap.isValid());
    QVERIFY(zap.isBindable());
    QVERIFY(zap.bindable(&test).isBindable());
}

void MetaCompilerSuite::memberProperties_data()
{
    // object 0 means this suite and 1 the PrivatePropertyTest; signal is the notify signal's
    // signature, or empty for none; write() must return expectedWriteResult, and reading
    // afterwards must give expectedReadResult.
    QTest::addColumn<int>("object");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("writeValue");
    QTest::addColumn<bool>("expectedWriteResult");
    QTest::addColumn<QString>("expectedReadResult");

    // Made here, not in the test function, so one object serves every row with object 1; the suite
    // is its parent and deletes it.
    privatePropertyObject = new PrivatePropertyTest(this);

    // Rows run in order and share storage: each NOTIFY row writes a new value.
    QTest::newRow("MEMBER property")
        << 0 << u"member1"_s << QString() << u"abc"_s << true << u"abc"_s;
    QTest::newRow("MEMBER property with READ function")
        << 0 << u"member2"_s << QString() << u"def"_s << true << u"def"_s;
    QTest::newRow("MEMBER property with WRITE function")
        << 0 << u"member3"_s << QString() << u"ghi"_s << true << u"ghi"_s;
    QTest::newRow("MEMBER property with NOTIFY")
        << 0 << u"member4"_s << u"member4Changed()"_s << u"lmn"_s << true << u"lmn"_s;
    QTest::newRow("MEMBER property with NOTIFY(value)")
        << 0 << u"member5"_s << u"member5Changed(const QString&)"_s << u"opq"_s << true << u"opq"_s;
    // A CONSTANT property refuses the write, returning false, and keeps its initial text.
    QTest::newRow("MEMBER property with CONSTANT")
        << 0 << u"member6"_s << QString() << u"test"_s << false << u"const"_s;
    QTest::newRow("private MEMBER property")
        << 1 << u"blub"_s << QString() << u"abc"_s << true << u"abc"_s;
    QTest::newRow("private MEMBER property with READ function")
        << 1 << u"blub2"_s << QString() << u"def"_s << true << u"def"_s;
    QTest::newRow("private MEMBER property with WRITE function")
        << 1 << u"blub3"_s << QString() << u"ghi"_s << true << u"ghi"_s;
    QTest::newRow("private MEMBER property with NOTIFY")
        << 1 << u"blub4"_s << u"blub4Changed()"_s << u"jkl"_s << true << u"jkl"_s;
    QTest::newRow("private MEMBER property with NOTIFY(value)")
        << 1 << u"blub5"_s << u"blub5Changed(const QString&)"_s << u"mno"_s << true << u"mno"_s;
    QTest::newRow("private MEMBER property with CONSTANT")
        << 1 << u"blub6"_s << QString() << u"test"_s << false << u"const"_s;
    QTest::newRow("sub1") << 0 << u"sub1"_s << QString() << u"helloSub1"_s << true << u"helloSub1"_s;
    QTest::newRow("sub2") << 0 << u"sub2"_s << QString() << u"helloSub2"_s << true << u"helloSub2"_s;
}

void MetaCompilerSuite::memberProperties()
{
    QFETCH(int, object);
    QFETCH(QString, property);
    QFETCH(QString, signal);
    QFETCH(QString, writeValue);
    QFETCH(bool, expectedWriteResult);
    QFETCH(QString, expectedReadResult);

    // Rows with 0 use this suite's own properties.
    QObject *pObj = object == 0 ? static_cast<QObject *>(this) : privatePropertyObject;
    QVERIFY(pObj);

    // Prefixing "2" gives the string that the SIGNAL macro produces, e.g. "2member4Changed()".
    // With no signal an invalid spy is made, and its warning is declared expected so it does not
    // fail the row.
    if (!signal.isEmpty())
        signal = u"2%1"_s.arg(signal);
    else
        QTest::ignoreMessage(QtWarningMsg, "QSignalSpy: Not a valid signal, use the SIGNAL macro");
    QSignalSpy notifySpy(pObj, signal.toLatin1().constData());

    const int index = pObj->metaObject()->indexOfProperty(property.toLatin1().constData());
    QVERIFY(index != -1);
    const QMetaProperty prop = pObj->metaObject()->property(index);

    // The value is passed as a QString; e.g. member1 gets "abc" and reads back "abc".
    QCOMPARE(prop.write(pObj, writeValue), expectedWriteResult);
    QCOMPARE(prop.read(pObj).toString(), expectedReadResult);

    if (!signal.isEmpty()) {
        QCOMPARE(notifySpy.size(), 1);
        // member5Changed carries the new value, so its one argument must equal what was read;
        // member4Changed carries none.
        if (!prop.notifySignal().parameterNames().isEmpty()) {
            const QList<QVariant> arguments = notifySpy.takeFirst();
            QCOMPARE(arguments.size(), 1);
            QCOMPARE(arguments.at(0).toString(), expectedReadResult);
        }
        // Cleared so the second write's count starts from zero.
        notifySpy.clear();
        // Writing the value the property already holds emits nothing.
        QCOMPARE(prop.write(pObj, writeValue), expectedWriteResult);
        QCOMPARE(notifySpy.size(), 0);
    }
}

void MetaCompilerSuite::memberProperties2()
{
    ClassWithOneMember obj;
    // The class gives the member its starting value; the write must go straight to the public
    // field.
    QCOMPARE(obj.property("member").toInt(), 442);
    QVERIFY(obj.setProperty("member", 6666));
    QCOMPARE(obj.member, 6666);
}

// ---- Bindable properties ----

void MetaCompilerSuite::qpropertyMembers()
{
    const QMetaObject *mo = &ClassWithQPropertyMembers::staticMetaObject;
    // Two properties beyond the base class's; notExposed is not among them.
    QCOMPARE(mo->propertyCount() - mo->superClass()->propertyCount(), 2);
    QCOMPARE(mo->indexOfProperty("notExposed"), -1);

    const QMetaProperty prop = mo->property(mo->indexOfProperty("publicProperty"));
    QVERIFY(prop.isValid());
    const QMetaProperty privateExposed =
        mo->property(mo->indexOfProperty("privateExposedProperty"));
    QVERIFY(privateExposed.isValid());
    // privateExposedProperty is listed but is neither bindable nor tied to a notify signal.
    QVERIFY(!privateExposed.isBindable());
    QVERIFY(!privateExposed.hasNotifySignal());

    ClassWithQPropertyMembers instance;
    // Writing by meta-property reaches the QProperty member directly.
    prop.write(&instance, 42);
    QCOMPARE(instance.publicProperty.value(), 42);

    QSignalSpy publicPropertySpy(&instance, SIGNAL(publicPropertyChanged()));
    instance.publicProperty.setValue(100);
    QCOMPARE(prop.read(&instance).toInt(), 100);
    QCOMPARE(publicPropertySpy.size(), 1);
    // The same value again notifies nobody.
    instance.publicProperty.setValue(100);
    QCOMPARE(publicPropertySpy.size(), 1);

    QCOMPARE(prop.metaType(), QMetaType(QMetaType::Int));
    QVERIFY(prop.notifySignal().isValid());
}

void MetaCompilerSuite::observerMetaCall()
{
    const QMetaObject *mo = &ClassWithQPropertyMembers::staticMetaObject;
    const QMetaProperty prop = mo->property(mo->indexOfProperty("publicProperty"));
    QVERIFY(prop.isValid());

    ClassWithQPropertyMembers instance;
    int observerCallCount = 0;
    // bindable() reaches the QProperty behind the meta-property; the handler must stay alive for
    // its callbacks, which is why it is kept in a named const.
    QUntypedBindable bindable = prop.bindable(&instance);
    QVERIFY(bindable.isBindable());
    const QPropertyChangeHandler handler =
        bindable.onValueChanged([&observerCallCount]() { ++observerCallCount; });

    QCOMPARE(observerCallCount, 0);
    // Each change of value calls the handler once: 100 and then 101 give counts 1 and 2.
    instance.publicProperty.setValue(100);
    QCOMPARE(observerCallCount, 1);
    instance.publicProperty.setValue(101);
    QCOMPARE(observerCallCount, 2);
}

void MetaCompilerSuite::setQPRopertyBinding()
{
    const QMetaObject *mo = &ClassWithQPropertyMembers::staticMetaObject;
    const QMetaProperty prop = mo->property(mo->indexOfProperty("publicProperty"));
    QVERIFY(prop.isValid());

    ClassWithQPropertyMembers instance;
    bool bindingCalled = false;
    // A binding built outside the object; QT_PROPERTY_DEFAULT_BINDING_LOCATION records where it
    // was made.
    const QPropertyBinding<int> binding(
        [&bindingCalled]() {
            bindingCalled = true;
            return 42;
        },
        QT_PROPERTY_DEFAULT_BINDING_LOCATION);
    QUntypedBindable bindable = prop.bindable(&instance);
    QVERIFY(bindable.isBindable());
    // Setting the binding through the untyped bindable lets the property take the binding's value,
    // 42.
    bindable.setBinding(binding);
    QCOMPARE(instance.publicProperty.value(), 42);
    QVERIFY(bindingCalled);
}

void MetaCompilerSuite::privateQPropertyShim()
{
    // A class whose property is kept in a private part behind a shim; it still notifies and can be
    // bound.
    ClassWithPrivateQPropertyShim testObject;
    const QMetaObject *mo = &ClassWithPrivateQPropertyShim::staticMetaObject;
    const QMetaProperty prop = mo->property(mo->indexOfProperty("testProperty"));
    QVERIFY(prop.isValid());
    QVERIFY(prop.notifySignal().isValid());

    QSignalSpy changeSpy(&testObject, &ClassWithPrivateQPropertyShim::testPropertyChanged);
    testObject.setTestProperty(42);
    QCOMPARE(testObject.property("testProperty").toInt(), 42);
    QCOMPARE(changeSpy.size(), 1);

    QVERIFY(!testObject.bindableTestProperty().hasBinding());
    // A binding replaces the stored value, so reading gives 100.
    testObject.bindableTestProperty().setBinding([]() { return 100; });
    QCOMPARE(testObject.testProperty(), 100);
    QVERIFY(testObject.bindableTestProperty().hasBinding());

    // A plain set removes the binding: the value becomes 400 and hasBinding turns false.
    testObject.setTestProperty(400);
    QVERIFY(!testObject.bindableTestProperty().hasBinding());
    QCOMPARE(testObject.testProperty(), 400);

    testObject.setTestProperty2(42);
    // testProperty2 is stored in the private part, reached as priv.
    QCOMPARE(testObject.priv.testProperty2.value(), 42);
}

// Runs on BindableOnly and BindableAndNotifyable: each has a score property starting at 4, which
// is changed through the bindable, setProperty and QMetaProperty::write, and read back by each
// route.
template <typename T>
static void checkReadWriteThroughBindable()
{
    // Both classes run these same lines: say whose check failed.
    auto reportClass = qScopeGuard([] {
        qCritical("Failed on the bindable property of %s", T::staticMetaObject.className());
    });
    T o;
    QCOMPARE(o.scoreBindable().value(), 4);
    QCOMPARE(o.property("score").toInt(), 4);
    o.scoreBindable().setValue(5);
    QCOMPARE(o.scoreBindable().value(), 5);
    QCOMPARE(o.property("score").toInt(), 5);

    const QMetaObject *mo = o.metaObject();
    const int i = mo->indexOfProperty("score");
    // Index 0 is objectName from QObject, so the class's own property has a larger index.
    QVERIFY(i > 0);
    const QMetaProperty p = mo->property(i);
    QCOMPARE(p.name(), "score");
    QVERIFY(p.isValid());
    QVERIFY(p.isWritable());
    QCOMPARE(p.read(&o), QVariant(5));

    QVERIFY(o.setProperty("score", 6));
    QCOMPARE(o.property("score").toInt(), 6);
    QVERIFY(p.write(&o, 7));
    QCOMPARE(p.read(&o), QVariant(7));
    reportClass.dismiss();
}

void MetaCompilerSuite::readWriteThroughBindable()
{
    // The second class runs only after the first passes, so a failure is reported once.
    checkReadWriteThroughBindable<BindableOnly>();
    if (QTest::currentTestFailed())
        return;
    checkReadWriteThroughBindable<BindableAndNotifyable>();
}

// ---- Automatic meta-type registration ----

// The ids the generated code must have registered for one set of type-supplying
// classes, in the order of AutoRegistrationObject's properties (after
// objectName) and of its one-parameter slots.
template <typename Custom, typename NamespacedQObject, typename NamespacedNonQObject>
static QList<int> expectedRegisteredIds()
{
    // QObjectStar is the id of QObject*; Custom::Number and the pointer typedef show that the tool
    // also registers types it reaches through nested names and aliases.
    return {
        QMetaType::QObjectStar,
        qMetaTypeId<Custom *>(),
        qMetaTypeId<QSharedPointer<Custom>>(),
        qMetaTypeId<QWeakPointer<Custom>>(),
        qMetaTypeId<QPointer<Custom>>(),
        qMetaTypeId<QList<int>>(),
        QMetaType::QVariantList,
        qMetaTypeId<QList<Custom *>>(),
        qMetaTypeId<QList<QList<int>>>(),
        qMetaTypeId<QList<QList<Custom *>>>(),
        qMetaTypeId<typename Custom::Number>(),
        qMetaTypeId<Custom *>(), // through the pointer typedef
        qMetaTypeId<NamespacedQObject *>(),
        qMetaTypeId<NamespacedNonQObject>(),
    };
}

void MetaCompilerSuite::autoPropertyMetaTypeRegistration()
{
    AutoRegistrationObject aro;
    const QMetaObject *metaObject = aro.metaObject();
    // objectName plus the 14 types of expectedRegisteredIds.
    static constexpr int propertyCount = 15;
    QList<int> propertyMetaTypeIds;
    propertyMetaTypeIds.reserve(propertyCount);
    QCOMPARE(metaObject->propertyCount(), propertyCount);

    // The loop starts at property 0, objectName, so the expected list begins with QString.
    for (int i = 0; i < metaObject->propertyCount(); ++i) {
        const QMetaProperty prop = metaObject->property(i);
        propertyMetaTypeIds.append(prop.userType());
        // Reading a property must give a valid variant, which needs its type registered.
        QVERIFY2(prop.read(&aro).isValid(), prop.name());
    }

    const QList<int> expected = QList<int>{QMetaType::QString}
        + expectedRegisteredIds<CustomQObject, SomeNamespace::NamespacedQObject,
                                SomeNamespace::NamespacedNonQObject>();
    QCOMPARE(propertyMetaTypeIds, expected);
}

void MetaCompilerSuite::autoMethodArgumentMetaTypeRegistration()
{
    AutoRegistrationObject aro;
    const QMetaObject *metaObject = aro.metaObject();

    // Skips the class's signals, which come first among its own methods, to reach the first slot.
    int i = metaObject->methodOffset();
    while (metaObject->method(i).methodType() == QMetaMethod::Signal)
        ++i;

    QList<int> methodArgMetaTypeIds;
    // Appends every parameter type id of a method in order, e.g. two ids for bu1.
    const auto collect = [&](const QMetaMethod &method, QList<int> &ids) {
        for (int p = 0; p < method.parameterCount(); ++p)
            ids.append(method.parameterType(p));
    };

    // One step per one-parameter slot: record its parameter types and invoke it
    // with a default value of the type.
#define INVOKE_WITH_DEFAULT(...)                                                                \
    do {                                                                                        \
        const QMetaMethod method = metaObject->method(i++);                                     \
        collect(method, methodArgMetaTypeIds);                                                  \
        QVERIFY2(method.invoke(&aro, Qt::AutoConnection,                                        \
                               Q_ARG(__VA_ARGS__, DefaultConstructor<__VA_ARGS__>::construct())), \
                 method.methodSignature().constData());                                         \
    } while (false)

    // Fourteen slots in the order of expectedRegisteredIds; i just advances, so these calls must
    // follow the class's slot order.
    INVOKE_WITH_DEFAULT(QObject *);
    INVOKE_WITH_DEFAULT(CustomQObject2 *);
    INVOKE_WITH_DEFAULT(QSharedPointer<CustomQObject2>);
    INVOKE_WITH_DEFAULT(QWeakPointer<CustomQObject2>);
    INVOKE_WITH_DEFAULT(QPointer<CustomQObject2>);
    INVOKE_WITH_DEFAULT(QList<int>);
    INVOKE_WITH_DEFAULT(QList<QVariant>);
    INVOKE_WITH_DEFAULT(QList<CustomQObject2 *>);
    INVOKE_WITH_DEFAULT(QList<QList<int>>);
    INVOKE_WITH_DEFAULT(QList<QList<CustomQObject2 *>>);
    INVOKE_WITH_DEFAULT(CustomQObject2::Number);
    INVOKE_WITH_DEFAULT(CustomQObject2Star);
    INVOKE_WITH_DEFAULT(SomeNamespace2::NamespacedQObject2 *);
    INVOKE_WITH_DEFAULT(SomeNamespace2::NamespacedNonQObject2);
#undef INVOKE_WITH_DEFAULT

    const QList<int> expectedOneParameter =
        expectedRegisteredIds<CustomQObject2, SomeNamespace2::NamespacedQObject2,
                              SomeNamespace2::NamespacedNonQObject2>();
    QCOMPARE(methodArgMetaTypeIds, expectedOneParameter);

    QList<int> methodMultiArgMetaTypeIds;
    // One step per multi-parameter slot: the next method must carry the name,
    // its parameter types are recorded, and it takes the arguments.
#define INVOKE_NEXT(slotName, ...)                                                              \
    do {                                                                                        \
        const QMetaMethod method = metaObject->method(i++);                                     \
        QCOMPARE(method.name(), QByteArray(slotName));                                          \
        collect(method, methodMultiArgMetaTypeIds);                                             \
        QVERIFY(method.invoke(&aro, Qt::AutoConnection, __VA_ARGS__));                          \
    } while (false)

    // Each multi-parameter slot is checked by name and then invoked with fresh objects; the ids
    // are collected in parameter order, 15 in all.
    INVOKE_NEXT("bu1", Q_ARG(int, 42), Q_ARG(CustomObject3, CustomObject3()));
    INVOKE_NEXT("bu2", Q_ARG(CustomObject4, CustomObject4()), Q_ARG(int, 42));
    INVOKE_NEXT("bu3", Q_ARG(CustomObject5, CustomObject5()), Q_ARG(CustomObject6, CustomObject6()));
    INVOKE_NEXT("bu4", Q_ARG(CustomObject7, CustomObject7()), Q_ARG(int, 42),
                Q_ARG(CustomObject8, CustomObject8()));
    INVOKE_NEXT("bu5", Q_ARG(int, 42), Q_ARG(CustomObject9, CustomObject9()),
                Q_ARG(CustomObject10, CustomObject10()));
    INVOKE_NEXT("bu6", Q_ARG(int, 42), Q_ARG(CustomObject11, CustomObject11()), Q_ARG(int, 42));
#undef INVOKE_NEXT

    const QList<int> expectedMultiParameter{
        QMetaType::Int,                 qMetaTypeId<CustomObject3>(),
        qMetaTypeId<CustomObject4>(),   QMetaType::Int,
        qMetaTypeId<CustomObject5>(),   qMetaTypeId<CustomObject6>(),
        qMetaTypeId<CustomObject7>(),   QMetaType::Int,
        qMetaTypeId<CustomObject8>(),   QMetaType::Int,
        qMetaTypeId<CustomObject9>(),   qMetaTypeId<CustomObject10>(),
        QMetaType::Int,                 qMetaTypeId<CustomObject11>(),
        QMetaType::Int,
    };
    QCOMPARE(methodMultiArgMetaTypeIds, expectedMultiParameter);
}

void MetaCompilerSuite::autoSignalSpyMetaTypeRegistration()
{
    AutoRegistrationObject aro;
    const QMetaObject *metaObject = aro.metaObject();
    // normalizedSignature puts the text in the form indexOfSignal expects.
    const int index = metaObject->indexOfSignal(
        QMetaObject::normalizedSignature("someSignal(CustomObject12)").constData());
    QVERIFY(index > 0);

    // Before the spy, the name CustomObject12 is unknown to the meta-type system; making a spy on
    // the signal registers it, and the id then equals qMetaTypeId's.
    QCOMPARE(QMetaType::fromName("CustomObject12").id(), int(QMetaType::UnknownType));
    QSignalSpy spy(&aro, SIGNAL(someSignal(CustomObject12)));
    QVERIFY(QMetaType::fromName("CustomObject12").id() != int(QMetaType::UnknownType));
    QCOMPARE(QMetaType::fromName("CustomObject12").id(), qMetaTypeId<CustomObject12>());
}

// ---- Namespace meta-objects ----

void MetaCompilerSuite::testQNamespace()
{
    // Five enumerators in declaration order, three enums then two flags; checkEnum names the one
    // that fails.
    QCOMPARE(TestQNamespace::staticMetaObject.enumeratorCount(), 5);
    checkEnum(TestQNamespace::staticMetaObject.enumerator(0), "TestEnum1",
              {{"Key1", 11}, {"Key2", 12}}, QMetaType::fromType<TestQNamespace::TestEnum1>());
    checkEnum(TestQNamespace::staticMetaObject.enumerator(1), "TestEnum2",
              {{"Key1", 17}, {"Key2", 18}}, QMetaType::fromType<TestQNamespace::TestEnum2>());
    checkEnum(TestQNamespace::staticMetaObject.enumerator(2), "TestEnum3",
              {{"Key1", 23}, {"Key2", 24}}, QMetaType::fromType<TestQNamespace::TestEnum3>());
    // Any is the union of the two flags: 1 | 2 = 3 here, and 4 | 8 = 12 in TestFlag2.
    checkEnum(TestQNamespace::staticMetaObject.enumerator(3), "TestFlag1",
              {{"None", 0}, {"Flag1", 1}, {"Flag2", 2}, {"Any", 3}},
              QMetaType::fromType<TestQNamespace::TestFlag1>());
    checkEnum(TestQNamespace::staticMetaObject.enumerator(4), "TestFlag2",
              {{"None", 0}, {"Flag1", 4}, {"Flag2", 8}, {"Any", 12}},
              QMetaType::fromType<TestQNamespace::TestFlag2>());

    // The gadget inside the namespace has its own three enums.
    const QMetaObject &gadget = TestQNamespace::TestGadget::staticMetaObject;
    QCOMPARE(gadget.enumeratorCount(), 3);
    checkEnum(gadget.enumerator(0), "TestGEnum1", {{"Key1", 13}, {"Key2", 14}},
              QMetaType::fromType<TestQNamespace::TestGadget::TestGEnum1>());
    checkEnum(gadget.enumerator(1), "TestGEnum2", {{"Key1", 23}, {"Key2", 24}},
              QMetaType::fromType<TestQNamespace::TestGadget::TestGEnum2>());
    checkEnum(gadget.enumerator(2), "TestGEnum3", {{"Key1", 33}, {"Key2", 34}},
              QMetaType::fromType<TestQNamespace::TestGadget::TestGEnum3>());

    const QMetaObject &exported = TestQNamespace::TestGadgetExport::staticMetaObject;
    QCOMPARE(exported.enumeratorCount(), 3);
    checkEnum(exported.enumerator(0), "TestGeEnum1", {{"Key1", 20}, {"Key2", 21}},
              QMetaType::fromType<TestQNamespace::TestGadgetExport::TestGeEnum1>());
    checkEnum(exported.enumerator(1), "TestGeEnum2", {{"Key1", 23}, {"Key2", 24}},
              QMetaType::fromType<TestQNamespace::TestGadgetExport::TestGeEnum2>());
    checkEnum(exported.enumerator(2), "TestGeEnum3", {{"Key1", 26}, {"Key2", 27}},
              QMetaType::fromType<TestQNamespace::TestGadgetExport::TestGeEnum3>());

    const QMetaEnum meta = TestQNamespace::staticMetaObject.enumerator(
        TestQNamespace::staticMetaObject.indexOfEnumerator("TestEnum1"));
    QVERIFY(meta.isValid());
    QCOMPARE(meta.name(), "TestEnum1");
    QCOMPARE(meta.enclosingMetaObject(), &TestQNamespace::staticMetaObject);
    QCOMPARE(meta.keyCount(), 2);

    // Another namespace meta-object with one enum, keys 0 and 1.
    QCOMPARE(TestExportNamespace::staticMetaObject.enumeratorCount(), 1);
    checkEnum(TestExportNamespace::staticMetaObject.enumerator(0), "MyEnum",
              {{"Key1", 0}, {"Key2", 1}}, QMetaType::fromType<TestExportNamespace::MyEnum>());

    QCOMPARE(FooNamespace::staticMetaObject.enumeratorCount(), 1);
    // Each nested namespace has its own meta-object with its own enumerators.
    QCOMPARE(FooNamespace::FooNestedNamespace::staticMetaObject.enumeratorCount(), 2);
    QCOMPARE(FooNamespace::FooNestedNamespace::FooMoreNestedNamespace::staticMetaObject
                 .enumeratorCount(),
             1);

    EnumFromNamespaceClass obj;
    const QVariant prop = obj.property("prop");
    // The property's type is the namespaced enum's meta-type, and its value Key2.
    QCOMPARE(prop.userType(), QMetaType::fromType<FooNamespace::Enum1>().id());
    QCOMPARE(prop.toInt(), int(FooNamespace::Enum1::Key2));
}

void MetaCompilerSuite::testNestedQNamespace()
{
    // An enum with the same name as its namespace.
    const QMetaObject &sameName = TestSameEnumNamespace::staticMetaObject;
    QCOMPARE(sameName.enumeratorCount(), 1);
    checkEnum(sameName.enumerator(0), "TestSameEnumNamespace", {{"Key1", 1}, {"Key2", 2}},
              QMetaType::fromType<TestSameEnumNamespace::TestSameEnumNamespace>());
    const QMetaEnum meta1 = sameName.enumerator(sameName.indexOfEnumerator("TestSameEnumNamespace"));
    QVERIFY(meta1.isValid());
    QCOMPARE(meta1.name(), "TestSameEnumNamespace");
    QCOMPARE(meta1.enclosingMetaObject(), &TestSameEnumNamespace::staticMetaObject);
    QCOMPARE(meta1.keyCount(), 2);

    // The same case one level down: enum a inside namespace a.
    const QMetaObject &nested = TestNestedSameEnumNamespace::a::staticMetaObject;
    QCOMPARE(nested.enumeratorCount(), 1);
    checkEnum(nested.enumerator(0), "a", {{"Key11", 11}, {"Key12", 12}},
              QMetaType::fromType<TestNestedSameEnumNamespace::a::a>());
    const QMetaEnum meta2 = nested.enumerator(nested.indexOfEnumerator("a"));
    QVERIFY(meta2.isValid());
    QCOMPARE(meta2.name(), "a");
    QCOMPARE(meta2.enclosingMetaObject(), &TestNestedSameEnumNamespace::a::staticMetaObject);
    QCOMPARE(meta2.keyCount(), 2);
}

void MetaCompilerSuite::cxx17Namespaces()
{
    namespace D = CXX17Namespace::A::B::C::D;
    // A namespace declared in the C++17 nested form keeps its full name in its meta-object.
    QCOMPARE(D::staticMetaObject.className(), "CXX17Namespace::A::B::C::D");
    QCOMPARE(D::staticMetaObject.enumeratorCount(), 1);
    QCOMPARE(D::staticMetaObject.enumerator(0).name(), "NamEn");
    const QMetaEnum namEn = QMetaEnum::fromType<D::NamEn>();
    QCOMPARE(namEn.name(), "NamEn");
    QCOMPARE(namEn.keyCount(), 1);
    QCOMPARE(namEn.value(0), 4);
    QCOMPARE(namEn.value64(0), std::optional<quint64>(4));

    QCOMPARE(D::ClassInNamespace::staticMetaObject.className(),
             "CXX17Namespace::A::B::C::D::ClassInNamespace");
    QCOMPARE(D::ClassInNamespace::staticMetaObject.enumeratorCount(), 1);
    QCOMPARE(D::ClassInNamespace::staticMetaObject.enumerator(0).name(), "GadEn");
    const QMetaEnum gadEn = QMetaEnum::fromType<D::ClassInNamespace::GadEn>();
    QCOMPARE(gadEn.name(), "GadEn");
    QCOMPARE(gadEn.keyCount(), 1);
    QCOMPARE(gadEn.value(0), 3);
    QCOMPARE(gadEn.value64(0), std::optional<quint64>(3));
}

// ---- Attributes and enumerations of other classes ----

void MetaCompilerSuite::cxxAttributes()
{
    const QMetaObject &so = CppAttribute::staticMetaObject;
    QCOMPARE(so.className(), "CppAttribute");
    QCOMPARE(so.enumeratorCount(), 0);

    // Bare names never match a recorded signature; the full signatures show
    // that every attributed member was recorded, in declaration order.
    QVERIFY(so.indexOfSignal("deprecatedSignal") != 1);
    // The signal comes first, right at the method offset, and the slots follow in declaration
    // order, so the loop expects offset + 1, + 2 and so on.
    QCOMPARE(so.indexOfSignal("deprecatedSignal()"), so.methodOffset());
    const char *const slotNames[] = {
        "deprecatedSlot",           "deprecatedSlot2",
        "deprecatedReason",         "deprecatedReasonWithLBRACK",
        "deprecatedReasonWith2LBRACK", "deprecatedReasonWithRBRACK",
        "deprecatedReasonWith2RBRACK", "slotWithArguments",
        "noreturnSlot",             "noreturnSlot2",
        "returnInt",                "noreturnDeprecatedSlot",
        "noreturnSlot3",
    };
    int expectedIndex = so.methodOffset() + 1;
    for (const char *name : slotNames) {
        QVERIFY2(so.indexOfSlot(name) != 1, name);
        // Only slotWithArguments takes a parameter, an int; the others take none.
        const QByteArray signature =
            name + QByteArray(qstrcmp(name, "slotWithArguments") == 0 ? "(int)" : "()");
        QCOMPARE(so.indexOfSlot(signature.constData()), expectedIndex++);
    }
    // One signal and thirteen slots.
    QCOMPARE(so.methodCount() - so.methodOffset(), 14);

    const QMetaObject &ns = TestQNamespaceDeprecated::staticMetaObject;
    QCOMPARE(ns.enumeratorCount(), 2);
    // Keys marked deprecated stay in the enum: seven keys.
    checkEnum(ns.enumerator(0), "TestEnum1",
              {{"Key1", 11}, {"Key2", 12}, {"Key3", 13}, {"Key4", 14}, {"Key5", 15}, {"Key6", 16},
               {"Key7", 17}},
              QMetaType::fromType<TestQNamespaceDeprecated::TestEnum1>());
    // Flag3 and Any share the value 3 but stay separate keys.
    checkEnum(ns.enumerator(1), "TestFlag1",
              {{"None", 0}, {"Flag1", 1}, {"Flag2", 2}, {"Flag3", 3}, {"Any", 3}},
              QMetaType::fromType<TestQNamespaceDeprecated::TestFlag1>());

    const QMetaObject &gadget = TestQNamespaceDeprecated::TestGadget::staticMetaObject;
    QCOMPARE(gadget.enumeratorCount(), 1);
    checkEnum(gadget.enumerator(0), "TestGEnum1", {{"Key1", 13}, {"Key2", 14}, {"Key3", 15}},
              QMetaType::fromType<TestQNamespaceDeprecated::TestGadget::TestGEnum1>());

    const QMetaEnum meta = ns.enumerator(ns.indexOfEnumerator("TestEnum1"));
    QVERIFY(meta.isValid());
    QCOMPARE(meta.name(), "TestEnum1");
    QCOMPARE(meta.enclosingMetaObject(), &TestQNamespaceDeprecated::staticMetaObject);
    QCOMPARE(meta.keyCount(), 7);
}

void MetaCompilerSuite::testExtraDataForEnum()
{
    const QMetaObject *mobjSource = &EnumSourceClass::staticMetaObject;
    QCOMPARE(mobjSource->enumeratorCount(), 1);
    QCOMPARE(QByteArray(mobjSource->enumerator(0).name()), QByteArray("TestEnum"));

    const QMetaObject *mobjUser = &EnumUserClass::staticMetaObject;
    QCOMPARE(mobjUser->enumeratorCount(), 0);

    // relatedMetaObjects is a null-terminated array; EnumUserClass must list EnumSourceClass first
    // and nothing after it.
    const auto *objects = mobjUser->d.relatedMetaObjects;
    QVERIFY(objects);
    QCOMPARE(objects[0], mobjSource);
    QVERIFY(!objects[1]);
}

void MetaCompilerSuite::writeEnumFromUnrelatedClass()
{
    TestClassReferencingUnrelatedEnum obj;
    const QString enumValueAsString(u"UnrelatedValue"_s);
    // A string is turned into the enum value by its key name, found in the other class's
    // meta-object.
    obj.setProperty("enumProperty", enumValueAsString);
    QCOMPARE(int(obj.enumProperty()), int(UnrelatedClass::UnrelatedValue));
}

void MetaCompilerSuite::tokenStartingWithNumber()
{
    const QMetaObject &mo = TokenStartingWithNumber::staticMetaObject;
    const QMetaEnum metaEnum = mo.enumerator(mo.indexOfEnumerator("FooItems"));
    QVERIFY(metaEnum.isValid());
    QCOMPARE(metaEnum.keyCount(), 3);
    // Index 1 must hold the whole name FOO123_EXAMPLE as one key.
    QCOMPARE(metaEnum.key(1), "FOO123_EXAMPLE");
}

// ---- Namespaced, anonymous and struct classes ----

void MetaCompilerSuite::dontStripNamespaces()
{
    Sender sender;
    Receiver receiver;
    // Overloads with types of the same name in different namespaces; the connections keep the
    // namespace, so each signal reaches only its own slot.
    connect(&sender, SIGNAL(send(const String::Type &)), &receiver,
            SLOT(receive(const String::Type &)));
    connect(&sender, SIGNAL(send(const Int::Type &)), &receiver, SLOT(receive(const Int::Type &)));

    // The String emission raises only the string counter, and the Int emission after it only the
    // int counter.
    emit sender.send(String::Type(u"Hello"_s));
    QCOMPARE(receiver.stringCallCount, 1);
    QCOMPARE(receiver.intCallCount, 0);
    emit sender.send(Int::Type(42));
    QCOMPARE(receiver.stringCallCount, 1);
    QCOMPARE(receiver.intCallCount, 1);
}

void MetaCompilerSuite::hasIncludeSupport()
{
    const QMetaObject &mo = HasIncludeTest::staticMetaObject;
    QVERIFY(mo.className());
    // Each slot is present only if the header's conditions held.
    QVERIFY(mo.indexOfMethod("couldFindVector()") != -1);
    QVERIFY(mo.indexOfMethod("couldFindLocal()") != -1);
}

void MetaCompilerSuite::structQObject()
{
    StructQObject o;
    QCOMPARE(QByteArray(o.metaObject()->className()), QByteArray("StructQObject"));
}

void MetaCompilerSuite::unnamedNamespaceObjectsAndGadgets()
{
    GadgetInUnnamedNS gadget(21, 42);
    QCOMPARE(gadget.x(), 21);
    QCOMPARE(gadget.y(), 42);
    const QMetaObject &mo = GadgetInUnnamedNS::staticMetaObject;
    // writeOnGadget takes the gadget's address; property 0 is x and property 1 is y.
    QVERIFY(mo.property(0).writeOnGadget(&gadget, 12));
    QVERIFY(mo.property(1).writeOnGadget(&gadget, 24));
    QCOMPARE(gadget.x(), 12);
    QCOMPARE(gadget.y(), 24);

    ObjectInUnnamedNS object;
    QObject *qObject = &object;
    // qobject_cast works through the meta-object of a class with internal linkage.
    QCOMPARE(static_cast<ObjectInUnnamedNS *>(qObject), qobject_cast<ObjectInUnnamedNS *>(qObject));
}

// ---- Related meta-objects and gadget hierarchies ----

void MetaCompilerSuite::testExtraData()
{
    const QMetaObject &testClass = PropertyTestClass::staticMetaObject;
    QCOMPARE(testClass.enumeratorCount(), 1);
    QCOMPARE(QByteArray(testClass.enumerator(0).name()), QByteArray("TestEnum"));

    // foo has the enum of PropertyTestClass; its enumerator is found through that other class's
    // meta-object.
    const QMetaObject &useClass = PropertyUseClass::staticMetaObject;
    const int idx = useClass.indexOfProperty("foo");
    QVERIFY(idx != -1);
    const QMetaProperty prop = useClass.property(idx);
    QVERIFY(prop.isValid());
    QVERIFY(prop.isEnumType());
    QCOMPARE(QByteArray(prop.enumerator().name()), QByteArray("TestEnum"));
}

void MetaCompilerSuite::QTBUG32933_relatedObjectsDontIncludeItself()
{
    const QMetaObject &mo = QTBUG32933_relatedObjectsDontIncludeItself::NS::Obj::staticMetaObject;
    // A class does not list its own meta-object among the related ones, which leaves none here.
    QVERIFY(!mo.d.relatedMetaObjects);
}

// Checks only the first entry; the array must exist.
static void checkFirstRelated(const QMetaObject *testMo, const QMetaObject *relatedMo)
{
    const auto *objects = testMo->d.relatedMetaObjects;
    QVERIFY(objects);
    QCOMPARE(objects[0], relatedMo);
}

void MetaCompilerSuite::relatedMetaObjectsWithinNamespaces()
{
    checkFirstRelated(&QTBUG_2151::B::staticMetaObject, &QTBUG_2151::A::staticMetaObject);
}

void MetaCompilerSuite::relatedMetaObjectsInGadget()
{
    checkFirstRelated(&QTBUG_35657::B::staticMetaObject, &QTBUG_35657::A::staticMetaObject);
}

void MetaCompilerSuite::relatedMetaObjectsNameConflict_data()
{
    using Related = QList<const QMetaObject *>;
    // relatedMetaObjects lists the meta-objects the depending class must refer to; order does not
    // matter.
    QTest::addColumn<const QMetaObject *>("dependingObject");
    QTest::addColumn<Related>("relatedMetaObjects");

    QTest::newRow("N1::dependingObject")
        << &NS1::DependingObject::staticMetaObject
        << Related{&NS1::Gadget::staticMetaObject, &NS1::Object::staticMetaObject};
    QTest::newRow("N2::dependingObject")
        << &NS2::DependingObject::staticMetaObject
        << Related{&NS2::Gadget::staticMetaObject, &NS2::Object::staticMetaObject};
    QTest::newRow("N1::dependingNestedObject")
        << &NS1::DependingNestedObject::staticMetaObject
        << Related{&NS1::Nested::Object::staticMetaObject};
    QTest::newRow("N2::dependingNestedObject")
        << &NS2::DependingNestedObject::staticMetaObject
        << Related{&NS2::Nested::Object::staticMetaObject};
    QTest::newRow("N1::dependingNestedGadget")
        << &NS1::DependingNestedGadget::staticMetaObject
        << Related{&NS1::Nested::Gadget::staticMetaObject};
    QTest::newRow("N2::dependingNestedGadget")
        << &NS2::DependingNestedGadget::staticMetaObject
        << Related{&NS2::Nested::Gadget::staticMetaObject};
}

void MetaCompilerSuite::relatedMetaObjectsNameConflict()
{
    QFETCH(const QMetaObject *, dependingObject);
    QFETCH(QList<const QMetaObject *>, relatedMetaObjects);

    // Collects the null-terminated array into a set, requires each expected entry, and then equal
    // size, so no extra entries are listed.
    QSet<const QMetaObject *> dependency;
    const auto *i = dependingObject->d.relatedMetaObjects;
    QVERIFY(i);
    while (*i) {
        dependency.insert(*i);
        ++i;
    }
    for (const QMetaObject *mo : std::as_const(relatedMetaObjects))
        QVERIFY2(dependency.contains(mo), mo->className());
    QCOMPARE(dependency.size(), relatedMetaObjects.size());
}

void MetaCompilerSuite::gadgetHierarchy()
{
    // A gadget whose parent is not a gadget has no superclass; a gadget derived from one, also
    // through CRTP, has BaseGadget as superclass.
    QCOMPARE(NonGadgetParent::Derived::staticMetaObject.superClass(),
             static_cast<const QMetaObject *>(nullptr));
    QCOMPARE(GrandParentGadget::DerivedGadget::staticMetaObject.superClass(),
             &GrandParentGadget::BaseGadget::staticMetaObject);
    QCOMPARE(GrandParentGadget::CRTPDerivedGadget::staticMetaObject.superClass(),
             &GrandParentGadget::BaseGadget::staticMetaObject);
}

// ---- Class information and string literals ----

void MetaCompilerSuite::classinfoWithEscapes()
{
    const QMetaObject *mobj = &TestClassinfoWithEscapes::staticMetaObject;
    // One method and six class info entries whose names and values use escapes, comment markers,
    // trigraph-like text, newlines and byte escapes; each must survive as written.
    QCOMPARE(mobj->methodCount() - mobj->methodOffset(), 1);
    QCOMPARE(mobj->classInfoCount(), 6);

    QCOMPARE(mobj->classInfo(0).name(), "escaped");
    QCOMPARE(mobj->classInfo(0).value(), "\"bar\"");
    QCOMPARE(mobj->classInfo(1).name(), "\"escaped\"");
    QCOMPARE(mobj->classInfo(1).value(), "foo");
    QCOMPARE(mobj->classInfo(2).name(), "cpp c*/omment");
    QCOMPARE(mobj->classInfo(2).value(), "f/*oo");
    QCOMPARE(mobj->classInfo(3).name(), "endswith\\");
    QCOMPARE(mobj->classInfo(3).value(), "Or?\?/");
    QCOMPARE(mobj->classInfo(4).name(), "newline\n inside\n");
    QCOMPARE(mobj->classInfo(4).value(), "Or \r");
    // Joining two literals keeps \xff and z apart, so the name is two bytes: 0xff, then 'z'.
    QCOMPARE(mobj->classInfo(5).name(), "\xff" "z");
    QCOMPARE(mobj->classInfo(5).value(), "\001" "2");

    QCOMPARE(mobj->method(mobj->methodOffset()).methodSignature(),
             QByteArray("slotWithAReallyLongName(int)"));
}

void MetaCompilerSuite::classinfoFromVaArgs()
{
    const QMetaObject *mobj = &TestClassinfoFromVaArgs::staticMetaObject;
    QCOMPARE(mobj->classInfoCount(), 1);
    QCOMPARE(mobj->classInfo(0).name(), "classinfo_va_args");
    // The value comes from variadic macro arguments joined with commas.
    QCOMPARE(mobj->classInfo(0).value(), "a,b,c,d");
}

void MetaCompilerSuite::trNoopInClassInfo()
{
    TestClass t;
    const QMetaObject *mobj = t.metaObject();
    QVERIFY(mobj);
    // Three entries in declaration order: help, Multiline and the D-Bus text.
    QCOMPARE(mobj->classInfoCount(), 3);
    QCOMPARE(mobj->indexOfClassInfo("help"), 0);
    QCOMPARE(QString::fromUtf8(mobj->classInfo(0).value()),
             u"Opening this will let you configure something"_s);
    // The macro call spread over several lines gives one value.
    QCOMPARE(mobj->classInfo(1).value(), "This is a multiline Q_CLASSINFO");
    // The length of the D-Bus introspection text once its pieces are joined.
    QCOMPARE(qstrlen(mobj->classInfo(2).value()), size_t(2479));
}

void MetaCompilerSuite::escapesInStringLiterals()
{
    const QMetaObject &mo = StringLiterals::staticMetaObject;
    QCOMPARE(mo.classInfoCount(), 3);

    // Each expected value is 69 'a' characters followed by the tail the header's literals produce.
    const QByteArray letters(69, 'a');
    const std::pair<const char *, QByteArray> expected[] = {
        {"Test", letters + 'S'},
        {"Test2", letters + 'S'},
        {"Test3", letters + "\nb"},
    };
    for (const auto &[name, value] : expected) {
        // The init-capture copies the pointer, since a structured binding cannot be captured by
        // name before C++20.
        auto reportClassInfo = qScopeGuard([name = name] {
            qCritical("Failed on class info %s", name);
        });
        const int idx = mo.indexOfClassInfo(name);
        QVERIFY2(idx != -1, name);
        QCOMPARE(QByteArray(mo.classInfo(idx).value()), value);
        reportClassInfo.dismiss();
    }
}

void MetaCompilerSuite::strignLiteralsInMacroExtension()
{
    const QMetaObject *mobj = &StringLiteralsInMacroExtension::staticMetaObject;
    QCOMPARE(mobj->classInfoCount(), 5);
    // Macro expansion joining strings, with and without other text around them.
    const std::pair<const char *, const char *> expected[] = {
        {"String String", "Literal Literal"},
        {"String!", "Literal!"},
        {"!String", "!Literal"},
        {"Stringfoo", "Literalfoo"},
        {"fooString", "fooLiteral"},
    };
    for (int i = 0; i < 5; ++i) {
        // Captures i by reference, so the message names the current index.
        auto reportClassInfo = qScopeGuard([&] {
            qCritical("Failed on class info %d, expected to be named %s", i, expected[i].first);
        });
        QCOMPARE(mobj->classInfo(i).name(), expected[i].first);
        QCOMPARE(mobj->classInfo(i).value(), expected[i].second);
        reportClassInfo.dismiss();
    }
}

void MetaCompilerSuite::veryLongStringData()
{
    const QMetaObject *mobj = &VeryLongStringData::staticMetaObject;
    constexpr int startAt = 1;
    // Entry 0 is not checked; the four long entries start at index 1.
    QCOMPARE(mobj->classInfoCount(), startAt + 4);

    struct Expected
    {
        char nameFirst;
        char valueFirst;
        size_t length;
    };
    // Lengths 65534, 65534, 32768 and 1 for both name and value; the first characters tell the
    // entries apart without comparing whole texts.
    const Expected expected[] = {{'n', 'i', 65534}, {'e', 'r', 65534}, {'o', 'b', 32768},
                                 {':', ')', 1}};
    // Makes a guard that names an entry; each iteration dismisses its own once its checks pass.
    const auto reportClassInfo = [](int index) {
        return qScopeGuard([index] { qCritical("Failed on class info %d", index); });
    };
    for (int i = 0; i < 4; ++i) {
        auto report = reportClassInfo(startAt + i);
        QCOMPARE(mobj->classInfo(startAt + i).name()[0], expected[i].nameFirst);
        QCOMPARE(mobj->classInfo(startAt + i).value()[0], expected[i].valueFirst);
        report.dismiss();
    }
    // A second pass checks the lengths after every first character has been checked.
    for (int i = 0; i < 4; ++i) {
        auto report = reportClassInfo(startAt + i);
        QCOMPARE(strlen(mobj->classInfo(startAt + i).name()), expected[i].length);
        QCOMPARE(strlen(mobj->classInfo(startAt + i).value()), expected[i].length);
        report.dismiss();
    }
}

// ---- Preprocessing ----

void MetaCompilerSuite::task87883()
{
    // The class name is non-null and exact.
    QVERIFY(Task87883::staticMetaObject.className());
    QCOMPARE(Task87883::staticMetaObject.className(), "Task87883");
}

void MetaCompilerSuite::multilineComments()
{
    // A class surrounded by conditional code and multi-line comments is still recorded.
    QVERIFY(IfdefedClass::staticMetaObject.className());
    QCOMPARE(IfdefedClass::staticMetaObject.className(), "IfdefedClass");
}

void MetaCompilerSuite::ppExpressionEvaluation()
{
    TestClass tst;
    const QMetaObject *mobj = tst.metaObject();
    QVERIFY(mobj->indexOfSlot("expressionEvaluationShortcut1()") != -1);
    QVERIFY(mobj->indexOfSlot("expressionEvaluationShortcut2()") != -1);
}

void MetaCompilerSuite::preprocessorConditionals()
{
    TestClass tst;
    const QMetaObject *mobj = tst.metaObject();
    // One slot or signal per kind of branch that TESTCLASS_BRANCH_LEVEL 2 selects; doNotExist must
    // be absent, since all its branches are skipped.
    QVERIFY(mobj->indexOfSlot("slotInElse()") != -1);
    QVERIFY(mobj->indexOfSlot("slotInIf()") != -1);
    QVERIFY(mobj->indexOfSlot("slotInLastElse()") != -1);
    QVERIFY(mobj->indexOfSlot("slotInElif()") != -1);
    QVERIFY(mobj->indexOfSignal("signalInIf1()") != -1);
    QVERIFY(mobj->indexOfSignal("signalInIf2()") != -1);
    QVERIFY(mobj->indexOfSignal("signalInIf3()") != -1);
    QCOMPARE(mobj->indexOfSignal("doNotExist()"), -1);
}

void MetaCompilerSuite::blackslashNewlines()
{
    BackslashNewlines tst;
    const QMetaObject *mobj = tst.metaObject();
    // works() is found and buggy() must not be.
    QVERIFY(mobj->indexOfSlot("works()") != -1);
    QCOMPARE(mobj->indexOfSlot("buggy()"), -1);
}

void MetaCompilerSuite::parseDefines()
{
    // PD_NAMESPACE and PD_CLASSNAME are macros, so the tool has to expand them to get the class
    // name.
    const QMetaObject *mo = &PD_NAMESPACE::PD_CLASSNAME::staticMetaObject;
    QCOMPARE(mo->className(), PD_SCOPED_STRING(PD_NAMESPACE, PD_CLASSNAME));
    QVERIFY(mo->indexOfSlot("voidFunction()") != -1);

    const int index = mo->indexOfSlot("stringMethod()");
    QVERIFY(index != -1);
    QCOMPARE(mo->method(index).returnType(), int(QMetaType::QString));

    for (const char *signature :
         {"combined1()", "combined2()", "combined3()", "combined4(int,int)", "combined5()",
          "combined6()", "vararg1()", "vararg2(int)", "vararg3(int,int)", "vararg4()",
          "vararg5(int)", "vararg6(int,int)", "INNERFUNCTION(int)", "inner_expanded(int)",
          "expanded_method(int)", "conditionSlot()"}) {
        QVERIFY2(mo->indexOfSlot(signature) != -1, signature);
    }

    // Adds one for each of the three class info names seen with its value; a total of 3 is
    // required.
    int count = 0;
    for (int i = 0; i < mo->classInfoCount(); ++i) {
        const QMetaClassInfo mci = mo->classInfo(i);
        if (!qstrcmp(mci.name(), "TestString")) {
            QCOMPARE(mci.value(), "PD_CLASSNAME");
            ++count;
        }
        if (!qstrcmp(mci.name(), "TestString2")) {
            QCOMPARE(mci.value(), "ParseDefine");
            ++count;
        }
        if (!qstrcmp(mci.name(), "TestString3")) {
            QCOMPARE(mci.value(), "TestValue");
            ++count;
        }
    }
    QCOMPARE(count, 3);

    QVERIFY(mo->indexOfSlot("PD_DEFINE_ITSELF_SUFFIX(int)") != -1);
    QVERIFY(mo->indexOfSignal("cmdlineSignal(QMap<int,int>)") != -1);
    QVERIFY(mo->indexOfSignal("signalQTBUG55853()") != -1);
}

// ---- Invokables, keywords, tags, overrides and final classes ----

void MetaCompilerSuite::invokable()
{
    {
        const QMetaObject &mobj = InvokableBeforeReturnType::staticMetaObject;
        // QObject's four methods come first, so index 4 is the first method of the class itself.
        QCOMPARE(mobj.methodCount(), 5);
        QCOMPARE(mobj.method(4).methodSignature(), QByteArray("foo()"));
    }
    {
        const QMetaObject &mobj = InvokableBeforeInline::staticMetaObject;
        QCOMPARE(mobj.methodCount(), 6);
        QCOMPARE(mobj.method(4).methodSignature(), QByteArray("foo()"));
        QCOMPARE(mobj.method(5).methodSignature(), QByteArray("bar()"));
    }
}

void MetaCompilerSuite::singleFunctionKeywordSignalAndSlot()
{
    for (const QMetaObject *mobj : {&SingleFunctionKeywordBeforeReturnType::staticMetaObject,
                                    &SingleFunctionKeywordBeforeInline::staticMetaObject,
                                    &SingleFunctionKeywordAfterInline::staticMetaObject}) {
        // Each class has two methods after QObject's four: a signal and a slot, with the
        // single-function keyword before the return type, before inline or after inline.
        QCOMPARE(mobj->methodCount(), 6);
        QCOMPARE(mobj->method(4).methodSignature(), QByteArray("mySignal()"));
        QCOMPARE(mobj->method(4).methodType(), QMetaMethod::Signal);
        QCOMPARE(mobj->method(5).methodSignature(), QByteArray("mySlot()"));
        QCOMPARE(mobj->method(5).methodType(), QMetaMethod::Slot);
    }
}

void MetaCompilerSuite::virtualInlineTaggedSlot()
{
    const QMetaObject mo = TagTest::staticMetaObject;
    // The tag written with the slot is recorded as the method's tag.
    int idx = mo.indexOfMethod("pamOpen(int)");
    QMetaMethod mm = mo.method(idx);
    QVERIFY(mm.isValid());
    QCOMPARE(QLatin1StringView(mm.tag()), "Q_NOREPLY"_L1);

    idx = mo.indexOfMethod("test()");
    mm = mo.method(idx);
    QVERIFY(mm.isValid());
    QCOMPARE(QLatin1StringView(mm.tag()), "Q_NOREPLY"_L1);
    QCOMPARE(mm.returnMetaType(), QMetaType::fromType<int>());
}

void MetaCompilerSuite::qprivateslots()
{
    TestQPrivateSlots tst;
    const QMetaObject *mobj = tst.metaObject();
    // The private slot is recorded under its name, and method1 as a method.
    QVERIFY(mobj->indexOfSlot("_q_privateslot()") != -1);
    QVERIFY(mobj->indexOfMethod("method1()") != -1);
}

void MetaCompilerSuite::explicitOverrideControl_data()
{
    QTest::addColumn<const QMetaObject *>("mo");
// Each row holds the meta-object of a class using one form of final, sealed or override.
#define ADD(x) QTest::newRow(#x) << &x::staticMetaObject
    ADD(ExplicitOverrideControlFinalQt);
    ADD(ExplicitOverrideControlFinalCxx11);
    ADD(ExplicitOverrideControlSealed);
    ADD(ExplicitOverrideControlOverrideQt);
    ADD(ExplicitOverrideControlOverrideCxx11);
    ADD(ExplicitOverrideControlFinalQtOverrideQt);
    ADD(ExplicitOverrideControlFinalCxx11OverrideCxx11);
    ADD(ExplicitOverrideControlSealedOverride);
#undef ADD
}

void MetaCompilerSuite::explicitOverrideControl()
{
    QFETCH(const QMetaObject *, mo);
    QVERIFY(mo);
    // The four slots are the class's first own methods, in order.
    QCOMPARE(mo->indexOfMethod("pureSlot0()"), mo->methodOffset() + 0);
    QCOMPARE(mo->indexOfMethod("pureSlot1()"), mo->methodOffset() + 1);
    QCOMPARE(mo->indexOfMethod("pureSlot2()"), mo->methodOffset() + 2);
    QCOMPARE(mo->indexOfMethod("pureSlot3()"), mo->methodOffset() + 3);
}

void MetaCompilerSuite::finalClasses_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("expected");
// The recorded class name must equal the name as written, even with final, sealed or export macros
// between class and name.
#define ADD(x) QTest::newRow(#x) << QString::fromUtf8(x::staticMetaObject.className()) << QStringLiteral(#x)
    ADD(FinalTestClassQt);
    ADD(ExportedFinalTestClassQt);
    ADD(ExportedFinalTestClassQtX);
    ADD(FinalTestClassCpp11);
    ADD(ExportedFinalTestClassCpp11);
    ADD(ExportedFinalTestClassCpp11X);
    ADD(SealedTestClass);
    ADD(ExportedSealedTestClass);
    ADD(ExportedSealedTestClassX);
#undef ADD
}

void MetaCompilerSuite::finalClasses()
{
    QFETCH(QString, className);
    QFETCH(QString, expected);
    QCOMPARE(className, expected);
}

void MetaCompilerSuite::privateClass()
{
    // The checks run inside a static function of a private class.
    OuterPrivateClass::doTest();
}

// ---- Invokable constructors ----

void MetaCompilerSuite::constructors()
{
    const QMetaObject *mo = &CtorTestClass::staticMetaObject;
    // Three invokable constructors; the second is the clone of the first without its defaulted
    // parent.
    QCOMPARE(mo->constructorCount(), 3);

    struct Expected
    {
        const char *signature;
        QList<QByteArray> names;
        QList<QByteArray> types;
    };
    const Expected expected[] = {
        {"CtorTestClass(QObject*)", {"parent"}, {"QObject*"}},
        {"CtorTestClass()", {}, {}},
        {"CtorTestClass(QString)", {"str"}, {"QString"}},
    };
    for (int i = 0; i < 3; ++i) {
        const QMetaMethod ctor = mo->constructor(i);
        QCOMPARE(ctor.access(), QMetaMethod::Public);
        QCOMPARE(ctor.methodType(), QMetaMethod::Constructor);
        QCOMPARE(ctor.methodSignature(), QByteArray(expected[i].signature));
        // Constructors have no return type name, so typeName is empty.
        QCOMPARE(QByteArrayView(ctor.typeName()), QByteArrayView());
        QCOMPARE(ctor.parameterNames(), expected[i].names);
        QCOMPARE(ctor.parameterTypes(), expected[i].types);
    }
    QVERIFY(mo->constructor(1).attributes() & QMetaMethod::Cloned);

    QCOMPARE(mo->indexOfConstructor("CtorTestClass(QObject*)"), 0);
    QCOMPARE(mo->indexOfConstructor("CtorTestClass()"), 1);
    QCOMPARE(mo->indexOfConstructor("CtorTestClass(QString)"), 2);
    QCOMPARE(mo->indexOfConstructor("CtorTestClass2(QObject*)"), -1);
    QCOMPARE(mo->indexOfConstructor("CtorTestClass(float,float)"), -1);

    // newInstance with no arguments uses the clone, and the parent is null.
    QScopedPointer<QObject> o1(mo->newInstance());
    QVERIFY(o1);
    QCOMPARE(o1->parent(), static_cast<QObject *>(nullptr));
    QVERIFY(qobject_cast<CtorTestClass *>(o1.data()));

    // o2 is a child of o1, so deleting o1 through its scoped pointer deletes o2 too.
    QObject *o2 = mo->newInstance(Q_ARG(QObject *, o1.data()));
    QVERIFY(o2);
    QCOMPARE(o2->parent(), o1.data());

    const QString str = QString::fromLatin1("hello");
    QScopedPointer<QObject> o3(mo->newInstance(Q_ARG(QString, str)));
    QVERIFY(o3);
    QCOMPARE(qobject_cast<CtorTestClass *>(o3.data())->m_str, str);

    // QObject's own meta-object also offers an invokable constructor.
    QScopedPointer<QObject> plain(QObject::staticMetaObject.newInstance());
    QVERIFY(plain);
}

void MetaCompilerSuite::invokableCtors()
{
    // The meta-object is reached through the meta-type.
    const QMetaObject *metaObject = QMetaType::fromType<WithInvokableCtor>().metaObject();
    QVERIFY(metaObject);
    QCOMPARE(metaObject->constructorCount(), 1);

    int argument = 17;
    WithInvokableCtor *result = nullptr;
    // For CreateInstance, slot 0 receives the new object's pointer and slot 1 points at the
    // constructor argument; the caller owns the result.
    void *createArgs[] = {&result, &argument};
    metaObject->static_metacall(QMetaObject::CreateInstance, 0, createArgs);
    const std::unique_ptr<WithInvokableCtor> owner(result);
    QVERIFY(result);
    QCOMPARE(result->m_thing, 17);

    alignas(WithInvokableCtor) unsigned char storage[sizeof(WithInvokableCtor)];
    // For ConstructInPlace, slot 0 is the storage to build into; std::launder gives a usable
    // pointer to the object made there.
    void *inPlaceArgs[] = {storage, &argument};
    metaObject->static_metacall(QMetaObject::ConstructInPlace, 0, inPlaceArgs);
    QCOMPARE(std::launder(reinterpret_cast<WithInvokableCtor *>(storage))->m_thing, 17);
}

// ---- Const signals, private signals and address-taking ----

void MetaCompilerSuite::supportConstSignals()
{
    // The spy finds a const signal under its plain signature.
    QSignalSpy spy1(this, SIGNAL(constSignal1()));
    QVERIFY(spy1.isEmpty());
    emit constSignal1();
    QCOMPARE(spy1.size(), 1);

    QSignalSpy spy2(this, SIGNAL(constSignal2(int)));
    QVERIFY(spy2.isEmpty());
    emit constSignal2(42);
    QCOMPARE(spy2.size(), 1);
    QCOMPARE(spy2.at(0).at(0).toInt(), 42);
}

// Every scenario runs the same checks, reported by the line of its macro,
// which the two scenarios of a pair share: this names the scenario, by its
// number, its sender and the text of its connection, when one of them fails.
#define REPORT_PRIVATE_SIGNAL_SCENARIO(Sender, connection)                                     \
    auto reportScenario = qScopeGuard([number = ++scenario] {                                   \
        qCritical("Failed in private-signal scenario %d (%s sending): %s", number,              \
                  Sender::staticMetaObject.className(), connection);                            \
    })

// One scenario of privateSignalConnection: a fresh sender and tester, the
// connection given after the sender's type and its text, and every signal
// emitted once.
#define CHECK_PRIVATE_SIGNAL_SCENARIO(Sender, connectionText, ...)                             \
    do {                                                                                        \
        REPORT_PRIVATE_SIGNAL_SCENARIO(Sender, connectionText);                                \
        Sender sender;                                                                          \
        SignalConnectionTester tester;                                                          \
        __VA_ARGS__;                                                                            \
        QVERIFY(!tester.testPassed);                                                            \
        sender.emitPrivateSignals();                                                            \
        QVERIFY(tester.testPassed);                                                             \
        reportScenario.dismiss();                                                               \
    } while (false)

// The pointer-form scenarios that also emit the signal by name from outside the
// class, with the arguments given after its name.
#define CHECK_PRIVATE_SIGNAL_BY_NAME(Sender, connectionText, signal, slot, ...)                \
    do {                                                                                        \
        REPORT_PRIVATE_SIGNAL_SCENARIO(Sender, connectionText);                                \
        Sender sender;                                                                          \
        SignalConnectionTester tester;                                                          \
        QObject::connect(&sender, signal, &tester, slot);                                       \
        QVERIFY(!tester.testPassed);                                                            \
        sender.emitPrivateSignals();                                                            \
        QVERIFY(tester.testPassed);                                                             \
        tester.testPassed = false;                                                              \
        QVERIFY(QMetaObject::invokeMethod(&sender, __VA_ARGS__));                               \
        QVERIFY(tester.testPassed);                                                             \
        reportScenario.dismiss();                                                               \
    } while (false)

// Both connection macros refer to sender and tester, which exist only inside the scenario macros'
// blocks.
#define POINTER_CONNECTION(signal, slot) QObject::connect(&sender, signal, &tester, slot)
#define STRING_CONNECTION(signal, slot) QObject::connect(&sender, SIGNAL(signal), &tester, SLOT(slot))

// Scenarios 1 to 24 come in pairs: the class's own object sends, then an object
// of its subclass. The connection's text is taken here, before its macros expand.
#define FROM_BASE_AND_SUBCLASS(check, ...)                                                      \
    check(Base, #__VA_ARGS__, __VA_ARGS__);                                                     \
    check(Sub, #__VA_ARGS__, __VA_ARGS__)
// A single scenario sent by the base class only.
#define FROM_BASE(check, ...) check(Base, #__VA_ARGS__, __VA_ARGS__)

void MetaCompilerSuite::privateSignalConnection()
{
    using Base = ClassWithPrivateSignals;
    using Sub = SubClassFromPrivateSignals;
    using Tester = SignalConnectionTester;
    // Each report macro increments this as its scenario starts, so the numbers follow the order of
    // the calls below.
    int scenario = 0;

    // Scenarios 1 to 6: pointer form, and emission by name from outside.
    FROM_BASE_AND_SUBCLASS(CHECK_PRIVATE_SIGNAL_BY_NAME, &Base::privateSignal1, &Tester::testSlot,
                           "privateSignal1");
    FROM_BASE_AND_SUBCLASS(CHECK_PRIVATE_SIGNAL_BY_NAME, &Base::privateSignalWith1Arg,
                           &Tester::testSlotWith1Arg, "privateSignalWith1Arg", Q_ARG(int, 42));
    FROM_BASE_AND_SUBCLASS(CHECK_PRIVATE_SIGNAL_BY_NAME, &Base::privateSignalWith2Args,
                           &Tester::testSlotWith2Args, "privateSignalWith2Args", Q_ARG(int, 42),
                           Q_ARG(QString, u"Hello"_s));

    // Scenarios 7 to 12: string form.
    FROM_BASE_AND_SUBCLASS(CHECK_PRIVATE_SIGNAL_SCENARIO,
                           STRING_CONNECTION(privateSignal1(), testSlot()));
    FROM_BASE_AND_SUBCLASS(CHECK_PRIVATE_SIGNAL_SCENARIO,
                           STRING_CONNECTION(privateSignalWith1Arg(int), testSlotWith1Arg(int)));
    FROM_BASE_AND_SUBCLASS(CHECK_PRIVATE_SIGNAL_SCENARIO,
                           STRING_CONNECTION(privateSignalWith2Args(int,QString),
                                             testSlotWith2Args(int,QString)));

    // Scenarios 13 to 18: slots that take fewer arguments, pointer form.
    FROM_BASE_AND_SUBCLASS(CHECK_PRIVATE_SIGNAL_SCENARIO,
                           POINTER_CONNECTION(&Base::privateSignalWith1Arg, &Tester::testSlot));
    FROM_BASE_AND_SUBCLASS(CHECK_PRIVATE_SIGNAL_SCENARIO,
                           POINTER_CONNECTION(&Base::privateSignalWith2Args,
                                              &Tester::testSlotWith1Arg));
    FROM_BASE_AND_SUBCLASS(CHECK_PRIVATE_SIGNAL_SCENARIO,
                           POINTER_CONNECTION(&Base::privateSignalWith2Args, &Tester::testSlot));

    // Scenarios 19 to 24: the same in string form.
    FROM_BASE_AND_SUBCLASS(CHECK_PRIVATE_SIGNAL_SCENARIO,
                           STRING_CONNECTION(privateSignalWith1Arg(int), testSlot()));
    FROM_BASE_AND_SUBCLASS(CHECK_PRIVATE_SIGNAL_SCENARIO,
                           STRING_CONNECTION(privateSignalWith2Args(int,QString),
                                             testSlotWith1Arg(int)));
    FROM_BASE_AND_SUBCLASS(CHECK_PRIVATE_SIGNAL_SCENARIO,
                           STRING_CONNECTION(privateSignalWith2Args(int,QString), testSlot()));

    // Scenarios 25 to 29: overloads, private and not.
    FROM_BASE(CHECK_PRIVATE_SIGNAL_SCENARIO,
              STRING_CONNECTION(privateOverloadedSignal(), testSlot()));
    FROM_BASE(CHECK_PRIVATE_SIGNAL_SCENARIO,
              STRING_CONNECTION(privateOverloadedSignal(int), testSlotWith1Arg(int)));
    FROM_BASE(CHECK_PRIVATE_SIGNAL_SCENARIO,
              STRING_CONNECTION(overloadedMaybePrivate(), testSlot()));
    FROM_BASE(CHECK_PRIVATE_SIGNAL_SCENARIO,
              STRING_CONNECTION(overloadedMaybePrivate(int), testSlotWith1Arg(int)));
    FROM_BASE(CHECK_PRIVATE_SIGNAL_SCENARIO,
              POINTER_CONNECTION(qOverload<>(&Base::overloadedMaybePrivate), &Tester::testSlot));

    // Scenario 30: a private signal relayed through another object's.
    {
        // A private signal serves as the slot: b re-emits a's signal, and only then does the
        // tester receive it.
        Base a;
        Base b;
        Tester tester;
        QObject::connect(&a, &Base::privateSignal1, &b, &Base::privateSignal1);
        QObject::connect(&b, &Base::privateSignal1, &tester, &Tester::testSlot);
        QVERIFY(!tester.testPassed);
        a.emitPrivateSignals();
        QVERIFY(tester.testPassed);
    }
}

#undef CHECK_PRIVATE_SIGNAL_SCENARIO
#undef CHECK_PRIVATE_SIGNAL_BY_NAME
#undef POINTER_CONNECTION
#undef STRING_CONNECTION
#undef FROM_BASE_AND_SUBCLASS
#undef FROM_BASE
#undef REPORT_PRIVATE_SIGNAL_SCENARIO

void MetaCompilerSuite::overloadedAddressOperator()
{
    OverloadedAddressOperator o;
    QVERIFY(!o.testResult);
    // The class overloads unary &, which here gives null, so std::addressof is needed for the real
    // address.
    QCOMPARE(&o, static_cast<OverloadedAddressOperator *>(nullptr));
    OverloadedAddressOperator *p = std::addressof(o);
    QVERIFY(p);
    // self passes the object by reference and assertSelf sets testResult from it.
    connect(p, &OverloadedAddressOperator::self, p, &OverloadedAddressOperator::assertSelf);
    emit o.self(o);
    QVERIFY(o.testResult);
}

// ---- Revision numbers ----

template <class T>
void MetaCompilerSuite::revisions_T()
{
    const QMetaObject *mo = &T::staticMetaObject;
    // Both classes run these lines, the tables below one line for all their
    // members: name the class and the member whose check failed.
    const char *member = "prop1";
    // member is updated before each check, so the guard names the member being checked.
    auto reportMember = qScopeGuard([&] {
        qCritical("Failed on %s::%s", mo->className(), member);
    });

    // Revision 0 means none; the others are encoded, minor-only or as major and minor.
    QCOMPARE(mo->property(mo->indexOfProperty("prop1")).revision(), 0);
    member = "prop2";
    QCOMPARE(mo->property(mo->indexOfProperty("prop2")).revision(),
             QTypeRevision::fromMinorVersion(2).toEncodedVersion<int>());
    member = "prop514";
    QCOMPARE(mo->property(mo->indexOfProperty("prop514")).revision(),
             QTypeRevision::fromVersion(5, 14).toEncodedVersion<int>());

    // major below 0 means a minor-only revision, e.g. encoded(-1, 4); encoded(6, 0) is version
    // 6.0.
    const auto encoded = [](int major, int minor) {
        return major < 0 ? QTypeRevision::fromMinorVersion(minor).toEncodedVersion<int>()
                         : QTypeRevision::fromVersion(major, minor).toEncodedVersion<int>();
    };
    struct Expected
    {
        const char *signature;
        int revision;
    };
    const Expected methods[] = {
        {"method1()", 0}, {"method2()", encoded(-1, 4)}, {"method60()", encoded(6, 0)}};
    for (const Expected &e : methods) {
        member = e.signature;
        QCOMPARE(mo->method(mo->indexOfMethod(e.signature)).revision(), e.revision);
    }

    // slot3 and slot4 share revision 6.
    const Expected slotRevisions[] = {{"slot1()", 0},
                                      {"slot2()", encoded(-1, 3)},
                                      {"slot61()", encoded(6, 1)},
                                      {"slot3()", encoded(-1, 6)},
                                      {"slot4()", encoded(-1, 6)},
                                      {"slot512()", encoded(5, 12)}};
    for (const Expected &e : slotRevisions) {
        member = e.signature;
        QCOMPARE(mo->method(mo->indexOfSlot(e.signature)).revision(), e.revision);
    }

    const Expected signalRevisions[] = {{"signal1()", 0},
                                        {"signal2()", encoded(-1, 5)},
                                        {"signal62()", encoded(6, 2)},
                                        {"signal3()", encoded(-1, 7)},
                                        {"signal4()", encoded(-1, 7)},
                                        {"signal515()", encoded(5, 15)}};
    for (const Expected &e : signalRevisions) {
        member = e.signature;
        QCOMPARE(mo->method(mo->indexOfSignal(e.signature)).revision(), e.revision);
    }

    member = "TestEnum";
    const QMetaEnum enumerator = mo->enumerator(mo->indexOfEnumerator("TestEnum"));
    QCOMPARE(enumerator.keyCount(), 2);
    QCOMPARE(enumerator.key(0), "One");
    reportMember.dismiss();
}

void MetaCompilerSuite::revisions()
{
    // Both classes must meet the same expectations.
    revisions_T<VersionTest>();
    revisions_T<VersionTestNotify>();
}

// ---- JSON output comparison ----

void MetaCompilerSuite::dudJsonOutput()
{
    // The JSON files are looked for in the resources first, and next to the executable if they are
    // absent.
    QString actualFile = u":/allmocs.json"_s;
    QString expectedFile = u":/allmocs_baseline.json"_s;
    if (!QFile::exists(actualFile)) {
        const QString dir = QCoreApplication::applicationDirPath() + u'/';
        actualFile = dir + u"./allmocs.json"_s;
        expectedFile = dir + u"./allmocs_baseline.json"_s;
    }
    QVERIFY2(QFile::exists(actualFile), qPrintable(actualFile));
    QVERIFY2(QFile::exists(expectedFile), qPrintable(expectedFile));

    // A parse failure still returns a document; only a file that cannot be opened gives nullopt.
    const auto readJsonFile = [](const QString &fileName) -> std::optional<QJsonDocument> {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning() << "Could not open file" << fileName << file.errorString();
            return std::nullopt;
        }
        return QJsonDocument::fromJson(file.readAll());
    };

    // Writes both documents indented to temporary files and diffs them, for a readable failure
    // message.
    const auto diffReport = [](const QJsonDocument &actual,
                               const QJsonDocument &expected) -> QByteArray {
        QTemporaryFile actualTemp;
        if (!actualTemp.open())
            return "Error opening actual temp file";
        actualTemp.write(actual.toJson(QJsonDocument::Indented));
        actualTemp.flush();

        QTemporaryFile expectedTemp;
        if (!expectedTemp.open())
            return "Error opening expected temp file";
        expectedTemp.write(expected.toJson(QJsonDocument::Indented));
        expectedTemp.flush();

        QString program = QStandardPaths::findExecutable(u"git"_s);
        QStringList args;
        if (!program.isEmpty())
            args << u"diff"_s;
        else
            program = u"diff"_s;
        // -u gives a unified diff and -b ignores changes in whitespace; the expected file comes
        // first.
        args << u"-ub"_s << expectedTemp.fileName() << actualTemp.fileName();

        QProcess process;
        // Outside any checkout, git compares the two files as plain files; from
        // inside a broken or foreign one it would refuse.
        process.setWorkingDirectory(QFileInfo(expectedTemp.fileName()).absolutePath());
        process.start(program, args);
        if (!process.waitForStarted(processTimeout)) {
            return "Error waiting for " + program.toLocal8Bit() + " process to start. ("
                + process.errorString().toLocal8Bit() + ")";
        }
        if (!process.waitForFinished(processTimeout)) {
            return "Error waiting for " + program.toLocal8Bit() + " process to finish. ("
                + process.errorString().toLocal8Bit() + ")";
        }
        QByteArray report = process.readAllStandardOutput();
        // Both tools exit with 1 for a difference; above that they failed.
        if (process.exitCode() > 1)
            report += process.readAllStandardError();
        return report;
    };

    const std::optional<QJsonDocument> actual = readJsonFile(actualFile);
    QVERIFY(actual.has_value());
    const std::optional<QJsonDocument> expected = readJsonFile(expectedFile);
    QVERIFY(expected.has_value());

    // The report is made before the comparison, whether or not the documents match.
    const QByteArray report = diffReport(*actual, *expected);
    QVERIFY2(*actual == *expected, report.constData());
}

int main(int argc, char *argv[])
{
    // The attribute is set after the application object is created.
    QCoreApplication app(argc, argv);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    MetaCompilerSuite suite;
    QTest::setMainSourcePath(__FILE__, QT_TESTCASE_BUILDDIR);
    return QTest::qExec(&suite, argc, argv);
}

// The generated code for this file's classes, with the volatile warning silenced again; the second
// include adds the generated code for keyword-classes.h.
QT_WARNING_PUSH
QT_WARNING_DISABLE_GCC("-Wvolatile")
#include "MetaCompilerSuite.moc"
#include "moc_keyword-classes.cpp"
QT_WARNING_POP
