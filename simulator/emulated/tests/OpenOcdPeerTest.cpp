// OpenOCD drives an emulated board's JTAG chain through its remote_bitbang adapter: it identifies
// the chain, halts, reads and writes registers and memory, steps, stops at a breakpoint and a
// watchpoint, loads and verifies a program, and every answer is the simulator target's at the same
// stop. A board whose memory port drops a bit makes the same session fail. On a DPv3 board it walks
// the ADIv6 tables to the access port.
#include "EmulatedBoard.h"
#include "QemuGdbStub.h"
#include "RemoteBitbangServer.h"
#include "SimulatorTargetFixture.h"
#include "EmulatedTestProgram.h"
#include "OpenOcdOnBoard.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>

namespace {

// The lines OpenOCD printed after each "@name" marker, by name.
std::map<QString, QString> sections(const QString &output)
{
    std::map<QString, QString> result;
    QString name;
    for (const QString &line : output.split('\n')) {
        if (line.startsWith('@'))
            name = line.mid(1).trimmed();
        else if (!name.isEmpty())
            result[name] += line + '\n';
    }
    return result;
}

// Register values of a "reg" listing ("(15) pc (/32): 0x00000124"), by name.
std::map<QString, uint32_t> registersIn(const QString &text)
{
    std::map<QString, uint32_t> values;
    auto it = QRegularExpression("(?:\\(\\d+\\) )?(\\w+) \\(/\\d+\\): 0x([0-9a-f]+)").globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        values[match.captured(1)] = match.captured(2).toUInt(nullptr, 16);
    }
    return values;
}

// The words of "mdw" lines ("0x20000000: 0000002a"), in order.
std::vector<uint32_t> wordsIn(const QString &text)
{
    std::vector<uint32_t> words;
    auto it = QRegularExpression("0x[0-9a-f]{8}: ((?:[0-9a-f]+ ?)+)").globalMatch(text);
    while (it.hasNext())
        for (const QString &word : it.next().captured(1).split(' ', Qt::SkipEmptyParts))
            words.push_back(word.toUInt(nullptr, 16));
    return words;
}

EmulatedBoard::Wiring chainWiring()
{
    EmulatedBoard::Wiring wiring;
    wiring.before = {{5, 0x06413041}};
    wiring.after = {{7, 0x0BA0A477}};
    return wiring;
}

} // namespace


class OpenOcdPeer : public SimulatorTargetFixture
{
protected:
    void SetUp() override
    {
        SimulatorTargetFixture::SetUp();
        built = TargetProgram::build(EmulatedTestProgram::loop(), "-O1");
        load(built.image);
        mix = symbol("mix") & ~1u;
        watched = symbol("watched");
        counter = symbol("counter");
    }
    void TearDown() override
    {
        TargetProgram::remove(built);
        SimulatorTargetFixture::TearDown();
    }
    uint32_t symbol(const char *name) { return EmulatedTestProgram::symbol(built, name); }
    QString hex(uint32_t value) { return QString("0x%1").arg(value, 8, 16, QChar('0')); }

    // One OpenOCD session over the board: load and verify the program, then the stops.
    QString session(EmulatedBoard &board)
    {
        const QString elf = QString::fromStdString(built.elf);
        return openOcd(board, {"halt", "load_image " + elf, "echo @verify", "verify_image " + elf,
                               "reset halt", "echo @reset", "reg",
                               "bp " + hex(mix) + " 2 hw", "resume", "wait_halt 5000", "echo @breakpoint", "reg",
                               "step", "echo @step", "reg", "rbp " + hex(mix),
                               "wp " + hex(watched) + " 4 w", "resume", "wait_halt 5000", "echo @watchpoint", "reg",
                               "echo @watched", "mdw " + hex(watched), "mdw " + hex(counter), "rwp " + hex(watched),
                               "reg r7 0x12345678", "echo @written", "reg r7",
                               "mww 0x2000f000 0xdeadbeef", "mwh 0x2000f002 0x1234", "mwb 0x2000f000 0x5a",
                               "echo @memory", "mdw 0x2000f000", "echo @end"});
    }
    void poll()
    {
        target.go();
        bool stopped = false;
        for (int i = 0; !stopped && i < 1000; ++i)
            target.poll(stopped);
    }
    // The simulator target's registers as OpenOCD names them.
    std::map<QString, uint32_t> simulatorRegisters()
    {
        ARMRegisters *r = target.armRegisters();
        std::map<QString, uint32_t> values;
        for (int n = 0; n <= 12; ++n)
            values[QString("r%1").arg(n)] = r->registerValue(n);
        values["sp"] = values["msp"] = r->registerValue(13);
        values["lr"] = r->registerValue(14);
        values["pc"] = r->registerValue(15);
        values["xPSR"] = r->registerValue(16);
        return values;
    }
    // What the session's answers disagree with the simulator target on; empty when they agree.
    QStringList disagreements(const QString &output)
    {
        QStringList found;
        const auto parts = sections(output);
        auto compare = [&](const QString &stop, const std::map<QString, uint32_t> &expected) {
            const auto it = parts.find(stop);
            const std::map<QString, uint32_t> seen = registersIn(it == parts.end() ? QString() : it->second);
            for (const auto &[name, value] : expected)
                if (!seen.count(name) || seen.at(name) != value)
                    found << QString("%1 %2: %3 instead of %4").arg(stop, name).arg(seen.count(name) ? seen.at(name) : 0, 0, 16).arg(value, 0, 16);
        };
        if (!parts.count("verify") || !parts.at("verify").contains("verified"))
            found << "verify_image failed";
        compare("reset", simulatorRegisters());
        target.setBreakpoint(mix, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, true);
        poll();
        compare("breakpoint", simulatorRegisters());
        target.singleStep();
        compare("step", simulatorRegisters());
        target.clearAllBreakpoints();
        target.setBreakpoint(watched, 4, 0, 0xFFFFFFFF, 0, ARMBreakpoint::DataWrite, true);
        poll();
        compare("watchpoint", simulatorRegisters());
        const std::vector<uint32_t> memory{target.readWord(watched), target.readWord(counter)};
        if (!parts.count("watched") || wordsIn(parts.at("watched")) != memory)
            found << "watched and counter words differ";
        compare("written", {{"r7", 0x12345678}});
        if (!parts.count("memory") || wordsIn(parts.at("memory")) != std::vector<uint32_t>{0x1234be5a})
            found << "written memory differs";
        return found;
    }

    TargetProgram::Built built;
    uint32_t mix = 0, watched = 0, counter = 0;
};

TEST_F(OpenOcdPeer, EveryAnswerOverTheChainIsTheSimulatorTargetsAtTheSameStop)
{
    EmulatedBoard board(EmulatedCortexM::model("cortex-m3"), chainWiring());
    const QString output = session(board);
    EXPECT_TRUE(output.contains("chip.cpu tap/device found: 0x4ba00477")) << qPrintable(output);
    EXPECT_TRUE(output.contains("target has 6 breakpoints, 4 watchpoints"));
    EXPECT_EQ(disagreements(output), QStringList()) << qPrintable(output);
    EXPECT_GT(board.counters().tckCycles, 10000u);
    EXPECT_GT(board.counters().bytesMoved, built.image.size() * 2);
}

// Negative controls: a device model that is wrong makes the same checks fail.
TEST_F(OpenOcdPeer, BrokenDeviceModelsFailTheSameChecks)
{
    EmulatedBoard lossy(EmulatedCortexM::model("cortex-m3"), chainWiring());
    lossy.faults.droppedReadBits = 1u << 4;
    EXPECT_FALSE(disagreements(session(lossy)).isEmpty());

    EmulatedBoard::Wiring wrongIdcode = chainWiring();
    wrongIdcode.jtagIdcode = 0x4BA00479;
    EmulatedBoard misidentified(EmulatedCortexM::model("cortex-m3"), wrongIdcode);
    const QString output = openOcd(misidentified, {});
    EXPECT_TRUE(output.contains("UNEXPECTED")) << qPrintable(output);
}

// qemu's GDB stub on the same ELF stops at the same breakpoint with the same registers and memory.
TEST_F(OpenOcdPeer, QemusGdbStubAgreesAtTheBreakpoint)
{
    EmulatedBoard board(EmulatedCortexM::model("cortex-m3"), chainWiring());
    const QString elf = QString::fromStdString(built.elf);
    QStringList commands;
    for (int i = 0; i < 3; ++i)
        commands << "resume" << "wait_halt 5000";
    const QString output = openOcd(board, QStringList{"halt", "load_image " + elf, "reset halt",
                                                      "bp " + hex(mix) + " 2 hw"}
                                              + commands + QStringList{"echo @stop", "reg", "mdw " + hex(counter),
                                                                       "echo @end"});
    const auto parts = sections(output);
    ASSERT_TRUE(parts.count("stop")) << qPrintable(output);
    std::map<QString, uint32_t> ours = registersIn(parts.at("stop"));
    const std::vector<uint32_t> ourCounter = wordsIn(parts.at("stop"));

    const QString gdb = gdbOnQemu("mps2-an385", elf,
                                  {QString("break *%1").arg(hex(mix)), "continue", "continue", "continue", "p/x $pc",
                                   "p/x $r0", "p/x $r1", "p/x $sp", "p/x $lr",
                                   QString("p/x *(unsigned *)%1").arg(hex(counter))});
    std::vector<uint32_t> theirs;
    auto it = QRegularExpression("\\$\\d+ = 0x([0-9a-f]+)").globalMatch(gdb);
    while (it.hasNext())
        theirs.push_back(it.next().captured(1).toUInt(nullptr, 16));
    ASSERT_EQ(theirs.size(), 6u) << qPrintable(gdb);
    ASSERT_EQ(ourCounter.size(), 1u);
    EXPECT_EQ((std::vector<uint32_t>{ours["pc"], ours["r0"], ours["r1"], ours["sp"], ours["lr"], ourCounter[0]}),
              theirs);
}

// OpenOCD's ADIv6 discovery on a DPv3 board: from BASEPTR0 through the root table and the table
// nested below it (a negative offset) to the MEM-AP at its 4 KiB address, and from its BASE to the
// core's ROM table; memory moves through that port.
TEST(OpenOcdADIv6Peer, WalksTheTablesToTheAccessPortAndMovesMemoryThroughIt)
{
    auto session = [](EmulatedBoard &board) {
        board.core().memory().writeWord(0x20000000, 0xC0DEFACE);
        return openOcd(board, {"dap info root", "halt", "mww 0x20000004 0x5eed1234", "mdw 0x20000000 2"},
                       {"jtag newtap chip cpu -irlen 4 -expected-id 0x4ba00477",
                        "dap create chip.dap -chain-position chip.cpu -adiv6",
                        "target create chip.cpu cortex_m -dap chip.dap -ap-num 0x80001000"});
    };
    EmulatedBoard::Wiring wiring;
    wiring.adiv6 = true;
    EmulatedBoard board(EmulatedCortexM::model("cortex-m3"), wiring);
    const QString output = session(board);
    const QStringList expected{"AP # 0x80000000", "AP # 0x7ffff000", "CoreSight ROM architecture",
                               "AP # 0x80001000", "Memory Access Port v2 architecture", "AP ID register 0x24770011",
                               "MEM-AP BASE 0xe00ff003", "Cortex-M3 ROM (ROM Table)", "halted due to debug-request",
                               "0x20000000: c0deface 5eed1234"};
    for (const QString &text : expected)
        EXPECT_TRUE(output.contains(text)) << qPrintable(text) << "\n" << qPrintable(output);
    uint32_t written = 0;
    board.core().memory().readWord(0x20000004, written);
    EXPECT_EQ(written, 0x5EED1234u);

    // The negative control: a memory port that drops a bit fails the memory check.
    EmulatedBoard lossy(EmulatedCortexM::model("cortex-m3"), wiring);
    lossy.faults.droppedReadBits = 1u << 4;
    EXPECT_FALSE(session(lossy).contains("0x20000000: c0deface 5eed1234"));
}

// One server serves one OpenOCD after the other: the second finds the chain as the first did.
TEST(OpenOcdRemoteBitbang, ServesSessionsOneAfterTheOther)
{
    EmulatedBoard board(EmulatedCortexM::model("cortex-m3"), EmulatedBoard::Wiring());
    RemoteBitbangServer server(board);
    const int port = server.start();
    ASSERT_NE(port, 0);
    for (int session = 0; session < 2; ++session) {
        const QString output = openOcdAt(port, {"jtag newtap chip cpu -irlen 4 -expected-id 0x4ba00477", "init",
                                                "echo @[jtag tapisenabled chip.cpu]@"});
        EXPECT_TRUE(output.contains("@1@")) << session << "\n" << output.toStdString();
    }
    server.stop();
}
