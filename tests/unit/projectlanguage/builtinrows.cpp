// Rows of ProjectLanguageEvalTest::evaluate for the built-in functions and
// the assignment operators.
// Variables read "NAME=values" or "NAME UNDEF"; messages "TYPE LINE: text",
// or the finished text alone for message() and its kin.
#include "builtinrows.h"

#include <QtCore/QStringList>
#include <QtTest/QTest>

using namespace Qt::StringLiterals;

namespace {

// Sets J.0 to one empty value: only outside data, here a JSON string, can.
const QString emptyValueJ0 = u"TEXT = [\\\"\\\"]\nparseJson(TEXT, J)\n"_s;

// Appends one data row whose values are streamed in the order input text, expected variables,
// expected messages, success flag; by default a row expects no messages and success.
void row(const char *tag, const QString &in, const QStringList &out,
         const QStringList &msgs = {}, bool ok = true)
{
    QTest::newRow(tag) << in << out << msgs << ok;
}

// ----------------------------------------------------------------------------
// The assignment operators
// ----------------------------------------------------------------------------

void addAssignmentRows()
{
    // split() keeps the empty part between the two slashes.
    row("+= drops empty values", u"IN = a//b\nVAR = x\nVAR += $$split(IN, /)"_s,
        { u"VAR=x a b"_s });
    // The pattern has no closing slash, so the test expects a replacement that ignores case and
    // replaces every match. Both lowercase o in foo match O, giving f00.
    row("~= without the closing separator ignores case", u"VAR = foo\nVAR ~= s/O/0"_s,
        { u"VAR=f00"_s });
    // Here X is the separator. Split case-sensitively, sXaxbX yields pattern axb and an empty
    // replacement, so axbc becomes c. A split that ignored case would also break at the x.
    row("~= splits at its separator case-sensitively", u"VAR = axbc\nVAR ~= sXaxbX"_s,
        { u"VAR=c"_s });
    // With the closing slash only the lowercase o matches, so fOo becomes fO0.
    row("~= with the closing separator is case-sensitive", u"VAR = fOo\nVAR ~= s/o/0/"_s,
        { u"VAR=fO0"_s });
    row("~= of three characters is not s///", u"VAR = a\nVAR ~= s/a"_s, { u"VAR=a"_s },
        { u"310 2: The ~= operator can handle only the s/// function."_s });
    // *= adds only values that are not already present. A differs from a by case, so it is added,
    // while a is already there and is skipped.
    row("*= compares case-sensitively", u"VAR = a\nVAR *= A a"_s, { u"VAR=a A"_s });
    // Inside t() the removal leaves b, which is exported as SEEN. The VAR seen after the call
    // still holds a b.
    row("-= in a function removes from the outer value",
        u"VAR = a b\ndefineTest(t) {\nVAR -= a\nSEEN = $$VAR\nexport(SEEN)\n}\nt()"_s,
        { u"SEEN=b"_s, u"VAR=a b"_s });
}

// ----------------------------------------------------------------------------
// Variable arguments go through the table of deprecated names, except where a
// function reads its variable as written
// ----------------------------------------------------------------------------

void addDeprecatedNameRows()
{
    // The duplicate b makes size, unique and sorted give distinguishable results: 3, b a and a b
    // b.
    const QString setup = u"INCLUDEPATH = b a b\n"_s;
    const QStringList warned { u"211 2: Variable INCPATH is deprecated; use INCLUDEPATH instead."_s };
    // Each entry pairs a replace call on INCPATH with the value VAR must receive once INCPATH is
    // read as INCLUDEPATH.
    static constexpr struct {
        const char *call;
        const char *value;
    } mapped[] = {
        { "$$size(INCPATH)", "3" },
        { "$$member(INCPATH, 1)", "a" },
        { "$$eval(INCPATH)", "b a b" },
        { "$$join(INCPATH, -)", "b-a-b" },
        { "$$split(INCPATH)", "b a b" },
        { "$$unique(INCPATH)", "b a" },
        { "$$sorted(INCPATH)", "a b b" },
        { "$$basename(INCPATH)", "b a b" },
        { "$$find(INCPATH, a)", "a" },
        { "$$replace(INCPATH, a, c)", "b c b" },
    };
    // Each entry becomes the input "setup + VAR = call", and its tag is built from the call text.
    for (const auto &m : mapped) {
        const QByteArray tag = "deprecated name in " + QByteArray(m.call);
        row(tag.constData(), setup + u"VAR = "_s + QLatin1StringView(m.call),
            { u"VAR="_s + QLatin1StringView(m.value) }, warned);
    }
    // take_first() is kept out of the table because it also changes the variable. INCLUDEPATH
    // loses its first b and keeps a b.
    row("deprecated name in $$take_first()", setup + u"VAR = $$take_first(INCPATH)"_s,
        { u"VAR=b"_s, u"INCLUDEPATH=a b"_s }, warned);
    // Each test function is used as a condition that must hold through the mapped name. For
    // example, count(INCPATH, 3) matches the three values of INCLUDEPATH.
    for (const char *call : { "!isEmpty(INCPATH)", "equals(INCPATH, b a b)", "count(INCPATH, 3)",
                              "contains(INCPATH, a)", "greaterThan(INCPATH, a)" }) {
        const QByteArray tag = "deprecated name in " + QByteArray(call);
        // The condition form "call: OK = 1" sets OK only when the call holds.
        row(tag.constData(), setup + QLatin1StringView(call) + u": OK = 1"_s, { u"OK=1"_s },
            warned);
    }

    // These read the name as written: INCPATH itself is not set.
    row("reverse() reads the name as written", setup + u"VAR = $$reverse(INCPATH)"_s,
        { u"VAR="_s });
    // As with reverse(), the row expects no deprecation warning, because INCPATH itself is read
    // and it is unset.
    row("val_escape() reads the name as written", setup + u"VAR = $$val_escape(INCPATH)"_s,
        { u"VAR="_s });
    // This row uses its own setup, INCLUDEPATH = 5. Read as written, INCPATH is empty, so the
    // version check fails and OK stays undefined.
    row("versionAtLeast() reads the name as written",
        u"INCLUDEPATH = 5\nversionAtLeast(INCPATH, 1): OK = 1"_s, { u"OK UNDEF"_s });
    // defined() finds no variable named INCPATH, so the condition fails without a warning.
    row("defined() reads the name as written", setup + u"defined(INCPATH, var): OK = 1"_s,
        { u"OK UNDEF"_s });
}

// ----------------------------------------------------------------------------
// Argument counts at the bounds of the registry
// ----------------------------------------------------------------------------

void addArgumentCountRows()
{
    // Four arguments exceed the limit of three, so the usage message appears and VAR is empty.
    row("str_member() with four arguments", u"VAR = $$str_member(a, 0, 0, 0)"_s, { u"VAR="_s },
        { u"310 1: str_member(str, [start, [end]]) requires one to three arguments."_s });
    // With no arguments str_size() yields 0 and reports nothing.
    row("str_size() of nothing", u"VAR = $$str_size()"_s, { u"VAR=0"_s });
    // sprintf() needs its format argument, so an empty call yields an empty VAR plus the usage
    // message.
    row("sprintf() of nothing", u"VAR = $$sprintf()"_s, { u"VAR="_s },
        { u"310 1: sprintf(format, ...) requires at least one argument."_s });
    // read_registry() allows at most three arguments.
    row("read_registry() with four arguments", u"VAR = $$read_registry(a, b, c, d)"_s,
        { u"VAR="_s }, { u"310 1: read_registry(tree, key, [wow64]) requires two or three arguments."_s });
    // One argument more than the registry allows.
    static constexpr struct {
        const char *statement;
        // The expected variable line, in the NAME=values or NAME UNDEF form.
        const char *variable;
        // The usage text, which the loop prefixes with "310 1: ".
        const char *usage;
    } tooMany[] = {
        { "isActiveConfig(a, b, c): OK = 1", "OK UNDEF",
          "isActiveConfig(config, [mutuals]) requires one or two arguments." },
        { "isEqual(a, b, c): OK = 1", "OK UNDEF", "isEqual(var, val) requires two arguments." },
        { "log(a, b): OK = 1", "OK UNDEF", "log(message) requires one argument." },
        { "warning(a, b): OK = 1", "OK UNDEF", "warning(message) requires one argument." },
        { "cache(a, b, c, d): OK = 1", "OK UNDEF",
          "cache([var], [set|add|sub] [transient] [super|stash], [srcvar]) requires no to three "
          "arguments." },
        { "debug(1, a, b): OK = 1", "OK UNDEF", "debug(level, message) requires two arguments." },
        { "reload_properties(a): OK = 1", "OK UNDEF", "reload_properties() requires no arguments." },
        { "VAR = $$prompt(a, b, c)", "VAR=",
          "prompt(question, [decorate=true]) requires one or two arguments." },
        { "VAR = $$sort_depends(a, b, c, d, e)", "VAR=",
          "sort_depends(var, [prefix, [suffixes, [prio-suffix]]]) requires one to four arguments." },
    };
    // Each entry is one argument over its function's limit. A failed test call leaves OK undefined
    // and a failed replace call leaves VAR empty.
    for (const auto &t : tooMany) {
        // The tag is built from the statement, so every tag differs.
        const QByteArray tag = QByteArray(t.statement) + " has one argument too many";
        row(tag.constData(), QLatin1StringView(t.statement), { QLatin1StringView(t.variable) },
            { u"310 1: "_s + QLatin1StringView(t.usage) });
    }
    // eval() of nothing holds, so OK is set.
    row("eval() of nothing", u"eval(): OK = 1"_s, { u"OK=1"_s });
    // requires() of nothing does not hold, unlike eval().
    row("requires() of nothing", u"requires(): OK = 1"_s, { u"OK UNDEF"_s });
    // One argument that may be empty; the file evaluated here has no directory.
    static constexpr struct {
        // The replace function called with empty parentheses.
        const char *function;
        // The expected result. The quoting functions give a quoted empty string, and the path
        // functions give nothing.
        const char *variable;
    } emptyArgument[] = {
        { "absolute_path", "VAR=" }, { "relative_path", "VAR=" }, { "clean_path", "VAR=" },
        { "system_path", "VAR=" }, { "shell_path", "VAR=" }, { "system_quote", "VAR=\\'\\'" },
        { "shell_quote", "VAR=\\'\\'" },
    };
    // Each function is called as $$name() with no text between the parentheses.
    for (const auto &e : emptyArgument) {
        const QByteArray tag = QByteArray(e.function) + "() of nothing";
        row(tag.constData(), u"VAR = $$"_s + QLatin1StringView(e.function) + u"()"_s,
            { QLatin1StringView(e.variable) });
    }
    // Any number of arguments, none included.
    row("list() of nothing", u"VAR = $$list()"_s, { u"VAR=.DUVEV_INTERNAL_TMP_variableName_0"_s });
    // These functions accept any number of arguments, so an empty call gives an empty VAR and no
    // message.
    for (const char *function : { "quote", "escape_expand", "upper", "lower", "title",
                                  "re_escape" }) {
        const QByteArray tag = QByteArray(function) + "() of nothing";
        row(tag.constData(), u"VAR = $$"_s + QLatin1StringView(function) + u"()"_s,
            { u"VAR="_s });
    }
}

// ----------------------------------------------------------------------------
// Replace functions for lists and values
// ----------------------------------------------------------------------------

void addListRows()
{
    // The string holds "x," 1000 times followed by a last x, so quote() receives 1001 arguments.
    // The expected message is only the "310 1: " prefix with no usage text.
    row("quote() with more than 1000 arguments has an empty usage",
        u"VAR = $$quote("_s + u"x,"_s.repeated(1000) + u"x)"_s, { u"VAR="_s },
        { u"310 1: "_s });
    // A range is only taken as a start when no end follows. With 2 as the end, the text 0..1 is
    // rejected as the start.
    row("member() range as start with an end",
        u"IN = a b c\nVAR = $$member(IN, 0..1, 2)"_s, { u"VAR="_s },
        { u"310 2: member() argument 2 (start) '0..1' invalid."_s });
    // Two blanks, three characters of one UTF-16 unit and one of two.
    row("str_size() counts UTF-16 units, blanks included",
        u"VAR = $$str_size(\" ä€𝄞 \")"_s, { u"VAR=6"_s });
    // The first list() call yields a name ending in 0, and enumerate_vars() includes that name, so
    // contains() holds.
    row("list() names count from 0 and enumerate_vars() lists them",
        u"VAR = $$list(a)\nNAMES = $$enumerate_vars()\ncontains(NAMES, $$VAR): OK = 1"_s,
        { u"VAR=.DUVEV_INTERNAL_TMP_variableName_0"_s, u"OK=1"_s });
    // The name returned by f() refers to a variable in f's call scope. Evaluated outside, it gives
    // nothing.
    row("list() in a function lives in the call's scope",
        u"defineReplace(f) { return($$list(a b)) }\nN = $$f()\nVAR = $$eval($$N)"_s,
        { u"VAR="_s });
    // An empty list gives an empty result rather than <>.
    row("join() of an empty list adds no before and after",
        u"IN =\nVAR = $$join(IN, -, <, >)"_s, { u"VAR="_s });
    // Only the lowercase x separates, so aXbxc splits into aXb and c.
    row("split() separator is case-sensitive", u"IN = aXbxc\nVAR = $$split(IN, x)"_s,
        { u"VAR=aXb c"_s });
    // LOCAL is listed, and so is GONE after unset(), so both A and B are set.
    row("enumerate_vars() lists local and unset variables",
        u"defineReplace(f) {\nLOCAL = 1\nGONE = 1\nunset(GONE)\nreturn($$enumerate_vars())\n}\n"
        "NAMES = $$f()\ncontains(NAMES, LOCAL): A = 1\ncontains(NAMES, GONE): B = 1"_s,
        { u"A=1"_s, u"B=1"_s });
}

// ----------------------------------------------------------------------------
// Replace functions for text, numbers and patterns
// ----------------------------------------------------------------------------

void addTextRows()
{
    // An empty argument fills %1 with nothing, giving <>.
    row("sprintf() fills an empty argument without padding", u"VAR = $$sprintf(<%1>, \"\")"_s,
        { u"VAR=<>"_s });

    // IBASE in upper case is not recognised, so VAR is empty and the option is named in the
    // message.
    row("format_number() options are case-sensitive", u"VAR = $$format_number(13, IBASE=16)"_s,
        { u"VAR="_s }, { u"310 1: format_number(): invalid format option IBASE=16."_s });
    // zeroes is not taken as zeropad plus extra letters.
    row("format_number() option words are whole", u"VAR = $$format_number(13, zeroes)"_s,
        { u"VAR="_s }, { u"310 1: format_number(): invalid format option zeroes."_s });
    // With leftalign the width of 5 is filled with blanks after 13 rather than with zeros. The
    // quotes in the expected line come from those blanks.
    row("format_number() left alignment before zero fill",
        u"VAR = $$format_number(13, width=5 zeropad leftalign)"_s, { u"VAR=\"13   \""_s });
    // Zero padded to width 3 gets two blanks and no sign.
    row("format_number() zero has no sign", u"VAR = $$format_number(0, width=3)"_s,
        { u"VAR=\"  0\""_s });

    // The dot is taken literally, so field 1 of a.b.c is b.
    row("section() separator is plain text", u"IN = a.b.c\nVAR = $$section(IN, ., 1, 1)"_s,
        { u"VAR=b"_s });
    // a~~b has fields a, empty and b, so field 2 is b.
    row("section() counts empty fields", u"IN = a~~b\nVAR = $$section(IN, ~, 2)"_s,
        { u"VAR=b"_s });
    // Only the lowercase x separates, so field 1 of aXbxc is c.
    row("section() separator is case-sensitive", u"IN = aXbxc\nVAR = $$section(IN, x, 1)"_s,
        { u"VAR=c"_s });

    // ^b matches bar but not Bar.
    row("find() is case-sensitive", u"IN = Bar bar\nVAR = $$find(IN, ^b)"_s, { u"VAR=bar"_s });
    // The pattern need not match the whole value: ab is found inside xab.
    row("find() matches anywhere in a value", u"IN = xab\nVAR = $$find(IN, ab)"_s,
        { u"VAR=xab"_s });
    // IN holds a, a line feed and b. The dot matches the line feed, so FOUND has one value and
    // size gives 1.
    row("find() dot matches a line feed",
        u"IN = $$escape_expand(a\\\\nb)\nFOUND = $$find(IN, a.b)\nVAR = $$size(FOUND)"_s,
        { u"VAR=1"_s });
    // The whole text a, line feed, b matches a.b and is replaced by x.
    row("replace() dot matches a line feed",
        u"IN = $$escape_expand(a\\\\nb)\nVAR = $$replace(IN, a.b, x)"_s, { u"VAR=x"_s });

    // Lengths show what the escapes became.
    row("escape_expand() keeps a backslash pair before n",
        u"VAR = $$str_size($$escape_expand(\\\\\\\\n))"_s, { u"VAR=3"_s });
    // An escape before a letter other than n is kept, so the two characters stay two.
    row("escape_expand() leaves other letters alone",
        u"VAR = $$str_size($$escape_expand(\\\\a))"_s, { u"VAR=2"_s });

    // In a joined text an empty value between two others keeps its place.
    for (const char *function : { "escape_expand", "lower", "re_escape" }) {
        // Each function receives x, an empty argument and y. The joined message keeps the empty
        // value, so two blanks separate x and y.
        const QByteArray tag = QByteArray(function) + "() keeps an empty argument";
        // message() output is compared as its finished text, so the expected variable list is
        // empty.
        row(tag.constData(), u"message(a $$"_s + QLatin1StringView(function) + u"(x, , y) b)"_s, {},
            { u"Project MESSAGE: a x  y b"_s });
    }
    // The blanks around a survive, and the result is " A ".
    row("upper() keeps blanks", u"VAR = $$upper(\" a \")"_s, { u"VAR=\" A \""_s });
    // Lowering ſ leaves it as ſ and does not map it to s.
    row("lower() does not fold case", u"VAR = $$lower(ſ)"_s, { u"VAR=ſ"_s });
    // The title case of ǆ is ǅ, not the upper case form.
    row("title() uses the title case", u"VAR = $$title(ǆx)"_s, { u"VAR=ǅx"_s });
    // A one-character text is converted as a whole.
    row("title() of one character", u"VAR = $$title(a)"_s, { u"VAR=A"_s });
}

// ----------------------------------------------------------------------------
// Replace functions for processes
// ----------------------------------------------------------------------------

void addProcessRows()
{
    // exit 2 sets ST to 2 inside f(), where it is copied into SEEN. Outside the function ST stays
    // undefined.
    row("system() status variable is local to a function",
        u"defineTest(f) {\nOUT = $$system(exit 2, , ST)\nSEEN = $$ST\nexport(SEEN)\n}\nf()"_s,
        { u"SEEN=2"_s, u"ST UNDEF"_s });
    // A tab inside quotes shows that the text became a blank before the split.
    row("system() turns tabs into blanks",
        u"VAR = $$system(printf \\\\\\\\042a\\\\\\\\tb\\\\\\\\042)"_s, { u"VAR=\"\\\"a b\\\"\""_s });
    // echo prints a and a line feed. The blob mode keeps the line feed, so the size is 2.
    row("system() blob keeps the last line feed",
        u"VAR = $$str_size($$system(echo a, blob))"_s, { u"VAR=2"_s });
}

// ----------------------------------------------------------------------------
// Paths and quoting with a backslash as the directory separator
// ----------------------------------------------------------------------------

void addSeparatorRows()
{
    // The project text sets DUVEV_DIR_SEP to a backslash for the rows that follow.
    const QString backslash = u"DUVEV_DIR_SEP = \"\\\\\"\n"_s;
    // Both the slash and the existing backslash come out as backslashes. The expected line escapes
    // each of them.
    row("shell_path() with a backslash separator", backslash + u"VAR = $$shell_path(a/b\\\\c)"_s,
        { u"VAR=a\\\\b\\\\c"_s });
    // With this separator shell_quote() wraps a b in double quotes, where the empty-argument rows
    // show single quotes.
    row("shell_quote() with a backslash separator", backslash + u"VAR = $$shell_quote(a b)"_s,
        { u"VAR=\"\\\"a b\\\"\""_s });
}

// ----------------------------------------------------------------------------
// Dependency ordering and the comparing test functions
// ----------------------------------------------------------------------------

void addOrderAndComparisonRows()
{
    // a and b both depend on x and become ready together. b's priority of 1 puts it ahead of a,
    // and x comes last.
    row("resolve_depends() priorities of items ready together",
        u"a.depends = x\nb.depends = x\nb.priority = 1\nVAR = $$resolve_depends($$list(a b))"_s,
        { u"VAR=b a x"_s });
    // requires() used as a condition does not hold even with true.
    row("requires() as a condition is false", u"requires(true): OK = 1"_s, { u"OK UNDEF"_s });
    // Equal numbers are not greater, so OK stays undefined.
    row("greaterThan() of equal numbers", u"VAR = 3\ngreaterThan(VAR, 3): OK = 1"_s,
        { u"OK UNDEF"_s });
    // Equal numbers are not less either.
    row("lessThan() of equal numbers", u"VAR = 3\nlessThan(VAR, 3): OK = 1"_s, { u"OK UNDEF"_s });
    // a is taken as greater than B, so the text comparison does not ignore case.
    row("greaterThan() compares text case-sensitively", u"VAR = a\ngreaterThan(VAR, B): OK = 1"_s,
        { u"OK=1"_s });
    // Equal text is not less, so OK stays undefined.
    row("lessThan() of equal text", u"VAR = a\nlessThan(VAR, a): OK = 1"_s, { u"OK UNDEF"_s });
    // The blanks around a are part of both the value and the compared text.
    row("equals() keeps blanks", u"VAR = \" a \"\nequals(VAR, \" a \"): OK = 1"_s,
        { u"OK=1"_s });
    // w. would match inside two but not the whole value, so the condition fails.
    row("contains() pattern matches whole values", u"VAR = two\ncontains(VAR, w.): OK = 1"_s,
        { u"OK UNDEF"_s });
    // t.* does not match Two because of the capital T.
    row("contains() pattern is case-sensitive", u"VAR = Two\ncontains(VAR, t.*): OK = 1"_s,
        { u"OK UNDEF"_s });
    // A variable assigned an empty list still counts as defined.
    row("defined() of an empty variable", u"VAR =\ndefined(VAR, var): OK = 1"_s, { u"OK=1"_s });
    // Only the lowercase type is accepted, so TEST is reported and the condition fails.
    row("defined() type is case-sensitive", u"defineTest(f) {}\ndefined(f, TEST): OK = 1"_s,
        { u"OK UNDEF"_s }, { u"310 2: defined(function, type): unexpected type [TEST]."_s });
    // debug() at level 0 holds as a condition.
    row("debug() holds", u"debug(0, x): OK = 1"_s, { u"OK=1"_s });
    row("reload_properties() holds", u"reload_properties(): OK = 1"_s, { u"OK=1"_s });
    // 4294967297 is 2^32 + 1. Taken as text, 3 does not compare greater, so OK stays undefined.
    row("greaterThan() takes a number beyond 32 bits as text",
        u"VAR = 3\ngreaterThan(VAR, 4294967297): OK = 1"_s, { u"OK UNDEF"_s });
    // The dot in the pattern matches the line feed between a and b.
    row("contains() dot matches a line feed",
        u"IN = $$escape_expand(a\\\\nb)\ncontains(IN, a.b): OK = 1"_s, { u"OK=1"_s });
    // J.0 is one empty value. The empty alternatives of the pattern are dropped, leaving only b,
    // which does not match.
    row("contains() leaves out empty alternatives",
        emptyValueJ0 + u"contains(J.0, \"\", |b): OK = 1"_s, { u"J.0=\"\""_s, u"OK UNDEF"_s });
    // A list holding one empty value is not empty.
    row("isEmpty() of one empty value is false", emptyValueJ0 + u"isEmpty(J.0): OK = 1"_s,
        { u"OK UNDEF"_s });
    // NOPE has no values, and the count of 0 does not equal -1.
    row("count() against a negative number", u"count(NOPE, -1): OK = 1"_s, { u"OK UNDEF"_s });
}

// ----------------------------------------------------------------------------
// Test functions that change scopes or evaluate text
// ----------------------------------------------------------------------------

void addScopeRows()
{
    // export() holds even for an undefined variable, and NOPE stays undefined afterwards.
    row("export() of an undefined variable holds", u"export(NOPE): OK = 1"_s,
        { u"OK=1"_s, u"NOPE UNDEF"_s });
    // With flag 0 the missing feature is reported and the condition fails.
    row("load() flag 0 does not ignore errors", u"load(no_such_feature, 0): OK = 1"_s,
        { u"OK UNDEF"_s }, { u"310 1: Cannot find feature no_such_feature"_s });
    // Tabs stop every eight columns.
    row("parseJson() error column after a tab",
        u"TEXT = [$$escape_expand(\\\\t)1,x]\nparseJson(TEXT, J)"_s, {},
        { u"310 2: Error parsing JSON at 1:10: illegal number"_s });
    // The unset and exported VAR makes the outer VAR empty, while defined() inside f() still
    // holds.
    row("export() of an unset variable uncovers the empty outer value",
        u"VAR = outer\ndefineTest(f) {\nunset(VAR)\nexport(VAR)\ndefined(VAR, var): IN = 1\n"
        "export(IN)\n}\nf()"_s,
        { u"IN=1"_s, u"VAR="_s });
    // unset() removes the local VAR, so !defined() holds and GONE is exported.
    row("unset() of a function's own variable",
        u"defineTest(f) {\nVAR = x\nunset(VAR)\n!defined(VAR, var): GONE = 1\nexport(GONE)\n}\nf()"_s,
        { u"GONE=1"_s });
    // The € character survives parsing as the single value J.0.
    row("parseJson() reads UTF-8", u"TEXT = [\\\"€\\\"]\nparseJson(TEXT, J)"_s, { u"J.0=€"_s });
    // J.0 exists only inside f(). Its value reaches the outside through SEEN.
    row("parseJson() fills the function's scope",
        u"defineTest(f) {\nTEXT = [1]\nparseJson(TEXT, J)\nSEEN = $$J.0\nexport(SEEN)\n}\nf()"_s,
        { u"SEEN=1"_s, u"J.0 UNDEF"_s });
    // 123456 fits in six digits, while 1234567 is rounded to 1.23457e+06.
    row("parseJson() numbers have six significant digits",
        u"TEXT = [123456, 1234567]\nparseJson(TEXT, J)"_s,
        { u"J.0=123456"_s, u"J.1=1.23457e+06"_s });
    row("eval() parses from the current line", u"\n\neval(\"VAR = 1 }\")"_s,
        { u"VAR UNDEF"_s }, { u"301 3: Excess closing brace."_s });
}

} // namespace

// Fills the rows group by group in the order of these calls, so the rows run in that order.
void addBuiltinRows()
{
    addAssignmentRows();
    addDeprecatedNameRows();
    addArgumentCountRows();
    addListRows();
    addTextRows();
    addProcessRows();
    addSeparatorRows();
    addOrderAndComparisonRows();
    addScopeRows();
}
