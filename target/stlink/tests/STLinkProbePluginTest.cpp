// The ST-LINK probe plug-in, loaded by the plug-in target from the installation, beside the
// ST-LINK target over the host classes, on one emulated probe and board: at the same breakpoint
// both paths report the registers the simulator gives alone and read the same memory, over the
// plug-in's own USB link and through the driver library. The probe's versions and the speed
// property decide the plug-in's firmware messages and clock divisor.
#include "STLinkTestBench.h"

#include "ARMGenericTargetInterface.h"
#include "EmulatedReferenceStop.h"
#include "EmulatedTestProgram.h"

#include "debugger/breakpoints/ARMBreakpoint.h"
#include "settings/PropertyClass.h"
#include "target/memory/TargetMemoryInterface.h"
#include "target/probeplugin/ARMGenericDebugInterface.h"

#include <dlfcn.h>
#include <functional>

namespace {

using EmulatedTestProgram::symbol;

// The plug-in target's host: the installation's bin folder is where the driver library lies.
class PluginHost : public ResetScriptHost
{
public:
    QString expandMacros(const QString &text) override
    {
        QString expanded = text;
        if (text.contains("$(CorvelDir)/bin"))
            ++driverLookups;
        return expanded.replace("$(CorvelDir)/bin", QTx::applicationDirPath());
    }
    int driverLookups = 0;
};

struct Stop {
    std::vector<uint32_t> registers;
    uint32_t counter = 0;
    std::vector<uint8_t> code;
};

class STLinkProbePluginTest : public STLinkTestBench
{
protected:
    void SetUp() override
    {
        STLinkTestBench::SetUp();
        built = TargetProgram::build(EmulatedTestProgram::loop(), "-O1", TargetProgram::an385);
        ASSERT_FALSE(built.image.empty());
        plugin.setProjectSystem(system.get());
        plugin.setProject(project, debug);
        pluginHost.core = &board.core();
        pluginHost.owner = &plugin;
    }
    void TearDown() override
    {
        try {
            if (plugin.connected())
                plugin.disconnect();
        } catch (const HException &) {
        }
        TargetProgram::remove(built);
        STLinkTestBench::TearDown();
    }
    void store(const QString &name, const QString &text)
    {
        std::vector<PropertyValue *> values;
        plugin.properties(values);
        for (PropertyValue *value : values)
            if (value->propertyClass()->name() == name)
                value->setPropertyValue(text);
    }
    void loadPlugin(const char *useDriver)
    {
        store("DLLFileName", QStringLiteral(QUENMARK_INSTALL_DIR "/bin/stlinkprobe.so_x64"));
        ASSERT_TRUE(plugin.pluginLoaded()) << pluginHost.messages.join("\n").toStdString();
        store("USE_STUSBDriver", useDriver);
    }
    // Downloads the program, resets, runs to mix and reports the stop.
    template <class Target>
    Stop stopAtMix(Target &on)
    {
        Stop stop;
        TargetMemoryInterface &memory = *on.memoryInterface();
        memory.writeBytes(0, uint32_t(built.image.size()), built.image.data());
        on.resetTarget(true, false);
        const uint32_t mix = symbol(built, "mix") & ~1u;
        ARMBreakpoint *atMix = on.setBreakpoint(mix, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, true);
        on.go();
        bool stopped = false;
        for (int i = 0; i < 2000 && !stopped; ++i) {
            board.core().advance(200);
            on.pollStopped(stopped);
        }
        EXPECT_TRUE(stopped);
        for (int n = 0; n <= 16; ++n)
            stop.registers.push_back(on.armRegisters()->registerValue(n));
        stop.counter = memory.peekUint32(symbol(built, "counter"));
        stop.code.resize(built.image.size());
        memory.readBytes(0, uint32_t(stop.code.size()), stop.code.data());
        on.deleteBreakpoint(atMix);
        return stop;
    }

    TargetProgram::Built built;
    PluginHost pluginHost;
    ARMGenericTargetInterface plugin{&pluginHost, false};
};

TEST_F(STLinkProbePluginTest, ThePluginAndTheDirectTargetStopAsTheSimulatorDoes)
{
    connectTarget();
    const Stop direct = stopAtMix(target);
    target.disconnect();
    EXPECT_EQ(direct.registers, EmulatedTestProgram::referenceStop(built, symbol(built, "mix") & ~1u));
    EXPECT_EQ(direct.code, built.image);

    for (const char *useDriver : {"No", "Yes"}) {
        SCOPED_TRACE(std::string("through the driver library: ") + useDriver);
        loadPlugin(useDriver);
        pluginHost.driverLookups = 0;
        EXPECT_EQ(plugin.presentCount(), 1);
        ASSERT_NO_THROW(connectBound(plugin)) << pluginHost.messages.join("\n").toStdString();
        const Stop viaPlugin = stopAtMix(plugin);
        EXPECT_EQ(viaPlugin.registers, direct.registers);
        EXPECT_EQ(viaPlugin.counter, direct.counter);
        EXPECT_EQ(viaPlugin.code, built.image);
        EXPECT_EQ(pluginHost.driverLookups > 0, std::string(useDriver) == "Yes");
        plugin.disconnect();
    }
}

TEST_F(STLinkProbePluginTest, FirmwareVersionsAndSpeedDecideMessagesAndTheClock)
{
    // A V3 answers its versions only to the extended query and takes the fastest clock of its list
    // not above the speed.
    const struct {
        uint8_t main, jtag;
        unsigned speed;
        const char *message;
        uint32_t khz;
        uint16_t product = 0x374B;
    } cases[] = {
        {2, 42, 1800, nullptr, 1800},
        {2, 38, 25000, "is compatible with PC software but is not the most recent one (V2.J42)", 4000},
        {2, 42, 1, nullptr, 1},
        {3, 7, 1800, "(V3.J7) is compatible with PC software but is not the most recent one (V3.J12)", 1000, 0x374E},
        {3, 12, 1800, nullptr, 1000, 0x374E},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.main) + "." + std::to_string(c.jtag));
        EmulatedStLink::Settings settings;
        settings.mainVersion = c.main;
        settings.jtagVersion = c.jtag;
        settings.productId = c.product;
        EmulatedStLink other{board, settings};
        usb.detach(probe);
        usb.attach(other);
        loadPlugin("No");
        store("speed", QString::number(c.speed));
        pluginHost.messages.clear();
        ASSERT_NO_THROW(connectBound(plugin)) << pluginHost.messages.join("\n").toStdString();
        EXPECT_EQ(other.swdKhz(), c.khz);
        const QString shown = pluginHost.messages.join("\n");
        if (c.message)
            EXPECT_TRUE(shown.contains(c.message)) << shown.toStdString();
        else
            EXPECT_FALSE(shown.contains("firmware version")) << shown.toStdString();
        if (plugin.connected())
            plugin.disconnect();
        usb.detach(other);
        usb.attach(probe);
    }
}

TEST_F(STLinkProbePluginTest, ListsProbesByIndexOrSerialAndNotWhileConnected)
{
    EmulatedStLink::Settings settings;
    settings.productId = 0x3748;
    settings.serial = "V2 SERIAL";
    EmulatedStLink older{board, settings};
    usb.attach(older);
    loadPlugin("No");
    ARMGenericDebugInterface &probeOps = *plugin.plugin();
    ASSERT_TRUE(probeOps.canListConnections());
    // A 0x3748 probe is named by its index, the others by their serial numbers.
    EXPECT_STREQ(probeOps.getConnection(0), "0671FF000000000000000001");
    EXPECT_STREQ(probeOps.getConnection(1), "1");
    EXPECT_EQ(probeOps.getConnection(2), nullptr);
    EXPECT_FALSE(probeOps.connect("0", ARMGenericDebugInterface::SWD));
    EXPECT_STREQ(probeOps.getLastError(), "ST-LINK/V2 specified device not found\n");
    // The text is the library's exported error buffer.
    void *library = dlopen(QUENMARK_INSTALL_DIR "/bin/stlinkprobe.so_x64", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(dlsym(library, "DLL_ERR"), static_cast<const void *>(probeOps.getLastError()));
    dlclose(library);
    ASSERT_TRUE(probeOps.connect("1", ARMGenericDebugInterface::SWD)) << probeOps.getLastError();
    EXPECT_GT(older.commands(), 0u);
    EXPECT_FALSE(probeOps.canListConnections());
    EXPECT_FALSE(probeOps.isPresent());
    probeOps.disconnect();
    EXPECT_TRUE(probeOps.canListConnections());
    usb.detach(older);
}

// A transport switched in the properties while a probe is open takes effect once it is closed:
// the open link is the one that disconnect closes, and listing works again after it.
TEST_F(STLinkProbePluginTest, TheTransportOfAnOpenProbeStaysUntilItIsClosed)
{
    loadPlugin("No");
    ARMGenericDebugInterface &probeOps = *plugin.plugin();
    ASSERT_TRUE(probeOps.canListConnections());
    ASSERT_TRUE(probeOps.connect(nullptr, ARMGenericDebugInterface::SWD)) << probeOps.getLastError();
    store("USE_STUSBDriver", "Yes");
    EXPECT_FALSE(probeOps.canListConnections());
    EXPECT_FALSE(probeOps.isPresent());
    probeOps.disconnect();
    store("USE_STUSBDriver", "No");
    EXPECT_TRUE(probeOps.canListConnections());
    ASSERT_TRUE(probeOps.connect(nullptr, ARMGenericDebugInterface::SWD)) << probeOps.getLastError();
    probeOps.disconnect();
}

TEST_F(STLinkProbePluginTest, ARunTheCoreNeverTookIsAFailure)
{
    loadPlugin("No");
    ASSERT_NO_THROW(connectBound(plugin)) << pluginHost.messages.join("\n").toStdString();
    ARMGenericDebugInterface &probeOps = *plugin.plugin();
    unsigned registers[48] = {};
    ASSERT_TRUE(probeOps.enterDebugState(registers, 0)) << probeOps.getLastError();
    // The register file goes back, but the write that lets the core go is refused.
    board.faults.refuseWrites = true;
    board.faults.refusedWriteAddress = 0xE000EDF0;
    for (bool step : {false, true}) {
        EXPECT_FALSE(probeOps.exitDebugState(registers, step, 0)) << step;
        EXPECT_STREQ(probeOps.getLastError(), "DEV_AP_ACCESS_ERROR");
        EXPECT_TRUE(board.core().halted()) << step;
    }
    board.faults = EmulatedFaults();
    EXPECT_TRUE(probeOps.exitDebugState(registers, false, 0)) << probeOps.getLastError();
    EXPECT_FALSE(board.core().halted());
    // A single word is one debug-register command, whose status says whether the target took it.
    unsigned word = 0;
    EXPECT_FALSE(probeOps.readWords(0x70000000, 1, &word));
    EXPECT_STREQ(probeOps.getLastError(), "DEV_AP_ACCESS_ERROR");
    EXPECT_FALSE(probeOps.writeWords(0x70000000, 1, &word));
    EXPECT_FALSE(probeOps.writeWord(false, 0, 0x70000000, 1));
    EXPECT_TRUE(probeOps.writeWords(0x20000400, 1, &word)) << probeOps.getLastError();
    plugin.disconnect();
}

TEST_F(STLinkProbePluginTest, SplitsMemoryTransfersAsTheProbeNeedsThem)
{
    loadPlugin("No");
    ASSERT_NO_THROW(connectBound(plugin)) << pluginHost.messages.join("\n").toStdString();
    ARMGenericDebugInterface &probeOps = *plugin.plugin();
    auto commandsFor = [&](const std::function<bool()> &operation) {
        const uint64_t before = probe.commands();
        EXPECT_TRUE(operation());
        return probe.commands() - before;
    };
    std::vector<unsigned> words(1024);
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = 0x1000u + unsigned(i);
    // Word runs are cut at 4 KiB boundaries; each piece is a transfer and its status.
    const struct {
        unsigned address, count;
        uint64_t commands;
    } runs[] = {{0x20000FFC, 3, 4}, {0x20001000, 1024, 2}, {0x20001800, 1024, 4}, {0x20003000, 1, 1}};
    for (const auto &run : runs) {
        EXPECT_EQ(commandsFor([&] { return probeOps.writeWords(run.address, run.count, words.data()); }), run.commands)
            << std::hex << run.address;
        for (unsigned i = 0; i < run.count; i += 255)
            EXPECT_EQ(coreWord(run.address + 4 * i), words[i]);
        std::vector<unsigned> back(run.count);
        EXPECT_TRUE(probeOps.readWords(run.address, run.count, back.data()));
        EXPECT_EQ(back, std::vector<unsigned>(words.begin(), words.begin() + run.count));
    }
    // Bytes: an unaligned head and tail by 8-bit commands, the words between as words, or 64 at a
    // time when byte access is asked for.
    unsigned char bytes[130];
    for (unsigned i = 0; i < sizeof bytes; ++i)
        bytes[i] = uint8_t(i * 7 + 1);
    const struct {
        unsigned address, count;
        bool byteAccess;
        uint64_t commands;
    } pieces[] = {{0x20004001, 7, false, 3}, {0x20004102, 7, false, 5}, {0x20004200, 130, true, 6},
                  {0x20004400, 0, false, 0}, {0x20004400, 0, true, 0}};
    for (const auto &piece : pieces) {
        EXPECT_EQ(commandsFor([&] { return probeOps.writeBytes(piece.address, piece.count, bytes, piece.byteAccess); }),
                  piece.commands)
            << std::hex << piece.address;
        unsigned char back[130] = {};
        EXPECT_TRUE(probeOps.readBytes(piece.address, piece.count, back, piece.byteAccess));
        EXPECT_EQ(std::vector<uint8_t>(back, back + piece.count), std::vector<uint8_t>(bytes, bytes + piece.count));
    }
    // One half-word replaces its half of the word and keeps the other.
    board.core().busWrite(0x20004300, 4, 0x11223344);
    const unsigned short upper = 0xBEEF, lower = 0xCAFE;
    EXPECT_TRUE(probeOps.writeHalfWords(0x20004302, 1, &upper));
    EXPECT_EQ(coreWord(0x20004300), 0xBEEF3344u);
    EXPECT_TRUE(probeOps.writeHalfWords(0x20004300, 1, &lower));
    EXPECT_EQ(coreWord(0x20004300), 0xBEEFCAFEu);

    // The access port's BASE register, the automatic SWO speed, and a failed read named.
    unsigned base = 0, status = 0;
    EXPECT_TRUE(probeOps.readDebugRegister(0xF8, 1, &base, 0, status));
    EXPECT_EQ(base & ~0xFFFu, 0xE00FF000u);
    EXPECT_EQ(probeOps.getAutoSWOSpeed(0), 2000000u);
    EXPECT_TRUE(probeOps.canSetAccessPort());
    unsigned nothing[2] = {};
    EXPECT_FALSE(probeOps.readWords(0x70000000, 2, nothing));
    EXPECT_STREQ(probeOps.getLastError(), "DEV_AP_ACCESS_ERROR");
    // A word run off a word boundary moves nothing and says so.
    for (const bool write : {false, true}) {
        const uint64_t before = probe.commands();
        EXPECT_FALSE(write ? probeOps.writeWords(0x20000FFE, 2, nothing) : probeOps.readWords(0x20000FFE, 2, nothing));
        EXPECT_EQ(probe.commands(), before);
        EXPECT_STREQ(probeOps.getLastError(), "DEV_PARAM_ERR");
    }
    // Port registers answer through their result alone, also when reading the IDR opens the port
    // first: the error of the operation before them stays.
    unsigned idr = 0;
    EXPECT_TRUE(probeOps.readDebugRegister(0x000000FC, 1, &idr, 0, status));
    EXPECT_NE(idr, 0u);
    board.faults.faultTransactions = 1;
    EXPECT_FALSE(probeOps.readDebugRegister(0x000000FC, 1, &idr, 0, status));
    board.faults = EmulatedFaults();
    EXPECT_STREQ(probeOps.getLastError(), "DEV_PARAM_ERR");

    // The probe's status of a failed transfer, as the error it becomes.
    struct Status {
        std::function<void(EmulatedFaults &)> fault;
        const char *error;
    } statuses[] = {
        {[](EmulatedFaults &f) { f.waitTransactions = 100000; }, "DEV_TARGET_CMD_ERR"},
        {[](EmulatedFaults &f) { f.faultTransactions = 1; }, "DEV_AP_ACCESS_ERROR"},
        {[](EmulatedFaults &f) { f.disconnected = true; }, "DEV_NO_DEVICE"},
    };
    for (const Status &status : statuses) {
        status.fault(board.faults);
        EXPECT_FALSE(probeOps.readWords(0x20004000, 2, nothing));
        EXPECT_STREQ(probeOps.getLastError(), status.error);
        board.faults = EmulatedFaults();
        EXPECT_TRUE(probeOps.readWords(0x20004000, 2, nothing)) << "the next read works";
    }
    plugin.disconnect();
}

} // namespace
