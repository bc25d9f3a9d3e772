// Text conventions of the disassembler: numbers, registers, mnemonics in IT and VPT blocks,
// the buffer rule and the branch targets.
#include "ARMArchitecture.h"
#include "TextDisassembler.h"

#include <gtest/gtest.h>

namespace {

// The text the helper appends to an empty buffer.
template <typename Write> std::string written(Write write, int condition = 14)
{
    TextDisassembler d(v7M);
    d.condition = condition;
    return d.appended(write);
}

TEST(DisassemblerTextTest, NumbersAndRegisters)
{
    EXPECT_EQ(written([](auto &d) { d.writeImmediate(32); }), "32");
    EXPECT_EQ(written([](auto &d) { d.writeImmediate(33); }), "0x21");
    EXPECT_EQ(written([](auto &d) { d.writeImmediate(256); }), "0x0100");
    EXPECT_EQ(written([](auto &d) { d.writeHex(0x5, 0, true); }), "0x05");
    EXPECT_EQ(written([](auto &d) { d.writeHex(0x123, 8, true); }), "0x00000123");
    EXPECT_EQ(written([](auto &d) { d.writeHex(0xABC, 0, false); }), "0ABC");
    EXPECT_EQ(written([](auto &d) { d.writeRegister(12); }), "ip");
    EXPECT_EQ(written([](auto &d) { d.writeRegister(16); }), "r16");
    EXPECT_EQ(written([](auto &d) { d.writeRegisterList(0x1800); }), "r11-ip");
    EXPECT_EQ(written([](auto &d) { d.writeRegisterList(0x40F0); }), "r4-r7, lr");
    EXPECT_EQ(written([](auto &d) { d.writeRegisterList(0x8001); }), "r0, pc");
    EXPECT_EQ(written([](auto &d) { d.writeRegisterList(0xC000); }), "lr-pc");
    EXPECT_EQ(written([](auto &d) { d.writeStatusRegister(false, 9); }), "cpsr_cf");
    EXPECT_EQ(written([](auto &d) { d.writeStatusRegister(false, 0); }), "cpsr_");
    EXPECT_EQ(written([](auto &d) { d.writeSpecialRegister(3, 2); }), "xpsr_nzcvq");
    EXPECT_EQ(written([](auto &d) { d.writeSpecialRegister(4, 2); }), "4");
    EXPECT_EQ(written([](auto &d) { d.writeSpecialRegister(20, 2); }), "control");
    EXPECT_EQ(written([](auto &d) { d.writeBankedRegister(false, 41); }), "r9_fiq");
    EXPECT_EQ(written([](auto &d) { d.writeBankedRegister(false, 7); }), "???");
    EXPECT_EQ(written([](auto &d) { d.writeBankedRegister(true, 16); }), "spsr_irq");
    EXPECT_EQ(written([](auto &d) { d.writeBankedRegister(true, 15); }), "???");
    EXPECT_EQ(written([](auto &d) { d.writeVectorRegister(true, 6); }), "q3");
}

TEST(DisassemblerTextTest, MnemonicsInBlocks)
{
    EXPECT_EQ(written([](auto &d) { d.writeMnemonic("add", false); }, 0), "addeq");
    EXPECT_EQ(written([](auto &d) { d.writeMnemonic("add", false); }, 14), "add");
    EXPECT_EQ(written([](auto &d) { d.writeMnemonic("add", true); }, 0), "addeq.w");

    TextDisassembler d(v7M);
    // itete ne: first condition 1, mask 0101.
    std::vector<std::string> texts = d.run(false, 0x100, {0xBF15});
    EXPECT_EQ(texts[0], "itete ne");
    std::string conditions;
    for (int i = 0; i < 5; ++i)
        conditions += written([&](auto &w) {
            w.itState = d.itState;
            w.writeMnemonic("mov", false);
            d.itState = w.itState;
        }, 0) + " ";
    EXPECT_EQ(conditions, "movne moveq movne moveq moveq ");
    EXPECT_EQ(d.run(false, 0, {0xBF0C})[0], "ite eq");

    EXPECT_EQ(written([](auto &w) {
                  w.vptCount = 2;
                  w.vptThen[1] = true;
                  w.writeMnemonic("vadd.i32", false);
                  w.writeChar(' ');
                  w.writeMnemonic("vsub", false);
              }),
              "vaddt.i32 vsube");
}

TEST(DisassemblerTextTest, BufferRule)
{
    TextDisassembler d(v7M);
    EXPECT_EQ(d.run(false, 0, {0xBF50}, 1)[0], "");
    char untouched = '#';
    bool pending = true;
    d.disassemble(false, 0, 0xBF50, &untouched, 0, &pending);
    EXPECT_EQ(untouched, '#');
    EXPECT_FALSE(pending);
    EXPECT_EQ(d.run(false, 0, {0xBF50}, 5)[0], "unde");
    EXPECT_EQ(d.run(false, 0, {0xBF50})[0], "undefined opcode");
}

TEST(DisassemblerTextTest, BranchTargetsBelongToTheirInstruction)
{
    TextDisassembler m(v7M);
    std::vector<std::string> texts = m.run(false, 0x1000, {0xF000, 0xF800, 0xD0FE, 0xB161, 0xE7FC,
                                                          0xF43F, 0xAFFC, 0xB662, 0xBE05});
    EXPECT_EQ(texts, (std::vector<std::string>{"", "bl 0x00001004", "beq 0x00001004",
                                               "cbz r1, 0x00001022", "b 0x00001004", "",
                                               "beq.w 0x00001006", "cpsie i", "bkpt #5"}));

    TextDisassembler a(v7A);
    EXPECT_EQ(a.run(true, 0x8000, {0xEAFFFFFE, 0x1B000001, 0xFB000000}),
              (std::vector<std::string>{"b 0x00008000", "blne 0x00008010", "blx 0x00008012"}));

    // On v4T the halves are instructions of their own; a second half without its first
    // half takes the high offset as zero, not the previous branch's target.
    TextDisassembler old(v4T);
    EXPECT_EQ(old.run(false, 0x2000, {0xF7FF, 0xFFFE, 0xE000, 0xF801}),
              (std::vector<std::string>{"", "bl 0x00002000", "b 0x00002008", "bl 0x0000200A"}));
    TextDisassembler v5(v5TE);
    EXPECT_EQ(v5.run(false, 0x2002, {0xF000, 0xE801}),
              (std::vector<std::string>{"", "blx 0x00002008"}));
}

TEST(DisassemblerTextTest, SmallForms)
{
    TextDisassembler d(v8_1M_Mainline);
    EXPECT_EQ(d.run(false, 0, {0x4608, 0xEB01, 0x0002, 0xB650, 0xF3AF, 0x8480}),
              (std::vector<std::string>{"mov r0, r1", "", "add.w r0, r1, r2", "setend le", "",
                                        "cpsie.w a"}));
    EXPECT_EQ(d.run(true, 0, {0xE0810002})[0], "add r0, r1, r2");
    EXPECT_EQ(d.run(false, 0, {0xBF04, 0x4608, 0x4608, 0x4608}),
              (std::vector<std::string>{"itt eq", "moveq r0, r1", "moveq r0, r1", "mov r0, r1"}));
    EXPECT_EQ(d.itState, 0u);
    EXPECT_EQ(d.run(false, 0x1002, {0x4801})[0], "ldr r0, [pc, #4]");
    // An LSR or ASR amount field of 0 is a shift by 32 (libgcc's _divsi3 holds 0x1003); LSL by
    // 0 stays the MOV.
    EXPECT_EQ(d.run(false, 0, {0x1003, 0x0803, 0x17C3, 0x0003}),
              (std::vector<std::string>{"asrs r3, r0, #32", "lsrs r3, r0, #32", "asrs r3, r0, #31", "movs r3, r0"}));
    EXPECT_EQ(d.run(false, 0, {0xBF08, 0x1003})[1], "asreq r3, r0, #32");
}

// ARMv4T has no unconditional space: words with condition 15 are undefined there, never the
// always-executed instruction, while v5TE reads them as its unconditional forms.
TEST(DisassemblerTextTest, ConditionFifteenOnV4TIsUndefined)
{
    TextDisassembler v4(v4T);
    EXPECT_EQ(v4.run(true, 0, {0xFCB08101, 0xFA000000, 0xFE010E10, 0xF5D0F000}),
              (std::vector<std::string>(4, "undefined opcode")));
    EXPECT_EQ(v4.run(true, 0, {0xECB08101})[0], "ldc p1, c8, [r0], #4");
    EXPECT_EQ(v4.run(false, 0, {0x4608})[0], "mov r0, r1");
    TextDisassembler v5(v5TE);
    EXPECT_EQ(v5.run(true, 0, {0xFCB08101})[0].substr(0, 4), "ldc2");
    EXPECT_EQ(v5.run(true, 0, {0xFA000000})[0], "blx 0x00000008");
}

} // namespace

namespace {

// A front end that names literals: it records each literal it is asked for and writes a name
// for it unless told to leave the operand to the raw form.
class NamingDisassembler : public TextDisassembler
{
public:
    explicit NamingDisassembler(int architecture) : TextDisassembler(architecture) {}
    bool showRawPcRelative() override { return raw; }
    bool writeLiteralReference(uint32_t address, int size) override
    {
        asked.push_back(address);
        if (!names)
            return false;
        writeText(raw ? " ; " : "=");
        writeHex(address, 8, true);
        writeChar(size == 4 ? 'w' : '?');
        return true;
    }
    bool raw = false, names = true;
    std::vector<uint32_t> asked;
};

TEST(DisassemblerTextTest, LiteralOperandsFollowTheFrontEndsRule)
{
    NamingDisassembler d(v7A);
    // A32 PC is the address + 8; Thumb's is the first halfword's + 4, word-aligned.
    EXPECT_EQ(d.run(true, 0x8000, {0xE59F0008})[0], "ldr r0, =0x00008010w");
    EXPECT_EQ(d.run(false, 0x1002, {0xF8DF, 0x0010})[1], "ldr.w r0, =0x00001014w");
    EXPECT_EQ(d.run(false, 0x1002, {0x4801})[0], "ldr r0, =0x00001008w");
    EXPECT_EQ(d.run(true, 0x8000, {0xE1DF00F8})[0], "ldrsh r0, =0x00008010w");
    // A subtracted zero offset is only ever the raw operand.
    d.asked.clear();
    EXPECT_EQ(d.run(true, 0x8000, {0xE55F0000})[0], "ldrb r0, [pc, #-0]");
    EXPECT_EQ(d.run(false, 0x1000, {0xF93F, 0x1000})[1], "ldrsh.w r1, [pc, #-0]");
    EXPECT_TRUE(d.asked.empty());
    // Symbolic: the 16-bit PC-relative add becomes an address; raw it stays an add.
    EXPECT_EQ(d.run(false, 0x1000, {0xA001})[0], "adr r0, 0x00001008");
    d.raw = true;
    EXPECT_EQ(d.run(false, 0x1000, {0xA001})[0], "add r0, pc, #4");
    // Raw: the operand, then the front end's annotation.
    EXPECT_EQ(d.run(true, 0x8000, {0xE51F0008})[0], "ldr r0, [pc, #-8] ; 0x00008000w");
    // A front end that writes nothing gets the raw operand after all.
    d.raw = false;
    d.names = false;
    EXPECT_EQ(d.run(true, 0x8000, {0xE59F0008})[0], "ldr r0, [pc, #8]");
    // A coprocessor literal is an address, word-aligned from the first halfword in Thumb.
    EXPECT_EQ(d.run(false, 0x1002, {0xED9F, 0x0304})[1], "ldc p3, c0, 0x00001014");
    EXPECT_EQ(d.run(true, 0x8000, {0xFD9F0304})[0], "ldc2 p3, c0, 0x00008018");
}

TEST(DisassemblerTextTest, FlagSettingAndWidthFollowTheBlock)
{
    TextDisassembler d(v7M);
    // 16-bit data processing sets the flags only outside an IT block; a compare never says so.
    EXPECT_EQ(d.run(false, 0, {0x1888, 0xBF08, 0x1888, 0x4288}),
              (std::vector<std::string>{"adds r0, r1, r2", "it eq", "addeq r0, r1, r2",
                                        "cmp r0, r1"}));
    // The 32-bit forms an assembler could shorten keep their width: plain extends, a multiple
    // with writeback, an IT-block multiply of low registers.
    EXPECT_EQ(d.run(false, 0, {0xFA5F, 0xF081, 0xE8A0, 0x0006, 0xBF08, 0xFB01, 0xF000}),
              (std::vector<std::string>{"", "uxtb.w r0, r1", "", "stm.w r0!, {r1-r2}", "it eq",
                                        "", "muleq.w r0, r1, r0"}));
}

} // namespace
