// A class whose declaration the preprocessor builds from macros. The build
// defines PD_CMDLINE_SIGNAL on the command line of the tool and the compiler.
#ifndef PARSE_DEFINES_H
#define PARSE_DEFINES_H

#include <QtCore/qmap.h>
#include <QtCore/qobject.h>
#include <QtCore/qstring.h>

// Used by the test as well.
#define PD_NAMESPACE PD
#define PD_CLASSNAME ParseDefine
#define PD_STRINGIFY(a) #a
#define PD_XSTRINGIFY(a) PD_STRINGIFY(a)
#define PD_SCOPED_STRING(a, b) PD_XSTRINGIFY(a) "::" PD_XSTRINGIFY(b)

#define PD_BEGIN_NAMESPACE namespace PD_NAMESPACE {
#define PD_END_NAMESPACE }
#define PD_VOIDFUNCTION() voidFunction
#define PD_TEST_VALUE "TestValue"

// Combinations
#define PD_CAT(a, b) a##b
#define PD_COMBINED(n) void PD_CAT(combined, n)() {}
#define PD_SLOT_TYPE void
#define PD_TWO_INTS int, int
#define PD_IDENTITY(x) x
#define PD_NOTHING

// Variadic macros
#define PD_VARARG(name, ...) void name(__VA_ARGS__) {}
#define PD_VARARG_ALL(...) void __VA_ARGS__ {}

// Nested expansion
#define PD_METHOD_SUFFIX(x) x##_method
#define PD_EXPAND(x) PD_METHOD_SUFFIX(x)
#define PD_WORD expanded

// A macro that names itself stops expanding at once.
#define PD_DEFINE_ITSELF_SUFFIX(x) PD_DEFINE_ITSELF_SUFFIX(x)

#define PD_ENABLE_CONDITION 2
#define PD_EMPTY_SIGNAL(name) void name();

PD_BEGIN_NAMESPACE

class PD_CLASSNAME : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("TestString", "PD_CLASSNAME")
    Q_CLASSINFO("TestString2", PD_XSTRINGIFY(PD_CLASSNAME))
    Q_CLASSINFO("TestString3", PD_TEST_VALUE)

public slots:
    void PD_VOIDFUNCTION()() {}
    QString stringMethod() { return QString(); }

    PD_COMBINED(1)
    PD_SLOT_TYPE combined2() {}
    void PD_CAT(comb, ined3)() {}
    void combined4(PD_TWO_INTS) {}
    void PD_IDENTITY(PD_CAT(combined, 5))() {}
    PD_IDENTITY(void) combined6() PD_NOTHING {}

    PD_VARARG(vararg1)
    PD_VARARG(vararg2, int)
    PD_VARARG(vararg3, int, int)
    PD_VARARG_ALL(vararg4())
    PD_VARARG_ALL(vararg5(int))
    PD_VARARG_ALL(vararg6(int, int))

    // INNERFUNCTION is not a macro yet here.
    void INNERFUNCTION(int) {}
#define INNERFUNCTION(x) inner_##x
    void INNERFUNCTION(expanded)(int) {}
#undef INNERFUNCTION
    void PD_EXPAND(PD_WORD)(int) {}

#if PD_ENABLE_CONDITION > 1 && defined(PD_CLASSNAME)
    void conditionSlot() {}
#endif

    void PD_DEFINE_ITSELF_SUFFIX(int) {}

signals:
#ifdef PD_CMDLINE_SIGNAL
    void cmdlineSignal(QMap<int, int> i);
#endif
    PD_EMPTY_SIGNAL(signalQTBUG55853)
};

PD_END_NAMESPACE

#endif
