// The GDB-server target against qemu's GDB stub, each behaviour compared with what gdb-multiarch
// makes of the same stub.
#include "GdbServerQemuFixture.h"
#include "FreePort.h"

#include "target/gdbserver/GdbServerClientLink.h"

#include "base/core/HException.h"
#include "base/core/SystemServices.h"
#include "base/loadfile/LoadFileFactory.h"
#include "base/loadfile/LoadFileInterface.h"

#include <QRegularExpression>
#include <csignal>

namespace {

// The numbers gdb printed with "p/x" in order.
std::vector<uint32_t> printed(const QString &output)
{
    std::vector<uint32_t> values;
    // Takes values from lines such as "$1 = 0x1c" and passes over the rest of gdb's output. A
    // print that fails leaves the list short, which is why callers check its size before indexing.
    QRegularExpressionMatchIterator it = QRegularExpression("\\$\\d+ = 0x([0-9a-f]+)").globalMatch(output);
    while (it.hasNext())
        values.push_back(it.next().captured(1).toUInt(nullptr, 16));
    return values;
}

} // namespace

class GdbServerQemuBoards : public GdbServerQemuFixture, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(GdbServerQemuBoards, RegistersAndMemoryAgreeWithGdb)
{
    buildProgram();
    // Without a program the registers hold what the board starts with, and gdb and the target both
    // look at that same halted core.
    startQemu(GetParam(), false);
    // The "set" command prints no numbered value, so five commands give four numbers. It also
    // leaves a known word in RAM for the target to find.
    const std::vector<uint32_t> expected = printed(gdb({"p/x $pc", "p/x $sp", "p/x $xpsr",
                                                        "set {unsigned}0x20000100 = 0xcafef00d",
                                                        "p/x *(unsigned*)0x20000100"}));
    ASSERT_EQ(expected.size(), 4u);
    ASSERT_TRUE(connectTarget());
    ARMRegisters &registers = *target->armRegisters();
    // Register numbers 15, 13 and 16 stand for pc, sp and xpsr, in the order gdb printed them.
    EXPECT_EQ(registers.registerValue(15), expected[0]);
    EXPECT_EQ(registers.registerValue(13), expected[1]);
    EXPECT_EQ(registers.registerValue(16), expected[2]);
    EXPECT_EQ(target->peekUint32(0x20000100), expected[3]);

    // Now the other way round: the target writes and gdb reads back. writeRegisters comes before
    // the disconnect, so the new r0 has to be in the stub when gdb connects.
    target->pokeUint32(0x20000104, 0x12345678);
    registers.setRegisterValue(0, 0xa5a5a5a5);
    target->writeRegisters();
    target->disconnect();
    const std::vector<uint32_t> back = printed(gdb({"p/x *(unsigned*)0x20000104", "p/x $r0"}));
    EXPECT_EQ(back, (std::vector<uint32_t>{0x12345678, 0xa5a5a5a5}));
}

INSTANTIATE_TEST_SUITE_P(Boards, GdbServerQemuBoards, ::testing::Values("mps2-an385", "mps2-an505", "mps3-an547"));

TEST_F(GdbServerQemuFixture, SingleStepsGoWhereGdbsGo)
{
    buildProgram();
    startQemu();
    // What stepi itself prints has no "$n =" and is ignored, leaving one pc for each step.
    const std::vector<uint32_t> expected = printed(gdb({"stepi", "p/x $pc", "stepi", "p/x $pc", "stepi", "p/x $pc"}));
    ASSERT_EQ(expected.size(), 3u);
    // A new qemu puts the core back at its start, so the target's three steps begin where gdb's
    // did.
    stopQemu();
    startQemu();
    target->connect(QString(), false);
    std::vector<uint32_t> ours;
    for (int i = 0; i < 3; ++i) {
        target->stepInstruction();
        // The step has to be over before pc is read, or the value could belong to the instruction
        // before.
        ASSERT_TRUE(waitForStop());
        ours.push_back(target->armRegisters()->registerValue(15));
    }
    EXPECT_EQ(ours, expected);
}

// Each stop names its breakpoint as the hit. A watchpoint with an ignore count n stops at every
// n-th write, as the simulator's does: twice with n = 2 is gdb's fourth stop.
TEST_F(GdbServerQemuFixture, BreakpointsAndWatchpointsStopWhereGdbsStop)
{
    buildProgram();
    const uint32_t tick = symbol("tick"), counter = symbol("counter");
    // symbol gives 0 for a name it can't find, and a breakpoint there would test nothing useful.
    ASSERT_NE(tick, 0u);
    // Bit 0 of a function address marks Thumb code and is not part of where the instruction lies:
    // 0x41 means the instruction at 0x40.
    const QString breakAtTick = QString("break *0x%1").arg(tick & ~1u, 0, 16);
    // gdb reports a write watchpoint when the value changes. Since tick adds at least 1, each
    // store is a change, and gdb's stops can be counted against the target's.
    const QString watchCounter = QString("watch *(unsigned*)0x%1").arg(counter, 0, 16);
    // Pairs gdb's commands with the matching setBreakpoint arguments. Putting "h" before "break"
    // makes gdb's hbreak, for the hardware case. Each command list ends with two prints, pc and
    // then counter, which become expected[0] and expected[1].
    struct Case {
        QStringList gdbCommands;
        uint32_t address, size, flags;
        bool hardware;
        uint32_t ignoreCount;
    } cases[] = {
        {{breakAtTick, "continue", "continue", "p/x $pc", "p/x counter"}, tick & ~1u, 2, ARMBreakpoint::Execute,
         false, 0},
        {{"h" + breakAtTick, "continue", "continue", "p/x $pc", "p/x counter"}, tick & ~1u, 2,
         ARMBreakpoint::Execute, true, 0},
        {{watchCounter, "continue", "continue", "p/x $pc", "p/x counter"}, counter, 4, ARMBreakpoint::DataWrite,
         false, 0},
        {{watchCounter, "continue", "continue", "continue", "continue", "p/x $pc", "p/x counter"}, counter, 4,
         ARMBreakpoint::DataWrite, false, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.gdbCommands.first().toStdString() + " ignore " + std::to_string(c.ignoreCount));
        // gdb and the target each get their own qemu, so both count stops from the same starting
        // state.
        startQemu();
        const std::vector<uint32_t> expected = printed(gdb(c.gdbCommands));
        ASSERT_EQ(expected.size(), 2u);
        stopQemu();
        startQemu();
        ASSERT_TRUE(connectTarget());
        ARMBreakpoint *breakpoint =
            target->setBreakpoint(c.address, c.size, 0, 0xFFFFFFFF, c.ignoreCount, c.flags, c.hardware);
        // Two stops show that the target can run on from a breakpoint it is standing on, and not
        // just reach it once.
        for (int stop = 0; stop < 2; ++stop) {
            target->go();
            ASSERT_TRUE(waitForStop());
            EXPECT_EQ(target->hitBreakpoints(), std::vector<ARMBreakpoint *>{breakpoint}) << "stop " << stop;
        }
        EXPECT_EQ(target->armRegisters()->registerValue(15), expected[0]);
        // counter shows how far the program has run, which pc can't: pc is the same at the first
        // and second stop at tick, but one whole call of tick lies between them.
        EXPECT_EQ(target->peekUint32(counter), expected[1]);
        // Out of the server while stopped: the core now runs freely until interrupted.
        target->clearBreakpoint(breakpoint);
        target->go();
        // With the breakpoint cleared nothing in the program halts the core, so the stop awaited
        // next comes from this request.
        target->stop();
        EXPECT_TRUE(waitForStop());
        target->disconnect();
        stopQemu();
    }
}

TEST_F(GdbServerQemuFixture, ALoadedProgramRunsAndMatchesGdbsCompareSections)
{
    buildProgram();
    // qemu starts without the program, so what is later found in flash was put there by the
    // download.
    startQemu("mps2-an385", false);
    target->connect(QString(), false);
    const QString hex = directory.filePath("app.hex");
    // objcopy turns the ELF file into Intel HEX, the format the factory is asked for below.
    runPeer("arm-none-eabi-objcopy", {"-O", "ihex", elf, hex});
    LoadFileFactory factory;
    std::unique_ptr<LoadFileInterface> file(factory.create(hex.toLocal8Bit().constData(), "ihex"));
    ASSERT_TRUE(file);
    target->downloadFile(file.get(), "app.hex", false, false);
    EXPECT_EQ(helper.log.back(), "end: Download successful");
    EXPECT_TRUE(target->verifyFile(file.get(), "app.hex", false, false));

    // Run it from its reset vector to the first call of tick.
    ARMRegisters &registers = *target->armRegisters();
    // Does by hand what the core does at reset: the word at 0 becomes sp and the word at 4 becomes
    // pc. Bit 0 of that second word marks Thumb code and is cleared for pc.
    registers.setRegisterValue(13, target->peekUint32(0));
    registers.setRegisterValue(15, target->peekUint32(4) & ~1u);
    // Sets bit 24 of xpsr, the Thumb state bit. A Cortex-M core faults on its first instruction
    // when this bit is clear.
    registers.setRegisterValue(16, 0x01000000);
    target->setBreakpoint(symbol("tick") & ~1u, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);
    target->go();
    ASSERT_TRUE(waitForStop());
    EXPECT_EQ(registers.registerValue(15), symbol("tick") & ~1u);
    target->disconnect();
    const QString compared = gdb({"compare-sections"});
    // The search is case-sensitive, so "MIS-MATCHED" can't satisfy this check; it is looked for
    // separately below.
    EXPECT_TRUE(compared.contains("matched")) << compared.toStdString();
    EXPECT_FALSE(compared.contains("MIS-MATCHED")) << compared.toStdString();
}

TEST_F(GdbServerQemuFixture, TheServerProgramIsAChildOfTheSessionAndItsOutputReachesTheLog)
{
    buildProgram();
    // startQemu isn't used here, so the port is chosen by the test and given both to the target's
    // settings and to qemu's arguments.
    port = freeLocalPort();
    set("gdb_server_port", QString::number(port));
    // exec replaces the shell with qemu, so the process the session started is qemu itself, and
    // ending it leaves no server behind. The echo comes first to give the log a known line.
    const QString script = writeFile("server.sh", "echo server starting\nexec qemu-system-arm \"$@\"\n");
    set("gdb_server_command_line",
        "sh \"" + script + "\" " + qemuArguments("mps2-an385", true).join(' '));
    set("gdb_server_autostart_server", "Yes");
    ASSERT_TRUE(connectTarget());
    EXPECT_TRUE(std::count(helper.log.begin(), helper.log.end(), "message: server starting\n")) << helper.log.size();
    // The stub answers: the server is the one the session started.
    EXPECT_NE(target->armRegisters()->registerValue(15), 0u);
    // The name is taken while the session is still connected.
    const QString address = target->connectionName();
    target->disconnect();
    EXPECT_EQ(address, QString("127.0.0.1:%1").arg(port));
    // Nothing listens on the port any more.
    set("gdb_server_command_line", "");
    // Autostart is still on, but the command line is now empty, so a connection could succeed just
    // if the earlier server were still listening.
    try {
        target->connect(QString(), false);
        FAIL() << "the server outlived the session";
    } catch (const HException &e) {
        EXPECT_TRUE(QString::fromStdString(e.message).endsWith("Check GDB Server settings and target connection."))
            << e.message;
        EXPECT_TRUE(isupper(e.message[0]));
    }
}

TEST_F(GdbServerQemuFixture, TheResetCommandGoesToTheServerAsAMonitorCommand)
{
    buildProgram();
    startQemu();
    target->connect(QString(), false);
    set("gdb_server_reset_command", "system_reset");
    // The check is that the server accepts the command without an exception; the core's state
    // afterwards is not read.
    EXPECT_NO_THROW(target->server.sendResetCommand());
}

TEST_F(GdbServerQemuFixture, MemoryReadWhileRunningLeavesTheCoreRunning)
{
    // qemu halts the core on any byte that arrives while it runs: with access during execution
    // the read meets that halt, without it the target stops the core itself; either way the core
    // runs on and the debugger sees no stop.
    buildProgram();
    const uint32_t counter = symbol("counter");
    for (const char *allowed : {"Yes", "No"}) {
        SCOPED_TRACE(allowed);
        set("gdb_server_allow_memory_access_during_execution", allowed);
        startQemu();
        ASSERT_TRUE(connectTarget());
        // The reset vector lies in flash and the program doesn't write it, so it has one right
        // value whether the core is halted or running.
        const uint32_t vector = target->peekUint32(4);
        target->go();
        EXPECT_EQ(target->peekUint32(4), vector);
        uint32_t last = target->peekUint32(counter);
        for (int read = 0; read < 3; ++read) {
            // The program calls tick in an endless loop, so 50 ms is time for a great many
            // changes. An unchanged counter means the previous read left the core halted.
            QTx::sleepMilliseconds(50);
            const uint32_t now = target->peekUint32(counter);
            EXPECT_NE(now, last) << "the core ran on after read " << read;
            last = now;
            bool stopped = true;
            // The halt that the read caused must not come out as a stop here.
            EXPECT_FALSE(target->pollStopped(stopped));
        }
        // Shows that the target can still be stopped on request after the reads made while it ran.
        target->stop();
        EXPECT_TRUE(waitForStop());
        target->disconnect();
        stopQemu();
    }
}
