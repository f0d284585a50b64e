// Evaluator rows of the replace functions: one or more for every replace
// function the platform has, with the argument-count errors of each.
#include "evaltest.h"

#include <evaluator.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryFile>
#include <QtTest/QTest>

#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A call with one argument too many: it yields nothing and reports its usage.
void badArgs(const char *name, const QString &call, const QString &usage)
{
    // The leading "VAR = " makes the call an assignment, and the expected "VAR =" means VAR holds
    // nothing.
    EvalTest::addArgumentCountRow(name, u"VAR = "_s + call, u"VAR ="_s, usage);
}

// Too few and too many arguments, on two lines joined by a continuation.
void badArgsTwice(const char *name, const QString &fewer, const QString &more,
                  const QString &usage)
{
    EvalTest::addArgumentCountRow(name, u"VAR = "_s + fewer + u" \\\n"_s + more, u"VAR ="_s,
                                  usage);
}

} // namespace

void EvalTest::addReplaceFunctions(const QString &qindir, const QString &outdir)
{
    const QString seven = u"IN = one two three four five six seven\n"_s;
    const QString three = u"IN = one two three\n"_s;

    // An empty list yields nothing.
    addRow("$$member(): empty", u"IN = \nVAR = $$member(IN)"_s, u"VAR ="_s);
    // Indices count from 0; a range reaching past the last of three values yields nothing rather
    // than a shortened list.
    addRow("$$member(): too short", three + u"VAR = $$member(IN, 1, 5)"_s, u"VAR ="_s);
    // Indices 1 to 4 of seven values: two through five.
    addRow("$$member(): ok", seven + u"VAR = $$member(IN, 1, 4)"_s, u"VAR = two three four five"_s);
    // Without start and end only value 0 is taken.
    addRow("$$member(): ok (default start)", three + u"VAR = $$member(IN)"_s, u"VAR = one"_s);
    // With only a start, just that value is taken: index 2 is three.
    addRow("$$member(): ok (default end)", three + u"VAR = $$member(IN, 2)"_s, u"VAR = three"_s);
    // Negative indices count from the end: -4 is four and -3 five of seven values.
    addRow("$$member(): negative", seven + u"VAR = $$member(IN, -4, -3)"_s, u"VAR = four five"_s);
    // A start after the end walks backwards: 4 down to 1.
    addRow("$$member(): inverse", seven + u"VAR = $$member(IN, 4, 1)"_s,
           u"VAR = five four three two"_s);
    // start..end in one argument works like two arguments.
    addRow("$$member(): dots", seven + u"VAR = $$member(IN, 1..4)"_s,
           u"VAR = two three four five"_s);
    badArgs("$$member(): bad number of arguments", u"$$member(1, 2, 3, 4)"_s,
            u"member(var, [start, [end]]) requires one to three arguments."_s);
    addRow("$$member(): bad args (1)", three + u"VAR = $$member(IN, foo, 4)"_s, u"VAR ="_s,
           u"##:2: member() argument 2 (start) 'foo' invalid."_s);
    // A malformed range is reported as a whole, as argument 2.
    addRow("$$member(): bad args (2)", three + u"VAR = $$member(IN, foo..4)"_s, u"VAR ="_s,
           u"##:2: member() argument 2 (start) 'foo..4' invalid."_s);
    addRow("$$member(): bad args (3)", three + u"VAR = $$member(IN, 4, foo)"_s, u"VAR ="_s,
           u"##:2: member() argument 3 (end) 'foo' invalid."_s);
    // Here too the whole range text is quoted as argument 2, although the bad part is the end.
    addRow("$$member(): bad args (4)", three + u"VAR = $$member(IN, 4..foo)"_s, u"VAR ="_s,
           u"##:2: member() argument 2 (start) '4..foo' invalid."_s);

    // str_member works on the characters of a string; with no argument it yields nothing.
    addRow("$$str_member(): empty", u"VAR = $$str_member()"_s, u"VAR ="_s);
    // string_value has 12 characters, indices 0 to 11, so an end of 12 is out of range and yields
    // nothing.
    addRow("$$str_member(): too short", u"VAR = $$str_member(string_value, 7, 12)"_s, u"VAR ="_s);
    // Characters 7 to 11 are value.
    addRow("$$str_member(): ok", u"VAR = $$str_member(string_value, 7, 11)"_s, u"VAR = value"_s);
    addRow("$$str_member(): ok (default start)", u"VAR = $$str_member(string_value)"_s,
           u"VAR = s"_s);
    addRow("$$str_member(): ok (default end)", u"VAR = $$str_member(string_value, 7)"_s,
           u"VAR = v"_s);
    // -5 to -3 count from the end: characters 7 to 9, val.
    addRow("$$str_member(): negative", u"VAR = $$str_member(string_value, -5, -3)"_s,
           u"VAR = val"_s);
    // -2 is character 10, u; walking back to 1 gives ulav_gnirt and leaves out the first s.
    addRow("$$str_member(): inverse", u"VAR = $$str_member(string_value, -2, 1)"_s,
           u"VAR = ulav_gnirt"_s);

    addRow("$$first(): empty", u"IN = \nVAR = $$first(IN)"_s, u"VAR ="_s);
    addRow("$$first(): one", u"IN = one\nVAR = $$first(IN)"_s, u"VAR = one"_s);
    addRow("$$first(): multiple", three + u"VAR = $$first(IN)"_s, u"VAR = one"_s);
    badArgs("$$first(): bad number of arguments", u"$$first(1, 2)"_s,
            u"first(var) requires one argument."_s);
    // take_first also removes the value from the list, so IN is checked as well; on an empty list
    // both end empty.
    addRow("$$take_first(): empty", u"IN = \nVAR = $$take_first(IN)"_s, u"VAR =\nIN ="_s);
    addRow("$$take_first(): one", u"IN = one\nVAR = $$take_first(IN)"_s, u"VAR = one\nIN ="_s);
    addRow("$$take_first(): multiple", three + u"VAR = $$take_first(IN)"_s,
           u"VAR = one\nIN = two three"_s);
    badArgs("$$take_first(): bad number of arguments", u"$$take_first(1, 2)"_s,
            u"take_first(var) requires one argument."_s);
    addRow("$$last(): empty", u"IN = \nVAR = $$last(IN)"_s, u"VAR ="_s);
    addRow("$$last(): one", u"IN = one\nVAR = $$last(IN)"_s, u"VAR = one"_s);
    addRow("$$last(): multiple", three + u"VAR = $$last(IN)"_s, u"VAR = three"_s);
    badArgs("$$last(): bad number of arguments", u"$$last(1, 2)"_s,
            u"last(var) requires one argument."_s);
    // take_last removes the last value from IN.
    addRow("$$take_last(): empty", u"IN = \nVAR = $$take_last(IN)"_s, u"VAR =\nIN ="_s);
    addRow("$$take_last(): one", u"IN = one\nVAR = $$take_last(IN)"_s, u"VAR = one\nIN ="_s);
    addRow("$$take_last(): multiple", three + u"VAR = $$take_last(IN)"_s,
           u"VAR = three\nIN = one two"_s);
    badArgs("$$take_last(): bad number of arguments", u"$$take_last(1, 2)"_s,
            u"take_last(var) requires one argument."_s);

    // size counts values, not characters.
    addRow("$$size()", three + u"VAR = $$size(IN)"_s, u"VAR = 3"_s);
    badArgs("$$size(): bad number of arguments", u"$$size(1, 2)"_s,
            u"size(var) requires one argument."_s);
    // str_size counts characters, spaces included: 3 + 1 + 3 + 1 + 5 = 13.
    addRow("$$str_size()", u"VAR = $$str_size(one two three)"_s, u"VAR = 13"_s);
    badArgs("$$str_size(): bad number of arguments", u"$$str_size(1, 2)"_s,
            u"str_size(str) requires one argument."_s);

    // fromfile evaluates the other file and returns one of its variables.
    addRow("$$fromfile(): right var",
           u"VAR = $$fromfile("_s + qindir + u"/fromfile/infile.prx, DEFINES)"_s,
           u"VAR = QT_DLL"_s);
    // A variable the file does not set yields nothing.
    addRow("$$fromfile(): wrong var",
           u"VAR = $$fromfile("_s + qindir + u"/fromfile/infile.prx, INCLUDES)"_s, u"VAR ="_s);
    // The other file's error is printed, yet the row expects this evaluation to succeed with VAR
    // empty.
    addRow("$$fromfile(): bad file",
           u"VAR = $$fromfile("_s + qindir + u"/fromfile/badfile.prx, DEFINES)"_s, u"VAR ="_s,
           u"Project ERROR: fail!"_s);
    badArgsTwice("$$fromfile(): bad number of arguments", u"$$fromfile(1)"_s,
                 u"$$fromfile(1, 2, 3)"_s, u"fromfile(file, var) requires two arguments."_s);

    addRow("$$eval()", three + u"VAR = $$eval(IN)"_s, u"VAR = one two three"_s);
    badArgs("$$eval(): bad number of arguments", u"$$eval(1, 2)"_s,
            u"eval(var) requires one argument."_s);
    // list() stores its arguments in a new variable and returns that variable's name; eval() then
    // reads the five values back.
    addRow("$$list()", u"VARNAME = $$list(one, two three, 'four five')\nVAR = $$eval($$VARNAME)"_s,
           u"VAR = one two three four five"_s);
    // %1 and %2 take the following arguments in order; the result is one value with spaces.
    addRow("$$sprintf()", u"VAR = $$sprintf(hello %1 %2, you, there)"_s,
           u"VAR = 'hello you there'"_s);

    addRow("$$format_number(): simple number format", u"VAR = $$format_number(13)"_s,
           u"VAR = 13"_s);
    addRow("$$format_number(): negative number format", u"VAR = $$format_number(-13)"_s,
           u"VAR = -13"_s);
    // ibase=16 reads 13 as hex: 1 × 16 + 3 = 19.
    addRow("$$format_number(): hex input number format", u"VAR = $$format_number(13, ibase=16)"_s,
           u"VAR = 19"_s);
    // obase=16 writes 13 as d.
    addRow("$$format_number(): hex output number format", u"VAR = $$format_number(13, obase=16)"_s,
           u"VAR = d"_s);
    // width pads to five characters on the left; the spaces make the expected value quoted.
    addRow("$$format_number(): right aligned number format",
           u"VAR = $$format_number(13, width=5)"_s, u"VAR = '   13'"_s);
    addRow("$$format_number(): left aligned number format",
           u"VAR = $$format_number(13, width=5 leftalign)"_s, u"VAR = '13   '"_s);
    // zeropad pads with zeros instead of spaces.
    addRow("$$format_number(): zero-padded number format",
           u"VAR = $$format_number(13, width=5 zeropad)"_s, u"VAR = 00013"_s);
    addRow("$$format_number(): always signed number format",
           u"VAR = $$format_number(13, width=5 alwayssign)"_s, u"VAR = '  +13'"_s);
    // The sign counts toward the width: + and four digits make five.
    addRow("$$format_number(): zero-padded always signed number format",
           u"VAR = $$format_number(13, width=5 alwayssign zeropad)"_s, u"VAR = +0013"_s);
    // padsign reserves a place for the sign; with width 5 the result looks like plain right
    // alignment.
    addRow("$$format_number(): sign-padded number format",
           u"VAR = $$format_number(13, width=5 padsign)"_s, u"VAR = '   13'"_s);
    // With zeropad the reserved sign place stays a space before four digits.
    addRow("$$format_number(): zero-padded sign-padded number format",
           u"VAR = $$format_number(13, width=5 padsign zeropad)"_s, u"VAR = ' 0013'"_s);
    badArgs("$$format_number(): bad number of arguments", u"$$format_number(13, 1, 2)"_s,
            u"format_number(number, [options...]) requires one or two arguments."_s);
    // An unknown option is reported with its text and yields nothing.
    addRow("$$format_number(): invalid option", u"VAR = $$format_number(13, foo=bar)"_s,
           u"VAR ="_s, u"##:1: format_number(): invalid format option foo=bar."_s);

    addRow("$$num_add(): one", u"VAR = $$num_add(10)"_s, u"VAR = 10"_s);
    addRow("$$num_add(): two", u"VAR = $$num_add(1, 2)"_s, u"VAR = 3"_s);
    addRow("$$num_add(): three", u"VAR = $$num_add(1, 3, 5)"_s, u"VAR = 9"_s);
    // Mixed signs: 7 + -13 = -6.
    addRow("$$num_add(): negative", u"VAR = $$num_add(7, -13)"_s, u"VAR = -6"_s);
    addRow("$$num_add(): bad number of arguments", u"VAR = $$num_add()"_s, u"VAR = "_s,
           u"##:1: num_add(num, ...) requires at least one argument."_s);
    // Only integers are accepted.
    addRow("$$num_add(): bad number: float", u"VAR = $$num_add(1.1)"_s, u"VAR ="_s,
           u"##:1: num_add(): floats are currently not supported."_s);
    // Non-numeric text is reported with the text itself.
    addRow("$$num_add(): bad number: malformed", u"VAR = $$num_add(fail)"_s, u"VAR ="_s,
           u"##:1: num_add(): malformed number fail."_s);

    // Joining an empty list yields nothing, not even the glue.
    addRow("$$join(): empty", u"IN = \nVAR = $$join(IN, //)"_s, u"VAR ="_s);
    addRow("$$join(): multiple", three + u"VAR = $$join(IN, //)"_s, u"VAR = one//two//three"_s);
    // before and after surround the whole result once, not each value.
    addRow("$$join(): multiple surrounded", three + u"VAR = $$join(IN, //, <<, >>)"_s,
           u"VAR = <<one//two//three>>"_s);
    badArgs("$$join(): bad number of arguments", u"$$join(1, 2, 3, 4, 5)"_s,
            u"join(var, [glue, [before, [after]]]) requires one to four arguments."_s);

    // Two values, each containing spaces.
    const QString slashed = u"IN = 'one/two three' 'four / five'\n"_s;
    // Without a separator each value splits at spaces: one/two, three, four, / and five.
    addRow("$$split(): default sep", slashed + u"VAR = $$split(IN)"_s,
           u"VAR = one/two three four / five"_s);
    // Splitting at / keeps spaces inside the parts, so two three, four with its trailing space and
    // five with its leading space stay single values.
    addRow("$$split(): specified sep", slashed + u"VAR = $$split(IN, /)"_s,
           u"VAR = one 'two three' 'four ' ' five'"_s);
    badArgs("$$split(): bad number of arguments", u"$$split(1, 2, 3)"_s,
            u"split(var, sep) requires one or two arguments."_s);

    // basename and dirname take a variable name and work on its values.
    addRow("$$basename(): empty", u"IN = \nVAR = $$basename(IN)"_s, u"VAR ="_s);
    addRow("$$basename(): bare", u"IN = file\nVAR = $$basename(IN)"_s, u"VAR = file"_s);
    addRow("$$basename(): relative", u"IN = path/file\nVAR = $$basename(IN)"_s, u"VAR = file"_s);
    // Backslash separators are split at as well.
    addRow("$$basename(): absolute", u"IN = \\\\path\\\\file\nVAR = $$basename(IN)"_s,
           u"VAR = file"_s);
    badArgs("$$basename(): bad number of arguments", u"$$basename(1, 2)"_s,
            u"basename(var) requires one argument."_s);
    addRow("$$dirname(): empty", u"IN = \nVAR = $$dirname(IN)"_s, u"VAR ="_s);
    // A bare name has no directory part, so the result is empty.
    addRow("$$dirname(): bare", u"IN = file\nVAR = $$dirname(IN)"_s, u"VAR ="_s);
    addRow("$$dirname(): relative", u"IN = path/file\nVAR = $$dirname(IN)"_s, u"VAR = path"_s);
    addRow("$$dirname(): absolute", u"IN = \\\\path\\\\file\nVAR = $$dirname(IN)"_s,
           u"VAR = \\\\path"_s);
    badArgs("$$dirname(): bad number of arguments", u"$$dirname(1, 2)"_s,
            u"dirname(var) requires one argument."_s);

    const QString tilded = u"IN = one~two~three~four~five~six\n"_s;
    // Fields count from 0: fields 2 to 4 are three, four and five, joined again by the separator.
    addRow("$$section(): explicit end", tilded + u"VAR = $$section(IN, ~, 2, 4)"_s,
           u"VAR = three~four~five"_s);
    // Without an end the section runs to the last field.
    addRow("$$section(): implicit end", tilded + u"VAR = $$section(IN, ~, 3)"_s,
           u"VAR = four~five~six"_s);
    badArgsTwice("$$section(): bad number of arguments", u"$$section(1, 2)"_s,
                 u"$$section(1, 2, 3, 4, 5)"_s,
                 u"section(var, sep, begin, [end]) requires three or four arguments."_s);

    // find keeps the values that match the regular expression: bar and baz start with ba.
    addRow("$$find()", u"IN = foo bar baz blubb\nVAR = $$find(IN, ^ba)"_s, u"VAR = bar baz"_s);
    badArgsTwice("$$find(): bad number of arguments", u"$$find(1)"_s, u"$$find(1, 2, 3)"_s,
                 u"find(var, str) requires two arguments."_s);

    // file2.txt holds quotes and backslashes; the expected values show how the default mode splits
    // its text into values and keeps that punctuation.
    addRow("$$cat(): default mode", u"VAR = $$cat("_s + qindir + u"/cat/file2.txt)"_s,
           u"VAR = foo bar baz \"\\\"Hello, \\' world.\\\"\" post \"\\'Hello, \\\" world.\\'\" post "
           "\\\\\\\" \\\\\\' \\\\\\\\ \\\\a \\\\ nix \"\\\" \\\"\""_s);
    // lines mode makes each line of the file one value.
    addRow("$$cat(): lines mode", u"VAR = $$cat("_s + qindir + u"/cat/file1.txt, lines)"_s,
           u"VAR = '\"Hello, world.\"' 'foo bar baz'"_s);
    badArgs("$$cat(): bad number of arguments", u"$$cat(1, 2, 3)"_s,
            u"cat(file, [mode=true|blob|lines]) requires one or two arguments."_s);

    // The default mode splits the command's output into words; the escaped quotes stay part of the
    // words they touch.
    addRow("$$system(): default mode",
           u"VAR = $$system('echo Hello, \\\\\\\"world. && echo foo\\\\\\\" bar baz')"_s,
           u"VAR = Hello, '\"world. foo\"' bar baz"_s);
    // lines mode makes each output line one value.
    addRow("$$system(): lines mode",
           u"VAR = $$system('echo Hello, \\\\\\\"world. && echo foo\\\\\\\" bar baz', lines)"_s,
           u"VAR = 'Hello, \"world.' 'foo\" bar baz'"_s);
    badArgs("$$system(): bad number of arguments", u"$$system(1, 2, 3, 4)"_s,
            u"system(command, [mode], [stsvar]) requires one to three arguments."_s);

    // unique keeps the first occurrence of each value, in the original order.
    addRow("$$unique()", u"IN = foo bar foo baz\nVAR = $$unique(IN)"_s, u"VAR = foo bar baz"_s);
    badArgs("$$unique(): bad number of arguments", u"$$unique(1, 2)"_s,
            u"unique(var) requires one argument."_s);
    // sorted orders by text, so three comes before two.
    addRow("$$sorted()", three + u"VAR = $$sorted(IN)"_s, u"VAR = one three two"_s);
    badArgs("$$sorted(): bad number of arguments", u"$$sorted(1, 2)"_s,
            u"sorted(var) requires one argument."_s);
    addRow("$$reverse()", three + u"VAR = $$reverse(IN)"_s, u"VAR = three two one"_s);
    badArgs("$$reverse(): bad number of arguments", u"$$reverse(1, 2)"_s,
            u"reverse(var) requires one argument."_s);

    // Each argument becomes one value, spaces included.
    addRow("$$quote()", u"VAR = $$quote(foo bar, 'foo bar')"_s, u"VAR = 'foo bar' 'foo bar'"_s);
    // Each argument is one value with its escape sequences expanded; the expected text shows which
    // sequences change and which stay.
    addRow("$$escape_expand()",
           u"VAR = $$escape_expand(foo\\\\ttab\\\\\\\\slash\\\\invalid, verbatim)"_s,
           u"VAR = 'foo\ttab\\\\\\\\slash\\\\invalid' verbatim"_s);
    addRow("$$upper()", u"VAR = $$upper(kEwL, STuff)"_s, u"VAR = KEWL STUFF"_s);
    addRow("$$lower()", u"VAR = $$lower(kEwL, STuff)"_s, u"VAR = kewl stuff"_s);
    addRow("$$title()", u"VAR = $$title(kEwL, STuff)"_s, u"VAR = Kewl Stuff"_s);
    // Regular-expression metacharacters get a backslash; plain text passes through.
    addRow("$$re_escape()", u"VAR = $$re_escape(one, hey.*you[funny]+people)"_s,
           u"VAR = one hey\\\\.\\\\*you\\\\[funny\\\\]\\\\+people"_s);
    // val_escape turns the values into project text meant to read back as the same values,
    // escaping quotes, dollar signs and backslashes.
    addRow("$$val_escape()",
           u"IN = easy \"less easy\" sca$${LITERAL_HASH}ry crazy$$escape_expand(\\\\t\\\\r\\\\n) "
           "$$escape_expand(\\\\t)stuff \\'no\\\"way\\\\here\n"
           "VAR = $$val_escape(IN)"_s,
           u"VAR = easy '\\\"less easy\\\"' sca\\$\\${LITERAL_HASH}ry "
           "crazy\\$\\$escape_expand(\\\\\\\\t\\\\\\\\r\\\\\\\\n) "
           "\\$\\$escape_expand(\\\\\\\\t)stuff \\\\\\'no\\\\\\\"way\\\\\\\\here"_s);
    badArgs("$$val_escape(): bad number of arguments", u"$$val_escape(1, 2)"_s,
            u"val_escape(var) requires one argument."_s);

    // Without the second argument only the named directory is searched.
    addRow("$$files(): non-recursive", u"VAR = $$files("_s + qindir + u"/files/file*.txt)"_s,
           u"VAR = "_s + qindir + u"/files/file1.txt "_s + qindir + u"/files/file2.txt"_s);
    // Recursively, matches in subdirectories follow the top-level ones.
    addRow("$$files(): recursive", u"VAR = $$files("_s + qindir + u"/files/file*.txt, true)"_s,
           u"VAR = "_s + qindir + u"/files/file1.txt "_s + qindir + u"/files/file2.txt "_s
                   + qindir + u"/files/dir/file1.txt "_s + qindir + u"/files/dir/file2.txt"_s);
    badArgs("$$files(): bad number of arguments", u"$$files(1, 2, 3)"_s,
            u"files(pattern, [recursive=false]) requires one or two arguments."_s);

    // The pattern is a regular expression: \bba matches at the start of both words inside the
    // single value 'bar baz'.
    addRow("$$replace()", u"IN = foo 'bar baz'\nVAR = $$replace(IN, \\\\bba, hello)"_s,
           u"VAR = foo 'hellor helloz'"_s);
    badArgsTwice("$$replace(): bad number of arguments", u"$$replace(1, 2)"_s,
                 u"$$replace(1, 2, 3, 4)"_s,
                 u"replace(var, before, after) requires three arguments."_s);

    // Dependency graph shared by the next two rows.
    const QString graph = u"foo.depends = bar baz\nbar.depends = baz bak duck\n"
                          "baz.depends = bak\nbak.depends = duck\n"_s;
    // sort_depends puts each item before the items it depends on and keeps only listed ones: bak
    // is a dependency but not listed, so it is absent.
    addRow("$$sort_depends()", graph + u"VAR = $$sort_depends($$list(baz foo duck bar))"_s,
           u"VAR = foo bar baz duck"_s);
    // resolve_depends also adds unlisted dependencies, so bak appears.
    addRow("$$resolve_depends(): basic",
           graph + u"VAR = $$resolve_depends($$list(baz foo duck bar))"_s,
           u"VAR = foo bar baz bak duck"_s);
    // Names are prefix plus item plus suffix, and every suffix in the list counts: bar's priv_dep
    // brings duck.
    addRow("$$resolve_depends(): prefix and multiple suffixes",
           u"MOD.foo.dep = bar baz\nMOD.bar.dep = baz bak\nMOD.bar.priv_dep = duck\n"
           "MOD.baz.dep = bak\nMOD.bak.dep = duck\n"
           "VAR = $$resolve_depends($$list(baz foo duck bar), MOD., .dep .priv_dep)"_s,
           u"VAR = foo bar baz bak duck"_s);
    // Between dependencies that do not depend on each other, the higher priority comes first: b
    // with 1 before a with none.
    addRow("$$resolve_depends(): priorities: b first",
           u"MOD.a.depends =\nMOD.b.depends =\nMOD.b.priority = 1\nMOD.c.depends = a b\n"
           "VAR = $$resolve_depends($$list(c), MOD.)"_s,
           u"VAR = c b a"_s);
    // Here a has 1 and b 0, so a comes first.
    addRow("$$resolve_depends(): priorities: a first",
           u"MOD.a.depends =\nMOD.a.priority = 1\nMOD.b.depends =\nMOD.b.priority = 0\n"
           "MOD.c.depends = a b\nVAR = $$resolve_depends($$list(c), MOD.)"_s,
           u"VAR = c a b"_s);
    // The fourth argument names the priority suffix.
    addRow("$$resolve_depends(): priorities: custom suffix",
           u"MOD.a.depends =\nMOD.a.prrt = 1\nMOD.b.depends =\nMOD.b.prrt = 0\n"
           "MOD.c.depends = a b\nVAR = $$resolve_depends($$list(c), MOD., .depends, .prrt)"_s,
           u"VAR = c a b"_s);
    badArgs("$$resolve_depends(): bad number of arguments", u"$$resolve_depends(1, 2, 3, 4, 5)"_s,
            u"resolve_depends(var, [prefix, [suffixes, [prio-suffix]]]) requires one to four "
            "arguments."_s);

    // VAR itself is not compared: the order of the names carries no meaning.
    addRow("$$enumerate_vars()",
           u"V1 = foo\nV2 = bar\nVAR = $$enumerate_vars()\n"
           "count(VAR, 2, >=):contains(VAR, V1):contains(VAR, V2): OK = 1"_s,
           u"OK = 1"_s);

    // shadowed maps a path under the source directory to the same place under the output
    // directory; a relative path starts at the source directory.
    addRow("$$shadowed(): bare", u"VAR = $$shadowed(test.txt)"_s,
           u"VAR = "_s + quoted(outdir + u"/test.txt"_s));
    addRow("$$shadowed(): subdir", u"VAR = $$shadowed("_s + qindir + u"/sub/test.txt)"_s,
           u"VAR = "_s + quoted(outdir + u"/sub/test.txt"_s));
    // A path outside the source directory yields nothing.
    addRow("$$shadowed(): outside source dir", u"VAR = $$shadowed(/some/random/path)"_s,
           u"VAR ="_s);
    badArgs("$$shadowed(): bad number of arguments", u"$$shadowed(1, 2)"_s,
            u"shadowed(path) requires one argument."_s);

    // A relative path is resolved against the source directory.
    addRow("$$absolute_path(): relative file", u"VAR = $$absolute_path(dir/file.ext)"_s,
           u"VAR = "_s + qindir + u"/dir/file.ext"_s);
    // A relative base is itself resolved against the source directory first.
    addRow("$$absolute_path(): relative file & relative path",
           u"VAR = $$absolute_path(dir/file.ext, some/where)"_s,
           u"VAR = "_s + qindir + u"/some/where/dir/file.ext"_s);
    addRow("$$absolute_path(): file & path", u"VAR = $$absolute_path(dir/file.ext, /root/sub)"_s,
           u"VAR = /root/sub/dir/file.ext"_s);
    addRow("$$absolute_path(): absolute file & path",
           u"VAR = $$absolute_path(/root/sub/dir/file.ext, /other)"_s,
           u"VAR = /root/sub/dir/file.ext"_s);
    // An empty path yields the base itself.
    addRow("$$absolute_path(): empty file & path", u"VAR = $$absolute_path('', /root/sub)"_s,
           u"VAR = /root/sub"_s);
    badArgs("$$absolute_path(): bad number of arguments", u"$$absolute_path(1, 2, 3)"_s,
            u"absolute_path(path, [base]) requires one or two arguments."_s);

    // relative_path makes the path relative to the base, the source directory by default.
    addRow("$$relative_path(): relative file", u"VAR = $$relative_path(dir/file.ext)"_s,
           u"VAR = dir/file.ext"_s);
    addRow("$$relative_path(): relative file & relative path",
           u"VAR = $$relative_path(dir/file.ext, some/where)"_s, u"VAR = dir/file.ext"_s);
    // A path that cleans down to the base itself is ".".
    addRow("$$relative_path(): relative file to empty", u"VAR = $$relative_path(dir/..)"_s,
           u"VAR = ."_s);
    addRow("$$relative_path(): absolute file & path",
           u"VAR = $$relative_path(/root/sub/dir/file.ext, /root/sub)"_s, u"VAR = dir/file.ext"_s);
    addRow("$$relative_path(): empty file & path", u"VAR = $$relative_path('', /root/sub)"_s,
           u"VAR = ."_s);
    badArgs("$$relative_path(): bad number of arguments", u"$$relative_path(1, 2, 3)"_s,
            u"relative_path(path, [base]) requires one or two arguments."_s);

    // Doubled slashes, .. and the trailing slash are removed.
    addRow("$$clean_path()", u"VAR = $$clean_path(foo//bar/../baz/)"_s, u"VAR = foo/baz"_s);
    badArgs("$$clean_path(): bad number of arguments", u"$$clean_path(1, 2)"_s,
            u"clean_path(path) requires one argument."_s);
    // The expected result has every separator as a slash.
    addRow("$$system_path()", u"VAR = $$system_path(foo/bar\\\\baz)"_s, u"VAR = foo/bar/baz"_s);
    badArgs("$$system_path(): bad number of arguments", u"$$system_path(1, 2)"_s,
            u"system_path(path) requires one argument."_s);
    addRow("$$shell_path()", u"VAR = $$shell_path(foo/bar\\\\baz)"_s, u"VAR = foo/bar/baz"_s);
    badArgs("$$shell_path(): bad number of arguments", u"$$shell_path(1, 2)"_s,
            u"shell_path(path) requires one argument."_s);

    // Both quoting functions are expected to give the same text.
    const QString quotedOut = u"VAR = \"'some nasty & ugly\\\" path & thing\\\\'\""_s;
    addRow("$$system_quote()",
           u"IN = \nVAR = $$system_quote(\"some nasty & ugly\\\" path & thing\\\\\")"_s, quotedOut);
    badArgs("$$system_quote(): bad number of arguments", u"$$system_quote(1, 2)"_s,
            u"system_quote(arg) requires one argument."_s);
    addRow("$$shell_quote()",
           u"IN = \nVAR = $$shell_quote(\"some nasty & ugly\\\" path & thing\\\\\")"_s, quotedOut);
    badArgs("$$shell_quote(): bad number of arguments", u"$$shell_quote(1, 2)"_s,
            u"shell_quote(arg) requires one argument."_s);

    // getenv reads the fixture's environment, like $$(E1).
    addRow("$$getenv()", u"VAR = $$getenv(E1)"_s, u"VAR = 'env var'"_s);
    badArgs("$$getenv(): bad number of arguments", u"$$getenv(1, 2)"_s,
            u"getenv(arg) requires one argument."_s);
}

namespace {

// Fills the six columns in the order replaceLimitsData declares them: the four of addColumns, then
// input and cycles; an empty cycles means no link tree is made.
void limitRow(const char *name, const QString &in, const QString &out, const QString &msgs = {},
              bool ok = true, const QByteArray &input = {}, const QString &cycles = {})
{
    QTest::newRow(name) << in << out << msgs << ok << input << cycles;
}

// Directories that lead back into themselves through symbolic links, beside
// a link that does not: cycles end a branch of the walk, the other link is
// walked like any directory.
//   a/file1.txt, a/up -> .., a/self -> .
//   b/x -> ../a
//   c/y -> ../c2, c2/z -> ../c, c2/file2.txt
bool makeCycles(const QString &root)
{
    // Each row makes the tree afresh; removing it does not follow the links.
    if (!QDir(root).removeRecursively())
        return false;
    // mkpath creates missing parents; any failure aborts the tree.
    QDir dir;
    if (!dir.mkpath(root + u"/a"_s) || !dir.mkpath(root + u"/b"_s)
        || !dir.mkpath(root + u"/c"_s) || !dir.mkpath(root + u"/c2"_s)) {
        return false;
    }
    // Two empty files, one in a and one in c2, are all the walk can find.
    for (const char *name : { "/a/file1.txt", "/c2/file2.txt" }) {
        QFile file(root + QLatin1StringView(name));
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    // Each target is relative to the directory holding the link: a/up leads to the root, b/x to a,
    // and c/y and c2/z point at each other.
    static constexpr struct {
        const char *target;
        const char *link;
    } links[] = {
        { "..", "/a/up" }, { ".", "/a/self" }, { "../a", "/b/x" },
        { "../c2", "/c/y" }, { "../c", "/c2/z" },
    };
    // A link that cannot be made returns false, which replaceLimits turns into a skip.
    for (const auto &l : links) {
        if (!QFile::link(QLatin1StringView(l.target), root + QLatin1StringView(l.link)))
            return false;
    }
    return true;
}

// Puts a file with the given bytes in place of standard input while alive.
class StdinReplacement
{
public:
    // Writes the bytes to a temporary file, rewinds the descriptor and puts it in place of
    // descriptor 0; without the rewind a reader would start at the end. On any failure m_saved
    // stays -1 and standard input is left alone. Empty input gives an empty file, which reads as
    // immediate end of input.
    explicit StdinReplacement(const QByteArray &input)
    {
        // flush moves the bytes from Qt's buffer into the file, so a reader of the descriptor sees
        // them.
        if (!m_file.open() || m_file.write(input) != input.size() || !m_file.flush())
            return;
        ::lseek(m_file.handle(), 0, SEEK_SET);
        // The original standard input is kept as a duplicate so the destructor can restore it.
        m_saved = ::dup(STDIN_FILENO);
        // If the replacement fails, the saved copy is closed and the object stays inactive.
        if (m_saved >= 0 && ::dup2(m_file.handle(), STDIN_FILENO) < 0) {
            ::close(m_saved);
            m_saved = -1;
        }
    }
    // Restores the saved descriptor before closing it; m_file is destroyed only after this body,
    // so the temporary file outlives the redirection.
    ~StdinReplacement()
    {
        if (m_saved < 0)
            return;
        ::dup2(m_saved, STDIN_FILENO);
        ::close(m_saved);
    }
    // True only while standard input is the temporary file.
    bool isActive() const { return m_saved >= 0; }

private:
    QTemporaryFile m_file;
    // -1 while nothing is replaced.
    int m_saved = -1;
};

} // namespace

// Declares the four shared columns plus input and cycles, the order limitRow fills them in.
void EvalTest::replaceLimitsData(const Fixture &fixture)
{
    addColumns();
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("cycles");

    // A sum that leaves 64 bits is an error, also on the way to one that fits.
    const QString overflow = u"##:1: num_add(): the sum does not fit in 64 bits."_s;
    // 9223372036854775807 is 2^63 - 1, the largest signed 64-bit value, reached exactly.
    limitRow("num_add: largest sum", u"VAR = $$num_add(9223372036854775806, 1)"_s,
             u"VAR = 9223372036854775807"_s);
    // -2^63 is the smallest, reached exactly.
    limitRow("num_add: smallest sum", u"VAR = $$num_add(-9223372036854775807, -1)"_s,
             u"VAR = -9223372036854775808"_s);
    // One past the largest is the overflow error, and VAR stays empty.
    limitRow("num_add: above the largest", u"VAR = $$num_add(9223372036854775807, 1)"_s,
             u"VAR ="_s, overflow);
    limitRow("num_add: below the smallest", u"VAR = $$num_add(-9223372036854775808, -1)"_s,
             u"VAR ="_s, overflow);
    limitRow("num_add: out and back", u"VAR = $$num_add(9223372036854775807, 1, -1)"_s,
             u"VAR ="_s, overflow);
    // 2^63 cannot be read as a signed 64-bit operand, so it is malformed rather than an overflow.
    limitRow("num_add: operand beyond 64 bits", u"VAR = $$num_add(1, 9223372036854775808)"_s,
             u"VAR ="_s, u"##:1: num_add(): malformed number 9223372036854775808."_s);

    // The smallest value prints although its magnitude has no positive 64-bit counterpart.
    limitRow("format_number: smallest", u"VAR = $$format_number(-9223372036854775808)"_s,
             u"VAR = -9223372036854775808"_s);
    // In hex the sign is kept and the magnitude 2^63 is 8 followed by 15 zeros.
    limitRow("format_number: smallest in hex",
             u"VAR = $$format_number(-9223372036854775808, obase=16)"_s,
             u"VAR = -8000000000000000"_s);
    // Width 21 holds the sign, one padding zero and the 19 digits.
    limitRow("format_number: smallest zero-padded",
             u"VAR = $$format_number(-9223372036854775808, width=21 zeropad)"_s,
             u"VAR = -09223372036854775808"_s);
    // 7fffffffffffffff is 2^63 - 1, which in binary is 63 ones.
    limitRow("format_number: largest from hex",
             u"VAR = $$format_number(7fffffffffffffff, ibase=16 obase=2)"_s,
             u"VAR = " + QString(63, u'1'));
    // 8000000000000000 in hex is 2^63, one past the largest, so it is malformed for base 16.
    limitRow("format_number: beyond 64 bits", u"VAR = $$format_number(8000000000000000, ibase=16)"_s,
             u"VAR ="_s, u"##:1: format_number(): malformed number 8000000000000000 for base 16."_s);
    // Base 0 and base 37 are both rejected, for output and input alike.
    limitRow("format_number: output base 0", u"VAR = $$format_number(13, obase=0)"_s,
             u"VAR ="_s, u"##:1: format_number(): invalid base 0."_s);
    limitRow("format_number: input base 37", u"VAR = $$format_number(13, ibase=37)"_s,
             u"VAR ="_s, u"##:1: format_number(): invalid base 37."_s);

    limitRow("format_number: float", u"VAR = $$format_number(1.5)"_s, u"VAR ="_s,
             u"##:1: format_number(): floats are currently not supported."_s);
    limitRow("find: invalid expression", u"IN = a\nVAR = $$find(IN, a[b)"_s, u"VAR ="_s,
             u"##:2: find(): Encountered invalid regular expression 'a[b'."_s);
    limitRow("replace: invalid expression", u"IN = a\nVAR = $$replace(IN, [a, b)"_s,
             u"VAR ="_s, u"##:2: replace(): Encountered invalid regular expression '[a'."_s);
    limitRow("contains(): invalid expression", u"IN = a\ncontains(IN, a[b): OK = 1"_s,
             u"OK = UNDEF"_s, u"##:2: contains(): Encountered invalid regular expression 'a[b'."_s);
    limitRow("infile(): invalid expression",
             u"infile("_s + quoted(fixture.indir)
                     + u"/fromfile/infile.prx, DEFINES, a[b): OK = 1"_s,
             u"OK = UNDEF"_s, u"##:1: infile(): Encountered invalid regular expression 'a[b'."_s);
    // discard_from() inside a function is an error at its own line, and the condition fails.
    limitRow("discard_from(): inside a function",
             u"defineTest(func) {\ndiscard_from(include/inc.pri): OK = 1\nexport(OK)\n}\nfunc()"_s,
             u"OK = UNDEF"_s, u"##:2: discard_from() cannot be called from functions."_s);

    // The program's own standard input holds text: the command must not see
    // it, and must not wait for more.
    const QByteArray unread = "not for the command\n";
    // No output and STATUS 0: cat found its input ended at once instead of reading the text given
    // to this process.
    limitRow("system: cat ends at once", u"VAR = $$system(cat, lines, STATUS)"_s,
             u"VAR =\nSTATUS = 0"_s, {}, true, unread);
    // timeout bounds the wait; echo $? prints cat's exit status, which the row expects to be 0.
    limitRow("system: cat sees the end of its input",
             u"VAR = $$system(timeout 10 cat; echo $?)"_s, u"VAR = 0"_s, {}, true, unread);
    // The included file removes its own directory: the next command cannot
    // run there, and system() must not take that for success.
    const QString gone = quoted(fixture.outdir + u"/gone"_s);
    // The included file's first system() removes the directory it lives in and sets RAN; the
    // second runs true there and must not count as success, so OK stays unset.
    limitRow("system(): working directory gone",
             u"LINES = $$quote(system(rm -r "_s + gone
                     + u"): RAN = 1) $$quote(system(true): OK = 1)\nwrite_file("_s + gone
                     + u"/gone.pri, LINES)\ninclude("_s + gone + u"/gone.pri)"_s,
             u"RAN = 1\nOK = UNDEF"_s);

    // Shared by three prompt rows; OK shows whether evaluation went past the prompt.
    const QString question = u"VAR = $$prompt(Proceed)\nOK = 1"_s;
    // prompt() reads one line, without its line break; the second line is left unread.
    limitRow("prompt: answer", question, u"VAR = yes please\nOK = 1"_s, {}, true,
             "yes please\nno\n");
    // A last line counts even without a line break.
    limitRow("prompt: last line without a line break", question, u"VAR = yes\nOK = 1"_s, {},
             true, "yes");
    // A second argument false asks without decoration; the answer is read the same way.
    limitRow("prompt: undecorated", u"VAR = $$prompt(Name: , false)"_s, u"VAR = Joe"_s, {},
             true, "Joe\n");
    limitRow("prompt: end of input", question, u"VAR = UNDEF\nOK = UNDEF"_s,
             u"##:1: Unexpected EOF."_s, false, {});

    // The status variable: the exit code, or -1 when the shell did not end
    // by itself; the output written before the end still counts.
    limitRow("system: exit code", u"VAR = $$system(echo out; exit 3, lines, STATUS)"_s,
             u"VAR = out\nSTATUS = 3"_s);
    // $${LITERAL_DOLLAR} twice gives $$, the shell's own process id, so the shell kills itself;
    // the earlier echo still counts and STATUS is -1.
    limitRow("system: killed",
             u"VAR = $$system(echo out; kill -9 $${LITERAL_DOLLAR}$${LITERAL_DOLLAR}, , STATUS)"_s,
             u"VAR = out\nSTATUS = -1"_s);

    // Line feeds show as NL: expected values are plain text.
    const QString file1 = quoted(fixture.indir) + u"/cat/file1.txt"_s;
    // Applied after reading RAW, it shows every line feed as NL.
    const QString showBreaks = u"\nVAR = $$replace(RAW, \\\\n, NL)"_s;
    // blob mode keeps the whole file as one value with its line feeds.
    limitRow("cat: blob mode", u"RAW = $$cat("_s + file1 + u", blob)"_s + showBreaks,
             u"VAR = \"\\\"Hello, world.\\\"NLfoo bar bazNL\""_s);
    // Mode FALSE splits into words and keeps each line feed as a value of its own.
    limitRow("cat: line breaks kept", u"RAW = $$cat("_s + file1 + u", FALSE)"_s + showBreaks,
             u"VAR = '\"Hello, world.\"' NL foo bar baz NL"_s);
    const QString bothLines = u"VAR = '\"Hello, world.\"' 'foo bar baz'"_s;
    // LINES acts like lines.
    limitRow("cat: mode words ignore case", u"VAR = $$cat("_s + file1 + u", LINES)"_s, bothLines);
    // An unset environment variable expands to nothing.
    const QString qindir = quoted(fixture.indir);
    // $(NO_SUCH_VARIABLE) vanishes, leaving the plain path to file1.txt.
    limitRow("cat: environment references in the name",
             u"VAR = $$cat("_s + qindir + u"/$(NO_SUCH_VARIABLE)cat/file1.txt, lines)"_s,
             bothLines);
    // The same holds for a files() pattern.
    limitRow("files: environment references in the pattern",
             u"VAR = $$files("_s + qindir + u"/$(NO_SUCH_VARIABLE)files/file1.txt)"_s,
             u"VAR = "_s + qindir + u"/files/file1.txt"_s);
    // fromfile() evaluates the file alone: no spec sets DUVEVSPEC.
    limitRow("fromfile: the file alone",
             u"VAR = $$fromfile("_s + qindir + u"/fromfile/infile.prx, DUVEVSPEC)"_s, u"VAR ="_s);
    const QString deprecated = quoted(fixture.outdir + u"/deprecated.pri"_s);
    limitRow("fromfile: deprecated name",
             u"LINES = 'INCLUDEPATH = inc'\nwrite_file("_s + deprecated + u", LINES)\n"
             "VAR = $$fromfile("_s + deprecated + u", INCPATH)"_s,
             u"VAR = inc"_s,
             u"WARNING: ##:3: Variable INCPATH is deprecated; use INCLUDEPATH instead."_s);
    // write_file() reads its content variable as written: INCPATH is not set.
    const QString written = quoted(fixture.outdir + u"/written-by-name.txt"_s);
    // INCPATH itself is unset, so the file is written empty and reading it back gives nothing.
    limitRow("write_file: content variable as written",
             u"INCLUDEPATH = inc\nwrite_file("_s + written + u", INCPATH)\n"
             "VAR = $$cat("_s + written + u", blob)"_s,
             u"VAR ="_s);
    // The condition text of if() is parsed as part of the evaluated file.
    limitRow("if(): parse errors name the file", u"\nif(x = 1): OK = 1"_s, u"OK = UNDEF"_s,
             u"##:2: Assignment not permitted in this context."_s);
    // An empty prefix includes into the current scope; "false" is not silent.
    limitRow("include(): empty prefix", u"include(include/inc.pri, , false): OK = 1"_s,
             u"OK = 1\nVAR = val\n.VAR = nope"_s);
    // The read failure is printed without a file-and-line prefix, and the condition fails.
    limitRow("include(): false is not silent", u"include(include/nope.pri, , false): OK = 1"_s,
             u"OK = UNDEF"_s,
             u"Cannot read "_s + fixture.indir + u"/include/nope.pri: No such file or directory"_s);
    // Prefixed variables made by include() inside a function are local: SEEN reads SUB.VAR there,
    // but outside the function SUB.VAR is unset.
    limitRow("include(): prefix in a function",
             u"defineTest(f) {\ninclude(include/inc.pri, SUB)\nSEEN = $$SUB.VAR\nexport(SEEN)\n}\n"
             "OUTER = 1\nf()"_s,
             u"SEEN = val\nSUB.VAR = UNDEF\nOUTER = 1"_s);
    limitRow("load(): false does not ignore errors", u"load(no_such_feature, false): OK = 1"_s,
             u"OK = UNDEF"_s, u"##:1: Cannot find feature no_such_feature"_s);
    // The environment reference vanishes from the feature name in the message; no variable is
    // compared.
    limitRow("load(): environment references in the name",
             u"load($(NO_SUCH_VARIABLE)no_such_feature)"_s, QString(),
             u"##:1: Cannot find feature no_such_feature"_s);
    // A file that fails stops the evaluation, silent or not.
    limitRow("include(): silent does not hide an error",
             u"include(fromfile/badfile.prx, , true): OK = 1\nAFTER = 1"_s,
             u"OK = UNDEF\nAFTER = UNDEF"_s, u"Project ERROR: fail!"_s, false);
    // The same holds for load() with ignore_errors set.
    limitRow("load(): ignore_errors does not hide an error",
             u"load(errorfeat, true): OK = 1\nAFTER = 1"_s, u"OK = UNDEF\nAFTER = UNDEF"_s,
             u"Project ERROR: feature failed"_s, false);
    // The name is taken as written, so it names no included file: nothing is discarded, VAR keeps
    // val and the condition fails.
    limitRow("discard_from(): no environment references",
             u"include(include/inc.pri)\ndiscard_from(include/$(NO_SUCH_VARIABLE)inc.pri): OK = 1"_s,
             u"OK = UNDEF\nVAR = val"_s);
    const QString replaceDef = quoted(fixture.outdir + u"/replacedef.pri"_s);
    // discard_from() also removes the replace functions the file defined: rf exists before the
    // call and not after.
    limitRow("discard_from(): replace functions",
             u"LINES = 'defineReplace(rf) { return(1) }'\nwrite_file("_s + replaceDef
                     + u", LINES)\ninclude("_s + replaceDef + u")\ndefined(rf, replace): PRE = 1\n"
                     "discard_from("_s + replaceDef + u")\n!defined(rf, replace): POST = 1"_s,
             u"PRE = 1\nPOST = 1"_s);
    const QString vars = quoted(fixture.outdir + u"/infilevars.pri"_s);
    const QString writeVars = u"LINES = 'EMPTY =' 'INCLUDEPATH = inc'\nwrite_file("_s + vars
            + u", LINES)\n"_s;
    // A variable assigned nothing still lets infile() hold.
    limitRow("infile(): a variable assigned nothing", writeVars + u"infile("_s + vars
                     + u", EMPTY): OK = 1"_s, u"OK = 1"_s);
    limitRow("infile(): deprecated name", writeVars + u"infile("_s + vars
                     + u", INCPATH): OK = 1"_s, u"OK = 1"_s,
             u"WARNING: ##:3: Variable INCPATH is deprecated; use INCLUDEPATH instead."_s);
    // The file is evaluated alone, without a spec, so DUVEVSPEC is not in it.
    limitRow("infile(): the file alone", writeVars + u"infile("_s + vars
                     + u", DUVEVSPEC): OK = 1"_s, u"OK = UNDEF"_s);
    // exists() expands environment references: the path becomes files/file1.txt.
    limitRow("exists(): environment references",
             u"exists($(NO_SUCH_VARIABLE)files/file1.txt): OK = 1"_s, u"OK = 1"_s);
    // A file left by an earlier run would keep its mode: the row starts afresh.
    const QString script = quoted(fixture.outdir + u"/script.sh"_s);
    // exe marks the written file executable, which test -x confirms.
    limitRow("write_file(): exe makes the file executable",
             u"system(rm -f "_s + script + u")\nLINES = true\nwrite_file("_s + script
                     + u", LINES, exe)\nsystem(test -x "_s + script + u"): OK = 1"_s,
             u"OK = 1"_s);
    // write_file() takes its file name as written: $(NAME) stays in it.
    const QString literalDir = fixture.outdir + u"/literal"_s;
    // The directory is removed first so only this write is listed; the expected file name keeps
    // $(NO_SUCH_VARIABLE) as written.
    limitRow("write_file(): no environment references",
             u"system(rm -rf "_s + quoted(literalDir) + u")\nwrite_file("_s + quoted(literalDir)
                     + u"/$(NO_SUCH_VARIABLE)x.txt)\nVAR = $$files("_s + quoted(literalDir)
                     + u"/*)"_s,
             u"VAR = "_s + quoted(literalDir + u"/$(NO_SUCH_VARIABLE)x.txt"_s));
    // The shell sees exactly the environment of the options.
    limitRow("system(): the options' environment", u"VAR = $$system(echo $E1)"_s,
             u"VAR = env var"_s);
    // The test data directory holds files/file1.txt and the directory files.
    limitRow("exists(): question mark wildcard", u"exists(files/file?.txt): OK = 1"_s,
             u"OK = 1"_s);
    // file* matches the directory files.
    limitRow("exists(): wildcard matching a directory", u"exists(file*): OK = 1"_s, u"OK = 1"_s);

    // The expected message embeds whatever QRegularExpression::wildcardToRegularExpression makes
    // of [, so the row does not spell that text out.
    limitRow("files: invalid wildcard", u"VAR = $$files(nowhere/[)"_s, u"VAR ="_s,
             u"##:1: files(): Encountered invalid wildcard expression '%1'."_s.arg(
                     QRegularExpression::wildcardToRegularExpression(u"["_s)));

    // Items on a dependency cycle never become ready; independent items of
    // equal priority keep their order.
    limitRow("resolve_depends: cycle left out",
             u"a.depends = b\nb.depends = a\nVAR = $$resolve_depends($$list(x a y))"_s,
             u"VAR = x y"_s);
    // With no dependencies and equal priority, x, y and z keep their order.
    limitRow("sort_depends: independent items in order",
             u"VAR = $$sort_depends($$list(x y z))"_s, u"VAR = x y z"_s);

    // The tree is made by the row itself: listing the rows writes nothing.
    const QString root = fixture.outdir + u"/cycles"_s;
    // The quoted form goes into project text; root stays plain for makeCycles, which gets it
    // through the cycles column.
    const QString qroot = quoted(root);
    // Each file is found directly and once more through the links b/x and c/y, direct hits first;
    // a/up, a/self and the way back from c/y through z end as cycles.
    limitRow("files: symbolic-link cycles",
             u"VAR = $$files("_s + qroot + u"/file*.txt, TRUE)"_s,
             u"VAR = "_s + qroot + u"/a/file1.txt "_s + qroot + u"/c2/file2.txt "_s + qroot
                     + u"/b/x/file1.txt "_s + qroot + u"/c/y/file2.txt"_s,
             {}, true, {}, root);
    // A recursion flag of 3000000000 does not fit in 32 bits and counts as false, so only the four
    // top-level directories are listed.
    limitRow("files: not recursive beyond 32 bits",
             u"VAR = $$files("_s + qroot + u"/*, 3000000000)"_s,
             u"VAR = "_s + qroot + u"/a "_s + qroot + u"/b "_s + qroot + u"/c "_s + qroot
                     + u"/c2"_s,
             {}, true, {}, root);
}

// Runs a limit row: builds the link tree if the row names one, puts the input column in place of
// standard input and evaluates through proEval; standard input is restored when the function
// returns.
void EvalTest::replaceLimits(const Fixture &fixture)
{
    QFETCH(QByteArray, input);
    QFETCH(QString, cycles);

    // A row whose tree cannot be made is skipped, not failed.
    if (!cycles.isEmpty() && !makeCycles(cycles))
        QSKIP("This file system cannot hold the symbolic links of the cycle rows.");
    // Stays alive through proEval, so commands and prompt() read the row's bytes; with empty input
    // they see end of input at once.
    const StdinReplacement stdinReplacement(input);
    // A failed redirection fails the row before anything is evaluated.
    QVERIFY(stdinReplacement.isActive());
    proEval(fixture);
}
