// Class information written with escapes, comment- and trigraph-like runs,
// adjacent literals and macros.
#ifndef CLASSINFO_CLASSES_H
#define CLASSINFO_CLASSES_H

#include <QtCore/qobject.h>

class TestClassinfoWithEscapes : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("escaped", "\"bar\"")
    Q_CLASSINFO("\"escaped\"", "foo")
    Q_CLASSINFO("cpp c*/omment", "f/*oo")
    Q_CLASSINFO("endswith\\", "Or??/")
    Q_CLASSINFO("newline\n inside\n", "Or \r")
    // Each escape ends with its literal; the adjacent literal is a byte of its own.
    Q_CLASSINFO("\xff" "z", "\001" "2")

public slots:
    void slotWithAReallyLongName(int) {}
};

#define CLASSINFO_VAARGS(...) Q_CLASSINFO("classinfo_va_args", #__VA_ARGS__)

class TestClassinfoFromVaArgs : public QObject
{
    Q_OBJECT
    CLASSINFO_VAARGS(a,b,c,d)
};

#undef CLASSINFO_VAARGS

class StringLiterals : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("Test", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\x53")
    Q_CLASSINFO("Test2", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\123")
    Q_CLASSINFO("Test3", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\nb")
};

#define SPACED(x) x " " x
#define EXCLAIMED_AFTER(x) x "!"
#define EXCLAIMED_BEFORE(x) "!" x
#define FOO_AFTER(x) x "foo"
#define FOO_BEFORE(x) "foo" x

class StringLiteralsInMacroExtension : public QObject
{
    Q_OBJECT
    Q_CLASSINFO(SPACED("String"), SPACED("Literal"))
    Q_CLASSINFO(EXCLAIMED_AFTER("String"), EXCLAIMED_AFTER("Literal"))
    Q_CLASSINFO(EXCLAIMED_BEFORE("String"), EXCLAIMED_BEFORE("Literal"))
    Q_CLASSINFO(FOO_AFTER("String"), FOO_AFTER("Literal"))
    Q_CLASSINFO(FOO_BEFORE("String"), FOO_BEFORE("Literal"))
};

#undef SPACED
#undef EXCLAIMED_AFTER
#undef EXCLAIMED_BEFORE
#undef FOO_AFTER
#undef FOO_BEFORE

#endif
