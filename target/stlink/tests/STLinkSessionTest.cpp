// A debug session through the ST-LINK target over the driver library's test build and the
// emulated probe: connect under reset, identity and probe facts, halt, registers, a breakpoint
// stop that agrees with the simulator alone, step, memory of every width, a target call, probe
// listing, a probe that goes away mid-session, and a driver library or function that is missing.
#include "ProbeSessionSteps.h"
#include "STLinkTestBench.h"

#include "EmulatedReferenceStop.h"
#include "EmulatedTestProgram.h"

#include "debugger/breakpoints/ARMBreakpoint.h"

#include <QRegularExpression>

namespace {

using EmulatedTestProgram::symbol;

class STLinkSessionTest : public STLinkTestBench
{
protected:
    void SetUp() override
    {
        STLinkTestBench::SetUp();
        built = TargetProgram::build(EmulatedTestProgram::loop(), "-O1", TargetProgram::an385);
        ASSERT_FALSE(built.image.empty());
    }
    void TearDown() override
    {
        TargetProgram::remove(built);
        STLinkTestBench::TearDown();
    }
    uint32_t reg(int n) { return target.armRegisters()->registerValue(n); }

    TargetProgram::Built built;
};

TEST_F(STLinkSessionTest, DebugsAProgramAsTheSimulatorRunsIt)
{
    set("arm_target_connect_with_reset", "Yes");
    connectTarget();
    ASSERT_TRUE(target.connected());
    EXPECT_EQ(target.deviceIdentity(), 0x413u);
    EXPECT_EQ(target.deviceType(), "STM32F405/F415/F407/F417");
    EXPECT_EQ(target.firmwareVersionText(), "V2.J42.M0");
    EXPECT_EQ(target.voltageText(), "3.300000 V");
    EXPECT_EQ(target.currentSpeed(), 4000u);
    EXPECT_EQ(target.loaderRamStart(), 0x20000000u);
    for (const char *line : {"log: ST-Link/V2 device detected", "log: Firmware Version V2.J42.M0",
                             "log: Using SWD at 4000 kHz", "log: Device ID: 0x413", "log: NUCLEO-EMULATED"})
        EXPECT_TRUE(logged().contains(line)) << line << "\n" << logged().toStdString();
    EXPECT_TRUE(logged().contains(QRegularExpression("log: Cortex-M3 r\\d+p\\d+"))) << logged().toStdString();

    // Download into RAM-like code memory, reset and stop at the reset vector.
    target.writeBytes(uint64_t(0), uint32_t(built.image.size()), built.image.data());
    target.resetTarget(true, false);
    ASSERT_TRUE(target.isStopped());
    EXPECT_EQ(reg(15), coreWord(4) & ~1u);

    // A breakpoint at mix stops where the simulator alone stops, registers and all.
    const uint32_t mix = symbol(built, "mix") & ~1u;
    ARMBreakpoint *atMix = target.setBreakpoint(mix, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, true);
    EXPECT_EQ(target.setBreakpoint(mix, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, true), atMix);
    ASSERT_TRUE(runUntilStopped());
    EXPECT_EQ(stopRegisters(target), EmulatedTestProgram::referenceStop(built, mix));
    EXPECT_EQ(target.hitBreakpoints(), std::vector<ARMBreakpoint *>({atMix}));
    EXPECT_EQ(target.stopReason(), 0);
    // The first delete only drops a use; the comparator stays until the second.
    target.deleteBreakpoint(atMix);
    EXPECT_EQ(coreWord(0xE0002008) & 1, 1u);
    target.deleteBreakpoint(atMix);
    EXPECT_EQ(coreWord(0xE0002008) & 1, 0u);

    // A step moves on from the breakpoint's place.
    target.stepInstruction();
    EXPECT_TRUE(target.isStopped());
    EXPECT_GT(reg(15), mix);

    // Memory of every width agrees with the core's own view.
    const uint32_t ram = 0x20008000;
    const uint8_t bytes[7] = {1, 2, 3, 4, 5, 6, 7};
    target.writeBytes(uint64_t(ram + 1), 7, bytes);
    uint8_t back[7] = {};
    ASSERT_TRUE(target.readBytes(uint64_t(ram + 1), 7, back));
    EXPECT_EQ(std::vector<uint8_t>(back, back + 7), std::vector<uint8_t>(bytes, bytes + 7));
    target.writeHalfWord(ram + 8, 0xBEEF);
    target.writeByte(ram + 10, 0x5A);
    target.writeWord(ram + 12, 0x12345678);
    EXPECT_EQ(coreWord(ram + 8), 0x005ABEEFu);
    uint16_t halves[2] = {};
    ASSERT_TRUE(target.readHalfWords(ram + 8, 2, halves));
    EXPECT_EQ(halves[0], 0xBEEF);
    uint32_t words[2] = {};
    ASSERT_TRUE(target.readWords(ram + 8, 2, words));
    EXPECT_EQ(words[1], 0x12345678u);
    EXPECT_EQ(target.readWord(symbol(built, "watched")), coreWord(symbol(built, "watched")));

    // A target call runs mix and comes back with its result, the registers put back.
    const uint32_t pcBefore = reg(15);
    const uint32_t result = target.executeFunction(symbol(built, "mix") | 1, 3, 4, 0, 0, 0x20001000,
                                                   symbol(built, "main") | 1, 2000, nullptr, nullptr, "mix");
    EXPECT_EQ(result, (3u * 33u) ^ (4u + 7u));
    EXPECT_EQ(reg(15), pcBefore);

    // The cycle counter counts a run.
    target.enableCycleCount(true, true);
    EXPECT_TRUE(target.cycleCountEnabled());
    target.stepInstruction();
    EXPECT_GT(target.cycleCount(), 0u);

    // Run, then stop on request; disconnect leaves no comparator on.
    target.setBreakpoint(mix, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, true);
    runFreeThenStop(target, board.core());
    target.setBreakpoint(mix, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, true);
    target.disconnect();
    EXPECT_FALSE(target.connected());
    for (uint32_t comparator = 0; comparator < 6; ++comparator)
        EXPECT_EQ(coreWord(0xE0002008 + 4 * comparator) & 1, 0u) << comparator;
}

TEST_F(STLinkSessionTest, ScriptFunctionsResetAndStopAndWaitForAHalt)
{
    connectTarget();
    target.writeBytes(uint64_t(0), uint32_t(built.image.size()), built.image.data());
    // The host answers the call's id and argument itself, so the call record is never read.
    alignas(16) static char record[64];
    const auto &call = *reinterpret_cast<const TargetScriptCall *>(record);
    auto callScript = [&](int id, uint64_t argument) {
        host.scriptCall = id;
        host.scriptArgument = argument;
        target.callScriptFunction(nullptr, &host, call, nullptr);
    };
    // resetAndStop: halted at the reset vector, the STM32F4's debug and watchdog freeze bits set.
    board.core().memory().writeWord(0xE0042004, 0);
    callScript(50, 0);
    EXPECT_TRUE(target.isStopped());
    EXPECT_EQ(target.armRegisters()->registerValue(15), coreWord(4) & ~1u);
    EXPECT_EQ(coreWord(0xE0042004), 7u);
    EXPECT_EQ(coreWord(0xE0042008), 0x1800u);
    // waitForDebugState: a halted core passes at once, a running one times out.
    EXPECT_NO_THROW(callScript(51, 100));
    target.go();
    try {
        callScript(51, 20);
        ADD_FAILURE() << "a running core counted as stopped";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "cannot stop CPU");
    }
    target.stop();
}

TEST_F(STLinkSessionTest, ListsProbesAndOpensTheOneTheConnectionNames)
{
    EmulatedBoard second{EmulatedCortexM::model("cortex-m3"), EmulatedBoard::Wiring()};
    EmulatedStLink::Settings settings;
    settings.serial = "0671FF000000000000000002";
    settings.productId = 0x374E;
    settings.mainVersion = 3;
    settings.jtagVersion = 7;
    EmulatedStLink other{second, settings};
    second.core().memory().addRegion(0xE0042000, 0x1000);
    second.core().memory().writeWord(0xE0042000, identity);
    usb.attach(other);
    EXPECT_EQ(target.connections(), QStringList({"0671FF000000000000000001", "0671FF000000000000000002"}));

    ASSERT_NO_THROW(target.connect("0671FF000000000000000002", false)) << logged().toStdString();
    EXPECT_EQ(target.firmwareVersionText(), "V3.J7.M0");
    EXPECT_GT(other.commands(), 0u);
    EXPECT_EQ(target.connections(), QStringList());
    target.disconnect();
    // A serial that no probe has opens the first one, with no message.
    other.resetCounters();
    ASSERT_NO_THROW(target.connect("no such probe", false));
    EXPECT_EQ(target.firmwareVersionText(), "V2.J42.M0");
    usb.detach(other);
}

TEST_F(STLinkSessionTest, BestPossibleSpeedOverJTAGWithoutAFrequencyListPassesZero)
{
    // A V2 probe lists no JTAG frequencies: 0 goes to the kit and is what is reported.
    set("arm_target_interface_type", "JTAG");
    connectTarget();
    EXPECT_TRUE(logged().contains("log: Using JTAG at 0 kHz")) << logged().toStdString();
    EXPECT_EQ(target.currentSpeed(), 0u);
    EXPECT_EQ(target.readWord(0xE0042000) & 0xFFF, identity);
}

TEST_F(STLinkSessionTest, AProbeThatGoesAwayEndsTheSessionAndLaterOperationsFailClearly)
{
    connectTarget();
    target.stop();
    probe.setPlugged(false);
    try {
        target.readWord(0x20000000);
        FAIL() << "a read through a lost probe succeeded";
    } catch (const HException &e) {
        const std::string detail = ":DEV_USB_COMM_ERR";
        ASSERT_GT(e.message.size(), detail.size()) << e.message;
        EXPECT_EQ(e.message.substr(e.message.size() - detail.size()), detail) << e.message;
    }
    EXPECT_FALSE(target.connected());
    EXPECT_TRUE(logged().contains("logError: The ST-Link probe is no longer attached")) << logged().toStdString();
    try {
        target.go();
        FAIL() << "a run without a probe succeeded";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "The ST-Link target is not connected");
    }
    // Plugged in again, the next connect starts a new session.
    probe.setPlugged(true);
    connectTarget();
    EXPECT_EQ(target.readWord(0xE0042000) & 0xFFF, identity);
}

// A write the core's bus refuses is a failure, not a quiet success a download would trust.
TEST_F(STLinkSessionTest, AWriteTheBusRefusesFails)
{
    connectTarget();
    target.stop();
    const uint8_t bytes[4] = {1, 2, 3, 4};
    try {
        target.writeBytes(uint64_t(0x60000000), 4, bytes);
        FAIL() << "a refused write succeeded";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "Cannot write target memory at 0x60000000");
    }
    EXPECT_TRUE(target.connected());
}

TEST_F(STLinkSessionTest, AMissingDriverLibraryOrFunctionIsNamedAndNothingIsTouched)
{
    const struct {
        QString directory;
        const char *named;
    } cases[] = {{directory.path() + "/nowhere", "/nowhere/libSTLinkUSBDriver.so"},
                 {QTx::applicationDirPath() + "/stlink-partial", "STLinkDriver_SendRequest"}};
    for (const auto &c : cases) {
        target.setDriverDirectory(c.directory);
        try {
            target.connect(QString(), false);
            ADD_FAILURE() << "connected without a whole driver library";
        } catch (const HException &e) {
            EXPECT_EQ(e.message, "Failed to LoadStlinkLibrary:STLINKIF_DLL_ERR");
            // Which library or function it was goes to the log.
            EXPECT_TRUE(logged().contains(QRegularExpression(QString("logError: .*") + c.named)))
                << logged().toStdString();
        }
        EXPECT_FALSE(target.connected());
        EXPECT_EQ(probe.commands(), 0u);
        EXPECT_TRUE(target.connections().isEmpty());
    }
}

TEST_F(STLinkSessionTest, ADeviceWithoutAnIdentityOrADataBaseFailsTheConnect)
{
    writeDataBase(true);
    const QString missingLoader = STM32DeviceSupport::defaultLoaderPath(installation, identity);
    try {
        target.connect(QString(), false);
        ADD_FAILURE() << "connected without the default flash loader";
    } catch (const HException &e) {
        EXPECT_EQ(QString::fromStdString(e.message), "Failed to open default flash loader :" + missingLoader);
    }
    target.disconnect();
    QFile::remove(STM32DeviceSupport::dataBasePath(installation, identity));
    try {
        target.connect(QString(), false);
        ADD_FAILURE() << "connected without a data base";
    } catch (const HException &e) {
        EXPECT_EQ(QString::fromStdString(e.message),
                  "Failed to open data base :" + STM32DeviceSupport::dataBasePath(installation, identity));
    }
    target.disconnect();
    board.core().memory().writeWord(0xE0042000, 0);
    try {
        target.connect(QString(), false);
        ADD_FAILURE() << "connected to a device of identity 0";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "Failed to identify device:");
    }
}

TEST_F(STLinkSessionTest, CatchesVectorsAndReportsWhyTheCoreStopped)
{
    connectTarget();
    target.writeBytes(uint64_t(0), uint32_t(built.image.size()), built.image.data());
    target.resetTarget(true, false);
    // The catch bits come from the mask (those the emulated core implements); the trace enable stays.
    target.setVectorCatchMask(0xFFFFFFFF);
    EXPECT_EQ(coreWord(0xE000EDFC) & 0x010FFFFF, 0x01000FF1u & 0x010F07F1u);
    target.setVectorCatchMask(1);
    EXPECT_EQ(target.vectorCatchMask(), 1u);
    EXPECT_EQ(coreWord(0xE000EDFC) & 0xFFF, 1u);
    // A system reset is caught at the reset vector.
    target.writeWord(0xE000ED0C, 0x05FA0004);
    EXPECT_TRUE(target.isStopped());
    EXPECT_EQ(target.stopReason(), 2);
    EXPECT_EQ(coreWord(0xE000ED30) & 8, 0u);
    // A breakpoint stop is reason 0 and clears its bit.
    target.setVectorCatchMask(0);
    const uint32_t mix = symbol(built, "mix") & ~1u;
    target.setBreakpoint(mix, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, true);
    ASSERT_TRUE(runUntilStopped());
    EXPECT_EQ(target.stopReason(), 0);
    EXPECT_EQ(coreWord(0xE000ED30) & 2, 0u);
}

// A Cortex-M4 with its single-precision unit.
class STLinkFloatingPointTest : public STLinkTestBench
{
protected:
    STLinkFloatingPointTest() : STLinkTestBench("cortex-m4f") {}
};

TEST_F(STLinkFloatingPointTest, ReadsAndWritesTheFloatingPointRegistersAsCoprocessors10And11)
{
    set("arm_core_type", "Cortex-M4");
    set("arm_architecture", "v7EM");
    target.setProject(project, debug);
    connectTarget();
    target.stop();
    // An encoding that names no register answers without a command to the probe.
    uint32_t value = 0;
    const uint64_t before = probe.commands();
    ASSERT_TRUE(target.readCoprocessorRegister(10, 3, 0, 0, 0, value));
    EXPECT_EQ(probe.commands(), before);
    // S3 is CRn 1 with opc2 bit 2 set; FPSCR is opc1 7, CRn 1.
    ASSERT_TRUE(target.writeCoprocessorRegister(10, 0, 4, 1, 0, 0x40490FDB));
    ASSERT_TRUE(target.writeCoprocessorRegister(10, 0, 0, 1, 0, 0x3F800000));
    ASSERT_TRUE(target.writeCoprocessorRegister(10, 7, 0, 1, 0, 0x03000000));
    ASSERT_TRUE(target.readCoprocessorRegister(10, 0, 4, 1, 0, value));
    EXPECT_EQ(value, 0x40490FDBu);
    ASSERT_TRUE(target.readCoprocessorRegister(10, 7, 0, 1, 0, value));
    EXPECT_EQ(value & 0x03000000, 0x03000000u);
    uint64_t pair = 0;
    ASSERT_TRUE(target.readCoprocessorRegister64(11, 0, 1, pair));
    EXPECT_EQ(pair, 0x40490FDB3F800000ull);
    ASSERT_TRUE(target.writeCoprocessorRegister64(11, 0, 2, 0x1122334455667788ull));
    ASSERT_TRUE(target.readCoprocessorRegister(10, 0, 0, 2, 0, value));
    EXPECT_EQ(value, 0x55667788u);
    // Other coprocessors are not handled here.
    EXPECT_FALSE(target.readCoprocessorRegister(15, 0, 0, 0, 0, value));
    EXPECT_FALSE(target.readCoprocessorRegister64(10, 0, 0, pair));
}

// A Cortex-M33 with the Security Extension and secure debug allowed.
class STLinkSecureTest : public STLinkTestBench
{
protected:
    STLinkSecureTest() : STLinkTestBench("cortex-m33") {}
    void SetUp() override
    {
        STLinkTestBench::SetUp();
        // An STM32L5: its DBGMCU block and identity where Cortex-M33 parts keep them.
        board.core().memory().addRegion(0xE0044000, 0x1000);
        board.core().memory().writeWord(0xE0044000, 0x10006472);
        QFile::rename(STM32DeviceSupport::dataBasePath(installation, identity),
                      STM32DeviceSupport::dataBasePath(installation, 0x472));
        set("arm_target_device_name", "STM32L552ZE");
    }
};

TEST_F(STLinkSecureTest, ReachesTheSecureBankOfSystemControlThroughDSCSR)
{
    set("arm_core_type", "Cortex-M33");
    set("arm_architecture", "v8M_Mainline");
    target.setProject(project, debug);
    connectTarget();
    EXPECT_TRUE(target.secureDebugAvailable());
    EXPECT_EQ(target.deviceIdentity(), 0x472u);
    EXPECT_EQ(target.dbgmcuAddress(), 0xE0044000u);
    EXPECT_TRUE(logged().contains(QRegularExpression("log: Cortex-M33 r\\d+p\\d+"))) << logged().toStdString();
    target.stop();
    // The emulated core leaves DSCSR's current-domain bit clear: the halt reads as non-secure.
    EXPECT_EQ(coreWord(0xE000EE08) & (1u << 16), 0u);
    EXPECT_EQ(target.securityStateText(), "Non-Secure State");
    EXPECT_EQ(target.stopStatusText(), "Non-Secure State");
    // A write to the non-secure alias selects the bank around it: DSCSR, the write, DSCSR again.
    uint64_t before = probe.commands();
    target.writeWord(0xE002ED08, 0x20000400);
    EXPECT_EQ(probe.commands() - before, 3u);
    before = probe.commands();
    EXPECT_EQ(target.readWord(0xE0001004), coreWord(0xE0001004));
    EXPECT_EQ(probe.commands() - before, 1u);
    // Ordinary memory (this core's RAM) goes without selection.
    before = probe.commands();
    target.writeWord(0x38000100, 5);
    EXPECT_EQ(probe.commands() - before, 1u);
    EXPECT_EQ(coreWord(0x38000100), 5u);
}

} // namespace
