// What duvev reads out of source files: the meta-object macros and include
// directives of small source texts, and the files those includes lead to.
#include "dependencies.h"
#include "scanners.h"
#include "writefile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

using namespace Qt::StringLiterals;

namespace {

// "name" for a quoted include, "<name>" for a system one.
QStringList includeNames(const SourceScan &scan)
{
    QStringList names;
    for (const IncludeDirective &include : scan.includes)
        names << (include.system ? u'<' + include.name + u'>' : include.name);
    return names;
}

} // namespace

// Tests come in two groups. scan feeds literal source bytes to scanSource and checks the
// meta-object flag and the include list in order. dependencies writes a small file tree into a
// temporary directory and checks which files DependencyScanner resolves for one file in it.
class SourceScannerTest : public QObject
{
    Q_OBJECT

private slots:
    void scan_data();
    void scan();
    void dependencies_data();
    void dependencies();

private:
    // These helpers only append rows to the table scan_data has opened, so they are called from
    // scan_data alone and after its addColumn calls.
    void addMacroRows();
    void addIncludeRows();
    void addRawStringRows();
};

void SourceScannerTest::scan_data()
{
    // Every row streams its values as text, hasMacro, includes, in this column order.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("hasMacro");
    QTest::addColumn<QStringList>("includes");

    addMacroRows();
    addIncludeRows();
    addRawStringRows();
}

// ---- Where the meta-object macros count ----
void SourceScannerTest::addMacroRows()
{
    // Shared empty include list for the rows that test only the macro flag.
    const QStringList none;
    QTest::newRow("object-macro") << "class A : public QObject\n{\n    Q_OBJECT\n};\n"_ba << true
                                  << none;
    QTest::newRow("gadget") << "struct G { Q_GADGET };"_ba << true << none;
    QTest::newRow("gadget-export") << "struct G { Q_GADGET_EXPORT(X) };"_ba << true << none;
    QTest::newRow("namespace") << "namespace N { Q_NAMESPACE }"_ba << true << none;
    QTest::newRow("namespace-export") << "namespace N { Q_NAMESPACE_EXPORT(X) }"_ba << true << none;
    QTest::newRow("no-macro") << "class A { int x; };"_ba << false << none;
    // Each token contains a macro name only as part of a longer identifier, so a match must be a
    // whole word.
    QTest::newRow("longer-name") << "MY_Q_OBJECT Q_OBJECTS Q_OBJECT_X"_ba << false << none;
    QTest::newRow("line-comment") << "// Q_OBJECT\nclass A {};"_ba << false << none;
    QTest::newRow("block-comment") << "/* one\n Q_OBJECT\n */ class A {};"_ba << false << none;
    QTest::newRow("after-block-comment") << "/* c */ Q_OBJECT"_ba << true << none;
    // The backslash-newline pulls the next line into the // comment, so the macro on it is hidden.
    QTest::newRow("line-comment-continued")
            << "// a comment \\\nQ_OBJECT\n"_ba << false << none;
    // Line joins are undone before the macro is looked for, with both LF and CRLF endings.
    QTest::newRow("macro-joined-over-lines") << "Q_OB\\\nJECT\n"_ba << true << none;
    QTest::newRow("macro-joined-crlf") << "Q_OB\\\r\nJECT\r\n"_ba << true << none;
    QTest::newRow("string") << "const char *s = \"Q_OBJECT\";"_ba << false << none;
    QTest::newRow("string-with-escaped-quote")
            << "const char *s = \"a \\\" Q_OBJECT\";"_ba << false << none;
    QTest::newRow("comment-opener-in-string")
            << "const char *s = \"/*\";\nQ_OBJECT\n// */"_ba << true << none;
    // Inside single quotes a double quote opens no string; otherwise the macro would be swallowed
    // up to the next quote.
    QTest::newRow("quote-in-char-literal")
            << "char c = '\"'; Q_OBJECT const char *s = \"\";"_ba << true << none;
    QTest::newRow("escaped-quote-in-char-literal")
            << "char c = '\\''; Q_OBJECT char d = 'x';"_ba << true << none;
    // The apostrophe in 1'000 is a digit separator; read as a character literal it would run to
    // 'x' and hide the macro.
    QTest::newRow("digit-separator") << "int n = 1'000;\nQ_OBJECT\nchar c = 'x';"_ba << true << none;
    // A macro inside a #define line does not count, but the line after a directive is ordinary
    // code again.
    QTest::newRow("in-define") << "#define WRAP Q_OBJECT\n"_ba << false << none;
    QTest::newRow("after-define") << "#define WRAP 1\nQ_OBJECT\n"_ba << true << none;
    // A string left open ends at the newline, so the macro on the next line still counts.
    QTest::newRow("unterminated-string-ends-at-line")
            << "const char *s = \"open\nQ_OBJECT\n"_ba << true << none;
}

// ---- How include directives are written ----
void SourceScannerTest::addIncludeRows()
{
    QTest::newRow("quoted-and-system")
            << "#include \"a.h\"\n#include <b/c.h>\n"_ba << false
            << QStringList{ u"a.h"_s, u"<b/c.h>"_s };
    // Spaces and tabs may surround the hash and the keyword, and none is needed before the name.
    QTest::newRow("odd-spacing") << "  #   include    \"a.h\"\n\t#\tinclude\t<b.h>\n#include<c.h>\n"_ba
                                 << false << QStringList{ u"a.h"_s, u"<b.h>"_s, u"<c.h>"_s };
    QTest::newRow("comments-around-include")
            << "# /* x */ include /* y */ \"a.h\" // z\n/* w */ #include \"b.h\"\n"_ba << false
            << QStringList{ u"a.h"_s, u"b.h"_s };
    // A line join may split the directive anywhere, even inside the keyword.
    QTest::newRow("directive-joined-over-lines")
            << "#\\\ninclude \\\n\"a.h\"\n#inc\\\nlude \"b.h\"\n"_ba << false
            << QStringList{ u"a.h"_s, u"b.h"_s };
    // A hash only opens a directive at the start of a line, allowing for whitespace and comments
    // before it.
    QTest::newRow("hash-not-at-line-start") << "int x; #include \"a.h\"\n"_ba << false
                                            << QStringList();
    QTest::newRow("commented-out")
            << "// #include \"a.h\"\n/*\n#include \"b.h\"\n*/\n"_ba << false << QStringList();
    QTest::newRow("continued-comment-hides-next-line")
            << "// a comment \\\n#include \"a.h\"\n"_ba << false << QStringList();
    QTest::newRow("in-string") << "const char *s = \"\\n#include \\\"a.h\\\"\";\n"_ba << false
                               << QStringList();
    // Names given by a macro, left unclosed or empty yield no include at all.
    QTest::newRow("macro-or-unterminated-name")
            << "#include HEADER\n#include \"open\n#include <open\n#include \"\"\n"_ba << false
            << QStringList();
    QTest::newRow("other-directives") << "#define include \"a.h\"\n#pragma once\n"_ba << false
                                      << QStringList();
    // An include of a .moc file is listed like any other, alongside the macro flag.
    QTest::newRow("own-moc-file") << "Q_OBJECT\n#include \"x.moc\"\n"_ba << true
                                  << QStringList{ u"x.moc"_s };
}

// ---- Raw strings: nothing inside them counts ----
void SourceScannerTest::addRawStringRows()
{
    QTest::newRow("raw-macro") << "auto s = R\"(Q_OBJECT)\";"_ba << false << QStringList();
    QTest::newRow("raw-directive") << "auto s = R\"(\n#include \"a.h\"\n)\";\n"_ba << false
                                   << QStringList();
    QTest::newRow("raw-quote-then-comment-opener")
            << "auto s = R\"(\" /*)\";\nQ_OBJECT\n#include \"a.h\"\n// */"_ba << true
            << QStringList{ u"a.h"_s };
    // With delimiter xy only )xy" closes the string: )" and )x" inside do not, so the Q_OBJECT
    // within is hidden while the Q_GADGET after it counts.
    QTest::newRow("raw-custom-delimiter")
            << "auto s = R\"xy(a )\" /* Q_OBJECT )x\" )xy\";\nQ_GADGET\n"_ba << true
            << QStringList();
    QTest::newRow("raw-backslash-before-quote")
            << "auto s = R\"(C:\\)\"; auto t = \"/*\";\nQ_OBJECT\n// */"_ba << true << QStringList();
    QTest::newRow("raw-with-prefixes")
            << "auto a = u8R\"(\")\"; auto b = uR\"(\")\"; auto c = UR\"(\")\"; auto d = LR\"(\")\";\n"
               "Q_OBJECT\n"_ba
            << true << QStringList();
    // One row each: read as an ordinary string, the lone quote inside would
    // hide the macro after it.
    for (const char *prefix : { "R", "u8R", "uR", "UR", "LR" }) {
        // addRow builds the row name from the prefix, for example raw-prefix-u8R.
        QTest::addRow("raw-prefix-%s", prefix)
                << QByteArray("auto s = ") + prefix + "\"( \" )\"; Q_OBJECT\n" << true
                << QStringList();
    }
    QTest::newRow("raw-keeps-joined-lines")
            << "auto s = R\"(\\\n)\"; Q_OBJECT"_ba << true << QStringList();
    // An unterminated raw string runs to the end of the text, hiding both the macro and the
    // include.
    QTest::newRow("raw-unterminated") << "auto s = R\"x(Q_OBJECT\n#include \"a.h\"\n"_ba << false
                                      << QStringList();
    // An identifier that merely ends in R, and a delimiter too long for a raw
    // string: ordinary strings follow.
    QTest::newRow("not-a-raw-prefix")
            << "auto s = FOOR\"(\"; Q_OBJECT"_ba << true << QStringList();
    // The delimiter is 17 characters, one more than a raw string allows, so the quote opens an
    // ordinary string closed by the next quote, and the macro counts.
    QTest::newRow("delimiter-too-long")
            << "auto s = R\"aaaaaaaaaaaaaaaaa(\"; Q_OBJECT"_ba << true << QStringList();
}

// includeNames keeps the scanner's order and wraps system names in angle brackets, so order and
// include kind are both compared.
void SourceScannerTest::scan()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, hasMacro);
    QFETCH(QStringList, includes);

    const SourceScan found = scanSource(text);
    QCOMPARE(found.hasMetaObjectMacro, hasMacro);
    QCOMPARE(includeNames(found), includes);
}

// File and expected paths are relative to the temporary root; expected lists the dependencies in
// the order the scanner returns them.
void SourceScannerTest::dependencies_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("expected");

    // The tree every row reads; see dependencies().
    QTest::newRow("quoted-beside-then-path")
            << u"src/main.cpp"_s
            << QStringList{ u"src/local.h"_s, u"inc/shared.h"_s, u"inc/local.h"_s };
    // A system include skips the source's own directory, so src/local.h is passed over and only
    // inc/local.h on the include path is found.
    QTest::newRow("system-only-along-path") << u"src/system.cpp"_s << QStringList{ u"inc/local.h"_s };
    // a.h and b.h include each other; each is listed once and the walk still ends.
    QTest::newRow("through-headers-without-cycles")
            << u"src/chain.cpp"_s << QStringList{ u"inc/a.h"_s, u"inc/b.h"_s };
    // Generated files are matched by file name alone, so "sub/qrc_x.cpp" resolves to the
    // registered build/qrc_x.cpp.
    QTest::newRow("generated-by-name")
            << u"src/moc_user.cpp"_s << QStringList{ u"build/moc_user.moc"_s, u"build/qrc_x.cpp"_s };
    // qobject.h lies under the directory in the scanner's second list and is not reported, and
    // missing.h exists nowhere, so it is dropped without error.
    QTest::newRow("skipped-and-missing") << u"src/framework.cpp"_s << QStringList();
    // A file that does not exist gives an empty list rather than a failure.
    QTest::newRow("unreadable-file") << u"src/absent.cpp"_s << QStringList();
}

void SourceScannerTest::dependencies()
{
    QFETCH(QString, file);
    QFETCH(QStringList, expected);

    // Each row writes the whole tree afresh in its own directory, which is removed when dir goes
    // out of scope.
    QTemporaryDir dir;
    QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
    // The trailing slash lets the relative paths below be appended directly.
    const QString root = dir.path() + u'/';
    const QList<std::pair<QString, QByteArray>> tree = {
        { u"src/main.cpp"_s, "#include \"local.h\"\n#include \"shared.h\"\n#include \"nowhere.h\"\n" },
        { u"src/local.h"_s, "" },
        { u"inc/local.h"_s, "" },
        { u"inc/shared.h"_s, "#include \"local.h\"\n" },    // its own directory first: inc/local.h
        { u"src/system.cpp"_s, "#include <local.h>\n" },
        { u"src/chain.cpp"_s, "#include <a.h>\n" },
        { u"inc/a.h"_s, "#include \"b.h\"\n" },
        { u"inc/b.h"_s, "#include \"a.h\"\n" },
        { u"src/moc_user.cpp"_s, "#include <moc_user.moc>\n#include \"sub/qrc_x.cpp\"\n" },
        { u"src/framework.cpp"_s, "#include <QtCore/qobject.h>\n#include \"missing.h\"\n" },
        { u"framework/QtCore/qobject.h"_s, "#include \"inc/a.h\"\n" },
    };
    for (const auto &[path, contents] : tree)
        QVERIFY2(writeFile(root + path, contents), qPrintable(path));

    // The first list is the include path, searched in order with inc before framework; headers
    // under the second list are left out of the result.
    DependencyScanner scanner({ root + u"inc"_s, root + u"framework"_s }, { root + u"framework"_s });
    // Generated files do not exist on disk, so they are registered by name before any scan.
    scanner.addGenerated(u"moc_user.moc"_s, root + u"build/moc_user.moc"_s);
    scanner.addGenerated(u"qrc_x.cpp"_s, root + u"build/qrc_x.cpp"_s);
    QStringList found;
    // Paths are made relative to root so the comparison does not depend on where the temporary
    // directory was created.
    for (const QString &path : scanner.dependencies(root + file))
        found << QDir(root).relativeFilePath(path);
    // A file never depends on itself, even through a cycle.
    QCOMPARE(found, expected);
}

QTEST_GUILESS_MAIN(SourceScannerTest)

#include "SourceScannerTest.moc"
