#include "HardwareTargetTestDoubles.h"

#include "base/core/HException.h"
#include "target/jtag/JTAGDeviceIdentification.h"
#include "target/trace/CoreSightDebugInterface.h"

#include <algorithm>

namespace {

class HardwareTargetTest : public HardwareTargetFixture
{
};

// A memory interface that stands for a flash loader's.
class SessionFreeMemory : public TargetMemoryInterface
{
public:
    SessionFreeMemory() : TargetMemoryInterface(0, 4, true) {}
    void pokeBytes(uint64_t, uint32_t, const unsigned char *) override {}
    bool peekBytes(uint64_t, uint32_t, unsigned char *) override { return true; }
    MemorySegmentList &memorySegments() override { return segments; }
    MemorySegmentList segments;
};

TEST_F(HardwareTargetTest, DebugInterfaceKindComesFromTheProjectOrTheCore)
{
    struct Case {
        const char *kindText;
        const char *core;
        bool cortexMOnly;
        int kind;
    };
    const Case cases[] = {
        {"Default", "Cortex-M4", false, ARMHardwareTargetInterface::ADIv5},
        {"Default", "ARM926EJ-S", false, ARMHardwareTargetInterface::ARM9TDI},
        {"Default", "ARM7TDMI", false, ARMHardwareTargetInterface::ARM7TDI},
        {"Default", "ARM1176JZF-S", false, ARMHardwareTargetInterface::ARM11},
        {"Default", "XScale", false, ARMHardwareTargetInterface::ARM7TDI},
        {"Default", "XScale", true, ARMHardwareTargetInterface::ADIv5},
        {"Feroceon", "Cortex-M4", false, ARMHardwareTargetInterface::Feroceon},
        {"ADIv6", "ARM7TDMI", false, ARMHardwareTargetInterface::ADIv6},
    };
    for (const Case &c : cases) {
        TestHardwareTarget probe(&host, c.cortexMOnly);
        probe.setProjectSystem(system.get());
        set("arm_target_debug_interface_type", c.kindText);
        set("arm_core_type", c.core);
        probe.setProject(project, debug);
        EXPECT_EQ(probe.debugInterfaceType(), c.kind) << c.kindText << " " << c.core;
    }
}

TEST_F(HardwareTargetTest, ExceptionModelFollowsKindAndCore)
{
    struct Case {
        const char *kindText;
        const char *core;
        int model;
    };
    const Case cases[] = {
        {"ARM9TDI", "ARM926EJ-S", 0}, {"ARM11", "ARM1176JZF-S", 0}, {"ADIv5", "Cortex-M0", 1},
        {"ADIv5", "Cortex-M4", 2},    {"ADIv5", "Cortex-R4", 0},    {"ADIv5", "Cortex-A9", 0},
        {"ADIv5", "Cortex-A53", 3},   {"ADIv5", "Cortex-R52", 3},   {"ARM7TDI", "ARM7TDMI", -1},
        {"ARM7DI", "ARM7TDMI", -1},   {"Feroceon", "ARM926EJ-S", -1}, {"ADIv6", "Cortex-M4", -1},
    };
    for (const Case &c : cases) {
        set("arm_target_debug_interface_type", c.kindText);
        set("arm_core_type", c.core);
        bind();
        EXPECT_EQ(target.exceptionModel(), c.model) << c.kindText << " " << c.core;
        EXPECT_EQ(target.vectorCatchKind(), c.model);
    }
}

TEST_F(HardwareTargetTest, NestedHaltsStopOnceAndResumeOnlyWhatWasRunning)
{
    RecordingDebugInterface &layer = connectWith();
    target.beginHalt();
    target.beginHalt();
    target.endHalt(0);
    EXPECT_EQ(layer.calls, QStringList({"stop"}));
    target.endHalt(0);
    EXPECT_EQ(layer.calls, QStringList({"stop", "run"}));

    // A core that was halted already stays halted.
    layer.calls.clear();
    layer.setHalted(true);
    target.beginHalt();
    target.endHalt(0);
    EXPECT_TRUE(layer.calls.isEmpty());

    // Flag 1 resumes it after all; an unmatched end resumes nothing.
    target.beginHalt();
    target.endHalt(1);
    EXPECT_EQ(layer.calls, QStringList({"run"}));
    target.endHalt(0);
    EXPECT_EQ(layer.calls, QStringList({"run"}));
    // ...and leaves the nesting alone: the next access still stops a running core.
    layer.calls.clear();
    layer.setHalted(false);
    target.beginHalt();
    EXPECT_EQ(layer.calls, QStringList({"stop"}));
    target.endHalt(0);
}

TEST_F(HardwareTargetTest, FailedStopLeavesNoNesting)
{
    RecordingDebugInterface &layer = connectWith();
    layer.failStop = true;
    EXPECT_THROW(target.beginHalt(), HException);
    layer.failStop = false;
    target.beginHalt();
    target.endHalt(0);
    EXPECT_EQ(layer.calls, QStringList({"stop", "stop", "run"}));
}

TEST_F(HardwareTargetTest, AccessesThatNeedNoStopLeaveTheCoreAlone)
{
    RecordingDebugInterface &layer = connectWith();
    layer.accessNeedsStop = false;
    target.beginHalt();
    target.endHalt(0);
    EXPECT_TRUE(layer.calls.isEmpty());
}

TEST_F(HardwareTargetTest, FunctionCallsRunToTheReturnAddressOnTheRegisterFile)
{
    RecordingDebugInterface &layer = connectWith();
    ARMRegisters *file = target.armRegisters();
    uint32_t result = 0, second = 0, r9 = 0x99;
    ASSERT_TRUE(target.callFunction(0x1001, 1, 2, 3, 4, 0x20002000, 0x3000, 100, result, &second, &r9));
    EXPECT_EQ(layer.calls, QStringList({"runTo 0x3001"}));
    EXPECT_EQ(file->registerValue(15), 0x1001u);
    EXPECT_TRUE(file->isThumbState());
    EXPECT_EQ(file->registerValue(14), 0x3001u);
    EXPECT_EQ(file->registerValue(13), 0x20002000u);
    EXPECT_EQ(file->registerValue(9), 0x99u);
    EXPECT_EQ(result, 1u); // r0 as the core left it
    EXPECT_EQ(second, 2u);

    layer.runToAnswer = false;
    EXPECT_FALSE(target.callFunction(0x1000, 0, 0, 0, 0, 0, 0x3000, 100, result, nullptr, nullptr));
}

TEST_F(HardwareTargetTest, AFunctionCalledInABankedModeGetsThatModesStackAndLinkRegister)
{
    set("arm_core_type", "ARM7TDMI");
    bind();
    connectWith();
    ARMRegisters *file = target.armRegisters();
    ASSERT_TRUE(file->isARProfile());
    file->setRegisterValue(16, ARMRegisters::SVC | 0xC0);
    file->setRegisterValue(13, 0x111);
    file->setRegisterValue(14, 0x222);
    uint32_t result = 0;
    ASSERT_TRUE(target.callFunction(0x1000, 1, 2, 3, 4, 0x20002000, 0x3000, 100, result, nullptr, nullptr));
    EXPECT_EQ(file->registerValue(25), 0x20002000u);
    EXPECT_EQ(file->registerValue(26), 0x3000u);
    EXPECT_EQ(file->registerValue(13), 0x111u);
    EXPECT_EQ(file->registerValue(14), 0x222u);
}

TEST_F(HardwareTargetTest, CoprocessorAccessFallsBackToTheScratchAddress)
{
    RecordingDebugInterface &layer = connectWith();
    uint32_t value = 0;
    // Without a scratch address nothing runs.
    EXPECT_FALSE(target.readCoprocessorRegister(15, 0, 0, 0, 0, value));
    EXPECT_TRUE(layer.calls.isEmpty());

    set("arm_target_coprocessor_execute_address", "0x20000000");
    bind();
    layer.setWord(0x20000000, 0xCAFEF00D);
    ARMRegisters *file = target.armRegisters();
    file->setRegisterValue(15, 0x400);
    file->setRegisterValue(0, 7);
    ASSERT_TRUE(target.writeCoprocessorRegister(15, 0, 1, 2, 3, 0x55));
    // MCR p15, 0, r0, c2, c3, 1 ran at the scratch word, which and whose registers came back.
    EXPECT_TRUE(layer.calls.contains("runTo 0x20000004"));
    EXPECT_EQ(layer.word(0x20000000), 0xCAFEF00Du);
    EXPECT_EQ(file->registerValue(15), 0x400u);
    EXPECT_EQ(file->registerValue(0), 7u);
}

TEST_F(HardwareTargetTest, PushedRegisterFilesStandInUntilPopped)
{
    connectWith();
    ARMRegisters *own = target.armRegisters();
    own->setRegisterValue(4, 44);
    target.pushRegisterFile();
    ARMRegisters *pushed = target.armRegisters();
    EXPECT_NE(pushed, own);
    EXPECT_EQ(pushed->registerValue(4), 44u);
    pushed->setRegisterValue(4, 1);
    target.popRegisterFile();
    target.popRegisterFile(); // an empty stack is left alone
    EXPECT_EQ(target.armRegisters(), own);
    EXPECT_EQ(own->registerValue(4), 44u);
}

TEST_F(HardwareTargetTest, AdapterDefaults)
{
    for (int kind = -1; kind <= 10; ++kind)
        EXPECT_EQ(target.acceptsDebugInterfaceKind(kind), kind == 2 || kind == 3 || (kind >= 5 && kind <= 8)) << kind;
    try {
        target.setMaximumJTAGFrequency(1000000);
        FAIL();
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "cannot set maximum JTAG frequency using this target interface");
    }
    bool swd = false;
    EXPECT_TRUE(target.preferSWD(swd));
    EXPECT_TRUE(swd);
    EXPECT_FALSE(target.isStopped());
    EXPECT_FALSE(target.connectionLost());
    EXPECT_EQ(target.debugInterface(), nullptr);
}

TEST_F(HardwareTargetTest, TAPResetRunsTheScriptOrWalksTheTAP)
{
    target.performTAPReset();
    EXPECT_EQ(target.adapterLog, QStringList({"test-logic-reset", "run-test-idle"}));

    set("target_TAP_reset_script", "Reset()");
    bind();
    target.adapterLog.clear();
    target.performTAPReset();
    EXPECT_TRUE(target.adapterLog.isEmpty());
    ASSERT_FALSE(host.scripts.empty());
    EXPECT_TRUE(host.scripts.back().startsWith("TAP Reset: ")) << "the script's errors are headed by its name";
    EXPECT_TRUE(host.scripts.back().endsWith("Reset()"));
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "group: Executing loader reset script"), 1);
}

TEST_F(HardwareTargetTest, LoadsGoThroughTheLoaderWhileOneIsSet)
{
    EXPECT_EQ(target.memoryInterface(), target.targetMemoryInterface());
    SessionFreeMemory loader;
    target.setLoaderMemoryInterface(&loader);
    EXPECT_EQ(target.memoryInterface(), &loader);
    EXPECT_EQ(target.debugMemoryInterface(), &loader);
    EXPECT_EQ(target.stldrMemoryInterface(), nullptr);
    target.setLoaderMemoryInterface(nullptr);
}

TEST_F(HardwareTargetTest, PreparingAResetMarksItAndResetsTheTAPWhenAsked)
{
    connectWith();
    target.prepareReset();
    EXPECT_TRUE(target.session()->resetPending);
    EXPECT_EQ(target.adapterLog, QStringList({"open"}));
    target.session()->tapResetWithReset = true;
    target.prepareReset();
    EXPECT_EQ(target.adapterLog, QStringList({"open", "test-logic-reset", "run-test-idle"}));
}

TEST_F(HardwareTargetTest, ChainDevicesOfTheARMKindsCanBeDebugged)
{
    TestHardwareTarget probe(&host, false);
    std::vector<int> supported;
    for (int type = JTAGDeviceAVR; type <= JTAGDeviceUnknown; ++type)
        if (probe.isDeviceTypeSupported(type))
            supported.push_back(type);
    EXPECT_EQ(supported, (std::vector<int>{JTAGDeviceARM7, JTAGDeviceARM9, JTAGDeviceARM11, JTAGDeviceADIv5,
                                           JTAGDeviceXScale, JTAGDeviceXScale2}));
}

TEST_F(HardwareTargetTest, DeviceNamePrefersTheStoredOne)
{
    set("arm_target_device_name", "STM32F407VG");
    bind();
    EXPECT_EQ(target.hardwareDeviceName(), "STM32F407VG");
    target.setDeviceName("LPC1768");
    EXPECT_EQ(target.hardwareDeviceName(), "LPC1768");
}

TEST_F(HardwareTargetTest, ConnectionIsReleasedByItsLastUser)
{
    connectWith();
    target.session()->useCount = 2;
    EXPECT_EQ(target.releaseConnection(), 1);
    EXPECT_TRUE(target.connected());
    EXPECT_EQ(target.releaseConnection(), 0);
    EXPECT_FALSE(target.connected());
    EXPECT_EQ(target.releaseConnection(), 0);
    EXPECT_EQ(target.adapterLog, QStringList({"open", "close"}));
}


TEST_F(HardwareTargetTest, DroppingAConnectedTargetEndsItsSession)
{
    auto probe = std::make_unique<TestHardwareTarget>(&host);
    probe->setProjectSystem(system.get());
    probe->setProject(project, debug);
    probe->nextDebugInterface = std::make_unique<RecordingDebugInterface>(probe.get());
    probe->connect(QString(), false);
    probe.reset(); // must not reach the probe's adapter, which is gone by now
    EXPECT_EQ(probe, nullptr);
}

} // namespace

namespace {

// A CoreSight layer whose walk found an ITM and a CTI.
class WalkedCoreSightLayer : public FakeLayer<CoreSightDebugInterface>
{
public:
    explicit WalkedCoreSightLayer(ARMHardwareTargetInterface *owner) : FakeLayer(owner)
    {
        itmBase = 0xE0000000;
        ctiBase = 0xE0042000;
    }
    uint32_t readROMTableBase() override { return 0; }
};

TEST_F(HardwareTargetTest, ComponentRegistersAreReachedByPartNumber)
{
    RecordingLayer<WalkedCoreSightLayer> &layer = connectWith<WalkedCoreSightLayer>();
    layer.setWord(0xE000000C, 0x1234);
    uint32_t value = 0;
    ASSERT_TRUE(target.readComponentRegister(0x913 << 16 | 3, value));
    EXPECT_EQ(value, 0x1234u);
    ASSERT_TRUE(target.writeComponentRegister(0x906 << 16 | 2, 0x77));
    EXPECT_EQ(layer.word(0xE0042008), 0x77u);
}

TEST_F(HardwareTargetTest, ComponentRegistersWithoutCoreSight)
{
    RecordingDebugInterface &layer = connectWith();
    layer.etb[ARMETBInterface::RAMDepth] = 0x800;
    uint32_t value = 0;
    ASSERT_TRUE(target.readComponentRegister(0x907 << 16 | ARMETBInterface::RAMDepth, value));
    EXPECT_EQ(value, 0x800u);
    ASSERT_TRUE(target.writeComponentRegister(0x907 << 16 | ARMETBInterface::Control, 1));
    EXPECT_EQ(layer.etb[ARMETBInterface::Control], 1u);
    // Neither an ARM7/ARM9 nor an ARM11 layer: no debug registers to reach.
    EXPECT_FALSE(target.readComponentRegister(0x123 << 16, value));
    EXPECT_FALSE(target.writeComponentRegister(0x123 << 16, 0));
}

// A layer with a cycle counter, a core in its secure state and a connection whose loss it tells.
class CountingLayer : public FakeDebugInterface
{
public:
    using FakeDebugInterface::FakeDebugInterface;
    void enableCycleCount(bool enable, bool reset) override { counter << QString("%1 %2").arg(enable).arg(reset); }
    QString securityStateText() override { return "Secure"; }
    bool coreIdentified() override { return true; }
    QStringList counter;
};

// The framework's own questions and commands reach the debug interface: the IDE's cycle counter,
// its status text after a stop, its polling for a lost connection and the chained breakpoints.
TEST_F(HardwareTargetTest, TheFrameworksQuestionsAreTheDebugInterfaces)
{
    ARMTargetInterface &framework = target;
    EXPECT_EQ(framework.stopStatusText(), QString()) << "not connected";
    EXPECT_FALSE(framework.needsDisconnectionPolling());
    RecordingLayer<CountingLayer> &layer = connectWith<CountingLayer>();
    framework.setCycleCounter(true, true);
    framework.setCycleCounter(false, false);
    EXPECT_EQ(layer.counter, QStringList({"1 1", "0 0"}));
    EXPECT_EQ(framework.stopStatusText(), "Secure");
    EXPECT_TRUE(framework.needsDisconnectionPolling());
    EXPECT_FALSE(framework.supportsChains()) << "no EmbeddedICE";
}

TEST_F(HardwareTargetTest, TheCapabilityWordCarriesWhatTheDebugInterfaceAdds)
{
    const unsigned own = target.interfaceKind();
    EXPECT_FALSE(own & 0x600) << "no session, nothing added";
    RecordingDebugInterface &layer = connectWith();
    EXPECT_EQ(target.interfaceKind() & 0x600, 0u);
    layer.attachRunning = true;
    EXPECT_EQ(target.interfaceKind() & 0x600, 0x400u);
    target.disconnect();
    EXPECT_EQ(target.interfaceKind(), own);
}

} // namespace
