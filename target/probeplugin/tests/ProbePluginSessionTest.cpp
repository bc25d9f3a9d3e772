// Debug sessions through probe plug-ins loaded from the installation by the plug-in target,
// against their emulated probes: what the plug-in reports of the core and memory is what the
// simulator holds.
#include "ARMGenericTargetInterface.h"
#include "PluginTestFiles.h"
#include "ProbeSessionFixture.h"
#include "ProbeSessionSteps.h"
#include "EmulatedIcdiProbe.h"
#include "EmulatedKestrixProbe.h"
#include "EmulatedReferenceStop.h"
#include "EmulatedTestProgram.h"
#include "EmulatedUsbHost.h"
#include "GenericARMv7MDebugInterface.h"

#include "base/core/HException.h"
#include "settings/PropertyClass.h"
#include "settings/PropertyValue.h"
#include "debugger/breakpoints/ARMBreakpoint.h"
#include "target/memory/TargetMemoryInterface.h"

#include <gtest/gtest.h>

namespace {

using EmulatedTestProgram::symbol;

// A session through each plug-in over its emulated probe on one board.
class PluginSessionTest : public ProbeSessionFixture, public ::testing::WithParamInterface<const char *>
{
protected:
    PluginSessionTest() : ProbeSessionFixture(swdWithoutJtag(), "SWD") {}
    static EmulatedBoard::Wiring swdWithoutJtag()
    {
        EmulatedBoard::Wiring wiring;
        wiring.jtag = false;
        return wiring;
    }
    void SetUp() override
    {
        ProbeSessionFixture::SetUp();
        bindSessionTarget(target);
        usb.attach(probe);
    }
    void store(const QString &name, const QString &text) { storeProperty(target, name, text); }
    void loadPlugin()
    {
        store("DLLFileName", installedPlugin(GetParam()));
        ASSERT_TRUE(target.pluginLoaded()) << host.messages.join("\n").toStdString();
        // The Kestrix library's test build, with the host doing the identification and breakpoints.
        store("KestrixARMDLLFileName", kestrixLibrary("whole"));
        store("KestrixUseFlashLoader", "No");
    }

    EmulatedUsbHost usb;
    EmulatedIcdiProbe probe{board};
    EmulatedKestrixProbe kestrix{board};
    ARMGenericTargetInterface target{&host, false};
};

TEST_P(PluginSessionTest, HaltsReadsRegistersStepsStopsAtBreakpointsAndMovesMemory)
{
    loadPlugin();
    EXPECT_EQ(target.presentCount(), 1);
    ASSERT_NO_THROW(target.connect(QString(), true)) << host.messages.join("\n").toStdString();
    auto *layer = dynamic_cast<GenericARMv7MDebugInterface *>(target.debugInterface());
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(layer->idcode(), 0u);

    // Download through the target's memory, reset and halt at the reset vector.
    const uint32_t code = TargetProgram::an385.codeBase;
    TargetMemoryInterface &memory = *target.memoryInterface();
    memory.writeBytes(code, uint32_t(built.image.size()), built.image.data());
    EXPECT_TRUE(memory.verify(code, uint32_t(built.image.size()), built.image.data()));
    std::vector<uint8_t> back(built.image.size());
    ASSERT_TRUE(memory.readBytes(code, uint32_t(back.size()), back.data()));
    EXPECT_EQ(back, built.image);
    ASSERT_NO_THROW(target.resetTarget(true, false)) << host.messages.join("\n").toStdString();
    EXPECT_TRUE(target.isStopped());

    // A hardware breakpoint: the stop gives the registers the simulator gives alone.
    const uint32_t mix = symbol(built, "mix") & ~1u;
    ARMBreakpoint *atMix = target.setBreakpoint(mix, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, true);
    ASSERT_NE(atMix, nullptr);
    ASSERT_TRUE(runUntilStopped());
    EXPECT_EQ(stopRegisters(target), EmulatedTestProgram::referenceStop(built, mix));
    target.deleteBreakpoint(atMix);

    // A step moves on; a variable reads as the simulator leaves it.
    target.stepInstruction();
    EXPECT_GT(reg(15), mix);
    const uint32_t watched = symbol(built, "watched");
    EXPECT_EQ(memory.peekUint32(watched), coreWord(watched));

    // Registers written while halted reach the core.
    target.armRegisters()->setRegisterValue(4, 0x12345678);
    target.stepInstruction();
    EXPECT_EQ(reg(4), 0x12345678u);

    // Run, then stop on request.
    target.go();
    board.core().advance(1000);
    EXPECT_FALSE(target.isStopped());
    target.stop();
    EXPECT_TRUE(target.isStopped());

    target.disconnect();
    EXPECT_FALSE(target.connected());
}

INSTANTIATE_TEST_SUITE_P(Plugins, PluginSessionTest, ::testing::Values("icdiprobe", "kestrix"));

} // namespace
