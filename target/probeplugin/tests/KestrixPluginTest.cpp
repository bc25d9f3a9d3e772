// The Kestrix plug-in against the test build of the vendor's library: its connection texts and
// information, the library's built-in flash download, and a library that lacks functions, which
// serves every operation but those that need them.
#include "ARMGenericTargetInterface.h"
#include "BoundTargetFixture.h"
#include "EmulatedBoard.h"
#include "EmulatedKestrixProbe.h"
#include "EmulatedReferenceStop.h"
#include "EmulatedTestProgram.h"
#include "ARMGenericBreakpoint.h"
#include "debugger/breakpoints/ARMBreakpoint.h"
#include "target/arm/ARMRegisters.h"

#include "base/core/HException.h"
#include "base/loadfile/BinaryLoadFile.h"
#include "settings/PropertyClass.h"
#include "settings/PropertyValue.h"
#include "target/memory/TargetMemoryInterface.h"

#include <QFile>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

QString kestrixLibrary(const char *variant)
{
    return QStringLiteral(QUENMARK_INSTALL_DIR "/../tests/kestrix/") + variant + "/libkestrixarm.so";
}

class KestrixPluginTest : public TargetProjectFixture
{
protected:
    void SetUp() override
    {
        TargetProjectFixture::SetUp();
        ARMHardwareTargetInterface::registerProjectProperties(system.get(), false);
        set("arm_core_type", "Cortex-M3");
        set("arm_target_interface_type", "SWD");
        set("target_reset_script", "Reset();");
        target.setProjectSystem(system.get());
        target.setProject(project, debug);
        host.core = &board.core();
        host.owner = &target;
        store("DLLFileName", QStringLiteral(QUENMARK_INSTALL_DIR "/bin/kestrix.so_x64"));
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
    void store(const QString &name, const QString &text)
    {
        std::vector<PropertyValue *> values;
        target.properties(values);
        for (PropertyValue *value : values)
            if (value->propertyClass()->name() == name)
                value->setPropertyValue(text);
    }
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
    ResetScriptHost host;
    ARMGenericTargetInterface target{&host, false};
};

TEST_F(KestrixPluginTest, ConnectionShowsTheProbesInformationAndTheDeviceItSelected)
{
    store("KestrixARMDLLFileName", kestrixLibrary("whole"));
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
    std::vector<unsigned char> image(150000);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = (unsigned char)(i * 7 + 3);
    const QString path = writeFile("image.bin", QByteArray(reinterpret_cast<const char *>(image.data()), int(image.size())));
    BinaryLoadFile file(path.toLocal8Bit().constData());
    file.setLoadAddress(0x00010000);
    ASSERT_NO_THROW(target.downloadFile(&file, path.toLocal8Bit().constData(), false, false))
        << host.messages.join("\n").toStdString();
    EXPECT_EQ(recorded<unsigned>("whole", "kestrixTestDownloads"), 1u);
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
    TargetProgram::remove(built);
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
