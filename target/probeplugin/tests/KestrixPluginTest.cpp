// The Kestrix plug-in against the test build of the vendor's library: its connection texts and
// information, the library's built-in flash download, a library that lacks functions, which
// serves every operation but those that need them, the debug units and trace of ARM7, ARM9 and
// ARM11 cores (ARM11 also on an emulated ARM1136's debug TAP), and a Cortex-M33 identified
// through its debug registers.
#include "ARMGenericTargetInterface.h"
#include "PluginTestFiles.h"
#include "ProbeSessionSteps.h"
#include "BoundTargetFixture.h"
#include "SessionTargetFixture.h"
#include "EmulatedBoard.h"
#include "EmulatedKestrixProbe.h"
#include "EmulatedReferenceStop.h"
#include "EmulatedTestProgram.h"
#include "ARMGenericBreakpoint.h"
#include "GenericARMv6DebugInterface.h"
#include "GenericARMv7ARDebugInterface.h"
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
#include <QThread>
#include <cstring>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// A function of the library test build the plug-in loaded, for what the build records or is told.
template <class Function>
Function testLibraryFunction(const char *variant, const char *name)
{
    // RTLD_NOLOAD hands back a handle when the library is already in the process and null
    // otherwise, so this works from the moment the plug-in has opened its library. Asked before a
    // connect, it records a failure and gives a null function instead of loading a second copy,
    // whose records would say nothing about the plug-in's calls.
    void *handle = dlopen(kestrixLibrary(variant).toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(handle, nullptr);
    // A null handle must not reach dlsym: on glibc it equals RTLD_DEFAULT, which searches the
    // whole process and could answer with a symbol of some other library.
    auto function = handle ? reinterpret_cast<Function>(dlsym(handle, name)) : nullptr;
    // The successful dlopen added a reference. Without this dlclose the library would stay mapped
    // after the plug-in unloads it, and its recorded state would carry over into the next
    // connection.
    if (handle)
        dlclose(handle);  // the plug-in still holds it
    return function;
}

// Calls a function of the library with exactly the argument types deduced at the call site, so
// these must match the function's C signature: an int literal where it takes unsigned would build
// the wrong function type. When the function is not found the answer is Result(), zero for a
// number and null for a text.
template <class Result, class... Arguments>
Result recorded(const char *variant, const char *function, Arguments... arguments)
{
    auto read = testLibraryFunction<Result (*)(Arguments...)>(variant, function);
    return read ? read(arguments...) : Result();
}

// The Kestrix plug-in loaded by a target without a project and connected to the library's test
// build, for operations a test calls on the plug-in itself.
class KestrixLoadedPlugin
{
public:
    // Runs before the members are destroyed, so the plug-in is disconnected while the target
    // interface that loaded it still exists. The pointer is checked because a test may end before
    // connect() has loaded a plug-in.
    ~KestrixLoadedPlugin()
    {
        if (host.plugin())
            host.plugin()->disconnect();
    }
    // Storing DLLFileName makes the target load the plug-in, which the dereference of
    // host.plugin() below relies on. The checks are EXPECT and not ASSERT because gtest's fatal
    // assertions need a function returning void, so a test goes on with the reference even after a
    // failed connection. Tests may call this again on the same object once they have disconnected.
    // The selection passes no device name, leaving the core type to identify the core.
    ARMGenericDebugInterface &connect(ARMGenericDebugInterface::CoreType core,
                                      ARMGenericDebugInterface::TargetInterfaceType wire = ARMGenericDebugInterface::SWD)
    {
        storeProperty(host, "DLLFileName", installedPlugin("kestrix"));
        storeProperty(host, "KestrixARMDLLFileName", kestrixLibrary("whole"));
        ARMGenericDebugInterface &plugin = *host.plugin();
        EXPECT_TRUE(plugin.connect(nullptr, wire)) << plugin.getLastError();
        EXPECT_NE(plugin.selectDevice(nullptr, core, true, 0, 0, 0, 0), 0u) << plugin.getLastError();
        return plugin;
    }

private:
    // Declared before the target interface that keeps its address, so it is built first and
    // destroyed last.
    HardwareTargetHost targetHost;
    ARMGenericTargetInterface host{&targetHost, false};
};

// A reset-script host whose terminal has typed characters waiting.
class TypingHost : public ResetScriptHost
{
public:
    // Hands out the waiting text one character per call, removing it as it goes, and answers -1
    // once nothing is left. With "go\n" waiting, four calls give 'g', 'o', the newline and then
    // -1.
    int terminalRead() override
    {
        if (typed.empty())
            return -1;
        const int c = typed.front();
        typed.erase(0, 1);
        return c;
    }
    std::vector<std::pair<uint32_t, uint32_t>> traceAddressRanges() override { return traceRanges; }
    std::string typed;
    std::vector<std::pair<uint32_t, uint32_t>> traceRanges;
};

// Runs the whole target interface over the plug-in: target, plug-in, vendor library, emulated
// probe and emulated board. SetUp leaves the plug-in loaded but its library unnamed and the target
// unconnected, so a test picks the library build first and then connects. What reached the library
// is read back through recorded(), what reached the core through board.core().
class KestrixPluginTest : public SessionTargetFixture
{
protected:
    // The model is a parameter so that a derived fixture can put another core on the board. The
    // wiring comes from a lambda called on the spot, since one field of the default wiring has to
    // change before the board is constructed.
    explicit KestrixPluginTest(const char *model = "cortex-m3")
        : board(EmulatedCortexM::model(model), [] {
              EmulatedBoard::Wiring wiring;
              wiring.jtag = false;
              return wiring;
          }())
    {
    }
    // The properties are registered before their values are set, and the target is bound to the
    // project before the plug-in path is stored, since storing it loads the plug-in. The host gets
    // the core and the target because its reset scripts act on them. A failed ASSERT here keeps
    // gtest from running the test body, so tests may use target.plugin() without checking it.
    void SetUp() override
    {
        SessionTargetFixture::SetUp();
        ARMHardwareTargetInterface::registerProjectProperties(system.get(), false);
        TracePropertyClasses::registerProjectProperties(system.get());
        set("arm_core_type", "Cortex-M3");
        set("arm_target_interface_type", "SWD");
        set("target_reset_script", "Reset();");
        bindSessionTarget(target);
        host.core = &board.core();
        host.owner = &target;
        store("DLLFileName", installedPlugin("kestrix"));
        ASSERT_TRUE(target.pluginLoaded()) << host.messages.join("\n").toStdString();
    }
    void store(const QString &name, const QString &text) { storeProperty(target, name, text); }
    // Looks a value up by the short description a user sees, among the properties the target
    // offers at this moment. The list is fetched anew per call because it differs between the
    // connected and unconnected target. The marker text tells a property that is absent from one
    // that is present but empty.
    QString shown(const QString &shortText)
    {
        std::vector<PropertyValue *> values;
        target.properties(values);
        for (PropertyValue *value : values)
            if (value->propertyClass()->shortDescription() == shortText)
                return value->value();
        return "(not shown)";
    }
    // The order of these four members matters: the probe refers to the board and the target to the
    // host. Destruction runs backwards, so the target goes first, while the probe and board it may
    // still talk to exist.
    EmulatedBoard board;
    EmulatedKestrixProbe probe{board};
    TypingHost host;
    ARMGenericTargetInterface target{&host, false};
};

TEST_F(KestrixPluginTest, ConnectionShowsTheProbesInformationAndTheDeviceItSelected)
{
    store("KestrixARMDLLFileName", kestrixLibrary("whole"));
    EXPECT_EQ(shown("DLL Version"), "(not shown)") << "information shows only while connected";
    // Counting the probes goes through the same library as a connection. The count is therefore 1
    // here and falls to 0 further down, once the connection occupies the library, although the
    // probe is still attached.
    EXPECT_EQ(target.presentCount(), 1);
    EXPECT_TRUE(target.hasConnections());
    EXPECT_EQ(target.connections(), QStringList({"USB 174300001"}));
    EXPECT_TRUE(target.connectionDescription().startsWith("Defines how to connect the host to the Kestrix:"));
    // Before a core is selected there is no cycle counter, and before a connection no web server.
    EXPECT_FALSE(target.plugin()->canCycleCount());
    EXPECT_EQ(target.plugin()->getGenericDebugInterfaceProperty("kestrix-web-port"), 19080u) << "the default port";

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
    EXPECT_TRUE(target.hasLoader()) << "it programs memory, through no loader it names";
    EXPECT_TRUE(target.applicableLoaders().isEmpty());
    EXPECT_EQ(target.plugin()->getCoreType(), ARMGenericDebugInterface::CortexM3);
    EXPECT_EQ(target.deviceType(), "Cortex-M3");
    EXPECT_TRUE(target.plugin()->canCycleCount());
    EXPECT_EQ(target.plugin()->getGenericDebugInterfaceProperty("kestrix-web-port"), 19080u) << "the library names none";
    EXPECT_EQ(target.presentCount(), 0) << "the library is in use";
    // Kept as a std::string and not as the library's pointer: it is compared with a later answer
    // below, and two pointers into one live buffer would compare equal whatever had been added in
    // between.
    const std::string commands = recorded<const char *>("whole", "kestrixTestCommands");
    EXPECT_NE(commands.find("EnableAutoUpdateFW\n"), std::string::npos) << commands;
    EXPECT_NE(commands.find("SetCheckModeAfterRead = 0\n"), std::string::npos) << commands;
    EXPECT_NE(commands.find("device = Cortex-M3\n"), std::string::npos) << commands;

    // A second selection answers the code it holds.
    const unsigned code = target.plugin()->selectDevice("other", ARMGenericDebugInterface::CortexM4, true, 0, 0, 0, 0);
    EXPECT_NE(code, 0u);
    // An unchanged log shows that the second selection sent the library nothing. The different
    // name and core type passed to it are ignored while a device is selected.
    EXPECT_EQ(recorded<const char *>("whole", "kestrixTestCommands"), commands);

    // The library's flash download: one pass through loadBytes, erased first when asked.
    std::vector<unsigned char> image(250000);
    // The factor 7 is odd, so 256 bytes in a row take 256 different values. A block written at a
    // wrong offset then shows up as wrong bytes, unless the error is a multiple of 256.
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = (unsigned char)(i * 7 + 3);
    const QString path = writeFile("image.bin", QByteArray(reinterpret_cast<const char *>(image.data()), int(image.size())));
    BinaryLoadFile file(path.toLocal8Bit().constData());
    file.setLoadAddress(0x00010000);
    ASSERT_NO_THROW(target.downloadFile(&file, path.toLocal8Bit().constData(), false, false))
        << host.messages.join("\n").toStdString();
    EXPECT_EQ(recorded<unsigned>("whole", "kestrixTestDownloads"), 1u) << "one download, ended by the last block";
    // The image goes down in blocks of 102400 bytes with the rest in the last one: 102400 + 102400
    // + 45200 = 250000.
    EXPECT_STREQ(recorded<const char *>("whole", "kestrixTestDownloadWrites"), "102400,102400,45200");
    // Samples 51 bytes instead of reading back 250000. The step of 4999 is 3 modulo 4, so the
    // samples walk through the four byte positions of a word. For i = 4999 the word at offset 4996
    // is read and shifted right by 24, and the byte must be 4999 * 7 + 3 = 34996, which is 0xB4 in
    // its low eight bits.
    for (size_t i = 0; i < image.size(); i += 4999) {
        uint32_t word = 0;
        board.core().busRead(0x00010000 + uint32_t(i & ~size_t(3)), 4, word);
        EXPECT_EQ(uint8_t(word >> (8 * (i & 3))), image[i]) << i;
    }
    target.eraseAll();
    EXPECT_EQ(recorded<unsigned>("whole", "kestrixTestErases"), 1u);
    EXPECT_EQ(target.interfaceKind() & 2048u, 2048u);
}

// The flag sits on the property's class, while the plug-in holds a handle. The class is looked up
// once by name and then watched as the flag is switched through the handle, which shows that both
// lead to the same object. A new property starts with the flag off.
TEST_F(KestrixPluginTest, APluginPropertyCanAskForTheWindowToRefreshOnChange)
{
    PropertyHandle handle = target.createIntegerProperty("refreshing", 0, 10, "", nullptr, "Kestrix", "Refreshing", "", 1, 0);
    PropertyClass *shownClass = nullptr;
    std::vector<PropertyValue *> values;
    target.properties(values);
    for (PropertyValue *value : values)
        if (value->propertyClass()->name() == "refreshing")
            shownClass = value->propertyClass();
    ASSERT_NE(shownClass, nullptr);
    EXPECT_FALSE(shownClass->refreshOnChange());
    target.setPropertyRefreshOnChange(handle, true);
    EXPECT_TRUE(shownClass->refreshOnChange());
    target.setPropertyRefreshOnChange(handle, false);
    EXPECT_FALSE(shownClass->refreshOnChange());
}

TEST_F(KestrixPluginTest, ExcludedAndDatalessSectionsAndTheLoadersResetAfterDownload)
{
    set("target_loader_no_load_sections", ".keep");
    set("arm_target_loader_default_loader", "Internal");
    set("arm_target_flash_loader_file_path", "/loaders/internal.elf");
    set("arm_target_loader_reset_after_download", "Yes");
    // The settings above were changed after SetUp had bound the target, so the project is handed
    // over again to make the target take them up. The same step follows the later change of the
    // reset setting.
    target.setProject(project, debug);
    store("KestrixARMDLLFileName", kestrixLibrary("whole"));
    ASSERT_NO_THROW(target.connect(QString(), true)) << host.messages.join("\n").toStdString();
    // Fills the RAM with a pattern first, since memory that was zero anyway would pass the check
    // of the zero fill. The range is 25004 bytes, one word more than the 25000-byte section, so
    // that the word behind it can show a fill that runs too far.
    for (uint32_t address = 0x20000100; address < 0x20000100 + 25004; address += 4)
        board.core().busWrite(address, 4, 0xAAAAAAAA);
    // The library's counters and logs may already hold earlier downloads, so the state before this
    // one is noted and the difference is checked afterwards.
    const unsigned downloads = recorded<unsigned>("whole", "kestrixTestDownloads");
    const std::string writes = recorded<const char *>("whole", "kestrixTestDownloadWrites");

    // The three addresses are those of a code section, of the section named in the no-load setting
    // and of a section that occupies RAM but has no data in the file. Each gets a different
    // treatment: written through the library, left out, and filled with zeros.
    SectionsLoadFile file(0x00010000, 0x00011000, 0x20000100);
    target.prepareLoader();
    ASSERT_NO_THROW(target.downloadFile(&file, "/build/program.elf", false, false)) << host.messages.join("\n").toStdString();
    const QString log = host.messages.join("\n");
    EXPECT_TRUE(log.contains("Not loading section .keep")) << log.toStdString();
    // The code block ends the download although the section after it has no data.
    EXPECT_EQ(recorded<unsigned>("whole", "kestrixTestDownloads"), downloads + 1);
    // Cuts off what was logged before and compares the rest. Entries are separated by commas, so
    // the new entry is "300" in an empty log and ",300" after an earlier one. A single entry of
    // 300 bytes also shows that the zero fill did not go through the flash download.
    EXPECT_EQ(std::string(recorded<const char *>("whole", "kestrixTestDownloadWrites")).substr(writes.size()),
              writes.empty() ? "300" : ",300");
    uint32_t word = 0;
    board.core().busRead(0x00010000, 4, word);
    EXPECT_EQ(word, 0x5C5C5C5Cu);
    board.core().busRead(0x00011000, 4, word);
    EXPECT_NE(word, 0x77777777u) << "the excluded section is not written";
    // Offsets from the first word of the section to its last, 24996, whose four bytes end exactly
    // at 25000.
    for (uint32_t offset : {0u, 10240u, 20480u, 24996u}) {
        board.core().busRead(0x20000100 + offset, 4, word);
        EXPECT_EQ(word, 0u) << offset;
    }
    board.core().busRead(0x20000100 + 25000, 4, word);
    EXPECT_EQ(word, 0xAAAAAAAAu) << "the fill ends with the section";

    // The project's loader asks for a reset after the download.
    host.scripts.clear();
    // The scripts run by the connection were cleared above, so the single entry counted here can
    // come from nothing but the end of the download.
    target.finishLoader();
    EXPECT_EQ(host.scripts.size(), 1u);
    set("arm_target_loader_reset_after_download", "No");
    target.setProject(project, debug);
    host.scripts.clear();
    target.finishLoader();
    EXPECT_TRUE(host.scripts.empty());
}

// Follows a breakpoint through three views of it: the target's list of breakpoints, the probe's
// own set, asked directly through the plug-in, and the emulated core, which has to stop there with
// the registers the reference run predicts.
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
    ASSERT_NO_THROW(target.resetTarget(true, false)) << host.messages.join("\n").toStdString();
    ASSERT_TRUE(target.isStopped());

    // A trace point waits for a capture; a Thumb breakpoint goes to the probe at once.
    const uint32_t mix = EmulatedTestProgram::symbol(built, "mix") & ~1u;
    ARMBreakpoint *tracing = target.setBreakpoint(mix + 2, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::TraceStart, false);
    EXPECT_EQ(target.tracePointCount(), 1u);
    target.debugBegin();
    ARMBreakpoint *atMix = target.setBreakpoint(mix, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);
    ASSERT_NE(dynamic_cast<ARMGenericBreakpoint *>(atMix), nullptr);
    // Bit 0 marks Thumb code and is not part of the location, so mix | 1 names the breakpoint
    // planted at mix. Planting it twice is a success and adds nothing, which lets a single clear
    // remove it.
    EXPECT_TRUE(target.plugin()->setBreakpoint(mix | 1)) << "already planted";
    ASSERT_TRUE(runCoreUntilStopped(target, board.core()));
    EXPECT_EQ(stopRegisters(target), EmulatedTestProgram::referenceStop(built, mix));
    // The trace point two bytes further on is not in the list: it does not stop the core and is
    // not reported as hit.
    EXPECT_EQ(target.hitBreakpoints(), std::vector<ARMBreakpoint *>({atMix}));
    target.deleteBreakpoint(atMix);
    // Clearing answers false for an address that holds no breakpoint. That is how the test sees
    // that deleting the target's breakpoint had already taken it out of the probe.
    EXPECT_FALSE(target.plugin()->clearBreakpoint(mix)) << "removed from the probe";
    target.deleteBreakpoint(tracing);
    EXPECT_EQ(target.tracePointCount(), 0u);

    // A fault caught by the probe's vector catch is told from a breakpoint, with its reason.
    auto *layer = target.debugInterface();
    layer->setVectorCatch(0x400);  // hard fault
    // The architecture never allows execution from this part of the memory map, so resuming here
    // faults on the first instruction fetch. The fault becomes a hard fault, the one exception
    // whose catch was enabled in the line above.
    target.armRegisters()->setRegisterValue(15, 0xF0000000);
    ASSERT_TRUE(runCoreUntilStopped(target, board.core()));
    EXPECT_EQ(target.stopReason(), ARMDebugInterface::VectorCatch);
    EXPECT_NE(target.vectorCatchReason(), 0u);
    TargetProgram::remove(built);
}

TEST_F(KestrixPluginTest, OnlyTracePointsAreKeptWhileTheTargetIsNotConnected)
{
    store("KestrixARMDLLFileName", kestrixLibrary("whole"));
    store("KestrixUseFlashLoader", "Yes");
    // Checked first so that the refusal below can be put down to the missing connection and not to
    // a plug-in that offers no breakpoints.
    ASSERT_TRUE(target.plugin()->canBreakpoint());
    ASSERT_FALSE(target.connected());
    ARMBreakpoint *tracing = target.setBreakpoint(0x100, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::TraceStart, false);
    EXPECT_EQ(target.tracePointCount(), 1u);
    try {
        target.setBreakpoint(0x100, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);
        ADD_FAILURE() << "a breakpoint without a connection";
    } catch (const HException &error) {
        EXPECT_EQ(error.message, "target is not connected");
    }
    target.deleteBreakpoint(tracing);
    EXPECT_EQ(target.tracePointCount(), 0u);
}

TEST_F(KestrixPluginTest, TheProbesExecutedAddressesBecomeTraceRecords)
{
    set("arm_target_trace_interface_type", "TracePort");
    store("KestrixARMDLLFileName", kestrixLibrary("whole"));
    ASSERT_NO_THROW(target.connect(QString(), true)) << host.messages.join("\n").toStdString();
    EXPECT_EQ(target.traceCapabilities(), 0xC0000u);
    ARMDebugInterface &debug = *target.debugInterface();
    // Two rounds, because the separator belongs between captures: the first adds two records, the
    // second a separator and two more, giving the five items counted below. Address 0x100 is
    // executed once per round, hence its count of 2.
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
    EXPECT_EQ(items[2].address, 0xFFFFFFFFu) << "a separator has no address";
    EXPECT_EQ(items[4].address, 0x104u);
    EXPECT_EQ(debug.executionCount(0x100), 2u);
    EXPECT_STREQ(recorded<const char *>("whole", "kestrixTestStatistics"), "") << "no range, no statistics";

    // The host's trace ranges reach the probe, which counts the instructions of the first.
    host.traceRanges = {{0x200, 0x20A}, {0x400, 0x410}};
    target.startTraceCapture();
    target.stopTraceCapture();
    // The text is the start address and the length in bytes. The end of a range is its last
    // instruction, so a halfword is added: 0x20A - 0x200 + 2 = 12. The second range, at 0x400,
    // does not appear.
    EXPECT_STREQ(recorded<const char *>("whole", "kestrixTestStatistics"), "0x200,12");
    // Counts are looked up by the address with the Thumb bit set, so 0x203 names the instruction
    // at 0x202.
    EXPECT_EQ(debug.executionCount(0x203), 7u) << "a Thumb address";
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
    // Replaces whatever the first poll left of the earlier text, so the record of sent input below
    // can hold these three characters alone.
    host.typed = "go\n";
    rtt->enableRTT(true, 0x20000100);
    // One poll serves both directions: it brings the target's output to the terminal and then
    // takes the typed characters to the probe. It needs the transfer to have been started at the
    // control block's address, as in the line above.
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
    // A null result is how the target says that it has no debug interface for a pairing of access
    // architecture and core. The caller gets no exception.
    EXPECT_EQ(target.createDebugInterface(ARMHardwareTargetInterface::ADIv5, Cortex_A55), nullptr);
    EXPECT_NE(target.createDebugInterface(ARMHardwareTargetInterface::ADIv6, Cortex_M33), nullptr);

    // Over JTAG no serial-wire selection is made.
    set("arm_target_interface_type", "JTAG");
    target.setProject(project, debug);
    store("KestrixARMDLLFileName", kestrixLibrary("whole"));
    ASSERT_NO_THROW(target.connect(QString(), true)) << host.messages.join("\n").toStdString();
    // The library reports -1 as long as no interface has been selected, against 1 after the
    // serial-wire connection in the first test.
    EXPECT_EQ(recorded<int>("whole", "kestrixTestInterface"), -1);
}

TEST_F(KestrixPluginTest, DevicesAreNamedAsTheLibraryKnowsThemAndProbesAsTheConnectionSays)
{
    store("KestrixARMDLLFileName", kestrixLibrary("whole"));
    // Shows how a project's device name becomes the library's. SAMD21G18A gains the AT prefix and
    // loses its last letter, a two-core LPC4357 gets a suffix for the core being debugged, and the
    // XMC parts drop the package and keep the memory size, so XMC4500-F144K1024 becomes
    // XMC4500-1024. An empty name, or one with no such translation like STM32F407VG, falls back to
    // the name of the core type.
    struct Case {
        const char *core, *device, *command;
    } cases[] = {
        {"Cortex-M0+", "SAMD21G18A", "device = ATSAMD21G18"}, {"Cortex-M4", "LPC4357", "device = LPC4357_M4"},
        {"Cortex-M0", "LPC4357", "device = LPC4357_M0"},       {"Cortex-M4", "XMC1100-Q024F-0008", "device = XMC1100-0008"},
        {"Cortex-M4", "XMC4500-F144K1024", "device = XMC4500-1024"}, {"Cortex-M3", "", "device = Cortex-M3"},
        {"Cortex-M4", "STM32F407VG", "device = Cortex-M4"},   {"Cortex-M4", "XMC4104-F64F64", "device = XMC4104-64"},
        {"Cortex-M4", "XMC4800-F144K2048", "device = Cortex-M4"},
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
        // The log is read after a failed connect too, since the device command is sent before the
        // core is identified. The newline added to the search makes the name match whole: without
        // it a longer device name starting the same way would pass.
        const std::string commands = recorded<const char *>("whole", "kestrixTestCommands");
        EXPECT_NE(commands.find(std::string(c.command) + "\n"), std::string::npos) << c.device << "\n" << commands;
        if (target.connected())
            target.disconnect();
    }

    // The text after the connection kind decides how the probe is looked for. Digits alone after
    // "IP" are taken as a serial number, a dotted text as a network address, and the error names
    // the one that was tried.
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
    // An address of 132 characters followed by a space and a port number. It has to be refused
    // with a message of its own before the library is asked to select anything by it. The message
    // is checked at both ends only, because the address stands between them.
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
    EXPECT_TRUE(target.jtagAvailable());
    EXPECT_EQ(target.maximumScanLength(), 8192u);
    target.resetTAP();
    // Seven clocks with TMS 0x3F, lowest bit first, are six ones and a zero. Five ones bring a TAP
    // from whatever state it is in to Test-Logic-Reset, and the closing zero moves it on to
    // Run-Test/Idle, where the scans below begin.
    EXPECT_EQ(recorded<unsigned>("whole", "kestrixTestJtagBits"), 7u);
    EXPECT_EQ(recorded<unsigned>("whole", "kestrixTestJtagTms"), 0x3Fu);

    // The wires loop back, so a data scan reads what it sent, framed by the TAP's path.
    target.packScanChain(0xA5, 0, 7);
    target.fillScanChain(true, 8, 11);
    target.packScanChain(0x3, 15, 12);
    target.scanDR(16, 1);
    // Three clocks lead from idle through Select-DR-Scan and Capture-DR into Shift-DR, then come
    // the 16 data bits and one clock after them. The instruction scan below needs four clocks to
    // get in, because its path passes Select-IR-Scan as well.
    EXPECT_EQ(recorded<unsigned>("whole", "kestrixTestJtagBits"), 3u + 16u + 1u);
    EXPECT_EQ(target.unpackScanChain(0, 7), 0xA5u);
    EXPECT_EQ(target.unpackScanChain(8, 11), 0xFu);
    // The field was packed with its range given from high to low and is unpacked with the same
    // order, which gives the value back unchanged.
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
    // Bits 20 to 23 of the access control register hold two bits each for coprocessors 10 and 11,
    // which together are the floating-point unit; both bits set mean full access. With the unit
    // off the plug-in reports the read as failed instead of handing out a value.
    const unsigned fullAccess = 0xF << 20;
    ASSERT_TRUE(plugin.writeWords(0xE000ED88, 1, &fullAccess));
    EXPECT_TRUE(plugin.readCPRegister(10, 1, 0, 0, 4, &value));
    EXPECT_FALSE(plugin.readCPRegister(10, 1, 0, 3, 0, &value)) << "no such register";
    EXPECT_FALSE(plugin.readCPRegister(12, 0, 0, 0, 0, &value));
}

TEST(ARMGenericBreakpointTest, WatchpointsAskForTheAddressMaskAndAccessOfTheirSizeAndFlags)
{
    // The mask covers the low address bits to ignore: 3 for sizes 4 and 12, 1 for size 2, and 0
    // for sizes 1 and 3, where 3 fits no aligned unit. The access code is 7 plus 8 for reads plus
    // 16 for writes, so read and write give 7 + 8 + 16 = 31 and no flags give 7.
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

// The hardware target steps off the breakpoints that match the PC before it resumes: an
// instruction breakpoint there must match, or the probe stops on it again at once.
TEST(ARMGenericBreakpointTest, AnInstructionBreakpointAtThePCIsSteppedOffAWatchpointIsNot)
{
    // Built with the Thumb bit in its address, while the program counter comes without it, so
    // 0x1001 has to match 0x1000. No target is needed, as matching uses nothing but the
    // breakpoint's own address and flags.
    ARMGenericBreakpoint thumb(nullptr, 0x1001, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute);
    EXPECT_TRUE(thumb.matches(0x1000));
    EXPECT_FALSE(thumb.matches(0x1002));
    ARMGenericBreakpoint arm(nullptr, 0x2000, 4, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute | ARMBreakpoint::ARMInstruction);
    EXPECT_TRUE(arm.matches(0x2000));
    ARMGenericBreakpoint watch(nullptr, 0x3000, 4, 0, 0xFFFFFFFF, 0, ARMBreakpoint::DataWrite);
    EXPECT_FALSE(watch.matches(0x3000));
}

TEST_F(KestrixPluginTest, WatchpointsAndReadsPassWhatTheLibraryExpects)
{
    store("KestrixARMDLLFileName", kestrixLibrary("whole"));
    ASSERT_NO_THROW(target.connect(QString(), true)) << host.messages.join("\n").toStdString();
    ARMGenericDebugInterface &plugin = *target.plugin();
    // An access code splits into size (low three bits), read (8) and write (16). In the event, bit
    // 0 means write and the size goes into the bits 0x06. The mask names the bits to ignore: 0x01
    // when both directions count and 0x06 when the size is 7, on top of a constant 0x10. So 0x12,
    // a write of size 2, gives 1 + 2 = 3 with mask 0x10, while 0x17, a write of unspecified size,
    // gives 1 with mask 0x16.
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

    // A read the board refuses leaves the buffer's bytes at 0xFE and names the address: a verify
    // after a pulled cable said only "error: ".
    unsigned char bytes[8] = {};
    EXPECT_FALSE(plugin.readBytes(0xF0000000, 8, bytes, false));
    // The buffer started out as zeros, so the 0xFE bytes were put there by the failed read. A
    // caller that overlooks the result sees a pattern and not plausible zeros.
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 8), std::vector<unsigned char>(8, 0xFE));
    EXPECT_STREQ(plugin.getLastError(), "Error reading from memory address 0xf0000000");
    unsigned short halves[2] = {};
    // The address differs from that of the read before it, and so does the next one, so an error
    // text left over from an earlier call cannot pass as the new one.
    EXPECT_FALSE(plugin.readHalfWords(0xF0000010, 2, halves));
    EXPECT_STREQ(plugin.getLastError(), "Error reading from memory address 0xf0000010");
    unsigned words[2] = {};
    EXPECT_FALSE(plugin.readWords(0xF0000020, 2, words));
    EXPECT_STREQ(plugin.getLastError(), "Error reading from memory address 0xf0000020");
}

// A library that programs memory itself may reset the core or run its own code there before the
// download ends: the register file is read again then, so the copy from the stop before the
// download (PC 0, taken while there was no program) is never written back over the core's.
TEST_F(KestrixPluginTest, TheRegisterFileIsReadAgainAfterTheLibrarysDownload)
{
    store("KestrixARMDLLFileName", kestrixLibrary("whole"));
    ASSERT_NO_THROW(target.connect("USB 174300001", true)) << host.messages.join("\n").toStdString();
    ASSERT_EQ(target.armRegisters()->registerValue(15), 0u);
    // A minimal vector table: the initial stack pointer and the reset vector. The vector 0x101
    // carries the Thumb bit, so after a reset the program counter reads 0x100.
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

TEST_F(KestrixPluginTest, ALibraryThatLacksAFunctionIsRefusedByItsFirstMissingName)
{
    store("KestrixARMDLLFileName", kestrixLibrary("partial"));
    try {
        target.connect(QString(), true);
        FAIL() << "connected through a library that lacks functions";
    } catch (const HException &error) {
        EXPECT_EQ(error.message, "Cannot find KESTRIXARM_ETB_ReadReg");
    }
    EXPECT_EQ(target.presentCount(), 1) << "the library was unloaded, so the probes can be listed again";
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

// The classic cores' debug units sit behind the library's own calls; the test build keeps them as
// register files over the Cortex-M board, which only carries the connection.
class KestrixClassicCoreTest : public ::testing::Test
{
protected:
    // Chooses which trace units the library says the core has: 0 for neither and 3 for both the
    // ETM and its trace buffer. Like the two readers below it looks its function up in the loaded
    // library, so a connect has to come first.
    void units(unsigned mask) { testLibraryFunction<void (*)(unsigned)>("whole", "kestrixTestClassicUnits")(mask); }
    std::string commands() { return recorded<const char *>("whole", "kestrixTestCommands"); }
    static unsigned libraryRegister(unsigned reg) { return recorded<unsigned>("whole", "kestrixTestRegister", reg); }
    static uint64_t wideRegister(unsigned reg) { return recorded<uint64_t>("whole", "kestrixTestWideRegister", reg); }

    EmulatedBoard board{EmulatedCortexM::model("cortex-m3"), [] {
                            EmulatedBoard::Wiring wiring;
                            wiring.jtag = false;
                            return wiring;
                        }()};
    EmulatedKestrixProbe probe{board};
    // Declared last and therefore destroyed first: its destructor disconnects the plug-in while
    // the probe and board are still there.
    KestrixLoadedPlugin loaded;
};

TEST_F(KestrixClassicCoreTest, ACoreOfNoKnownTypeReachesItsDebugRegistersThroughTheDebugPort)
{
    ARMGenericDebugInterface &plugin = loaded.connect(ARMGenericDebugInterface::CoreTypeUnknown);
    unsigned value = 0, done = 0;
    // 0xFC is the offset of the identification register in an access port, here in port 0. That
    // register is readable without knowing the core, which makes it the first thing to ask when
    // the type is unknown.
    EXPECT_TRUE(plugin.readDebugRegister(0xFC, 1, &value, 0, done)) << plugin.getLastError();
    EXPECT_EQ(done, 1u);
    EXPECT_NE(value, 0u) << "the access port identifies itself";
}

TEST_F(KestrixClassicCoreTest, ARM7AndARM9ReachEmbeddedICEETMAndETBThroughTheirWindows)
{
    ARMGenericDebugInterface &plugin = loaded.connect(ARMGenericDebugInterface::ARM7TDMI);
    unsigned value = 0x1234, done = 0;
    ASSERT_TRUE(plugin.writeDebugRegister(8, 1, &value, 0, done)) << plugin.getLastError();
    value = 0;
    EXPECT_TRUE(plugin.readDebugRegister(8, 1, &value, 0, done));
    EXPECT_EQ(value, 0x1234u);
    EXPECT_EQ(done, 1u);
    // Debug control tells the library whether debug exceptions enter monitor mode.
    const size_t before = commands().size();
    // Bit 4 of the debug control register is the monitor mode bit. Writing it set and then clear
    // must produce the two library commands in that order, and measuring the log beforehand keeps
    // the commands of the connection out of the comparison.
    for (unsigned control : {0x10u, 0x0u})
        ASSERT_TRUE(plugin.writeDebugRegister(0, 1, &control, 0, done));
    EXPECT_EQ(commands().substr(before), "EnableMonitorModeDebug\nDisableMonitorModeDebug\n");

    units(0);
    EXPECT_FALSE(plugin.readDebugRegister(0x1000, 1, &value, 0, done)) << "no ETM";
    EXPECT_FALSE(plugin.readDebugRegister(0x2004, 1, &value, 0, done)) << "no ETB";
    units(3);
    value = 0x3D00;
    // Register numbers are divided into windows: the core's EmbeddedICE from 0, the ETM from
    // 0x1000 and the trace buffer from 0x2000, with the unit's own register number added.
    ASSERT_TRUE(plugin.writeDebugRegister(0x1000 + 4, 1, &value, 0, done));
    value = 0;
    EXPECT_TRUE(plugin.readDebugRegister(0x1000 + 4, 1, &value, 0, done));
    EXPECT_EQ(value, 0x3D00u);
    // A burst of the buffer's RAM reads its data register once a word.
    unsigned pointer = 10, ram[3] = {};
    ASSERT_TRUE(plugin.writeDebugRegister(0x2000 + 5, 1, &pointer, 0, done));
    // Register 4 of the buffer is its data port and register 5 the read pointer set above. A burst
    // must stay on register 4 and let the pointer advance, not move on to registers 5 and 6.
    // Starting at 10, the three words end in 0x0A, 0x0B and 0x0C.
    EXPECT_TRUE(plugin.readDebugRegister(0x2000 + 4, 3, ram, 0, done));
    EXPECT_EQ(done, 3u);
    EXPECT_EQ(std::vector<unsigned>(ram, ram + 3), std::vector<unsigned>({0xE7B0000A, 0xE7B0000B, 0xE7B0000C}));
}

TEST_F(KestrixClassicCoreTest, ClassicCoresTraceThroughTheProbesTraceUnitInTheETMsFormat)
{
    ARMGenericDebugInterface &plugin = loaded.connect(ARMGenericDebugInterface::ARM926EJS);
    units(3);
    // The format is 64 plus a term chosen by bits 4 and 5 of the ETM control value: 1 for 0x00, 2
    // for 0x10, 4 for 0x20 and 0 for 0x30. Bit 13 adds another 32. So 0x20 with bit 13 set gives
    // 64 + 4 + 32 = 100.
    struct Case {
        unsigned etmControl, format;
    } cases[] = {{0x00, 65}, {0x10, 66}, {0x20 | 1u << 13, 100}, {0x30, 64}, {0x30 | 1u << 13, 96}};
    for (const Case &c : cases) {
        unsigned done = 0, control = c.etmControl;
        // The format is derived from the ETM's control register when the capture starts, so the
        // register has to be written before startTraceCapture.
        ASSERT_TRUE(plugin.writeDebugRegister(0x1000, 1, &control, 0, done));
        const size_t before = std::strlen(recorded<const char *>("whole", "kestrixTestTraceUnit"));
        ASSERT_TRUE(plugin.startTraceCapture(ARMGenericDebugInterface::TraceETB, 0, 0)) << plugin.getLastError();
        plugin.stopTraceCapture();
        unsigned char *data = nullptr;
        unsigned length = 0;
        plugin.getTraceData(&data, &length);
        // The capacity is held to the "Trace Buffer Size" property (65536 bytes).
        const std::string expected = " 20 18=65536 17=65536 32=" + std::to_string(c.format) + " 2 0 1 48 49";
        // The log separates entries with a space, which is missing when this capture is the first
        // to write to it, hence the substr(1).
        EXPECT_EQ(std::string(recorded<const char *>("whole", "kestrixTestTraceUnit")).substr(before),
                  before ? expected : expected.substr(1));
        ASSERT_EQ(length, 12u);
        uint32_t samples[3];
        // The plug-in hands out plain bytes, 12 of them for three words. Copying avoids assuming
        // that the buffer is aligned for 32-bit access. The buffer belongs to the plug-in and goes
        // back through releaseTraceData.
        std::memcpy(samples, data, sizeof samples);
        EXPECT_EQ(std::vector<uint32_t>(samples, samples + 3), std::vector<uint32_t>({0x7A002, 0x7A003, 0x7A004}));
        plugin.releaseTraceData(data);
    }
}

TEST_F(KestrixClassicCoreTest, TheOnChipBufferIsHandedOutNewestFirst)
{
    ARMGenericDebugInterface &plugin = loaded.connect(ARMGenericDebugInterface::CortexM3);
    ASSERT_TRUE(plugin.startTraceCapture(ARMGenericDebugInterface::TraceETB, 0, 0));
    plugin.stopTraceCapture();
    unsigned char *data = nullptr;
    unsigned length = 0;
    plugin.getTraceData(&data, &length);
    ASSERT_EQ(length, 5u);
    EXPECT_EQ(std::vector<unsigned char>(data, data + length), (std::vector<unsigned char>{5, 4, 3, 2, 1}));
    plugin.releaseTraceData(data);
    plugin.getTraceData(&data, &length);
    EXPECT_EQ(length, 0u) << "read once";
    plugin.releaseTraceData(data);

    // A buffer that gives fewer bytes than the stop reported still hands out the bytes it gave.
    testLibraryFunction<void (*)(int)>("whole", "kestrixTestReportRawTrace")(8);
    ASSERT_TRUE(plugin.startTraceCapture(ARMGenericDebugInterface::TraceETB, 0, 0));
    plugin.stopTraceCapture();
    plugin.getTraceData(&data, &length);
    // Put back before the ASSERT, which could leave the test at once and keep the false byte count
    // in force.
    testLibraryFunction<void (*)(int)>("whole", "kestrixTestReportRawTrace")(0);
    ASSERT_EQ(length, 5u);
    EXPECT_EQ(std::vector<unsigned char>(data, data + length), (std::vector<unsigned char>{5, 4, 3, 2, 1}));
    plugin.releaseTraceData(data);
}

// A capture stopped but never read belongs to its connection: the next one starts with none waiting.
TEST_F(KestrixClassicCoreTest, ANewSelectionHasNoTraceWaiting)
{
    for (auto kind : {ARMGenericDebugInterface::TraceETB, ARMGenericDebugInterface::TraceProbe}) {
        ARMGenericDebugInterface &plugin = loaded.connect(ARMGenericDebugInterface::CortexM3);
        ASSERT_TRUE(plugin.startTraceCapture(kind, 0, 0)) << plugin.getLastError();
        plugin.stopTraceCapture();
        plugin.disconnect();
        loaded.connect(ARMGenericDebugInterface::CortexM3);
        unsigned char *data = nullptr;
        // Starts at 1 so that the zero expected below must have been written by the call. With
        // nothing waiting the data pointer is null, and releasing that null pointer is accepted.
        unsigned length = 1;
        plugin.getTraceData(&data, &length);
        EXPECT_EQ(data, nullptr) << kind;
        EXPECT_EQ(length, 0u) << kind;
        plugin.releaseTraceData(data);
        EXPECT_FALSE(plugin.canExecutionCount()) << kind;
    }
}

TEST_F(KestrixClassicCoreTest, ARM11DebugRegistersGoThroughTheScanChainsOfItsDebugTAP)
{
    ARMGenericDebugInterface &plugin = loaded.connect(ARMGenericDebugInterface::ARM1136JS, ARMGenericDebugInterface::JTAG);
    ASSERT_TRUE(plugin.resetDebugInterface());
    // Reading the scan log also empties it. This drops the scans made by the connection and the
    // reset, so that each comparison below sees one register access.
    recorded<const char *>("whole", "kestrixTestTakeScans");
    // SCAN_N (2) selects the chain, INTEST (12) reads it and EXTEST (0) writes it; chain 7 takes the
    // register number and answers one scan later.
    struct Case {
        bool write;
        unsigned reg, value;
        const char *scans;
    } cases[] = {
        {false, 1, 0, "IR5=0x2 DR5=0x1 IR5=0xc DR32=0x0"},
        {false, 0, 0, "IR5=0x2 DR5=0x0 IR5=0xc DR40=0x0"},
        {false, 5, 0, "IR5=0x2 DR5=0x5 IR5=0xc DR34=0x0"},
        {true, 0, 0x12345678, "IR5=0x2 DR5=0x1 IR5=0x0 DR32=0x12345678"},
        {true, 1, 0x4000, "IR5=0x2 DR5=0x1 IR5=0x0 DR32=0x4000"},
        {true, 5, 0xCAFEF00D, "IR5=0x2 DR5=0x5 IR5=0x0 DR34=0xcafef00d"},
        {true, 0x25, 0x89ABCDEF, "IR5=0x2 DR5=0x7 IR5=0x0 DR40=0x4b13579bdf DR40=0x113579bdf"},
        {false, 0x25, 0, "IR5=0x2 DR5=0x7 IR5=0x0 DR40=0x4a00000000 DR40=0x0"},
    };
    // Register 0 reads the identification on chain 0 but writes status and control on chain 1, as
    // register 1 does. Chain 7 packs 40 bits: write flag in bit 0, data in bits 1 to 32, register
    // from bit 33. For 0x25 that is 0x25 << 33 = 0x4A00000000, plus 0x89ABCDEF << 1 = 0x113579BDE,
    // plus 1, giving 0x4B13579BDF. A read sends the register number with the rest zero and
    // collects the answer with a second scan, so it also goes through EXTEST.
    for (const Case &c : cases) {
        unsigned value = c.value, done = 0;
        const bool ok = c.write ? plugin.writeDebugRegister(c.reg, 1, &value, 0, done)
                                : plugin.readDebugRegister(c.reg, 1, &value, 0, done);
        EXPECT_TRUE(ok) << plugin.getLastError();
        EXPECT_EQ(done, 1u);
        EXPECT_STREQ(recorded<const char *>("whole", "kestrixTestTakeScans"), c.scans) << c.reg << " " << c.write;
    }
}

TEST_F(KestrixClassicCoreTest, AccessPortWordsAreOneSequenceUnderTheLibraryLock)
{
    ARMGenericDebugInterface &plugin = loaded.connect(ARMGenericDebugInterface::CortexM3);
    recorded<const char *>("whole", "kestrixTestTakeCoreSight");
    ASSERT_TRUE(plugin.writeWord(false, 0, 0x20000040, 0xA5A5F00D)) << plugin.getLastError();
    // The written word is posted: the debug port's status says whether the bus took it.
    EXPECT_STREQ(recorded<const char *>("whole", "kestrixTestTakeCoreSight"),
                 "lock W2.0=0x0 W0.1=0x2 W2.0=0x4 W1.1=0x20000040 W2.0=0xc W3.1=0xa5a5f00d R1.0 unlock");
    uint32_t word = 0;
    // Read straight from the emulated bus, so the check of the write does not depend on the
    // plug-in's own read.
    board.core().busRead(0x20000040, 4, word);
    EXPECT_EQ(word, 0xA5A5F00Du);
    unsigned value = 0;
    ASSERT_TRUE(plugin.readWord(false, 0, 0x20000040, &value));
    EXPECT_EQ(value, 0xA5A5F00Du);
    EXPECT_STREQ(recorded<const char *>("whole", "kestrixTestTakeCoreSight"),
                 "lock W2.0=0x0 W0.1=0x2 W2.0=0x4 W1.1=0x20000040 W2.0=0xc R3.1 unlock");
    // Through the core it is a plain memory access, outside the lock.
    value = 0;
    ASSERT_TRUE(plugin.readWord(true, 0, 0x20000040, &value));
    EXPECT_EQ(value, 0xA5A5F00Du);
    EXPECT_STREQ(recorded<const char *>("whole", "kestrixTestTakeCoreSight"), "");
}

TEST_F(KestrixClassicCoreTest, TransfersTheTargetRefusesAreFailures)
{
    ARMGenericDebugInterface &plugin = loaded.connect(ARMGenericDebugInterface::CortexM3);
    // Nothing answers at 0xF0000020, through the access port's three registers as through the core.
    unsigned value = 0;
    for (bool viaCore : {false, true}) {
        EXPECT_FALSE(plugin.readWord(viaCore, 0, 0xF0000020, &value)) << viaCore;
        EXPECT_STREQ(plugin.getLastError(), "Error reading from memory address 0xf0000020");
        EXPECT_FALSE(plugin.writeWord(viaCore, 0, 0xF0000020, 1)) << viaCore;
        EXPECT_STREQ(plugin.getLastError(), "Error writing to memory address 0xf0000020");
    }
    // A faulted transfer leaves a sticky error in the debug port that makes it refuse further
    // access-port transfers until it is cleared. This write succeeding shows that the failures
    // above cleared it.
    ASSERT_TRUE(plugin.writeWord(false, 0, 0x20000040, 5)) << "the port is usable after the faults";
    ASSERT_TRUE(plugin.readWord(false, 0, 0x20000040, &value));
    EXPECT_EQ(value, 5u);
    const unsigned char bytes[6] = {};
    const unsigned short halves[3] = {};
    const unsigned words[3] = {};
    EXPECT_FALSE(plugin.writeBytes(0xF0000020, 6, bytes, false));
    EXPECT_FALSE(plugin.writeHalfWords(0xF0000020, 3, halves));
    EXPECT_FALSE(plugin.writeWords(0xF0000020, 3, words));
    EXPECT_STREQ(plugin.getLastError(), "Error writing to memory address 0xf0000020");

    // A step the core never took, and a reset after which it never stopped.
    unsigned registers[48] = {};
    ASSERT_TRUE(plugin.enterDebugState(registers, 0)) << plugin.getLastError();
    board.faults.refuseWrites = true;
    // The register that halts, steps and resumes the core. With writes to it refused the step
    // cannot begin, and the plug-in must report that instead of taking the halted core for one
    // that has stepped.
    board.faults.refusedWriteAddress = 0xE000EDF0;
    EXPECT_FALSE(plugin.exitDebugState(registers, true, 0));
    EXPECT_STREQ(plugin.getLastError(), "Failed to step processor");
    // The register through which a system reset is requested. It replaces the address refused
    // before, so the debug control register can be written again and the reset request is what
    // fails.
    board.faults.refusedWriteAddress = 0xE000ED0C;
    EXPECT_FALSE(plugin.resetTarget(0));
    EXPECT_STREQ(plugin.getLastError(), "Failed to reset target");
    board.faults.refuseWrites = false;
}

TEST_F(KestrixClassicCoreTest, CallsTheLibraryRefusesAreFailures)
{
    // Makes the named library function fail until the list is replaced; an empty text ends the
    // failures. It has to follow a connect, because the switch is looked up in the library the
    // plug-in has loaded.
    const auto failCalls = [](const char *functions) {
        testLibraryFunction<void (*)(const char *)>("whole", "kestrixTestFailCalls")(functions);
    };
    unsigned value = 1, done = 0, low = 0;
    {
        // A session in a scope of its own disconnects at the closing brace, which frees the
        // library for the next core type. The failures are switched off before that, so the
        // disconnect runs normally.
        KestrixLoadedPlugin session;
        ARMGenericDebugInterface &arm7 = session.connect(ARMGenericDebugInterface::ARM7TDMI);
        failCalls("KESTRIXARM_WriteICEReg");
        EXPECT_FALSE(arm7.writeDebugRegister(8, 1, &value, 0, done));
        EXPECT_EQ(done, 0u);
        failCalls("");
    }
    {
        KestrixLoadedPlugin session;
        ARMGenericDebugInterface &a32 = session.connect(ARMGenericDebugInterface::CortexA32);
        failCalls("KESTRIX_ReadRegs_64");
        EXPECT_FALSE(a32.readCPRegister(10, 2, 0, 0, 0, &low)) << "single-precision half";
        EXPECT_FALSE(a32.readCPRegister(10, 1, 0, 7, 0, &low)) << "FPSCR";
        EXPECT_FALSE(a32.readCPRegister(11, 3, 0, 0, 0, &low)) << "double-precision register";
        // A single-precision register is half of a 64-bit one, and the library transfers whole
        // registers. Writing one half means reading the register, replacing 32 bits and writing it
        // back, so a refused read must fail the write: going on would destroy the other half.
        EXPECT_FALSE(a32.writeCPRegister(10, 2, 0, 0, 0, 7)) << "a half written needs the other read";
        failCalls("");
        EXPECT_TRUE(a32.readCPRegister(10, 2, 0, 0, 0, &low));
    }
    ARMGenericDebugInterface &arm11 = loaded.connect(ARMGenericDebugInterface::ARM1136JS, ARMGenericDebugInterface::JTAG);
    failCalls("KESTRIXARM_JTAG_StoreGetRaw");
    // Six clocks with TMS 0x1F, five ones and then a zero: the reset sequence of a TAP. It is
    // tried directly and through resetDebugInterface, and both must pass the refusal on.
    unsigned char tdi = 0, tms = 0x1F, tdo = 0;
    EXPECT_FALSE(arm11.cycleJTAG(&tdi, &tms, &tdo, 6));
    EXPECT_FALSE(arm11.resetDebugInterface());
    EXPECT_FALSE(arm11.readDebugRegister(1, 1, &value, 0, done));
    failCalls("");
    EXPECT_TRUE(arm11.resetDebugInterface());
}

TEST_F(KestrixClassicCoreTest, RegisterSetsTravelInTheLibrarysNumberingOfTheCore)
{
    // The buffer's slots have a fixed meaning, while the library numbers registers per core
    // family, so slot 14 is library register 130 on a Cortex-A32. The two orders do not run in
    // parallel: on the ARM7, slots 25, 26 and 27 are registers 26, 27 and 25.
    struct Case {
        ARMGenericDebugInterface::CoreType core;
        std::vector<std::pair<unsigned, unsigned>> placed;  // buffer slot, library register
    } cases[] = {
        {ARMGenericDebugInterface::CortexA32,
         {{0, 116}, {14, 130}, {15, 147}, {16, 149}, {17, 140}, {24, 153}, {31, 132}, {36, 155},
          {40, 131}, {41, 152}, {42, 148}}},
        {ARMGenericDebugInterface::ARM7TDMI,
         {{20, 21}, {23, 24}, {25, 26}, {26, 27}, {27, 25}, {28, 29}, {30, 28}, {31, 32}, {33, 31}, {34, 35},
          {36, 34}}},
    };
    for (const Case &c : cases) {
        KestrixLoadedPlugin session;
        ARMGenericDebugInterface &plugin = session.connect(c.core);
        unsigned registers[48] = {};
        ASSERT_TRUE(plugin.enterDebugState(registers, 0)) << plugin.getLastError();
        // Gives each listed slot a value made from its own number, so two registers swapped on the
        // way are noticed. Slot 14 holds 0x500E.
        for (const auto &[slot, reg] : c.placed)
            registers[slot] = 0x5000 + slot;
        // Leaving debug state writes the buffer to the core and entering it again reads it back.
        // Checking the library's register as well as the second buffer matters: a mapping that was
        // wrong the same way in both directions would still give equal buffers.
        ASSERT_TRUE(plugin.exitDebugState(registers, true, 0)) << plugin.getLastError();
        unsigned again[48] = {};
        ASSERT_TRUE(plugin.enterDebugState(again, 0));
        for (const auto &[slot, reg] : c.placed) {
            EXPECT_EQ(libraryRegister(reg), 0x5000 + slot)
                << c.core << " slot " << slot;
            EXPECT_EQ(again[slot], 0x5000 + slot) << c.core << " slot " << slot;
        }
    }
}

TEST_F(KestrixClassicCoreTest, CoprocessorRegistersMapOntoTheLibrarysRegistersOfTheCore)
{
    ARMGenericDebugInterface &a32 = loaded.connect(ARMGenericDebugInterface::CortexA32);
    unsigned low = 0, high = 0;
    // S5 is the high half of D2 (64-bit register 159); the high half comes from what the low read fetched.
    ASSERT_TRUE(a32.writeCPRegister(10, 2, 0, 0, 4, 0x11112222));
    // The second half must be merged into the register and not replace it: the value checked below
    // still has 0x11112222 from the previous write in its upper word.
    ASSERT_TRUE(a32.writeCPRegister(10, 2, 0, 0, 0, 0x33334444));
    EXPECT_EQ(wideRegister(159), 0x1111222233334444u);
    ASSERT_TRUE(a32.readCPRegister(10, 2, 0, 0, 0, &low));
    ASSERT_TRUE(a32.readCPRegister(10, 2, 0, 0, 4, &high));
    EXPECT_EQ(low, 0x33334444u);
    EXPECT_EQ(high, 0x11112222u);
    // D3 goes whole once its high half is written; reading it back takes the low half first.
    ASSERT_TRUE(a32.writeCPRegister(11, 3, 0, 0, 0, 0xAAAA0000));
    EXPECT_EQ(wideRegister(144), 0u) << "not sent yet";
    ASSERT_TRUE(a32.writeCPRegister(11, 3, 0, 0, 1, 0x0000BBBB));
    EXPECT_EQ(wideRegister(144), 0x0000BBBBAAAA0000u);
    ASSERT_TRUE(a32.readCPRegister(11, 3, 0, 0, 0, &low));
    ASSERT_TRUE(a32.readCPRegister(11, 3, 0, 0, 1, &high));
    EXPECT_EQ(std::make_pair(low, high), std::make_pair(0xAAAA0000u, 0x0000BBBBu));
    // FPSCR is 64-bit register 156 and register 38; FPSID and MVFR have no slot here.
    ASSERT_TRUE(a32.writeCPRegister(10, 1, 0, 7, 0, 0x03000000));
    EXPECT_EQ(wideRegister(156), 0x03000000u);
    EXPECT_EQ(libraryRegister(38), 0x03000000u);
    EXPECT_FALSE(a32.readCPRegister(10, 0, 0, 7, 0, &low));
    EXPECT_FALSE(a32.readCPRegister(10, 8, 0, 7, 0, &low));
    EXPECT_FALSE(a32.readCPRegister(15, 1, 0, 0, 0, &low)) << "the library finds no CP15";
}

// Classic cores, and M-profile cores without a floating-point unit, which need no CPACR to grant it.
TEST_F(KestrixClassicCoreTest, CoresOutsideTheFloatingPointMProfileKeepVFPRegistersInTheARMNumbering)
{
    using Plugin = ARMGenericDebugInterface;
    for (Plugin::CoreType core : {Plugin::ARM926EJS, Plugin::CortexM0, Plugin::CortexM3, Plugin::CortexM23}) {
        ARMGenericDebugInterface &plugin = loaded.connect(core);
        unsigned value = 0;
        struct Case {
            unsigned crn, opc1, opc2, reg;
            bool writable;
        } cases[] = {{1, 0, 4, 43, true}, {0, 0, 0, 40, true}, {0, 7, 0, 37, false}, {1, 7, 0, 38, true}, {8, 7, 0, 39, true}};
        // Single-precision registers count up from library register 40, so S3 (CRn 1, second half)
        // is 43. The control registers lie just below: 37 for FPSID, 38 for FPSCR and 39 for
        // FPEXC. FPSID is read-only, so its write must be refused and the read that follows still
        // gives 0. The written value contains the register number, so a value landing in a
        // neighbouring register is noticed.
        for (const Case &c : cases) {
            EXPECT_EQ(plugin.writeCPRegister(10, c.crn, 0, c.opc1, c.opc2, 0x600D0000 + c.reg), c.writable)
                << core << " " << c.reg;
            if (c.writable) {
                EXPECT_EQ(libraryRegister(c.reg), 0x600D0000 + c.reg) << core;
            }
            ASSERT_TRUE(plugin.readCPRegister(10, c.crn, 0, c.opc1, c.opc2, &value)) << core;
            EXPECT_EQ(value, c.writable ? 0x600D0000 + c.reg : 0u) << core << " " << c.reg;
        }
        EXPECT_FALSE(plugin.readCPRegister(10, 2, 0, 7, 0, &value)) << core;
        // The next round connects again through the same object with another core type, so this
        // connection has to end first.
        plugin.disconnect();
    }
}

// The same scans on an ARM1136 board's own debug TAP, which the probe reaches over its JTAG wires.
TEST(KestrixARM11Test, DebugRegistersReachTheCoresScanChains)
{
    // The default wiring keeps the JTAG pins, unlike the Cortex-M boards above, and here the scans
    // reach a real emulated TAP. The results are compared with the core's own registers and not
    // with a log of the scans.
    EmulatedBoard board{EmulatedArm11::model("arm1136"), EmulatedBoard::Wiring()};
    EmulatedKestrixProbe probe{board, true};
    KestrixLoadedPlugin loaded;
    ARMGenericDebugInterface &plugin = loaded.connect(ARMGenericDebugInterface::ARM1136JS, ARMGenericDebugInterface::JTAG);
    ASSERT_TRUE(plugin.resetDebugInterface());
    EmulatedArm11 &core = board.coreArm11();
    unsigned value = 0, done = 0;
    ASSERT_TRUE(plugin.readDebugRegister(0, 1, &value, 0, done));
    EXPECT_EQ(value, core.readRegister(EmulatedArm11::DIDR));
    ASSERT_TRUE(plugin.readDebugRegister(1, 1, &value, 0, done));
    EXPECT_EQ(value, core.dscr());
    // Halting debug mode on through the status and control chain, under either number; chain 7
    // would take register 1 and lose it.
    value = core.dscr() | 1u << 14;
    ASSERT_TRUE(plugin.writeDebugRegister(0, 1, &value, 0, done));
    EXPECT_TRUE(core.dscr() & 1u << 14);
    value = core.dscr() & ~(1u << 14);
    ASSERT_TRUE(plugin.writeDebugRegister(1, 1, &value, 0, done));
    EXPECT_FALSE(core.dscr() & 1u << 14) << "written as register 1";
    // Chain 7: vector catch and a breakpoint value, written and read back.
    for (auto [reg, written] : {std::pair<unsigned, unsigned>{EmulatedArm11::VCR, 0x1F}, {64, 0x00008000}}) {
        ASSERT_TRUE(plugin.writeDebugRegister(reg, 1, &written, 0, done));
        EXPECT_EQ(core.readRegister(reg), written) << reg;
        value = 0;
        ASSERT_TRUE(plugin.readDebugRegister(reg, 1, &value, 0, done));
        EXPECT_EQ(value, written) << reg;
    }
}

// The ARM11 layer over the plug-in attaches to the core through those chains: it identifies the
// debug unit and puts the core into halting debug mode.
class KestrixARM11Attach : public BoundTargetFixture
{
protected:
    EmulatedBoard board{EmulatedArm11::model("arm1136"), EmulatedBoard::Wiring()};
    EmulatedKestrixProbe probe{board, true};
    KestrixLoadedPlugin loaded;
};

TEST_F(KestrixARM11Attach, IdentifiesTheDebugUnitAndEntersHaltingDebugMode)
{
    set("arm_core_type", "ARM1136J-S");
    target.setProject(project, debug);
    ARMGenericDebugInterface &plugin = loaded.connect(ARMGenericDebugInterface::ARM1136JS, ARMGenericDebugInterface::JTAG);
    ASSERT_TRUE(plugin.resetDebugInterface());
    GenericARMv6DebugInterface layer{&target, &plugin};
    try {
        layer.connect(true, false, false);
    } catch (const HException &error) {
        FAIL() << error.message << "\n" << host.messages.join("\n").toStdString();
    }
    const uint32_t didr = board.coreArm11().readRegister(EmulatedArm11::DIDR);
    const QString log = host.messages.join("\n");
    // The message prints the two identification fields as they stand, bits 28 to 31 and bits 24 to
    // 27. The expected text is computed from the emulated core's register, so it follows the
    // model.
    EXPECT_TRUE(log.contains(QString::asprintf("WRPs %u BRPs %u", didr >> 28, didr >> 24 & 0xF))) << log.toStdString();
    EXPECT_TRUE(board.coreArm11().dscr() & 1u << 14) << "halting debug mode";
}

// A Cortex-M33 with the Security Extension, identified through the debug registers (the library
// is told not to program the device itself).
class KestrixSecurityTest : public KestrixPluginTest
{
protected:
    KestrixSecurityTest() : KestrixPluginTest("cortex-m33") {}
    // The base SetUp comes first because it loads the plug-in that the stores below configure. It
    // sets up a Cortex-M3, so the core type is changed afterwards and the project handed over
    // again before the connection. The tests of this fixture start out connected.
    void SetUp() override
    {
        KestrixPluginTest::SetUp();
        set("arm_core_type", "Cortex-M33");
        target.setProject(project, debug);
        store("KestrixARMDLLFileName", kestrixLibrary("whole"));
        store("KestrixUseFlashLoader", "No");
        ASSERT_NO_THROW(target.connect(QString(), true)) << host.messages.join("\n").toStdString();
    }
    // Calls the layer the way a target script would. The argument texts are taken from the host
    // and the call itself carries their count, so both have to be set before the call.
    void script(const QStringList &arguments)
    {
        host.arguments = arguments;
        TargetScriptCall call;
        call.argc = arguments.size();
        target.debugInterface()->callScriptFunction(nullptr, call, 66, nullptr);
    }
};

TEST_F(KestrixSecurityTest, BankedSystemRegistersAreReadInTheViewTheirAddressNames)
{
    ARMDebugInterface &layer = *target.debugInterface();
    // Reading this record empties it as well, so the accesses made while attaching do not show up
    // in the comparisons below.
    recorded<const char *>("whole", "kestrixTestTakeSecurityViews");
    uint32_t vtor = 0;
    ASSERT_TRUE(layer.readWords(0xE000ED08, 1, &vtor));
    // A view is selected before the read and withdrawn after it. The two selections in this test
    // differ in bit 1, set for Secure and clear for Non-secure, and the closing 0x20000 clears
    // both low bits. Leaving a selection in place would redirect later accesses to banked
    // registers.
    EXPECT_STREQ(recorded<const char *>("whole", "kestrixTestTakeSecurityViews"), "0x20003 0x20000") << "Secure";
    ASSERT_TRUE(layer.readWords(0xE002ED08, 1, &vtor));
    EXPECT_STREQ(recorded<const char *>("whole", "kestrixTestTakeSecurityViews"), "0x20001 0x20000")
        << "the Non-secure alias, read at the register's own address";
    ASSERT_TRUE(layer.readWords(0x38000000, 1, &vtor));
    // An ordinary address has no second view, so nothing is selected and the read costs no extra
    // register writes.
    EXPECT_STREQ(recorded<const char *>("whole", "kestrixTestTakeSecurityViews"), "");
}

TEST_F(KestrixSecurityTest, WordsInAnAPBRangeGoOneByOneThroughTheDebugPort)
{
    script({"set_adiv5_APB_ap_num", "0"});
    // The arguments are a start address and a length, so the range covers 0x38000100 to
    // 0x3800010F. The two words read below lie inside it and 0x38000200 lies outside.
    script({"use_adiv5_APB", "0x38000100", "0x10"});
    // The words are placed directly on the emulated bus, which leaves no transfers in the log and
    // makes them independent of the path being tested.
    board.core().busWrite(0x38000100, 4, 0x11111111);
    board.core().busWrite(0x38000104, 4, 0x22222222);
    recorded<const char *>("whole", "kestrixTestTakeCoreSight");
    uint32_t words[2] = {};
    ASSERT_TRUE(target.debugInterface()->readWords(0x38000100, 2, words));
    EXPECT_EQ(std::vector<uint32_t>(words, words + 2), (std::vector<uint32_t>{0x11111111, 0x22222222}));
    const std::string transfers = recorded<const char *>("whole", "kestrixTestTakeCoreSight");
    // Two words make two complete sequences, each with its own lock, control, address and data
    // access. Nothing relies on the address advancing by itself between the words, as a block
    // transfer would.
    EXPECT_EQ(transfers, "lock W2.0=0x0 W0.1=0x2 W2.0=0x4 W1.1=0x38000100 W2.0=0xc R3.1 unlock "
                         "lock W2.0=0x0 W0.1=0x2 W2.0=0x4 W1.1=0x38000104 W2.0=0xc R3.1 unlock");
    // Outside the range the memory port reads them, as plain memory.
    ASSERT_TRUE(target.debugInterface()->readWords(0x38000200, 2, words));
    EXPECT_STREQ(recorded<const char *>("whole", "kestrixTestTakeCoreSight"), "");
}

} // namespace


namespace {

// A plug-in sets the access ports and component bases of the Cortex-A/R interface it serves, as
// it does those of the Cortex-M one. (Unidentified: the test build has no A-profile core.)
TEST_F(KestrixPluginTest, PluginCallbacksReachTheCortexARInterface)
{
    set("arm_core_type", "Cortex-A9");
    set("arm_target_identify", "No");
    set("arm_target_interface_type", "JTAG");
    target.setProject(project, debug);
    store("KestrixARMDLLFileName", kestrixLibrary("whole"));
    ASSERT_NO_THROW(target.connect(QString(), true)) << host.messages.join("\n").toStdString();
    auto *ar = dynamic_cast<GenericARMv7ARDebugInterface *>(target.debugInterface());
    ASSERT_NE(ar, nullptr);
    // Over JTAG the library's debug-interface reset is six TCK cycles: none while it is disabled.
    target.resetTAP();
    target.setDebugInterfaceProperty("reset_debug_interface_enabled", 0);
    ar->resetDebugInterface();
    // The 7 is what resetTAP recorded two steps earlier. It still stands, so the disabled reset
    // clocked nothing; once enabled, the same call leaves its own 6.
    EXPECT_EQ(recorded<unsigned>("whole", "kestrixTestJtagBits"), 7u);
    target.setDebugInterfaceProperty("reset_debug_interface_enabled", 1);
    ar->resetDebugInterface();
    EXPECT_EQ(recorded<unsigned>("whole", "kestrixTestJtagBits"), 6u);

    target.setDebugInterfaceProperty("set_adiv5_APB_ap_num", 3);
    target.setDebugInterfaceProperty("set_adiv5_AHB_ap_num", 2);
    target.setDebugInterfaceProperty("component_base", 0x80010000);
    target.setDebugInterfaceProperty("component_base", 0x80030000);
    // A name the interface does not know is ignored without an exception, and the ports and bases
    // checked below are as they were. Component bases add up in the order given, while a port
    // number replaces the one before it.
    target.setDebugInterfaceProperty("unknown_name", 7);
    EXPECT_EQ(ar->debugPort(), 3);
    EXPECT_EQ(ar->memoryPort(), 2);
    EXPECT_EQ(ar->componentBases(), (std::vector<uint32_t>{0x80010000, 0x80030000}));

    // Samples and counts the probe delivers: on a core with ARM state, Thumb code is told by an
    // address off a word boundary.
    target.addPCSample(0x8002);
    target.addPCSample(0x8004);
    target.addExecutionCount(0x8008, 3);
    target.addExecutionCount(0x800A, 2);
    const TraceItemList &samples = ar->traceSamples();
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples.at(0).address, 0x8003u);
    EXPECT_EQ(samples.at(1).address, 0x8004u);
    EXPECT_EQ(ar->executionCount(0x8008), 3u);
    EXPECT_EQ(ar->executionCount(0x800B), 2u);
}

TEST_F(KestrixPluginTest, ASampleTheProbeDeliversIsThumbCodeAtItsTimeSinceTheConnection)
{
    store("KestrixARMDLLFileName", kestrixLibrary("whole"));
    ASSERT_NO_THROW(target.connect("USB 174300001", true)) << host.messages.join("\n").toStdString();
    // Makes the time since the connection at least 3 ms, so the timestamp checked below, in
    // milliseconds, can be told from one that was never set.
    QThread::msleep(3);
    target.addPCSample(0x08000100);
    const TraceItemList &samples = target.debugInterface()->traceSamples();
    ASSERT_EQ(samples.size(), 1u);
    // The address lies on a word boundary and gets the Thumb bit all the same, unlike on the
    // Cortex-A core above, where 0x8004 was kept as ARM code.
    EXPECT_EQ(samples.at(0).address, 0x08000101u) << "an M-profile core runs Thumb code only";
    EXPECT_GE(samples.at(0).timestamp, 3u);
}

} // namespace
