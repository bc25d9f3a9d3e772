/*
 * Answers size and symbol queries about one object file by running the toolchain's size and nm and
 * parsing the text they print. The three size getters share one run of size, and the file's
 * modification time decides whether the stored totals still hold. Symbols have a time stamp of
 * their own and are handed out through a cursor: firstSymbol refreshes the list and rewinds, then
 * nextSymbol steps through it until it returns null.
 */
#include "GCCHostObjectFileInterface.h"
#include "ExternalPrograms.h"
#include "ProductInformation.h"

#include <QFileInfo>

namespace {
// These numbers go unchanged into SymbolInformation as its kind, and the tests compare kind() with
// the bare values, so renumbering changes what callers see.
enum Kind { Variable = 4097, Label = 4099, Equate = 4100, Function = 4101 };

struct TypeLetter
{
    char letter;
    int kind;
    const char *section;
    bool local;
};

// A letter without an entry, such as U for an undefined symbol, makes parseSymbolLine drop the
// line. The section name follows from the letter alone; nm's posix format does not print the real
// one.
const TypeLetter kTypeLetters[] = {
    {'A', Label, "", false},           {'B', Variable, ".bss", false},   {'b', Variable, ".bss", true},
    {'C', Variable, "COMMON", false},  {'D', Variable, ".data", false},  {'d', Variable, ".data", true},
    {'G', Variable, ".sdata", false},  {'g', Variable, ".sdata", true},  {'I', Equate, "", false},
    {'R', Variable, ".rodata", false}, {'r', Variable, ".rodata", true}, {'n', Variable, ".rodata", true},
    {'S', Variable, ".sbss", false},   {'s', Variable, ".sbss", true},   {'T', Function, ".text", false},
    {'t', Function, ".text", true}};

const char *const kCodeSections[] = {".fini", ".init", ".text"};
const char *const kDataSections[] = {".bss",        ".data",       ".data1",        ".dynamic",
                                     ".fini_array", ".init_array", ".preinit_array"};
const char *const kConstSections[] = {".tbss",   ".tdata",  ".dynstr",  ".dynsym", ".hash",
                                      ".interp", ".rodata", ".rodata1", ".strtab", ".symtab"};

QDateTime modified(const Path &file)
{
    return QFileInfo(file.toString()).lastModified();
}
} // namespace

GCCHostObjectFileInterface::GCCHostObjectFileInterface(const QString &toolPrefix, const Path &objectFile)
    : toolPrefix(toolPrefix), objectFile(objectFile)
{}

GCCHostObjectFileInterface::~GCCHostObjectFileInterface() = default;

int GCCHostObjectFileInterface::addressBits()
{
    // One hexadecimal digit holds four bits, so 16 digits mean 64 bits.
    return addressDigits() * 4;
}

uint64_t GCCHostObjectFileInterface::codeSize()
{
    readSectionSizes();
    return codeBytes;
}

uint64_t GCCHostObjectFileInterface::dataSize()
{
    readSectionSizes();
    return dataBytes;
}

uint64_t GCCHostObjectFileInterface::constSize()
{
    readSectionSizes();
    return constBytes;
}

// The rewind is needed even when nothing is reread, because readSymbols returns early for an
// unchanged file and leaves the cursor where it was.
void GCCHostObjectFileInterface::firstSymbol()
{
    readSymbols();
    symbolCursor = 0;
}

// The symbol stays owned by the list, so the pointer dies when readSymbols next clears it. Before
// the first firstSymbol the list is empty and the answer is null.
SymbolInformation *GCCHostObjectFileInterface::nextSymbol()
{
    return symbolCursor < symbols.size() ? symbols[symbolCursor++].get() : nullptr;
}

Path GCCHostObjectFileInterface::filePath()
{
    return objectFile;
}

QString GCCHostObjectFileInterface::callGraphText()
{
    return QStringLiteral("Not Implemented");
}

void GCCHostObjectFileInterface::readSectionSizes()
{
    // A file that has vanished keeps the totals of the last reading.
    if (!QFileInfo::exists(objectFile.toString()))
        return;
    const QDateTime time = modified(objectFile);
    if (time == sizesTime)
        return;
    // addSectionLine adds to the totals, so without this reset a second run would count on top of
    // the first.
    codeBytes = dataBytes = constBytes = 0;
    QStringList output;
    if (QTx::runProcess({toolPrefix + QStringLiteral("size"), QStringLiteral("-A"), objectFile.toString()}, true,
                        QString(), &output, nullptr, nullptr) == 0)
        for (const QString &line : output)
            addSectionLine(line);
    // A failed run is not tried again until the file changes.
    sizesTime = time;
}

// Collapses the column padding to single spaces and takes the second column. From ".text   1234
// 4096" it makes ".text 1234 4096"; the name with its space is 6 long, the next space is at 10,
// and the four characters between give 1234. A section in none of the groups adds nothing.
void GCCHostObjectFileInterface::addSectionLine(const QString &text)
{
    const QString line = text.simplified();
    const std::pair<uint64_t *, std::pair<const char *const *, size_t>> groups[] = {
        {&codeBytes, {kCodeSections, std::size(kCodeSections)}},
        {&dataBytes, {kDataSections, std::size(kDataSections)}},
        {&constBytes, {kConstSections, std::size(kConstSections)}}};
    for (const auto &[total, names] : groups)
        for (size_t i = 0; i < names.second; ++i) {
            // The added space forces a whole-name match; otherwise ".rodata1" would also match
            // ".rodata".
            const QString name = QLatin1String(names.first[i]) + QLatin1Char(' ');
            if (!line.startsWith(name))
                continue;
            const int end = line.indexOf(QLatin1Char(' '), name.size());
            if (end < 0)
                continue;
            bool ok = false;
            const uint64_t size = line.mid(name.size(), end - name.size()).toULongLong(&ok, 10);
            if (ok) {
                *total += size;
                return;
            }
        }
}

void GCCHostObjectFileInterface::readSymbols()
{
    if (!QFileInfo::exists(objectFile.toString()))
        return;
    const QDateTime time = modified(objectFile);
    if (time == symbolsTime)
        return;
    // Frees the symbols handed out so far, and the cursor must not point past the emptied list.
    symbols.clear();
    symbolCursor = 0;
    QStringList output;
    // A failed run leaves the list empty and symbolsTime unchanged, so the next call with the same
    // file time runs nm again.
    if (QTx::runProcess({toolPrefix + QStringLiteral("nm"), QStringLiteral("--format=posix"),
                         QStringLiteral("--print-size"), QStringLiteral("--demangle"), objectFile.toString()},
                        true, QString(), &output, nullptr, nullptr) != 0)
        return;
    // parseSymbolLine returns a new object, which the list takes over here.
    for (const QString &line : output)
        if (SymbolInformation *symbol = parseSymbolLine(line))
            symbols.emplace_back(symbol);
    symbolsTime = time;
}

// A demangled name may contain spaces, so with a parenthesis the name ends at the first closing
// one instead of the first space. In "f(int, char const*) T 1200 8" that is position 18, so
// nameEnd is 19, the letter stands at 20, the value starts at 22 and the size at 27. The caller
// owns the result.
SymbolInformation *GCCHostObjectFileInterface::parseSymbolLine(const QString &line)
{
    int nameEnd = line.indexOf(QLatin1Char(' '));
    const int parenthesis = line.indexOf(QLatin1Char('('));
    if (parenthesis >= 0) {
        const int close = line.indexOf(QLatin1Char(')'), parenthesis);
        if (close < 0)
            return nullptr;
        nameEnd = close + 1;
    }
    // Also rejects a line without a space (nameEnd is -1) or with one at its start (0). The length
    // test must come before the two index accesses.
    if (nameEnd <= 0 || nameEnd + 2 >= line.size() || line[nameEnd] != QLatin1Char(' ') ||
        line[nameEnd + 2] != QLatin1Char(' '))
        return nullptr;
    const char letter = line[nameEnd + 1].toLatin1();
    const TypeLetter *type = nullptr;
    for (const TypeLetter &candidate : kTypeLetters)
        if (candidate.letter == letter)
            type = &candidate;
    if (!type)
        return nullptr;
    const int valueStart = nameEnd + 3;
    const int valueEnd = line.indexOf(QLatin1Char(' '), valueStart);
    if (valueEnd < 0)
        return nullptr;
    bool valueOk = false, sizeOk = false;
    const uint64_t value = line.mid(valueStart, valueEnd - valueStart).toULongLong(&valueOk, 16);
    // The size is read as 32 bits; a larger one fails the conversion and the line is dropped.
    const uint32_t size = line.mid(valueEnd + 1).toUInt(&sizeOk, 16);
    if (!valueOk || !sizeOk)
        return nullptr;
    return new SymbolInformation(type->kind, line.left(nameEnd), value, size, QString(),
                                 QString::fromLatin1(type->section), QString(), 0, type->local ? 1 : 0, -1);
}
