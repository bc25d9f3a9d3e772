// The M-profile debug interface over a plug-in, against a scripted plug-in object: what attach
// asks and concludes, how stops are told apart, and what it refuses without asking the plug-in.
#include "ARMGenericTargetInterface.h"
#include "BoundTargetFixture.h"
#include "GenericARMv7MDebugInterface.h"
#include "ScriptedPlugin.h"

#include "base/core/HException.h"
#include "target/arm/ARMRegisters.h"

#include <gtest/gtest.h>

namespace {

class GenericARMv7MDebugInterfaceTest : public TargetProjectFixture
{
protected:
    void SetUp() override
    {
        TargetProjectFixture::SetUp();
        ARMHardwareTargetInterface::registerProjectProperties(system.get(), false);
        set("arm_core_type", "Cortex-M33");
        target.setProjectSystem(system.get());
        target.setProject(project, debug);
    }
    // Attach as the target's connection does; the exception text, or empty.
    std::string attach()
    {
        try {
            layer.connect(true, false, false);
        } catch (const HException &error) {
            return error.message;
        }
        return std::string();
    }

    HardwareTargetHost host;
    ARMGenericTargetInterface target{&host, false};
    ScriptedPlugin plugin;
    GenericARMv7MDebugInterface layer{&target, &plugin};
};

TEST_F(GenericARMv7MDebugInterfaceTest, NoIdentificationCodeEndsAttachBeforeAnyCapabilityQuestion)
{
    plugin.identification = 0;
    EXPECT_EQ(attach(), "Failed to connect to target.\nNo idcode detected.\nPlease check connection and Target Interface Type");
    EXPECT_EQ(plugin.calls, QStringList({"selectDevice"}));
}

TEST_F(GenericARMv7MDebugInterfaceTest, AnAttachWithoutIdentificationSelectsNothingAndLeavesLoaderMode)
{
    plugin.loads = true;
    ASSERT_EQ(attach(), "");
    ASSERT_TRUE(layer.inLoaderMode());
    plugin.identification = 0;
    plugin.calls.clear();
    EXPECT_NO_THROW(layer.connect(false, false, false)) << "a zero code is not asked for";
    EXPECT_FALSE(plugin.calls.contains("selectDevice")) << plugin.calls.join(", ").toStdString();
    EXPECT_FALSE(layer.inLoaderMode());
}

TEST_F(GenericARMv7MDebugInterfaceTest, ALoadingPluginIdentifiesTheCoreItself)
{
    plugin.loads = true;
    EXPECT_EQ(attach(), "");
    EXPECT_TRUE(layer.inLoaderMode());
    EXPECT_EQ(layer.identification(), "Unknown");
    EXPECT_EQ(layer.memoryPort(), 0);
    EXPECT_TRUE(layer.targetConnectionLost()) << "the plug-in does not say it is connected";
    EXPECT_FALSE(plugin.calls.join(" ").contains("readDebugRegister")) << "no access-port probe";

    // A v8-M core whose Secure debug is implemented but off: only the Non-secure side is debugged.
    struct Case {
        unsigned authentication, mvfr1;
        const char *name;
        unsigned flags;
    } cases[] = {{0x20, 0, "Cortex-M33 (NS Only)", 0}, {0xF0, 0, "Cortex-M33", 1}, {0xF0, 0x100, "Cortex-M33", 3}};
    for (const Case &c : cases) {
        plugin.core = ARMGenericDebugInterface::CortexM33;
        plugin.memory[0xE000EFB8] = c.authentication;
        plugin.memory[0xE000EF44] = c.mvfr1;
        GenericARMv7MDebugInterface other(&target, &plugin);
        other.connect(true, false, false);
        EXPECT_EQ(other.identification(), c.name);
        EXPECT_EQ(other.debugStateFlags(), c.flags) << c.authentication;
    }
}

TEST_F(GenericARMv7MDebugInterfaceTest, TheAccessPortProbeStopsAtTheFirstEmptyPortAndKeepsAScriptsChoice)
{
    plugin.selectsAccessPorts = true;
    plugin.accessPorts = {0x44770002, 0x24770011, 0, 0x04770021};
    attach();  // identification fails on the scripted memory; the probe has run by then
    EXPECT_EQ(layer.memoryPort(), 1);
    EXPECT_TRUE(plugin.calls.contains("setAccessPort 1"));
    EXPECT_FALSE(plugin.calls.contains("readDebugRegister 0x30000fc")) << "ports after an empty one";

    GenericARMv7MDebugInterface chosen(&target, &plugin);
    chosen.setMemoryAccessPort(3);
    try {
        chosen.connect(true, false, false);
    } catch (const HException &) {
    }
    EXPECT_EQ(chosen.memoryPort(), 3);

    plugin.accessPorts = {0x44770002};
    GenericARMv7MDebugInterface none(&target, &plugin);
    try {
        none.connect(true, false, false);
        ADD_FAILURE() << "attached without a memory access port";
    } catch (const HException &error) {
        EXPECT_EQ(error.message, "Failed to connect to target.\nNo AHB AP detected.");
    }
}

TEST_F(GenericARMv7MDebugInterfaceTest, StopsAreToldApartByWhatThePluginReports)
{
    plugin.breakpoints = true;
    EXPECT_EQ(layer.stopReason(), 0);
    plugin.watchpointStop = true;
    EXPECT_EQ(layer.stopReason(), 1);
}

TEST_F(GenericARMv7MDebugInterfaceTest, TheResetLineIsAssertedOnlyWhileAResetLasts)
{
    // A connect with reset releases the line the connection held, at attach and after the halt.
    try {
        layer.connect(true, true, false);
    } catch (const HException &) {
        // The scripted core is not identified; only the line matters here.
    }
    EXPECT_EQ(plugin.calls.filter("setNSRST"), (QStringList{"setNSRST 0", "setNSRST 0"}));
    // Without a reset of its own the plug-in is told to assert the line, then to release it.
    plugin.calls.clear();
    try {
        layer.stopAndReset(0);
    } catch (const HException &) {
    }
    EXPECT_EQ(plugin.calls.filter("setNSRST"), (QStringList{"setNSRST 1", "setNSRST 0"}));
}

TEST_F(GenericARMv7MDebugInterfaceTest, APluginsCycleCounterIsReadButWhetherToOfferOneIsTheLayers)
{
    plugin.countsCycles = true;
    EXPECT_EQ(layer.cycleCount(), 1234u);
    EXPECT_FALSE(layer.canCycleCount()) << "a core without the counter of its own offers none";
}

TEST_F(GenericARMv7MDebugInterfaceTest, WhatThePluginCannotDoIsNotAsked)
{
    uint32_t low = 0, high = 0;
    EXPECT_FALSE(layer.executeCoprocessorTransfer(0xEE100A10, 0, 2, low, high));
    EXPECT_FALSE(plugin.calls.contains("readCPRegister"));
    EXPECT_TRUE(layer.executeCoprocessorTransfer(0xEC510B10, 0, 2, low, high));
    EXPECT_EQ(plugin.calls.count("readCPRegister"), 2);
    // A write to the doubleword register tries both words; a refused low word fails the transfer.
    plugin.refusesLowWordWrite = true;
    plugin.calls.clear();
    EXPECT_FALSE(layer.executeCoprocessorTransfer(0xEC410B10, 2, 0, low, high));
    EXPECT_EQ(plugin.calls, (QStringList{"writeCPRegister 0", "writeCPRegister 4"}));

    layer.startSWOCapture(48000000, 2000000);
    EXPECT_TRUE(host.messages.contains("SWO Tracing Not Supported"));
    EXPECT_FALSE(plugin.calls.join(" ").contains("write 0xe00400f0")) << "no TPIU programming";
    layer.startTracePortCapture(4);
    EXPECT_TRUE(host.messages.contains("ETM Tracing Not Supported"));
}

// Script properties, through the script host of a bound target.
class GenericARMv7MScripts : public BoundTargetFixture
{
protected:
    std::string refusal(const QStringList &arguments)
    {
        try {
            callScript(layer, 66, arguments);
        } catch (const HException &error) {
            return error.message;
        }
        return std::string();
    }

    ScriptedPlugin plugin;
    GenericARMv7MDebugInterface layer{&target, &plugin};
};

TEST_F(GenericARMv7MScripts, PropertiesAreTheLayersThePluginsOrBoth)
{
    callScript(layer, 66, {"set_adiv5_AHB_ap_num", "3"});
    EXPECT_EQ(layer.memoryPort(), 3);
    EXPECT_TRUE(plugin.calls.contains("setAccessPort 3")) << "the plug-in is told the memory port";
    callScript(layer, 66, {"component_base", "0xE0000000"});
    EXPECT_EQ(layer.componentBases(), std::vector<uint32_t>{0xE0000000});
    callScript(layer, 66, {"use_adiv5_APB", "0x40000000", "0x100"});
    EXPECT_FALSE(layer.outsideAPBRanges(0x40000010));
    EXPECT_TRUE(layer.outsideAPBRanges(0x40000100));

    // Pairs of names and numbers go to the plug-in by count.
    plugin.calls.clear();
    callScript(layer, 66, {"speed", "4", "mode", "2"});
    callScript(layer, 66, {"speed", "4", "mode", "2", "port", "1"});
    EXPECT_EQ(plugin.calls, (QStringList{"setDebugInterfaceProperty2 speed 4 mode 2",
                                         "setDebugInterfaceProperty3 speed 4 mode 2 port 1"}));
    // One pair reaches both; only a name neither takes is refused.
    EXPECT_EQ(refusal({"trace_clock", "0x10"}), "cannot set debug interface property : trace_clock");
    plugin.takesProperties = true;
    EXPECT_EQ(refusal({"trace_clock", "0x10"}), "");
    EXPECT_EQ(refusal({"reset_debug_interface_enabled", "0"}), "");
    EXPECT_EQ(plugin.calls.filter("setDebugInterfaceProperty ").size(), 3);
}

} // namespace

