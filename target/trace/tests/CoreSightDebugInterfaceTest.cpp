/*
 * Runs the CoreSight debug layer over simulated memory. Tests first write ID registers and ROM
 * tables, then call walkROMTable or identifyComponent, which log each component and record its
 * base, the core kind and the kind of trace unit. Register access, trace queries, ETMv4
 * programming and the script functions all work from these recorded bases, so identification has
 * to come first. Log lines arrive in host.messages and debug writes in the layer's own list, and
 * both are compared in order.
 */
#include "CoreSightDebugInterface.h"
#include "DebugLayerFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The three values differ in one digit only, bits 12 to 15, which gives the component class: 9,
// 0xE or 1.
constexpr uint32_t CoreSightCIDR = 0xB105900D, GenericIPCIDR = 0xB105E00D, ROMTableCIDR = 0xB105100D;

// An ARM component's peripheral ID: JEP106 identity 0x3B with the JEDEC flag, part and revision.
constexpr uint32_t armPID(uint32_t part, uint32_t revision = 0) { return part | 0xBB000 | revision << 20; }

// A CoreSight layer over a memory map of ROM tables and component ID registers; debug word
// writes are logged in order and memory reads at chosen addresses fail.
class CoreSightLayer : public FakeLayer<CoreSightDebugInterface>
{
public:
    using FakeLayer::FakeLayer;
    using CoreSightDebugInterface::coreDebugBase;
    using CoreSightDebugInterface::coreKind;

    // Tests hand the table address to walkROMTable themselves, so no base is needed here.
    uint32_t readROMTableBase() override { return 0; }
    bool readWords(uint32_t address, uint32_t count, uint32_t *words) override
    {
        // Only the start address of a read is looked up. A longer read that begins below an
        // unreadable word still succeeds.
        return !unreadable.count(address) && FakeLayer::readWords(address, count, words);
    }
    bool writeDebugWords(uint32_t address, uint32_t count, const uint32_t *words) override
    {
        // A block write is logged word by word, each with its own address, and then passed on so
        // that later reads see it.
        for (uint32_t i = 0; i < count; ++i)
            writes.push_back({address + 4 * i, words[i]});
        return CoreSightDebugInterface::writeDebugWords(address, count, words);
    }

    // Identification registers of a component at `base`, one byte in each ID register.
    void putComponent(uint32_t base, uint32_t cidr, uint32_t pid, uint32_t pidr4 = 4, uint32_t devarch = 0)
    {
        // Each ID register holds one byte, lowest first: 0xB105900D becomes 0x0D, 0x90, 0x05 and
        // 0xB1 at offsets 0xFF0 to 0xFFC.
        for (uint32_t i = 0; i < 4; ++i) {
            setWord(base + 0xFF0 + 4 * i, cidr >> (8 * i) & 0xFF);
            setWord(base + 0xFE0 + 4 * i, pid >> (8 * i) & 0xFF);
        }
        setWord(base + 0xFD0, pidr4);
        setWord(base + 0xFBC, devarch);
    }
    // Writes just the given entries and adds no end mark; a table that has to end early lists a 0
    // itself.
    void putTable(uint32_t base, std::initializer_list<uint32_t> entries)
    {
        uint32_t address = base;
        for (uint32_t entry : entries) {
            setWord(address, entry);
            address += 4;
        }
    }

    std::set<uint32_t> unreadable;
    std::vector<std::pair<uint32_t, uint32_t>> writes;
};

class CoreSightDebugInterfaceTest : public DebugLayerFixture<CoreSightLayer>
{
protected:
    int linesStartingWith(const QString &start) const
    {
        int n = 0;
        for (const QString &line : host.messages)
            n += line.startsWith(start);
        return n;
    }
};

TEST_F(CoreSightDebugInterfaceTest, WalksACortexM3ROMTable)
{
    // Entries are offsets from this base, with flags in the low bits: 0xE00FF000 + 0xFFF0F000
    // wraps to 0xE000E000. In 0xFFF41002 bit 0 is clear, so that component is reported as skipped.
    const uint32_t table = 0xE00FF000;
    layer.putComponent(table, ROMTableCIDR, armPID(0x4C3));
    // Offsets wrap around 32 bits; an absent entry is skipped; 0 ends the table before the last.
    layer.putTable(table, {0xFFF0F003, 0xFFF02003, 0xFFF01003, 0xFFF41002, 0xFFF42003, 0, 0xFFF03003});
    layer.putComponent(0xE000E000, GenericIPCIDR, armPID(0x000, 1));
    layer.putComponent(0xE0001000, GenericIPCIDR, armPID(0x002));
    layer.putComponent(0xE0000000, GenericIPCIDR, armPID(0x001, 3));
    layer.putComponent(0xE0041000, CoreSightCIDR, armPID(0x924, 2));
    layer.walkROMTable(table, 0);

    EXPECT_EQ(host.messages, (QStringList{"ROM Table 0xe00ff000", "CM3-SCS Rev 1 Base Address 0xe000e000",
                                          "DWT Rev 0 Base Address 0xe0001000", "CM3-ITM Rev 3 Base Address 0xe0000000",
                                          "Skipping ROM Table Entry 0xfff41002",
                                          "ETM-M3 Rev 2 Base Address 0xe0041000"}));
    // The system control space sets both the core kind and the core debug base; the other
    // components leave them alone.
    EXPECT_EQ(layer.coreKind, 2u);
    EXPECT_EQ(layer.coreDebugBase, 0xE000E000u);
    EXPECT_EQ(layer.componentBase(CoreSightDebugInterface::ITMPart), 0xE0000000u);
    EXPECT_EQ(layer.componentBase(CoreSightDebugInterface::ETMPart), 0xE0041000u);
    EXPECT_FALSE(layer.etmIsV4());
    // The system control space turns trace on in DEMCR.
    EXPECT_EQ(layer.writes, (std::vector<std::pair<uint32_t, uint32_t>>{{0xE000EDFC, 0x01000000}}));
}

TEST_F(CoreSightDebugInterfaceTest, NamesComponentsAndRecordsTheirBases)
{
    using CS = CoreSightDebugInterface;
    // A kind of 0 means that no recorded base is checked for the row. The core kind is compared in
    // each row, and 0 says that the component must not set it.
    struct Case
    {
        uint32_t base, cidr, pid, pidr4, devarch;
        const char *line;
        uint32_t kind, recordedBase, coreKind;
    };
    // Part number alone does not settle a name. Part 0xD20 appears twice with the same class and
    // no architecture value, and the base address makes it an ITM at 0xE0005000 and a control
    // space at 0xE000E000. Elsewhere the architecture value separates the units of one core. The
    // revision is the digit at bit 20, so 0x4BB9E8 is Rev 4.
    const Case cases[] = {
        {0xE0041000, CoreSightCIDR, armPID(0xD21), 4, 0, "CM33-ETM Rev 0 Base Address 0xe0041000", CS::ETMPart, 0xE0041000, 0},
        {0xE0005000, CoreSightCIDR, armPID(0xD20, 1), 4, 0, "CM23-ITM Rev 1 Base Address 0xe0005000", CS::ITMPart, 0xE0005000, 0},
        {0xE000E000, CoreSightCIDR, armPID(0xD20), 4, 0, "CM23-SCS Rev 0 Base Address 0xe000e000", 0, 0, 11},
        {0x80010000, CoreSightCIDR, armPID(0x9DA), 4, 0x47701A14, "CTI-A35 Rev 0 Base Address 0x80010000", CS::CTIPart, 0x80010000, 0},
        {0x80020000, CoreSightCIDR, armPID(0x9DB), 4, 0x47704A13, "ETM-A32 Rev 0 Base Address 0x80020000", 0, 0, 0},
        {0xE000E000, CoreSightCIDR, armPID(0xD22), 4, 0x47702A04, "CM55-SCS Rev 0 Base Address 0xe000e000", 0, 0, 13},
        {0xE0041000, CoreSightCIDR, armPID(0xD23), 4, 0x47754A13, "CM85-ETM Rev 0 Base Address 0xe0041000", 0, 0, 0},
        {0x80030000, CoreSightCIDR, 0x4BB9E8, 4, 0, "CS600-TMC-ETS Rev 4 Base Address 0x80030000", 0, 0, 0},
        {0x80040000, CoreSightCIDR, 0x97120, 0, 0, "STM Rev 0 Base Address 0x80040000", CS::STMPart, 0x80040000, 0},
        {0x80050000, CoreSightCIDR, armPID(0x961), 4, 0, "TMC Rev 0 Base Address 0x80050000", CS::ETBPart, 0x80050000, 0},
        {0x80060000, CoreSightCIDR, armPID(0x975), 4, 0, "ETM-M7 Rev 0 Base Address 0x80060000", CS::ETMPart, 0x80060000, 0},
        {0x80070000, CoreSightCIDR, armPID(0xC09), 4, 0, "Cortex-A9 Rev 0 Base Address 0x80070000", 0, 0, 5},
        {0x80080000, 0xB105F00D, armPID(0x101), 4, 0, "CSTSG Rev 0 Base Address 0x80080000", 0, 0, 0},
    };
    for (const Case &c : cases) {
        // A new layer for each row starts with no bases and core kind 0, so nothing found in an
        // earlier row can make a later one pass.
        CoreSightLayer fresh(&target);
        host.messages.clear();
        fresh.putComponent(c.base, c.cidr, c.pid, c.pidr4, c.devarch);
        fresh.identifyComponent(c.base, 0);
        EXPECT_EQ(host.messages, QStringList{c.line}) << c.line;
        if (c.kind) {
            EXPECT_EQ(fresh.componentBase(c.kind), c.recordedBase) << c.line;
        }
        EXPECT_EQ(fresh.coreKind, c.coreKind) << c.line;
        if (c.coreKind) {
            EXPECT_EQ(fresh.coreDebugBase, c.base) << c.line;
        }
    }
}

TEST_F(CoreSightDebugInterfaceTest, BufferAndETMKindsFollowTheComponent)
{
    layer.putComponent(0xE0041000, CoreSightCIDR, armPID(0xD21));
    layer.putComponent(0x80001000, CoreSightCIDR, armPID(0x907));
    layer.identifyComponent(0xE0041000, 0);
    EXPECT_TRUE(layer.etmIsV4());
    layer.identifyComponent(0x80001000, 0);
    EXPECT_TRUE(layer.etbIsCoreSightETB());
    EXPECT_FALSE(layer.isTraceMemoryController());
    layer.putComponent(0x80002000, CoreSightCIDR, armPID(0x961));
    // Both buffers are recorded under the same component kind, so the one identified last decides
    // the buffer's type.
    layer.identifyComponent(0x80002000, 0);
    EXPECT_TRUE(layer.etbIsTMC());
    EXPECT_TRUE(layer.isTraceMemoryController());
}

TEST_F(CoreSightDebugInterfaceTest, UnnamedComponentsAreLoggedWithTheirIdentification)
{
    // Worked through: 0x0F412345 holds part 0x345, JEP 106 code 0x12 in bits 12 to 18, a clear
    // JEDEC flag in bit 19 (logged as not used), revision 4 and customer field 0xF. In 0x32 the
    // upper digit gives 2 to the power 3 = 8 blocks of 4KB, and the lower digit the first part of
    // the JEP 106 code.
    layer.putComponent(0x80000000, CoreSightCIDR, 0x0F412345, 0x32);
    // Only the low byte is logged: 0x1A5 appears as 0xa5.
    layer.setWord(0x80000FC8, 0x1A5);
    layer.setWord(0x80000FCC, 0x13);
    layer.identifyComponent(0x80000000, 0);
    // Here bit 19 of 0x94123 is set, so the code 0x14 is logged without the remark.
    layer.putComponent(0x80001000, 0xB105B00D, 0x00094123, 0x04);
    layer.identifyComponent(0x80001000, 0);
    EXPECT_EQ(host.messages,
              (QStringList{"Debug Component ID 0xb105900d Base Address 0x80000000 Peripheral ID 0x320f412345 "
                           "4KB Count = 8 JEP 106 code = 0x2 0x12 not used RevAnd 0x0 Customer Modified 0xf Rev 4 "
                           "Part Number 0x345 Device ID 0xa5 Device Type 0x13",
                           "Peripheral Test Block ID 0xb105b00d Base Address 0x80001000 Peripheral ID 0x0400094123 "
                           "4KB Count = 1 JEP 106 code = 0x4 0x14 RevAnd 0x0 Customer Modified 0x0 Rev 0 "
                           "Part Number 0x123 Device ID 0x00 Device Type 0x00"}));
    EXPECT_EQ(layer.coreKind, 0u);
}

TEST_F(CoreSightDebugInterfaceTest, NestedTablesAreWalkedAndTheNestingIsBounded)
{
    // An Armv8-M ROM table is named without details and walked like any other; this one holds itself.
    layer.putComponent(0xE00FF000, ROMTableCIDR, armPID(0x4C9));
    // Offset 0 with the present bits set points back at the table's own base.
    layer.putTable(0xE00FF000, {0x00000003});
    EXPECT_EQ(thrownMessage([&] { layer.walkROMTable(0xE00FF000, 0); }), "ROM table nest count exceeded");
    // The top table and five nested levels are walked; the sixth fails.
    QStringList expected;
    for (int level = 0; level < 6; ++level)
        expected << "ROM Table 0xe00ff000" << "ROM Table CM33";
    // The last level logs its address but not its name: the depth is checked between the two
    // lines.
    expected << "ROM Table 0xe00ff000";
    EXPECT_EQ(host.messages, expected);

    // The components found before the failure stay recorded.
    CoreSightLayer looping(&target);
    looping.putComponent(0x80000000, ROMTableCIDR, 0);
    // The ITM entry comes first and is identified before the second entry leads back into the same
    // table. The exception does not undo what was recorded.
    looping.putTable(0x80000000, {0x10000003, 0x00000003});
    looping.putComponent(0x90000000, GenericIPCIDR, armPID(0x001));
    EXPECT_EQ(thrownMessage([&] { looping.walkROMTable(0x80000000, 0); }), "ROM table nest count exceeded");
    EXPECT_EQ(looping.componentBase(CoreSightDebugInterface::ITMPart), 0x90000000u);
}

TEST_F(CoreSightDebugInterfaceTest, ATableEndsAfterAHundredEntriesOrAFailedRead)
{
    // Writes 101 entries, one more than the walk takes, all leading to the same DWT. Each visit
    // logs one line, so the lines count the entries taken.
    for (uint32_t i = 0; i <= 100; ++i)
        layer.setWord(0x80000000 + 4 * i, 0x00001003);
    layer.putComponent(0x80001000, GenericIPCIDR, armPID(0x002));
    layer.walkROMTable(0x80000000, 0);
    EXPECT_EQ(linesStartingWith("DWT Rev"), 100);

    host.messages.clear();
    // This is the third entry, so two are handled first. The failed read ends the table quietly,
    // without an exception.
    layer.unreadable.insert(0x80000008);
    layer.walkROMTable(0x80000000, 0);
    EXPECT_EQ(linesStartingWith("DWT Rev"), 2);
}

TEST_F(CoreSightDebugInterfaceTest, LogsTheDebugPortAndClassifiesAccessPorts)
{
    layer.logDPIDR(0x2BA01477);
    // All ones means that no port has been chosen yet. logAccessPort updates both variables from
    // call to call.
    uint32_t memoryAP = 0xFFFFFFFF, debugAP = 0xFFFFFFFF;
    const uint32_t idrs[] = {0x12345678, 0x04770002, 0x24770011, 0x14770004, 0x001C0020, 0x04770006, 0x002A0000, 0x04760010};
    for (unsigned n = 0; n < 8; ++n)
        layer.logAccessPort(n, idrs[n], memoryAP, debugAP);
    EXPECT_EQ(host.messages, (QStringList{"DPIDR 0x2ba01477 DPv1", "AP 0 0x12345678", "APB-AP 1 0x04770002 ",
                                          "AHB-AP 2 0x24770011 ", "AXI-AP 3 0x14770004 ", "MDM-AP 4 0x001c0020 ",
                                          "APB-AP 5 0x04770006 ", "DM-AP 6 0x002a0000 ", "JTAG-AP 7 0x04760010 "}));
    // The AHB port is chosen for memory, and the AXI port that follows does not replace it.
    EXPECT_EQ(memoryAP, 2u);
    // The first APB port is kept; the second one, port 5, does not take over.
    EXPECT_EQ(debugAP, 1u);
}

TEST_F(CoreSightDebugInterfaceTest, TraceQueriesFollowTheComponentsAndTheSettings)
{
    using DI = ARMDebugInterface;
    layer.putComponent(0xE0000000, GenericIPCIDR, armPID(0x001));
    layer.identifyComponent(0xE0000000, 0);
    // The core's own ITM can send over SWO, but it is not a CoreSight ITM and needs no decoding in
    // software.
    layer.setTraceConfiguration(DI::SWO, 0, 0);
    EXPECT_TRUE(layer.itmTraceEnabled());
    EXPECT_FALSE(layer.usesCoreSightITM());
    EXPECT_FALSE(layer.usesSoftwareITMDecoding());
    EXPECT_FALSE(layer.etmTraceEnabled());
    layer.setTraceConfiguration(DI::TracePort, 0, 0);
    EXPECT_FALSE(layer.itmTraceEnabled());

    layer.putComponent(0x80003000, CoreSightCIDR, armPID(0x913));
    layer.putComponent(0x80004000, CoreSightCIDR, armPID(0x910));
    layer.putComponent(0x80005000, CoreSightCIDR, armPID(0x907));
    // The CoreSight ITM, part 0x913, now replaces the one found before, which turns the two ITM
    // answers below around.
    for (uint32_t base : {0x80003000u, 0x80004000u, 0x80005000u})
        layer.identifyComponent(base, 0);
    layer.setTraceConfiguration(DI::ETB, 3, 5);
    EXPECT_TRUE(layer.itmTraceEnabled());
    EXPECT_TRUE(layer.usesCoreSightITM());
    EXPECT_TRUE(layer.usesSoftwareITMDecoding());
    EXPECT_TRUE(layer.etmTraceEnabled());
    EXPECT_TRUE(layer.usesETB());
    EXPECT_FALSE(layer.usesMTB());
    EXPECT_EQ(layer.componentViewNames(), (QStringList{"Debug", "ETM", "ETB", "ITM"}));
    // The formatter control reaches the CoreSight buffer's formatter and flush control register.
    auto formatterControlOfCapture = [&](uint32_t formatterControl) {
        layer.writes.clear();
        layer.configure(0, formatterControl);
        for (const auto &write : layer.writes)
            if (write.first == 0x80005000 + 0x304)
                return write.second;
        return 0xFFFFFFFFu;
    };
    EXPECT_EQ(formatterControlOfCapture(1), 1u);
    // Bit 8 of the argument does not reach the register; 0 is written instead.
    EXPECT_EQ(formatterControlOfCapture(0x100), 0u);

    // The components stay recorded, but the trace kind now excludes them: the queries and the
    // offered views need both a component and a setting that uses it.
    layer.setTraceConfiguration(DI::MTB, 3, 5);
    EXPECT_FALSE(layer.usesETB());
    EXPECT_FALSE(layer.etmTraceEnabled());
    EXPECT_EQ(layer.componentViewNames(), QStringList{"Debug"});
}

TEST_F(CoreSightDebugInterfaceTest, TraceBufferAndETMv4RegistersComeFromTheirOwnBases)
{
    layer.putComponent(0x80001000, CoreSightCIDR, armPID(0x907));
    layer.putComponent(0x80002000, CoreSightCIDR, armPID(0x975));
    layer.identifyComponent(0x80001000, 0);
    layer.identifyComponent(0x80002000, 0);
    // The same register index gets a different value in each unit, so the value read tells whose
    // base was used. Index 120 is byte offset 0x1E0.
    layer.setWord(0x80001000 + 4 * 120, 0xB0);
    layer.setWord(0x80002000 + 4 * 120, 0xE0);
    // The layer is both a trace buffer and an ETMv4. Going through a reference to one interface
    // picks the accessor, and with it the base.
    ARMETBInterface &buffer = layer;
    EXPECT_EQ(buffer.readRegister(120), 0xB0u);
    ARMETMv4Interface &etmv4 = layer;
    EXPECT_EQ(etmv4.readETMv4Register(120), 0xE0u);

    // The RAM is read word by word from its read-data register.
    layer.setWord(0x80001010, 0x12345678);
    uint32_t words[3] = {};
    buffer.readData(3, words);
    // The last word is checked because all three reads must use the one register at offset 0x10;
    // an address that moved on would miss the value.
    EXPECT_EQ(words[2], 0x12345678u);

    buffer.writeRegister(8, 1);
    // Index 8 becomes byte offset 0x20 from the buffer's base.
    EXPECT_EQ(layer.writes.back(), (std::pair<uint32_t, uint32_t>{0x80001020, 1}));
}

TEST_F(CoreSightDebugInterfaceTest, TheTraceBufferCaptureIsHandedToTheDecodersAsBytes)
{
    layer.putComponent(0x80001000, CoreSightCIDR, armPID(0x907));
    layer.identifyComponent(0x80001000, 0);
    layer.setWord(0x80001000 + 4 * 1, 16);          // RAM depth
    layer.setWord(0x80001000 + 4 * 3, 8);           // status: formatter drained, not wrapped
    // The buffer has not wrapped, so the pointer is the number of words captured: 2 words, or 8
    // bytes.
    layer.setWord(0x80001000 + 4 * 6, 2);           // write pointer
    layer.setWord(0x80001000 + 4 * 4, 0x11223344);  // RAM read data
    layer.setWord(0x80001000 + 4 * 193, 1);         // formatter on
    uint32_t length = 0;
    bool formatted = false;

    layer.setTraceConfiguration(ARMDebugInterface::TracePort, 1, 0);
    // Nothing is fetched from the buffer while another trace kind is set, even though it holds
    // data.
    EXPECT_EQ(layer.getFormattedTraceData(length, formatted), nullptr);

    layer.setTraceConfiguration(ARMDebugInterface::ETB, 1, 0);
    const uint8_t *data = layer.getFormattedTraceData(length, formatted);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(formatted);
    // Each word is split with its lowest byte first. Both words are equal because the simulated
    // read-data register does not change.
    EXPECT_EQ(std::vector<uint8_t>(data, data + length),
              (std::vector<uint8_t>{0x44, 0x33, 0x22, 0x11, 0x44, 0x33, 0x22, 0x11}));
    // Data that was handed out goes back to the layer through this call.
    layer.releaseFormattedTraceData(data);

    // A pointer of 0 without a wrap is an empty capture, which gives null and a length of 0.
    layer.setWord(0x80001000 + 4 * 6, 0);
    EXPECT_EQ(layer.getFormattedTraceData(length, formatted), nullptr);
    EXPECT_EQ(length, 0u);
}

TEST_F(CoreSightDebugInterfaceTest, ProgramsAnETMv4)
{
    layer.putComponent(0xE0041000, CoreSightCIDR, armPID(0xD21));
    layer.identifyComponent(0xE0041000, 0);
    layer.writes.clear();
    // Register 197 tells whether the unit has power. At 0 the call requests it by writing 8 to
    // register 196; at 1 the second call writes nothing, so the expected list has that write once.
    layer.setWord(0xE0041000 + 4 * 197, 0);
    layer.powerUpETMv4();
    layer.setWord(0xE0041000 + 4 * 197, 1);
    layer.powerUpETMv4();
    layer.programETMv4(0x22, true);
    layer.stopETMv4();
    std::vector<std::pair<uint32_t, uint32_t>> expected;
    // Pairs of register index and value, turned into addresses below. Register 16 gets the trace
    // ID 0x22. Register 1 enables the unit and comes after all the settings; the final 0 to it is
    // stopETMv4.
    for (auto [index, value] : std::vector<std::pair<uint32_t, uint32_t>>{
             {196, 8}, {4, 0x1800}, {8, 0}, {9, 0}, {11, 0}, {13, 12}, {16, 0x22}, {12, 0}, {32, 0x201}, {33, 0},
             {35, 0}, {1, 1}, {1, 0}})
        expected.push_back({0xE0041000 + 4 * index, value});
    EXPECT_EQ(layer.writes, expected);
}

// Tracepoints made from comparators the layer numbers itself, one above the ETM's own.
class ComparatorLayer : public CoreSightLayer
{
public:
    using CoreSightLayer::CoreSightLayer;
    // Has the ETMv4 programming ask tracepointComparator for the number instead of using the ETM's
    // own.
    bool isComparatorTracepoint(const ARMETMTracepoint *) const override { return true; }
    int tracepointComparator(const ARMETMTracepoint *tracepoint) const override { return tracepoint->comparator + 1; }
};

TEST_F(CoreSightDebugInterfaceTest, ETMv4StartAndStopPointsUseTheLayersComparators)
{
    ComparatorLayer etm(&target);
    etm.putComponent(0xE0041000, CoreSightCIDR, armPID(0xD21));
    etm.identifyComponent(0xE0041000, 0);
    // identify() learns from this value that there are comparators to hand out. Without it
    // setTracepoint would have none to use.
    etm.setWord(0xE0041000 + 4 * ARMETMInterface::ETMCCR, 2); // two address comparator pairs
    etm.identify();
    etm.setTracepoint(0x1000, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute | ARMBreakpoint::TraceStart);
    etm.setTracepoint(0x2000, 2, 0, 0xFFFFFFFF, 0, ARMBreakpoint::Execute | ARMBreakpoint::TraceStop);
    etm.writes.clear();
    etm.programETMv4(1, false);
    ASSERT_GE(etm.writes.size(), 2u);
    // The write before the last one, which enables the unit, goes to register 35. The start
    // point's comparator 0 becomes 1 and sets bit 1; the stop point's 1 becomes 2 and sets bit 18,
    // as stop bits begin at 16.
    EXPECT_EQ(etm.writes[etm.writes.size() - 2],
              (std::pair<uint32_t, uint32_t>{0xE0041000 + 4 * 35, 1u << 1 | 1u << (2 + 16)}));
}

TEST_F(CoreSightDebugInterfaceTest, ScriptFunctionsReachComponentsByDesignator)
{
    layer.registerScriptFunctions(nullptr, nullptr);
    ASSERT_GE(host.registered.size(), 4);
    EXPECT_EQ(host.registered.mid(0, 4),
              (QStringList{"51 setICEBreakerRegister ARM7JTAGTargetInterface.prototype.setICEBreakerRegister 2",
                           "52 getICEBreakerRegister ARM7JTAGTargetInterface.prototype.getICEBreakerRegister 1",
                           "71 peekDebugWord TargetInterface.prototype.peekDebugWord 1",
                           "72 pokeDebugWord TargetInterface.prototype.pokeDebugWord 2"}));
    EXPECT_EQ(host.registered.value(4), "54 setNSRST ARM7JTAGTargetInterface.prototype.setNSRST 1");

    layer.putComponent(0x80001000, CoreSightCIDR, armPID(0x907));
    layer.putComponent(0x80002000, CoreSightCIDR, armPID(0xC09));
    layer.putComponent(0x80003000, CoreSightCIDR, armPID(0x910));
    // A designator is resolved through the recorded bases, so all three components are identified
    // before any script call.
    for (uint32_t base : {0x80001000u, 0x80002000u, 0x80003000u})
        layer.identifyComponent(base, 0);
    layer.writes.clear();

    // The upper half picks the component by part and the lower half the register: 0x907 and 8 give
    // 0x80001000 + 0x20. With no part, as in 0x22, the core's debug registers are meant:
    // 0x80002000 + 4 * 0x22 = 0x80002088.
    callScript(51, {"0x09070008", "3"});
    callScript(51, {"0x22", "7"});
    EXPECT_EQ(layer.writes, (std::vector<std::pair<uint32_t, uint32_t>>{{0x80001020, 3}, {0x80002088, 7}}));
    EXPECT_EQ(callScript(52, {"0x09070008"}), 3u);
    EXPECT_EQ(callScript(52, {"0x22"}), 7u);

    // ETM registers go to the register cache, not to the unit.
    layer.writes.clear();
    callScript(51, {"0x09100006", "0x55"});
    EXPECT_TRUE(layer.writes.empty());
    // The value comes back from the cache, since the unit was not written.
    EXPECT_EQ(callScript(52, {"0x09100006"}), 0x55u);

    // These two functions take a plain address, with no component involved.
    callScript(72, {"0x80004000", "0x99"});
    EXPECT_EQ(callScript(71, {"0x80004000"}), 0x99u);
    EXPECT_EQ(callScript(59), 0u) << "other ids reach the base functions";
}

} // namespace
