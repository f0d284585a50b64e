// The meta-object compiler's compile-time data encoders: string tables, class
// infos, enumerations, properties, methods and constructors, alone, in groups and
// inside the complete meta-object data of a class.
//
// The shared checks below are plain functions: a failed check only returns from
// the function that makes it, so the slots run them with throw-on-fail switched on
// to end the whole slot instead.
#include <QtCore/QByteArrayView>
#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/qtmochelpers.h>
#include <QtTest/QTest>

#include <array>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <string_view>
#include <type_traits>

using namespace QtMocConstants;

enum E1 { AnEnumValue = 0 };
// E2::V0 and V1 encode as 0x7fffffff and 0x80000000, the words on either side of the sign
// boundary.
enum class E2 : qint32 { V0 = 0x7fffffff, V1 = std::numeric_limits<qint32>::min() };
// E3::V has low word 0x33334444 and high word 0x11112222; V2's high word 0xeeeedddd has its top
// bit set.
enum class E3 : qint64 { V = 0x1111222233334444, V2 = qint64(0xeeeeddddccccbbbcULL) };
// An empty class without any meta-object macro. Used as the class type of the arrays that have no
// methods, it still gets a meta-type slot of its own.
struct Gadget
{
};

// The checks compare encoded words with words computed from these same
// enumerators, so a changed enumerator would go unnoticed there: pin the values
// and underlying types that the encodings are meant to cover (unsigned 32 bits,
// the edges of signed 32 bits, both halves of a positive and a negative 64-bit
// value).
static_assert(std::is_unsigned_v<std::underlying_type_t<E1>>
              && sizeof(std::underlying_type_t<E1>) == 4);
static_assert(AnEnumValue == 0);
static_assert(std::is_same_v<std::underlying_type_t<E2>, qint32>);
static_assert(qint32(E2::V0) == 0x7fffffff);
static_assert(quint32(E2::V1) == 0x80000000U && qint32(E2::V1) < 0);
static_assert(std::is_same_v<std::underlying_type_t<E3>, qint64>);
static_assert(quint64(E3::V) == 0x1111222233334444ULL && qint64(E3::V) > 0);
static_assert(quint64(E3::V2) == 0xeeeeddddccccbbbcULL && qint64(E3::V2) < 0);

// Also serves as the class type of the method arrays and as the pointee of the third property's
// type.
class MetaHelperSuite : public QObject
{
    Q_OBJECT

private slots:
    void stringData();
    void classinfoData();
    void classinfoDataGroup();
    void enumUintData();
    void enumUintGroup();
    void propertyUintData();
    void propertyUintGroup();
    void methodUintData();
    void methodUintGroup();
    void constructorUintData();
    void constructorUintGroup();
    void emptyUintArray();
    void uintArrayNoMethods();
    void uintArray();
};

namespace {

// The encoders' unique tag. A tag other than void lets a method's parameter type be
// incomplete, recording no meta type for it; the completeness probe remembers its
// answer per tag, so ours keeps its answers apart from any other user of the types.
struct EncoderTag
{
};

// Declared, never defined: a parameter type known only by its name, which has no
// meta type.
struct NameOnlyType;

using MetaTypes = const QtPrivate::QMetaTypeInterface *const *;
using NoEntries = QtMocHelpers::UintData<>;

// Every class encoded here has the one name, string 0 of its table.
constexpr QtMocHelpers::StringRefStorage className{ "QtMetaHelperTest" };

// An entry lists its meta types only as types; they become values when copied
// into the relocating part of a meta-object, which this holds alone.
template <int Count> struct RelocatingPart
{
    // A zero-length array is ill-formed, so an entry with no meta types still gets one unused
    // slot.
    struct {
        const QtPrivate::QMetaTypeInterface *metaTypes[Count ? Count : 1];
    } relocatingData = {};
};

// Copies the entry's meta-type list into a stand-alone relocating part, starting at offset 0 and
// under EncoderTag, then wraps each interface pointer in a QMetaType. The result has exactly the
// list's count, so an entry with no meta types yields an empty array while the part keeps its one
// spare slot.
template <typename Entry> auto entryMetaTypes(const Entry &)
{
    using List = decltype(Entry::metaTypes());
    RelocatingPart<List::count()> part;
    uint offset = 0;
    List::template copyTo<EncoderTag>(part, offset);
    std::array<QMetaType, List::count()> result;
    for (size_t i = 0; i < result.size(); ++i)
        result[i] = QMetaType(part.relocatingData.metaTypes[i]);
    return result;
}

// ---- The groups that the group slots and the complete arrays share ----

constexpr auto classInfos()
{
    // Two (name, value) pairs of string indices, with two header words each and no payload. These
    // four words directly follow the 14-word header in both complete arrays built here.
    return QtMocHelpers::ClassInfos<2>({ { 1, 2 }, { 3, 4 } });
}

// Three properties of five header words each and no payload (15 and 0). Only the int property
// names a notify signal (13) and a revision (0x0101). The QString and pointer properties give
// their type as a name index marked IsUnresolvedType, yet each still records a meta type.
constexpr auto propertyGroup()
{
    using namespace QtMocHelpers;
    return UintData{
        PropertyData<int>(3, QMetaType::Int, Readable | Writable, 13, 0x0101),
        PropertyData<QString>(4, IsUnresolvedType | 5, Readable | Writable),
        PropertyData<MetaHelperSuite *>(6, IsUnresolvedType | 7, Readable | Writable),
    };
}

// Four enumerations of five header words each (20). Payload: E1 one pair (2), E3 two pairs and two
// high words (6), E2 two pairs (4), QFlags<E1> one pair (2), 14 in all. Only EnumIsFlag or nothing
// is passed; checkEnums expects the encoder to add the scoped, 64-bit and flag bits itself.
constexpr auto enumGroup()
{
    using namespace QtMocHelpers;
    return UintData{
        EnumData<E1>(1, 1, 0).add({ { 3, E1::AnEnumValue } }),
        EnumData<E3>(4, 5, EnumIsFlag).add({ { 6, E3::V }, { 8, E3::V2 } }),
        EnumData<E2>(7, 6, EnumIsFlag).add({ { 7, E2::V0 }, { 10, E2::V1 } }),
        EnumData<QFlags<E1>>(11, 1, 0).add({ { 3, E1::AnEnumValue } }),
    };
}

// Three methods of six header words each (18). Payload: revision and return type (2); return, two
// parameter types and two names (5); return, one type and one name (3); 10 in all. Their meta
// types number 1, 3 and 2, six slots, and the NameOnlyType slot is left empty.
constexpr auto methodGroup()
{
    using namespace QtMocHelpers;
    return UintData{
        RevisionedSignalData<void()>(1, 2, AccessPublic, 0x0509, QMetaType::Void),
        SignalData<void(E1, QString)>(3, 2, AccessPublic, QMetaType::Void,
                                      { { { IsUnresolvedType | 4, 6 },
                                          { IsUnresolvedType | 5, 7 } } }),
        SlotData<bool(NameOnlyType) const>(8, 2, AccessPublic, QMetaType::Bool,
                                           { { { IsUnresolvedType | 10, 11 } } }),
    };
}

// Three constructors, all under tag 1. No return meta type is recorded, so the payloads are 3, 1
// and 3 words (7) and the meta types number 1, 0 and 1.
constexpr auto constructorGroup()
{
    using namespace QtMocHelpers;
    return UintData{
        ConstructorData<NoType(QObject *)>(1, AccessPublic, { { { QMetaType::QObjectStar, 2 } } }),
        ConstructorData<NoType()>(1, AccessPublic | MethodCloned),
        ConstructorData<NoType(QString)>(1, AccessPublic, { { { QMetaType::QString, 3 } } }),
    };
}

// ---- Shared checks ----

template <int Count, size_t StringSize>
void verifyStringData(const QtMocHelpers::StringData<Count, StringSize> &data,
                      std::initializer_list<const char *> strings)
{
    // Each string takes two words, an offset and a length, so Count must be twice the number of
    // expected strings.
    QCOMPARE(std::size(strings), size_t(Count) / 2);
    // Offsets count bytes from the start of the whole object, past its word table. One string has
    // two 4-byte words, so its text starts at byte 8.
    const char *start = reinterpret_cast<const char *>(&data);
    int i = 0;
    for (const char *str : strings) {
        const uint offset = data.offsetsAndSizes[2 * i];
        const uint len = data.offsetsAndSizes[2 * i + 1];
        // The length excludes the terminating zero, as strlen does.
        QCOMPARE(len, strlen(str));
        const QByteArrayView result(start + offset, len);
        QCOMPARE(result, str);
        ++i;
    }
}

// The whole encoded string table, offset and length words and text bytes alike;
// the compiler checks it, as it builds it.
template <int Count, size_t StringSize>
constexpr bool encodes(const QtMocHelpers::StringData<Count, StringSize> &data,
                       std::array<uint, Count> words, const char (&bytes)[StringSize + 1])
{
    for (int i = 0; i < Count; ++i) {
        if (data.offsetsAndSizes[i] != words[i])
            return false;
    }
    // A string literal adds its own terminating zero, so bytes holds StringSize + 1 chars and only
    // the first StringSize are compared. For example, "Hello\0" is 7 chars for a StringSize of 6.
    return std::string_view(data.stringdata0, StringSize) == std::string_view(bytes, StringSize);
}

// Word 2 is the class-info count and word 3 its offset from the start of the array, which must lie
// past the 14-word header.
void checkClassInfos(const uint *data)
{
    QCOMPARE(data[2], 2U);
    QCOMPARE_GE(data[3], 14U);
    const uint *classinfos = data + data[3];
    QCOMPARE(classinfos[0], 1U);
    QCOMPARE(classinfos[1], 2U);
    QCOMPARE(classinfos[2], 3U);
    QCOMPARE(classinfos[3], 4U);
}

// The count is in entries; the header and payload sizes are in words, as the group reports them
// before any array places it.
template <typename Data> void checkGroupSizes(const Data &data, uint count, uint headerSize, uint payloadSize)
{
    QCOMPARE(data.count(), count);
    QCOMPARE(data.headerSize(), headerSize);
    QCOMPARE(data.payloadSize(), payloadSize);
}

// Encodes four raw values under name indices 14, 16, 18 and 20, then checks the payload. The
// (name, low word) pairs come first, then, for 8-byte types only, the four high words. For E3,
// 0x100000000 gives low word 0 and high word 1; for E2, -1 gives 0xffffffff.
template <typename Enum> void checkEnumValues(const std::underlying_type_t<Enum> (&rawValues)[4])
{
    using U = std::underlying_type_t<Enum>;
    constexpr int N = 4;
    const Enum values[N] = { Enum(rawValues[0]), Enum(rawValues[1]), Enum(rawValues[2]),
                             Enum(rawValues[3]) };
    using Data = QtMocHelpers::EnumData<Enum>;
    const typename Data::EnumEntry namesAndOffsets[N] = {
        { 14, values[0] }, { 16, values[1] }, { 18, values[2] }, { 20, values[3] }
    };
    const auto result = Data(1, 1, 0).add(namesAndOffsets);
    for (int i = 0; i < N; ++i) {
        QCOMPARE(result.payload[2 * i + 0], uint(namesAndOffsets[i].nameIndex));
        QCOMPARE(result.payload[2 * i + 1], uint(values[i]));
    }
    if constexpr (sizeof(U) == 8) {
        for (int i = 0; i < N; ++i)
            QCOMPARE(result.payload[2 * N + i], uint(U(values[i]) >> 32));
    }
}

// Checks enumGroup() inside a complete array. Each enumeration has five header words (name, alias,
// flags, value count, payload offset), and each payload offset must lie past the 14-word array
// header.
void checkEnums(const uint *data, MetaTypes metaTypes)
{
    QCOMPARE_NE(data[9], 0U);
    const uint *header = data + data[9];
    const uint *payload = nullptr;
    // The enumeration types follow the property types.
    metaTypes += data[6];

    QCOMPARE(header[0 + 0], 1U);
    QCOMPARE(header[0 + 1], 1U);
    QCOMPARE(header[0 + 2], 0U);
    QCOMPARE(header[0 + 3], 1U);
    QCOMPARE_GE(header[0 + 4], 14U);
    payload = data + header[0 + 4];
    QCOMPARE(payload[0], 3U);
    QCOMPARE(payload[1], uint(E1::AnEnumValue));
    QCOMPARE(QMetaType(metaTypes[0]), QMetaType::fromType<E1>());

    QCOMPARE(header[5 + 0], 4U);
    QCOMPARE(header[5 + 1], 5U);
    // EnumIsFlag was passed; EnumIsScoped and EnumIs64Bit come from E3 being a 64-bit enum class.
    QCOMPARE(header[5 + 2], EnumIsFlag | EnumIsScoped | EnumIs64Bit);
    QCOMPARE(header[5 + 3], 2U);
    QCOMPARE_GE(header[5 + 4], 14U);
    payload = data + header[5 + 4];
    QCOMPARE(payload[0], 6U);
    QCOMPARE(payload[1], uint(E3::V));
    QCOMPARE(payload[2], 8U);
    QCOMPARE(payload[3], uint(E3::V2));
    // The high words follow both pairs, at 4 and 5, not after each pair.
    QCOMPARE(payload[4], uint(quint64(E3::V) >> 32));
    QCOMPARE(payload[5], uint(quint64(E3::V2) >> 32));
    QCOMPARE(QMetaType(metaTypes[1]), QMetaType::fromType<E3>());

    QCOMPARE(header[10 + 0], 7U);
    QCOMPARE(header[10 + 1], 6U);
    // Scoped but not 64-bit, because E2's underlying type is qint32.
    QCOMPARE(header[10 + 2], EnumIsFlag | EnumIsScoped);
    QCOMPARE(header[10 + 3], 2U);
    QCOMPARE_GE(header[10 + 4], 14U);
    payload = data + header[10 + 4];
    QCOMPARE(payload[0], 7U);
    QCOMPARE(payload[1], uint(E2::V0));
    QCOMPARE(payload[2], 10U);
    QCOMPARE(payload[3], uint(E2::V1));
    QCOMPARE(QMetaType(metaTypes[2]), QMetaType::fromType<E2>());

    QCOMPARE(header[15 + 0], 11U);
    QCOMPARE(header[15 + 1], 1U);
    // Flags 0 were passed; the QFlags type alone makes this a flag, and E1 is unscoped.
    QCOMPARE(header[15 + 2], EnumIsFlag);
    QCOMPARE(header[15 + 3], 1U);
    QCOMPARE_GE(header[15 + 4], 14U);
    payload = data + header[15 + 4];
    QCOMPARE(payload[0], 3U);
    QCOMPARE(payload[1], uint(E1::AnEnumValue));
    QCOMPARE(QMetaType(metaTypes[3]), QMetaType::fromType<QFlags<E1>>());
}

// Checks propertyGroup() in a complete array, with five header words per property (name, type,
// flags, notify index, revision). Property meta types open the list, so slots 0 to 2 are read
// directly.
void checkProperties(const uint *data, MetaTypes metaTypes)
{
    QCOMPARE_NE(data[7], 0U);
    const uint *header = data + data[7];

    QCOMPARE(header[0 + 0], 3U);
    QCOMPARE(header[0 + 1], uint(QMetaType::Int));
    // 0x3 is Readable | Writable.
    QCOMPARE(header[0 + 2], 0x3U);
    QCOMPARE(header[0 + 3], 13U);
    QCOMPARE(header[0 + 4], 0x0101U);
    QCOMPARE(QMetaType(metaTypes[0]), QMetaType::fromType<int>());

    QCOMPARE(header[5 + 0], 4U);
    // IsUnresolvedType is the top bit, 0x80000000, set over the name index 5.
    QCOMPARE(header[5 + 1], 0x80000000U | 5);
    QCOMPARE(header[5 + 2], 0x3U);
    // No notify signal encodes as -1, and no revision as 0.
    QCOMPARE(header[5 + 3], uint(-1));
    QCOMPARE(header[5 + 4], 0U);
    QCOMPARE(QMetaType(metaTypes[1]), QMetaType::fromType<QString>());

    QCOMPARE(header[10 + 0], 6U);
    QCOMPARE(header[10 + 1], 0x80000000U | 7);
    QCOMPARE(header[10 + 2], 0x3U);
    QCOMPARE(header[10 + 3], uint(-1));
    QCOMPARE(header[10 + 4], 0U);
    QCOMPARE(QMetaType(metaTypes[2]), QMetaType::fromType<MetaHelperSuite *>());
}

// Checks methodGroup(), with six header words per method (name, argument count, payload offset,
// tag, flags, meta-type offset). Each method's meta types sit together with the return type first,
// so each offset advances by the previous method's count.
void checkMethods(const uint *data, MetaTypes metaTypes)
{
    QCOMPARE_NE(data[5], 0U);
    const uint *header = data + data[5];
    const uint *payload = nullptr;
    // After the property and enumeration types and the class's own type.
    const uint initialMetaTypeOffset = data[6] + data[8] + 1;

    QCOMPARE(header[0], 1U);
    QCOMPARE(header[1], 0U);
    QCOMPARE_NE(header[2], 0U);
    QCOMPARE(header[3], 2U);
    QCOMPARE(header[4], AccessPublic | MethodSignal | MethodRevisioned);
    // The offset is 8 in uintArray (3 + 4 + 1) and 1 in methodUintGroup, where both counts are 0.
    QCOMPARE(header[5], initialMetaTypeOffset);
    payload = data + header[2];
    // The revision sits one word before the return type, and the payload offset skips it.
    QCOMPARE(payload[-1], 0x0509U);
    QCOMPARE(payload[0], uint(QMetaType::Void));
    QCOMPARE(QMetaType(metaTypes[header[5]]), QMetaType::fromType<void>());

    header += 6;
    QCOMPARE(header[0], 3U);
    QCOMPARE(header[1], 2U);
    QCOMPARE_NE(header[2], 0U);
    QCOMPARE(header[3], 2U);
    QCOMPARE(header[4], AccessPublic | MethodSignal);
    // +1 because the revisioned signal recorded one meta type, its void return.
    QCOMPARE(header[5], initialMetaTypeOffset + 1);
    payload = data + header[2];
    QCOMPARE(payload[0], uint(QMetaType::Void));
    QCOMPARE(payload[1], 0x80000000U | 4);
    QCOMPARE(payload[2], 0x80000000U | 5);
    QCOMPARE(payload[3], 6U);
    QCOMPARE(payload[4], 7U);
    QCOMPARE(QMetaType(metaTypes[header[5] + 0]), QMetaType::fromType<void>());
    QCOMPARE(QMetaType(metaTypes[header[5] + 1]), QMetaType::fromType<E1>());
    QCOMPARE(QMetaType(metaTypes[header[5] + 2]), QMetaType::fromType<QString>());

    header += 6;
    QCOMPARE(header[0], 8U);
    QCOMPARE(header[1], 1U);
    QCOMPARE_NE(header[2], 0U);
    QCOMPARE(header[3], 2U);
    QCOMPARE(header[4], AccessPublic | MethodSlot | MethodIsConst);
    // +4: one type from the first method, then void, E1 and QString from the second signal.
    QCOMPARE(header[5], initialMetaTypeOffset + 4);
    payload = data + header[2];
    QCOMPARE(payload[0], uint(QMetaType::Bool));
    QCOMPARE(payload[1], 0x80000000U | 10);
    QCOMPARE(payload[2], 11U);
    QCOMPARE(QMetaType(metaTypes[header[5] + 0]), QMetaType::fromType<bool>());
    // Under a non-void tag NameOnlyType has no meta type, so its slot stays null.
    QCOMPARE(metaTypes[header[5] + 1], nullptr);
}

// Checks constructorGroup(), which uses the same six header words as methods. The name word is 0,
// the class name string; the tag is the first argument passed; the flags hold MethodConstructor.
// The return word is UnknownType in each. Meta-type offsets are only required to be above zero, so
// one check serves both the lone group and the complete array, where the positions differ.
void checkConstructors(const uint *data, MetaTypes metaTypes)
{
    QCOMPARE_NE(data[11], 0U);
    const uint *header = data + data[11];
    const uint *payload = nullptr;

    QCOMPARE(header[0], 0U);
    QCOMPARE(header[1], 1U);
    QCOMPARE_NE(header[2], 0U);
    QCOMPARE(header[3], 1U);
    QCOMPARE(header[4], AccessPublic | MethodConstructor);
    QCOMPARE_GT(header[5], 0U);
    payload = data + header[2];
    QCOMPARE(payload[0], uint(QMetaType::UnknownType));
    QCOMPARE(payload[1], uint(QMetaType::QObjectStar));
    QCOMPARE(QMetaType(metaTypes[header[5]]), QMetaType::fromType<QObject *>());

    header += 6;
    QCOMPARE(header[0], 0U);
    QCOMPARE(header[1], 0U);
    QCOMPARE_NE(header[2], 0U);
    QCOMPARE(header[3], 1U);
    // MethodCloned is passed through unchanged.
    QCOMPARE(header[4], AccessPublic | MethodConstructor | MethodCloned);
    QCOMPARE_GT(header[5], 0U);
    payload = data + header[2];
    QCOMPARE(payload[0], uint(QMetaType::UnknownType));

    header += 6;
    QCOMPARE(header[0], 0U);
    QCOMPARE(header[1], 1U);
    QCOMPARE_NE(header[2], 0U);
    QCOMPARE(header[3], 1U);
    QCOMPARE(header[4], AccessPublic | MethodConstructor);
    QCOMPARE_GT(header[5], 0U);
    payload = data + header[2];
    QCOMPARE(payload[0], uint(QMetaType::UnknownType));
    QCOMPARE(payload[1], uint(QMetaType::QString));
    QCOMPARE(QMetaType(metaTypes[header[5]]), QMetaType::fromType<QString>());
}

// Checks a complete array's header: the output revision, the class name as string 0, the expected
// flags and the final 0 in the last word. Each section count (words 2, 4, 6, 8 and 10) must be
// below the array length N, which is only a loose bound.
template <size_t N> void checkArrayHeader(const uint (&data)[N], uint flags)
{
    QCOMPARE(data[0], uint(OutputRevision));
    QCOMPARE(data[1], 0U);
    QCOMPARE(data[12], flags);
    QCOMPARE(data[N-1], 0U);
    QCOMPARE_LT(data[2], N);
    QCOMPARE_LT(data[4], N);
    QCOMPARE_LT(data[6], N);
    QCOMPARE_LT(data[8], N);
    QCOMPARE_LT(data[10], N);
}


// What both complete arrays of a class hold: class infos, the property group and
// the enumeration group, with property access in the static meta-call.
template <size_t N> void checkSharedSections(const uint (&data)[N], MetaTypes metaTypes)
{
    checkArrayHeader(data, PropertyAccessInStaticMetaCall);
    checkClassInfos(data);
    // The section checks take the counts as read, so each caller checks the counts itself.
    QCOMPARE(data[6], 3U);
    checkProperties(data, metaTypes);
    QCOMPARE(data[8], 4U);
    checkEnums(data, metaTypes);
}

} // namespace

// Throw-on-fail is counted by the runner: each slot that switches it on does so
// through a scope object, so the mode ends with the slot however the slot ends.

void MetaHelperSuite::stringData()
{
    const QTest::ThrowOnFailEnabler throwOnFail;
    using QtMocHelpers::StringData;

    // One string: two words, 8 bytes, precede the text, so "Hello" starts at byte 8. Its 5 bytes
    // plus a zero make a StringSize of 6.
    constexpr auto one = QtMocHelpers::stringData("Hello");
    static_assert(std::is_same_v<decltype(one), const StringData<2, 6>>);
    static_assert(encodes(one, { 8, 5 }, "Hello\0"));
    verifyStringData(one, { "Hello" });

    // Four words, 16 bytes: "Hello" at 16 and "World" at 16 + 6 = 22, with 12 text bytes.
    constexpr auto two = QtMocHelpers::stringData("Hello", "World");
    static_assert(std::is_same_v<decltype(two), const StringData<4, 12>>);
    static_assert(encodes(two, { 16, 5, 22, 5 }, "Hello\0World\0"));
    verifyStringData(two, { "Hello", "World" });

    // The empty string still takes its terminating zero byte, one before the next string.
    constexpr auto withEmpty = QtMocHelpers::stringData("Hello", "", "World");
    static_assert(std::is_same_v<decltype(withEmpty), const StringData<6, 13>>);
    // Six words, 24 bytes: "Hello" at 24, the empty string at 30 and "World" at 31, with 6 + 1 + 6
    // = 13 bytes.
    static_assert(encodes(withEmpty, { 24, 5, 30, 0, 31, 5 }, "Hello\0\0World\0"));
    verifyStringData(withEmpty, { "Hello", "", "World" });
}

// Compares directly in the slot, where a failed QCOMPARE already ends the slot, so no
// throw-on-fail is needed. Class infos take header words only: one pair gives 2 words and two
// pairs give 4.
void MetaHelperSuite::classinfoData()
{
    {
        constexpr auto result = QtMocHelpers::ClassInfos<1>({ { 1, 2 } });
        QCOMPARE(result.headerSize(), 2U);
        QCOMPARE(result.header[0], 1U);
        QCOMPARE(result.header[1], 2U);
    }
    {
        constexpr auto result = classInfos();
        QCOMPARE(result.headerSize(), 4U);
        QCOMPARE(result.header[0], 1U);
        QCOMPARE(result.header[1], 2U);
        QCOMPARE(result.header[2], 3U);
        QCOMPARE(result.header[3], 4U);
    }
}

void MetaHelperSuite::classinfoDataGroup()
{
    // The class infos alone, in an array of the void class type; checkClassInfos reads them
    // through the array header.
    static constexpr auto contents = QtMocHelpers::metaObjectData<void, EncoderTag>(
            0, className, NoEntries{}, NoEntries{}, NoEntries{}, NoEntries{}, classInfos());

    const QTest::ThrowOnFailEnabler throwOnFail;
    checkClassInfos(contents.staticData.data);
}

void MetaHelperSuite::enumUintData()
{
    using QtMocHelpers::EnumData;
    {
        // No values added: the flags stay as passed, the count is 0 and there is no payload.
        constexpr auto result = EnumData<E1>(1, 1, 0);
        QCOMPARE(result.header[0], 1U);
        QCOMPARE(result.header[1], 1U);
        QCOMPARE(result.header[2], EnumFlags{});
        QCOMPARE(result.header[3], 0U);
        QCOMPARE(result.payloadSize(), 0U);
    }
    {
        // An explicit EnumIsFlag stays; E1 is unscoped and 4 bytes wide, so nothing else is added.
        constexpr auto result = EnumData<E1>(1, 2, EnumIsFlag);
        QCOMPARE(result.header[0], 1U);
        QCOMPARE(result.header[1], 2U);
        QCOMPARE(result.header[2], EnumIsFlag);
        QCOMPARE(result.header[3], 0U);
        QCOMPARE(result.payloadSize(), 0U);
    }
    {
        // One value: the count is 1, and the payload holds the name index and then the low word.
        constexpr auto result = EnumData<E1>(1, 1, 0).add({ { 1, E1::AnEnumValue } });
        QCOMPARE(result.header[0], 1U);
        QCOMPARE(result.header[1], 1U);
        QCOMPARE(result.header[2], EnumFlags{});
        QCOMPARE(result.header[3], 1U);
        QCOMPARE(result.payload[0], 1U);
        QCOMPARE(result.payload[1], uint(E1::AnEnumValue));
    }
    {
        // Marked as flag through the flags type this time.
        constexpr auto result = EnumData<QFlags<E1>>(1, 2, 0).add({ { 1, E1::AnEnumValue } });
        QCOMPARE(result.header[0], 1U);
        QCOMPARE(result.header[1], 2U);
        QCOMPARE(result.header[2], uint(EnumIsFlag));
        QCOMPARE(result.header[3], 1U);
        QCOMPARE(result.payload[0], 1U);
        QCOMPARE(result.payload[1], uint(E1::AnEnumValue));
    }
    {
        // The high words follow all the (name, low word) pairs.
        constexpr auto result = EnumData<E3>(1, 1, 0).add({ { 2, E3::V }, { 3, E3::V2 } });
        QCOMPARE(result.header[0], 1U);
        QCOMPARE(result.header[1], 1U);
        // Flags 0 were passed; the scoped and 64-bit bits come from E3's type.
        QCOMPARE(result.header[2], EnumIsScoped | EnumIs64Bit);
        QCOMPARE(result.header[3], 2U);
        QCOMPARE(result.payload[0], 2U);
        QCOMPARE(result.payload[1], uint(E3::V));
        QCOMPARE(result.payload[2], 3U);
        QCOMPARE(result.payload[3], uint(E3::V2));
        QCOMPARE(result.payload[4], uint(quint64(E3::V) >> 32));
        QCOMPARE(result.payload[5], uint(quint64(E3::V2) >> 32));
    }

    // Values across the sign boundary, and for 64 bits one that needs the high word.
    const QTest::ThrowOnFailEnabler throwOnFail;
    // For E2, -1 must become 0xffffffff and min must become 0x80000000. For E3, 0x100000000 gives
    // low word 0 and high word 1, and min gives low word 0 and high word 0x80000000.
    checkEnumValues<E2>({ 0, -1, 123, std::numeric_limits<qint32>::min() });
    checkEnumValues<E3>({ 0, std::numeric_limits<qint32>::min(), Q_INT64_C(0x100000000),
                          std::numeric_limits<qint64>::min() });
}

void MetaHelperSuite::enumUintGroup()
{
    const QTest::ThrowOnFailEnabler throwOnFail;
    constexpr auto enums = enumGroup();
    // 4 entries, 20 header words (5 each) and 14 payload words.
    checkGroupSizes(enums, 4, 20, 14);

    // The enumerations alone: with no properties data[6] is 0, so their meta types start at slot 0
    // when checkEnums shifts by it.
    static constexpr auto contents = QtMocHelpers::metaObjectData<void, EncoderTag>(
            0, className, NoEntries{}, NoEntries{}, enumGroup());
    const auto &data = contents.staticData.data;
    QCOMPARE(data[8], 4U);
    checkEnums(data, contents.relocatingData.metaTypes);
}

void MetaHelperSuite::propertyUintData()
{
    using QtMocHelpers::PropertyData;
    {
        // A property uses header words only: five words and no payload.
        constexpr auto result = PropertyData<int>(3, QMetaType::Int, Readable | Writable, 13, 0x0101);
        QCOMPARE(result.payloadSize(), 0U);
        QCOMPARE(result.header[0], 3U);
        QCOMPARE(result.header[1], uint(QMetaType::Int));
        QCOMPARE(result.header[2], 0x3U);
        QCOMPARE(result.header[3], 13U);
        QCOMPARE(result.header[4], 0x0101U);
    }
    // A type given by name keeps the name reference, even for a type the framework knows.
    {
        constexpr auto result = PropertyData<QString>(1, IsUnresolvedType | 4, Readable);
        QCOMPARE(result.header[1], 0x80000000U | 4);
    }
    {
        // A pointer to this class, given by name, likewise keeps its name index.
        constexpr auto result = PropertyData<MetaHelperSuite *>(2, IsUnresolvedType | 4, Writable);
        QCOMPARE(result.header[1], 0x80000000U | 4);
    }
}

void MetaHelperSuite::propertyUintGroup()
{
    const QTest::ThrowOnFailEnabler throwOnFail;
    constexpr auto properties = propertyGroup();
    // 3 entries, 15 header words and no payload.
    checkGroupSizes(properties, 3, 15, 0);

    // The properties alone, in an array of the void class type, so their meta types fill slots 0
    // to 2.
    static constexpr auto contents = QtMocHelpers::metaObjectData<void, EncoderTag>(
            0, className, NoEntries{}, propertyGroup(), NoEntries{});
    const auto &data = contents.staticData.data;
    QCOMPARE(data[6], 3U);
    checkProperties(data, contents.relocatingData.metaTypes);
}

void MetaHelperSuite::methodUintData()
{
    using namespace QtMocHelpers;
    {
        // No parameters, so the argument count is 0 and the only meta type is the void return. The
        // payload offset is not checked, and the meta-type offset is 0 here. A complete array
        // fills in the real offset, as checkMethods shows.
        constexpr auto result = SignalData<void()>(1, 2, AccessPublic, QMetaType::Void);
        const auto mt = entryMetaTypes(result);
        QCOMPARE(result.header[0], 1U);
        QCOMPARE(result.header[1], 0U);
        QCOMPARE(result.header[3], 2U);
        QCOMPARE(result.header[4], AccessPublic | MethodSignal);
        QCOMPARE(result.header[5], 0U);
        QCOMPARE(result.payload[0], uint(QMetaType::Void));
        QCOMPARE(result.metaTypes().count(), 1);
        QCOMPARE(mt[0], QMetaType::fromType<void>());
    }
    {
        // A const slot adds MethodIsConst. The payload holds the return type, the parameter type
        // and then the parameter's name index, 1000.
        constexpr auto result = SlotData<void(const QString &) const>(
                1, 2, AccessPublic, QMetaType::Void, { { { QMetaType::QString, 1000 } } });
        const auto mt = entryMetaTypes(result);
        QCOMPARE(result.header[0], 1U);
        QCOMPARE(result.header[1], 1U);
        QCOMPARE(result.header[3], 2U);
        QCOMPARE(result.header[4], AccessPublic | MethodSlot | MethodIsConst);
        QCOMPARE(result.header[5], 0U);
        QCOMPARE(result.payload[0], uint(QMetaType::Void));
        QCOMPARE(result.payload[1], uint(QMetaType::QString));
        QCOMPARE(result.payload[2], 1000U);
        QCOMPARE(result.metaTypes().count(), 2);
        QCOMPARE(mt[0], QMetaType::fromType<void>());
        QCOMPARE(mt[1], QMetaType::fromType<QString>());
    }
    {
        // The revision comes first in the payload, before the return type.
        constexpr auto result = RevisionedSlotData<void(const QString &)>(
                1, 2, AccessPublic, 0xff01, QMetaType::Void, { { { QMetaType::QString, 1000 } } });
        const auto mt = entryMetaTypes(result);
        QCOMPARE(result.header[0], 1U);
        QCOMPARE(result.header[1], 1U);
        QCOMPARE(result.header[3], 2U);
        QCOMPARE(result.header[4], AccessPublic | MethodSlot | MethodRevisioned);
        QCOMPARE(result.header[5], 0U);
        // Here the revision is payload[0]. In a complete array the payload offset points past it,
        // which is why checkMethods reads it at payload[-1].
        QCOMPARE(result.payload[0], 0xff01U);
        QCOMPARE(result.payload[1], uint(QMetaType::Void));
        QCOMPARE(result.payload[2], uint(QMetaType::QString));
        QCOMPARE(result.payload[3], 1000U);
        QCOMPARE(result.metaTypes().count(), 2);
        QCOMPARE(mt[0], QMetaType::fromType<void>());
        QCOMPARE(mt[1], QMetaType::fromType<QString>());
    }
}

void MetaHelperSuite::methodUintGroup()
{
    const QTest::ThrowOnFailEnabler throwOnFail;
    constexpr auto methods = methodGroup();
    // 3 entries, 18 header words (6 each) and 10 payload words (2 + 5 + 3).
    checkGroupSizes(methods, 3, 18, 10);

    // The methods alone, with this suite as the class type. The method meta types start at 0 + 0 +
    // 1 = 1, after the class's own type.
    static constexpr auto contents = QtMocHelpers::metaObjectData<MetaHelperSuite, EncoderTag>(
            0, className, methodGroup(), NoEntries{}, NoEntries{});
    const auto &data = contents.staticData.data;
    QCOMPARE(data[4], 3U);
    checkMethods(data, contents.relocatingData.metaTypes);
}

void MetaHelperSuite::constructorUintData()
{
    using QtMocHelpers::ConstructorData;
    using QtMocHelpers::NoType;
    {
        // A constructor's return type takes no meta-type entry.
        constexpr auto result = ConstructorData<NoType()>(2, AccessPublic);
        // The first argument, 2, becomes the tag in word 3. The name word is 0, and with no
        // parameters the argument count is 0.
        QCOMPARE(result.header[0], 0U);
        QCOMPARE(result.header[1], 0U);
        QCOMPARE(result.header[3], 2U);
        QCOMPARE(result.header[4], AccessPublic | MethodConstructor);
        QCOMPARE(result.header[5], 0U);
        QCOMPARE(result.payload[0], uint(QMetaType::UnknownType));
        QCOMPARE(result.metaTypes().count(), 0);
    }
    {
        // One QObject * parameter: the return word is UnknownType, followed by QObjectStar and the
        // name index 2. Its one meta type is the parameter's.
        constexpr auto result = ConstructorData<NoType(QObject *)>(
                1, AccessPublic, { { { QMetaType::QObjectStar, 2 } } });
        const auto mt = entryMetaTypes(result);
        QCOMPARE(result.header[0], 0U);
        QCOMPARE(result.header[1], 1U);
        QCOMPARE(result.header[3], 1U);
        QCOMPARE(result.header[4], AccessPublic | MethodConstructor);
        QCOMPARE(result.header[5], 0U);
        QCOMPARE(result.payload[0], uint(QMetaType::UnknownType));
        QCOMPARE(result.payload[1], uint(QMetaType::QObjectStar));
        QCOMPARE(result.payload[2], 2U);
        QCOMPARE(result.metaTypes().count(), 1);
        QCOMPARE(mt[0], QMetaType::fromType<QObject *>());
    }
}

void MetaHelperSuite::constructorUintGroup()
{
    const QTest::ThrowOnFailEnabler throwOnFail;
    constexpr auto constructors = constructorGroup();
    // 3 entries, 18 header words and 7 payload words (3 + 1 + 3).
    checkGroupSizes(constructors, 3, 18, 7);

    // The constructors alone, in an array of the void class type.
    static constexpr auto contents = QtMocHelpers::metaObjectData<void, EncoderTag>(
            0, className, NoEntries{}, NoEntries{}, NoEntries{}, constructorGroup());
    const auto &data = contents.staticData.data;
    QCOMPARE(data[10], 3U);
    checkConstructors(data, contents.relocatingData.metaTypes);
}

void MetaHelperSuite::emptyUintArray()
{
    // An array with nothing but the header and the gadget's own type.
    static constexpr auto contents = QtMocHelpers::metaObjectData<Gadget, EncoderTag>(
            0, className, NoEntries{}, NoEntries{}, NoEntries{});
    const auto &data = contents.staticData.data;
    const auto &metaTypes = contents.relocatingData.metaTypes;
    // The header words and the final 0; the class's own type alone in the list.
    static_assert(std::size(contents.staticData.data) == 15);
    static_assert(std::size(contents.relocatingData.metaTypes) == 1);

    {
        const QTest::ThrowOnFailEnabler throwOnFail;
        // Throw-on-fail covers only the shared helper; the plain checks below end the slot
        // themselves.
        checkArrayHeader(data, 0);
    }
    // Every section count is 0, and word 13 is 0 as well.
    QCOMPARE(data[2], 0U);
    QCOMPARE(data[4], 0U);
    QCOMPARE(data[6], 0U);
    QCOMPARE(data[8], 0U);
    QCOMPARE(data[10], 0U);
    QCOMPARE(data[13], 0U);
    // The class's own type is there even when nothing else is.
    QCOMPARE(std::size(metaTypes), 1U);
    // The class's type sits after the property and enumeration types: 0 + 0 gives slot 0.
    const QMetaType self(metaTypes[data[6] + data[8]]);
    QCOMPARE(self, QMetaType::fromType<Gadget>());
}

void MetaHelperSuite::uintArrayNoMethods()
{
    static constexpr auto contents = QtMocHelpers::metaObjectData<Gadget, EncoderTag>(
            PropertyAccessInStaticMetaCall, className, NoEntries{}, propertyGroup(), enumGroup(),
            NoEntries{}, classInfos());
    const auto &data = contents.staticData.data;
    const auto &metaTypes = contents.relocatingData.metaTypes;
    // 14 header + 4 class-info + 15 property + 20 enum header + 14 enum payload + final 0 = 68.
    static_assert(std::size(contents.staticData.data) == 68);
    // 3 property + 4 enumeration + 1 class type = 8.
    static_assert(std::size(contents.relocatingData.metaTypes) == 8);
    // Class infos, properties and enumerations follow each other after the header.
    static_assert(data[3] == 14 && data[7] == 18 && data[9] == 33);

    {
        const QTest::ThrowOnFailEnabler throwOnFail;
        checkSharedSections(data, metaTypes);
    }
    QCOMPARE(data[4], 0U);
    QCOMPARE(data[10], 0U);
    QCOMPARE(data[13], 0U);
    // Slot 3 + 4 = 7, the last of the eight.
    const QMetaType self(metaTypes[data[6] + data[8]]);
    QCOMPARE(self, QMetaType::fromType<Gadget>());
}

void MetaHelperSuite::uintArray()
{
    // Every section at once, with this suite as the class type.
    static constexpr auto contents = QtMocHelpers::metaObjectData<MetaHelperSuite, EncoderTag>(
            PropertyAccessInStaticMetaCall, className, methodGroup(), propertyGroup(), enumGroup(),
            constructorGroup(), classInfos());
    const auto &data = contents.staticData.data;
    const auto &metaTypes = contents.relocatingData.metaTypes;
    // 67 words up to the end of the enum payload, + 18 method header + 10 method payload + 18
    // constructor header + 7 constructor payload + final 0 = 121.
    static_assert(std::size(contents.staticData.data) == 121);
    // 8 as before + 6 method types + 2 constructor types = 16.
    static_assert(std::size(contents.relocatingData.metaTypes) == 16);
    // The methods follow the enum payload at 67. Their 18 header and 10 payload words put the
    // constructors at 95, and the two signals give word 13 the value 2.
    static_assert(data[3] == 14 && data[7] == 18 && data[9] == 33 && data[5] == 67
                  && data[11] == 95 && data[13] == 2);

    const QTest::ThrowOnFailEnabler throwOnFail;
    checkSharedSections(data, metaTypes);
    QCOMPARE(data[4], 3U);
    checkMethods(data, metaTypes);
    QCOMPARE(data[10], 3U);
    checkConstructors(data, metaTypes);
    // Slot 3 + 4 = 7 again; the method types start after it, at 8.
    const QMetaType self(metaTypes[data[6] + data[8]]);
    QCOMPARE(self, QMetaType::fromType<MetaHelperSuite>());
}

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QCoreApplication app(argc, argv);
    MetaHelperSuite tc;
    QTest::setMainSourcePath(__FILE__, QT_TESTCASE_BUILDDIR);
    return QTest::qExec(&tc, argc, argv);
}

#include "MetaHelperSuite.moc"
