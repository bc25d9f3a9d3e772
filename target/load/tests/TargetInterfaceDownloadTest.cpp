#include "target/core/tests/TargetTestDoubles.h"

#include "base/core/HException.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Section = MemoryLoadFile::Section;
using Calls = std::vector<std::string>;

std::vector<unsigned char> pattern(uint32_t size, unsigned char seed = 1)
{
    std::vector<unsigned char> bytes(size);
    for (uint32_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(seed + i * 7);
    return bytes;
}

bool logHas(const RecordingHelper &helper, const QString &line)
{
    return std::find(helper.log.begin(), helper.log.end(), line) != helper.log.end();
}

class DownloadTest : public ::testing::Test
{
protected:
    RecordingHelper helper;
    RecordingMemory memory;
    StubTarget target{&helper, &memory};
};

} // namespace

TEST_F(DownloadTest, ChunksFollowTheInterfaceLimitsAndOnlyTheFinalChunkIsLast)
{
    memory.writeLimit = 1024;
    memory.fillLimit = 1024;
    MemoryLoadFile file({{".text", 0x1000, 2500, pattern(2500)}, {".bss", 0x8000, 3000, {}}});
    target.setDeviceTypeProperty("Board");
    target.downloadFile(&file, "/tmp/app/app.elf", false, false);
    EXPECT_EQ(memory.calls, (Calls{"write 4096 1024", "write 5120 1024", "write 6144 452", "fill 32768 1024",
                                   "fill 33792 1024", "fill 34816 952"}));
    EXPECT_EQ(helper.log.front(), "group: Downloading 'app.elf' to Board");
    EXPECT_EQ(helper.log[1], "progress: 0/5500 Programming");
    EXPECT_TRUE(logHas(helper, "message: Programming 2500 bytes of .text addresses 00001000 - 000019c3"));
    EXPECT_EQ(helper.log.back(), "end: Download successful");
    EXPECT_EQ(memory.bytes[0x1000 + 2499], pattern(2500)[2499]);

    memory.calls.clear();
    MemoryLoadFile single({{"", 0x1000, 2500, pattern(2500)}});
    target.downloadFile(&single, "one.hex", false, false);
    EXPECT_EQ(memory.calls.back(), "write-last 6144 452");
    EXPECT_TRUE(logHas(helper, "message: Programming 2500 bytes of addresses 00001000 - 000019c3"));
}

TEST_F(DownloadTest, NoLoadSectionsAndEmptySectionsAreLoggedWithoutWrites)
{
    MemoryLoadFile file({{"", 0x100, 0, {}}, {"", 0x200, 0, {}}});
    target.downloadFile(&file, "empty.bin", false, false);
    EXPECT_TRUE(memory.calls.empty());
    EXPECT_FALSE(logHas(helper, "progress: 0/0 Programming"));
    EXPECT_EQ(std::count_if(helper.log.begin(), helper.log.end(), [](const QString &l) { return l.startsWith("message: Programming"); }), 2);
}

TEST_F(DownloadTest, DifferentialDownloadWritesOnlyTheErasedPartsAndEndsTheBarAtTotal)
{
    memory.differential = true;
    helper.differential = true;
    MemoryLoadFile file({{".text", 0x1000, 0x400, pattern(0x400)}});
    target.beginLoad(nullptr);
    target.erasedRangeList().addReadWrite(0x1100, 0x11FF, true);
    target.downloadFile(&file, "app.elf", false, true);
    target.endLoad();
    EXPECT_EQ(memory.calls, (Calls{"write-last 4352 256"}));
    EXPECT_EQ(helper.log[helper.log.size() - 2], "progress: 1024/-1");

    // Alone, a download begins its own load and finds nothing erased: nothing is written.
    memory.calls.clear();
    target.downloadFile(&file, "app.elf", false, true);
    EXPECT_TRUE(memory.calls.empty());
}

TEST_F(DownloadTest, AFailedWriteEndsTheDownloadWithAnErrorAndTheLoadIsClosed)
{
    memory.writeLimit = 1024;
    memory.failingWrite = 0x1400;
    MemoryLoadFile file({{".text", 0x1000, 2500, pattern(2500)}});
    try {
        target.downloadFile(&file, "app.elf", false, false);
        FAIL();
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "memory write failed");
    }
    EXPECT_EQ(helper.log[helper.log.size() - 2], "logError: Download failed");
    EXPECT_EQ(helper.log.back(), "end: Download failed");
    EXPECT_FALSE(target.isLoading());
    EXPECT_EQ(target.finished, 1);
}

TEST_F(DownloadTest, CancelBecomesAnErrorWithTheCancelText)
{
    memory.writeLimit = 1024;
    helper.cancelAfterPolls = 1;
    MemoryLoadFile file({{".text", 0x1000, 2500, pattern(2500)}});
    try {
        target.downloadFile(&file, "app.elf", false, false);
        FAIL();
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "Download cancelled");
    }
    EXPECT_EQ(memory.calls, (Calls{"write 4096 1024"}));
    EXPECT_EQ(helper.log[helper.log.size() - 2], "logError: Download cancelled");
    EXPECT_EQ(helper.log.back(), "end: Download cancelled");
    EXPECT_FALSE(target.isLoading());
}

TEST_F(DownloadTest, VerifyStopsAtTheFirstMismatchAndReportsIt)
{
    memory.verifyLimit = 1024;
    const std::vector<unsigned char> bytes = pattern(2048);
    for (uint32_t i = 0; i < 2048; ++i)
        memory.bytes[0x1000 + i] = bytes[i];
    memory.bytes[0x1000 + 1500] ^= 0xFF;
    MemoryLoadFile file({{".text", 0x1000, 2048, bytes}, {".data", 0x9000, 16, pattern(16)}});
    EXPECT_FALSE(target.verifyFile(&file, "app.elf", false, false));
    EXPECT_EQ(memory.calls, (Calls{"verify 4096 1024", "verify 5120 1024"}));
    // The progress stops where the mismatch was: nothing says the verify completed.
    const auto logged = [&](const char *line) {
        return std::find(helper.log.begin(), helper.log.end(), QString(line)) != helper.log.end();
    };
    EXPECT_FALSE(logged("progress: 2064/-1"));
    EXPECT_TRUE(logged("progress: 1024/-1"));
    EXPECT_EQ(helper.log[helper.log.size() - 2], "logError: Verify failed");
    EXPECT_EQ(helper.log.back(), "end: Verify failed");
    EXPECT_FALSE(target.isLoading());

    memory.bytes[0x1000 + 1500] ^= 0xFF;
    MemoryLoadFile good({{".text", 0x1000, 2048, bytes}});
    EXPECT_TRUE(target.verifyFile(&good, "app.elf", false, false));
    EXPECT_EQ(helper.log.back(), "end: Verify successful");
}

TEST_F(DownloadTest, ASectionWithoutDataVerifiesAgainstTheZerosProgrammingWrote)
{
    MemoryLoadFile file({{".bss", 0x2000, 100, {}}});
    target.downloadFile(&file, "app.elf", false, false);
    EXPECT_TRUE(target.verifyFile(&file, "app.elf", false, false));
    memory.bytes[0x2000 + 50] = 1;
    EXPECT_FALSE(target.verifyFile(&file, "app.elf", false, false));
}

TEST_F(DownloadTest, AnUnreadableFileOrAMissingMemoryIsAFailureNeverASuccess)
{
    MemoryLoadFile unreadable({{".text", 0, 4, pattern(4)}}, false);
    for (bool verify : {false, true}) {
        try {
            if (verify)
                target.verifyFile(&unreadable, "/x/broken.hex", false, false);
            else
                target.downloadFile(&unreadable, "/x/broken.hex", false, false);
            FAIL();
        } catch (const HException &e) {
            EXPECT_EQ(e.message, "Cannot read load file '/x/broken.hex'");
        }
    }
    EXPECT_TRUE(helper.log.empty());

    StubTarget bare(&helper);
    MemoryLoadFile file({{".text", 0, 4, pattern(4)}});
    EXPECT_THROW(bare.verifyFile(&file, "app.elf", false, false), HException);
    EXPECT_EQ(helper.log.back(), "end: Verify failed");
    bare.downloadFile(&file, "app.elf", false, false);
    EXPECT_EQ(helper.log.back(), "end: Download successful");
}

TEST_F(DownloadTest, AnEmptyDeviceTypeLeavesTheGroupTextEndingInTo)
{
    MemoryLoadFile file({{".text", 0, 4, pattern(4)}});
    target.downloadFile(&file, "app.elf", false, false);
    EXPECT_EQ(helper.log.front(), "group: Downloading 'app.elf' to ");
}

TEST_F(DownloadTest, UploadReadsTheFilesRangesBackInsideItsOwnGroup)
{
    for (int i = 0; i < 4; ++i)
        memory.bytes[0x100 + i] = uint8_t(0xA0 + i);
    MemoryLoadFile ranges({{"", 0x100, 4, {}}});
    LoadFileSections uploaded;
    target.upload(&ranges, "/x/ranges.hex", uploaded);
    EXPECT_EQ(helper.log.front(), "group: Uploading ranges.hex from ");
    EXPECT_EQ(helper.log[helper.log.size() - 2], "log: Upload complete");
    EXPECT_EQ(helper.log.back(), "end: Upload successful");
    ASSERT_EQ(uploaded.count(), 1);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(uploaded.at(0)->data(false)), 4),
              QByteArray("\xA0\xA1\xA2\xA3"));
    EXPECT_FALSE(target.isLoading());

    // A failed read closes the group as failed and passes the error on.
    memory.failingRead = 0x100;
    helper.log.clear();
    LoadFileSections failed;
    EXPECT_THROW(target.upload(&ranges, "ranges.hex", failed), HException);
    EXPECT_EQ(helper.log[helper.log.size() - 2], "logError: Upload failed");
    EXPECT_EQ(helper.log.back(), "end: Upload failed");
    EXPECT_FALSE(target.isLoading());

    // A file that cannot be read is not uploaded, and the log stays empty.
    helper.log.clear();
    MemoryLoadFile unreadable({{".text", 0x100, 4, {}}}, false);
    target.upload(&unreadable, "broken.hex", failed);
    EXPECT_TRUE(helper.log.empty());
    EXPECT_TRUE(failed.empty());
}

namespace {
// Reads no more than 1024 bytes at a time.
class BlockReadMemory : public RecordingMemory
{
public:
    uint32_t maxReadSize() override { return 1024; }
};

// Excludes the section ".noload" from loading, as a project's no-load list does.
class NoLoadTarget : public StubTarget
{
public:
    using StubTarget::StubTarget;
    bool isNoLoadSection(const char *name, uint64_t, uint32_t) override { return std::string(name) == ".noload"; }
};
} // namespace

TEST(UploadSectionsTest, SectionsAreReadBackInBlocksOfTheReadLimit)
{
    RecordingHelper helper;
    BlockReadMemory memory;
    memory.recordRaw = true;
    StubTarget target(&helper, &memory);
    for (uint32_t i = 0; i < 2500; ++i)
        memory.bytes[0x1000 + i] = pattern(2500)[i];
    MemoryLoadFile file({{".text", 0x1000, 2500, pattern(2500)}});
    LoadFileSections uploaded;
    target.uploadSections(&memory, file.sections(), 2500, uploaded);
    EXPECT_EQ(memory.calls, (Calls{"peek 4096 1024", "peek 5120 1024", "peek 6144 452"}));
    EXPECT_EQ(helper.log.front(), "progress: 0/2500 Uploading");
    EXPECT_TRUE(logHas(helper, "message: uploading section .text: size 0x9c4, addr 0x1000"));
    EXPECT_TRUE(logHas(helper, "progress: 2500/-1"));
    ASSERT_EQ(uploaded.count(), 1);
    EXPECT_TRUE(std::equal(uploaded.at(0)->data(false), uploaded.at(0)->data(false) + 2500, pattern(2500).begin()));

    // A failed read is reported, and the half-filled section is not handed back.
    memory.failingRead = 0x1800;
    LoadFileSections failed;
    EXPECT_THROW(target.uploadSections(&memory, file.sections(), 2500, failed), HException);
    EXPECT_TRUE(failed.empty());
    // Without a memory interface nothing is read.
    target.uploadSections(nullptr, file.sections(), 2500, failed);
    EXPECT_TRUE(failed.empty());
}

TEST(UploadSectionsTest, ANoLoadSectionIsNeitherLoggedNorReadNorHandedBack)
{
    RecordingHelper helper;
    RecordingMemory memory;
    memory.recordRaw = true;
    NoLoadTarget target(&helper, &memory);
    MemoryLoadFile file({{".noload", 0x2000, 8, pattern(8)}, {".data", 0x3000, 4, pattern(4)}});
    LoadFileSections uploaded;
    target.uploadSections(&memory, file.sections(), 12, uploaded);
    ASSERT_EQ(uploaded.count(), 1);
    EXPECT_STREQ(uploaded.at(0)->name(), ".data");
    EXPECT_EQ(memory.calls, (Calls{"peek 12288 4"}));
    for (const QString &line : helper.log)
        EXPECT_FALSE(line.contains(".noload")) << line.toStdString();
}
