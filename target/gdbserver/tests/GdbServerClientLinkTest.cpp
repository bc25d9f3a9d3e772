/*
 * Drives a GDB remote protocol client over loopback TCP against scripted servers, and checks its
 * text helpers and its memory map directly. A handler is handed a packet the server received and
 * returns the raw bytes to send back, so a test can frame a reply properly, spoil its checksum,
 * leave it half sent or close the connection. Connecting runs the handshake inside the link's
 * constructor, so a refused handshake shows up as an HException from there. Most tests then call
 * the link and compare both its result and the packets the server recorded, because resends,
 * splitting and suppressed sends can be seen only on the server's side.
 */
#include "ScriptedGdbServer.h"

#include "target/gdbserver/GdbProtocolText.h"
#include "target/gdbserver/GdbServerClientLink.h"
#include "target/gdbserver/GdbServerClientLinkHelper.h"

#include "base/core/HException.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using Handler = ScriptedGdbServer::Handler;

// Appends instead of replacing, so text that arrives in several calls is kept in order; a test
// that runs a second command has to clear it first.
struct Console : GdbServerClientLinkHelper {
    void output(const char *text) override { texts += text; }
    QString texts;
};

// A server that handshakes with the given features and answers the rest with `rest`.
Handler serverWith(const QByteArray &features, Handler rest = nullptr, bool noAck = true)
{
    // Copies the features, the fallback and the flag, because the returned handler outlives this
    // call. A fallback that captures a test's locals by reference still needs those locals to be
    // declared before the server that uses it.
    return [=](const QByteArray &packet) {
        const QByteArray handshake = ScriptedGdbServer::handshakeReply(packet, features, noAck);
        // Null means that the packet is not part of the handshake. The test is for null and not
        // for empty, so an empty but non-null handshake reply is still sent as it stands.
        if (!handshake.isNull())
            return handshake;
        // In the GDB protocol an empty packet says that the request is not supported, which makes
        // it a neutral default.
        return rest ? rest(packet) : ScriptedGdbServer::framed("");
    };
}

// Throws HException when the handshake fails. The two empty strings come last; the first of them
// is the name of the transaction log, which stays unset here.
std::unique_ptr<GdbServerClientLink> connectTo(ScriptedGdbServer &server, Console *console = nullptr,
                                               bool ignoreChecksums = false, int access = 0)
{
    return std::make_unique<GdbServerClientLink>(console, 32, server.port(), "127.0.0.1", 2, 2, 2, ignoreChecksums,
                                                 access, QString(), QString());
}

// Turns the outcome of a connection attempt into one string, so refusals and successes can be
// compared in the same way. The link made here is a temporary and is gone before the server is.
std::string connectError(const QByteArray &features)
{
    ScriptedGdbServer server(serverWith(features));
    try {
        connectTo(server);
    } catch (const HException &e) {
        return e.message;
    }
    return "connected";
}

} // namespace

TEST(GdbProtocolText, HexRunLengthAndLogText)
{
    unsigned char bytes[8] = {};
    // "0* " repeats '0' three more times: "0000" then "12".
    EXPECT_EQ(hexToBytes(bytes, "0* 12", 8), 3);
    // The length is given explicitly because the expected bytes begin with zeros, which would end
    // a plain C string at once. The expansion gives the six digits 000012, hence three bytes,
    // fewer than the limit of 8.
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(bytes), 3), QByteArray("\x00\x00\x12", 3));
    // The limit counts bytes written and not digits: "AbcD" holds two bytes, but a limit of 1
    // stops after 0xAB. Both letter cases are accepted.
    EXPECT_EQ(hexToBytes(bytes, "AbcD", 1), 1);
    EXPECT_EQ(bytes[0], 0xAB);
    EXPECT_EQ(hexToBytes(nullptr, "00", 1), 0);
    EXPECT_EQ(gdbLogText("a\x03\xff", 3), "a[03][ff]");
    // An escaped byte follows "}" and is XORed with 0x20: 0x03 becomes 0x23, "#", and "]" (0x5d)
    // becomes 0x7d, "}".
    EXPECT_EQ(gdbUnescapeBinary("x}\x03}]"), QByteArray("x#}"));
}

// A region ends before start + length; the region listed first wins where two overlap, and one that
// reaches the top of the address space holds its last address.
TEST(GdbMemoryMap, TheFirstRegionHoldingTheAddressGivesItsType)
{
    GdbMemoryMap map;
    EXPECT_EQ(map.regionTypeAt(0), GdbMemoryRegion::Other);
    // Covers 0x000 to 0xfff, while the RAM below covers 0x800 to 0x17ff. Address 0x900 lies in
    // both and must come out as flash; 0x1000 is one past the flash and so falls to the RAM.
    map.push_back({GdbMemoryRegion::Flash, 0x00000000, 0x1000, 0x400});
    map.push_back({GdbMemoryRegion::Ram, 0x00000800, 0x1000, 0});
    // Start plus length is 0x100000000, which wraps to 0 in 32 bits. An end computed in that width
    // would make the region look empty, and 0xffffffff would be missed.
    map.push_back({GdbMemoryRegion::Ram, 0xfffff000, 0x1000, 0});
    const struct {
        uint32_t address;
        int type;
    } cases[] = {
        {0x000, GdbMemoryRegion::Flash}, {0x900, GdbMemoryRegion::Flash},
        {0x1000, GdbMemoryRegion::Ram},  {0x1800, GdbMemoryRegion::Other},
        {0xffffffff, GdbMemoryRegion::Ram}, {0xffffefff, GdbMemoryRegion::Other}};
    for (const auto &c : cases)
        EXPECT_EQ(map.regionTypeAt(c.address), c.type) << std::hex << c.address;
}

TEST(GdbServerClientLink, TheHandshakeRefusesSmallPacketSizesAndLearnsTheServerKind)
{
    // A feature list without any PacketSize is refused with the same message as one that is too
    // small. The value is hexadecimal: 7f is 127 and refused, 80 is 128 and the smallest accepted
    // here.
    EXPECT_EQ(connectError("qXfer:features:read-"), "invalid packet size");
    EXPECT_EQ(connectError("PacketSize=7f"), "invalid packet size");
    EXPECT_EQ(connectError("PacketSize=80"), "connected");
    // The two sizes are neighbours, 0x3fff and 0x4000, with the rest of the features equal, so the
    // packet size alone decides the kind that is reported.
    for (auto [size, kind] : {std::pair<const char *, int>{"3fff", 2}, {"4000", 0}}) {
        ScriptedGdbServer server(serverWith(QByteArray("PacketSize=") + size + ";vContSupported+"));
        EXPECT_EQ(connectTo(server)->serverKind(), kind) << size;
    }
    // This request must be answered with an empty packet, as for any unknown one. A server that
    // says "OK" to it cannot be relied on to report unsupported packets, and the connection is
    // refused.
    ScriptedGdbServer unexpected([](const QByteArray &packet) {
        return packet == "vMustReplyEmpty" ? ScriptedGdbServer::framed("OK")
                                           : ScriptedGdbServer::handshakeReply(packet, "PacketSize=100");
    });
    EXPECT_THROW(connectTo(unexpected), HException);
}

TEST(GdbServerClientLink, AcknowledgementModeStaysWhenTheServerRefusesNoAckAndResendsOnMinus)
{
    // Makes the refusal happen once: the first memory read gets a bare "-", which asks for the
    // packet again, and the repeated one gets its data.
    bool refused = false;
    ScriptedGdbServer server(serverWith("PacketSize=100", [&](const QByteArray &packet) {
        if (packet.startsWith("m") && !refused) {
            refused = true;
            return QByteArray("-");
        }
        return ScriptedGdbServer::framed("0102");
    }, false));
    auto link = connectTo(server);
    unsigned char bytes[2];
    ASSERT_TRUE(link->readMemory(0x100, 2, bytes));
    EXPECT_EQ(bytes[1], 2);
    EXPECT_EQ(server.packetsStartingWith("m100,2").size(), 2u);
    // A lower bound, since the handshake's replies are acknowledged too and their number is not
    // what this test is about.
    EXPECT_GE(server.acknowledgements().count('+'), 4);
}

TEST(GdbServerClientLink, ABadChecksumIsAnErrorUnlessIgnoredAndTheLinkDiesWithIt)
{
    for (bool ignore : {false, true}) {
        ScriptedGdbServer server(serverWith("PacketSize=100", [](const QByteArray &) {
            // The second argument is added to the checksum. The digits 1234 sum to 0xca, so the
            // packet goes out with cb.
            return ScriptedGdbServer::framed("1234", 1);
        }));
        auto link = connectTo(server, nullptr, ignore);
        unsigned char bytes[2] = {};
        if (ignore) {
            EXPECT_TRUE(link->readMemory(0, 2, bytes));
            EXPECT_EQ(bytes[0], 0x12);
            continue;
        }
        try {
            link->readMemory(0, 2, bytes);
            FAIL() << "accepted a bad checksum";
        } catch (const HException &e) {
            EXPECT_EQ(e.message, "checksum error");
        }
        EXPECT_FALSE(link->isAlive());
        // Counted before the second read: a dead link must throw without sending anything, so the
        // count may not change.
        const size_t sent = server.packets().size();
        EXPECT_THROW(link->readMemory(0, 2, bytes), HException);
        EXPECT_EQ(server.packets().size(), sent);
    }
}

TEST(GdbServerClientLink, MemoryRepliesAreCheckedAndRunLengthEncodingExpanded)
{
    struct Case {
        const char *reply;
        bool ok;
    } cases[] = {
        {"0* 0102", true},   // "0" and three more, then "0102": four bytes
        {"E01", false},      // refusal
        {"0001020304", false}, // one byte more than asked
        {"", false},         // not supported
        {"0g010203", false}, // no hex
    };
    for (const Case &c : cases) {
        ScriptedGdbServer server(serverWith("PacketSize=100", [&](const QByteArray &) {
            return ScriptedGdbServer::framed(c.reply);
        }));
        auto link = connectTo(server);
        // The nonzero filling shows that the two leading zero bytes of the good reply were really
        // written.
        unsigned char bytes[4] = {9, 9, 9, 9};
        EXPECT_EQ(link->readMemory(0x20000000, 4, bytes), c.ok) << c.reply;
        if (c.ok) {
            EXPECT_EQ(QByteArray(reinterpret_cast<char *>(bytes), 4), QByteArray("\0\0\1\2", 4));
        }
    }
}

TEST(GdbServerClientLink, AShortReadGoesOnFromWhereTheServerStopped)
{
    // Three bytes are asked for at 0x10 and one comes back, so the client must ask for the
    // remaining two at 0x11. Joined, the replies give aa bb cc.
    ScriptedGdbServer server(serverWith("PacketSize=100", [](const QByteArray &packet) {
        return ScriptedGdbServer::framed(packet.startsWith("m10,") ? "aa" : "bbcc");
    }));
    auto link = connectTo(server);
    unsigned char bytes[3];
    ASSERT_TRUE(link->readMemory(0x10, 3, bytes));
    EXPECT_EQ(bytes[0], 0xaa);
    EXPECT_EQ(bytes[2], 0xcc);
    EXPECT_EQ(server.packetsStartingWith("m11,2").size(), 1u);
}

TEST(GdbServerClientLink, WritesAtTheSmallestPacketSizesMoveDataInNonEmptyChunks)
{
    for (const char *size : {"80", "81"}) {
        // Gathers the payloads in order of arrival without looking at their addresses, so a lost,
        // repeated or reordered chunk makes the final comparison fail.
        QByteArray memory;
        ScriptedGdbServer server(serverWith(QByteArray("PacketSize=") + size, [&](const QByteArray &packet) {
            const int colon = packet.indexOf(':');
            memory += QByteArray::fromHex(packet.mid(colon + 1));
            // Also a stop reply on the way to the "OK", which the write must skip.
            return ScriptedGdbServer::framed("T05") + ScriptedGdbServer::framed("OK");
        }));
        auto link = connectTo(server);
        // With 300 bytes the pattern runs through all 256 byte values, and it cannot fit in one
        // packet: "M1000,39:" takes 9 of the 124 characters available, which leaves room for 57
        // bytes.
        QByteArray data(300, '\0');
        for (int i = 0; i < data.size(); ++i)
            data[i] = char(i);
        ASSERT_TRUE(link->writeMemory(0x1000, data.size(), reinterpret_cast<const unsigned char *>(data.constData())));
        EXPECT_EQ(memory, data) << size;
        for (const QByteArray &packet : server.packetsStartingWith("M")) {
            // The recorded packet lacks its framing; the 4 stands for "$", "#" and two checksum
            // digits. The limit is 0x80 for the server that announced 0x81 as well.
            EXPECT_LE(packet.size() + 4, 0x80);
            EXPECT_FALSE(packet.contains(",0:"));
        }
        // An empty write succeeds, and its null data pointer is acceptable because there is
        // nothing to read from it.
        EXPECT_TRUE(link->writeMemory(0, 0, nullptr));
    }
}

TEST(GdbServerClientLink, RegisterRepliesThatAreNoValueFail)
{
    ScriptedGdbServer server(serverWith("PacketSize=100", [](const QByteArray &packet) {
        if (packet == "p1")
            return ScriptedGdbServer::framed("E02");
        // The protocol uses x in place of digits for a register whose value is unavailable. The
        // reply has the right length for four bytes, so length alone cannot expose it.
        if (packet == "p2")
            return ScriptedGdbServer::framed("xxxxxxxx");
        if (packet.startsWith("G"))
            return ScriptedGdbServer::framed("E01");
        return ScriptedGdbServer::framed("78563412");
    }));
    auto link = connectTo(server);
    unsigned char bytes[4];
    EXPECT_TRUE(link->readRegister(0, bytes, 4));
    // Register bytes are stored in the order sent, with no conversion to the host's byte order.
    EXPECT_EQ(bytes[0], 0x78);
    EXPECT_FALSE(link->readRegister(1, bytes, 4));
    EXPECT_FALSE(link->readRegister(2, bytes, 4));
    // Zero is the result for a refused write, as the server answers "G" packets with an error.
    EXPECT_EQ(link->writeRegisters(bytes, 4), 0);
}

TEST(GdbServerClientLink, ConsoleOutputReachesTheCallbackAndLongMonitorCommandsStayUnsent)
{
    ScriptedGdbServer server(serverWith("PacketSize=80", [](const QByteArray &packet) {
        // The digits 486 split into 48, which is "H", and a lone 6, which counts as 0x60, the
        // backquote.
        if (packet == "qRcmd," + QByteArray("odd").toHex())
            return ScriptedGdbServer::framed("O486") + ScriptedGdbServer::framed("OK");
        if (packet.startsWith("qRcmd,"))
            return ScriptedGdbServer::framed("O" + QByteArray("Hello\n").toHex()) + ScriptedGdbServer::framed("OK");
        return ScriptedGdbServer::framed("");
    }));
    Console console;
    auto link = connectTo(server, &console);
    link->monitorCommand("reset");
    EXPECT_EQ(console.texts, "Hello\n");
    // The console packet came first, but the reply left for the caller to examine is the closing
    // "OK".
    EXPECT_TRUE(link->replyIs("OK"));
    EXPECT_EQ(server.packetsStartingWith("qRcmd,").back(), "qRcmd," + QByteArray("reset").toHex());
    // A lone last digit is the high half of a byte.
    console.texts.clear();
    link->monitorCommand("odd");
    EXPECT_EQ(console.texts, "H`");
    // Gives (128 - 6) / 2 = 61 characters, or 122 hex digits. With "qRcmd," that makes 128, the
    // whole packet size before any framing is added.
    const QByteArray tooLong((0x80 - 6) / 2, 'x');
    try {
        link->monitorCommand(tooLong.constData());
        FAIL();
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "remote command too long");
    }
    // Still the two earlier commands: the length is checked before anything is sent.
    EXPECT_EQ(server.packetsStartingWith("qRcmd,").size(), 2u);
}

TEST(GdbServerClientLink, AServerThatClosesMidReplyKillsTheLink)
{
    // The two data bytes arrive complete, but "#" and the checksum never do, so the read must fail
    // and not hand them out.
    ScriptedGdbServer server(serverWith("PacketSize=100", [](const QByteArray &) { return QByteArray("$0102<close>"); }));
    auto link = connectTo(server);
    unsigned char bytes[2];
    EXPECT_THROW(link->readMemory(0, 2, bytes), HException);
    EXPECT_FALSE(link->isAlive());
}

TEST(GdbServerClientLink, TheMemoryMapAndTargetDescriptionAreReadWithIncludes)
{
    // The second start address has no 0x prefix and must be read as hexadecimal all the same.
    const QByteArray map = "<memory-map><memory type=\"flash\" start=\"0x0\" length=\"0x40000\">"
                           "<property name=\"blocksize\">0x1000</property></memory>"
                           "<memory type=\"ram\" start=\"20000000\" length=\"0x10000\"/></memory-map>";
    const QByteArray target = "<target><xi:include href=\"core.xml\"/><xi:include href=\"self.xml\"/></target>";
    const QByteArray core = "<feature><reg name=\"R0\" bitsize=\"32\" regnum=\"0\"/><reg name=\"PC\"/></feature>";
    ScriptedGdbServer server(serverWith("PacketSize=100;qXfer:memory-map:read+;qXfer:features:read+",
                                        [&](const QByteArray &packet) {
        auto part = [&](const QByteArray &text) {
            // Sent in two pieces so the offsets are exercised; "}" escapes "#" where it stands.
            const int offset = packet.mid(packet.lastIndexOf(':') + 1).split(',')[0].toInt(nullptr, 16);
            // The request ends in ":offset,length" with hexadecimal numbers, so after 40
            // characters the client asks from 28. A reply starting with "m" promises more and one
            // with "l" is the last; the requested length is not looked at.
            const QByteArray rest = text.mid(offset);
            return ScriptedGdbServer::framed((rest.size() > 40 ? "m" : "l") + rest.left(40));
        };
        if (packet.startsWith("qXfer:memory-map:read::"))
            return part(map);
        if (packet.startsWith("qXfer:features:read:target.xml:"))
            return part(target);
        if (packet.startsWith("qXfer:features:read:core.xml:"))
            return part(core);
        if (packet.startsWith("qXfer:features:read:self.xml:"))
            return part(target); // includes itself: expansion must end
        return ScriptedGdbServer::framed("E01");
    }));
    auto link = connectTo(server);
    // Must stop the test on failure, because the checks below index both regions.
    ASSERT_EQ(link->memoryRegions().size(), 2u);
    EXPECT_EQ(link->memoryRegions()[0].type, GdbMemoryRegion::Flash);
    EXPECT_EQ(link->memoryRegions()[0].blockSize, 0x1000u);
    EXPECT_EQ(link->memoryRegions()[1].start, 0x20000000u);
    EXPECT_EQ(link->memoryRegions().regionTypeAt(0x2000ffff), GdbMemoryRegion::Ram);
    EXPECT_EQ(link->memoryRegions().regionTypeAt(0x30000000), GdbMemoryRegion::Other);
    ASSERT_TRUE(link->hasRegisterDescription());
    // The description spells the name "PC", yet it is found as "pc": names are looked up in lower
    // case. That register also has no size or number of its own.
    EXPECT_NE(link->registers().find("pc"), link->registers().end());
    // A document the server refuses gives an empty string and no exception.
    EXPECT_EQ(link->readXferObject("features", "missing.xml"), QString());
}

TEST(GdbServerClientLink, FlashWritesEscapeTheProtocolCharacters)
{
    ScriptedGdbServer server(serverWith("PacketSize=100;qXfer:memory-map:read+", [](const QByteArray &packet) {
        return ScriptedGdbServer::framed(packet.startsWith("qXfer") ? "l<memory-map/>" : "OK");
    }));
    auto link = connectTo(server);
    const unsigned char bytes[] = {0x23, 0x24, 0x2A, 0x7D, 0x41};
    ASSERT_TRUE(link->flashWrite(0x8000, 5, bytes));
    // The first four bytes are special to the protocol and go out as "}" plus the byte XORed with
    // 0x20, for example 0x23 as 0x03; 0x41 needs no escape. The final "A" is a separate literal
    // because it would otherwise be taken as a further digit of \x5d.
    EXPECT_EQ(server.packetsStartingWith("vFlashWrite").at(0), QByteArray("vFlashWrite:8000:}\x03}\x04}\x0a}\x5d" "A"));
    EXPECT_TRUE(link->flashErase(0, 0x1000));
    EXPECT_TRUE(link->flashDone());
}

TEST(GdbServerClientLink, TheTransactionLogShowsEveryPacket)
{
    QTemporaryDir folder;
    const QString logName = folder.filePath("gdb.log");
    ScriptedGdbServer server(serverWith("PacketSize=100", [](const QByteArray &) {
        return ScriptedGdbServer::framed("0a", 1);
    }));
    {
        // The inner block destroys the link before the log is opened, so the file is read after
        // its writer has finished.
        GdbServerClientLink link(nullptr, 32, server.port(), "127.0.0.1", 2, 2, 2, true, 0, logName, QString());
        unsigned char byte;
        link.readMemory(0x10, 1, &byte);
    }
    QFile log(logName);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.startsWith("write: $qSupported:vContSupported+#"));
    EXPECT_TRUE(text.contains("write: $m10,1#"));
    // The characters "0" and "a" sum to 0x91 and the server sends one more. The log notes the
    // mismatch even though this link ignores checksums; 39 and 32 are the codes of the received
    // characters "9" and "2".
    EXPECT_TRUE(text.contains("read: $0a#92\nchecksum error: expected 91 but received 92 (39 32)\n")) << text.constData();
}

TEST(GdbServerClientLink, AReadWhileRunningThatHaltsTheCoreGoesAgainAndTheCoreRunsOn)
{
    // As qemu's stub does: a byte arriving while the core runs halts it, the packet is lost and
    // the interrupt stop comes in its place (where the "+" or the reply is awaited).
    for (const bool noAck : {true, false}) {
        SCOPED_TRACE(noAck ? "no acknowledgements" : "acknowledgements");
        bool running = false;
        ScriptedGdbServer server(serverWith("PacketSize=100;vContSupported+", [&](const QByteArray &packet) {
            // Halting is modelled here: a read that arrives while running is dropped and answered
            // by a stop without an acknowledgement. The interrupt byte is not a packet and has no
            // acknowledgement to withhold, so it gets the stop alone.
            if (running && (packet.startsWith("m") || packet == "\x03")) {
                running = false;
                return (packet == "\x03" ? QByteArray() : QByteArray("<unacknowledged>")) +
                       ScriptedGdbServer::framed("T02");
            }
            if (packet.startsWith("vCont;c")) {
                running = true;
                // A resume gets no reply until the core stops, so nothing is sent now.
                return QByteArray();
            }
            return ScriptedGdbServer::framed("0102");
        }, noAck));
        auto link = connectTo(server);
        link->resume();
        unsigned char bytes[2] = {};
        for (int read = 1; read <= 2; ++read) {
            ASSERT_TRUE(link->readMemory(0x100, 2, bytes));
            EXPECT_EQ(bytes[1], 2);
            // Each read costs two packets, the one lost in halting the core and the repeat that is
            // answered, so the totals are 2 and then 4.
            EXPECT_EQ(server.packetsStartingWith("m100,2").size(), 2u * unsigned(read));
            // No reply packet shows that the server has seen the resume, so the test waits for it.
            // The count includes the first resume, hence one more than the number of reads.
            ASSERT_TRUE(server.waitForPacket("vCont;c:0", read + 1)) << "the core runs on";
            bool justStopped = false;
            EXPECT_FALSE(link->pollStopped(justStopped)) << "the access's stop is no program stop";
        }
        // A stop the client asked for stays the program's stop, and the read is answered once.
        link->interrupt(false);
        ASSERT_TRUE(link->readMemory(0x100, 2, bytes));
        // Four packets from the two reads above and one now: the core is already halted, so this
        // read is not lost.
        EXPECT_EQ(server.packetsStartingWith("m100,2").size(), 5u);
        bool justStopped = false;
        EXPECT_TRUE(link->pollStopped(justStopped));
        EXPECT_TRUE(justStopped);
        // The first resume and one after each of the two reads. A further one would mean that the
        // client had restarted a core it was asked to stop.
        EXPECT_EQ(server.packetsStartingWith("vCont;c").size(), 3u);
    }
}

// A server that goes away while the core runs sends nothing more: the poll for a stop must see
// the end of the stream, or a run would poll a dead connection for ever.
TEST(GdbServerClientLink, AServerThatClosesWhileTheCoreRunsEndsThePoll)
{
    ScriptedGdbServer server(serverWith("PacketSize=100;vContSupported+", [](const QByteArray &packet) {
        return packet.startsWith("vCont;c") ? QByteArray("<close>") : ScriptedGdbServer::framed("");
    }));
    auto link = connectTo(server);
    link->resume();
    std::string failure;
    // The close may not be visible to the first polls, which must then report a core still
    // running. The limit ends the test if the error never comes, leaving the message empty for the
    // check below.
    for (int poll = 0; poll < 2000 && failure.empty(); ++poll) {
        try {
            bool justStopped = false;
            EXPECT_FALSE(link->pollStopped(justStopped));
            QThread::msleep(1);
        } catch (const HException &e) {
            failure = e.message;
        }
    }
    EXPECT_EQ(failure, "HSocketLink read connection closed");
    EXPECT_FALSE(link->isAlive());
}

// Servers that never finish the handshake: it ends with an error within its time-out.
TEST(GdbServerClientLink, TheHandshakeEndsAgainstServersThatNeverAnswerProperly)
{
    // Every packet answered with a packet of the server's own in place of the acknowledgement.
    ScriptedGdbServer chatter([](const QByteArray &) {
        return QByteArray("<unacknowledged>") + ScriptedGdbServer::framed("O");
    });
    EXPECT_THROW(connectTo(chatter), HException);
    // Bounds the resending: a client that sent its packet again for every reply lacking an
    // acknowledgement would go on without end.
    EXPECT_LE(chatter.packets().size(), 17u);

    // A packet that begins and never ends, one byte at a time so no single read waits long.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, so the system picks a free one; getsockname then
    // stores the real number here for the client to connect to.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::listen(listener, 1);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length);
    std::atomic<bool> done{false};
    // Uses the test's locals by reference, so it must be joined before they go. The socket already
    // listens, so the client may connect before accept is reached.
    std::thread trickle([&] {
        const int client = ::accept(listener, nullptr, nullptr);
        for (const char *p = "+$"; *p; ++p)
            ::send(client, p, 1, MSG_NOSIGNAL);
        // Each byte arrives soon enough to satisfy a single read, so only a limit on the handshake
        // as a whole can end it. MSG_NOSIGNAL turns sending to a closed connection into an error,
        // where a SIGPIPE could end the test process.
        while (!done && ::send(client, "a", 1, MSG_NOSIGNAL) == 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::close(client);
    });
    std::string failure;
    try {
        GdbServerClientLink link(nullptr, 32, ntohs(address.sin_port), "127.0.0.1", 2, 2, 2, false, 0, QString(),
                                 QString());
    } catch (const HException &e) {
        failure = e.message;
    }
    // Set before the join so that the loop ends even if sending still succeeds; the listener is
    // closed last because the thread accepts on it.
    done = true;
    trickle.join();
    ::close(listener);
    EXPECT_EQ(failure, "the GDB server at 127.0.0.1:" + std::to_string(ntohs(address.sin_port)) +
                           " did not complete the connection handshake in time");
}

// Six levels of four includes each: every document is fetched once, and expansion stays bounded.
TEST(GdbServerClientLink, TargetDescriptionIncludesAreFetchedOnceAndBounded)
{
    // Document 0 is the target, 1 to 5 each include the next one four times, and 6 holds the
    // register. Expanded without any memory of earlier fetches, that would be 4^6 = 4096 copies of
    // the last document.
    auto level = [](int n) {
        if (n == 6)
            return QByteArray("<feature><reg name=\"PC\" bitsize=\"32\" regnum=\"15\"/></feature>");
        const QByteArray include = "<xi:include href=\"l" + QByteArray::number(n + 1) + ".xml\"/>";
        return "<" + QByteArray(n ? "feature" : "target") + ">" + include.repeated(4) + "</" +
               QByteArray(n ? "feature" : "target") + ">";
    };
    ScriptedGdbServer server(serverWith("PacketSize=1000;qXfer:features:read+", [&](const QByteArray &packet) {
        // The "l" put before the text marks it as the last piece and is not part of the document
        // or its name.
        if (packet.startsWith("qXfer:features:read:target.xml:"))
            return ScriptedGdbServer::framed("l" + level(0));
        for (int n = 1; n <= 6; ++n)
            if (packet.startsWith("qXfer:features:read:l" + QByteArray::number(n) + ".xml:"))
                return ScriptedGdbServer::framed("l" + level(n));
        return ScriptedGdbServer::framed("E01");
    }));
    auto link = connectTo(server);
    EXPECT_TRUE(link->hasRegisterDescription());
    // One request for target.xml and one for each of l1.xml to l6.xml.
    EXPECT_EQ(server.packetsStartingWith("qXfer:features:read:").size(), 7u);
}

TEST(GdbServerClientLink, HexadecimalTextWithOtherCharactersIsAProtocolError)
{
    ScriptedGdbServer server(serverWith("PacketSize=100", [](const QByteArray &packet) {
        // Sixteen characters, the right length for eight bytes, so the "g" is the one thing wrong
        // with the reply.
        if (packet == "g")
            return ScriptedGdbServer::framed("00000000g0000000");
        return ScriptedGdbServer::framed("O4g") + ScriptedGdbServer::framed("OK");
    }));
    Console console;
    auto link = connectTo(server, &console);
    const std::string who = "the GDB server at 127.0.0.1:" + std::to_string(server.port());
    unsigned char bytes[8];
    try {
        link->readRegisters(bytes, 8);
        // Does not leave the test as FAIL would, so the console case below still runs. That case
        // also needs the link to remain usable after the first error.
        ADD_FAILURE() << "accepted a non-digit";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, who + " sent register values that are not hexadecimal");
    }
    try {
        link->monitorCommand("reset");
        ADD_FAILURE() << "accepted a non-digit";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, who + " sent console output that is not hexadecimal");
    }
    // The valid digit before the bad one must not reach the console either.
    EXPECT_EQ(console.texts, QString());
}

TEST(GdbServerClientLink, APacketLongerThanTheBufferIsCutAndItsChecksumCoversAllOfIt)
{
    // The handshake reads the features into 1024 bytes; the rest of a long reply still counts
    // towards its checksum.
    ScriptedGdbServer server(serverWith("PacketSize=100;" + QByteArray(3000, 'x'), [](const QByteArray &) {
        return ScriptedGdbServer::framed(QByteArray(600, '1'));
    }));
    auto link = connectTo(server);
    EXPECT_EQ(link->packetSize(), 0x100u);
    link->monitorCommand("x");
    // The reply of 600 characters is cut to 255, one less than the packet size of 0x100.
    EXPECT_EQ(link->replyLength(), 0xff);
    EXPECT_TRUE(link->isAlive());
}

TEST(GdbServerClientLink, WithoutAcknowledgementsMinusBytesAreSkippedButAPlusIsNoPacket)
{
    ScriptedGdbServer server(serverWith("PacketSize=100", [](const QByteArray &packet) {
        // The first read, at address 0, gets two stray "-" bytes before its packet, and the
        // second, at 0x10, gets a "+". The two are treated differently once acknowledgements are
        // off.
        return (packet.startsWith("m0,") ? QByteArray("--") : QByteArray("+")) + ScriptedGdbServer::framed("0102");
    }));
    auto link = connectTo(server);
    unsigned char bytes[2] = {};
    ASSERT_TRUE(link->readMemory(0, 2, bytes));
    EXPECT_EQ(bytes[1], 2);
    try {
        link->readMemory(0x10, 2, bytes);
        ADD_FAILURE() << "took a '+' for a packet start";
    } catch (const HException &e) {
        EXPECT_EQ(e.message, "$ or % expected");
    }
}
