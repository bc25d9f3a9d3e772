/*
 * Checks the address, symbol, program and byte lookups of a parsed ELF image against small images
 * whose layout is known to the byte. The first tests share one hand-built image, while the tests
 * on objects, aliases and relocations build their own, since they need sections that overlap in
 * address or names that crowd one address. Each image goes from the builder through parseElf, and
 * the lookups are then asked about addresses on, just inside and just past a boundary. One test
 * instead loads cross-built programs and compares the bytes read with what objcopy extracts.
 */
#include "ElfImageBuilder.h"
#include "ElfTestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Functions, an object inside code, a global object in an executable section, and two programs
// with a gap between them.
QByteArray lookupImage()
{
    ElfImageBuilder b;
    QByteArray text(0x40, 0);
    // Each byte holds its own offset, so a byte read back tells where it came from: the one at
    // 0x1004 is 4.
    for (int i = 0; i < text.size(); ++i)
        text[i] = char(i);
    // Code fills 0x1000 to 0x103F and data starts at 0x1050, which leaves 16 addresses that belong
    // to no section.
    const int t = b.addSection({".text", 1, 6, 0x1000, text});
    const int d = b.addSection({".data", 1, 3, 0x1050, QByteArray("ABCDEFGH", 8)});
    // No file bytes, just a size: 0x1058 + 0x20 ends at 0x1078, the same end as the second
    // program's 0x1050 + 0x28.
    b.addSection({".bss", 8, 3, 0x1058, {}, 0x20});
    // A weak alias listed before the global name, as the library's integer forms are.
    b.addSymbol({"alias", 0x1000, 0x10, 0x22, 0, uint16_t(t)});
    b.addSymbol({"first", 0x1000, 0x10, 0x12, 0, uint16_t(t)});
    b.addSymbol({"literal", 0x1010, 4, 0x11, 0, uint16_t(t)});
    // A linker's section-start label before the function at its address.
    b.addSymbol({"__second_start__", 0x1020, 0, 0x10, 0, uint16_t(t)});
    // The odd value carries the Thumb bit; lookups are expected to place this function at 0x1020.
    b.addSymbol({"second", 0x1021, 0x10, 0x12, 0, uint16_t(t)});
    b.addSymbol({"globalCode", 0x1030, 0, 0x10, 0, uint16_t(t)});
    b.addSymbol({"variable", 0x1050, 8, 0x11, 0, uint16_t(d)});
    b.addSymbol({"$t", 0x1000, 0, 0, 0, uint16_t(t)});
    b.addSymbol({"$d", 0x1010, 0, 0, 0, uint16_t(t)});
    b.addSymbol({"$t", 0x1020, 0, 0, 0, uint16_t(t)});
    // The two programs touch in physical memory, 0x8000000 + 0x40 = 0x8000040, though a gap parts
    // them in virtual memory.
    b.addProgram({1, 5, 0x1000, 0x8000000, 0, t});
    b.addProgram({1, 6, 0x1050, 0x8000040, 0x28, d});
    return b.build();
}

} // namespace

TEST(ElfLookups, Symbols)
{
    auto elf = parseElf(lookupImage());
    EXPECT_EQ(elf->findSymbolAtOrBefore(0xFFF), nullptr);
    EXPECT_EQ(elf->findSymbolAtOrBefore(0x2000)->name, QStringLiteral("variable"));
    EXPECT_EQ(elf->findSymbolAtOrBefore(0x1014)->name, QStringLiteral("literal"));
    EXPECT_EQ(elf->findSymbolAtOrBefore(0x1008)->name, QStringLiteral("first"));

    // With both flags false an exact function start is wanted, so the object at 0x1010 gives
    // nothing. Setting the first flag lets the search go back past that object to "first", even
    // though its 0x10 bytes end right at 0x1010.
    EXPECT_EQ(elf->findSymbolByAddress(0x1010, false, false), nullptr);
    EXPECT_EQ(elf->findSymbolByAddress(0x1010, true, false)->name, QStringLiteral("first"));
    EXPECT_EQ(elf->findSymbolByAddress(0x1000, false, false)->name, QStringLiteral("first"));
    EXPECT_EQ(elf->findSymbolByAddress(0x1020, false, false)->name, QStringLiteral("second"));
    EXPECT_EQ(elf->findSymbolByAddress(0x1020, false, true)->name, QStringLiteral("second"));
    EXPECT_EQ(elf->findSymbolByAddress(0x1024, true, true)->name, QStringLiteral("second"));
    // An untyped global label in executable code counts only when the last flag is set. At 0x1020
    // that flag changes nothing, because a real function wins over the label there.
    EXPECT_EQ(elf->findSymbolByAddress(0x1030, false, false), nullptr);
    EXPECT_EQ(elf->findSymbolByAddress(0x1030, false, true)->name, QStringLiteral("globalCode"));
    // "literal" covers just 0x1010 to 0x1013, yet the flag lets an address beyond its end fall
    // back to it; without the flag the address has to match.
    EXPECT_EQ(elf->findObjectSymbol(0x1018, true)->name, QStringLiteral("literal"));
    EXPECT_EQ(elf->findObjectSymbol(0x1018, false), nullptr);

    // Both start with values the call must overwrite, so an output left untouched fails the checks
    // below.
    bool isCode = true;
    int32_t toNext = -1;
    EXPECT_TRUE(elf->describeAddress(0x1012, isCode, toNext));
    EXPECT_FALSE(isCode);
    EXPECT_EQ(toNext, 0x1020 - 0x1012);
    EXPECT_FALSE(elf->describeAddress(0x10, isCode, toNext));
    // The distance runs to the next higher address, 0x1010 - 0x1000; the alias at the same address
    // does not make it 0. The last symbol has nothing after it and gives 0.
    EXPECT_EQ(elf->distanceToNextSymbol(elf->findSymbol(QStringLiteral("first"))), 0x10);
    EXPECT_EQ(elf->distanceToNextSymbol(elf->findSymbol(QStringLiteral("variable"))), 0);
}

TEST(ElfLookups, ProgramsAndMappingSymbols)
{
    auto elf = parseElf(lookupImage());
    EXPECT_EQ(elf->findProgram(0x1070)->p_vaddr, 0x1050u); // zero-filled part still belongs to it
    // The end is exclusive: 0x1050 + 0x28 = 0x1078 is the first address outside.
    EXPECT_EQ(elf->findProgram(0x1078), nullptr);
    // 0x3F is the last of the 0x40 file bytes of the first program, so this pins the upper edge of
    // the offset search.
    EXPECT_EQ(elf->findProgramByOffset(elf->programs.front()->p_offset + 0x3F)->p_vaddr, 0x1000u);
    EXPECT_TRUE(elf->containsRange(0x1050, 0x28));
    EXPECT_FALSE(elf->containsRange(0x1050, 0x29));
    // A negative length wraps below the address: no range, however the sum compares.
    EXPECT_FALSE(elf->containsRange(0x1050, -1));

    const ElfSection *text = elf->findSection(QStringLiteral(".text"));
    EXPECT_EQ(elf->findMappingSymbol(0x1012, nullptr)->name, QStringLiteral("$d"));
    EXPECT_EQ(elf->findMappingSymbol(0x1022, text)->name, QStringLiteral("$t"));
    // Two symbols are named $t, so the address is needed to tell that the nearer one was chosen.
    EXPECT_EQ(elf->findMappingSymbol(0x1022, text)->address(), 0x1020u);
    // Outside every program only the section's own mapping symbols answer.
    EXPECT_EQ(elf->findMappingSymbol(0x5000, nullptr), nullptr);
    EXPECT_EQ(elf->findMappingSymbol(0x5000, text)->address(), 0x1020u);
}

// In an object, which loads no programs, the mapping symbol in force is the last one at or below the
// address; only $a, $t and $d (and their "." forms) count.
TEST(ElfLookups, MappingSymbolsOfAnObject)
{
    ElfImageBuilder b;
    b.type = 1; // a relocatable object: no programs
    const int t = b.addSection({".text", 1, 6, 0, QByteArray(0x20, 0)});
    // Both sections start at address 0, as in an unlinked object, so an address alone does not
    // tell which one is meant.
    const int u = b.addSection({".text.other", 1, 6, 0, QByteArray(0x20, 0)});
    b.addSymbol({"$t", 0, 0, 0, 0, uint16_t(t)});
    b.addSymbol({"$d.literals", 0x8, 0, 0, 0, uint16_t(t)});
    b.addSymbol({"$x", 0xA, 0, 0, 0, uint16_t(t)});
    b.addSymbol({"$a", 0x10, 0, 0, 0, uint16_t(t)});
    b.addSymbol({"$d", 0x4, 0, 0, 0, uint16_t(u)});
    auto elf = parseElf(b.build());
    const ElfSection *text = elf->section(uint32_t(t)), *other = elf->section(uint32_t(u));
    const struct {
        uint64_t address;
        const ElfSection *section;
        const char *name; // null: none
        uint64_t at;
    } cases[] = {{0x2, text, "$t", 0},     {0xC, text, "$d.literals", 8}, {0x8, text, "$d.literals", 8},
                 {0x1F, text, "$a", 0x10}, {0x2, other, nullptr, 0},      {0x6, other, "$d", 4},
                 {0x6, nullptr, "$d", 4}};
    // At 0xC the $x at 0xA is nearer but does not count, so $d.literals at 8 is expected. At 0x6
    // without a section, symbols of both sections compete and $d at 4 beats $t at 0.
    for (const auto &c : cases) {
        const ElfSymbol *found = elf->findMappingSymbol(c.address, c.section);
        if (!c.name) {
            EXPECT_EQ(found, nullptr) << c.address;
            continue;
        }
        ASSERT_NE(found, nullptr) << c.address;
        EXPECT_EQ(found->name, QLatin1String(c.name)) << c.address;
        EXPECT_EQ(found->address(), c.at) << c.address;
    }
}

TEST(ElfLookups, PeekBytes)
{
    auto elf = parseElf(lookupImage());
    uint8_t buffer[16];
    // Two bytes lie before the program and take the filler 0xFF; the other six are the bytes 0 to
    // 5 of the code. With a destination the result is that buffer.
    ASSERT_EQ(elf->peekBytes(0xFFE, 8, true, buffer, 0xFF, true), buffer);
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(buffer), 8), QByteArray("\xFF\xFF\x00\x01\x02\x03\x04\x05", 8));
    // Without a destination there is nowhere to put filler, so a range that is partly outside
    // gives null.
    EXPECT_EQ(elf->peekBytes(0xFFE, 8, true, nullptr, 0, true), nullptr);
    const uint8_t *inside = elf->peekBytes(0x1004, 4, true, nullptr, 0, true);
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside[0], 4);
    // Physical addresses of the second program, then across the gap and into the zero fill.
    ASSERT_EQ(elf->peekBytes(0x8000040, 1, false, nullptr, 0, true)[0], 'A');
    // 0x1056 is six bytes into "ABCDEFGH", which leaves G and H. The rest is memory the program
    // has without file bytes, and it takes the caller's filler rather than zeros.
    elf->peekBytes(0x1056, 8, true, buffer, 0xEE, true);
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(buffer), 8), QByteArray("GH\xEE\xEE\xEE\xEE\xEE\xEE", 8));
    // Sections: .bss never gives bytes.
    elf->peekBytes(0x1056, 4, true, buffer, 0xEE, false);
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(buffer), 4), QByteArray("GH\xEE\xEE", 4));
    EXPECT_EQ(elf->peekBytes(0x1060, 4, true, nullptr, 0, false), nullptr);
    // Section headers hold no physical address, so it has to come through the program: 0x8000041 -
    // 0x8000040 + 0x1050 = 0x1051, the second data byte.
    EXPECT_EQ(elf->peekBytes(0x8000041, 1, false, nullptr, 0, false)[0], 'B');
    // A range that wraps leaves the destination alone.
    buffer[0] = 0x5A;
    // Starting three bytes below the top of the address space, eight bytes run over the end and
    // the sum wraps to 5.
    EXPECT_EQ(elf->peekBytes(~uint64_t(0) - 2, 8, true, buffer, 0, true), nullptr);
    EXPECT_EQ(buffer[0], 0x5A);
}

TEST(ElfLookups, LoadedImageMatchesObjcopyBinary)
{
    for (const QString &program : {armProgram(), armBigEndianProgram()}) {
        SCOPED_TRACE(program.toStdString());
        ASSERT_FALSE(program.isEmpty());
        const QString binary = program + QStringLiteral(".bin");
        ASSERT_EQ(runTool(QStringLiteral("arm-none-eabi-objcopy"), {"-O", "binary", program, binary}).status, 0);
        QFile file(binary);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray expected = file.readAll();
        auto elf = loadElf(program);
        // objcopy lays the loadable sections out from the lowest load address, gaps filled with 0.
        uint64_t lowest = ~uint64_t(0);
        for (const auto &s : elf->sections)
            if ((s->sh_flags & SHF_ALLOC) && s->sh_type != SHT_NOBITS && s->sh_size)
                if (const ElfProgram *p = elf->findProgramByOffset(s->sh_offset))
                    lowest = std::min(lowest, s->sh_addr + (p->p_paddr - p->p_vaddr));
        // Sized from objcopy's output and zeroed first; the filler passed below is 0 too, to match
        // the gaps. The same physical range is then read once through sections and once through
        // programs.
        QByteArray ours(expected.size(), 0);
        elf->peekBytes(lowest, uint32_t(ours.size()), false, reinterpret_cast<uint8_t *>(ours.data()), 0, false);
        EXPECT_EQ(ours, expected);
        QByteArray byPrograms(expected.size(), 0);
        elf->peekBytes(lowest, uint32_t(ours.size()), false, reinterpret_cast<uint8_t *>(byPrograms.data()), 0, true);
        EXPECT_EQ(byPrograms, expected);
    }
}

TEST(ElfLookups, SymbolsAtAndNearestAddress)
{
    ElfImageBuilder b;
    const int t = b.addSection({".text", 1, 6, 0x1000, QByteArray(0x40, 0)});
    const int note = b.addSection({".note", 7, 0, 0x1000, QByteArray(4, 0)});
    // Twelve names on one address are more than the list is expected to return: the check below
    // wants 11.
    for (int i = 0; i < 12; ++i)
        b.addSymbol({"alias" + QByteArray::number(i), 0x1000, 0x10, 0x12, 0, uint16_t(t)});
    b.addSymbol({"single", 0x1020, 0x10, 0x12, 0, uint16_t(t)});
    b.addSymbol({"noted", 0x1020, 0, 0x10, 0, uint16_t(note)});
    b.addSymbol({"absolute", 0x1030, 0, 0x10, 0, 0xFFF1});
    auto elf = parseElf(b.build());

    // Emptied between the successful lookups, so that each size counts the results of a single
    // call.
    std::vector<ElfSymbol *> found;
    EXPECT_FALSE(elf->nearestSymbols(0xFFF, found));
    EXPECT_TRUE(found.empty());
    EXPECT_TRUE(elf->nearestSymbols(0x1008, found));
    EXPECT_EQ(found.size(), 11u);
    found.clear();
    EXPECT_TRUE(elf->nearestSymbols(0x1024, found));
    // The nearest address is 0x1020, and both symbols there are returned whatever their section.
    ASSERT_EQ(found.size(), 2u);

    found.clear();
    // The exact lookup is stricter: "noted" sits in a section that is not allocated and is left
    // out, even when that section is passed in. The absolute symbol at 0x1030 is not reported
    // either.
    EXPECT_TRUE(elf->symbolsAt(0x1020, nullptr, found));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->name, QStringLiteral("single"));
    EXPECT_FALSE(elf->symbolsAt(0x1021, nullptr, found = {}));
    EXPECT_FALSE(elf->symbolsAt(0x1020, elf->section(uint32_t(note)), found));
    EXPECT_FALSE(elf->symbolsAt(0x1030, nullptr, found));
}

// The first REL or RELA section in index order whose sh_info names the target.
TEST(ElfLookups, RelocationSectionOfATarget)
{
    ElfImageBuilder b;
    b.type = 1;
    const int t = b.addSection({".text", 1, 6, 0, QByteArray(8, 0)});
    const int d = b.addSection({".data", 1, 3, 0, QByteArray(4, 0)});
    // Its sh_info names the target as well, but its type is neither REL nor RELA, so the search
    // has to pass over it despite the name.
    b.addSection({".note.rel", 1, 0, 0, QByteArray(8, 0), 0, 0, uint32_t(t)});
    const int first = b.addSection({".rela.text", 4, 0, 0, QByteArray(12, 0), 0, 0, uint32_t(t), 12});
    b.addSection({".rel.text", 9, 0, 0, QByteArray(8, 0), 0, 0, uint32_t(t), 8});
    auto elf = parseElf(b.build());
    EXPECT_EQ(elf->findRelocationSection(elf->section(uint32_t(t))), elf->section(uint32_t(first)));
    EXPECT_EQ(elf->findRelocationSection(elf->section(uint32_t(d))), nullptr);
}
