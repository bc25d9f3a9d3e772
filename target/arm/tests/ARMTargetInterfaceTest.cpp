#include "ARMTargetStubs.h"
#include "SparseImageTarget.h"

#include "target/scripts/tests/ScriptingHelper.h"

#include "target/core/tests/TargetProjectFixture.h"
#include "target/core/tests/TargetTestDoubles.h"
#include "target/arm/ARMTargetTraceInterface.h"

#include "base/core/HException.h"
#include "base/link/Endian.h"

#include <type_traits>

namespace {

// An ARM target over a sparse memory image.
class FakeARMTarget : public SparseImageTarget<ARMTargetStubs<ARMTargetInterface>>
{
public:
    FakeARMTarget(TargetInterfaceHelperFunctions *helper, unsigned kind)
        : SparseImageTarget(QString(), QString(), kind, "fake", helper)
    {
    }
    void connect(const QString &, bool) override { setConnected(true); }
    void disconnect() override { setConnected(false); }
};

class ARMTargetTest : public TargetProjectFixture
{
protected:
    void SetUp() override
    {
        TargetProjectFixture::SetUp();
        target.setProjectSystem(system.get());
    }
    void bindCore(const char *core)
    {
        set("arm_core_type", core);
        target.setProject(project, debug);
    }
    void setFaults(uint32_t hfsr, uint32_t cfsr, uint32_t sfsr = 0)
    {
        target.pokeUint32(0xE000ED2C, hfsr);
        target.pokeUint32(0xE000ED28, cfsr);
        target.pokeUint32(0xE000EDE4, sfsr);
        target.pokeUint32(0xE000ED34, 0x20001234);
        target.pokeUint32(0xE000EDE8, 0x10000040);
    }

    RecordingHelper helper;
    FakeARMTarget target{&helper, 0x53F};
};

} // namespace

TEST(ARMTargetInterface, CapabilitiesComeFromTheFlagWord)
{
    RecordingHelper helper;
    FakeARMTarget probe(&helper, 0xA97F);
    FakeARMTarget gdb(&helper, 0x53F);
    EXPECT_TRUE(probe.canEraseAll());
    EXPECT_TRUE(probe.canErase());
    EXPECT_TRUE(probe.canLock());
    EXPECT_FALSE(probe.canLockAll());
    EXPECT_TRUE(probe.canVerify());
    EXPECT_FALSE(gdb.canEraseAll());
    EXPECT_TRUE(gdb.canErase());
    gdb.setInterfaceKindBits(1u << 17, true);
    EXPECT_FALSE(gdb.canVerify());
    EXPECT_FALSE(gdb.eraseSupported());
    EXPECT_EQ(gdb.TargetMemoryInterface::wordSizeInBytes(), 4);
}

TEST(ARMTargetInterface, TheRTTServiceIsAFaceOfTheTargetItself)
{
    static_assert(std::is_base_of_v<TargetRTTImplementation, ARMTargetInterface>);
    RecordingHelper helper;
    FakeARMTarget target(&helper, 0xA97F);
    EXPECT_EQ(target.rttInterface(), static_cast<TargetRTTImplementation *>(&target));
}

TEST(ARMTargetInterface, DefaultVectorCatchMasksAndProfilesByArchitecture)
{
    struct Case {
        unsigned architecture;
        uint32_t mask;
        bool armProfile;
    };
    const Case cases[] = {{v6M, 0x400, false},         {v7M, 0x7F0, false},        {v7EM, 0x7F0, false},
                          {v7R, 0x1A, true},           {v7A, 0x1A, true},          {v8A, 0, true},
                          {v8R, 0x1A, true},           {v8M_Baseline, 0x400, false}, {v8M_Mainline, 0xFF0, false},
                          {v8_1M_Mainline, 0xFF0, false}, {unknownArchitecture, 0x1A, true}, {99, 0x1A, true}};
    for (const Case &c : cases) {
        EXPECT_EQ(ARMTargetInterface::defaultVectorCatchMask(c.architecture), c.mask) << c.architecture;
        EXPECT_EQ(ARMTargetInterface::isARMProfile(c.architecture), c.armProfile) << c.architecture;
    }
}

TEST(ARMTargetInterface, CommsBytesTravelAsLittleEndianWords)
{
    RecordingHelper helper;
    FakeARMTarget target(&helper, 0x53F);
    const unsigned char bytes[5] = {1, 2, 3, 4, 5};
    target.commsWriteBytes(5, bytes, 100, false);
    EXPECT_EQ(target.written, (std::vector<uint32_t>{0x04030201, 5}));
    target.toRead = {0x44332211, 0x66};
    unsigned char back[5] = {};
    target.commsReadBytes(5, back, 100);
    EXPECT_EQ(std::vector<unsigned char>(back, back + 5), (std::vector<unsigned char>{0x11, 0x22, 0x33, 0x44, 0x66}));
}

TEST(ARMTargetInterface, RunsEndTheirStoppedAccessOnceAndStopOnATimeout)
{
    RecordingHelper helper;
    FakeARMTarget target(&helper, 0x53F);
    EXPECT_TRUE(target.runFromAddress(0x1001, 100));
    EXPECT_EQ(target.calls, (std::vector<std::string>{"begin", "runUntilStop", "end"}));
    EXPECT_EQ(target.file.programCounter(), 0x1000u);

    target.calls.clear();
    target.runSucceeds = false;
    try {
        target.runToAddress(0x2000, 100);
        FAIL();
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "runToAddress timeout");
    }
    EXPECT_EQ(target.calls, (std::vector<std::string>{"begin", "runTo 8192", "stop", "end"}));
    EXPECT_EQ(target.stoppedDepth, 0);
    EXPECT_THROW(target.runFromToAddress(0x1000, 0x2000, 10), HException);
    EXPECT_EQ(target.stoppedDepth, 0);
}

TEST(ARMTargetInterface, AFunctionCallKeepsTheCurrentStackAndRestoresEveryRegisterAfterATimeout)
{
    RecordingHelper helper;
    FakeARMTarget target(&helper, 0x53F);
    target.file.setRegisterValue(0, 7);
    target.file.setRegisterValue(13, 0x20001000);
    target.file.setRegisterValue(14, 0x501);
    target.file.setRegisterValue(15, 0x400);
    EXPECT_EQ(target.executeFunction(0x800, 41, 0, 0, 0, 0xFFFFFFFF, 0, 100, nullptr, nullptr, nullptr), 42u);
    EXPECT_EQ(target.calls[1], "call sp=536875008 lr=1281");
    EXPECT_EQ(target.file.registerValue(0), 7u);
    EXPECT_EQ(target.file.registerValue(13), 0x20001000u);

    target.runSucceeds = false;
    try {
        target.executeFunction(0x800, 1, 0, 0, 0, 0xFFFFFFFF, 0, 100, nullptr, nullptr, "flash_init");
        FAIL();
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "execute function timed out flash_init");
    }
    EXPECT_EQ(target.file.registerValue(15), 0x400u);
    EXPECT_EQ(target.stoppedDepth, 0);
}

TEST(ARMTargetInterface, AnARProfileStopIsNamedByItsVector)
{
    RecordingHelper helper;
    FakeARMTarget target(&helper, 0x53F);
    const std::pair<uint32_t, uint32_t> cases[] = {{0, 1}, {4, 2}, {8, 4}, {12, 8}, {16, 16}, {20, 0}, {24, 64}, {28, 128}, {32, 0}};
    for (const auto &[offset, reason] : cases) {
        target.file.setRegisterValue(15, 0xFFFF0000 + offset);
        EXPECT_EQ(target.ARMTargetInterface::vectorCatchReason(0xFFFF0000), reason) << offset;
    }
}

TEST_F(ARMTargetTest, CortexMFaultsGiveTheirReasonAndText)
{
    bindCore("Cortex-M3");
    ASSERT_EQ(target.architecture(), v7M);
    EXPECT_FALSE(target.isARMProfile());
    setFaults(0x40000000, 0x00000082);
    EXPECT_EQ(target.cortexMVectorCatchReason(), 0x410u);
    EXPECT_EQ(target.exceptionDescription(), " HardFault FORCED DACCVIOL 0x20001234");
    setFaults(0, 0x00020000);
    EXPECT_EQ(target.cortexMVectorCatchReason(), 0x80u);
    EXPECT_EQ(target.exceptionDescription(), " UsageFault INVSTATE");
    setFaults(0, 0x00008200);
    target.pokeUint32(0xE000ED38, 0xABC);
    EXPECT_EQ(target.exceptionDescription(), " BusFault PRECISERR 0xabc");
}

TEST_F(ARMTargetTest, SecureFaultsOfAnArmv8MMainlineCore)
{
    set("arm_fpu_type", "FPv5-SP-D16");
    bindCore("Cortex-M33");
    ASSERT_EQ(target.architecture(), v8M_Mainline);
    EXPECT_EQ(target.fpuType(), "FPv5-SP-D16");
    EXPECT_TRUE(target.hasFPU());
    EXPECT_TRUE(target.fpuHasD16());
    EXPECT_TRUE(target.fpuSinglePrecisionOnly());
    EXPECT_FALSE(target.hasVectorExtension());
    set("arm_v81M_mve_type", "MVE");
    EXPECT_TRUE(target.hasVectorExtension());
    setFaults(0, 0, 0x48);
    EXPECT_EQ(target.exceptionDescription(), " SecureFault AUVIOL 0x10000040");
    EXPECT_EQ(target.cortexMVectorCatchReason() & 0x800, 0x800u);
    setFaults(0, 0, 6);
    EXPECT_EQ(target.exceptionDescription(), " SecureFault");
}

TEST_F(ARMTargetTest, BindingTakesTheByteOrderAndTheResetScript)
{
    set("arm_endian", "Big");
    set("target_reset_script", "");
    bindCore("Cortex-M3");
    EXPECT_EQ(target.isBigEndian(), 1);
    EXPECT_TRUE(target.reset(true));
    EXPECT_TRUE(helper.scripts.empty());
    set("arm_endian", "Little");
    set("target_reset_script", "reset()");
    target.setProject(project, debug);
    EXPECT_EQ(target.isBigEndian(), 0);
    EXPECT_TRUE(target.reset(false));
    EXPECT_EQ(helper.scripts.back(), "Reset: \nreset()");
}

TEST_F(ARMTargetTest, HardwareBreakpointsGoWhereMemoryIsNotPlainRAM)
{
    bindCore("Cortex-M3");
    target.memorySegments().add(0x0, 0xFFFF, 1, false, "FLASH");
    target.memorySegments().add(0x20000000, 0x2000FFFF, 0, false, "RAM");
    bool pending = true;
    EXPECT_TRUE(target.useHardwareBreakpoint(0x100, true, pending));
    EXPECT_FALSE(pending);
    EXPECT_FALSE(target.useHardwareBreakpoint(0x20000100, true, pending));
    EXPECT_TRUE(target.useHardwareBreakpoint(0x20000100, false, pending));
    EXPECT_TRUE(target.useHardwareBreakpoint(0x90000000, true, pending));
    EXPECT_TRUE(target.needsHardwareBreakpoint(0x100));
    EXPECT_FALSE(target.needsHardwareBreakpoint(0x20000000));
    EXPECT_FALSE(target.needsHardwareBreakpoint(0x90000000));
    target.invalidateCaches(false);
    EXPECT_EQ(target.memorySegments().count(), 0);
}

TEST_F(ARMTargetTest, TheARMScriptFunctionsReachRegistersCommsAndRuns)
{
    ScriptingHelper scripts(system.get());
    FakeARMTarget scripted(&scripts, 0x53F);
    scripts.setConnectedTarget(&scripted);
    EXPECT_EQ(scripts.run("TargetInterface.setRegister('PC', 0x100); TargetInterface.getRegister('r15')"), "256");
    EXPECT_EQ(scripts.run("TargetInterface.setRegister('nosuch', 1); TargetInterface.getRegister('nosuch')"),
              "undefined");
    scripted.toRead = {77};
    EXPECT_EQ(scripts.run("TargetInterface.commWriteWord(5); TargetInterface.commReadWord()"), "77");
    EXPECT_EQ(scripted.written, (std::vector<uint32_t>{5}));
    EXPECT_EQ(scripts.run("TargetInterface.executeFunction(0x200, 9, 100)"), "10");
    EXPECT_EQ(scripts.run("TargetInterface.implementation() + '/' + TargetInterface.type()"), "stub/stub target");
    scripted.runSucceeds = false;
    EXPECT_EQ(scripts.run("TargetInterface.runToAddress(0x300, 10)"), "error: runToAddress timeout");
    EXPECT_EQ(scripts.run("TargetInterface.pokeUint32(0x20000000, 3); TargetInterface.peekUint32(0x20000000)"), "3");
}

TEST_F(ARMTargetTest, TheTraceOptionsAreReadFromTheBoundProject)
{
    const size_t before = system->addedClasses.size();
    ARMTargetTraceInterface::registerProjectProperties(system.get());
    ASSERT_EQ(system->addedClasses.size(), before + 16);
    EXPECT_FALSE(system->addedClasses.back().listed);
    EXPECT_EQ(system->addedClasses.back().category, 8);

    const std::pair<const char *, const char *> rows[] = {
        {"arm_target_trace_interface_type", "SWO"}, {"arm_target_trace_SWO_speed", "6000000"},
        {"arm_target_trace_clock_speed", "72000000"}, {"arm_target_trace_port_size", "24-bit"},
        {"arm_target_etm_trace_id", "3"}, {"arm_target_etm_global_timestamping_enable", "Yes"},
        {"arm_target_itm_trace_id", "7"}, {"arm_target_itm_stimulus_port_enable", "0xFFFF0001"},
        {"arm_target_itm_stimulus_port_privilege", "0xF"}, {"arm_target_itm_stimulus_port_display", "-1"},
        {"arm_target_itm_timestamping_enable", "Global"}, {"arm_target_dwt_PC_sampling_enable", "1024"},
        {"arm_target_dwt_trace_exceptions", "Yes"}, {"arm_target_dwt_data_trace_PC", "No"},
        {"arm_target_mtb_ram_address", "0x20000000"}, {"arm_target_mtb_ram_size", "2048 bytes"}};
    for (const auto &[name, text] : rows)
        set(name, text);
    bindCore("Cortex-M3");
    ARMTargetTraceInterface trace(&target);
    EXPECT_EQ(trace.traceInterfaceType(), "SWO");
    EXPECT_EQ(trace.swoSpeed(), 6000000u);
    EXPECT_EQ(trace.traceClockSpeed(), 72000000u);
    EXPECT_EQ(trace.tracePortSize(), 24u);
    EXPECT_EQ(trace.etmTraceId(), 3u);
    EXPECT_TRUE(trace.etmGlobalTimestampingEnable());
    EXPECT_EQ(trace.itmTraceId(), 7u);
    EXPECT_EQ(trace.itmStimulusPortEnable(), 0xFFFF0001u);
    EXPECT_EQ(trace.itmStimulusPortPrivilege(), 0xFu);
    EXPECT_EQ(trace.itmStimulusPortDisplay(), -1);
    bool local = true;
    EXPECT_TRUE(trace.itmTimestampingEnable(local));
    EXPECT_FALSE(local);
    EXPECT_EQ(trace.dwtPCSamplingEnable(), 1024u);
    EXPECT_TRUE(trace.dwtTraceExceptions());
    EXPECT_FALSE(trace.dwtDataTracePC());
    EXPECT_EQ(trace.mtbRamAddress(), 0x20000000u);
    EXPECT_EQ(trace.mtbRamSize(), 2048u);

    // Texts the tables do not hold read as nothing.
    set("arm_target_trace_port_size", "3-bit");
    set("arm_target_mtb_ram_size", "1000 bytes");
    set("arm_target_dwt_PC_sampling_enable", "Disabled");
    set("arm_target_itm_timestamping_enable", "Disable");
    EXPECT_EQ(trace.tracePortSize(), 0u);
    EXPECT_EQ(trace.mtbRamSize(), 0u);
    EXPECT_EQ(trace.dwtPCSamplingEnable(), 0u);
    EXPECT_FALSE(trace.itmTimestampingEnable(local));
}

// Only "Local" asks for the local clock; "Disable" and "Disabled" turn time stamps off, and every
// other text the project holds (none, another spelling) stamps with the global clock.
TEST_F(ARMTargetTest, ITMTimestampsUseTheLocalClockOnlyWhenAskedFor)
{
    ARMTargetTraceInterface::registerProjectProperties(system.get());
    bindCore("Cortex-M3");
    ARMTargetTraceInterface trace(&target);
    const struct {
        const char *text;
        bool enabled, local;
    } cases[] = {{"Disable", false, false}, {"Disabled", false, false}, {"Local", true, true},
                 {"Global", true, false},   {"", true, false},          {"global", true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        set("arm_target_itm_timestamping_enable", QLatin1String(c.text));
        bool local = !c.local;
        EXPECT_EQ(trace.itmTimestampingEnable(local), c.enabled);
        if (c.enabled) {
            EXPECT_EQ(local, c.local);
        }
    }
}
