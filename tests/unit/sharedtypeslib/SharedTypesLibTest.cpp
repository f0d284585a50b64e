// Loads SharedTypesLib at run time, as the framework's meta-type test does,
// and checks the handles it hands out against the ones made here, then checks
// that the library exports its five functions and nothing else.
#include "elfsymbols.h"

#include <QtCore/QCollator>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QLibrary>
#include <QtCore/QMetaType>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

#include <dlfcn.h>

using namespace Qt::StringLiterals;

namespace {

using MetaTypeFunction = QMetaType (*)();

// Path baked in at build time; the same file is loaded as a library in initTestCase and read as
// raw bytes in exportsOnlyItsFunctions.
const QString libraryPath = QStringLiteral(SHAREDTYPESLIB_PATH);

// Pairs each mangled export name with its demangled form: the symbol is what initTestCase
// resolves, and the signature is what exportsOnlyItsFunctions expects after demangling.
struct Export
{
    const char *symbol;
    const char *signature;
};

// Adding or removing a library function needs a matching entry here, or both the resolution check
// and the export list comparison fail.
constexpr Export exports[] = {
    {"_ZN4Lib113metatype_voidEv", "Lib1::metatype_void()"},
    {"_ZN4Lib112metatype_intEv", "Lib1::metatype_int()"},
    {"_ZN4Lib116metatype_QStringEv", "Lib1::metatype_QString()"},
    {"_ZN4Lib118metatype_QCollatorEv", "Lib1::metatype_QCollator()"},
    {"_ZN4Lib114metatype_div_tEv", "Lib1::metatype_div_t()"},
};

// Maps an exported name to readable form so it can be compared with the signatures in exports.
QByteArray demangled(const QByteArray &symbol)
{
    int status = 0;
    // __cxa_demangle allocates the result with malloc, so the unique_ptr frees it with std::free
    // on every return path.
    std::unique_ptr<char, decltype(&std::free)> text(
            abi::__cxa_demangle(symbol.constData(), nullptr, nullptr, &status), &std::free);
    // A nonzero status, as for a plain C name that is not mangled, returns the input unchanged, so
    // such names still reach the comparison as they are.
    return status == 0 ? QByteArray(text.get()) : symbol;
}

// The start of the loaded file (program or library) whose image holds the address.
const void *imageBase(const void *address)
{
    Dl_info info;
    return dladdr(address, &info) ? info.dli_fbase : nullptr;
}

// The record's own id field: zero until the registry assigns one.
int recordedId(QMetaType type)
{
    // Reads the field straight from the record, so unlike QMetaType::id() it never registers the
    // type; ownRecords relies on this to see 0 before id() and the assigned value after.
    return type.iface()->typeId.loadRelaxed();
}

}

// initTestCase must succeed first: every other slot relies on m_functions and m_libraryBase, which
// it fills.
class SharedTypesLibTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void voidHandle();
    void frameworkRecords_data();
    void frameworkRecords();
    void ownRecords_data();
    void ownRecords();
    void collatorOperations();
    void divTOperations();
    void exportsOnlyItsFunctions();

private:
    // Returns an invalid QMetaType for an unresolved symbol, so the tests fail at isValid()
    // instead of calling a null pointer.
    QMetaType handle(const char *symbol) const;

    QLibrary m_library;
    const void *m_libraryBase = nullptr;
    QHash<QByteArray, MetaTypeFunction> m_functions;
};

void SharedTypesLibTest::initTestCase()
{
    m_library.setFileName(libraryPath);
    // A failed QVERIFY in initTestCase stops the whole run, so a missing library shows up as one
    // load error.
    QVERIFY2(m_library.load(), qPrintable(m_library.errorString()));
    for (const Export &entry : exports) {
        const auto function = reinterpret_cast<MetaTypeFunction>(m_library.resolve(entry.symbol));
        QVERIFY2(function, entry.signature);
        m_functions.insert(entry.symbol, function);
    }
    // Every resolved function lies in the library's image, so the first hash entry, whichever it
    // is, gives its base. The hash holds five entries, because every resolve above was verified.
    m_libraryBase = imageBase(reinterpret_cast<const void *>(m_functions.cbegin().value()));
    QVERIFY(m_libraryBase);
}

QMetaType SharedTypesLibTest::handle(const char *symbol) const
{
    const MetaTypeFunction function = m_functions.value(symbol);
    return function ? function() : QMetaType();
}

void SharedTypesLibTest::voidHandle()
{
    const QMetaType type = handle("_ZN4Lib113metatype_voidEv");
    QVERIFY(type.isValid());
    // The library's own copy of the record already carries the fixed id.
    QVERIFY(type.iface() != QMetaType::fromType<void>().iface());
    // The record's address falls inside the library's image, not the test program's.
    QCOMPARE(imageBase(type.iface()), m_libraryBase);
    QCOMPARE(recordedId(type), int(QMetaType::Void));
    QCOMPARE(type.id(), 43);
    QCOMPARE(type.name(), "void");
    QCOMPARE(type.sizeOf(), 0);
    QCOMPARE(type.alignOf(), 0);
    // Equality holds even though the two iface pointers differ.
    QCOMPARE(type, QMetaType::fromType<void>());
}

void SharedTypesLibTest::frameworkRecords_data()
{
    QTest::addColumn<QByteArray>("symbol");
    QTest::addColumn<QMetaType>("local");

    QTest::newRow("int") << "_ZN4Lib112metatype_intEv"_ba << QMetaType::fromType<int>();
    QTest::newRow("QString") << "_ZN4Lib116metatype_QStringEv"_ba << QMetaType::fromType<QString>();
}

// Built-in types share the core module's record, so both sides hold the very
// same pointer.
void SharedTypesLibTest::frameworkRecords()
{
    QFETCH(QByteArray, symbol);
    QFETCH(QMetaType, local);

    const QMetaType type = handle(symbol.constData());
    QVERIFY(type.isValid());
    // The pointers are identical, not just equal in content.
    QCOMPARE(type.iface(), local.iface());
    QCOMPARE(type.id(), local.id());
    QCOMPARE(type.name(), local.name());
}

void SharedTypesLibTest::ownRecords_data()
{
    QTest::addColumn<QByteArray>("symbol");
    QTest::addColumn<QMetaType>("local");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<qsizetype>("alignment");

    // The size and alignment columns are compared with sizeOf() and alignOf() of the library's
    // record.
    QTest::newRow("QCollator") << "_ZN4Lib118metatype_QCollatorEv"_ba
                               << QMetaType::fromType<QCollator>() << "QCollator"_ba
                               << qsizetype(8) << qsizetype(8);
    QTest::newRow("div_t") << "_ZN4Lib114metatype_div_tEv"_ba << QMetaType::fromType<div_t>()
                           << "div_t"_ba << qsizetype(8) << qsizetype(4);
}

// These records are instantiated inside the library, apart from the ones made
// here; they get an id only when one is first asked for.
void SharedTypesLibTest::ownRecords()
{
    QFETCH(QByteArray, symbol);
    QFETCH(QMetaType, local);
    QFETCH(QByteArray, name);
    QFETCH(qsizetype, size);
    QFETCH(qsizetype, alignment);

    const QMetaType type = handle(symbol.constData());
    QVERIFY(type.isValid());
    // The library and the test each instantiate their own record for the same type.
    QVERIFY(type.iface() != local.iface());
    QCOMPARE(imageBase(type.iface()), m_libraryBase);
    QCOMPARE(recordedId(type), 0);
    QCOMPARE(type.name(), name);
    QCOMPARE(type.sizeOf(), size);
    QCOMPARE(type.alignOf(), alignment);

    // Asking for the id registers the type if needed and writes the id back into this record.
    const int id = type.id();
    QCOMPARE_GE(id, int(QMetaType::User));
    QCOMPARE(recordedId(type), id);
    // The registry knows the type by name, whichever module registered it.
    QCOMPARE(local.id(), id);
    // A lookup by name reaches the same registry entry.
    QCOMPARE(QMetaType::fromName(name).id(), id);
}

void SharedTypesLibTest::collatorOperations()
{
    const QMetaType type = handle("_ZN4Lib118metatype_QCollatorEv");
    QVERIFY(type.isValid());
    const QCollator original(QLocale(QLocale::German, QLocale::Germany));
    // Passing &original makes create copy-construct through the library's record; the copy is
    // heap-allocated, so destroy must free it.
    void *copy = type.create(&original);
    QVERIFY(copy);
    // A matching locale shows the copy was really made from original, not default-constructed.
    QCOMPARE(static_cast<QCollator *>(copy)->locale(), original.locale());
    type.destroy(copy);
}

void SharedTypesLibTest::divTOperations()
{
    const QMetaType type = handle("_ZN4Lib114metatype_div_tEv");
    QVERIFY(type.isValid());
    // A plain C record: default construction zero-fills, copying is bytewise.
    QVERIFY(type.iface()->defaultCtr);
    QVERIFY(!type.iface()->copyCtr);
    QVERIFY(!type.iface()->moveCtr);
    QVERIFY(!type.iface()->dtor);

    // Both fields start at -1 so the zero checks prove construct wrote them.
    div_t value;
    value.quot = -1;
    value.rem = -1;
    // construct builds in place in the given storage and returns that same address.
    QCOMPARE(type.construct(&value), &value);
    QCOMPARE(value.quot, 0);
    QCOMPARE(value.rem, 0);
}

void SharedTypesLibTest::exportsOnlyItsFunctions()
{
    // Reads the file from disk and parses it, rather than querying the loaded image.
    QFile file(libraryPath);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    const ElfExports found = readElfExports(file.readAll());
    QVERIFY2(found.error.isEmpty(), qPrintable(found.error));
    QCOMPARE(found.soname, "SharedTypesLib.so.0"_ba);

    QList<QByteArray> signatures;
    for (const QByteArray &symbol : found.symbols)
        signatures.append(demangled(symbol));
    // Both lists are sorted because the order of the symbol table and of exports need not match;
    // an extra or missing export makes the lists unequal.
    std::sort(signatures.begin(), signatures.end());
    QList<QByteArray> expected;
    for (const Export &entry : exports)
        expected.append(entry.signature);
    std::sort(expected.begin(), expected.end());
    QCOMPARE(signatures, expected);
}

QTEST_GUILESS_MAIN(SharedTypesLibTest)
#include "SharedTypesLibTest.moc"
