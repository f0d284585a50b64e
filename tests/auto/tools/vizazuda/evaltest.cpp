#include "evaltest.h"

#include "testhandler.h"

#include <evaluator.h>
#include <globals.h>
#include <parsecache.h>
#include <parser.h>
#include <profile.h>
#include <vfs.h>

#include <QtCore/qdir.h>
#include <QtTest/QTest>

using namespace Qt::StringLiterals;

namespace {

void addRow(const char *name, const QString &in, const QString &out, const QString &msgs, bool ok)
{
    QTest::newRow(name) << in << out << msgs << ok;
}

// ----------------------------------------------------------------------------
// The five assignment operators, with the s/// substitution of ~=
// ----------------------------------------------------------------------------

void addAssignments()
{
    addRow("assignment",
           u"VAR = foo bar baz"_s,
           u"VAR = foo bar baz"_s,
           QString(), true);
    addRow("appending",
           u"VAR = foo bar baz\nVAR += foo gaz gaz"_s,
           u"VAR = foo bar baz foo gaz gaz"_s,
           QString(), true);
    addRow("unique appending",
           u"VAR = foo bar baz\nVAR *= foo gaz gaz"_s,
           u"VAR = foo bar baz gaz"_s,
           QString(), true);
    addRow("removing",
           u"VAR = foo bar foo baz\nVAR -= foo gaz gaz"_s,
           u"VAR = bar baz"_s,
           QString(), true);
    addRow("replacing",
           u"VAR = foo bar foo baz\nVAR ~= s,o,0,"_s,
           u"VAR = f00 bar foo baz"_s,
           QString(), true);
    addRow("replacing with nothing",
           u"VAR = foo bar foo baz\nVAR ~= s,foo,,"_s,
           u"VAR = bar foo baz"_s,
           QString(), true);
    addRow("replacing case-insensitively",
           u"VAR = foO bar foo baz\nVAR ~= s,o,0,i"_s,
           u"VAR = f00 bar foo baz"_s,
           QString(), true);
    addRow("replacing globally",
           u"VAR = foo bar foo baz\nVAR ~= s,o,0,g"_s,
           u"VAR = f00 bar f00 baz"_s,
           QString(), true);
    addRow("replacing with same",
           u"VAR = foo bar foo baz\nVAR ~= s,ba[rz],bar,"_s,
           u"VAR = foo bar foo bar"_s,
           QString(), true);
    addRow("replacing with auto-quote",
           u"VAR = foo [bar] foo baz\nVAR ~= s,[bar],bar,q"_s,
           u"VAR = foo bar foo baz"_s,
           QString(), true);
    addRow("replacing with expansions",
           u"VAR = foo bar foo baz\nPAT = foo\nREPL = 'yee haw'\nVAR ~= s,$$PAT,$$REPL,"_s,
           u"VAR = 'yee haw' bar foo baz"_s,
           QString(), true);
    addRow("~= with bad function",
           u"VAR ~= m/foo/"_s,
           QString(),
           u"##:1: The ~= operator can handle only the s/// function."_s, true);
    addRow("~= s with bad number of arguments",
           u"VAR ~= s/bla\nVAR ~= s/bla/foo//"_s,
           QString(),
           u"##:1: The s/// function expects 3 or 4 arguments.\n"
           "##:2: The s/// function expects 3 or 4 arguments."_s, true);
}

// ----------------------------------------------------------------------------
// Variable, property and environment references: plain, glued, quoted and
// joined, and assignments whose left-hand side is itself an expansion
// ----------------------------------------------------------------------------

void addExpansions()
{
    addRow("expand variable",
           u"V1 = foo\nVAR = $$V1"_s,
           u"VAR = foo"_s,
           QString(), true);
    addRow("expand property",
           u"VAR = $$[P1]"_s,
           u"VAR = 'prop val'"_s,
           QString(), true);
    addRow("expand environment variable",
           u"VAR = $$(E1)"_s,
           u"VAR = 'env var'"_s,
           QString(), true);
    addRow("expand: str $$(env)",
           u"VAR = foo $$(E1)"_s,
           u"VAR = foo 'env var'"_s,
           QString(), true);
    addRow("expand: str$$(env)",
           u"VAR = foo$$(E1)"_s,
           u"VAR = 'fooenv var'"_s,
           QString(), true);
    addRow("expand: 'str $$(env)'",
           u"VAR = 'foo $$(E1)'"_s,
           u"VAR = 'foo env var'"_s,
           QString(), true);
    addRow("expand: str $$var",
           u"V1 = foo barbaz\nVAR = str $$V1"_s,
           u"VAR = str foo barbaz"_s,
           QString(), true);
    addRow("expand: $$var str",
           u"V1 = foo barbaz\nVAR = $$V1 str"_s,
           u"VAR = foo barbaz str"_s,
           QString(), true);
    addRow("expand: str$$var",
           u"V1 = foo barbaz\nVAR = str$$V1"_s,
           u"VAR = strfoo barbaz"_s,
           QString(), true);
    addRow("expand: $${var}str",
           u"V1 = foo barbaz\nVAR = $${V1}str"_s,
           u"VAR = foo barbazstr"_s,
           QString(), true);
    addRow("expand: 'str $$var'",
           u"V1 = foo barbaz\nVAR = 'str $$V1'"_s,
           u"VAR = 'str foo barbaz'"_s,
           QString(), true);
    addRow("expand: '$$var str'",
           u"V1 = foo barbaz\nVAR = '$$V1 str'"_s,
           u"VAR = 'foo barbaz str'"_s,
           QString(), true);
    addRow("expand joined: str $$(env)",
           u"VAR = $$quote(foo $$(E1))"_s,
           u"VAR = 'foo env var'"_s,
           QString(), true);
    addRow("expand joined: str$$(env)",
           u"VAR = $$quote(foo$$(E1))"_s,
           u"VAR = 'fooenv var'"_s,
           QString(), true);
    addRow("expand joined: 'str $$(env)'",
           u"VAR = $$quote('foo $$(E1)')"_s,
           u"VAR = 'foo env var'"_s,
           QString(), true);
    addRow("expand joined: str $$var",
           u"V1 = foo barbaz\nVAR = $$quote(str $$V1)"_s,
           u"VAR = 'str foo barbaz'"_s,
           QString(), true);
    addRow("expand joined: $$var str",
           u"V1 = foo barbaz\nVAR = $$quote($$V1 str)"_s,
           u"VAR = 'foo barbaz str'"_s,
           QString(), true);
    addRow("expand joined: str$$var",
           u"V1 = foo barbaz\nVAR = $$quote(str$$V1)"_s,
           u"VAR = 'strfoo barbaz'"_s,
           QString(), true);
    addRow("expand joined: $${var}str",
           u"V1 = foo barbaz\nVAR = $$quote($${V1}str)"_s,
           u"VAR = 'foo barbazstr'"_s,
           QString(), true);
    addRow("expand joined: 'str $$var'",
           u"V1 = foo barbaz\nVAR = $$quote('str $$V1')"_s,
           u"VAR = 'str foo barbaz'"_s,
           QString(), true);
    addRow("expand joined: '$$var str'",
           u"V1 = foo barbaz\nVAR = $$quote('$$V1 str')"_s,
           u"VAR = 'foo barbaz str'"_s,
           QString(), true);
    addRow("indirect assign: $$var",
           u"V = VAR\n$$V = foo"_s,
           u"VAR = foo"_s,
           QString(), true);
    addRow("indirect assign: fix$$var",
           u"V = AR\nV$$V = foo"_s,
           u"VAR = foo"_s,
           QString(), true);
    addRow("indirect assign: $${var}fix",
           u"V = VA\n$${V}R = foo"_s,
           u"VAR = foo"_s,
           QString(), true);
    addRow("indirect assign: eval",
           u"V = VAR\n$$eval(V) = foo"_s,
           u"VAR = foo"_s,
           QString(), true);
    addRow("indirect assign: multiple",
           u"V = FOO BAR\n$$V = foo"_s,
           QString(),
           u"##:2: Left hand side of assignment must expand to exactly one word."_s, true);
}

// ----------------------------------------------------------------------------
// Control structures: conditions with and, or and not, else branches, loops
// with break() and next(), user functions with their scoping and arguments,
// bypassNesting(), return(), and error() stopping everything
// ----------------------------------------------------------------------------

void addControlStructs()
{
    // A condition that sets VAR when it holds, as spelled by the row name.
    const auto condition = [](const char *name, const QString &in, bool holds) {
        addRow(name, in, holds ? u"VAR = 1"_s : u"VAR = UNDEF"_s, QString(), true);
    };
    condition("true", u"true: VAR = 1"_s, true);
    condition("false", u"false: VAR = 1"_s, false);
    condition("true-config", u"CONFIG += test\ntest: VAR = 1"_s, true);
    condition("false-config", u"test: VAR = 1"_s, false);
    condition("true-wildcard", u"CONFIG += testing\ntest*: VAR = 1"_s, true);
    condition("false-wildcard", u"test*: VAR = 1"_s, false);
    addRow("true-else",
           u"true: VAR1 = 1\nelse: VAR2 = 1"_s,
           u"VAR1 = 1\nVAR2 = UNDEF"_s,
           QString(), true);
    addRow("false-else",
           u"false: VAR1 = 1\nelse: VAR2 = 1"_s,
           u"VAR1 = UNDEF\nVAR2 = 1"_s,
           QString(), true);
    addRow("true-else-true-else",
           u"true: VAR1 = 1\nelse: true: VAR2 = 1\nelse: VAR3 = 1"_s,
           u"VAR1 = 1\nVAR2 = UNDEF\nVAR3 = UNDEF"_s,
           QString(), true);
    addRow("true-else-false-else",
           u"true: VAR1 = 1\nelse: false: VAR2 = 1\nelse: VAR3 = 1"_s,
           u"VAR1 = 1\nVAR2 = UNDEF\nVAR3 = UNDEF"_s,
           QString(), true);
    addRow("false-else-true-else",
           u"false: VAR1 = 1\nelse: true: VAR2 = 1\nelse: VAR3 = 1"_s,
           u"VAR1 = UNDEF\nVAR2 = 1\nVAR3 = UNDEF"_s,
           QString(), true);
    addRow("false-else-false-else",
           u"false: VAR1 = 1\nelse: false: VAR2 = 1\nelse: VAR3 = 1"_s,
           u"VAR1 = UNDEF\nVAR2 = UNDEF\nVAR3 = 1"_s,
           QString(), true);
    addRow("true-{false-else}-else",
           u"true {\nfalse: VAR1 = 1\nelse: VAR2 = 1\n}\nelse: VAR3 = 1"_s,
           u"VAR1 = UNDEF\nVAR2 = 1\nVAR3 = UNDEF"_s,
           QString(), true);
    condition("NOT-true", u"!true: VAR = 1"_s, false);
    condition("NOT-false", u"!false: VAR = 1"_s, true);
    condition("true-AND-true", u"true:true: VAR = 1"_s, true);
    condition("true-AND-false", u"true:false: VAR = 1"_s, false);
    condition("false-AND-true", u"false:true: VAR = 1"_s, false);
    condition("false-OR-false", u"false|false: VAR = 1"_s, false);
    condition("true-OR-false", u"true|false: VAR = 1"_s, true);
    condition("false-OR-true", u"false|true: VAR = 1"_s, true);
    condition("NOT-false-AND-true", u"!false:true: VAR = 1"_s, true);
    addRow("true-AND-message",
           u"true:message(hi): VAR = 1"_s,
           u"VAR = 1"_s,
           u"Project MESSAGE: hi"_s, true);
    condition("false-AND-message", u"false:message(hi): VAR = 1"_s, false);
    condition("true-OR-message", u"true|message(hi): VAR = 1"_s, true);
    addRow("false-OR-message",
           u"false|message(hi): VAR = 1"_s,
           u"VAR = 1"_s,
           u"Project MESSAGE: hi"_s, true);
    condition("true-OR-message-AND-false", u"true|message(hi):false: VAR = 1"_s, false);
    addRow("false-OR-message-AND-false",
           u"false|message(hi):false: VAR = 1"_s,
           u"VAR = UNDEF"_s,
           u"Project MESSAGE: hi"_s, true);
    condition("true (indirect)", u"TEST = true\n$$TEST: VAR = 1"_s, true);
    condition("false (indirect)", u"TEST = false\n$$TEST: VAR = 1"_s, false);
    condition("true|false (indirect)", u"TEST = true|false\n$$TEST: VAR = 1"_s, false);

    addRow("for (var, var)",
           u"IN = one two three\nfor (IT, IN) { OUT += $$IT }"_s,
           u"OUT = one two three"_s,
           QString(), true);
    addRow("for (var, range)",
           u"for (IT, 1..3) { OUT += $$IT }"_s,
           u"OUT = 1 2 3"_s,
           QString(), true);
    addRow("for (var, reverse-range)",
           u"for (IT, 3..1) { OUT += $$IT }"_s,
           u"OUT = 3 2 1"_s,
           QString(), true);
    addRow("for (ever)",
           u"for (ever) {}"_s,
           QString(),
           u"##:1: Ran into infinite loop (> 1000 iterations)."_s, true);
    addRow("for (VAR, forever)",
           u"for (VAR, forever) { OUT = $$VAR }"_s,
           u"OUT = 999"_s,
           u"##:1: Ran into infinite loop (> 1000 iterations)."_s, true);
    addRow("for (garbage)",
           u"for (garbage) { OUT = FAIL }"_s,
           u"OUT = UNDEF"_s,
           u"##:1: Invalid loop expression."_s, true);
    addRow("next()",
           u"IN = one two three\nfor (IT, IN) {\nequals(IT, two):next()\nOUT += $$IT\n}"_s,
           u"OUT = one three"_s,
           QString(), true);
    addRow("nested next()",
           u"IN = one two three\nfor (IT, IN) {\nfor (NIT, IN):next()\nOUT += $$IT\n}"_s,
           u"OUT = one two three"_s,
           QString(), true);
    addRow("break()",
           u"IN = one two three\nfor (IT, IN) {\nequals(IT, three):break()\nOUT += $$IT\n}"_s,
           u"OUT = one two"_s,
           QString(), true);
    addRow("nested break()",
           u"IN = one two three\nfor (IT, IN) {\nfor (NIT, IN):break()\nOUT += $$IT\n}"_s,
           u"OUT = one two three"_s,
           QString(), true);

    addRow("defineReplace()",
           u"defineReplace(func) { return($$1 + $$2) }\n"
           "VAR = $$func(test me, \"foo bar\")"_s,
           u"VAR = test me + 'foo bar'"_s,
           QString(), true);
    addRow("defineTest()",
           u"defineTest(func) { return($$1) }\n"
           "func(true): VAR += true\n"
           "func(false): VAR += false"_s,
           u"VAR = true"_s,
           QString(), true);
    addRow("true-AND-defineTest()",
           u"true: defineTest(func)\ndefined(func): OK = 1"_s,
           u"OK = 1"_s,
           QString(), true);
    addRow("false-AND-defineTest()",
           u"false: defineTest(func)\ndefined(func): OK = 1"_s,
           u"OK = UNDEF"_s,
           QString(), true);
    addRow("true-OR-defineTest()",
           u"true| defineTest(func)\ndefined(func): OK = 1"_s,
           u"OK = UNDEF"_s,
           QString(), true);
    addRow("false-OR-defineTest()",
           u"false| defineTest(func)\ndefined(func): OK = 1"_s,
           u"OK = 1"_s,
           QString(), true);
    addRow("variable scoping",
           u"defineTest(func) {\n"
           "VAR1 = modified\n!equals(VAR1, modified): return(false)\n"
           "VAR2 += modified\n!equals(VAR2, original modified): return(false)\n"
           "VAR3 = new var\n!equals(VAR3, new var): return(false)\n"
           "return(true)\n"
           "}\n"
           "VAR1 = pristine\nVAR2 = original\nfunc(): OK = 1"_s,
           u"OK = 1\nVAR1 = pristine\nVAR2 = original\nVAR3 = UNDEF"_s,
           QString(), true);
    addRow("function arguments",
           u"defineTest(func) {\n"
           "defined(1, var) {\nd1 = 1\nexport(d1)\n}\n"
           "defined(3, var) {\nd3 = 1\nexport(d3)\n}\n"
           "x1 = $$1\nexport(x1)\n"
           "2 += foo\nx2 = $$2\nexport(x2)\n"
           "x3 = $$3\nexport(x3)\n"
           "4 += foo\nx4 = $$4\nexport(x4)\n"
           "x5 = $$5\nexport(x5)\n"
           "6 += foo\nx6 = $$6\nexport(x6)\n"
           "}\n"
           "1 = first\n2 = second\n3 = third\n4 = fourth\nfunc(one, two)"_s,
           u"1 = first\n2 = second\n3 = third\n4 = fourth\n5 = UNDEF\n6 = UNDEF\n"
           "d1 = 1\nd3 = UNDEF\n"
           "x1 = one\nx2 = two foo\nx3 =\nx4 = foo\nx5 =\nx6 = foo"_s,
           QString(), true);
    addRow("ARGC and ARGS",
           u"defineTest(func) {\nexport(ARGC)\nexport(ARGS)\n}\nfunc(test me, \"foo bar\")"_s,
           u"ARGC = 2\nARGS = test me 'foo bar'"_s,
           QString(), true);
    addRow("recursion",
           u"defineReplace(func) {\n"
           "RET = *$$member(1, 0)*\n"
           "REST = $$member(1, 1, -1)\n"
           "!isEmpty(REST): RET += $$func($$REST)\n"
           "return($$RET)\n"
           "}\n"
           "VAR = $$func(you are ...)"_s,
           u"VAR = *you* *are* *...*"_s,
           QString(), true);
    addRow("bypassNesting()",
           u"defineTest(func) {\n"
           "LOCAL = 1\n"
           "bypassNesting() {\nOUT = 1\n!isEmpty(GLOBAL): OUT1 = 1\n!isEmpty(LOCAL): OUT2 = 1\n}\n"
           "}\n"
           "GLOBAL = 1\nfunc()"_s,
           u"GLOBAL = 1\nLOCAL = UNDEF\nOUT = 1\nOUT1 = 1\nOUT2 = UNDEF"_s,
           QString(), true);
    addRow("error() from bypassNesting()",
           u"defineTest(func) {\nbypassNesting() { error(error) }\n}\nfunc()\nOKE = 1"_s,
           u"OKE = UNDEF"_s,
           u"Project ERROR: error"_s, false);
    addRow("top-level return()",
           u"VAR = good\nreturn()\nVAR = bad"_s,
           u"VAR = good"_s,
           QString(), true);
    addRow("return() from function",
           u"defineTest(func) {\nVAR = good\nexport(VAR)\nreturn()\nVAR = bad\nexport(VAR)\n}\n"
           "func()"_s,
           u"VAR = good"_s,
           QString(), true);
    addRow("return() from nested function",
           u"defineTest(inner) {\nVAR = initial\nexport(VAR)\nreturn()\nVAR = bad\nexport(VAR)\n}\n"
           "defineTest(outer) {\ninner()\nVAR = final\nexport(VAR)\n}\n"
           "outer()"_s,
           u"VAR = final"_s,
           QString(), true);

    // An error() raised wherever a replace function can run stops the file.
    const auto stopped = [](const char *name, const QString &in) {
        addRow(name, in, u"VAR = UNDEF\nOKE = UNDEF"_s, u"Project ERROR: error"_s, false);
    };
    stopped("error() from replace function (assignment)",
            u"defineReplace(func) {\nerror(error)\n}\nVAR = $$func()\nOKE = 1"_s);
    stopped("error() from replace function (replacement)",
            u"defineReplace(func) {\nerror(error)\n}\nVAR = $$func()\nOKE = 1"_s);
    stopped("error() from replace function (LHS)",
            u"defineReplace(func) {\nerror(error)\nreturn(VAR)\n}\n$$func() = 1\nOKE = 1"_s);
    stopped("error() from replace function (loop variable)",
            u"defineReplace(func) {\nerror(error)\nreturn(BLAH)\n}\n"
            "for($$func()) {\nVAR = $$BLAH\nbreak()\n}\nOKE = 1"_s);
    stopped("error() from replace function (built-in test arguments)",
            u"defineReplace(func) {\nerror(error)\n}\nmessage($$func()): VAR = 1\nOKE = 1"_s);
    stopped("error() from replace function (built-in replace arguments)",
            u"defineReplace(func) {\nerror(error)\n}\nVAR = $$upper($$func())\nOKE = 1"_s);
    stopped("error() from replace function (custom test arguments)",
            u"defineReplace(func) {\nerror(error)\n}\ndefineTest(custom) {\n}\n"
            "custom($$func()): VAR = 1\nOKE = 1"_s);
    stopped("error() from replace function (custom replace arguments)",
            u"defineReplace(func) {\nerror(error)\nreturn(1)\n}\n"
            "defineReplace(custom) {\nreturn($$1)\n}\n"
            "VAR = $$custom($$func(1))\nOKE = 1"_s);
    addRow("REQUIRES = error()",
           u"REQUIRES = error(error)\nOKE = 1"_s,
           u"OKE = UNDEF"_s,
           u"Project ERROR: error"_s, false);
    addRow("requires(error())",
           u"requires(error(error))\nOKE = 1"_s,
           u"OKE = UNDEF"_s,
           u"Project ERROR: error"_s, false);
}

// ----------------------------------------------------------------------------
// The driver's own rows: how $$split() results with empty parts travel
// through arguments, assignments and messages
// ----------------------------------------------------------------------------

QString splitText(const char *xmpl, const char *split, const char *joined, const char *quoted)
{
    return u"defineTest(myMsg) { message(\"$$1\") }\n"_s
            + QString::fromUtf8(xmpl) + u'\n' + QString::fromUtf8(split) + u'\n'
            + QString::fromUtf8(joined) + u'\n' + QString::fromUtf8(quoted) + u'\n'
            + u"myMsg(my split: $$split(XMPL, /) :post)\n"
              "myMsg(my split joined:$$split(XMPL, /):post)\n"
              "myMsg(\"my split quoted: $$split(XMPL, /) post\")\n"
              "OUT = word $$split(XMPL, /) done\n"
              "message(\"assign split separate: $$OUT\")\n"
              "OUT = word:$$split(XMPL, /):done\n"
              "message(\"assign split joined: $$OUT\")\n"
              "OUT = \"word $$split(XMPL, /) done\"\n"
              "message(\"assign split quoted: $$OUT\")\n"_s;
}

void addEmptySplitRows()
{
    addRow("empty (leading)",
           splitText("XMPL = /this/is/a/test",
                     "message(split: $$split(XMPL, /))",
                     "message(split joined:$$split(XMPL, /))",
                     "message(\"split quoted: $$split(XMPL, /)\")"),
           QString(),
           u"Project MESSAGE: split: this is a test\n"
           "Project MESSAGE: split joined: this is a test\n"
           "Project MESSAGE: split quoted:  this is a test\n"
           "Project MESSAGE: my split: this is a test :post\n"
           "Project MESSAGE: my split joined: this is a test:post\n"
           "Project MESSAGE: my split quoted:  this is a test post\n"
           "Project MESSAGE: assign split separate: word this is a test done\n"
           "Project MESSAGE: assign split joined: word: this is a test:done\n"
           "Project MESSAGE: assign split quoted: word  this is a test done"_s,
           true);
    addRow("empty (multiple)",
           splitText("XMPL = //this///is/a/////test",
                     "message(split: $$split(XMPL, /) :post)",
                     "message(split joined:$$split(XMPL, /):post)",
                     "message(\"split quoted: $$split(XMPL, /) post\")"),
           QString(),
           u"Project MESSAGE: split:  this   is a     test :post\n"
           "Project MESSAGE: split joined:  this   is a     test:post\n"
           "Project MESSAGE: split quoted:   this   is a     test post\n"
           "Project MESSAGE: my split:  this   is a     test :post\n"
           "Project MESSAGE: my split joined:  this   is a     test:post\n"
           "Project MESSAGE: my split quoted:   this   is a     test post\n"
           "Project MESSAGE: assign split separate: word this is a test done\n"
           "Project MESSAGE: assign split joined: word: this is a test:done\n"
           "Project MESSAGE: assign split quoted: word   this   is a     test done"_s,
           true);
}

// ----------------------------------------------------------------------------
// Built-in test functions: every one except debug(), log(), reload_properties()
// and cache(), each with a row for a wrong argument count
// ----------------------------------------------------------------------------

QString quoted(const QString &text)
{
    return DUvevEvaluator::quoteValue(ProString(text));
}

// The usage message arrives once for every line of the text, each line one call.
void addArgumentCountRow(const char *function, const QString &in, const QString &usage)
{
    QString msgs;
    const qsizetype lines = in.count(u'\n') + 1;
    for (qsizetype line = 1; line <= lines; ++line)
        msgs += u"##:%1: "_s.arg(line) + usage + u'\n';
    QTest::addRow("%s(): bad number of arguments", function)
            << in << u"OK = UNDEF"_s << msgs << true;
}

// A row that only checks variables: no message, and the evaluation succeeds.
void addConditionRow(const char *name, const QString &in, const QString &out)
{
    addRow(name, in, out, QString(), true);
}

void addTestFunctions(const QString &qindir, const EvalTest::Fixture &fixture)
{
    const QString &indir = fixture.indir;
    const QString &outdir = fixture.outdir;
    const QString written = quoted(outdir + "/outdir/written.txt"_L1);

    addConditionRow("defined(): found replace",
                    u"defineReplace(func) {}\ndefined(func): OK = 1"_s, u"OK = 1"_s);
    addConditionRow("defined(): found test",
                    u"defineTest(func) {}\ndefined(func): OK = 1"_s, u"OK = 1"_s);
    addConditionRow("defined(): not found",
                    u"defined(func): OK = 1"_s, u"OK = UNDEF"_s);
    addConditionRow("defined(replace): found",
                    u"defineReplace(func) {}\ndefined(func, replace): OK = 1"_s, u"OK = 1"_s);
    addConditionRow("defined(replace): not found",
                    u"defineTest(func) {}\ndefined(func, replace): OK = 1"_s, u"OK = UNDEF"_s);
    addConditionRow("defined(test): found",
                    u"defineTest(func) {}\ndefined(func, test): OK = 1"_s, u"OK = 1"_s);
    addConditionRow("defined(test): not found",
                    u"defineReplace(func) {}\ndefined(func, test): OK = 1"_s, u"OK = UNDEF"_s);
    addConditionRow("defined(var): found",
                    u"VAR = 1\ndefined(VAR, var): OK = 1"_s, u"OK = 1"_s);
    addConditionRow("defined(var): not found",
                    u"defined(VAR, var): OK = 1"_s, u"OK = UNDEF"_s);
    addRow("defined(): invalid type",
           u"defined(VAR, nope): OK = 1"_s, u"OK = UNDEF"_s,
           u"##:1: defined(function, type): unexpected type [nope]."_s, true);
    addArgumentCountRow("defined", u"defined(1, 2, 3): OK = 1"_s,
                        u"defined(object, [\"test\"|\"replace\"|\"var\"]) requires one or two arguments."_s);

    addConditionRow("export()",
                    u"defineTest(func) {\n"
                    "VAR1 += different\n"
                    "export(VAR1)\n"
                    "unset(VAR2)\n"
                    "export(VAR2): OK = 1\n"
                    "export(OK)\n"
                    "VAR3 = new var\n"
                    "export(VAR3)\n"
                    "}\n"
                    "VAR1 = entirely\n"
                    "VAR2 = set\n"
                    "func()"_s,
                    u"OK = 1\nVAR1 = entirely different\nVAR2 =\nVAR3 = new var"_s);
    addArgumentCountRow("export", u"export(1, 2): OK = 1"_s, u"export(var) requires one argument."_s);

    const QString infile = u"infile("_s + qindir + u"/fromfile/infile.prx, "_s;
    addConditionRow("infile(): found", infile + u"DEFINES): OK = 1"_s, u"OK = 1"_s);
    addConditionRow("infile(): not found", infile + u"INCLUDES): OK = 1"_s, u"OK = UNDEF"_s);
    addConditionRow("infile(plain): found", infile + u"DEFINES, QT_DLL): OK = 1"_s, u"OK = 1"_s);
    addConditionRow("infile(plain): not found", infile + u"DEFINES, NOPE): OK = 1"_s, u"OK = UNDEF"_s);
    addConditionRow("infile(regex): found", infile + u"DEFINES, QT_.*): OK = 1"_s, u"OK = 1"_s);
    addConditionRow("infile(regex): not found", infile + u"DEFINES, NO.*): OK = 1"_s, u"OK = UNDEF"_s);
    addRow("infile(): bad file",
           u"infile("_s + qindir + u"/fromfile/badfile.prx, DEFINES): OK = 1\nOKE = 1"_s,
           u"OK = UNDEF\nOKE = UNDEF"_s, u"Project ERROR: fail!"_s, false);
    addArgumentCountRow("infile", u"infile(1): OK = 1\ninfile(1, 2, 3, 4): OK = 1"_s,
                        u"infile(file, var, [values]) requires two or three arguments."_s);

    addConditionRow("requires()",
                    u"requires(true, false, isEmpty(FOO), !isEmpty(BAR), true|false, true:false)"_s,
                    u"DUVEV_FAILED_REQUIREMENTS = false !isEmpty(BAR) true:false"_s);
    addRow("eval()",
           u"eval(FOO = one, two$$escape_expand(\\\\n)BAR = blah$$escape_expand(\\\\n)"
           "error(fail)$$escape_expand(\\\\n)BAZ = nope)"_s,
           u"FOO = one two\nBAR = blah\nBAZ = UNDEF"_s, u"Project ERROR: fail"_s, true);

    addConditionRow("if(): true", u"if(false|true): OK = 1"_s, u"OK = 1"_s);
    addConditionRow("if(): true (space)", u"if(false| true): OK = 1"_s, u"OK = 1"_s);
    addConditionRow("if(): true (spaces)", u"if( false | true ): OK = 1"_s, u"OK = 1"_s);
    addConditionRow("if(): false", u"if(false:true): OK = 1"_s, u"OK = UNDEF"_s);
    addConditionRow("if(): false (space)", u"if(false: true): OK = 1"_s, u"OK = UNDEF"_s);
    addConditionRow("if(): false (spaces)", u"if( false : true ): OK = 1"_s, u"OK = UNDEF"_s);
    addArgumentCountRow("if", u"if(1, 2): OK = 1"_s, u"if(condition) requires one argument."_s);

    addConditionRow("CONFIG(simple): true", u"CONFIG = debug release\nCONFIG(debug): OK = 1"_s,
                    u"OK = 1"_s);
    addConditionRow("CONFIG(simple): false", u"CONFIG = debug release\nCONFIG(nope): OK = 1"_s,
                    u"OK = UNDEF"_s);
    addConditionRow("CONFIG(alt): true",
                    u"CONFIG = debug release\nCONFIG(release, debug|release): OK = 1"_s, u"OK = 1"_s);
    addConditionRow("CONFIG(alt): false (presence)",
                    u"CONFIG = not here\nCONFIG(debug, debug|release): OK = 1"_s, u"OK = UNDEF"_s);
    addConditionRow("CONFIG(alt): false (order)",
                    u"CONFIG = debug release\nCONFIG(debug, debug|release): OK = 1"_s, u"OK = UNDEF"_s);
    addArgumentCountRow("CONFIG", u"CONFIG(1, 2, 3): OK = 1"_s,
                        u"CONFIG(config, [mutuals]) requires one or two arguments."_s);

    addConditionRow("contains(simple plain): true", u"VAR = one two three\ncontains(VAR, two): OK = 1"_s,
                    u"OK = 1"_s);
    addConditionRow("contains(simple plain): false",
                    u"VAR = one two three\ncontains(VAR, four): OK = 1"_s, u"OK = UNDEF"_s);
    addConditionRow("contains(simple regex): true",
                    u"VAR = one two three\ncontains(VAR, tw.*): OK = 1"_s, u"OK = 1"_s);
    addConditionRow("contains(simple regex): false",
                    u"VAR = one two three\ncontains(VAR, fo.*): OK = 1"_s, u"OK = UNDEF"_s);
    addConditionRow("contains(alt plain): true",
                    u"VAR = one two three\ncontains(VAR, three, two|three): OK = 1"_s, u"OK = 1"_s);
    addConditionRow("contains(alt plain): false (presence)",
                    u"VAR = one four five\ncontains(VAR, three, two|three): OK = 1"_s, u"OK = UNDEF"_s);
    addConditionRow("contains(alt plain): false (order)",
                    u"VAR = one two three\ncontains(VAR, two, two|three): OK = 1"_s, u"OK = UNDEF"_s);
    addConditionRow("contains(alt regex): true",
                    u"VAR = one two three\ncontains(VAR, th.*, two|three): OK = 1"_s, u"OK = 1"_s);
    addConditionRow("contains(alt regex): false (presence)",
                    u"VAR = one four five\ncontains(VAR, th.*, two|three): OK = 1"_s, u"OK = UNDEF"_s);
    addConditionRow("contains(alt regex): false (order)",
                    u"VAR = one two three\ncontains(VAR, tw.*, two|three): OK = 1"_s, u"OK = UNDEF"_s);
    addArgumentCountRow("contains", u"contains(1): OK = 1\ncontains(1, 2, 3, 4): OK = 1"_s,
                        u"contains(var, val, [mutuals]) requires two or three arguments."_s);

    addConditionRow("count(): true", u"VAR = one two three\ncount(VAR, 3): OK = 1"_s, u"OK = 1"_s);
    addConditionRow("count(): false", u"VAR = one two three\ncount(VAR, 4): OK = 1"_s, u"OK = UNDEF"_s);
    addConditionRow("count(operators): true",
                    u"VAR = one two three\n"
                    "count(VAR, 3, equals): OKE1 = 1\n"
                    "count(VAR, 3, isEqual): OKE2 = 1\n"
                    "count(VAR, 3, =): OKE3 = 1\n"
                    "count(VAR, 3, ==): OKE4 = 1\n"
                    "count(VAR, 2, greaterThan): OKG1 = 1\n"
                    "count(VAR, 2, >): OKG2 = 1\n"
                    "count(VAR, 2, >=): OKGE = 1\n"
                    "count(VAR, 4, lessThan): OKL1 = 1\n"
                    "count(VAR, 4, <): OKL2 = 1\n"
                    "count(VAR, 4, <=): OKLE = 1\n"_s,
                    u"OKE1 = 1\nOKE2 = 1\nOKE3 = 1\nOKE4 = 1\nOKG1 = 1\nOKG2 = 1\nOKGE = 1\n"
                    "OKL1 = 1\nOKL2 = 1\nOKLE = 1"_s);
    addConditionRow("count(operators): false",
                    u"VAR = one two three\n"
                    "count(VAR, 4, equals): OKE1 = 1\n"
                    "count(VAR, 4, isEqual): OKE2 = 1\n"
                    "count(VAR, 4, =): OKE3 = 1\n"
                    "count(VAR, 4, ==): OKE4 = 1\n"
                    "count(VAR, 3, greaterThan): OKG1 = 1\n"
                    "count(VAR, 3, >): OKG2 = 1\n"
                    "count(VAR, 4, >=): OKGE = 1\n"
                    "count(VAR, 3, lessThan): OKL1 = 1\n"
                    "count(VAR, 3, <): OKL2 = 1\n"
                    "count(VAR, 2, <=): OKLE = 1\n"_s,
                    u"OKE1 = UNDEF\nOKE2 = UNDEF\nOKE3 = UNDEF\nOKE4 = UNDEF\nOKG1 = UNDEF\n"
                    "OKG2 = UNDEF\nOKGE = UNDEF\nOKL1 = UNDEF\nOKL2 = UNDEF\nOKLE = UNDEF"_s);
    addRow("count(): bad operator", u"VAR = one two three\ncount(VAR, 2, !!!): OK = 1"_s,
           u"OK = UNDEF"_s, u"##:2: Unexpected modifier to count(!!!)."_s, true);
    addArgumentCountRow("count", u"count(1): OK = 1\ncount(1, 2, 3, 4): OK = 1"_s,
                        u"count(var, count, [op=operator]) requires two or three arguments."_s);

    addConditionRow("greaterThan(int): true", u"VAR = 20\ngreaterThan(VAR, 3): OK = 1"_s, u"OK = 1"_s);
    addConditionRow("greaterThan(int): false", u"VAR = 3\ngreaterThan(VAR, 20): OK = 1"_s,
                    u"OK = UNDEF"_s);
    addConditionRow("greaterThan(string): true", u"VAR = foo 3\ngreaterThan(VAR, foo 20): OK = 1"_s,
                    u"OK = 1"_s);
    addConditionRow("greaterThan(string): false", u"VAR = foo 20\ngreaterThan(VAR, foo 3): OK = 1"_s,
                    u"OK = UNDEF"_s);
    addArgumentCountRow("greaterThan", u"greaterThan(1): OK = 1\ngreaterThan(1, 2, 3): OK = 1"_s,
                        u"greaterThan(var, val) requires two arguments."_s);

    addConditionRow("lessThan(int): true", u"VAR = 3\nlessThan(VAR, 20): OK = 1"_s, u"OK = 1"_s);
    addConditionRow("lessThan(int): false", u"VAR = 20\nlessThan(VAR, 3): OK = 1"_s, u"OK = UNDEF"_s);
    addConditionRow("lessThan(string): true", u"VAR = foo 20\nlessThan(VAR, foo 3): OK = 1"_s,
                    u"OK = 1"_s);
    addConditionRow("lessThan(string): false", u"VAR = foo 3\nlessThan(VAR, foo 20): OK = 1"_s,
                    u"OK = UNDEF"_s);
    addArgumentCountRow("lessThan", u"lessThan(1): OK = 1\nlessThan(1, 2, 3): OK = 1"_s,
                        u"lessThan(var, val) requires two arguments."_s);

    addConditionRow("equals(): true", u"VAR = foo\nequals(VAR, foo): OK = 1"_s, u"OK = 1"_s);
    addConditionRow("equals(): false", u"VAR = foo\nequals(VAR, bar): OK = 1"_s, u"OK = UNDEF"_s);
    addArgumentCountRow("equals", u"equals(1): OK = 1\nequals(1, 2, 3): OK = 1"_s,
                        u"equals(var, val) requires two arguments."_s);
    addConditionRow("isEqual(): true", u"VAR = foo\nisEqual(VAR, foo): OK = 1"_s, u"OK = 1"_s);

    addConditionRow("versionAtLeast(): true", u"VAR = 1.2.3\nversionAtLeast(VAR, 1.2.3): OK = 1"_s,
                    u"OK = 1"_s);
    addConditionRow("versionAtLeast(): false", u"VAR = 1.2.2\nversionAtLeast(VAR, 1.2.3): OK = 1"_s,
                    u"OK = UNDEF"_s);
    addArgumentCountRow("versionAtLeast",
                        u"versionAtLeast(1): OK = 1\nversionAtLeast(1, 2, 3): OK = 1"_s,
                        u"versionAtLeast(var, version) requires two arguments."_s);
    addConditionRow("versionAtMost(): true", u"VAR = 1.2.3\nversionAtMost(VAR, 1.2.3): OK = 1"_s,
                    u"OK = 1"_s);
    addConditionRow("versionAtMost(): false", u"VAR = 1.2.3\nversionAtMost(VAR, 1.2.2): OK = 1"_s,
                    u"OK = UNDEF"_s);
    addArgumentCountRow("versionAtMost",
                        u"versionAtMost(1): OK = 1\nversionAtMost(1, 2, 3): OK = 1"_s,
                        u"versionAtMost(var, version) requires two arguments."_s);

    addConditionRow("clear(): top-level", u"VAR = there\nclear(VAR): OK = 1"_s, u"OK = 1\nVAR ="_s);
    addConditionRow("clear(): scoped",
                    u"defineTest(func) {\n"
                    "clear(VAR): OK = 1\n"
                    "export(OK)\n"
                    "equals(VAR, \"\"): OKE = 1\n"
                    "export(OKE)\n"
                    "}\n"
                    "VAR = there\n"
                    "func()"_s,
                    u"OK = 1\nOKE = 1"_s);
    addConditionRow("clear(): absent", u"clear(VAR): OK = 1"_s, u"OK = UNDEF\nVAR = UNDEF"_s);
    addArgumentCountRow("clear", u"clear(1, 2): OK = 1"_s, u"clear(var) requires one argument."_s);

    addConditionRow("unset(): top-level", u"VAR = there\nunset(VAR): OK = 1"_s, u"OK = 1\nVAR = UNDEF"_s);
    addConditionRow("unset(): scoped",
                    u"defineTest(func) {\n"
                    "unset(VAR): OK = 1\n"
                    "export(OK)\n"
                    "!defined(VAR, var): OKE = 1\n"
                    "export(OKE)\n"
                    "}\n"
                    "VAR = there\n"
                    "func()"_s,
                    u"OK = 1\nOKE = 1"_s);
    addConditionRow("unset(): absent", u"unset(VAR): OK = 1"_s, u"OK = UNDEF\nVAR = UNDEF"_s);
    addArgumentCountRow("unset", u"unset(1, 2): OK = 1"_s, u"unset(var) requires one argument."_s);

    addConditionRow("parseJson()",
                    u"jsontext = \\\n"
                    "    \"{\"\\\n"
                    "    \"    \\\"array\\\" : [\\\"arrayItem1\\\", \\\"arrayItem2\\\", \\\"arrayItem3\\\"],\"\\\n"
                    "    \"    \\\"object\\\" : { \\\"key1\\\" : \\\"objectValue1\\\", \\\"key2\\\" : \\\"objectValue2\\\" },\"\\\n"
                    "    \"    \\\"string\\\" : \\\"test string\\\",\"\\\n"
                    "    \"    \\\"number\\\" : 999,\"\\\n"
                    "    \"    \\\"true\\\" : true,\"\\\n"
                    "    \"    \\\"false\\\" :false,\"\"\\\n"
                    "    \"    \\\"null\\\" : null\"\"\\\n"
                    "    \"}\"\n"
                    "parseJson(jsontext, json): OK = 1"_s,
                    u"OK = 1\n"
                    "json._KEYS_ = array false null number object string true\n"
                    "json.array._KEYS_ = 0 1 2\n"
                    "json.array.0 = arrayItem1\n"
                    "json.array.1 = arrayItem2\n"
                    "json.array.2 = arrayItem3\n"
                    "json.object._KEYS_ = key1 key2\n"
                    "json.object.key1 = objectValue1\n"
                    "json.object.key1 = objectValue1\n"
                    "json.string = 'test string'\n"
                    "json.number = 999\n"
                    "json.true = true\n"
                    "json.false = false\n"
                    "json.null = UNDEF"_s);
    addRow("parseJson(): bad input", u"jsontext = not good\nparseJson(jsontext, json): OK = 1"_s,
           u"OK = UNDEF"_s, u"##:2: Error parsing JSON at 1:2: illegal value"_s, true);
    addArgumentCountRow("parseJson", u"parseJson(1): OK = 1\nparseJson(1, 2, 3): OK = 1"_s,
                        u"parseJson(var, into) requires two arguments."_s);

    addRow("include()", u"include(include/inc.pri): OK = 1\nfunc()"_s,
           u"OK = 1\nVAR = val\n.VAR = nope"_s, u"Project MESSAGE: say hi!"_s, true);
    addRow("include(): fail", u"include(include/nope.pri): OK = 1"_s, u"OK = UNDEF"_s,
           u"Cannot read "_s + indir + u"/include/nope.pri: No such file or directory"_s, true);
    addConditionRow("include(): silent fail", u"include(include/nope.pri, , true): OK = 1"_s,
                    u"OK = 1"_s);
    addConditionRow("include(into)", u"SUB.MISS = 1\ninclude(include/inc.pri, SUB): OK = 1"_s,
                    u"OK = 1\nSUB.VAR = val\nSUB..VAR = UNDEF\nSUB.MISS = UNDEF\nSUB.MATCH = 1\n"
                    "SUB.DUVEVSPEC = "_s + qindir + u"/mkspecs/fake-g++"_s);
    addArgumentCountRow("include", u"include(1, 2, 3, 4): OK = 1"_s,
                        u"include(file, [into, [silent]]) requires one to three arguments."_s);

    addConditionRow("load()", u"load(testfeat): OK = 1"_s, u"OK = 1\nVAR = foo bar"_s);
    addRow("load(): fail", u"load(no_such_feature): OK = 1"_s, u"OK = UNDEF"_s,
           u"##:1: Cannot find feature no_such_feature"_s, true);
    addConditionRow("load(): silent fail", u"load(no_such_feature, true): OK = 1"_s, u"OK = 1"_s);
    addArgumentCountRow("load", u"load(1, 2, 3): OK = 1"_s,
                        u"load(feature, [ignore_errors=false]) requires one or two arguments."_s);

    addConditionRow("discard_from()",
                    u"HERE = 1\n"
                    "PLUS = one\n"
                    "defineTest(tfunc) {}\n"
                    "defineReplace(rfunc) {}\n"
                    "include(include/inc.pri)\n"
                    "contains(DUVEV_INTERNAL_INCLUDED_FILES, .*/include/inc\\\\.pri): PRE = 1\n"
                    "discard_from(include/inc.pri): OK = 1\n"
                    "!contains(DUVEV_INTERNAL_INCLUDED_FILES, .*/include/inc\\\\.pri): POST = 1\n"
                    "defined(tfunc, test): TDEF = 1\n"
                    "defined(rfunc, replace): RDEF = 1\n"
                    "defined(func, test): DTDEF = 1\n"
                    "defined(func, replace): DRDEF = 1\n"_s,
                    u"PRE = 1\nPOST = 1\nOK = 1\nHERE = 1\nPLUS = one\nVAR = UNDEF\nTDEF = 1\nRDEF = 1\n"
                    "DTDEF = UNDEF\nDRDEF = UNDEF"_s);
    addArgumentCountRow("discard_from", u"discard_from(1, 2): OK = 1"_s,
                        u"discard_from(file) requires one argument."_s);

    addRow("message()", u"message('Hello, World!'): OK = 1\nOKE = 1"_s, u"OK = 1\nOKE = 1"_s,
           u"Project MESSAGE: Hello, World!"_s, true);
    addArgumentCountRow("message", u"message(1, 2): OK = 1"_s,
                        u"message(message) requires one argument."_s);
    addRow("warning()", u"warning('World, be warned!'): OK = 1\nOKE = 1"_s,
           u"OK = 1\nOKE = 1"_s, u"Project WARNING: World, be warned!"_s, true);
    addRow("error(message)", u"error('World, you FAIL!'): OK = 1\nOKE = 1"_s,
           u"OK = UNDEF\nOKE = UNDEF"_s, u"Project ERROR: World, you FAIL!"_s, false);
    addRow("error(empty)", u"error(): OK = 1\nOKE = 1"_s, u"OK = UNDEF\nOKE = UNDEF"_s,
           QString(), false);
    addRow("if(error())", u"if(error(\\'World, you FAIL!\\')): OK = 1\nOKE = 1"_s,
           u"OK = UNDEF\nOKE = UNDEF"_s, u"Project ERROR: World, you FAIL!"_s, false);

    const QString systemOut = outdir + "/system_out.txt"_L1;
    addConditionRow("system()",
                    u"system('pwd> "_s + quoted(QDir::toNativeSeparators(systemOut)) + u"'): OK = 1\n"
                    "DIR = $$quote($$cat("_s + quoted(systemOut) + u"))"_s,
                    u"OK = 1\nDIR = "_s + quoted(QDir::toNativeSeparators(indir)));
    addConditionRow("system(): fail", u"system(no_such_cmd 2> /dev/null): OK = 1"_s, u"OK = UNDEF"_s);
    addArgumentCountRow("system", u"system(1, 2): OK = 1"_s, u"system(exec) requires one argument."_s);

    addConditionRow("isEmpty(): true (empty)", u"VAR =\nisEmpty(VAR): OK = 1"_s, u"OK = 1"_s);
    addConditionRow("isEmpty(): true (undef)", u"isEmpty(VAR): OK = 1"_s, u"OK = 1"_s);
    addConditionRow("isEmpty(): false", u"VAR = val\nisEmpty(VAR): OK = 1"_s, u"OK = UNDEF"_s);
    addArgumentCountRow("isEmpty", u"isEmpty(1, 2): OK = 1"_s,
                        u"isEmpty(var) requires one argument."_s);

    addConditionRow("exists(plain): true", u"exists(files/file1.txt): OK = 1"_s, u"OK = 1"_s);
    addConditionRow("exists(plain): false", u"exists(files/not_there.txt): OK = 1"_s, u"OK = UNDEF"_s);
    addConditionRow("exists(wildcard): true", u"exists(files/fil*.txt): OK = 1"_s, u"OK = 1"_s);
    addConditionRow("exists(wildcard): false", u"exists(files/not_th*.txt): OK = 1"_s, u"OK = UNDEF"_s);
    addArgumentCountRow("exists", u"exists(1, 2): OK = 1"_s, u"exists(file) requires one argument."_s);

    // The three write_file() rows and touch() run in this order against one file.
    addConditionRow("write_file(): create",
                    u"VAR = 'this is text' 'yet again'\nwrite_file("_s + written
                   + u", VAR): OK = 1\nOUT = $$cat("_s + written + u", lines)"_s,
                    u"OK = 1\nOUT = 'this is text' 'yet again'"_s);
    addConditionRow("write_file(): truncate",
                    u"VAR = 'other content'\nwrite_file("_s + written
                   + u", VAR): OK = 1\nOUT = $$cat("_s + written + u", lines)"_s,
                    u"OK = 1\nOUT = 'other content'"_s);
    addConditionRow("write_file(): append",
                    u"VAR = 'one more line'\nwrite_file("_s + written
                   + u", VAR, append exe): OK = 1\nOUT = $$cat("_s + written + u", lines)"_s,
                    u"OK = 1\nOUT = 'other content' 'one more line'"_s);
    addRow("write_file(): fail", u"write_file("_s + quoted(outdir) + u"): OK = 1"_s,
           u"OK = UNDEF"_s, u"##:1: Cannot write file "_s + outdir + u": Is a directory"_s, true);
    addArgumentCountRow("write_file", u"write_file(1, 2, 3, 4): OK = 1"_s,
                        u"write_file(name, [content var, [append] [exe]]) requires one to three arguments."_s);
    addRow("write_file(): invalid flag", u"write_file(file, VAR, fail): OK = 1"_s,
           u"OK = UNDEF"_s, u"##:1: write_file(): invalid flag fail."_s, true);

    addConditionRow("touch()", u"touch("_s + written + u", files/other.txt): OK = 1"_s, u"OK = 1"_s);
    addRow("touch(): missing target", u"touch(/does/not/exist, files/other.txt): OK = 1"_s,
           u"OK = UNDEF"_s,
           u"##:1: Cannot touch /does/not/exist: No such file or directory."_s, true);
    addRow("touch(): missing reference", u"touch("_s + written + u", /does/not/exist): OK = 1"_s,
           u"OK = UNDEF"_s,
           u"##:1: Cannot stat() reference file /does/not/exist: No such file or directory."_s,
           true);
    addArgumentCountRow("touch", u"touch(1): OK = 1\ntouch(1, 2, 3): OK = 1"_s,
                        u"touch(file, reffile) requires two arguments."_s);

    const QString newPath = quoted(outdir + "/a/path"_L1);
    addConditionRow("mkpath()",
                    u"mkpath("_s + newPath + u"): OK = 1\nexists("_s + newPath + u"): OKE = 1"_s,
                    u"OK = 1\nOKE = 1"_s);
    // The first line leaves an empty file where the directory should go.
    const QString failPath = outdir + "/fail_me"_L1;
    addRow("mkpath(): fail",
           u"write_file("_s + quoted(failPath) + u")|error(FAIL)\nmkpath("_s + quoted(failPath)
                   + u"): OK = 1"_s,
           u"OK = UNDEF"_s,
           u"##:2: Cannot create directory "_s + QDir::toNativeSeparators(failPath) + u'.', true);
    addArgumentCountRow("mkpath", u"mkpath(1, 2): OK = 1"_s, u"mkpath(path) requires one argument."_s);
}

QString formatValue(const ProStringList &vals)
{
    QString ret;
    for (const ProString &str : vals) {
        ret += u' ';
        ret += DUvevEvaluator::quoteValue(str);
    }
    return ret;
}

// Compares the variables that the expected block assigns with what the
// evaluator holds; every difference is reported before the row fails.
bool verifyVariables(ProFile *outPro, DUvevEvaluator &visitor)
{
    const auto malformed = [outPro](const char *what) {
        qWarning("Expected output is malformed: %s%s", what,
                 qPrintable(DUvevParser::formatProBlock(outPro->tokens())));
        return false;
    };
    const auto skipLines = [](const ushort *&tokPtr) {
        while (*tokPtr == TokLine)
            tokPtr += 2;
    };

    bool verified = true;
    const ushort *tokPtr = outPro->tokPtr();
    for (;;) {
        skipLines(tokPtr);
        const ushort tok = *tokPtr++;
        if (tok == TokTerminator)
            return verified;
        if (tok != TokHashLiteral)
            return malformed("not variable");
        const ProKey var = outPro->getHashStr(tokPtr);
        if (*tokPtr++ != TokAssign)
            return malformed("not assignment");
        ProStringList value;
        value.reserve(*tokPtr++);
        for (;;) {
            skipLines(tokPtr);
            const ushort valTok = *tokPtr++;
            if (valTok == TokValueTerminator)
                break;
            if (valTok != (TokLiteral | TokNewStr))
                return malformed("not literal");
            value << outPro->getStr(tokPtr);
        }

        ProVariableMap::iterator it;
        ProVariableMap *vmap = visitor.findValues(var, &it);
        const QByteArray name = var.toQString().toLocal8Bit();
        if (value.size() == 1 && value.first() == "UNDEF"_L1) {
            if (vmap) {
                qWarning("Value of %s is incorrect.\n  Actual:%s\nExpected: <UNDEFINED>",
                         name.constData(), qPrintable(formatValue(*it)));
                verified = false;
            }
            continue;
        }
        if (!vmap) {
            qWarning("Value of %s is incorrect.\n  Actual: <UNDEFINED>\nExpected:%s",
                     name.constData(), qPrintable(formatValue(value)));
            verified = false;
            continue;
        }
        bool same = it->size() == value.size();
        for (qsizetype i = 0; same && i < value.size(); ++i)
            same = it->at(i).toQStringView() == value.at(i).toQStringView();
        if (!same) {
            qWarning("Value of %s is incorrect.\n  Actual:%s\nExpected:%s", name.constData(),
                     qPrintable(formatValue(*it)), qPrintable(formatValue(value)));
            verified = false;
        }
    }
}

} // namespace

void EvalTest::proEvalData(const Fixture &fixture)
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("msgs");
    QTest::addColumn<bool>("ok");

    addRow("empty", QString(), u"VAR = UNDEF"_s, QString(), true);

    addAssignments();
    addExpansions();
    addControlStructs();

    // --- Replace-function rows ---
    const QString qindir = DUvevEvaluator::quoteValue(ProString(fixture.indir));
    addReplaceFunctions(qindir, fixture.outdir);
    addTestFunctions(qindir, fixture);

    addEmptySplitRows();
    addRow("QTBUG-54550",
           u"FULL = /there/is\nVAR = $$absolute_path(, $$FULL/nothing/here/really)"_s,
           u"VAR = /there/is/nothing/here/really"_s,
           QString(), true);
}

void EvalTest::proEval(const Fixture &fixture)
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QFETCH(QString, msgs);
    QFETCH(bool, ok);

    const QString infile = fixture.indir + "/test.pro"_L1;

    DUvevTestHandler handler;
    handler.awaitedMessages = QString(msgs).replace("##:"_L1, infile + u':')
                                      .split(u'\n', Qt::SkipEmptyParts);
    DUvevVfs vfs;
    ProFileCache cache;
    DUvevParser parser(&cache, &vfs, &handler);
    DUvevGlobals globals;
    globals.searchCacheFiles = false;
    globals.targetSpec = u"fake-g++"_s;
    globals.processEnvironment = fixture.environment;
    globals.propertyTable = fixture.properties;
    globals.setDirectories(fixture.indir, fixture.outdir);

    ProFile *outPro = parser.parsedProBlock(out, 0, u"out"_s, 1, DUvevParser::AnyStatement);
    bool verified = outPro->isValid();
    if (!verified)
        qWarning("Expected output is malformed");
    ProFile *pro = parser.parsedProBlock(in, 0, infile, 1, DUvevParser::AnyStatement);

    {
        DUvevEvaluator visitor(&globals, &parser, &vfs, &handler);
        visitor.outputDirectory = fixture.outdir;
        visitor.dirSeparator = ProString("/");
        const DUvevEvaluator::EvalResult result =
                visitor.visitProFile(pro, DUvevHandler::KindAuxiliary, DUvevEvaluator::LoadBare);

        if (handler.strayMessageSeen) {
            qWarning("Got unexpected message(s)");
            verified = false;
        }
        for (const QString &missing : std::as_const(handler.awaitedMessages)) {
            qWarning("Missing message: %s", qPrintable(missing));
            verified = false;
        }
        if ((result == DUvevEvaluator::EvalTrue) != ok) {
            static const char *const results[] = { "failure", "success" };
            qWarning("Expected %s, got %s", results[ok], results[!ok]);
            verified = false;
        }
        if (!verifyVariables(outPro, visitor))
            verified = false;

        pro->deref();
        outPro->deref();
    }

    QVERIFY(verified);
}
