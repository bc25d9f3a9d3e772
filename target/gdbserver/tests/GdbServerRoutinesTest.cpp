/*
 * Tests packet exchange, breakpoint setting and port checks without a real server. ScriptedServer
 * takes the place of the data link: what the client writes is cut into packets, and the answers
 * wait in a queue for its next read. Replies therefore have to be scripted before the call that
 * needs them. The port tests use the project settings and no link at all.
 */
#include "target/arm/tests/ARMTargetStubs.h"
#include "target/core/tests/TargetProjectFixture.h"
#include "target/core/tests/TargetTestDoubles.h"
#include "target/gdbserver/ARMGdbServerTargetInterface.h"
#include "target/gdbserver/GdbServerClientLink.h"

#include "base/core/HException.h"
#include "base/link/HDataLink.h"
#include "settings/PropertyClass.h"

#include <deque>

namespace {

// Wraps text as a GDB packet, with the sum of its bytes modulo 256 as two hex digits. "OK" is 0x4f
// + 0x4b = 0x9a, giving "$OK#9a"; an offset of 1 gives "#9b", a checksum the client must notice.
QByteArray framed(const QByteArray &text, int checksumOffset = 0)
{
    unsigned sum = checksumOffset;
    for (char c : text)
        sum += uint8_t(c);
    return "$" + text + "#" + QByteArray::number(sum & 0xFF, 16).rightJustified(2, '0');
}

// A GDB server on the far end of an in-memory link: each packet the client sends is acknowledged
// and answered with the next scripted reply.
class ScriptedServer : public HDataLink
{
public:
    // Hands over what is queued, at most count bytes, and returns 0 at once when there is nothing.
    int read(unsigned char *buffer, int count) override
    {
        int n = 0;
        while (n < count && !pending.empty()) {
            buffer[n++] = pending.front();
            pending.pop_front();
        }
        return n;
    }
    int write(const unsigned char *buffer, int count) override
    {
        // Works byte by byte and keeps an unfinished packet in incoming, so it doesn't matter how
        // the client divides its writes.
        for (int i = 0; i < count; ++i) {
            const char c = char(buffer[i]);
            // A plus or minus is an acknowledgement between packets but ordinary data inside one.
            if (incoming.isEmpty() && (c == '+' || c == '-')) {
                acks += c;
                // A refused reply is sent again: here, the next one scripted.
                if (c == '-' && !replies.empty()) {
                    push(replies.front());
                    replies.pop_front();
                }
                continue;
            }
            incoming += c;
            const int hash = incoming.indexOf('#');
            // A packet is complete once two checksum digits follow the '#': "$?#3f" has its '#' at
            // 2 and a size of 5.
            if (hash >= 0 && incoming.size() == hash + 3) {
                packets.push_back(incoming.mid(1, hash - 1));
                incoming.clear();
                // With no reply left the answer is the empty packet, which in this protocol means
                // the request is not supported.
                push("+" + (replies.empty() ? framed("") : replies.front()));
                if (!replies.empty())
                    replies.pop_front();
            }
        }
        return count;
    }
    void push(const QByteArray &bytes)
    {
        for (char c : bytes)
            pending.push_back(uint8_t(c));
    }

    // Entries are sent as they stand, so they must already be framed, and one entry may hold
    // several packets.
    std::deque<QByteArray> replies;
    std::vector<QByteArray> packets;
    QByteArray acks;

private:
    QByteArray incoming;
    std::deque<unsigned char> pending;
};

class GdbTarget : public ARMTargetStubs<ARMGdbServerTargetInterface>
{
public:
    using ARMTargetStubs::ARMTargetStubs;
};

} // namespace

TEST(GdbServerClientLink, AChecksumErrorIsAnErrorUnlessCheckingIsOff)
{
    auto *server = new ScriptedServer;
    GdbServerClientLink link(server);
    // The first bad reply answers the packet and three more answer the refusals. The fourth
    // refusal finds no reply left, and the client gives up with an exception.
    for (int i = 0; i < 4; ++i)
        server->replies.push_back(framed("OK", 1));
    EXPECT_THROW(link.exchange("?"), HException);
    EXPECT_EQ(server->acks, "----");

    server->replies.clear();
    server->replies.push_back(framed("OK", 1));
    link.setIgnoreChecksumErrors(true);
    EXPECT_EQ(link.exchange("?"), "OK");

    // Console output comes hex-coded in an "O" packet and "OK" ends it. Both are in one entry
    // because the server sends one entry for each command.
    server->replies.push_back(framed("O" + QByteArray("reset done\n").toHex()) + framed("OK"));
    EXPECT_EQ(link.monitorCommand("reset"), "reset done\n");
    EXPECT_EQ(server->packets.back(), "qRcmd," + QByteArray("reset").toHex());
    server->replies.push_back(framed("E01"));
    EXPECT_THROW(link.monitorCommand("bogus"), HException);
}

TEST(ARMGdbServerTargetInterface, ARefusedBreakpointTakesTheEarlierOnesOutAgain)
{
    RecordingHelper helper;
    GdbTarget target(&helper);
    auto *server = new ScriptedServer;
    target.impl.useLink(server);
    target.breakpoints = {{0, 0x100, 2}, {1, 0x800, 4}, {0, 0x1000, 2}};
    // The second breakpoint is refused, so the third is not tried, and the last "OK" answers the
    // removal of the first.
    server->replies = {framed("OK"), framed("E22"), framed("OK")};
    try {
        target.setBreakpoints();
        FAIL();
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "Could not set breakpoint on address 0x00000800 - try removing other breakpoints. See GDB "
                             "server log for more details.");
    }
    EXPECT_EQ(server->packets, (std::vector<QByteArray>{"Z0,100,2", "Z1,800,4", "z0,100,2"}));

    server->packets.clear();
    // "OKAY" starts like a success but counts as a refusal. The three packets are two settings and
    // one removal.
    server->replies = {framed("OK"), framed("OKAY"), framed("OK")};
    EXPECT_THROW(target.setBreakpoints(), HException);
    EXPECT_EQ(server->packets.size(), 3u);

    server->packets.clear();
    target.breakpoints.clear();
    target.setBreakpoints();
    EXPECT_TRUE(server->packets.empty());
}

namespace {

class GdbServerPortTest : public TargetProjectFixture
{
protected:
    void SetUp() override
    {
        TargetProjectFixture::SetUp();
        for (const char *name : {"gdb_server_hostname", "gdb_server_port"})
            system->addOwnedClass(new PropertyClass(name, PropertyType::String, QString(), QString(), QString(),
                                                    QString(), QString(), 0));
        target.setProjectSystem(system.get());
        target.setProject(project, debug);
        set("gdb_server_hostname", "localhost");
    }
    RecordingHelper helper;
    // Declared after helper, so helper exists before the target takes its address and outlives it.
    GdbTarget target{&helper};
};

} // namespace

TEST_F(GdbServerPortTest, PortsAreOneTo65535)
{
    // Both ends of the range and a value between them.
    for (const char *port : {"1", "2331", "65535"}) {
        set("gdb_server_port", port);
        EXPECT_EQ(target.connectionName(), QString("localhost:") + port);
    }
    // One below and one above the range, a negative number, no text, and digits followed by a
    // letter. The message must quote the setting as it was written, even when empty.
    for (const char *port : {"0", "65536", "-1", "", "23x"}) {
        set("gdb_server_port", port);
        try {
            target.impl.serverAddress();
            FAIL() << port;
        } catch (const HException &e) {
            EXPECT_EQ(e.message, "GDB server port '" + std::string(port) + "' is not valid: ports are 1 to 65535");
        }
    }
}
