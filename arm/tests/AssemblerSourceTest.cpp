// The assembler source writer: its directives and labels on small images, and library
// objects written as source, assembled again by the cross assembler into the same bytes.
#include "ARMArchitecture.h"
#include "ARMDisassembler.h"
#include "ImageBuilder.h"
#include "PeerTools.h"
#include "TestObjectReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>

namespace {

// Small ELF images built in memory, and real library objects, are turned into assembler source and
// checked. Each test gets its source through sourceOf, which runs the disassembler's writer into a
// memory stream. The small tests search that text for exact runs of lines, so the order of
// directives, labels and items matters as well as their spelling. The round-trip test hands the
// source to the cross assembler and compares the resulting sections with the originals byte for
// byte. Tests that need the assembler check for it first.
std::string sourceOf(const ElfDwarfFile &image, int architecture, int flags = 0)
{
    char *text = nullptr;
    size_t size = 0;
    FILE *stream = open_memstream(&text, &size);
    ARMDisassembler d(architecture, image.elf->isBigEndian(), false);
    d.writeAssemblerSource(stream, *image.elf, flags);
    // Closing the stream brings text and size up to date, so it has to come before they are read.
    // The buffer then belongs to the caller, hence the copy into a string and the free.
    std::fclose(stream);
    std::string result(text, size);
    std::free(text);
    return result;
}

TEST(AssemblerSourceTest, LabelsForTargetsWithoutSymbols)
{
    // The bl sits at 0x1000 with offset 4 from PC 0x1004, so it reaches 0x1008, which has no
    // symbol and gets the made-up label .L.text0. The ldr at 0x1004 has PC 0x1008 and offset 4, so
    // it reaches 0x100C, where the symbol value supplies the name.
    ImageBuilder b(true);
    // bl to 0x1008 (no symbol); ldr r3 of a literal with a symbol; a b.w to mid-instruction.
    std::vector<uint8_t> bytes = halfwords({0xF000, 0xF802, 0x4B01, 0xBF00, 0xBF00, 0xBF00});
    std::vector<uint8_t> literal = words({0x12345678});
    bytes.insert(bytes.end(), literal.begin(), literal.end());
    uint32_t text = b.section(".text", 0x1000, bytes);
    b.symbol("$t", 0x1000, text);
    b.symbol("start", 0x1000, text, 1, 0x12);
    b.symbol("$d", 0x100C, text);
    b.symbol("value", 0x100C, text, 2, 0x01);
    uint32_t bss = b.section(".bss", 0x20000000, std::vector<uint8_t>(64),
                             SHF_ALLOC | SHF_WRITE, SHT_NOBITS);
    // The blank in the name cannot stand in a label, so the section's start becomes .Lmy_data3:
    // .L, the name with an underscore, then the section index (.text is 1, .bss 2, this one 3).
    uint32_t data = b.section("my data", 0x20000040, words({7, 8}),
                              SHF_ALLOC | SHF_WRITE);
    b.symbol("BuildAttributes$$THM_ISAv4", 0x20000040, data, 2, 0x11, 4);
    b.symbol("second", 0x20000044, data, 2, 0x11, 4);
    // Seven bytes cannot be one item: from a word-aligned address they are expected as 4 + 2 + 1.
    uint32_t noinit = b.section(".noinit", 0x20000048, std::vector<uint8_t>(7),
                                SHF_ALLOC | SHF_WRITE, SHT_NOBITS);
    b.symbol("buf", 0x20000048, noinit, 2, 0x11, 7);
    (void)bss;
    ElfDwarfFile &image = b.finish();
    std::string source = sourceOf(image, v7M);
    EXPECT_NE(source.find("\t.syntax unified\n"), std::string::npos);
    EXPECT_NE(source.find("\n\t.global start\n\t.thumb_func\nstart:\n\tbl .L.text0\n"), std::string::npos) << source;
    EXPECT_NE(source.find(".L.text0:\n\tnop\n"), std::string::npos) << source;
    EXPECT_NE(source.find("\tldr r3, value\n"), std::string::npos) << source;
    EXPECT_NE(source.find("value:\n\t.word 0x12345678\n"), std::string::npos) << source;
    EXPECT_NE(source.find("\t.section .bss,\"aw\",%nobits\n\t.balign 4\n.L.bss2:\n\t.space 64\n"),
              std::string::npos) << source;
    // Both data symbols keep their labels; BuildAttributes$$ gets directives only.
    EXPECT_NE(source.find(".Lmy_data3:\n\t.global BuildAttributes$$THM_ISAv4\n"
                          "\t.type\tBuildAttributes$$THM_ISAv4, %object\n\t.size "
                          "BuildAttributes$$THM_ISAv4, 4\n\t.word 0x00000007\n\t.global second\n"
                          "\t.type\tsecond, %object\n\t.size second, 4\nsecond:\n"
                          "\t.word 0x00000008\n"),
              std::string::npos) << source;
    // A symbol's bytes without contents are items too, each its own .space.
    EXPECT_NE(source.find("buf:\n\t.space 4\n\t.space 2\n\t.space 1\n"), std::string::npos) << source;
    // With flags set to 1 the same .bss is declared %progbits in place of %nobits.
    EXPECT_NE(sourceOf(image, v7M, 1).find(".bss,\"aw\",%progbits\n"), std::string::npos);
}

TEST(AssemblerSourceTest, DataNoSymbolNamesStaysBytes)
{
    // The first word has no symbol, so it comes out as single bytes in memory order: 0x04030201 is
    // 01, 02, 03, 04. The second has a four-byte object symbol and stays a .word.
    ImageBuilder b(true);
    uint32_t data = b.section(".data", 0x20000000, words({0x04030201, 8}),
                              SHF_ALLOC | SHF_WRITE);
    b.symbol("named", 0x20000004, data, 2, 0x11, 4);
    std::string source = sourceOf(b.finish(), v7M);
    EXPECT_NE(source.find(".L.data1:\n\t.byte 0x01\n\t.byte 0x02\n\t.byte 0x03\n\t.byte 0x04\n"
                          "\t.global named\n"),
              std::string::npos) << source;
    EXPECT_NE(source.find("named:\n\t.word 0x00000008\n"), std::string::npos) << source;
}

TEST(AssemblerSourceTest, SectionEndingInsideAnInstructionStaysBytes)
{
    ImageBuilder b(false);
    // 0xF000 opens a 32-bit Thumb instruction, but the section ends before its second half. Its
    // two bytes must still be written, low byte first, or the section would shrink when assembled.
    uint32_t text = b.section(".text", 0, halfwords({0xBF00, 0xF000}));
    b.symbol("$t", 0, text);
    ElfDwarfFile &image = b.finish();
    std::string source = sourceOf(image, v7M);
    EXPECT_NE(source.find("\tnop\n\t.byte 0x00\n\t.byte 0xF0\n"), std::string::npos) << source;
}

// One library variant: the folder below the toolchain's lib directory, the architecture the
// disassembler decodes for, and the -march value for the assembler. The last two must describe the
// same instruction set, or valid source would be refused.
struct RoundTrip {
    const char *folder;
    int architecture;
    const char *march;
};

class AssemblerRoundTripTest : public ::testing::TestWithParam<RoundTrip>
{
};

// Every eighth object of the C and maths libraries: written, assembled, compared.
TEST_P(AssemblerRoundTripTest, AssemblesIntoTheSameBytes)
{
    if (!PeerTools::available("arm-none-eabi-as"))
        GTEST_SKIP() << "arm-none-eabi-as is not installed";
    const RoundTrip &trip = GetParam();
    // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/quenmark-arm-source-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    std::string folder = pattern;
    std::map<std::string, std::unique_ptr<ElfDwarfFile>> originals;
    int n = 0;
    for (const char *archive : {"libc.a", "libm.a"}) {
        std::string path = std::string("/usr/lib/arm-none-eabi/lib/") + trip.folder + "/" + archive;
        for (TestObjectReader::Member &member : TestObjectReader::readArchive(path)) {
            // The count runs on across both archives, and the name below uses it after the
            // increment: members 0, 8 and 16 become 1-, 9- and 17-. That prefix keeps members of
            // equal name from overwriting each other.
            if (n++ % 8 != 0)
                continue;
            std::string name = std::to_string(n) + "-" + member.name;
            auto image = TestObjectReader::readElf(member.bytes, name);
            ASSERT_TRUE(image);
            // The temporary stream is destroyed at the end of this statement, which flushes and
            // closes the file before the assembler runs.
            std::ofstream(folder + "/" + name + ".s") << sourceOf(*image, trip.architecture);
            originals[name] = std::move(image);
        }
    }
    int status = 0;
    // Four assemblers run at a time, one source each, and x.s becomes x.s.o, the name read back
    // below.
    std::string errors = PeerTools::run(
        "cd " + PeerTools::quoted(folder) + " && ls *.s | xargs -P 4 -I{} arm-none-eabi-as -march="
        + trip.march + " -o {}.o {} 2>&1", &status);
    EXPECT_EQ(status, 0) << errors.substr(0, 3000);
    size_t sections = 0, mismatches = 0;
    std::string examples;
    for (const auto &[name, original] : originals) {
        auto again = TestObjectReader::readElf(TestObjectReader::readFile(folder + "/" + name + ".s.o"), name);
        if (!again) {
            ++mismatches;
            examples += name + ": not assembled\n";
            continue;
        }
        // Section names can repeat within an object, so each name keeps a list in file order, and
        // the k-th original of a name is compared with the k-th reassembled one.
        std::map<std::string, std::vector<const ElfSection *>> reassembled;
        for (const auto &s : again->elf->sections)
            reassembled[s->name().toStdString()].push_back(s.get());
        std::map<std::string, size_t> used;
        for (const auto &section : original->elf->sections) {
            const ElfSection &s = *section;
            // Only sections that occupy memory and are not empty are compared; symbol tables,
            // string tables and the like may differ.
            if (!(s.sh_flags & SHF_ALLOC) || s.sh_size == 0)
                continue;
            std::string sectionName = s.name().toStdString();
            std::replace(sectionName.begin(), sectionName.end(), ' ', '_');
            size_t k = used[sectionName]++;
            ++sections;
            const auto &candidates = reassembled[sectionName];
            // The order of these tests matters: the index is checked before use, and both sides
            // must agree on having contents before memcmp sees the pointers. Two sections without
            // contents match on size alone.
            bool same = k < candidates.size() && candidates[k]->sh_size == s.sh_size
                        && (!s.data) == (!candidates[k]->data)
                        && (!s.data || std::memcmp(candidates[k]->data, s.data, size_t(s.sh_size)) == 0);
            // Every mismatch is counted, but section names are only listed while the total is at
            // most ten.
            if (!same && ++mismatches <= 10)
                examples += name + " " + s.name().toStdString() + "\n";
        }
    }
    PeerTools::run("rm -rf " + PeerTools::quoted(folder));
    // Without this floor, a run that found no library members would pass with nothing compared.
    EXPECT_GT(sections, 50u);
    EXPECT_EQ(mismatches, 0u) << "of " << sections << " sections\n" << examples;
}

INSTANTIATE_TEST_SUITE_P(
    Multilibs, AssemblerRoundTripTest,
    ::testing::Values(RoundTrip{".", v4T, "armv4t"}, RoundTrip{"arm/v5te/hard", v5TE, "armv5te+fp"},
                      RoundTrip{"thumb/v6-m/nofp", v6M, "armv6-m"},
                      RoundTrip{"thumb/v7-m/nofp", v7M, "armv7-m"},
                      RoundTrip{"thumb/v7e-m+fp/hard", v7EM, "armv7e-m+fp"},
                      RoundTrip{"thumb/v7-a+simd/hard", v7A, "armv7-a+simd"},
                      RoundTrip{"thumb/v8-m.base/nofp", v8M_Baseline, "armv8-m.base"},
                      RoundTrip{"thumb/v8.1-m.main+mve/hard", v8_1M_Mainline, "armv8.1-m.main+mve"}),
    [](const ::testing::TestParamInfo<RoundTrip> &info) {
        std::string name = info.param.march;
        // Test names may hold only letters, digits and underscores, and must differ within the
        // suite: armv7e-m+fp becomes armv7e_m_fp.
        for (char &c : name)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

} // namespace

namespace {

TEST(AssemblerSourceTest, EveryReferencedLabelIsDefined)
{
    ImageBuilder b(true);
    // b.w into the middle of the bl that follows, and a bl to a data symbol's address.
    std::vector<uint8_t> bytes = halfwords({0xF000, 0xB801, 0xF000, 0xF800, 0xBF00, 0xBF00});
    uint32_t text = b.section(".text", 0x1000, bytes);
    b.symbol("$t", 0x1000, text);
    b.symbol("marker", 0x1008, text, 2, 0x01);
    ElfDwarfFile &image = b.finish();
    std::string source = sourceOf(image, v7M);
    // The bl at 0x1004 reaches 0x1008, which carries a data symbol a call does not take.
    EXPECT_NE(source.find("\tbl .L.text1\n"), std::string::npos) << source;
    EXPECT_NE(source.find("marker:\n.L.text1:\n"), std::string::npos) << source;
    EXPECT_NE(source.find("\tb.w .L.text0\n"), std::string::npos) << source;
    // The b.w at 0x1000 has offset 2 from PC 0x1004 and lands on 0x1006, inside the bl at 0x1004.
    // No source line starts there, so the label is defined by arithmetic from the section's start:
    // 0x1000 + 6.
    EXPECT_NE(source.find("\t.set .L.text0, .L.text$1+6\n"), std::string::npos) << source;
    // A plain return, not a skip: the text checks above have already run and count without the
    // assembler.
    if (!PeerTools::available("arm-none-eabi-as"))
        return;
    char name[] = "/tmp/quenmark-arm-labels-XXXXXX";
    int fd = mkstemp(name);
    close(fd);
    std::ofstream(name) << source;
    int status = 0;
    std::string errors = PeerTools::run("arm-none-eabi-as -march=armv7-m -o /dev/null "
                                        + std::string(name) + " 2>&1", &status);
    std::remove(name);
    EXPECT_EQ(status, 0) << errors;
}

} // namespace

namespace {

TEST(AssemblerSourceTest, RelocatedWordsKeepTheirAddends)
{
    // REL keeps the addend in the relocated word, RELA in the relocation entry, so the word starts
    // as 0x10 or 0. Both must give the same source, with the addend applied once.
    for (bool rela : {false, true}) {
        ImageBuilder b(false);
        uint32_t text = b.section(".text", 0, words({rela ? 0u : 0x10u, 0}));
        b.symbol("$d", 0, text);
        uint32_t data = b.section("my data", 0, words({1, 2, 3, 4, 5, 6, 7, 8}),
                                  SHF_ALLOC | SHF_WRITE);
        // This section symbol has no name, so the reference has to go through the section's
        // generated label. The external symbol has a zero addend and is written without an offset.
        uint32_t dataSymbol = b.symbol("", 0, data, 2, sectionSymbolInfo);
        uint32_t external = b.symbol("external", 0, 0, 2, 0x10);
        b.relocations(text, rela, {{0, 2, dataSymbol, 0x10}, {4, 2, external, 0}});
        std::string source = sourceOf(b.finish(), v7M);
        EXPECT_NE(source.find("\t.word .Lmy_data2+0x10\n\t.word external\n"), std::string::npos)
            << source;
        EXPECT_NE(source.find("\n.Lmy_data2:\n"), std::string::npos) << source;
    }
}

} // namespace
