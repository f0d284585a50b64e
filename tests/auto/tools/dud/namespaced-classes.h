// Parameter types spelled with a namespace, a struct that declares a QObject,
// invokables behind __has_include, and classes that only have to build.
#ifndef NAMESPACED_CLASSES_H
#define NAMESPACED_CLASSES_H

#include <QtCore/qobject.h>
#include <QtCore/qstring.h>

namespace String {
typedef QString Type;
}

namespace Int {
typedef int Type;
}

class Sender : public QObject
{
    Q_OBJECT
signals:
    void send(const String::Type &);
    void send(const Int::Type &);
};

class Receiver : public QObject
{
    Q_OBJECT
public:
    int stringCallCount = 0;
    int intCallCount = 0;

public slots:
    void receive(const String::Type &) { ++stringCallCount; }
    void receive(const Int::Type &) { ++intCallCount; }
};

struct StructQObject : public QObject
{
    Q_OBJECT
public:
    // The struct keyword in a parameter list starts no class declaration.
    void foo(struct ForwardDeclaredStruct *) {}
};

class HasIncludeTest
{
    Q_GADGET

#if __has_include(<vector>)
    Q_INVOKABLE void couldFindVector() {}
#endif
#if __has_include("backslash-newlines.h")
    Q_INVOKABLE void couldFindLocal() {}
#endif
};

namespace NS_A {
namespace NS_B {

class TestObject : public QObject
{
    Q_OBJECT
};

} // namespace NS_B

namespace NS_Main {

class TestMain : public QObject
{
    Q_OBJECT
};

} // namespace NS_Main
} // namespace NS_A

namespace $NS {

class $CLS : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int rich$ MEMBER m_rich$)
    Q_PROPERTY(int money$$$ READ money$$$ WRITE setMoney$$$)

public:
    int money$$$() const { return m_money$$$; }
    void setMoney$$$(int value) { m_money$$$ = value; }

signals:
    void function1();
    void function2();
    void function$3($CLS *cl$s);

private:
    int m_rich$ = 0;
    int m_money$$$ = 0;
};

} // namespace $NS

#endif
