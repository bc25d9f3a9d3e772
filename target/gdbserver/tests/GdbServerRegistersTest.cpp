/*
 * Checks how the register list is built from a target description and which packets it uses to
 * read and write registers. One test parses the description directly. The other connects a client
 * link to a scripted server that serves the same description, then compares the packets logged in
 * each access mode.
 */
#include "ScriptedGdbServer.h"

#include "target/gdbserver/GdbServerClientLink.h"

#include <QDomDocument>
#include <gtest/gtest.h>

namespace {

// Each entry tries one rule. R1 has neither number nor width and becomes register 1 with 4 bytes.
// "wide" has 33 bits and needs 5 bytes. q0 has no number and follows 16 as 17. The entry without a
// name is dropped and its 40 doesn't affect the count, so "last", whose number can't be read,
// becomes 18.
const char *description = "<target><feature>"
                          "<reg name=\"r0\" regnum=\"0\" bitsize=\"32\"/>"
                          "<reg name=\"R1\"/>"
                          "<reg name=\"wide\" regnum=\"16\" bitsize=\"33\"/>"
                          "<reg name=\"q0\" bitsize=\"128\"/>"
                          "<reg regnum=\"40\"/>"
                          "<reg name=\"last\" regnum=\"x\" bitsize=\"32\"/>"
                          "</feature></target>";

// A server with the description above whose "g" reply holds only r0 and r1.
ScriptedGdbServer::Handler server(std::vector<QByteArray> *log)
{
    // Handshake and description requests return before the log, so log holds register traffic and
    // whatever else follows.
    return [log](const QByteArray &packet) {
        const QByteArray handshake =
            ScriptedGdbServer::handshakeReply(packet, "PacketSize=400;qXfer:features:read+");
        if (!handshake.isNull())
            return handshake;
        // The leading "l" tells the client that this is the last piece of the document.
        if (packet.startsWith("qXfer:features:read:target.xml:"))
            return ScriptedGdbServer::framed("l" + QByteArray(description));
        if (log)
            log->push_back(packet);
        // Sixteen hex digits are 8 bytes, low byte first: r0 is 1 and r1 is 2.
        if (packet == "g")
            return ScriptedGdbServer::framed("0100000002000000");
        // Packet numbers are hexadecimal, so p10 asks for register 16, "wide", and gets 5 bytes.
        // This has to come before the general "p" case, which answers with 4.
        if (packet == "p10")
            return ScriptedGdbServer::framed("aa00000000");
        if (packet.startsWith("p"))
            return ScriptedGdbServer::framed("aa000000");
        return ScriptedGdbServer::framed("OK");
    };
}

std::unique_ptr<GdbServerClientLink> connect(ScriptedGdbServer &scripted, int mode)
{
    auto link = std::make_unique<GdbServerClientLink>(nullptr, 32, scripted.port(), "127.0.0.1", 2, 2, 2, false, mode,
                                                      QString(), QString());
    // Fetches the general registers up front, before a test looks at single ones.
    link->registers().readGeneral(*link);
    return link;
}

} // namespace

TEST(GdbServerRegisters, NumbersWidthsAndOffsetsFollowTheDescription)
{
    GdbServerRegisters list(0);
    QDomDocument document;
    document.setContent(QString(description));
    list.parseTargetDescription(document, 32);
    ASSERT_EQ(list.size(), 5u);
    const int numbers[] = {0, 1, 16, 17, 18};
    const int offsets[] = {0, 4, 8, 12, 28};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list[i].regnum, numbers[i]) << i;
        EXPECT_EQ(list[i].offset, offsets[i]) << i;
    }
    // Names are stored in lower case and find compares them exactly, so "r1" is found and "R1" is
    // not.
    EXPECT_EQ(list[1].name, "r1");
    EXPECT_EQ(list[2].size(), 5);
    EXPECT_EQ(list.find("R1"), list.end());
}

TEST(GdbServerRegisters, EachAccessModeUsesItsPackets)
{
    for (int mode : {0, 1, 2}) {
        std::vector<QByteArray> packets;
        ScriptedGdbServer scripted(server(&packets));
        auto link = connect(scripted, mode);
        GdbServerRegisters &list = link->registers();
        uint64_t value = 0;
        // r1 is in the short "g" reply; "wide" is not, so it is read alone (or not at all).
        EXPECT_TRUE(list.find("r1")->read(*link, value));
        // The two sources give r1 different values, which shows where it was read: 2 comes from
        // the "g" reply, 0xaa from a "p" packet of its own. In mode 1 there are no single reads,
        // so "wide" can't be had.
        EXPECT_EQ(value, mode == 2 ? 0xaau : 2u) << mode;
        EXPECT_EQ(list.find("wide")->read(*link, value), mode != 1) << mode;
        EXPECT_FALSE(list.find("q0")->read(*link, value));
        // Drops the packets of the reads, leaving those of the writes to compare.
        packets.clear();
        EXPECT_TRUE(list.find("r0")->write(*link, 7, false));
        EXPECT_TRUE(list.find("r0")->write(*link, 7, false)); // cached: no traffic
        list.flush(*link, false);
        // Mode 1 writes the whole block, with r0 now 7 and r1 still 2 as it was read. The other
        // modes send r0 alone.
        const std::vector<QByteArray> expected =
            mode == 1 ? std::vector<QByteArray>{"G0700000002000000"} : std::vector<QByteArray>{"P0=07000000"};
        EXPECT_EQ(packets, expected) << mode;
    }
}
