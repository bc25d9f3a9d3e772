// An emulated ARM7TDMI on a JTAG chain as OpenOCD's arm7tdmi target drives it over remote_bitbang:
// identified with its EmbeddedICE, halted where the core says it stopped with the registers the
// core holds, stepped along the program's own path, its memory written and read through the core,
// and resumed and halted again; the ARM9 and ARM11 cores likewise with their own OpenOCD targets.
#include "ARTestProgram.h"
#include "EmulatedBoard.h"
#include "OpenOcdOnBoard.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QStringList arm7Chain{"jtag newtap arm7 cpu -irlen 4 -expected-id 0x3f0f0f0f",
                            "target create arm7.cpu arm7tdmi -chain-position arm7.cpu"};

// The values OpenOCD printed for a register ("pc (/32): 0x00000008"), in order.
std::vector<uint32_t> printed(const QString &out, const QString &name)
{
    std::vector<uint32_t> values;
    QRegularExpressionMatchIterator i = QRegularExpression(name + " \\(/32\\): 0x([0-9a-f]+)").globalMatch(out);
    while (i.hasNext())
        values.push_back(i.next().captured(1).toUInt(nullptr, 16));
    EXPECT_FALSE(values.empty()) << name.toStdString() << "\n" << out.toStdString();
    return values;
}

// The loop's next instruction after each of its own (add, bl, str, b, and work's add and bx).
uint32_t nextInLoop(uint32_t pc)
{
    switch (pc) {
    case 0x8: return 0xC;
    case 0xC: return ARTestProgram::work;
    case 0x10: return 0x14;
    case 0x14: return 0x8;
    case ARTestProgram::work: return ARTestProgram::work + 4;
    default: return 0x10;
    }
}

} // namespace

class Arm7Peer : public ::testing::TestWithParam<int>
{
};

// The core runs a few instructions more before OpenOCD connects, so each run halts elsewhere in the loop.
TEST_P(Arm7Peer, OpenOcdFindsTheCoreWhereItStoppedStepsItAndMovesItsMemory)
{
    EmulatedBoard board(EmulatedBoard::Wiring{}, std::make_unique<EmulatedArm7>());
    const std::vector<uint8_t> image = ARTestProgram::assembled("armv4t");
    EmulatedCortexAREngine &engine = board.coreArm7().engine();
    engine.writeBytes(0, uint32_t(image.size()), image.data());
    board.coreArm7().advance(uint64_t(GetParam()));

    const QString out = openOcd(board, {"halt", "reg pc", "reg r0", "mdw 0x8000", "step", "step", "step", "reg pc",
                                        "mww 0x9000 0x12345678", "mdw 0x9000", "resume", "halt", "reg pc"},
                                arm7Chain);
    EXPECT_TRUE(out.contains("tap/device found: 0x3f0f0f0f")) << out.toStdString();
    EXPECT_TRUE(out.contains("hardware has 2 breakpoint/watchpoint units")) << out.toStdString();
    EXPECT_TRUE(out.contains("target halted in ARM state")) << out.toStdString();
    EXPECT_FALSE(out.contains("Error")) << out.toStdString();
    const std::vector<uint32_t> pcs = printed(out, "pc");
    ASSERT_EQ(pcs.size(), 3u) << out.toStdString();
    const uint32_t pc = pcs[0];
    EXPECT_EQ(pcs[1], nextInLoop(nextInLoop(nextInLoop(pc)))) << "three steps from " << pc;
    EXPECT_EQ(pcs[2], board.coreArm7().stoppedAt()) << "resumed and halted again where the core says";
    // The loop's count is one ahead of the stored one from its add to its store.
    const QRegularExpressionMatch stored = QRegularExpression("0x00008000: ([0-9a-f]+)").match(out);
    ASSERT_TRUE(stored.hasMatch()) << out.toStdString();
    const bool counted = pc == 0xC || pc == 0x10 || pc == ARTestProgram::work || pc == ARTestProgram::work + 4;
    EXPECT_EQ(printed(out, "r0").front(), stored.captured(1).toUInt(nullptr, 16) + (counted ? 1 : 0)) << "pc " << pc;
    EXPECT_EQ(engine.readWord(0x9000), 0x12345678u);
    EXPECT_TRUE(out.contains("0x00009000: 12345678")) << out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Phases, Arm7Peer, ::testing::Range(0, 6));

// OpenOCD's ARM920T, ARM926EJ-S and Feroceon targets over the emulated ARM9 chain: the 67-bit
// chain 1 and each core's CP15 protocol as another host drives them, halting where the core
// stopped, reading its registers, stepping it (the ARM920T with the single-step control, the
// others with the watchpoint units; a Feroceon with its own restart) and moving its memory.
class Arm9Peer : public ::testing::TestWithParam<EmulatedArm9::Model>
{
};

TEST_P(Arm9Peer, OpenOcdHaltsTheCoreReadsItsRegistersStepsItAndMovesItsMemory)
{
    auto core = std::make_unique<EmulatedArm9>(GetParam());
    EmulatedArm9 &arm9 = *core;
    EmulatedBoard board(EmulatedBoard::Wiring{}, std::move(core));
    const std::vector<uint8_t> image = ARTestProgram::assembled("armv4t");
    arm9.engine().writeBytes(0, uint32_t(image.size()), image.data());
    arm9.advance(3);

    const bool arm920 = GetParam() == EmulatedArm9::ARM920T;
    const QString id = QString("0x%1").arg(arm9.idcode(), 8, 16, QChar('0'));
    const QStringList chain{"jtag newtap arm9 cpu -irlen 4 -expected-id " + id,
                            QString("target create arm9.cpu %1 -chain-position arm9.cpu").arg(arm920 ? "arm920t" : GetParam() == EmulatedArm9::Feroceon ? "feroceon" : "arm926ejs")};
    const QString out = openOcd(board, {"halt", "reg pc", "reg r0", "mdw 0x8000", "step", "step", "step", "reg pc",
                                        "mww 0x9000 0x12345678", "mdw 0x9000", "resume", "halt", "reg pc"},
                                chain);
    EXPECT_TRUE(out.contains("tap/device found: " + id)) << out.toStdString();
    EXPECT_TRUE(out.contains("target halted in ARM state")) << out.toStdString();
    const bool feroceon = GetParam() == EmulatedArm9::Feroceon;
    // The model's EmbeddedICE answers with the ARM926EJ-S's version, which OpenOCD notes and takes.
    QString errors = out;
    errors.remove("Error: unexpected Feroceon EICE version signature");
    EXPECT_FALSE(errors.contains("Error")) << out.toStdString();
    EXPECT_TRUE(out.contains("MMU: disabled, D-Cache: disabled, I-Cache: disabled")) << "CP15 control read";
    const std::vector<uint32_t> pcs = printed(out, "pc");
    ASSERT_EQ(pcs.size(), 3u) << out.toStdString();
    EXPECT_EQ(pcs[1], nextInLoop(nextInLoop(nextInLoop(pcs[0])))) << "three steps from " << pcs[0];
    // A DBGRQ stop reads one instruction short of the next one, as the record's context save does;
    // a Feroceon's reads the next one.
    EXPECT_EQ(pcs[2], arm9.stoppedAt() - (feroceon ? 0 : 4)) << "resumed and halted again where the core says";
    const QRegularExpressionMatch stored = QRegularExpression("0x00008000: ([0-9a-f]+)").match(out);
    ASSERT_TRUE(stored.hasMatch()) << out.toStdString();
    const uint32_t r0 = printed(out, "r0").front();
    EXPECT_TRUE(r0 == stored.captured(1).toUInt(nullptr, 16) || r0 == stored.captured(1).toUInt(nullptr, 16) + 1) << r0;
    EXPECT_EQ(arm9.engine().readWord(0x9000), 0x12345678u);
    EXPECT_TRUE(out.contains("0x00009000: 12345678")) << out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cores, Arm9Peer, ::testing::Values(EmulatedArm9::ARM920T, EmulatedArm9::ARM926EJS, EmulatedArm9::Feroceon),
                         [](const auto &info) { return std::string(info.param == EmulatedArm9::ARM920T ? "ARM920T" : info.param == EmulatedArm9::Feroceon ? "Feroceon" : "ARM926EJS"); });

// OpenOCD's ARM11 target over the emulated ARM1136JF-S and ARM1176JZF-S debug TAPs: it finds the
// core by its IDCODE and debug ID, examines it with the scan chain select and scan chain 7 answering
// as it checks them, halts it where it runs, reads its registers through the ITR and the DTR, steps
// it with a breakpoint at the next instruction, writes and reads its memory through the DTR and
// resumes it with the registers it restored (a DTR word written before the MRC that takes it).
class Arm11Peer : public ::testing::TestWithParam<const char *>
{
};

TEST_P(Arm11Peer, OpenOcdHaltsTheCoreReadsItsRegistersStepsItAndMovesItsMemory)
{
    EmulatedBoard board(EmulatedArm11::model(GetParam()), EmulatedBoard::Wiring{});
    EmulatedArm11 &arm11 = board.coreArm11();
    const std::vector<uint8_t> image = ARTestProgram::assembled("armv4t");
    arm11.engine().writeBytes(0, uint32_t(image.size()), image.data());
    arm11.advance(3);

    const QString id = QString("0x%1").arg(arm11.description().idcode, 8, 16, QChar('0'));
    const QStringList chain{"jtag newtap arm11 cpu -irlen 5 -expected-id " + id,
                            "target create arm11.cpu arm11 -chain-position arm11.cpu"};
    const QString out = openOcd(board, {"halt", "reg pc", "step", "step", "step", "reg pc", "mww 0x9000 0x12345678",
                                        "mdw 0x9000", "mdw 0x0 4", "resume", "halt", "reg pc", "reg r1", "reg cpsr"},
                                chain);
    EXPECT_TRUE(out.contains("tap/device found: " + id)) << out.toStdString();
    EXPECT_FALSE(out.contains("Error")) << out.toStdString();
    EXPECT_FALSE(out.contains("unexpected")) << "scan chain 7 answers with the access asked for";
    EXPECT_TRUE(out.contains("target halted in ARM state")) << out.toStdString();
    const std::vector<uint32_t> pcs = printed(out, "pc");
    ASSERT_EQ(pcs.size(), 3u) << out.toStdString();
    EXPECT_EQ(pcs[1], nextInLoop(nextInLoop(nextInLoop(pcs[0])))) << "three steps from " << pcs[0];
    EXPECT_EQ(arm11.engine().readWord(0x9000), 0x12345678u);
    EXPECT_TRUE(out.contains("0x00009000: 12345678")) << out.toStdString();
    const QRegularExpressionMatch words = QRegularExpression("0x00000000: ([0-9a-f]+) ([0-9a-f]+) ([0-9a-f]+) ([0-9a-f]+)").match(out);
    ASSERT_TRUE(words.hasMatch()) << out.toStdString();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(words.captured(i + 1).toUInt(nullptr, 16), arm11.engine().readWord(uint32_t(4 * i))) << "word " << i;
    // Resumed as it was and halted again: what OpenOCD reads is what the core holds.
    EXPECT_TRUE(arm11.halted());
    EXPECT_TRUE(arm11.dscr() & 1u << 14) << "halting debug mode, which OpenOCD writes through the DSCR's own chain";
    EXPECT_EQ(pcs[2], arm11.engine().registerFile.registerValue(15));
    EXPECT_EQ(printed(out, "r1").front(), arm11.engine().registerFile.registerValue(1));
    EXPECT_EQ(printed(out, "cpsr").front(), arm11.engine().registerFile.registerValue(16));
    EXPECT_EQ(arm11.engine().registerFile.registerValue(16) & 0x1F, 0x13u) << "still in Supervisor mode";
}

// A host word in the DTR when the core halts, which the running program has not read, is still
// there for it after OpenOCD wrote a register and memory and resumed the core: what our own layer
// keeps too.
TEST_P(Arm11Peer, OpenOcdLeavesTheCoresChannelWordInTheDTR)
{
    EmulatedBoard board(EmulatedArm11::model(GetParam()), EmulatedBoard::Wiring{});
    EmulatedArm11 &arm11 = board.coreArm11();
    const std::vector<uint8_t> image = ARTestProgram::assembled("armv4t");
    arm11.engine().writeBytes(0, uint32_t(image.size()), image.data());
    arm11.advance(3);
    arm11.engine().hostToTargetWord = 0x600DF00D;
    arm11.engine().hostToTargetFull = true;

    const QString id = QString("0x%1").arg(arm11.description().idcode, 8, 16, QChar('0'));
    const QString out = openOcd(board, {"halt", "reg r3 0x1234", "mww 0x9000 0x12345678", "resume"},
                                {"jtag newtap arm11 cpu -irlen 5 -expected-id " + id,
                                 "target create arm11.cpu arm11 -chain-position arm11.cpu"});
    EXPECT_FALSE(out.contains("Error")) << out.toStdString();
    EXPECT_EQ(arm11.engine().readWord(0x9000), 0x12345678u);
    EXPECT_EQ(arm11.engine().registerFile.registerValue(3), 0x1234u);
    EXPECT_FALSE(arm11.halted());
    EXPECT_TRUE(arm11.engine().hostToTargetFull);
    EXPECT_EQ(arm11.engine().hostToTargetWord, 0x600DF00Du);
}

INSTANTIATE_TEST_SUITE_P(Cores, Arm11Peer, ::testing::Values("arm1136", "arm1176"),
                         [](const auto &info) { return std::string(info.param); });
