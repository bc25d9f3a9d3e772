// The adapter-engine target base: the configuration it builds from the project, the version it
// shows, the debug interfaces it makes, and the JTAG operations scripts reach through it.
#include "HardwareTargetTestDoubles.h"
#include "TaviskARMTargetInterface.h"
#include "target/debug/TaviskARM11DebugInterface.h"
#include "target/debug/TaviskARMDIDebugInterface.h"
#include "target/debug/TaviskARMv7ARDebugInterface.h"
#include "target/debug/TaviskARMv7MDebugInterface.h"
#include "target/debug/TaviskARMv8ADebugInterface.h"

#include "base/core/HException.h"
#include "target/core/TargetInterfacePropertyValue.h"
#include "target/adapters/ARMDBits.h"

#include <chrono>
#include <map>
#include <thread>

namespace {

// What the fake adapter of a test answers and saw.
struct FakeAdapter {
    // Reported through the out-parameters of ARMD_getFirmwareVersion; with an empty description
    // the target shows just "5.12".
    int major = 5, minor = 12;
    const char *description = "";
    // 1 accepts each clock request; 0 makes setMaximumJTAGFrequency throw.
    int clockResult = 1;
    int rtck = 1;
    // A copy of the last configuration handed to ARMD_configure, so it stays readable after the
    // caller's struct is gone.
    ARMDConfig configured;
    unsigned shiftedBits = 0;
    // -1 until the first shift; afterwards 0 for a data register scan and 1 for an instruction
    // register scan.
    int shiftedIR = -1;
    // The SWO speed and buffer size the probe was asked for and grants, and its SWO commands.
    unsigned askedBaud = 0, askedBufferSize = 0, grantedBaud = 0, grantedBufferSize = 0;
    int swoConfigures = 0, swoStarts = 0, swoStops = 0, swoFlushes = 0;
    // Open bulk brackets, and the bulk and TAP-reset calls seen.
    int bulkDepth = 0;
    // The bulk brackets and the TAP callbacks that tests install append to this one list, so it
    // also gives their order relative to each other.
    QStringList jtagCalls;
    // Keyed by address: a second write to the same word replaces the first, and the order of the
    // writes is not kept.
    std::map<uint32_t, uint32_t> writtenWords;
    int stalledReads = 0;
};

// The callbacks in the record capture nothing, so the record's adapter pointer is their only way
// to the state of the test. openAdapter sets that pointer, which has to happen before a callback
// that uses this runs.
FakeAdapter &adapterOf(ARMDRecord *r) { return *static_cast<FakeAdapter *>(r->adapter); }

// The real target base on top of an engine record whose entries are lambdas over FakeAdapter.
// Tests thus run the base's own logic and look at what reached the adapter.
class EngineTarget : public TaviskARMTargetInterface
{
public:
    EngineTarget(TargetInterfaceHelperFunctions *host) : TaviskARMTargetInterface("Engine", host, false, false) {}

    void openAdapter(const QString &) override
    {
        ARMD_init(&record);
        record.adapter = &fake;
        record.ARMD_getFirmwareVersion = [](ARMDRecord *r, int *major, int *minor) {
            *major = adapterOf(r).major;
            *minor = adapterOf(r).minor;
            return adapterOf(r).description;
        };
        // The requested frequency is ignored; the test decides by clockResult alone whether the
        // adapter takes it.
        record.ARMD_setClockFrequency = [](ARMDRecord *r, unsigned) { return adapterOf(r).clockResult; };
        record.ARMD_configure = [](ARMDRecord *r, const ARMDConfig *config, int) {
            adapterOf(r).configured = *config;
            return 1;
        };
        record.ARMD_getRTCK = [](ARMDRecord *r) { return adapterOf(r).rtck; };
        record.ARMD_beginBulk = [](ARMDRecord *r) {
            adapterOf(r).jtagCalls << "begin";
            ++adapterOf(r).bulkDepth;
        };
        record.ARMD_endBulk = [](ARMDRecord *r) {
            adapterOf(r).jtagCalls << "end";
            --adapterOf(r).bulkDepth;
        };
        // Pin moves leave no trace in jtagCalls, so the tests that compare the list see bulk
        // brackets and TAP calls only.
        record.ARMD_setTCK = [](ARMDRecord *, int) {};
        record.ARMD_setTMS = [](ARMDRecord *, int) {};
        // A data register that gives back what went in, one bit later.
        record.ARMD_shiftInOut = [](ARMDRecord *r, unsigned nbits, unsigned, const uint8_t *in, uint8_t *out, int ir) {
            adapterOf(r).shiftedBits = nbits;
            adapterOf(r).shiftedIR = ir;
            // Bit 0 comes back as 0 and bit n as bit n-1 of the input, so a pattern sent in bits 0
            // to 7 is found in bits 1 to 8 and the last bit sent is lost.
            ARMD_setBits(out, 0, 0, 0);
            for (unsigned bit = 1; bit < nbits; ++bit)
                ARMD_setBits(out, ARMD_getBits(in, int(bit - 1), int(bit - 1)), int(bit), int(bit));
        };
    }
    void closeAdapter() override {}
    bool supportsSWO() override { return swo; }
    void installSWOProbe()
    {
        // Without this call supportsSWO answers false and a capture is refused, which the SWO test
        // checks before it installs the probe.
        swo = true;
        // Both parameters carry the request in and the grant out, so the asked values have to be
        // saved before they are overwritten.
        record.ARMD_swoConfigure = [](ARMDRecord *r, unsigned *baud, unsigned *bufferSize) {
            FakeAdapter &fake = adapterOf(r);
            ++fake.swoConfigures;
            fake.askedBaud = *baud;
            fake.askedBufferSize = *bufferSize;
            *baud = fake.grantedBaud;
            *bufferSize = fake.grantedBufferSize;
            return 1;
        };
        // The comma expression counts the call and still returns 1, however high the count has
        // become.
        record.ARMD_swoStart = [](ARMDRecord *r) { return ++adapterOf(r).swoStarts, 1; };
        record.ARMD_swoStop = [](ARMDRecord *r) { return ++adapterOf(r).swoStops, 1; };
        record.ARMD_swoFlush = [](ARMDRecord *r) { return ++adapterOf(r).swoFlushes, 1; };
        // Word i of the block lands at address + 4 * i, and returning the full count reports that
        // the whole block was written.
        record.ARMD_apWriteWords = [](ARMDRecord *r, uint32_t address, unsigned count, const uint32_t *words) {
            for (unsigned i = 0; i < count; ++i)
                adapterOf(r).writtenWords[address + 4 * i] = words[i];
            return int(count);
        };
    }
    std::unique_ptr<ARMDebugInterface> createDebugInterface(int kind, ARMCoreType core) override
    {
        // nextLayer is given away once: the move leaves it null, so the following call builds the
        // base's real layer unless the test fills it again.
        return nextLayer ? std::move(nextLayer) : TaviskARMTargetInterface::createDebugInterface(kind, core);
    }
    ARMDRecord &engine() { return record; }

    FakeAdapter fake;
    std::unique_ptr<ARMDebugInterface> nextLayer;
    bool swo = false;
};

// Gives each test a Cortex-M3 project bound to a target whose adapter is already open. Tests that
// change a project property afterwards bind the project again before they rely on it.
class TaviskTargetTest : public TargetProjectFixture
{
protected:
    void SetUp() override
    {
        TargetProjectFixture::SetUp();
        ARMHardwareTargetInterface::registerProjectProperties(system.get(), false);
        TargetInterface::registerJTAGChainProperties(system.get());
        target.setProjectSystem(system.get());
        set("arm_core_type", "Cortex-M3");
        target.setProject(project, debug);
        // Opened directly and not through connect, so a test can use the engine's callbacks
        // without any debug interface being made.
        target.openAdapter(QString());
    }
    void setValue(TaviskARMTargetInterface::PropertyIndex index, const QString &text)
    {
        target.propertyValueAt(index)->setPropertyValue(text);
    }

    // Has to stay declared before the target, which is constructed with its address and is
    // destroyed before it.
    HardwareTargetHost host;
    EngineTarget target{&host};
};

// Each row sets the project's properties, binds the project again, sets the target's own values
// and then compares the flags built from both.
TEST_F(TaviskTargetTest, TheAdapterConfigurationFollowsKindWireMemoryAndClock)
{
    struct Case {
        const char *kind;
        const char *wire;
        const char *fast;
        const char *speed;
        const char *divider;
        uint32_t flags;
    };
    // Among these rows 0x80000 goes with the SWD wire, 0x8 with fast memory accesses set to Yes,
    // and 0x400 with a speed of 0. The flags are written as parts joined by |, so that a row shows
    // what it shares with the others.
    const Case cases[] = {
        {"ARM7DI", "JTAG", "No", "1000000", "4", 0},
        {"ARM9TDI", "JTAG", "No", "1000000", "4", 0x2 | 0x10},
        {"Feroceon", "JTAG", "Yes", "1000000", "1", 0x100002 | 0x10 | 0x8},
        {"ADIv6", "SWD", "No", "1000000", "1", 0x200000 | 0x10 | 0x80000},
        {"XScale7BitIR", "JTAG", "No", "1000000", "1", 0x80 | 0x10},
        {"ADIv5", "SWD", "No", "0", "4", 0x10 | 0x80000 | 0x400},
    };
    for (const Case &c : cases) {
        set("arm_target_debug_interface_type", c.kind);
        set("arm_target_interface_type", c.wire);
        set("arm_linker_jtag_pad_pre_ir", "4");
        set("arm_linker_jtag_pad_post_dr", "2");
        target.setProject(project, debug);
        setValue(TaviskARMTargetInterface::FastMemoryAccessesEnabled, c.fast);
        setValue(TaviskARMTargetInterface::Speed, c.speed);
        setValue(TaviskARMTargetInterface::Divider, c.divider);
        ARMDConfig config;
        target.adapterConfig(config);
        EXPECT_EQ(config.configFlags, c.flags) << c.kind << " " << c.speed;
        // The pads cross over on the way into the configuration: the project's pre-IR pad of 4
        // arrives as irPost and its post-DR pad of 2 as drPre.
        EXPECT_EQ(config.irPost, 4u);
        EXPECT_EQ(config.drPre, 2u);
        // A set speed makes the divider read-only in the list.
        std::vector<PropertyValue *> values;
        target.properties(values);
        // The divider is found by its position in the list, so this also depends on it staying
        // second. It is read-only in the rows with a speed of 1000000 and can be edited in the
        // last one, whose speed is 0.
        EXPECT_EQ(values.at(1)->isReadOnly(), QString(c.speed) != "0");
    }
    // Choosing another device on the chain keeps the configuration and replaces the pads.
    target.selectJTAGDevice(1, 2, 3, 4);
    // The loop ended on the last row, so its flags are the ones still in force. They can be read
    // from the fake only because selecting the device sent a configuration to the adapter.
    EXPECT_EQ(target.fake.configured.configFlags, cases[5].flags);
    EXPECT_EQ(target.fake.configured.irPre + target.fake.configured.drPost, 5u);
}

TEST_F(TaviskTargetTest, ConnectShowsTheFirmwareVersionUntilDisconnect)
{
    struct Case {
        const char *description;
        const char *text;
    };
    for (const Case &c : {Case{"", "5.12"}, Case{"CMSIS-DAP v2", "5.12 - CMSIS-DAP v2"}}) {
        target.fake.description = c.description;
        // Needed in each round, since connect takes the recording layer away; without it the
        // second connect would build a real layer on the fake adapter.
        target.nextLayer = std::make_unique<RecordingDebugInterface>(&target);
        target.connect(QString(), true);
        // The description follows the version after " - ", and the separator is left out when the
        // description is empty.
        EXPECT_EQ(target.interfaceVersionText(), c.text);
        std::vector<PropertyValue *> values;
        target.properties(values);
        EXPECT_NE(std::find(values.begin(), values.end(), static_cast<PropertyValue *>(target.propertyValueAt(TaviskARMTargetInterface::InterfaceVersion))),
                  values.end());
        target.disconnect();
        EXPECT_EQ(target.interfaceVersionText(), "");
    }
    // The A/R and ARMv8-A cores behind a debug port and the ARM11 cores on JTAG get their layers.
    for (const char *core : {"Cortex-A9", "Cortex-R5"}) {
        set("arm_core_type", core);
        target.setProject(project, debug);
        // The layer made here is destroyed within the check; only the outcome of the cast is kept.
        EXPECT_TRUE(dynamic_cast<TaviskARMv7ARDebugInterface *>(
            target.createDebugInterface(ARMHardwareTargetInterface::ADIv5, target.coreType()).get()))
            << core;
    }
    for (const char *core : {"Cortex-A53", "Cortex-A57", "Cortex-A72", "Cortex-A73", "Cortex-A75"}) {
        set("arm_core_type", core);
        target.setProject(project, debug);
        for (int kind : {ARMHardwareTargetInterface::ADIv5, ARMHardwareTargetInterface::ADIv6})
            EXPECT_TRUE(dynamic_cast<TaviskARMv8ADebugInterface *>(target.createDebugInterface(kind, target.coreType()).get()))
                << core << ' ' << kind;
    }
    // The ARM11 layer serves kind ARM11 whatever core the project names.
    for (const char *core : {"ARM1176JZF-S", "Cortex-M3"}) {
        set("arm_core_type", core);
        target.setProject(project, debug);
        EXPECT_TRUE(dynamic_cast<TaviskARM11DebugInterface *>(
            target.createDebugInterface(ARMHardwareTargetInterface::ARM11, target.coreType()).get()))
            << core;
    }
    // The project still names Cortex-M3 from the loop before, so these four kinds get their layer
    // from the kind and not from a matching core.
    for (int kind : {ARMHardwareTargetInterface::ARM7DI, ARMHardwareTargetInterface::ARM7TDI,
                     ARMHardwareTargetInterface::ARM9TDI, ARMHardwareTargetInterface::Feroceon})
        EXPECT_TRUE(dynamic_cast<TaviskARMDIDebugInterface *>(target.createDebugInterface(kind, target.coreType()).get()))
            << kind;
    // Kind ADIv5 with a core that has no layer makes none, and connect says so.
    for (const char *core : {"Cortex-A55", "Cortex-R52"}) {
        set("arm_core_type", core);
        target.setProject(project, debug);
        EXPECT_EQ(target.createDebugInterface(ARMHardwareTargetInterface::ADIv5, target.coreType()), nullptr) << core;
    }
    // The second round above used up nextLayer, so connect reaches the base's own choice of layer,
    // with Cortex-R52 as the last core set.
    try {
        target.connect(QString(), true);
        ADD_FAILURE() << "connected without a debug interface";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "No ARM debug interface");
    }
    // A connect that throws leaves no version text behind.
    EXPECT_EQ(target.interfaceVersionText(), "");
}

TEST_F(TaviskTargetTest, AdapterFailuresCarryTheRecordsReason)
{
    target.fake.clockResult = 0;
    try {
        target.setMaximumJTAGFrequency(1000);
        ADD_FAILURE() << "the clock was set";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "cannot set maximum JTAG frequency using this target interface");
    }
    // The first throw appends this reason and uses it up. The second throw therefore carries the
    // bare text, so an old reason does not stick to a later failure.
    target.engine().lastError = "probe unplugged";
    for (const char *expected : {"cannot open: probe unplugged", "cannot open"})
        try {
            target.throwAdapterError("cannot open");
        } catch (const HException &e) {
            EXPECT_EQ(e.message, expected);
        }
}

TEST_F(TaviskTargetTest, ScriptsScanThroughTheTargetsBuffer)
{
    // Bits 0 to 11 now hold 0xF5A. The fake returns them one bit later as 0xEB4, in which bits 1
    // to 8 are 0x5A again and bits 9 to 11 are three of the four ones, 0x7.
    target.packScanChain(0x5A, 0, 7);
    target.fillScanChain(true, 8, 11);
    target.scanDR(12, 1);
    EXPECT_EQ(target.fake.shiftedBits, 12u);
    EXPECT_EQ(target.fake.shiftedIR, 0);
    // Read from the same buffer that was sent: the scan replaces its contents with what the
    // adapter shifted out.
    EXPECT_EQ(target.unpackScanChain(1, 8), 0x5Au);
    EXPECT_EQ(target.unpackScanChain(9, 11), 0x7u);
    target.scanIR(4, 1);
    EXPECT_EQ(target.fake.shiftedIR, 1);
}

// The scans of a chain measurement are queued on the adapter as one bulk each.
TEST_F(TaviskTargetTest, AChainScanIsBracketedAsTheAdaptersBulk)
{
    target.engine().ARMD_resetTAP = [](ARMDRecord *r) { adapterOf(r).jtagCalls << "reset"; };
    std::vector<JTAGChainDevice> devices;
    unsigned irLength = 0;
    target.scanChain(devices, irLength);
    // An ASSERT and not an EXPECT, because the checks below take entries from the list.
    ASSERT_GE(target.fake.jtagCalls.size(), 3);
    EXPECT_EQ(target.fake.jtagCalls.mid(0, 2), QStringList({"begin", "reset"}));
    EXPECT_EQ(target.fake.jtagCalls.last(), "end");
    // Equal counts and a depth of 0 together show that each opened bracket was closed again by the
    // end of the measurement.
    EXPECT_EQ(target.fake.jtagCalls.count("begin"), target.fake.jtagCalls.count("end"));
    EXPECT_EQ(target.fake.bulkDepth, 0);
}

// Without a TAP reset script the adapter resets the TAP its own way, not pin by pin.
TEST_F(TaviskTargetTest, ATAPResetIsTheAdaptersOwn)
{
    target.engine().ARMD_resetTAP = [](ARMDRecord *r) { adapterOf(r).jtagCalls << "reset"; };
    // The two clocking callbacks are logged only so that a reset done by clocking would show up as
    // extra entries and fail the comparison.
    target.engine().ARMD_cycleTCK = [](ARMDRecord *r, unsigned) { adapterOf(r).jtagCalls << "cycle"; };
    target.engine().ARMD_clockTCK = [](ARMDRecord *r) { adapterOf(r).jtagCalls << "clock"; };
    target.performTAPReset();
    EXPECT_EQ(target.fake.jtagCalls, QStringList({"reset"}));
}

TEST_F(TaviskTargetTest, SWOCaptureAgreesSpeedAndBufferWithTheProbeAndShowsWhatItGranted)
{
    // Built directly on the target's record, without connect, so the SWO calls are the only
    // traffic that the fake counts.
    TaviskARMv7MDebugInterface layer(&target, &target.engine());
    layer.setTraceConfiguration(ARMDebugInterface::SWO, 0, 0);
    layer.startSWOCapture(72000000, 2000000);
    EXPECT_TRUE(host.messages.contains("SWO tracing not supported"));
    EXPECT_FALSE(layer.swoCaptureIsActive());

    target.installSWOProbe();
    setValue(TaviskARMTargetInterface::TraceBufferSize, "4096");
    // Differs from the asked 2000000 so that the two can be told apart in the prescaler, which is
    // the divisor less one: 72000000 / 2250000 = 32 gives 31, while the asked speed would give 35.
    target.fake.grantedBaud = 2250000;
    target.fake.grantedBufferSize = 2048;
    layer.startSWOCapture(72000000, 2000000);
    EXPECT_EQ(target.fake.askedBaud, 2000000u);
    EXPECT_EQ(target.fake.askedBufferSize, 4096u);
    EXPECT_EQ(target.propertyValueAt(TaviskARMTargetInterface::CurrentSwoSpeed)->propertyValue(), "2250000");
    EXPECT_EQ(target.propertyValueAt(TaviskARMTargetInterface::CurrentTraceBufferSize)->propertyValue(), "2048");
    // The TPIU runs NRZ at the granted speed, its formatter bypassed.
    EXPECT_EQ(target.fake.writtenWords, (std::map<uint32_t, uint32_t>{{0xE0040010, 31}, {0xE00400F0, 2}, {0xE0040304, 0x100}}));
    EXPECT_TRUE(layer.swoCaptureIsActive());
    EXPECT_EQ(target.fake.swoStarts, 1);

    // A running capture is only started again; the end of a stop's capture and of the monitor
    // are the probe's own commands.
    layer.startSWOCapture(72000000, 2000000);
    // The count stays at 1, so the speed and buffer agreed on the first start are kept for the
    // second.
    EXPECT_EQ(target.fake.swoConfigures, 1);
    EXPECT_EQ(target.fake.swoStarts, 2);
    layer.stopTraceCapture();
    EXPECT_EQ(target.fake.swoFlushes, 1);
    layer.stopDebugMonitor();
    EXPECT_EQ(target.fake.swoStops, 1);
    EXPECT_FALSE(layer.swoCaptureIsActive());
}

TEST_F(TaviskTargetTest, ACortexARSystemBusReadGivesUpAfterTheTargetsMemoryAccessTimeout)
{
    set("arm_core_type", "Cortex-A9");
    target.setProject(project, debug);
    // A memory access port that takes its time and never moves a word.
    target.engine().ARMD_apReadWords = [](ARMDRecord *r, uint32_t, unsigned, uint32_t *) {
        // The pause makes the first read outlast the time-out of 0 ms, and the result of 0 tells
        // the layer that no word was moved.
        ++adapterOf(r).stalledReads;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return 0;
    };
    TaviskARMv7ARDebugInterface layer(&target, &target.engine());
    layer.ahbAccessPort = 0;
    // The range takes in 0x20000000, so the read below goes through the access port callback.
    layer.setSystemBusRange(4, 0, 0xFFFFFFFF);
    setValue(TaviskARMTargetInterface::MemoryAccessTimeout, "0");
    uint32_t words[2] = {};
    try {
        layer.readWords(0x20000000, 2, words);
        FAIL() << "a stalled read was taken as done";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "Read 2 words from address 0x20000000 timed out");
    }
    // Exactly one: the port is tried once even with no time allowed, and the time-out is checked
    // before a second try.
    EXPECT_EQ(target.fake.stalledReads, 1) << "the read waited past the target's time-out of 0 ms";
}

TEST_F(TaviskTargetTest, ReturnedClockThatNeverFollowsFailsTheTest)
{
    target.fake.rtck = 1; // stuck high: the wait for low runs out
    // A clock that does not follow ends in a false result, not in an exception or an endless wait.
    EXPECT_FALSE(target.testRTCK(5));
}

} // namespace
