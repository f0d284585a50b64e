// Evaluator rows of the plain statements: the assignment operators, variable
// expansion, and how split values with empty parts travel.
#include "evaltest.h"

#include <QtTest/QTest>

using namespace Qt::StringLiterals;
using namespace EvalTest;

// ----------------------------------------------------------------------------
// The five assignment operators, with the s/// substitution of ~=
// ----------------------------------------------------------------------------

void EvalTest::addAssignments()
{
    // The expected text names each variable the row checks, with the values it must hold after
    // evaluation; here = sets the three values as written.
    addRow("assignment",
           u"VAR = foo bar baz"_s,
           u"VAR = foo bar baz"_s,
           QString(), true);
    // += keeps duplicates: foo and both gaz are appended although foo is already there, giving
    // seven values.
    addRow("appending",
           u"VAR = foo bar baz\nVAR += foo gaz gaz"_s,
           u"VAR = foo bar baz foo gaz gaz"_s,
           QString(), true);
    // *= adds only values not yet present, and each only once: foo is skipped, and gaz is added
    // once although it is listed twice.
    addRow("unique appending",
           u"VAR = foo bar baz\nVAR *= foo gaz gaz"_s,
           u"VAR = foo bar baz gaz"_s,
           QString(), true);
    // -= drops every occurrence of foo; removing gaz, which VAR never held, changes nothing.
    addRow("removing",
           u"VAR = foo bar foo baz\nVAR -= foo gaz gaz"_s,
           u"VAR = bar baz"_s,
           QString(), true);
    // Without the g flag only the first value that matches is rewritten, but every o inside it is:
    // the first foo becomes f00 and the second stays foo.
    addRow("replacing",
           u"VAR = foo bar foo baz\nVAR ~= s,o,0,"_s,
           u"VAR = f00 bar foo baz"_s,
           QString(), true);
    // An empty replacement leaves an empty value, which drops out of the list: only the first foo
    // disappears.
    addRow("replacing with nothing",
           u"VAR = foo bar foo baz\nVAR ~= s,foo,,"_s,
           u"VAR = bar foo baz"_s,
           QString(), true);
    // The i flag lets o match the upper-case O of foO.
    addRow("replacing case-insensitively",
           u"VAR = foO bar foo baz\nVAR ~= s,o,0,i"_s,
           u"VAR = f00 bar foo baz"_s,
           QString(), true);
    // The g flag rewrites every matching value, so both foo become f00.
    addRow("replacing globally",
           u"VAR = foo bar foo baz\nVAR ~= s,o,0,g"_s,
           u"VAR = f00 bar f00 baz"_s,
           QString(), true);
    // A value that comes out unchanged is not taken as the first match: bar yields bar, so the
    // search goes on and baz becomes bar.
    addRow("replacing with same",
           u"VAR = foo bar foo baz\nVAR ~= s,ba[rz],bar,"_s,
           u"VAR = foo bar foo bar"_s,
           QString(), true);
    // The q flag takes the pattern literally, so [bar] matches the bracketed value instead of
    // acting as a character class.
    addRow("replacing with auto-quote",
           u"VAR = foo [bar] foo baz\nVAR ~= s,[bar],bar,q"_s,
           u"VAR = foo bar foo baz"_s,
           QString(), true);
    // Pattern and replacement are expanded before use; REPL holds one value with a space, which
    // the expected text shows quoted.
    addRow("replacing with expansions",
           u"VAR = foo bar foo baz\nPAT = foo\nREPL = 'yee haw'\nVAR ~= s,$$PAT,$$REPL,"_s,
           u"VAR = 'yee haw' bar foo baz"_s,
           QString(), true);
    // A function other than s/// is reported at its line and leaves VAR unset, yet the evaluation
    // still counts as succeeded.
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

void EvalTest::addExpansions()
{
    // $$V1 copies the values of V1.
    addRow("expand variable",
           u"V1 = foo\nVAR = $$V1"_s,
           u"VAR = foo"_s,
           QString(), true);
    // $$[P1] reads a property from the fixture's property table; its value holds a space, so the
    // expected text quotes it.
    addRow("expand property",
           u"VAR = $$[P1]"_s,
           u"VAR = 'prop val'"_s,
           QString(), true);
    // $$(E1) reads the fixture's environment, not the process's own.
    addRow("expand environment variable",
           u"VAR = $$(E1)"_s,
           u"VAR = 'env var'"_s,
           QString(), true);
    // Separated by a space, foo and the environment value stay two values.
    addRow("expand: str $$(env)",
           u"VAR = foo $$(E1)"_s,
           u"VAR = foo 'env var'"_s,
           QString(), true);
    // Glued to foo, the environment value forms one value with it.
    addRow("expand: str$$(env)",
           u"VAR = foo$$(E1)"_s,
           u"VAR = 'fooenv var'"_s,
           QString(), true);
    addRow("expand: 'str $$(env)'",
           u"VAR = 'foo $$(E1)'"_s,
           u"VAR = 'foo env var'"_s,
           QString(), true);
    // Unquoted, $$V1 brings both of its values: str plus foo and barbaz makes three.
    addRow("expand: str $$var",
           u"V1 = foo barbaz\nVAR = str $$V1"_s,
           u"VAR = str foo barbaz"_s,
           QString(), true);
    addRow("expand: $$var str",
           u"V1 = foo barbaz\nVAR = $$V1 str"_s,
           u"VAR = foo barbaz str"_s,
           QString(), true);
    // Glued text joins only the first value of the expansion: strfoo, then barbaz.
    addRow("expand: str$$var",
           u"V1 = foo barbaz\nVAR = str$$V1"_s,
           u"VAR = strfoo barbaz"_s,
           QString(), true);
    // Braces end the variable name, so str can follow; it joins the last value, giving barbazstr.
    addRow("expand: $${var}str",
           u"V1 = foo barbaz\nVAR = $${V1}str"_s,
           u"VAR = foo barbazstr"_s,
           QString(), true);
    // Inside quotes the whole text, expansion included, is a single value.
    addRow("expand: 'str $$var'",
           u"V1 = foo barbaz\nVAR = 'str $$V1'"_s,
           u"VAR = 'str foo barbaz'"_s,
           QString(), true);
    addRow("expand: '$$var str'",
           u"V1 = foo barbaz\nVAR = '$$V1 str'"_s,
           u"VAR = 'foo barbaz str'"_s,
           QString(), true);
    // $$quote() turns its whole argument into one value, so each joined row expects a single
    // quoted value where the matching plain row above got several.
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
    // The left-hand side is expanded first, so the assignment lands on the variable that V names.
    addRow("indirect assign: $$var",
           u"V = VAR\n$$V = foo"_s,
           u"VAR = foo"_s,
           QString(), true);
    // Text glued before the expansion forms the name: V plus AR is VAR.
    addRow("indirect assign: fix$$var",
           u"V = AR\nV$$V = foo"_s,
           u"VAR = foo"_s,
           QString(), true);
    // With braces, text after the expansion joins the name: VA plus R.
    addRow("indirect assign: $${var}fix",
           u"V = VA\n$${V}R = foo"_s,
           u"VAR = foo"_s,
           QString(), true);
    // A replace function may compute the left-hand side too.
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
// The driver's own rows: how $$split() results with empty parts travel
// through arguments, assignments and messages
// ----------------------------------------------------------------------------

namespace {

// Builds a project around three caller lines: myMsg hands its first argument to message(), so the
// same split values travel once directly, once through a user function's argument, and then
// through three assignments to OUT that message() prints.
QString splitText(const char *xmpl, const char *split, const char *joined, const char *quoted)
{
    // The fixed lines follow the caller's three, so the expected messages list those three first,
    // then the three myMsg lines, then the three assignments.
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

} // namespace

void EvalTest::addEmptySplitRows()
{
    // A leading slash gives an empty first part; it survives as an extra space only inside quotes,
    // is dropped as a separate word, and adds nothing when glued to text, as in "split joined:
    // this".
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
    // Runs of slashes give several empty parts in a row; every message keeps them as extra spaces,
    // while the unquoted assignments drop them all and only the quoted assignment keeps them.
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
