// The plug-in target's own side of the contract: loading and releasing plug-ins (one at a time,
// constructed and destroyed as objects), restoring a saved target, the callbacks' properties and
// text copies, and the failures a plug-in reports through its error text.
#include "ARMGenericTargetInterface.h"
#include "PluginTestFiles.h"
#include "BoundTargetFixture.h"
#include "SessionTargetFixture.h"
#include "EmulatedBoard.h"
#include "EmulatedIcdiProbe.h"
#include "EmulatedUsbHost.h"

#include "base/core/HException.h"
#include "base/xml/XMLElement.h"
#include "settings/PropertyClass.h"
#include "settings/PropertyValue.h"

#include <gtest/gtest.h>

namespace {

// A host whose debugger knows one symbol; other addresses of names fail to evaluate.
class SymbolHost : public HardwareTargetHost
{
public:
    // Only &main resolves. Other names with an ampersand throw, which lets a test see how the
    // target handles a failed evaluation; the rest goes to the base host.
    uint32_t evaluate(const QString &expression) override
    {
        if (expression == "&main")
            return 0x08000101;
        if (expression.startsWith("&"))
            throw HException("no symbol " + expression.mid(1).toStdString());
        return HardwareTargetHost::evaluate(expression);
    }
    // Hands out the queued characters in order, then -1 for no input.
    int terminalRead() override { return typed.isEmpty() ? -1 : typed.takeFirst(); }
    QList<int> typed;
};

// Gives each test a session bound to a Cortex-M3 project over SWD and a plug-in target with no
// plug-in loaded yet.
class ARMGenericTargetInterfaceTest : public SessionTargetFixture
{
protected:
    void SetUp() override
    {
        SessionTargetFixture::SetUp();
        ARMHardwareTargetInterface::registerProjectProperties(system.get(), false);
        set("arm_core_type", "Cortex-M3");
        set("arm_target_interface_type", "SWD");
        bindSessionTarget(target);
    }
    // Keeps the order in which the target lists its properties, since tests compare whole lists
    // and leading entries.
    QStringList propertyNames()
    {
        std::vector<PropertyValue *> values;
        target.properties(values);
        QStringList names;
        for (PropertyValue *value : values)
            names << value->propertyClass()->name();
        return names;
    }
    void store(const QString &name, const QString &text) { storeProperty(target, name, text); }

    // Declared before the target, which receives its address: members are destroyed in reverse
    // order, so the host outlives the target.
    SymbolHost host;
    ARMGenericTargetInterface target{&host, false};
};

TEST_F(ARMGenericTargetInterfaceTest, LibrariesThatCannotServeLeaveTheTargetWithoutAPlugin)
{
    const QString missing = directory.path() + "/absent.so_x64";
    store("DLLFileName", missing);
    EXPECT_TRUE(host.messages.contains("Cannot access " + missing)) << host.messages.join("\n").toStdString();
    // With no plug-in loaded, the target offers only its own two properties.
    EXPECT_EQ(propertyNames(), QStringList({"DLLFileName", "host"}));

    // An empty name is a path that cannot be reached like any other, logged as a message.
    store("DLLFileName", QString());
    EXPECT_EQ(host.messages.last(), "Cannot access ");
    EXPECT_EQ(host.errors, 0);

    // A library without the allocator is closed again.
    store("DLLFileName", installedPlugin("simmemory"));
    EXPECT_TRUE(host.messages.contains("Cannot find AllocateARMGenericDebugInterface in " + installedPlugin("simmemory")));
    EXPECT_FALSE(target.pluginLoaded());

    const QString notLibrary = writeFile("plain.so_x64", "not a library");
    store("DLLFileName", notLibrary);
    EXPECT_TRUE(host.messages.last().startsWith("Cannot load " + notLibrary + ":")) << host.messages.last().toStdString();

    // Without a plug-in, connecting throws a fixed text. FAIL covers the case where connect
    // returns normally.
    try {
        target.connect(QString(), true);
        FAIL() << "connected without a plug-in";
    } catch (const HException &error) {
        EXPECT_EQ(error.message, "Generic .dll is not open.");
    }
}

TEST_F(ARMGenericTargetInterfaceTest, StoringAFileNameAgainReplacesThePluginInsteadOfLoadingASecond)
{
    store("DLLFileName", installedPlugin("bootprobe"));
    ASSERT_TRUE(target.pluginLoaded());
    ARMGenericDebugInterface *first = target.plugin();
    EXPECT_EQ(target.implementation(), "bootprobe");
    // The plug-in's properties lead the list, and DLLFileName is hidden while a plug-in is loaded.
    EXPECT_EQ(propertyNames().mid(0, 2), QStringList({"vid", "pid"}));
    EXPECT_FALSE(propertyNames().contains("DLLFileName"));

    target.loadPlugin(installedPlugin("bootprobe"));
    // A count of one shows that loading the same plug-in again removed the earlier object's
    // properties before adding new ones.
    EXPECT_EQ(propertyNames().count("vid"), 1);
    target.loadPlugin(installedPlugin("icdiprobe"));
    EXPECT_EQ(target.implementation(), "Stellaris-ICDI");
    EXPECT_FALSE(propertyNames().contains("vid"));
    EXPECT_NE(target.plugin(), nullptr);
    (void)first;
    // The old plug-in goes even though the new name cannot be opened, so a failed load leaves none
    // behind.
    target.loadPlugin(QString());
    EXPECT_FALSE(target.pluginLoaded());
    EXPECT_TRUE(host.messages.contains("Cannot access ")) << host.messages.join("\n").toStdString();
}

TEST_F(ARMGenericTargetInterfaceTest, RestoringASavedTargetChecksTheHostList)
{
    // The saved list must contain LINUX in exactly this case, alone or among others. A list that
    // does not match must make load answer false and leave the plug-in unloaded.
    struct Case {
        const char *hosts;
        bool applies;
    } cases[] = {{"WINDOWS;LINUX;MACOS", true}, {"LINUX", true}, {"linux", false}, {"WINDOWS", false}};
    for (const Case &c : cases) {
        XMLElement element("ARMGenericTargetInterface");
        element.setAttribute("host", c.hosts);
        element.setAttribute("DLLFileName", installedPlugin("bootprobe").toUtf8().constData());
        element.setAttribute("pid", "0x1234");
        // A new target for each case keeps a plug-in loaded by one list from hiding the refusal of
        // the next.
        ARMGenericTargetInterface restored(&host, false);
        EXPECT_EQ(restored.load(&element), c.applies) << c.hosts;
        EXPECT_EQ(restored.pluginLoaded(), c.applies) << c.hosts;
        if (!c.applies)
            continue;
        std::vector<PropertyValue *> values;
        restored.properties(values);
        // Stops the test before values[1] is read from a list that is too short. The entry is pid,
        // after vid, and must carry the saved text instead of the plug-in's default.
        ASSERT_GE(values.size(), 2u);
        EXPECT_EQ(values[1]->propertyClass()->name(), "pid");
        EXPECT_EQ(values[1]->value(), "0x1234");
    }
}

TEST_F(ARMGenericTargetInterfaceTest, CallbackPropertiesAndTheTextCopiesTheHostOwns)
{
    // The choices are separated by two semicolons and numbered from zero, so the default No reads
    // as 1, and storing 0 selects Yes.
    PropertyHandle choice = target.createChoiceProperty("mode", "Yes;;No", "Group", "Mode", "The mode.", "No", 3);
    EXPECT_STREQ(target.propertyValue(choice), "No");
    EXPECT_EQ(target.propertyIntValue(choice), 1);
    target.setPropertyIntValue(choice, 0);
    EXPECT_STREQ(target.propertyValue(choice), "Yes");

    PropertyHandle empty = target.createStringProperty("empty", "Group", "Empty", "", nullptr, false, 0);
    // The count is taken first to show that a property without text answers null and adds no copy.
    const size_t copies = target.textCopyCount();
    EXPECT_EQ(target.propertyValue(empty), nullptr);
    EXPECT_EQ(target.textCopyCount(), copies);

    PropertyHandle speed = target.createIntegerProperty("speed", 0, 50000, "kHz", "Best Possible", "Group", "Speed",
                                                        "", 4000, -85);
    // One stored number is readable both as an integer and as decimal text.
    EXPECT_EQ(target.propertyIntValue(speed), 4000);
    EXPECT_STREQ(target.propertyValue(speed), "4000");

    // Information properties show only while connected; they are read-only and unnamed.
    PropertyHandle info = target.createInfoProperty("Group", "Version", "The version.");
    target.setPropertyValue(info, "1.2");
    EXPECT_STREQ(target.propertyValue(info), "1.2");
    EXPECT_GT(target.textCopyCount(), copies);
    target.disconnectProbe();
    // Disconnecting drops the text copies, so a pointer from propertyValue must not be kept beyond
    // it.
    EXPECT_EQ(target.textCopyCount(), 0u);
}

TEST_F(ARMGenericTargetInterfaceTest, ProgressSymbolsAndTheTerminalReachTheHost)
{
    target.startProgress("$Extracting trace data", 40);
    EXPECT_EQ(host.progressText, "$Extracting trace data");
    target.updateProgress(10);
    target.finishProgress();
    // Starting reports the pair 0 and 40. Later steps carry -1 as the second number, and finishing
    // reports the full 40 although the last update stood at 10.
    EXPECT_EQ(host.progress, (std::vector<std::pair<int, int>>{{0, 40}, {10, -1}, {40, -1}}));
    EXPECT_EQ(host.progressText, "");

    EXPECT_EQ(target.symbolAddress("main"), 0x08000101u);
    // The host throws for this name. The target must turn that into address 0 and not let the
    // exception reach the plug-in.
    EXPECT_EQ(target.symbolAddress("absent"), 0u) << "a failed evaluation";

    target.terminalWrite("ready> ");
    EXPECT_EQ(host.terminal, "ready> ");
    host.typed = {'y'};
    EXPECT_EQ(target.terminalRead(), 'y');
    EXPECT_EQ(target.terminalRead(), -1);
}

// Adds an emulated ICDI probe on the emulated USB host and loads the plug-in that drives it. The
// tests then disturb the probe or the board and check what the plug-in reports.
class IcdiFaultsTest : public ARMGenericTargetInterfaceTest
{
protected:
    // The packet size is a parameter so that a derived fixture can build the probe with an
    // unusable one. The value given here takes the place of the member's default initializer.
    explicit IcdiFaultsTest(unsigned packetSize = 0x400) : probe{board, packetSize} {}
    void SetUp() override
    {
        ARMGenericTargetInterfaceTest::SetUp();
        // The probe is attached before the plug-in loads, and the assertion keeps tests from
        // dereferencing a null plug-in.
        usb.attach(probe);
        store("DLLFileName", installedPlugin("icdiprobe"));
        ASSERT_TRUE(target.pluginLoaded());
    }
    // Declared before the probe, which is built on it. The lambda changes one wiring field, so the
    // board has no JTAG and is reached over SWD.
    EmulatedBoard board{EmulatedCortexM::model("cortex-m3"), [] {
                            EmulatedBoard::Wiring wiring;
                            wiring.jtag = false;
                            return wiring;
                        }()};
    EmulatedUsbHost usb;
    EmulatedIcdiProbe probe{board};
};

class IcdiSmallPacketTest : public IcdiFaultsTest
{
protected:
    // Six is the size the refusal must quote back as 0x6.
    IcdiSmallPacketTest() : IcdiFaultsTest(6) {}
};

TEST_F(IcdiSmallPacketTest, APacketSizeThatCannotCarryAByteRefusesTheConnection)
{
    // Reads of such packets would move nothing and never end.
    EXPECT_FALSE(target.plugin()->connect(nullptr, ARMGenericDebugInterface::SWD));
    // The test calls the plug-in directly, so the failure arrives as a false result and an error
    // text, not as an HException.
    EXPECT_STREQ(target.plugin()->getLastError(), "The probe reports an unusable packet size 0x6");
    target.plugin()->disconnect();  // a refused connection keeps its link until then
}

TEST_F(IcdiFaultsTest, WhatThePluginThrowsBecomesTheOperationsError)
{
    // Another user of the interface is simulated, so claiming it fails inside the plug-in.
    probe.setInterfacesBusy(true);
    try {
        target.connect(QString(), true);
        FAIL() << "connected to a busy probe";
    } catch (const HException &error) {
        // Only the stable part of the message is searched for, as more text may surround it.
        EXPECT_NE(error.message.find("cannot claim USB interface"), std::string::npos) << error.message;
    }
    // A connection that threw must not leave the target marked as connected.
    EXPECT_FALSE(target.connected());
}

TEST_F(IcdiFaultsTest, AnErrorReplyFailsTheTransferWithItsCode)
{
    ASSERT_NO_THROW(target.connect(QString(), true)) << host.messages.join("\n").toStdString();
    ARMGenericDebugInterface &plugin = *target.plugin();
    unsigned char bytes[8] = {};
    unsigned words[2] = {};
    // The probe refuses requests beyond its packet with E02 and bus faults with E03.
    EXPECT_FALSE(plugin.readBytes(0xF0000000, 8, bytes, false));
    // The search stops at E0 so that it matches either of the two codes.
    EXPECT_NE(std::string(plugin.getLastError()).find("answered E0"), std::string::npos) << plugin.getLastError();
    // Two words of four bytes each make the 8 bytes named in the message.
    EXPECT_FALSE(plugin.writeWords(0xF0000000, 2, words));
    EXPECT_NE(std::string(plugin.getLastError()).find("Memory write of 8 bytes at 0xf0000000 failed: the probe answered E0"),
              std::string::npos)
        << plugin.getLastError();
    // Bytes that frame packets travel escaped, and every packet's checksum holds.
    const unsigned char framing[6] = {0x23, 0x24, 0x7D, 0x00, 0x7D, 0x23};
    ASSERT_TRUE(plugin.writeBytes(0x20000000, 6, framing, false)) << plugin.getLastError();
    unsigned char back[6] = {};
    ASSERT_TRUE(plugin.readBytes(0x20000000, 6, back, false)) << plugin.getLastError();
    EXPECT_EQ(std::vector<unsigned char>(back, back + 6), std::vector<unsigned char>(framing, framing + 6));
    // A read longer than one packet is cut into chunks the probe accepts.
    std::vector<unsigned char> large(3000, 0x5A), readBack(3000);
    // With the fixture's packet size of 0x400, or 1024 bytes, 3000 bytes need at least three
    // packets in each direction.
    ASSERT_TRUE(plugin.writeBytes(0x20001000, 3000, large.data(), false)) << plugin.getLastError();
    ASSERT_TRUE(plugin.readBytes(0x20001000, 3000, readBack.data(), false)) << plugin.getLastError();
    EXPECT_EQ(readBack, large);
    // The counter covers the whole session, so the escaped and the split transfers are both
    // included.
    EXPECT_EQ(probe.badChecksums(), 0u);
    // The memory-only answers of the probe's debug registers.
    unsigned value = 0, status = 0;
    EXPECT_TRUE(plugin.readDebugRegister(0xF8, 1, &value, 0, status));
    EXPECT_EQ(value, 0xE00FF000u);
    // A refused read of 0xFC is also what makes PluginCalls::probeAccessPorts stop at a port.
    EXPECT_FALSE(plugin.readDebugRegister(0xFC, 1, &value, 0, status));
    EXPECT_EQ(plugin.getCoreType(), ARMGenericDebugInterface::CoreTypeUnknown);
}

TEST_F(IcdiFaultsTest, ARunThatTheCoreNeverTookIsAFailure)
{
    ASSERT_NO_THROW(target.connect(QString(), true)) << host.messages.join("\n").toStdString();
    ARMGenericDebugInterface &plugin = *target.plugin();
    unsigned registers[48] = {};
    // Fills the register array that exitDebugState later writes back, so it must succeed before
    // the loop.
    ASSERT_TRUE(plugin.enterDebugState(registers, 0)) << plugin.getLastError();
    // The register file goes back, but the write that would let the core go is refused.
    board.faults.refuseWrites = true;
    // This is the Cortex-M debug halting control and status register. Refusing only this address
    // lets the register writes through and fails the final release.
    board.faults.refusedWriteAddress = 0xE000EDF0;
    // Running and single-stepping both release the core through this register, so both must report
    // the refusal.
    for (bool step : {false, true}) {
        EXPECT_FALSE(plugin.exitDebugState(registers, step, 0)) << step;
        EXPECT_NE(std::string(plugin.getLastError()).find("Memory write of 4 bytes at 0xe000edf0 failed"), std::string::npos)
            << plugin.getLastError();
        EXPECT_TRUE(plugin.poll()) << "the core is still halted";
    }
    board.faults.refuseWrites = false;
    // The same registers work once the fault is lifted, so the failed attempts left the session
    // usable. Poll then answers false because the core runs.
    EXPECT_TRUE(plugin.exitDebugState(registers, false, 0)) << plugin.getLastError();
    EXPECT_FALSE(plugin.poll());
}

TEST_F(IcdiFaultsTest, ReleasingThePluginDestroysItsObjectAndClosesTheProbe)
{
    // The plug-in opens its link without the target's connection, so only its destructor closes it.
    ASSERT_TRUE(target.plugin()->connect(nullptr, ARMGenericDebugInterface::SWD)) << target.plugin()->getLastError();
    // One open handle proves that the link exists, so the zero after the release means something.
    EXPECT_EQ(probe.openHandles(), 1);
    target.releasePlugin();
    EXPECT_EQ(probe.openHandles(), 0);
    EXPECT_TRUE(probe.claimedInterfaces().empty());

    // A connected target lets go of the probe before the library goes.
    store("DLLFileName", installedPlugin("icdiprobe"));
    ASSERT_NO_THROW(target.connect(QString(), true)) << host.messages.join("\n").toStdString();
    // This time the connection was made by the target itself, so the release must also clear the
    // target's connected state.
    target.releasePlugin();
    EXPECT_FALSE(target.connected());
    EXPECT_EQ(probe.openHandles(), 0);
}

} // namespace
