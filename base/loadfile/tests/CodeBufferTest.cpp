/*
 * Pins down what the code writers leave on disk, largely by comparing it with literal text or
 * bytes. Many checks go through written(), which feeds runs of bytes to a writer with setAddress
 * and writeByte, calls finish and reads the file back once the writer is gone. A round-trip test
 * sends text formats through the matching readers instead, and the last test makes the disk write
 * fail in a child process. The call to finish matters: a HexBuffer destroyed without it leaves no
 * bytes to read.
 */
#include "BinaryBuffer.h"
#include "HexBuffer.h"
#include "IntelHexBuffer.h"
#include "LoadFileFactory.h"
#include "LoadFileFixture.h"
#include "SRecordBuffer.h"
#include "SRecordLoadFile.h"
#include "TIHexBuffer.h"
#include "TekHexBuffer.h"

#include <QDir>
#include <algorithm>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What a writer made of runs of bytes at addresses, finished with the given start address.
template <typename Writer>
std::string written(const SectionList &runs, uint32_t start = 0, const std::string &name = "out.srec")
{
    ScratchFolder scratch;
    const std::string file = scratch.path(name);
    {
        Writer writer(file);
        for (const auto &run : runs) {
            writer.setAddress(uint32_t(run.first));
            for (unsigned char byte : run.second)
                writer.writeByte(byte);
        }
        // EXPECT and not ASSERT, because ASSERT leaves by a bare return, which does not compile in
        // a function that returns a string.
        EXPECT_TRUE(writer.finish(start));
    }
    return ScratchFolder::read(file);
}

// Values wrap after 255, so counting(20, 0xA0) runs from A0 to B3 and counting(256) holds each
// byte value once.
Bytes counting(size_t count, unsigned first = 0)
{
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<unsigned char>(first + i);
    return bytes;
}

std::string withoutHeader(const std::string &text)
{
    return text.substr(text.find('\n') + 1);
}

TEST(SRecordBuffer, HeaderDataAndTermination)
{
    ScratchFolder scratch;
    const std::string file = scratch.path("out.srec");
    {
        // The bare name makes the header hold just out.srec (6F75742E73726563), the same in each
        // run. It also puts the file in the working directory, outside the scratch folder, so the
        // test has to remove it itself.
        SRecordBuffer writer("out.srec");
        writer.setAddress(0x100);
        for (unsigned char byte : counting(16))
            writer.writeByte(byte);
        writer.finish(0);
    }
    EXPECT_EQ(ScratchFolder::read("out.srec"), "S0096F75742E73726563C3\nS1130100000102030405060708090A0B0C0D0E0F73\nS9030000FC\n");
    std::remove("out.srec");

    EXPECT_EQ(withoutHeader(written<SRecordBuffer>({{0x10000, {1, 2, 3}}})), "S207010000010203F1\nS9030000FC\n");
    // Single bytes pin the address width near its limits: 0xFFFF still goes into S1 with two
    // address bytes, 0xFFFFFE into S2 with three, and 0xFFFFFF into S3 with four. S9 has two
    // address bytes, so the start address 0x12345678 appears as 5678.
    EXPECT_EQ(withoutHeader(written<SRecordBuffer>({{0xFFFFFF, {1}}, {0xFFFF, {1}}, {0xFFFFFE, {1}}}, 0x12345678)),
              "S30600FFFFFF01FB\nS104FFFF01FC\nS205FFFFFE01FD\nS90356782E\n");
}

TEST(SRecordBuffer, LongNamesAreCutInTheHeader)
{
    ScratchFolder scratch;
    const std::string folder = scratch.path(std::string(200, 'd'));
    QDir().mkpath(QString::fromStdString(folder));
    const std::string name = folder + "/" + std::string(100, 'f') + ".srec";
    {
        SRecordBuffer writer(name);
        writer.setAddress(0x100);
        writer.writeByte(0x5A);
        EXPECT_TRUE(writer.finish(0));
    }
    const std::string text = ScratchFolder::read(name);
    EXPECT_EQ(text.substr(0, 4), "S0FF");
    // The count byte can state at most 255, so the line is S0, two count digits and 255 bytes of
    // two digits each: 4 + 510 = 514 characters.
    EXPECT_EQ(text.find('\n'), 4u + 2 * 255);
    SRecordLoadFile file(name.c_str());
    EXPECT_EQ(sectionsOf(file), (SectionList{{0x100, {0x5A}}}));
}

TEST(IntelHexBuffer, ExtendedAddressesAnd64KiBBoundaries)
{
    EXPECT_EQ(written<IntelHexBuffer>({{0x10000, {0xAA, 0xBB}}}), ":020000040001F9\n:02000000AABB99\n:00000001FF\n");
    EXPECT_EQ(written<IntelHexBuffer>({{0x100, {0xAA, 0xBB}}}), ":02010000AABB98\n:00000001FF\n");
    const std::string crossing = written<IntelHexBuffer>({{0xFFF8, counting(32)}});
    std::vector<std::string> heads;
    // Nine characters cover the colon, count, offset and type. The loop relies on a line break
    // after the last record: a failed find would give npos + 1, which is 0, and start over.
    for (size_t at = 0; at < crossing.size(); at = crossing.find('\n', at) + 1)
        heads.push_back(crossing.substr(at, 9));
    // The 32 bytes from 0xFFF8 split at 0x10000: 8 before it, a type 04 record with the new upper
    // half, then 16 at offset 0000 and the last 8 at 0010.
    EXPECT_EQ(heads, (std::vector<std::string>{":08FFF800", ":02000004", ":10000000", ":08001000", ":00000001"}));
}

TEST(TextWriters, ListingTiAndTektronixLayouts)
{
    const std::string listing = written<HexBuffer>({{0x100, counting(20)}});
    EXPECT_EQ(listing.substr(0, 8), "00000100");
    EXPECT_EQ(listing.substr(listing.find('\n') + 1), "00000110 10 11 12 13\n");

    EXPECT_EQ(written<TIHexBuffer>({{0x100, counting(20, 0xA0)}}),
              "@00000100\na0 a1 a2 a3 a4 a5 a6 a7 a8 a9 aa ab ac ad ae af\nb0 b1 b2 b3\nq\n");
    EXPECT_EQ(written<TIHexBuffer>({{0x100, {1}}, {0x200, {2}}}), "@00000100\n01\n@00000200\n02\nq\n");

    // After the percent sign, 0D counts the 13 characters that follow it, 6 marks data, 21 is the
    // checksum, 3100 is the address 100 led by its digit count, and 1234 is the data. The checksum
    // adds the other digits by value: 13 + 6 + 3 + 1 + 1 + 2 + 3 + 4 = 33, or 0x21.
    EXPECT_EQ(written<TekHexBuffer>({{0x100, {0x12, 0x34}}}), "%0D62131001234\n%0781010\n");
    EXPECT_EQ(written<TekHexBuffer>({{0x08000000, {0xFF}}}, 0x08000101),
              "%0F64278000000FF\n%0D82678000101\n");
}

TEST(RecordCodeBuffer, PendingBytesAndRecordSplits)
{
    ScratchFolder scratch;
    const std::string file = scratch.path("lost.lst");
    {
        HexBuffer writer(file);
        writer.setAddress(0x100);
        writer.writeByte(1);
    }
    // ScratchFolder::read gives an empty string for a missing file too, so this shows that the
    // byte was not written, not whether a file exists.
    EXPECT_EQ(ScratchFolder::read(file), "");
    // Setting the current address again keeps the record whole.
    ScratchFolder again;
    {
        HexBuffer writer(again.path("a.lst"));
        writer.setAddress(0x100);
        writer.writeByte(1);
        writer.setAddress(0x101);
        writer.writeByte(2);
        writer.finish(0);
    }
    EXPECT_EQ(ScratchFolder::read(again.path("a.lst")), "00000100 01 02\n");
    // A run through the top of the address space ends there instead of wrapping.
    EXPECT_EQ(written<HexBuffer>({{0xFFFFFFFE, {1, 2, 3}}}), "FFFFFFFE 01 02\n00000000 03\n");
    EXPECT_FALSE(HexBuffer(scratch.path("no/such/folder/x.lst")).finish(0));
}

// Every text format reads back through its reader into the same bytes at the same places.
TEST(TextWriters, ReadBackThroughTheReaders)
{
    // The runs are deliberately not in address order, since coalesced does not sort and the
    // comparison therefore also checks that the order survives. The third run crosses 0x08010000
    // and the last one ends exactly at 0xFFFFFFFF.
    const SectionList runs = {{0x20000000, counting(100)}, {0x100, counting(3)}, {0x0800FFF0, counting(40, 7)},
                              {0xFFFFFFF0, counting(16)}};
    // Each pair is the writer's format name and the reader's type name, which are separate
    // vocabularies: hex means Intel hex to CodeBuffer::create but the plain listing to
    // LoadFileFactory.
    const std::vector<std::pair<std::string, std::string>> formats = {
        {"hex", "ihex"}, {"lst", "hex"}, {"txt", "tihex"}, {"srec", "srec"}};
    for (const auto &format : formats) {
        ScratchFolder scratch;
        const std::string file = scratch.path("image." + format.first);
        {
            std::unique_ptr<CodeBuffer> writer = CodeBuffer::create(format.first, file);
            ASSERT_NE(writer, nullptr);
            for (const auto &run : runs) {
                writer->setAddress(uint32_t(run.first));
                for (unsigned char byte : run.second)
                    writer->writeByte(byte);
            }
            EXPECT_TRUE(writer->finish(0));
        }
        LoadFileFactory factory;
        std::unique_ptr<LoadFileInterface> file_(factory.create(file.c_str(), format.second.c_str()));
        EXPECT_EQ(coalesced(sectionsOf(*file_)), runs) << format.first;
    }
    EXPECT_EQ(CodeBuffer::create("ihex", "never-made"), nullptr);
    EXPECT_EQ(CodeBuffer::create("elf", "never-made"), nullptr);
    EXPECT_NE(dynamic_cast<BinaryBuffer *>(CodeBuffer::create("bin", ScratchFolder().path("x")).get()), nullptr);
}

TEST(BinaryBuffer, OneImageFromLowestToHighestAddress)
{
    // Unwritten bytes read 0xFF in a touched page and 0x00 in the page 0x1000 that nothing touched.
    Bytes expected(0x1F02, 0xFF);
    for (int i = 0; i < 4; ++i)
        expected[i] = static_cast<unsigned char>(i + 1);
    // Offsets are addresses less 0x100, the lowest one written. The untouched page 0x1000 to
    // 0x1FFF therefore lies at 0xF00 to 0x1EFF, and the byte for 0x2000 at 0x1F00.
    std::fill(expected.begin() + 0xF00, expected.begin() + 0x1F00, 0x00);
    expected[0x1F00] = 0xA;
    expected[0x1F01] = 0xB;
    const std::string image(expected.begin(), expected.end());
    EXPECT_EQ(written<BinaryBuffer>({{0x2000, {0xA, 0xB}}, {0x100, {1, 2, 3, 4}}}), image);
    // Descending order and a byte written twice.
    EXPECT_EQ(written<BinaryBuffer>({{0x103, {4}}, {0x102, {3}}, {0x101, {9}}, {0x100, {1}}, {0x101, {2}}, {0x2000, {0xA, 0xB}}}),
              image);
    EXPECT_EQ(written<BinaryBuffer>({}), "");

    // The upload dialog writes from 0 without setting an address.
    ScratchFolder scratch;
    const Bytes bytes = counting(256);
    {
        BinaryBuffer writer(scratch.path("upload.bin"));
        for (unsigned char byte : bytes)
            writer.writeByte(byte);
        writer.finish(0);
    }
    EXPECT_EQ(ScratchFolder::read(scratch.path("upload.bin")), std::string(bytes.begin(), bytes.end()));

    const std::string top = written<BinaryBuffer>({{0xFFFFFFFF, {7}}, {0xFFFFE000, {6}}});
    ASSERT_EQ(top.size(), 0x2000u);
    EXPECT_EQ(top.front(), 6);
    EXPECT_EQ(top.back(), 7);
    // Offset 0x1000 is address 0xFFFFF000, in the page that the byte at 0xFFFFFFFF touched, hence
    // 0xFF. The cast is needed because a string element may be a signed char, which would compare
    // as -1 with 255.
    EXPECT_EQ(top[0x1000], char(0xFF));
}

} // namespace

namespace {

// A write that fails part way (as on a full disk) is reported and leaves the old file whole.
TEST(CodeBuffer, FailedWriteKeepsTheOldFile)
{
    ScratchFolder scratch;
    const std::string file = scratch.write("image.hex", "the previous build");
    for (const std::string format : {"hex", "bin"}) {
        // The file size limit and the ignored signal stay in the child, so the test process itself
        // can go on writing files.
        const pid_t child = fork();
        if (child == 0) {
            // By default, passing the size limit kills the process. With the signal ignored the
            // write fails with an error instead, which the writer can report through finish.
            signal(SIGXFSZ, SIG_IGN);
            const struct rlimit limit = {4096, 4096};
            setrlimit(RLIMIT_FSIZE, &limit);
            std::unique_ptr<CodeBuffer> writer = CodeBuffer::create(format, file);
            const std::vector<unsigned char> bytes(100000, 0x5a);
            writer->setAddress(0x08000000);
            for (unsigned char byte : bytes)
                writer->writeByte(byte);
            // Exit code 0 means that finish reported the failure. _exit skips destructors, so the
            // child does not delete the scratch folder that the parent still checks.
            _exit(writer->finish(0) ? 1 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << format;
        EXPECT_EQ(ScratchFolder::read(file), "the previous build") << format;
        // The one file is image.hex itself, so a failed write must not leave a partial file beside
        // it.
        EXPECT_EQ(QDir(QString::fromStdString(scratch.path(""))).entryList(QDir::Files).size(), 1) << format;
    }
}

} // namespace
