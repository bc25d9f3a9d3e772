// The ARM11 and Cortex-A/R debug interfaces over a plug-in: against a scripted plug-in object for
// attach, stops, the channel, the AHB port's ranges and the double registers; through the
// Kestrix plug-in for the target's choice of layer.
#include "ARMGenericTargetInterface.h"
#include "BoundTargetFixture.h"
#include "GenericARMDIDebugInterface.h"
#include "GenericARMv6DebugInterface.h"
#include "GenericARMv7ARDebugInterface.h"
#include "GenericARMv7MDebugInterface.h"
#include "PluginTestFiles.h"
#include "ScriptedPlugin.h"

#include "base/core/HException.h"

#include <gtest/gtest.h>

namespace {

class GenericARLayers : public BoundTargetFixture
{
protected:
    void SetUp() override
    {
        BoundTargetFixture::SetUp();
        set("arm_core_type", "Cortex-A9");
        target.setProject(project, debug);
    }
    std::string attach(ARMDebugInterface &layer)
    {
        try {
            layer.connect(true, false, false);
        } catch (const HException &error) {
            return error.message;
        }
        return std::string();
    }

    ScriptedPlugin plugin;
    GenericARMv7ARDebugInterface ar{&target, &plugin};
    GenericARMv6DebugInterface arm11{&target, &plugin};
};

TEST_F(GenericARLayers, AttachNeedsAnIdentificationCodeAndAnAPBPort)
{
    plugin.identification = 0;
    EXPECT_EQ(attach(ar), "Failed to connect to target.\nNo idcode detected.\nPlease check connection and Target "
                          "Interface Type");

    plugin.identification = 0x4BA00477;
    plugin.selectsAccessPorts = true;
    plugin.accessPorts = {0x24770011};
    EXPECT_EQ(attach(ar), "Failed to connect to target.\nNo APB AP detected.");
    EXPECT_EQ(ar.memoryPort(), 0);

    // The APB port carries the debug registers and is the one selected.
    GenericARMv7ARDebugInterface both(&target, &plugin);
    plugin.accessPorts = {0x24770011, 0x44770002};
    plugin.calls.clear();
    attach(both);  // identification fails on the scripted debug registers; the ports are chosen by then
    EXPECT_EQ(both.memoryPort(), 0);
    EXPECT_EQ(both.debugPort(), 1);
    EXPECT_TRUE(plugin.calls.contains("setAccessPort 1"));

    // A plug-in that loads knows the core itself.
    plugin.loads = true;
    plugin.core = ARMGenericDebugInterface::CortexA9;
    GenericARMv7ARDebugInterface loading(&target, &plugin);
    EXPECT_EQ(attach(loading), "");
    EXPECT_TRUE(loading.inLoaderMode());
    EXPECT_EQ(loading.identification(), "Cortex-A9");
    EXPECT_EQ(loading.debugPort(), 0);
}

TEST_F(GenericARLayers, AnAttachWithoutIdentificationSelectsNothing)
{
    plugin.identification = 0;
    GenericARMDIDebugInterface arm9(&target, &plugin);
    for (ARMDebugInterface *layer : std::initializer_list<ARMDebugInterface *>{&ar, &arm11, &arm9}) {
        plugin.calls.clear();
        EXPECT_NO_THROW(layer->connect(false, false, false)) << "a zero code is not asked for";
        EXPECT_FALSE(plugin.calls.contains("selectDevice")) << plugin.calls.join(", ").toStdString();
    }
    EXPECT_FALSE(ar.inLoaderMode());
    plugin.calls.clear();
    attach(arm11);
    EXPECT_TRUE(plugin.calls.contains("selectDevice")) << "an identifying attach selects the device";
}

TEST_F(GenericARLayers, TheAHBPortServesOnlyTheScriptsRanges)
{
    callScript(ar, 66, {"set_adiv5_AHB_ap_num", "2"});
    callScript(ar, 66, {"set_adiv5_APB_ap_num", "1"});
    callScript(ar, 66, {"use_adiv5_AHB", "7", "0x20000000", "0x1000"});
    callScript(ar, 66, {"use_adiv5_AHB", "0", "0", "0x1000"});
    ASSERT_TRUE(ar.hasSystemBusAccessPort());
    uint8_t byte = 0;
    uint32_t words[2] = {};
    for (bool selects : {true, false}) {
        plugin.selectsAccessPorts = selects;
        plugin.calls.clear();
        ASSERT_TRUE(ar.readBytes(0x20000010, 1, &byte));
        ASSERT_TRUE(ar.readWords(0x20000010, 2, words));
        ASSERT_TRUE(ar.readWords(0x10, 1, words));
        const QStringList expected =
            selects ? QStringList{"setAccessPort 2", "readBytes 0x20000010", "setAccessPort 1", "setAccessPort 2",
                                  "read 0x20000010", "read 0x20000014", "setAccessPort 1", "read 0x10"}
                    : QStringList{"readBytes 0x20000010", "readWord 1 2 0x20000010", "readWord 1 2 0x20000014",
                                  "read 0x10"};
        EXPECT_EQ(plugin.calls, expected) << selects;
    }
    // Debug registers and repeated reads go through the APB port.
    plugin.calls.clear();
    ASSERT_TRUE(ar.readWordsRepeated(0x80010088, 3, words));
    EXPECT_EQ(plugin.calls, (QStringList{"readWord 0 1 0x80010088", "readWord 0 1 0x80010088", "readWord 0 1 0x80010088"}));
}

TEST_F(GenericARLayers, DoubleRegistersAboveD15AreTheAROnes)
{
    uint32_t low = 0, high = 0;
    // VMOV r0, r1, d17 and VMOV r0, r1, d1.
    ASSERT_TRUE(ar.executeCoprocessorTransfer(0xEC510B31, 0, 2, low, high));
    ASSERT_TRUE(arm11.executeCoprocessorTransfer(0xEC510B31, 0, 2, low, high));
    EXPECT_EQ(plugin.coprocessorReads, (std::vector<std::pair<unsigned, unsigned>>{{11, 17}, {11, 17}, {10, 1}, {10, 1}}));
}

TEST_F(GenericARLayers, APolledChannelWordComesFirst)
{
    plugin.channel = {7, 8, 9, 10};
    ASSERT_TRUE(ar.pollDCC());
    EXPECT_TRUE(ar.commDataAvailable());
    plugin.calls.clear();
    uint32_t words[4] = {};
    ar.commReadWords(4, words, 100);
    EXPECT_EQ(std::vector<uint32_t>(words, words + 4), (std::vector<uint32_t>{7, 8, 9, 10}));
    EXPECT_EQ(plugin.calls, QStringList{"readDCCWords 3"});
    EXPECT_FALSE(ar.pollDCC()) << "nothing left";
}

TEST_F(GenericARLayers, HaltsAndResumesThroughThePlugin)
{
    for (ARMDebugInterface *layer : {static_cast<ARMDebugInterface *>(&ar), static_cast<ARMDebugInterface *>(&arm11)}) {
        layer->stop();
        EXPECT_TRUE(layer->isHalted());
        layer->singleStep();
        EXPECT_FALSE(layer->isHalted());
    }
    plugin.exits = false;
    try {
        ar.exitDebugState();
        ADD_FAILURE() << "a refused resume went unnoticed";
    } catch (const HException &error) {
        EXPECT_EQ(error.message, "scripted failure");
    }
    // A reset through a plug-in that cannot reset targets does nothing on ARM11; the A/R member
    // falls back to its layer, the plug-in's reset when it has one.
    plugin.calls.clear();
    arm11.resetAndStop(0);
    EXPECT_TRUE(plugin.calls.isEmpty());
    plugin.resets = true;
    arm11.resetAndStop(0);
    EXPECT_TRUE(plugin.calls.contains("resetTarget 0"));
    EXPECT_EQ(arm11.readETMRegister(3), 0u);
}

TEST_F(GenericARLayers, TheResetLineIsReleasedAtAttachAndAssertedOnlyWhileAResetLasts)
{
    for (ARMDebugInterface *layer : {static_cast<ARMDebugInterface *>(&ar), static_cast<ARMDebugInterface *>(&arm11)}) {
        plugin.calls.clear();
        layer->connect(false, true, false);
        EXPECT_EQ(plugin.calls.filter("setNSRST"), QStringList{"setNSRST 0"}) << "attach releases the line";
    }
    // Without a reset of its own the plug-in is told to assert the line, then to release it.
    plugin.calls.clear();
    try {
        ar.haltAfterReset(0);
    } catch (const HException &) {
        // The scripted core never halts; only the line matters here.
    }
    EXPECT_EQ(plugin.calls.filter("setNSRST"), (QStringList{"setNSRST 1", "setNSRST 0"}));
}

TEST_F(GenericARLayers, AnARM11RunToWithoutPluginBreakpointsUsesTheFirstBreakpointPair)
{
    plugin.breakpoints = false;
    plugin.calls.clear();
    arm11.runToAddress(0x8000, 100);
    EXPECT_TRUE(plugin.calls.contains("writeDebugRegister 0x40 0x8000")) << plugin.calls.join("\n").toStdString();
    EXPECT_TRUE(plugin.calls.contains("exitDebugState 0")) << "the core runs to it";
}

TEST_F(GenericARLayers, TraceThePluginCapturedGoesBackToIt)
{
    ar.setTraceConfiguration(ARMDebugInterface::SWO, 0, 1);
    plugin.tracing = ARMGenericDebugInterface::TraceSWO;
    uint32_t length = 0;
    bool formatted = true;
    const uint8_t *data = ar.getFormattedTraceData(length, formatted);
    EXPECT_EQ(data, plugin.captured);
    EXPECT_EQ(length, 3u);
    EXPECT_FALSE(formatted) << "SWO comes unformatted";
    ar.releaseFormattedTraceData(data);
    EXPECT_TRUE(plugin.calls.contains("releaseTraceData 1"));
}

TEST_F(GenericARLayers, StopsAreToldApartByWhatThePluginReports)
{
    // An R-profile core has no vector base to read through the target.
    set("arm_core_type", "Cortex-R4");
    target.setProject(project, debug);
    plugin.breakpoints = true;
    EXPECT_EQ(ar.stopReason(), ARMDebugInterface::BreakpointOrRequest);
    plugin.vectorStop = 1;
    EXPECT_EQ(ar.stopReason(), ARMDebugInterface::VectorCatch);
    EXPECT_EQ(ar.methodOfEntry(), 5u);
    EXPECT_EQ(arm11.stopReason(), ARMDebugInterface::VectorCatch);
    EXPECT_EQ(arm11.vectorCatchReason(), 1u) << "the layer sees the catch the plug-in reported";
    plugin.watchpointStop = true;
    EXPECT_EQ(ar.stopReason(), ARMDebugInterface::Watchpoint);
    EXPECT_EQ(ar.methodOfEntry(), 2u);
    EXPECT_EQ(arm11.stopReason(), ARMDebugInterface::Watchpoint);
    EXPECT_EQ(arm11.methodOfEntry(), 0u);
    ar.clearMethodOfEntry();
    EXPECT_EQ(ar.methodOfEntry(), 0u);
}

TEST_F(GenericARLayers, WithoutPluginBreakpointsTheLayersReadWhyFromDSCR)
{
    set("arm_core_type", "Cortex-R4");
    target.setProject(project, debug);
    plugin.breakpoints = false;
    const struct {
        unsigned entry;
        int reason;
    } cases[] = {{2, ARMDebugInterface::Watchpoint},
                 {5, ARMDebugInterface::VectorCatch},
                 {1, ARMDebugInterface::BreakpointOrRequest}};
    for (const auto &c : cases) {
        plugin.memory[4 * ARMv7ARDebugInterface::DBGDSCR] = c.entry << 2;
        plugin.debugRegisters[ARMv6DebugInterface::DSCR] = c.entry << 2 | ARMv6DebugInterface::Halted;
        EXPECT_EQ(ar.stopReason(), c.reason) << c.entry;
        EXPECT_EQ(ar.methodOfEntry(), c.entry);
        // The ARM11 plug-in's debug-state entry keeps no DSCR: a watchpoint pair's hit is seen only so.
        EXPECT_EQ(arm11.stopReason(), c.reason) << "ARM11 " << c.entry;
        EXPECT_EQ(arm11.methodOfEntry(), c.entry);
    }
}

TEST_F(GenericARLayers, ReleasingARM11AndReselectingTheARPortLeaveThePluginAlone)
{
    plugin.selectsAccessPorts = true;
    plugin.calls.clear();
    arm11.releaseDebug();
    ar.setAccessPort(0);
    EXPECT_TRUE(plugin.calls.isEmpty()) << plugin.calls.join(", ").toStdString();
}

TEST_F(GenericARLayers, ScriptPropertiesAreTheMembersOwnOrThePluginsOrTheLayers)
{
    // "max_ap_num" bounds the access-port probe of the next attach.
    plugin.selectsAccessPorts = true;
    plugin.accessPorts = {0x24770011, 0x24770011, 0x44770002};
    callScript(ar, 66, {"max_ap_num", "2"});
    EXPECT_EQ(attach(ar), "Failed to connect to target.\nNo APB AP detected.");
    GenericARMv7ARDebugInterface wider(&target, &plugin);
    attach(wider);
    EXPECT_EQ(wider.debugPort(), 2);

    // The layer keeps component bases; other names go to the plug-in, and back to the layer when
    // the plug-in does not take them.
    plugin.calls.clear();
    callScript(ar, 66, {"component_base", "0x80010000"});
    EXPECT_EQ(ar.componentBases(), std::vector<uint32_t>{0x80010000});
    EXPECT_TRUE(plugin.calls.filter("setDebugInterfaceProperty").isEmpty());
    try {
        callScript(ar, 66, {"trace_clock", "0x10"});
        ADD_FAILURE() << "a name neither knows was taken";
    } catch (const HException &error) {
        EXPECT_EQ(error.message, "cannot set debug interface property : trace_clock");
    }
    plugin.takesProperties = true;
    callScript(ar, 66, {"trace_clock", "0x20"});
    EXPECT_EQ(plugin.calls.filter("setDebugInterfaceProperty"),
              (QStringList{"setDebugInterfaceProperty trace_clock 0x10", "setDebugInterfaceProperty trace_clock 0x20"}));
}

TEST_F(GenericARLayers, TraceGoesToThePluginWhenItCanCaptureIt)
{
    plugin.calls.clear();
    ar.startSWOCapture(72000000, 2000000);
    ar.startTracePortCapture(4);
    EXPECT_TRUE(host.messages.contains("SWO Tracing Not Supported")) << host.messages.join("\n").toStdString();
    EXPECT_TRUE(host.messages.contains("ETM Tracing Not Supported"));
    EXPECT_TRUE(plugin.calls.filter("startTraceCapture").isEmpty());
    plugin.tracing = ARMGenericDebugInterface::TraceSWO;
    ar.startSWOCapture(72000000, 2000000);
    plugin.tracing = ARMGenericDebugInterface::TraceTracePort;
    ar.startTracePortCapture(4);
    ar.stopTraceCapture();
    EXPECT_EQ(plugin.calls.filter("TraceCapture"),
              (QStringList{"startTraceCapture 1 72000000 2000000", "startTraceCapture 2 0 0", "stopTraceCapture"}));
    // The on-chip buffer: the layer programs it and the plug-in captures it too.
    plugin.tracing = ARMGenericDebugInterface::TraceETB;
    plugin.calls.clear();
    ar.configure(0, 0);
    ar.disable();
    EXPECT_EQ(plugin.calls.filter("TraceCapture"), (QStringList{"startTraceCapture 0 0 0", "stopTraceCapture"}));
    plugin.tracing = -1;
    plugin.calls.clear();
    ar.configure(0, 0);
    ar.disable();
    EXPECT_TRUE(plugin.calls.filter("TraceCapture").isEmpty());
}

// The Kestrix plug-in loaded by the target: each core gets the layer of its profile. (The
// library's test build drives M-profile cores only, so the A/R layers' own work is shown above.)
class KestrixLayers : public HardwareProjectFixture
{
protected:
    void SetUp() override
    {
        HardwareProjectFixture::SetUp();
        bindToProject(target);
        storeProperty(target, "DLLFileName", installedPlugin("kestrix"));
        ASSERT_TRUE(target.pluginLoaded()) << host.messages.join("\n").toStdString();
    }

    HardwareTargetHost host;
    ARMGenericTargetInterface target{&host, false};
};

TEST_F(KestrixLayers, TheDebugInterfaceKindAndCoreChooseTheLayer)
{
    using Target = ARMHardwareTargetInterface;
    auto made = [&](int kind, ARMCoreType core) { return target.createDebugInterface(kind, core); };
    // Behind a debug port every A and R profile core but Cortex-A55 gets the A/R layer.
    for (unsigned core = Cortex_R4; core <= Cortex_A75; ++core)
        for (int kind : {Target::ADIv5, Target::ADIv6}) {
            const bool ar = dynamic_cast<GenericARMv7ARDebugInterface *>(made(kind, ARMCoreType(core)).get());
            EXPECT_EQ(ar, core != Cortex_A55) << kind << " " << core;
        }
    for (unsigned core = Cortex_M0; core <= Cortex_M85; ++core)
        EXPECT_TRUE(dynamic_cast<GenericARMv7MDebugInterface *>(made(Target::ADIv6, ARMCoreType(core)).get())) << core;
    // The EmbeddedICE and ARM11 kinds choose their layer whatever the core.
    for (int kind : {Target::ARM7DI, Target::ARM7TDI, Target::ARM9TDI})
        for (ARMCoreType core : {ARM7TDMI, ARM926EJ_S, ARM1136J_S})
            EXPECT_TRUE(dynamic_cast<GenericARMDIDebugInterface *>(made(kind, core).get())) << kind << " " << core;
    for (ARMCoreType core : {ARM1136J_S, ARM1176JZF_S, ARM920T})
        EXPECT_TRUE(dynamic_cast<GenericARMv6DebugInterface *>(made(Target::ARM11, core).get())) << core;
    // None for the other kinds, and none for ARM7/9/11 or XScale cores behind a debug port.
    for (int kind : {Target::XScale, Target::XScale7BitIR, Target::Feroceon})
        EXPECT_EQ(made(kind, ARM926EJ_S), nullptr) << kind;
    for (ARMCoreType core : {ARM7TDMI, ARM1176JZF_S, XScale, unknownCoreType})
        EXPECT_EQ(made(Target::ADIv5, core), nullptr) << core;
}

} // namespace
