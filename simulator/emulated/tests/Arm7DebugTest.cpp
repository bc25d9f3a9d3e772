// An emulated ARM7TDMI on a JTAG chain as OpenOCD's arm7tdmi target drives it over remote_bitbang:
// identified with its EmbeddedICE, halted where the core says it stopped with the registers the
// core holds, and its memory written and read through the core.
#include "ARTestProgram.h"
#include "EmulatedBoard.h"
#include "OpenOcdOnBoard.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QStringList arm7Chain{"jtag newtap arm7 cpu -irlen 4 -expected-id 0x3f0f0f0f",
                            "target create arm7.cpu arm7tdmi -chain-position arm7.cpu"};

// The value OpenOCD printed for a register ("pc (/32): 0x00000008").
uint32_t printed(const QString &out, const QString &name)
{
    const QRegularExpressionMatch m = QRegularExpression(name + " \\(/32\\): 0x([0-9a-f]+)").match(out);
    EXPECT_TRUE(m.hasMatch()) << name.toStdString() << "\n" << out.toStdString();
    return m.captured(1).toUInt(nullptr, 16);
}

} // namespace

TEST(Arm7Peer, OpenOcdFindsTheCoreWhereItStoppedAndMovesItsMemory)
{
    EmulatedBoard board(EmulatedBoard::Wiring{}, std::make_unique<EmulatedArm7>());
    const std::vector<uint8_t> image = ARTestProgram::assembled("armv4t");
    EmulatedCortexAREngine &engine = board.coreArm7().engine();
    engine.writeBytes(0, uint32_t(image.size()), image.data());

    const QString out = openOcd(board, {"halt", "reg pc", "reg r0", "reg r1", "mww 0x9000 0x12345678", "mdw 0x9000",
                                        "mdw 0x8000"},
                                arm7Chain);
    EXPECT_TRUE(out.contains("tap/device found: 0x3f0f0f0f")) << out.toStdString();
    EXPECT_TRUE(out.contains("hardware has 2 breakpoint/watchpoint units")) << out.toStdString();
    EXPECT_TRUE(out.contains("target halted in ARM state")) << out.toStdString();
    EXPECT_FALSE(out.contains("Error")) << out.toStdString();
    const uint32_t pc = printed(out, "pc");
    EXPECT_EQ(pc, board.coreArm7().stoppedAt());
    // The loop's count is one ahead of the stored one from its add to its store.
    const uint32_t stored = engine.readWord(ARTestProgram::data);
    const bool counted = pc == 0xC || pc == 0x10 || pc == ARTestProgram::work || pc == ARTestProgram::work + 4;
    EXPECT_EQ(printed(out, "r0"), stored + (counted ? 1 : 0)) << "pc " << pc;
    EXPECT_TRUE(out.contains(QString("0x00008000: %1").arg(engine.readWord(ARTestProgram::data), 8, 16, QChar('0'))))
        << out.toStdString();
    EXPECT_EQ(engine.readWord(0x9000), 0x12345678u);
    EXPECT_TRUE(out.contains("0x00009000: 12345678")) << out.toStdString();
}
