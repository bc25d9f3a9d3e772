/*
 * Runs flash algorithm files on an emulated ARM target and checks how the host engine calls them.
 * start loads an algorithm into RAM and starts it; the target then records the entry address and
 * first argument of its calls, and callNames turns the addresses back into names. Tests compare
 * that sequence, the resulting flash, the reported ranges and the error texts. Much turns on one
 * host-side page: writes collect there and reach the flash when another page begins, or on a
 * flush, read, verify or stop. inject makes chosen operations fail or hang through a variable in
 * target memory.
 */
#include "FlashLoaderFixture.h"

#include "LoaderFailure.h"
#include "base/link/Endian.h"
#include "base/loadfile/BinaryLoadFile.h"
#include "base/loadfile/IntelHexLoadFile.h"
#include "target/flashloader/CMSIS_FLM_MemoryInterface.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace {

constexpr uint32_t Flash = UnicornARMTarget::FlashStart;
constexpr uint32_t Ram = UnicornARMTarget::RamStart;

} // namespace

class CMSISFlmTest : public FlashLoaderFixture
{
protected:
    // The algorithm downloaded at the start of RAM and started, as a probe target does it.
    std::unique_ptr<CMSIS_FLM_MemoryInterface> start(const QString &path, uint32_t ramSize = LoaderRamSize)
    {
        // Opened at Ram, the file gives symbol addresses where the code will run. It stays in the
        // member because the loader is given a bare pointer to it and entry searches it.
        file = open(path, Ram);
        auto loader = std::make_unique<CMSIS_FLM_MemoryInterface>(file.get(), &target, 500, 2000);
        FlashLoaderImage::download(*file, target);
        loader->startLoader(uint32_t(file->e_entry), true, 12000000, false, Ram + ramSize);
        // Forgets the calls recorded so far, so that a test sees only what it causes itself.
        target.entries.clear();
        target.firstArguments.clear();
        return loader;
    }
    // Bit 0 marks Thumb code. Setting it here makes the address equal to a recorded entry whether
    // or not the symbol's address carries the bit.
    uint32_t entry(const char *name) { return uint32_t(file->findSymbol(name)->address()) | 1; }
    // Keeps the order and repeats of the calls and leaves out addresses that match none of the six
    // names. The names are looked up in the open file, so this suits only algorithms that have all
    // six functions.
    std::vector<std::string> callNames()
    {
        std::vector<std::string> names;
        for (uint32_t address : target.entries)
            for (const char *name : {"Init", "UnInit", "EraseSector", "EraseChip", "ProgramPage", "Verify"})
                if (address == entry(name))
                    names.push_back(name);
        return names;
    }
    // Makes an operation of the algorithm fail (index 0) or hang (index 1).
    void inject(int index, uint32_t operations) { target.pokeUint32(control(*file, index), operations); }

    std::unique_ptr<ElfFile> file;
};

// What ours reads from the algorithm file equals what the binutils read from it.
TEST_F(CMSISFlmTest, ReadsTheAlgorithmAsTheBinutilsDo)
{
    auto loader = start(flm);
    QMap<QString, uint32_t> symbols;
    const QString table = FlashAlgorithmFiles::run("arm-none-eabi-readelf", {"-sW", flm});
    // A symbol row reads number, value, size, type, binding, visibility, section and name, so
    // field 1 is the address and field 7 the name. Shorter lines are skipped; the heading row also
    // has eight fields and merely adds an entry called Name.
    for (const QString &line : table.split('\n')) {
        const QStringList f = line.simplified().split(' ');
        if (f.size() >= 8)
            symbols[f[7]] = f[1].toUInt(nullptr, 16);
    }
    EXPECT_EQ(loader->initAddress, symbols["Init"] + Ram);
    EXPECT_EQ(loader->unInitAddress, symbols["UnInit"] + Ram);
    EXPECT_EQ(loader->eraseSectorAddress, symbols["EraseSector"] + Ram);
    EXPECT_EQ(loader->eraseChipAddress, symbols["EraseChip"] + Ram);
    EXPECT_EQ(loader->programPageAddress, symbols["ProgramPage"] + Ram);
    EXPECT_EQ(loader->verifyAddress, symbols["Verify"] + Ram);
    // The Thumb bit has to survive the move to Ram; a branch to an even address would ask for ARM
    // state instead.
    EXPECT_EQ(loader->initAddress & 1, 1u);

    QMap<QString, std::pair<uint32_t, uint32_t>> sections;
    const QString headers = FlashAlgorithmFiles::run("arm-none-eabi-readelf", {"-SW", flm});
    QRegularExpression row(R"(\]\s+(\S+)\s+\S+\s+([0-9a-f]{8})\s+[0-9a-f]+\s+([0-9a-f]+))");
    for (auto it = row.globalMatch(headers); it.hasNext();) {
        auto m = it.next();
        sections[m.captured(1)] = {m.captured(2).toUInt(nullptr, 16), m.captured(3).toUInt(nullptr, 16)};
    }
    // The static base is the first address behind PrgCode and the page buffer the first behind
    // PrgData. A section at 0x200 of 0x40 bytes would give Ram + 0x240.
    EXPECT_EQ(loader->staticBase, Ram + sections["PrgCode"].first + sections["PrgCode"].second);
    EXPECT_EQ(loader->pageBufferRamAddress(), Ram + sections["PrgData"].first + sections["PrgData"].second);
    // Adding Ram to the addresses is enough only because the file has nothing to relocate.
    EXPECT_TRUE(FlashAlgorithmFiles::run("arm-none-eabi-readelf", {"-r", flm}).contains("no relocations"));

    // The device record as objcopy extracts it.
    const QString dump = files->dir.filePath("DevDscr.bin");
    FlashAlgorithmFiles::run("arm-none-eabi-objcopy", {"-O", "binary", "--only-section=DevDscr", flm, dump});
    QFile out(dump);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray record = out.readAll();
    ASSERT_EQ(uint64_t(record.size()), sections["DevDscr"].second);
    auto word = [&](int offset) { return Endian::unpackUINT32(reinterpret_cast<const unsigned char *>(record.constData()), offset, Endian::LittleEndian); };
    EXPECT_EQ(loader->deviceAddress(), word(132));
    EXPECT_EQ(loader->deviceSize(), word(136));
    EXPECT_EQ(loader->pageBufferSize(), word(140));
    EXPECT_EQ(loader->emptyValue(), uint8_t(record[148]));
    std::vector<std::pair<uint32_t, uint32_t>> blocks;
    // An entry is two words, the sector size and the offset where the block begins. The list ends
    // at a size word of 0xFFFFFFFF.
    for (int at = 160; word(at) != 0xFFFFFFFF; at += 8)
        blocks.emplace_back(word(at), word(at + 4));
    EXPECT_EQ(loader->sectorBlocks(), blocks);
    // The record is not part of what is downloaded.
    EXPECT_FALSE(file->findSection("DevDscr")->sh_flags & SHF_ALLOC);
}

// The device record and its sector layout as an outside ELF reader (pyelftools) finds them and
// the public description of the FlashDevice record decodes them: the sectors of each block run
// from its offset, each of the block's size, up to the next block or the end of the device.
TEST_F(CMSISFlmTest, SectorsFollowTheFlashDeviceRecordAsAnOutsideReaderDecodesIt)
{
    // Prints numbers in decimal for the C++ side to parse. For each block it tries the first and
    // last byte of the first sector, the first byte of the second and the last byte of the block;
    // 4 KiB sectors from 0 to 0x8000 give 0, 0xFFF, 0x1000 and 0x7FFF. The set drops duplicates,
    // and the range test drops bytes past a block of one sector.
    static const char script[] = R"(
import struct, sys
from elftools.elf.elffile import ELFFile
with open(sys.argv[1], 'rb') as f:
    record = ELFFile(f).get_section_by_name('DevDscr').data()
address, size, page = struct.unpack_from('<III', record, 132)
print('device', address, size, page, record[148])
blocks, at = [], 160
while struct.unpack_from('<II', record, at) != (0xFFFFFFFF, 0xFFFFFFFF):
    blocks.append(struct.unpack_from('<II', record, at))
    at += 8
for i, (sector, offset) in enumerate(blocks):
    end = blocks[i + 1][1] if i + 1 < len(blocks) else size
    for probe in sorted({offset, offset + sector - 1, offset + sector, end - 1}):
        if offset <= probe < end:
            print('sector', address + probe, address + offset + (probe - offset) // sector * sector, sector)
)";
    QProcess peer;
    peer.start("/usr/bin/python3", {"-c", script, flm});
    ASSERT_TRUE(peer.waitForFinished(60000));
    // A missing Python module ends the script with an error, so the test then fails rather than
    // being skipped.
    ASSERT_EQ(peer.exitCode(), 0) << peer.readAllStandardError().constData();
    auto loader = start(flm);
    int sectors = 0;
    for (const QByteArray &line : peer.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f[0] == "device") {
            ASSERT_EQ(f.size(), 5);
            EXPECT_EQ(loader->deviceAddress(), f[1].toUInt());
            EXPECT_EQ(loader->deviceSize(), f[2].toUInt());
            EXPECT_EQ(loader->pageBufferSize(), f[3].toUInt());
            EXPECT_EQ(loader->emptyValue(), f[4].toUInt());
        } else if (f[0] == "sector") {
            ASSERT_EQ(f.size(), 4);
            uint64_t erasedStart = 0;
            uint32_t erasedLength = 0;
            // Erasing one byte reports the whole sector around it, which shows where the loader
            // places the sector's start and end.
            loader->erase(f[1].toUInt(), 1, &erasedStart, &erasedLength);
            EXPECT_EQ(erasedStart, f[2].toUInt()) << line.constData();
            EXPECT_EQ(erasedLength, f[3].toUInt()) << line.constData();
            ++sectors;
        }
    }
    // Without this count, output holding no sector lines would pass. Two blocks give at least two
    // probes each, their first and last byte.
    EXPECT_GE(sectors, 4) << "the algorithm's record should hold two sector blocks at least";
}

// Images of several formats, sizes and alignments go through the load flows into the emulated flash.
TEST_F(CMSISFlmTest, DownloadsVerifiesAndErasesImagesOfEveryFormat)
{
    // The ranges meet the boundaries in different ways: 258 bytes from 0xFF take the last byte of
    // one 256-byte page, a whole page and the first byte of the next; 5 bytes from 0x1FFE cross a
    // sector boundary; 0x300 bytes from 0x7F01 cross the change of sector size at 0x8000; the last
    // case fills 64 KiB.
    struct Case {
        const char *format;
        uint32_t offset;
        uint32_t size;
    } cases[] = {
        {"bin", 0, 1},          {"bin", 0x13, 255},    {"hex", 0xFF, 258},      {"elf", 0x1FFE, 5},
        {"hex", 0x7F01, 0x300}, {"bin", 0x800, 0x9005}, {"elf", 0x0, 0x10000},
    };
    const QString algorithms[] = {flm, flmNoVerify};
    int n = 0;
    for (const QString &algorithm : algorithms)
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.format) + " at +" + std::to_string(c.offset) + " of " + std::to_string(c.size));
            UnicornARMTarget fresh;
            auto loaderFile = open(algorithm, Ram);
            CMSIS_FLM_MemoryInterface loader(loaderFile.get(), &fresh, 500, 2000);
            FlashLoaderImage::download(*loaderFile, fresh);
            loader.startLoader(0, false, 0, false, Ram + LoaderRamSize);
            fresh.loader = &loader;

            // The counter seeds the pattern and names the file, so no case can pass on the bytes
            // of an earlier one.
            const std::vector<unsigned char> image = pattern(c.size, ++n);
            const QString raw = files->dir.filePath(QString("image%1.bin").arg(n));
            QFile out(raw);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(reinterpret_cast<const char *>(image.data()), image.size());
            out.close();
            std::unique_ptr<LoadFileInterface> load;
            std::unique_ptr<ElfFile> elf;
            const QString address = QString::number(Flash + c.offset);
            if (!strcmp(c.format, "bin")) {
                load = std::make_unique<BinaryLoadFile>(raw.toLocal8Bit().constData());
                load->setLoadAddress(Flash + c.offset);
            } else if (!strcmp(c.format, "hex")) {
                const QString hex = raw + ".hex";
                // Raw input starts at address 0, so adding the address puts the hex records where
                // the image belongs.
                FlashAlgorithmFiles::run("arm-none-eabi-objcopy",
                                         {"-I", "binary", "-O", "ihex", "--change-addresses", address, raw, hex});
                load = std::make_unique<IntelHexLoadFile>(hex.toLocal8Bit().constData());
            } else {
                const QString elfPath = raw + ".elf";
                FlashAlgorithmFiles::run("arm-none-eabi-objcopy",
                                         {"-I", "binary", "-O", "elf32-littlearm", "--change-section-address",
                                          ".data=" + address, "--set-section-flags", ".data=alloc,load,contents",
                                          raw, elfPath});
                elf = open(elfPath, 0);
                const ElfSection *data = elf->findSection(".data");
                ASSERT_TRUE(data && data->sh_addr == Flash + c.offset);
                load = std::make_unique<MemoryLoadFile>(std::vector<MemoryLoadFile::Section>{
                    {".data", data->sh_addr, uint32_t(data->sh_size),
                     std::vector<unsigned char>(data->data, data->data + data->sh_size)}});
            }
            fresh.eraseFile(load.get(), "image", false, false);
            fresh.downloadFile(load.get(), "image", false, false);
            EXPECT_TRUE(fresh.verifyFile(load.get(), "image", false, false));
            loader.stopLoader();

            const std::vector<unsigned char> flash = fresh.flash();
            EXPECT_TRUE(std::equal(image.begin(), image.end(), flash.begin() + c.offset));
            // Bytes the image does not cover are erased or untouched, never programmed.
            EXPECT_TRUE(std::all_of(flash.begin(), flash.begin() + c.offset, [](unsigned char b) { return b == 0xFF; }));
            EXPECT_TRUE(std::all_of(flash.begin() + c.offset + c.size, flash.end(), [](unsigned char b) { return b == 0xFF; }));
            std::vector<unsigned char> changed = image;
            // size / 2 is index 0 for the one-byte image, so a byte inside the image changes in
            // each case.
            changed[c.size / 2] ^= 0x40;
            EXPECT_FALSE(loader.verify(Flash + c.offset, c.size, changed.data()));
        }
}

TEST_F(CMSISFlmTest, ProgramsWholePagesOnlyWhenThePageChangesOrTheLoaderIsDone)
{
    auto loader = start(flm);
    loader->erase(Flash, 0x1000, nullptr, nullptr);
    target.entries.clear();
    const unsigned char a[] = {1, 2, 3, 4}, b[] = {5, 6};
    // Two pieces in one page: one ProgramPage with the erased value between them.
    loader->writeBytes(Flash + 0x10, 4, a);
    loader->writeBytes(Flash + 0x20, 2, b);
    // The first write ends the erase function and selects programming. There is no ProgramPage
    // yet, as both pieces fit in the page being held.
    EXPECT_EQ(callNames(), (std::vector<std::string>{"UnInit", "Init"}));
    EXPECT_EQ(loader->pendingPageAddress(), Flash);
    // A piece that crosses into the next page programs the first page when the second begins.
    const std::vector<unsigned char> cross = pattern(8, 7);
    // The eight bytes end at 0x103: four go into page 0 and four open the page at 0x100.
    loader->writeBytes(Flash + 0xFC, 8, cross.data());
    EXPECT_EQ(callNames().back(), "ProgramPage");
    EXPECT_EQ(loader->pendingPageAddress(), Flash + 0x100);
    // Programs the held second page before UnInit; the other way round, the algorithm would be
    // closed before its last page.
    loader->stopLoader();
    EXPECT_EQ(callNames(), (std::vector<std::string>{"UnInit", "Init", "ProgramPage", "ProgramPage", "UnInit"}));
    const std::vector<unsigned char> flash = target.flash();
    EXPECT_EQ(flash[0x0F], 0xFF);
    EXPECT_EQ(flash[0x13], 4);
    EXPECT_EQ(flash[0x1F], 0xFF);
    EXPECT_EQ(flash[0x21], 6);
    EXPECT_TRUE(std::equal(cross.begin(), cross.end(), flash.begin() + 0xFC));
}

// A read of bytes still held in the host page would show the flash's old contents.
TEST_F(CMSISFlmTest, AReadOfAPendingPageShowsTheBytesWritten)
{
    auto loader = start(flm);
    loader->erase(Flash, 0x100, nullptr, nullptr);
    const unsigned char written[] = {1, 2, 3, 4};
    loader->writeBytes(Flash + 0x10, 4, written);
    unsigned char read[4] = {};
    ASSERT_TRUE(loader->peekBytes(Flash + 0x10, 4, read));
    EXPECT_TRUE(std::equal(written, written + 4, read));
    EXPECT_EQ(loader->pendingPageAddress(), SingleSectorErasePagedWriteMemoryInterface::NoPage);
}

// The download flow ends with the last chunk; nothing may stay behind in the host page.
TEST_F(CMSISFlmTest, TheLastPageOfADownloadReachesTheFlash)
{
    auto loader = start(flm);
    target.loader = loader.get();
    // 0x105 bytes are one full page and five bytes more. Those five stay in the host page unless
    // the download itself programs it, as the test never calls stopLoader.
    const std::vector<unsigned char> bytes = pattern(0x105, 4);
    MemoryLoadFile load({{"s", Flash + 0x400, 0x105, bytes}});
    target.eraseFile(&load, "image", false, false);
    target.downloadFile(&load, "image", false, false);
    EXPECT_EQ(loader->pendingPageAddress(), SingleSectorErasePagedWriteMemoryInterface::NoPage);
    const std::vector<unsigned char> flash = target.flash();
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), flash.begin() + 0x400));
}

TEST_F(CMSISFlmTest, SelectsTheFunctionOnceAndVerifiesOnTheTargetOnlyForWholePages)
{
    auto loader = start(flm);
    uint64_t start = 0;
    uint32_t length = 0;
    loader->erase(Flash, 1, &start, &length);
    loader->erase(Flash + 0x1000, 1, &start, &length);
    // Two erases in a row need one Init, and its first argument is the flash address.
    EXPECT_EQ(callNames(), (std::vector<std::string>{"Init", "EraseSector", "EraseSector"}));
    EXPECT_EQ(target.firstArguments[0], Flash);
    const std::vector<unsigned char> page = pattern(256, 3);
    loader->writeBytes(Flash + 0x100, 256, page.data());
    target.entries.clear();
    // The full page is still held, so verify first programs it, then changes from the programming
    // function to the verifying one, which takes UnInit and Init.
    EXPECT_TRUE(loader->verify(Flash + 0x100, 256, page.data()));
    EXPECT_EQ(callNames(), (std::vector<std::string>{"ProgramPage", "UnInit", "Init", "Verify"}));
    target.entries.clear();
    // 255 bytes from 0x101 are not a whole page, so the comparison is made without a call to the
    // algorithm. The next line compares the bytes at 0x180 with those written at 0x100 and must
    // find a difference.
    EXPECT_TRUE(loader->verify(Flash + 0x101, 255, page.data() + 1));
    EXPECT_FALSE(loader->verify(Flash + 0x180, 2, page.data()));
    EXPECT_TRUE(callNames().empty());
}

TEST_F(CMSISFlmTest, ErasesEverySectorTheRangeTouches)
{
    auto loader = start(flm);
    struct Case {
        uint32_t offset, length, erasedOffset, erasedLength;
    } cases[] = {
        {0x0, 0x1001, 0x0, 0x2000},       // its last byte is the first of a sector
        {0x2345, 1, 0x2000, 0x1000},      // one byte
        {0x7FFF, 2, 0x7000, 0x5000},      // across the change of sector size
        {0x9000, 0x7000, 0x8000, 0x8000}, // the 16 KiB sectors
    };
    for (const Case &c : cases) {
        uint64_t start = 1;
        uint32_t length = 1;
        // In the last case 0x7000 bytes from 0x9000 begin inside the sector at 0x8000 and end at
        // 0xFFFF, so both 16 KiB sectors, 0x8000 bytes, are erased.
        loader->erase(Flash + c.offset, c.length, &start, &length);
        EXPECT_EQ(start, Flash + c.erasedOffset);
        EXPECT_EQ(length, c.erasedLength);
    }
    uint64_t start = 1;
    uint32_t length = 1;
    // Both results start at 1, so the zeros show that an empty range still sets them.
    loader->erase(Flash, 0, &start, &length);
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(length, 0u);
    // The second byte lies past the last sector, which makes the erase throw rather than shorten
    // the range.
    EXPECT_EQ(failure([&] { loader->erase(Flash + 0xFFFF, 2, &start, &length); }),
              "erase bytes failed to compute sector address");
}

TEST_F(CMSISFlmTest, FailingOrHangingAlgorithmsStopWithTheirFunctionsName)
{
    auto loader = start(flm);
    // The value stays in target memory until the next inject for the same index, so each later one
    // also ends the failure before it.
    inject(0, FlashAlgorithmFiles::InitOp);
    EXPECT_EQ(failure([&] { loader->erase(Flash, 1, nullptr, nullptr); }), "Init failed");
    inject(0, FlashAlgorithmFiles::EraseOp);
    // Init is not called again for the function it failed for; the log names the failing sector.
    EXPECT_EQ(failure([&] { loader->erase(Flash + 0x3010, 1, nullptr, nullptr); }), "EraseSector failed");
    // The log gives the start of the sector, 0x3000, not the address 0x3010 that was asked for.
    EXPECT_EQ(target.ownHelper.log.back(), "logError: EraseSector failed at 0x08003000");
    EXPECT_EQ(callNames(), (std::vector<std::string>{"Init", "EraseSector"}));
    inject(0, FlashAlgorithmFiles::ChipOp);
    EXPECT_EQ(failure([&] { loader->eraseAll(); }), "EraseChip failed");
    inject(0, FlashAlgorithmFiles::ProgramOp);
    const unsigned char byte = 0;
    // The write itself succeeds because the byte only goes into the held page; the failure appears
    // when flush programs it.
    loader->writeBytes(Flash + 0x200, 1, &byte);
    EXPECT_EQ(failure([&] { loader->flush(); }), "ProgramPage failed");
    EXPECT_EQ(target.ownHelper.log.back(), "logError: ProgramPage failed at 0x08000200");
    inject(0, 0);
    inject(1, FlashAlgorithmFiles::EraseOp);
    EXPECT_EQ(failure([&] { loader->erase(Flash, 1, nullptr, nullptr); }), "execute function timed out EraseSector");
}

// An entry point the file lacks is refused instead of running whatever lies at address 0.
TEST_F(CMSISFlmTest, AMissingEntryPointIsNeverCalled)
{
    auto loader = start(flmNoVerify);
    EXPECT_EQ(failure([&] { loader->verifyOnTarget(Flash, 256, loader->pageBufferRamAddress()); }),
              "the flash algorithm has no Verify function");
    // The refusal comes before Init, so the target ran nothing at all.
    EXPECT_TRUE(target.entries.empty());
}

TEST_F(CMSISFlmTest, ADownloadThatFailsToEraseStopsNamingTheAddress)
{
    auto loader = start(flm);
    inject(0, FlashAlgorithmFiles::EraseOp);
    target.loader = loader.get();
    MemoryLoadFile load({{"s", Flash + 0x5000, 16, pattern(16, 1)}});
    EXPECT_EQ(failure([&] { target.eraseFile(&load, "image", false, false); }), "EraseSector failed");
    const auto &log = target.ownHelper.log;
    EXPECT_NE(std::find(log.begin(), log.end(), QStringLiteral("logError: EraseSector failed at 0x08005000")), log.end());
}

// The algorithm's RAM is the target's to restore, if at all: the loader neither keeps nor writes
// back what was there, and a memory map without the flash device does not stop it.
TEST_F(CMSISFlmTest, LeavesTheRamItUsedAndTheMemoryMapToTheTarget)
{
    const std::vector<unsigned char> before = pattern(LoaderRamSize, 9);
    target.writeBytes(Ram, LoaderRamSize, before.data());
    // The map names only the loader RAM, so the flash is unknown to it while erasing and writing.
    target.segments.add(Ram, Ram + LoaderRamSize - 1, MemorySegment::ReadWrite, false);
    file = open(flm, Ram);
    CMSIS_FLM_MemoryInterface loader(file.get(), &target, 500, 2000);
    loader.preserveLoaderRam(Ram, Ram + LoaderRamSize - 1);
    FlashLoaderImage::download(*file, target);
    loader.startLoader(0, false, 0, false, Ram + LoaderRamSize);
    const std::vector<unsigned char> data = pattern(300, 2);
    loader.erase(Flash, 300, nullptr, nullptr);
    loader.writeBytes(Flash, 300, data.data());
    loader.stopLoader();
    // Asking for the RAM back must change nothing: the code of the algorithm, not the pattern from
    // before, is still found there.
    loader.restoreLoaderRam();
    const ElfSection *code = file->findSection("PrgCode");
    std::vector<unsigned char> after(code->sh_size);
    target.readBytes(Ram, uint32_t(after.size()), after.data());
    EXPECT_TRUE(std::equal(after.begin(), after.end(), code->data));
    EXPECT_TRUE(std::equal(data.begin(), data.end(), target.flash().begin()));
}

// A device record is checked against the file and the loader RAM before the engine relies on it.
TEST_F(CMSISFlmTest, RefusesDeviceRecordsThatDoNotFit)
{
    QFile original(flm);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    auto devDscr = open(flm, 0);
    // The section's offset in the file, so that record + c.offset is the position of a field in
    // the raw bytes.
    const uint64_t record = devDscr->findSection("DevDscr")->sh_offset;
    // The list of sector blocks starts at 160 with 8 bytes for each. Offset 168 is the size of
    // block 1, and 176 the first word behind two blocks, the end marker. A device of 0xF9000000
    // bytes at 0x08000000 would end at 0x101000000, beyond 32 bits.
    struct Case {
        int offset;
        uint32_t value;
        const char *message;
    } cases[] = {
        {140, 300, "DevDscr section: page size 300 is not a power of two"},
        {176, 0x1000, "DevDscr section: the sector list has no end marker"},
        {136, 0xF9000000, "DevDscr section: device size 4177526784 at 0x08000000 does not fit the address space"},
        {168, 0, "DevDscr section: sector block 1 (size 0 at offset 0x00008000) is invalid"},
    };
    for (const Case &c : cases) {
        // Each case alters a new copy, so one field is wrong at a time.
        QByteArray changed = bytes;
        Endian::packUINT32(reinterpret_cast<unsigned char *>(changed.data()), int(record + c.offset), c.value, Endian::LittleEndian);
        const QString path = files->dir.filePath("changed.FLM");
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(changed);
        out.close();
        auto broken = open(path, Ram);
        EXPECT_EQ(failure([&] { CMSIS_FLM_MemoryInterface(broken.get(), &target, 500, 2000); }), c.message);
    }
    auto file = open(flm, Ram);
    CMSIS_FLM_MemoryInterface loader(file.get(), &target, 500, 2000);
    // The top leaves 260 bytes from the buffer's start, four more than the page, and is still
    // refused, so the check asks for more room than the page alone.
    EXPECT_EQ(failure([&] { loader.startLoader(0, false, 0, false, loader.pageBufferRamAddress() + 256 + 4); }),
              QString("the page buffer at 0x%1 of 256 bytes does not fit below the loader RAM top 0x%2")
                     .arg(loader.pageBufferRamAddress(), 8, 16, QLatin1Char('0'))
                     .arg(loader.pageBufferRamAddress() + 260, 8, 16, QLatin1Char('0'))
                     .toStdString());
}
