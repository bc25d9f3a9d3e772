#include "ElfInspector.h"

#include "DwarfDumps.h"
#include "ElfComparison.h"
#include "ElfListings.h"
#include "FlashLoaderDumps.h"
#include "MemoryUsageReport.h"
#include "MyDwarfFile.h"
#include "RegisterMapWriter.h"

#include "base/core/HException.h"
#include "base/qtx/ErrorRecord.h"
#include "elf/ElfArchive.h"
#include "elf/ElfFile.h"
#include "elf/LtoSymbolTable.h"
#include "elf/arm/ARMArchitecture.h"
#include "elf/arm/ARMAttributes.h"
#include "arm/listing/ARMDisassembler.h"

#include <QTextStream>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray local(const QString &text)
{
    return text.toLocal8Bit();
}

// The input as a private mapping: dumps touch only the pages they read, and edits stay in the
// copy until the file is written back whole.
class InputMapping
{
public:
    explicit InputMapping(const QString &name)
    {
        const int descriptor = ::open(local(name).constData(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) {
            std::fprintf(stderr, "cannot open %s\n", local(name).constData());
            return;
        }
        struct stat status;
        const bool known = fstat(descriptor, &status) == 0;
        if (known && status.st_size == 0) {
            bytes = &empty;  // nothing to map; reported as no ELF file
        } else if (known && status.st_size > 0) {
            void *mapped = mmap(nullptr, size_t(status.st_size), PROT_READ | PROT_WRITE, MAP_PRIVATE, descriptor, 0);
            if (mapped != MAP_FAILED) {
                bytes = static_cast<uint8_t *>(mapped);
                size = uint64_t(status.st_size);
            }
        }
        ::close(descriptor);
        if (!bytes)
            std::fprintf(stderr, "cannot read %s\n", local(name).constData());
    }
    ~InputMapping()
    {
        if (size)
            munmap(bytes, size_t(size));
    }
    InputMapping(const InputMapping &) = delete;
    InputMapping &operator=(const InputMapping &) = delete;

    uint8_t *bytes = nullptr;
    uint64_t size = 0;

private:
    uint8_t empty = 0;
};

} // namespace

int ElfInspector::run(const QStringList &arguments)
{
    QStringList words = arguments;
    if (words.size() < 2)
        words << QStringLiteral("-help");
    words.removeFirst();
    options.parse(words, 1);
    if (options.errorRecord()->errorCount != 0 || options.inputFileName.isEmpty())
        return 1;
    std::unique_ptr<FILE, int (*)(FILE *)> outputFile(nullptr, std::fclose);
    if (!options.outputFileName.isEmpty()) {
        outputFile.reset(std::fopen(local(options.outputFileName).constData(), "w"));
        if (!outputFile) {
            std::fprintf(stderr, "cannot create %s\n", local(options.outputFileName).constData());
            return 1;
        }
        out = outputFile.get();
    }
    const InputMapping input(options.inputFileName);
    if (!input.bytes)
        return 1;
    return inspectImage(input.bytes, input.size);
}

int ElfInspector::inspectImage(uint8_t *image, uint64_t size)
{
    try {
        if (size >= 8 && isArchiveImage(image)) {
            // An edited member would have to be written into the archive, not over it.
            if (editRequested()) {
                std::fprintf(stderr, "elfinspect: error: %s is an archive; edits apply to ELF files only\n",
                             local(options.inputFileName).constData());
                return 1;
            }
            ElfArchive archive(options.demangle);
            archive.symbolDetail = symbolDetail();
            archive.headersOnly = headersOnly();
            archive.borrowMembers = true;
            // The index comes before the first member, which is dumped and dropped before the next is read.
            bool indexShown = false;
            const auto showIndex = [&] {
                if (indexShown)
                    return;
                indexShown = true;
                for (const auto &entry : archive.symbolIndex)
                    std::fprintf(out, "%s 0x%08x\n", local(entry.first).constData(), entry.second);
            };
            int status = 0;
            archive.memberReader = [&](uint32_t offset, const QString &name, ElfFile &member) {
                showIndex();
                std::fprintf(out, "\noffset 0x%08x %s\n", offset, local(name).constData());
                // The reader leaves a member nameless: its warnings name it inside the archive.
                member.path = Path(options.inputFileName + QLatin1Char('(') + name + QLatin1Char(')'));
                status = dump(member);
                return status == 0;
            };
            archive.read(image, size, options.inputFileName);
            showIndex();
            return status;
        }
        if (size < 4 || !isElfImage(image)) {
            std::fprintf(stderr, "not an ELF file or archive: %s\n", local(options.inputFileName).constData());
            return 1;
        }
        ElfFile elf(options.demangle, 0, 0);
        elf.symbolDetail = symbolDetail();
        elf.headersOnly = headersOnly();
        elf.path = Path(options.inputFileName);
        elf.parseBorrowed(image, size);
        return dump(elf);
    } catch (const HException &e) {
        std::fprintf(stderr, "open error %s\n", e.message.c_str());
        return 1;
    }
}

void ElfInspector::printArmAttributes(const ElfFile &elf)
{
    const ElfSection *section = elf.findSection(QStringLiteral(".ARM.attributes"));
    if (!section || !section->data || section->sh_size < 11 || section->data[0] != 'A' ||
        std::memcmp(section->data + 5, "aeabi", 6) != 0)
        return;
    QStringList lines;
    armAttributesText(section->data, section->sh_size, elf.byteOrder(),
                      lines);
    for (const QString &line : lines)
        std::fprintf(out, "%s\n", local(line).constData());
}

bool ElfInspector::editRequested() const
{
    return options.setVFPflags || options.setObject || options.deTISection || options.thumbSymbols;
}

bool ElfInspector::plainDumpsOnly() const
{
    return !(options.disassemble || options.dwarf || options.dwarfFrame || options.flm || options.ltoSymbols ||
             options.symbolsSorted || options.relocations || options.stackSizes || options.stldr || options.unwind ||
             options.armAttributes || options.mm || editRequested() || !options.compareFileName.isEmpty() ||
             !options.memorySegments.isEmpty());
}

ElfFile::SymbolDetail ElfInspector::symbolDetail() const
{
    if (!plainDumpsOnly())
        return ElfFile::SymbolDetail::Indexed;
    return options.symbols ? ElfFile::SymbolDetail::Table : ElfFile::SymbolDetail::None;
}

bool ElfInspector::headersOnly() const
{
    return plainDumpsOnly() && !options.symbols && !options.sections;
}

void ElfInspector::applyEdits(ElfFile &elf)
{
    const Path target(options.inputFileName);
    if (options.setVFPflags) {
        elf.e_flags = 0x00000600;
        elf.save(target);
    }
    if (options.setObject) {
        elf.e_type = 1;
        elf.save(target);
    }
    if (options.deTISection) {
        for (const auto &section : elf.sections)
            if (section->sh_type == 0x7F000006)
                section->setType(SHT_ARM_ATTRIBUTES);
        elf.save(target);
    }
    if (options.thumbSymbols) {
        for (ElfSymbol *symbol : elf.symbolsByName) {
            const ElfSection *section = elf.symbolSection(symbol);
            if (section && section->name().startsWith(QLatin1String(".text")) && symbol->type() == STT_FUNC &&
                (symbol->address() & 1) == 0)
                symbol->st_value = symbol->address() | 1;
        }
        elf.save(target);
    }
}

void ElfInspector::printDisassembly(const ElfFile &elf)
{
    ARMDisassembler disassembler(int(armArchitectureFromName(options.architectureName)), elf.isBigEndian(), false);
    disassembler.writeAssemblerSource(out, elf, 0);
}

void ElfInspector::printLtoSymbols(const ElfFile &elf)
{
    const ElfSection *table = findLtoSymbolTable(elf);
    if (!table)
        return;
    static const char *const kinds[] = {"LDPK_DEF", "LDPK_WEAKDEF", "LDPK_UNDEF", "LDPK_WEAKUNDEF", "LDPK_COMMON"};
    static const char *const visibilities[] = {"LDPV_DEFAULT", "LDPV_PROTECTED", "LDPV_INTERNAL", "LDPV_HIDDEN"};
    std::vector<LtoSymbolEntry> entries;
    const bool whole = readLtoSymbolTable(*table, entries);
    for (const LtoSymbolEntry &e : entries)
        std::fprintf(out, "%ld %s %s %s %lld\n", long(e.slot), local(e.name).constData(),
                     e.kind < 5 ? kinds[e.kind] : "?", e.visibility < 4 ? visibilities[e.visibility] : "?",
                     (long long)e.size);
    if (!whole)
        std::fprintf(stderr, "truncated LTO symbol table %s\n", local(table->name()).constData());
}

int ElfInspector::dump(ElfFile &elf)
{
    for (const QString &warning : elf.warnings)
        std::fprintf(stderr, "%s: warning: %s: %s\n", ErrorRecord::current()->programName.constData(),
                     local(elf.path.toString()).constData(), local(warning).constData());
    ElfListings listings(elf, out);
    if (options.header)
        elf.printHeader(out);
    if (options.programs) {
        for (const auto &p : elf.programs) {
            p->print(out);
            if (options.programData && p->p_filesz != 0 && p->data)
                listings.hexDump(p->p_paddr, p->data, p->p_filesz);
        }
    }
    if (options.sections && options.compareFileName.isEmpty()) {
        for (const auto &s : elf.sections) {
            s->print(out);
            if (options.sectionData && s->sh_size != 0 && s->data)
                listings.hexDump(s->sh_addr, s->data, s->sh_size);
        }
    }
    const bool comparing = !options.compareFileName.isEmpty();
    if (options.symbols && !comparing)
        listings.printSymbolTable();
    if (options.symbolsSorted)
        listings.printSortedSymbols();
    if (options.dwarf)
        printDwarf(elf, options.ignoreDebugAranges, out);
    if (options.disassemble && elf.isArm())
        printDisassembly(elf);
    if (comparing) {
        secondFile = std::make_unique<ElfFile>(options.demangle, 0, 0);
        secondFile->load(Path(options.compareFileName));
        const ElfComparison comparison(elf, *secondFile, options.inputFileName, options.compareFileName);
        if (options.symbols)
            comparison.compareSymbols(out);
        else
            comparison.compareSections();
    }
    applyEdits(elf);
    if (options.armAttributes)
        printArmAttributes(elf);
    if (options.flm)
        printFlashAlgorithm(elf, out);
    if (options.stldr)
        printExternalLoader(elf, out);
    if (options.relocations)
        listings.printRelocations();
    if (options.mm) {
        MyDwarfFile dwarf(elf.byteOrder(), !elf.is64());
        loadDwarf(dwarf, elf, options.ignoreDebugAranges);
        RegisterMapWriter(elf, dwarf, out).write();
    }
    if (options.ltoSymbols)
        printLtoSymbols(elf);
    if (options.stackSizes) {
        QStringList lines;
        elf.stackSizeTableLines(lines);
        for (const QString &line : lines)
            std::printf("%s\n", local(line).constData());
    }
    if (options.unwind)
        printUnwindData(elf, out);
    if (options.dwarfFrame)
        printDebugFrame(elf, out);
    if (!options.memorySegments.isEmpty()) {
        QStringList lines;
        if (!MemoryUsageReport::lines(elf, options.memorySegments, lines)) {
            std::fprintf(stderr, "invalid segment %s\n", local(options.memorySegments).constData());
            return 1;
        }
        for (const QString &line : lines)
            std::fprintf(out, "%s\n", local(line).constData());
    }
    std::fflush(out);
    return 0;
}
