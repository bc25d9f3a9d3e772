// The ZY1000 adapter over the emulated adapter on loopback TCP: the command stream of scans,
// the divider, a JTAG debug session through the byte-stream layers, and the failures of a host
// that refuses or never answers.
#include "ARMDBuffer.h"
#include "ARMDDebugPortSteps.h"
#include "ARMDZy1000.h"
#include "EmulatedBoard.h"
#include "EmulatedZy1000.h"
#include "HSocketLink.h"
#include "ThrowsHException.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace {

// The tests call the adapter through the function pointers of its ARMDRecord, in the order init,
// open, use, close, release. The first looks at the command words that scans leave in the adapter
// state's zyCommands buffer and resets it between cases. The second lets the emulated adapter
// carry the commands out on a board with three devices in the chain. The third replaces the
// emulated adapter with plain sockets to provoke the two network failures.
constexpr uint32_t ram = 0x20000000;

// Joins the buffered bytes into little-endian words: 1C 00 00 00 becomes 0x1C. A tail shorter than
// four bytes is left out, so tests that care about the length check used() too.
std::vector<uint32_t> words(const ARMDBuffer &buffer)
{
    std::vector<uint32_t> out;
    for (const uint8_t *p = buffer.start; p + 4 <= buffer.current; p += 4)
        out.push_back(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24);
    return out;
}

// An opened adapter on its own board. The board is declared before the adapter, which is
// constructed from it and must be destroyed first.
struct Zy1000Fixture {
    explicit Zy1000Fixture(const EmulatedBoard::Wiring &wiring = EmulatedBoard::Wiring(), uint32_t divider = 0)
        : board(EmulatedCortexM::model("cortex-m3"), wiring), adapter(board)
    {
        config.configFlags = divider << ARMDConfigClockShift;
        ARMD_initZY1000(&record, &config, "127.0.0.1", adapter.port());
        // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
        // constructor.
        EXPECT_EQ(record.ARMD_open(&record, nullptr, &config, nullptr), 1);
    }
    ~Zy1000Fixture()
    {
        record.ARMD_close(&record);
        ARMD_releaseZY1000(&record);
    }
    ARMDBuffer &commands() { return *static_cast<ARMDZy1000State *>(record.adapter)->zyCommands; }

    EmulatedBoard board;
    EmulatedZy1000 adapter;
    ARMDConfig config;
    ARMDRecord record{};
};

TEST(ARMDZy1000Test, QueuesTheCommandsOfAScan)
{
    Zy1000Fixture zy(EmulatedBoard::Wiring(), 5);
    // Opening has already queued the divider's command, so the buffer is reset before the first
    // scan is compared.
    EXPECT_EQ(words(zy.commands()), (std::vector<uint32_t>{0x1C, 10}));
    zy.commands().reset();
    const uint8_t in = 0xA5;
    zy.record.ARMD_shiftInOut2(&zy.record, 8, 1, &in, nullptr, 0);
    EXPECT_EQ(zy.commands().used(), 68u);
    // 0xA5 goes out from its top bit. The first seven bits 1, 0, 1, 0, 0, 1, 0, taken least
    // significant first, make 0x25, and 0x733 carries their count in its second byte. The eighth
    // bit, a one, leaves Shift-DR together with TMS and so travels in a 0x28 pair as 3.
    EXPECT_EQ(words(zy.commands()), (std::vector<uint32_t>{0x28, 1, 0x28, 0, 0x28, 0, 0x20, 3, 0x0C, 0x25, 0x08, 0x733,
                                                           0x02000000, 0x28, 3, 0x28, 3}));
    zy.commands().reset();
    zy.record.ARMD_shiftInOut2(&zy.record, 8, 1, &in, nullptr, 0x2);
    EXPECT_EQ(words(zy.commands()).back(), 2u) << "the TAP goes to Pause";
    zy.commands().reset();
    // With a third argument of 0 nothing is queued.
    zy.record.ARMD_shiftInOut2(&zy.record, 8, 0, &in, nullptr, 0);
    EXPECT_EQ(zy.commands().used(), 0u);
    const uint8_t wide[5] = {0xFF, 0, 0xFF, 0, 0x80};
    zy.record.ARMD_shiftInOut2(&zy.record, 33, 1, wide, nullptr, 0);
    std::vector<uint32_t> stream = words(zy.commands());
    // 33 bits split into one shift of 32, the 0x20 in 0x2033, and the last bit on its own.
    EXPECT_EQ(std::count(stream.begin(), stream.end(), 0x2033u), 1);
    EXPECT_EQ(std::count(stream.begin(), stream.end(), 0x0Cu), 1);
    zy.commands().reset();
    zy.record.ARMD_shiftInOut2(&zy.record, 1, 1, wide, nullptr, 0);
    stream = words(zy.commands());
    // A single bit is also the last one, so no shift command appears.
    EXPECT_EQ(std::count(stream.begin(), stream.end(), 0x0Cu) + std::count(stream.begin(), stream.end(), 0x08u), 0);
    zy.commands().reset();
    zy.record.portState |= ARMDPortReplay;
    zy.record.ARMD_setTMS(&zy.record, 1);
    zy.record.ARMD_clockTCK(&zy.record);
    // During replay, moving TMS and TCK must add nothing to the buffer.
    EXPECT_EQ(zy.commands().used(), 0u);
    zy.record.portState = 0;
    EXPECT_EQ(zy.record.ARMD_getTDO(&zy.record), 0);

    // A 4-bit instruction with a device before and five IR bits after: in Shift-IR the pre bit,
    // a 3-bit shift, the last bit, four bypass bits and Exit1, every padding bit a one.
    Zy1000Fixture chained;
    chained.record.irPre = 1;
    chained.record.irPost = 5;
    chained.commands().reset();
    const uint8_t instruction = 0x50;  // 0, 1, 0, 1 in shift order
    chained.record.ARMD_shiftInOut2(&chained.record, 4, 1, &instruction, nullptr, 0x1);
    // The first three bits 0, 1, 0 make the 2 after 0x0C. The five pairs with 2 that follow the
    // shift are the last instruction bit and four bypass bits; the fifth bypass bit goes with TMS
    // high, as 3.
    EXPECT_EQ(words(chained.commands()),
              (std::vector<uint32_t>{0x28, 1, 0x28, 1, 0x28, 0, 0x28, 0, 0x28, 2, 0x20, 11, 0x0C, 2, 0x08, 0x3BB,
                                     0x02000000, 0x28, 2, 0x28, 2, 0x28, 2, 0x28, 2, 0x28, 2, 0x28, 3, 0x28, 3}));
}

TEST(ARMDZy1000Test, ConnectsToTheDebugPortAndMovesMemory)
{
    EmulatedBoard::Wiring wiring;
    wiring.before = {{5, 0x06413041}};
    wiring.after = {{7, 0x0BA0A477}};
    Zy1000Fixture zy(wiring);
    // The pre counts belong to the device in wiring.after, with its 7-bit instruction register,
    // and the post counts to the 5-bit one in wiring.before. In bypass each adds one data bit.
    zy.record.irPre = 7;
    zy.record.drPre = 1;
    zy.record.irPost = 5;
    zy.record.drPost = 1;
    zy.record.ARMD_resetTAP(&zy.record);
    zy.record.ARMD_idleClock(&zy.record);
    // An ASSERT that fails inside the helper returns only from the helper; this wrapper ends the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(powerUpAndSelectFirstAP(zy.record));
    std::vector<uint32_t> data(100);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint32_t(0x5A5A0000 + i);
    ASSERT_EQ(zy.record.ARMD_apWriteWords(&zy.record, ram, 100, data.data()), 100);
    std::vector<uint32_t> back(100);
    ASSERT_EQ(zy.record.ARMD_apReadWords(&zy.record, ram, 100, back.data()), 100);
    EXPECT_EQ(back, data);
    // Shows that replies really came through the adapter.
    EXPECT_GT(zy.adapter.captures(), 0u);
}

TEST(ARMDZy1000Test, AHostThatRefusesOrNeverAnswersFailsNamingIt)
{
    // A port nobody listens on: the bound socket is closed again at once.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr *>(&address), &length);
    // The bind used port 0, so the kernel chose the port and getsockname reports it.
    const int port = ntohs(address.sin_port);
    ::close(probe);
    ARMDConfig config;
    ARMDRecord refused{};
    EXPECT_THAT([&] { ARMD_initZY1000(&refused, &config, "127.0.0.1", port); },
                failsWith("unable to connect to 127.0.0.1:" + std::to_string(port)));
    // Release is also called on a record whose init threw.
    ARMD_releaseZY1000(&refused);

    // A host that accepts but never replies: the reply waits for the link's time-out only.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    // getsockname left the earlier port in address; zero asks the kernel for a new one.
    address.sin_port = 0;
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    // The kernel completes connections to a listening socket by itself, so init and open succeed
    // although accept is never called.
    ASSERT_EQ(::listen(silent, 1), 0);
    length = sizeof address;
    ::getsockname(silent, reinterpret_cast<sockaddr *>(&address), &length);
    const int silentPort = ntohs(address.sin_port);
    ARMDRecord record{};
    ARMD_initZY1000(&record, &config, "127.0.0.1", silentPort);
    ASSERT_EQ(record.ARMD_open(&record, nullptr, &config, nullptr), 1);
    static_cast<HSocketLink *>(record.link)->setReceiveTimeout(1);  // the 10 s of the adapter, shortened
    uint8_t out = 0;
    const uint8_t in = 0;
    // The output buffer makes the scan need a reply, which is where the time-out strikes.
    EXPECT_THAT([&] { record.ARMD_shiftInOut2(&record, 8, 1, &in, &out, 0); },
                failsWith("HSocketLink read error"));
    record.ARMD_close(&record);
    ARMD_releaseZY1000(&record);
    ::close(silent);
}

} // namespace
