#include "EmulatedJTAGChain.h"

#include "base/core/InstallDirectories.h"
#include "target/core/tests/TargetProjectFixture.h"
#include "target/core/tests/TargetTestDoubles.h"
#include "target/core/TargetScriptCall.h"
#include "target/jtag/TargetJTAGInterface.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// An adapter whose scan chain is a shift register of `chainLength` bits between TDI and TDO.
class ChainAdapter : public TargetJTAGInterface
{
public:
    ChainAdapter(TargetInterface *target, unsigned chainLength, unsigned maximum = 8192)
        : TargetJTAGInterface(target), chain(chainLength, true), maximum(maximum), buffer(maximum + 8)
    {
    }
    void selectDevice(unsigned, unsigned, unsigned, unsigned) override {}
    unsigned maximumScanLength() override { return maximum; }
    void packScanChain(unsigned, unsigned, unsigned) override {}
    unsigned unpackScanChain(unsigned lsb, unsigned msb) override { return buffer.unpack(lsb, msb); }
    void fillScanChain(bool value, unsigned lsb, unsigned msb) override { buffer.fill(value, lsb, msb); }
    void scanIR(unsigned length, unsigned) override { scan(length); }
    void scanDR(unsigned length, unsigned) override { scan(length); }
    void setTMS(bool value) override { tapSignals.push_back(value ? "TMS1" : "TMS0"); }
    void setTDI(bool) override {}
    bool getTDO() override { return false; }
    void clockTCK() override { tapSignals.push_back("TCK"); }
    void setTCK(bool value) override { tapSignals.push_back(value ? "TCKset1" : "TCKset0"); }
    bool isDeviceTypeSupported(int) override { return false; }

    std::vector<std::string> tapSignals;

private:
    void scan(unsigned length)
    {
        scanned = length;
        for (unsigned i = 0; i < length; ++i) {
            chain.push_back(buffer.bits[i]);
            buffer.bits[i] = chain.front();
            chain.erase(chain.begin());
        }
    }
    std::vector<bool> chain;
    unsigned maximum;
    ScanBits buffer;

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

// A script host that hands the adapter one call with the given arguments.
class ScriptCalls : public RecordingHelper
{
public:
    void registerScriptFunction(ESContext *, ESObjectRecord *, const char *name, const char *qualifiedName,
                                int argumentCount, int flags, int id, const char *) override
    {
        registered.push_back(std::to_string(id) + " " + name + " " + qualifiedName + " " +
                             std::to_string(argumentCount) + " " + std::to_string(flags));
    }
    int callId(const TargetScriptCall &) override { return id; }
    uint64_t argUnsigned(const TargetScriptCall &, int i, int) override { return arguments.at(size_t(i)); }
    bool argBoolean(const TargetScriptCall &, int i) override { return arguments.at(size_t(i)) != 0; }
    void setNumber(ESValue *, uint32_t value) override { result = int64_t(value); }

    bool call(TargetJTAGInterface &jtag, int callId, std::vector<uint64_t> callArguments)
    {
        id = callId;
        arguments = std::move(callArguments);
        result = -1;
        return jtag.callScriptFunction(this, nullptr, TargetScriptCall{}, nullptr);
    }

    std::vector<std::string> registered;
    int id = 0;
    std::vector<uint64_t> arguments;
    int64_t result = -1;
};

} // namespace

TEST(TargetJTAGInterface, ScriptFunctionsAreQualifiedByTheJTAGObjectAndReachTheAdapter)
{
    ScriptCalls host;
    StubTarget target(&host);
    ChainAdapter adapter(&target, 5);
    adapter.registerScriptFunctions(nullptr, nullptr);
    EXPECT_EQ(host.registered,
              (std::vector<std::string>{"1000 selectDevice TargetJTAGInterface.prototype.selectDevice 4 0",
                                        "1001 packScanChain TargetJTAGInterface.prototype.packScanChain 3 0",
                                        "1002 unpackScanChain TargetJTAGInterface.prototype.unpackScanChain 2 0",
                                        "1003 fillScanChain TargetJTAGInterface.prototype.fillScanChain 3 0",
                                        "1004 scanIR TargetJTAGInterface.prototype.scanIR 2 0",
                                        "1005 scanDR TargetJTAGInterface.prototype.scanDR 2 0",
                                        "1009 cycleTCK TargetJTAGInterface.prototype.cycleTCK 1 0",
                                        "1010 setTCK TargetJTAGInterface.prototype.setTCK 1 0",
                                        "1006 setTMS TargetJTAGInterface.prototype.setTMS 1 0",
                                        "1007 setTDI TargetJTAGInterface.prototype.setTDI 1 0",
                                        "1008 getTDO TargetJTAGInterface.prototype.getTDO 0 0"}));

    // Any non-zero value sets TCK; no cycles clock nothing; other ids are the base target's.
    EXPECT_TRUE(host.call(adapter, 1010, {2}));
    EXPECT_TRUE(host.call(adapter, 1009, {0}));
    EXPECT_TRUE(host.call(adapter, 1009, {2}));
    EXPECT_TRUE(host.call(adapter, 1006, {1}));
    EXPECT_EQ(adapter.tapSignals, (std::vector<std::string>{"TCKset1", "TCK", "TCK", "TMS1"}));
    EXPECT_FALSE(host.call(adapter, 999, {}));
    EXPECT_FALSE(host.call(adapter, 1011, {}));

    // Zeros scanned through the five set bits of the chain come back behind them.
    EXPECT_TRUE(host.call(adapter, 1003, {0, 0, 7}));
    EXPECT_TRUE(host.call(adapter, 1004, {8, 1}));
    EXPECT_TRUE(host.call(adapter, 1002, {0, 7}));
    EXPECT_EQ(host.result, 0x1F);
    EXPECT_TRUE(host.call(adapter, 1008, {}));
    EXPECT_EQ(host.result, 0);
}

namespace {

class JTAGChainPropertiesTest : public TargetProjectFixture
{
};

} // namespace

TEST_F(JTAGChainPropertiesTest, PadBitsAreDecimalProjectValues)
{
    TargetInterface::registerJTAGChainProperties(system.get());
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

namespace {

class ChainScanTest : public ::testing::Test
{
protected:
    // The shipped device list names the devices.
    void SetUp() override { QTx::setInstallDirectories(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/tool"), 1); }

    unsigned scan()
    {
        EmulatedChainJTAG jtag(board);
        const unsigned count = jtag.scanChain(devices, totalIR);
        EXPECT_EQ(jtag.brackets, 0);
        return count;
    }

    EmulatedJTAGChain board;
    std::vector<JTAGChainDevice> devices;
    unsigned totalIR = 99;
};

} // namespace

TEST_F(ChainScanTest, ACortexCoreIsNamedFromItsIdcodeWithTheTypesIRLength)
{
    board.addDevice(std::make_unique<JtagTap>(4, 0x4BA00477, 0xE));
    ASSERT_EQ(scan(), 1u);
    EXPECT_EQ(totalIR, 4u);
    const JTAGChainDevice &core = devices[0];
    EXPECT_EQ(core.idcode, 0x4BA00477u);
    EXPECT_EQ(core.name, "Cortex");
    EXPECT_EQ(core.manufacturer, "ARM");
    EXPECT_EQ(core.type, 6);
    EXPECT_EQ(core.irLength, 4);
    EXPECT_FALSE(core.irLengthGuessed);
    EXPECT_EQ(core.irCapture, 1u);
    EXPECT_EQ(core.devicesBefore + core.devicesAfter + core.irBitsBefore + core.irBitsAfter, 0);
}

TEST_F(ChainScanTest, PositionsAndGuessedIRLengthsComeFromTheCapturedBits)
{
    // Device 0 (nearest TDO) a boundary-scan cell without a listed length, then a core, then a
    // device that shows only a bypass bit.
    board.addDevice(std::make_unique<JtagTap>(5, 0x06410041, 0x1));
    board.addDevice(std::make_unique<JtagTap>(4, 0x4BA00477, 0xE));
    board.addDevice(std::make_unique<BypassOnlyTap>(3));
    ASSERT_EQ(scan(), 3u);
    EXPECT_EQ(totalIR, 12u);
    EXPECT_EQ(devices[0].name, "Boundary-Scan-STM32");
    EXPECT_EQ(devices[0].manufacturer, "STMicroelectronics");
    EXPECT_EQ(devices[0].type, 10);
    EXPECT_TRUE(devices[0].irLengthGuessed);
    EXPECT_EQ(devices[0].irLength, 5);
    EXPECT_EQ(devices[1].irLength, 4);
    EXPECT_EQ(devices[1].devicesAfter, 1);
    EXPECT_EQ(devices[1].devicesBefore, 1);
    EXPECT_EQ(devices[1].irBitsAfter, 5);
    EXPECT_EQ(devices[1].irBitsBefore, 3);
    // The last device takes what is left of the total.
    EXPECT_EQ(devices[2].idcode, 0u);
    EXPECT_EQ(devices[2].name, "");
    EXPECT_EQ(devices[2].manufacturer, "0x000");
    EXPECT_EQ(devices[2].irLength, 3);
    EXPECT_EQ(devices[2].irBitsBefore, 0);
    EXPECT_EQ(devices[2].irCapture, 1u);
}

TEST_F(ChainScanTest, AnEmptyChainHasNoDevices)
{
    EXPECT_EQ(scan(), 0u);
    EXPECT_TRUE(devices.empty());
}

TEST_F(ChainScanTest, AChainOfMoreThan256DevicesIsCutTo256)
{
    for (int i = 0; i < 300; ++i)
        board.addDevice(std::make_unique<BypassOnlyTap>(1));
    ASSERT_EQ(scan(), 256u);
    ASSERT_EQ(devices.size(), 256u);
    EXPECT_EQ(totalIR, 300u);
    EXPECT_EQ(devices[0].irLength, 1);
    EXPECT_EQ(devices[0].devicesBefore, 255);
    EXPECT_EQ(devices.back().irLength, 300 - 255) << "the last device listed takes the rest of the chain";
}
