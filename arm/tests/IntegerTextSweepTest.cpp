// The integer instruction texts against objdump: per instruction class a table of instructions
// is assembled by the cross assembler, listed by objdump and by us from the same bytes, and the
// texts must agree under TextNormalisation. A row with a text of its own is a spelling in which
// we differ on purpose: our text must be exactly that, and must still differ from objdump's.
#include "ARMArchitecture.h"
#include "PeerTools.h"
#include "TextDisassembler.h"
#include "TextNormalisation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// Both members point at string literals in the table, so nothing here owns memory. The source goes
// to the assembler unchanged, while our exact text is compared character for character, which
// makes its spacing, case and number spelling matter.
struct Row {
    // The text is placed under the row's own label, and it may name other rows by their labels. In
    // the Thumb16 table "cbz r0, c70" is row 68 and aims at row 70; cbz can only branch forward,
    // so adding or removing rows before it means renumbering the label.
    const char *source; // one or more instructions, separated by ";"
    // Null means that our text must match objdump's after normalisation. The text may well equal
    // the source, as for "strbt r0, [r1]", because the difference that counts is the one from
    // objdump's spelling. A row of several instructions needs all of them here, joined by "; "
    // with one space.
    const char *ours;   // our exact text where it differs from objdump's on purpose
};

// One class becomes one test, one assembler source and one object file. All its rows therefore
// share an instruction set and an architecture, and a row that needs another one belongs in
// another class.
struct TextClass {
    const char *name;
    bool thumb;
    // This goes to the assembler alone and decides which rows assemble. The architecture below
    // goes to our disassembler alone, so the two have to describe the same target: change one and
    // the other must follow.
    const char *march;
    int architecture;
    // The position in this vector is the row's identity: it forms the label in the source and
    // later indexes the collected texts. It also fixes the address, on which the expected text of
    // a PC-relative row depends.
    std::vector<Row> rows;
};

// One instruction of objdump's listing: where it is, its units as the disassembler takes
// them, its text.
struct Listed {
    // Index into the rows of the class, read back from the label that precedes the instruction.
    // Several entries carry the same index when a row's source holds several instructions.
    int row;
    // Handed on to our disassembler, which needs it to turn PC-relative operands into absolute
    // addresses such as the 0x00000008 of an adr.
    uint32_t address;
    std::vector<uint32_t> units;
    // Still objdump's raw wording with its tabs; it is normalised only when the test joins the
    // texts of a row.
    std::string text;
};

// Reads the listing line by line and remembers the last row label seen, so that each instruction
// is credited to the row that produced it. Headings, blank lines, raw bytes without a text and
// data directives fall through the checks and add nothing. The result keeps the listing's order,
// which the test relies on to notice where a new row begins.
std::vector<Listed> listObject(const std::string &listing)
{
    std::vector<Listed> listed;
    std::istringstream in(listing);
    std::string line;
    // Stays negative until the first label, so that nothing listed before it can end up with an
    // index outside the rows.
    int row = -1;
    while (std::getline(in, line)) {
        // "00000010 <c4>:"
        size_t label = line.find(" <c");
        // A branch also shows its target as " <c0>", but its line starts with a space and does not
        // end in a colon. Testing for both keeps such an instruction from being taken for a label
        // and switching the row. The line cannot be empty once the search has succeeded, so back()
        // is valid.
        if (label != std::string::npos && line.back() == ':' && line[0] != ' ') {
            // Skips the three characters " <c" and lets atoi stop at the closing bracket: for
            // "00000010 <c4>:" the match is at 8, reading starts at 11 and gives row 4.
            row = std::atoi(line.c_str() + label + 3);
            continue;
        }
        // An instruction line has the form address, colon, tab, raw units, tab, text. In "
        // 4:\te0810002 \tadd\tr0, r1, r2" the colon is at 4, the units start at 6 and the second
        // tab is at 15, so the text starts at 16.
        size_t colon = line.find(":\t");
        if (row < 0 || colon == std::string::npos || line[0] != ' ')
            continue;
        size_t rawEnd = line.find('\t', colon + 2);
        if (rawEnd == std::string::npos)
            continue;
        std::string text = line.substr(rawEnd + 1);
        // A text that begins with a dot is a data directive such as .word, by which objdump shows
        // bytes it does not treat as an instruction.
        if (text.empty() || text[0] == '.')
            continue;
        // The address is printed in hexadecimal without a prefix, hence the explicit base 16;
        // stoul skips the padding in front of it.
        Listed l{row, static_cast<uint32_t>(std::stoul(line.substr(0, colon), nullptr, 16)), {},
                 text};
        std::istringstream raw(line.substr(colon + 2, rawEnd - colon - 2));
        std::string unit;
        // The groups stay as objdump prints them. An A32 instruction is one group of eight digits,
        // e0810002, and gives one unit; a 32-bit Thumb instruction printed as "f8df 0100" gives
        // two, with the leading halfword first.
        while (raw >> unit)
            l.units.push_back(static_cast<uint32_t>(std::stoul(unit, nullptr, 16)));
        listed.push_back(l);
    }
    return listed;
}

// The fixture holds no state of its own; it only makes the class table available through
// GetParam().
class IntegerTextSweepTest : public ::testing::TestWithParam<TextClass>
{
};

// Writes the rows of one class to a temporary source, assembles it and lets objdump list the
// object. The bytes from that listing then go through our disassembler, so both texts describe the
// same encoding whatever the assembler chose for the source. The texts are gathered per row and
// compared only at the end.
TEST_P(IntegerTextSweepTest, AgreesWithObjdump)
{
    // Without the tools there is nothing to compare with, so the test is reported as skipped and
    // not as failed. Both are needed: one makes the bytes, the other the reference text.
    if (!PeerTools::available("arm-none-eabi-as") || !PeerTools::available("arm-none-eabi-objdump"))
        GTEST_SKIP() << "the cross assembler or objdump is not installed";
    const TextClass &c = GetParam();
    // Has to be a writable array and not a pointer to a literal, because mkstemp replaces the six
    // X characters in place. They must stay at the end of the name.
    char name[] = "/tmp/quenmark-arm-texts-XXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    // Only the unique name is wanted. The file exists from here on and is opened again by name for
    // writing.
    close(fd);
    // The object's name is derived from the unique one, so test processes running side by side do
    // not overwrite each other's files.
    std::string source = name, object = source + ".o";
    {
        // The enclosing block ends the stream's life, which flushes and closes the file before the
        // assembler reads it. Without the block the tail of the source could still sit in the
        // buffer.
        std::ofstream out(source);
        // Unified syntax lets the ARM and Thumb tables use the same spelling, and Thumb rows may
        // then ask for a width with .n or .w. The instruction set has to be chosen before the
        // first row is assembled.
        out << "\t.syntax unified\n\t" << (c.thumb ? ".thumb" : ".arm") << "\n";
        // Row 4 is written under the label "c4:", which ends up in the object's symbol table and
        // so reappears in the listing as "<c4>". The prefix "c" must match the one listObject
        // searches for and the one rows use as branch targets.
        for (size_t i = 0; i < c.rows.size(); ++i)
            out << "c" << i << ":\n\t" << c.rows[i].source << "\n";
    }
    int status = 0;
    // Error output is merged into the captured text, so a row the assembler rejects is named in
    // the failure message. One rejected row stops the whole class, since no object is left to
    // list.
    std::string errors = PeerTools::run("arm-none-eabi-as -march=" + std::string(c.march) + " -o "
                                            + PeerTools::quoted(object) + " "
                                            + PeerTools::quoted(source) + " 2>&1",
                                        &status);
    ASSERT_EQ(status, 0) << errors;
    // No option names the instruction set here. The assembler marks ARM and Thumb code in the
    // object with mapping symbols, and objdump follows those.
    std::vector<Listed> listed =
        listObject(PeerTools::run("arm-none-eabi-objdump -d " + PeerTools::quoted(object)));
    // The listing is already in memory, so neither file is needed for the comparison.
    std::remove(source.c_str());
    std::remove(object.c_str());

    // Both are indexed by row number and sized in advance. A row's text starts empty and grows
    // with each of its instructions.
    std::vector<std::string> ours(c.rows.size()), theirs(c.rows.size());
    // No listed row is negative, so the first instruction is certain to create the disassembler
    // before it is used.
    int currentRow = -1;
    // Kept alive across the instructions of one row because it carries the IT state: in "it eq;
    // addeq r0, r1, r2" the second instruction gets its condition from the first, not from its own
    // bits. The instructions must therefore be passed in listing order.
    std::unique_ptr<TextDisassembler> disassembler;
    for (const Listed &l : listed) {
        // Each row starts afresh, so an IT block stays within its row.
        if (l.row != currentRow) {
            disassembler = std::make_unique<TextDisassembler>(c.architecture);
            currentRow = l.row;
        }
        std::vector<uint32_t> units = l.units;
        // A Thumb instruction can also arrive as one eight-digit group. The disassembler is given
        // halfwords, so the group is split with the upper half first: 0xF8DF0100 becomes 0xF8DF
        // and 0x0100. A 16-bit instruction is a single unit of at most 0xFFFF and stays as it is.
        if (c.thumb && units.size() == 1 && units[0] > 0xFFFF)
            units = {units[0] >> 16, units[0] & 0xFFFF};
        // The first argument is true for ARM and false for Thumb, the reverse of the flag in the
        // table. Of what run returns only the last element is taken as this instruction's text, so
        // the result must not be empty.
        std::string text = disassembler->run(!c.thumb, l.address, units).back();
        std::string &o = ours[l.row], &t = theirs[l.row];
        // Our text is collected unnormalised, because a row with its own expected text is compared
        // exactly. The separator goes in only between instructions, giving "it eq; addeq r0, r1,
        // r2" for two of them.
        o += (o.empty() ? "" : "; ") + text;
        // objdump's text is normalised here, one instruction at a time, so the joined string is
        // ready for comparison and is not normalised again below.
        t += (t.empty() ? "" : "; ") + TextNormalisation::fromObjdump(l.text);
    }
    std::ostringstream failures;
    size_t failed = 0;
    for (size_t i = 0; i < c.rows.size(); ++i) {
        const Row &row = c.rows[i];
        // The conditional binds more loosely than the "and", so both tests belong to the first
        // case. For "ldr r0, [r1, #0]!" our text must be exactly "ldr r0, [r1]!" and its
        // normalised form must still differ from objdump's. If a change to the normalisation makes
        // the two equal, the row fails until its own text is replaced by null.
        bool agrees = row.ours ? ours[i] == row.ours
                                     && TextNormalisation::normalise(ours[i]) != theirs[i]
                               : TextNormalisation::normalise(ours[i]) == theirs[i];
        if (!agrees) {
            ++failed;
            // Ours is printed raw but objdump's normalised, so the two lines can differ in ways
            // that played no part in the verdict. If "wanted" is the same as "ours", the exact
            // text was right and the row failed because objdump's no longer differs from it.
            failures << row.source << "\n    ours:    " << ours[i] << "\n    objdump: " << theirs[i]
                     << (row.ours ? "\n    wanted:  " + std::string(row.ours) : "") << "\n";
        }
    }
    // Checked once after all rows, so a single run reports every row that disagrees and not just
    // the first.
    EXPECT_EQ(failed, 0u) << failures.str();
}

// Expected addresses depend on position: the first A32 row sits at 0, where pc reads as 8, hence
// 0x00000008, and "ldc2 p3, c0, [pc, #16]" at 0 gives 8 + 16 = 0x00000018. New rows are best added
// at the end of a class. In our own texts here, immediates after "#" are decimal up to 32 and
// above that hexadecimal with an even number of digits: 32 stays #32, 33 becomes #0x21, 508
// becomes #0x01FC.
const TextClass textClasses[] = {
    {"A32DataProcessing", false, "armv7ve", v7A, {
        {"add r0, pc, #0", "adr r0, 0x00000008"},
        {"sub r0, pc, #0", nullptr},
        {"add r0, r1, r2", nullptr},
        {"movs r0, #0xFF000000", nullptr},
        {"cmp r1, #10", nullptr},
        {"add r0, r1, #0x400", nullptr},
        {"addeq r0, r1, r2, lsl #2", nullptr},
        {"addseq r0, r1, r2", nullptr},
        {"cmp r1, r2, asr #32", nullptr},
        {"and r0, r0, r1, rrx", nullptr},
        {"mvns r0, r1", nullptr},
        {"tst r0, #1", nullptr},
        {"teq r1, r2", nullptr},
        {"cmn r1, #1", nullptr},
        {"rsc r0, r1, r2", nullptr},
        {"rscs r0, r1, r2, lsr #1", nullptr},
        {"sbcs r0, r1, r2, ror #3", nullptr},
        {"bic r0, r1, #255", nullptr},
        {"eor r0, r1, #33", nullptr},
        {"orr r0, r1, r2, lsl r3", nullptr},
        {"add r0, r1, r2, ror r3", nullptr},
        {"mov r0, r1", nullptr},
        {"movs r0, r1", nullptr},
        {"mov r0, #32", nullptr},
        {"lsls r0, r1, #3", nullptr},
        {"lslseq r0, r1, #2", nullptr},
        {"lsr r0, r1, #32", nullptr},
        {"asr r0, r1, #1", nullptr},
        {"ror r0, r1, #8", nullptr},
        {"rrx r0, r1", nullptr},
        {"rrxs r0, r1", nullptr},
        {"lsl r0, r1, r2", nullptr},
        {"asrs r0, r1, r2", nullptr},
        {"movw r0, #0x1234", nullptr},
        {"movw r0, #5", nullptr},
        {"movt r0, #8", nullptr},
        {"clz r0, r1", nullptr},
        {"mla r0, r1, r2, r3", nullptr},
        {"mlas r0, r1, r2, r3", nullptr},
        {"mls r0, r1, r2, r3", nullptr},
        {"mul r0, r1, r2", nullptr},
        {"muls r0, r1, r2", nullptr},
        {"smull r0, r1, r2, r3", nullptr},
        {"smulls r0, r1, r2, r3", nullptr},
        {"smlal r0, r1, r2, r3", nullptr},
        {"umull r0, r1, r2, r3", nullptr},
        {"umlals r0, r1, r2, r3", nullptr},
        {"umaal r0, r1, r2, r3", nullptr},
        {"smlabt r0, r1, r2, r3", nullptr},
        {"smlabteq r0, r1, r2, r3", nullptr},
        {"smlatb r0, r1, r2, r3", nullptr},
        {"smlawt r0, r1, r2, r3", nullptr},
        {"smlawb r0, r1, r2, r3", nullptr},
        {"smulwb r0, r1, r2", nullptr},
        {"smultt r0, r1, r2", nullptr},
        {"smlalbb r0, r1, r2, r3", nullptr},
        {"smlaltb r0, r1, r2, r3", nullptr},
        {"smlad r0, r1, r2, r3", nullptr},
        {"smladx r0, r1, r2, r3", nullptr},
        {"smlald r0, r1, r2, r3", nullptr},
        {"smlaldx r0, r1, r2, r3", nullptr},
        {"smuad r0, r1, r2", nullptr},
        {"smusdx r0, r1, r2", nullptr},
        {"smlsd r0, r1, r2, r3", nullptr},
        {"smlsldx r0, r1, r2, r3", nullptr},
        {"smmul r0, r1, r2", nullptr},
        {"smmulr r0, r1, r2", nullptr},
        {"smmla r0, r1, r2, r3", nullptr},
        {"smmlar r0, r1, r2, r3", nullptr},
        {"smmls r0, r1, r2, r3", nullptr},
        {"smmlsr r0, r1, r2, r3", nullptr},
        {"usad8 r0, r1, r2", nullptr},
        {"usada8 r0, r1, r2, r3", nullptr},
        {"sdiv r0, r1, r2", nullptr},
        {"udiv r0, r1, r2", nullptr},
    }},
    {"Media", false, "armv8-a+crc", v8A, {
        {"qadd r0, r1, r2", nullptr},
        {"qdadd r0, r1, r2", nullptr},
        {"qsub r0, r1, r2", nullptr},
        {"qdsub r0, r1, r2", nullptr},
        {"sadd8 r0, r1, r2", nullptr},
        {"qadd16 r0, r1, r2", nullptr},
        {"shasx r0, r1, r2", nullptr},
        {"usub8 r0, r1, r2", nullptr},
        {"uadd8eq r0, r1, r2", nullptr},
        {"uqsub16 r0, r1, r2", nullptr},
        {"uhsax r0, r1, r2", nullptr},
        {"ssub16 r0, r1, r2", nullptr},
        {"uxtb r0, r1", nullptr},
        {"uxtb r0, r1, ror #24", nullptr},
        {"sxth r0, r1, ror #8", nullptr},
        {"sxtb16 r0, r1", nullptr},
        {"uxth r0, r1", nullptr},
        {"sxtah r0, r1, r2, ror #16", nullptr},
        {"uxtab16 r0, r1, r2", nullptr},
        {"sxtabeq r0, r1, r2", nullptr},
        {"uxtah r0, r1, r2", nullptr},
        {"pkhbt r0, r1, r2", nullptr},
        {"pkhbt r0, r1, r2, lsl #3", nullptr},
        {"pkhbteq r0, r1, r2", nullptr},
        {"pkhtb r0, r1, r2, asr #16", nullptr},
        {"pkhtb r0, r1, r2, asr #32", nullptr},
        {"ssat r0, #16, r1", nullptr},
        {"usat r0, #7, r1, lsl #4", nullptr},
        {"ssat r0, #8, r1, asr #32", "ssat r0, #8, r1, asr #32"},
        {"ssat r0, #1, r1, asr #1", nullptr},
        {"ssat16 r0, #8, r1", nullptr},
        {"usat16 r0, #15, r1", nullptr},
        {"sel r0, r1, r2", nullptr},
        {"rev r0, r1", nullptr},
        {"rev16 r0, r1", nullptr},
        {"revsh r0, r1", nullptr},
        {"rbit r0, r1", nullptr},
        {"bfc r0, #4, #8", nullptr},
        {"bfi r0, r1, #0, #16", nullptr},
        {"bfi r0, r1, #31, #1", nullptr},
        {"ubfx r0, r1, #3, #5", nullptr},
        {"sbfx r0, r1, #0, #32", nullptr},
        {"crc32b r0, r1, r2", nullptr},
        {"crc32cb r0, r1, r2", nullptr},
        {"crc32h r0, r1, r2", nullptr},
        {"crc32ch r0, r1, r2", nullptr},
        {"crc32w r0, r1, r2", nullptr},
        {"crc32cw r0, r1, r2", nullptr},
    }},
    {"A32LoadStore", false, "armv8-a", v8A, {
        {"ldr r0, [r1]", nullptr},
        {"ldr r0, [r1, #4]", nullptr},
        {"ldr r0, [r1, #4]!", nullptr},
        {"ldr r0, [r1, #0]!", "ldr r0, [r1]!"},
        {"ldr r0, [r1], #-256", nullptr},
        {"ldrt r0, [r1], #4", nullptr},
        {"ldrbteq r0, [r1], #4", nullptr},
        {"strbt r0, [r1]", "strbt r0, [r1]"},
        {"strb r0, [r1, #-4]", nullptr},
        {"str r4, [sp, #-4]!", nullptr},
        {"str r4, [sp, #-8]!", nullptr},
        {"ldr r4, [sp], #4", nullptr},
        {"ldr r0, [r1, r2]", "ldr r0, [r1, +r2]"},
        {"ldr r0, [r1, r2, lsl #2]!", "ldr r0, [r1, +r2, lsl #2]!"},
        {"ldr r0, [r1], -r2, asr #32", nullptr},
        {"ldrb r0, [r1, -r2, rrx]", nullptr},
        {"strt r0, [r1], r2", "strt r0, [r1], +r2"},
        {"ldr r0, [pc, #8]", nullptr},
        {"ldr r0, [pc, #-8]", nullptr},
        {"ldrb r0, [pc, #-0]", nullptr},
        {"stmdb r0!, {r4-r7, lr}", nullptr},
        {"ldm r0, {r1-r3}", nullptr},
        {"ldm r0, {r1, pc}^", "ldmia r0, {r1, pc}^"},
        {"ldmib r2, {r0}", nullptr},
        {"ldmda r2!, {r0, r1}", nullptr},
        {"stmib r2, {r0, r4}", nullptr},
        {"stm r2, {r0, r4}^", nullptr},
        {"push {r4-r7, lr}", nullptr},
        {"pop {r4-r5, pc}", nullptr},
        {"ldm sp, {r0, r1}", nullptr},
        {"strex r0, r1, [r2]", nullptr},
        {"strexd r0, r2, r3, [r4]", "strexd r0, r2, r3, [r4]"},
        {"ldrex r0, [r1]", nullptr},
        {"ldrexd r2, r3, [r4]", "ldrexd r2, r3, [r4]"},
        {"strexb r0, r1, [r2]", nullptr},
        {"ldrexh r0, [r1]", nullptr},
        {"ldaexd r2, r3, [r4]", nullptr},
        {"stlexd r0, r2, r3, [r4]", nullptr},
        {"stl r1, [r2]", nullptr},
        {"stlb r1, [r2]", nullptr},
        {"ldah r1, [r2]", nullptr},
        {"lda r1, [r2]", nullptr},
        {"stlexh r0, r1, [r2]", nullptr},
        {"ldaexb r0, [r1]", nullptr},
        {"ldrh r1, [r0, #2]", nullptr},
        {"strh r1, [r0], -r2", nullptr},
        {"strh r1, [r0, +r2]", "strh r1, [r0, +r2]"},
        {"ldrd r2, r3, [r0, #8]!", "ldrd r2, r3, [r0, #8]!"},
        {"strd r2, r3, [r0], #-16", "strd r2, r3, [r0], #-16"},
        {"ldrd r2, r3, [r0, r1]", "ldrd r2, r3, [r0, +r1]"},
        {"ldrsb r1, [r0, r2]", "ldrsb r1, [r0, +r2]"},
        {"ldrsh r0, [r1, #-2]", nullptr},
        {"ldrsbt r1, [r0], #1", nullptr},
        {"ldrht r1, [r0], #2", nullptr},
        {"strht r1, [r0], -r2", nullptr},
        {"ldrsht r1, [r0]", "ldrsht r1, [r0]"},
        {"ldrh r1, [pc, #6]", nullptr},
        {"ldrsh r1, [pc, #-6]", nullptr},
        {"ldrd r0, r1, [pc, #-0]", "ldrd r0, r1, [pc, #-0]"},
        {"pld [r0, #32]", nullptr},
        {"pldw [r1, -r2, lsl #2]", nullptr},
        {"pld [r0, r1]", "pld [r0, +r1]"},
        {"pli [r0, #-4]", nullptr},
        {"pli [pc, #-0]", nullptr},
        {"pld [pc, #8]", nullptr},
    }},
    {"A32Version5", false, "armv5te", v5TE, {
        {"ldc2 p3, c0, [pc, #16]", "ldc2 p3, c0, 0x00000018"},
        {"swp r0, r1, [r2]", nullptr},
        {"swpb r0, r1, [r2]", nullptr},
        {"ldc p14, c5, [r1, #-0x3FC]!", "ldc p14, c5, [r1, #-0x03FC]!"},
        {"stcl p2, c1, [r0], {5}", "stcl p2, c1, [r0], {0x05}"},
        {"stc p1, c2, [r3], #8", "stc p1, c2, [r3], #8"},
        {"ldcl p1, c2, [r3, #4]", "ldcl p1, c2, [r3, #4]"},
        {"stc2l p1, c2, [r3, #-4]", "stc2l p1, c2, [r3, #-4]"},
        {"ldrd r2, r3, [r0, #8]", "ldrd r2, r3, [r0, #8]"},
        {"smlabb r0, r1, r2, r3", nullptr},
        {"qadd r0, r1, r2", nullptr},
        {"bkpt #0x1234", "bkpt #0x1234"},
        {"blx r3", nullptr},
        {"clz r0, r1", nullptr},
    }},
    {"A32BranchSystem", false, "armv7ve", v7A, {
        {".inst 0xFA000000", nullptr},
        {".inst 0xFB000000", nullptr},
        {"b c0", nullptr},
        {"bl c0", nullptr},
        {"blne c0", nullptr},
        {"b .", nullptr},
        {"bx lr", nullptr},
        {"bxj r0", nullptr},
        {"blx r3", nullptr},
        {"blxeq r3", nullptr},
        {"mrs r0, cpsr", nullptr},
        {"mrs r0, spsr", nullptr},
        {"mrs r0, spsr_irq", nullptr},
        {"mrs r1, r8_usr", nullptr},
        {"mrs r1, elr_hyp", nullptr},
        {"msr cpsr_f, #0xF0000000", nullptr},
        {"msr spsr_cxsf, #16", "msr spsr_cxsf, #16"},
        {"msr cpsr_c, r0", nullptr},
        {"msr cpsr_fsxc, r0", "msr cpsr_cxsf, r0"},
        {"msr spsr_fiq, r1", nullptr},
        {"msr sp_usr, r0", nullptr},
        {"msr lr_mon, r0", nullptr},
        {"bkpt #0x1234", "bkpt #0x1234"},
        {"bkpt #5", "bkpt #5"},
        {"smc #1", "smc #1"},
        {"udf #0xFFFF", nullptr},
        {"svc #0x123456", "svc #0x123456"},
        {"svc #5", "svc #5"},
        {"svc #32", "svc #32"},
        {"svceq #33", "svceq #0x21"},
        {"cpsid if", nullptr},
        {"cpsie a, #19", nullptr},
        {"cps #16", nullptr},
        {"setend be", nullptr},
        {"setend le", nullptr},
        {"srsdb sp!, #19", nullptr},
        {"srsia sp, #31", nullptr},
        {"rfeia sp!", nullptr},
        {"rfedb r0", nullptr},
        {"eret", nullptr},
        {"hvc #4", "hvc #4"},
        {"nop", "nop"},
        {"wfi", nullptr},
        {"wfe", nullptr},
        {"sev", nullptr},
        {"yield", nullptr},
        {"dbg #5", nullptr},
        {"clrex", nullptr},
        {"dsb sy", nullptr},
        {"dsb ish", nullptr},
        {"dsb oshst", nullptr},
        {"dmb ish", nullptr},
        {"dmb nshst", "dmb nshst"},
        {"dmb st", nullptr},
        {"dmb #5", "dmb ?"},
        {"isb sy", "isb"},
    }},
    {"A32Version8", false, "armv8.2-a+ras", v8A, {
        {"sevl", nullptr},
        {"hlt #3", "hlt #3"},
        {"esb", nullptr},
        {"csdb", nullptr},
        {"ssbb", nullptr},
        {"pssbb", nullptr},
        {"dsb #0", nullptr},
        {"udf #3", nullptr},
    }},
    {"Thumb16", true, "armv8-m.main", v8M_Mainline, {
        {"adds r0, r1, r2", nullptr},
        {"it eq; addeq r0, r1, r2", nullptr},
        {"subs r0, r1, #3", nullptr},
        {"movs r0, #1", nullptr},
        {"it eq; moveq r0, #1", nullptr},
        {"cmp r0, #255", nullptr},
        {"adds r1, #200", nullptr},
        {"subs r1, #2", nullptr},
        {"movs r0, r1", nullptr},
        {"lsls r2, r3, #4", nullptr},
        {".inst.n 0x0848", nullptr},
        {"asrs r2, r3, #1", nullptr},
        {"it eq; asreq r2, r3, #1", nullptr},
        {"ands r0, r1", nullptr},
        {"eors r0, r1", nullptr},
        {"lsls r0, r1", nullptr},
        {"lsrs r0, r1", nullptr},
        {"asrs r0, r1", nullptr},
        {"adcs r0, r1", nullptr},
        {"sbcs r0, r1", nullptr},
        {"rors r0, r1", nullptr},
        {"tst r0, r1", nullptr},
        {"rsbs r0, r1, #0", "rsbs r0, r1, #0"},
        {"cmp r0, r1", nullptr},
        {"cmn r0, r1", nullptr},
        {"orrs r0, r1", nullptr},
        {"muls r0, r1, r0", nullptr},
        {"bics r0, r1", nullptr},
        {"mvns r0, r1", nullptr},
        {"ite ne; andne r0, r1; tsteq r0, r1", nullptr},
        {"add r0, r8", nullptr},
        {"add sp, r1", nullptr},
        {"cmp r8, r0", nullptr},
        {"mov r8, r1", nullptr},
        {"bx lr", nullptr},
        {"blx r3", nullptr},
        {"bxns lr", nullptr},
        {"blxns r3", nullptr},
        {"ldr r0, [pc, #64]", nullptr},
        {"str r0, [r1, r2]", nullptr},
        {"strh r0, [r1, r2]", nullptr},
        {"strb r0, [r1, r2]", nullptr},
        {"ldrsb r0, [r1, r2]", nullptr},
        {"ldr r0, [r1, r2]", nullptr},
        {"ldrh r0, [r1, r2]", nullptr},
        {"ldrb r0, [r1, r2]", nullptr},
        {"ldrsh r0, [r1, r2]", nullptr},
        {"ldr r0, [r1, #124]", nullptr},
        {"strb r0, [r1]", "strb r0, [r1]"},
        {"ldrb r0, [r1, #31]", nullptr},
        {"ldrh r0, [r1, #2]", nullptr},
        {"strh r0, [r1, #62]", nullptr},
        {"str r0, [sp, #8]", nullptr},
        {"ldr r1, [sp]", "ldr r1, [sp]"},
        {"add r0, sp, #1020", nullptr},
        {"add r0, pc, #8", nullptr},
        {"add sp, sp, #8", "add sp, sp, #8"},
        {"sub sp, sp, #508", "sub sp, sp, #0x01FC"},
        {"sxth r0, r1", nullptr},
        {"sxtb r0, r1", nullptr},
        {"uxth r0, r1", nullptr},
        {"uxtb r0, r1", nullptr},
        {"rev r0, r1", nullptr},
        {"rev16 r0, r1", nullptr},
        {"revsh r0, r1", nullptr},
        {"push {r4-r7, lr}", nullptr},
        {"push {lr}", nullptr},
        {"pop {r0, pc}", nullptr},
        {"cbz r0, c70", nullptr},
        {"cbnz r7, c70", nullptr},
        {"nop", nullptr},
        {"sev", nullptr},
        {"wfe", nullptr},
        {"wfi", nullptr},
        {"yield", nullptr},
        {"ldm r0!, {r1, r2}", "ldm r0!, {r1-r2}"},
        {"ldm r1, {r0, r1}", "ldm r1, {r0-r1}"},
        {"stm r0!, {r1-r3}", "stm r0!, {r1-r3}"},
        {"b.n c0", "b 0x00000000"},
        {"bl c0", nullptr},
        {"svc #5", "svc #5"},
        {"udf #3", nullptr},
        {"bkpt #0x40", "bkpt #0x40"},
        {"itete ne; movne r0, r1; moveq r0, r1; movne r0, r1; moveq r0, r1; mov r0, r1", nullptr},
    }},
    {"Thumb32DataProcessing", true, "armv7e-m", v7EM, {
        {"adr.w r0, c2", "adr.w r0, 0x00000008"},
        {"subw r0, pc, #0", "sub r0, pc, #0"},
        {"adr.w r0, c0", "adr.w r0, 0x00000000"},
        {"mov.w r0, #0xFF00FF00", nullptr},
        {"movs.w r0, #1", nullptr},
        {"cmp.w r1, #10", nullptr},
        {"tst r2, #1", "tst r2, #1"},
        {"orr r0, r1, #0xC0", "orr r0, r1, #0xC0"},
        {"orrs r0, r1, #0x20", "orrs r0, r1, #32"},
        {"and r0, r1, #1", "and r0, r1, #1"},
        {"bics r0, r1, #1", "bics r0, r1, #1"},
        {"mvn r0, #1", "mvn r0, #1"},
        {"orn r0, r1, #1", nullptr},
        {"teq r0, #1", nullptr},
        {"eor r0, r1, #0x10000", "eor r0, r1, #0x010000"},
        {"add.w r0, r1, #1", nullptr},
        {"adds.w r0, r1, #1", nullptr},
        {"cmn r0, #1", "cmn r0, #1"},
        {"adc r0, r1, #1", "adc r0, r1, #1"},
        {"sbcs r0, r1, #1", "sbcs r0, r1, #1"},
        {"sub.w r0, r1, #0x55005500", nullptr},
        {"rsb r0, r1, #1", "rsb.w r0, r1, #1"},
        {"addw r0, r1, #0xFFF", nullptr},
        {"subw r0, r1, #1", nullptr},
        {"movw r0, #0x1234", nullptr},
        {"movt r0, #1", nullptr},
        {"ssat r0, #8, r1, lsl #2", nullptr},
        {"ssat r0, #8, r1, asr #3", nullptr},
        {"ssat r0, #32, r1", nullptr},
        {"ssat16 r0, #8, r1", nullptr},
        {"usat16 r0, #7, r1", nullptr},
        {"usat r0, #7, r1", nullptr},
        {"usat r0, #31, r1, asr #1", nullptr},
        {"sbfx r0, r1, #3, #5", nullptr},
        {"ubfx r0, r1, #0, #32", nullptr},
        {"bfc r0, #4, #8", nullptr},
        {"bfi r0, r1, #8, #4", nullptr},
        {"add.w r0, r1, r2, lsl #2", nullptr},
        {"sub r0, sp, r1", "sub r0, sp, r1"},
        {"sub r0, sp, r1, lsl #2", "sub r0, sp, r1, lsl #2"},
        {"sub.w r0, r1, r2", nullptr},
        {"subs.w r0, r1, r2, lsr #1", nullptr},
        {"cmp.w r0, r1, asr #32", nullptr},
        {"tst.w r0, r1", nullptr},
        {"teq r0, r1, ror #4", nullptr},
        {"cmn.w r0, r1", nullptr},
        {"and.w r0, r1, r2", nullptr},
        {"bic.w r0, r1, r2, rrx", nullptr},
        {"orr.w r0, r1, r2", nullptr},
        {"orns r0, r1, r2", nullptr},
        {"eor.w r0, r1, r2", nullptr},
        {"pkhtb r0, r1, r2, asr #16", nullptr},
        {"pkhtb r0, r1, r2, asr #32", nullptr},
        {"pkhbt r0, r1, r2, lsl #3", nullptr},
        {"pkhbt r0, r1, r2", nullptr},
        {"adc.w r0, r1, r2", nullptr},
        {"sbc.w r0, r1, r2", nullptr},
        {"rsb r0, r1, r2", nullptr},
        {"mvn.w r0, r1", nullptr},
        {"mvns.w r0, r1, lsl #1", nullptr},
        {"mov.w r0, r1", nullptr},
        {"movs.w r0, r1", nullptr},
        {"lsl.w r0, r1, #3", "lsl.w r0, r1, #3"},
        {"lsr.w r0, r1, #32", "lsr.w r0, r1, #32"},
        {"asrs.w r0, r1, #2", "asrs.w r0, r1, #2"},
        {"ror r0, r1, #8", "ror r0, r1, #8"},
        {"rrx r0, r1", "rrx r0, r1"},
        {"rrxs r0, r1", "rrxs r0, r1"},
        {"lsls.w r0, r1, r2", nullptr},
        {"ror.w r0, r1, r2", nullptr},
        {"sdiv r0, r1, r2", nullptr},
        {"udiv r0, r1, r2", nullptr},
        {"mla r0, r1, r2, r3", nullptr},
        {"mls r0, r1, r2, r3", nullptr},
        {"mul r0, r1, r2", "mul r0, r1, r2"},
        {"smull r0, r1, r2, r3", nullptr},
        {"umlal r0, r1, r2, r3", nullptr},
        {"umaal r0, r1, r2, r3", nullptr},
        {"smlabt r0, r1, r2, r3", nullptr},
        {"smlawt r0, r1, r2, r3", nullptr},
        {"smulwb r0, r1, r2", nullptr},
        {"smlaltb r0, r1, r2, r3", nullptr},
        {"smultb r0, r1, r2", nullptr},
        {"smladx r0, r1, r2, r3", nullptr},
        {"smlsld r0, r1, r2, r3", nullptr},
        {"smuad r0, r1, r2", nullptr},
        {"smusd r0, r1, r2", nullptr},
        {"smmulr r0, r1, r2", nullptr},
        {"smmla r0, r1, r2, r3", nullptr},
        {"smmls r0, r1, r2, r3", nullptr},
        {"usad8 r0, r1, r2", nullptr},
        {"usada8 r0, r1, r2, r3", nullptr},
        {"clz r0, r1", nullptr},
        {"uxtb.w r0, r1", nullptr},
        {"sxth.w r0, r1, ror #8", nullptr},
        {"sxtah r0, r1, r2", nullptr},
        {"uxtab16 r0, r1, r2, ror #24", nullptr},
        {"uadd8 r0, r1, r2", nullptr},
        {"shsax r0, r1, r2", nullptr},
        {"uqadd16 r0, r1, r2", nullptr},
        {"qadd r0, r1, r2", nullptr},
        {"qdsub r0, r1, r2", nullptr},
        {"sel r0, r1, r2", nullptr},
        {"rbit r0, r1", nullptr},
        {"rev.w r0, r1", nullptr},
        {"rev16.w r0, r1", nullptr},
        {"revsh.w r0, r1", nullptr},
        {"it eq; addeq.w r0, r1, r2", nullptr},
        {"it eq; smlabteq r0, r1, r2, r3", nullptr},
        {"it eq; muleq.w r0, r1, r0", nullptr},
        {"it eq; muleq r0, r1, r8", "it eq; muleq r0, r1, r8"},
    }},
    {"Thumb32LoadStore", true, "armv8.1-m.main", v8_1M_Mainline, {
        {"ldr.w r0, [pc, #256]", nullptr},
        {"ldrb.w r0, [pc, #-8]", "ldrb r0, [pc, #-8]"},
        {"ldrsh.w r1, [pc, #-0]", "ldrsh.w r1, [pc, #0]"},
        {"ldrh.w r1, [pc, #2]", "ldrh r1, [pc, #2]"},
        {"ldr.w r0, [r1]", "ldr.w r0, [r1, #0]"},
        {"strb.w r0, [r1, #0xFFF]", nullptr},
        {"ldrsb.w r0, [r1, #12]", nullptr},
        // No 16-bit form takes a negative offset: no ".w", which objdump writes.
        {"ldrh r0, [r1, #-4]", "ldrh r0, [r1, #-4]"},
        {"ldrsh r0, [r1, #-4]", "ldrsh r0, [r1, #-4]"},
        {"ldrsb r0, [r1, #-1]", "ldrsb r0, [r1, #-1]"},
        {"str r0, [r1, #-255]", "str r0, [r1, #-0xFF]"},
        {"it eq; ldrheq r0, [r1, #-4]", "it eq; ldrheq r0, [r1, #-4]"},
        {"ldrt r0, [r1, #4]", nullptr},
        {"ldrsbt r0, [r1, #1]", nullptr},
        {"it eq; ldrsbteq r0, [r1, #1]", nullptr},
        {"strht r0, [r1]", "strht r0, [r1, #0]"},
        {"ldr r0, [r1], #-4", "ldr r0, [r1], #-4"},
        {"ldrb r0, [r1], #4", "ldrb r0, [r1], #4"},
        {"ldr r0, [sp], #4", "pop.w {r0}"},
        {"str r0, [sp, #-4]!", "push.w {r0}"},
        {"str r0, [sp, #-8]!", "str r0, [sp, #-8]!"},
        {"ldrb r0, [r1, #1]!", "ldrb r0, [r1, #+1]!"},
        {"ldr.w r0, [r1, r2, lsl #2]", nullptr},
        {"ldrsb.w r0, [r1, r2]", nullptr},
        {"strh.w r0, [r1, r2, lsl #1]", nullptr},
        {"pld [pc, #-32]", nullptr},
        {"pli [pc, #32]", nullptr},
        {"pld [r0, #64]", "pld [r0, #+0x40]"},
        {"pli [r0, #-8]", nullptr},
        {"pld [r0, r1, lsl #2]", nullptr},
        {"ldrd r0, r1, [r2, #8]!", nullptr},
        {"strd r0, r1, [r2], #-8", nullptr},
        {"ldrd r0, r1, [r2]", "ldrd r0, r1, [r2, #0]"},
        {"ldrd r0, r1, [pc, #8]", nullptr},
        {"ldrd r0, r1, [pc, #-0]", "ldrd r0, r1, [pc, #0]"},
        {"strex r0, r1, [r2, #4]", nullptr},
        {"ldrex r0, [r1]", nullptr},
        {"tbb [r0, r1]", nullptr},
        {"tbh [r0, r1, lsl #1]", nullptr},
        {"ldrexb r0, [r1]", nullptr},
        {"strexh r0, r1, [r2]", nullptr},
        {"lda r0, [r1]", nullptr},
        {"stlb r0, [r1]", nullptr},
        {"stlex r0, r1, [r2]", nullptr},
        {"ldaexh r0, [r1]", nullptr},
        {"pop.w {r4-r11, pc}", "pop.w {r4-r11, pc}"},
        {"push.w {r4-r11, lr}", "push.w {r4-r11, lr}"},
        {"stmdb r0!, {r4-r11, lr}", nullptr},
        {"ldm.w r0, {r1, r2}", "ldm r0, {r1-r2}"},
        {"ldmdb r0, {r1, r2}", nullptr},
        {"stm.w r0!, {r1, r2}", "stm.w r0!, {r1-r2}"},
        {"clrm {r0-r3, apsr}", nullptr},
        {"clrm {r0, lr, apsr}", nullptr},
        {"clrm {r1}", nullptr},
        {"clrm {apsr}", nullptr},
    }},
    {"Thumb32BranchSystemM", true, "armv8.1-m.main+pacbti+dsp", v8_1M_Mainline, {
        {"b.w c0", nullptr},
        {"bl c0", nullptr},
        {"beq.w c0", nullptr},
        {"msr primask, r0", nullptr},
        {"msr apsr_nzcvq, r1", "msr apsr_nzcvq, r1"},
        {"msr apsr_g, r1", "msr apsr_g, r1"},
        {"msr basepri_max, r1", nullptr},
        {"mrs r0, basepri_max", nullptr},
        {"mrs r0, control", nullptr},
        {"mrs r0, apsr", "mrs r0, apsr"},
        {"mrs r0, xpsr", "mrs r0, xpsr"},
        {"msr msp_ns, r0", nullptr},
        {"mrs r0, psplim_ns", nullptr},
        {"sg", nullptr},
        {"tt r0, r1", nullptr},
        {"ttt r0, r1", nullptr},
        {"tta r0, r1", nullptr},
        {"ttat r0, r1", nullptr},
        {"nop.w", nullptr},
        {"wfi.w", nullptr},
        {"wfe.w", nullptr},
        {"sev.w", nullptr},
        {"yield.w", nullptr},
        {"dsb sy", nullptr},
        {"dmb ish", nullptr},
        {"isb sy", "isb"},
        {"dbg #5", nullptr},
        {"clrex", nullptr},
        {"csdb", nullptr},
        {"ssbb", nullptr},
        {"pssbb", nullptr},
        {"udf.w #0x1234", nullptr},
        {"aut r12, lr, sp", nullptr},
        {"pac r12, lr, sp", nullptr},
        {"pacbti r12, lr, sp", nullptr},
        {"bti", nullptr},
        {"autg r0, r1, r2", nullptr},
        {"bxaut r0, r1, r2", nullptr},
        {"pacg r0, r1, r2", nullptr},
    }},
    {"Thumb32BranchSystemA", true, "armv7ve", v7A, {
        {"blx c0", nullptr},
        {"mrs r0, cpsr", nullptr},
        {"mrs r0, spsr", nullptr},
        {"msr cpsr_fc, r0", "msr cpsr_cf, r0"},
        {"msr spsr_s, r0", nullptr},
        {"msr sp_usr, r0", nullptr},
        {"msr spsr_irq, r0", nullptr},
        {"mrs r0, r8_usr", nullptr},
        {"mrs r0, elr_hyp", nullptr},
        {"bxj r0", nullptr},
        {"subs pc, lr, #4", nullptr},
        {"rfeia r0!", nullptr},
        {"rfedb sp", nullptr},
        {"srsdb sp!, #19", "srsdb #19!"},
        {"srsia sp, #31", "srsia #31"},
        {"smc #1", nullptr},
        {"hvc #1", nullptr},
        {"cpsid.w if", nullptr},
        {"cpsie.w a, #19", "cpsie.w a, #19"},
    }},
};

// Makes one test of each class, so a single one can be picked with a filter, for example
// Classes/IntegerTextSweepTest.AgreesWithObjdump/Thumb16.
INSTANTIATE_TEST_SUITE_P(Classes, IntegerTextSweepTest, ::testing::ValuesIn(textClasses),
                         [](const ::testing::TestParamInfo<TextClass> &info) {
                             // The class name becomes part of the test's name, and googletest
                             // accepts only letters, digits and underscores there and wants each
                             // name to be unique. A new class has to follow that.
                             return std::string(info.param.name);
                         });

} // namespace
