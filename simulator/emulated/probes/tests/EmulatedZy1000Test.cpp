// The emulated ZY1000 over a loopback TCP connection made as the driver makes it: a command
// stream that resets the TAPs and scans the IDCODE with a data-word shift and single clocks,
// captures answered in request order, the reset lines and the clock divider.
#include "EmulatedBoard.h"
#include "EmulatedZy1000.h"
#include "HClientSocketLink.h"

#include <gtest/gtest.h>

namespace {

class Stream
{
public:
    Stream &command(uint32_t word) { return put(word); }
    Stream &command(uint32_t word, uint32_t value) { return put(word).put(value); }
    const std::vector<unsigned char> &bytes() const { return data; }

private:
    Stream &put(uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            data.push_back(uint8_t(value >> (8 * i)));
        return *this;
    }
    std::vector<unsigned char> data;
};

uint32_t readReply(HClientSocketLink &link)
{
    unsigned char reply[4];
    link.read(reply, 4);
    return reply[0] | reply[1] << 8 | reply[2] << 16 | uint32_t(reply[3]) << 24;
}

} // namespace

TEST(EmulatedZy1000Test, ScansTheIdcodeFromARegisterStream)
{
    EmulatedBoard board(EmulatedCortexM::model("cortex-m3"), EmulatedBoard::Wiring());
    EmulatedZy1000 adapter(board);
    ASSERT_GT(adapter.port(), 0);
    HClientSocketLink link(adapter.port(), "127.0.0.1", 0xFFFFFFFF);

    Stream stream;
    stream.command(0x1C, 10);
    for (int i = 0; i < 6; ++i)
        stream.command(0x28, 1);  // Test-Logic-Reset selects IDCODE
    stream.command(0x28, 0).command(0x28, 1).command(0x28, 0).command(0x28, 0);  // to Shift-DR
    stream.command(0x20, 3).command(0x0C, 0).command(0x08, 31 << 8 | 0x33).command(0x02000000).command(0x0800000C);
    stream.command(0x28, 1).command(0x02000000).command(0x0800000C);  // the last bit, on to Exit1-DR
    stream.command(0x28, 1).command(0x28, 0);  // Update-DR, Run-Test/Idle
    stream.command(0x10, 1);                   // nSRST low
    stream.command(0x0800000C);
    ASSERT_EQ(link.write(stream.bytes().data(), int(stream.bytes().size())), int(stream.bytes().size()));

    const uint32_t first = readReply(link);
    const uint32_t last = readReply(link);
    const uint32_t idcode = first >> 1 | (last >> 31) << 31;
    EXPECT_EQ(idcode, board.chain().all()[0]->idcode());
    readReply(link);
    EXPECT_TRUE(board.systemReset());
    EXPECT_EQ(adapter.divider(), 5u);
    EXPECT_EQ(adapter.captures(), 3u);
    EXPECT_EQ(adapter.clocks(), 6u + 4u + 31u + 3u);
    EXPECT_EQ(adapter.unknownCommands(), 0u);

    Stream release;
    release.command(0x14, 1).command(0x0800000C);
    link.write(release.bytes().data(), int(release.bytes().size()));
    readReply(link);
    EXPECT_FALSE(board.systemReset());
}
