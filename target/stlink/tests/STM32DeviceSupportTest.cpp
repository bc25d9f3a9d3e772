// The STM32 family rules: access ports, DBGMCU and debug-bus windows by device name and CPUID, the
// programmer installation's file names, the data base walk, and the freeze bits after a reset.
#include "STM32DeviceSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

// CPUID words as the core gives them at 0xE000ED00. Bits 4 to 15 hold the part number, so
// 0x410FC241 gives 0xC24 for the Cortex-M4 and 0x410CC200 gives 0xC20 for the Cortex-M0.
constexpr uint32_t cortexM4 = 0x410FC241, cortexM0 = 0x410CC200, cortexM33 = 0x411FD210, cortexM7 = 0x411FC271;

// The access port follows from the name alone, while the debug bus is asked for with the name and
// the CPUID. Dual-core parts show why the suffix matters: STM32H745_M4 reaches memory through port
// 3, STM32H743ZI through port 0.
TEST(STM32DeviceSupportTest, ChoosesAccessPortsAndDebugBusByNameAndCore)
{
    const struct {
        const char *name;
        uint32_t cpuid;
        // True only for the bare STM32MP157C; with the suffix _M4 the same chip counts as an
        // M-profile target.
        bool aProfile;
        uint32_t ahb;
        uint32_t dbgmcu;
        // The access port of the debug bus, or -1 where the device has no separate one; the rows
        // with -1 also have an empty window.
        int apb;
        // The window need not cover the TPIU. For the STM32H7 names it runs from 0xE00E0000 to
        // 0xE00FFFFF and holds both DBGMCU and TPIU, but for STM32H563ZI it ends at 0xE0044FE3 and
        // the TPIU stays at 0xE0040000, outside it.
        uint32_t windowStart, windowSize, tpiu;
    } cases[] = {
        {"STM32F407VG", cortexM4, false, 0, 0xE0042000, -1, 0, 0, 0xE0040000},
        {"STM32G071RB", cortexM0, false, 0, 0x40015800, -1, 0, 0, 0xE0040000},
        {"STM32H745_M4", cortexM4, false, 3, 0xE00E1000, 2, 0xE00E0000, 0x20000, 0xE00E3000},
        {"STM32H743ZI", cortexM7, false, 0, 0xE00E1000, 2, 0xE00E0000, 0x20000, 0xE00E3000},
        {"STM32H7S3L8", cortexM7, false, 1, 0xE00E1000, 0, 0xE00E0000, 0x20000, 0xE00E3000},
        {"STM32H563ZI", cortexM33, false, 1, 0xE0044000, 0, 0xE0044000, 0xFE4, 0xE0040000},
        {"STM32L552ZE", cortexM33, false, 0, 0xE0044000, -1, 0, 0, 0xE0040000},
        {"STM32WL55JC_M0P", cortexM0, false, 1, 0x40015800, -1, 0, 0, 0xE0040000},
        {"STM32WL55JC_M0", cortexM0, false, 1, 0x40015800, -1, 0, 0, 0xE0040000},
        {"STM32WL55JC_M4", cortexM4, false, 0, 0xE0042000, -1, 0, 0, 0xE0040000},
        {"STM32MP157_M4", cortexM4, false, 2, 0xE0081000, 1, 0xE0080000, 0x40000, 0xE0040000},
        {"STM32MP157C", 0, true, 2, 0, 0, 0, 0, 0},
        {"STM32WBA52CG", cortexM33, false, 1, 0xE0044000, -1, 0, 0, 0xE0040000},
        // Names are matched case-sensitively: a lower-case name is "any other".
        {"stm32h743zi", cortexM7, false, 0, 0xE0042000, -1, 0, 0, 0xE0040000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(STM32DeviceSupport::isAProfile(c.name), c.aProfile);
        EXPECT_EQ(STM32DeviceSupport::memoryAccessPort(c.name), c.ahb);
        // The debug bus is not looked up for an A-profile name, so the zeros in the last columns
        // of that row are never compared.
        if (c.aProfile)
            continue;
        const STM32DeviceSupport::DebugBus bus = STM32DeviceSupport::debugBus(c.name, c.cpuid);
        EXPECT_EQ(bus.dbgmcu, c.dbgmcu);
        EXPECT_EQ(bus.apb, c.apb);
        EXPECT_EQ(bus.windowStart, c.windowStart);
        EXPECT_EQ(bus.windowSize, c.windowSize);
        EXPECT_EQ(bus.tpiu, c.tpiu);
    }
}

// Covers the two places an identity is read from and the two ways it is spelled in a file name.
TEST(STM32DeviceSupportTest, ReadsTheIdentityAndNamesTheInstallationFiles)
{
    const std::map<uint32_t, uint32_t> words = {{0xE0042000, 0x20006413}, {0x40000004, 0x00011000}};
    // An address that is not in the map reads as 0, so a lookup at the wrong place gives a wrong
    // identity instead of an exception.
    auto read = [&](uint32_t address) { return words.count(address) ? words.at(address) : 0u; };
    // The identity is the low 12 bits: 0x20006413 gives 0x413, and the upper half of the word must
    // not leak in.
    EXPECT_EQ(STM32DeviceSupport::deviceIdentity("STM32F407VG", 0xE0042000, read), 0x413u);
    // For this name the DBGMCU address passed in is ignored. The word at 0x40000004 is used and
    // shifted down by 12 bits, so 0x00011000 gives 0x011; reading 0xE0042000 would have given
    // 0x413.
    EXPECT_EQ(STM32DeviceSupport::deviceIdentity("STM32WB05KZ", 0xE0042000, read), 0x011u);
    // The data base name pads the identity to three digits (0x01f), but the loader name does not
    // (0x1f). Both use lower-case hex digits.
    EXPECT_EQ(STM32DeviceSupport::dataBasePath("/p", 0x1F), "/p/Data_Base/STM32_Prog_DB_0x01f.xml");
    EXPECT_EQ(STM32DeviceSupport::defaultLoaderPath("/p", 0x1F), "/p/bin/FlashLoader/0x1f.stldr");
    // With three significant digits the padding makes no difference, so both names carry the same
    // 0xabc.
    EXPECT_EQ(STM32DeviceSupport::dataBasePath("/p", 0xABC), "/p/Data_Base/STM32_Prog_DB_0xabc.xml");
    EXPECT_EQ(STM32DeviceSupport::defaultLoaderPath("/p", 0xABC), "/p/bin/FlashLoader/0xabc.stldr");
}

// Each case writes a small data base file and reads it back. An entry counts by its peripheral
// name, and the walk ends once both RAM and flash are known.
TEST(STM32DeviceSupportTest, WalksTheDataBaseUntilBothRamAndFlashAreKnown)
{
    QTemporaryDir directory;
    auto peripheral = [](const char *name, const char *address, const char *size) {
        return QString("<Peripheral><Name>%1</Name><Configuration><Parameters address=\"%2\" size=\"%3\"/>"
                       "</Configuration></Peripheral>")
            .arg(name, address, size);
    };
    const struct {
        QString peripherals;
        // Numbers follow the C prefixes: "0x4000" is hexadecimal, and "0100000" is octal, 32768
        // bytes, like the literal it is compared with. In the first case the SRAM at 0x10000000
        // replaces the one at 0x20000000, and the one after the flash is not taken. In the second
        // case OTP is not flash, so the flash range stays 0 and the read still succeeds.
        uint32_t ramStart, ramSize, flashStart, flashSize;
    } cases[] = {
        // Two SRAM entries: the later one stands until flash has been seen.
        {peripheral("Embedded SRAM", "0x20000000", "0x4000") + peripheral("Embedded SRAM", "0x10000000", "0x1000")
             + peripheral("Embedded Flash", "0x08000000", "0100000") + peripheral("Embedded SRAM", "0x30000000", "1"),
         0x10000000, 0x1000, 0x08000000, 0100000},
        {peripheral("Embedded SRAM", "0x20000000", "0x4000") + peripheral("OTP", "0x1FFF7800", "512"), 0x20000000,
         0x4000, 0, 0},
    };
    for (const auto &c : cases) {
        const QString path = directory.filePath("db.xml");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(("<Root><Device><Name>STM32F4</Name><Peripherals>" + c.peripherals
                    + "</Peripherals></Device></Root>").toLatin1());
        // Closing flushes the buffered text, which readDataBase() needs because it opens the file
        // by its path.
        file.close();
        // A fresh object for each case keeps the flash range of the first from showing up in the
        // second, which expects zeros.
        STM32DeviceSupport::DataBase base;
        ASSERT_TRUE(STM32DeviceSupport::readDataBase(path, base));
        EXPECT_EQ(base.deviceName, "STM32F4");
        EXPECT_EQ(base.ramStart, c.ramStart);
        EXPECT_EQ(base.ramSize, c.ramSize);
        EXPECT_EQ(base.flashStart, c.flashStart);
        EXPECT_EQ(base.flashSize, c.flashSize);
    }
    // A file that cannot be opened is reported by the return value.
    STM32DeviceSupport::DataBase base;
    EXPECT_FALSE(STM32DeviceSupport::readDataBase(directory.filePath("missing.xml"), base));
}

// No device name is passed in: the function has to find the family from the CPUID and identity
// words it reads.
TEST(STM32DeviceSupportTest, SetsTheFreezeBitsOfEachFamilyAfterAReset)
{
    using Writes = std::vector<std::pair<uint32_t, uint32_t>>;
    const struct {
        // Only labels the failure output; it is not given to the function under test.
        const char *family;
        // The memory the function sees. The identity word sits at a different address for
        // different families, for example 0x40015800 for STM32F0 and 0xE0042000 for STM32F4.
        std::map<uint32_t, uint32_t> words;
        // The expected writes in order. For STM32F0 the one to 0x40021018 must come before those
        // to 0x40015804 and 0x40015808. An empty list means that nothing may be written.
        Writes writes;
    } cases[] = {
        {"STM32F0", {{0xE000ED00, cortexM0}, {0x40015800, 0x440}},
         {{0x40021018, 0x00400000}, {0x40015804, 7}, {0x40015808, 0x1800}}},
        {"STM32G0", {{0xE000ED00, cortexM0}, {0x40015800, 0x460}}, {{0x40021018, 0x00400000}, {0x40015804, 7},
                                                                     {0x40015808, 0x1800}}},
        {"STM32L0", {{0xE000ED00, cortexM0}, {0x40015800, 0x417}},
         {{0x40021034, 0x00400000}, {0x40015804, 7}, {0x40015808, 0x1800}}},
        {"STM32WB0", {{0xE000ED00, cortexM0}, {0x40000004, 0x01E000}}, {}},
        {"STM32L5", {{0xE000ED00, cortexM33}, {0xE0044000, 0x472}}, {{0xE0044004, 6}, {0xE0044008, 0x1800}}},
        {"STM32U0", {{0xE000ED00, cortexM33}, {0xE0044000, 0x489}}, {}},
        {"STM32N6", {{0xE000ED00, 0x411FD220}, {0x80001000, 0x486}},
         {{0x80001004, 0x00700007}, {0x80001010, 0x800}, {0x8000101C, 0x00080000}}},
        {"STM32F4", {{0xE000ED00, cortexM4}, {0xE0042000, 0x413}}, {{0xE0042004, 7}, {0xE0042008, 0x1800}}},
        {"STM32G4", {{0xE000ED00, cortexM4}, {0xE0042000, 0x495}}, {{0xE0042004, 7}, {0xE004203C, 0x1800}}},
        {"STM32H7", {{0xE000ED00, cortexM7}, {0xE00E1000, 0x450}}, {{0xE00E1004, 7}, {0xE00E1034, 0x40}}},
        {"STM32MP1", {{0xE000ED00, cortexM4}, {0xE0081000, 0x500}}, {{0xE0081004, 7}, {0xE0081038, 0x400}}},
        {"STM32MP13", {{0xE000ED00, cortexM4}, {0xE0081000, 0x501}},
         {{0xE0081004, 4}, {0xE008102C, 4}, {0xE0042004, 0x307}}},
        {"unknown", {{0xE000ED00, cortexM4}}, {{0xE0042004, 0x307}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.family);
        Writes written;
        // Reads outside the map give 0. In the "unknown" case only the CPUID is present, so no
        // identity is found and the single write of 0x307 to 0xE0042004 is expected.
        STM32DeviceSupport::configureAfterReset(
            [&](uint32_t address) { return c.words.count(address) ? c.words.at(address) : 0u; },
            [&](uint32_t address, uint32_t value) { written.emplace_back(address, value); });
        // Comparing whole vectors catches a missing, extra or reordered write as well as a wrong
        // value.
        EXPECT_EQ(written, c.writes);
    }
}

} // namespace
