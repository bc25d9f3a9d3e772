// Every object of the cross toolchain's newlib archives (libg and libg_nano repeat libc and
// libc_nano with other debug information), listed by us and by objdump:
// the instruction boundaries, lengths and branch targets agree on every instruction, and the
// share of instruction texts that agree under TextNormalisation is printed per multilib and
// for all of them, with the commonest differences.
#include "ARMArchitecture.h"
#include "ARMDisassembler.h"
#include "DisassemblyLineMap.h"
#include "ElfRelocationEntry.h"
#include "elf/ElfFile.h"
#include "PeerTools.h"
#include "TestObjectReader.h"
#include "TextDisassembler.h"
#include "TextNormalisation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <sstream>

namespace {

// The libraries are looked for only under this fixed root; each multilib folder is appended to it.
const std::string libraryRoot = "/usr/lib/arm-none-eabi/lib";

// One library variant: its folder relative to libraryRoot, and the architecture constant that both
// of our disassemblers are built with when reading it.
struct Multilib {
    const char *folder;
    int architecture;
};

// Each entry becomes one test instance. The folder also supplies the instance's name once
// punctuation has become underscores, so two folders must not differ in punctuation alone. The "."
// entry is the root folder itself.
const Multilib multilibs[] = {
    {".", v4T}, {"arm/v5te/softfp", v5TE}, {"arm/v5te/hard", v5TE}, {"thumb/nofp", v4T},
    {"thumb/v6-m/nofp", v6M}, {"thumb/v7/nofp", v7A}, {"thumb/v7+fp/softfp", v7A},
    {"thumb/v7+fp/hard", v7A}, {"thumb/v7-a/nofp", v7A}, {"thumb/v7-a+fp/softfp", v7A},
    {"thumb/v7-a+fp/hard", v7A}, {"thumb/v7-a+simd/softfp", v7A}, {"thumb/v7-a+simd/hard", v7A},
    {"thumb/v7ve+simd/softfp", v7A}, {"thumb/v7ve+simd/hard", v7A},
    {"thumb/v7-r+fp.sp/softfp", v7R}, {"thumb/v7-r+fp.sp/hard", v7R}, {"thumb/v7-m/nofp", v7M},
    {"thumb/v7e-m/nofp", v7EM}, {"thumb/v7e-m+fp/softfp", v7EM}, {"thumb/v7e-m+fp/hard", v7EM},
    {"thumb/v7e-m+dp/softfp", v7EM}, {"thumb/v7e-m+dp/hard", v7EM}, {"thumb/v8-a/nofp", v8A},
    {"thumb/v8-a+simd/softfp", v8A}, {"thumb/v8-a+simd/hard", v8A},
    {"thumb/v8-m.base/nofp", v8M_Baseline}, {"thumb/v8-m.main/nofp", v8M_Mainline},
    {"thumb/v8-m.main+fp/softfp", v8M_Mainline}, {"thumb/v8-m.main+fp/hard", v8M_Mainline},
    {"thumb/v8-m.main+dp/softfp", v8M_Mainline}, {"thumb/v8-m.main+dp/hard", v8M_Mainline},
    {"thumb/v8.1-m.main+mve/hard", v8_1M_Mainline},
};

// Exact, lower-case match. Both spellings of the carry conditions are listed (cs and hs, cc and
// lo), so either listing's choice is recognised.
bool isCondition(const std::string &text)
{
    static const char *const names[] = {"eq", "ne", "cs", "cc", "mi", "pl", "vs", "vc", "hi",
                                        "ls", "ge", "lt", "gt", "le", "al", "hs", "lo"};
    for (const char *name : names)
        if (text == name)
            return true;
    return false;
}

// b, bl, blx, cbz, cbnz and the conditional forms, with or without a width suffix.
bool isDirectBranch(std::string mnemonic)
{
    // Drops a suffix such as .n or .w: "beq.n" becomes "beq". The size test comes first because
    // size() - 2 would wrap for the one-letter "b".
    if (mnemonic.size() > 2 && mnemonic[mnemonic.size() - 2] == '.')
        mnemonic.resize(mnemonic.size() - 2);
    if (mnemonic == "b" || mnemonic == "bl" || mnemonic == "blx" || mnemonic == "cbz"
        || mnemonic == "cbnz")
        return true;
    // Checking the remainder as a condition keeps other mnemonics out: "bls" leaves "ls" and is a
    // branch, while "bic" leaves "ic" and is not. The four-letter case works the same way, with
    // "bleq" leaving "eq".
    if (mnemonic.size() == 3 && mnemonic[0] == 'b')
        return isCondition(mnemonic.substr(1));
    return mnemonic.size() == 4 && mnemonic.compare(0, 2, "bl") == 0 && isCondition(mnemonic.substr(2));
}

// An instruction reduced to what is compared with objdump. The length is in bytes, 2 or 4, and the
// target stays 0 while hasTarget is false.
struct Listed {
    uint32_t address, length;
    bool hasTarget;
    uint32_t target;
};

// Our listing of one section, as instruction boundaries, lengths and targets.
std::vector<Listed> listSection(ARMDisassembler &disassembler, const ElfDwarfFile &image,
                                const ElfSection &section)
{
    QStringList lines;
    DisassemblyLineMap map;
    const uint32_t start = uint32_t(section.sh_addr);
    // The end address is inclusive, hence the - 1. A size of 0 would put the end before the start,
    // so callers must pass a non-empty section.
    disassembler.listRange(&image, &section, start, start + uint32_t(section.sh_size) - 1, section.data, lines, &map,
                           false, true, false, 0);
    std::vector<Listed> listed;
    // The map holds instructions only, so data items, labels and branch table entries drop out
    // here. Its line numbers count from 1.
    for (const DisassemblyLineMap::AddressEntry &e : map.byAddress) {
        std::string line = lines[e.line - 1].toStdString();
        // The width is read from the text: the raw digits start at column 15, so column 19 is the
        // fifth digit and is blank for a 16-bit instruction. The map's byteCount would not do, as
        // for a table branch it includes the table. The instruction text starts at column 27.
        Listed l{static_cast<uint32_t>(e.address), line[19] == ' ' ? 2u : 4u, false, 0};
        std::string text = line.substr(27);
        std::string mnemonic = text.substr(0, text.find(' '));
        size_t hex = text.find("0x");
        // A blx through a register passes the mnemonic test but has no 0x operand, so it keeps
        // hasTarget false. For "b 0x00008000" the eight digits after 0x give the target 0x8000.
        if (isDirectBranch(mnemonic) && hex != std::string::npos) {
            l.hasTarget = true;
            l.target = static_cast<uint32_t>(std::stoul(text.substr(hex + 2, 8), nullptr, 16));
        }
        listed.push_back(l);
    }
    return listed;
}

// Instruction texts of one section by us, from the bytes objdump listed, against objdump's.
struct TextAgreement {
    // Only instructions whose texts were really compared are counted, so agreeing never exceeds
    // compared.
    size_t compared = 0, agreeing = 0;
    std::map<std::string, size_t> differences; // "ours | objdump" mnemonics

    // A relocated instruction is left out: objdump shows the target the link will give it.
    void add(int architecture, const std::vector<PeerTools::PeerInstruction> &theirs,
             const std::set<uint32_t> &relocated)
    {
        TextDisassembler disassembler(architecture);
        for (const PeerTools::PeerInstruction &p : theirs) {
            if (p.units.empty())
                continue;
            // A single unit of four bytes is an ARM instruction; everything else is run as Thumb,
            // where a 32-bit instruction comes as two halfword units.
            bool arm = p.units.size() == 1 && p.length == 4;
            // This runs before the skip below, so the one disassembler sees the section's
            // instructions in order, including those left out of the figures.
            std::string ours = disassembler.run(arm, p.address, p.units).back();
            if (p.undefined || relocated.count(p.address))
                continue;
            std::string a = TextNormalisation::normalise(ours);
            std::string b = TextNormalisation::fromObjdump(p.text);
            ++compared;
            // Only the mnemonics form the key, so differences of one kind add up. A key with the
            // same mnemonic on both sides means that the operands differ.
            if (a == b)
                ++agreeing;
            else
                ++differences[a.substr(0, a.find(' ')) + " | " + b.substr(0, b.find(' '))];
        }
    }

    void merge(const TextAgreement &other)
    {
        compared += other.compared;
        agreeing += other.agreeing;
        for (const auto &[key, count] : other.differences)
            differences[key] += count;
    }

    // For 1 of 3 the share prints as 33.33%. With nothing compared it prints 0.00% instead of
    // dividing by zero.
    std::string figure() const
    {
        std::ostringstream out;
        out.setf(std::ios::fixed);
        out.precision(2);
        out << agreeing << " of " << compared << " instruction texts agree with objdump ("
            << (compared ? 100.0 * agreeing / compared : 0.0) << "%)";
        return out.str();
    }

    std::string commonest(size_t count) const
    {
        std::vector<std::pair<size_t, std::string>> sorted;
        for (const auto &[key, n] : differences)
            sorted.emplace_back(n, key);
        // The count comes first in each pair, and sorting through reverse iterators puts the
        // largest first. Equal counts come out in descending order of their keys.
        std::sort(sorted.rbegin(), sorted.rend());
        std::ostringstream out;
        for (size_t i = 0; i < sorted.size() && i < count; ++i)
            out << "  " << sorted[i].first << "  " << sorted[i].second << "\n";
        return out.str();
    }
};

class LibraryObjectsTest : public ::testing::TestWithParam<Multilib>
{
public:
    // Sums the multilibs run in this process. A test adds its share only at its end, so one that
    // is skipped or stopped by a fatal assertion contributes nothing.
    static TextAgreement allMultilibs;

    // Called once after the last instance, when the sum is complete. It prints nothing if no text
    // was compared, as when objdump is absent and every instance was skipped.
    static void TearDownTestSuite()
    {
        if (allMultilibs.compared == 0)
            return;
        std::cout << "Multilibs of this run: " << allMultilibs.figure() << "\nCommonest differences "
                  << "(ours | objdump):\n" << allMultilibs.commonest(25);
    }
};

TextAgreement LibraryObjectsTest::allMultilibs;

// Pairs each code section of each archive member with objdump's list for it, then walks both lists
// in address order. Boundary, length and target differences fail the test; text differences are
// only reported.
TEST_P(LibraryObjectsTest, BoundariesLengthsAndTargetsAgreeWithObjdump)
{
    if (!PeerTools::available("arm-none-eabi-objdump"))
        GTEST_SKIP() << "arm-none-eabi-objdump is not installed";
    const Multilib &multilib = GetParam();
    size_t compared = 0, mismatches = 0;
    std::ostringstream examples;
    TextAgreement texts;
    for (const char *archive : {"libc.a", "libm.a", "libc_nano.a", "libnosys.a", "librdimon.a",
                                "librdimon_nano.a", "librdimon-v2m.a", "librdpmon.a",
                                "libgloss-linux.a"}) {
        std::string path = libraryRoot + "/" + multilib.folder + "/" + archive;
        // Error output is discarded, so an archive that objdump cannot read shows up as an empty
        // result, which the assertion below turns into a failure naming the path.
        auto peer = PeerTools::parseObjdump(
            PeerTools::run("arm-none-eabi-objdump -d " + PeerTools::quoted(path) + " 2>/dev/null"));
        ASSERT_FALSE(peer.empty()) << path;
        std::map<std::string, int> memberCounts;
        for (const TestObjectReader::Member &member : TestObjectReader::readArchive(path)) {
            auto image = TestObjectReader::readElf(member.bytes, member.name);
            ASSERT_TRUE(image) << member.name;
            // An archive may hold several members of one name, so a running number tells them
            // apart: the first gets #0, the next #1. The finished key must match the form
            // parseObjdump uses.
            std::string memberKey = member.name + "#" + std::to_string(memberCounts[member.name]++);
            std::map<std::string, int> sectionCounts;
            for (const auto &listed : image->elf->sections) {
                const ElfSection &section = *listed;
                if (section.sh_type != SHT_PROGBITS || !(section.sh_flags & SHF_EXECINSTR) || section.sh_size == 0)
                    continue;
                const std::string sectionName = section.name().toStdString();
                // Sections may share a name within an object too. Only sections that pass the
                // filter above advance this number.
                std::string key = memberKey + "|" + sectionName + "#" + std::to_string(sectionCounts[sectionName]++);
                // A key objdump does not have yields an empty list, and each of our instructions
                // then counts as a mismatch.
                const std::vector<PeerTools::PeerInstruction> &theirs = peer[key];
                ARMDisassembler disassembler(multilib.architecture, image->elf->isBigEndian(), false);
                std::vector<Listed> ours = listSection(disassembler, *image, section);
                // Where a relocation applies, objdump shows the target the link will give.
                std::set<uint32_t> relocated;
                // A section without relocations leaves the set empty. The offsets can be looked up
                // as instruction addresses because sections of an unlinked object start at address
                // 0.
                if (const ElfSection *relocations = ElfRelocationEntry::relocationsOf(*image->elf, &section)) {
                    ElfRelocationEntry r;
                    for (uint64_t at = 0; ElfRelocationEntry::read(*image->elf, *relocations, at, r);
                         at += ElfRelocationEntry::entrySize(*relocations))
                        relocated.insert(r.offset);
                }
                texts.add(multilib.architecture, theirs, relocated);
                size_t i = 0, j = 0;
                // Runs until both lists are used up, so instructions left over at the end of
                // either one count as mismatches.
                while (i < ours.size() || j < theirs.size()) {
                    ++compared;
                    bool same = i < ours.size() && j < theirs.size()
                                && ours[i].address == theirs[j].address
                                && ours[i].length == theirs[j].length;
                    if (same && isDirectBranch(theirs[j].mnemonic) && !relocated.count(ours[i].address))
                        same = ours[i].hasTarget == theirs[j].hasTarget
                               && ours[i].target == theirs[j].target;
                    if (!same) {
                        // Every mismatch is counted, but only the first ten of a multilib are
                        // described. An address of 0 also stands for a list that has ended.
                        if (++mismatches <= 10)
                            examples << key << " at 0x" << std::hex
                                     << (i < ours.size() ? ours[i].address : 0) << "/0x"
                                     << (j < theirs.size() ? theirs[j].address : 0)
                                     << (j < theirs.size() ? " " + theirs[j].mnemonic : "")
                                     << std::dec << "\n";
                        // Resynchronise on the next address both list.
                        uint32_t a = i < ours.size() ? ours[i].address : UINT32_MAX;
                        // A finished list counts as the highest address, so the other one
                        // advances. If ours has 4 bytes at 0x10 and theirs 2 at 0x10 and 2 at
                        // 0x12, both move on first, then theirs alone, and they meet again at
                        // 0x14: two mismatches.
                        uint32_t b = j < theirs.size() ? theirs[j].address : UINT32_MAX;
                        if (a <= b)
                            ++i;
                        if (b <= a)
                            ++j;
                        continue;
                    }
                    ++i;
                    ++j;
                }
            }
        }
    }
    std::cout << multilib.folder << ": " << texts.figure() << "\n";
    allMultilibs.merge(texts);
    // Guards against a pass with next to nothing compared.
    EXPECT_GT(compared, 1000u);
    EXPECT_EQ(mismatches, 0u) << "of " << compared << " instructions\n" << examples.str();
}

INSTANTIATE_TEST_SUITE_P(Multilibs, LibraryObjectsTest, ::testing::ValuesIn(multilibs),
                         [](const ::testing::TestParamInfo<Multilib> &info) {
                             // Test names may hold only letters, digits and underscores:
                             // "thumb/v7-a+fp/hard" becomes "thumb_v7_a_fp_hard". The root folder
                             // "." would become a bare "_", so it is named "arm".
                             std::string name = info.param.folder;
                             for (char &c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name == "_" ? std::string("arm") : name;
                         });

} // namespace
