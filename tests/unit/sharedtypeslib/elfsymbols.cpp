/*
 * Lists the names a 64-bit ELF shared object makes available to the dynamic linker, plus its
 * DT_SONAME, from an image held in memory. readElfExports checks the file header, copies every
 * section header, then walks dynamic symbol tables and dynamic sections, resolving names through
 * the string table each one links to by sh_link. readAt and stringAt bound every read; the first
 * failed read ends parsing with an error and whatever was collected so far.
 */
#include "elfsymbols.h"

#include <cstring>
#include <optional>

#include <elf.h>

using namespace Qt::StringLiterals;

namespace {

// Every read is checked against the image, so a damaged file gives an error
// instead of a crash.
template <typename T>
std::optional<T> readAt(const QByteArray &image, quint64 offset)
{
    // Checking the offset first keeps the subtraction from wrapping. Example: size 100, offset 96,
    // an 8-byte T gives 4 < 8, rejected.
    if (offset > quint64(image.size()) || quint64(image.size()) - offset < sizeof(T))
        return std::nullopt;
    T value;
    // memcpy avoids a misaligned read, since the offset need not suit T's alignment.
    std::memcpy(&value, image.constData() + offset, sizeof(T));
    return value;
}

std::optional<QByteArray> stringAt(const QByteArray &image, const Elf64_Shdr &table,
                                   quint64 index)
{
    if (index >= table.sh_size || table.sh_offset + table.sh_size > quint64(image.size()))
        return std::nullopt;
    const char *begin = image.constData() + table.sh_offset + index;
    const qsizetype room = qsizetype(table.sh_size - index);
    // The scan is limited to the table's remaining bytes. Example: table size 10, index 7 gives
    // room 3; "abc" with no NUL gives length 3 == room, rejected.
    const qsizetype length = qstrnlen(begin, room);
    if (length == room)
        return std::nullopt;
    return QByteArray(begin, length);
}

}

ElfExports readElfExports(const QByteArray &image)
{
    ElfExports result;
    // Also fails for images shorter than the header.
    const auto header = readAt<Elf64_Ehdr>(image, 0);
    if (!header || std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0
        || header->e_ident[EI_CLASS] != ELFCLASS64) {
        result.error = u"not a 64-bit ELF file"_s;
        return result;
    }

    QList<Elf64_Shdr> sections;
    for (quint64 i = 0; i < header->e_shnum; ++i) {
        const auto section = readAt<Elf64_Shdr>(image, header->e_shoff + i * header->e_shentsize);
        if (!section) {
            result.error = u"section header %1 lies outside the file"_s.arg(i);
            return result;
        }
        sections.append(*section);
    }
    // An out-of-range sh_link gives null, so that section is skipped rather than read through a
    // bad table.
    const auto linkedStrings = [&](const Elf64_Shdr &section) -> const Elf64_Shdr * {
        return section.sh_link < quint64(sections.size()) ? &sections.at(section.sh_link)
                                                          : nullptr;
    };

    bool sawSymbols = false;
    for (const Elf64_Shdr &section : std::as_const(sections)) {
        const Elf64_Shdr *strings = linkedStrings(section);
        if (section.sh_type == SHT_DYNSYM && strings) {
            sawSymbols = true;
            // Only whole entries are read; trailing bytes shorter than one symbol are ignored.
            for (quint64 at = 0; at + sizeof(Elf64_Sym) <= section.sh_size; at += sizeof(Elf64_Sym)) {
                const auto symbol = readAt<Elf64_Sym>(image, section.sh_offset + at);
                if (!symbol) {
                    result.error = u"dynamic symbol table runs past the file"_s;
                    return result;
                }
                const int binding = ELF64_ST_BIND(symbol->st_info);
                const int visibility = ELF64_ST_VISIBILITY(symbol->st_other);
                // Drops imports, unnamed entries such as the leading null symbol, local bindings,
                // and hidden or internal visibility.
                if (symbol->st_shndx == SHN_UNDEF || symbol->st_name == 0
                    || (binding != STB_GLOBAL && binding != STB_WEAK && binding != STB_GNU_UNIQUE)
                    || (visibility != STV_DEFAULT && visibility != STV_PROTECTED)) {
                    continue;
                }
                const auto name = stringAt(image, *strings, symbol->st_name);
                if (!name) {
                    result.error = u"symbol name outside its string table"_s;
                    return result;
                }
                result.symbols.append(*name);
            }
        } else if (section.sh_type == SHT_DYNAMIC && strings) {
            for (quint64 at = 0; at + sizeof(Elf64_Dyn) <= section.sh_size; at += sizeof(Elf64_Dyn)) {
                const auto entry = readAt<Elf64_Dyn>(image, section.sh_offset + at);
                // DT_NULL ends the dynamic array; an unreadable entry also just ends the loop,
                // without an error.
                if (!entry || entry->d_tag == DT_NULL)
                    break;
                if (entry->d_tag == DT_SONAME)
                    result.soname = stringAt(image, *strings, entry->d_un.d_val).value_or(QByteArray());
            }
        }
    }
    // The error is set only when no dynamic symbol table had a valid link; an empty symbol list
    // alone is not an error.
    if (!sawSymbols)
        result.error = u"no dynamic symbol table"_s;
    return result;
}
