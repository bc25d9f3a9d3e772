// The M-profile layer's register-level decisions over a register map: core names from CPUID, the
// Security Extension lines, stop reasons from DFSR, vector catch, data-cache maintenance by line and by set and way,
// the Secure and Non-secure SCS views, running to an address with the FPB or the DWT, and the
// script functions.
#include "ARMv7MDebugInterface.h"

#include "DebugLayerFixture.h"
#include "debugger/breakpoints/DebuggerBreakpointFailure.h"

#include <gtest/gtest.h>

namespace {

// The layer's own logic over a memory map; writes are logged in order.
class MapLayer : public FakeLayer<ARMv7MDebugInterface>
{
public:
    using FakeLayer::FakeLayer;
    uint32_t readROMTableBase() override { return 0; }
    // The assignment is also the return value, so debug-state entry succeeds here and records the
    // halt in the same flag setHalted() sets.
    bool enterDebugState() override { return halted = true; }
    void exitDebugState(bool) override { halted = false; }
    // Logs a block as single words before storing it. Three words written at A appear as A, A+4
    // and A+8, which is why tests can index writes[0] and writes[2] for neighbouring registers.
    bool writeWords(uint32_t address, uint32_t count, const uint32_t *data) override
    {
        for (uint32_t i = 0; i < count; ++i)
            writes.push_back({address + 4 * i, data[i]});
        return FakeLayer::writeWords(address, count, data);
    }
    // Answers from haltAnswer, not from the halted flag, so a test can make the core refuse to
    // halt whatever the layer has recorded.
    bool isHalted() override { return haltAnswer; }
    // Names the ARMv7MDebugInterface version so that the real wait runs, with isHalted() above as
    // its source.
    bool waitForDebugState(uint32_t timeout) override { return ARMv7MDebugInterface::waitForDebugState(timeout); }
    // Sets directly what the tests need to know about the core, so that cache and SCS decisions
    // can be tested without identify().
    void setKinds(uint32_t kind, bool v8, bool dataCache)
    {
        coreKind = kind;
        armv8M = v8;
        hasDataCache = dataCache;
    }
    void setSecureDebug(bool on) { secureDebugAvailable = on; }
    void setHalted(bool on, bool cacheOn)
    {
        halted = on;
        dataCacheEnabled = cacheOn;
    }
    // Both registers must be in the map before identify() reads them. Kind 2 is one that
    // identify() accepts; the failure test below shows 0 and 5 being refused.
    void identifyCPUID(uint32_t cpuid, uint32_t authentication)
    {
        coreKind = 2;
        setWord(CPUID, cpuid);
        setWord(DAUTHSTATUS, authentication);
        ARMv7MDebugInterface::identify(true, false, false);
    }
    // Holds the address and value of words sent through writeWords(). Values placed with setWord()
    // are not logged, so a test can prepare registers and still expect an empty list.
    std::vector<std::pair<uint32_t, uint32_t>> writes;
    bool haltAnswer = true;
};

class ARMv7MLayerRegisters : public DebugLayerFixture<MapLayer>
{
};

TEST_F(ARMv7MLayerRegisters, NamesTheCoreFromCPUID)
{
    // The part number is in bits 15:4, the variant in bits 23:20 and the revision in bits 3:0.
    // 0x411FC272 has part 0xC27, variant 1 and revision 2, giving "Cortex-M7 r1p2". An unknown
    // part, such as 0x456 in 0x41234567, is shown as the raw CPUID.
    const std::pair<uint32_t, const char *> cases[] = {
        {0x410FC241, "Cortex-M4 r0p1"},  {0x410CC601, "Cortex-M0+ r0p1"}, {0x410FD213, "Cortex-M33 r0p3"},
        {0x411FC272, "Cortex-M7 r1p2"},  {0x41234567, "CPUID 0x41234567"}, {0x411FD201, "Cortex-M23 r1p1"},
        {0x410FD220, "Cortex-M55 r0p0"},
    };
    for (const auto &[cpuid, name] : cases) {
        layer.identifyCPUID(cpuid, 0);
        EXPECT_EQ(layer.identification().toStdString(), name);
        // Messages pile up over the loop, but the names all differ, so an earlier case cannot
        // satisfy a later one.
        EXPECT_TRUE(host.messages.contains(name));
    }
}

TEST_F(ARMv7MLayerRegisters, LogsWhatTheSecurityExtensionAllows)
{
    // DAUTHSTATUS has two bits per kind of debug: 0 for not implemented, 2 for prohibited, 3 for
    // allowed. In 0x0A the Secure fields, bits 7:4, are 0, so the extension counts as absent.
    layer.identifyCPUID(0x410FD213, 0x0A);
    EXPECT_TRUE(host.messages.contains("Security Extension not implemented"));
    // Joining the messages makes this a substring search, whereas contains() on the list compares
    // whole messages. No line may mention the Non-secure state when there is no Security
    // Extension.
    EXPECT_FALSE(host.messages.join("\n").contains("Non-secure"));
    host.messages.clear();
    // 0xAF has 2 in both Secure fields and 3 in both Non-secure ones, so Secure debug is
    // prohibited and Non-secure debug is allowed. That mix also adds "(NS Only)" to the name.
    layer.identifyCPUID(0x410FD213, 0xAF);
    const QStringList expected{
        "Security Extension implemented and Secure non-invasive debug prohibited",
        "Security Extension implemented and Secure invasive debug prohibited",
        "Non-secure non-invasive debug allowed", "Non-secure invasive debug allowed"};
    for (const QString &line : expected)
        EXPECT_TRUE(host.messages.contains(line)) << line.toStdString();
    EXPECT_EQ(layer.identification(), "Cortex-M33 r0p3 (NS Only)");
    EXPECT_FALSE(layer.secureDebugIsAvailable());
    // Against 0xAF, just the two Secure fields change, from 2 to 3, and that is enough to make
    // Secure debug available.
    layer.identifyCPUID(0x410FD213, 0xFF);
    EXPECT_TRUE(layer.secureDebugIsAvailable());
}

TEST_F(ARMv7MLayerRegisters, IdentificationFailsWithoutAnMProfileDebugComponent)
{
    // Kind 0 stands for a search that found no core. It must give a different error from a core of
    // the wrong profile, tested next.
    layer.setKinds(0, false, false);
    EXPECT_EQ(thrownMessage([&] { layer.ARMv7MDebugInterface::identify(true, false, false); }),
              "Can't find debug component in ROM table");
    EXPECT_EQ(host.log.back(), "end: Can't find debug component in ROM table");
    layer.setKinds(5, false, false);  // a Cortex-A9
    EXPECT_EQ(thrownMessage([&] { layer.ARMv7MDebugInterface::identify(true, false, false); }),
              "Detected core type doesn't agree with debug interface type project property");
    // The closing log entry is shorter than the exception text in this case, while in the first
    // case the two agree. Both strings have to be kept when either is changed.
    EXPECT_EQ(host.log.back(), "end: Core type mismatch");
}

TEST_F(ARMv7MLayerRegisters, ACoreThatDoesNotHaltAfterConnectIsStillConnectedAndRunning)
{
    // Set before the first identify(), so the core never reports a halt in this test. Connecting
    // tolerates that, but stop() and singleStep() need the halt and must throw.
    layer.haltAnswer = false;
    layer.identifyCPUID(0x410FC241, 0);
    EXPECT_FALSE(layer.isHalted());
    layer.writes.clear();
    host.messages.clear();
    layer.setWord(ARMv7MDebugInterface::CPUID, 0x410FC241);
    EXPECT_NO_THROW(layer.ARMv7MDebugInterface::identify(true, false, true));
    EXPECT_FALSE(layer.isHalted());
    EXPECT_EQ(thrownMessage([&] { layer.ARMv7MDebugInterface::stop(); }), "Cannot stop processor");
    EXPECT_EQ(thrownMessage([&] { layer.ARMv7MDebugInterface::singleStep(); }), "Cannot single step");
}

TEST_F(ARMv7MLayerRegisters, StopReasonsComeFromDFSROneBitAtATime)
{
    // Without a target there is no fault status to explain a vector catch.
    MapLayer layer(nullptr);
    // 0xC has both the vector catch bit (8) and the watchpoint bit (4) set. Vector catch is
    // reported first.
    layer.setWord(ARMv7MDebugInterface::DFSR, 0xC);
    EXPECT_EQ(layer.ARMv7MDebugInterface::stopReason(), ARMDebugInterface::VectorCatch);
    // DFSR bits are cleared by writing ones. Writing 8, not 0xC, leaves the watchpoint bit pending
    // for the next call.
    EXPECT_EQ(layer.writes.back(), std::make_pair(uint32_t(ARMv7MDebugInterface::DFSR), 8u));
    // The map keeps the written value: clear the bit as the hardware would.
    layer.setWord(ARMv7MDebugInterface::DFSR, 0x4);
    EXPECT_EQ(layer.ARMv7MDebugInterface::stopReason(), ARMDebugInterface::Watchpoint);
    EXPECT_EQ(layer.writes.back(), std::make_pair(uint32_t(ARMv7MDebugInterface::DFSR), 4u));
    // With neither bit set, the answer falls back to BreakpointOrRequest.
    layer.setWord(ARMv7MDebugInterface::DFSR, 0);
    EXPECT_EQ(layer.ARMv7MDebugInterface::stopReason(), ARMDebugInterface::BreakpointOrRequest);
}

TEST_F(ARMv7MLayerRegisters, VectorCatchKeepsTheOtherDEMCRBits)
{
    // The catch enables are bit 0 and bits 10:4, here all set, and bit 24 is the trace enable.
    // Asking for 0x401 must drop 0x3F0 and keep 0x01000000; losing bit 24 would switch off the DWT
    // and ITM.
    layer.setWord(ARMv7MDebugInterface::DEMCR, 0x010007F1);
    layer.ARMv7MDebugInterface::setVectorCatch(0x401);
    EXPECT_EQ(layer.word(ARMv7MDebugInterface::DEMCR), 0x01000401u);
}

TEST_F(ARMv7MLayerRegisters, DataCacheMaintenanceWritesOneRegisterPerLineOfCacheableMemory)
{
    layer.setKinds(2, false, true);
    // 33 bytes from 0x20000010 end at 0x20000030, which is in the next 32-byte line. The address
    // steps by 32 from the unaligned start, giving writes for ...10 and ...30.
    layer.cleanDataCacheRange(0x20000010, 33);
    EXPECT_EQ(layer.writes, (std::vector<std::pair<uint32_t, uint32_t>>{{0xE000EF68, 0x20000010}, {0xE000EF68, 0x20000030}}));
    layer.writes.clear();
    // None of these four calls may write: the first two addresses lie outside what the layer
    // treats as cacheable, the third range is empty, and the last comes while the core is halted
    // with its cache off.
    layer.cleanDataCacheRange(0x10000000, 64);
    layer.invalidateDataCacheRange(0xE0000000, 64);
    layer.cleanInvalidateDataCacheRange(0x20000000, 0);
    layer.setHalted(true, false);  // halted with the cache off
    layer.cleanDataCacheRange(0x20000000, 64);
    EXPECT_TRUE(layer.writes.empty());
    layer.setHalted(true, true);
    // One byte still costs one line operation, and invalidating uses a different register,
    // 0xE000EF5C, from cleaning.
    layer.invalidateDataCacheRange(0x60000000, 1);
    EXPECT_EQ(layer.writes, (std::vector<std::pair<uint32_t, uint32_t>>{{0xE000EF5C, 0x60000000}}));
}

// The whole data cache by set and way: from the top set and way down, with the shifts CCSIDR gives.
TEST_F(ARMv7MLayerRegisters, WholeDataCacheMaintenanceWalksEverySetAndWayFromTheTop)
{
    using Writes = std::vector<std::pair<uint32_t, uint32_t>>;
    // CCSIDR stores sets and ways less one. A line field of 1 means 32 bytes, so the set number
    // starts at bit 5. Two ways need one bit, placed at the top, bit 31.
    layer.setWord(0xE000ED80, 1u << 13 | 1u << 3 | 1);  // two sets, two ways, 32-byte lines
    // Without a data cache nothing may be written, not even the cache selection.
    layer.setKinds(2, false, false);
    layer.cleanInvalidateDataCache();
    EXPECT_TRUE(layer.writes.empty());
    layer.setKinds(2, false, true);
    layer.setHalted(true, false);
    layer.cleanInvalidateDataCache();
    EXPECT_TRUE(layer.writes.empty());
    // The cache-enabled flag is still false, yet maintenance now runs: the flag counts only while
    // the core is halted.
    layer.setHalted(false, false);
    layer.cleanInvalidateDataCache();
    // Selecting cache 0 comes first, because CCSIDR describes the selected cache. Then ways run
    // inside sets, both downwards: set 1 way 1 is 0x80000020, set 1 way 0 is 0x20, then set 0
    // gives 0x80000000 and 0.
    EXPECT_EQ(layer.writes, (Writes{{0xE000ED84, 0},
                                    {0xE000EF74, 0x80000020},
                                    {0xE000EF74, 0x00000020},
                                    {0xE000EF74, 0x80000000},
                                    {0xE000EF74, 0x00000000}}));
}

TEST_F(ARMv7MLayerRegisters, SelectsTheSecureOrNonSecureSCSBankForAnAddress)
{
    layer.setKinds(12, true, false);
    layer.setSecureDebug(true);
    // The Non-secure view of the SCS lies 0x20000 above the normal one. The address is passed by
    // reference and comes back as 0xE000ED0C, with the bank chosen through DSCSR instead.
    uint32_t address = 0xE002ED0C;
    EXPECT_TRUE(layer.selectBankedSCSView(address));
    EXPECT_EQ(address, 0xE000ED0Cu);
    // Bit 0 turns on the bank selection and bit 1, clear here, picks Non-secure. Bit 17 is the key
    // that makes the write leave the core's current security state alone.
    EXPECT_EQ(layer.writes.back(), std::make_pair(uint32_t(ARMv7MDebugInterface::DSCSR), 0x20001u));
    // The address was rewritten by the first call, so this one asks for the normal view and
    // selects the Secure bank, with bit 1 set.
    EXPECT_TRUE(layer.selectBankedSCSView(address));
    EXPECT_EQ(layer.writes.back().second, 0x20003u);
    address = 0xE000F000;
    layer.writes.clear();
    EXPECT_FALSE(layer.selectBankedSCSView(address));
    EXPECT_TRUE(layer.writes.empty());
    // Restoring clears the selection bits and keeps the key bit, so SCS accesses follow the core's
    // own security state again.
    layer.restoreSCSBankSelection();
    EXPECT_EQ(layer.writes.back().second, 0x20000u);
    layer.setSecureDebug(false);
    // The assignment yields the variable itself, which can bind to the reference parameter.
    // Without Secure debug no bank is selected, even for an address that worked above.
    EXPECT_FALSE(layer.selectBankedSCSView(address = 0xE000ED0C));
}

TEST_F(ARMv7MLayerRegisters, RunsToAnAddressWithARevisionZeroFPBOrTheDWT)
{
    const uint32_t dwt = 0xE0001020, fp = 0xE0002008;
    // The comparator's value, mask and function registers get recognisable contents, so that a
    // missing restore after the run would show.
    layer.setWord(dwt, 0x11), layer.setWord(dwt + 4, 0x22), layer.setWord(dwt + 8, 0x33);
    // A revision 0 FPB cannot match addresses from 0x20000000 upwards, so the layer borrows DWT
    // comparator 0 and sets function 4, a match on the PC.
    EXPECT_TRUE(layer.ARMv7MDebugInterface::runToAddress(0x20001000, 10));
    EXPECT_EQ(layer.writes[0], std::make_pair(dwt, 0x20001000u));
    EXPECT_EQ(layer.writes[2], std::make_pair(dwt + 8, 4u));
    EXPECT_EQ(layer.word(dwt + 8), 0x33u);  // given back
    layer.writes.clear();
    // In revision 0 the top two bits choose the halfword: 2 for the upper, 1 for the lower. So
    // 0x102 becomes 0x80000103 and 0x100 becomes 0x40000101, with bit 0 as the enable.
    EXPECT_TRUE(layer.ARMv7MDebugInterface::runToAddress(0x00000102, 10));
    EXPECT_EQ(layer.writes[0], std::make_pair(fp, 0x80000103u));
    layer.writes.clear();
    layer.ARMv7MDebugInterface::runToAddress(0x00000100, 10);
    EXPECT_EQ(layer.writes[0], std::make_pair(fp, 0x40000101u));
    // Revision 1 takes the full address with bit 0 as enable, so the same RAM address now needs no
    // DWT comparator.
    layer.fpbRevision = 1;
    layer.writes.clear();
    layer.haltAnswer = false;
    // The core never reports a halt, so the run fails, and the borrowed comparator must still be
    // cleared as the last write.
    EXPECT_FALSE(layer.ARMv7MDebugInterface::runToAddress(0x20001000, 10));
    EXPECT_EQ(layer.writes[0], std::make_pair(fp, 0x20001001u));
    EXPECT_EQ(layer.writes.back(), std::make_pair(fp, 0u));
}

TEST_F(ARMv7MLayerRegisters, CycleCounterReleaseAndInstructionWrites)
{
    layer.setWord(ARMv7MDebugInterface::DWT_CYCCNT, 1234);
    // The second argument asks for a reset, seen as 1234 becoming 0. DEMCR bit 24 has to be on as
    // well, since the DWT does not work without it.
    layer.ARMv7MDebugInterface::enableCycleCount(true, true);
    EXPECT_EQ(layer.word(ARMv7MDebugInterface::DEMCR) & 0x01000000u, 0x01000000u);
    EXPECT_EQ(layer.word(ARMv7MDebugInterface::DWT_CTRL) & 1u, 1u);
    EXPECT_EQ(layer.word(ARMv7MDebugInterface::DWT_CYCCNT), 0u);
    EXPECT_TRUE(layer.ARMv7MDebugInterface::cycleCountEnabled());
    layer.ARMv7MDebugInterface::enableCycleCount(false, false);
    EXPECT_EQ(layer.word(ARMv7MDebugInterface::DWT_CTRL) & 1u, 0u);

    // When read, the upper half of DHCSR holds status bits. A write needs the key 0xA05F there
    // instead, so the value read cannot simply be written back.
    layer.setWord(ARMv7MDebugInterface::DHCSR, 0x00030003);
    layer.ARMv7MDebugInterface::releaseDebug();
    EXPECT_EQ(layer.word(ARMv7MDebugInterface::DEMCR), 0u);
    EXPECT_EQ(layer.word(ARMv7MDebugInterface::DHCSR), 0xA05F0003u);

    // Without an instruction cache a planted instruction needs no maintenance.
    layer.writes.clear();
    layer.ARMv7MDebugInterface::writeInstruction(0x100, 0xBE00, false);
    EXPECT_EQ(layer.writes.size(), 0u);  // the halfword goes through the halfword path
    EXPECT_EQ(layer.word(0x100) & 0xFFFF, 0xBE00u);
    // A changed CPUID is a lost connection.
    layer.identifyCPUID(0x410FC241, 0);
    // The CPUID read now is compared with the one seen at identification, so identify() has to run
    // before this question makes sense.
    EXPECT_FALSE(layer.ARMv7MDebugInterface::targetConnectionLost());
    layer.setWord(ARMv7MDebugInterface::CPUID, 0);
    EXPECT_TRUE(layer.ARMv7MDebugInterface::targetConnectionLost());
}

TEST_F(ARMv7MLayerRegisters, ScriptPropertiesCollectComponentBasesAndDebugPortRanges)
{
    callScript(66, {"component_base", "0xE000E000"});
    // The arguments are a base and a size, and the end is exclusive: 0x80000FFF is inside the
    // range and 0x80001000 is not.
    callScript(66, {"use_adiv5_APB", "0x80000000", "0x1000"});
    EXPECT_EQ(layer.componentBases(), std::vector<uint32_t>{0xE000E000});
    EXPECT_FALSE(layer.outsideAPBRanges(0x80000FFF));
    EXPECT_TRUE(layer.outsideAPBRanges(0x80001000));
    EXPECT_EQ(thrownMessage([&] { callScript(66, {"no_such_property", "1"}); }),
              "cannot set debug interface property : no_such_property");
}

} // namespace

namespace {

TEST_F(ARMv7MLayerRegisters, ITMTraceProgramsTheControlAndSamplingPeriod)
{
    // The last argument is the terminal port, read back below. With a sampling interval of 0, the
    // DWT control word is just 1, the cycle counter enable.
    layer.startITMTrace(1, 1, 0xFFFFFFFF, 0xF, 0, false, false, 2);
    EXPECT_EQ(layer.word(0xE0000E80), 0x1000Bu);
    EXPECT_EQ(layer.word(0xE0001000), 1u);
    EXPECT_EQ(layer.terminalPort(), 2);
    // PC sampling multiplies a counter tap by a reload of 3 plus one. 256 is 64 times 4; 4096 is
    // 1024 times 4, which needs the slower tap, bit 9, hence 0x1267 instead of 0x1067.
    for (const auto &[interval, final] : {std::pair<unsigned, uint32_t>{256, 0x1067}, {4096, 0x1267}}) {
        layer.writes.clear();
        layer.startITMTrace(1, 2, 1, 0, interval, true, false, -1);
        EXPECT_EQ(layer.word(0xE0000E80), 0x10C09u);
        ASSERT_GE(layer.writes.size(), 5u);
        // The order matters to this test: the postscaler's starting value goes in first with
        // sampling off, then a second write adds the reload, PC sampling (bit 12) and exception
        // trace (bit 16).
        EXPECT_EQ(layer.writes[3], std::make_pair(0xE0001000u, 0x61u));
        EXPECT_EQ(layer.writes[4], std::make_pair(0xE0001000u, final | 0x10000u));
    }
    layer.stopITMTrace();
    EXPECT_EQ(layer.word(0xE0000E80), 0u);
}

TEST_F(ARMv7MLayerRegisters, SWOAndTracePortOutputSettings)
{
    // The register holds the divider less one. 48 MHz over 1 MHz gives 47. 7 MHz over 2 MHz is
    // 3.5, which is taken as 4 and stored as 3; truncating would store 2.
    for (const auto &[clock, speed, prescaler] : {std::tuple<unsigned, unsigned, uint32_t>{48000000, 1000000, 47},
                                                  {7000000, 2000000, 3}}) {
        layer.configureSWOOutput(clock, speed);
        EXPECT_EQ(layer.word(0xE0040010), prescaler);
        // Protocol 2 is the UART form of SWO. The trace port capture below must set it back to 0,
        // the parallel port.
        EXPECT_EQ(layer.word(0xE00400F0), 2u);
        EXPECT_EQ(layer.word(0xE0040304), 0x100u);
    }
    layer.startTracePortCapture(4);
    // The port size register has one bit per width, so four pins are bit 3, or 8.
    EXPECT_EQ(layer.word(0xE0040004), 8u);
    EXPECT_EQ(layer.word(0xE00400F0), 0u);
}

// A layer whose walk found a micro trace buffer at 0xF0000000.
class MTBLayer : public MapLayer
{
public:
    using MapLayer::MapLayer;
    // These helpers set a unit's base address as if the walk had found it. Until one is called,
    // the layer behaves as if that unit were absent.
    void placeMTB() { mtbBase = 0xF0000000; }
    void placeMTBDWT() { mtbDwtBase = 0xF0001000; }
    void placeETM() { etmBase = 0xE0041000; }
    void placeITM() { itmBase = 0xE0000000; }
};

// Returns the reason for a refused tracepoint. Other exception types pass through and fail the
// test.
std::string refusal(MTBLayer &layer, uint32_t flags)
{
    try {
        // An accepted point is cleared at once, so it does not keep the comparator from the next
        // call.
        layer.clearTracepoint(layer.setTracepoint(0x100, 1, 0, 0xFFFFFFFF, 0, flags));
    } catch (const DebuggerBreakpointFailure &e) {
        return e.message;
    }
    return "accepted";
}

TEST(ARMv7MLayerTrace, TracepointsTakeDWTComparatorsWhenTheTraceUnitsCanUseThem)
{
    MTBLayer layer(nullptr);
    // One comparator is enough to show that the refusals below come from the missing trace units,
    // not from a shortage of comparators.
    layer.numWatchpoints = 1;
    EXPECT_EQ(refusal(layer, ARMBreakpoint::TraceInclude), "Trace include/exclude ranges not supported.");
    EXPECT_EQ(refusal(layer, ARMBreakpoint::TraceStart | ARMBreakpoint::Execute), "Trace start/stop not supported.");
    EXPECT_EQ(refusal(layer, ARMBreakpoint::TraceData | ARMBreakpoint::DataWrite), "Trace data not supported.");

    // A micro trace buffer with its DWT: a start point on comparator 0 holds tracing back.
    layer.placeMTB();
    layer.placeMTBDWT();
    ARMETMTracepoint *start = layer.setTracepoint(0x100, 1, 0, 0xFFFFFFFF, 0, ARMBreakpoint::TraceStart | ARMBreakpoint::Execute);
    EXPECT_TRUE(layer.isComparatorTracepoint(start));
    EXPECT_EQ(layer.tracepointComparator(start), 0);
    EXPECT_EQ(layer.mtbWatchpointsUsed, 1u);
    layer.setWord(0xF000000C, 0x20000000);
    layer.startMTB(0, 1024);
    // 0x26 is size code 6 with the start-trigger enable, bit 5. The main enable, bit 31, stays
    // clear, so recording waits for the comparator.
    EXPECT_EQ(layer.word(0xF0000004), 0x26u);
    EXPECT_EQ(layer.word(0xF0001200) & 1, 1u);
    EXPECT_EQ(layer.word(0xF0001028), 4u);  // the MTB DWT's comparator 0 matches the PC
    layer.clearTracepoint(start);
    EXPECT_EQ(layer.mtbWatchpointsUsed, 0u);
    EXPECT_TRUE(layer.tracepointList().empty());

    // With the ETM tracing, start and stop points are ETM triggers.
    layer.placeETM();
    layer.setTraceConfiguration(ARMDebugInterface::TracePort, 1, 0);
    ARMETMTracepoint *trigger = layer.setTracepoint(0x100, 1, 0, 0xFFFFFFFF, 0, ARMBreakpoint::TraceStop | ARMBreakpoint::Execute);
    trigger->insertIntoTarget();
    // The same function register is used as for the start point above, but it now holds 8, the ETM
    // trigger, instead of 4.
    EXPECT_EQ(layer.word(0xF0001028), 8u);
    layer.clearTracepoint(trigger);
}

TEST(ARMv7MLayerTrace, StartingITMTraceGivesEveryDataTracepointItsDWTFunction)
{
    MTBLayer layer(nullptr);
    layer.numWatchpoints = 2;
    layer.placeITM();
    layer.setTraceConfiguration(ARMDebugInterface::SWO, 0, 1);
    const uint32_t read = ARMBreakpoint::DataRead, write = ARMBreakpoint::DataWrite;
    const struct {
        uint32_t access;
        bool withPC;
        uint32_t function;
    } cases[] = {{read | write, true, 3}, {read | write, false, 2}, {read, true, 14},
                 {read, false, 12},       {write, true, 15},        {write, false, 13}};
    for (const auto &c : cases) {
        ARMETMTracepoint *point = layer.setTracepoint(0x20000100, 4, 0, 0xFFFFFFFF, 0, ARMBreakpoint::TraceData | c.access);
        // Function registers are 16 bytes apart: comparator 0 at 0xE0001028, comparator 1 at
        // 0xE0001038. The layer is asked which one it chose.
        const uint32_t function = 0xE0001028 + 16 * uint32_t(layer.tracepointComparator(point));
        // The function is checked after the trace starts, because whether the PC is sent is an
        // argument of startITMTrace(), not a property of the tracepoint.
        layer.startITMTrace(1, 0, 1, 0, 0, false, c.withPC, -1);
        EXPECT_EQ(layer.word(function) & 0xF, c.function) << c.access << " " << c.withPC;
        layer.clearTracepoint(point);
    }
}

TEST(ARMv7MLayerTrace, TheMicroTraceBufferGivesSamplesAndExceptionRecords)
{
    MTBLayer layer(nullptr);
    layer.placeMTB();
    layer.setWord(0xF000000C, 0x20000000);  // BASE
    layer.startMTB(0, 1024);
    // The buffer size is 2 to the power of the code plus 4, so 1024 bytes give 6. With no start
    // point, bit 31 is set and recording begins at once.
    EXPECT_EQ(layer.word(0xF0000004), 0x80000006u);
    EXPECT_EQ(layer.word(0xF0000000), 0x20000000u);
    // Entries: a branch 0x100 -> 0x200, an exception entry 0x301 -> 0xC0 (vector 3), its return.
    const uint32_t entries[] = {0x100, 0x201, 0x301, 0xC0, 0xFFFFFFF9, 0x202};
    for (uint32_t i = 0; i < 6; ++i)
        layer.setWord(0x20000000 + 4 * i, entries[i]);
    // The write position shows how much was recorded: 24 bytes are three entries of two words,
    // source and destination.
    layer.setWord(0xF0000000, 0x20000000 + 24);
    layer.setWord(0xE000ED08, 0x1000);  // VTOR
    // Vector 3 is at 3 times 4 from the table base. Its value 0xC1 has the Thumb bit set, so it
    // must be compared with the destination 0xC0 without bit 0 to give exception number 3.
    layer.setWord(0x1000 + 12, 0xC1);
    layer.putLittleEndian(0x200, 0x2000, 2);  // 16-bit instructions between 0x200 and 0x301
    layer.collectMTBTrace();
    std::vector<std::pair<int32_t, uint32_t>> records;
    // Exception records are compared by their number and the others by their address, so that one
    // list can show the order of both kinds.
    for (const TraceItem &item : layer.traceItems().all())
        records.push_back({item.kind, item.kind == ExceptionEntered || item.kind == ExceptionExited ? item.value : item.address});
    ASSERT_GE(records.size(), 5u);
    // Instruction addresses carry the Thumb bit, so the branch at 0x100 is reported as 0x101 and
    // its target as 0x201.
    EXPECT_EQ(records[0], std::make_pair(int32_t(InstructionExecuted), 0x101u));
    EXPECT_EQ(records[1], std::make_pair(int32_t(InstructionExecuted), 0x201u));
    EXPECT_EQ(records.back(), std::make_pair(int32_t(InstructionExecuted), 0x203u));
    const auto entry = std::find(records.begin(), records.end(), std::make_pair(int32_t(ExceptionEntered), 3u));
    // This has to stop the test when the entry is absent, because the next line reads the record
    // after it.
    ASSERT_NE(entry, records.end());
    EXPECT_EQ(*(entry + 1), std::make_pair(int32_t(InstructionExecuted), 0xC1u));
    EXPECT_NE(std::find(records.begin(), records.end(), std::make_pair(int32_t(ExceptionExited), 3u)), records.end());
    layer.stopMTB();
    // Stopping clears the enable in bit 31 and keeps the size code.
    EXPECT_EQ(layer.word(0xF0000004), 6u);
}

} // namespace
