// A debug session through each wiggler target over the emulated cable on a fake ppdev port, and
// the port's options: its address shown only while connected, a busy port refused by name.
#include "ARM14PinWigglerTargetInterface.h"
#include "ARM20PinWigglerTargetInterface.h"
#include "EmulatedWiggler.h"
#include "ProbeSessionFixture.h"
#include "settings/PropertyClass.h"
#include "settings/PropertyValue.h"

namespace {

class WigglerSessionTest : public ProbeSessionFixture
{
protected:
    void SetUp() override
    {
        ProbeSessionFixture::SetUp();
        // A cable clocks only as fast as the port is written: one write per half period. The
        // target's own speed option leaves the delay count at 0, which never clocks.
        set("arm_target_interface_speed", "600000");
    }
};

TEST_F(WigglerSessionTest, RunsADebugSessionOnEitherCable)
{
    {
        EmulatedWiggler cable(board, false);
        ARM20PinWigglerTargetInterface target(&host, false);
        bind(target);
        runSession(target);
        EXPECT_FALSE(cable.claimed());
    }
    EmulatedWiggler cable(board, true);
    ARM14PinWigglerTargetInterface target(&host, false);
    bind(target);
    runSession(target);
}

TEST_F(WigglerSessionTest, ShowsThePortAddressOnlyWhileConnectedAndNamesABusyPort)
{
    EmulatedWiggler cable(board, false);
    ARM20PinWigglerTargetInterface target(&host, false);
    bind(target);
    auto listsAddress = [&target] {
        std::vector<PropertyValue *> list;
        target.properties(list);
        for (PropertyValue *value : list)
            if (value->propertyClass()->name() == "portAddress")
                return true;
        return false;
    };
    EXPECT_FALSE(listsAddress());
    ASSERT_NO_THROW(connectBound(target));
    EXPECT_TRUE(listsAddress());
    EXPECT_TRUE(target.portAddress().isEmpty()) << "ppdev gives no address";
    target.disconnect();
    EXPECT_FALSE(listsAddress());

    cable.setBusy(true);
    try {
        connectBound(target);
        ADD_FAILURE() << "connected to a busy port";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "Cannot open target interface: parallel port already in use");
    }
    EXPECT_FALSE(target.connected());
    cable.setBusy(false);
    EXPECT_NO_THROW(connectBound(target)) << "a refused open leaves the port free";
    target.disconnect();
    EXPECT_FALSE(cable.claimed());
}

} // namespace

namespace {

TEST_F(WigglerSessionTest, ATargetDestroyedWhileConnectedLetsGoOfThePort)
{
    EmulatedWiggler cable(board, false);
    {
        ARM20PinWigglerTargetInterface target(&host, false);
        bind(target);
        ASSERT_NO_THROW(connectBound(target));
        target.resetTarget(true, true);
        target.setBreakpoint(0x100, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, false);
    }
    EXPECT_FALSE(cable.claimed());
    EXPECT_EQ(coreWord(0xE0002008) & 1, 0u) << "no breakpoint is left planted";
}

} // namespace

namespace {

// A detached core is left running as it is: disconnect neither stops it nor takes out its
// breakpoints, where an attached one gets its comparators back.
TEST_F(WigglerSessionTest, ADetachedCoreIsLeftAsItIsAtDisconnect)
{
    EmulatedWiggler cable(board, false);
    ARM20PinWigglerTargetInterface target(&host, false);
    bind(target);
    for (bool detach : {false, true}) {
        ASSERT_NO_THROW(connectBound(target));
        target.resetTarget(true, false);
        target.setBreakpoint(0x100, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute, true);
        target.go();
        if (detach)
            target.detach();
        target.disconnect();
        EXPECT_EQ(coreWord(0xE0002008) & 1, detach ? 1u : 0u) << "detach " << detach;
    }
}

} // namespace
