// Evaluator rows of the control structures.
#include "evaltest.h"

#include <QtTest/QTest>

using namespace Qt::StringLiterals;
using namespace EvalTest;

// ----------------------------------------------------------------------------
// Control structures: conditions with and, or and not, else branches, loops
// with break() and next(), user functions with their scoping and arguments,
// bypassNesting(), return(), and error() stopping everything
// ----------------------------------------------------------------------------

void EvalTest::addControlStructs()
{
    // A condition that sets VAR when it holds, as spelled by the row name.
    const auto condition = [](const char *name, const QString &in, bool holds) {
        // UNDEF in the expected text marks a variable that must stay unset; no messages are
        // expected and the evaluation must succeed.
        addRow(name, in, holds ? u"VAR = 1"_s : u"VAR = UNDEF"_s, QString(), true);
    };
    // true and false are test functions that always and never hold.
    condition("true", u"true: VAR = 1"_s, true);
    condition("false", u"false: VAR = 1"_s, false);
    // A bare word as a condition holds when CONFIG contains it.
    condition("true-config", u"CONFIG += test\ntest: VAR = 1"_s, true);
    condition("false-config", u"test: VAR = 1"_s, false);
    // A wildcard condition holds when a CONFIG value matches it: testing matches test*.
    condition("true-wildcard", u"CONFIG += testing\ntest*: VAR = 1"_s, true);
    condition("false-wildcard", u"test*: VAR = 1"_s, false);
    // else takes the branch not taken by the condition on the line before it.
    addRow("true-else",
           u"true: VAR1 = 1\nelse: VAR2 = 1"_s,
           u"VAR1 = 1\nVAR2 = UNDEF"_s,
           QString(), true);
    addRow("false-else",
           u"false: VAR1 = 1\nelse: VAR2 = 1"_s,
           u"VAR1 = UNDEF\nVAR2 = 1"_s,
           QString(), true);
    // An else followed by a condition chains: each else pairs with the condition directly before
    // it, so at most one of the three assignments runs.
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
    // The else inside the braces pairs with false, the one after the closing brace with true, so
    // only VAR2 is set.
    addRow("true-{false-else}-else",
           u"true {\nfalse: VAR1 = 1\nelse: VAR2 = 1\n}\nelse: VAR3 = 1"_s,
           u"VAR1 = UNDEF\nVAR2 = 1\nVAR3 = UNDEF"_s,
           QString(), true);
    // ! negates the single condition it stands before.
    condition("NOT-true", u"!true: VAR = 1"_s, false);
    condition("NOT-false", u"!false: VAR = 1"_s, true);
    // A colon joins conditions by and.
    condition("true-AND-true", u"true:true: VAR = 1"_s, true);
    condition("true-AND-false", u"true:false: VAR = 1"_s, false);
    condition("false-AND-true", u"false:true: VAR = 1"_s, false);
    // A bar joins conditions by or.
    condition("false-OR-false", u"false|false: VAR = 1"_s, false);
    condition("true-OR-false", u"true|false: VAR = 1"_s, true);
    condition("false-OR-true", u"false|true: VAR = 1"_s, true);
    // ! binds to false alone: not-false and true holds.
    condition("NOT-false-AND-true", u"!false:true: VAR = 1"_s, true);
    // message() used as a condition prints its text and holds.
    addRow("true-AND-message",
           u"true:message(hi): VAR = 1"_s,
           u"VAR = 1"_s,
           u"Project MESSAGE: hi"_s, true);
    // After false the and stops: message() is not called, so no message is expected.
    condition("false-AND-message", u"false:message(hi): VAR = 1"_s, false);
    // After true the or stops: message() is not called.
    condition("true-OR-message", u"true|message(hi): VAR = 1"_s, true);
    // After false the or calls message(), which prints and holds.
    addRow("false-OR-message",
           u"false|message(hi): VAR = 1"_s,
           u"VAR = 1"_s,
           u"Project MESSAGE: hi"_s, true);
    // true skips the message, but the trailing and false still makes the whole condition fail.
    condition("true-OR-message-AND-false", u"true|message(hi):false: VAR = 1"_s, false);
    // Here message() runs and holds, yet the trailing false still makes the condition fail.
    addRow("false-OR-message-AND-false",
           u"false|message(hi):false: VAR = 1"_s,
           u"VAR = UNDEF"_s,
           u"Project MESSAGE: hi"_s, true);
    // An expanded variable can name the test function.
    condition("true (indirect)", u"TEST = true\n$$TEST: VAR = 1"_s, true);
    condition("false (indirect)", u"TEST = false\n$$TEST: VAR = 1"_s, false);
    // The expanded text is not parsed again for operators: the row expects the condition not to
    // hold, unlike the literal true|false row above.
    condition("true|false (indirect)", u"TEST = true|false\n$$TEST: VAR = 1"_s, false);

    // for() walks the values of the named list, binding each to IT in turn.
    addRow("for (var, var)",
           u"IN = one two three\nfor (IT, IN) { OUT += $$IT }"_s,
           u"OUT = one two three"_s,
           QString(), true);
    // A range a..b counts from a to b, both included.
    addRow("for (var, range)",
           u"for (IT, 1..3) { OUT += $$IT }"_s,
           u"OUT = 1 2 3"_s,
           QString(), true);
    // A range counts down when its start is the larger end.
    addRow("for (var, reverse-range)",
           u"for (IT, 3..1) { OUT += $$IT }"_s,
           u"OUT = 3 2 1"_s,
           QString(), true);
    addRow("for (ever)",
           u"for (ever) {}"_s,
           QString(),
           u"##:1: Ran into infinite loop (> 1000 iterations)."_s, true);
    // A forever loop with a variable hits the same limit; the last value the body saw, 999, stays
    // in OUT.
    addRow("for (VAR, forever)",
           u"for (VAR, forever) { OUT = $$VAR }"_s,
           u"OUT = 999"_s,
           u"##:1: Ran into infinite loop (> 1000 iterations)."_s, true);
    // An argument that is neither a list nor a range is reported, and the body never runs.
    addRow("for (garbage)",
           u"for (garbage) { OUT = FAIL }"_s,
           u"OUT = UNDEF"_s,
           u"##:1: Invalid loop expression."_s, true);
    // next() skips the rest of the body for the current value only, so two is not appended.
    addRow("next()",
           u"IN = one two three\nfor (IT, IN) {\nequals(IT, two):next()\nOUT += $$IT\n}"_s,
           u"OUT = one three"_s,
           QString(), true);
    // next() in an inner loop's condition acts on the inner loop only, so the outer loop appends
    // every value.
    addRow("nested next()",
           u"IN = one two three\nfor (IT, IN) {\nfor (NIT, IN):next()\nOUT += $$IT\n}"_s,
           u"OUT = one two three"_s,
           QString(), true);
    // break() leaves the loop before three is appended.
    addRow("break()",
           u"IN = one two three\nfor (IT, IN) {\nequals(IT, three):break()\nOUT += $$IT\n}"_s,
           u"OUT = one two"_s,
           QString(), true);
    // break() in an inner loop ends only the inner loop.
    addRow("nested break()",
           u"IN = one two three\nfor (IT, IN) {\nfor (NIT, IN):break()\nOUT += $$IT\n}"_s,
           u"OUT = one two three"_s,
           QString(), true);

    // $$1 and $$2 are the arguments; unquoted test me is two values and the quoted foo bar one, so
    // the result is test, me, + and one value foo bar.
    addRow("defineReplace()",
           u"defineReplace(func) { return($$1 + $$2) }\n"
           "VAR = $$func(test me, \"foo bar\")"_s,
           u"VAR = test me + 'foo bar'"_s,
           QString(), true);
    // return() with true or false gives the result of a test function.
    addRow("defineTest()",
           u"defineTest(func) { return($$1) }\n"
           "func(true): VAR += true\n"
           "func(false): VAR += false"_s,
           u"VAR = true"_s,
           QString(), true);
    // A definition guarded by a condition happens only when the condition holds.
    addRow("true-AND-defineTest()",
           u"true: defineTest(func)\ndefined(func): OK = 1"_s,
           u"OK = 1"_s,
           QString(), true);
    addRow("false-AND-defineTest()",
           u"false: defineTest(func)\ndefined(func): OK = 1"_s,
           u"OK = UNDEF"_s,
           QString(), true);
    // The or stops after true, so the definition never runs and func stays undefined.
    addRow("true-OR-defineTest()",
           u"true| defineTest(func)\ndefined(func): OK = 1"_s,
           u"OK = UNDEF"_s,
           QString(), true);
    addRow("false-OR-defineTest()",
           u"false| defineTest(func)\ndefined(func): OK = 1"_s,
           u"OK = 1"_s,
           QString(), true);
    // Assignments inside a function are local: VAR2 starts there from the outer value, but once
    // the function returns VAR1, VAR2 and VAR3 are as before.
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
    // The arguments are the variables 1, 2 and so on inside the function; missing ones are empty
    // and not defined, and assigning to them changes only local copies, so the outer 1 to 4 keep
    // their values and 5 and 6 stay unset.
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
    // ARGC counts the two arguments, while ARGS lists their values, where the unquoted test me
    // gives two.
    addRow("ARGC and ARGS",
           u"defineTest(func) {\nexport(ARGC)\nexport(ARGS)\n}\nfunc(test me, \"foo bar\")"_s,
           u"ARGC = 2\nARGS = test me 'foo bar'"_s,
           QString(), true);
    // Each call wraps the first value in stars and recurses on the rest until it is empty: you,
    // then are, then the dots.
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
    // bypassNesting() runs its block in the global scope: GLOBAL is visible there but the
    // function's LOCAL is not, and OUT is set globally without export().
    addRow("bypassNesting()",
           u"defineTest(func) {\n"
           "LOCAL = 1\n"
           "bypassNesting() {\nOUT = 1\n!isEmpty(GLOBAL): OUT1 = 1\n!isEmpty(LOCAL): OUT2 = 1\n}\n"
           "}\n"
           "GLOBAL = 1\nfunc()"_s,
           u"GLOBAL = 1\nLOCAL = UNDEF\nOUT = 1\nOUT1 = 1\nOUT2 = UNDEF"_s,
           QString(), true);
    // error() ends the whole evaluation even from inside bypassNesting(): OKE is never set, and
    // the row expects failure.
    addRow("error() from bypassNesting()",
           u"defineTest(func) {\nbypassNesting() { error(error) }\n}\nfunc()\nOKE = 1"_s,
           u"OKE = UNDEF"_s,
           u"Project ERROR: error"_s, false);
    // At top level return() ends the file, so the later assignment never runs.
    addRow("top-level return()",
           u"VAR = good\nreturn()\nVAR = bad"_s,
           u"VAR = good"_s,
           QString(), true);
    // return() leaves only the function; what was exported before it stays.
    addRow("return() from function",
           u"defineTest(func) {\nVAR = good\nexport(VAR)\nreturn()\nVAR = bad\nexport(VAR)\n}\n"
           "func()"_s,
           u"VAR = good"_s,
           QString(), true);
    // return() in inner leaves only inner; outer goes on and sets the final value.
    addRow("return() from nested function",
           u"defineTest(inner) {\nVAR = initial\nexport(VAR)\nreturn()\nVAR = bad\nexport(VAR)\n}\n"
           "defineTest(outer) {\ninner()\nVAR = final\nexport(VAR)\n}\n"
           "outer()"_s,
           u"VAR = final"_s,
           QString(), true);

    // An error() raised wherever a replace function can run stops the file.
    const auto stopped = [](const char *name, const QString &in) {
        // Both variables stay unset, the error is printed and the evaluation fails.
        addRow(name, in, u"VAR = UNDEF\nOKE = UNDEF"_s, u"Project ERROR: error"_s, false);
    };
    stopped("error() from replace function (assignment)",
            u"defineReplace(func) {\nerror(error)\n}\nVAR = $$func()\nOKE = 1"_s);
    stopped("error() from replace function (replacement)",
            u"defineReplace(func) {\nerror(error)\n}\nVAR = $$func()\nOKE = 1"_s);
    // The replace function computes the left-hand side; the assignment never happens.
    stopped("error() from replace function (LHS)",
            u"defineReplace(func) {\nerror(error)\nreturn(VAR)\n}\n$$func() = 1\nOKE = 1"_s);
    // The replace function computes the for() argument, so the body never runs.
    stopped("error() from replace function (loop variable)",
            u"defineReplace(func) {\nerror(error)\nreturn(BLAH)\n}\n"
            "for($$func()) {\nVAR = $$BLAH\nbreak()\n}\nOKE = 1"_s);
    stopped("error() from replace function (built-in test arguments)",
            u"defineReplace(func) {\nerror(error)\n}\nmessage($$func()): VAR = 1\nOKE = 1"_s);
    stopped("error() from replace function (built-in replace arguments)",
            u"defineReplace(func) {\nerror(error)\n}\nVAR = $$upper($$func())\nOKE = 1"_s);
    // custom has an empty body; its argument is computed before the call and raises the error.
    stopped("error() from replace function (custom test arguments)",
            u"defineReplace(func) {\nerror(error)\n}\ndefineTest(custom) {\n}\n"
            "custom($$func()): VAR = 1\nOKE = 1"_s);
    stopped("error() from replace function (custom replace arguments)",
            u"defineReplace(func) {\nerror(error)\nreturn(1)\n}\n"
            "defineReplace(custom) {\nreturn($$1)\n}\n"
            "VAR = $$custom($$func(1))\nOKE = 1"_s);
    // Assigning to REQUIRES evaluates the value as a condition, so error() runs.
    addRow("REQUIRES = error()",
           u"REQUIRES = error(error)\nOKE = 1"_s,
           u"OKE = UNDEF"_s,
           u"Project ERROR: error"_s, false);
    // requires() evaluates its argument as a condition, so error() runs.
    addRow("requires(error())",
           u"requires(error(error))\nOKE = 1"_s,
           u"OKE = UNDEF"_s,
           u"Project ERROR: error"_s, false);
}
