// A stub program placed into an emulated data-link controller's RAM region and driven by symbol
// name: sections downloaded where they are linked, Thumb calls, and the failures by name.
#include "ELFHDataLinkDLC.h"
#include "Endian.h"
#include "HDataLink.h"
#include "HDataLinkDLC.h"
#include "HException.h"
#include "ToolRun.h"

#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <map>

namespace {
// The controller on the far side of the link: a RAM region, and calls that answer r0 + r1.
class EmulatedController : public HDataLink
{
public:
    // Takes the bytes in whatever pieces they come, since a header and its payload arrive in
    // separate writes, and serves each request as soon as it is complete. The answers are
    // therefore queued before the caller starts to read.
    int write(const unsigned char *buffer, int count) override
    {
        pending.insert(pending.end(), buffer, buffer + count);
        while (serveOne()) {
        }
        return count;
    }
    // Never blocks: when the queue runs dry it returns the shorter count, which HDataLinkDLC
    // reports as a read timeout.
    int read(unsigned char *buffer, int count) override
    {
        int n = 0;
        for (; n < count && !replies.empty(); ++n) {
            buffer[n] = replies.front();
            replies.pop_front();
        }
        return n;
    }

    // Must match the -Ttext address that build() links the stub at, or the download is refused.
    uint32_t start = 0x20000000;
    uint32_t size = 0x1000;
    // Keyed by address and sorted. A peek of an address that was never written reads 0 and adds an
    // entry for it.
    std::map<uint32_t, unsigned char> ram;
    // One entry per call: the address, then r0 to r3, so index 1 is r0.
    std::vector<std::vector<uint32_t>> calls;
    int requests = 0;
    // The status the controller answers for a poke or peek; 0 reports a transfer it could not make.
    unsigned char transferStatus = 1;

private:
    // Fields start right after the command byte, so field(1) lies at byte 5. Code 15 has a flag
    // byte there and needs its own offsets.
    uint32_t field(size_t index) const { return Endian::unpackUINT32(pending.data(), int(1 + 4 * index), Endian::LittleEndian); }
    void word(uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            replies.push_back(uint8_t(value >> (8 * i)));
    }
    // Serves the request at the front of pending. An incomplete one gives false and stays where it
    // is, to be tried again when the next write brings more bytes.
    bool serveOne()
    {
        if (pending.empty())
            return false;
        // Header length by command code, counted without payload: 11 has the code alone, 12 and 13
        // add two fields (1 + 8 = 9), 14 adds five (1 + 20 = 21), and 15 adds a flag byte and nine
        // (2 + 36 = 38). A 0 marks a code that is not served.
        const size_t header[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 9, 9, 21, 38};
        const uint8_t code = pending[0];
        if (code >= 16 || header[code] == 0 || pending.size() < header[code])
            return false;
        // Only codes 12 and 15 carry a payload. In code 15 the write length follows the code, the
        // flag and the address, at 1 + 1 + 4 = 6.
        const size_t dataLength =
            code == 12 ? field(1) : code == 15 ? Endian::unpackUINT32(pending.data(), 6, Endian::LittleEndian) : 0;
        if (pending.size() < header[code] + dataLength)
            return false;
        const unsigned char *data = pending.data() + header[code];
        ++requests;
        switch (code) {
        case 11:
            word(start);
            word(size);
            break;
        case 12:
            for (uint32_t i = 0; i < field(1); ++i)
                ram[field(0) + i] = data[i];
            replies.push_back(transferStatus);
            break;
        case 13:
            replies.push_back(transferStatus);
            // The bytes follow even after a status of 0, because the reader fetches the full
            // length in either case.
            for (uint32_t i = 0; i < field(1); ++i)
                replies.push_back(ram[field(0) + i]);
            break;
        case 14:
            calls.push_back({field(0), field(1), field(2), field(3), field(4)});
            // The downloaded code is not executed; the answer is r0 + r1, so calling add with 2
            // and 3 gives 5 and leaves out counter, table and buffer.
            word(field(1) + field(2));
            break;
        case 15: {
            // A flag byte, then write address and length, the call with its four arguments, and the
            // read address and length.
            const auto at = [this](int index) {
                return Endian::unpackUINT32(pending.data(), 2 + 4 * index, Endian::LittleEndian);
            };
            for (uint32_t i = 0; i < at(1); ++i)
                ram[at(0) + i] = data[i];
            calls.push_back({at(2), at(3), at(4), at(5), at(6)});
            if (pending[1] == 0) {
                replies.push_back(transferStatus);
                word(at(3) + at(4));
                replies.push_back(transferStatus);
                for (uint32_t i = 0; i < at(8); ++i)
                    replies.push_back(ram[at(7) + i]);
            }
            break;
        }
        }
        // Done last, because data points into pending. Bytes beyond this request belong to the
        // next one and stay.
        pending.erase(pending.begin(), pending.begin() + long(header[code] + dataLength));
        return true;
    }

    std::vector<unsigned char> pending;
    std::deque<unsigned char> replies;
};

// table, counter and buffer end up in .rodata, .data and .bss, so together with the code one stub
// covers the four sections the loader looks for.
const char kStub[] = R"src(
const unsigned table[2] = {0x11223344, 0x55667788};
unsigned counter = 7;
unsigned char buffer[16];
unsigned add(unsigned a, unsigned b) { return a + b + counter + table[0] + buffer[0]; }
)src";

class ELFHDataLinkDLCTest : public ::testing::Test
{
protected:
    // Links the stub at the emulated region's start. -N keeps the data from being moved to a page
    // boundary, which could put it outside the 0x1000 bytes, and -nostdlib leaves out startup
    // code.
    QByteArray build(const QStringList &extra = {})
    {
        writeWholeFile(work.filePath("stub.c"), kStub);
        const ToolResult built = runTool("/usr/bin/arm-none-eabi-gcc",
                                         QStringList{"-mcpu=cortex-m3", "-mthumb", "-O1", "-nostdlib",
                                                     "-Wl,--entry=0", "-Wl,-N", "-Wl,-Ttext=0x20000000", "stub.c", "-o",
                                                     "stub.elf"} + extra,
                                         work.path());
        // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_EQ(built.status, 0) << built.err.constData();
        return readWholeFile(work.filePath("stub.elf"));
    }
    std::unique_ptr<ELFHDataLinkDLC> load(const QByteArray &image)
    {
        return std::make_unique<ELFHDataLinkDLC>(&dlc, uint64_t(image.size()),
                                                 reinterpret_cast<const unsigned char *>(image.constData()));
    }
    // Gives the message of the HException the operation throws, or "(none)" if it finishes.
    // Exceptions of other types pass through and fail the test.
    std::string failure(const std::function<void()> &operation)
    {
        try {
            operation();
        } catch (const HException &e) {
            return e.message;
        }
        return "(none)";
    }

    QTemporaryDir work;
    // dlc refers to controller, so controller is declared first and destroyed after it.
    EmulatedController controller;
    HDataLinkDLC dlc{&controller};
};

TEST_F(ELFHDataLinkDLCTest, DownloadsTheStubAndCallsItsFunctionsByName)
{
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
        GTEST_SKIP() << "arm-none-eabi-gcc missing";
    auto stub = load(build());
    // .data keeps its initial value, .bss is zeroed.
    uint32_t counter = 0;
    stub->readSymbol("counter", 4, reinterpret_cast<unsigned char *>(&counter), 0);
    EXPECT_EQ(counter, 7u);
    unsigned char second[4];
    // Offset 4 skips the first table entry, which shows that the offset is added to the symbol's
    // address.
    stub->readSymbol("table", 4, second, 4);
    EXPECT_EQ(Endian::unpackUINT32(second, 0, Endian::LittleEndian), 0x55667788u);
    EXPECT_EQ(stub->symbolSize("buffer"), 16u);

    EXPECT_EQ(stub->callSymbol("add", 2, 3, 0, 0), 5u);
    ASSERT_EQ(controller.calls.size(), 1u);
    EXPECT_EQ(controller.calls[0][0] & 1, 1u);  // a Thumb function is called with bit 0 set

    const unsigned char bytes[2] = {0xAA, 0xBB};
    // Puts AA and BB into buffer[3] and buffer[4]; the call answers 10 + 20.
    EXPECT_EQ(stub->writeAndCall("buffer", 2, bytes, 3, "add", 10, 20, 0, 0), 30u);
    uint32_t bufferAddress = 0;
    // The emulator knows no symbols, so buffer is located by its AA byte, which lies 3 past the
    // start.
    for (const auto &[address, byte] : controller.ram)
        if (byte == 0xAA)
            bufferAddress = address - 3;
    unsigned char readBack[5];
    // Reads from the start of buffer: three zeros from the cleared .bss, then the two bytes
    // written before.
    EXPECT_EQ(stub->callAndRead("add", 1, 1, 0, 0, "buffer", 5, readBack, 0), 2u);
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(readBack), 5).toHex(), "000000aabb");
    EXPECT_EQ(bufferAddress & 1, 0u);

    // Without a result asked for, the write and the call still reach the controller.
    const unsigned char more[1] = {0xCC};
    stub->writeAndCallNoResult("buffer", 1, more, 7, "add", 4, 5, 0, 0);
    EXPECT_EQ(controller.ram[bufferAddress + 7], 0xCC);
    // The four are callSymbol, writeAndCall, callAndRead and writeAndCallNoResult; the download
    // itself makes no call.
    ASSERT_EQ(controller.calls.size(), 4u);
    EXPECT_EQ(controller.calls.back()[1], 4u);
}

TEST_F(ELFHDataLinkDLCTest, SectionsMustFitTheRegion)
{
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
        GTEST_SKIP() << "arm-none-eabi-gcc missing";
    const QByteArray image = build();
    // The highest end of any section, found by shrinking the region until the load fails.
    controller.size = 0x1000;
    // Loaded just to fill ram; the object is dropped at once.
    load(image);
    uint32_t end = 0;
    // One past the highest address written, .bss included: a last byte at 0x2000004F would give
    // 0x20000050 and a region of 0x50 bytes.
    for (const auto &[address, byte] : controller.ram)
        end = std::max(end, address + 1);
    controller.ram.clear();
    controller.size = end - controller.start;
    EXPECT_NO_THROW(load(image));
    // One byte less than the exact fit checks that the comparison in the loader is not off by one.
    controller.size -= 1;
    EXPECT_EQ(failure([&] { load(image); }), "section won't fit in DLC region");
}

TEST_F(ELFHDataLinkDLCTest, MissingSymbolsAreNamedByTheirRole)
{
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
        GTEST_SKIP() << "arm-none-eabi-gcc missing";
    auto stub = load(build());
    unsigned char byte = 0;
    EXPECT_EQ(failure([&] { stub->callSymbol("none", 0, 0, 0, 0); }), "symbol not found");
    EXPECT_EQ(failure([&] { stub->readSymbol("none", 1, &byte, 0); }), "symbol not found");
    // Both names are unknown here, so the message also shows which one is looked up first.
    EXPECT_EQ(failure([&] { stub->writeAndCall("none", 1, &byte, 0, "nothing", 0, 0, 0, 0); }),
              "write symbol not found");
    EXPECT_EQ(failure([&] { stub->callAndRead("none", 0, 0, 0, 0, "nothing", 1, &byte, 0); }),
              "call symbol not found");
    EXPECT_EQ(failure([&] { stub->writeCallAndRead("buffer", 1, &byte, 0, "add", 0, 0, 0, 0, "none", 1, &byte, 0); }),
              "read symbol not found");
    // Taken after the load, whose region query and pokes have already been counted.
    const int before = controller.requests;
    failure([&] { stub->writeCallAndRead("buffer", 1, &byte, 0, "none", 0, 0, 0, 0, "buffer", 1, &byte, 0); });
    EXPECT_EQ(controller.requests, before);  // nothing is sent before every name is known
}

TEST_F(ELFHDataLinkDLCTest, TransfersTheControllerCouldNotMakeFail)
{
    if (!QFileInfo::exists("/usr/bin/arm-none-eabi-gcc"))
        GTEST_SKIP() << "arm-none-eabi-gcc missing";
    auto stub = load(build());
    // Set after the load, because the download's own pokes would fail with it.
    controller.transferStatus = 0;
    unsigned char bytes[4] = {1, 2, 3, 4};
    EXPECT_EQ(failure([&] { stub->readSymbol("counter", 4, bytes, 0); }), "HDataLinkDLC::peek failed");
    EXPECT_EQ(failure([&] { stub->writeSymbol("counter", 4, bytes, 0); }), "HDataLinkDLC::poke failed");
    EXPECT_EQ(failure([&] { stub->writeAndCall("buffer", 2, bytes, 0, "add", 0, 0, 0, 0); }),
              "HDataLinkDLC::poke failed");
    EXPECT_EQ(failure([&] { stub->callAndRead("add", 0, 0, 0, 0, "buffer", 2, bytes, 0); }),
              "HDataLinkDLC::peek failed");
    // Both transfers fail in this exchange, and the write is the one reported.
    EXPECT_EQ(failure([&] { stub->writeCallAndRead("buffer", 1, bytes, 0, "add", 0, 0, 0, 0, "buffer", 1, bytes, 0); }),
              "HDataLinkDLC::poke failed");
    // A call that moves no bytes has no transfer to fail.
    EXPECT_EQ(stub->writeAndCall("buffer", 0, bytes, 0, "add", 2, 3, 0, 0), 5u);
}
}
