/*
 * Runs memkit loader programs on an emulated ARM target and checks the host side that drives them
 * by remote calls. The programs are built once for the suite, each with other defines, and a test
 * picks one by its path. start opens the file, downloads it, sets the flags and starts it; symbol
 * then finds the program's own variables in that file, so that tests can look at its state or
 * change it. Expected errors are compared as text through failure.
 */
#include "FlashLoaderFixture.h"
#include "LoaderFailure.h"

#include "target/flashloader/ARM_MEMKIT_RPC_MemoryInterfaceV1.h"
#include "target/flashloader/ARM_MEMKIT_RPC_MemoryInterfaceV2.h"

namespace {

constexpr uint32_t Flash = UnicornARMTarget::FlashStart;
constexpr uint32_t Ram = UnicornARMTarget::RamStart;
constexpr uint32_t PageCache = 0x80000000u, BySector = 0x40000000u;

} // namespace

class MemkitTest : public FlashLoaderFixture
{
public:
    static void SetUpTestSuite()
    {
        FlashLoaderFixture::SetUpTestSuite();
        // The paths are static and outlive a test, so a second set-up of the suite, as in a
        // repeated run, does not build again.
        if (!v1.isEmpty())
            return;
        v1 = files->buildMemkit("v1");
        v2 = files->buildMemkit("v2", "-DV2");
        // The defines rename both functions while compiling, so the linked program has no
        // memkit_lock or memkit_unlock symbol.
        bare = files->buildMemkit("bare", "-Dmemkit_lock=lock_gone -Dmemkit_unlock=unlock_gone -DNO_UNLOCK_ALL");
        small = files->buildMemkit("small", "-DBUFSIZE=7");
        eight = files->buildMemkit("eight", "-DBUFSIZE=12");
        QString sixteen = "-DGEOMETRY=";
        for (int i = 0; i < 16; ++i)
            sixteen += QString(i ? ",{1,16}" : "{1,16}");
        endless = files->buildMemkit("endless", "-DV2 " + sixteen);
    }

protected:
    void SetUp() override
    {
        FlashLoaderFixture::SetUp();
        // An empty path counts as a failed build; the fatal assertion here keeps the test body
        // from running.
        ASSERT_FALSE(v1.isEmpty() || v2.isEmpty() || bare.isEmpty() || small.isEmpty() || eight.isEmpty() ||
                     endless.isEmpty())
            << files->error;
    }
    // The loader program downloaded, its flags set and the loader started.
    std::unique_ptr<ARM_MEMKIT_RPC_MemoryInterface> start(const QString &path, uint32_t flags = 0)
    {
        // The file stays open in the member because symbol searches it, so symbol answers for the
        // program started last.
        file = open(path, 0);
        std::unique_ptr<ARM_MEMKIT_RPC_MemoryInterface> loader(
            ARM_MEMKIT_RPC_MemoryInterface::create(*file, &target, 1000, 5000));
        FlashLoaderImage::download(*file, target);
        // The flags are set after the download, which could overwrite them, and before the start,
        // so that the program finds them from its first instruction.
        target.pokeUint32(symbol("memkit_flags"), flags);
        loader->startLoader(uint32_t(file->e_entry), false, 0, false, 0);
        return loader;
    }
    // The name must exist in the open file, as the result is used directly.
    uint32_t symbol(const char *name) { return uint32_t(file->findSymbol(name)->address()); }

    static QString v1, v2, bare, small, eight, endless;
    std::unique_ptr<ElfFile> file;
};

QString MemkitTest::v1, MemkitTest::v2, MemkitTest::bare, MemkitTest::small, MemkitTest::eight, MemkitTest::endless;

TEST_F(MemkitTest, TheFileChoosesTheFormAndTheLoaderAnnouncesItsBuffer)
{
    auto first = start(v1);
    EXPECT_TRUE(dynamic_cast<ARM_MEMKIT_RPC_MemoryInterfaceV1 *>(first.get()));
    EXPECT_EQ(first->communicationBuffer(), symbol("buffer"));
    EXPECT_EQ(first->communicationBufferSize(), 256u);
    EXPECT_TRUE(first->driverRecords().empty());
    first->stopLoader();
    EXPECT_FALSE(first->isRunning());

    // A driver list makes it V2 although the V1 functions are linked too.
    auto second = start(v2);
    ASSERT_TRUE(dynamic_cast<ARM_MEMKIT_RPC_MemoryInterfaceV2 *>(second.get()));
    ASSERT_EQ(second->driverRecords().size(), 1u);
    const MemkitDriverRecord &driver = *second->driverRecords()[0];
    EXPECT_EQ(driver.start, Flash);
    EXPECT_EQ(driver.size, UnicornARMTarget::FlashSize);
    EXPECT_EQ(driver.geometryEntries[1][0], 2u);
    EXPECT_EQ(driver.geometryEntries[1][1], 0x4000u);
    EXPECT_NE(driver.read, 0u);
    EXPECT_EQ(driver.inrange, 0u);
    // The geometry's second entry is two sectors of 0x4000 bytes, so 0x7FFF is the last byte with
    // 4 KiB sectors and 0x8000 the first with 16 KiB ones.
    EXPECT_EQ(second->sectorSize(Flash + 0x7FFF, 1), 0x1000u);
    EXPECT_EQ(second->sectorSize(Flash + 0x8000, 1), 0x4000u);
    EXPECT_EQ(second->sectorSize(Ram, 1), 0u);
    uint32_t sectorStart = 1, sectorSize = 1;
    // 0x9123 lies 0x1123 bytes into the sector that runs from 0x8000 to 0xBFFF.
    second->sectorAt(Flash + 0x9123, 1, sectorStart, sectorSize);
    EXPECT_EQ(sectorStart, Flash + 0x8000);
    EXPECT_EQ(sectorSize, 0x4000u);
}

TEST_F(MemkitTest, StartFailuresSayWhatTheLoaderReported)
{
    EXPECT_EQ(failure([&] { start(small); }), "Loader communication buffer too small");
    // Twelve bytes are enough to start, but not with the page cache flag set.
    EXPECT_EQ(start(eight)->communicationBufferSize(), 12u);
    EXPECT_EQ(failure([&] { start(eight, PageCache); }),
              "Loader communication buffer of 12 bytes cannot serve as a page cache");
    EXPECT_EQ(failure([&] { start(v1, 1); }), "Loader error: no flash found");
    EXPECT_EQ(failure([&] { start(endless); }), "invalid memkit driver geometry data");
    const QString flmPath = flm;
    auto notMemkit = open(flmPath, 0);
    EXPECT_EQ(failure([&] { ARM_MEMKIT_RPC_MemoryInterface::create(*notMemkit, &target, 1000, 1000); }),
              "Loader does not have a memkit_rpc_loader_start or memkit_dcc_rpc_loader_start function");
}

TEST_F(MemkitTest, DownloadsVerifiesAndErasesThroughRemoteCalls)
{
    for (const QString &path : {v1, v2})
        for (uint32_t flags : {0u, PageCache, BySector, PageCache | BySector}) {
            SCOPED_TRACE(path.toStdString() + " flags " + std::to_string(flags));
            // A new target for each combination keeps bytes programmed by an earlier one from
            // satisfying the checks. start cannot be used because it works on the fixture's
            // target.
            UnicornARMTarget fresh;
            file = open(path, 0);
            std::unique_ptr<ARM_MEMKIT_RPC_MemoryInterface> loader(
                ARM_MEMKIT_RPC_MemoryInterface::create(*file, &fresh, 1000, 5000));
            FlashLoaderImage::download(*file, fresh);
            fresh.pokeUint32(symbol("memkit_flags"), flags);
            loader->startLoader(uint32_t(file->e_entry), false, 0, false, 0);
            fresh.loader = loader.get();
            // The first range ends at 0x1013 and so crosses the sector boundary at 0x1000; the
            // second runs from 0x7E01 to 0x9034, over the change of sector size at 0x8000.
            for (auto [offset, size] : {std::pair<uint32_t, uint32_t>{0x0FF3, 0x21}, {0x7E01, 0x1234}}) {
                const std::vector<unsigned char> image = pattern(size, offset + flags);
                MemoryLoadFile load({{"s", Flash + offset, size, image}});
                fresh.eraseFile(&load, "image", false, false);
                fresh.downloadFile(&load, "image", false, false);
                EXPECT_TRUE(fresh.verifyFile(&load, "image", false, false));
                const std::vector<unsigned char> flash = fresh.flash();
                EXPECT_TRUE(std::equal(image.begin(), image.end(), flash.begin() + offset));
                std::vector<unsigned char> changed = image;
                changed[0] ^= 0x80;
                EXPECT_FALSE(loader->verify(Flash + offset, size, changed.data()));
            }
            loader->stopLoader();
            // Stopping a loader that is already stopped must not throw.
            loader->stopLoader();
        }
}

// A page of the cache holds what was written to it and the erased value elsewhere.
TEST_F(MemkitTest, APageCachePageNeverCarriesBytesOfThePageBefore)
{
    auto loader = start(v1, PageCache);
    const std::vector<unsigned char> first = pattern(256, 1), second = {0x11, 0x22, 0x33, 0x44};
    loader->writeBytes(Flash + 0x100, 256, first.data());
    loader->writeBytes(Flash + 0x310, 4, second.data());
    // Stopping writes out the page still held, so the flash is read only after it.
    loader->stopLoader();
    const std::vector<unsigned char> flash = target.flash();
    EXPECT_TRUE(std::equal(first.begin(), first.end(), flash.begin() + 0x100));
    EXPECT_TRUE(std::equal(second.begin(), second.end(), flash.begin() + 0x310));
    EXPECT_TRUE(std::all_of(flash.begin() + 0x300, flash.begin() + 0x310, [](unsigned char b) { return b == 0xFF; }));
    EXPECT_TRUE(std::all_of(flash.begin() + 0x314, flash.begin() + 0x400, [](unsigned char b) { return b == 0xFF; }));
    // One write for page 0x100 and one for page 0x300, although the second page got only four
    // bytes.
    EXPECT_EQ(target.peekUint32(symbol("writes")), 2u);
}

TEST_F(MemkitTest, RamWithoutADriverIsWrittenDirectlyOnlyWhenItIsReadWrite)
{
    auto loader = start(v1);
    const std::vector<unsigned char> data = pattern(40, 3);
    target.segments.add(Ram, Ram + 0xFFFF, MemorySegment::ReadWrite, false);
    loader->writeBytes(Ram + 0x8000, 40, data.data());
    std::vector<unsigned char> back(40);
    target.readBytes(Ram + 0x8000, 40, back.data());
    EXPECT_EQ(back, data);
    // The ReadWrite entry has to go first, or the range would still be listed as writable.
    target.segments.clear();
    target.segments.add(Ram, Ram + 0xFFFF, MemorySegment::ReadOnly, false);
    EXPECT_EQ(failure([&] { loader->writeBytes(Ram + 0x8000, 40, data.data()); }),
              "Memory write operation failed: no driver installed for memory range");
}

TEST_F(MemkitTest, LockedRangesAreUnlockedWhereTheLoaderCan)
{
    auto loader = start(v1);
    uint64_t erased = 0;
    uint32_t length = 0;
    loader->lock(Flash + 0x2000, 1);
    // The erase unlocks the sector by itself and reports the whole 4 KiB sector for a request of
    // 16 bytes.
    loader->erase(Flash + 0x2000, 0x10, &erased, &length);
    EXPECT_EQ(erased, Flash + 0x2000);
    EXPECT_EQ(length, 0x1000u);
    EXPECT_EQ(target.peekUint32(symbol("locked")), 0u);

    auto without = start(bare);
    EXPECT_EQ(failure([&] { without->lock(Flash, 1); }),
              "The function \"memkit_lock\" has not been linked into the loader executable");
    // This program has no memkit_lock, so the lock is set in its variable: bit 2 stands for the
    // sector at 0x2000, as 0x2000 / 0x1000 is 2.
    target.pokeUint32(symbol("locked"), 1u << 2);
    EXPECT_EQ(failure([&] { without->erase(Flash + 0x2000, 0x10, &erased, &length); }),
              "Memory erase operation failed: memory is locked");
    EXPECT_EQ(failure([&] { without->eraseAll(); }), "Memory erase all operation failed: memory is locked");
}

TEST_F(MemkitTest, SectorModeErasesWholeSectorsOfTheDriver)
{
    auto loader = start(v2, BySector);
    uint64_t erased = 0;
    uint32_t length = 0;
    loader->erase(Flash + 0x3800, 1, &erased, &length);
    EXPECT_EQ(erased, Flash + 0x3000);
    EXPECT_EQ(length, 0x1000u);
    // Two bytes touch the last 4 KiB sector and the first 16 KiB one: 0x1000 + 0x4000 = 0x5000.
    loader->erase(Flash + 0x7FFF, 2, &erased, &length);
    EXPECT_EQ(erased, Flash + 0x7000);
    EXPECT_EQ(length, 0x5000u);
    // No driver covers RAM, so the erase reports length 0 instead of throwing.
    loader->erase(Ram, 16, &erased, &length);
    EXPECT_EQ(length, 0u);
    loader->eraseAll();

    // A V1 loader in sector mode has no drivers, so nothing is erased.
    auto v1Loader = start(v1, BySector);
    v1Loader->erase(Flash, 16, &erased, &length);
    EXPECT_EQ(length, 0u);
}
