#include "parsertest.h"

#include "testhandler.h"

#include <parser.h>
#include <profile.h>
#include <vfs.h>

#include <QtTest/QTest>

using namespace Qt::StringLiterals;

namespace {

// The notation of expected streams, the one the stream dump prints:
// TS( << H(TokLine) << H(1) << HS(L"VAR") << S(L"val") << I(7) ...).
#define TS(items) (TokenStream() items).toString()
// Casts a token code, or a code OR-ed with flags such as TokLiteral | TokNewStr, to one ushort, so
// the stream operator writes it as a single unit. Line numbers and value counts after TokLine or
// TokAssign go in the same way.
constexpr ushort H(int unit) { return ushort(unit); }
// Wraps a branch, body, iterator or block length in TokenStream::Length, so the stream writes it
// in its length form instead of as a plain unit. Going by the totals in the rows below, each such
// length takes two units, and it counts the units that follow it.
constexpr TokenStream::Length I(uint length) { return { length }; }
// Builds a plain ProString from a wide literal, for literal words, environment names and for()
// iterator lists that the parser stores unhashed.
ProString S(const wchar_t *text) { return ProString(QString::fromWCharArray(text)); }
// Builds a ProKey, for names the parser stores as hashed keys: test names, assigned variables,
// expanded variables, properties, function names and loop variables. Going by the lengths below, a
// hashed key costs three units more than its characters, and a plain string costs one more.
ProKey HS(const wchar_t *text) { return ProKey(QString::fromWCharArray(text)); }

// Appends one data row. The four values must stay in the order in, out, msgs, ok, because QTest
// fills columns in the order proParserData declares them. msgs holds newline-separated messages. A
// "WARNING: " prefix marks a warning, which leaves ok true. Any other message is an error.
void addRow(const char *name, const QString &in, const QString &out, const QString &msgs, bool ok)
{
    // QTest::newRow copies the name into the row's tag, so the tag must be unique within
    // proParserData, or a failure report becomes ambiguous.
    QTest::newRow(name) << in << out << msgs << ok;
}

// ----------------------------------------------------------------------------
// Assignment operators and the words on their left
// ----------------------------------------------------------------------------

void addParseOperators()
{
    // An operator with nothing on its right still emits its token, a zero value count and
    // TokValueTerminator. Only the operator token differs among the five rows that follow.
    addRow("assign none",
           u"VAR ="_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(0)
               << H(TokValueTerminator)),
           QString(), true);
    addRow("append none",
           u"VAR +="_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAppend) << H(0)
               << H(TokValueTerminator)),
           QString(), true);
    addRow("unique append none",
           u"VAR *="_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAppendUnique)
               << H(0) << H(TokValueTerminator)),
           QString(), true);
    addRow("remove none",
           u"VAR -="_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokRemove) << H(0)
               << H(TokValueTerminator)),
           QString(), true);
    // The "~=" operator gets TokReplace even with an empty right side. The parser does not check
    // the missing replacement expression here.
    addRow("replace empty",
           u"VAR ~="_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokReplace) << H(0)
               << H(TokValueTerminator)),
           QString(), true);
    // With no word left of "=", the stream keeps TokAssign and an empty value, but it has no
    // TokHashLiteral, and the file is marked invalid.
    addRow("assignment without variable",
           u"="_s,
           TS( << H(TokLine) << H(1) << H(TokAssign) << H(0) << H(TokValueTerminator)),
           u"in:1: Assignment needs exactly one word on the left hand side."_s, false);
    // Two words before "=" drop the whole left side, exactly as in the empty case above, so both
    // rows expect the same stream and message.
    addRow("assignment with multiple variables",
           u"VAR VAR ="_s,
           TS( << H(TokLine) << H(1) << H(TokAssign) << H(0) << H(TokValueTerminator)),
           u"in:1: Assignment needs exactly one word on the left hand side."_s, false);
}

// ----------------------------------------------------------------------------
// Values: words, quotes, escapes, continuations, references and calls
// ----------------------------------------------------------------------------

void addParseValues()
{
    // A single word becomes one TokLiteral | TokNewStr. TokNewStr marks the start of a new value
    // word, as the joined rows further down show by its absence.
    addRow("one literal",
           u"VAR = val"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(0)
               << H(TokLiteral | TokNewStr) << S(L"val") << H(TokValueTerminator)),
           QString(), true);
    // Spaces around the operator are optional. The squeezed form must give the same stream as the
    // spaced one.
    addRow("one literal (squeezed)",
           u"VAR=val"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(0)
               << H(TokLiteral | TokNewStr) << S(L"val") << H(TokValueTerminator)),
           QString(), true);
    // Unquoted whitespace splits the value into separate words, each with its own TokNewStr. The
    // count after TokAssign is non-zero here, where the single-word rows show 0.
    addRow("many literals",
           u"VAR = foo barbaz bak hello"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(4)
               << H(TokLiteral | TokNewStr) << S(L"foo") << H(TokLiteral | TokNewStr)
               << S(L"barbaz") << H(TokLiteral | TokNewStr) << S(L"bak")
               << H(TokLiteral | TokNewStr) << S(L"hello") << H(TokValueTerminator)),
           QString(), true);
    // Tabs separate words exactly like spaces, so this row's stream is identical to the one above.
    addRow("many literals (tab-separated",
           u"VAR\t=\tfoo\tbarbaz\tbak\thello"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(4)
               << H(TokLiteral | TokNewStr) << S(L"foo") << H(TokLiteral | TokNewStr)
               << S(L"barbaz") << H(TokLiteral | TokNewStr) << S(L"bak")
               << H(TokLiteral | TokNewStr) << S(L"hello") << H(TokValueTerminator)),
           QString(), true);
    // Double quotes keep the inner space inside one word and are themselves removed from the
    // stored literal.
    addRow("one quoted literal",
           u"VAR = \"val ue\""_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(0)
               << H(TokLiteral | TokNewStr) << S(L"val ue") << H(TokValueTerminator)),
           QString(), true);
    // An unclosed quote is an error. The whole value is dropped, including the word "val" before
    // the quote, and only TokAssign and the terminator remain.
    addRow("quoted literal with missing quote",
           u"VAR = val \"ue"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(0)
               << H(TokValueTerminator)),
           u"in:1: Missing closing \" quote"_s, false);
    // Single and double quotes both group words. The empty pair "" produces no token at all, so
    // four written words give three literals.
    addRow("many quoted literals",
           u"VAR = \"foo\" barbaz    'bak hello' \"\""_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(3)
               << H(TokLiteral | TokNewStr) << S(L"foo") << H(TokLiteral | TokNewStr)
               << S(L"barbaz") << H(TokLiteral | TokNewStr) << S(L"bak hello")
               << H(TokValueTerminator)),
           QString(), true);
    // A tab inside quotes is kept literally in the word ("bak\thello"), while unquoted tabs still
    // split words.
    addRow("many quoted literals (with tabs)",
           u"VAR\t=\t\"foo\"\tbarbaz\t'bak\thello'"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(3)
               << H(TokLiteral | TokNewStr) << S(L"foo") << H(TokLiteral | TokNewStr)
               << S(L"barbaz") << H(TokLiteral | TokNewStr) << S(L"bak\thello")
               << H(TokValueTerminator)),
           QString(), true);
    // Leading indentation and trailing unquoted spaces are discarded, but spaces inside the
    // quotes, including the trailing ones, stay part of the literal.
    addRow("quoted and unquoted spaces",
           u"  VAR = \"val ue   \"   "_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(0)
               << H(TokLiteral | TokNewStr) << S(L"val ue   ") << H(TokValueTerminator)),
           QString(), true);
    // Characters that mean AND, OR, NOT or call syntax in conditions are plain text inside a
    // value. Only whitespace splits it, and "${foo}" without a leading $$ is not an expansion.
    addRow("funny literals",
           u"VAR = foo:bar|!baz(blam!, ${foo})"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(2)
               << H(TokLiteral | TokNewStr) << S(L"foo:bar|!baz(blam!,")
               << H(TokLiteral | TokNewStr) << S(L"${foo})") << H(TokValueTerminator)),
           QString(), true);
    // Backslash escapes remove the backslash before braces, brackets, parentheses, quote and
    // dollar. "\\\\" inside quotes yields one backslash. "\\$\\$" gives the text "$$" followed by
    // "{FOO}" literally instead of starting an expansion.
    addRow("literals with escapes",
           u"VAR = \\{hi\\} \\[ho\\] \\)uh\\( \"\\\\oh\\$\"\\' \\$\\${FOO}"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(5)
               << H(TokLiteral | TokNewStr) << S(L"{hi}") << H(TokLiteral | TokNewStr)
               << S(L"[ho]") << H(TokLiteral | TokNewStr) << S(L")uh(")
               << H(TokLiteral | TokNewStr) << S(L"\\oh$'") << H(TokLiteral | TokNewStr)
               << S(L"$${FOO}") << H(TokValueTerminator)),
           QString(), true);
    // These built-in names resolve while parsing, so they arrive as literals, not TokVariable.
    // $$_FILE_ gives "in", the name passed to parsedProBlock, and $$_LINE_ gives "1", the start
    // line passed there.
    addRow("magic variables",
           u"VAR = $$LITERAL_HASH $$LITERAL_DOLLAR $$LITERAL_WHITESPACE $$_FILE_ $$_LINE_"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(5)
               << H(TokLiteral | TokNewStr) << S(L"#") << H(TokLiteral | TokNewStr) << S(L"$")
               << H(TokLiteral | TokNewStr) << S(L"\t") << H(TokLiteral | TokNewStr) << S(L"in")
               << H(TokLiteral | TokNewStr) << S(L"1") << H(TokValueTerminator)),
           QString(), true);
    // Continued lines fold into one statement tagged with its first input line: VAR 1, GAR 4, MOO
    // 15, LOO 17, FOO 19 and GAZ 24. Comments end the physical line but not the continuation.
    // Inside quotes, a backslash then comment joins "quoted " and "escape" with two spaces.
    // "right\\" still separates from "after". FOO's continuation ends at the whitespace-only line
    // after "baz \\".
    addRow("continuations and comments",
           u"VAR = foo \\\n  bar\n  \nGAR = foo \\ # comment\n  bar \\\n   # comment\n baz \\\n\"quoted \\ #comment\n    escape\" \\\n    right\\\n      after \\\n    gorilla!\n \n\nMOO = \\\n  kuh # comment\nLOO =\n\nFOO = bar \\\n# comment\n   baz \\\n    \n# comment\nGAZ="_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(2)
               << H(TokLiteral | TokNewStr) << S(L"foo") << H(TokLiteral | TokNewStr) << S(L"bar")
               << H(TokValueTerminator) << H(TokLine) << H(4) << H(TokHashLiteral) << HS(L"GAR")
               << H(TokAssign) << H(7) << H(TokLiteral | TokNewStr) << S(L"foo")
               << H(TokLiteral | TokNewStr) << S(L"bar") << H(TokLiteral | TokNewStr) << S(L"baz")
               << H(TokLiteral | TokNewStr) << S(L"quoted  escape") << H(TokLiteral | TokNewStr)
               << S(L"right") << H(TokLiteral | TokNewStr) << S(L"after")
               << H(TokLiteral | TokNewStr) << S(L"gorilla!") << H(TokValueTerminator)
               << H(TokLine) << H(15) << H(TokHashLiteral) << HS(L"MOO") << H(TokAssign) << H(0)
               << H(TokLiteral | TokNewStr) << S(L"kuh") << H(TokValueTerminator) << H(TokLine)
               << H(17) << H(TokHashLiteral) << HS(L"LOO") << H(TokAssign) << H(0)
               << H(TokValueTerminator) << H(TokLine) << H(19) << H(TokHashLiteral) << HS(L"FOO")
               << H(TokAssign) << H(2) << H(TokLiteral | TokNewStr) << S(L"bar")
               << H(TokLiteral | TokNewStr) << S(L"baz") << H(TokValueTerminator) << H(TokLine)
               << H(24) << H(TokHashLiteral) << HS(L"GAZ") << H(TokAssign) << H(0)
               << H(TokValueTerminator)),
           QString(), true);
    addRow("accidental continuation",
           u"VAR0 = \\\n    this \\\n    is \\\n    ok\nVAR1 = \\\n    this \\\n    is=still \\\n    ok\nVAR2 = \\\n    this \\\n    is \\\nVAR3 = \\\n    not ok\n"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR0") << H(TokAssign) << H(3)
               << H(TokLiteral | TokNewStr) << S(L"this") << H(TokLiteral | TokNewStr) << S(L"is")
               << H(TokLiteral | TokNewStr) << S(L"ok") << H(TokValueTerminator) << H(TokLine)
               << H(5) << H(TokHashLiteral) << HS(L"VAR1") << H(TokAssign) << H(3)
               << H(TokLiteral | TokNewStr) << S(L"this") << H(TokLiteral | TokNewStr)
               << S(L"is=still") << H(TokLiteral | TokNewStr) << S(L"ok") << H(TokValueTerminator)
               << H(TokLine) << H(9) << H(TokHashLiteral) << HS(L"VAR2") << H(TokAssign) << H(6)
               << H(TokLiteral | TokNewStr) << S(L"this") << H(TokLiteral | TokNewStr) << S(L"is")
               << H(TokLiteral | TokNewStr) << S(L"VAR3") << H(TokLiteral | TokNewStr) << S(L"=")
               << H(TokLiteral | TokNewStr) << S(L"not") << H(TokLiteral | TokNewStr) << S(L"ok")
               << H(TokValueTerminator)),
           u"WARNING: in:12: Possible accidental line continuation"_s, true);
    // $$name becomes TokVariable with the name as a hashed key. Being the first part of a word, it
    // carries TokNewStr like a literal.
    addRow("plain variable expansion",
           u"VAR = $$bar"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(0)
               << H(TokVariable | TokNewStr) << HS(L"bar") << H(TokValueTerminator)),
           QString(), true);
    // The braced form accepts "/" in the name, which the plain form would end the name on (compare
    // the funny-name rows below).
    addRow("braced variable expansion",
           u"VAR = $${foo/bar}"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(0)
               << H(TokVariable | TokNewStr) << HS(L"foo/bar") << H(TokValueTerminator)),
           QString(), true);
    // "$$" followed by whitespace still emits a TokVariable, with an empty key, and only warns, so
    // the file stays valid.
    addRow("bogus variable expansion",
           u"VAR = $$  "_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(0)
               << H(TokVariable | TokNewStr) << HS(L"") << H(TokValueTerminator)),
           u"WARNING: in:1: Missing name in expansion"_s, true);
    // An empty braced name behaves like the bare "$$": the same empty-key token and the same
    // warning, still valid.
    addRow("bogus braced variable expansion",
           u"VAR = $${}"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(0)
               << H(TokVariable | TokNewStr) << HS(L"") << H(TokValueTerminator)),
           u"WARNING: in:1: Missing name in expansion"_s, true);
    // A missing "}" at end of line is an error, yet the stream still holds the variable with the
    // name read so far.
    addRow("unterminated braced variable expansion",
           u"VAR = $${FOO"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(0)
               << H(TokVariable | TokNewStr) << HS(L"FOO") << H(TokValueTerminator)),
           u"in:1: Missing } terminator [found end-of-line]"_s, false);
    // The braced name stops at "+", reports it as the character found instead of "}", and the rest
    // "+BAZ" is appended as a TokLiteral without TokNewStr, so it stays part of the same word.
    addRow("invalid identifier in braced variable expansion",
           u"VAR = $${FOO/BAR+BAZ}"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(0)
               << H(TokVariable | TokNewStr) << HS(L"FOO/BAR") << H(TokLiteral) << S(L"+BAZ")
               << H(TokValueTerminator)),
           u"in:1: Missing } terminator [found +]"_s, false);
    // $$[name] reads a property. It emits TokProperty with a hashed key and, as a word start,
    // TokNewStr.
    addRow("property expansion",
           u"VAR = $$[bar]"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(0)
               << H(TokProperty | TokNewStr) << HS(L"bar") << H(TokValueTerminator)),
           QString(), true);
    // $$(name) reads an environment variable. Unlike variables and properties, its name is stored
    // as a plain string (S), not a hashed key.
    addRow("environment expansion",
           u"VAR = $$(bar)"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(0)
               << H(TokEnvVar | TokNewStr) << S(L"bar") << H(TokValueTerminator)),
           QString(), true);
    // A call emits TokFuncName with the hashed function name, then its arguments, then
    // TokFuncTerminator. With no arguments, the terminator follows the name directly.
    addRow("plain function call",
           u"VAR = $$bar()"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(0)
               << H(TokFuncName | TokNewStr) << HS(L"bar") << H(TokFuncTerminator)
               << H(TokValueTerminator)),
           QString(), true);
    // Wrapping the call in braces changes nothing in the stream: it equals the plain call above.
    addRow("braced function call",
           u"VAR = $${bar()}"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(0)
               << H(TokFuncName | TokNewStr) << HS(L"bar") << H(TokFuncTerminator)
               << H(TokValueTerminator)),
           QString(), true);
    // A single argument is tokenised like a value word, with its own TokNewStr, between the name
    // and TokFuncTerminator.
    addRow("function call with one argument",
           u"VAR = $$bar(blubb)"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(0)
               << H(TokFuncName | TokNewStr) << HS(L"bar") << H(TokLiteral | TokNewStr)
               << S(L"blubb") << H(TokFuncTerminator) << H(TokValueTerminator)),
           QString(), true);
    // Within a call, commas become TokArgSeparator, whitespace around an argument is trimmed, and
    // whitespace inside an argument still splits it into words. Here "blubb blubb" gives two
    // literals in the first argument.
    addRow("function call with multiple arguments",
           u"VAR = $$bar(  blubb blubb, hey  ,$$you)"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(0)
               << H(TokFuncName | TokNewStr) << HS(L"bar") << H(TokLiteral | TokNewStr)
               << S(L"blubb") << H(TokLiteral | TokNewStr) << S(L"blubb") << H(TokArgSeparator)
               << H(TokLiteral | TokNewStr) << S(L"hey") << H(TokArgSeparator)
               << H(TokVariable | TokNewStr) << HS(L"you") << H(TokFuncTerminator)
               << H(TokValueTerminator)),
           QString(), true);
    // A nested call is emitted inline as its own TokFuncName…TokFuncTerminator run inside the
    // outer argument list, so two terminators close the two calls in order.
    addRow("nested function call",
           u"VAR = $$foo(yo, $$bar(blubb))"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(0)
               << H(TokFuncName | TokNewStr) << HS(L"foo") << H(TokLiteral | TokNewStr) << S(L"yo")
               << H(TokArgSeparator) << H(TokFuncName | TokNewStr) << HS(L"bar")
               << H(TokLiteral | TokNewStr) << S(L"blubb") << H(TokFuncTerminator)
               << H(TokFuncTerminator) << H(TokValueTerminator)),
           QString(), true);
    // Parentheses inside an argument are balanced, so the comma in "(yo, man)" does not separate
    // arguments. It stays in the words "(yo," and "man)", and only the comma before "nope" yields
    // TokArgSeparator.
    addRow("function call with parenthesized argument",
           u"VAR = $$bar(blubb (yo, man) blabb, nope)"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(0)
               << H(TokFuncName | TokNewStr) << HS(L"bar") << H(TokLiteral | TokNewStr)
               << S(L"blubb") << H(TokLiteral | TokNewStr) << S(L"(yo,")
               << H(TokLiteral | TokNewStr) << S(L"man)") << H(TokLiteral | TokNewStr)
               << S(L"blabb") << H(TokArgSeparator) << H(TokLiteral | TokNewStr) << S(L"nope")
               << H(TokFuncTerminator) << H(TokValueTerminator)),
           QString(), true);
    // Separated by a space, the literal and the expansion are two words, so both carry TokNewStr.
    addRow("separate literal and expansion",
           u"VAR = foo $$bar"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(2)
               << H(TokLiteral | TokNewStr) << S(L"foo") << H(TokVariable | TokNewStr)
               << HS(L"bar") << H(TokValueTerminator)),
           QString(), true);
    // Same as above in reverse order. Here the count after TokAssign is 0, where the previous row
    // shows 2, although both values hold two words.
    addRow("separate expansion and literal",
           u"VAR = $$bar foo"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(0)
               << H(TokVariable | TokNewStr) << HS(L"bar") << H(TokLiteral | TokNewStr)
               << S(L"foo") << H(TokValueTerminator)),
           QString(), true);
    // With no space between them, the expansion continues the literal's word, so TokVariable lacks
    // TokNewStr.
    addRow("joined literal and expansion",
           u"VAR = foo$$bar"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(0)
               << H(TokLiteral | TokNewStr) << S(L"foo") << H(TokVariable) << HS(L"bar")
               << H(TokValueTerminator)),
           QString(), true);
    // After a braced name, following text joins the same word: "foo" is a TokLiteral without
    // TokNewStr.
    addRow("joined expansion and literal",
           u"VAR = $${bar}foo"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(0)
               << H(TokVariable | TokNewStr) << HS(L"bar") << H(TokLiteral) << S(L"foo")
               << H(TokValueTerminator)),
           QString(), true);
    // A plain name takes letters, digits, "_" and ".", and stops at "/". The remainder "/nix" is
    // appended to the same word as a literal.
    addRow("plain variable expansion with funny name and literal",
           u"VAR = $$az_AZ_09.dot/nix"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(0)
               << H(TokVariable | TokNewStr) << HS(L"az_AZ_09.dot") << H(TokLiteral) << S(L"/nix")
               << H(TokValueTerminator)),
           QString(), true);
    // In braces the "/" is accepted, so the whole "az_AZ_09.dot/nix" is one name and no literal
    // follows.
    addRow("braced variable expansion with funny name",
           u"VAR = $${az_AZ_09.dot/nix}"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(0)
               << H(TokVariable | TokNewStr) << HS(L"az_AZ_09.dot/nix") << H(TokValueTerminator)),
           QString(), true);
    // Inside quotes, the joined expansion is flagged TokQuoted instead of TokNewStr, still
    // continuing the word begun by "foo".
    addRow("quoted joined literal and expansion",
           u"VAR = 'foo$$bar'"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(0)
               << H(TokLiteral | TokNewStr) << S(L"foo") << H(TokVariable | TokQuoted)
               << HS(L"bar") << H(TokValueTerminator)),
           QString(), true);
    // An expansion may form part of the assigned name: the left side is the hashed literal
    // followed by a TokVariable, both before TokAssign, and the row is valid.
    addRow("assignment with expansion in variable name",
           u"VAR$$EXTRA ="_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokVariable)
               << HS(L"EXTRA") << H(TokAssign) << H(0) << H(TokValueTerminator)),
           QString(), true);
}

// ----------------------------------------------------------------------------
// Conditions: tests, NOT, AND, OR, else chains and test calls
// ----------------------------------------------------------------------------

void addParseConditions()
{
    // A bare word on its own line is a test: TokHashLiteral with the hashed name, then
    // TokCondition.
    addRow("one test",
           u"foo"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"foo") << H(TokCondition)),
           QString(), true);
    // "-" and "*" are part of the test name, so the wildcard pattern reaches the stream unchanged.
    addRow("wildcard-test",
           u"foo-*"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"foo-*") << H(TokCondition)),
           QString(), true);
    // Quotes around a test name are stripped, giving the same stream as the unquoted test.
    addRow("one quoted test",
           u"\"foo\""_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"foo") << H(TokCondition)),
           QString(), true);
    // Each input line gets its own TokLine with its number, so two tests on two lines give two
    // separate line records.
    addRow("two tests",
           u"foo\nbar"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"foo") << H(TokCondition)
               << H(TokLine) << H(2) << H(TokHashLiteral) << HS(L"bar") << H(TokCondition)),
           QString(), true);
    // Two words in a test position are an error. The stream is expected empty, and because the row
    // fails, proParser does not compare it.
    addRow("bogus two tests",
           u"foo bar\nbaz"_s,
           TS(),
           u"in:1: Extra characters after test expression."_s, false);
    // ":" between tests becomes TokAnd, placed between the two TokCondition records.
    addRow("test-AND-test",
           u"foo:bar"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"foo") << H(TokCondition)
               << H(TokAnd) << H(TokHashLiteral) << HS(L"bar") << H(TokCondition)),
           QString(), true);
    // "|" becomes TokOr. Surrounding spaces and leading indentation are ignored.
    addRow("test-OR-test",
           u"  foo  | bar "_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"foo") << H(TokCondition)
               << H(TokOr) << H(TokHashLiteral) << HS(L"bar") << H(TokCondition)),
           QString(), true);
    // "!" is emitted as TokNot before the test it negates.
    addRow("NOT-test",
           u"!foo"_s,
           TS( << H(TokLine) << H(1) << H(TokNot) << H(TokHashLiteral) << HS(L"foo")
               << H(TokCondition)),
           QString(), true);
    // Two NOTs cancel: no TokNot is emitted, and the stream equals that of the plain test.
    addRow("NOT-NOT-test",
           u"!!foo"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"foo") << H(TokCondition)),
           QString(), true);
    // A leading "!" inside quotes still negates, giving the same stream as the unquoted form.
    addRow("quoted-NOT-test",
           u"\"!foo\""_s,
           TS( << H(TokLine) << H(1) << H(TokNot) << H(TokHashLiteral) << HS(L"foo")
               << H(TokCondition)),
           QString(), true);
    addRow("NOT-quoted-test",
           u"!\"foo\""_s,
           TS( << H(TokLine) << H(1) << H(TokNot) << H(TokHashLiteral) << HS(L"foo")
               << H(TokCondition)),
           QString(), true);
    // NOT binds to the test after the AND, so the order is TokAnd, TokNot, then the test.
    addRow("test-AND-NOT-test",
           u"foo:!bar"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"foo") << H(TokCondition)
               << H(TokAnd) << H(TokNot) << H(TokHashLiteral) << HS(L"bar") << H(TokCondition)),
           QString(), true);
    // A test on one line and an assignment on the next are independent statements. No branch is
    // formed, unlike the same-line AND below.
    addRow("test-assignment",
           u"foo\nVAR="_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"foo") << H(TokCondition)
               << H(TokLine) << H(2) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(0)
               << H(TokValueTerminator)),
           QString(), true);
    // An assignment after "test:" on the same line becomes the then branch. The then length 11
    // covers TokHashLiteral, the six-unit key "VAR", TokAssign, the count, TokValueTerminator and
    // TokTerminator. The else length 0 closes it with no else. No TokLine appears inside, since
    // the input line does not change.
    addRow("test-AND-assignment",
           u"foo: VAR ="_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"foo") << H(TokCondition)
               << H(TokBranch) << /* then branch */ I(11) << H(TokHashLiteral) << HS(L"VAR")
               << H(TokAssign) << H(0) << H(TokValueTerminator) << H(TokTerminator)
               << /* else branch */ I(0)),
           QString(), true);
    addRow("test-else-test",
           u"foo\nelse: bar"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"foo") << H(TokCondition)
               << H(TokBranch) << /* then branch */ I(0) << /* else branch */ I(11) << H(TokLine)
               << H(2) << H(TokHashLiteral) << HS(L"bar") << H(TokCondition) << H(TokTerminator)),
           QString(), true);
    // A test call (TokTestCall … TokFuncTerminator) can carry an else exactly like a plain test.
    addRow("function-else-test",
           u"foo()\nelse: bar"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"foo") << H(TokTestCall)
               << H(TokFuncTerminator) << H(TokBranch) << /* then branch */ I(0)
               << /* else branch */ I(11) << H(TokLine) << H(2) << H(TokHashLiteral) << HS(L"bar")
               << H(TokCondition) << H(TokTerminator)),
           QString(), true);
    // An AND chain takes a single branch after its last condition, so the else applies to the
    // whole "foo:bar" expression.
    addRow("test-AND-test-else-test",
           u"foo:bar\nelse: baz"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"foo") << H(TokCondition)
               << H(TokAnd) << H(TokHashLiteral) << HS(L"bar") << H(TokCondition) << H(TokBranch)
               << /* then branch */ I(0) << /* else branch */ I(11) << H(TokLine) << H(2)
               << H(TokHashLiteral) << HS(L"baz") << H(TokCondition) << H(TokTerminator)),
           QString(), true);
    addRow("test-AND-test-else-test-else-test-function",
           u"foo:bar\nelse: baz\nelse: bak\nbuzz()"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"foo") << H(TokCondition)
               << H(TokAnd) << H(TokHashLiteral) << HS(L"bar") << H(TokCondition) << H(TokBranch)
               << /* then branch */ I(0) << /* else branch */ I(27) << H(TokLine) << H(2)
               << H(TokHashLiteral) << HS(L"baz") << H(TokCondition) << H(TokBranch)
               << /* then branch */ I(0) << /* else branch */ I(11) << H(TokLine) << H(3)
               << H(TokHashLiteral) << HS(L"bak") << H(TokCondition) << H(TokTerminator)
               << H(TokTerminator) << H(TokLine) << H(4) << H(TokHashLiteral) << HS(L"buzz")
               << H(TokTestCall) << H(TokFuncTerminator)),
           QString(), true);
    // The else branch is 13 units where the then branch is 11, because it starts on a new input
    // line and so adds TokLine and the number 2 (two units).
    addRow("test-assignment-else-assignment",
           u"foo: VAR =\nelse: VAR="_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"foo") << H(TokCondition)
               << H(TokBranch) << /* then branch */ I(11) << H(TokHashLiteral) << HS(L"VAR")
               << H(TokAssign) << H(0) << H(TokValueTerminator) << H(TokTerminator)
               << /* else branch */ I(13) << H(TokLine) << H(2) << H(TokHashLiteral) << HS(L"VAR")
               << H(TokAssign) << H(0) << H(TokValueTerminator) << H(TokTerminator)),
           QString(), true);
    // The nested "bar: VAR =" has an empty else (0). The outer else of 27 holds it plus its own
    // TokTerminator.
    addRow("test-else-test-assignment",
           u"foo\nelse: bar: VAR ="_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"foo") << H(TokCondition)
               << H(TokBranch) << /* then branch */ I(0) << /* else branch */ I(27) << H(TokLine)
               << H(2) << H(TokHashLiteral) << HS(L"bar") << H(TokCondition) << H(TokBranch)
               << /* then branch */ I(11) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign)
               << H(0) << H(TokValueTerminator) << H(TokTerminator) << /* else branch */ I(0)
               << H(TokTerminator)),
           QString(), true);
    // A test name followed by "()" gives TokTestCall then TokFuncTerminator, instead of
    // TokCondition.
    addRow("one function",
           u"foo()"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"foo") << H(TokTestCall)
               << H(TokFuncTerminator)),
           QString(), true);
    // Spaces inside the empty parentheses and around the call are ignored.
    addRow("one function (with spaces)",
           u" foo(  ) "_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"foo") << H(TokTestCall)
               << H(TokFuncTerminator)),
           QString(), true);
    // A call left open at end of line is an error. The line break ends the call, and the expected
    // stream is empty.
    addRow("unterminated function call",
           u"foo(\nfoo"_s,
           TS(),
           u"in:1: Missing closing parenthesis in function call"_s, false);
    // In test calls, arguments are tokenised like replace-call arguments: separators between
    // arguments and one literal per word.
    addRow("function with arguments",
           u"foo(blah, hi ho)"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"foo") << H(TokTestCall)
               << H(TokLiteral | TokNewStr) << S(L"blah") << H(TokArgSeparator)
               << H(TokLiteral | TokNewStr) << S(L"hi") << H(TokLiteral | TokNewStr) << S(L"ho")
               << H(TokFuncTerminator)),
           QString(), true);
    // Empty arguments produce no tokens, only the separators, so "(,)" yields a single
    // TokArgSeparator.
    addRow("function with empty arguments",
           u"foo(,)"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"foo") << H(TokTestCall)
               << H(TokArgSeparator) << H(TokFuncTerminator)),
           QString(), true);
    // A backslash before ",", " " or a letter is kept literally and draws one deprecation warning
    // each: "blah\\", "\\ho" inside quotes, "uh\\" and "\\oh" give four warnings. The comma after
    // "blah\\" still separates arguments, and the quoted argument keeps its comma and spaces.
    addRow("function with funny arguments",
           u"foo(blah\\, \"hi ,  \\ho\" ,uh\\  ,\\oh  ,,   )"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"foo") << H(TokTestCall)
               << H(TokLiteral | TokNewStr) << S(L"blah\\") << H(TokArgSeparator)
               << H(TokLiteral | TokNewStr) << S(L"hi ,  \\ho") << H(TokArgSeparator)
               << H(TokLiteral | TokNewStr) << S(L"uh\\") << H(TokArgSeparator)
               << H(TokLiteral | TokNewStr) << S(L"\\oh") << H(TokArgSeparator)
               << H(TokArgSeparator) << H(TokFuncTerminator)),
           u"WARNING: in:1: Unescaped backslashes are deprecated\nWARNING: in:1: Unescaped backslashes are deprecated\nWARNING: in:1: Unescaped backslashes are deprecated\nWARNING: in:1: Unescaped backslashes are deprecated"_s, true);
    // A replace call nested in a test call is written inline, closed by its own TokFuncTerminator
    // before the outer one.
    addRow("function with nested call",
           u"foo($$blah(hi ho))"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"foo") << H(TokTestCall)
               << H(TokFuncName | TokNewStr) << HS(L"blah") << H(TokLiteral | TokNewStr)
               << S(L"hi") << H(TokLiteral | TokNewStr) << S(L"ho") << H(TokFuncTerminator)
               << H(TokFuncTerminator)),
           QString(), true);
    // Parentheses with no name are an error. The stream still records TokTestCall and
    // TokFuncTerminator after TokLine, but no name.
    addRow("stand-alone parentheses",
           u"()"_s,
           TS( << H(TokLine) << H(1) << H(TokTestCall) << H(TokFuncTerminator)),
           u"in:1: Opening parenthesis without prior test name."_s, false);
    // Here the words before the call are discarded with an error, leaving the same nameless call
    // record as the stand-alone parentheses.
    addRow("bogus test and function",
           u"foo bar()"_s,
           TS( << H(TokLine) << H(1) << H(TokTestCall) << H(TokFuncTerminator)),
           u"in:1: Extra characters after test expression."_s, false);
    // Unlike two plain words, two calls on one line are accepted with no operator between them,
    // giving two consecutive TokTestCall records.
    addRow("two functions",
           u"foo() bar()"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"foo") << H(TokTestCall)
               << H(TokFuncTerminator) << H(TokHashLiteral) << HS(L"bar") << H(TokTestCall)
               << H(TokFuncTerminator)),
           QString(), true);
    // AND after a test call works as after a plain test: TokFuncTerminator, then TokAnd and the
    // next condition.
    addRow("function-AND-test",
           u"foo():bar"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"foo") << H(TokTestCall)
               << H(TokFuncTerminator) << H(TokAnd) << H(TokHashLiteral) << HS(L"bar")
               << H(TokCondition)),
           QString(), true);
    addRow("test-AND-function",
           u"foo:bar()"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"foo") << H(TokCondition)
               << H(TokAnd) << H(TokHashLiteral) << HS(L"bar") << H(TokTestCall)
               << H(TokFuncTerminator)),
           QString(), true);
    // The leading NOT applies only to the first call: TokNot precedes "foo" and not "bar".
    addRow("NOT-function-AND-test",
           u"!foo():bar"_s,
           TS( << H(TokLine) << H(1) << H(TokNot) << H(TokHashLiteral) << HS(L"foo")
               << H(TokTestCall) << H(TokFuncTerminator) << H(TokAnd) << H(TokHashLiteral)
               << HS(L"bar") << H(TokCondition)),
           QString(), true);
    addRow("test-AND-NOT-function",
           u"foo:!bar()"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"foo") << H(TokCondition)
               << H(TokAnd) << H(TokNot) << H(TokHashLiteral) << HS(L"bar") << H(TokTestCall)
               << H(TokFuncTerminator)),
           QString(), true);
}

// ----------------------------------------------------------------------------
// Control statements: for(), next(), break(), return() and stray else
// ----------------------------------------------------------------------------

void addParseControlStatements()
{
    // for(var, list) emits TokForLoop, the variable as a hashed key, then an iterator expression
    // of 7 units: TokLiteral | TokNewStr, "LIST" (5) and TokValueTerminator. The body of 1 unit
    // holds only TokTerminator, since nothing follows the loop.
    addRow("for(VAR, LIST) loop",
           u"for(VAR, LIST)"_s,
           TS( << H(TokLine) << H(1) << H(TokForLoop) << HS(L"VAR") << /* iterator */ I(7)
               << H(TokLiteral | TokNewStr) << S(L"LIST") << H(TokValueTerminator)
               << /* body */ I(1) << H(TokTerminator)),
           QString(), true);
    // A single argument leaves the loop variable empty. The argument becomes the iterator, stored
    // as a hashed literal: 1 + 7 + 1 = 9 units.
    addRow("for(ever) loop",
           u"for(ever)"_s,
           TS( << H(TokLine) << H(1) << H(TokForLoop) << HS(L"") << /* iterator */ I(9)
               << H(TokHashLiteral) << HS(L"ever") << H(TokValueTerminator) << /* body */ I(1)
               << H(TokTerminator)),
           QString(), true);
    // With one argument that is an expansion, the variable is again empty, and the iterator is a
    // TokVariable of 9 units.
    addRow("for($$blub) loop",
           u"for($$blub)"_s,
           TS( << H(TokLine) << H(1) << H(TokForLoop) << HS(L"") << /* iterator */ I(9)
               << H(TokVariable | TokNewStr) << HS(L"blub") << H(TokValueTerminator)
               << /* body */ I(1) << H(TokTerminator)),
           QString(), true);
    addRow("test-for-test-else-test",
           u"true:for(VAR, LIST): true\nelse: true"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"true") << H(TokCondition)
               << H(TokBranch) << /* then branch */ I(31) << H(TokForLoop) << HS(L"VAR")
               << /* iterator */ I(7) << H(TokLiteral | TokNewStr) << S(L"LIST")
               << H(TokValueTerminator) << /* body */ I(12) << H(TokLine) << H(1)
               << H(TokHashLiteral) << HS(L"true") << H(TokCondition) << H(TokTerminator)
               << H(TokTerminator) << /* else branch */ I(12) << H(TokLine) << H(2)
               << H(TokHashLiteral) << HS(L"true") << H(TokCondition) << H(TokTerminator)),
           QString(), true);
    // next() inside a loop body becomes a bare TokNext. The body of 4 units is TokLine, 1, TokNext
    // and TokTerminator.
    addRow("next()",
           u"for(ever): next()"_s,
           TS( << H(TokLine) << H(1) << H(TokForLoop) << HS(L"") << /* iterator */ I(9)
               << H(TokHashLiteral) << HS(L"ever") << H(TokValueTerminator) << /* body */ I(4)
               << H(TokLine) << H(1) << H(TokNext) << H(TokTerminator)),
           QString(), true);
    // break() is encoded like next(), with TokBreak in the same place.
    addRow("break()",
           u"for(ever): break()"_s,
           TS( << H(TokLine) << H(1) << H(TokForLoop) << HS(L"") << /* iterator */ I(9)
               << H(TokHashLiteral) << HS(L"ever") << H(TokValueTerminator) << /* body */ I(4)
               << H(TokLine) << H(1) << H(TokBreak) << H(TokTerminator)),
           QString(), true);
    // return() outside any function definition is accepted at top level and emits TokReturn with
    // no value.
    addRow("top-level return()",
           u"return()"_s,
           TS( << H(TokLine) << H(1) << H(TokReturn)),
           QString(), true);
    // An else with nothing before it is an error, and no stream is expected.
    addRow("else",
           u"else"_s,
           TS(),
           u"in:1: Unexpected 'else'."_s, false);
    // Braces open a new scope, so the else inside has no condition to join. The enclosing "test"
    // branch is still emitted, with an empty then body and no else.
    addRow("test-{else}",
           u"test { else }"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"test") << H(TokCondition)
               << H(TokBranch) << /* then branch */ I(1) << H(TokTerminator)
               << /* else branch */ I(0)),
           u"in:1: Unexpected 'else'."_s, false);
    // The same holds inside a function body: the definition is kept with its 1-unit body, and the
    // else is rejected.
    addRow("defineTest-{else}",
           u"defineTest(fn) { else }"_s,
           TS( << H(TokLine) << H(1) << H(TokTestDef) << HS(L"fn") << /* body */ I(1)
               << H(TokTerminator)),
           u"in:1: Unexpected 'else'."_s, false);
    // Inside a loop's braces, else finds no condition either. The loop is still emitted with an
    // empty body.
    addRow("for-else",
           u"for(ever) { else }"_s,
           TS( << H(TokLine) << H(1) << H(TokForLoop) << HS(L"") << /* iterator */ I(9)
               << H(TokHashLiteral) << HS(L"ever") << H(TokValueTerminator) << /* body */ I(1)
               << H(TokTerminator)),
           u"in:1: Unexpected 'else'."_s, false);
    // A brace-less loop or function body ends with its line: an else on the
    // next line cannot reach a condition inside it. The else is dropped, so
    // its colon has nothing to join.
    addRow("for-test-newline-else",
           u"for(ever): foo\nelse: bar"_s,
           TS(),
           u"in:2: Unexpected 'else'.\nin:2: AND operator without prior condition."_s, false);
    addRow("for-test-assignment-newline-else",
           u"for(ever): foo: VAR = 1\nelse: bar"_s,
           TS(),
           u"in:2: Unexpected 'else'.\nin:2: AND operator without prior condition."_s, false);
    addRow("defineTest-test-newline-else",
           u"defineTest(fn): foo\nelse: bar"_s,
           TS(),
           u"in:2: Unexpected 'else'.\nin:2: AND operator without prior condition."_s, false);
    addRow("defineTest-test-assignment-newline-else",
           u"defineTest(fn): foo: VAR = 1\nelse: bar"_s,
           TS(),
           u"in:2: Unexpected 'else'.\nin:2: AND operator without prior condition."_s, false);
    // When the test line is rejected, a later else still builds a branch, with an empty then and a
    // 1-unit else, but no TokLine or condition precedes it.
    addRow("double-test-else",
           u"foo bar\nelse"_s,
           TS( << H(TokBranch) << /* then branch */ I(0) << /* else branch */ I(1)
               << H(TokTerminator)),
           u"in:1: Extra characters after test expression."_s, false);
    // As above, but the rejected line leaves its nameless call record, which the else branch then
    // follows.
    addRow("test-function-else",
           u"foo bar()\nelse"_s,
           TS( << H(TokLine) << H(1) << H(TokTestCall) << H(TokFuncTerminator) << H(TokBranch)
               << /* then branch */ I(0) << /* else branch */ I(1) << H(TokTerminator)),
           u"in:1: Extra characters after test expression."_s, false);
}

// ----------------------------------------------------------------------------
// Braces: bare scopes, guarded blocks, braces in values, else after blocks
// ----------------------------------------------------------------------------

void addParseBraces()
{
    // An empty bare scope produces no tokens, and the file stays valid.
    addRow("{}",
           u"{ }"_s,
           TS(),
           QString(), true);
    // Blank lines around an empty scope produce no TokLine either, since no statement is emitted.
    addRow("{}-newlines",
           u"\n\n{ }\n\n"_s,
           TS(),
           QString(), true);
    addRow("{",
           u"{"_s,
           TS(),
           u"in:2: Missing closing brace(s)."_s, false);
    // The open brace after a test still yields the branch, with a 1-unit then body (TokTerminator)
    // and a 0 else, even though the file fails.
    addRow("test {",
           u"test {"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"test") << H(TokCondition)
               << H(TokBranch) << /* then branch */ I(1) << H(TokTerminator)
               << /* else branch */ I(0)),
           u"in:2: Missing closing brace(s)."_s, false);
    // A closing brace with no opener is an error, and nothing is emitted.
    addRow("}",
           u"}"_s,
           TS(),
           u"in:1: Excess closing brace."_s, false);
    // A bare scope without a guard adds no branch, so its content is emitted as if written without
    // braces.
    addRow("{test}",
           u"{ true }"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"true") << H(TokCondition)),
           QString(), true);
    // Inside a bare scope, the test's TokLine carries its own input line, 2.
    addRow("{test-newlines}",
           u"{\ntrue\n}"_s,
           TS( << H(TokLine) << H(2) << H(TokHashLiteral) << HS(L"true") << H(TokCondition)),
           QString(), true);
    // Balanced braces inside a value are kept as the literal words "{", "foo" and "}". The "}"
    // after "bar" closes the bare scope, and "true" follows as a new test without a new TokLine.
    addRow("{assignment-test}-test",
           u"{ VAR = { foo } bar } true"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(4)
               << H(TokLiteral | TokNewStr) << S(L"{") << H(TokLiteral | TokNewStr) << S(L"foo")
               << H(TokLiteral | TokNewStr) << S(L"}") << H(TokLiteral | TokNewStr) << S(L"bar")
               << H(TokValueTerminator) << H(TokHashLiteral) << HS(L"true") << H(TokCondition)),
           QString(), true);
    // One more "{" than "}" in a value keeps both "{" as words and only warns of a mismatch. The
    // row stays valid, and no scope is opened.
    addRow("assignment with excess opening brace",
           u"VAR = { { foo }"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(4)
               << H(TokLiteral | TokNewStr) << S(L"{") << H(TokLiteral | TokNewStr) << S(L"{")
               << H(TokLiteral | TokNewStr) << S(L"foo") << H(TokLiteral | TokNewStr) << S(L"}")
               << H(TokValueTerminator)),
           u"WARNING: in:1: Possible braces mismatch"_s, true);
    // A test followed by braces forms a branch even when they are empty: then 1 (TokTerminator),
    // else 0.
    addRow("test-{}",
           u"true {}"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"true") << H(TokCondition)
               << H(TokBranch) << /* then branch */ I(1) << H(TokTerminator)
               << /* else branch */ I(0)),
           QString(), true);
    addRow("test-{newlines}",
           u"true {\n}"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"true") << H(TokCondition)
               << H(TokBranch) << /* then branch */ I(1) << H(TokTerminator)
               << /* else branch */ I(0)),
           QString(), true);
    // A then body on the same input line needs no TokLine: TokHashLiteral 1, "true" 7,
    // TokCondition 1 and TokTerminator 1 make the 10 units.
    addRow("test-{test}",
           u"true { true }"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"true") << H(TokCondition)
               << H(TokBranch) << /* then branch */ I(10) << H(TokHashLiteral) << HS(L"true")
               << H(TokCondition) << H(TokTerminator) << /* else branch */ I(0)),
           QString(), true);
    // A colon before the brace is redundant. It only warns and yields the same stream as without
    // it.
    addRow("test:-{test}",
           u"true: { true }"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"true") << H(TokCondition)
               << H(TokBranch) << /* then branch */ I(10) << H(TokHashLiteral) << HS(L"true")
               << H(TokCondition) << H(TokTerminator) << /* else branch */ I(0)),
           u"WARNING: in:1: Excess colon in front of opening brace."_s, true);
    addRow("test-{test-newlines}",
           u"true {\ntrue\n}"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"true") << H(TokCondition)
               << H(TokBranch) << /* then branch */ I(12) << H(TokLine) << H(2)
               << H(TokHashLiteral) << HS(L"true") << H(TokCondition) << H(TokTerminator)
               << /* else branch */ I(0)),
           QString(), true);
    addRow("test:-{test-newlines}",
           u"true: {\ntrue\n}"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"true") << H(TokCondition)
               << H(TokBranch) << /* then branch */ I(12) << H(TokLine) << H(2)
               << H(TokHashLiteral) << HS(L"true") << H(TokCondition) << H(TokTerminator)
               << /* else branch */ I(0)),
           u"WARNING: in:1: Excess colon in front of opening brace."_s, true);
    // "{foo}" with no spaces stays one literal word inside the braced body.
    addRow("test-{assignment}",
           u"true { VAR = {foo} }"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"true") << H(TokCondition)
               << H(TokBranch) << /* then branch */ I(18) << H(TokHashLiteral) << HS(L"VAR")
               << H(TokAssign) << H(0) << H(TokLiteral | TokNewStr) << S(L"{foo}")
               << H(TokValueTerminator) << H(TokTerminator) << /* else branch */ I(0)),
           QString(), true);
    // The inner branch of 18 units is nested inside the outer then branch of 33: 1 + 7 + 1 (the
    // test), TokBranch 1, length 2 plus 18, else length 2, and TokTerminator 1.
    addRow("test-{test-assignment}",
           u"true { true: VAR = {foo} }"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"true") << H(TokCondition)
               << H(TokBranch) << /* then branch */ I(33) << H(TokHashLiteral) << HS(L"true")
               << H(TokCondition) << H(TokBranch) << /* then branch */ I(18) << H(TokHashLiteral)
               << HS(L"VAR") << H(TokAssign) << H(0) << H(TokLiteral | TokNewStr) << S(L"{foo}")
               << H(TokValueTerminator) << H(TokTerminator) << /* else branch */ I(0)
               << H(TokTerminator) << /* else branch */ I(0)),
           QString(), true);
    addRow("test-{assignment-newlines}",
           u"true {\nVAR = {foo}\n}"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"true") << H(TokCondition)
               << H(TokBranch) << /* then branch */ I(20) << H(TokLine) << H(2)
               << H(TokHashLiteral) << HS(L"VAR") << H(TokAssign) << H(0)
               << H(TokLiteral | TokNewStr) << S(L"{foo}") << H(TokValueTerminator)
               << H(TokTerminator) << /* else branch */ I(0)),
           QString(), true);
    // An else right after "}" on the same line attaches to the braced test. Its 18-unit branch
    // still begins with TokLine 1, and it ends with the inner branch's TokTerminator, its own else
    // length 0 and one more TokTerminator.
    addRow("test-{}-else-test-{}",
           u"true {} else: true {}"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"true") << H(TokCondition)
               << H(TokBranch) << /* then branch */ I(1) << H(TokTerminator)
               << /* else branch */ I(18) << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"true")
               << H(TokCondition) << H(TokBranch) << /* then branch */ I(1) << H(TokTerminator)
               << /* else branch */ I(0) << H(TokTerminator)),
           QString(), true);
    addRow("test-{}-else-test-{}-newlines",
           u"true {\n}\nelse: true {\n}"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"true") << H(TokCondition)
               << H(TokBranch) << /* then branch */ I(1) << H(TokTerminator)
               << /* else branch */ I(18) << H(TokLine) << H(3) << H(TokHashLiteral) << HS(L"true")
               << H(TokCondition) << H(TokBranch) << /* then branch */ I(1) << H(TokTerminator)
               << /* else branch */ I(0) << H(TokTerminator)),
           QString(), true);
    addRow("test-{test}-else-test-{}-newlines",
           u"true {\ntrue\n}\nelse: true {\n}"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"true") << H(TokCondition)
               << H(TokBranch) << /* then branch */ I(12) << H(TokLine) << H(2)
               << H(TokHashLiteral) << HS(L"true") << H(TokCondition) << H(TokTerminator)
               << /* else branch */ I(18) << H(TokLine) << H(4) << H(TokHashLiteral) << HS(L"true")
               << H(TokCondition) << H(TokBranch) << /* then branch */ I(1) << H(TokTerminator)
               << /* else branch */ I(0) << H(TokTerminator)),
           QString(), true);
    // A braced loop body gives the same stream as the colon form "for(ever): next()".
    addRow("for-{next}",
           u"for(ever) { next() }"_s,
           TS( << H(TokLine) << H(1) << H(TokForLoop) << HS(L"") << /* iterator */ I(9)
               << H(TokHashLiteral) << HS(L"ever") << H(TokValueTerminator) << /* body */ I(4)
               << H(TokLine) << H(1) << H(TokNext) << H(TokTerminator)),
           QString(), true);
    // A colon before the loop's brace warns, just as with a test, and changes nothing in the
    // stream.
    addRow("for:-{next}",
           u"for(ever): { next() }"_s,
           TS( << H(TokLine) << H(1) << H(TokForLoop) << HS(L"") << /* iterator */ I(9)
               << H(TokHashLiteral) << HS(L"ever") << H(TokValueTerminator) << /* body */ I(4)
               << H(TokLine) << H(1) << H(TokNext) << H(TokTerminator)),
           u"WARNING: in:1: Excess colon in front of opening brace."_s, true);
    addRow("test-for-{test-else-test-newlines}",
           u"true:for(VAR, LIST) {\ntrue\nelse: true\n}"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"true") << H(TokCondition)
               << H(TokBranch) << /* then branch */ I(48) << H(TokForLoop) << HS(L"VAR")
               << /* iterator */ I(7) << H(TokLiteral | TokNewStr) << S(L"LIST")
               << H(TokValueTerminator) << /* body */ I(29) << H(TokLine) << H(2)
               << H(TokHashLiteral) << HS(L"true") << H(TokCondition) << H(TokBranch)
               << /* then branch */ I(0) << /* else branch */ I(12) << H(TokLine) << H(3)
               << H(TokHashLiteral) << HS(L"true") << H(TokCondition) << H(TokTerminator)
               << H(TokTerminator) << H(TokTerminator) << /* else branch */ I(0)),
           QString(), true);
    // With the else and the "}" on the same lines as the statements, the stream is identical to
    // the previous row except for the TokLine numbers.
    addRow("test-for-{test-else-test}",
           u"true:for(VAR, LIST) { true\nelse: true }"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"true") << H(TokCondition)
               << H(TokBranch) << /* then branch */ I(48) << H(TokForLoop) << HS(L"VAR")
               << /* iterator */ I(7) << H(TokLiteral | TokNewStr) << S(L"LIST")
               << H(TokValueTerminator) << /* body */ I(29) << H(TokLine) << H(1)
               << H(TokHashLiteral) << HS(L"true") << H(TokCondition) << H(TokBranch)
               << /* then branch */ I(0) << /* else branch */ I(12) << H(TokLine) << H(2)
               << H(TokHashLiteral) << HS(L"true") << H(TokCondition) << H(TokTerminator)
               << H(TokTerminator) << H(TokTerminator) << /* else branch */ I(0)),
           QString(), true);
}

// ----------------------------------------------------------------------------
// Function definitions, return() in them and bypassNesting()
// ----------------------------------------------------------------------------

void addParseCustomFunctions()
{
    // defineTest(name) emits TokTestDef with the hashed name and a body length, here 1 for an
    // empty body (TokTerminator).
    addRow("defineTest-{newlines}",
           u"defineTest(test) {\n}"_s,
           TS( << H(TokLine) << H(1) << H(TokTestDef) << HS(L"test") << /* body */ I(1)
               << H(TokTerminator)),
           QString(), true);
    // A colon-introduced one-line body equals the braced form below. Both restart with TokLine 1
    // inside the 12-unit body.
    addRow("defineTest:-test",
           u"defineTest(test): test"_s,
           TS( << H(TokLine) << H(1) << H(TokTestDef) << HS(L"test") << /* body */ I(12)
               << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"test") << H(TokCondition)
               << H(TokTerminator)),
           QString(), true);
    addRow("defineTest-{test}",
           u"defineTest(test) { test }"_s,
           TS( << H(TokLine) << H(1) << H(TokTestDef) << HS(L"test") << /* body */ I(12)
               << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"test") << H(TokCondition)
               << H(TokTerminator)),
           QString(), true);
    // return() with no value inside a definition emits only TokReturn, making a 4-unit body.
    addRow("defineTest-{return}",
           u"defineTest(test) { return() }"_s,
           TS( << H(TokLine) << H(1) << H(TokTestDef) << HS(L"test") << /* body */ I(4)
               << H(TokLine) << H(1) << H(TokReturn) << H(TokTerminator)),
           QString(), true);
    // return's arguments are emitted as value words before TokReturn, so the body is
    // 1+1+(1+4)+(1+4)+1+1 = 14 units.
    addRow("defineReplace-{return-stuff}",
           u"defineReplace(stuff) { return(foo bar) }"_s,
           TS( << H(TokLine) << H(1) << H(TokReplaceDef) << HS(L"stuff") << /* body */ I(14)
               << H(TokLine) << H(1) << H(TokLiteral | TokNewStr) << S(L"foo")
               << H(TokLiteral | TokNewStr) << S(L"bar") << H(TokReturn) << H(TokTerminator)),
           QString(), true);
    // A definition can follow an AND without forming a branch: TokAnd is followed directly by
    // TokTestDef.
    addRow("test-AND-defineTest-{}",
           u"test: defineTest(test) {}"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"test") << H(TokCondition)
               << H(TokAnd) << H(TokTestDef) << HS(L"test") << /* body */ I(1) << H(TokTerminator)),
           QString(), true);
    // The same holds after an OR.
    addRow("test-OR-defineTest-{}",
           u"test| defineTest(test) {}"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"test") << H(TokCondition)
               << H(TokOr) << H(TokTestDef) << HS(L"test") << /* body */ I(1) << H(TokTerminator)),
           QString(), true);
    // Inside a definition, bypassNesting() {…} emits TokBypassNesting and a block length. The
    // 10-unit block is TokLine, 1, TokLiteral, "true" (5), TokReturn and TokTerminator. The body
    // of 16 adds the outer TokLine, 1, the token, the length (2) and its own TokTerminator.
    addRow("bypassNesting()-{return}",
           u"defineTest(test) { bypassNesting() { return(true) } }"_s,
           TS( << H(TokLine) << H(1) << H(TokTestDef) << HS(L"test") << /* body */ I(16)
               << H(TokLine) << H(1) << H(TokBypassNesting) << /* block */ I(10) << H(TokLine)
               << H(1) << H(TokLiteral | TokNewStr) << S(L"true") << H(TokReturn)
               << H(TokTerminator) << H(TokTerminator)),
           QString(), true);
    // After "test:", bypassNesting() follows TokAnd with an empty 1-unit block. No TokBranch is
    // emitted for it.
    addRow("test-AND-bypassNesting()-{}",
           u"defineTest(test) { test: bypassNesting() {} }"_s,
           TS( << H(TokLine) << H(1) << H(TokTestDef) << HS(L"test") << /* body */ I(17)
               << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"test") << H(TokCondition)
               << H(TokAnd) << H(TokBypassNesting) << /* block */ I(1) << H(TokTerminator)
               << H(TokTerminator)),
           QString(), true);
    addRow("test-OR-bypassNesting()-{}",
           u"defineTest(test) { test| bypassNesting() {} }"_s,
           TS( << H(TokLine) << H(1) << H(TokTestDef) << HS(L"test") << /* body */ I(17)
               << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"test") << H(TokCondition)
               << H(TokOr) << H(TokBypassNesting) << /* block */ I(1) << H(TokTerminator)
               << H(TokTerminator)),
           QString(), true);
}

// ----------------------------------------------------------------------------
// Abuse: misplaced operators and keywords, unclosed scopes
// ----------------------------------------------------------------------------

void addParseAbuse()
{
    addRow("!",
           u""_s,
           TS(),
           QString(), true);
    addRow("|",
           u""_s,
           TS(),
           QString(), true);
    addRow(":",
           u""_s,
           TS(),
           QString(), true);
    // NOT in front of an assignment is rejected, and no stream is expected.
    addRow("NOT-assignment",
           u"!VAR ="_s,
           TS(),
           u"in:1: Unexpected NOT operator in front of assignment."_s, false);
    // NOT in front of an opening brace is rejected the same way.
    addRow("NOT-{}",
           u"!{}"_s,
           TS(),
           u"in:1: Unexpected NOT operator in front of opening brace."_s, false);
    addRow("NOT-else",
           u"test\n!else {}"_s,
           TS(),
           u"in:2: Unexpected NOT operator in front of else."_s, false);
    addRow("NOT-for-{}",
           u"!for(ever) {}"_s,
           TS(),
           u"in:1: Unexpected NOT operator in front of for()."_s, false);
    addRow("NOT-defineTest-{}",
           u"!defineTest(test) {}"_s,
           TS(),
           u"in:1: Unexpected NOT operator in front of function definition."_s, false);
    // bypassNesting() outside any function definition is rejected.
    addRow("outer-bypassNesting()-{}",
           u"bypassNesting() {}"_s,
           TS(),
           u"in:1: Unexpected bypassNesting()."_s, false);
    // bypassNesting() takes no arguments. Passing one is an error even inside a definition.
    addRow("bypassNesting(arg)-{}",
           u"defineTest(test) { bypassNesting(arg) {} }"_s,
           TS(),
           u"in:1: bypassNesting() requires zero arguments."_s, false);
    addRow("NOT-bypassNesting()-{}",
           u"defineTest(test) { !bypassNesting() {} }"_s,
           TS(),
           u"in:1: Unexpected NOT operator in front of bypassNesting()."_s, false);
    // A leading ":" is an error, but the following test is still emitted without the operator.
    addRow("AND-test",
           u":test"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"test") << H(TokCondition)),
           u"in:1: AND operator without prior condition."_s, false);
    // AND directly before else is rejected. The test before it survives in the stream.
    addRow("test-AND-else",
           u"test:else"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"test") << H(TokCondition)),
           u"in:1: Unexpected AND operator in front of else."_s, false);
    // A doubled AND is collapsed into one TokAnd with only a warning, so the row stays valid.
    addRow("test-AND-AND-test",
           u"test::test"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"test") << H(TokCondition)
               << H(TokAnd) << H(TokHashLiteral) << HS(L"test") << H(TokCondition)),
           u"WARNING: in:1: Stray AND operator in front of AND operator."_s, true);
    // Of two adjacent operators, the earlier one is dropped as stray. Here the stream keeps TokOr.
    addRow("test-AND-OR-test",
           u"test:|test"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"test") << H(TokCondition)
               << H(TokOr) << H(TokHashLiteral) << HS(L"test") << H(TokCondition)),
           u"WARNING: in:1: Stray AND operator in front of OR operator."_s, true);
    // A condition's operator cannot reach across an opening brace: the AND inside the scope has no
    // prior condition, although the test stays in the branch.
    addRow("test-{AND-test}",
           u"test { :test }"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"test") << H(TokCondition)
               << H(TokBranch) << /* then branch */ I(10) << H(TokHashLiteral) << HS(L"test")
               << H(TokCondition) << H(TokTerminator) << /* else branch */ I(0)),
           u"in:1: AND operator without prior condition."_s, false);
    // OR before an assignment is rejected, and the whole stream is dropped, unlike the AND case
    // above, which forms a branch.
    addRow("test-OR-assignment",
           u"foo| VAR ="_s,
           TS(),
           u"in:1: Unexpected OR operator in front of assignment."_s, false);
    addRow("test-OR-{}",
           u"foo|{}"_s,
           TS(),
           u"in:1: Unexpected OR operator in front of opening brace."_s, false);
    addRow("test-OR-for",
           u"foo|for(ever) {}"_s,
           TS(),
           u"in:1: Unexpected OR operator in front of for()."_s, false);
    // A leading "|" is an error, and the following test is kept without TokOr.
    addRow("OR-test",
           u"|test"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"test") << H(TokCondition)),
           u"in:1: OR operator without prior condition."_s, false);
    addRow("test-OR-else",
           u"test|else"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"test") << H(TokCondition)),
           u"in:1: Unexpected OR operator in front of else."_s, false);
    addRow("test-OR-OR-test",
           u"test||test"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"test") << H(TokCondition)
               << H(TokOr) << H(TokHashLiteral) << HS(L"test") << H(TokCondition)),
           u"WARNING: in:1: Stray OR operator in front of OR operator."_s, true);
    // The later operator wins here as well: the stray OR is dropped, and TokAnd remains.
    addRow("test-OR-AND-test",
           u"test|:test"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"test") << H(TokCondition)
               << H(TokAnd) << H(TokHashLiteral) << HS(L"test") << H(TokCondition)),
           u"WARNING: in:1: Stray OR operator in front of AND operator."_s, true);
    // Just as with AND, an OR just inside a brace finds no prior condition.
    addRow("test-{OR-test}",
           u"test { |test }"_s,
           TS( << H(TokLine) << H(1) << H(TokHashLiteral) << HS(L"test") << H(TokCondition)
               << H(TokBranch) << /* then branch */ I(10) << H(TokHashLiteral) << HS(L"test")
               << H(TokCondition) << H(TokTerminator) << /* else branch */ I(0)),
           u"in:1: OR operator without prior condition."_s, false);
    // Four nested unclosed scopes give one message, not one per brace, and the expected stream is
    // empty.
    addRow("VURORUDAD-16508",
           u"a{b{c{d{"_s,
           TS(),
           u"in:2: Missing closing brace(s)."_s, false);
}

// ----------------------------------------------------------------------------
// option(): it writes no token, it only marks the file as a host build
// ----------------------------------------------------------------------------

void addParseOptions()
{
    // option(host_build) is valid and adds nothing to the stream.
    addRow("option(host_build)", u"option(host_build)"_s, TS(), QString(), true);
    // option() needs exactly one literal argument. The empty list, two words, two arguments and an
    // expansion below are each rejected with the same message.
    addRow("option()", u"option()"_s, TS(),
           u"in:1: option() requires one literal argument."_s, false);
    addRow("option(host_build magic)", u"option(host_build magic)"_s, TS(),
           u"in:1: option() requires one literal argument."_s, false);
    addRow("option(host_build, magic)", u"option(host_build, magic)"_s, TS(),
           u"in:1: option() requires one literal argument."_s, false);
    addRow("option($$OPTION)", u"option($$OPTION)"_s, TS(),
           u"in:1: option() requires one literal argument."_s, false);
    // option() is accepted only at top level. Even a bare scope without a guard counts as a
    // control structure here.
    addRow("{option(host_build)}", u"{option(host_build)}"_s, TS(),
           u"in:1: option() must appear outside any control structures."_s, false);
}

} // namespace

// Declares the four columns in the order addRow supplies them, then adds the two empty-input rows
// and the grouped rows. Each group adds rows under its own tags, so tags must stay unique across
// all groups.
void ParserTest::proParserData()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("msgs");
    QTest::addColumn<bool>("ok");

    // A null input and an input of only blanks both parse to a valid file with no tokens.
    addRow("empty", QString(), TS(), QString(), true);
    addRow("empty (whitespace)", u"  \t   \t"_s, TS(), QString(), true);

    addParseOperators();
    addParseValues();
    addParseConditions();
    addParseControlStatements();
    addParseBraces();
    addParseCustomFunctions();
    addParseAbuse();

    addParseOptions();
}

void ParserTest::proParser()
{
    // QFETCH reads the current row's columns by name, so these names must match the strings
    // declared in proParserData.
    QFETCH(QString, in);
    QFETCH(QString, out);
    QFETCH(QString, msgs);
    QFETCH(bool, ok);

    DUvevTestHandler handler;
    // Splitting on newlines with SkipEmptyParts turns an empty msgs column into an empty list, so
    // rows that expect no messages await none.
    handler.awaitedMessages = msgs.split(u'\n', Qt::SkipEmptyParts);
    DUvevVfs vfs;
    // The parser reports through the test handler, which compares each message against
    // awaitedMessages and sets strayMessageSeen for any it does not expect.
    DUvevParser parser(nullptr, &vfs, &handler);
    ProFile *pro = parser.parsedProBlock(in, 0, u"in"_s, 1, DUvevParser::AnyStatement);

    // Every check below runs before the row fails, so one report shows them all.
    bool verified = true;
    // A message not in the awaited list marks the row as failed here, even when all else matches.
    if (handler.strayMessageSeen) {
        qWarning("Got unexpected message(s)");
        verified = false;
    }
    // Entries still left in awaitedMessages after parsing are messages that never arrived. Each is
    // printed before the row is marked failed.
    for (const QString &missing : std::as_const(handler.awaitedMessages))
        qWarning("Missing message: %s", qPrintable(missing));
    if (!handler.awaitedMessages.isEmpty())
        verified = false;
    // The validity of the parsed file must match the row's ok column, whether the file holds
    // errors or only warnings.
    if (pro->isValid() != ok) {
        // results[ok] names the expected outcome and results[!ok] the opposite one actually seen,
        // since this branch runs only when the two differ.
        static const char *const results[] = { "failure", "success" };
        qWarning("Expected %s, got %s", results[ok], results[!ok]);
        verified = false;
    }
    // A failing row without an expected stream leaves the stream unexamined.
    if (pro->tokens() != out && (ok || !out.isEmpty())) {
        // Both streams are printed through formatProBlock, so the report shows decoded tokens
        // instead of raw units.
        qWarning("Bytecode mismatch.\nActual:%s\nExpected:%s",
                 qPrintable(DUvevParser::formatProBlock(pro->tokens())),
                 qPrintable(DUvevParser::formatProBlock(out)));
        verified = false;
    }
    // The reference is released before QVERIFY, because QVERIFY returns from the function on
    // failure, and a release placed after it would be skipped.
    pro->deref();
    // One QVERIFY for all checks, so a row reports every mismatch found above before it fails.
    QVERIFY(verified);
}
