#include "target/core/tests/TargetProjectFixture.h"
#include "target/core/tests/TargetTestDoubles.h"
#include "target/jtag/TargetJTAGInterface.h"

#include <vector>

namespace {

// An adapter whose scan chain is a shift register of `chainLength` bits between TDI and TDO.
class ChainAdapter : public TargetJTAGInterface
{
public:
    ChainAdapter(TargetInterface *target, unsigned chainLength, unsigned maximum = 8192)
        : TargetJTAGInterface(target), chain(chainLength, true), maximum(maximum), buffer(maximum + 8, false)
    {
    }
    void selectDevice(unsigned, unsigned, unsigned, unsigned) override {}
    unsigned maximumScanLength() override { return maximum; }
    void packScanChain(unsigned, unsigned, unsigned) override {}
    unsigned unpackScanChain(unsigned lsb, unsigned msb) override
    {
        unsigned value = 0;
        for (unsigned i = msb + 1; i-- > lsb;)
            value = value << 1 | buffer[i];
        return value;
    }
    void fillScanChain(bool value, unsigned lsb, unsigned msb) override
    {
        for (unsigned i = lsb; i <= msb; ++i)
            buffer[i] = value;
    }
    void scanIR(unsigned length, unsigned) override { scan(length); }
    void scanDR(unsigned length, unsigned) override { scan(length); }
    void setTMS(bool value) override { tapSignals.push_back(value ? "TMS1" : "TMS0"); }
    void setTDI(bool) override {}
    bool getTDO() override { return false; }
    void clockTCK() override { tapSignals.push_back("TCK"); }

    std::vector<std::string> tapSignals;

private:
    void scan(unsigned length)
    {
        scanned = length;
        for (unsigned i = 0; i < length; ++i) {
            chain.push_back(buffer[i]);
            buffer[i] = chain.front();
            chain.erase(chain.begin());
        }
    }
    std::vector<bool> chain;
    unsigned maximum;
    std::vector<bool> buffer;

public:
    unsigned scanned = 0;
};

} // namespace

TEST(TargetJTAGInterface, TheChainLengthIsWhereTheFirstOneComesBack)
{
    RecordingHelper helper;
    StubTarget target(&helper);
    for (unsigned length : {0u, 1u, 5u, 4095u}) {
        ChainAdapter adapter(&target, length);
        EXPECT_EQ(adapter.measureChainLength(true), length);
        EXPECT_EQ(adapter.scanned, 8192u);
    }
    ChainAdapter odd(&target, 5, 8193);
    EXPECT_EQ(odd.measureChainLength(false), 5u);
    EXPECT_EQ(odd.scanned, 8192u);
}

TEST(TargetJTAGInterface, TheTAPResetClocksSixTimesWithTMSHighThenOnceLow)
{
    RecordingHelper helper;
    StubTarget target(&helper);
    ChainAdapter adapter(&target, 1);
    adapter.cycleTCK(0);
    EXPECT_TRUE(adapter.tapSignals.empty());
    adapter.resetTAP();
    EXPECT_EQ(adapter.tapSignals, (std::vector<std::string>{"TMS1", "TCK", "TCK", "TCK", "TCK", "TCK", "TCK", "TMS0", "TCK"}));
}

namespace {

class JTAGChainPropertiesTest : public TargetProjectFixture
{
};

} // namespace

TEST_F(JTAGChainPropertiesTest, PadBitsAreDecimalProjectValues)
{
    TargetJTAGInterface::registerJTAGChainProperties(system.get());
    RecordingHelper helper;
    StubTarget target(&helper);
    target.setProjectSystem(system.get());
    target.setProject(project, debug);
    ChainAdapter adapter(&target, 1);
    set("arm_linker_jtag_pad_pre_ir", "4");
    set("arm_linker_jtag_pad_post_dr", "12");
    set("arm_linker_jtag_pad_post_ir", "x");
    EXPECT_EQ(TargetInterface::jtagPadPreIR(&adapter), 4u);
    EXPECT_EQ(TargetInterface::jtagPadPostIR(&adapter), 0u);
    EXPECT_EQ(TargetInterface::jtagPadPreDR(&adapter), 0u);
    EXPECT_EQ(TargetInterface::jtagPadPostDR(&adapter), 12u);
}
