/*
 * Builds small ARM programs, opens each through Opened and checks what the object file interface
 * tells about sizes, symbols, segments, sections and calls. Expected sizes come from the same
 * file's section headers, so they follow the compiler's output, while names and line numbers are
 * fixed by the program text. Some tests change the opened file's load offset or call-site table
 * between queries, so the order of statements there is part of the test.
 */
#include "DebuggerTestPrograms.h"
#include "DwarfFile.h"
#include "ELFSymbolInformation.h"
#include "ElfDwarfFile.h"
#include "ElfDwarfObjectFileInterface.h"
#include "ElfFile.h"

namespace {

// The interface works on a plain pointer to the file beside it. Members are destroyed in reverse
// order, so declaring file first keeps it alive until the interface is gone.
struct Opened
{
    explicit Opened(const QString &path) : file(Path(path))
    {
        file.open(true, 0, false, false, false, 0);
        interface = std::make_unique<ElfDwarfObjectFileInterface>(&file);
    }
    ElfDwarfFile file;
    std::unique_ptr<ElfDwarfObjectFileInterface> interface;
};

// The program with the symbols a generated linker script defines around segments and sections.
QString withLinkerSymbols()
{
    // The static keeps the path, so the program is built at most once per process. FLASH gets
    // start, end, size and used-end symbols, RAM only start and end. The load address of .data is
    // set apart at 0x7000, whereas that of .text is the section's own address; the section test
    // depends on both choices.
    static const QString path = buildArmProgram(
        "segments", smallProgram(),
        {"-g", "-O0", "-Wl,--defsym=__FLASH_segment_start__=0x1000", "-Wl,--defsym=__FLASH_segment_end__=0x3000",
         "-Wl,--defsym=__FLASH_segment_size__=0x2000", "-Wl,--defsym=__FLASH_segment_used_end__=0x1800",
         "-Wl,--defsym=__RAM_segment_start__=0x20000000", "-Wl,--defsym=__RAM_segment_end__=0x20001000",
         "-Wl,--defsym=__data_load_start__=0x7000", "-Wl,--defsym=__data_load_end__=0x7008",
         "-Wl,--defsym=__text_load_start__=ADDR(.text)"});
    return path;
}

} // namespace

TEST(ObjectFileInterfaceTest, SizesAndTheSymbolWalk)
{
    Opened o(buildArmProgram("walk", smallProgram(), {"-g", "-O0"}));
    const ElfFile &elf = *o.file.elf;
    EXPECT_EQ(o.interface->addressBits(), 32);
    // The three sizes split the program without overlap: .text is code, .data and .bss together
    // are data, and .rodata is constant. Moving .bss out of the data sum would break the second
    // check.
    EXPECT_EQ(o.interface->codeSize(), elf.findSection(QStringLiteral(".text"))->sh_size);
    EXPECT_EQ(o.interface->dataSize(),
              elf.findSection(QStringLiteral(".data"))->sh_size + elf.findSection(QStringLiteral(".bss"))->sh_size);
    EXPECT_EQ(o.interface->constSize(), elf.findSection(QStringLiteral(".rodata"))->sh_size);

    // firstSymbol() puts the walk at its start, and nextSymbol() then hands out entries until it
    // returns null.
    o.interface->firstSymbol();
    QStringList sections, symbols;
    bool symbolSeen = false;
    while (SymbolInformation *s = o.interface->nextSymbol()) {
        if (s->kind() == SymbolInformation::Section) {
            // Sections have to come before the first symbol, so a section met after symbolSeen is
            // set is an error, reported with its name.
            EXPECT_FALSE(symbolSeen) << s->name().toStdString();
            sections << s->name();
        } else {
            symbolSeen = true;
            symbols << s->name();
        }
    }
    EXPECT_TRUE(sections.contains(QStringLiteral(".text")));
    EXPECT_FALSE(sections.contains(QStringLiteral(".debug_info")));
    EXPECT_TRUE(symbols.contains(QStringLiteral("twice")));
    // ARM object files carry mapping symbols such as $t and $d, which mark where code and data
    // begin. They name nothing in the program and have to stay out of the walk.
    EXPECT_FALSE(std::any_of(symbols.begin(), symbols.end(), [](const QString &n) { return n.startsWith('$'); }));

    SymbolInformation *add = o.interface->symbolInformation(QStringLiteral("add"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->kind(), SymbolInformation::Function);
    // The program name given to buildArmProgram becomes the source file name, so "walk" is found
    // again as walk.c. The line numbers checked here belong to the text of smallProgram() and move
    // when that text is edited.
    EXPECT_TRUE(add->fileName().endsWith(QStringLiteral("/walk.c")));
    EXPECT_EQ(add->line(), 10);
    // The storage class is a field of ELFSymbolInformation and not read through the base type,
    // hence the cast.
    auto *counter = static_cast<ELFSymbolInformation *>(o.interface->symbolInformation(QStringLiteral("counter")));
    EXPECT_EQ(counter->storage, ELFSymbolInformation::Data);
    EXPECT_TRUE(counter->fileName().endsWith(QStringLiteral("/walk.c")));
    EXPECT_EQ(counter->line(), 1);
    auto *message = static_cast<ELFSymbolInformation *>(o.interface->symbolInformation(QStringLiteral("message")));
    EXPECT_EQ(message->storage, ELFSymbolInformation::ReadOnlyData);
    EXPECT_EQ(o.interface->symbolInformation(QStringLiteral("absent")), nullptr);
    EXPECT_EQ(o.interface->callGraphText(), QStringLiteral("No Relocation Sections Found"));
}

TEST(ObjectFileInterfaceTest, SymbolDetailsAreLookedUpOnce)
{
    Opened o(buildArmProgram("details", smallProgram(), {"-g", "-O0"}));
    ElfSymbol *addSymbol = o.file.elf->findSymbol(QStringLiteral("add"));
    ElfSymbol *twiceSymbol = o.file.elf->findSymbol(QStringLiteral("twice"));
    ASSERT_TRUE(addSymbol && twiceSymbol);
    // Bit 0 of a Thumb function's symbol value marks the instruction set and is no part of the
    // address. Clearing it gives the address of the first instruction.
    const uint64_t start = addSymbol->address() & ~1ull;
    // Each call makes a new object for add, so nothing that one object has remembered reaches the
    // next. The size is 16 bytes and the shown range includes its last byte, hence start + 15
    // below.
    const auto made = [&] {
        return std::make_unique<ELFSymbolInformation>(&o.file, addSymbol, SymbolInformation::Function, "add", start,
                                                      16, QString(), ".text", QString(), 0, false);
    };
    auto add = made();
    // A 32-bit file shows eight lowercase digits.
    EXPECT_EQ(add->rangeText(), QStringLiteral("0x%1-0x%2").arg(start, 8, 16, QLatin1Char('0'))
                                                            .arg(start + 15, 8, 16, QLatin1Char('0')));
    const QString type = add->typeText();
    EXPECT_EQ(type, QStringLiteral("int(int, int)"));
    // Were the debug information read again, the address would now fall in twice().
    o.file.dwarf->loadOffset = start - (twiceSymbol->address() & ~1ull);
    // The load offset is the distance from twice to add, so start less that offset is the address
    // of twice. The old object still answers with the type it found before the change, while a new
    // one looks it up and gets int(int).
    EXPECT_EQ(add->typeText(), type);
    EXPECT_EQ(made()->typeText(), QStringLiteral("int(int)"));
    // Back to 0, so that the stack usage lookups below work on the real address of add again.
    o.file.dwarf->loadOffset = 0;

    // The first question about the stack usage decides it: the text computes nothing.
    auto shown = made();
    const QString text = shown->stackUsageText();
    // With the text asked first there are two valid outcomes: an empty text with a usage of -1, or
    // a text that equals the number. Asking for the number afterwards must not change the first
    // answer.
    EXPECT_EQ(QString::number(shown->stackUsage()), text.isEmpty() ? QStringLiteral("-1") : text);
    auto computed = made();
    // Here the number is asked first, which computes the usage, and the text then shows that same
    // number.
    const int usage = computed->stackUsage();
    EXPECT_GE(usage, 0);
    EXPECT_EQ(computed->stackUsageText(), QString::number(usage));

    // What the reader passes stands where the debug information adds nothing.
    const ELFSymbolInformation given(&o.file, nullptr, SymbolInformation::DataObject, "table", 0x20000000, 4,
                                     "int[1]", ".data", "table.c", 7, true);
    // This object has no ELF symbol behind it, so type, file and line have to be the constructor's
    // arguments unchanged.
    EXPECT_EQ(given.typeText(), QStringLiteral("int[1]"));
    EXPECT_EQ(given.fileName(), QStringLiteral("table.c"));
    EXPECT_EQ(given.line(), 7);
    EXPECT_EQ(given.sectionName(), QStringLiteral(".data"));
    EXPECT_TRUE(given.isLocal());

    // Without debug information the line stays 0, the unknown line.
    Opened plain(buildArmProgram("details-plain", smallProgram(), {"-O0"}));
    SymbolInformation *bare = plain.interface->symbolInformation(QStringLiteral("add"));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->line(), 0);
}

TEST(ObjectFileInterfaceTest, SegmentsAndSectionsFromLinkerSymbols)
{
    Opened o(withLinkerSymbols());
    std::vector<SegmentInformation *> segments;
    // A segment is reported only if its used-end symbol exists, so RAM is left out although its
    // start and end are defined.
    EXPECT_TRUE(o.interface->segmentUsage(segments));
    // RAM has no used-end symbol.
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0]->name(), QStringLiteral("FLASH"));
    EXPECT_EQ(segments[0]->start(), 0x1000u);
    // The size is 0x3000 - 0x1000 = 0x2000, and the used part is 0x1800 - 0x1000 = 0x800.
    EXPECT_EQ(segments[0]->size(), 0x2000);
    EXPECT_EQ(segments[0]->used(), 0x800);

    std::vector<SectionInformation *> sections;
    EXPECT_TRUE(o.interface->sectionUsage(sections));
    const ElfSection *data = o.file.elf->findSection(QStringLiteral(".data"));
    QStringList names;
    for (const SectionInformation *s : sections)
        names << s->name();
    // Only .data gets a second entry, because its load address 0x7000 differs from where it runs.
    // The load address of .text equals its run address, so it is listed once.
    EXPECT_EQ(names, (QStringList{".text", ".data", ".data (load image)"}));
    EXPECT_EQ(sections[0]->used(), 0);
    EXPECT_EQ(sections[2]->start(), 0x7000u);
    EXPECT_EQ(uint64_t(sections[2]->size()), data->sh_size);

    Opened plain(buildArmProgram("nosymbols", smallProgram(), {"-O0"}));
    std::vector<SegmentInformation *> none;
    EXPECT_FALSE(plain.interface->segmentUsage(none));
    std::vector<SectionInformation *> all;
    // With no linker symbols to go by, segmentUsage() fails but the section list is still filled.
    // Name and used value are joined into one string so that one lookup checks the pair.
    plain.interface->sectionUsage(all);
    names.clear();
    for (const SectionInformation *s : all)
        names << s->name() + QLatin1Char(':') + QString::number(s->used());
    EXPECT_TRUE(names.contains(QStringLiteral(".bss:1")));
    EXPECT_TRUE(names.contains(QStringLiteral(".text:0")));
}

TEST(ObjectFileInterfaceTest, EveryCalleeIsAFunctionWithTheLineOfItsCall)
{
    // "plain" is an assembler label without a symbol type, as startup code often has.
    Opened o(buildArmProgram("callees",
                             "__asm__(\".text\\n.global plain\\n.thumb\\nplain:\\n bx lr\\n\");\n"
                             "extern int plain(int);\n"
                             "int counter;\n"
                             "int add(int a)\n"
                             "{\n"
                             "    return plain(a) + 1;\n"
                             "}\n"
                             "int main(void) { return add(counter); }\n",
                             {"-g", "-O0"}));
    ElfFile &elf = *o.file.elf;
    ElfSymbol *add = elf.findSymbol(QStringLiteral("add"));
    ElfSymbol *plain = elf.findSymbol(QStringLiteral("plain"));
    ASSERT_TRUE(add && plain);
    ASSERT_EQ(plain->type(), STT_NOTYPE);
    uint64_t lineStart = 0;
    ASSERT_TRUE(o.file.dwarf->sourceAddressMap.lowestLineAddress(
        Path(o.file.dwarf->sourceAddressMap.fileList().front()->path), 6, lineStart));
    // The table as the call-site finder leaves it: the call on line 6.
    o.file.callSites = {{lineStart, plain}};

    std::vector<CallRecord> calls;
    EXPECT_TRUE(o.interface->callSites(o.interface->symbolInformation(QStringLiteral("add")), calls));
    ASSERT_EQ(calls.size(), 1u);
    // The symbol itself has type STT_NOTYPE, as asserted above, yet as the target of a call it has
    // to be reported as a function.
    EXPECT_EQ(calls[0].callee->kind(), SymbolInformation::Function);
    EXPECT_EQ(calls[0].callee->name(), QStringLiteral("plain"));
    EXPECT_EQ(calls[0].line, 6);
    EXPECT_TRUE(calls[0].file.toString().endsWith(QStringLiteral("callees.c")));
    EXPECT_EQ(calls[0].address, lineStart);
}
