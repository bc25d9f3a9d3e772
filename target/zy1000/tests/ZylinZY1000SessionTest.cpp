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

class ZylinZY1000NoisyLinkTest : public ZylinZY1000SessionTest, public ::testing::WithParamInterface<uint64_t>
{
};

// One byte in so many of the stream to the adapter inverted while 128 KiB go down with fast
// accesses: whatever the corruption hit (a size field of CSW, a TAP move, data), a write and
// verify that report success left exactly the data in the board's memory.
TEST_P(ZylinZY1000NoisyLinkTest, ACorruptedStreamIsNeverReportedAsWrittenAndVerified)
{
    bind(target);
    target.hostnameValue()->setPropertyValue("127.0.0.1");
    target.portValue()->setPropertyValue(QString::number(adapter.port()));
    target.propertyValueAt(TaviskARMTargetInterface::FastMemoryAccessesEnabled)->setPropertyValue("Yes");
    adapter.corruptEvery(GetParam());
    target.connect(QString(), true);
    std::vector<uint8_t> image(128 * 1024);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = uint8_t(i * 7 + (i >> 9));
    const uint32_t at = TargetProgram::an385.codeBase;
    TargetMemoryInterface &memory = *target.memoryInterface();
    bool verified = false;
    try {
        memory.writeBytes(at, uint32_t(image.size()), image.data());
        verified = memory.verify(at, uint32_t(image.size()), image.data());
    } catch (const HException &) {
    }
    try {
        target.disconnect();
    } catch (const HException &) {
    }
    std::vector<uint8_t> left(image.size());
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = uint8_t(coreWord(at + uint32_t(i & ~size_t(3))) >> (8 * (i & 3)));
    if (verified) {
        EXPECT_EQ(left, image) << "verified through a corrupted stream";
    }
}

INSTANTIATE_TEST_SUITE_P(OneByteIn, ZylinZY1000NoisyLinkTest, ::testing::Values(100003u, 200003u));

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
