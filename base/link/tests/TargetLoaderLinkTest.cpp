#include "Crc32.h"
#include "HDataLink.h"
#include "HException.h"
#include "TargetLoaderLink.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using Bytes = std::vector<unsigned char>;

namespace {

// A data link over one end of a socket pair that keeps the data-link contract: a read
// returns short when its time-out passes.
class SocketPairLink : public HDataLink
{
public:
    explicit SocketPairLink(int descriptor) : descriptor(descriptor) { setTimeout(200); }
    int read(unsigned char *buffer, int count) override
    {
        if (count <= 0)
            return 0;
        timeval limit{0, suseconds_t(primaryTimeout * 1000)};
        setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        const ssize_t got = recv(descriptor, buffer, size_t(count), MSG_WAITALL);
        return got < 0 ? 0 : int(got);
    }
    int write(const unsigned char *buffer, int count) override
    {
        return count <= 0 ? 0 : int(send(descriptor, buffer, size_t(count), MSG_NOSIGNAL));
    }
    void purge() override
    {
        ++purges;
        unsigned char scrap[256];
        while (recv(descriptor, scrap, sizeof scrap, MSG_DONTWAIT) > 0) {
        }
    }
    int pending() const
    {
        unsigned char scrap[256];
        return int(recv(descriptor, scrap, sizeof scrap, MSG_DONTWAIT | MSG_PEEK));
    }

    int descriptor;
    int purges = 0;
};

// One exchange of the scripted loader: it waits for a request of this length, then
// sends the reply.
struct Step
{
    int requestLength;
    Bytes reply;
};

class FakeLoader : public ::testing::Test
{
protected:
    void TearDown() override { closePair(); }

    // Each script gets a fresh connection, so what one left unread cannot reach the next.
    void script(std::vector<Step> steps)
    {
        closePair();
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        link.descriptor = ends[0];
        heard.clear();
        loader = std::thread([this, steps] {
            for (const Step &step : steps) {
                Bytes request(size_t(step.requestLength));
                if (recv(ends[1], request.data(), request.size(), MSG_WAITALL) !=
                    ssize_t(request.size()))
                    return;
                heard.push_back(request);
                if (!step.reply.empty())
                    send(ends[1], step.reply.data(), step.reply.size(), 0);
            }
        });
    }
    // Ends the script: a loader still waiting for a request sees the host's end close.
    void finish()
    {
        if (loader.joinable()) {
            shutdown(ends[0], SHUT_WR);
            loader.join();
        }
    }
    void closePair()
    {
        finish();
        for (int &end : ends)
            if (end != -1)
                ::close(end);
        ends[0] = ends[1] = -1;
    }
    std::string failure(const std::function<void()> &action)
    {
        try {
            action();
        } catch (const HException &e) {
            finish();
            return e.message;
        }
        finish();
        return "no exception";
    }

    int ends[2] = {-1, -1};
    SocketPairLink link{-1};
    std::thread loader;
    std::vector<Bytes> heard;
};

const Bytes connectRequest = {0x01, 0x51, 0x4E, 0x4D, 0x4B};

Bytes withCrc(Bytes head, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        head.push_back(static_cast<unsigned char>(value >> (8 * i)));
    return head;
}

} // namespace

TEST_F(FakeLoader, BusyLoaderIsAskedAgainUntilItIsReady)
{
    script({Step{5, {0xFE, 0xFF}}, Step{5, {0xFE, 0x01}}});
    TargetLoaderLink::connect(&link, true);
    finish();
    EXPECT_EQ(heard, std::vector<Bytes>(2, connectRequest));
    EXPECT_EQ(link.purges, 2);
}

TEST_F(FakeLoader, LoaderBusyTenTimesFailsTheConnect)
{
    script(std::vector<Step>(11, Step{5, {0xFE, 0xFF}}));
    EXPECT_EQ(failure([&] { TargetLoaderLink::connect(&link, true); }), "connect failed");
    EXPECT_EQ(heard.size(), 10u);
}

TEST_F(FakeLoader, ConnectWithAWrongTagFailsAtOnce)
{
    script({Step{5, {0xFD, 0x01}}, Step{5, {0xFE, 0x01}}});
    EXPECT_EQ(failure([&] { TargetLoaderLink::connect(&link, true); }),
              "connect failed, unexpected tag returned");
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(FakeLoader, ConnectWithoutReplySendsOnly)
{
    script({Step{5, {0xFE, 0x01}}});
    TargetLoaderLink::connect(&link, false);
    finish();
    EXPECT_EQ(heard, std::vector<Bytes>{connectRequest});
    EXPECT_EQ(link.purges, 1);
    EXPECT_EQ(link.pending(), 2);
}

TEST_F(FakeLoader, ShortReplyTimesOut)
{
    script({Step{5, {0xFE}}});
    EXPECT_EQ(failure([&] { TargetLoaderLink::connect(&link, true); }),
              "hardware error: target JTAG adapter data link read timed out");
}

TEST_F(FakeLoader, RequestCarriesAddressAndSizeLittleEndian)
{
    Bytes reply = {0xFB, 0x01};
    for (unsigned char i = 0; i < 16; ++i)
        reply.push_back(i);
    script({Step{13, reply}});
    unsigned char buffer[16] = {};
    TargetLoaderLink::memoryRead(&link, 0x20000000, 16, buffer);
    finish();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], (Bytes{0x04, 0x51, 0x4E, 0x4D, 0x4B, 0x00, 0x00, 0x00, 0x20, 0x10, 0x00,
                               0x00, 0x00}));
    EXPECT_EQ(Bytes(buffer, buffer + 16), Bytes(reply.begin() + 2, reply.end()));
}

TEST_F(FakeLoader, FailedMemoryReadReadsNoData)
{
    script({Step{13, {0xFB, 0x00, 0xAA, 0xBB}}});
    unsigned char buffer[2] = {};
    EXPECT_EQ(failure([&] { TargetLoaderLink::memoryRead(&link, 0, 2, buffer); }),
              "memory read failed");
    EXPECT_EQ(link.pending(), 2);
    EXPECT_EQ(buffer[0], 0);
}

TEST_F(FakeLoader, MemoryWriteSendsTheDataAfterTheRequest)
{
    script({Step{13 + 3, {0xFC, 0x01}}});
    const unsigned char data[] = {7, 8, 9};
    TargetLoaderLink::memoryWrite(&link, 0x100, 3, data);
    finish();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(Bytes(heard[0].begin() + 5, heard[0].end()),
              (Bytes{0x00, 0x01, 0, 0, 3, 0, 0, 0, 7, 8, 9}));
}

TEST_F(FakeLoader, RepliesWithWrongTagOrFailureStatus)
{
    struct Case
    {
        int requestLength;
        Bytes reply;
        std::function<void(HDataLink *)> operation;
        std::string expected;
    };
    const unsigned char data[1] = {0};
    unsigned char buffer[1];
    const std::vector<Case> cases = {
        {5, {0xFE, 0x00}, [](HDataLink *l) { TargetLoaderLink::connect(l, true); },
         "connect failed"},
        {5, {0x00, 0x01}, TargetLoaderLink::disconnect,
         "disconnect failed, unexpected tag returned"},
        {5, {0xFD, 0x00}, TargetLoaderLink::disconnect, "disconnect failed"},
        {14, {0xFB, 0x01}, [&](HDataLink *l) { TargetLoaderLink::memoryWrite(l, 0, 1, data); },
         "memory write failed, unexpected tag returned"},
        {14, {0xFC, 0x00}, [&](HDataLink *l) { TargetLoaderLink::memoryWrite(l, 0, 1, data); },
         "memory write failed"},
        {13, {0xFC, 0x01}, [&](HDataLink *l) { TargetLoaderLink::memoryRead(l, 0, 1, buffer); },
         "memory read failed, unexpected tag returned"},
        {13, {0xFB, 0x01}, [](HDataLink *l) { TargetLoaderLink::erase(l, 0, 4); },
         "memory erase failed, unexpected tag returned"},
        {13, {0xFA, 0x00}, [](HDataLink *l) { TargetLoaderLink::erase(l, 0, 4); },
         "memory erase failed"},
        {5, {0xFA, 0x01, 0, 0}, TargetLoaderLink::eraseAll,
         "memory erase all failed, unexpected tag returned"},
        {5, {0xF9, 0x00, 0, 0}, TargetLoaderLink::eraseAll, "memory erase all failed"},
        {21, {0xF7, 1, 2, 3, 4},
         [](HDataLink *l) { TargetLoaderLink::control(l, 1, 2, 3, 4, true); },
         "control failed, unexpected tag returned"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        script({Step{c.requestLength, c.reply}});
        EXPECT_EQ(failure([&] { c.operation(&link); }), c.expected);
        EXPECT_EQ(heard.size(), 1u);
    }
}

TEST_F(FakeLoader, SuccessfulRepliesPass)
{
    script({Step{5, {0xFD, 0x01}}, Step{13, {0xFA, 0x01}}, Step{5, {0xF9, 0x01, 0x55, 0x66}},
            Step{13, withCrc({0x00, 0x00}, 0xCAFEF00D)}, Step{21, {0xF6, 0x78, 0x56, 0x34, 0x12}},
            Step{21, {}}});
    TargetLoaderLink::disconnect(&link);
    TargetLoaderLink::erase(&link, 0x08000000, 0x800);
    TargetLoaderLink::eraseAll(&link);
    // The two bytes before the CRC are not checked.
    EXPECT_EQ(unsigned(TargetLoaderLink::crc(&link, 0, 4)), 0xCAFEF00Du);
    EXPECT_EQ(TargetLoaderLink::control(&link, 1, 2, 3, 0xFFFFFFFF, true), 0x12345678u);
    EXPECT_EQ(TargetLoaderLink::control(&link, 5, 6, 7, 8, false), 0u);
    finish();
    ASSERT_EQ(heard.size(), 6u);
    EXPECT_EQ(Bytes(heard[4].begin() + 5, heard[4].end()),
              (Bytes{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(link.pending(), -1);
}

TEST_F(FakeLoader, VerifyCrcComparesWithTheHostCrc)
{
    const unsigned char bytes[] = {0xDE, 0xAD, 0xBE, 0xEF};
    const uint32_t good = crc32(bytes, 4);
    script({Step{13, withCrc({0xF8, 0x01}, good)}, Step{13, withCrc({0xF8, 0x01}, good ^ 1)}});
    EXPECT_TRUE(TargetLoaderLink::verifyCrc(&link, 0x1000, 4, bytes));
    EXPECT_FALSE(TargetLoaderLink::verifyCrc(&link, 0x1000, 4, bytes));
    finish();

    // Whatever the two bytes before the CRC hold, only the CRC decides.
    script({Step{13, withCrc({0xFB, 0x00}, good)}, Step{13, withCrc({0x12, 0x34}, good ^ 1)}});
    EXPECT_TRUE(TargetLoaderLink::verifyCrc(&link, 0x1000, 4, bytes));
    EXPECT_FALSE(TargetLoaderLink::verifyCrc(&link, 0x1000, 4, bytes));
    finish();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], (Bytes{0x07, 0x51, 0x4E, 0x4D, 0x4B, 0x00, 0x10, 0, 0, 4, 0, 0, 0}));
}

TEST_F(FakeLoader, LoaderInformationRecord)
{
    Bytes reply(77);
    for (size_t i = 0; i < reply.size(); ++i)
        reply[i] = static_cast<unsigned char>(i);
    reply[0] = 0xF7;
    script({Step{5, reply}});
    TargetLoaderInfo info;
    memset(&info, 0xEE, sizeof info);
    TargetLoaderLink::getLoaderInfo(&link, info);
    EXPECT_EQ(info.header0, 0x0201);
    EXPECT_EQ(info.header1, 0x0403);
    EXPECT_EQ(Bytes(info.block, info.block + 16), Bytes(reply.begin() + 5, reply.begin() + 21));
    EXPECT_EQ(info.word0, 0x18171615u);
    EXPECT_EQ(info.word1, 0x1C1B1A19u);
    EXPECT_EQ(info.word2, 0x201F1E1Du);
    EXPECT_EQ(info.versionMajor, 0x2221);
    EXPECT_EQ(info.versionMinor, 0x2625);
    EXPECT_EQ(Bytes(info.description, info.description + 32),
              Bytes(reply.begin() + 41, reply.begin() + 73));
    EXPECT_EQ(info.word3, 0x4C4B4A49u);
    EXPECT_EQ(info.terminator, 0u);

    reply[0] = 0xF8;
    script({Step{5, reply}});
    EXPECT_EQ(failure([&] { TargetLoaderLink::getLoaderInfo(&link, info); }),
              "get loader info failed, unexpected tag returned");
}

TEST(TargetLoaderLink, ShortWriteTimesOut)
{
    struct DeafLink : HDataLink
    {
        int read(unsigned char *, int) override { return 0; }
        int write(const unsigned char *, int count) override { return count - 1; }
    } link;
    try {
        TargetLoaderLink::eraseAll(&link);
        ADD_FAILURE() << "no exception";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "write timed out");
    }
}
