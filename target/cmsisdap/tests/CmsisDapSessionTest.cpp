// A whole debug session through the CMSIS-DAP target over the emulated probe and board: connect,
// reset and halt, download and verify (and a verify that a flipped byte fails), breakpoints in code
// and in RAM, run, stop, step, read a variable, and disconnect with nothing left planted. The stop
// gives the registers the simulator gives alone.
#include "CmsisDapSessionFixture.h"

#include "GdbPrintedValues.h"
#include "QemuGdbStub.h"
#include "debugger/breakpoints/DebuggerBreakpointFailure.h"

#include <functional>

namespace {

// Another SWD board behind a probe of its own, and a target of its own for it.
struct SecondBoard {
    SecondBoard(uint32_t dpidr, const char *serial)
        : board{EmulatedCortexM::model("cortex-m3"), wiring(dpidr)}, probe{board, settings(serial)}
    {
        host.core = &board.core();
        host.owner = &target;
    }
    static EmulatedBoard::Wiring wiring(uint32_t dpidr)
    {
        EmulatedBoard::Wiring wiring;
        wiring.jtag = false;
        wiring.debugPort.dpidr = dpidr;
        return wiring;
    }
    static EmulatedCmsisDap::Settings settings(const char *serial)
    {
        EmulatedCmsisDap::Settings settings = EmulatedCmsisDapBulk::defaultSettings();
        settings.serial = serial;
        return settings;
    }

    EmulatedBoard board;
    EmulatedCmsisDapBulk probe;
    ResetScriptHost host;
    CMSIS_DAP_ARMTargetInterface target{&host, false};
};

class CmsisDapSessionTest : public CmsisDapSessionFixture
{
protected:
    // The second board's probe attached and its target bound to the project and connected by serial.
    void connectSecond(SecondBoard &second, const char *serial)
    {
        usb.attach(second.probe);
        second.target.setProjectSystem(system.get());
        second.target.setProject(project, debug);
        useSerial(second.target, serial);
        ASSERT_NO_THROW(second.target.connect(QString(), true));
    }
};

TEST_F(CmsisDapSessionTest, ConnectsDownloadsStopsStepsAndLeavesNothingPlanted)
{
    ASSERT_NO_THROW(target.connect(QString(), true)) << host.messages.join("\n").toStdString();
    EXPECT_TRUE(target.connected());
    EXPECT_FALSE(target.interfaceVersionText().isEmpty());
    EXPECT_TRUE(target.deviceType().startsWith("Cortex-M3")) << target.deviceType().toStdString();
    EXPECT_EQ(target.implementation(), "cmsis-dap");

    // Download and verify through the target's memory interface, then reset and halt.
    const uint32_t code = TargetProgram::an385.codeBase;
    TargetMemoryInterface &memory = downloadAndReset(target, built.image);
    EXPECT_EQ(reg(15), coreWord(code + 4) & ~1u);

    // A breakpoint in code: the stop agrees with the simulator's.
    ARMBreakpoint *atMix = runToMix(false);
    expectDebuggerVariablesAsOnTheSimulator();
    // Planted instructions never show in what the debugger reads.
    std::vector<uint8_t> shown(built.image.size());
    ASSERT_TRUE(memory.readBytes(code, uint32_t(shown.size()), shown.data()));
    EXPECT_EQ(shown, built.image);
    target.deleteBreakpoint(atMix);
    stepOffMixAndReadAVariable();
    breakInRamThenRunAndStop();

    // A 256 KiB program image goes in and verifies; a flipped byte in it fails the verify.
    const std::vector<uint8_t> large = pattern(256 * 1024, 1);
    const uint32_t at = 0x00100000;
    memory.writeBytes(at, uint32_t(large.size()), large.data());
    EXPECT_TRUE(memory.verify(at, uint32_t(large.size()), large.data()));
    const uint32_t flipAt = at + 200 * 1024 + 3;
    const uint32_t flipped = coreWord(flipAt & ~3u);
    board.core().busWrite(flipAt & ~3u, 4, flipped ^ 0x01000000);
    EXPECT_FALSE(memory.verify(at, uint32_t(large.size()), large.data()));

    // A flipped byte in the program fails its verify.
    uint32_t word = coreWord(code + 64);
    board.core().busWrite(code + 64, 4, word ^ 0x10);
    EXPECT_FALSE(memory.verify(code, uint32_t(built.image.size()), built.image.data()));
    board.core().busWrite(code + 64, 4, word);

    target.setBreakpoint(mixAddress(), 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);
    target.disconnect();
    EXPECT_FALSE(target.connected());
    // Nothing left planted: the code is the image and no FPB comparator is on.
    std::vector<uint8_t> left(built.image.size());
    for (size_t i = 0; i < left.size(); i += 4) {
        const uint32_t w = coreWord(code + uint32_t(i));
        for (size_t b = 0; b < 4 && i + b < left.size(); ++b)
            left[i + b] = uint8_t(w >> (8 * b));
    }
    EXPECT_EQ(left, built.image);
    for (uint32_t comparator = 0; comparator < 6; ++comparator)
        EXPECT_EQ(coreWord(0xE0002008 + 4 * comparator) & 1, 0u) << comparator;
}

// A request that fails in a stop or a step is reported, and the next stop goes through.
TEST_F(CmsisDapSessionTest, AFailedRequestInAStopIsReportedAndTheNextStopGoesThrough)
{
    auto failure = [](const std::function<void()> &operation) {
        try {
            operation();
        } catch (const HException &e) {
            return e.message;
        }
        return std::string();
    };
    ASSERT_NO_THROW(target.connect(QString(), true)) << host.messages.join("\n").toStdString();
    const uint32_t code = TargetProgram::an385.codeBase;
    target.memoryInterface()->writeBytes(code, uint32_t(built.image.size()), built.image.data());
    target.resetTarget(true, false);
    ASSERT_EQ(failure([&] { target.go(); }), "");
    board.core().advance(1000);
    ASSERT_EQ(failure([&] { target.stop(); }), "");
    EXPECT_TRUE(target.isStopped());

    board.faults.faultTransactions = 1;
    EXPECT_EQ(failure([&] { target.stepInstruction(); }),
              "Cannot write processor state");
    ASSERT_EQ(failure([&] { target.go(); }), "");
    board.faults.faultTransactions = 1;
    EXPECT_EQ(failure([&] { target.stop(); }), "Cannot write target memory at 0xe000edf0");
    EXPECT_EQ(failure([&] { target.stop(); }), "");
    EXPECT_TRUE(target.isStopped());
}

TEST_F(CmsisDapSessionTest, TwoTargetsInOneProcessKeepTheirOwnProbeState)
{
    SecondBoard second(0x0BC11477, "QM000002");
    CMSIS_DAP_ARMTargetInterface &other = second.target;
    useSerial(target, "QM000001");
    ASSERT_NO_THROW(target.connect(QString(), true));
    connectSecond(second, "QM000002");
    target.resetTarget(true, false);
    other.resetTarget(true, false);
    // Registers written through one reach only its own core.
    target.armRegisters()->setRegisterValue(4, 0x11111111);
    other.armRegisters()->setRegisterValue(4, 0x22222222);
    target.stepInstruction();
    other.stepInstruction();
    EXPECT_EQ(reg(4), 0x11111111u);
    EXPECT_EQ(other.armRegisters()->registerValue(4), 0x22222222u);
    other.disconnect();
    usb.detach(second.probe);
}

// On a debug port that is not a minimal one the target's verify is pushed: the probe compares
// each word on the target, and a changed word fails it.
TEST_F(CmsisDapSessionTest, AVerifyOnAFullDebugPortIsPushed)
{
    SecondBoard full(EmulatedBoard::Wiring().debugPort.dpidr, "QM000003");
    CMSIS_DAP_ARMTargetInterface &other = full.target;
    connectSecond(full, "QM000003");
    other.resetTarget(true, false);
    const std::vector<uint8_t> bytes = pattern(4096, 3);
    const uint32_t at = TargetProgram::an385.ramBase + 0x1000;
    TargetMemoryInterface &memory = *other.memoryInterface();
    memory.writeBytes(at, uint32_t(bytes.size()), bytes.data());
    const uint64_t compared = full.board.debugPort().pushedCompares();
    EXPECT_TRUE(memory.verify(at, uint32_t(bytes.size()), bytes.data()));
    EXPECT_EQ(full.board.debugPort().pushedCompares() - compared, bytes.size() / 4);
    full.board.core().busWrite(at + 0x800, 4, 0x5A5A5A5A);
    EXPECT_FALSE(memory.verify(at, uint32_t(bytes.size()), bytes.data()));
    other.disconnect();
    usb.detach(full.probe);
}

} // namespace

namespace {

TEST_F(CmsisDapSessionTest, AProbeThatIsNotThereIsNamed)
{
    try {
        useSerial(target, "QM999999");
        target.connect(QString(), true);
        ADD_FAILURE() << "connected";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "Cannot find CMSIS-DAP device matching serial number QM999999");
    }
    EXPECT_FALSE(target.connected());
    // The probe is free for the next connect.
    useSerial(target, "QM000001");
    ASSERT_NO_THROW(connectBound(target));
}

// The program's debug-I/O routine stops the core on a hardware breakpoint of the target's own,
// which the debugger's list never shows; it is set once, and gone when switched off or at disconnect.
TEST_F(CmsisDapSessionTest, TheDebugIOBreakpointIsAHardwareBreakpointOnTheRoutine)
{
    EXPECT_THROW(target.setDebugIOBreakpoint(true), DebuggerBreakpointFailure) << "not connected";
    EXPECT_NO_THROW(target.setDebugIOBreakpoint(false));
    ASSERT_NO_THROW(connectBound(target)) << host.messages.join("\n").toStdString();
    target.resetTarget(true, false);
    auto comparatorsOn = [this] {
        int on = 0;
        for (uint32_t comparator = 0; comparator < 6; ++comparator)
            on += coreWord(0xE0002008 + 4 * comparator) & 1;
        return on;
    };
    EXPECT_THROW(target.setDebugIOBreakpoint(true), DebuggerBreakpointFailure) << "a program without the routine";
    const uint32_t at = 0x00300000;
    board.core().busWrite(at, 4, 0xDFFF2005);     // movs r0, #5; svc 255 (the routine)
    board.core().busWrite(at + 4, 4, 0xBF00E7FE); // b .
    target.setDebugIORoutine(at + 2 + 1);
    target.setDebugIOBreakpoint(true);
    target.setDebugIOBreakpoint(true);
    ARMRegisters &registers = *target.armRegisters();
    registers.setThumbState(true);
    registers.setProgramCounter(at);
    ASSERT_TRUE(runUntilStopped());
    EXPECT_EQ(comparatorsOn(), 1);
    EXPECT_EQ(registers.programCounter(), at + 2);
    EXPECT_EQ(registers.registerValue(0), 5u);
    EXPECT_TRUE(target.hitBreakpoints().empty());

    // Served: the debugger moves past the trap and the program runs on.
    registers.setProgramCounter(at + 4);
    target.go();
    board.core().advance(1000);
    EXPECT_FALSE(target.isStopped());
    target.stop();
    EXPECT_EQ(registers.programCounter(), at + 4);

    target.setDebugIOBreakpoint(false);
    EXPECT_EQ(comparatorsOn(), 0);
    target.setDebugIOBreakpoint(true);
    target.go();
    EXPECT_EQ(comparatorsOn(), 1);
    target.disconnect();
    EXPECT_EQ(comparatorsOn(), 0);
}

// The session's stop at a breakpoint, a variable there and the step after it are what gdb sees on
// qemu's board running the same program.
TEST_F(CmsisDapSessionTest, StopsReadsAndStepsAsQemusGdbStubDoes)
{
    ASSERT_NO_THROW(connectBound(target)) << host.messages.join("\n").toStdString();
    const uint32_t code = TargetProgram::an385.codeBase;
    target.memoryInterface()->writeBytes(code, uint32_t(built.image.size()), built.image.data());
    target.resetTarget(true, false);
    const uint32_t mix = mixAddress(), watched = EmulatedTestProgram::symbol(built, "watched");
    ASSERT_NE(target.setBreakpoint(mix, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false), nullptr);
    ASSERT_TRUE(runUntilStopped());
    std::vector<uint32_t> ours{reg(15), reg(0), reg(1), reg(13), reg(14), target.memoryInterface()->peekUint32(watched)};
    target.stepInstruction();
    ours.push_back(reg(15));

    auto hex = [](uint32_t value) { return QString("0x%1").arg(value, 0, 16); };
    const QString gdb = gdbOnQemu("mps2-an385", QString::fromStdString(built.elf),
                                  {QString("break *%1").arg(hex(mix)), "continue", "p/x $pc", "p/x $r0", "p/x $r1",
                                   "p/x $sp", "p/x $lr", QString("p/x *(unsigned *)%1").arg(hex(watched)), "stepi",
                                   "p/x $pc"});
    EXPECT_EQ(ours, gdbPrintedValues(gdb)) << qPrintable(gdb);
}

} // namespace
