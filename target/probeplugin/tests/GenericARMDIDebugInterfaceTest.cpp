// The ARM7/ARM9 debug interface over a plug-in: against a scripted plug-in object for the plug-in's
// register windows, the channel's read-ahead word, the vector catch and the resets; against a
// plug-in whose calls run the adapter engine on an emulated ARM7TDMI for connect, stops,
// breakpoints, steps, memory and the channel.
#include "ARMDIChannelEcho.h"
#include "ARMDPinAdapter.h"
#include "ARTestProgram.h"
#include "BoundTargetFixture.h"
#include "CoreMemoryRoundTrip.h"
#include "EmulatedBoard.h"
#include "GenericARMDIDebugInterface.h"
#include "ScriptedPlugin.h"

#include "base/core/InstallDirectories.h"
#include "debugger/arm/nextpc/ARMJumpStepCalculator.h"
#include "debugger/breakpoints/ARMBreakpoint.h"
#include "target/adapters/ARMDRecord.h"
#include "target/arm/ARMRegisters.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Drives one layer over a scripted plug-in: a test sets the plug-in's fields, calls the layer,
// then compares the recorded calls in order. No core runs behind it, so a stop or a register value
// is only what the script answers.
class GenericARMDI : public BoundTargetFixture
{
protected:
    void SetUp() override
    {
        BoundTargetFixture::SetUp();
        useCore("ARM9TDI");
    }
    // Rebinds the project so that a test can change the interface kind while keeping the layer it
    // already has.
    void useCore(const char *kind)
    {
        set("arm_core_type", "ARM966E-S");
        set("arm_target_debug_interface_type", kind);
        target.setProject(project, debug);
    }

    // Declared before the layer, which is given its address: the plug-in is built first and
    // destroyed last.
    ScriptedPlugin plugin;
    GenericARMDIDebugInterface layer{&target, &plugin};
};

TEST_F(GenericARMDI, ThePluginsRegisterSpaceHasAWindowPerUnit)
{
    uint32_t ram[16] = {};
    layer.readICERegister(2);
    layer.readETMRegister(3);
    layer.readRegister(1);
    layer.readData(16, ram);
    // Each pair is register and count. EmbeddedICE registers keep their number, ETM ones are
    // offset by 0x1000 and trace buffer ones by 0x2000, so ETM register 3 is read as 0x1003.
    EXPECT_EQ(plugin.debugRegisterReads,
              (std::vector<std::pair<unsigned, unsigned>>{{2, 1}, {0x1003, 1}, {0x2001, 1}, {0x2004, 16}}))
        << "the trace buffer's RAM is one burst of its data register";
    plugin.calls.clear();
    layer.writeICERegister(8, 0x11);
    layer.writeETMRegister(0, 0x22);
    layer.writeRegister(4, 0x33);
    // Seven clocks with TMS 0x3f carry six ones in a row and a zero; JTAG needs five ones in a row
    // to reach Test-Logic-Reset from any state.
    layer.resetTAP();
    EXPECT_EQ(plugin.calls, (QStringList{"writeDebugRegister 0x8 0x11", "writeDebugRegister 0x1000 0x22",
                                         "writeDebugRegister 0x2004 0x33", "cycleJTAG 7 tdi 0 tms 3f"}));
    EXPECT_TRUE(host.messages.join("\n").contains("scripted failure")) << "a refused register write is reported";
}

TEST_F(GenericARMDI, APolledChannelWordComesFirstAndAReconnectionDropsIt)
{
    plugin.channel = {7, 8, 9, 10};
    // Asking whether a word is pending already takes the 7 out of the plug-in, so the layer has to
    // hold it for the next read.
    ASSERT_TRUE(layer.commWordPending());
    plugin.calls.clear();
    uint32_t words[4] = {};
    layer.commReadWordsRaw(4, words, 100);
    EXPECT_EQ(std::vector<uint32_t>(words, words + 4), (std::vector<uint32_t>{7, 8, 9, 10}));
    // Four words were wanted and one was held, so the plug-in is asked for just the other three.
    EXPECT_EQ(plugin.calls, QStringList{"readDCCWords 3"});

    // Asked again before the read, the layer keeps the word the plug-in has already handed out.
    plugin.channel = {5};
    ASSERT_TRUE(layer.commWordPending());
    // The only word left the plug-in with the first question, so a second true can come only from
    // the held one.
    EXPECT_TRUE(layer.commWordPending());
    layer.commReadWordsRaw(1, words, 100);
    EXPECT_EQ(words[0], 5u);

    plugin.channel = {1, 2};
    ASSERT_TRUE(layer.pollDCC());
    layer.connect(false, false, false);
    layer.commReadWordsRaw(1, words, 100);
    // The poll took the 1 and the connection discarded it, so the read goes to the plug-in and
    // gets the 2.
    EXPECT_EQ(words[0], 2u);
    // A word that never comes is an error, as the handler's replies need it to be.
    EXPECT_EQ(thrownMessage([&] { layer.commReadWordsRaw(1, words, 100); }), "scripted failure");
}

TEST_F(GenericARMDI, VectorCatchNeedsACoreThatHasIt)
{
    struct Case {
        const char *kind;
        bool pluginBreakpoints;
        QStringList expected;
    };
    // An ARM7 kind gets no call at all, even where the plug-in handles breakpoints. An ARM9 kind
    // goes to the plug-in's own vector catch, or to EmbeddedICE register 2 when the plug-in has no
    // breakpoints.
    const Case cases[] = {
        {"ARM7TDI", true, {}},
        {"ARM9TDI", true, {"setVectorCatch 0xff"}},
        {"ARM9TDI", false, {"writeDebugRegister 0x2 0xff"}},
    };
    for (const Case &c : cases) {
        useCore(c.kind);
        plugin.breakpoints = c.pluginBreakpoints;
        // Cleared after the rebinding, so the exact comparison below sees only what setVectorCatch
        // caused.
        plugin.calls.clear();
        layer.setVectorCatch(0xFF);
        EXPECT_EQ(plugin.calls, c.expected) << c.kind << " " << c.pluginBreakpoints;
    }
}

TEST_F(GenericARMDI, AResetHaltsThroughThePluginOrAssertsAndReleasesTheLine)
{
    plugin.resets = true;
    layer.haltAfterReset(0);
    // The list was not cleared beforehand, so this also shows that no plug-in call came ahead of
    // the reset.
    EXPECT_EQ(plugin.calls.first(), "resetTarget 0");
    EXPECT_TRUE(plugin.calls.contains("enterDebugState 0")) << "the registers read at the stop";
    EXPECT_TRUE(layer.isHalted());

    // Without a reset of its own the layer drives nSRST: asserted first, released after.
    plugin.resets = false;
    plugin.calls.clear();
    layer.prepareForReset();
    layer.haltAfterReset(0);
    // The filter spans both layer calls: the line must go up once and down once, in that order,
    // whichever of the two moves it.
    const QStringList lines = plugin.calls.filter("setNSRST");
    EXPECT_EQ(lines, (QStringList{"setNSRST 1", "setNSRST 0"}));
    EXPECT_TRUE(layer.isHalted());
}

TEST_F(GenericARMDI, AStopAndResetThroughThePluginLeavesNoStopUnitArmed)
{
    plugin.resets = true;
    layer.stopAndReset(0);
    ASSERT_TRUE(layer.isHalted());
    // Register 0xc is the control value of watchpoint unit 0, whose registers start at 8. Earlier
    // writes may arm the unit during the reset; only the last one decides what is left behind.
    const QStringList control = plugin.calls.filter(QRegularExpression("^writeDebugRegister 0xc "));
    ASSERT_FALSE(control.isEmpty()) << plugin.calls.join(", ").toStdString();
    EXPECT_EQ(control.last().toStdString(), "writeDebugRegister 0xc 0x0") << control.join(", ").toStdString();
}

TEST_F(GenericARMDI, AConnectReleasesTheResetFirstAndTraceIsThePlugins)
{
    plugin.calls.clear();
    layer.connect(true, true, false);
    EXPECT_EQ(plugin.calls.mid(0, 2), (QStringList{"setNSRST 0", "selectDevice"}));

    // The trace port starts without a capability question; a refusal is reported.
    plugin.calls.clear();
    // Emptied so that the failure text found below can come only from the trace calls and not from
    // the connect.
    host.messages.clear();
    layer.startTracePortCapture(4);
    layer.stopTraceCapture();
    EXPECT_EQ(plugin.calls, (QStringList{"startTraceCapture 2 0 0", "stopTraceCapture"}));
    EXPECT_TRUE(host.messages.join("\n").contains("scripted failure"));
    uint32_t length = 0;
    // Starts as true so that the false expected below proves the layer wrote it.
    bool formatted = true;
    const uint8_t *data = layer.getFormattedTraceData(length, formatted);
    // The same pointer, not a copy: the buffer stays the plug-in's, which is why it has to be
    // handed back through the release call.
    EXPECT_EQ(data, plugin.captured);
    EXPECT_EQ(length, 3u);
    EXPECT_FALSE(formatted);
    layer.releaseFormattedTraceData(data);
    EXPECT_TRUE(plugin.calls.contains("releaseTraceData 1"));
}

TEST_F(GenericARMDI, StopsAreToldApartByWhatThePluginReports)
{
    plugin.breakpoints = true;
    struct Case {
        bool watchpoint;
        unsigned vector;
        // The last case reports both causes at once, and the watchpoint takes precedence over the
        // vector catch.
        int expected;
    } cases[] = {{false, 0, ARMDebugInterface::BreakpointOrRequest},
                 {false, 1, ARMDebugInterface::VectorCatch},
                 {true, 1, ARMDebugInterface::Watchpoint}};
    for (const Case &c : cases) {
        plugin.watchpointStop = c.watchpoint;
        plugin.vectorStop = c.vector;
        EXPECT_EQ(layer.stopReason(), c.expected) << c.watchpoint << " " << c.vector;
    }
}

// A probe plug-in for ARM7/ARM9 cores whose calls run the adapter engine over a bit-banging cable
// on the emulated board: the EmbeddedICE through scan chain 2, the register context, memory and the
// channel through the core, a step on the watchpoint units as a probe firmware does it.
class EnginePlugin : public ScriptedPlugin
{
public:
    explicit EnginePlugin(EmulatedBoard &board) : board(board), pins(board)
    {
        // Initialised before the pins and the flags go into the record, so that it cannot undo
        // them.
        ARMD_init(&r);
        pins.install(&r);
        r.configFlags = ARMDConfigThumb;
    }
    unsigned selectDevice(const char *, CoreType, bool, unsigned, unsigned, unsigned, unsigned) override
    {
        r.ARMD_driveTRST(&r, 1);
        r.ARMD_resetTAP(&r);
        r.ARMD_idleClock(&r);
        // Instruction 14 is IDCODE on an ARM7TDMI, so the data register read next is the
        // identification code. The TAP must be out of reset and idle before it is loaded.
        r.ARMD_setIR(&r, 14);
        return r.ARMD_readDR32(&r);
    }
    bool writeDebugRegister(unsigned reg, unsigned count, const unsigned *values, unsigned, unsigned &) override
    {
        for (unsigned i = 0; i < count; ++i)
            r.ARMD_writeICERegister(&r, reg, values[i]);
        // Only the EmbeddedICE window is served; the ETM and trace buffer windows, from 0x1000 up,
        // are answered as refused.
        return reg < 0x1000;
    }
    bool readDebugRegister(unsigned reg, unsigned count, unsigned *values, unsigned, unsigned &) override
    {
        // A count above one reads the same register again, as a burst does, and not the registers
        // after it.
        for (unsigned i = 0; i < count; ++i)
            values[i] = r.ARMD_readICERegister(&r, reg);
        return reg < 0x1000;
    }
    // EmbeddedICE register 1 is the debug status, and its bit 0 is set while the core is in debug
    // state.
    bool poll() override { return r.ARMD_readICERegister(&r, 1) & 1; }
    bool enterDebugState(unsigned *registers, unsigned) override
    {
        // A core already stopped, by a breakpoint for instance, needs no request and goes straight
        // to saving its registers.
        if (!poll()) {
            // DBGRQ, then its acknowledgement.
            r.ARMD_writeICERegister(&r, 0, 2);
            r.ARMD_writeICERegister(&r, 0, 0);
        }
        // The caller's array is both input and output and must hold ARMDCoreContext::Count words.
        ARMDCoreContext context;
        std::copy(registers, registers + ARMDCoreContext::Count, context.words);
        r.ARMD_saveContext(&r, &context, 0);
        std::copy(context.words, context.words + ARMDCoreContext::Count, registers);
        return true;
    }
    bool exitDebugState(unsigned *registers, bool step, unsigned) override
    {
        ARMDCoreContext context;
        std::copy(registers, registers + ARMDCoreContext::Count, context.words);
        // A step borrows both units: unit 1 compares with the instruction stepped from, unit 0
        // stops at any fetch outside it; the debugger's settings come back afterwards.
        uint32_t saved[12] = {};
        if (step) {
            // Bits set in a mask are ignored. Unit 1 matches an opcode fetch at exactly the
            // current address; its enable bit is clear, so it never stops the core but only
            // signals the match to unit 0.
            const uint32_t unit1[6] = {registers[15], 0, 0, 0xFFFFFFFF, 0, 0xF7};
            // Unit 0 accepts any address, but its control mask 0x77 still compares the opcode bit
            // and the range input from unit 1. Stepping from 0x100, the fetch there is passed over
            // and the one at 0x104, or at a branch target, stops.
            const uint32_t unit0[6] = {0, 0xFFFFFFFF, 0, 0xFFFFFFFF, 0x100, 0x77};
            for (unsigned i = 0; i < 6; ++i) {
                // Saved before being overwritten: words 0 to 5 hold unit 1 and words 6 to 11 hold
                // unit 0.
                saved[i] = r.ARMD_readICERegister(&r, 16 + i);
                saved[6 + i] = r.ARMD_readICERegister(&r, 8 + i);
                r.ARMD_writeICERegister(&r, 16 + i, unit1[i]);
            }
            // Unit 0 carries the enable, so it is written only once unit 1 knows the address to
            // leave out.
            for (unsigned i = 0; i < 6; ++i)
                r.ARMD_writeICERegister(&r, 8 + i, unit0[i]);
        }
        r.ARMD_restoreContext(&r, &context, 0);
        if (!step)
            return true;
        // Bounded, so an instruction that branches to itself, and so never fetches elsewhere,
        // cannot hang the test.
        for (int i = 0; i < 100 && !poll(); ++i)
            board.coreArm7().advance(1);
        // Put back before returning; otherwise unit 0 would stop the next run at its first fetch
        // elsewhere.
        for (unsigned i = 0; i < 6; ++i) {
            r.ARMD_writeICERegister(&r, 16 + i, saved[i]);
            r.ARMD_writeICERegister(&r, 8 + i, saved[6 + i]);
        }
        // Reads the registers after the step into the caller's array. If the loop above ran out,
        // this also requests the stop.
        return enterDebugState(registers, 0);
    }
    // Word blocks where the range allows them, else byte by byte.
    static bool wordBlock(unsigned address, unsigned count) { return ((address | count) & 3) == 0; }
    bool writeBytes(unsigned address, unsigned count, const unsigned char *data, bool singleBytes) override
    {
        // The OR has its low two bits clear only if address and count both do: 0x9000 with 8 bytes
        // goes as words, 0x9002 with 8 bytes one by one.
        if (!singleBytes && wordBlock(address, count))
            r.ARMD_writeBlock(&r, address, count, data, 0);
        else
            r.ARMD_writeBytes(&r, address, count, data);
        return true;
    }
    bool readBytes(unsigned address, unsigned count, unsigned char *data, bool singleBytes) override
    {
        if (!singleBytes && wordBlock(address, count))
            r.ARMD_readBlock(&r, address, count, data, 0);
        else
            r.ARMD_readBytes(&r, address, count, data);
        return true;
    }
    bool writeHalfWords(unsigned address, unsigned count, const unsigned short *data) override
    {
        r.ARMD_writeHalfWords(&r, address, count, data);
        return true;
    }
    bool readHalfWords(unsigned address, unsigned count, unsigned short *data) override
    {
        r.ARMD_readHalfWords(&r, address, count, data);
        return true;
    }
    bool writeWords(unsigned address, unsigned count, const unsigned *data) override
    {
        r.ARMD_writeWords(&r, address, count, data);
        return true;
    }
    bool readWords(unsigned address, unsigned count, unsigned *data) override
    {
        r.ARMD_readWords(&r, address, count, data);
        return true;
    }
    bool writeDCCWords(unsigned count, const unsigned *words, unsigned) override
    {
        return r.ARMD_writeDCC(&r, count, words) == count;
    }
    bool readDCCWords(unsigned count, unsigned *words, unsigned timeout) override
    {
        unsigned done = 0;
        // The timeout counts passes, not time, and even zero allows one pass. Each pass either
        // takes the words that are there or lets the core run on to produce some.
        for (unsigned pass = 0; done < count && pass <= timeout; ++pass) {
            if (r.ARMD_getDCCStatus(&r))
                done += r.ARMD_readDCC(&r, count - done, words + done);
            else
                board.coreArm7().advance(50);
        }
        // Running out of passes is a failure even if some words were already stored.
        return done == count;
    }

private:
    EmulatedBoard &board;
    ARMDPinAdapter pins;
    ARMDRecord r{};
};

class GenericARM7 : public BoundTargetFixture
{
protected:
    void SetUp() override
    {
        BoundTargetFixture::SetUp();
        // The installation's device list names the core the connection identifies.
        QTx::setInstallDirectories(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/tool"), 1);
        // The step calculator maker is static and would outlast this fixture, so TearDown clears
        // it.
        ARMJumpStepCalculator::install();
        set("arm_core_type", "ARM7TDMI");
        set("arm_target_debug_interface_type", "ARM7TDI");
        target.setProject(project, debug);
        image = ARTestProgram::assembled("armv4t");
        host.core = &board.coreArm7();
        // Ownership goes away with the unique_ptr; the fixture keeps only a plain pointer for the
        // tests to use.
        layer = connectWith(std::make_unique<GenericARMDIDebugInterface>(&target, &plugin));
        layer->stop();
        // Memory is reached through the core itself, so the image can be loaded only while it is
        // halted.
        ASSERT_TRUE(layer->isHalted());
        ASSERT_TRUE(layer->writeByteBlock(0, uint32_t(image.size()), image.data()));
        ASSERT_TRUE(layer->verifyBytes(0, uint32_t(image.size()), image.data()));
        reg(15, 0);
        // Supervisor mode in ARM state with IRQ and FIQ masked, so no interrupt disturbs the
        // program.
        reg(16, 0xD3);
    }
    void TearDown() override
    {
        BoundTargetFixture::TearDown();
        ARMDebugInterface::setStepCalculatorMaker(nullptr);
    }
    uint32_t reg(int n) { return target.armRegisters()->readRegister(n); }
    void reg(int n, uint32_t value) { target.armRegisters()->setRegisterValue(n, value); }
    EmulatedCortexAREngine &engine() { return board.coreArm7().engine(); }

    // Must come before the plug-in, which keeps a reference to it.
    EmulatedBoard board{EmulatedBoard::Wiring{}, std::make_unique<EmulatedArm7>()};
    EnginePlugin plugin{board};
    std::vector<uint8_t> image;
    GenericARMDIDebugInterface *layer = nullptr;
};

TEST_F(GenericARM7, StopsAtABreakpointWithTheRegistersTheSimulatorHasAndStepsOn)
{
    EXPECT_EQ(layer->identification(), "ARM7TDMI (0x3F0F0F0F)");
    std::unique_ptr<ARMRangedBreakpoint> bp(layer->setHardwareBreakpoint(
        ARTestProgram::work, 4, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute | ARMBreakpoint::ARMInstruction));
    bp->insertIntoTarget();
    layer->run();
    ASSERT_TRUE(layer->waitForDebugState(5000));
    // Runs the same image to the same address in the simulator, giving the expected value of all
    // sixteen registers.
    ARTestProgram::ReferenceStop reference(image, v4T, ARTestProgram::work);
    for (int n = 0; n <= 15; ++n)
        EXPECT_EQ(reg(n), reference.r(n)) << "r" << n;
    // Taken out before stepping, so the stops that follow are due to the steps alone.
    bp->removeFromTarget();

    layer->singleStep();
    EXPECT_TRUE(layer->isHalted());
    EXPECT_EQ(reg(15), ARTestProgram::work + 4);
    // Shows that the instruction at work was executed and not merely passed over.
    EXPECT_EQ(reg(1), reg(0) * 5);
    layer->singleStep();
    // The second step follows the return, so it ends at the caller's address and not at work + 8.
    EXPECT_EQ(reg(15), 16u) << "back from work";
}

TEST_F(GenericARM7, MemoryOfEveryWidthAndTheProgramsChannel)
{
    checkMemoryRoundTrip(*layer, engine(), 0x9000);

    // Replies that are not there yet are waited for in readDCCWords, which advances the emulated
    // core between status checks.
    expectChannelEchoed(*layer, *target.armRegisters());
}

} // namespace
