// Evaluator rows of the built-in test functions.
#include "evaltest.h"

#include <QtCore/qdir.h>
#include <QtTest/QTest>

using namespace Qt::StringLiterals;
using namespace EvalTest;

// ----------------------------------------------------------------------------
// Built-in test functions: every one except debug(), log(), reload_properties()
// and cache(), each with a row for a wrong argument count
// ----------------------------------------------------------------------------

namespace {

// Each line of `in` is one call with a wrong argument count; none sets OK.
void badArgs(const char *function, const QString &in, const QString &usage)
{
    // The QByteArray named name lives until the function returns, so the pointer from constData()
    // stays valid for the whole addArgumentCountRow() call. The name gets a fixed suffix, e.g.
    // "defined" becomes "defined(): bad number of arguments".
    const QByteArray name = QByteArray(function) + "(): bad number of arguments";
    // Every call in in expects the same outcome: OK stays undefined and usage is the expected
    // message. So one row can hold several lines, e.g. one call with too few arguments and one
    // with too many.
    addArgumentCountRow(name.constData(), in, u"OK = UNDEF"_s, usage);
}

} // namespace

// Rows are registered in this order through addRow() and badArgs(). Some rows depend on that
// order, because they share files under fixture.outdir. qindir is spliced into project source and
// into expected values. indir and outdir appear raw in expected messages.
void EvalTest::addTestFunctions(const QString &qindir, const Fixture &fixture)
{
    const QString &indir = fixture.indir;
    const QString &outdir = fixture.outdir;
    // written is a fixed path in quoted form. The write_file() rows and touch() rows all reuse it,
    // so each of those rows sees what the earlier ones left on disk.
    const QString written = quoted(outdir + "/outdir/written.txt"_L1);

    // With no type argument, defined() succeeds for a function made with either defineReplace or
    // defineTest.
    addRow("defined(): found replace",
           u"defineReplace(func) {}\ndefined(func): OK = 1"_s, u"OK = 1"_s);
    addRow("defined(): found test",
           u"defineTest(func) {}\ndefined(func): OK = 1"_s, u"OK = 1"_s);
    addRow("defined(): not found",
           u"defined(func): OK = 1"_s, u"OK = UNDEF"_s);
    addRow("defined(replace): found",
           u"defineReplace(func) {}\ndefined(func, replace): OK = 1"_s, u"OK = 1"_s);
    addRow("defined(replace): not found",
           u"defineTest(func) {}\ndefined(func, replace): OK = 1"_s, u"OK = UNDEF"_s);
    addRow("defined(test): found",
           u"defineTest(func) {}\ndefined(func, test): OK = 1"_s, u"OK = 1"_s);
    addRow("defined(test): not found",
           u"defineReplace(func) {}\ndefined(func, test): OK = 1"_s, u"OK = UNDEF"_s);
    // The var type checks variables instead of functions: VAR = 1 makes it true, and with no
    // assignment OK stays undefined.
    addRow("defined(var): found",
           u"VAR = 1\ndefined(VAR, var): OK = 1"_s, u"OK = 1"_s);
    addRow("defined(var): not found",
           u"defined(VAR, var): OK = 1"_s, u"OK = UNDEF"_s);
    // The expected message names the input line of the failing call. This row has one line, so it
    // is ##:1.
    addRow("defined(): invalid type",
           u"defined(VAR, nope): OK = 1"_s, u"OK = UNDEF"_s,
           u"##:1: defined(function, type): unexpected type [nope]."_s, true);
    badArgs("defined", u"defined(1, 2, 3): OK = 1"_s,
            u"defined(object, [\"test\"|\"replace\"|\"var\"]) requires one or two arguments."_s);

    // Inside func, VAR1 += appends to the caller's "entirely", so export gives "entirely
    // different". VAR2 is unset and then exported, and the expected output shows it empty at top
    // level, not UNDEF. VAR3 did not exist in the caller before it was exported.
    addRow("export()",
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
    // export() accepts exactly one variable name, so two arguments fail.
    badArgs("export", u"export(1, 2): OK = 1"_s, u"export(var) requires one argument."_s);

    // The prefix is left open on purpose: each row adds a variable name, an optional value and the
    // closing parenthesis.
    const QString infile = u"infile("_s + qindir + u"/fromfile/infile.prx, "_s;
    // From the expected results, infile.prx assigns DEFINES but not INCLUDES. The two-argument
    // form only tests whether the variable is present.
    addRow("infile(): found", infile + u"DEFINES): OK = 1"_s, u"OK = 1"_s);
    addRow("infile(): not found", infile + u"INCLUDES): OK = 1"_s, u"OK = UNDEF"_s);
    addRow("infile(plain): found", infile + u"DEFINES, QT_DLL): OK = 1"_s, u"OK = 1"_s);
    addRow("infile(plain): not found", infile + u"DEFINES, NOPE): OK = 1"_s, u"OK = UNDEF"_s);
    // The third argument is matched as a pattern, so QT_.* matches the same entry that the plain
    // QT_DLL row finds.
    addRow("infile(regex): found", infile + u"DEFINES, QT_.*): OK = 1"_s, u"OK = 1"_s);
    addRow("infile(regex): not found", infile + u"DEFINES, NO.*): OK = 1"_s, u"OK = UNDEF"_s);
    // The error raised while reading badfile.prx stops evaluation of this input too, so OKE on the
    // following line is expected undefined as well.
    addRow("infile(): bad file",
           u"infile("_s + qindir + u"/fromfile/badfile.prx, DEFINES): OK = 1\nOKE = 1"_s,
           u"OK = UNDEF\nOKE = UNDEF"_s, u"Project ERROR: fail!"_s, false);
    badArgs("infile", u"infile(1): OK = 1\ninfile(1, 2, 3, 4): OK = 1"_s,
            u"infile(file, var, [values]) requires two or three arguments."_s);

    // Each failing argument is recorded in DUVEV_FAILED_REQUIREMENTS in order. BAR is never set,
    // so !isEmpty(BAR) fails, and true:false fails as an and. true, isEmpty(FOO) and true|false
    // pass and are not listed.
    addRow("requires()",
           u"requires(true, false, isEmpty(FOO), !isEmpty(BAR), true|false, true:false)"_s,
           u"DUVEV_FAILED_REQUIREMENTS = false !isEmpty(BAR) true:false"_s);
    // escape_expand turns each escaped n into a newline, so eval sees four statements. The
    // comma-separated pieces of the first one are joined, giving FOO = one two. error(fail)
    // aborts, so BAZ is never assigned.
    addRow("eval()",
           u"eval(FOO = one, two$$escape_expand(\\\\n)BAR = blah$$escape_expand(\\\\n)"
           "error(fail)$$escape_expand(\\\\n)BAZ = nope)"_s,
           u"FOO = one two\nBAR = blah\nBAZ = UNDEF"_s, u"Project ERROR: fail"_s, true);

    // In a condition, | is or and : is and. The rows below check that spaces around either
    // operator or inside the parentheses are tolerated.
    addRow("if(): true", u"if(false|true): OK = 1"_s, u"OK = 1"_s);
    addRow("if(): true (space)", u"if(false| true): OK = 1"_s, u"OK = 1"_s);
    addRow("if(): true (spaces)", u"if( false | true ): OK = 1"_s, u"OK = 1"_s);
    addRow("if(): false", u"if(false:true): OK = 1"_s, u"OK = UNDEF"_s);
    addRow("if(): false (space)", u"if(false: true): OK = 1"_s, u"OK = UNDEF"_s);
    addRow("if(): false (spaces)", u"if( false : true ): OK = 1"_s, u"OK = UNDEF"_s);
    badArgs("if", u"if(1, 2): OK = 1"_s, u"if(condition) requires one argument."_s);

    // With one argument, CONFIG() only checks whether the word is present in CONFIG.
    addRow("CONFIG(simple): true", u"CONFIG = debug release\nCONFIG(debug): OK = 1"_s,
           u"OK = 1"_s);
    addRow("CONFIG(simple): false", u"CONFIG = debug release\nCONFIG(nope): OK = 1"_s,
           u"OK = UNDEF"_s);
    // With a mutuals list, the test holds only if the named word is the last of the mutuals in
    // CONFIG. For debug release that is release, so the order row with debug fails.
    addRow("CONFIG(alt): true",
           u"CONFIG = debug release\nCONFIG(release, debug|release): OK = 1"_s, u"OK = 1"_s);
    // Neither debug nor release is in CONFIG, so no mutual applies and the test fails.
    addRow("CONFIG(alt): false (presence)",
           u"CONFIG = not here\nCONFIG(debug, debug|release): OK = 1"_s, u"OK = UNDEF"_s);
    addRow("CONFIG(alt): false (order)",
           u"CONFIG = debug release\nCONFIG(debug, debug|release): OK = 1"_s, u"OK = UNDEF"_s);
    badArgs("CONFIG", u"CONFIG(1, 2, 3): OK = 1"_s,
            u"CONFIG(config, [mutuals]) requires one or two arguments."_s);

    // The second argument is matched against each value of VAR, as a literal word or as a pattern
    // like tw.*.
    addRow("contains(simple plain): true", u"VAR = one two three\ncontains(VAR, two): OK = 1"_s,
           u"OK = 1"_s);
    addRow("contains(simple plain): false",
           u"VAR = one two three\ncontains(VAR, four): OK = 1"_s, u"OK = UNDEF"_s);
    addRow("contains(simple regex): true",
           u"VAR = one two three\ncontains(VAR, tw.*): OK = 1"_s, u"OK = 1"_s);
    addRow("contains(simple regex): false",
           u"VAR = one two three\ncontains(VAR, fo.*): OK = 1"_s, u"OK = UNDEF"_s);
    // As with CONFIG(), the mutuals form wants the last value matching any of two|three. For one
    // two three that is three, so asking for two fails.
    addRow("contains(alt plain): true",
           u"VAR = one two three\ncontains(VAR, three, two|three): OK = 1"_s, u"OK = 1"_s);
    addRow("contains(alt plain): false (presence)",
           u"VAR = one four five\ncontains(VAR, three, two|three): OK = 1"_s, u"OK = UNDEF"_s);
    addRow("contains(alt plain): false (order)",
           u"VAR = one two three\ncontains(VAR, two, two|three): OK = 1"_s, u"OK = UNDEF"_s);
    addRow("contains(alt regex): true",
           u"VAR = one two three\ncontains(VAR, th.*, two|three): OK = 1"_s, u"OK = 1"_s);
    // No value matches two or three, so even th.*, which would match nothing here anyway, yields
    // false.
    addRow("contains(alt regex): false (presence)",
           u"VAR = one four five\ncontains(VAR, th.*, two|three): OK = 1"_s, u"OK = UNDEF"_s);
    addRow("contains(alt regex): false (order)",
           u"VAR = one two three\ncontains(VAR, tw.*, two|three): OK = 1"_s, u"OK = UNDEF"_s);
    badArgs("contains", u"contains(1): OK = 1\ncontains(1, 2, 3, 4): OK = 1"_s,
            u"contains(var, val, [mutuals]) requires two or three arguments."_s);

    // VAR has three values, so a bare count compares for equality with 3.
    addRow("count(): true", u"VAR = one two three\ncount(VAR, 3): OK = 1"_s, u"OK = 1"_s);
    addRow("count(): false", u"VAR = one two three\ncount(VAR, 4): OK = 1"_s, u"OK = UNDEF"_s);
    // Every operator spelling is checked against the three-element list: the equality forms with
    // 3, the greater forms with 2 and the less forms with 4.
    addRow("count(operators): true",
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
    // Each bound is shifted by one in the failing direction. For example 3 > 3 and 3 <= 2 both
    // fail, so every flag stays undefined.
    addRow("count(operators): false",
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
    // A list exactly as long as the count: only the operators that admit
    // equality hold.
    addRow("count(operators): at equality",
           u"VAR = one two three\n"
           "count(VAR, 3, >=): OKGE = 1\n"
           "count(VAR, 3, <=): OKLE = 1\n"_s,
           u"OKGE = 1\nOKLE = 1"_s);
    addRow("count(): bad operator", u"VAR = one two three\ncount(VAR, 2, !!!): OK = 1"_s,
           u"OK = UNDEF"_s, u"##:2: Unexpected modifier to count(!!!)."_s, true);
    badArgs("count", u"count(1): OK = 1\ncount(1, 2, 3, 4): OK = 1"_s,
            u"count(var, count, [op=operator]) requires two or three arguments."_s);

    // Single numeric values compare as integers, so 20 > 3 even though "20" sorts before "3" as
    // text.
    addRow("greaterThan(int): true", u"VAR = 20\ngreaterThan(VAR, 3): OK = 1"_s, u"OK = 1"_s);
    addRow("greaterThan(int): false", u"VAR = 3\ngreaterThan(VAR, 20): OK = 1"_s,
           u"OK = UNDEF"_s);
    // The values foo 3 and foo 20 are not plain integers, so they compare as strings. Character by
    // character, '3' is greater than '2', so "foo 3" is the greater value.
    addRow("greaterThan(string): true", u"VAR = foo 3\ngreaterThan(VAR, foo 20): OK = 1"_s,
           u"OK = 1"_s);
    addRow("greaterThan(string): false", u"VAR = foo 20\ngreaterThan(VAR, foo 3): OK = 1"_s,
           u"OK = UNDEF"_s);
    badArgs("greaterThan", u"greaterThan(1): OK = 1\ngreaterThan(1, 2, 3): OK = 1"_s,
            u"greaterThan(var, val) requires two arguments."_s);

    // These mirror the greaterThan() rows with the operands swapped: integer order for single
    // numbers, string order for foo 3 and foo 20.
    addRow("lessThan(int): true", u"VAR = 3\nlessThan(VAR, 20): OK = 1"_s, u"OK = 1"_s);
    addRow("lessThan(int): false", u"VAR = 20\nlessThan(VAR, 3): OK = 1"_s, u"OK = UNDEF"_s);
    addRow("lessThan(string): true", u"VAR = foo 20\nlessThan(VAR, foo 3): OK = 1"_s,
           u"OK = 1"_s);
    addRow("lessThan(string): false", u"VAR = foo 3\nlessThan(VAR, foo 20): OK = 1"_s,
           u"OK = UNDEF"_s);
    badArgs("lessThan", u"lessThan(1): OK = 1\nlessThan(1, 2, 3): OK = 1"_s,
            u"lessThan(var, val) requires two arguments."_s);

    // equals() compares VAR's value with the literal second argument, not with a variable of that
    // name.
    addRow("equals(): true", u"VAR = foo\nequals(VAR, foo): OK = 1"_s, u"OK = 1"_s);
    addRow("equals(): false", u"VAR = foo\nequals(VAR, bar): OK = 1"_s, u"OK = UNDEF"_s);
    badArgs("equals", u"equals(1): OK = 1\nequals(1, 2, 3): OK = 1"_s,
            u"equals(var, val) requires two arguments."_s);
    // isEqual() accepts the same arguments and gives the same result as equals().
    addRow("isEqual(): true", u"VAR = foo\nisEqual(VAR, foo): OK = 1"_s, u"OK = 1"_s);

    // Equal versions satisfy versionAtLeast(), and 1.2.2 fails only by its last component.
    addRow("versionAtLeast(): true", u"VAR = 1.2.3\nversionAtLeast(VAR, 1.2.3): OK = 1"_s,
           u"OK = 1"_s);
    addRow("versionAtLeast(): false", u"VAR = 1.2.2\nversionAtLeast(VAR, 1.2.3): OK = 1"_s,
           u"OK = UNDEF"_s);
    badArgs("versionAtLeast",
            u"versionAtLeast(1): OK = 1\nversionAtLeast(1, 2, 3): OK = 1"_s,
            u"versionAtLeast(var, version) requires two arguments."_s);
    // versionAtMost() is true for equal versions and false when the limit 1.2.2 is lower than
    // 1.2.3.
    addRow("versionAtMost(): true", u"VAR = 1.2.3\nversionAtMost(VAR, 1.2.3): OK = 1"_s,
           u"OK = 1"_s);
    addRow("versionAtMost(): false", u"VAR = 1.2.3\nversionAtMost(VAR, 1.2.2): OK = 1"_s,
           u"OK = UNDEF"_s);
    badArgs("versionAtMost",
            u"versionAtMost(1): OK = 1\nversionAtMost(1, 2, 3): OK = 1"_s,
            u"versionAtMost(var, version) requires two arguments."_s);

    // clear() keeps the variable but empties it, so VAR is expected as present with no value
    // rather than UNDEF.
    addRow("clear(): top-level", u"VAR = there\nclear(VAR): OK = 1"_s, u"OK = 1\nVAR ="_s);
    // Inside the function, the caller's VAR is visible and clear() empties it in that scope, so
    // equals(VAR, "") holds. Only OK and OKE are exported.
    addRow("clear(): scoped",
           u"defineTest(func) {\n"
           "clear(VAR): OK = 1\n"
           "export(OK)\n"
           "equals(VAR, \"\"): OKE = 1\n"
           "export(OKE)\n"
           "}\n"
           "VAR = there\n"
           "func()"_s,
           u"OK = 1\nOKE = 1"_s);
    // clear() on a variable that does not exist fails and does not create it.
    addRow("clear(): absent", u"clear(VAR): OK = 1"_s, u"OK = UNDEF\nVAR = UNDEF"_s);
    badArgs("clear", u"clear(1, 2): OK = 1"_s, u"clear(var) requires one argument."_s);

    // Unlike clear(), unset() removes the variable, so VAR is expected undefined afterwards.
    addRow("unset(): top-level", u"VAR = there\nunset(VAR): OK = 1"_s, u"OK = 1\nVAR = UNDEF"_s);
    // After unset() inside the function, defined(VAR, var) no longer sees the caller's VAR, so the
    // negated test sets OKE.
    addRow("unset(): scoped",
           u"defineTest(func) {\n"
           "unset(VAR): OK = 1\n"
           "export(OK)\n"
           "!defined(VAR, var): OKE = 1\n"
           "export(OKE)\n"
           "}\n"
           "VAR = there\n"
           "func()"_s,
           u"OK = 1\nOKE = 1"_s);
    // unset() on a missing variable fails, just as clear() does.
    addRow("unset(): absent", u"unset(VAR): OK = 1"_s, u"OK = UNDEF\nVAR = UNDEF"_s);
    badArgs("unset", u"unset(1, 2): OK = 1"_s, u"unset(var) requires one argument."_s);

    // Objects become json.<key> variables, with their keys listed in sorted order in _KEYS_.
    // Arrays use the indices 0 1 2 as keys. A string containing a space is expected quoted, and
    // null leaves json.null undefined.
    addRow("parseJson()",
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
    badArgs("parseJson", u"parseJson(1): OK = 1\nparseJson(1, 2, 3): OK = 1"_s,
            u"parseJson(var, into) requires two arguments."_s);

    // The expected output shows inc.pri sets VAR and .VAR, prints a message and defines func,
    // which this input then calls.
    addRow("include()", u"include(include/inc.pri): OK = 1\nfunc()"_s,
           u"OK = 1\nVAR = val\n.VAR = nope"_s, u"Project MESSAGE: say hi!"_s, true);
    // The relative path is resolved against indir, as the expected message shows.
    addRow("include(): fail", u"include(include/nope.pri): OK = 1"_s, u"OK = UNDEF"_s,
           u"Cannot read "_s + indir + u"/include/nope.pri: No such file or directory"_s, true);
    // The second argument is left empty and the third is true, so the missing file makes the call
    // succeed with no message.
    addRow("include(): silent fail", u"include(include/nope.pri, , true): OK = 1"_s,
           u"OK = 1"_s);
    // With an into name, the file's variables land under SUB., and SUB.MISS, set before the call,
    // is expected gone afterwards. SUB.DUVEVSPEC gets the fake-g++ mkspec path under qindir.
    addRow("include(into)", u"SUB.MISS = 1\ninclude(include/inc.pri, SUB): OK = 1"_s,
           u"OK = 1\nSUB.VAR = val\nSUB..VAR = UNDEF\nSUB.MISS = UNDEF\nSUB.MATCH = 1\n"
           "SUB.DUVEVSPEC = "_s + qindir + u"/mkspecs/fake-g++"_s);
    badArgs("include", u"include(1, 2, 3, 4): OK = 1"_s,
            u"include(file, [into, [silent]]) requires one to three arguments."_s);

    // testfeat is found by feature name alone, and it leaves VAR = foo bar.
    addRow("load()", u"load(testfeat): OK = 1"_s, u"OK = 1\nVAR = foo bar"_s);
    addRow("load(): fail", u"load(no_such_feature): OK = 1"_s, u"OK = UNDEF"_s,
           u"##:1: Cannot find feature no_such_feature"_s, true);
    // A true second argument turns the missing feature into a silent success.
    addRow("load(): silent fail", u"load(no_such_feature, true): OK = 1"_s, u"OK = 1"_s);
    badArgs("load", u"load(1, 2, 3): OK = 1"_s,
            u"load(feature, [ignore_errors=false]) requires one or two arguments."_s);

    // PRE checks that the include was recorded before the discard. After discard_from(), VAR and
    // the func definitions from inc.pri are expected gone, and so is the record of the file. HERE,
    // PLUS, tfunc and rfunc, defined in this input, survive.
    addRow("discard_from()",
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
    badArgs("discard_from", u"discard_from(1, 2): OK = 1"_s,
            u"discard_from(file) requires one argument."_s);

    // message() and warning() print and succeed, and evaluation goes on, so OKE on the next line
    // is set.
    addRow("message()", u"message('Hello, World!'): OK = 1\nOKE = 1"_s, u"OK = 1\nOKE = 1"_s,
           u"Project MESSAGE: Hello, World!"_s, true);
    badArgs("message", u"message(1, 2): OK = 1"_s,
            u"message(message) requires one argument."_s);
    addRow("warning()", u"warning('World, be warned!'): OK = 1\nOKE = 1"_s,
           u"OK = 1\nOKE = 1"_s, u"Project WARNING: World, be warned!"_s, true);
    // error() aborts the whole evaluation, so neither the guarded OK nor the next line's OKE is
    // assigned.
    addRow("error(message)", u"error('World, you FAIL!'): OK = 1\nOKE = 1"_s,
           u"OK = UNDEF\nOKE = UNDEF"_s, u"Project ERROR: World, you FAIL!"_s, false);
    // With no argument nothing is printed, which is why the expected message is an empty QString,
    // but evaluation still stops.
    addRow("error(empty)", u"error(): OK = 1\nOKE = 1"_s, u"OK = UNDEF\nOKE = UNDEF"_s,
           QString(), false);
    // Wrapping error() in if() does not turn it into an ordinary false condition; evaluation still
    // stops.
    addRow("if(error())", u"if(error(\\'World, you FAIL!\\')): OK = 1\nOKE = 1"_s,
           u"OK = UNDEF\nOKE = UNDEF"_s, u"Project ERROR: World, you FAIL!"_s, false);

    // The command's output goes to a file and is read back with $$cat. The expected DIR equal to
    // indir shows the command runs in indir.
    const QString systemOut = outdir + "/system_out.txt"_L1;
    addRow("system()",
           u"system('pwd> "_s + quoted(QDir::toNativeSeparators(systemOut)) + u"'): OK = 1\n"
           "DIR = $$quote($$cat("_s + quoted(systemOut) + u"))"_s,
           u"OK = 1\nDIR = "_s + quoted(QDir::toNativeSeparators(indir)));
    // A command that cannot run makes system() false. 2> /dev/null discards the shell's complaint.
    addRow("system(): fail", u"system(no_such_cmd 2> /dev/null): OK = 1"_s, u"OK = UNDEF"_s);
    badArgs("system", u"system(1, 2): OK = 1"_s, u"system(exec) requires one argument."_s);

    // An undefined variable counts as empty, just like one assigned nothing.
    addRow("isEmpty(): true (empty)", u"VAR =\nisEmpty(VAR): OK = 1"_s, u"OK = 1"_s);
    addRow("isEmpty(): true (undef)", u"isEmpty(VAR): OK = 1"_s, u"OK = 1"_s);
    addRow("isEmpty(): false", u"VAR = val\nisEmpty(VAR): OK = 1"_s, u"OK = UNDEF"_s);
    badArgs("isEmpty", u"isEmpty(1, 2): OK = 1"_s,
            u"isEmpty(var) requires one argument."_s);

    // Relative paths are taken from the input directory, and the wildcard form succeeds if any
    // file matches fil*.txt.
    addRow("exists(plain): true", u"exists(files/file1.txt): OK = 1"_s, u"OK = 1"_s);
    addRow("exists(plain): false", u"exists(files/not_there.txt): OK = 1"_s, u"OK = UNDEF"_s);
    addRow("exists(wildcard): true", u"exists(files/fil*.txt): OK = 1"_s, u"OK = 1"_s);
    addRow("exists(wildcard): false", u"exists(files/not_th*.txt): OK = 1"_s, u"OK = UNDEF"_s);
    badArgs("exists", u"exists(1, 2): OK = 1"_s, u"exists(file) requires one argument."_s);

    // The three write_file() rows and touch() run in this order against one file.
    addRow("write_file(): create",
           u"VAR = 'this is text' 'yet again'\nwrite_file("_s + written
                   + u", VAR): OK = 1\nOUT = $$cat("_s + written + u", lines)"_s,
           u"OK = 1\nOUT = 'this is text' 'yet again'"_s);
    // Without the append flag, write_file() replaces the earlier two lines, so cat reads back only
    // the new one.
    addRow("write_file(): truncate",
           u"VAR = 'other content'\nwrite_file("_s + written
                   + u", VAR): OK = 1\nOUT = $$cat("_s + written + u", lines)"_s,
           u"OK = 1\nOUT = 'other content'"_s);
    // The append flag keeps the line from the truncate row. exe is accepted together with append
    // in the third argument.
    addRow("write_file(): append",
           u"VAR = 'one more line'\nwrite_file("_s + written
                   + u", VAR, append exe): OK = 1\nOUT = $$cat("_s + written + u", lines)"_s,
           u"OK = 1\nOUT = 'other content' 'one more line'"_s);
    // The target is outdir itself, which is a directory, so the write fails with the system error
    // text.
    addRow("write_file(): fail", u"write_file("_s + quoted(outdir) + u"): OK = 1"_s,
           u"OK = UNDEF"_s, u"##:1: Cannot write file "_s + outdir + u": Is a directory"_s, true);
    badArgs("write_file", u"write_file(1, 2, 3, 4): OK = 1"_s,
            u"write_file(name, [content var, [append] [exe]]) requires one to three arguments."_s);
    // fail is not a recognized flag, so the call fails before anything is written.
    addRow("write_file(): invalid flag", u"write_file(file, VAR, fail): OK = 1"_s,
           u"OK = UNDEF"_s, u"##:1: write_file(): invalid flag fail."_s, true);

    // touch() takes its timestamp from files/other.txt. The target written must already exist from
    // the write_file() rows above.
    addRow("touch()", u"touch("_s + written + u", files/other.txt): OK = 1"_s, u"OK = 1"_s);
    // The target is checked first, so its path is the one reported as missing.
    addRow("touch(): missing target", u"touch(/does/not/exist, files/other.txt): OK = 1"_s,
           u"OK = UNDEF"_s,
           u"##:1: Cannot touch /does/not/exist: No such file or directory."_s, true);
    // Here the target exists but the reference file does not, so stat() on the reference fails.
    addRow("touch(): missing reference", u"touch("_s + written + u", /does/not/exist): OK = 1"_s,
           u"OK = UNDEF"_s,
           u"##:1: Cannot stat() reference file /does/not/exist: No such file or directory."_s,
           true);
    badArgs("touch", u"touch(1): OK = 1\ntouch(1, 2, 3): OK = 1"_s,
            u"touch(file, reffile) requires two arguments."_s);

    // Both a and a/path are new, so mkpath() has to create intermediate directories. exists() then
    // confirms the result.
    const QString newPath = quoted(outdir + "/a/path"_L1);
    addRow("mkpath()",
           u"mkpath("_s + newPath + u"): OK = 1\nexists("_s + newPath + u"): OKE = 1"_s,
           u"OK = 1\nOKE = 1"_s);
    // The first line leaves an empty file where the directory should go.
    const QString failPath = outdir + "/fail_me"_L1;
    addRow("mkpath(): fail",
           u"write_file("_s + quoted(failPath) + u")|error(FAIL)\nmkpath("_s + quoted(failPath)
                   + u"): OK = 1"_s,
           u"OK = UNDEF"_s,
           u"##:2: Cannot create directory "_s + QDir::toNativeSeparators(failPath) + u'.', true);
    // mkpath() accepts exactly one path, so two arguments fail.
    badArgs("mkpath", u"mkpath(1, 2): OK = 1"_s, u"mkpath(path) requires one argument."_s);
}
