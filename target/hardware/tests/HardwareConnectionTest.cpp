// Connecting, ending and resetting a hardware target, the connection type it settles on, and the
// flash loader it sets up from the project.
#include "HardwareTargetTestDoubles.h"

#include "base/core/HException.h"
#include "debugger/breakpoints/ARMBreakpoint.h"
#include "settings/PropertyClass.h"
#include "target/options/JTAGChainPropertyClasses.h"
#include "target/options/TargetPropertyRun.h"
#include "target/options/TracePropertyClasses.h"
#include "target/core/TargetInterfacePropertyValue.h"
#include "target/flashloader/ARM_MEMKIT_RPC_MemoryInterface.h"
#include "target/flashloader/CMSIS_FLM_MemoryInterface.h"
#include "target/flashloader/STLDR_MemoryInterface.h"
#include "target/flashloader/TargetScriptMemoryInterface.h"
#include "target/flashloader/tests/FlashAlgorithmFiles.h"
#include "target/stapl/STAPLParser.h"
#include "build/log/BuildLog.h"
#include "build/log/BuildLogItem.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

class HardwareConnectionTest : public HardwareTargetFixture
{
protected:
    void SetUp() override
    {
        HardwareTargetFixture::SetUp();
        TracePropertyClasses::registerProjectProperties(system.get());
    }
    bool hostLogged(const QString &text) const
    {
        return host.messages.contains(text);
    }
    // The scripts a reset of the connected target runs, without what the host logs before each.
    QStringList resetScripts(bool forDownload)
    {
        bind();
        connectWith();
        host.scripts.clear();
        target.resetTarget(true, forDownload);
        QStringList scripts;
        for (const QString &text : host.scripts)
            scripts << text.section('\n', -1);
        return scripts;
    }
};

TEST_F(HardwareConnectionTest, AFailedConnectClosesTheProbeAndSaysWhy)
{
    struct Case {
        const char *core;
        bool cortexMOnly;
        bool withLayer;
        const char *message;
    };
    const Case cases[] = {
        {"Cortex-M3", false, false, "No ARM debug interface"},
        {"ARM7TDMI", true, true, "Only Cortex-M cores are supported"},
    };
    for (const Case &c : cases) {
        TestHardwareTarget probe(&host, c.cortexMOnly);
        probe.setProjectSystem(system.get());
        set("arm_core_type", c.core);
        probe.setProject(project, debug);
        if (c.withLayer)
            probe.nextDebugInterface = std::make_unique<RecordingDebugInterface>(&probe);
        try {
            probe.connect(QString(), true);
            ADD_FAILURE() << "connected: " << c.message;
        } catch (const HException &e) {
            EXPECT_EQ(e.message, c.message);
        }
        EXPECT_FALSE(probe.connected());
        EXPECT_EQ(probe.session(), nullptr);
        EXPECT_EQ(probe.adapterLog, QStringList({"open", "close"})) << c.message;
    }
}

// A JTAG script over a probe target that is not connected opens the probe for raw JTAG alone, for
// the run; over a connected target it leaves the connection as it is.
TEST_F(HardwareConnectionTest, AJTAGScriptOpensAProbeThatIsNotConnectedForItsRunAlone)
{
    struct ClockingProbe : TestHardwareTarget {
        using TestHardwareTarget::TestHardwareTarget;
        void clockTCK() override { ++clocks; }
        void scanDR(unsigned length, unsigned) override { scanned << length; }
        int clocks = 0;
        QList<unsigned> scanned;
    };
    const auto play = [](TargetInterface *over) {
        STAPLParser::setTargetInterface(over);
        STAPLParser player;
        player.compile("/x/chain.jam", "ACTION A = P;\nPROCEDURE P;\nDRSCAN 8, #1;\nENDPROC;\n");
        STAPLParser::setTargetInterface(nullptr);
        int errors = 0;
        const BuildLogItem *top = STAPLParser::log()->root();
        for (int i = 0; i < top->childCount(); ++i)
            errors += top->child(i)->errorCount;
        return errors;
    };

    ClockingProbe probe(&host);
    probe.setProjectSystem(system.get());
    probe.setProject(project, debug);
    EXPECT_EQ(play(&probe), 0);
    EXPECT_EQ(probe.adapterLog, QStringList({"open", "close"}));
    EXPECT_EQ(probe.madeForKind, -1) << "no debug interface";
    EXPECT_EQ(probe.session(), nullptr);
    EXPECT_FALSE(probe.connected());
    EXPECT_GE(probe.clocks, 6) << "the TAP reset reaches the probe";
    EXPECT_EQ(probe.scanned, QList<unsigned>{8});

    connectWith();
    EXPECT_EQ(play(&target), 0);
    EXPECT_EQ(target.adapterLog, QStringList({"open"})) << "the connection stays open";
    EXPECT_TRUE(target.connected());
}

TEST_F(HardwareConnectionTest, TheConnectionTypeFollowsTheProjectTheCoreAndThePreference)
{
    struct Case {
        const char *setting;
        const char *core;
        const char *trace;
        bool preferSWD;
        const char *type;
    };
    const Case cases[] = {
        {"JTAG", "Cortex-M0", "None", true, "JTAG"},     {"SWD", "ARM7TDMI", "None", false, "SWD"},
        {"Default", "Cortex-M0", "None", false, "SWD"},  {"Default", "Cortex-M23", "None", false, "SWD"},
        {"Default", "ARM926EJ-S", "None", true, "JTAG"}, {"Default", "XScale", "None", true, "JTAG"},
        {"Default", "Cortex-M4", "SWO", false, "SWD"},   {"Default", "Cortex-M4", "None", false, "JTAG"},
        {"Default", "Cortex-M4", "None", true, "SWD"},   {"Default", "Cortex-A9", "None", true, "SWD"},
        {"Default", "Cortex-M85", "SWO", false, "JTAG"},
    };
    for (const Case &c : cases) {
        set("arm_target_interface_type", c.setting);
        set("arm_core_type", c.core);
        set("arm_target_trace_interface_type", c.trace);
        std::vector<PropertyValue *> values;
        target.properties(values);
        values.back()->setPropertyValue(c.preferSWD ? "Yes" : "No");
        bind();
        EXPECT_EQ(target.interfaceTypeName(), c.type) << c.setting << " " << c.core << " " << c.trace;
        EXPECT_EQ(target.usingSWD(), QString(c.type) == "SWD");
    }
}

TEST_F(HardwareConnectionTest, AQuickDisconnectSaysNothingToTheDeviceButClosesTheProbe)
{
    set("target_disconnect_script", "bye()");
    bind();
    connectWith();
    host.scripts.clear();
    target.disconnect(true);
    EXPECT_TRUE(host.scripts.empty());
    EXPECT_FALSE(target.connected());
    EXPECT_EQ(target.adapterLog, QStringList({"open", "close"}));
}

TEST_F(HardwareConnectionTest, EveryDisconnectLeavesTheTargetWithoutAProject)
{
    for (bool quick : {false, true}) {
        bind();
        connectWith();
        target.disconnect(quick);
        EXPECT_EQ(target.boundProject(), nullptr) << quick;
        EXPECT_TRUE(target.boundConfiguration().isEmpty()) << quick;
    }
    // A connect that fails (here without a debug interface) leaves through the same disconnect.
    bind();
    EXPECT_THROW(target.connect(QString(), false), HException);
    EXPECT_EQ(target.boundProject(), nullptr);
}

TEST_F(HardwareConnectionTest, AFailingResetScriptFailsTheReset)
{
    set("target_reset_script", "Reset()");
    bind();
    connectWith();
    host.failScripts = true;
    try {
        target.resetTarget(true, false);
        ADD_FAILURE() << "reset went through";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "Reset script error");
    }
}

// The loader reset script prepares the board for a loader program: without a loader a download
// resets with the project's reset script.
TEST_F(HardwareConnectionTest, WithoutALoaderADownloadResetsWithTheResetScript)
{
    set("target_reset_script", "ResetBoard()");
    set("target_loader_reset_script", "PrepareForLoader()");
    EXPECT_EQ(resetScripts(true), QStringList{"ResetBoard()"});
}

// The board the project's "Target" group selects resets with the script it names.
TEST_F(HardwareConnectionTest, TheBoardTheTargetGroupSelectsResetsWithItsOwnScript)
{
    const QString groups = writeFile("groups.xml", R"xml(<property_groups><group name="Target" default="Board A">
  <groupEntry name="Board A"><property name="target_reset_script" value="ResetBoardA()"/></groupEntry>
</group></property_groups>)xml");
    set("target_reset_script", "ResetBoard()");
    set("property_groups_file_path", groups);
    EXPECT_EQ(resetScripts(false), QStringList{"ResetBoardA()"});
}

// A reset lets the program run from it unless the caller keeps the core halted (a download, the
// debugger's start); a core that ignored the reset's halt is stopped then.
TEST_F(HardwareConnectionTest, AResetLetsTheCoreRunUnlessItIsToStayStopped)
{
    RecordingDebugInterface &layer = connectWith();
    struct Case {
        bool stayStopped, forDownload, haltedByReset;
        QStringList runControl;
        bool stopped;
    };
    const Case cases[] = {
        {false, false, true, {"run"}, false},
        {false, false, false, {}, false},
        {true, true, true, {}, true},
        {true, true, false, {"stop"}, true},
        {true, false, false, {"stop"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.stayStopped << c.forDownload << c.haltedByReset);
        layer.setHalted(c.haltedByReset);
        layer.calls.clear();
        target.resetTarget(c.stayStopped, c.forDownload);
        QStringList runControl;
        for (const QString &call : layer.calls)
            if (call == "run" || call == "stop")
                runControl << call;
        EXPECT_EQ(runControl, c.runControl);
        EXPECT_EQ(target.isStopped(), c.stopped);
    }
}

// Every stop a poll reports runs the Stop script: the first after a connection or an attach, and
// the one a user's Break asks for. While debugging it also collects the breakpoint hit at the PC.
TEST_F(HardwareConnectionTest, EveryStopThePollSeesRunsTheStopScript)
{
    set("target_stop_script", "OnStop()");
    bind();
    RecordingDebugInterface &layer = connectWith();
    auto stopScripts = [this] {
        return std::count_if(host.scripts.begin(), host.scripts.end(),
                             [](const QString &text) { return text.endsWith("OnStop()"); });
    };
    // Nothing is known yet of a fresh connection's core, nor of one attached to while it runs.
    EXPECT_FALSE(target.isStopped());
    layer.setHalted(false);
    target.attach();
    EXPECT_FALSE(target.isStopped());
    ARMBreakpoint *breakpoint = target.setBreakpoint(0x1000, 4, 0, 0xFFFFFFFF, 0,
                                                     ARMBreakpoint::Execute | ARMBreakpoint::ARMInstruction, false);
    ASSERT_NE(breakpoint, nullptr);
    target.armRegisters()->setRegisterValue(15, 0x1000);
    host.scripts.clear();
    layer.setHalted(true);
    bool stopped = false;
    EXPECT_TRUE(target.pollStopped(stopped));
    EXPECT_TRUE(target.isStopped());
    EXPECT_EQ(stopScripts(), 1);
    EXPECT_TRUE(target.hitBreakpoints().empty()) << "no hits outside a debug session";

    target.debugBegin();
    target.armRegisters()->setRegisterValue(15, 0x1004);
    target.go();
    layer.setHalted(false);
    EXPECT_FALSE(target.pollStopped(stopped));
    target.armRegisters()->setRegisterValue(15, 0x1000);
    target.stop();
    EXPECT_TRUE(target.pollStopped(stopped));
    EXPECT_EQ(stopScripts(), 2);
    EXPECT_EQ(target.hitBreakpoints(), std::vector<ARMBreakpoint *>{breakpoint});
    // The core stays halted: later polls report it stopped and handle that stop no more.
    EXPECT_TRUE(target.pollStopped(stopped));
    EXPECT_TRUE(target.pollStopped(stopped));
    EXPECT_EQ(stopScripts(), 2);
    target.debugEnd();
}

TEST_F(HardwareConnectionTest, RunningTheCoreRunsTheProjectsRunScript)
{
    set("target_go_script", "StartWatchdog()");
    bind();
    RecordingDebugInterface &layer = connectWith();
    host.scripts.clear();
    target.go();
    ASSERT_EQ(host.scripts.size(), 1u);
    EXPECT_TRUE(host.scripts[0].startsWith("Run: ")) << host.scripts[0].toStdString();
    EXPECT_TRUE(host.scripts[0].endsWith("StartWatchdog()"));
    EXPECT_EQ(layer.calls.last(), "run");
}

TEST_F(HardwareConnectionTest, AMissingLoaderFileIsReportedAndNoLoaderServes)
{
    QTemporaryDir dir;
    // A ".exe" name that does not exist stands for the ".elf" file beside it.
    QFile elf(dir.filePath("loader.elf"));
    ASSERT_TRUE(elf.open(QIODevice::WriteOnly));
    elf.write("not an ELF file");
    elf.close();
    set("arm_target_flash_loader_file_path", dir.filePath("loader.exe"));
    set("arm_target_loader_can_erase_all", "Yes");
    bind();
    EXPECT_TRUE(hostLogged("Cannot access loader file " + dir.filePath("loader.elf")));
    EXPECT_EQ(target.loaderMemoryInterface(), nullptr);
    EXPECT_TRUE(target.interfaceKind() & 0x800);
    // The same path again does not set the loader up a second time.
    host.messages.clear();
    set("arm_target_loader_can_erase_all", "No");
    bind();
    EXPECT_FALSE(hostLogged("Cannot access loader file " + dir.filePath("loader.elf")));
    // No loader: peeking is possible and the loader's own capabilities are off.
    set("arm_target_flash_loader_file_path", "");
    bind();
    EXPECT_TRUE(target.interfaceKind() & 0x1);
    EXPECT_FALSE(target.interfaceKind() & 0x800);
}

TEST_F(HardwareConnectionTest, TheBoardTheProjectsTargetGroupSelectsGivesLoaderValuesOfItsOwn)
{
    const QString groups = writeFile("groups.xml", R"(<property_groups><group name="Target" default="Board A">
  <groupEntry name="Board A">
    <property name="arm_target_flash_loader_file_path" value="$(ProjectName)/a.elf"/>
    <property name="arm_target_loader_operation_timeout" value="900"/>
    <property name="arm_target_loader_operation_timeout" configuration="Debug" value="1200"/>
    <property name="arm_target_loader_parameter" value=""/>
  </groupEntry>
  <groupEntry name="Board B"/>
</group></property_groups>)");
    set("arm_target_flash_loader_file_path", "own.elf");
    set("arm_target_loader_parameter", "0x10");
    set("arm_target_loader_erase_all_timeout", "3000");
    EXPECT_EQ(target.propertyValueText("arm_target_flash_loader_file_path", true), "own.elf");
    set("property_groups_file_path", groups);
    struct Case {
        const char *name;
        QString expected;
    };
    const Case cases[] = {
        // The entry's value, with its macros expanded.
        {"arm_target_flash_loader_file_path", system->expandMacros(project, "$(ProjectName)", debug) + "/a.elf"},
        // The value for the target's configuration before the one for every configuration.
        {"arm_target_loader_operation_timeout", "1200"},
        // An empty value or none in the entry leaves the project's own.
        {"arm_target_loader_parameter", "0x10"},
        {"arm_target_loader_erase_all_timeout", "3000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(target.propertyValueText(c.name, false), c.expected) << c.name;
    EXPECT_EQ(target.propertyValueText("arm_target_loader_operation_timeout", false, "Release"), "900");
    // A loader whose file only the board names is applicable too.
    set("arm_target_flash_loader_file_path", "");
    set("arm_target_loader_applicable_loaders", "Internal");
    EXPECT_EQ(target.applicableLoaders(), QStringList({"Internal"}));
}

TEST_F(HardwareConnectionTest, TheLoaderFileComesFromTheHostAndGoesBackToIt)
{
    FlashAlgorithmFiles files;
    const QString first = files.buildMemkit("first"), second = files.buildMemkit("second");
    ASSERT_FALSE(first.isEmpty() || second.isEmpty()) << files.error;
    set("arm_target_flash_loader_file_path", first);
    bind();
    EXPECT_EQ(host.loaderFilesOut, QStringList({first}));
    ASSERT_NE(target.loaderMemoryInterface(), nullptr);
    // Another loader gives the first file back before it takes its own.
    set("arm_target_flash_loader_file_path", second);
    bind();
    EXPECT_EQ(host.loaderFilesOut, QStringList({second}));
    target.clearLoaderState();
    EXPECT_TRUE(host.loaderFilesOut.isEmpty());
    bind();
    {
        TestHardwareTarget other{&host};
        other.setProjectSystem(system.get());
        other.setProject(project, debug);
        EXPECT_EQ(host.loaderFilesOut.size(), 2);
    }
    EXPECT_EQ(host.loaderFilesOut, QStringList({second})) << "a target that goes gives its file back";
}

TEST_F(HardwareConnectionTest, ADownloadErasesAllFirstWhenTheLoaderSaysSo)
{
    FlashAlgorithmFiles files;
    const QString loader = files.buildMemkit("eraseall");
    ASSERT_FALSE(loader.isEmpty()) << files.error;
    set("arm_target_flash_loader_file_path", loader);
    bind();
    EXPECT_FALSE(target.eraseAllBeforeDownload());
    set("arm_target_flash_loader_file_path", QString());
    set("target_loader_erase_all", "Yes");
    bind();
    EXPECT_FALSE(target.eraseAllBeforeDownload()) << "without a loader there is none to erase through";
    set("arm_target_flash_loader_file_path", loader);
    bind();
    EXPECT_TRUE(target.eraseAllBeforeDownload());
}

// The loader type, or the file's suffix when it is "Detect", picks the loader; only an FLM file is
// loaded at the loader's RAM start.
TEST_F(HardwareConnectionTest, EachLoaderTypeIsMadeFromItsFile)
{
    FlashAlgorithmFiles files;
    const QString flm = files.buildFlm("kinds"), stldr = files.buildStldr("kinds"), memkit = files.buildMemkit("kinds");
    ASSERT_FALSE(flm.isEmpty() || stldr.isEmpty() || memkit.isEmpty()) << files.error;
    set("arm_target_flash_loader_load_offset", "0x20000000");
    // Only a memkit loader can lock: FLM and STLDR files never claim it, detected or named.
    set("arm_target_loader_can_lock_range", "Yes");
    using Check = bool (*)(TargetMemoryInterface *);
    const struct {
        const char *kind;
        QString path;
        Check made;
        uint64_t offset;
    } cases[] = {
        {"FLM", flm, [](TargetMemoryInterface *m) { return dynamic_cast<CMSIS_FLM_MemoryInterface *>(m) != nullptr; },
         0x20000000},
        {"STLDR", stldr, [](TargetMemoryInterface *m) { return dynamic_cast<STLDR_MemoryInterface *>(m) != nullptr; }, 0},
        {"Detect", flm, [](TargetMemoryInterface *m) { return dynamic_cast<CMSIS_FLM_MemoryInterface *>(m) != nullptr; },
         0x20000000},
        {"Detect", stldr, [](TargetMemoryInterface *m) { return dynamic_cast<STLDR_MemoryInterface *>(m) != nullptr; },
         0},
        {"Detect", memkit,
         [](TargetMemoryInterface *m) { return dynamic_cast<ARM_MEMKIT_RPC_MemoryInterface *>(m) != nullptr; }, 0},
    };
    for (const auto &c : cases) {
        set("arm_target_loader_type", c.kind);
        set("arm_target_flash_loader_file_path", c.path);
        host.lastLoaderOffset = 1;
        bind();
        EXPECT_TRUE(c.made(target.loaderMemoryInterface())) << c.kind << " " << c.path.toStdString();
        EXPECT_EQ(host.lastLoaderOffset, c.offset) << c.kind << " " << c.path.toStdString();
        EXPECT_EQ(host.loaderFilesOut, QStringList({c.path}));
        EXPECT_EQ((target.interfaceKind() & 0x2000) != 0, c.path == memkit) << c.kind << " " << c.path.toStdString();
    }
    // A script loader is its script: no file is loaded for it.
    set("arm_target_loader_type", "Target Script");
    set("arm_target_flash_loader_file_path", "/loaders/flash.js");
    bind();
    EXPECT_NE(dynamic_cast<TargetScriptMemoryInterface *>(target.loaderMemoryInterface()), nullptr);
    EXPECT_TRUE(host.loaderFilesOut.isEmpty());
}

TEST_F(HardwareConnectionTest, LoaderNamesComeFromTheProject)
{
    EXPECT_EQ(target.defaultLoaders(), QStringList({QString()}));
    set("arm_target_loader_default_loader", "Internal;;External");
    set("arm_target_loader_applicable_loaders", "Internal;Missing");
    set("arm_target_flash_loader_file_path", "/loaders/internal.elf");
    bind();
    EXPECT_EQ(target.defaultLoaders(), QStringList({"Internal", "External"}));
    EXPECT_EQ(target.loaderConfigurations(), QStringList({"Internal", "External"}));
    EXPECT_EQ(target.applicableLoaders(), QStringList({"Internal", "Missing"}));
    try {
        target.loaderSymbol("FLASH", "start");
        ADD_FAILURE() << "a symbol without a loader file";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "Cannot find __FLASH_start__ symbol in loader.");
    }
}

// A download goes through each of the project's default loaders: selecting one sets the target
// up with that loader's own settings; without any the target's own configuration serves.
TEST_F(HardwareConnectionTest, EachDefaultLoaderIsSelectedWithItsOwnSettings)
{
    EXPECT_EQ(target.loaderConfigurations(), QStringList({QString()}));
    set("arm_target_loader_default_loader", "Flash A;Flash B");
    PropertyClass *path = system->findPropertyClass("arm_target_flash_loader_file_path");
    ASSERT_TRUE(path);
    for (const char *name : {"Flash A", "Flash B"})
        system->setElementPropertyValue(project, path, name, directory.filePath(QString(name) + ".elf"));
    bind();
    for (const QString &name : target.loaderConfigurations()) {
        host.messages.clear();
        target.selectLoaderConfiguration(name);
        EXPECT_EQ(target.loaderConfiguration(), name);
        EXPECT_TRUE(hostLogged("Cannot access loader file " + directory.filePath(name + ".elf")))
            << host.messages.join("\n").toStdString();
    }
    EXPECT_EQ(target.loaderConfigurations(), QStringList({"Flash A", "Flash B"}));
}

} // namespace

namespace {

// A host whose scripts return the values the test sets.
class AnsweringHost : public HardwareTargetHost
{
public:
    QStringList runScriptWithResult(const QString &text, const QString &path, const QStringList &arguments) override
    {
        HardwareTargetHost::runScriptWithResult(text, path, arguments);
        return answer;
    }
    QStringList answer;
};

class PartNameTest : public TargetProjectFixture
{
protected:
    void SetUp() override
    {
        TargetProjectFixture::SetUp();
        ARMHardwareTargetInterface::registerProjectProperties(system.get(), false);
        target.setProjectSystem(system.get());
        set("arm_target_device_name", "STM32F407VG");
        target.setProject(project, debug);
    }
    AnsweringHost host;
    TestHardwareTarget target{&host};
};

TEST_F(PartNameTest, OnlyTheTextTrueMatchesThePart)
{
    EXPECT_TRUE(target.matchPartName("STM32F407")) << "no match script: every part matches";
    set("target_match_partname_script", "matchPart('$(Target)')");
    target.setProject(project, debug);
    struct Case {
        QStringList answer;
        bool match;
    };
    for (const Case &c : {Case{{"true"}, true}, Case{{"TRUE"}, false}, Case{{"1"}, false}, Case{{}, false},
                          Case{{"true", "false"}, true}}) {
        host.answer = c.answer;
        host.scripts.clear();
        EXPECT_EQ(target.matchPartName("STM32F407"), c.match) << c.answer.join(",").toStdString();
        ASSERT_EQ(host.scripts.size(), 1u);
        EXPECT_TRUE(host.scripts[0].endsWith("matchPart('STM32F407')")) << host.scripts[0].toStdString();
    }
    // Without the part-matching capability the script never runs.
    target.setInterfaceKindBits(0x20, false);
    host.scripts.clear();
    EXPECT_TRUE(target.matchPartName("STM32F407"));
    EXPECT_TRUE(host.scripts.empty());
}

TEST_F(PartNameTest, AnEmptyPartNameFallsBackToTheProjectsDevice)
{
    EXPECT_EQ(target.runGetPartNameScript(), "STM32F407VG");
    set("target_get_partname_script", "GetPartName()");
    target.setProject(project, debug);
    host.answer = QStringList{""};
    EXPECT_EQ(target.runGetPartNameScript(), "STM32F407VG");
    host.answer = QStringList{"STM32F429ZI"};
    EXPECT_EQ(target.runGetPartNameScript(), "STM32F429ZI");
}

} // namespace

namespace {

// A layer that answers with the device name the test gives it.
class NamedLayer : public FakeDebugInterface
{
public:
    NamedLayer(ARMHardwareTargetInterface *owner, const QString &device) : FakeDebugInterface(owner)
    {
        identificationText = device;
    }
};

// A layer that keeps whether each connect was asked to identify the device.
class IdentifyRecordingLayer : public NamedLayer
{
public:
    using NamedLayer::NamedLayer;
    void connect(bool identify, bool, bool) override { identified.push_back(identify); }
    std::vector<bool> identified;
};

class DeviceSwitchTest : public HardwareConnectionTest
{
protected:
    void switchTo(const char *projectName, const QString &device)
    {
        set("debug_project_name", projectName);
        target.nextDebugInterface = std::make_unique<NamedLayer>(&target, device);
        bind();
    }
};

TEST_F(DeviceSwitchTest, AProjectOfAnotherDeviceOpensASessionAndOneOfTheSameDeviceJoins)
{
    set("debug_project_name", "Core0");
    set("arm_target_interface_type", "SWD");
    bind();
    target.nextDebugInterface = std::make_unique<NamedLayer>(&target, "Cortex-M4 r0p1");
    target.connect(QString(), true);
    HardwareDebugSession *first = target.session();
    // A second core answers with another name: a session of its own.
    switchTo("Core1", "Cortex-M0+ r0p1");
    HardwareDebugSession *second = target.session();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->debugProjectNames, QStringList({"Core1"}));
    // Back to the first project: its session again, nothing made.
    set("debug_project_name", "Core0");
    bind();
    EXPECT_EQ(target.session(), first);
    // A project whose device answers as the first one's joins that session.
    switchTo("Core0Again", "Cortex-M4 r0p1");
    EXPECT_EQ(target.session(), first);
    EXPECT_EQ(first->debugProjectNames, QStringList({"Core0", "Core0Again"}));
    EXPECT_EQ(target.deviceType(), "Cortex-M4 r0p1");
}

// The session takes its name from the project system, which may name it otherwise than the property.
TEST_F(DeviceSwitchTest, SessionsAreNamedByTheProjectSystem)
{
    set("debug_project_name", "Core0");
    system->debugSessionName = "Board";
    bind();
    target.nextDebugInterface = std::make_unique<NamedLayer>(&target, "Cortex-M4 r0p1");
    target.connect(QString(), true);
    EXPECT_EQ(target.session()->debugProjectNames, QStringList({"Board"}));
}

// Only a device picked out of a JTAG chain hears of the detach; a sole device is just left as
// it is at disconnect.
TEST_F(DeviceSwitchTest, DetachReachesTheDebugInterfaceOfAChainedDeviceOnly)
{
    using Layer = RecordingLayer<NamedLayer>;
    set("debug_project_name", "Core0");
    set("arm_target_interface_type", "JTAG");
    bind();
    auto made = std::make_unique<Layer>(&target, "ARM926EJ-S");
    Layer &sole = *made;
    target.nextDebugInterface = std::move(made);
    target.connect(QString(), true);
    target.detach();
    EXPECT_FALSE(sole.calls.contains("detach"));

    set("debug_project_name", "Core1");
    made = std::make_unique<Layer>(&target, "ARM1176JZF-S");
    Layer &chained = *made;
    target.nextDebugInterface = std::move(made);
    bind();
    ASSERT_NE(target.session(), nullptr);
    EXPECT_TRUE(target.session()->hasChainPosition);
    target.detach();
    EXPECT_EQ(chained.calls.filter("detach"), QStringList({"detach"}));
    EXPECT_TRUE(target.session()->detached);
}

// Two devices on one JTAG chain: every adapter select and every instruction a device gets written
// go to one log, so its order shows which device a write reaches.
class ChainTest : public DeviceSwitchTest
{
protected:
    void SetUp() override
    {
        DeviceSwitchTest::SetUp();
        registerPropertyRun(system.get(), JTAGChainPropertyClasses::classes(), 0, 4, false, AnyArchitecture);
    }
    class ChainTarget : public TestHardwareTarget
    {
    public:
        ChainTarget(TargetInterfaceHelperFunctions *helper, QStringList &log) : TestHardwareTarget(helper), log(log) {}
        void selectJTAGDevice(unsigned irPost, unsigned irPre, unsigned, unsigned) override
        {
            log << QString("select %1,%2").arg(irPost).arg(irPre);
        }
        QStringList &log;
    };
    class ChainLayer : public NamedLayer
    {
    public:
        ChainLayer(ARMHardwareTargetInterface *owner, const QString &device, QStringList &log)
            : NamedLayer(owner, device), log(log)
        {
        }
        void writeInstruction(uint32_t address, uint32_t value, bool isWord) override
        {
            log << QString("%1 writes 0x%2").arg(identificationText).arg(address, 0, 16);
            NamedLayer::writeInstruction(address, value, isWord);
        }
        QStringList &log;
    };

    // Device A, 4 instruction bits after it, then device B, 4 before it, each with a software
    // breakpoint planted; B is current.
    void openChain(ChainTarget &chain)
    {
        chain.setProjectSystem(system.get());
        set("arm_target_interface_type", "JTAG");
        set("arm_core_type", "ARM926EJ-S");
        openDevice(chain, "CoreA", "DeviceA", 4, 0, true);
        // The first device of the chain, as a JTAG project opens it.
        chain.session()->hasChainPosition = true;
        chain.session()->chainPosition[0] = 4;
        plant(chain);
        openDevice(chain, "CoreB", "DeviceB", 0, 4, false);
        plant(chain);
        log.clear();
    }
    void openDevice(ChainTarget &chain, const char *name, const char *device, int postIR, int preIR, bool first)
    {
        set("debug_project_name", name);
        set("arm_linker_jtag_pad_post_ir", QString::number(postIR));
        set("arm_linker_jtag_pad_pre_ir", QString::number(preIR));
        chain.nextDebugInterface = std::make_unique<ChainLayer>(&chain, device, log);
        chain.setProject(project, debug);
        if (first)
            chain.connect(QString(), true);
    }
    static void plant(ChainTarget &chain)
    {
        chain.setBreakpoint(0x20000100, 4, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute | ARMBreakpoint::ARMInstruction, false);
        chain.insertAllBreakpoints();
    }

    QStringList log;
};

TEST_F(ChainTest, DisconnectPutsEachDevicesInstructionsBackThroughThatDevice)
{
    ChainTarget chain(&host, log);
    openChain(chain);
    chain.disconnect();
    EXPECT_EQ(log, (QStringList{"select 4,0", "DeviceA writes 0x20000100", "select 0,4", "DeviceB writes 0x20000100"}));
}

TEST_F(ChainTest, AfterEndingDebuggingTheAdapterAddressesTheCurrentSessionsDevice)
{
    ChainTarget chain(&host, log);
    openChain(chain);
    // Back to A: its session is current again.
    set("debug_project_name", "CoreA");
    set("arm_linker_jtag_pad_post_ir", "4");
    set("arm_linker_jtag_pad_pre_ir", "0");
    chain.setProject(project, debug);
    HardwareDebugSession *first = chain.session();
    log.clear();
    chain.endDebugging(true);
    EXPECT_EQ(chain.session(), first);
    ASSERT_FALSE(log.filter("select").isEmpty());
    EXPECT_EQ(log.filter("select").last(), "select 4,0");
    chain.disconnect();
}

// A target dropped while still connected cannot select another device of the chain any more: the
// device the adapter addresses gets its instructions back, the other is left alone.
TEST_F(ChainTest, DroppingAConnectedTargetTakesOutOnlyWhatTheAddressedDeviceHolds)
{
    auto chain = std::make_unique<ChainTarget>(&host, log);
    openChain(*chain);
    chain.reset();
    EXPECT_EQ(log, QStringList{"DeviceB writes 0x20000100"});
}

class FixedDeviceTarget : public TestHardwareTarget
{
public:
    using TestHardwareTarget::TestHardwareTarget;
    bool canChangeDeviceWhileConnected() override { return false; }
};

TEST_F(DeviceSwitchTest, AProbeThatCannotChangeDeviceRefusesTheSwitch)
{
    FixedDeviceTarget fixed(&host);
    fixed.setProjectSystem(system.get());
    set("debug_project_name", "Core0");
    fixed.setProject(project, debug);
    fixed.nextDebugInterface = std::make_unique<NamedLayer>(&fixed, "Cortex-M4");
    fixed.connect(QString(), true);
    HardwareDebugSession *first = fixed.session();
    set("debug_project_name", "Core1");
    // Settings read before the switch take effect; those read after it stay as they were.
    set("arm_target_stop_cpu_using_dbgrq", "Yes");
    set("arm_target_monitor_mode_memory", "Yes");
    try {
        fixed.setProject(project, debug);
        ADD_FAILURE() << "switched";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "Cannot change device while connected");
    }
    EXPECT_EQ(fixed.session(), first);
    EXPECT_TRUE(fixed.stopsUsingDBGRQ());
    EXPECT_FALSE(fixed.usesMonitorModeMemory());
    fixed.disconnect();
}

TEST_F(DeviceSwitchTest, OnlyAnIdentifyOptionOfYesIdentifiesTheDevice)
{
    struct Case {
        const char *option;
        bool callerIdentifies;
        bool identified;
    };
    const Case cases[] = {{"Yes", true, true}, {"No", true, false}, {"yes", true, false}, {"Yes", false, false}};
    for (const Case &c : cases) {
        set("arm_target_identify", c.option);
        bind();
        auto made = std::make_unique<IdentifyRecordingLayer>(&target, "Cortex-M4 r0p1");
        IdentifyRecordingLayer &layer = *made;
        target.nextDebugInterface = std::move(made);
        const int changes = host.propertyChanges;
        target.connect(QString(), c.callerIdentifies);
        EXPECT_EQ(layer.identified, std::vector<bool>{c.identified}) << c.option << c.callerIdentifies;
        EXPECT_EQ(target.deviceType(), c.callerIdentifies ? "Cortex-M4 r0p1" : "") << c.option;
        // The host hears of the device type it shows only when the caller asked for identification.
        EXPECT_EQ(host.propertyChanges - changes, c.callerIdentifies ? 1 : 0) << c.option << c.callerIdentifies;
        target.disconnect();
    }
}

TEST_F(HardwareConnectionTest, BreakpointModesAndTheDebugHandlerUseReadAnyOtherTextAsTheirLastChoice)
{
    struct Case {
        const char *text;
        int ramMode;
        int handlerUse;
    };
    const Case cases[] = {
        {"Disabled", 0, 2}, {"Permanent", 1, 2}, {"Dynamic", 2, 2}, {"Default", 0, 0}, {"No", 0, 1}, {"Yes", 0, 2},
    };
    for (const Case &c : cases) {
        set("arm_target_read_write_software_breakpoints", c.text);
        set("arm_target_use_debug_handler", c.text);
        bind();
        EXPECT_EQ(target.ramBreakpointMode(), c.ramMode) << c.text;
        EXPECT_EQ(target.debugHandlerUse(), c.handlerUse) << c.text;
    }
}

} // namespace

namespace {

TEST_F(HardwareConnectionTest, DebuggingBeginsWithTheLayersHandlerAndEndsWithItsMonitorStopped)
{
    RecordingDebugInterface &layer = connectWith();
    layer.calls.clear();
    target.debugBegin();
    EXPECT_EQ(layer.calls, QStringList({"debugBegin", "startDebugMonitor"}));
}

// Attaching, starting the program and ending debugging each leave the layer's copy of memory stale.
TEST_F(HardwareConnectionTest, AttachStartAndEndOfDebuggingForgetWhatTheLayerHoldsOfMemory)
{
    RecordingDebugInterface &layer = connectWith();
    const std::vector<std::pair<const char *, std::function<void()>>> steps = {
        {"attach", [&] { target.attach(); }},
        {"startExecution", [&] { target.startExecution(false, 0, true); }},
        {"endDebugging", [&] {
             layer.setTraceConfiguration(ARMDebugInterface::SWO, 0, 0);
             layer.setHalted(true);
             target.session()->runState = 1;
             target.endDebugging(true);
         }},
    };
    for (const auto &step : steps) {
        layer.calls.clear();
        step.second();
        EXPECT_EQ(layer.calls.count("invalidateMemoryCache"), 1) << step.first << ": " << layer.calls.join(", ").toStdString();
    }
}

TEST_F(HardwareConnectionTest, EndingDebuggingTakesEverythingOutAndLetsTheCoreRun)
{
    RecordingDebugInterface &layer = connectWith();
    layer.setHalted(true);
    target.session()->runState = 1;
    target.setBreakpoint(0x20000100, 4, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, true);
    target.insertBreakpoints();
    target.selectLoader("Release");
    layer.calls.clear();
    target.endDebugging(true);
    EXPECT_TRUE(layer.calls.contains("unit out")) << layer.calls.join(", ").toStdString();
    // The core runs again before the layer ends its background work.
    EXPECT_EQ(layer.calls.mid(layer.calls.size() - 2), QStringList({"run", "stopDebugMonitor"}));
    EXPECT_FALSE(target.isStopped());
    EXPECT_EQ(target.loaderConfiguration(), QString());
    // Without running, the sessions are only told their caches are stale.
    layer.calls.clear();
    target.endDebugging(false);
    EXPECT_TRUE(layer.calls.isEmpty());
}

// A stopped core keeps the mask for its next run; each run of the debugged program sends it again,
// a running core gets it at once.
TEST_F(HardwareConnectionTest, EveryRunOfTheDebuggedProgramCatchesTheVectorsAnew)
{
    RecordingDebugInterface &layer = connectWith();
    layer.catchesVectors = true;
    target.debugBegin();
    layer.setHalted(true);
    target.session()->runState = 1;
    layer.calls.clear();
    target.setVectorCatchMask(0x12);
    EXPECT_TRUE(layer.calls.isEmpty()) << layer.calls.join(", ").toStdString();
    for (int run = 0; run < 2; ++run) {
        layer.setHalted(true);
        target.session()->runState = 1;
        layer.calls.clear();
        target.go();
        const int sent = layer.calls.indexOf("setVectorCatch 0x12");
        EXPECT_TRUE(sent >= 0 && sent < layer.calls.indexOf("run")) << run << ": " << layer.calls.join(", ").toStdString();
    }
    layer.calls.clear();
    target.setVectorCatchMask(0x4);
    EXPECT_EQ(layer.calls, QStringList({"setVectorCatch 0x4"}));
}

// The layer's debug state goes back after the breakpoints and before the core runs; a captured trace
// is stopped and dropped, PC samples are kept.
TEST_F(HardwareConnectionTest, EndingDebuggingResetsTheLayersDebugStateAndEndsOnlyACapturingTrace)
{
    RecordingDebugInterface &layer = connectWith();
    layer.catchesVectors = true;
    uint32_t address = 0x20000100;
    for (unsigned kind : {ARMDebugInterface::SWO, ARMDebugInterface::PCSampling}) {
        layer.setTraceConfiguration(kind, 0, 0);
        layer.setHalted(true);
        target.session()->runState = 1;
        target.setBreakpoint(address += 4, 4, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, true);
        target.insertBreakpoints();
        layer.clearTraceSamples();
        layer.addTraceSample(1, 0x20000100);
        layer.calls.clear();
        target.endDebugging(true);
        const QStringList &calls = layer.calls;
        const std::string log = calls.join(", ").toStdString();
        const int out = calls.indexOf("unit out"), reset = calls.indexOf("resetDebugState");
        const int noCatch = calls.indexOf("setVectorCatch 0x0"), run = calls.indexOf("run");
        EXPECT_TRUE(out >= 0 && out < reset && reset < noCatch && noCatch < run) << kind << ": " << log;
        const bool captures = kind != ARMDebugInterface::PCSampling;
        EXPECT_EQ(calls.contains("invalidateMemoryCache"), captures) << kind << ": " << log;
        EXPECT_EQ(layer.traceSamples().size(), captures ? 0 : 1) << kind;
    }
}

} // namespace
