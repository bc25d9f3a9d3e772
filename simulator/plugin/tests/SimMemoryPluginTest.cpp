// The memory plug-in as the simulator loads it: the installed library through its exports, and
// the host-side turning of project texts into file names and specification items.
#include "SimMemoryInterface.h"
#include "SimMemoryPlugin.h"

#include "base/core/HException.h"
#include "base/loadfile/MemorySegmentList.h"

#include <gtest/gtest.h>

namespace {

const QString pluginFile = QStringLiteral(QUENMARK_INSTALL_DIR "/bin/simmemory.so_x64");

// One loaded model, released when the test ends.
class LoadedPluginModel
{
public:
    // If load throws, the constructor does not finish and the destructor does not run; nothing is
    // left to release then.
    explicit LoadedPluginModel(const QString &parameter, bool littleEndian = true)
        : loaded(SimMemoryPlugin::load(pluginFile, parameter, littleEndian))
    {
    }
    ~LoadedPluginModel() { SimMemoryPlugin::release(loaded); }
    SimMemoryInterface *operator->() const { return loaded.model; }

    LoadedSimMemory loaded;
};

// An empty result means the load succeeded; that model is released at once, so a run of calls does
// not pile up loaded models.
std::string loadError(const QString &file, const QString &parameter)
{
    try {
        SimMemoryPlugin::release(SimMemoryPlugin::load(file, parameter, true));
    } catch (const HException &error) {
        return error.message;
    }
    return {};
}

} // namespace

TEST(SimMemoryPluginTest, SegmentItemsGiveRegionsAndABootAlias)
{
    LoadedPluginModel memory("RX 0x08000000 0x80000;RWX 0x20000000 0x10000");
    uint32_t word = 0;
    ASSERT_TRUE(memory->readWord(0x08000000, word));
    EXPECT_EQ(word, 0u);
    ASSERT_TRUE(memory->writeWord(0x08000000, 0x11223344));
    // Address 0 lies in no listed region, yet it reads the word just stored at 0x08000000; the
    // byte written at 4 below shows that the alias works for writes too.
    ASSERT_TRUE(memory->readWord(0, word));
    EXPECT_EQ(word, 0x11223344u);
    ASSERT_TRUE(memory->writeByte(4, 0x5A));
    uint8_t byte = 0;
    ASSERT_TRUE(memory->readByte(0x08000004, byte));
    EXPECT_EQ(byte, 0x5A);
    // 0x2000FFFC + 4 is 0x20010000, exactly the region's end, while a word at 0x2000FFFE would
    // need two bytes beyond it.
    EXPECT_TRUE(memory->writeWord(0x2000FFFC, 1));
    EXPECT_FALSE(memory->writeWord(0x2000FFFE, 1));
    EXPECT_FALSE(memory->readWord(0x30000000, word));
}

TEST(SimMemoryPluginTest, ResetRestoresRamAndKeepsRom)
{
    LoadedPluginModel memory("RAM;0x20000000;4096;ROM;0x0;0x100");
    ASSERT_TRUE(memory->writeWord(0x20000000, 0x12345678));
    ASSERT_TRUE(memory->writeWord(0x10, 0x12345678));
    // The ROM region accepted a write as well, so the two reads after the reset tell its kept
    // contents from RAM refilled with 0xCD.
    memory->reset();
    uint32_t word = 0;
    ASSERT_TRUE(memory->readWord(0x20000000, word));
    EXPECT_EQ(word, 0xCDCDCDCDu);
    ASSERT_TRUE(memory->readWord(0x10, word));
    EXPECT_EQ(word, 0x12345678u);
}

TEST(SimMemoryPluginTest, InItemFillAndByteOrder)
{
    // Numbers in this form are hexadecimal even without a prefix: 0xFC + 4 ends at 0x100, and 0xFC
    // would lie outside the region if 100 were decimal. The last field is the fill.
    LoadedPluginModel little("RW 0 100 5A");
    uint8_t bytes[4] = {};
    ASSERT_TRUE(little->readBytes(0xFC, 4, bytes));
    EXPECT_EQ(bytes[3], 0x5A);
    ASSERT_TRUE(little->writeWord(0, 0x11223344));
    ASSERT_TRUE(little->readBytes(0, 4, bytes));
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{0x44, 0x33, 0x22, 0x11}));

    LoadedPluginModel big("RWX 0x0, 0x100, CDCDCDCD", false);
    ASSERT_TRUE(big->writeWord(0, 0x11223344));
    ASSERT_TRUE(big->readBytes(0, 4, bytes));
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44}));
    uint16_t half = 0;
    // The halfword at 2 is made of bytes 0x33 and 0x44, high byte first.
    ASSERT_TRUE(big->readShort(2, half));
    EXPECT_EQ(half, 0x3344);
    ASSERT_TRUE(big->readShort(0x10, half));
    EXPECT_EQ(half, 0xCDCD);
}

TEST(SimMemoryPluginTest, ReadsAcrossARegionEndFillTheRest)
{
    LoadedPluginModel memory("RWX 0x1000 0x10 11");
    uint32_t word = 0;
    // 0x100D + 4 passes the region's end at 0x1010 by one byte, which fails a word read. The block
    // read below starts two bytes before the end and succeeds, with 0xCD for the four bytes
    // outside.
    EXPECT_FALSE(memory->readWord(0x100D, word));
    uint8_t bytes[6];
    ASSERT_TRUE(memory->readBytes(0x100E, 6, bytes));
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 6), (std::vector<uint8_t>{0x11, 0x11, 0xCD, 0xCD, 0xCD, 0xCD}));
    EXPECT_FALSE(memory->readBytes(0x2000, 6, bytes));
}

// A region that ends at the top of the address space: accesses that run past it must not wrap
// to address 0 and land beyond the region's host storage.
TEST(SimMemoryPluginTest, RegionAtTheTopOfTheAddressSpaceIsBounded)
{
    // The second region ends at 0x100000000, which is 0 in 32 bits; the first one, at address 0,
    // would catch an access that wrapped round.
    LoadedPluginModel memory("RWX 0x0 0x100;RWX 0xFFFFF000 0x1000");
    EXPECT_TRUE(memory->writeWord(0xFFFFFFFC, 0xA5A5A5A5));
    EXPECT_FALSE(memory->writeWord(0xFFFFFFFE, 1));
    EXPECT_FALSE(memory->writeShort(0xFFFFFFFF, 1));
    const uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(memory->writeBytes(0xFFFFFFFC, 8, data));
    uint32_t word = 0;
    EXPECT_FALSE(memory->readWord(0xFFFFFFFD, word));
    // A still-zero word shows that the refused eight-byte write did not spill its second half to
    // address 0.
    ASSERT_TRUE(memory->readWord(0, word));
    EXPECT_EQ(word, 0u);
    uint8_t bytes[8];
    ASSERT_TRUE(memory->readBytes(0xFFFFFFFC, 8, bytes));
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 8), (std::vector<uint8_t>{0xA5, 0xA5, 0xA5, 0xA5, 0xCD, 0xCD, 0xCD, 0xCD}));
}

// Covers refusals by the model as well as failures before a model exists. In the list of bad
// texts, the last one asks for 0x60000000 bytes in total, above one gigabyte, though each of its
// regions alone is below that.
TEST(SimMemoryPluginTest, RejectedSpecificationsAndLoadFailures)
{
    EXPECT_EQ(loadError(pluginFile, "XYZ"), "unsupported memory simulation parameter");
    EXPECT_EQ(loadError(pluginFile, "RAM;0x20000000"), "unsupported memory simulation parameter");
    // Numbers are read whole, and no region runs past the top of memory or asks for gigabytes.
    for (const char *bad : {"RAM;0x2000zz00;0x1000", "ROM;0;-1", "RAM;0xFFFFF000;0x2000", "RAM;0;0xFFFFFFFF",
                            "RWX 0xFFFFF000 0x2000", "RAM;0;0x30000000;ROM;0x40000000;0x30000000"})
        EXPECT_EQ(loadError(pluginFile, bad), "unsupported memory simulation parameter") << bad;
    EXPECT_EQ(loadError(QString(), "RX 0 0x100"), "Memory Simulation Filename project property not set");
    // rfind with position 0 tests for a prefix; the loader's reason that follows may differ
    // between systems and is left unchecked.
    EXPECT_EQ(loadError("/nonexistent/simmemory.so_x64", "").rfind("Cannot access /nonexistent/simmemory.so_x64: ", 0),
              0u);
    EXPECT_EQ(loadError("libc.so.6", ""), "AllocateSimMemoryInterface not found in dll");
    // An item without parameters adds nothing, and an empty model is accepted.
    LoadedPluginModel empty("RX");
    uint8_t byte;
    EXPECT_FALSE(empty->readByte(0, byte));
}

TEST(SimMemoryPluginTest, HostFileNameChangesOnlyTheFileSuffix)
{
    EXPECT_EQ(SimMemoryPlugin::hostFileName("/opt/q/bin/simmemory.dll"), "/opt/q/bin/simmemory.so_x64");
    // Folder names that end in .dll stay as they are, since the replacement touches just the last
    // four characters.
    EXPECT_EQ(SimMemoryPlugin::hostFileName("/home/a.dll/plugins.dll/simmemory.dll"),
              "/home/a.dll/plugins.dll/simmemory.so_x64");
    EXPECT_EQ(SimMemoryPlugin::hostFileName("/home/a.dll/simmemory.so_x64"), "/home/a.dll/simmemory.so_x64");
}

TEST(SimMemoryPluginTest, SpecificationTextsAndItems)
{
    MemorySegmentList segments;
    // The second argument is the last address, not the size: 0 to 0x7FFFF comes out as 0x80000
    // bytes.
    segments.add(0, 0x7FFFF, 1, false);
    segments.add(0x20000000, 0x2000FFFF, 0, false);
    const QString definitions = SimMemoryPlugin::segmentDefinitions(segments);
    EXPECT_EQ(definitions, "MemorySegments=RX 0x0 0x80000\\;RWX 0x20000000 0x10000");
    EXPECT_EQ(SimMemoryPlugin::splitDefinitions(definitions + ";A=1"),
              (QStringList{"MemorySegments=RX 0x0 0x80000;RWX 0x20000000 0x10000", "A=1"}));
    EXPECT_EQ(SimMemoryPlugin::segmentDefinitions(MemorySegmentList()), "MemorySegments=");

    EXPECT_EQ(SimMemoryPlugin::specificationItems("RAM;0x20000000;;0x1000;"),
              (std::vector<std::string>{"RAM", "0x20000000", "0x1000"}));
    QStringList many;
    // With 300 numbers from 0, keeping the first 256 makes "255" the last item.
    for (int i = 0; i < 300; ++i)
        many << QString::number(i);
    const auto items = SimMemoryPlugin::specificationItems(many.join(';'));
    ASSERT_EQ(items.size(), 256u);
    EXPECT_EQ(items.back(), "255");
}
