#include "evaltest.h"

#include "testhandler.h"

#include <evaluator.h>
#include <globals.h>
#include <parsecache.h>
#include <parser.h>
#include <profile.h>
#include <vfs.h>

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

// Rows whose built-ins the library does not have yet, with the built-ins
// they wait for. They are skipped, loudly, until those bodies exist.
struct PendingRow
{
    const char *row;
    const char *builtins;
};
constexpr PendingRow pendingRows[] = {
    // ---- control structures ----
    { "true-AND-message", "message()" },
    { "false-OR-message", "message()" },
    { "false-OR-message-AND-false", "message()" },
    { "next()", "equals()" },
    { "break()", "equals()" },
    { "true-AND-defineTest()", "defined()" },
    { "false-AND-defineTest()", "defined()" },
    { "true-OR-defineTest()", "defined()" },
    { "false-OR-defineTest()", "defined()" },
    { "variable scoping", "equals()" },
    { "function arguments", "defined() and export()" },
    { "ARGC and ARGS", "export()" },
    { "recursion", "isEmpty()" },
    { "bypassNesting()", "isEmpty()" },
    { "error() from bypassNesting()", "error()" },
    { "return() from function", "export()" },
    { "return() from nested function", "export()" },
    { "error() from replace function (assignment)", "error()" },
    { "error() from replace function (replacement)", "error()" },
    { "error() from replace function (LHS)", "error()" },
    { "error() from replace function (loop variable)", "error()" },
    { "error() from replace function (built-in test arguments)", "error() and message()" },
    { "error() from replace function (built-in replace arguments)", "error()" },
    { "error() from replace function (custom test arguments)", "error()" },
    { "error() from replace function (custom replace arguments)", "error()" },
    { "REQUIRES = error()", "error()" },
    { "requires(error())", "error() and requires()" },
    // ----
    { "empty (leading)", "message()" },
    { "empty (multiple)", "message()" },
    // fromfile() evaluates its file the way include() does.
    { "$$fromfile(): right var", "fromfile() (file inclusion)" },
    { "$$fromfile(): wrong var", "fromfile() (file inclusion)" },
    { "$$fromfile(): bad file", "fromfile() (file inclusion) and error()" },
    { "$$enumerate_vars()", "count() and contains()" },
};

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

    for (const PendingRow &pending : pendingRows) {
        if (qstrcmp(QTest::currentDataTag(), pending.row) == 0)
            QSKIP(qPrintable(u"waits for the built-in "_s + QLatin1StringView(pending.builtins)));
    }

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
