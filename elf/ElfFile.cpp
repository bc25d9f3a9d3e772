/*
 * Reads a whole ELF image into memory, turns its tables into records and sorted indexes, and
 * writes the records back into the same bytes before saving. Control runs from load, parse or
 * parseBorrowed into parseImage, which takes header, programs, sections, string table and symbols
 * in that order, since later steps use what earlier ones found. Sections and symbols are owned by
 * lists in table order, and the name and address indexes only point at them. Damage that can be
 * read past becomes a warning; a program or section table that leaves the image throws and empties
 * the object.
 */
#include "ElfFile.h"

#include "ElfFieldCodec.h"

#include "base/core/AtomicFile.h"
#include "base/core/HException.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace {

const uint64_t SymbolRecord32 = 16, SymbolRecord64 = 24;

std::string pathText(const Path &path)
{
    return path.toString().toLocal8Bit().toStdString();
}

[[noreturn]] void fail(const char *words, const Path &path)
{
    throw HException(words + pathText(path));
}

// Sorts by name as QString's < orders them, with the first eight UTF-16 units of each name compared
// as two numbers and whole names only where those are equal: every comparison answers as the plain
// one does, so the order is the same, at a fraction of the cost for a large table.
void sortByName(std::vector<ElfSymbol *> &symbols)
{
    // For "main" and "main2" the first keys are equal; the second are 0 and 0x0032000000000000, so
    // "main" comes first. "HAL_GPIO_Init" and "HAL_GPIO_Read" share all eight units and need the
    // whole-name comparison.
    struct Keyed {
        uint64_t first, second;
        ElfSymbol *symbol;
    };
    // A shorter name's missing units count as 0, below every unit a longer name has there.
    const auto units = [](const QString &name, int from) {
        uint64_t key = 0;
        for (int i = from; i < from + 4; ++i)
            key = key << 16 | (i < name.size() ? name.at(i).unicode() : 0);
        return key;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(symbols.size());
    for (ElfSymbol *symbol : symbols)
        keyed.push_back({units(symbol->name, 0), units(symbol->name, 4), symbol});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        if (a.first != b.first)
            return a.first < b.first;
        if (a.second != b.second)
            return a.second < b.second;
        return a.symbol->name < b.symbol->name;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        symbols[i] = keyed[i].symbol;
}

// Sorts by address, asking each symbol for its address once rather than at every comparison.
void sortByAddress(std::vector<ElfSymbol *> &symbols)
{
    // At one address a global name comes before a weak alias of it (printf before iprintf) and
    // that before a local one; otherwise the table's order holds, so every lookup names a place
    // the same way in every run.
    const auto rank = [](const ElfSymbol *s) { return s->binding() == 1 ? 0 : s->binding() == 2 ? 1 : 2; };
    // The table position is unique, so it settles every tie and the comparison never reaches the
    // pointer, whose value could change from run to run.
    std::vector<std::tuple<uint64_t, int, size_t, ElfSymbol *>> keyed;
    keyed.reserve(symbols.size());
    for (size_t i = 0; i < symbols.size(); ++i)
        keyed.emplace_back(symbols[i]->address(), rank(symbols[i]), i, symbols[i]);
    std::sort(keyed.begin(), keyed.end());
    for (size_t i = 0; i < keyed.size(); ++i)
        symbols[i] = std::get<3>(keyed[i]);
}

// Reads a whole file; null on failure. Sizes are signed 32-bit counts here, so a file of 2 GiB or
// more is refused before anything is read.
uint8_t *readWholeFile(int descriptor, uint64_t &size)
{
    struct stat status;
    if (fstat(descriptor, &status) != 0 || status.st_size < 0 || status.st_size > 0x7FFFFFFF)
        return nullptr;
    size = uint64_t(status.st_size);
    // An empty file still gets a one-byte buffer, so it comes back as a successful read of size 0
    // and load reports it as an invalid ELF file rather than an unreadable one.
    uint8_t *bytes = new (std::nothrow) uint8_t[size ? size : 1];
    if (!bytes)
        return nullptr;
    uint64_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(descriptor, bytes + done, size - done);
        // A single read may return fewer bytes than asked, hence the loop. A result of 0 before
        // the expected size means the file became shorter after fstat, which counts as a failure
        // like an error does.
        if (got <= 0) {
            delete[] bytes;
            return nullptr;
        }
        done += uint64_t(got);
    }
    return bytes;
}

} // namespace

// Reads four bytes unconditionally, so the caller must know that the buffer holds at least four;
// load tests the size first.
bool isElfImage(const uint8_t *bytes)
{
    return bytes[0] == 0x7F && bytes[1] == 'E' && bytes[2] == 'L' && bytes[3] == 'F';
}

ElfFile::ElfFile(bool demangle, uint64_t loadOffset, uint64_t relocationLimit)
    : demangle(demangle), loadOffset(loadOffset), relocationLimit(relocationLimit)
{
}

ElfFile::~ElfFile()
{
    clear();
}

// The indexes that borrow symbols and sections go before the lists that own them, and the image
// goes last because section data points into it. The path, symbolDetail, headersOnly and the load
// settings stay, so they apply to the next parse.
void ElfFile::clear()
{
    programs.clear();
    symbolsByName.clear();
    sectionsByName.clear();
    symbolsByAddress.clear();
    mappingSymbols.clear();
    symbols.clear();
    sections.clear();
    stringTable = nullptr;
    warnings.clear();
    std::memset(ident, 0, sizeof ident);
    image.reset();
    imageSize = 0;
}

void ElfFile::load(const Path &newPath)
{
    // Clearing before the open means that a failed load leaves an empty object, not the previous
    // file.
    clear();
    const int descriptor = ::open(newPath.toString().toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        fail("cannot open ", newPath);
    uint64_t size = 0;
    uint8_t *bytes = readWholeFile(descriptor, size);
    ::close(descriptor);
    if (!bytes)
        fail("cannot read ", newPath);
    // Until parse takes the buffer over, this function owns it and must free it on each way out.
    if (size < 4 || !isElfImage(bytes)) {
        delete[] bytes;
        fail("invalid ELF file: ", newPath);
    }
    // Set before parsing, because the message of throwTruncated names this path.
    path = newPath;
    parse(bytes, size);
}

// Does not clear first, and parsing appends to the program and section lists, so call it on a new
// or cleared object.
bool ElfFile::parse(uint8_t *newImage, uint64_t size)
{
    image = decltype(image)(newImage);
    imageSize = size;
    return parseImage();
}

bool ElfFile::parseBorrowed(uint8_t *borrowed, uint64_t size)
{
    // The assignment replaces the release object together with the pointer, so the flag belongs to
    // the current image: a later parse of an owned image brings back a release that frees.
    image = decltype(image)(borrowed, ElfImageRelease{false});
    imageSize = size;
    return parseImage();
}

bool ElfFile::parseImage()
{
    try {
        parseHeader();
        parsePrograms();
        // Stops before the section table, so sections, names, symbols and all indexes stay empty
        // in this mode.
        if (headersOnly)
            return true;
        parseSections();
        // Must come after parseSections, which builds the name index searched here, and before
        // parseSymbols, which checks each st_name against this table.
        stringTable = findSectionOfType(QStringLiteral(".strtab"), SHT_STRTAB);
        parseSymbols();
    } catch (...) {
        // Drops the half-built records, the warnings and an owned image before the exception goes
        // on, so callers see either a parsed file or an empty one.
        clear();
        throw;
    }
    return true;
}

// Vouches for the one byte at the offset only; a caller that reads a record or a table there must
// also call checkRange.
uint8_t *ElfFile::imageAt(uint64_t offset) const
{
    if (offset >= imageSize)
        throwTruncated();
    return image.get() + offset;
}

void ElfFile::checkRange(uint64_t offset, uint64_t size) const
{
    // Compares with the room left instead of adding. In a 100-byte image, offset 90 with size
    // 2^64-1 would wrap to 89 and seem to fit, but the size exceeds the 10 bytes left. An empty
    // range right at the end is accepted.
    if (offset > imageSize || size > imageSize - offset)
        throwTruncated();
}

void ElfFile::throwTruncated() const
{
    throw HException("truncated ELF file: " + pathText(path));
}

void ElfFile::parseHeader()
{
    // The class is read from the image through identification, which gives 0 past its end. A file
    // of just the four magic bytes therefore counts as 64-bit and fails here, before any header
    // field is decoded.
    checkRange(0, ElfHeaderFields::headerSize(is64()));
    std::memcpy(ident, image.get(), sizeof ident);
    if (!knownClass())
        warn(QStringLiteral("EI_CLASS %1 is no ELF class; the file is read as 64-bit").arg(identification(4)));
    if (!knownByteOrder())
        warn(QStringLiteral("EI_DATA %1 is no byte order; the file is read as big-endian").arg(identification(5)));
    read(image.get());
    // The tables are read at the record sizes of the class; another size in the header is only noted.
    if (oddProgramRecordSize())
        warn(QStringLiteral("e_phentsize is %1, not the %2 bytes of a program header; the headers are read at %2 bytes")
                 .arg(e_phentsize)
                 .arg(ElfHeaderFields::programRecordSize(is64())));
    if (oddSectionRecordSize())
        warn(QStringLiteral("e_shentsize is %1, not the %2 bytes of a section header; the headers are read at %2 bytes")
                 .arg(e_shentsize)
                 .arg(ElfHeaderFields::sectionRecordSize(is64())));
}

void ElfFile::warn(const QString &text)
{
    warnings.append(text);
}

void ElfFile::parsePrograms()
{
    const uint64_t record = ElfHeaderFields::programRecordSize(is64());
    const uint8_t *cursor = imageAt(e_phoff);
    // Checks the whole table once, so the loop can advance the cursor without further tests.
    // e_phnum has 16 bits, so the product cannot overflow. A file with both e_phoff and e_phnum 0
    // passes and gets no programs.
    checkRange(e_phoff, record * e_phnum);
    for (unsigned i = 0; i < e_phnum; ++i) {
        programs.push_back(std::make_unique<ElfProgram>());
        cursor = programs.back()->read(cursor, *this);
    }
}

void ElfFile::parseSections()
{
    const uint64_t record = ElfHeaderFields::sectionRecordSize(is64());
    const uint8_t *table = imageAt(e_shoff);
    // An offset of 0 means that the file has no section table; offset 0 itself holds the ELF
    // header.
    if (e_shoff == 0)
        return;
    checkRange(e_shoff, record);
    ElfSection first;
    first.read(table, *this);
    // A count too large for e_shnum is stored as 0 there, with the real count in sh_size of
    // section 0. This is why the first record is read on its own before the table is walked.
    const uint64_t count = e_shnum ? e_shnum : first.sh_size;
    // The count of an extended table comes from the file: it must fit in what the file holds.
    if (count > (imageSize - e_shoff) / record)
        throwTruncated();
    sections.reserve(count);
    for (uint64_t i = 0; i < count; ++i) {
        sections.push_back(std::make_unique<ElfSection>());
        table = sections.back()->read(table, *this);
    }
    // A name table index that does not fit the header field is given as SHN_XINDEX, with the real
    // one in sh_link of section 0.
    nameSections(e_shstrndx == SHN_XINDEX ? first.sh_link : e_shstrndx);
}

// Runs after all sections are read, because the name table may stand anywhere in the table. Index
// 0 means that there is none, and then sectionsByName stays empty and lookups by name find
// nothing.
void ElfFile::nameSections(uint32_t nameTableIndex)
{
    if (nameTableIndex == 0)
        return;
    const ElfSection *names = section(nameTableIndex);
    if (!names) {
        warn(QStringLiteral("e_shstrndx %1 is past the section table of %2 sections; sections have no names")
                 .arg(nameTableIndex)
                 .arg(sections.size()));
        return;
    }
    for (const auto &s : sections) {
        if (s->sh_name >= names->sh_size)
            warn(QStringLiteral("sh_name 0x%1 of section %2 lies past the end of the section name table (0x%3 bytes)")
                     .arg(s->sh_name, 0, 16)
                     .arg(&s - sections.data())
                     .arg(names->sh_size, 0, 16));
        s->setName(names->stringAt(s->sh_name));
        // Unnamed sections are left out of the index and can be reached only by their number.
        if (!s->name().isEmpty())
            sectionsByName.push_back(s.get());
    }
    std::sort(sectionsByName.begin(), sectionsByName.end(),
              [](const ElfSection *a, const ElfSection *b) { return a->name() < b->name(); });
}

void ElfFile::parseSymbols()
{
    const ElfSection *table = symbolDetail == SymbolDetail::None ? nullptr : findSection(QStringLiteral(".symtab"));
    // Leaves the symbol lists empty when there is no usable table; the sh_entsize test also guards
    // the division below.
    if (!table || !table->data || table->sh_entsize == 0)
        return;
    const bool indexed = symbolDetail == SymbolDetail::Indexed;
    const uint64_t record = is64() ? SymbolRecord64 : SymbolRecord32;
    // Records are stepped at their standard size; one that would pass the section's end is not read.
    const uint64_t count = std::min(table->sh_size / table->sh_entsize, table->sh_size / record);
    symbols.reserve(count);
    const bool arm = isArm(), swap = isBigEndian();
    const uint8_t *cursor = table->data;
    uint64_t unnamed = 0;
    uint32_t firstUnnamed = 0;
    for (uint64_t i = 0; i < count; ++i) {
        if (arm)
            symbols.push_back(std::make_unique<ARMElfSymbol>());
        else
            symbols.push_back(std::make_unique<ElfSymbol>());
        ElfSymbol *symbol = symbols.back().get();
        cursor = symbol->read(cursor, *this, demangle, uint32_t(i), swap);
        // The count goes up only when the tests before it hold, so firstUnnamed keeps the first
        // such symbol and a damaged table gives one warning rather than thousands. An st_name of 0
        // is a symbol without a name and not damage.
        if (symbol->st_name != 0 && (!stringTable || symbol->st_name >= stringTable->sh_size) && unnamed++ == 0)
            firstUnnamed = uint32_t(i);
        if (indexed)
            indexSymbol(symbol);
    }
    if (unnamed != 0)
        warn(QStringLiteral("st_name of %1 symbols (the first symbol %2) lies past the end of the string table %3; "
                            "they have no names")
                 .arg(unnamed)
                 .arg(firstUnnamed)
                 .arg(stringTable ? QStringLiteral("(0x%1 bytes)").arg(stringTable->sh_size, 0, 16)
                                  : QStringLiteral("(the file has no .strtab)")));
    // With SymbolDetail::Table the records exist in table order only, and lookups that use the
    // sorted indexes find nothing.
    if (!indexed)
        return;
    sortByName(symbolsByName);
    sortByAddress(symbolsByAddress);
    sortByAddress(mappingSymbols);
    for (const auto &s : sections)
        if (s->mappingSymbols.size() > 1)
            sortByAddress(s->mappingSymbols);
}

// Chooses the indexes a symbol enters. Names that are empty or start with '!' or '.' enter none,
// though the symbol stays in the symbols list and keeps its number.
void ElfFile::indexSymbol(ElfSymbol *symbol)
{
    const QString &name = symbol->name;
    if (name.isEmpty() || name.startsWith(QLatin1Char('!')) || name.startsWith(QLatin1Char('.')))
        return;
    ElfSection *home = symbolSection(symbol);
    // Mapping symbols are kept apart so that a lookup by name or address never answers "$t" for a
    // function. They count only in sections with program content, and each is also listed in its
    // section for lookups limited to that section.
    if (name.startsWith(QLatin1Char('$'))) {
        if (home && home->isProgramContent) {
            mappingSymbols.push_back(symbol);
            home->mappingSymbols.push_back(symbol);
        }
        return;
    }
    symbolsByName.push_back(symbol);
    // A symbol without a section is found by name but not by address: SHN_ABS, 0xFFF1, selects no
    // section in a file of 20.
    if (home)
        symbolsByAddress.push_back(symbol);
}

ElfSection *ElfFile::findSection(const QString &name) const
{
    auto p = std::lower_bound(sectionsByName.begin(), sectionsByName.end(), name,
                              [](const ElfSection *s, const QString &n) { return s->name() < n; });
    return p != sectionsByName.end() && (*p)->name() == name ? *p : nullptr;
}

// Sections may share a name. The sorted index puts them side by side in no particular order, so
// the loop walks the run of equal names until the type fits.
ElfSection *ElfFile::findSectionOfType(const QString &name, uint32_t type) const
{
    auto p = std::lower_bound(sectionsByName.begin(), sectionsByName.end(), name,
                              [](const ElfSection *s, const QString &n) { return s->name() < n; });
    for (; p != sectionsByName.end() && (*p)->name() == name; ++p)
        if ((*p)->sh_type == type)
            return *p;
    return nullptr;
}

// The sh_info of a relocation section is the index of the section it applies to; the first match
// in table order is returned.
ElfSection *ElfFile::findRelocationSection(const ElfSection *target) const
{
    for (const auto &s : sections)
        if ((s->sh_type == SHT_REL || s->sh_type == SHT_RELA) && section(s->sh_info) == target)
            return s.get();
    return nullptr;
}

QString ElfFile::symbolString(uint32_t offset) const
{
    return stringTable ? stringTable->stringAt(offset) : QString();
}

// Null means that no section has the symbol's index. For SHN_XINDEX the real index is the 4-byte
// entry of .symtab_shndx at the symbol's own number: symbol 5 reads bytes 20 to 23, so that
// section must hold at least 24 bytes.
ElfSection *ElfFile::symbolSection(const ElfSymbol *symbol) const
{
    uint32_t index = symbol->st_shndx;
    if (index == SHN_XINDEX) {
        const ElfSection *extended = findSection(QStringLiteral(".symtab_shndx"));
        const uint64_t at = uint64_t(symbol->index) * 4;
        if (!extended || !extended->data || extended->sh_size < 4 || at > extended->sh_size - 4)
            return nullptr;
        index = Endian::unpackUINT32(extended->data, int(at), byteOrder());
    }
    return section(index);
}

// Overwrites the image in place, a borrowed one too. e_phnum and e_shnum are written as they stand
// while the loops follow the lists, so code that changes a list must keep its count in step.
void ElfFile::encodeModel()
{
    const ElfFieldCodec codec(is64(), byteOrder());
    // The first 16 bytes are the identification, which stays as loaded; class and byte order are
    // read from it during the encoding.
    uint8_t *cursor = image.get() + 16;
    codec.write16(cursor, e_type);
    codec.write16(cursor, e_machine);
    codec.write32(cursor, e_version);
    codec.writeWord(cursor, e_entry);
    codec.writeWord(cursor, e_phoff);
    codec.writeWord(cursor, e_shoff);
    codec.write32(cursor, e_flags);
    codec.write16(cursor, e_ehsize);
    codec.write16(cursor, e_phentsize);
    codec.write16(cursor, e_phnum);
    codec.write16(cursor, e_shentsize);
    codec.write16(cursor, e_shnum);
    codec.write16(cursor, e_shstrndx);
    // The tables were checked when the file was parsed; a header changed since then must still fit.
    if (!programs.empty()) {
        checkRange(e_phoff, programs.size() * (ElfHeaderFields::programRecordSize(is64())));
        uint8_t *out = image.get() + e_phoff;
        for (const auto &p : programs)
            out = p->write(out, *this);
    }
    if (!sections.empty()) {
        checkRange(e_shoff, sections.size() * (ElfHeaderFields::sectionRecordSize(is64())));
        uint8_t *out = image.get() + e_shoff;
        for (const auto &s : sections)
            out = s->write(out, *this);
    }
    if (const ElfSection *table = findSection(QStringLiteral(".symtab"))) {
        // Symbols are written only if they fit the section as it is. When parsing built none, the
        // loop does nothing and the table keeps its bytes.
        if (table->data && symbols.size() * (is64() ? SymbolRecord64 : SymbolRecord32) <= table->sh_size) {
            uint8_t *out = table->data;
            for (const auto &s : symbols)
                out = s->write(out, *this);
        }
    }
}

void ElfFile::save(const Path &target)
{
    if (!image || imageSize < (ElfHeaderFields::headerSize(is64())))
        fail("cannot open ", target);
    // Runs before the target is opened, so a table that no longer fits throws without the target
    // being touched.
    encodeModel();
    AtomicFile file(target.toString());
    if (!file.open(0644))
        fail("cannot open ", target);
    if (!file.write(image.get(), imageSize) || !file.commit())
        fail("write read ", target);
}
