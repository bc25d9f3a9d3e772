// The Kestrix plug-in against the test build of the vendor's library: its connection texts and
// information, the library's built-in flash download, and a library that lacks functions, which
// serves every operation but those that need them.
#include "ARMGenericTargetInterface.h"
#include "PluginTestFiles.h"
#include "BoundTargetFixture.h"
#include "EmulatedBoard.h"
#include "EmulatedKestrixProbe.h"
#include "EmulatedReferenceStop.h"
#include "EmulatedTestProgram.h"
#include "ARMGenericBreakpoint.h"
#include "debugger/breakpoints/ARMBreakpoint.h"
#include "target/arm/ARMRegisters.h"
#include "target/trace/ARMDebugInterface.h"
#include "target/trace/TraceItem.h"
#include "target/options/TracePropertyClasses.h"
#include "target/rtt/TargetRTTImplementation.h"

#include "base/core/HException.h"
#include "base/loadfile/BinaryLoadFile.h"
#include "settings/PropertyClass.h"
#include "settings/PropertyValue.h"
#include "target/memory/TargetMemoryInterface.h"

#include <QFile>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// The Kestrix plug-in loaded by a target without a project and connected to the library's test
// build, for operations a test calls on the plug-in itself.
class KestrixLoadedPlugin
{
public:
    ~KestrixLoadedPlugin()
    {
        if (host.plugin())
            host.plugin()->disconnect();
    }
    ARMGenericDebugInterface &connect(ARMGenericDebugInterface::CoreType core)
    {
        storeProperty(host, "DLLFileName", installedPlugin("kestrix"));
        storeProperty(host, "KestrixARMDLLFileName", kestrixLibrary("whole"));
        ARMGenericDebugInterface &plugin = *host.plugin();
        EXPECT_TRUE(plugin.connect(nullptr, ARMGenericDebugInterface::SWD)) << plugin.getLastError();
        EXPECT_NE(plugin.selectDevice(nullptr, core, true, 0, 0, 0, 0), 0u) << plugin.getLastError();
        return plugin;
    }

private:
    HardwareTargetHost targetHost;
    ARMGenericTargetInterface host{&targetHost, false};
};

// A reset-script host whose terminal has typed characters waiting.
class TypingHost : public ResetScriptHost
{
public:
    int terminalRead() override
    {
        if (typed.empty())
            return -1;
        const int c = typed.front();
        typed.erase(0, 1);
        return c;
    }
    std::string typed;
};

class KestrixPluginTest : public TargetProjectFixture
{
protected:
    void SetUp() override
    {
        TargetProjectFixture::SetUp();
        ARMHardwareTargetInterface::registerProjectProperties(system.get(), false);
        TracePropertyClasses::registerProjectProperties(system.get());
        set("arm_core_type", "Cortex-M3");
        set("arm_target_interface_type", "SWD");
        set("target_reset_script", "Reset();");
        target.setProjectSystem(system.get());
        target.setProject(project, debug);
        host.core = &board.core();
        host.owner = &target;
        store("DLLFileName", installedPlugin("kestrix"));
        ASSERT_TRUE(target.pluginLoaded()) << host.messages.join("\n").toStdString();
    }
    void TearDown() override
    {
        try {
            if (target.connected())
                target.disconnect();
        } catch (const HException &) {
        }
        TargetProjectFixture::TearDown();
    }
    void store(const QString &name, const QString &text) { storeProperty(target, name, text); }
    QString shown(const QString &shortText)
    {
        std::vector<PropertyValue *> values;
        target.properties(values);
        for (PropertyValue *value : values)
            if (value->propertyClass()->shortDescription() == shortText)
                return value->value();
        return "(not shown)";
    }
    // What the library test build recorded, read from the copy the plug-in loaded.
    template <class Result>
    Result recorded(const char *variant, const char *function)
    {
        void *handle = dlopen(kestrixLibrary(variant).toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD);
        EXPECT_NE(handle, nullptr);
        auto read = handle ? reinterpret_cast<Result (*)()>(dlsym(handle, function)) : nullptr;
        const Result value = read ? read() : Result();
        if (handle)
            dlclose(handle);
        return value;
    }

    EmulatedBoard board{EmulatedCortexM::model("cortex-m3"), [] {
                            EmulatedBoard::Wiring wiring;
                            wiring.jtag = false;
                            return wiring;
                        }()};
    EmulatedKestrixProbe probe{board};
    TypingHost host;
    ARMGenericTargetInterface target{&host, false};
};

TEST_F(KestrixPluginTest, ConnectionShowsTheProbesInformationAndTheDeviceItSelected)
{
    store("KestrixARMDLLFileName", kestrixLibrary("whole"));
    EXPECT_EQ(shown("DLL Version"), "(not shown)") << "information shows only while connected";
    EXPECT_EQ(target.presentCount(), 1);
    EXPECT_TRUE(target.hasConnections());
    EXPECT_EQ(target.connections(), QStringList({"USB 174300001"}));
    EXPECT_TRUE(target.connectionDescription().startsWith("Defines how to connect the host to the Kestrix:"));

    ASSERT_NO_THROW(target.connect("USB 174300001", true)) << host.messages.join("\n").toStdString();
    EXPECT_EQ(shown("DLL Version"), "7.82a");
    EXPECT_EQ(shown("Hardware Version"), "V8.00");
    EXPECT_EQ(shown("Target Voltage"), "3.050");
    EXPECT_EQ(shown("Serial Number"), "174300001");
    EXPECT_EQ(shown("Current Speed"), "4000");
    EXPECT_TRUE(host.messages.contains("DLL Version: 7.82a")) << host.messages.join("\n").toStdString();
    EXPECT_EQ(recorded<int>("whole", "kestrixTestInterface"), 1) << "SWD selected";
    // The library knows the core by name, so it identifies and programs the device itself.
    EXPECT_TRUE(target.plugin()->canLoad());
    EXPECT_EQ(target.plugin()->getCoreType(), ARMGenericDebugInterface::CortexM3);
    EXPECT_EQ(target.deviceType(), "Cortex-M3");
    EXPECT_EQ(target.presentCount(), 0) << "the library is in use";
    const std::string commands = recorded<const char *>("whole", "kestrixTestCommands");
    EXPECT_NE(commands.find("EnableAutoUpdateFW\n"), std::string::npos) << commands;
    EXPECT_NE(commands.find("SetCheckModeAfterRead = 0\n"), std::string::npos) << commands;
    EXPECT_NE(commands.find("device = Cortex-M3\n"), std::string::npos) << commands;

    // A second selection answers the code it holds.
    const unsigned code = target.plugin()->selectDevice("other", ARMGenericDebugInterface::CortexM4, true, 0, 0, 0, 0);
    EXPECT_NE(code, 0u);
    EXPECT_EQ(recorded<const char *>("whole", "kestrixTestCommands"), commands);

    // The library's flash download: one pass through loadBytes, erased first when asked.
    std::vector<unsigned char> image(250000);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = (unsigned char)(i * 7 + 3);
    const QString path = writeFile("image.bin", QByteArray(reinterpret_cast<const char *>(image.data()), int(image.size())));
    BinaryLoadFile file(path.toLocal8Bit().constData());
    file.setLoadAddress(0x00010000);
    ASSERT_NO_THROW(target.downloadFile(&file, path.toLocal8Bit().constData(), false, false))
        << host.messages.join("\n").toStdString();
    EXPECT_EQ(recorded<unsigned>("whole", "kestrixTestDownloads"), 1u) << "one download, ended by the last block";
    EXPECT_STREQ(recorded<const char *>("whole", "kestrixTestDownloadWrites"), "102400,102400,45200");
    for (size_t i = 0; i < image.size(); i += 4999) {
        uint32_t word = 0;
        board.core().busRead(0x00010000 + uint32_t(i & ~size_t(3)), 4, word);
        EXPECT_EQ(uint8_t(word >> (8 * (i & 3))), image[i]) << i;
    }
    target.eraseAll();
    EXPECT_EQ(recorded<unsigned>("whole", "kestrixTestErases"), 1u);
    EXPECT_EQ(target.interfaceKind() & 2048u, 2048u);
}

TEST_F(KestrixPluginTest, BreakpointsLiveInTheProbeWhenTheLibraryKnowsTheDevice)
{
    TargetProgram::Built built = TargetProgram::build(EmulatedTestProgram::loop(), "-O1", TargetProgram::an385);
    ASSERT_FALSE(built.image.empty());
    store("KestrixARMDLLFileName", kestrixLibrary("whole"));
    ASSERT_NO_THROW(target.connect(QString(), true)) << host.messages.join("\n").toStdString();
    ASSERT_TRUE(target.plugin()->canBreakpoint());
    const uint32_t code = TargetProgram::an385.codeBase;
    const QString path = writeFile("loop.bin", QByteArray(reinterpret_cast<const char *>(built.image.data()),
                                                          int(built.image.size())));
    BinaryLoadFile file(path.toLocal8Bit().constData());
    file.setLoadAddress(code);
    ASSERT_NO_THROW(target.downloadFile(&file, path.toLocal8Bit().constData(), false, false));
    ASSERT_NO_THROW(target.resetTarget(false)) << host.messages.join("\n").toStdString();
    ASSERT_TRUE(target.isStopped());

    // A trace point waits for a capture; a Thumb breakpoint goes to the probe at once.
    const uint32_t mix = EmulatedTestProgram::symbol(built, "mix") & ~1u;
    ARMBreakpoint *tracing = target.setBreakpoint(mix + 2, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::TraceStart, false);
    EXPECT_EQ(target.tracePointCount(), 1u);
    ARMBreakpoint *atMix = target.setBreakpoint(mix, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);
    ASSERT_NE(dynamic_cast<ARMGenericBreakpoint *>(atMix), nullptr);
    EXPECT_TRUE(target.plugin()->setBreakpoint(mix | 1)) << "already planted";
    target.go();
    bool stopped = false;
    for (int i = 0; i < 2000 && !stopped; ++i) {
        board.core().advance(200);
        target.pollStopped(stopped);
    }
    ASSERT_TRUE(stopped);
    std::vector<uint32_t> registers;
    for (int n = 0; n <= 16; ++n)
        registers.push_back(target.armRegisters()->registerValue(n));
    EXPECT_EQ(registers, EmulatedTestProgram::referenceStop(built, mix));
    EXPECT_EQ(target.hitBreakpoints(), std::vector<ARMBreakpoint *>({atMix}));
    target.deleteBreakpoint(atMix);
    EXPECT_FALSE(target.plugin()->clearBreakpoint(mix)) << "removed from the probe";
    target.deleteBreakpoint(tracing);
    EXPECT_EQ(target.tracePointCount(), 0u);

    // A fault caught by the probe's vector catch is told from a breakpoint, with its reason.
    auto *layer = target.debugInterface();
    layer->setVectorCatch(0x400);  // hard fault
    target.armRegisters()->setRegisterValue(15, 0xF0000000);
    target.go();
    stopped = false;
    for (int i = 0; i < 2000 && !stopped; ++i) {
        board.core().advance(200);
        target.pollStopped(stopped);
    }
    ASSERT_TRUE(stopped);
    EXPECT_EQ(target.stopReason(), ARMDebugInterface::VectorCatch);
    EXPECT_NE(target.vectorCatchReason(), 0u);
    TargetProgram::remove(built);
}

TEST_F(KestrixPluginTest, TheProbesExecutedAddressesBecomeTraceRecords)
{
    set("arm_target_trace_interface_type", "TracePort");
    store("KestrixARMDLLFileName", kestrixLibrary("whole"));
    ASSERT_NO_THROW(target.connect(QString(), true)) << host.messages.join("\n").toStdString();
    EXPECT_EQ(target.traceCapabilities(), 0xC0000u);
    ARMDebugInterface &debug = *target.debugInterface();
    for (int capture = 0; capture < 2; ++capture) {
        target.startTraceCapture();
        target.stopTraceCapture();
        target.decodeTrace();
    }
    // Two records a capture, a separator between the captures, counted by the host.
    const std::vector<TraceItem> &items = debug.traceItems().all();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].kind, InstructionExecuted);
    EXPECT_EQ(items[0].address, 0x100u);
    EXPECT_EQ(items[1].address, 0x104u);
    EXPECT_EQ(items[2].kind, TraceStart);
    EXPECT_EQ(items[4].address, 0x104u);
    EXPECT_EQ(debug.executionCount(0x100), 2u);
}

TEST_F(KestrixPluginTest, RealTimeTransferGoesThroughTheProbesChannels)
{
    store("KestrixARMDLLFileName", kestrixLibrary("whole"));
    ASSERT_NO_THROW(target.connect(QString(), true)) << host.messages.join("\n").toStdString();
    auto *rtt = static_cast<TargetRTTImplementation *>(target.rttInterface());
    ASSERT_NE(rtt, nullptr);
    // Not started: the read fails, so nothing reaches the terminal and nothing is sent.
    host.typed = "ignored";
    rtt->pollRTT(0, false);
    EXPECT_EQ(host.terminal, "");
    EXPECT_STREQ(recorded<const char *>("whole", "kestrixTestRTTInput"), "");
    host.typed = "go\n";
    rtt->enableRTT(true, 0x20000100);
    rtt->pollRTT(0, false);
    EXPECT_EQ(host.terminal, "hello from the target\n");
    EXPECT_STREQ(recorded<const char *>("whole", "kestrixTestRTTInput"), "go\n");
}

TEST_F(KestrixPluginTest, TheInterfaceTypeAndTheCoreDecideWhatTheTargetOffers)
{
    // The plug-in can say which wire it uses, so "Prefer SWD" is on its page.
    std::vector<PropertyValue *> values;
    target.properties(values);
    bool preferSWD = false;
    for (PropertyValue *value : values)
        if (value->propertyClass()->name() == "preferSWD")
            preferSWD = value->propertyClass()->page() == "Debug";  // how the settings spell "Debugging"
    EXPECT_TRUE(preferSWD);
    EXPECT_EQ(target.createDebugInterface(ARMHardwareTargetInterface::ADIv5, Cortex_A55), nullptr);
    EXPECT_NE(target.createDebugInterface(ARMHardwareTargetInterface::ADIv6, Cortex_M33), nullptr);

    // Over JTAG no serial-wire selection is made.
    set("arm_target_interface_type", "JTAG");
    target.setProject(project, debug);
    store("KestrixARMDLLFileName", kestrixLibrary("partial"));
    ASSERT_NO_THROW(target.connect(QString(), true)) << host.messages.join("\n").toStdString();
    EXPECT_EQ(recorded<int>("partial", "kestrixTestInterface"), -1);
}

TEST_F(KestrixPluginTest, DevicesAreNamedAsTheLibraryKnowsThemAndProbesAsTheConnectionSays)
{
    store("KestrixARMDLLFileName", kestrixLibrary("whole"));
    struct Case {
        const char *core, *device, *command;
    } cases[] = {
        {"Cortex-M0+", "SAMD21G18A", "device = ATSAMD21G18"}, {"Cortex-M4", "LPC4357", "device = LPC4357_M4"},
        {"Cortex-M0", "LPC4357", "device = LPC4357_M0"},       {"Cortex-M4", "XMC1100-Q024F-0008", "device = XMC1100-0008"},
        {"Cortex-M4", "XMC4500-F144K1024", "device = XMC4500-1024"}, {"Cortex-M3", "", "device = Cortex-M3"},
        {"Cortex-M4", "STM32F407VG", "device = Cortex-M4"},
    };
    for (const Case &c : cases) {
        set("arm_core_type", c.core);
        set("arm_target_device_name", c.device);
        target.setProject(project, debug);
        try {
            target.connect(QString(), true);
        } catch (const HException &) {
            // The board's core is a Cortex-M3: identifying another may fail after the selection.
        }
        const std::string commands = recorded<const char *>("whole", "kestrixTestCommands");
        EXPECT_NE(commands.find(std::string(c.command) + "\n"), std::string::npos) << c.device << "\n" << commands;
        if (target.connected())
            target.disconnect();
    }

    struct Connection {
        const char *text, *error;
    } connections[] = {
        {"USB 999", "Failed to select Kestrix with USB serial number 999."},
        {"IP 174300002", "Failed to select to Kestrix with serial number 174300002."},
        {"IP 10.0.0.1", "Failed to select to Kestrix with IP address 10.0.0.1."},
    };
    for (const Connection &c : connections) {
        try {
            target.connect(c.text, true);
            ADD_FAILURE() << "connected through " << c.text;
        } catch (const HException &error) {
            EXPECT_EQ(error.message, c.error) << c.text;
        }
    }
    const std::string longAddress = "IP " + std::string(130, '1') + ".2 19020";
    try {
        target.connect(QString::fromStdString(longAddress), true);
        ADD_FAILURE() << "connected through a long address";
    } catch (const HException &error) {
        EXPECT_EQ(error.message.rfind("IP address ", 0), 0u) << error.message;
        EXPECT_NE(error.message.find(" too long."), std::string::npos) << error.message;
    }
}

TEST_F(KestrixPluginTest, ScriptsScanTheJTAGChainThroughThePlugin)
{
    set("arm_target_interface_type", "JTAG");
    target.setProject(project, debug);
    store("KestrixARMDLLFileName", kestrixLibrary("whole"));
    ASSERT_NO_THROW(target.connect(QString(), true)) << host.messages.join("\n").toStdString();
    EXPECT_TRUE(target.hasJTAG());
    EXPECT_EQ(target.maximumScanLength(), 8192u);
    target.resetTAP();
    EXPECT_EQ(recorded<unsigned>("whole", "kestrixTestJtagBits"), 7u);
    EXPECT_EQ(recorded<unsigned>("whole", "kestrixTestJtagTms"), 0x3Fu);

    // The wires loop back, so a data scan reads what it sent, framed by the TAP's path.
    target.packScanChain(0xA5, 0, 7);
    target.fillScanChain(true, 8, 11);
    target.packScanChain(0x3, 15, 12);
    target.scanDR(16, 1);
    EXPECT_EQ(recorded<unsigned>("whole", "kestrixTestJtagBits"), 3u + 16u + 1u);
    EXPECT_EQ(target.unpackScanChain(0, 7), 0xA5u);
    EXPECT_EQ(target.unpackScanChain(8, 11), 0xFu);
    EXPECT_EQ(target.unpackScanChain(15, 12), 0x3u);
    target.scanIR(5, 1);
    EXPECT_EQ(recorded<unsigned>("whole", "kestrixTestJtagBits"), 4u + 5u + 1u);
}

TEST(KestrixFloatingPointTest, SingleRegistersNeedTheUnitEnabled)
{
    EmulatedBoard board{EmulatedCortexM::model("cortex-m4f"), [] {
                            EmulatedBoard::Wiring wiring;
                            wiring.jtag = false;
                            return wiring;
                        }()};
    EmulatedKestrixProbe probe{board};
    KestrixLoadedPlugin loaded;
    ARMGenericDebugInterface &plugin = loaded.connect(ARMGenericDebugInterface::CortexM4);
    unsigned value = 0;
    // S3: CRn 1, opc2 bit 2. The access control register starts with the unit off.
    EXPECT_FALSE(plugin.readCPRegister(10, 1, 0, 0, 4, &value));
    const unsigned fullAccess = 0xF << 20;
    ASSERT_TRUE(plugin.writeWords(0xE000ED88, 1, &fullAccess));
    EXPECT_TRUE(plugin.readCPRegister(10, 1, 0, 0, 4, &value));
    EXPECT_FALSE(plugin.readCPRegister(10, 1, 0, 3, 0, &value)) << "no such register";
    EXPECT_FALSE(plugin.readCPRegister(12, 0, 0, 0, 0, &value));
}

TEST(ARMGenericBreakpointTest, WatchpointsAskForTheAddressMaskAndAccessOfTheirSizeAndFlags)
{
    struct Case {
        uint32_t size, flags;
        unsigned mask, access;
    } cases[] = {{4, ARMBreakpoint::DataRead | ARMBreakpoint::DataWrite, 3, 31}, {1, 0, 0, 7}, {12, 0, 3, 7},
                 {2, ARMBreakpoint::DataWrite, 1, 23}, {3, ARMBreakpoint::DataRead, 0, 15}};
    for (const Case &c : cases) {
        EXPECT_EQ(ARMGenericBreakpoint::addressMaskOf(c.size), c.mask) << c.size;
        EXPECT_EQ(ARMGenericBreakpoint::accessCodeOf(c.flags), c.access) << c.flags;
    }
}

TEST_F(KestrixPluginTest, WatchpointsAndReadsPassWhatTheLibraryExpects)
{
    store("KestrixARMDLLFileName", kestrixLibrary("whole"));
    ASSERT_NO_THROW(target.connect(QString(), true)) << host.messages.join("\n").toStdString();
    ARMGenericDebugInterface &plugin = *target.plugin();
    struct Case {
        unsigned access, byte, mask;
    } cases[] = {{0x18, 0, 0x11}, {0x17, 1, 0x16}, {0x1F, 0, 0x17}, {0x12, 3, 0x10}, {0x0C, 4, 0x10}};
    uint32_t address = 0x20000100;
    for (const Case &c : cases) {
        ASSERT_TRUE(plugin.setDataBreakpoint(address, 3, 0, 0, c.access)) << plugin.getLastError();
        EXPECT_EQ(recorded<unsigned>("whole", "kestrixTestLastEventAccess"), c.byte | c.mask << 8) << c.access;
        EXPECT_TRUE(plugin.setDataBreakpoint(address, 3, 0, 0, c.access)) << "already set";
        EXPECT_TRUE(plugin.clearDataBreakpoint(address));
        address += 0x10;
    }
    EXPECT_FALSE(plugin.clearDataBreakpoint(0x20000100)) << "no longer set";

    // A read the board refuses leaves the buffer's bytes at 0xFE.
    unsigned char bytes[8] = {};
    EXPECT_FALSE(plugin.readBytes(0xF0000000, 8, bytes, false));
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 8), std::vector<unsigned char>(8, 0xFE));
}

// A library that programs memory itself may reset the core or run its own code there before the
// download ends: the register file is read again then, so the copy from the stop before the
// download (PC 0, taken while there was no program) is never written back over the core's.
TEST_F(KestrixPluginTest, TheRegisterFileIsReadAgainAfterTheLibrarysDownload)
{
    store("KestrixARMDLLFileName", kestrixLibrary("whole"));
    ASSERT_NO_THROW(target.connect("USB 174300001", true)) << host.messages.join("\n").toStdString();
    ASSERT_EQ(target.armRegisters()->registerValue(15), 0u);
    const uint32_t vectors[2] = {0x20001000, 0x00000101};
    const QString path = writeFile("vectors.bin", QByteArray(reinterpret_cast<const char *>(vectors), sizeof vectors));
    BinaryLoadFile file(path.toLocal8Bit().constData());
    file.setLoadAddress(0);
    target.prepareLoad();
    ASSERT_NO_THROW(target.downloadFile(&file, path.toLocal8Bit().constData(), false, false));
    // What the library's reset after programming does to the core.
    board.core().busWrite(0xE000EDFC, 4, 1);
    board.core().systemReset();
    target.finishLoad();
    EXPECT_EQ(target.armRegisters()->registerValue(15), 0x100u);
    EXPECT_EQ(target.armRegisters()->registerValue(13), 0x20001000u);
}

TEST_F(KestrixPluginTest, AMissingFunctionFailsOnlyTheOperationThatNeedsItAndIsNamed)
{
    store("KestrixARMDLLFileName", kestrixLibrary("partial"));
    ASSERT_NO_THROW(target.connect(QString(), true)) << host.messages.join("\n").toStdString();
    ARMGenericDebugInterface &plugin = *target.plugin();
    unsigned word = 0;
    EXPECT_TRUE(plugin.readWords(0x00000000, 1, &word));
    EXPECT_FALSE(plugin.setBreakpoint(0x00000101));
    EXPECT_STREQ(plugin.getLastError(), "Cannot find KESTRIXARM_SetBPEx");
    EXPECT_FALSE(plugin.clearBreakpoint(0x100));
    EXPECT_TRUE(plugin.readWords(0x00000004, 1, &word));
}

TEST_F(KestrixPluginTest, ALibraryThatIsNotThereIsNamedWithTheProperty)
{
    const QString missing = directory.path() + "/libkestrixarm.so";
    store("KestrixARMDLLFileName", missing);
    try {
        target.connect(QString(), true);
        FAIL() << "connected without the library";
    } catch (const HException &error) {
        EXPECT_EQ(error.message, ("The file \"" + missing + "\" does not exist, set the \"Kestrix DLL File\" target "
                                  "property to point to the libkestrixarm.so file.").toStdString());
    }
}

} // namespace
