// Classes that only have to get through the meta-object compiler and the C++
// compiler: each one carries a declaration the tool once mishandled.
#ifndef COMPILE_ONLY_CLASSES_H
#define COMPILE_ONLY_CLASSES_H

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qsharedpointer.h>
#include <QtCore/qstring.h>

// A name long enough, and data members unusual enough, to trip a tool that
// guesses at class layouts from names.
class MyBooooooostishClass : public QObject
{
    Q_OBJECT
public:
    MyBooooooostishClass() = default;

signals:
    void mySignal();

public slots:
    void mySlot() { emit mySignal(); }

private:
    [[maybe_unused]] void *m_first = nullptr;
    [[maybe_unused]] quintptr m_second = 0;
};

// The framework defines the tag as empty; a tool that saw that definition
// would expand the tag away instead of recording it on the methods.
#ifdef Q_MOC_RUN
#undef QT_TECH_PREVIEW_API
#endif

class MyTechPreviewObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int status MEMBER statusMember)
public:
    int statusMember = 0;

signals:
    void mySignal();
    QT_TECH_PREVIEW_API void myTPSignal();

public slots:
    void mySlot() {}
    QT_TECH_PREVIEW_API void myTPSlot() {}

public:
    QT_TECH_PREVIEW_API Q_INVOKABLE void myTPInvokable1() {}
    Q_INVOKABLE QT_TECH_PREVIEW_API void myTPInvokable2() {}
};

// What the QML element registration macro declares, written out by hand.
class QmlMacro : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("QML.Element", "auto")
signals:
    void f(const QByteArray &b);
};

class SignalWithDefaultArg : public QObject
{
    Q_OBJECT
signals:
    void signalWithDefaultArg(int i = 12);
};

class FwdClass;

class TestPointeeCanBeIncomplete : public QObject
{
    Q_OBJECT
public slots:
    void setProp1(QPointer<FwdClass>) {}
    void setProp2(QSharedPointer<FwdClass>) {}
    void setProp3(QWeakPointer<FwdClass>) {}
    void setProp4(FwdClass *) {}
    void setProp5(const FwdClass *) {}
    void setProp6(void *) {}
    void setProp7(const void *) {}
};

namespace myns {

// A property, and the member function that reads it, named like their own
// type: inside the class the plain name means the function.
class NameCollision : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Status Status READ Status WRITE setStatus)
    Q_PROPERTY(DecorationMode decorationMode MEMBER decorationModeMember)
public:
    enum Status { Null = 0, Ready };
    enum DecorationMode { NoDecoration = 0, ServerDecoration };

    DecorationMode decorationModeMember = NoDecoration;

public slots:
    void setStatus(enum Status) {}
    enum Status Status() { return Null; }
};

} // namespace myns

namespace TestNonQNamespace {

struct TestGadget
{
    Q_GADGET
    Q_CLASSINFO("key", "value")
public:
    enum class TestGEnum1 { Key1 = 11, Key2 = 12 };
    Q_ENUM(TestGEnum1)
    enum class TestGEnum2 { Key1 = 17, Key2 = 18 };
    Q_ENUM(TestGEnum2)
    enum TestGEnum3 { Key1 = 23, Key2 = 24 };
    Q_ENUM(TestGEnum3)
};

} // namespace TestNonQNamespace

struct CreatableGadget
{
    Q_GADGET
public:
    Q_INVOKABLE CreatableGadget() {}
};

class ParentWithSignalWithArgument : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int i READ i WRITE setI NOTIFY iChanged)
public:
    int i() const { return 0; }
    void setI(int) {}

signals:
    void iChanged(int);
};

// The notify signal lives in the base class, so the tool can only record it
// by name.
class SignalWithArgumentInParent : public ParentWithSignalWithArgument
{
    Q_OBJECT
    Q_PROPERTY(int otherI READ i WRITE setI NOTIFY iChanged)
};

namespace SomeRandomNamespace {
Q_NAMESPACE
}

namespace QTBUG_101141 {

class Base : public QObject
{
    Q_OBJECT
};

class Derived : public Base
{
    Q_OBJECT
};

} // namespace QTBUG_101141

class QTBUG7421_ReturnConstTemplate : public QObject
{
    Q_OBJECT
public slots:
    const QList<int> returnConstTemplate1() { return {}; }
    QList<int> const returnConstTemplate2() { return {}; }
    const int returnConstInt() { return 0; }
    const QString returnConstString(QString s) { return s; }
    QString const returnConstString2(QString s) { return s; }
};

struct science_constant {};
struct science_const {};
struct constconst {};
struct const_ {};

class QTBUG9354_constInName : public QObject
{
    Q_OBJECT
public slots:
    void slotChooseScientificConst0(science_constant) {}
    void foo(science_const) {}
    void foo(constconst) {}
    void foo(constconst *) {}
    void foo(const_ *) {}
};

template <typename T1, typename T2>
class TestTemplate2
{
};

class QTBUG11647_constInTemplateParameter : public QObject
{
    Q_OBJECT
public slots:
    void testSlot(TestTemplate2<const int, const short *>) {}
    void testSlot2(TestTemplate2<int, short const *const>) {}
    void testSlot3(TestTemplate2<TestTemplate2<const int, const short *> const *,
                                 TestTemplate2<TestTemplate2<void, int>, unsigned char *>>) {}

signals:
    void testSignal(TestTemplate2<const int, const short *>);
};

class Foo : public QObject
{
    Q_OBJECT
};

class Task192552 : public QObject
{
    Q_OBJECT
};

class FunctionWithAttributes : public QObject
{
    Q_OBJECT
public slots:
    [[maybe_unused]] void test1() {}
    [[gnu::cold]] [[gnu::noinline]] void test2() {}
};

namespace AAA {
struct BaseA {};
} // namespace AAA

namespace BBB {

class Foo : public QObject
{
    Q_OBJECT
signals:
    void foo(QList<QList<int>>);
    void foo2(const QList<QList<int>> &);
    void bar(QList<::AAA::BaseA *>);
    void bar2(const QList<::AAA::BaseA *> &);
    void bar3(QList<const ::AAA::BaseA *>);
};

} // namespace BBB

#endif
