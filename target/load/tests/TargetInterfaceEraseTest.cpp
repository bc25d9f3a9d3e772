#include "target/core/tests/TargetTestDoubles.h"

#include "target/core/CorvelCancelException.h"

#include "base/core/HException.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

class EraseTest : public ::testing::Test
{
protected:
    RecordingHelper helper;
    RecordingMemory memory;
    StubTarget target{&helper, &memory};
};

std::vector<std::pair<uint64_t, uint64_t>> ranges(const MemorySegmentList &list)
{
    std::vector<std::pair<uint64_t, uint64_t>> found;
    for (const auto &segment : list)
        found.emplace_back(segment->start(), segment->end());
    return found;
}

} // namespace

TEST_F(EraseTest, EraseAllErasesFlashOnceAndMarksEverythingErasedForTheLoad)
{
    target.beginLoad(nullptr);
    target.eraseAll();
    EXPECT_EQ(memory.calls, (Calls{"eraseAll"}));
    EXPECT_EQ(helper.log, (std::vector<QString>{"group: Erasing all memory", "progress: 0/10 Erasing entire Flash memory",
                                                "progress: 10/-1", "end: Erase successful"}));
    EXPECT_EQ(ranges(target.erasedRangeList()), (std::vector<std::pair<uint64_t, uint64_t>>{{0, 0xFFFFFFFF}}));

    // A differential download in the same load programs every section in full.
    memory.calls.clear();
    memory.differential = helper.differential = true;
    MemoryLoadFile file({{".text", 0x1000, 8, {1, 2, 3, 4, 5, 6, 7, 8}}});
    target.downloadFile(&file, "app.elf", false, true);
    target.endLoad();
    EXPECT_EQ(memory.calls, (Calls{"write-last 4096 8"}));
}

TEST_F(EraseTest, EraseAllPassesOverMemoriesThatNeedNoErasing)
{
    RecordingMemory ram(0, 4, false);
    StubTarget plain(&helper, &ram);
    plain.eraseAll();
    EXPECT_TRUE(ram.calls.empty());
    EXPECT_EQ(helper.log, (std::vector<QString>{"group: Erasing all memory", "end: Erase successful"}));

    RecordingMemory eeprom;
    plain.eeprom = &eeprom;
    helper.log.clear();
    plain.eraseAll();
    EXPECT_EQ(eeprom.calls, (Calls{"eraseAll"}));
    EXPECT_EQ(helper.log[1], "progress: 0/10 Erasing entire EEPROM memory");
}

TEST_F(EraseTest, LockTextsOfTheWholeAndKindFlowsDiffer)
{
    target.lockAllOfKind(&memory, "Flash");
    EXPECT_EQ(helper.log.front(), "group: Locking all memory");
    EXPECT_EQ(helper.log[1], "progress: 0/10 Locking entire Flash memory");
    EXPECT_EQ(helper.log.back(), "end: Lock succesful");
    helper.log.clear();
    target.lockAll();
    EXPECT_EQ(helper.log.front(), "group: Locking All Memory");
    EXPECT_EQ(helper.log[1], "progress: 0/10 Locking entire FLASH memory");
    EXPECT_EQ(helper.log.back(), "end: Lock successful");
}

TEST_F(EraseTest, RangeEraseChunksByTheLimitAndSkipsWhatAnEarlierChunkErased)
{
    memory.eraseLimit = 10240;
    MemorySegmentList erased;
    target.eraseRange(&memory, erased, 0x10000, 25000);
    EXPECT_EQ(memory.calls, (Calls{"beginErase", "erase 65536 10240", "erase 75776 10240", "erase 86016 4520",
                                   "endErase"}));
    EXPECT_EQ(ranges(erased), (std::vector<std::pair<uint64_t, uint64_t>>{{0x10000, 0x10000 + 25000 - 1}}));
    EXPECT_EQ(helper.log[1], "message: Erasing 25000 bytes of addresses 00010000 - 000161a7");

    RecordingMemory sectors;
    sectors.eraseLimit = 10240;
    sectors.sectorSize = 0x10000;
    MemorySegmentList sectorErased;
    target.eraseRange(&sectors, sectorErased, 0x10000, 25000);
    EXPECT_EQ(sectors.calls, (Calls{"beginErase", "erase 65536 10240", "endErase"}));
}

TEST_F(EraseTest, AFailingEraseClosesTheEraseBracketAndTheGroup)
{
    class FailingMemory : public RecordingMemory
    {
    public:
        void erase(uint64_t, uint32_t, uint64_t *, uint32_t *) override { throw HException("memory erase failed"); }
    } failing;
    MemorySegmentList erased;
    EXPECT_THROW(target.eraseRange(&failing, erased, 0, 16), HException);
    EXPECT_EQ(failing.calls, (Calls{"beginErase", "endErase"}));
    EXPECT_EQ(helper.log[helper.log.size() - 2], "logError: Erase failed");
    EXPECT_EQ(helper.log.back(), "end: Erase failed");
}

TEST_F(EraseTest, SectionEraseRecordsWithoutErasingWhereNoEraseIsRequired)
{
    memory.mustErase = false;
    MemoryLoadFile file({{".text", 0x1000, 0x100, {}}, {".data", 0x3000, 0x10, {}}});
    target.eraseSections(&memory, target.erasedRangeList(), file.sections(), 0x110, false, false, true);
    EXPECT_EQ(memory.calls, (Calls{"beginErase", "endErase"}));
    EXPECT_EQ(ranges(target.erasedRangeList()),
              (std::vector<std::pair<uint64_t, uint64_t>>{{0x1000, 0x10FF}, {0x3000, 0x300F}}));
}

TEST_F(EraseTest, DifferentialEraseLeavesMatchingBlocksAlone)
{
    memory.differential = helper.differential = true;
    memory.verifyLimit = 0x100;
    std::vector<unsigned char> bytes(0x200, 0x11);
    for (int i = 0; i < 0x100; ++i)
        memory.bytes[0x1000 + i] = 0x11;
    MemoryLoadFile file({{".text", 0x1000, 0x200, bytes}});
    target.beginLoad(nullptr);
    target.eraseFile(&file, "app.elf", false, true);
    EXPECT_EQ(memory.calls, (Calls{"beginErase", "verify 4096 256", "verify 4352 256", "erase 4352 256", "endErase"}));
    memory.calls.clear();
    target.downloadFile(&file, "app.elf", false, true);
    target.endLoad();
    EXPECT_EQ(memory.calls, (Calls{"write-last 4352 256"}));
}

TEST_F(EraseTest, CancelDuringLockSectionsComesAfterTheChunkUnderWay)
{
    memory.lockLimit = 4;
    helper.cancelAfterPolls = 0;
    MemoryLoadFile file({{".text", 0, 16, {}}});
    EXPECT_THROW(target.lockSections(&memory, file.sections(), 16), CorvelCancelException);
    EXPECT_EQ(memory.calls, (Calls{"lock 0 4"}));
}
