// Damaged files never crash, hang or read past their image: thousands of mutations of small
// objects, archives and hand-built images either load or fail with HException, and whatever
// loads answers every lookup and dump.
#include "ElfArchive.h"
#include "ElfImageBuilder.h"
#include "ElfStackData.h"
#include "ElfTestSupport.h"
#include "arm/ARMAttributes.h"

#include "base/core/HException.h"

#include <QFile>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>

namespace {

// A file that cannot be opened gives an empty array; the test's check for empty seeds turns that
// into a failure.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Calls the listings and lookups and drops their results: the point is that they return, or throw
// HException, on whatever the reader accepted. Addresses come from the damaged headers themselves,
// so they may be huge or overlap.
void exercise(ElfFile &elf, FILE *sink)
{
    elf.print(sink);
    QStringList lines;
    elf.headerLines(lines);
    elf.sectionHeaderLines(lines);
    elf.programHeaderLines(lines);
    elf.stackSizeTableLines(lines);
    ElfStackData stack(&elf);
    stack.stackSizeLines(lines);
    std::vector<ElfSymbol *> uncalled;
    stack.findUncalledFunctions(uncalled, {});
    for (const auto &s : elf.sections) {
        // Damage can leave a section with this type and no bytes, hence the check of the data
        // pointer before it is parsed.
        if (s->sh_type == SHT_ARM_ATTRIBUTES && s->data) {
            armAttributesText(s->data, s->sh_size, elf.byteOrder(), lines);
            armAttributesArchitecture(s->data, s->sh_size, elf.byteOrder());
        }
        bool isCode = false;
        int32_t next = 0;
        elf.describeAddress(s->sh_addr + 2, isCode, next);
        elf.findMappingSymbol(s->sh_addr, s.get());
        uint8_t buffer[64];
        // 64 bytes is more than the hand-built sections hold, so the read also runs over their
        // ends. The two calls cover sections by virtual and programs by physical address.
        elf.peekBytes(s->sh_addr, sizeof buffer, true, buffer, 0, false);
        elf.peekBytes(s->sh_addr, sizeof buffer, false, buffer, 0, true);
    }
    for (const ElfSymbol *s : elf.symbolsByName) {
        elf.findSymbolByAddress(s->address(), true, true);
        elf.findObjectSymbol(s->address(), true);
        elf.distanceToNextSymbol(s);
    }
}

// Loads the bytes as an archive or an ELF file; false when the reader refused them.
bool readAndExercise(const QByteArray &bytes, FILE *sink)
{
    // The readers get a writable pointer, and data() detaches this copy, so the caller's seed
    // stays unchanged for the next round. Declared outside the try, it also outlives the reader
    // built on it.
    QByteArray image = bytes;
    try {
        // The archive magic is 8 bytes long, so the size is checked before the bytes are looked
        // at.
        if (image.size() >= 8 && isArchiveImage(reinterpret_cast<const uint8_t *>(image.constData()))) {
            ElfArchive archive(true);
            archive.read(reinterpret_cast<uint8_t *>(image.data()), uint64_t(image.size()), QStringLiteral("m.a"));
            for (auto &m : archive.members)
                exercise(*m.second, sink);
        } else {
            auto elf = parseElf(image);
            exercise(*elf, sink);
        }
    } catch (const HException &) {
        // Other exception types are not caught here and fail the test.
        return false;
    }
    return true;
}

std::vector<QByteArray> seeds()
{
    std::vector<QByteArray> result;
    result.push_back(fileBytes(armObjectWithStackSizes()));
    const QString archive = scratchPath("mutation.a");
    // ar's "r" adds to an archive that exists, so a leftover from an earlier run has to go first.
    QFile::remove(archive);
    runTool(QStringLiteral("arm-none-eabi-ar"), {"rcs", archive, armObjectWithStackSizes()});
    result.push_back(fileBytes(archive));
    for (const bool is64 : {false, true}) {
        for (const bool big : {false, true}) {
            ElfImageBuilder b(is64, big);
            const int t = b.addSection({".text", 1, 6, 0x1000, QByteArray(32, '\x22')});
            // The lengths are given for these contents because they hold zero bytes, where a plain
            // C string would end.
            b.addSection({".ARM.attributes", SHT_ARM_ATTRIBUTES, 0, 0,
                          QByteArray("A\x19\0\0\0aeabi\0\x01\x0f\0\0\0\x05" "7E-M\0\x06\x0d\x07M", 26)});
            b.addSection({".stack_sizes", 1, 0, 0, QByteArray("\0\x10\0\0\x08\x04\x10\0\0\x90\x01", 11), uint32_t(t)});
            b.addSymbol({"f", 0x1001, 8, 0x12, 0, uint16_t(t)});
            b.addSymbol({"$t", 0x1000, 0, 0, 0, uint16_t(t)});
            b.addProgram({1, 5, 0x1000, 0x1000, 0, t});
            result.push_back(b.build());
        }
    }
    return result;
}

} // namespace

TEST(ElfMutations, DamagedFilesNeverCrash)
{
    FILE *sink = std::fopen("/dev/null", "w");
    ASSERT_NE(sink, nullptr);
    // The fixed seed makes the run repeatable. Plain remainders are used because the standard
    // distributions may give different numbers from one library to another.
    std::mt19937 random(26);
    int loaded = 0, refused = 0;
    for (const QByteArray &seed : seeds()) {
        ASSERT_FALSE(seed.isEmpty());
        // An undamaged seed has to load, or the refusals counted later would say nothing about the
        // damage.
        ASSERT_TRUE(readAndExercise(seed, sink));
        // Cut at every 4th byte of the first kilobyte (every header and table boundary of the small seeds).
        for (int cut = 0; cut < std::min(seed.size(), 1024); cut += 4)
            (readAndExercise(seed.left(cut), sink) ? loaded : refused)++;
        for (int round = 0; round < 400; ++round) {
            QByteArray damaged = seed;
            // One to four edits per copy: few enough that many copies still load and get as far as
            // the lookups.
            const int edits = 1 + int(random() % 4);
            for (int e = 0; e < edits; ++e) {
                // The seed was checked to be non-empty, so the remainder never divides by zero.
                const int at = int(random() % uint32_t(damaged.size()));
                switch (random() % 3) {
                case 0: damaged[at] = char(random()); break;
                case 1: damaged[at] = char(0xFF); break; // huge counts, sizes and offsets
                default:
                    // A field copied from elsewhere: overlapping sections, cyclic links.
                    damaged[at] = damaged[int(random() % uint32_t(damaged.size()))];
                }
            }
            (readAndExercise(damaged, sink) ? loaded : refused)++;
        }
    }
    std::fclose(sink);
    // Both outcomes must be common. With almost no loads the lookups would go unexercised, and
    // with almost no refusals the damage would not be reaching the checks in the reader.
    EXPECT_GT(loaded, 100);
    EXPECT_GT(refused, 100);
}
