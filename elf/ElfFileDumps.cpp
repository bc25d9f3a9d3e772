// The record dump (to a C stream) and the table dumps (to a list of lines) of an ElfFile.
#include "ElfFile.h"

#include "base/link/Endian.h"
#include "base/link/Leb128.h"

namespace {

// The width is a minimum: 0x1f at width 8 gives "0000001f", while 0x123456789 keeps its nine
// digits and pushes the rest of the row to the right.
QString hex(uint64_t value, int width = 0)
{
    return QString::number(value, 16).rightJustified(width, QLatin1Char('0'));
}

// Text longer than the width is kept whole, so a long cell shifts the columns after it.
QString left(const QString &text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '));
}

QString right(const QString &text, int width)
{
    return text.rightJustified(width, QLatin1Char(' '));
}

// Letters come out in the order of the table, not of the bits: 0x6 gives "AX", and 0x80000800
// gives "EC" as E is listed before C. Bits without an entry are left out.
QString sectionFlagLetters(uint64_t flags)
{
    static const struct {
        uint64_t bit;
        char letter;
    } letters[] = {{0x1, 'W'},   {0x2, 'A'},   {0x4, 'X'},   {0x10, 'M'},         {0x20, 'S'},
                   {0x40, 'I'},  {0x80, 'L'},  {0x100, 'O'}, {0x200, 'G'},        {0x400, 'T'},
                   {0x80000000, 'E'}, {0x800, 'C'}, {0x20000000, 'y'}};
    QString text;
    for (const auto &l : letters)
        if (flags & l.bit)
            text += QLatin1Char(l.letter);
    return text;
}

} // namespace

void ElfFile::printHeader(FILE *stream) const
{
    // The qualified name is needed: a plain print(stream) would pick ElfFile::print, which calls
    // this function again without end.
    ElfHeaderFields::print(stream);
}

void ElfFile::print(FILE *stream) const
{
    printHeader(stream);
    std::fprintf(stream, "Sections\n--------\n");
    for (const auto &s : sections)
        s->print(stream);
    std::fprintf(stream, "Programs\n--------\n");
    for (const auto &p : programs)
        p->print(stream);
    std::fprintf(stream, "Symbols by name\n---------------\n");
    // Both symbol lists come from the sorted indexes, so they are empty unless the file was parsed
    // with SymbolDetail::Indexed.
    for (const ElfSymbol *s : symbolsByName) {
        // The temporary byte array lives until the end of the whole statement, so its pointer is
        // valid during the call; it must not be stored for later use.
        std::fprintf(stream, "%s:\n", s->name.toLatin1().constData());
        std::fprintf(stream, "  st_info : 0x%X\n", unsigned(s->st_info));
        std::fprintf(stream, "  st_other: 0x%X\n", unsigned(s->st_other));
        std::fprintf(stream, "  st_shndx: 0x%X\n", unsigned(s->st_shndx));
        std::fprintf(stream, "  st_value: 0x%lX\n", (unsigned long)s->address());
        std::fprintf(stream, "  st_size : 0x%lX\n\n", (unsigned long)s->st_size);
    }
    std::fprintf(stream, "Symbols by address\n------------------\n");
    for (const ElfSymbol *s : symbolsByAddress)
        std::fprintf(stream, "0x%lX : %s\n", (unsigned long)s->address(), s->name.toLatin1().constData());
}

void ElfFile::headerLines(QStringList &lines) const
{
    lines << QStringLiteral("ELF Header:");
    QString ident = QStringLiteral("e_ident     :");
    // Goes through identification, which gives 0 for a byte the image does not hold, so 16 values
    // are listed even without an image.
    for (int i = 0; i < 16; ++i)
        ident += QStringLiteral(" 0x") + hex(identification(i));
    lines << ident;
    const char *cls = ElfHeaderFields::className(identification(4));
    const char *data = ElfHeaderFields::dataName(identification(5));
    // An unknown class or byte order has no name, and its line then ends after the colon.
    lines << QStringLiteral("CLASS       : ") + QLatin1String(cls ? cls : "");
    lines << QStringLiteral("EI_DATA     : ") + QLatin1String(data ? data : "");
    lines << QStringLiteral("VERSION     : 0x") + hex(identification(6));
    lines << QStringLiteral("OSABI       : 0x") + hex(identification(7));
    lines << QStringLiteral("ABIVERSION  : 0x") + hex(identification(8));
    // Holding the values as 64-bit numbers lets one loop print fields of different sizes in both
    // classes.
    const std::pair<const char *, uint64_t> fields[] = {
        {"e_type      : 0x", e_type},       {"e_machine   : 0x", e_machine}, {"e_version   : 0x", e_version},
        {"e_entry     : 0x", e_entry},      {"e_phoff     : 0x", e_phoff},   {"e_shoff     : 0x", e_shoff},
        {"e_flags     : 0x", e_flags},      {"e_ehsize    : 0x", e_ehsize},  {"e_phentsize : 0x", e_phentsize},
        {"e_phnum     : 0x", e_phnum},      {"e_shentsize : 0x", e_shentsize}, {"e_shnum     : 0x", e_shnum},
        {"e_shstrndx  : 0x", e_shstrndx}};
    for (const auto &f : fields)
        lines << QLatin1String(f.first) + hex(f.second);
}

void ElfFile::sectionHeaderLines(QStringList &lines) const
{
    int n = 0;
    // The longest name sets the width of the name column, so this pass must come before the
    // heading is built.
    for (const auto &s : sections)
        n = std::max(n, int(s->name().size()));
    lines << QStringLiteral("Section Headers:");
    // A value cell is " 0x" plus eight digits, 11 characters like its heading. The Type heading is
    // one wider than the 18 of its cells to take in the leading space of the address cell, which
    // puts "Addr" right above "0x".
    lines << left(QStringLiteral("[Nr]"), 5) + left(QStringLiteral("Name"), n + 1) + left(QStringLiteral("Type"), 19) +
                 left(QStringLiteral("Addr"), 11) + left(QStringLiteral("Offset"), 11) + left(QStringLiteral("Size"), 11) +
                 left(QStringLiteral("ES"), 5) + left(QStringLiteral("Flg"), 5) + left(QStringLiteral("Lk"), 5) +
                 left(QStringLiteral("Inf"), 5) + left(QStringLiteral("Al"), 5);
    for (size_t i = 0; i < sections.size(); ++i) {
        const ElfSection &s = *sections[i];
        // Index 7 becomes "[ 7] " and index 12 "[12] "; from 100 on the brackets fill all five
        // places and the name follows at once.
        lines << left(QLatin1Char('[') + right(QString::number(i), 2) + QLatin1Char(']'), 5) +
                     left(s.name().left(n + 1), n + 1) + left(s.typeName(), 18) + QStringLiteral(" 0x") +
                     hex(s.sh_addr, 8) + QStringLiteral(" 0x") + hex(s.sh_offset, 8) + QStringLiteral(" 0x") +
                     hex(s.sh_size, 8) + QStringLiteral(" 0x") + hex(s.sh_entsize, 2) +
                     right(sectionFlagLetters(s.sh_flags), 5) + QStringLiteral(" 0x") + hex(s.sh_link, 2) +
                     QStringLiteral(" 0x") + hex(s.sh_info, 2) + QStringLiteral(" 0x") + hex(s.sh_addralign, 2);
    }
    lines << QString();
}

void ElfFile::programHeaderLines(QStringList &lines) const
{
    // A file without program headers, such as a typical object file, adds neither heading nor
    // blank line.
    if (programs.empty())
        return;
    lines << QStringLiteral("Program Headers:");
    lines << left(QStringLiteral("Type"), 11) + left(QStringLiteral("Offset"), 11) + left(QStringLiteral("VirtAddr"), 11) +
                 left(QStringLiteral("PhysAddr"), 11) + left(QStringLiteral("FileSiz"), 11) +
                 left(QStringLiteral("MemSiz"), 11) + left(QStringLiteral("Flg"), 4) + QStringLiteral("Align");
    for (const auto &p : programs) {
        QString flags;
        // Each permission has its own place, so flags of 5 print as "R X" and the letters line up
        // between rows.
        flags += QLatin1Char(p->p_flags & 4 ? 'R' : ' ');
        flags += QLatin1Char(p->p_flags & 2 ? 'W' : ' ');
        flags += QLatin1Char(p->p_flags & 1 ? 'X' : ' ');
        lines << left(ElfProgram::typeName(p->p_type), 10) + QStringLiteral(" 0x") + hex(p->p_offset, 8) +
                     QStringLiteral(" 0x") + hex(p->p_vaddr, 8) + QStringLiteral(" 0x") + hex(p->p_paddr, 8) +
                     QStringLiteral(" 0x") + hex(p->p_filesz, 8) + QStringLiteral(" 0x") + hex(p->p_memsz, 8) +
                     right(flags, 4) + QStringLiteral(" 0x") + hex(p->p_align, 2);
    }
    lines << QString();
}

// Walks every .stack_sizes section, whose entries are a function address of the file's word size
// followed by a ULEB128 stack size. An object file may have several such sections, so the heading
// is added only at the first.
void ElfFile::stackSizeTableLines(QStringList &lines) const
{
    bool headed = false;
    const unsigned addressBytes = is64() ? 8 : 4;
    for (const auto &s : sections) {
        if (s->name() != QLatin1String(".stack_sizes"))
            continue;
        if (!headed) {
            lines << QStringLiteral("Stack Sizes:") << QStringLiteral("      Size    Functions");
            headed = true;
        }
        // An empty table still gets its heading; it has no entries to walk.
        if (!s->data)
            continue;
        const ElfSection *function = section(s->sh_link);
        const uint8_t *cursor = s->data, *end = s->data + s->sh_size;
        // An entry needs its address and at least one size byte. In a 32-bit file the loop goes on
        // with 5 bytes left and stops at 4, so an incomplete tail is never read.
        while (uint64_t(end - cursor) > addressBytes) {
            const uint64_t address = Endian::unpackNumber(cursor, 0, int(addressBytes), Endian::LittleEndian);
            cursor += addressBytes;
            // The decoder moves the cursor and takes the remaining length as an int, so the
            // distance is capped before the cast.
            const uint64_t size = decodeULEB128(&cursor, int(std::min<ptrdiff_t>(end - cursor, 0x7FFFFFFF)));
            QString name;
            // In an executable the entry holds a final address that the address index can answer.
            // Other file types need the section named by sh_link.
            if (e_type == ET_EXEC) {
                if (const ElfSymbol *symbol = findSymbolByAddress(address, false, false))
                    name = symbol->name;
            } else if (function) {
                // The entry's address is its function's offset in the linked section: the symbol there
                // names it, so that every function of a shared ".text" gets its own name. Otherwise the
                // section's first symbol by name, then the section's own name.
                const ElfSymbol *first = nullptr, *exact = nullptr;
                // Scans in name order, so the first name wins where several symbols share the
                // address. With "alpha" at 0 and "beta" at 0x20, entry 0x20 gives "beta", while
                // 0x10 matches none and falls back to "alpha".
                for (const ElfSymbol *symbol : symbolsByName) {
                    if (symbolSection(symbol) != function)
                        continue;
                    if (!first)
                        first = symbol;
                    if (symbol->address() == address) {
                        exact = symbol;
                        break;
                    }
                }
                if (const ElfSymbol *named = exact ? exact : first)
                    name = named->name;
                if (name.isEmpty())
                    name = function->name();
            }
            // Ten places match the width of the "      Size" heading, so sizes end under its last
            // letter. An entry that found no name shows its raw address as an index instead.
            QString line = QString::asprintf("% 10lld", (long long)size);
            if (name.isEmpty())
                line += QString::asprintf("    index %llx ", (unsigned long long)address);
            else
                line += QStringLiteral("    ") + name + QLatin1Char(' ');
            lines << line;
        }
    }
}
