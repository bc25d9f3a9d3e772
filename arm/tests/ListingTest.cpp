// The listing front end: items and their sizes, mapping symbols, labels, TBB tables,
// interleaved source and the symbol annotation of branch targets and literals.
#include "ARMArchitecture.h"
#include "ARMDisassembler.h"
#include "DisassemblyLineMap.h"
#include "ImageBuilder.h"
#include "MyARMInstructionSetDisassembler.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> list(ARMDisassembler &d, const ElfDwarfFile *image,
                              const ElfSection *section, uint32_t start,
                              const std::vector<uint8_t> &bytes, bool annotate = true,
                              int options = 0, DisassemblyLineMap *map = nullptr,
                              uint32_t *reached = nullptr)
{
    QStringList lines;
    uint32_t end = start + static_cast<uint32_t>(bytes.size()) - 1;
    uint32_t next = d.listRange(image, section, start, end, bytes.data(), lines, map, annotate,
                                true, true, options);
    if (reached)
        *reached = next;
    std::vector<std::string> texts;
    for (const QString &line : lines)
        texts.push_back(line.toStdString());
    return texts;
}

TEST(ListingTest, WithoutContextEveryItemIsAnInstruction)
{
    ARMDisassembler d(v7A, false, false);
    std::vector<uint8_t> bytes = words({0xEAFFFFFE, 0xE1A00000});
    DisassemblyLineMap map;
    uint32_t reached = 0;
    std::vector<std::string> lines = list(d, nullptr, nullptr, 0x8000, bytes, true, 0, &map, &reached);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "00008000       EAFFFFFE    b 0x00008000");
    EXPECT_EQ(lines[1].substr(0, 27), "00008004       E1A00000    ");
    EXPECT_EQ(reached, 0x8008u);
    ASSERT_EQ(map.byAddress.size(), 2u);
    EXPECT_EQ(map.byAddress[1].line, 2);
    EXPECT_EQ(map.byAddress[1].address, 0x8004u);

    // Thumb: 16- and 32-bit items, the first halfword shown in the high half.
    d.defaultInstructionSet = ARMDisassembler::thumbInstructions;
    lines = list(d, nullptr, nullptr, 0x100, halfwords({0xF000, 0xF800, 0xE7FE}));
    EXPECT_EQ(lines, (std::vector<std::string>{"00000100       F000F800    bl 0x00000104",
                                               "00000104       E7FE        b 0x00000104"}));
    // A 32-bit first halfword with only one more byte does not complete.
    std::vector<uint8_t> cut = halfwords({0xF000, 0xF800});
    cut.pop_back();
    lines = list(d, nullptr, nullptr, 0x100, cut, true, 0, nullptr, &reached);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(reached, 0x100u);
    bool wide = false;
    uint32_t raw = 0;
    char buffer[64];
    EXPECT_FALSE(d.formatInstruction(0x100, cut.data(), true, &wide, sizeof buffer, buffer, 3, &raw));

    // An M profile has no ARM state to list.
    ARMDisassembler m(v7M, false, false);
    EXPECT_EQ(list(m, nullptr, nullptr, 0, halfwords({0xE7FE}))[0].substr(27), "b 0x00000000");

    // An end below the start wraps past the top of the address space and goes on from 0.
    QStringList wrapped;
    std::vector<uint8_t> two = halfwords({0xBF00, 0xBF30});
    EXPECT_EQ(d.listRange(nullptr, nullptr, 0xFFFFFFFE, 0x1, two.data(), wrapped, nullptr, false, true, false, 0),
              0x2u);
    ASSERT_EQ(wrapped.size(), 2u);
    EXPECT_EQ(wrapped[0].left(8), "FFFFFFFE");
    EXPECT_EQ(wrapped[1].left(8), "00000000");
    EXPECT_TRUE(wrapped[1].endsWith("wfi"));
    // A range over more than half the address space lists nothing rather than read past its bytes.
    wrapped.clear();
    EXPECT_EQ(d.listRange(nullptr, nullptr, 0x10, 0x1, two.data(), wrapped, nullptr, false, true, false, 0),
              0x10u);
    EXPECT_TRUE(wrapped.isEmpty());
}

TEST(ListingTest, MappingSymbolsLabelsAndTables)
{
    ImageBuilder b(true);
    // 0x1000: $d word-aligned, $t two bytes later; then a TBB with the PC as base.
    std::vector<uint8_t> bytes = halfwords({0x1234, 0xBF00, 0xE8DF, 0xF003});
    for (uint8_t entry : {2, 3, 4, 5})
        bytes.push_back(entry);
    std::vector<uint8_t> tail = halfwords({0xBF00, 0xBF00, 0xBF00, 0xBF00});
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    uint32_t text = b.section(".text", 0x1000, bytes);
    b.symbol("$d", 0x1000, text);
    b.symbol("$t", 0x1002, text);
    b.symbol("function", 0x1002, text, 1, 0x12);
    ElfDwarfFile &image = b.finish();
    ARMDisassembler d(v7M, false, false);
    DisassemblyLineMap map;
    std::vector<std::string> lines = list(d, &image, image.elf->section(text), 0x1000, bytes, true, 0, &map);
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[0], "00001000       1234        .short 0x1234");
    EXPECT_EQ(lines[1], "<function>");
    EXPECT_EQ(lines[2].substr(15, 12), "BF00        ");
    EXPECT_EQ(lines[3].substr(0, 27), "00001004       E8DFF003    ");
    // Entries at A + 4.. with targets A + 8, 10, 12, 14; the table ends at A + 8.
    EXPECT_EQ(lines[4], "00001008       02          0x0000100c");
    EXPECT_EQ(lines[7], "0000100B       05          0x00001012");
    EXPECT_EQ(lines[8].substr(0, 8), "0000100C");
    // A data halfword with one byte left is not listed.
    uint32_t reached = 0;
    EXPECT_TRUE(list(d, &image, image.elf->section(text), 0x1000, {0x12}, true, 0, nullptr, &reached).empty());
    EXPECT_EQ(reached, 0x1000u);
    // The line map knows instructions only; the table belongs to its branch.
    ASSERT_EQ(map.byAddress.size(), 6u);
    EXPECT_EQ(map.byAddress[1].line, 4);
    EXPECT_EQ(map.byAddress[1].byteCount, 8);
}

TEST(ListingTest, ATableEndsWhereTheFileMarksCodeAgain)
{
    // Entries 3, 4, 5, 6 would reach A + 10 by their targets, but $t at A + 8 says the
    // instructions resume there.
    ImageBuilder b(true);
    std::vector<uint8_t> bytes = halfwords({0xE8DF, 0xF003});
    for (uint8_t entry : {3, 4, 5, 6})
        bytes.push_back(entry);
    std::vector<uint8_t> tail = halfwords({0xBF00, 0xBF00, 0xBF00});
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    uint32_t text = b.section(".text", 0x1000, bytes);
    b.symbol("$t", 0x1000, text);
    b.symbol("$d", 0x1004, text);
    b.symbol("$t", 0x1008, text);
    ElfDwarfFile &image = b.finish();
    ARMDisassembler d(v7M, false, false);
    std::vector<std::string> lines = list(d, &image, image.elf->section(text), 0x1000, bytes);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[4], "00001007       06          0x00001010");
    EXPECT_EQ(lines[5].substr(0, 27), "00001008       BF00        ");
}

TEST(ListingTest, ThirtyTwoBitThumbBeforeACodeSymbolCountsTwoBytes)
{
    ImageBuilder b(true);
    std::vector<uint8_t> bytes = halfwords({0xF000, 0xBF00, 0xBF00});
    uint32_t text = b.section(".text", 0x2000, bytes);
    b.symbol("$t", 0x2000, text);
    b.symbol("entry", 0x2002, text, 1, 0x12);
    ElfDwarfFile &image = b.finish();
    ARMDisassembler d(v7M, false, false);
    std::vector<std::string> lines = list(d, &image, image.elf->section(text), 0x2000, bytes);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "<entry>");
    EXPECT_EQ(lines[2].substr(0, 8), "00002002");
}

TEST(ListingTest, ALiteralPoolRunsUpToTheNextMappingSymbol)
{
    // Every address between $d and the $t after it is data: in an object, which loads no programs,
    // and in an executable whose program holds the section. A "$" name that is no mapping symbol
    // inside the pool leaves it data.
    for (const bool executable : {false, true}) {
        SCOPED_TRACE(executable ? "executable" : "object");
        const uint32_t base = executable ? 0x08000000 : 0;
        ImageBuilder b(executable);
        std::vector<uint8_t> bytes = halfwords({0xBF00, 0xBF00});
        std::vector<uint8_t> data = words({0x11111111, 0x22222222});
        bytes.insert(bytes.end(), data.begin(), data.end());
        std::vector<uint8_t> tail = halfwords({0xBF00});
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        uint32_t text = b.section(".text", base, bytes);
        if (executable)
            b.elf.addProgram({PT_LOAD, 5, base, base, bytes.size(), int(text)});
        b.symbol("$t", base, text);
        b.symbol("$d", base + 4, text);
        b.symbol("$pool", base + 8, text);
        b.symbol("$t", base + 12, text);
        ElfDwarfFile &image = b.finish();
        ARMDisassembler d(v7M, false, false);
        std::vector<std::string> lines = list(d, &image, image.elf->section(text), base, bytes);
        const std::string at = executable ? "0800000" : "0000000";
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[2], at + "4       11111111    .word 0x11111111");
        EXPECT_EQ(lines[3], at + "8       22222222    .word 0x22222222");
        EXPECT_EQ(lines[4].substr(0, 27), at + "C       BF00        ");
    }
}

class SourceListing : public ARMDisassembler
{
public:
    SourceListing() : ARMDisassembler(v7M, false, false) {}
    QString sourceLine(const QString &, const QString &, int line) override
    {
        return "  int   x" + QString::number(line) + " ;  ";
    }
};

TEST(ListingTest, SourceLinesInterleaved)
{
    ImageBuilder b(true);
    std::vector<uint8_t> bytes = halfwords({0xBF00, 0xBF00, 0xBF00});
    uint32_t text = b.section(".text", 0x3000, bytes);
    b.symbol("$t", 0x3000, text);
    b.symbol("main", 0x3000, text, 1, 0x12);
    b.lineRow(0x3000, "src/main.c", 120);
    b.lineRow(0x3002, "src/main.c", 121);
    // A row past the unit's code describes nothing there, as after code built without debug information.
    b.lineRow(0x3004, "src/lib.c", 9);
    b.unitRange(0x3000, 4);
    ElfDwarfFile &image = b.finish();
    SourceListing d;
    std::vector<std::string> lines = list(d, &image, image.elf->section(text), 0x3000, bytes);
    std::string header = "--- main.c -- 116 ";
    header += std::string(60 - header.size(), '-');
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], header);
    EXPECT_EQ(lines[1], "int x116 ;");
    EXPECT_EQ(lines[5], "int x120 ;");
    // The address that got source lines gets no label line.
    EXPECT_EQ(lines[6].substr(0, 8), "00003000");
    EXPECT_EQ(lines[7].substr(0, 17), "--- main.c -- 121");
    EXPECT_EQ(lines[8], "int x121 ;");
    EXPECT_EQ(lines[10].substr(0, 8), "00003004");
}

TEST(ListingTest, LiteralsAndBranchTargetsInAnExecutable)
{
    ImageBuilder b(true);
    // 0x08000100: ldr r0, [pc, #8]; the literal at 0x0800010C holds 0x20000000.
    std::vector<uint8_t> bytes = halfwords({0x4802, 0xF000, 0xF801, 0xBF00, 0xBF00, 0xBF00});
    std::vector<uint8_t> literal = words({0x20000000});
    bytes.insert(bytes.end(), literal.begin(), literal.end());
    uint32_t text = b.section(".text", 0x08000100, bytes);
    uint32_t data = b.section(".data", 0x20000000, words({0}),
                              SHF_ALLOC | SHF_WRITE);
    // ldr r0, [pc, #0] with its literal, in a section that no program loads.
    std::vector<uint8_t> unloadedBytes = halfwords({0x4800, 0xBF00});
    std::vector<uint8_t> unloadedLiteral = words({0x12345678});
    unloadedBytes.insert(unloadedBytes.end(), unloadedLiteral.begin(), unloadedLiteral.end());
    uint32_t unloaded = b.section(".unloaded", 0x08000200, unloadedBytes);
    b.elf.addProgram({PT_LOAD, 5, 0x08000100, 0x08000100, bytes.size(), int(text)});
    b.symbol("$t", 0x08000100, text);
    b.symbol("$t", 0x08000200, unloaded);
    b.symbol("counter", 0x20000000, data, 2, 0x11);
    b.symbol("table", 0x08000108, text, 2, 0x11);
    b.symbol("worker", 0x08000108, text, 1, 0x12);
    ElfDwarfFile &image = b.finish();
    ARMDisassembler d(v7M, false, false);
    bool wide = false;
    uint32_t raw = 0;
    char buffer[256];
    ASSERT_TRUE(d.formatInstructionInContext(&image, image.elf->section(text), 0x08000100, bytes.data(),
                                             true, &wide, sizeof buffer, buffer, 4, &raw, 0));
    EXPECT_STREQ(buffer + 12, "ldr r0, =0x20000000 <counter>");
    d.formatInstructionInContext(&image, image.elf->section(text), 0x08000100, bytes.data(), true,
                                 &wide, sizeof buffer, buffer, 4, &raw,
                                 MyARMInstructionSetDisassembler::rawPcRelative);
    EXPECT_STREQ(buffer + 12, "ldr r0, [pc, #8] ; [0x0800010C] =0x20000000 <counter>");
    // A branch to an address with a data symbol and then a Thumb function names the function.
    d.formatInstructionInContext(&image, image.elf->section(text), 0x08000102, bytes.data() + 2, true,
                                 &wide, sizeof buffer, buffer, 4, &raw, 0);
    EXPECT_STREQ(buffer + 12, "bl 0x08000108 <worker>");
    // A literal outside the loaded image keeps the raw operand.
    std::vector<uint8_t> far = halfwords({0x48FF});
    d.formatInstructionInContext(&image, image.elf->section(text), 0x08000100, far.data(), true, &wide,
                                 sizeof buffer, buffer, 2, &raw, 0);
    EXPECT_STREQ(buffer + 12, "ldr r0, [pc, #0x03FC]");
    // The literal's value is what the loaded image holds: a section no program loads has none.
    d.formatInstructionInContext(&image, image.elf->section(unloaded), 0x08000200, unloadedBytes.data(), true,
                                 &wide, sizeof buffer, buffer, 4, &raw, 0);
    EXPECT_STREQ(buffer + 12, "ldr r0, [pc, #0]");
    // Without context the raw operand and no annotation.
    d.formatInstructionInContext(nullptr, nullptr, 0x08000100, bytes.data(), true, &wide,
                                 sizeof buffer, buffer, 4, &raw, 0);
    EXPECT_STREQ(buffer + 12, "ldr r0, [pc, #8]");
}

TEST(ListingTest, CoprocessorNamesFollowTheOptionWord)
{
    // mcrr p0, 1, r3, r2, c4 and mcrr p4, 13, r3, r2, c0.
    std::vector<uint8_t> gpio = halfwords({0xEC42, 0x3014}), dcp = halfwords({0xEC42, 0x34D0});
    ARMDisassembler d(v8M_Mainline, false, false);
    bool wide = false;
    uint32_t raw = 0;
    char buffer[256];
    struct {
        const std::vector<uint8_t> &bytes;
        int options;
        const char *text;
    } cases[] = {
        {gpio, 0, "mcrr p0, 1, r3, r2, c4"},
        {gpio, MyARMInstructionSetDisassembler::xscaleDsp, "mar acc4, r3, r2"},
        {gpio, MyARMInstructionSetDisassembler::gpioAndDoubleCoprocessors,
            "gpioc_hilo_oe_??? r3, r2"},
        {gpio, MyARMInstructionSetDisassembler::powerQuad, "mcrr p0, 1, r3, r2, c4"},
        {dcp, 0, "mcrr p4, 13, r3, r2, c0"},
        {dcp, MyARMInstructionSetDisassembler::gpioAndDoubleCoprocessors, "dcp_w r3, r2"},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(d.formatInstructionInContext(nullptr, nullptr, 0x100, c.bytes.data(), true,
            &wide, sizeof buffer, buffer, 4, &raw, c.options));
        EXPECT_STREQ(buffer + 12, c.text) << c.options;
    }
}

TEST(ListingTest, RelocationsNameLiteralsAndCalls)
{
    for (bool rela : {false, true}) {
        ImageBuilder b(false);
        // ldr r0, [pc, #4]; bl (to itself); the literal word at 8 holds 0x10.
        std::vector<uint8_t> bytes = halfwords({0x4801, 0xF7FF, 0xFFFE, 0x0000});
        std::vector<uint8_t> literal = words({0x10});
        bytes.insert(bytes.end(), literal.begin(), literal.end());
        uint32_t text = b.section(".text", 0, bytes);
        uint32_t data = b.section(".data", 0, words({0, 0, 0, 0, 0}),
                                  SHF_ALLOC | SHF_WRITE);
        b.symbol("$t", 0, text);
        b.symbol("$d", 8, text);
        uint32_t dataSymbol = b.symbol("", 0, data, 2, sectionSymbolInfo);
        uint32_t callee = b.symbol("callee", 0, 0, 2, 0x10);
        b.relocations(text, rela, {{8, 2, dataSymbol, 0x10}, {2, 10, callee}});
        ElfDwarfFile &image = b.finish();
        ARMDisassembler d(v7M, false, false);
        std::vector<std::string> lines = list(d, &image, image.elf->section(text), 0, bytes);
        ASSERT_EQ(lines.size(), 4u) << rela;
        EXPECT_EQ(lines[0].substr(27), "ldr r0, = <.data+0x10>") << rela;
        EXPECT_EQ(lines[1].substr(27), "bl 0x00000002 <callee>") << rela;
        EXPECT_EQ(lines[3].substr(15), "00000010    .word .data") << rela;
    }
}

// A literal relocated against a named symbol shows the name alone; against a section symbol, the
// section's name and the addend, the word stored there (REL) or the entry's own (RELA). A data
// word shows the name alone.
TEST(ListingTest, ARelocatedLiteralShowsTheAddendOnlyOfASectionSymbol)
{
    struct Case {
        bool sectionSymbol, rela;
        uint32_t stored, addend;
        const char *literal, *word;
    } cases[] = {{false, false, 1, 0, "_ctype_", "_ctype_"},
                 {false, true, 0, 0x123, "_ctype_", "_ctype_"},
                 {true, false, 0xFFFFFFFC, 0, ".data+0xFFFFFFFC", ".data"},
                 {true, false, 0, 0, ".data+0x00", ".data"},
                 {true, true, 0, 0x123, ".data+0x0123", ".data"}};
    for (const Case &c : cases) {
        ImageBuilder b(false);
        // ldr ip, [pc, #0] (ARM, PC = 8) at 0, then the literal word at 8.
        std::vector<uint8_t> bytes = words({0xE59FC000, 0xE1A00000, c.stored});
        uint32_t text = b.section(".text", 0, bytes);
        uint32_t data = b.section(".data", 0, words({0}), SHF_ALLOC | SHF_WRITE);
        b.symbol("$a", 0, text);
        b.symbol("$d", 8, text);
        uint32_t target = c.sectionSymbol ? b.symbol("", 0, data, 2, sectionSymbolInfo)
                                          : b.symbol("_ctype_", 0, 0, 2, 0x11);
        b.relocations(text, c.rela, {{8, 2, target, c.addend}});
        ElfDwarfFile &image = b.finish();
        ARMDisassembler d(v7A, false, false);
        std::vector<std::string> lines = list(d, &image, image.elf->section(text), 0, bytes);
        ASSERT_EQ(lines.size(), 3u) << c.literal;
        EXPECT_EQ(lines[0].substr(27), std::string("ldr ip, = <") + c.literal + ">") << c.rela;
        EXPECT_EQ(lines[2].substr(27), std::string(".word ") + c.word) << c.rela;
    }
}

} // namespace

namespace {

TEST(ListingTest, OnlyAnUnresolvedCallTakesItsRelocationsName)
{
    ImageBuilder b(false);
    // b to 8, nop, bl (to itself) relocated as a call: the b reaches the call, it is not one.
    std::vector<uint8_t> bytes = words({0xEA000000, 0xE1A00000, 0xEBFFFFFE});
    uint32_t text = b.section(".text", 0, bytes);
    b.symbol("$a", 0, text);
    uint32_t callee = b.symbol("callee", 0, 0, 2, 0x10);
    b.relocations(text, false, {{8, 28, callee}});
    ElfDwarfFile &image = b.finish();
    ARMDisassembler d(v7A, false, false);
    std::vector<std::string> lines = list(d, &image, image.elf->section(text), 0, bytes);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(27), "b 0x00000008");
    EXPECT_EQ(lines[2].substr(27), "bl 0x00000008 <callee>");
}

} // namespace
