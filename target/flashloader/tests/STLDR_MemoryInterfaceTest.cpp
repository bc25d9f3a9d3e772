/*
 * Runs a real external loader in the emulated target and compares what STLDR_MemoryInterface
 * reports with the code that was executed. Tests load the file, construct the interface, download
 * the image to RAM and start the loader. They then look at the target's recorded entry addresses,
 * its flash contents and the helper's log. Failures are provoked through the TestControl word in
 * target RAM or by patching a copy of the loader file.
 */
#include "FlashLoaderFixture.h"

#include "LoaderFailure.h"
#include "target/flashloader/STLDR_MemoryInterface.h"

#include "base/link/Endian.h"

#include <QFile>
#include <QRegularExpression>

#include <functional>

namespace {

constexpr uint32_t Flash = UnicornARMTarget::FlashStart;

} // namespace

class STLDRTest : public FlashLoaderFixture
{
protected:
    // The loader keeps using the ElfFile behind the raw pointer, so the file stays in the fixture
    // and outlives the returned object. The image has to be in RAM before startLoader, which calls
    // its Init. The stack starts at the top of the 16 KiB loader area.
    std::unique_ptr<STLDR_MemoryInterface> start(bool massErase = false)
    {
        file = open(stldr, 0);
        auto loader = std::make_unique<STLDR_MemoryInterface>(file.get(), &target, 500, massErase, 2000, 1024);
        FlashLoaderImage::download(*file, target);
        loader->startLoader(uint32_t(file->e_entry), false, 0, false, UnicornARMTarget::RamStart + LoaderRamSize);
        return loader;
    }
    int calls(const char *name)
    {
        // Calls are recorded with the Thumb bit set, so the symbol's address gets it as well
        // before the comparison.
        const uint32_t entry = uint32_t(file->findSymbol(name)->address()) | 1;
        return int(std::count(target.entries.begin(), target.entries.end(), entry));
    }

    std::unique_ptr<ElfFile> file;
};

TEST_F(STLDRTest, ReadsTheLoaderAsTheBinutilsDo)
{
    auto loader = start();
    // Free memory lies above the highest loadable segment readelf lists, the record's left out.
    const QString segments = FlashAlgorithmFiles::run("arm-none-eabi-readelf", {"-lW", stldr});
    // Captures the physical address and the memory size. The file size between them would leave
    // out zero-initialised data, which occupies RAM too.
    QRegularExpression row(R"(LOAD\s+\S+\s+\S+\s+0x([0-9a-f]+)\s+\S+\s+0x([0-9a-f]+))");
    uint64_t end = 0, lowest = ~0ull;
    for (auto it = row.globalMatch(segments); it.hasNext();) {
        auto m = it.next();
        const uint64_t address = m.captured(1).toULongLong(nullptr, 16);
        if (address == 0x30000000)
            continue;
        end = std::max<uint64_t>(end, address + m.captured(2).toULongLong(nullptr, 16));
        lowest = std::min<uint64_t>(lowest, address);
    }
    // Free memory starts at the next word boundary, so an end of 0x20000401 would give 0x20000404.
    // The return address is the word just below the image.
    EXPECT_EQ(loader->freeMemoryStart, (end + 3) & ~3ull);
    EXPECT_EQ(loader->returnAddress, lowest - 4);
    EXPECT_EQ(std::count_if(file->programs.begin(), file->programs.end(),
                            [](const auto &p) { return p->p_type == PT_LOAD; }),
              1);
    EXPECT_EQ(loader->deviceStartAddress(), Flash);
    EXPECT_EQ(loader->sectorGroups(), (std::vector<std::pair<uint32_t, uint32_t>>{{8, 0x1000}, {2, 0x4000}}));
    EXPECT_EQ(loader->pageBufferSize(), 4096u);
    EXPECT_EQ(loader->stackPointer, UnicornARMTarget::RamStart + LoaderRamSize);
    EXPECT_EQ(calls("Init"), 1);
}

TEST_F(STLDRTest, SizesThePageBufferFromTheFreeRam)
{
    file = open(stldr, 0);
    STLDR_MemoryInterface loader(file.get(), &target, 500, false, 2000, 1024);
    FlashLoaderImage::download(*file, target);
    const uint32_t free = loader.freeMemoryStart;
    // With 1024 bytes of stack taken from the top, 300 bytes remain. The buffer becomes 256 bytes
    // and ends where the stack area begins, so it starts at free + 44. With 255 bytes left no
    // buffer fits, and with 1023 bytes in total not even the stack does.
    loader.startLoader(0, false, 0, false, free + 1024 + 300);
    EXPECT_EQ(loader.pageBufferSize(), 256u);
    EXPECT_EQ(loader.pageBufferRamAddress(), free + 300 - 256);
    EXPECT_EQ(failure([&] { loader.startLoader(0, false, 0, false, free + 1024 + 255); }),
              "startServer failed insufficient free memory for page buffer");
    EXPECT_EQ(failure([&] { loader.startLoader(0, false, 0, false, free + 1023); }),
              "startServer failed insufficient free memory for stack");
    EXPECT_EQ(failure([&] { loader.startLoader(0, false, 0, false, 0); }), "startServer failed stackPointer not set");
}

TEST_F(STLDRTest, DownloadsVerifiesAndErasesThroughTheLoader)
{
    auto loader = start();
    target.loader = loader.get();
    // The spans cover two bytes across a sector border, an unaligned run over several sectors, and
    // a run from the last 4 KiB sector through both 16 KiB sectors to the exact end of flash,
    // 0x7F00 + 0x8100 = 0x10000.
    for (auto [offset, size] : {std::pair<uint32_t, uint32_t>{0x0FFF, 2}, {0x1234, 0x1000}, {0x7F00, 0x8100}}) {
        SCOPED_TRACE(offset);
        const std::vector<unsigned char> image = pattern(size, offset);
        MemoryLoadFile load({{"s", Flash + offset, size, image}});
        target.eraseFile(&load, "image", false, false);
        target.downloadFile(&load, "image", false, false);
        EXPECT_TRUE(target.verifyFile(&load, "image", false, false));
        const std::vector<unsigned char> flash = target.flash();
        EXPECT_TRUE(std::equal(image.begin(), image.end(), flash.begin() + offset));
        std::vector<unsigned char> changed = image;
        // The last byte differs by one bit, so the check fails only if verify really compares up
        // to the end of the span.
        changed.back() ^= 1;
        EXPECT_FALSE(loader->verify(Flash + offset, size, changed.data()));
    }
}

TEST_F(STLDRTest, ErasesASpanOfSectorsInOneCall)
{
    auto loader = start();
    uint64_t start = 0;
    uint32_t length = 0;
    target.entries.clear();
    // The two bytes lie in sectors 0 and 1, so the reported range grows to both, 0x2000 bytes from
    // the start of flash.
    loader->erase(Flash + 0x0FFF, 2, &start, &length);
    EXPECT_EQ(start, Flash);
    EXPECT_EQ(length, 0x2000u);
    EXPECT_EQ(calls("SectorErase"), 1);
    EXPECT_EQ(target.firstArguments.back(), Flash);
    // The second byte would lie at offset 0x10000, one past the last sector.
    EXPECT_EQ(failure([&] { loader->erase(Flash + 0xFFFF, 2, &start, &length); }),
              "erase bytes failed to compute sector address");

    auto massErase = [&] {
        auto other = std::make_unique<STLDR_MemoryInterface>(file.get(), &target, 500, true, 2000, 1024);
        other->startLoader(0, false, 0, false, UnicornARMTarget::RamStart + LoaderRamSize);
        return other;
    }();
    target.entries.clear();
    // In mass-erase mode the request for one byte reports the whole device as erased.
    massErase->erase(Flash + 0x100, 1, &start, &length);
    EXPECT_EQ(start, Flash);
    EXPECT_EQ(length, UnicornARMTarget::FlashSize);
    EXPECT_EQ(calls("MassErase"), 1);
}

TEST_F(STLDRTest, InitialisesAgainForReadingBackAndFailsOnZeroResults)
{
    auto loader = start();
    const std::vector<unsigned char> page = pattern(4096, 5);
    loader->erase(Flash, 4096, nullptr, nullptr);
    loader->writeBytes(Flash, 4096, page.data());
    target.entries.clear();
    // The count of one Write after the list was cleared shows that writeBytes held the page back
    // until this verify. Init runs once on the change from writing to reading and is not repeated
    // by the second verify.
    EXPECT_TRUE(loader->verify(Flash, 4096, page.data()));
    EXPECT_TRUE(loader->verify(Flash, 4096, page.data()));
    EXPECT_EQ(calls("Init"), 1);
    EXPECT_EQ(calls("Verify"), 2);
    EXPECT_EQ(calls("Write"), 1);

    target.pokeUint32(control(*file, 0), FlashAlgorithmFiles::VerifyOp);
    EXPECT_FALSE(loader->verify(Flash, 4096, page.data()));
    target.pokeUint32(control(*file, 0), FlashAlgorithmFiles::EraseOp | FlashAlgorithmFiles::ProgramOp);
    // The failure keeps the loader's own text; the address goes to the log.
    EXPECT_EQ(failure([&] { loader->erase(Flash + 0x9000, 1, nullptr, nullptr); }), "SectorErase failed");
    // Offset 0x9000 lies in the first 16 KiB sector, so the log names that sector's start, 0x8000,
    // and not the requested address.
    EXPECT_EQ(target.ownHelper.log.back(), "logError: SectorErase failed at 0x08008000");
    // This only buffers the byte, so the programming error appears when stopLoader writes the rest
    // out.
    loader->writeBytes(Flash + 0x2000, 1, page.data());
    EXPECT_EQ(failure([&] { loader->stopLoader(); }), "Write failed");
    EXPECT_EQ(target.ownHelper.log.back(), "logError: Write failed at 0x08002000");
    target.pokeUint32(control(*file, 0), FlashAlgorithmFiles::InitOp);
    EXPECT_EQ(failure([&] { loader->startLoader(0, false, 0, false, UnicornARMTarget::RamStart + LoaderRamSize); }),
              "Init failed");
}

// The StorageInfo record comes from the file: its counts are checked before anything relies on them.
TEST_F(STLDRTest, RefusesARecordWhoseSectorsDoNotFitTheDevice)
{
    auto original = open(stldr, 0);
    const uint64_t record = original->symbolSection(original->findSymbol("StorageInfo"))->sh_offset;
    QFile in(stldr);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    // Sets the first sector count to 0x100000. The sum is then 0x100000 * 0x1000 + 2 * 0x4000 =
    // 4295000064 bytes. In 32 bits it would wrap to 32768 and seem to fit the device, so the check
    // has to add in 64 bits.
    Endian::packUINT32(reinterpret_cast<unsigned char *>(bytes.data()), int(record + 120), 0x100000,
                       Endian::LittleEndian);
    // The change goes into a copy, because other tests share the file behind stldr.
    const QString path = files->dir.filePath("changed.stldr");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
    out.close();
    auto broken = open(path, 0);
    EXPECT_EQ(failure([&] { STLDR_MemoryInterface(broken.get(), &target, 500, false, 2000, 1024); }),
              "StorageInfo record: sectors of 4295000064 bytes do not fit the device of 65536 bytes at 0x08000000");
}
