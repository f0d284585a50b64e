// Single-function markers, method tags and a private nested class.
#ifndef KEYWORD_CLASSES_H
#define KEYWORD_CLASSES_H

#include <QtCore/qmetaobject.h>
#include <QtCore/qobject.h>
#include <QtTest/qtestcase.h>

class SingleFunctionKeywordBeforeReturnType : public QObject
{
    Q_OBJECT
public:
    inline SingleFunctionKeywordBeforeReturnType() { }

    Q_SIGNAL void mySignal();
    Q_SLOT void mySlot() { emit mySignal(); }
};

// The generated signal functions of the two inline variants are inline too:
// the test's own source compiles this header's generated code.
class SingleFunctionKeywordBeforeInline : public QObject
{
    Q_OBJECT
public:
    inline SingleFunctionKeywordBeforeInline() { }

    Q_SIGNAL inline void mySignal();
    Q_SLOT inline void mySlot() { emit mySignal(); }
};

class SingleFunctionKeywordAfterInline : public QObject
{
    Q_OBJECT
public:
    inline SingleFunctionKeywordAfterInline() { }

    inline Q_SIGNAL void mySignal();
    inline Q_SLOT void mySlot() { emit mySignal(); }
};

// The tool records the tag; the compiler sees nothing.
#ifndef Q_MOC_RUN
#  define Q_NOREPLY
#endif

class TagTest : public QObject
{
    Q_OBJECT
public slots:
    Q_NOREPLY inline virtual void pamOpen(int) {}

private:
    Q_NOREPLY Q_INVOKABLE int test() { return 0; }
};

class OuterPrivateClass
{
public:
    static void doTest();

private:
    class PrivateClass;
};

// Declared inside OuterPrivateClass, defined outside: the tool takes no
// class definitions nested in another.
class OuterPrivateClass::PrivateClass : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int someProperty READ someSlot WRITE someSlot2)

public:
    enum SomeEnum { Value0, Value1 };
    Q_ENUM(SomeEnum)

    Q_INVOKABLE PrivateClass() { }

signals:
    void someSignal();

public slots:
    int someSlot() { return 1; }
    void someSlot2(int) {}
};

inline void OuterPrivateClass::doTest()
{
    const QMetaObject &mo = PrivateClass::staticMetaObject;
    QCOMPARE(mo.indexOfConstructor("PrivateClass()"), 0);
    QVERIFY(mo.indexOfSignal("someSignal()") > 0);
}

#endif
