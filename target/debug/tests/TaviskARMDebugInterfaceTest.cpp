// The maker's JTAG scan-chain layer over a scripted adapter record: the ETB's TAP selected and
// deselected around each access on ARM7/ARM9 and ARM11 chains (also when a scan throws), and
// the word-transfer loop's two time-out rules on a scripted clock.
#include "TaviskARMDebugInterface.h"
#include "TaviskWordTransfer.h"

#include "HException.h"
#include "target/adapters/ARMDRecord.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Runs the scan-chain layer and the word-transfer loop against fakes and checks what they ask for.
// Callbacks put on an adapter record log chain configurations and scans in static vectors, and
// reads return values computed from the address, so a test can tell which register each word came
// from. The ETB tests compare those logs and the record's four bit counts before and after each
// access. The transfer tests move time forward inside the mover callback, so a time-out depends on
// the script and not on real waiting.
struct Scripted {
    static inline std::vector<std::array<uint32_t, 4>> configured;  // irPre, irPost, drPre, drPost
    static inline std::vector<std::array<uint32_t, 4>> scans;       // address, bits, chain, count
    static inline bool throwing = false;
    static void install(ARMDRecord &r)
    {
        // The logs are static and outlive a test, so they are emptied here before each parameter's
        // run.
        configured.clear();
        scans.clear();
        throwing = false;
        r.ARMD_configure = [](ARMDRecord *, const ARMDConfig *c, int) {
            configured.push_back({c->irPre, c->irPost, c->drPre, c->drPost});
            return 0;
        };
        r.ARMD_readScanChain = [](ARMDRecord *, unsigned a, unsigned bits, unsigned chain, uint32_t *values, unsigned n) {
            // Throws before logging, so a failed read leaves no entry in scans.
            if (throwing)
                throw HException("hardware error: target JTAG adapter data link read timed out");
            scans.push_back({a, bits, chain, n});
            for (unsigned i = 0; i < n; ++i)
                values[i] = 0xE7B00000 + a + i;
        };
        // The fourth slot holds the count plus the first value, so one number checks both: one
        // word of 0x10 logs 0x11.
        r.ARMD_writeScanChain = [](ARMDRecord *, unsigned a, unsigned bits, unsigned chain, const uint32_t *values,
                                   unsigned n) { scans.push_back({a, bits, chain, n + values[0]}); };
    }
};

class ScanLayer : public TaviskARMDebugInterface
{
public:
    ScanLayer(ARMDRecord *r, unsigned irLength) : TaviskARMDebugInterface(r), irLength(irLength) {}
    unsigned coreIRLength() const override { return irLength; }
    using TaviskARMDebugInterface::readIdcode;
    unsigned irLength;
};

class TaviskETB : public ::testing::TestWithParam<unsigned>
{
protected:
    void SetUp() override
    {
        // The layer already exists and holds only the record's address, so the counts set below
        // must be picked up when an access runs.
        Scripted::install(record);
        // The ETB (4 IR bits, 1 bypass bit) and one more 5-bit TAP before the core.
        record.irPre = 9;
        record.irPost = 3;
        record.drPre = 2;
        record.drPost = 1;
    }
    std::array<uint32_t, 4> counts() const { return {record.irPre, record.irPost, record.drPre, record.drPost}; }

    ARMDRecord record{};
    ScanLayer layer{&record, GetParam()};
};

TEST_P(TaviskETB, EachAccessAddressesTheETBTapAndLeavesTheChainAsItWas)
{
    const unsigned core = GetParam();
    // Selecting the ETB takes its own bits off the pre side (9 - 4 = 5 IR, 2 - 1 = 1 DR) and adds
    // the core's to the post side: 3 + 4 = 7 or 3 + 5 = 8 IR bits, and 1 + 1 = 2 DR bits.
    const std::array<uint32_t, 4> original = counts(), etb{5, 3 + core, 1, 2};
    EXPECT_EQ(layer.readETBRegister(3), 0xE7B00003u);
    layer.writeETBRegister(8, 0x10);
    uint32_t words[3] = {};
    layer.readETBData(3, words);
    // The block read scans from address 4, so its third word is 0xE7B00000 + 4 + 2.
    EXPECT_EQ(words[2], 0xE7B00006u);
    EXPECT_EQ(counts(), original);
    ASSERT_EQ(Scripted::configured.size(), 6u);
    for (size_t i = 0; i < 6; i += 2) {
        EXPECT_EQ(Scripted::configured[i], etb) << "selected " << i / 2;
        EXPECT_EQ(Scripted::configured[i + 1], original) << "deselected " << i / 2;
    }
    using Scan = std::array<uint32_t, 4>;
    EXPECT_EQ(Scripted::scans, (std::vector<Scan>{{3, 7, 0, 1}, {8, 7, 0, 1 + 0x10}, {4, 7, 0, 3}}));

    // Nothing to read still selects and deselects; a scan that throws deselects too.
    Scripted::configured.clear();
    layer.readETBData(0, words);
    EXPECT_EQ(Scripted::configured.size(), 2u);
    EXPECT_EQ(Scripted::scans.size(), 3u);
    Scripted::throwing = true;
    EXPECT_THROW(layer.readETBRegister(1), HException);
    EXPECT_EQ(counts(), original);
}

// ARM7/ARM9 cores have a 4-bit instruction register, ARM11 cores a 5-bit one.
INSTANTIATE_TEST_SUITE_P(CoreTaps, TaviskETB, ::testing::Values(4u, 5u));

TEST(TaviskScanLayer, TheIdcodeComesFromTheDataRegisterAfterInstruction14)
{
    static std::vector<unsigned> instructions;
    ARMDRecord record{};
    record.ARMD_setIR = [](ARMDRecord *, unsigned instruction) { instructions.push_back(instruction); };
    // Gives the ID only when exactly one instruction has been set, so reading the data register
    // too early yields 0.
    record.ARMD_readDR32 = [](ARMDRecord *) { return instructions.size() == 1 ? 0x4BA00477u : 0u; };
    ScanLayer layer(&record, 4);
    EXPECT_EQ(layer.readIdcode(), 0x4BA00477u);
    EXPECT_EQ(instructions, std::vector<unsigned>{14});
}

struct ScriptedClock {
    static inline uint64_t now = 0;
    static inline int reads = 0;
    static uint64_t read()
    {
        ++reads;
        return now;
    }
};

TEST(TaviskWordTransfer, AFirstCallMovingEverythingNeverReadsTheClock)
{
    ScriptedClock::reads = 0;
    EXPECT_TRUE(TaviskWordTransfer::run(5, TaviskWordTransfer::Overall, 1000,
                                        [](uint32_t, uint32_t remaining) { return remaining; }, ScriptedClock::read));
    EXPECT_EQ(ScriptedClock::reads, 0);
    // With no words to move the run succeeds, even with a zero limit and a mover that moves
    // nothing.
    EXPECT_TRUE(TaviskWordTransfer::run(0, TaviskWordTransfer::Inactivity, 0,
                                        [](uint32_t, uint32_t) { return 0u; }, ScriptedClock::read));
    EXPECT_FALSE(TaviskWordTransfer::run(2, TaviskWordTransfer::Overall, 1000,
                                         [](uint32_t, uint32_t) { return 3u; }, ScriptedClock::read))
        << "an adapter that claims more words than it was given failed";
}

// A word every 600 ms: the inactivity rule never runs out, the overall rule does after 1000 ms;
// neither fails at exactly the limit.
TEST(TaviskWordTransfer, InactivityRestartsTheClockOverallDoesNot)
{
    struct Case {
        TaviskWordTransfer::Rule rule;
        bool completes;
    };
    // One word per three calls of 200 ms puts the four words at 600, 1200, 1800 and 2400 ms: gaps
    // stay under 1000 ms, the total does not.
    for (const Case &c : {Case{TaviskWordTransfer::Inactivity, true}, Case{TaviskWordTransfer::Overall, false}}) {
        ScriptedClock::now = 0;
        uint32_t calls = 0;
        const bool done = TaviskWordTransfer::run(4, c.rule, 1000, [&](uint32_t, uint32_t) {
            ++calls;
            ScriptedClock::now += 200;
            return calls % 3 == 0 ? 1u : 0u;
        }, ScriptedClock::read);
        EXPECT_EQ(done, c.completes) << c.rule;
    }
    for (uint64_t stall : {1000u, 1001u}) {
        ScriptedClock::now = 0;
        uint32_t calls = 0;
        const bool done = TaviskWordTransfer::run(2, TaviskWordTransfer::Inactivity, 1000, [&](uint32_t, uint32_t) {
            // Only the second call takes time, and it moves nothing. After a stall of 1000 the
            // third call still delivers the last word; after 1001 the run gives up first.
            ScriptedClock::now += ++calls == 2 ? stall : 0;
            return calls == 1 || calls == 3 ? 1u : 0u;
        }, ScriptedClock::read);
        EXPECT_EQ(done, stall == 1000) << stall;
    }
}

} // namespace
