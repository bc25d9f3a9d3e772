// A debug session through the ZY1000 target over the emulated adapter on loopback TCP, made by
// its kind, and the options that decide where it connects.
#include "ProbeSessionFixture.h"
#include "EmulatedZy1000.h"
#include "TaviskZylinZY1000TargetInterface.h"
#include "target/core/TargetInterfacePropertyValue.h"

namespace {

class ZylinZY1000SessionTest : public ProbeSessionFixture
{
protected:
    EmulatedZy1000 adapter{board};
    TaviskZylinZY1000TargetInterface target{&host, false};
};

TEST_F(ZylinZY1000SessionTest, RunsADebugSessionOverTheNetwork)
{
    bind(target);
    target.hostnameValue()->setPropertyValue("127.0.0.1");
    target.portValue()->setPropertyValue(QString::number(adapter.port()));
    runSession(target);
    EXPECT_GT(adapter.captures(), 0u);
    EXPECT_EQ(adapter.divider(), 1u) << "the divider byte of a speed setting counts as 1";
}

// Fast accesses record a batch of scans and replay their replies: every capture recorded has to
// be answered and read, or the next read waits on a reply that never comes.
TEST_F(ZylinZY1000SessionTest, RunsADebugSessionWithFastMemoryAccesses)
{
    bind(target);
    target.hostnameValue()->setPropertyValue("127.0.0.1");
    target.portValue()->setPropertyValue(QString::number(adapter.port()));
    target.propertyValueAt(TaviskARMTargetInterface::FastMemoryAccessesEnabled)->setPropertyValue("Yes");
    runSession(target);
}

TEST_F(ZylinZY1000SessionTest, RunsOnFromABreakpointAtTheProgramCounter)
{
    bind(target);
    target.hostnameValue()->setPropertyValue("127.0.0.1");
    target.portValue()->setPropertyValue(QString::number(adapter.port()));
    runOnFromBreakpoints(target);
}

TEST_F(ZylinZY1000SessionTest, NeedsAHostnameAndReadsThePortWithPrefixes)
{
    bind(target);
    try {
        target.connect(QString(), true);
        ADD_FAILURE() << "connected without a host";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "Hostname not specified, please set hostname target property");
    }
    EXPECT_FALSE(target.connected());
    for (const char *text : {"7777", "0x1E61", ""}) {
        target.portValue()->setPropertyValue(text);
        EXPECT_EQ(target.portNumber(), 7777) << text;
    }
}

} // namespace
