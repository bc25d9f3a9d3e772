// Our readers and writers against the cross toolchain's objcopy and srec_cat, over an ELF file
// built here with sections in flash and RAM, across 64 KiB and above 16 MiB, with gaps.
#include "BinaryBuffer.h"
#include "LoadFileFactory.h"
#include "LoadFileFixture.h"
#include "SRecordBuffer.h"
#include "TekHexBuffer.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

// Waits without a time limit and returns standard output, which is how the srec_cat dump reaches
// parseHexDump. A failed tool is recorded by EXPECT, so the caller still carries on with whatever
// output there was.
std::string run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(-1);
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().toStdString();
}

QString q(const std::string &text)
{
    return QString::fromStdString(text);
}

// The sections of the test image: pseudo-random bytes, so that misplaced bytes show.
SectionList imageLayout(bool flashOnly)
{
    // The flash layout is kept apart for flat binary images: the full one, from 0xFFF0 to beyond
    // 0x20000000, would make an image of about 512 MiB. The run of 40 bytes at 0xFFF0 crosses
    // 0x10000, and 0x01000010 needs more than 24 address bits.
    const std::vector<std::pair<uint64_t, size_t>> places =
        flashOnly ? std::vector<std::pair<uint64_t, size_t>>{{0x08000000, 1000}, {0x08001000, 300}, {0x08001400, 17}}
                  : std::vector<std::pair<uint64_t, size_t>>{{0x08000000, 1000}, {0x08001000, 300}, {0x20000000, 200},
                                                             {0x0000FFF0, 40},   {0x00012340, 77},  {0x01000010, 50}};
    SectionList layout;
    uint32_t state = 0x12345678;
    for (const auto &place : places) {
        Bytes bytes(place.second);
        for (unsigned char &byte : bytes) {
            // The seed is fixed, so repeated calls give the same bytes. Bits 16 to 23 are taken
            // because the low bits of such a generator repeat after short periods.
            state = state * 1103515245 + 12345;
            byte = static_cast<unsigned char>(state >> 16);
        }
        layout.emplace_back(place.first, bytes);
    }
    return layout;
}

SectionList sorted(SectionList sections)
{
    // Sorting has to come first, because coalesced joins a run only to the one directly before it.
    std::sort(sections.begin(), sections.end());
    return coalesced(sections);
}

// An ELF file holding the layout, one section per run, placed by a linker script of its own.
std::string buildElf(const ScratchFolder &scratch, const SectionList &layout)
{
    std::ostringstream source;
    std::ostringstream script;
    script << "SECTIONS {\n";
    // The flag "a" marks a section as allocated, so that objcopy carries its bytes into the
    // output.
    for (size_t i = 0; i < layout.size(); ++i) {
        source << ".section .s" << i << ",\"a\"\n";
        for (unsigned char byte : layout[i].second)
            source << ".byte " << unsigned(byte) << "\n";
        // std::hex sticks to the stream, so std::dec has to restore decimal before the section
        // number follows.
        script << "  .s" << i << " 0x" << std::hex << layout[i].first << std::dec << " : { *(.s" << i << ") }\n";
    }
    script << "}\n";
    // The script and source are written while this argument list is built, thus before the
    // compiler starts. Without the standard libraries and startup files the image holds just the
    // layout, and the entry is set to 0 because no start symbol exists.
    run("arm-none-eabi-gcc", {"-nostdlib", "-nostartfiles", "-Wl,-e,0", "-T", q(scratch.write("image.ld", script.str())),
                              "-o", q(scratch.path("image.elf")), q(scratch.write("image.S", source.str()))});
    // The name is the same for each call, so a second build in one scratch folder replaces the
    // first. Conversions from the earlier image must be finished by then.
    return scratch.path("image.elf");
}

// srec_cat's hex dump read back into runs of bytes: an address, a colon and 16 byte slots.
SectionList parseHexDump(const std::string &dump)
{
    SectionList runs;
    std::istringstream lines(dump);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const uint64_t address = std::stoull(line.substr(0, colon), nullptr, 16);
        for (int slot = 0; slot < 16; ++slot) {
            // The first slot starts after the colon and one space, and each slot takes two digits
            // and a space: slot 5 is at colon + 17. A blank slot is a gap and is skipped, and text
            // after slot 15 is not looked at.
            const size_t at = colon + 2 + 3 * size_t(slot);
            if (at + 2 > line.size() || !std::isxdigit(static_cast<unsigned char>(line[at])))
                continue;
            runs.emplace_back(address + unsigned(slot), Bytes{static_cast<unsigned char>(std::stoi(line.substr(at, 2), nullptr, 16))});
        }
    }
    return coalesced(runs);
}

// The runs as one image from the first to the last byte, gaps filled.
SectionList flatImage(const SectionList &runs, unsigned char fill)
{
    // The runs must be non-empty as a list and in ascending order, since the first gives the start
    // and the last the end. For the flash layout that is 0x08001411 - 0x08000000, or 5137 bytes.
    const uint64_t start = runs.front().first;
    Bytes image(runs.back().first + runs.back().second.size() - start, fill);
    for (const auto &run : runs)
        std::copy(run.second.begin(), run.second.end(), image.begin() + long(run.first - start));
    return {{start, image}};
}

// The caller still has to call finish, with the start address it wants.
void writeLayout(CodeBuffer &writer, const SectionList &layout)
{
    for (const auto &run : layout) {
        writer.setAddress(uint32_t(run.first));
        for (unsigned char byte : run.second)
            writer.writeByte(byte);
    }
}

bool havePeers()
{
    for (const char *tool : {"arm-none-eabi-gcc", "arm-none-eabi-objcopy", "srec_cat"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return false;
    return true;
}

class LoadFilePeers : public testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running, so a machine without the tools
        // reports skipped tests and no failures.
        if (!havePeers())
            GTEST_SKIP() << "cross toolchain or srec_cat missing";
    }

    ScratchFolder scratch;
    LoadFileFactory factory;
};

TEST_F(LoadFilePeers, ReadersGiveTheBytesThatObjcopyAndSrecCatWrote)
{
    const SectionList layout = imageLayout(false);
    const QString elf = q(buildElf(scratch, layout));
    const QString hex = q(scratch.path("image.hex"));
    struct Conversion {
        QString program;
        QStringList arguments;
        std::string output;
        const char *type;
    };
    // The order matters: the first conversion writes image.hex, which the srec_cat ones read. The
    // option -obs=255 asks for the longest records that the one-byte count of Intel hex allows.
    const std::vector<Conversion> conversions = {
        {"arm-none-eabi-objcopy", {"-O", "ihex", elf, hex}, "image.hex", "ihex"},
        {"arm-none-eabi-objcopy", {"-O", "srec", elf, q(scratch.path("objcopy.srec"))}, "objcopy.srec", "srec"},
        {"srec_cat", {hex, "-intel", "-o", q(scratch.path("s19.srec")), "-motorola"}, "s19.srec", "srec"},
        {"srec_cat", {hex, "-intel", "-o", q(scratch.path("wide.hex")), "-intel", "-obs=255"}, "wide.hex", "ihex"},
        {"srec_cat", {hex, "-intel", "-o", q(scratch.path("ti.txt")), "-ti-txt"}, "ti.txt", "tihex"},
    };
    for (const Conversion &conversion : conversions) {
        run(conversion.program, conversion.arguments);
        std::unique_ptr<LoadFileInterface> file(factory.create(scratch.path(conversion.output).c_str(), conversion.type));
        EXPECT_EQ(sorted(sectionsOf(*file)), sorted(layout)) << conversion.output;
    }

    const SectionList flash = imageLayout(true);
    run("arm-none-eabi-objcopy", {"-O", "binary", q(buildElf(scratch, flash)), q(scratch.path("flash.bin"))});
    std::unique_ptr<LoadFileInterface> binary(factory.create(scratch.path("flash.bin").c_str(), "bin"));
    // A raw binary carries no addresses, so the test supplies the first one. objcopy fills gaps
    // with zeros unless told otherwise, hence the fill of 0 in the expected image.
    binary->setLoadAddress(flash.front().first);
    EXPECT_EQ(sectionsOf(*binary), flatImage(flash, 0));
}

TEST_F(LoadFilePeers, SrecCatReadsWhatOurWritersWrote)
{
    const SectionList layout = imageLayout(false);
    const std::vector<std::pair<std::string, QString>> formats = {
        {"hex", "-intel"}, {"srec", "-motorola"}, {"txt", "-ti-txt"}, {"tek", "-tektronix-extended"}};
    for (const auto &format : formats) {
        const std::string name = scratch.path("ours." + format.first);
        {
            // The Tektronix writer is constructed directly, while the others also test the choice
            // made by CodeBuffer::create. The block ends the writer's life before srec_cat opens
            // the file.
            std::unique_ptr<CodeBuffer> writer = format.first == "tek" ? std::make_unique<TekHexBuffer>(name)
                                                                       : CodeBuffer::create(format.first, name);
            writeLayout(*writer, layout);
            EXPECT_TRUE(writer->finish(0x08000101));
        }
        EXPECT_EQ(parseHexDump(run("srec_cat", {q(name), format.second, "-o", "-", "-hex-dump"})), sorted(layout))
            << format.first;
    }
}

TEST_F(LoadFilePeers, ObjcopyReadsWhatOurWritersWrote)
{
    const SectionList flash = imageLayout(true);
    // objcopy takes Tektronix data only inside sections that symbol records declare, which the
    // writer does not make; srec_cat checks that format.
    const std::vector<std::pair<std::string, QString>> formats = {{"hex", "ihex"}, {"srec", "srec"}};
    for (const auto &format : formats) {
        const std::string name = scratch.path("flash." + format.first);
        {
            std::unique_ptr<CodeBuffer> writer = CodeBuffer::create(format.first, name);
            writeLayout(*writer, flash);
            EXPECT_TRUE(writer->finish(0x08000101));
        }
        const std::string image = scratch.path("flash.bin");
        // The fill given here must match the one passed to flatImage below, or the gaps would
        // differ.
        run("arm-none-eabi-objcopy", {"-I", format.second, "-O", "binary", "--gap-fill", "0xff", q(name), q(image)});
        const Bytes expected = flatImage(flash, 0xFF).front().second;
        const std::string theirs = ScratchFolder::read(image);
        // Comparing inside EXPECT_TRUE keeps a failure from printing both binary images.
        EXPECT_TRUE(theirs == std::string(expected.begin(), expected.end())) << format.first;
    }
}

// objcopy fills every gap with one byte; ours are 0xFF inside a written 4 KiB page and 0x00 in a
// page never written, so each layout keeps its gaps to one kind.
TEST_F(LoadFilePeers, BinaryImageMatchesObjcopyWithTheSameGapFill)
{
    const SectionList flash = imageLayout(true);
    struct Case {
        SectionList layout;
        QStringList fill;
    };
    // In the flash layout the gaps lie in pages 0x08000000 and 0x08001000, which both hold data,
    // so they read 0xFF. The second layout pads its first 1000 bytes with 3096 of 0xFF to a full
    // page and goes on at 0x08003000. The two pages between are untouched and read 0x00, which is
    // also objcopy's default fill.
    const std::vector<Case> cases = {
        {flash, {"--gap-fill", "0xff"}},
        {{{0x08000000, flash[0].second}, {0x08000000 + flash[0].second.size(), Bytes(4096 - flash[0].second.size(), 0xFF)},
          {0x08003000, flash[2].second}},
         {}},
    };
    for (size_t index = 0; index < cases.size(); ++index) {
        const Case &c = cases[index];
        const QString expected = q(scratch.path("objcopy.bin"));
        run("arm-none-eabi-objcopy", QStringList{"-O", "binary"} + c.fill + QStringList{q(buildElf(scratch, c.layout)), expected});
        const std::string ours = scratch.path("ours.bin");
        {
            BinaryBuffer writer(ours);
            // Backwards, so that the image does not depend on the order of arrival.
            for (auto run = c.layout.rbegin(); run != c.layout.rend(); ++run) {
                writer.setAddress(uint32_t(run->first));
                for (unsigned char byte : run->second)
                    writer.writeByte(byte);
            }
            EXPECT_TRUE(writer.finish(0));
        }
        const std::string mine = ScratchFolder::read(ours);
        const std::string theirs = ScratchFolder::read(expected.toStdString());
        // This has to stop the test on a mismatch, because std::mismatch takes no end for the
        // second string and would read past it if it were shorter.
        ASSERT_EQ(mine.size(), theirs.size()) << index;
        const auto difference = std::mismatch(mine.begin(), mine.end(), theirs.begin());
        EXPECT_TRUE(difference.first == mine.end())
            << index << ": first difference at offset " << difference.first - mine.begin();
    }
}

} // namespace
