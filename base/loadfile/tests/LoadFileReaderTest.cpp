/*
 * Exercises the readers of Intel HEX, S-record, TI hex and plain hex listing files by writing
 * small texts to a scratch folder and loading them, through the factory with a type name or by
 * constructing a reader directly. The text is parsed during construction, so a malformed file
 * shows up as an HException from create or from the constructor; otherwise the resulting sections
 * are compared. The table-driven tests run their rows through checkCases. The last test feeds
 * randomly damaged files to the factory and accepts either outcome.
 */
#include "HException.h"
#include "HexLoadFile.h"
#include "IntelHexLoadFile.h"
#include "LoadFileFactory.h"
#include "LoadFileFixture.h"
#include "SRecordLoadFile.h"
#include "TIHexLoadFile.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace {

// One row of a reader table. An empty error means the file must load and give exactly these
// sections; a row with an error leaves sections empty, as the reader is expected to throw before
// they are compared.
struct ReaderCase {
    const char *type;
    std::string content;
    // The sections read, or the message (after the file name) when the reader must fail.
    SectionList sections;
    std::string error;
};

// The same sixteen bytes as digits and as values, so the two must change together. Their sum is
// 0x3AF, on which the checksums of the records built from them depend.
std::string sixteen = "214601360121470136007EFE09D21901";
Bytes sixteenBytes = {0x21, 0x46, 0x01, 0x36, 0x01, 0x21, 0x47, 0x01,
                      0x36, 0x00, 0x7E, 0xFE, 0x09, 0xD2, 0x19, 0x01};

// Takes head by value and grows that copy; a count of zero gives head back unchanged.
std::string repeated(std::string head, const std::string &item, int count)
{
    for (int i = 0; i < count; ++i)
        head += item;
    return head;
}

// Writes each row to a file, loads it through the factory and checks the sections or the message.
// The checks are non-fatal, so one bad row does not hide the rows after it.
void checkCases(const std::vector<ReaderCase> &cases)
{
    ScratchFolder scratch;
    LoadFileFactory factory;
    int number = 0;
    for (const ReaderCase &c : cases) {
        const std::string name = scratch.write("case" + std::to_string(++number), c.content);
        // Adds the format, the row's number and its text to a failure report, as the checks below
        // are shared by the whole table.
        SCOPED_TRACE(std::string(c.type) + " case " + std::to_string(number) + ": " + c.content);
        try {
            std::unique_ptr<LoadFileInterface> file(factory.create(name.c_str(), c.type));
            // Reached when create returned, so a row that names an error fails here.
            EXPECT_TRUE(c.error.empty()) << "read without the error " << c.error;
            EXPECT_EQ(sectionsOf(*file), c.sections);
        } catch (const HException &e) {
            // For a row that should load, error is empty, so an unexpected exception fails here
            // and its message is shown.
            EXPECT_EQ(e.message, c.error);
        }
    }
}

TEST(IntelHexLoadFile, RecordsAndErrors)
{
    // Count 0x10, address 0x0100 and type 00 add 0x11 to the data's 0x3AF, giving 0x3C0. The
    // checksum is the two's complement of the low byte: 0x100 - 0xC0 = 0x40. The row that ends in
    // 41 is therefore off by one.
    const std::string data = ":10010000" + sixteen + "40\n";
    const std::string end = ":00000001FF\n";
    // The rows at 0x1FFFF and 0xFFFFFFFF differ in one point: two bytes from 0x1FFFF run on past
    // the 64 KiB boundary to 0x20000, while two from 0xFFFFFFFF would need address 0x100000000 and
    // must be refused. A file without its end record is reported at the line after its last one.
    checkCases({
        {"ihex", data + end, {{0x100, sixteenBytes}}, ""},
        {"ihex", data + "\r\n", {}, "missing record mark in hex file : line 2"},
        {"ihex", data, {}, "invalid end of file in hex file : line 2"},
        {"ihex", ":10010000" + sixteen + "41\n" + end, {}, "invalid checksum : line 1"},
        {"ihex", "\n" + data + end, {}, "missing record mark in hex file : line 1"},
        // Extended linear 1 and segment 0x100 add up: offset 0x10 lands at 0x11010.
        {"ihex", ":020000040001F9\n:020000020100FB\n:01001000AA45\n" + end, {{0x11010, {0xAA}}}, ""},
        // Contiguous records join; a jump back starts a new section.
        {"ihex",
         ":020100000102FA\n:020102000304F4\n:010200000AF3\n:0101040005F5\n" + end,
         {{0x100, {1, 2, 3, 4}}, {0x200, {0x0A}}, {0x104, {5}}},
         ""},
        // Lines after the end record are not read.
        {"ihex", end + "garbage\n", {}, ""},
        // A record that claims more bytes than its line holds.
        {"ihex", ":20010000" + sixteen + "40\n" + end, {}, "invalid ASCII encoded byte : line 1"},
        {"ihex", ":0100000G00FF\n" + end, {}, "invalid ASCII encoded byte : line 1"},
        {"ihex", ":020000040001F9\n:02FFFF00AABB9B\n" + end, {{0x1FFFF, {0xAA, 0xBB}}}, ""},
        {"ihex", ":02000004FFFFFC\n:02FFFF00AABB9B\n" + end, {}, "address overflow : line 2"},
        // Linear 0xFFFF plus segment 0x1000 wraps round to 0x10.
        {"ihex", ":02000004FFFFFC\n:020000021000EC\n:01001000AA45\n" + end, {{0x10, {0xAA}}}, ""},
        {"ihex", ":00000006FA\n" + end, {}, "unknown record type in hex file : line 1"},
    });
}

// A hex-listing record with an address and no bytes gives an empty section; made contiguous it is
// one empty section at that address (with nothing to fill or copy).
TEST(HexLoadFile, AnAddressWithoutBytesMakesAnEmptyContiguousSection)
{
    ScratchFolder scratch;
    LoadFileFactory factory;
    // The second text repeats the address, which must still come out as one section and not two.
    for (const char *text : {"00000100\n", "00000100\n00000100\n"}) {
        SCOPED_TRACE(text);
        std::unique_ptr<LoadFileInterface> file(factory.create(scratch.write("empty.hex", text).c_str(), "hex"));
        file->makeContiguous(0xFF);
        EXPECT_EQ(sectionsOf(*file), (SectionList{{0x100, Bytes()}}));
    }
}

TEST(IntelHexLoadFile, EntryAddressFromStartRecords)
{
    // Three files cover no start record, and two start records in one file.
    ScratchFolder scratch;
    IntelHexLoadFile none(scratch.write("a.hex", ":00000001FF\n").c_str());
    EXPECT_FALSE(none.hasEntryPoint());
    // Both start records are valid; the entry point expected is that of the second, 0x08000101,
    // and not 0x12345678.
    IntelHexLoadFile linear(scratch.write("b.hex", ":0400000312345678E5\n:0400000508000101ED\n:00000001FF\n").c_str());
    EXPECT_TRUE(linear.hasEntryPoint());
    EXPECT_EQ(linear.entryPoint(), 0x08000101u);
    EXPECT_TRUE(linear.hasAddresses());
}

TEST(SRecordLoadFile, RecordsAndErrors)
{
    // Count 0x13 covers two address bytes, sixteen data bytes and the checksum. The sum 0x13 +
    // 0x78 is 0x8B, and its one's complement is the 0x74 at the end.
    const std::string s1 = "S1130000000102030405060708090A0B0C0D0E0F74\n";
    const Bytes sixteenCounting = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    // An S5 record is checked against the number of data records read so far: s1 is one record, so
    // a count of 1 passes and 2 fails. One byte at 0xFFFFFFFF still fits in the 32-bit range, but
    // a second overflows.
    checkCases({
        {"srec", s1 + "S5030001FB\nS9030000FC\n", {{0, sixteenCounting}}, ""},
        {"srec", s1 + "S5030002FA\nS9030000FC\n", {}, "incorrect data record count : line 2"},
        // Reading goes on after the termination record, and no termination is required.
        {"srec", "S0030000FC\nS9030000FC\n" + s1, {{0, sixteenCounting}}, ""},
        {"srec", "S207010000010203F1\nS30800FFFFFF010203F4\n", {{0x10000, {1, 2, 3}}, {0xFFFFFF, {1, 2, 3}}}, ""},
        {"srec", s1 + "\n", {}, "no leading 'S' character : line 2"},
        {"srec", "S1130000000102030405060708090A0B0C0D0E0F75\n", {}, "invalid checksum : line 1"},
        {"srec", "S1230000000102030405060708090A0B0C0D0E0F74\n", {}, "invalid ASCII encoded byte : line 1"},
        {"srec", "S1020000FD\n", {}, "invalid ASCII encoded byte : line 1"},
        {"srec", "S1\n", {}, "invalid ASCII encoded byte : line 1"},
        {"srec", "S", {}, "invalid ASCII encoded byte : line 1"},
        {"srec", "S306FFFFFFFF01FC\n", {{0xFFFFFFFF, {1}}}, ""},
        {"srec", "S307FFFFFFFF0102F9\n", {}, "address overflow : line 1"},
        {"srec", "SX0300FC\n", {}, "unknown S-record type : line 1"},
        // 24-bit record counts are passed over.
        {"srec", s1 + "S604000001FA\n", {{0, sixteenCounting}}, ""},
    });
}

TEST(SRecordLoadFile, EntryAddressFromTerminationRecords)
{
    ScratchFolder scratch;
    // The S7 record offers 0x08000101 first and the S9 record after it 0x1234; the later one is
    // expected to win.
    SRecordLoadFile file(scratch.write("a.srec", "S70508000101F0\nS9031234B6\n").c_str());
    EXPECT_EQ(file.entryPoint(), 0x1234u);
    // With the S7 record alone, all 32 bits of its address are kept.
    SRecordLoadFile wide(scratch.write("b.srec", "S70508000101F0\n").c_str());
    EXPECT_EQ(wide.entryPoint(), 0x08000101u);
}

TEST(HexLoadFile, LinesAndErrors)
{
    // Each line is an eight-digit address followed by bytes with a space before each. Bytes 1 to 3
    // at 0x100 end at 0x102, so the line at 0x103 joins them. An empty file is valid and has no
    // sections, but an empty line lacks its address. Eighteen bytes make 62 characters and fit in
    // one line; nineteen make 65 and are split.
    checkCases({
        {"hex", "00000100 01 02 03\n00000103 04\r\n", {{0x100, {1, 2, 3, 4}}}, ""},
        {"hex", "00000100 01,02\n", {}, "invalid separator : line 1"},
        {"hex", "\n", {}, "invalid address : line 1"},
        {"hex", "00000100 01\n\n", {}, "invalid address : line 2"},
        {"hex", "0000010G 01\n", {}, "invalid ASCII encoded byte : line 1"},
        {"hex", "FFFFFFFF 01 02\n", {}, "address overflow : line 1"},
        {"hex", "", {}, ""},
        // Nineteen bytes pass the longest line: the rest is read as a line of its own.
        {"hex", repeated("00000000", " 01", 19) + "\n", {}, "invalid address : line 2"},
        {"hex", repeated("00000000", " 01", 18) + "\n", {{0, Bytes(18, 1)}}, ""},
    });
}

TEST(TIHexLoadFile, LinesAndErrors)
{
    checkCases({
        {"tihex", "@F000\n31 40 00 03\nq\n", {{0xF000, {0x31, 0x40, 0x00, 0x03}}}, ""},
        {"tihex", "@f000\r\nab cd\r\nEF\r\n@100\n01\nq", {{0xF000, {0xAB, 0xCD, 0xEF}}, {0x100, {1}}}, ""},
        {"tihex", "@F000\n31 40 00 03\n", {}, "unexpected end of file : line 3"},
        {"tihex", "@F000\n\n31\nq\n", {{0xF000, {0x31}}}, ""},
        {"tihex", "@F000\n\r\n31\nq\n", {}, "invalid ASCII encoded byte : line 2"},
        {"tihex", "@ 12\n01\nq\n", {{0, {1}}}, ""},
        {"tihex", "@12G4\n01\nq\n", {}, "invalid address : line 1"},
        {"tihex", "@123456789\n01\nq\n", {}, "address overflow : line 1"},
        {"tihex", "@FFFFFFFF\n01\n02\nq\n", {}, "address overflow : line 3"},
        {"tihex", "q\n31 zz\n", {}, ""},
    });
}

TEST(TextLoadFiles, MissingFileIsNamedWithoutLine)
{
    ScratchFolder scratch;
    const std::string missing = scratch.path("nothing.hex");
    for (const char *type : {"ihex", "hex", "tihex", "srec"}) {
        try {
            // The temporary unique_ptr frees the reader at once should create return after all,
            // and ADD_FAILURE then lets the loop go on to the other types.
            std::unique_ptr<LoadFileInterface>(LoadFileFactory().create(missing.c_str(), type));
            ADD_FAILURE() << type;
        } catch (const HException &e) {
            EXPECT_EQ(e.message, "cannot open " + missing) << type;
        }
        // A folder opens but cannot be read.
        try {
            std::unique_ptr<LoadFileInterface>(LoadFileFactory().create(scratch.path("").c_str(), type));
            ADD_FAILURE() << type;
        } catch (const HException &e) {
            EXPECT_EQ(e.message, "read error : line 1") << type;
        }
    }
}

TEST(TextLoadFiles, OverlongLinesContinueAsLinesOfTheirOwn)
{
    // 529 characters of a valid record, then its tail read as a second line.
    std::string record = ":FF000000";
    // Starts at 0xFF for the count byte; address and type are zero and add nothing.
    unsigned char sum = 0xFF;
    for (int i = 0; i < 255; ++i) {
        record += "01";
        sum = static_cast<unsigned char>(sum + 1);
    }
    char checksum[3];
    // The sum ends at 0xFE, so the checksum is 02. Negating promotes to int, and without the cast
    // back to unsigned char the output would be FFFFFF02, cut short by the three-character buffer.
    std::snprintf(checksum, sizeof checksum, "%02X", static_cast<unsigned char>(-sum));
    record += checksum;
    ScratchFolder scratch;
    IntelHexLoadFile file(scratch.write("long.hex", record + "\n:00000001FF\n").c_str());
    EXPECT_EQ(sectionsOf(file), (SectionList{{0, Bytes(255, 1)}}));
    try {
        IntelHexLoadFile split(scratch.write("split.hex", record + std::string(20, ' ') + "\n:00000001FF\n").c_str());
        FAIL();
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "missing record mark in hex file : line 2");
    }
}

} // namespace

namespace {

// Damaged files either read or fail with an HException; nothing else may happen to them.
TEST(TextLoadFiles, DamagedFilesFailCleanly)
{
    // One valid file for each format. The TI file fills the 32-bit range up to 0xFFFFFFFF, so a
    // single added byte reaches the overflow check.
    const std::vector<std::pair<const char *, std::string>> originals = {
        {"ihex", ":020000040800F2\n:10000000" + sixteen + "41\n:0400000508000101ED\n:00000001FF\n"},
        {"srec", "S00600004844521B\nS1130000000102030405060708090A0B0C0D0E0F74\nS5030001FB\nS9030000FC\n"},
        {"tihex", "@F000\n31 40 00 03\n@FFFFFFFE\n01 02\nq\n"},
        {"hex", "00000100 01 02 03\nFFFFFFF0 01 02 03 04 05 06 07 08\n"},
    };
    // Characters that mean something to at least one format, plus a NUL, a non-digit and a byte
    // above 0x7F. It is a plain array and not a string literal, so sizeof is the number of
    // choices.
    const char replacements[] = {'0', 'F', 'S', ':', '@', 'q', ' ', '\n', '\r', '\0', 'Z', '\xFF'};
    ScratchFolder scratch;
    LoadFileFactory factory;
    // The fixed seed lets a failing round be met again on the next run.
    std::mt19937 random(7);
    for (const auto &original : originals) {
        const std::string whole = scratch.write("whole", original.second);
        // The undamaged text has to load first; otherwise failures in the rounds below would say
        // nothing about the damage.
        EXPECT_NO_THROW(std::unique_ptr<LoadFileInterface>(factory.create(whole.c_str(), original.first))) << original.first;
        for (int round = 0; round < 400; ++round) {
            std::string damaged = original.second;
            // One, two or three changes, by the round's number.
            for (int change = 0; change < 1 + round % 3; ++change) {
                const size_t at = random() % damaged.size();
                switch (random() % 3) {
                case 0:
                    damaged[at] = replacements[random() % sizeof replacements];
                    break;
                case 1:
                    // Near the end of the text fewer than four characters may be left; erase stops
                    // at the end by itself.
                    damaged.erase(at, 1 + random() % 4);
                    break;
                default:
                    // Up to 600 equal characters, enough to take a line past the length at which
                    // readers split it.
                    damaged.insert(at, 1 + random() % 600, replacements[random() % sizeof replacements]);
                }
                // The next change takes a remainder by the size, which must not be zero.
                if (damaged.empty())
                    damaged = "\n";
            }
            const std::string name = scratch.write("damaged", damaged);
            try {
                std::unique_ptr<LoadFileInterface> file(factory.create(name.c_str(), original.first));
                file->sections();
            } catch (const HException &e) {
                // A file that opened must fail with the line named in the message. An exception of
                // another type is not caught here and fails the test.
                EXPECT_NE(e.message.find(" : line "), std::string::npos) << e.message;
            }
        }
    }
}

} // namespace
