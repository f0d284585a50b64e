// QChar: construction, comparison, classification, case mapping, Unicode
// properties and the normalization of QString. Built without implicit
// conversion from 8-bit strings and characters, so every character here is
// made from a char16_t literal, a code point, a QLatin1Char or a QChar constant.
#include <QtCore/QByteArray>
#include <QtCore/QChar>
#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringView>
#include <QtTest/QTest>

#include <algorithm>
#include <cstring>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// Our own rule for which Latin-1 code points isLetter() must accept, used as the expected column
// by addLatin1Rows; it covers the two 26-letter ASCII runs plus selected code points above 0x7F.
bool isExpectedLetter(unsigned short c)
{
    // The three ranges above 0xBF leave gaps at 0xD7 and 0xF7, so those two code points get
    // expected = false while their neighbours are letters.
    return (c >= 0x41 && c <= 0x5A) || (c >= 0x61 && c <= 0x7A)
            || c == 0xAA || c == 0xB5 || c == 0xBA
            || (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0xFF);
}

// Only the ten ASCII digits count here; other Latin-1 code points that are numbers are left to
// isExpectedLetterOrNumber.
bool isExpectedDigit(unsigned short c)
{
    return c >= 0x30 && c <= 0x39;
}

// Built on the two predicates above, so a change to either also changes the rows that
// isLetterOrNumber expects.
bool isExpectedLetterOrNumber(unsigned short c)
{
    // Superscript digits and vulgar fractions are numbers, not digits.
    return isExpectedLetter(c) || isExpectedDigit(c)
            || c == 0xB2 || c == 0xB3 || c == 0xB9 || c == 0xBC || c == 0xBD || c == 0xBE;
}

// The five control codes 0x09 through 0x0D form one range; 0x20, 0x85 and 0xA0 are the only other
// Latin-1 code points that isSpace() must accept.
bool isExpectedSpace(unsigned short c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0;
}

// One row per Latin-1 code point, named 0x0 ... 0xff, expected flag by our own rule.
void addLatin1Rows(bool (*expected)(unsigned short))
{
    // These column names and types must match the QFETCH(ushort, ucs) and QFETCH(bool, expected)
    // calls in isDigit, isLetter, isLetterOrNumber and isSpace.
    QTest::addColumn<ushort>("ucs");
    QTest::addColumn<bool>("expected");
    // The loop yields 256 rows. The bound is 256 rather than 0xFF inclusive, which keeps the
    // ushort counter from wrapping. Tags are lowercase hex with no padding, so 10 becomes "0xa"
    // and 255 becomes "0xff".
    for (ushort ucs = 0; ucs < 256; ++ucs) {
        const QByteArray name = "0x" + QByteArray::number(ucs, 16);
        QTest::newRow(name.constData()) << ucs << expected(ucs);
    }
}

// Rows that fail only their NFC and NFKC checks because the framework does not
// compose some pairs of characters added in Unicode 16 (U+105D2 U+0307 of Todhri
// and vowel signs of Gurung Khema, Kirat Rai and Tulu-Tigalari). For each row an
// 'x' marks the source columns whose C and KC forms come out wrong; all other
// checks of the row must pass.
struct UncomposedRow
{
    // Must equal, byte for byte, a row name built in normalization_data, including the missing
    // closing parenthesis, or findUncomposedRow never matches it.
    const char *tag;
    // Five characters, one per source column 0 to 4 of the row; only 'x' marks a column whose NFC
    // and NFKC checks are expected to fail. For example, "..x.x" marks columns 2 and 4.
    const char *sources;
};

// normalization_data verifies that every tag here names a row it really added, so a stale entry
// fails the data function instead of silently doing nothing.
constexpr UncomposedRow uncomposedRows[] = {
    {"line #15154 (part 1", "..x.x"},
    {"line #15155 (part 1", "..x.x"},
    {"line #15237 (part 1", "xxxxx"},
    {"line #15238 (part 1", "xxxxx"},
    {"line #15239 (part 1", "xxxxx"},
    {"line #15242 (part 1", "..x.x"},
    {"line #20036 (part 4", "xxxxx"},
    {"line #20037 (part 4", "xxxxx"},
    {"line #20038 (part 4", "xxxxx"},
    {"line #20039 (part 4", "xxxxx"},
    {"line #20040 (part 4", "xxxxx"},
    {"line #20041 (part 4", "xxxxx"},
    {"line #20042 (part 4", "x.x.x"},
    {"line #20043 (part 4", "x.x.x"},
    {"line #20059 (part 5", "xxxxx"},
    {"line #20060 (part 5", "xxxxx"},
    {"line #20061 (part 5", "xxxxx"},
    {"line #20063 (part 5", "xxxxx"},
    {"line #20064 (part 5", "xxxxx"},
    {"line #20065 (part 5", "xxxxx"},
    {"line #20068 (part 5", "xxxxx"},
    {"line #20069 (part 5", "xxxxx"},
    {"line #20070 (part 5", "xxxxx"},
    {"line #20072 (part 5", "xxxxx"},
    {"line #20073 (part 5", "xxxxx"},
    {"line #20074 (part 5", "xxxxx"},
    {"line #20075 (part 5", "xxxxx"},
    {"line #20076 (part 5", "xxxxx"},
    {"line #20077 (part 5", "xxxxx"},
    {"line #20078 (part 5", "xxxxx"},
    {"line #20079 (part 5", "xxxxx"},
    {"line #20080 (part 5", "xxxxx"},
    {"line #20081 (part 5", "xxxxx"},
    {"line #20082 (part 5", "xxxxx"},
    {"line #20083 (part 5", "xxxxx"},
    {"line #20084 (part 5", "xxxxx"},
    {"line #20085 (part 5", "xxxxx"},
    {"line #20088 (part 5", "xxxxx"},
    {"line #20089 (part 5", "xxxxx"},
    {"line #20090 (part 5", "xxxxx"},
    {"line #20091 (part 5", "xxxxx"},
    {"line #20092 (part 5", "xxxxx"},
    {"line #20093 (part 5", "xxxxx"},
};

// Passed as the comment of every QEXPECT_FAIL raised for a row found in uncomposedRows.
constexpr char uncomposedReason[] =
        "The framework does not compose some pairs of characters added in Unicode 16";

// A linear strcmp search over uncomposedRows. It returns nullptr when the tag is absent, and
// normalization then expects every check of that row to pass.
const UncomposedRow *findUncomposedRow(const char *tag)
{
    const auto it = std::find_if(std::begin(uncomposedRows), std::end(uncomposedRows),
                                 [tag](const UncomposedRow &row) { return std::strcmp(row.tag, tag) == 0; });
    return it == std::end(uncomposedRows) ? nullptr : it;
}

// Counts the data lines of the normalization file apart from the reader in
// normalization_data: every line that holds more than a comment, blank space
// or an "@" directive.
qsizetype countNormalizationDataLines(const QString &fileName)
{
    // If the file does not open, -1 is returned. That can never equal a set's size, so the
    // comparison in normalization_data fails rather than passing.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    qsizetype count = 0;
    // Splitting on '\n' leaves an empty last element after a final newline. It is trimmed to
    // nothing and not counted.
    for (QByteArray line : file.readAll().split('\n')) {
        const qsizetype comment = line.indexOf('#');
        if (comment >= 0)
            line.truncate(comment);
        // Trimming comes after the comment is cut off, so a line that held only spaces and a
        // comment counts as nothing.
        line = line.trimmed();
        if (!line.isEmpty() && !line.startsWith('@'))
            ++count;
    }
    return count;
}

} // namespace

// QtTest runs the private slots in declaration order. Each slot with a _data twin runs once per
// row that the twin adds, and the rest run once.
class StrictCharSuite : public QObject
{
    Q_OBJECT

private slots:
    void fromChar16_t();
    void fromUcs4_data();
    void fromUcs4();
    void fromWchar_t();
    void operator_eqeq_null();
    void operators_data();
    void operators();
    void qchar_qlatin1char_operators_symmetry_data();
    void qchar_qlatin1char_operators_symmetry();
    void toUpper();
    void toLower();
    void toTitle();
    void toCaseFolded();
    void isDigit_data();
    void isDigit();
    void isLetter_data();
    void isLetter();
    void isLetterOrNumber_data();
    void isLetterOrNumber();
    void isPrint();
    void isUpper();
    void isLower();
    void isTitleCase();
    void isSpace_data();
    void isSpace();
    void isSpaceSpecial();
    void category();
    void direction();
    void joiningType();
    void combiningClass();
    void digitValue();
    void mirroredChar();
    void decomposition();
    void script();
    void normalization_data();
    void normalization();
    void normalization_manual();
    void normalizationCorrections();
    void unicodeVersion();
};

// ---------------------------------------------------------------------------
// Construction and comparison operators
// ---------------------------------------------------------------------------

void StrictCharSuite::fromChar16_t()
{
    // Both constants are built at compile time from char16_t literals, the only 16-bit literal
    // form this file uses for single characters.
    constexpr QChar aUmlaut = u'\u00E4';
    constexpr QChar replacementCharacter = u'\uFFFD';

    QCOMPARE(aUmlaut, QChar(0xE4));
    QCOMPARE(replacementCharacter, QChar(QChar::ReplacementCharacter));
}

void StrictCharSuite::fromUcs4_data()
{
    // Each row is named after its value in zero-padded hex, so 0x2F868 becomes "0x0002F868".
    QTest::addColumn<uint>("ucs4");
    for (uint ucs4 : {0x2F868u, 0x11139u, 0x1D157u})
        QTest::addRow("0x%08X", ucs4) << ucs4;
}

void StrictCharSuite::fromUcs4()
{
    QFETCH(uint, ucs4);
    // The result holds two UTF-16 units in chars and converts to a QStringView whose size is the
    // number of units in use.
    const auto result = QChar::fromUcs4(ucs4);
    // Above 0xFFFF the code point must come out as a surrogate pair built the same way as
    // highSurrogate and lowSurrogate build it. Otherwise it fits in one unit and the second unit
    // stays zero.
    if (ucs4 > 0xFFFF) {
        QCOMPARE(result.chars[0], QChar::highSurrogate(ucs4));
        QCOMPARE(result.chars[1], QChar::lowSurrogate(ucs4));
        QCOMPARE(QStringView{result}.size(), 2);
    } else {
        QCOMPARE(result.chars[0], ucs4);
        QCOMPARE(result.chars[1], 0u);
        QCOMPARE(QStringView{result}.size(), 1);
    }
}

void StrictCharSuite::fromWchar_t()
{
#if defined(Q_OS_WIN)
    // wchar_t is a UTF-16 unit there, so QChar takes it directly.
    constexpr QChar aUmlaut = L'\u00E4';
    constexpr QChar replacementCharacter = L'\uFFFD';
    QCOMPARE(aUmlaut, QChar(0xE4));
    QCOMPARE(replacementCharacter, QChar(QChar::ReplacementCharacter));
#else
    QSKIP("This is a Windows-only test.");
#endif
}

// A literal 0 must compare like the null character, on either side.
#define CHECK_NON_NULL_AGAINST(N) \
    QVERIFY(!(ch == N)); \
    QVERIFY(ch != N); \
    QVERIFY(!(ch < N)); \
    QVERIFY(ch > N); \
    QVERIFY(!(ch <= N)); \
    QVERIFY(ch >= N); \
    QVERIFY(!(N == ch)); \
    QVERIFY(N != ch); \
    QVERIFY(N < ch); \
    QVERIFY(!(N > ch)); \
    QVERIFY(N <= ch); \
    QVERIFY(!(N >= ch))

#define CHECK_NULL_AGAINST(N) \
    QVERIFY(ch == N); \
    QVERIFY(!(ch != N)); \
    QVERIFY(!(ch < N)); \
    QVERIFY(!(ch > N)); \
    QVERIFY(ch <= N); \
    QVERIFY(ch >= N); \
    QVERIFY(N == ch); \
    QVERIFY(!(N != ch)); \
    QVERIFY(!(N < ch)); \
    QVERIFY(!(N > ch)); \
    QVERIFY(N <= ch); \
    QVERIFY(N >= ch)

void StrictCharSuite::operator_eqeq_null()
{
    {
        // Building a QChar from QLatin1Char is one of the construction routes the file allows; it
        // gives a non-null character greater than zero.
        const QChar ch = QLatin1Char(' ');
        // Each use expands to twelve checks covering all six operators with ch on the left and
        // again on the right, once against an int 0 and once against a char16_t zero.
        CHECK_NON_NULL_AGAINST(0);
        CHECK_NON_NULL_AGAINST(u'\0');
    }
    {
        const QChar ch = QChar(QChar::Null);
        CHECK_NULL_AGAINST(0);
        CHECK_NULL_AGAINST(u'\0');
    }
}

#undef CHECK_NON_NULL_AGAINST
#undef CHECK_NULL_AGAINST

void StrictCharSuite::operators_data()
{
    QTest::addColumn<QChar>("lhs");
    QTest::addColumn<QChar>("rhs");
    // The 3 × 3 loop gives nine rows over the values 0, 1 and 2, so each operator is seen in its
    // less, equal and greater cases. A tag reads like "'\0' (op) '\1'".
    for (int lhs = 0; lhs < 3; ++lhs) {
        for (int rhs = 0; rhs < 3; ++rhs)
            QTest::addRow("'\\%d' (op) '\\%d'", lhs, rhs) << QChar(lhs) << QChar(rhs);
    }
}

void StrictCharSuite::operators()
{
    QFETCH(QChar, lhs);
    QFETCH(QChar, rhs);

    // The expected side compares the raw unicode() values, so every QChar operator must order
    // characters exactly by their code unit.
    QCOMPARE((lhs == rhs), (lhs.unicode() == rhs.unicode()));
    QCOMPARE((lhs != rhs), (lhs.unicode() != rhs.unicode()));
    QCOMPARE((lhs < rhs), (lhs.unicode() < rhs.unicode()));
    QCOMPARE((lhs > rhs), (lhs.unicode() > rhs.unicode()));
    QCOMPARE((lhs <= rhs), (lhs.unicode() <= rhs.unicode()));
    QCOMPARE((lhs >= rhs), (lhs.unicode() >= rhs.unicode()));
}

void StrictCharSuite::qchar_qlatin1char_operators_symmetry_data()
{
    QTest::addColumn<char>("lhs");
    QTest::addColumn<char>("rhs");
    // Bytes above 0x7f catch a comparison that treats char as signed.
    static constexpr char values[] = {'\x00', '\x3a', '\x7f', '\x80', '\xab', '\xff'};
    // The six values give 36 ordered pairs, including each value against itself.
    for (char lhs : values) {
        for (char rhs : values) {
            // Converting through uchar first makes the tag show 0x80 as "80" rather than a
            // sign-extended negative number, for example "'\x80'_op_'\xff'".
            QTest::addRow("'\\x%02x'_op_'\\x%02x'", uint(uchar(lhs)), uint(uchar(rhs)))
                    << lhs << rhs;
        }
    }
}

void StrictCharSuite::qchar_qlatin1char_operators_symmetry()
{
    QFETCH(char, lhs);
    QFETCH(char, rhs);
    const QLatin1Char l1lhs(lhs);
    const QLatin1Char l1rhs(rhs);

    // Each QLatin1Char comparison must give the same answer as comparing the two converted QChars,
    // for all six operators.
    QCOMPARE((l1lhs == l1rhs), (QChar(l1lhs) == QChar(l1rhs)));
    QCOMPARE((l1lhs != l1rhs), (QChar(l1lhs) != QChar(l1rhs)));
    QCOMPARE((l1lhs < l1rhs), (QChar(l1lhs) < QChar(l1rhs)));
    QCOMPARE((l1lhs > l1rhs), (QChar(l1lhs) > QChar(l1rhs)));
    QCOMPARE((l1lhs <= l1rhs), (QChar(l1lhs) <= QChar(l1rhs)));
    QCOMPARE((l1lhs >= l1rhs), (QChar(l1lhs) >= QChar(l1rhs)));
}

// ---------------------------------------------------------------------------
// Case mapping
// ---------------------------------------------------------------------------

void StrictCharSuite::toUpper()
{
    // The member function works on one UTF-16 unit; the static overloads further down take a full
    // code point.
    QVERIFY(QChar(u'a').toUpper() == u'A');
    QVERIFY(QChar(u'A').toUpper() == u'A');
    // From these checks, 0x1c7, 0x1c8 and 0x1c9 are the upper, title and lower form of one letter.
    // Upper-casing any of the three must give 0x1c7.
    QVERIFY(QChar(0x1c7).toUpper().unicode() == 0x1c7);
    QVERIFY(QChar(0x1c8).toUpper().unicode() == 0x1c7);
    QVERIFY(QChar(0x1c9).toUpper().unicode() == 0x1c7);
    // Here the lowercase form lies below 0x300 while its uppercase lies at 0xA7xx or 0xA78x, so
    // the mapping crosses far between blocks.
    QVERIFY(QChar(0x25c).toUpper().unicode() == 0xa7ab);
    QVERIFY(QChar(0x29e).toUpper().unicode() == 0xa7b0);
    QVERIFY(QChar(0x1d79).toUpper().unicode() == 0xa77d);
    QVERIFY(QChar(0x0265).toUpper().unicode() == 0xa78d);
    QVERIFY(QChar::toUpper(u'a') == u'A');
    QVERIFY(QChar::toUpper(u'A') == u'A');
    // The static overload returns a single code point, and 0xdf comes back unchanged from it.
    QVERIFY(QChar::toUpper(0xdf) == 0xdf);
    QVERIFY(QChar::toUpper(0x1c7) == 0x1c7);
    QVERIFY(QChar::toUpper(0x1c8) == 0x1c7);
    QVERIFY(QChar::toUpper(0x1c9) == 0x1c7);
    QVERIFY(QChar::toUpper(0x25c) == 0xa7ab);
    QVERIFY(QChar::toUpper(0x29e) == 0xa7b0);
    QVERIFY(QChar::toUpper(0x1d79) == 0xa77d);
    QVERIFY(QChar::toUpper(0x0265) == 0xa78d);
    // 0x10400 and 0x10428 are a pair above 0xFFFF, which only the static char32_t overload can
    // reach.
    QVERIFY(QChar::toUpper(0x10400) == 0x10400);
    QVERIFY(QChar::toUpper(0x10428) == 0x10400);
}

void StrictCharSuite::toLower()
{
    QVERIFY(QChar(u'A').toLower() == u'a');
    QVERIFY(QChar(u'a').toLower() == u'a');
    QVERIFY(QChar(0x1c7).toLower().unicode() == 0x1c9);
    QVERIFY(QChar(0x1c8).toLower().unicode() == 0x1c9);
    QVERIFY(QChar(0x1c9).toLower().unicode() == 0x1c9);
    // These are the inverse mappings of the crossings checked in toUpper: 0xa77d back to 0x1d79,
    // 0xa78d back to 0x0265, 0xa7ab back to 0x25c.
    QVERIFY(QChar(0xa77d).toLower().unicode() == 0x1d79);
    QVERIFY(QChar(0xa78d).toLower().unicode() == 0x0265);
    QVERIFY(QChar(0xa7ab).toLower().unicode() == 0x25c);
    QVERIFY(QChar(0xa7b1).toLower().unicode() == 0x287);
    QVERIFY(QChar::toLower(u'a') == u'a');
    QVERIFY(QChar::toLower(u'A') == u'a');
    QVERIFY(QChar::toLower(0x1c7) == 0x1c9);
    QVERIFY(QChar::toLower(0x1c8) == 0x1c9);
    QVERIFY(QChar::toLower(0x1c9) == 0x1c9);
    QVERIFY(QChar::toLower(0xa77d) == 0x1d79);
    QVERIFY(QChar::toLower(0xa78d) == 0x0265);
    QVERIFY(QChar::toLower(0xa7ab) == 0x25c);
    QVERIFY(QChar::toLower(0xa7b1) == 0x287);
    QVERIFY(QChar::toLower(0x10400) == 0x10428);
    QVERIFY(QChar::toLower(0x10428) == 0x10428);
}

void StrictCharSuite::toTitle()
{
    QVERIFY(QChar(u'a').toTitleCase() == u'A');
    QVERIFY(QChar(u'A').toTitleCase() == u'A');
    // Title case picks the middle member of the triple, 0x1c8, whichever of the three is given.
    QVERIFY(QChar(0x1c7).toTitleCase().unicode() == 0x1c8);
    QVERIFY(QChar(0x1c8).toTitleCase().unicode() == 0x1c8);
    QVERIFY(QChar(0x1c9).toTitleCase().unicode() == 0x1c8);
    QVERIFY(QChar(0x1d79).toTitleCase().unicode() == 0xa77d);
    QVERIFY(QChar(0x0265).toTitleCase().unicode() == 0xa78d);
    QVERIFY(QChar::toTitleCase(u'a') == u'A');
    QVERIFY(QChar::toTitleCase(u'A') == u'A');
    // Like toUpper, toTitleCase gives 0xdf back unchanged, because the result is one code point.
    QVERIFY(QChar::toTitleCase(0xdf) == 0xdf);
    QVERIFY(QChar::toTitleCase(0x1c7) == 0x1c8);
    QVERIFY(QChar::toTitleCase(0x1c8) == 0x1c8);
    QVERIFY(QChar::toTitleCase(0x1c9) == 0x1c8);
    QVERIFY(QChar::toTitleCase(0x1d79) == 0xa77d);
    QVERIFY(QChar::toTitleCase(0x0265) == 0xa78d);
    QVERIFY(QChar::toTitleCase(0x10400) == 0x10400);
    QVERIFY(QChar::toTitleCase(0x10428) == 0x10400);
}

void StrictCharSuite::toCaseFolded()
{
    QVERIFY(QChar(u'a').toCaseFolded() == u'a');
    QVERIFY(QChar(u'A').toCaseFolded() == u'a');
    // Case folding agrees with toLower for all three members of the triple, so each becomes 0x1c9.
    QVERIFY(QChar(0x1c7).toCaseFolded().unicode() == 0x1c9);
    QVERIFY(QChar(0x1c8).toCaseFolded().unicode() == 0x1c9);
    QVERIFY(QChar(0x1c9).toCaseFolded().unicode() == 0x1c9);
    QVERIFY(QChar(0xa77d).toCaseFolded().unicode() == 0x1d79);
    QVERIFY(QChar(0xa78d).toCaseFolded().unicode() == 0x0265);
    QVERIFY(QChar(0xa7ab).toCaseFolded().unicode() == 0x25c);
    QVERIFY(QChar(0xa7b1).toCaseFolded().unicode() == 0x287);
    QVERIFY(QChar::toCaseFolded(u'a') == u'a');
    QVERIFY(QChar::toCaseFolded(u'A') == u'a');
    QVERIFY(QChar::toCaseFolded(0x1c7) == 0x1c9);
    QVERIFY(QChar::toCaseFolded(0x1c8) == 0x1c9);
    QVERIFY(QChar::toCaseFolded(0x1c9) == 0x1c9);
    QVERIFY(QChar::toCaseFolded(0xa77d) == 0x1d79);
    QVERIFY(QChar::toCaseFolded(0xa78d) == 0x0265);
    QVERIFY(QChar::toCaseFolded(0xa7ab) == 0x25c);
    QVERIFY(QChar::toCaseFolded(0xa7b1) == 0x287);
    QVERIFY(QChar::toCaseFolded(0x10400) == 0x10428);
    QVERIFY(QChar::toCaseFolded(0x10428) == 0x10428);
    // Folding can leave Latin-1: 0xb5 folds to 0x3bc, not to itself.
    QVERIFY(QChar::toCaseFolded(0xb5) == 0x3bc);
}

// ---------------------------------------------------------------------------
// Classification
// ---------------------------------------------------------------------------

void StrictCharSuite::isDigit_data()
{
    addLatin1Rows(isExpectedDigit);
}

void StrictCharSuite::isDigit()
{
    // Fed by addLatin1Rows, so this runs once for each of the 256 Latin-1 code points.
    QFETCH(ushort, ucs);
    QFETCH(bool, expected);
    QCOMPARE(QChar(ucs).isDigit(), expected);
}

void StrictCharSuite::isLetter_data()
{
    addLatin1Rows(isExpectedLetter);
}

void StrictCharSuite::isLetter()
{
    QFETCH(ushort, ucs);
    QFETCH(bool, expected);
    QCOMPARE(QChar(ucs).isLetter(), expected);
}

void StrictCharSuite::isLetterOrNumber_data()
{
    addLatin1Rows(isExpectedLetterOrNumber);
}

void StrictCharSuite::isLetterOrNumber()
{
    QFETCH(ushort, ucs);
    QFETCH(bool, expected);
    QCOMPARE(QChar(ucs).isLetterOrNumber(), expected);
}

void StrictCharSuite::isPrint()
{
    // The first group must be non-printable: format characters, noncharacters in 0xfdd0 to 0xfdef
    // and at 0xfffe and 0xffff, and tag characters in plane 14.
    QVERIFY(!QChar(0x2064).isPrint());
    QVERIFY(!QChar(0x2069).isPrint());
    QVERIFY(!QChar(0xfdd0).isPrint());
    QVERIFY(!QChar(0xfdef).isPrint());
    QVERIFY(!QChar(0xfff0).isPrint());
    QVERIFY(!QChar(0xfff8).isPrint());
    QVERIFY(!QChar(0xfffe).isPrint());
    QVERIFY(!QChar(0xffff).isPrint());
    // Code points above 0xFFFF can only be passed to the static overload.
    QVERIFY(!QChar::isPrint(0xe0000));
    QVERIFY(!QChar::isPrint(0xe0002));
    QVERIFY(!QChar::isPrint(0xe001f));
    QVERIFY(!QChar::isPrint(0xe0080));
    QVERIFY(!QChar::isPrint(0xe00ff));
    // These are invisible or filler characters that must still count as printable, including the
    // variation selectors up to 0xe01ef.
    QVERIFY(QChar(0x034f).isPrint());
    QVERIFY(QChar(0x115f).isPrint());
    QVERIFY(QChar(0x180b).isPrint());
    QVERIFY(QChar(0x180d).isPrint());
    QVERIFY(QChar(0x3164).isPrint());
    QVERIFY(QChar(0xfe00).isPrint());
    QVERIFY(QChar(0xfe0f).isPrint());
    QVERIFY(QChar(0xffa0).isPrint());
    QVERIFY(QChar::isPrint(0xe0100));
    QVERIFY(QChar::isPrint(0xe01ef));
    // Controls, the soft hyphen, lone surrogate halves and 0xfeff are not printable, while both
    // space characters are.
    QVERIFY(!QChar(0x0008).isPrint());
    QVERIFY(!QChar(0x000a).isPrint());
    QVERIFY(QChar(0x0020).isPrint());
    QVERIFY(QChar(0x00a0).isPrint());
    QVERIFY(!QChar(0x00ad).isPrint());
    QVERIFY(!QChar(0x0085).isPrint());
    // A lone surrogate half never counts as printable.
    QVERIFY(!QChar(0xd800).isPrint());
    QVERIFY(!QChar(0xdc00).isPrint());
    QVERIFY(!QChar(0xfeff).isPrint());
    QVERIFY(!QChar::isPrint(0x1d173));
    QVERIFY(QChar(u'0').isPrint());
    QVERIFY(QChar(u'A').isPrint());
    QVERIFY(QChar(u'a').isPrint());
    QVERIFY(QChar(0x0370).isPrint());
    QVERIFY(QChar(0x0524).isPrint());
    QVERIFY(QChar(0x0526).isPrint());
    QVERIFY(QChar(0x08a0).isPrint());
    QVERIFY(!QChar(0x1aff).isPrint());
    QVERIFY(QChar(0x1e9e).isPrint());
    QVERIFY(QChar::isPrint(0x1b000));
    QVERIFY(QChar::isPrint(0x110d0));
    QVERIFY(!QChar::isPrint(0x1bca0));
}

// The three loops visit the whole code space and check only where the
// predicate holds: a character reported in a case must map to itself in it.

void StrictCharSuite::isUpper()
{
    QVERIFY(QChar(u'A').isUpper());
    QVERIFY(QChar(u'Z').isUpper());
    QVERIFY(!QChar(u'a').isUpper());
    QVERIFY(!QChar(u'z').isUpper());
    QVERIFY(!QChar(u'?').isUpper());
    QVERIFY(QChar(0xC2).isUpper());
    QVERIFY(!QChar(0xE2).isUpper());

    // This loop covers every code point up to LastValidCodePoint, which is over a million calls
    // per loop. QVERIFY returns at the first code point that fails.
    for (char32_t codepoint = 0; codepoint <= QChar::LastValidCodePoint; ++codepoint) {
        if (QChar::isUpper(codepoint))
            QVERIFY(codepoint == QChar::toUpper(codepoint));
    }
}

void StrictCharSuite::isLower()
{
    QVERIFY(!QChar(u'A').isLower());
    QVERIFY(!QChar(u'Z').isLower());
    QVERIFY(QChar(u'a').isLower());
    QVERIFY(QChar(u'z').isLower());
    QVERIFY(!QChar(u'?').isLower());
    QVERIFY(!QChar(0xC2).isLower());
    QVERIFY(QChar(0xE2).isLower());

    // Mirrors the isUpper loop: each code point reported lowercase must be a fixed point of
    // toLower.
    for (char32_t codepoint = 0; codepoint <= QChar::LastValidCodePoint; ++codepoint) {
        if (QChar::isLower(codepoint))
            QVERIFY(codepoint == QChar::toLower(codepoint));
    }
}

void StrictCharSuite::isTitleCase()
{
    // There are no spot checks here; each title-case code point must simply map to itself.
    for (char32_t codepoint = 0; codepoint <= QChar::LastValidCodePoint; ++codepoint) {
        if (QChar::isTitleCase(codepoint))
            QVERIFY(codepoint == QChar::toTitleCase(codepoint));
    }
}

void StrictCharSuite::isSpace_data()
{
    addLatin1Rows(isExpectedSpace);
}

void StrictCharSuite::isSpace()
{
    QFETCH(ushort, ucs);
    QFETCH(bool, expected);
    // The rows come from addLatin1Rows with isExpectedSpace as the rule.
    QCOMPARE(QChar(ucs).isSpace(), expected);
}

void StrictCharSuite::isSpaceSpecial()
{
    // The null character is not a space, although it sits next to the control range that is. The
    // remaining checks reach outside Latin-1: the two separators and 0x1680.
    QVERIFY(!QChar(QChar::Null).isSpace());
    QVERIFY(QChar(QChar::Nbsp).isSpace());
    QVERIFY(QChar(QChar::ParagraphSeparator).isSpace());
    QVERIFY(QChar(QChar::LineSeparator).isSpace());
    QVERIFY(QChar(0x1680).isSpace());
}

// ---------------------------------------------------------------------------
// Unicode properties
// ---------------------------------------------------------------------------

void StrictCharSuite::category()
{
    QVERIFY(QChar(u'a').category() == QChar::Letter_Lowercase);
    QVERIFY(QChar(u'A').category() == QChar::Letter_Uppercase);
    // The char argument widens to char32_t, so this calls the static overload with a code point.
    QVERIFY(QChar::category('a') == QChar::Letter_Lowercase);
    QVERIFY(QChar::category('A') == QChar::Letter_Uppercase);
    QVERIFY(QChar::category(0xe0100) == QChar::Mark_NonSpacing);
    // This pair marks where plane 15 starts: 0xeffff is not private use but 0xf0000 is.
    QVERIFY(QChar::category(0xeffff) != QChar::Other_PrivateUse);
    QVERIFY(QChar::category(0xf0000) == QChar::Other_PrivateUse);
    QVERIFY(QChar::category(0xf0001) == QChar::Other_PrivateUse);
    // All three surrogate checks use the static overload. It must report Other_Surrogate for both
    // high and low halves.
    QVERIFY(QChar::category(0xd900) == QChar::Other_Surrogate);
    QVERIFY(QChar::category(0xdc00) == QChar::Other_Surrogate);
    QVERIFY(QChar::category(0xdc01) == QChar::Other_Surrogate);
    QVERIFY(QChar::category(0x1aff) == QChar::Other_NotAssigned);
    // 0x10fffd is still private use, but 0x10ffff is not assigned, and neither is 0x110000, which
    // lies past the last valid code point.
    QVERIFY(QChar::category(0x10fffd) == QChar::Other_PrivateUse);
    QVERIFY(QChar::category(0x10ffff) == QChar::Other_NotAssigned);
    QVERIFY(QChar::category(0x110000) == QChar::Other_NotAssigned);
}

void StrictCharSuite::direction()
{
    // Each explicit bidi control character must report its own direction value, from the marks
    // through the embeddings and overrides to the isolates.
    QVERIFY(QChar::direction(0x200E) == QChar::DirL);
    QVERIFY(QChar::direction(0x200F) == QChar::DirR);
    QVERIFY(QChar::direction(0x202A) == QChar::DirLRE);
    QVERIFY(QChar::direction(0x202B) == QChar::DirRLE);
    QVERIFY(QChar::direction(0x202C) == QChar::DirPDF);
    QVERIFY(QChar::direction(0x202D) == QChar::DirLRO);
    QVERIFY(QChar::direction(0x202E) == QChar::DirRLO);
    QVERIFY(QChar::direction(0x2066) == QChar::DirLRI);
    QVERIFY(QChar::direction(0x2067) == QChar::DirRLI);
    QVERIFY(QChar::direction(0x2068) == QChar::DirFSI);
    QVERIFY(QChar::direction(0x2069) == QChar::DirPDI);
    QVERIFY(QChar(u'a').direction() == QChar::DirL);
    QVERIFY(QChar(u'0').direction() == QChar::DirEN);
    QVERIFY(QChar(0x627).direction() == QChar::DirAL);
    QVERIFY(QChar(0x5d0).direction() == QChar::DirR);
    QVERIFY(QChar::direction('a') == QChar::DirL);
    QVERIFY(QChar::direction('0') == QChar::DirEN);
    QVERIFY(QChar::direction(0x627) == QChar::DirAL);
    QVERIFY(QChar::direction(0x5d0) == QChar::DirR);
    // 0xE01DA is a non-spacing mark and 0xE0030 is boundary neutral, while the private-use and
    // ideograph code points default to left-to-right.
    QVERIFY(QChar::direction(0xE01DA) == QChar::DirNSM);
    QVERIFY(QChar::direction(0xf0000) == QChar::DirL);
    QVERIFY(QChar::direction(0xE0030) == QChar::DirBN);
    QVERIFY(QChar::direction(0x2FA17) == QChar::DirL);
}

void StrictCharSuite::joiningType()
{
    // Member and static forms are asked about the same characters, so the two code paths must
    // agree.
    QVERIFY(QChar(u'a').joiningType() == QChar::Joining_None);
    QVERIFY(QChar(u'0').joiningType() == QChar::Joining_None);
    QVERIFY(QChar(0x0627).joiningType() == QChar::Joining_Right);
    QVERIFY(QChar(0x05d0).joiningType() == QChar::Joining_None);
    QVERIFY(QChar(0x00ad).joiningType() == QChar::Joining_Transparent);
    QVERIFY(QChar(0xA872).joiningType() == QChar::Joining_Left);
    QVERIFY(QChar::joiningType('a') == QChar::Joining_None);
    QVERIFY(QChar::joiningType('0') == QChar::Joining_None);
    QVERIFY(QChar::joiningType(0x0627) == QChar::Joining_Right);
    QVERIFY(QChar::joiningType(0x05d0) == QChar::Joining_None);
    QVERIFY(QChar::joiningType(0x00ad) == QChar::Joining_Transparent);
    // Marks and format characters are transparent for joining, as 0x00ad already is in the BMP.
    QVERIFY(QChar::joiningType(0xE01DA) == QChar::Joining_Transparent);
    QVERIFY(QChar::joiningType(0xf0000) == QChar::Joining_None);
    QVERIFY(QChar::joiningType(0xE0030) == QChar::Joining_Transparent);
    QVERIFY(QChar::joiningType(0x2FA17) == QChar::Joining_None);
    QVERIFY(QChar::joiningType(0xA872) == QChar::Joining_Left);
    QVERIFY(QChar::joiningType(0x10ACD) == QChar::Joining_Left);
    QVERIFY(QChar::joiningType(0x10AD7) == QChar::Joining_Left);
}

void StrictCharSuite::combiningClass()
{
    // Base characters, private use and format characters all have class 0; only the two marks at
    // the end carry a non-zero class.
    QVERIFY(QChar(u'a').combiningClass() == 0);
    QVERIFY(QChar(u'0').combiningClass() == 0);
    QVERIFY(QChar(0x627).combiningClass() == 0);
    QVERIFY(QChar(0x5d0).combiningClass() == 0);
    QVERIFY(QChar::combiningClass('a') == 0);
    QVERIFY(QChar::combiningClass('0') == 0);
    QVERIFY(QChar::combiningClass(0x627) == 0);
    QVERIFY(QChar::combiningClass(0x5d0) == 0);
    QVERIFY(QChar::combiningClass(0xE01DA) == 0);
    QVERIFY(QChar::combiningClass(0xf0000) == 0);
    QVERIFY(QChar::combiningClass(0xE0030) == 0);
    QVERIFY(QChar::combiningClass(0x2FA17) == 0);
    // 0x300 in the BMP and 0x1d244 above it must both report class 230.
    QVERIFY(QChar::combiningClass(0x300) == 230);
    QVERIFY(QChar::combiningClass(0x1d244) == 230);
}

void StrictCharSuite::digitValue()
{
    // Non-digits return -1, as do a surrogate half and 0x110000, which is out of range.
    QVERIFY(QChar(u'9').digitValue() == 9);
    QVERIFY(QChar(u'0').digitValue() == 0);
    QVERIFY(QChar(u'a').digitValue() == -1);
    QVERIFY(QChar::digitValue('9') == 9);
    QVERIFY(QChar::digitValue('0') == 0);
    // The static overload also gives values for decimal digits outside ASCII, such as the run from
    // 0x1040 to 0x1049.
    QVERIFY(QChar::digitValue(0x1049) == 9);
    QVERIFY(QChar::digitValue(0x1040) == 0);
    QVERIFY(QChar::digitValue(0xd800) == -1);
    QVERIFY(QChar::digitValue(0x110000) == -1);
}

void StrictCharSuite::mirroredChar()
{
    // Each pair is checked both ways, so mirroring must be its own inverse.
    QVERIFY(QChar(0x169B).hasMirrored());
    QVERIFY(QChar(0x169B).mirroredChar() == QChar(0x169C));
    QVERIFY(QChar(0x169C).hasMirrored());
    QVERIFY(QChar(0x169C).mirroredChar() == QChar(0x169B));
    QVERIFY(QChar(0x301A).hasMirrored());
    QVERIFY(QChar(0x301A).mirroredChar() == QChar(0x301B));
    QVERIFY(QChar(0x301B).hasMirrored());
    QVERIFY(QChar(0x301B).mirroredChar() == QChar(0x301A));
}

void StrictCharSuite::decomposition()
{
    // Every assigned Hangul syllable decomposes canonically; the unassigned
    // tail of the block does not decompose at all.
    for (uint ucs = 0xac00; ucs <= 0xd7af; ++ucs) {
        // An unassigned code point reports Unicode_Unassigned, so a version greater than that
        // marks an assigned syllable, which must decompose canonically.
        const QChar::Decomposition expected = QChar::unicodeVersion(ucs) > QChar::Unicode_Unassigned
                ? QChar::Canonical : QChar::NoDecomposition;
        // The failure message puts the code point in hex and the actual and expected tags as plain
        // ints, so a failing syllable can be found without a debugger.
        const QString desc = QString::fromLatin1("ucs = 0x%1, tag = %2, expected = %3")
                                     .arg(QString::number(ucs, 16))
                                     .arg(int(QChar::decompositionTag(ucs)))
                                     .arg(int(expected));
        QVERIFY2(QChar::decompositionTag(ucs) == expected, desc.toLatin1().constData());
    }

    // The member and static forms are checked on the same three characters, so their answers must
    // agree.
    QVERIFY(QChar(0xa0).decompositionTag() == QChar::NoBreak);
    QVERIFY(QChar(0xa8).decompositionTag() == QChar::Compat);
    QVERIFY(QChar(0x41).decompositionTag() == QChar::NoDecomposition);
    QVERIFY(QChar::decompositionTag(0xa0) == QChar::NoBreak);
    QVERIFY(QChar::decompositionTag(0xa8) == QChar::Compat);
    QVERIFY(QChar::decompositionTag(0x41) == QChar::NoDecomposition);

    // decomposition returns the mapping itself, so 0xa0 gives one space and 0xc0 gives a letter
    // followed by a combining mark.
    QVERIFY(QChar::decomposition(0xa0) == QString(QChar(0x20)));
    QVERIFY(QChar::decomposition(0xc0) == (QString(QChar(0x41)) + QString(QChar(0x300))));
    {
        // Outside the Basic Multilingual Plane the result holds surrogate pairs.
        QString str;
        str += QChar(0xD834);
        str += QChar(0xDD57);
        str += QChar(0xD834);
        str += QChar(0xDD65);
        QVERIFY(QChar::decomposition(0x1D15e) == str);
    }
    {
        QString str;
        str += QChar(0x1100);
        str += QChar(0x1161);
        // Hangul decompositions follow the Unicode arithmetic. The offset from 0xac00 divided by
        // 588 gives the leading jamo, then by 28 the vowel, and the rest the trailing jamo. Here
        // the offset is 0, giving 0x1100 and 0x1161 and no trailing jamo.
        QVERIFY(QChar::decomposition(0xac00) == str);
    }
    {
        QString str;
        str += QChar(0x110C);
        str += QChar(0x1165);
        str += QChar(0x11B7);
        // Worked example: 0xc810 − 0xac00 = 7184. 7184 / 588 = 12 remainder 128, giving 0x1100 +
        // 12 = 0x110C. 128 / 28 = 4 remainder 16, giving 0x1161 + 4 = 0x1165 and 0x11A7 + 16 =
        // 0x11B7.
        QVERIFY(QChar::decomposition(0xc810) == str);
    }
}

void StrictCharSuite::script()
{
    // One code point per script, mostly the first assigned one of its block, together with common,
    // inherited and code points above 0xFFFF.
    QVERIFY(QChar::script(0x0020) == QChar::Script_Common);
    QVERIFY(QChar::script(0x0041) == QChar::Script_Latin);
    QVERIFY(QChar::script(0x0375) == QChar::Script_Greek);
    QVERIFY(QChar::script(0x0400) == QChar::Script_Cyrillic);
    QVERIFY(QChar::script(0x0531) == QChar::Script_Armenian);
    QVERIFY(QChar::script(0x0591) == QChar::Script_Hebrew);
    QVERIFY(QChar::script(0x0600) == QChar::Script_Arabic);
    QVERIFY(QChar::script(0x0700) == QChar::Script_Syriac);
    QVERIFY(QChar::script(0x0780) == QChar::Script_Thaana);
    QVERIFY(QChar::script(0x07c0) == QChar::Script_Nko);
    QVERIFY(QChar::script(0x0900) == QChar::Script_Devanagari);
    QVERIFY(QChar::script(0x0981) == QChar::Script_Bengali);
    QVERIFY(QChar::script(0x0a01) == QChar::Script_Gurmukhi);
    QVERIFY(QChar::script(0x0a81) == QChar::Script_Gujarati);
    QVERIFY(QChar::script(0x0b01) == QChar::Script_Oriya);
    QVERIFY(QChar::script(0x0b82) == QChar::Script_Tamil);
    QVERIFY(QChar::script(0x0c01) == QChar::Script_Telugu);
    QVERIFY(QChar::script(0x0c82) == QChar::Script_Kannada);
    QVERIFY(QChar::script(0x0d02) == QChar::Script_Malayalam);
    QVERIFY(QChar::script(0x0d82) == QChar::Script_Sinhala);
    QVERIFY(QChar::script(0x0e01) == QChar::Script_Thai);
    QVERIFY(QChar::script(0x0e81) == QChar::Script_Lao);
    QVERIFY(QChar::script(0x0f00) == QChar::Script_Tibetan);
    QVERIFY(QChar::script(0x1000) == QChar::Script_Myanmar);
    QVERIFY(QChar::script(0x10a0) == QChar::Script_Georgian);
    QVERIFY(QChar::script(0x1100) == QChar::Script_Hangul);
    QVERIFY(QChar::script(0x1680) == QChar::Script_Ogham);
    QVERIFY(QChar::script(0x16a0) == QChar::Script_Runic);
    QVERIFY(QChar::script(0x1780) == QChar::Script_Khmer);
    QVERIFY(QChar::script(0x200c) == QChar::Script_Inherited);
    QVERIFY(QChar::script(0x200d) == QChar::Script_Inherited);
    QVERIFY(QChar::script(0x1018a) == QChar::Script_Greek);
    QVERIFY(QChar::script(0x1f130) == QChar::Script_Common);
    QVERIFY(QChar::script(0xe0100) == QChar::Script_Inherited);
}

// ---------------------------------------------------------------------------
// Normalization
// ---------------------------------------------------------------------------

void StrictCharSuite::normalization_data()
{
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<int>("part");

    // QFINDTESTDATA returns an empty string when the file is not found, so the check that follows
    // reports a missing file, not a failed open.
    const QString testFile = QFINDTESTDATA("data/NormalizationTest.txt");
    QVERIFY2(!testFile.isEmpty(), "data/NormalizationTest.txt not found!");
    QFile f(testFile);
    QVERIFY(f.open(QIODevice::ReadOnly));

    // Rows are named after the line they come from; comment, blank and "@"
    // lines count in the numbering but add no row.
    int linenumber = 0;
    int part = 0;
    QSet<QByteArray> addedRows;
    // Every physical line is counted, so linenumber stays equal to the file's line number even for
    // lines that add no row.
    while (!f.atEnd()) {
        ++linenumber;

        char buffer[1024];
        // readLine stores at most 1023 bytes plus a terminator. A longer line therefore comes back
        // without its '\n', which the check below reports unless the file has ended.
        const qint64 len = f.readLine(buffer, sizeof(buffer));
        QVERIFY2(len >= 0, qPrintable(f.errorString()));
        QByteArray line(buffer, len);
        // The newline is dropped so that it is not part of the last field.
        if (line.endsWith('\n'))
            line.chop(1);
        else
            QVERIFY2(f.atEnd(), QByteArray("line " + QByteArray::number(linenumber)
                                           + " is too long").constData());

        // Everything from '#' onward is a comment. A line that held only a comment is then empty
        // and skipped.
        const qsizetype comment = line.indexOf('#');
        if (comment >= 0)
            line.truncate(comment);
        if (line.isEmpty())
            continue;

        // "@" lines are directives and never rows. Only the "@Part" directive has an effect: it
        // changes the part that later rows carry.
        if (line.startsWith('@')) {
            // Only the single character at index 5 is read, so "@Part3" sets part to 3. A line
            // with no digit there leaves part as it was.
            if (line.startsWith("@Part") && line.size() > 5) {
                const QChar digit = QLatin1Char(line.at(5));
                if (digit.isDigit())
                    part = digit.digitValue();
            }
            continue;
        }

        // Trimming here strips the spaces left before the cut-off comment, so the trailing ';'
        // becomes the last byte and can be chopped.
        line = line.trimmed();
        if (line.endsWith(';'))
            line.chop(1);

        const QList<QByteArray> l = line.split(';');
        // With the last ';' gone, a data line must split into exactly the five columns that
        // normalization indexes as 0 to 4.
        QCOMPARE(l.size(), 5);

        QStringList columns;
        for (const QByteArray &field : l) {
            columns.append(QString());
            // Each field is a list of hex code points separated by spaces. An empty field would
            // leave no code points and fails the check below.
            const QStringList c = QString::fromLatin1(field).split(u' ', Qt::SkipEmptyParts);
            QVERIFY(!c.isEmpty());
            for (const QString &codePoint : c) {
                bool ok = false;
                // A value that does not parse or lies past LastValidCodePoint fails the row with
                // the line number in the message.
                const uint value = codePoint.toUInt(&ok, 16);
                QVERIFY2(ok && value <= QChar::LastValidCodePoint,
                         qPrintable(u"line %1: bad code point %2"_s.arg(linenumber).arg(codePoint)));
                // fromUcs4 gives one unit for a BMP code point and a surrogate pair above 0xFFFF,
                // so a column can be longer than its list of code points.
                columns.last().append(QChar::fromUcs4(value));
            }
        }

        const QByteArray name = "line #" + QByteArray::number(linenumber)
                + " (part " + QByteArray::number(part);
        QTest::newRow(name.constData()) << columns << part;
        // The line number makes every name unique, so the set's size equals the number of rows
        // added.
        addedRows.insert(name);
    }

    // A reader that silently loses lines would leave fewer rows and still pass:
    // the rows must match a separate count of the file's data lines, and the
    // rows that the expected failures name must all be there.
    QCOMPARE(addedRows.size(), countNormalizationDataLines(testFile));
    // A tag in uncomposedRows that names no row fails here, with the tag itself as the message.
    for (const UncomposedRow &row : uncomposedRows)
        QVERIFY2(addedRows.contains(row.tag), row.tag);
}

void StrictCharSuite::normalization()
{
    // The runner still calls us when normalization_data left no rows, and
    // fetching would then abort the whole program. No rows is never a pass.
    if (!QTest::currentDataTag())
        QFAIL("No normalization rows: normalization_data added none.");

    // part is fetched only because the column exists; no check uses it.
    QFETCH(QStringList, columns);
    QFETCH(int, part);
    Q_UNUSED(part);

    // For rows not listed in uncomposedRows this is nullptr, and composesWrongly then returns
    // false for every column.
    const UncomposedRow *uncomposed = findUncomposedRow(QTest::currentDataTag());
    // source is a column index from 0 to 4, and each entry of sources holds exactly five
    // characters, so the index stays in bounds.
    const auto composesWrongly = [uncomposed](int source) {
        return uncomposed && uncomposed->sources[source] == 'x';
    };

    // QEXPECT_FAIL with Continue covers only the next check. If that check passes anyway, QtTest
    // reports an unexpected pass, which fails the test, so an entry must be removed once the
    // composition succeeds.
    if (composesWrongly(0))
        QEXPECT_FAIL(uncomposed->tag, uncomposedReason, Continue);
    // Columns 0 to 2 must all have column 1 as their NFC form, and columns 3 and 4 must have
    // column 3. Each of these five checks is guarded by the mark for its source column.
    QVERIFY(columns[1] == columns[0].normalized(QString::NormalizationForm_C));
    if (composesWrongly(1))
        QEXPECT_FAIL(uncomposed->tag, uncomposedReason, Continue);
    QVERIFY(columns[1] == columns[1].normalized(QString::NormalizationForm_C));
    if (composesWrongly(2))
        QEXPECT_FAIL(uncomposed->tag, uncomposedReason, Continue);
    QVERIFY(columns[1] == columns[2].normalized(QString::NormalizationForm_C));
    if (composesWrongly(3))
        QEXPECT_FAIL(uncomposed->tag, uncomposedReason, Continue);
    QVERIFY(columns[3] == columns[3].normalized(QString::NormalizationForm_C));
    if (composesWrongly(4))
        QEXPECT_FAIL(uncomposed->tag, uncomposedReason, Continue);
    QVERIFY(columns[3] == columns[4].normalized(QString::NormalizationForm_C));

    // The NFD checks carry no expected failure, because decomposition is not affected by the
    // missing compositions. Columns 0 to 2 must decompose to column 2, and columns 3 and 4 to
    // column 4.
    QVERIFY(columns[2] == columns[0].normalized(QString::NormalizationForm_D));
    QVERIFY(columns[2] == columns[1].normalized(QString::NormalizationForm_D));
    QVERIFY(columns[2] == columns[2].normalized(QString::NormalizationForm_D));
    QVERIFY(columns[4] == columns[3].normalized(QString::NormalizationForm_D));
    QVERIFY(columns[4] == columns[4].normalized(QString::NormalizationForm_D));

    if (composesWrongly(0))
        QEXPECT_FAIL(uncomposed->tag, uncomposedReason, Continue);
    // In NFKC every column maps to column 3. The same marks as for NFC apply, with each check
    // guarded by the mark of its source column.
    QVERIFY(columns[3] == columns[0].normalized(QString::NormalizationForm_KC));
    if (composesWrongly(1))
        QEXPECT_FAIL(uncomposed->tag, uncomposedReason, Continue);
    QVERIFY(columns[3] == columns[1].normalized(QString::NormalizationForm_KC));
    if (composesWrongly(2))
        QEXPECT_FAIL(uncomposed->tag, uncomposedReason, Continue);
    QVERIFY(columns[3] == columns[2].normalized(QString::NormalizationForm_KC));
    if (composesWrongly(3))
        QEXPECT_FAIL(uncomposed->tag, uncomposedReason, Continue);
    QVERIFY(columns[3] == columns[3].normalized(QString::NormalizationForm_KC));
    if (composesWrongly(4))
        QEXPECT_FAIL(uncomposed->tag, uncomposedReason, Continue);
    QVERIFY(columns[3] == columns[4].normalized(QString::NormalizationForm_KC));

    // Compatibility decomposition of all five columns must give column 4, again with no expected
    // failures.
    QVERIFY(columns[4] == columns[0].normalized(QString::NormalizationForm_KD));
    QVERIFY(columns[4] == columns[1].normalized(QString::NormalizationForm_KD));
    QVERIFY(columns[4] == columns[2].normalized(QString::NormalizationForm_KD));
    QVERIFY(columns[4] == columns[3].normalized(QString::NormalizationForm_KD));
    QVERIFY(columns[4] == columns[4].normalized(QString::NormalizationForm_KD));
}

void StrictCharSuite::normalization_manual()
{
    {
        // A starter between the letter and the grave accent blocks their
        // composition, whether or not the Unicode version knows the starter.
        QString decomposed;
        decomposed += QChar(0x41);
        decomposed += QChar(0x221);
        decomposed += QChar(0x300);
        // The third argument fixes the Unicode version used for normalization. At Unicode_3_2 the
        // code point 0x221 is not yet assigned, since unicodeVersion reports it as 4.0, yet it
        // must still block the composition.
        QVERIFY(decomposed.normalized(QString::NormalizationForm_C, QChar::Unicode_3_2) == decomposed);

        // Only the middle character changes, so the same letter and accent are tested around a
        // different starter, this time with the current version.
        decomposed[1] = QChar(0x037F);
        QVERIFY(decomposed.normalized(QString::NormalizationForm_C) == decomposed);
    }
    {
        QString composed;
        composed += QChar(0xC0);
        QString decomposed;
        decomposed += QChar(0x41);
        decomposed += QChar(0x300);

        // A composed letter decomposes to base plus mark in both D and KD, and both C and KC
        // compose it back to the single code point.
        QVERIFY(composed.normalized(QString::NormalizationForm_D) == decomposed);
        QVERIFY(composed.normalized(QString::NormalizationForm_C) == composed);
        QVERIFY(composed.normalized(QString::NormalizationForm_KD) == decomposed);
        QVERIFY(composed.normalized(QString::NormalizationForm_KC) == composed);
    }
    {
        // The no-break space has only a compatibility decomposition.
        QString composed;
        composed += QChar(0xA0);
        QString decomposed;
        decomposed += QChar(0x20);

        // Canonical forms leave 0xA0 alone, while the compatibility forms replace it with a plain
        // space.
        QVERIFY(composed.normalized(QString::NormalizationForm_D) == composed);
        QVERIFY(composed.normalized(QString::NormalizationForm_C) == composed);
        QVERIFY(composed.normalized(QString::NormalizationForm_KD) == decomposed);
        QVERIFY(composed.normalized(QString::NormalizationForm_KC) == decomposed);
    }
    {
        QString composed;
        composed += QChar(0x61);
        composed += QChar(0xF2);
        QString decomposed;
        decomposed += QChar(0x61);
        decomposed += QChar(0x6F);
        decomposed += QChar(0x300);

        QVERIFY(decomposed.normalized(QString::NormalizationForm_D) == decomposed);
        // Composition works across a preceding unrelated letter: only 0x6F and 0x300 combine, so
        // 0x61 stays as it is and the result is two units long.
        QVERIFY(decomposed.normalized(QString::NormalizationForm_C) == composed);
        QVERIFY(decomposed.normalized(QString::NormalizationForm_KD) == decomposed);
        QVERIFY(decomposed.normalized(QString::NormalizationForm_KC) == composed);
    }
    {
        // A Hangul LV syllable followed by a trailing jamo.
        QString composed;
        // Worked example: 0xC154 − 0xAC00 = 5460. 5460 / 588 = 9 remainder 168, giving 0x1109. 168
        // / 28 = 6 remainder 0, giving 0x1167 with no trailing jamo. 0x11F0 cannot join the
        // syllable, so the composed form stays two units.
        composed += QChar(0xC154);
        composed += QChar(0x11F0);
        QString decomposed;
        decomposed += QChar(0x1109);
        decomposed += QChar(0x1167);
        decomposed += QChar(0x11F0);

        QVERIFY(composed.normalized(QString::NormalizationForm_D) == decomposed);
        QVERIFY(composed.normalized(QString::NormalizationForm_C) == composed);
        QVERIFY(composed.normalized(QString::NormalizationForm_KD) == decomposed);
        QVERIFY(composed.normalized(QString::NormalizationForm_KC) == composed);

        QVERIFY(decomposed.normalized(QString::NormalizationForm_D) == decomposed);
        QVERIFY(decomposed.normalized(QString::NormalizationForm_C) == composed);
        QVERIFY(decomposed.normalized(QString::NormalizationForm_KD) == decomposed);
        QVERIFY(decomposed.normalized(QString::NormalizationForm_KC) == composed);
    }
    // 0x11A7 and 0x11C3 lie outside the trailing jamo that compose with an LV syllable.
    {
        // Worked example: 0xAE30 − 0xAC00 = 560, which is below 588, so the leading jamo is
        // 0x1100. 560 / 28 = 20 remainder 0, giving vowel 0x1175, so the syllable is LV. The
        // following 0x11A7 must stay separate.
        static const QChar composedData[] = {QChar(0xAE30), QChar(0x11A7)};
        static const QChar decomposedData[] = {QChar(0x1100), QChar(0x1175), QChar(0x11A7)};
        // The (pointer, size) constructor copies exactly the given number of QChars from the
        // static arrays.
        const QString composed(composedData, 2);
        const QString decomposed(decomposedData, 3);

        // QCOMPARE rather than QVERIFY, so a failure prints both strings.
        QCOMPARE(decomposed.normalized(QString::NormalizationForm_C), composed);
    }
    {
        static const QChar composedData[] = {QChar(0xAE30), QChar(0x11C3)};
        static const QChar decomposedData[] = {QChar(0x1100), QChar(0x1175), QChar(0x11C3)};
        const QString composed(composedData, 2);
        const QString decomposed(decomposedData, 3);

        QCOMPARE(decomposed.normalized(QString::NormalizationForm_C), composed);
    }
}

void StrictCharSuite::normalizationCorrections()
{
    // Decompositions corrected after the characters were assigned (0xF951 in
    // Unicode 3.2, 0x2F868 in 4.0): an earlier version keeps the old mapping.
    QString s;
    // The first step checks one BMP code point, whose canonical decomposition under the current
    // data and under Unicode 3.1 gives different single characters.
    s += QChar(0xF951);
    {
        const QString n = s.normalized(QString::NormalizationForm_D);
        QString res;
        res += QChar(0x964B);
        QCOMPARE(n, res);
    }
    {
        // Passing Unicode_3_1 makes the normalization use the mapping from before the correction,
        // so it yields 0x96FB instead of 0x964B.
        const QString n = s.normalized(QString::NormalizationForm_D, QChar::Unicode_3_1);
        QString res;
        res += QChar(0x96FB);
        QCOMPARE(n, res);
    }

    s.clear();
    // This is the surrogate pair of 0x2F868. 0x2F868 − 0x10000 = 0x1F868; 0x1F868 >> 10 = 0x7E,
    // giving 0xD87E, and its low ten bits 0x068 give 0xDC68.
    s += QChar(0xD87E);
    s += QChar(0xDC68);
    {
        const QString n = s.normalized(QString::NormalizationForm_C);
        QString res;
        res += QChar(0x36FC);
        QCOMPARE(n, res);
    }
    {
        // Under 3.1 and under 3.2 the old mapping stays, and it leaves the BMP. 0xD844 0xDF6A
        // encodes (0x44 << 10) + 0x36A + 0x10000 = 0x2136A.
        const QString n = s.normalized(QString::NormalizationForm_C, QChar::Unicode_3_1);
        QString res;
        res += QChar(0xD844);
        res += QChar(0xDF6A);
        QCOMPARE(n, res);
    }
    {
        const QString n = s.normalized(QString::NormalizationForm_C, QChar::Unicode_3_2);
        QString res;
        res += QChar(0xD844);
        res += QChar(0xDF6A);
        QCOMPARE(n, res);
    }
}

void StrictCharSuite::unicodeVersion()
{
    // Each version is checked with the member and the static form on the same characters. Code
    // points above 0xFFFF go only through the static form.
    QVERIFY(QChar(u'a').unicodeVersion() == QChar::Unicode_1_1);
    QVERIFY(QChar(u'0').unicodeVersion() == QChar::Unicode_1_1);
    QVERIFY(QChar(0x627).unicodeVersion() == QChar::Unicode_1_1);
    QVERIFY(QChar(0x5d0).unicodeVersion() == QChar::Unicode_1_1);
    QVERIFY(QChar::unicodeVersion('a') == QChar::Unicode_1_1);
    QVERIFY(QChar::unicodeVersion('0') == QChar::Unicode_1_1);
    QVERIFY(QChar::unicodeVersion(0x627) == QChar::Unicode_1_1);
    QVERIFY(QChar::unicodeVersion(0x5d0) == QChar::Unicode_1_1);
    QVERIFY(QChar(0x0591).unicodeVersion() == QChar::Unicode_2_0);
    QVERIFY(QChar::unicodeVersion(0x0591) == QChar::Unicode_2_0);
    QVERIFY(QChar(0x20AC).unicodeVersion() == QChar::Unicode_2_1_2);
    QVERIFY(QChar::unicodeVersion(0x20AC) == QChar::Unicode_2_1_2);
    QVERIFY(QChar(0xfffc).unicodeVersion() == QChar::Unicode_2_1_2);
    QVERIFY(QChar::unicodeVersion(0xfffc) == QChar::Unicode_2_1_2);
    QVERIFY(QChar(0x01f6).unicodeVersion() == QChar::Unicode_3_0);
    QVERIFY(QChar::unicodeVersion(0x01f6) == QChar::Unicode_3_0);
    QVERIFY(QChar(0x03F4).unicodeVersion() == QChar::Unicode_3_1);
    QVERIFY(QChar::unicodeVersion(0x03F4) == QChar::Unicode_3_1);
    QVERIFY(QChar::unicodeVersion(0x10300) == QChar::Unicode_3_1);
    QVERIFY(QChar(0x0220).unicodeVersion() == QChar::Unicode_3_2);
    QVERIFY(QChar::unicodeVersion(0x0220) == QChar::Unicode_3_2);
    QVERIFY(QChar::unicodeVersion(0xFF5F) == QChar::Unicode_3_2);
    QVERIFY(QChar(0x0221).unicodeVersion() == QChar::Unicode_4_0);
    QVERIFY(QChar::unicodeVersion(0x0221) == QChar::Unicode_4_0);
    QVERIFY(QChar::unicodeVersion(0x10000) == QChar::Unicode_4_0);
    QVERIFY(QChar(0x0237).unicodeVersion() == QChar::Unicode_4_1);
    QVERIFY(QChar::unicodeVersion(0x0237) == QChar::Unicode_4_1);
    QVERIFY(QChar::unicodeVersion(0x10140) == QChar::Unicode_4_1);
    QVERIFY(QChar(0x0242).unicodeVersion() == QChar::Unicode_5_0);
    QVERIFY(QChar::unicodeVersion(0x0242) == QChar::Unicode_5_0);
    QVERIFY(QChar::unicodeVersion(0x12000) == QChar::Unicode_5_0);
    QVERIFY(QChar(0x0370).unicodeVersion() == QChar::Unicode_5_1);
    QVERIFY(QChar::unicodeVersion(0x0370) == QChar::Unicode_5_1);
    QVERIFY(QChar::unicodeVersion(0x1f093) == QChar::Unicode_5_1);
    QVERIFY(QChar(0x0524).unicodeVersion() == QChar::Unicode_5_2);
    QVERIFY(QChar::unicodeVersion(0x0524) == QChar::Unicode_5_2);
    QVERIFY(QChar::unicodeVersion(0x2b734) == QChar::Unicode_5_2);
    QVERIFY(QChar(0x26ce).unicodeVersion() == QChar::Unicode_6_0);
    QVERIFY(QChar::unicodeVersion(0x26ce) == QChar::Unicode_6_0);
    QVERIFY(QChar::unicodeVersion(0x1f618) == QChar::Unicode_6_0);
    QVERIFY(QChar(0xa69f).unicodeVersion() == QChar::Unicode_6_1);
    QVERIFY(QChar::unicodeVersion(0xa69f) == QChar::Unicode_6_1);
    QVERIFY(QChar::unicodeVersion(0x1f600) == QChar::Unicode_6_1);
    QVERIFY(QChar(0x20ba).unicodeVersion() == QChar::Unicode_6_2);
    QVERIFY(QChar::unicodeVersion(0x20ba) == QChar::Unicode_6_2);
    QVERIFY(QChar(0x061c).unicodeVersion() == QChar::Unicode_6_3);
    QVERIFY(QChar::unicodeVersion(0x061c) == QChar::Unicode_6_3);
    QVERIFY(QChar(0x20bd).unicodeVersion() == QChar::Unicode_7_0);
    QVERIFY(QChar::unicodeVersion(0x20bd) == QChar::Unicode_7_0);
    QVERIFY(QChar::unicodeVersion(0x16b00) == QChar::Unicode_7_0);
    QVERIFY(QChar(0x08b3).unicodeVersion() == QChar::Unicode_8_0);
    QVERIFY(QChar::unicodeVersion(0x08b3) == QChar::Unicode_8_0);
    QVERIFY(QChar::unicodeVersion(0x108e0) == QChar::Unicode_8_0);
    // An unassigned BMP code point reports Unicode_Unassigned, as does 0x110000, which lies past
    // the valid range.
    QVERIFY(QChar(0x09ff).unicodeVersion() == QChar::Unicode_Unassigned);
    QVERIFY(QChar::unicodeVersion(0x09ff) == QChar::Unicode_Unassigned);
    QVERIFY(QChar::unicodeVersion(0x110000) == QChar::Unicode_Unassigned);
}

// The APPLESS variant creates no application object before running the slots; the QObject and
// Q_OBJECT machinery still needs the moc include that follows.
QTEST_APPLESS_MAIN(StrictCharSuite)

#include "CodeUnitSuite.moc"
