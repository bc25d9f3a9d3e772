// The maker's USB probe target over the emulated probes and board: a Cortex-M debug session end to
// end, probe listing and choice by serial, the read-only information an older firmware leaves out,
// adaptive clocking on a probe whose RTCK never answers, the older protocol's firmware checks, and
// a probe that goes away.
#include "ARMUSBBriselTargetInterface.h"

#include "BoundProbeFixture.h"
#include "EmulatedBriselLegacyProbe.h"
#include "EmulatedBriselProbe.h"
#include "EmulatedUsbHost.h"
#include "ProbeSessionSteps.h"

#include "base/core/HException.h"
#include "debugger/breakpoints/ARMBreakpoint.h"
#include "settings/PropertyClass.h"
#include "target/core/TargetInterfacePropertyValue.h"
#include "target/options/TracePropertyClasses.h"
#include "target/trace/ARMDebugInterface.h"

#include <gtest/gtest.h>

#include <list>

namespace {

constexpr uint32_t ram = 0x20000000;

EmulatedBriselProbe::Settings probeSettings(uint16_t productId, const std::string &serial)
{
    EmulatedBriselProbe::Settings settings;
    settings.productId = productId;
    settings.serial = serial;
    return settings;
}

// A probe whose commands all time out, once its link is made.
class DeafBriselProbe : public EmulatedBriselProbe
{
public:
    using EmulatedBriselProbe::EmulatedBriselProbe;

protected:
    bool receive(uint8_t, const unsigned char *, int) override { return false; }
};

class BriselTargetTest : public BoundProbeFixture
{
protected:
    BriselTargetTest() : BoundProbeFixture(EmulatedBoard::Wiring(), "SWD") {}
    void SetUp() override
    {
        BoundProbeFixture::SetUp();
        TargetInterface::registerJTAGChainProperties(system.get());
        TracePropertyClasses::registerProjectProperties(system.get());
        bindSessionTarget(target);
    }
    void TearDown() override
    {
        BoundProbeFixture::TearDown();
        target.closeAdapter();
    }
    EmulatedBriselProbe &attachProbe(const EmulatedBriselProbe::Settings &settings = {})
    {
        probes.emplace_back(board, settings);
        probes.back().setSwoSource([this] { return board.core().takeSwo(); });
        usb.attach(probes.back());
        return probes.back();
    }
    EmulatedBriselLegacyProbe &attachZentoc(uint16_t capabilities)
    {
        zentocs.emplace_back(board);
        zentocs.back().setFirmwareInfo(4, 2, capabilities);
        usb.attach(zentocs.back());
        return zentocs.back();
    }
    void setSpeed(int hz) { target.propertyValueAt(TaviskARMTargetInterface::Speed)->setPropertyValue(QString::number(hz)); }
    // Connects; a failure fails the test with its message and the target log.
    bool connects()
    {
        try {
            target.connect(QString(), true);
            return true;
        } catch (const HException &e) {
            ADD_FAILURE() << e.message << "\n" << host.messages.join("\n").toStdString();
            return false;
        }
    }
    std::string openFailure(const QString &serial)
    {
        try {
            target.openAdapter(serial);
        } catch (const HException &e) {
            return e.message;
        }
        return "opened";
    }

    EmulatedUsbHost usb;
    // The probes outlive the target, which lets its probe go when it is destroyed.
    std::list<EmulatedBriselProbe> probes;
    std::list<EmulatedBriselLegacyProbe> zentocs;
    ARMUSBBriselTargetInterface target{&host, false};
};

} // namespace

TEST_F(BriselTargetTest, DebugsACortexMEndToEndAndShowsWhatItLearned)
{
    EmulatedBriselProbe &probe = attachProbe(probeSettings(6, "BR000001"));
    ASSERT_TRUE(connects());
    EXPECT_TRUE(target.connected());
    EXPECT_EQ(target.connectedSerialNumberText(), "BR000001");
    EXPECT_EQ(target.modelInformationText(), "Brisel Blorva");
    EXPECT_EQ(target.interfaceInformationText(), "Brisel emulated probe");
    EXPECT_EQ(target.targetVoltageText(), "3.300 V");
    EXPECT_EQ(target.currentFrequencyText(), "6,000,000 Hz");
    EXPECT_EQ(probe.clockHz(), 6000000u);
    EXPECT_TRUE(target.deviceType().startsWith("Cortex-M3")) << target.deviceType().toStdString();
    const QStringList listed = listedNames();
    EXPECT_EQ(listed.mid(0, 6), QStringList({"connectedSerialNumber", "interfaceInformation", "modelInformation",
                                             "target_voltage", "current_frequency", "adaptiveClocking"}));
    EXPECT_TRUE(listed.contains("swoSpeed")) << "the probe captures SWO";
    EXPECT_EQ(target.reservedSizeLimitA(), 8192u);

    // Halt at reset, then a loop in RAM: breakpoints in it, a step, registers and memory.
    target.resetTarget(true, false);
    ASSERT_TRUE(target.isStopped());
    TargetMemoryInterface &memory = *target.memoryInterface();
    const uint16_t loop[] = {0x3001, 0xE7FD}; // adds r0, #1; b .-2
    memory.writeBytes(ram + 0x100, 4, reinterpret_cast<const uint8_t *>(loop));
    std::vector<uint8_t> back(4);
    ASSERT_TRUE(memory.readBytes(ram + 0x100, 4, back.data()));
    EXPECT_EQ(back, std::vector<uint8_t>({0x01, 0x30, 0xFD, 0xE7}));
    // 4 KiB goes out in a few commands: the probe answers the count done, so the transfer loop
    // does not go on word by word from the second.
    std::vector<uint8_t> block(4096);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = uint8_t(i * 7 + 1);
    const uint64_t before = probe.commands();
    memory.writeBytes(ram + 0x1000, uint32_t(block.size()), block.data());
    EXPECT_LT(probe.commands() - before, 10u);
    std::vector<uint8_t> blockBack(block.size());
    ASSERT_TRUE(memory.readBytes(ram + 0x1000, uint32_t(blockBack.size()), blockBack.data()));
    EXPECT_EQ(blockBack, block);
    target.armRegisters()->setRegisterValue(15, ram + 0x100);
    target.armRegisters()->setRegisterValue(0, 0);
    target.armRegisters()->setRegisterValue(16, reg(16) | 0x01000000); // Thumb state: the vector table is empty
    target.debugBegin();
    ARMBreakpoint *atBranch = target.setBreakpoint(ram + 0x102, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);
    ASSERT_NE(atBranch, nullptr);
    ASSERT_TRUE(runUntilStopped());
    EXPECT_EQ(reg(15), ram + 0x102);
    EXPECT_EQ(reg(0), 1u);
    EXPECT_EQ(target.hitBreakpoints(), std::vector<ARMBreakpoint *>({atBranch}));
    // The planted breakpoint never shows in what the debugger reads.
    ASSERT_TRUE(memory.readBytes(ram + 0x100, 4, back.data()));
    EXPECT_EQ(back, std::vector<uint8_t>({0x01, 0x30, 0xFD, 0xE7}));
    // Moved to where the branch lands, the next run takes the branch and stops before the add.
    target.deleteBreakpoint(atBranch);
    ARMBreakpoint *atLoop = target.setBreakpoint(ram + 0x100, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);
    ASSERT_TRUE(runUntilStopped());
    EXPECT_EQ(reg(15), ram + 0x100);
    EXPECT_EQ(reg(0), 1u);
    EXPECT_EQ(target.hitBreakpoints(), std::vector<ARMBreakpoint *>({atLoop}));
    // With the breakpoint gone, a step runs the add alone and halts again.
    target.deleteBreakpoint(atLoop);
    target.stepInstruction();
    EXPECT_TRUE(target.isStopped());
    EXPECT_EQ(reg(15), ram + 0x102);
    EXPECT_EQ(reg(0), 2u);

    // Run free, then stop on request.
    runFreeThenStop(target, board.core());
    EXPECT_GT(reg(0), 100u);
    EXPECT_FALSE(target.connectionLost());

    // Disconnecting closes the probe; the model and the speed of the last connection stay.
    target.disconnect();
    EXPECT_FALSE(probe.opened());
    EXPECT_EQ(target.connectedSerialNumberText(), "");
    EXPECT_EQ(target.interfaceInformationText(), "");
    EXPECT_EQ(target.targetVoltageText(), "");
    EXPECT_EQ(target.modelInformationText(), "Brisel Blorva");
    EXPECT_EQ(target.currentFrequencyText(), "6,000,000 Hz");
    EXPECT_EQ(listedNames().first(), "adaptiveClocking");
    EXPECT_EQ(probe.unknownCommands(), 0u);
}

TEST_F(BriselTargetTest, ItsOwnPropertiesCarryTheirGroupsNamesHelpAndDefaults)
{
    attachProbe(probeSettings(6, "BR000001"));  // a model that reports its frequency
    ASSERT_TRUE(connects());
    std::vector<PropertyValue *> list;
    target.properties(list);
    const struct {
        const char *name, *group, *display, *help, *defaultValue;
        bool readOnly;
    } expected[] = {
        {"connectedSerialNumber", "Interface", "Serial Number", "The serial number of the currently connected Brisel.",
         "", true},
        {"interfaceInformation", "Interface", "Information", "Interface connection information.", "", true},
        {"modelInformation", "Interface", "Model", "Brisel Model.", "", true},
        {"target_voltage", "Interface", "Target Voltage", "The target's JTAG reference voltage.", "Not Available", true},
        {"current_frequency", "Interface", "Current Speed", "The maximum clock frequency the Brisel is currently using.",
         "Not Available", true},
        {"adaptiveClocking", "JTAG", "Adaptive Clocking", "Specifies whether JTAG adaptive clocking should be used.",
         "Auto", false},
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.name);
        const auto found = std::find_if(list.begin(), list.end(),
                                        [&](PropertyValue *value) { return value->propertyClass()->name() == e.name; });
        ASSERT_NE(found, list.end());
        const PropertyClass *property = (*found)->propertyClass();
        EXPECT_EQ(property->group().toStdString(), e.group);
        EXPECT_EQ(property->shortDescription().toStdString(), e.display);
        EXPECT_EQ(property->longDescription().toStdString(), e.help);
        EXPECT_EQ(property->defaultValue().toStdString(), e.defaultValue);
        EXPECT_EQ(property->isReadOnly(), e.readOnly);
        EXPECT_TRUE(property->page().isEmpty());
    }
    EXPECT_EQ(target.adaptiveClockingValue()->propertyClass()->storedEnumeration(), QStringList({"No", "Yes", "Auto"}));
    // Scripts see the kind text of every probe target the adapter engine drives.
    EXPECT_EQ(target.implementation(), "quenmark_hardware");
}

TEST_F(BriselTargetTest, ListsTheUsableProbesAndOpensTheOneItsSerialNames)
{
    // With nothing attached only the choice that names no probe is offered.
    EXPECT_EQ(target.isPresent(), 0);
    EXPECT_EQ(target.connections(), QStringList({""}));
    EXPECT_EQ(openFailure(""), "No USB Brisels are attached");

    attachProbe(probeSettings(4, "1A2B"));
    EmulatedBriselProbe &unusable = attachProbe(probeSettings(5, "000005"));
    attachProbe(probeSettings(6, "XYZ"));
    EXPECT_EQ(target.isPresent(), 2);
    EXPECT_EQ(target.connections(), QStringList({"1A2B", "XYZ", ""}));
    EXPECT_TRUE(target.hasConnections());
    EXPECT_EQ(target.connectionDescription(), "The USB serial number of the Brisel to use.");

    const struct {
        const char *serial, *model;
        uint32_t number;
    } cases[] = {{"", "Brisel Myrel", 0x1A2B}, {"XYZ", "Brisel Blorva", 0}, {"1A2B", "Brisel Myrel", 0x1A2B}};
    for (const auto &c : cases) {
        ASSERT_NO_THROW(target.openAdapter(c.serial)) << c.serial;
        EXPECT_EQ(target.modelInformationText(), c.model) << c.serial;
        EXPECT_EQ(target.probeSerialNumber(), c.number) << c.serial;
        target.closeAdapter();
    }
    EXPECT_EQ(openFailure("000005"), "Cannot open target interface");
    EXPECT_EQ(unusable.commands(), 0u);
    EXPECT_EQ(openFailure("1a2b"), "No USB Brisels are attached that have the serial number \"1a2b\"");
}

TEST_F(BriselTargetTest, AProbeThatCannotBeOpenedIsLetGo)
{
    // A link that cannot be made names the preparation's reason.
    EmulatedBriselProbe &busy = attachProbe(probeSettings(4, "BUSY"));
    busy.setInterfacesBusy(true);
    EXPECT_EQ(openFailure("BUSY"), "Cannot open target interface: cannot claim USB interface");
    EXPECT_EQ(busy.openHandles(), 0);
    // An open that fails on the wire passes its failure on and leaves the device free.
    DeafBriselProbe deaf(board, probeSettings(4, "DEAF"));
    usb.attach(deaf);
    EXPECT_EQ(openFailure("DEAF"), "write operation failed");
    EXPECT_EQ(deaf.openHandles(), 0);
    usb.detach(deaf);
}

TEST_F(BriselTargetTest, ATargetDestroyedWithItsProbeOpenLetsTheProbeGo)
{
    EmulatedBriselProbe &probe = attachProbe(probeSettings(6, "BR000002"));
    {
        ARMUSBBriselTargetInterface other(&host, false);
        other.setProject(project, debug);
        ASSERT_NO_THROW(other.openAdapter("BR000002"));
        EXPECT_EQ(probe.openHandles(), 1);
    }
    EXPECT_EQ(probe.openHandles(), 0);
}

TEST_F(BriselTargetTest, CloseWithoutAnOpenProbeClearsTheTextsAndSendsNothing)
{
    EmulatedBriselProbe &probe = attachProbe();
    target.closeAdapter();
    EXPECT_EQ(probe.commands(), 0u);
    EXPECT_EQ(target.targetVoltageText(), "");
    EXPECT_EQ(target.currentFrequencyText(), "Not Available");
    EXPECT_EQ(target.probeSerialNumber(), 0u);
}

TEST_F(BriselTargetTest, OlderFirmwaresLeaveOutWhatTheyCannotReportAndStillDebugTheCore)
{
    const struct {
        uint16_t major, minor;
        uint32_t capabilities;
        const char *interfaceType;
    } cases[] = {
        // No SWD, no SELECT or AP-selection commands: the host selects the access port with
        // DP writes of SELECT and the instruction register. First, while the board is in JTAG.
        {2, 12, 0x0F, "JTAG"},
        {3, 0, 0x1000004F, "SWD"},  // SWO, but neither the voltage nor the clock query
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.major << "." << c.minor << " over " << c.interfaceType);
        EmulatedBriselProbe::Settings old;
        old.firmwareMajor = c.major;
        old.firmwareMinor = c.minor;
        old.capabilities = c.capabilities;
        EmulatedBriselProbe &probe = attachProbe(old);
        set("arm_target_interface_type", c.interfaceType);
        target.setProject(project, debug);
        setSpeed(0);
        ASSERT_TRUE(connects());
        EXPECT_EQ(target.targetVoltageText(), "");
        const QStringList listed = listedNames();
        EXPECT_FALSE(listed.contains("target_voltage"));
        EXPECT_EQ(listed.contains("current_frequency"), !target.currentFrequencyText().isEmpty());
        target.resetTarget(true, false);
        EXPECT_TRUE(target.isStopped());
        TargetMemoryInterface &memory = *target.memoryInterface();
        memory.pokeUint32(ram + 0x200, 0x600DF00D);
        EXPECT_EQ(memory.peekUint32(ram + 0x200), 0x600DF00Du);
        const uint16_t adds[] = {0x3001, 0x3001}; // adds r0, #1 twice
        memory.writeBytes(ram + 0x100, 4, reinterpret_cast<const uint8_t *>(adds));
        target.armRegisters()->setRegisterValue(15, ram + 0x100);
        target.armRegisters()->setRegisterValue(0, 41);
        target.armRegisters()->setRegisterValue(16, reg(16) | 0x01000000);
        target.stepInstruction();
        EXPECT_EQ(reg(15), ram + 0x102);
        EXPECT_EQ(reg(0), 42u);
        EXPECT_EQ(probe.unknownCommands(), 0u);
        target.disconnect();
        usb.detach(probe);
    }
}

TEST_F(BriselTargetTest, AdaptiveClockingFollowsTheModelAndTheCoreWhenRTCKNeverAnswers)
{
    const char rtckMessage[] = "The RTCK signal is not responding, disable \"Adaptive Clocking\" mode.";
    const struct {
        uint16_t productId;
        const char *core, *mode;
        const char *failure;  // null: opens
        const char *frequency;  // the divider models report none
    } cases[] = {
        // Auto on a core with a returned clock: the open falls back to the set speed.
        {6, "ARM926EJ-S", "Auto", nullptr, "6,000,000 Hz"},
        {6, "ARM926EJ-S", "Yes", rtckMessage, ""},
        {6, "ARM926EJ-S", "No", nullptr, "6,000,000 Hz"},
        // On a Cortex-M only the Tremmik still tests RTCK under Auto.
        {4, "Cortex-M3", "Auto", nullptr, ""},
        {16, "Cortex-M3", "Auto", rtckMessage, ""},
        {16, "Cortex-M3", "No", nullptr, "6,000,000 Hz"},
    };
    for (const auto &c : cases) {
        const std::string what = std::to_string(c.productId) + " " + c.core + " " + c.mode;
        EmulatedBriselProbe probe(board, probeSettings(c.productId, "AC000001"));
        usb.attach(probe);
        set("arm_core_type", c.core);
        target.adaptiveClockingValue()->setPropertyValue(c.mode);
        const std::string result = openFailure("AC000001");
        EXPECT_EQ(result, c.failure ? c.failure : "opened") << what;
        if (!c.failure) {
            EXPECT_TRUE(probe.opened()) << what;
            EXPECT_EQ(probe.configuration().at(0) & ARMDConfigAdaptiveClock, 0u) << what;
            EXPECT_FALSE(target.adaptiveClockingWasDetected()) << what;
            EXPECT_EQ(target.currentFrequencyText(), c.frequency) << what;
            ARMDConfig config;
            target.adapterConfig(config);
            EXPECT_EQ(config.configFlags & ARMDConfigAdaptiveClock, 0u) << what;
        } else {
            EXPECT_FALSE(probe.opened()) << what << ": the failed check closes the probe";
        }
        target.closeAdapter();
        usb.detach(probe);
    }
}

TEST_F(BriselTargetTest, AReturnedClockIsDetectedUnderAutoAndAnOldFirmwareCannotFallBack)
{
    set("arm_core_type", "ARM926EJ-S");
    // Only the Auto path sets the detected state, which then lasts as long as the target.
    for (const char *mode : {"Yes", "Auto"}) {
        EmulatedBriselProbe::Settings settings = probeSettings(6, "AC000001");
        settings.rtckReturned = true;
        EmulatedBriselProbe probe(board, settings);
        usb.attach(probe);
        target.adaptiveClockingValue()->setPropertyValue(mode);
        EXPECT_EQ(openFailure("AC000001"), "opened") << mode;
        EXPECT_NE(probe.configuration().at(0) & ARMDConfigAdaptiveClock, 0u) << mode;
        EXPECT_EQ(target.adaptiveClockingWasDetected(), std::string(mode) == "Auto") << mode;
        ARMDConfig config;
        target.adapterConfig(config);
        EXPECT_NE(config.configFlags & ARMDConfigAdaptiveClock, 0u) << mode << ": the next configuration keeps it";
        target.closeAdapter();
        usb.detach(probe);
    }

    // Before 2.2 the configuration cannot be sent again without adaptive clocking; the probe
    // stays open until it is closed.
    EmulatedBriselProbe::Settings old = probeSettings(6, "AC000002");
    old.firmwareMajor = 2;
    old.firmwareMinor = 1;
    EmulatedBriselProbe &probe = attachProbe(old);
    target.adaptiveClockingValue()->setPropertyValue("Auto");
    EXPECT_EQ(openFailure("AC000002"), "This Brisel cannot autodetect adaptive clocking");
    EXPECT_TRUE(probe.opened());
    target.closeAdapter();
    EXPECT_FALSE(probe.opened());
}

TEST_F(BriselTargetTest, TheZentocListsItsFirmwaresFamiliesAndRefusesWhatItCannotDo)
{
    set("arm_core_type", "ARM7TDMI-S");
    set("arm_target_interface_type", "JTAG");
    target.adaptiveClockingValue()->setPropertyValue("No");
    setSpeed(0);
    const struct {
        uint16_t capabilities;
        const char *information;
    } listings[] = {
        {0x0B, "Variable Rate Clock, ARM7, ARM9"},
        {0x04, "Maximum Rate Clock, XScale"},
        {0x00, "Maximum Rate Clock"},
    };
    for (const auto &listing : listings) {
        EmulatedBriselLegacyProbe &zentoc = attachZentoc(listing.capabilities);
        ASSERT_NO_THROW(target.openAdapter(QString()));
        EXPECT_EQ(target.modelInformationText(), "Brisel Zentoc");
        EXPECT_EQ(target.interfaceInformationText(), listing.information);
        EXPECT_EQ(target.connectedSerialNumberText(), "ZT000001");
        // Its protocol reports no voltage and the default frequency query gives none.
        EXPECT_EQ(target.targetVoltageText(), "");
        EXPECT_EQ(target.currentFrequencyText(), "");
        target.closeAdapter();
        usb.detach(zentoc);
    }

    // A firmware that lists a family refuses every kind of another family, the families tested
    // in the order ARM7, ARM9, XScale; a firmware that lists none leaves the choice to the probe,
    // whose protocol selects only the older debug interfaces (ARM11 maps onto the first).
    set("arm_target_connect_with_stop", "No");
    const struct {
        uint16_t capabilities;
        const char *kind;
        const char *failure;  // nullptr: passed on to the probe's selection
    } kinds[] = {
        {0x0B, "ARM9TDI", "ARM7 support is not available with the installed Brisel firmware."},
        {0x0B, "ARM7TDI", "ARM9 support is not available with the installed Brisel firmware."},
        {0x09, "ARM9TDI", "ARM7 support is not available with the installed Brisel firmware."},
        {0x09, "ADIv5", "ARM7 support is not available with the installed Brisel firmware."},
        {0x0C, "ARM7TDI", "XScale support is not available with the installed Brisel firmware."},
        {0x0C, "XScale", nullptr},
        {0x09, "ARM7TDI", nullptr},
        {0x08, "ARM11", nullptr},
        {0x08, "ADIv5", "The selected Brisel does not support this debug interface"},
    };
    EmulatedBriselLegacyProbe &zentoc = attachZentoc(0x0B);
    for (const auto &c : kinds) {
        zentoc.setFirmwareInfo(4, 2, c.capabilities);
        set("arm_target_debug_interface_type", c.kind);
        target.setProject(project, debug);
        std::string failure = "connected";
        try {
            target.connect(QString(), false);
        } catch (const HException &e) {
            failure = e.message;
        }
        target.disconnect(true);
        if (c.failure)
            EXPECT_EQ(failure, c.failure) << c.capabilities << " " << c.kind;
        else
            EXPECT_EQ(failure.find("support is not available"), std::string::npos) << c.capabilities << " " << c.kind;
    }
    set("arm_target_debug_interface_type", "Default");
    target.setProject(project, debug);
    target.closeAdapter();

    // The firmware checks after the open, each of which lets the probe go.
    const struct {
        uint16_t capabilities;
        const char *mode;
        int speed, divider, padPreIR;
        const char *failure;
    } checks[] = {
        {0x03, "Yes", 0, 1, 0, "Adaptive JTAG clocking mode is not available with the installed Brisel firmware."},
        {0x0B, "No", 0, 4, 0, "JTAG clock division mode is not available with the installed Brisel firmware"},
        {0x1B, "No", 0, 1, 5, "JTAG daisy-chaining is not supported with this target interface"},
        // The older protocol has no clock setting: only the divider sets its speed.
        {0x1B, "No", 1000000, 1, 0, "Cannot set target interface speed"},
    };
    for (const auto &check : checks) {
        zentoc.setFirmwareInfo(4, 2, check.capabilities);
        target.adaptiveClockingValue()->setPropertyValue(check.mode);
        setSpeed(check.speed);
        target.propertyValueAt(TaviskARMTargetInterface::Divider)->setPropertyValue(QString::number(check.divider));
        set("arm_linker_jtag_pad_pre_ir", QString::number(check.padPreIR));
        EXPECT_EQ(openFailure(QString()), check.failure);
        target.closeAdapter();
    }
    // A firmware for another core family is refused before any of these checks.
    zentoc.setApplicationType(1);
    EXPECT_EQ(openFailure(QString()), "Brisel not running ARM version of firmware");
    target.closeAdapter();
    zentoc.setApplicationType(2);
    target.adaptiveClockingValue()->setPropertyValue("No");
    setSpeed(0);
    set("arm_linker_jtag_pad_pre_ir", "0");
    EXPECT_EQ(openFailure(QString()), "opened") << "the probe was let go and opens again";
}

TEST_F(BriselTargetTest, AProbeThatGoesAwayIsALostConnection)
{
    EmulatedBriselProbe &probe = attachProbe();
    EXPECT_TRUE(target.connectionLost()) << "a target that is not connected has no connection";
    ASSERT_TRUE(connects());
    EXPECT_FALSE(target.connectionLost());
    probe.setPlugged(false);
    EXPECT_TRUE(target.connectionLost());
    // Nothing more can be said to the core; the probe is let go all the same.
    EXPECT_NO_THROW(target.disconnect(true));
    EXPECT_FALSE(target.connected());
}

TEST_F(BriselTargetTest, CapturesTheITMOverSWO)
{
    attachProbe(probeSettings(6, "BR000001"));
    set("arm_target_trace_interface_type", "SWO");
    set("arm_target_trace_clock_speed", "12000000");
    set("arm_target_itm_trace_id", "1");
    ASSERT_TRUE(connects());
    target.resetTarget(true, false);
    target.setTraceEnabled(true);
    target.initializeTrace();
    target.startTraceCapture();
    TargetMemoryInterface &memory = *target.memoryInterface();
    for (uint32_t i = 0; i < 8; ++i)
        memory.pokeUint32(0xE0000004, 0x51000000 + i); // ITM stimulus port 1: port 0 is the terminal's
    // The capture is taken from the probe while the target is polled.
    bool stopped = false;
    ASSERT_TRUE(target.pollStopped(stopped));
    std::vector<uint32_t> written;
    for (const TraceItem &item : target.debugInterface()->traceItems().all())
        if (item.kind == Instrumentation && item.address == 1)
            written.push_back(item.value);
    EXPECT_EQ(written, (std::vector<uint32_t>{0x51000000, 0x51000001, 0x51000002, 0x51000003, 0x51000004, 0x51000005,
                                              0x51000006, 0x51000007}))
        << host.messages.join("\n").toStdString();
}
