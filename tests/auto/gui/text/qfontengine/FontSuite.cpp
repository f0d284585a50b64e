// Font engines of three compiled-in test fonts: engine type, glyph count,
// code point to glyph mapping, glyph names and look-up by name. Every row runs
// in its own application with freshly added fonts.
#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/private/qfont_p.h>
#include <QtGui/private/qfontengine_p.h>
#include <QtTest/QTest>

#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

// Each test row gets a fresh application from init, which cleanup destroys, and the three test
// fonts are added to it for that row only.
class FontSuite : public QObject
{
    Q_OBJECT

public:
    // One row holds a glyph name and a family joined by '@', the family's total glyph count, and a
    // code point with the glyph index it should map to.
    struct Candidate
    {
        QLatin1StringView glyphAndFamily;
        quint32 expectedGlyphCount;
        char32_t ucs4;
        glyph_t expectedGlyphIndex;

        QLatin1StringView glyphName() const;
        QFontEngine *fontEngine() const;
        bool isFontAvailable() const;
    };

private slots:
    void initTestCase_data();
    void init();
    void cleanup();

    void glyphCount_data() { data(); }
    void glyphCount();
    void glyphIndex_data() { data(); }
    void glyphIndex();
    void glyphName_data() { data(); }
    void glyphName();
    void findGlyph_data() { data(); }
    void findGlyph();

private:
    void setupApplication();
    static void data();

    // Holds the "-platform" value so the pointer stored in argumentList stays valid while the
    // application lives.
    QByteArray platformArgument;
    QList<const char *> argumentList;
    std::unique_ptr<QGuiApplication> application;
    // QGuiApplication keeps a reference to argc, so the count lives in a member that outlives the
    // application.
    int argumentCount = -1;
    // Font ids from addApplicationFont, kept so cleanup removes the same fonts.
    int QtsSpecialTestFont = -1;
    int QtBidiTestFont = -1;
    int QtTestVariableFont = -1;
};

Q_DECLARE_METATYPE(FontSuite::Candidate)
Q_DECLARE_METATYPE(QFontEngine::Type)

namespace {

// For example, "A@QtsSpecialTestFont" expects code point 0x0041 to map to glyph 2 of a 6-glyph
// font, and glyph 2 to be named "A".
constexpr FontSuite::Candidate candidates[] = {
    { ".notdef@QtsSpecialTestFont"_L1, 6, 0x0000, 0 },
    { "Dotty@QtsSpecialTestFont"_L1, 6, 0xE000, 1 },
    { "A@QtsSpecialTestFont"_L1, 6, 0x0041, 2 },
    { "one@QtsSpecialTestFont"_L1, 6, 0x0031, 3 },
    { "uni200D@QtsSpecialTestFont"_L1, 6, 0x200D, 4 },
    { "uniFFFC@QtsSpecialTestFont"_L1, 6, 0xFFFC, 5 },
    { "percent@QtBidiTestFont"_L1, 150, 0x0025, 13 },
    { "u1034A@QtBidiTestFont"_L1, 150, 0x1034A, 149 },
    { "peseta@QtTestVariableFont"_L1, 235, 0x20A7, 218 },
};

}

// Returns everything before '@', e.g. "uni200D" from "uni200D@QtsSpecialTestFont". A text with no
// '@' is returned whole.
QLatin1StringView FontSuite::Candidate::glyphName() const
{
    const qsizetype at = glyphAndFamily.indexOf(u'@');
    return at < 0 ? glyphAndFamily : glyphAndFamily.first(at);
}

namespace {

// The candidate's family, without fallback to other fonts: the engine must be
// the family's own, not one merged in for missing glyphs.
QFont unmergedFont(QLatin1StringView glyphAndFamily)
{
    const qsizetype at = glyphAndFamily.indexOf(u'@');
    // A text without '@' gives a font with an empty family.
    QFont font(at < 0 ? QString() : QString(glyphAndFamily.sliced(at + 1)));
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

}

QFontEngine *FontSuite::Candidate::fontEngine() const
{
    // Returns the engine the font's private data uses for common-script text.
    return QFontPrivate::get(unmergedFont(glyphAndFamily))->engineForScript(QChar::Script_Common);
}

bool FontSuite::Candidate::isFontAvailable() const
{
    const QFont font = unmergedFont(glyphAndFamily);
    // QFontInfo reports the family actually matched. A different name means another font was
    // substituted, so the row cannot test the intended one.
    return QFontInfo(font).family() == font.family();
}

void FontSuite::initTestCase_data()
{
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QByteArray>("engine");
    QTest::addColumn<QFontEngine::Type>("engineType");

    // A single global row whose empty platform and engine add no -platform argument. The engine
    // type every row expects is FreeType.
    QTest::newRow("freetype") << QByteArray() << QByteArray() << QFontEngine::Freetype;
}

void FontSuite::data()
{
    QTest::addColumn<Candidate>("candidate");
    for (const Candidate &candidate : candidates)
        QTest::addRow("%s", candidate.glyphAndFamily.data()) << candidate;
}

void FontSuite::setupApplication()
{
    // init calls this for every row, but it builds an application only after cleanup has destroyed
    // the previous one.
    if (application)
        return;
    QFETCH_GLOBAL(QByteArray, platform);
    QFETCH_GLOBAL(QByteArray, engine);

    QList<const char *> arguments{ "FontSuite" };
    if (!platform.isEmpty()) {
        arguments.append("-platform");
        // For example, platform "offscreen" and engine "freetype" give
        // "offscreen:fontengine=freetype".
        platformArgument = platform + ":fontengine=" + engine;
        arguments.append(platformArgument.data());
    }
    argumentList = arguments;
    argumentCount = int(argumentList.size());
    application = std::make_unique<QGuiApplication>(argumentCount,
                                                    const_cast<char **>(argumentList.data()));
}

void FontSuite::init()
{
    setupApplication();

    // Each of the first two fonts must load and name exactly its expected family, or the row fails
    // before any check runs.
    QtsSpecialTestFont = QFontDatabase::addApplicationFont(QFINDTESTDATA("test.ttf"));
    QVERIFY(QtsSpecialTestFont >= 0);
    QCOMPARE(QFontDatabase::applicationFontFamilies(QtsSpecialTestFont),
             QStringList{u"QtsSpecialTestFont"_s});

    QtBidiTestFont = QFontDatabase::addApplicationFont(QFINDTESTDATA("testfont.ttf"));
    QVERIFY(QtBidiTestFont >= 0);
    QCOMPARE(QFontDatabase::applicationFontFamilies(QtBidiTestFont),
             QStringList{u"QtBidiTestFont"_s});

    // A variable font may bring its named instances as further families.
    QtTestVariableFont = QFontDatabase::addApplicationFont(QFINDTESTDATA("testfont_variable.ttf"));
    QVERIFY(QtTestVariableFont >= 0);
    QVERIFY(QFontDatabase::applicationFontFamilies(QtTestVariableFont)
            .contains(u"QtTestVariableFont"_s));
}

void FontSuite::cleanup()
{
    // Fonts are removed in reverse order of adding, while the application still exists, and the
    // application is reset afterwards.
    QFontDatabase::removeApplicationFont(QtTestVariableFont);
    QFontDatabase::removeApplicationFont(QtBidiTestFont);
    QFontDatabase::removeApplicationFont(QtsSpecialTestFont);
    application.reset();
    argumentList.clear();
}

namespace {

// Runs check on the engine of the row's candidate, once that engine is known to
// be of the global row's type.
template <typename Check>
void withRowEngine(Check check)
{
    using Candidate = FontSuite::Candidate;
    QFETCH_GLOBAL(QFontEngine::Type, engineType);
    QFETCH(Candidate, candidate);
    if (!candidate.isFontAvailable())
        QSKIP("Font is not available");
    QFontEngine *fontEngine = candidate.fontEngine();
    // The engine type is checked on every row before the test's own check runs.
    QCOMPARE(fontEngine->type(), engineType);
    check(fontEngine, candidate);
}

}

void FontSuite::glyphCount()
{
    withRowEngine([](QFontEngine *fontEngine, const Candidate &candidate) {
        QCOMPARE(fontEngine->glyphCount(), candidate.expectedGlyphCount);
    });
}

void FontSuite::glyphIndex()
{
    withRowEngine([](QFontEngine *fontEngine, const Candidate &candidate) {
        QCOMPARE(fontEngine->glyphIndex(candidate.ucs4), candidate.expectedGlyphIndex);
    });
}

void FontSuite::glyphName()
{
    withRowEngine([](QFontEngine *fontEngine, const Candidate &candidate) {
        QCOMPARE(fontEngine->glyphName(candidate.expectedGlyphIndex), candidate.glyphName());
        QCOMPARE(fontEngine->glyphName(0), ".notdef");
        // Past the last glyph there is no name.
        QCOMPARE(fontEngine->glyphName(std::numeric_limits<glyph_t>::max()), QString());
    });
}

void FontSuite::findGlyph()
{
    withRowEngine([](QFontEngine *fontEngine, const Candidate &candidate) {
        QCOMPARE(fontEngine->findGlyph(candidate.glyphName()), candidate.expectedGlyphIndex);
        // An unknown name finds the missing-glyph glyph.
        QCOMPARE(fontEngine->findGlyph("No such glyph"_L1), 0);
    });
}

// No application here: init makes one for every row.
int main(int argc, char *argv[])
{
    FontSuite tc;
    QTest::setMainSourcePath(__FILE__, QT_TESTCASE_BUILDDIR);
    return QTest::qExec(&tc, argc, argv);
}

#include "FontSuite.moc"
