// The ADIv5 debug-port layer of the maker's engine: connecting over JTAG and SWD to an emulated
// board through the default pin engine (identification lines, power-up, the access-port scan),
// a debug port that never powers up, ADIv6 discovery on an emulated DPv3 board and over a
// scripted DPv3 port, multi-drop selection, and the memory loop's handling of partial
// transfers, errors and stalls.
#include "TaviskARMv7MDebugInterface.h"

#include "ARMDBoardFixture.h"
#include "ARMDPinAdapter.h"
#include "DebugLayerFixture.h"
#include "target/adapters/ARMDRecord.h"

#include <gtest/gtest.h>
#include <map>

namespace {

struct Board : ARMDBoardFixture
{
    explicit Board(bool swd) : ARMDBoardFixture(wiring(swd))
    {
        if (swd)
            record.configFlags |= ARMDConfigSWD;
    }
    static EmulatedBoard::Wiring wiring(bool swd) { return swd ? EmulatedBoard::Wiring{} : chainWiring(); }
};

class ADIv5Connect : public DebugLayerFixture<FakeDebugInterface>, public ::testing::WithParamInterface<bool>
{
protected:
    bool swd() const { return GetParam(); }
    Board board{swd()};
    TaviskARMv7MDebugInterface adi{&target, &board.record};
};

INSTANTIATE_TEST_SUITE_P(Wires, ADIv5Connect, ::testing::Values(false, true),
                         [](const auto &info) { return std::string(info.param ? "SWD" : "JTAG"); });

TEST_P(ADIv5Connect, IdentifiesTheDebugPortPowersItUpAndFindsTheAccessPorts)
{
    adi.connectDebugPort(true, false);
    EXPECT_TRUE(adi.connected);
    EXPECT_EQ(adi.debugPortVersion, 1u);
    EXPECT_FALSE(adi.minimalDebugPort);
    EXPECT_EQ(adi.ahbAccessPort, 0);
    QStringList expected;
    if (!swd())
        expected << "IDCODE: 0x4ba00477 JTAG-DP";
    expected << "DPIDR 0x2ba01477 DPv1" << "AHB-AP 0 0x24770011 ";
    EXPECT_EQ(host.messages, expected);
    EXPECT_EQ(adi.readSystemAccessPortBase(), 0xE00FF003u);
    // An access-port register read leaves the system-memory port selected.
    EXPECT_EQ(board.record.cachedSELECT, 0u);
}

class ADIv5Identify : public DebugLayerFixture<FakeDebugInterface>
{
};

// The IDCODE line names a JTAG-DP by its part number; any other TAP is connected all the same,
// and the IDCODE line is the only one about it.
TEST_F(ADIv5Identify, TheIdcodeLineNamesAJTAGDebugPortByItsPartNumber)
{
    struct Case {
        uint32_t idcode;
        const char *line;
    } cases[] = {{0x4BA00477, "IDCODE: 0x4ba00477 JTAG-DP"},
                 {0x06413041, "IDCODE: 0x06413041"},
                 {0x4BA00041, "IDCODE: 0x4ba00041 JTAG-DP"},
                 {0x0BB11477, "IDCODE: 0x0bb11477"}};
    for (const Case &c : cases) {
        host.messages.clear();
        EmulatedBoard::Wiring wiring = ARMDBoardFixture::chainWiring();
        wiring.jtagIdcode = c.idcode;
        ARMDBoardFixture board{wiring};
        TaviskARMv7MDebugInterface adi{&target, &board.record};
        adi.connectDebugPort(true, false);
        EXPECT_TRUE(adi.connected);
        const QString code = QString::asprintf("%08x", c.idcode);
        EXPECT_EQ(host.messages.filter(code), QStringList{c.line}) << host.messages.join("\n").toStdString();
    }
}

TEST_P(ADIv5Connect, ADebugPortThatNeverPowersUpFailsTheConnect)
{
    board.board.faults.noPowerUp = true;
    EXPECT_EQ(thrownMessage([&] { adi.connectDebugPort(true, false); }), "Cannot power up debug port");
    EXPECT_FALSE(adi.connected);
}

TEST_P(ADIv5Connect, TheScriptPropertiesSetThePortsAndLimits)
{
    host.arguments = QStringList{"max_ap_num", "0"};
    adi.callScriptFunction(nullptr, TargetScriptCall{}, 66, nullptr);
    EXPECT_EQ(adi.maxAccessPortNumber, 0u);
    adi.connectDebugPort(true, false);
    EXPECT_EQ(adi.ahbAccessPort, -1);
    EXPECT_EQ(thrownMessage([&] { adi.readSystemAccessPortBase(); }), "No AHB access point found");
    EXPECT_EQ(thrownMessage([&] { adi.readDebugAccessPortBase(); }), "No APB access point found");
    host.arguments = QStringList{"set_adiv5_AHB_ap_num", "0"};
    adi.callScriptFunction(nullptr, TargetScriptCall{}, 66, nullptr);
    EXPECT_EQ(adi.ahbAccessPort, 0);
    host.arguments = QStringList{"peek_flash_workaround", "true"};
    adi.callScriptFunction(nullptr, TargetScriptCall{}, 66, nullptr);
    EXPECT_TRUE(adi.peekFlashWorkaroundEnabled());
}

class ADIv5Dormant : public DebugLayerFixture<FakeDebugInterface>
{
};

TEST_F(ADIv5Dormant, ADormantPortIsWokenAtConnectByTheAdapterFlagOrTheScriptProperty)
{
    // On SWD the adapter configuration's ADIv6 bit (21) is the dormant flag.
    struct Case {
        uint32_t flags;
        bool property, connects;
    } cases[] = {{0, false, false}, {ARMDConfigJTAGDPAckCoding, false, true}, {0, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << " property " << c.property);
        host.messages.clear();
        EmulatedBoard::Wiring wiring;
        wiring.jtag = false;
        wiring.startDormant = true;
        ARMDBoardFixture board{wiring};
        board.record.configFlags |= ARMDConfigSWD | c.flags;
        TaviskARMv7MDebugInterface adi{&target, &board.record};
        if (c.property) {
            host.arguments = QStringList{"dormant_on_powerup_reset", "true"};
            adi.callScriptFunction(nullptr, TargetScriptCall{}, 66, nullptr);
        }
        if (c.connects) {
            adi.connectDebugPort(true, false);
            EXPECT_EQ(board.board.mode(), EmulatedBoard::Swd);
            EXPECT_TRUE(host.messages.contains("DPIDR 0x2ba01477 DPv1"));
        } else {
            // Asleep, the port answers nothing: no DPIDR, and no power-up.
            EXPECT_EQ(thrownMessage([&] { adi.connectDebugPort(true, false); }), "Cannot power up debug port");
            EXPECT_EQ(board.board.mode(), EmulatedBoard::Dormant);
        }
    }
}

TEST_P(ADIv5Connect, BigEndianBytesLandInTheTargetsOrderAndVerifyInIt)
{
    adi.connectDebugPort(true, false);
    // Unaligned at both ends: partial words by read-modify-write, whole words between.
    const uint8_t data[10] = {0x10, 0x21, 0x32, 0x43, 0x54, 0x65, 0x76, 0x87, 0x98, 0xA9};
    const uint32_t at = Board::ram + 0x101;
    ASSERT_TRUE(adi.apPokeBytes(at, sizeof data, data, 1000, true));
    uint32_t word = 0;
    board.board.core().busRead(Board::ram + 0x104, 4, word);
    EXPECT_EQ(word, 0x43546576u);  // byte 0x104 is the word's most significant
    board.board.core().busRead(Board::ram + 0x100, 4, word);
    EXPECT_EQ(word & 0x00FFFFFF, 0x00102132u);
    uint8_t back[10] = {};
    ASSERT_TRUE(adi.apPeekBytes(at, sizeof back, back, 1000, true));
    EXPECT_EQ(std::vector<uint8_t>(back, back + 10), std::vector<uint8_t>(data, data + 10));
    EXPECT_TRUE(adi.apVerifyBytes(at, sizeof data, data, true));
    EXPECT_FALSE(adi.apVerifyBytes(at, sizeof data, data, false));
    // One byte off in each of the three pieces fails the verify.
    for (uint32_t k : {0u, 5u, 9u}) {
        uint8_t changed[10];
        std::copy(data, data + 10, changed);
        changed[k] ^= 1;
        EXPECT_FALSE(adi.apVerifyBytes(at, sizeof changed, changed, true)) << "byte " << k;
    }
}

TEST_P(ADIv5Connect, TheSystemPortSetAfterConnectWithItsCSWBitsTakesEffectAtOnce)
{
    adi.connectDebugPort(true, false);
    host.arguments = QStringList{"set_adiv5_AHB_ap_num", "0", "0x0F000000", "0x0B000000"};
    TargetScriptCall call;
    call.argc = 4;
    adi.callScriptFunction(nullptr, call, 66, nullptr);
    EXPECT_EQ(adi.ahbAccessPort, 0);
    uint32_t csw = 0;
    ASSERT_TRUE(adi.readAccessPortRegister(0x00000000, csw));
    EXPECT_EQ(csw & 0x0F000000, 0x0B000000u);
    // Memory still moves through the port, with the bits kept.
    const uint32_t value = 0xC0DE1234;
    ASSERT_TRUE(adi.apWriteWords(Board::ram, 1, &value, 1000, false));
    uint32_t read = 0;
    ASSERT_TRUE(adi.apReadWords(Board::ram, 1, &read, 1000, false));
    EXPECT_EQ(read, value);
    ASSERT_TRUE(adi.readAccessPortRegister(0x00000000, csw));
    EXPECT_EQ(csw & 0x0F000000, 0x0B000000u);
}

// An A/R board behind a DPv3 on SWD: its system-memory AP in a ROM table nested below the root,
// its debug AP in the root.
class ADIv6Board : public DebugLayerFixture<FakeDebugInterface>
{
protected:
    static EmulatedBoard::Wiring wiring()
    {
        EmulatedBoard::Wiring w;
        w.adiv6 = true;
        return w;
    }
    void SetUp() override
    {
        DebugLayerFixture<FakeDebugInterface>::SetUp();
        ARMD_init(&record);
        pins.install(&record);
        record.configFlags |= ARMDConfigSWD;
    }

    EmulatedBoard board{EmulatedCortexAR::model("cortex-a9"), wiring()};
    ARMDPinAdapter pins{board};
    ARMDRecord record{};
    TaviskARMv7MDebugInterface adi{&target, &record};
};

TEST_F(ADIv6Board, DiscoveryFindsThePortsOfNestedTablesAndMemoryMovesThroughTheSystemPort)
{
    adi.connectDebugPort(true, false);
    EXPECT_EQ(adi.debugPortVersion, 3u);
    const uint32_t root = EmulatedBoard::adiv6RootTable;
    EXPECT_EQ(adi.accessPortBase, (std::vector<uint32_t>{root + 0x1000, root + 0x2000}));
    EXPECT_EQ(adi.ahbAccessPort, 0);
    EXPECT_EQ(adi.apbAccessPort, 1);
    for (const char *line : {"DPIDR 0x2ba03477 DPv3", "DPIDR1: 0x00000020", "BASEPTR0: 0x80000000",
                             "AHB-AP 0 0x24770011 ", "APB-AP 1 0x44770002 "})
        EXPECT_TRUE(host.messages.contains(line)) << line;
    EXPECT_EQ(adi.readDebugAccessPortBase(), EmulatedCortexAR::romTableBase | 3);

    // Across the 1 KiB auto-increment page, through the port at its 4 KiB address.
    std::vector<uint32_t> words(12), back(12);
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = 0xA5000000u + uint32_t(i);
    const uint32_t at = 0x3E0;
    adi.selectSystemAccessPort();
    ASSERT_TRUE(adi.apWriteWords(at, uint32_t(words.size()), words.data(), 1000, false));
    uint32_t last = 0;
    ASSERT_TRUE(board.coreAR().systemBus().busRead(at + 44, 4, last));
    EXPECT_EQ(last, words.back());
    ASSERT_TRUE(adi.apReadWords(at, uint32_t(back.size()), back.data(), 1000, false));
    EXPECT_EQ(back, words);
}

TEST_F(ADIv6Board, ADebugPortThatNeverPowersUpFailsBeforeDiscovery)
{
    // The access-port space lies in the debug power domain: nothing there answers unpowered.
    board.faults.noPowerUp = true;
    EXPECT_EQ(thrownMessage([&] { adi.connectDebugPort(true, false); }), "Cannot power up debug port");
    EXPECT_TRUE(adi.accessPortBase.empty());
}

// A scripted adapter: DP and AP registers as maps, memory words for the ADIv6 ROM tables, and
// MEM-AP transfers whose results a test gives one call at a time.
struct ScriptedAdapter
{
    ScriptedAdapter()
    {
        ARMD_init(&record);
        record.configFlags = ARMDConfigSWD;
        record.adapter = this;
        record.ARMD_switchJTAGSWD = [](ARMDRecord *, int) { return 1; };
        record.ARMD_resetDebugPort = [](ARMDRecord *r) { r->cachedSELECT = 0; };
        record.ARMD_selectAPAccess = [](ARMDRecord *r, int ap) { self(r).apAccess = ap != 0; };
        record.ARMD_writeSELECT = [](ARMDRecord *r, uint32_t value) {
            r->cachedSELECT = value;
            self(r).apAccess = true;
            return 1;
        };
        record.ARMD_selectAP = [](ARMDRecord *r, unsigned ap, unsigned bank) { return r->ARMD_writeSELECT(r, ap << 24 | bank << 4); };
        record.ARMD_writeDPAP = [](ARMDRecord *, unsigned, uint32_t) { return 1; };
        record.ARMD_modifyCSW = [](ARMDRecord *, uint32_t, uint32_t) { return 1; };
        record.ARMD_readDPAP = [](ARMDRecord *r, unsigned reg, unsigned, uint32_t *value) {
            ScriptedAdapter &a = self(r);
            if (!a.apAccess) {
                // DP: bank 1 address 0 is DPIDR1, bank 2 address 0 BASEPTR0; RDBUFF the posted read.
                if (reg == 0xC)
                    *value = a.posted;
                else if (reg == 0 && (r->cachedSELECT & 0xF) == 2)
                    *value = a.basePointer;
                else if (reg == 0 && (r->cachedSELECT & 0xF) == 0)
                    *value = a.dpidr;
                else if (reg == 4 && (r->cachedSELECT & 0xF) == 3)
                    *value = a.dlpidr;
                else if (reg == 4 && (r->cachedSELECT & 0xF) == 2)
                    *value = a.targetid;
                else if (reg == 4)
                    *value = 0xF0000000;  // powered up
                else
                    *value = 0;
                return 1;
            }
            a.posted = a.memory[(r->cachedSELECT & ~0xFu) | reg];
            return 1;
        };
        record.ARMD_apReadBytes = [](ARMDRecord *r, uint32_t, unsigned count, uint8_t *data) {
            return self(r).nextResult(count, data, 1);
        };
        record.ARMD_apReadWords = [](ARMDRecord *r, uint32_t, unsigned count, uint32_t *data) {
            return self(r).nextResult(count, reinterpret_cast<uint8_t *>(data), 4);
        };
        record.ARMD_apWriteWords = [](ARMDRecord *r, uint32_t, unsigned count, const uint32_t *) {
            return self(r).nextResult(count, nullptr, 4);
        };
    }
    static ScriptedAdapter &self(ARMDRecord *r) { return *static_cast<ScriptedAdapter *>(r->adapter); }
    int nextResult(unsigned count, uint8_t *data, unsigned size)
    {
        calls.push_back(count);
        if (results.empty())
            return int(count);
        const int n = results.front();
        results.erase(results.begin());
        if (data && n > 0)
            std::fill(data, data + size * unsigned(n), 0x11);
        return n;
    }

    ARMDRecord record{};
    bool apAccess = false;
    uint32_t posted = 0, basePointer = 0, dpidr = 0x4BA03477, dlpidr = 0x30000001, targetid = 0x01002927;
    std::map<uint32_t, uint32_t> memory;
    std::vector<int> results;
    std::vector<unsigned> calls;
};

class ADIv5Scripted : public DebugLayerFixture<FakeDebugInterface>
{
protected:
    ScriptedAdapter scripted;
    TaviskARMv7MDebugInterface adi{&target, &scripted.record};
};

TEST_F(ADIv5Scripted, ADIv6DiscoveryKeepsEveryAccessPortOfNestedTables)
{
    // A top table at 0x80000000 listing a nested table (negative offset) and 60 access ports,
    // the nested one listing 90 more: more than the 100 a fixed table would hold.
    constexpr uint32_t top = 0x80000000, nested = top - 0x1000;
    scripted.basePointer = top | 1;
    scripted.memory[top | 0xFBC] = scripted.memory[nested | 0xFBC] = 0x47700AF7;
    auto addAccessPorts = [&](uint32_t table, uint32_t first, int count, uint32_t index) {
        for (int i = 0; i < count; ++i, ++index) {
            const uint32_t component = table + 0x10000 * (first + uint32_t(i));
            scripted.memory[table | (4 * index)] = (component - table) | 3;
            scripted.memory[component | 0xFBC] = 0x47700A17;
            scripted.memory[component | 0xDFC] = i == 0 ? 0x04770041 : 0x04770000;
        }
    };
    scripted.memory[top] = 0xFFFFF003;
    addAccessPorts(top, 1, 60, 1);
    addAccessPorts(nested, 100, 90, 0);
    adi.maxAccessPortNumber = 200;
    adi.connectDebugPort(true, false);
    EXPECT_EQ(adi.accessPortCount, 150u);
    EXPECT_EQ(adi.accessPortBase.size(), 150u);
    // Depth first, in table order: the nested table is the top table's first entry.
    EXPECT_EQ(adi.accessPortBase[0], nested + 0x10000 * 100);
    EXPECT_EQ(adi.accessPortBase[90], top + 0x10000);
    EXPECT_EQ(adi.ahbAccessPort, 0);
    EXPECT_TRUE(host.messages.contains("BASEPTR0: 0x80000000"));
}

// A ROM table that lists itself would be walked for ever: its nesting ends with a log line, and the
// access port it lists is found.
TEST_F(ADIv5Scripted, AROMTableThatListsItselfEndsItsWalk)
{
    constexpr uint32_t top = 0x80000000, port = top + 0x10000;
    scripted.basePointer = top | 1;
    scripted.memory[top | 0xFBC] = 0x47700AF7;
    scripted.memory[top] = 0x3;
    scripted.memory[top | 4] = (port - top) | 3;
    scripted.memory[port | 0xFBC] = 0x47700A17;
    adi.connectDebugPort(true, false);
    ASSERT_GE(adi.accessPortCount, 1u);
    EXPECT_EQ(adi.accessPortBase.front(), port);
    EXPECT_EQ(host.messages.filter("ROM Table 0x80000000 nested too deeply, not walked").size(), 1);
}

TEST_F(ADIv5Scripted, ADIv6DiscoveryWithoutAValidBasePointerOrRomTable)
{
    adi.connectDebugPort(true, false);
    EXPECT_EQ(adi.debugPortVersion, 3u);
    EXPECT_EQ(adi.accessPortCount, 0u);
    EXPECT_FALSE(host.messages.join("\n").contains("BASEPTR0"));
    scripted.basePointer = 0x90000001;
    EXPECT_EQ(thrownMessage([&] { adi.connectDebugPort(true, false); }), "ROM Table not found");
    scripted.memory[0x90000FBC] = 0x47700AF7;
    EXPECT_EQ(thrownMessage([&] { adi.connectDebugPort(true, false); }), "No Memory Access ports found");
}

TEST_F(ADIv5Scripted, MultiDropSelectionChecksTheInstanceAndTheTargetID)
{
    EXPECT_EQ(adi.selectTarget(0x31002927), scripted.dpidr);
    EXPECT_EQ(thrownMessage([&] { adi.selectTarget(0x21002927); }), "Target not selected");  // another instance
    EXPECT_EQ(thrownMessage([&] { adi.selectTarget(0x31002928); }), "Target not selected");  // another part
    host.arguments = QStringList{"TARGETSEL", "0x31002927"};
    adi.callScriptFunction(nullptr, TargetScriptCall{}, 66, nullptr);
    EXPECT_EQ(adi.targetSelect, 0x31002927u);
}

TEST_F(ADIv5Scripted, AFailedTransferIsAnErrorAndInventsNoData)
{
    std::vector<uint8_t> bytes(8, 0);
    scripted.results = {5, -1};
    EXPECT_FALSE(adi.apReadBytes(0x20000000, 8, bytes.data(), 1000));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x11, 0x11, 0x11, 0x11, 0x11, 0xFE, 0xFE, 0xFE}));
    EXPECT_EQ(scripted.calls, (std::vector<unsigned>{8, 3}));
    uint32_t words[8] = {};
    scripted.results = {5, -1};
    EXPECT_FALSE(adi.apReadWords(0x20000000, 8, words, 1000, false));
    EXPECT_EQ(words[5], 0xFEFEFEFEu);
    // Through the layer the failure reaches the caller as a failed read.
    scripted.results = {-1};
    EXPECT_FALSE(adi.readBytes(0x20000000, 4, bytes.data()));
}

TEST_F(ADIv5Scripted, RegistersThatNeverBecomeReadyFailTheDebugEntry)
{
    // DHCSR reads halted; the core-register transfer never sees S_REGRDY.
    scripted.record.ARMD_apReadWords = [](ARMDRecord *, uint32_t, unsigned count, uint32_t *data) {
        std::fill(data, data + count, 0x00030000u);
        return int(count);
    };
    scripted.record.ARMD_cmReadRegisters = [](ARMDRecord *, uint32_t *) { return 0; };
    target.nextDebugInterface.reset();
    const std::string message = thrownMessage([&] { adi.enterDebugState(); });
    EXPECT_EQ(message, "Cannot read processor state");
    EXPECT_FALSE(adi.ARMDebugInterface::isHalted());
}

TEST_F(ADIv5Scripted, ATransferThatStallsTimesOutNamingWhatWasLeft)
{
    uint32_t words[4] = {1, 2, 3, 4};
    scripted.results = std::vector<int>(100000, 0);
    scripted.results.insert(scripted.results.begin(), 3);
    EXPECT_EQ(thrownMessage([&] { adi.apWriteWords(0x20000000, 4, words, 5, false); }),
              "Write word to address 0x2000000c timed out");
    scripted.results = std::vector<int>(100000, 0);
    uint8_t bytes[4];
    EXPECT_EQ(thrownMessage([&] { adi.apReadBytes(0x20000000, 4, bytes, 5); }),
              "Read 4 bytes from address 0x20000000 timed out");
}

TEST_F(ADIv5Scripted, UnalignedRangesMoveTheirEndsByReadModifyWrite)
{
    std::vector<unsigned> &calls = scripted.calls;
    const uint8_t data[3] = {1, 2, 3};
    EXPECT_TRUE(adi.apPokeBytes(0x20000002, 3, data, 1000, false));
    // Two words touched: a read and a write of each.
    EXPECT_EQ(calls, (std::vector<unsigned>{1, 1, 1, 1}));
}

} // namespace
