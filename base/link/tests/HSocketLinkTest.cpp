/*
 * Exercises socket links and the synchronous server over real descriptors: a local socket pair for
 * plain reads and writes, loopback TCP for connecting and serving. Servers are mostly asked for
 * port 0, so listeningPort has to find the number the kernel chose before a client can connect.
 * Where a server runs, run() occupies a second thread while the test thread plays the client. Some
 * request must make it stop before that thread is joined, and the server's recorded errors, idle
 * count and links are read only after the join. The socat tests replace one side with an
 * independent program.
 */
#include "HClientSocketLink.h"
#include "HException.h"
#include "HServerSocketLink.h"
#include "HSynchronousServer.h"
#include "SystemServices.h"
#include "ThrowsHException.h"

#include <QProcess>

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <atomic>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// A connected pair: the link works on one end, the test plays the peer on the other.
class SocketPair : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works on the initial
    // -1 descriptors.
    void SetUp() override { ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0); }
    void TearDown() override
    {
        ::close(ends[0]);
        // peerCloses leaves -1 here. Closing the old number a second time could hit a descriptor
        // opened since under the same number.
        if (ends[1] != -1)
            ::close(ends[1]);
    }
    void peerSends(const std::string &text) const
    {
        // A short send counts as a failure too. ASSERT_EQ returns from this helper only, so the
        // calling test carries on after a failure.
        ASSERT_EQ(::send(ends[1], text.data(), text.size(), 0), ssize_t(text.size()));
    }
    void peerCloses()
    {
        ::close(ends[1]);
        ends[1] = -1;
    }

    int ends[2] = {-1, -1};
};

// A port on the loopback address on which nobody listens.
int closedPort()
{
    // Port 0 lets the kernel pick a free number, which getsockname then reads back. The probe
    // never listens, and closing it releases the number, so a server started later, such as the
    // socat echo server, can take it.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr *>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr *>(&address), &length);
    ::close(probe);
    // sin_port is in network byte order. Port 8080 is 0x1F90; without ntohs a little-endian host
    // would read 0x901F, which is 36895.
    return ntohs(address.sin_port);
}

// The port a server listens on (it was asked for port 0, any free one).
int listeningPort(const HSynchronousServer &server)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(server.listenSocket, reinterpret_cast<sockaddr *>(&address), &length);
    return ntohs(address.sin_port);
}

// A listening socket whose connections the test accepts and plays itself.
struct QuietListener : HSynchronousServer
{
    QuietListener() : HSynchronousServer(0, false, 0) {}
    // Never reached in these tests, as run() is not called on this type. The kernel completes each
    // handshake from the listen backlog, and the connection waits there until the test accepts it.
    void serve(HSocketLink *) override {}
};

} // namespace

TEST_F(SocketPair, ReadsAndWritesTheWholeCount)
{
    HSocketLink link(ends[0]);
    EXPECT_EQ(link.primaryTimeout, 1000u);
    EXPECT_FALSE(link.bytesAvailable());
    peerSends("abcdef");
    EXPECT_TRUE(link.bytesAvailable());
    unsigned char buffer[6];
    // A count of 0 returns at once and takes nothing: all six bytes are still there for the next
    // read.
    EXPECT_EQ(link.read(buffer, 0), 0);
    EXPECT_EQ(link.read(buffer, 6), 6);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(buffer), 6), "abcdef");
    EXPECT_EQ(link.write(buffer, 3), 3);
    char echoed[3];
    // MSG_WAITALL makes the peer block until all three bytes are in, so delivery in pieces cannot
    // fail the test.
    ASSERT_EQ(::recv(ends[1], echoed, 3, MSG_WAITALL), 3);
    EXPECT_EQ(std::string(echoed, 3), "abc");
    EXPECT_TRUE(link.waitWritable(1));
}

TEST_F(SocketPair, ClosedPeerFailsReadsAndWrites)
{
    HSocketLink link(ends[0]);
    peerCloses();
    unsigned char buffer[4] = {1, 2, 3, 4};
    // With nothing queued, a stream whose peer has closed reports its end, not an error, hence a
    // message of its own. The write has no such orderly outcome and ends in the general error
    // text.
    EXPECT_THAT([&] { link.read(buffer, 4); }, failsWith("HSocketLink read connection closed"));
    // No SIGPIPE: the program lives on to see the error.
    EXPECT_THAT([&] { link.write(buffer, 4); }, failsWith("HSocketLink write error"));
}

// Only bytes that wait count: once the peer has closed and its last byte is read there are none,
// and the read that follows reports the closed connection.
TEST_F(SocketPair, AClosedPeerHasNoBytesAvailable)
{
    HSocketLink link(ends[0]);
    peerSends("x");
    peerCloses();
    EXPECT_TRUE(link.bytesAvailable());
    unsigned char byte;
    EXPECT_EQ(link.read(&byte, 1), 1);
    // Asked twice to show that the question leaves the state as it was: the end of the stream must
    // not be taken for a waiting byte on either call.
    EXPECT_FALSE(link.bytesAvailable());
    EXPECT_FALSE(link.bytesAvailable());
    EXPECT_THAT([&] { link.read(&byte, 1); }, failsWith("HSocketLink read connection closed"));
}

TEST_F(SocketPair, ReadLine)
{
    HSocketLink link(ends[0]);
    char line[8];
    // With size 0 there is no room even for the terminator, so the result is 0 and line must not
    // be examined.
    EXPECT_EQ(link.readLine(line, 0), 0);

    peerSends("ok\r\n\n");
    // The carriage return is dropped along with the newline. The bare newline that follows gives 0
    // and an empty string, so 0 means an empty line and only -1 means the end of the stream.
    EXPECT_EQ(link.readLine(line, 8), 2);
    EXPECT_STREQ(line, "ok");
    EXPECT_EQ(link.readLine(line, 8), 0);
    EXPECT_STREQ(line, "");

    peerSends("abcdefghijklmnopqrst\n");
    // A buffer of 8 holds 7 characters and the terminator. The 20 letters therefore come out as 7,
    // 7 and 6: a long line is handed over in pieces and nothing is lost, but the length alone does
    // not tell a piece from a whole line.
    EXPECT_EQ(link.readLine(line, 8), 7);
    EXPECT_STREQ(line, "abcdefg");
    EXPECT_EQ(link.readLine(line, 8), 7);
    EXPECT_STREQ(line, "hijklmn");

    peerCloses();
    // Bytes queued before the close can still be read. Only once they and their newline are used
    // up does the next call return -1.
    EXPECT_EQ(link.readLine(line, 8), 6);
    EXPECT_STREQ(line, "opqrst");
    EXPECT_EQ(link.readLine(line, 8), -1);
}

TEST_F(SocketPair, ReceiveTimeoutEndsAWaitingRead)
{
    HSocketLink link(ends[0]);
    // The peer stays open and sends nothing, so this time-out is what ends the read. It surfaces
    // as "read error", since "connection closed" stands for a peer that has gone.
    ASSERT_TRUE(link.setReceiveTimeout(1));
    EXPECT_TRUE(link.setSendTimeout(1));
    unsigned char byte;
    EXPECT_THAT([&] { link.read(&byte, 1); }, failsWith("HSocketLink read error"));
}

TEST_F(SocketPair, ShutdownAndDrainReadsUntilThePeerCloses)
{
    HSocketLink link(ends[0]);
    // These bytes stay unread until the drain, which has to get through all 5000 before it can see
    // the peer's close.
    peerSends(std::string(5000, 'x'));
    // A second thread is needed because each side waits for the other: the peer closes only after
    // it sees the end of our sending, and shutdownAndDrain returns only after the peer has closed.
    std::thread peer([this] {
        char byte;
        // The peer sees our end of sending, then closes its side.
        EXPECT_EQ(::recv(ends[1], &byte, 1, 0), 0);
        peerCloses();
    });
    EXPECT_EQ(link.shutdownAndDrain(), 0);
    // The thread changes ends[1], which TearDown reads, so it has to be finished before the test
    // returns.
    peer.join();
}

TEST(HClientSocketLink, ConnectsToALoopbackListener)
{
    QuietListener listener;
    // Connecting succeeds although nobody has called accept yet, because the kernel answers for a
    // listening socket.
    HClientSocketLink link(listeningPort(listener), "127.0.0.1", 5);
    EXPECT_NE(link.socket, -1);
    EXPECT_TRUE(link.waitWritable(1));
    const auto noDelay = [&] {
        // Starting from -1 keeps a getsockopt call that writes nothing from passing for "off".
        int value = -1;
        socklen_t length = sizeof value;
        getsockopt(link.socket, IPPROTO_TCP, TCP_NODELAY, &value, &length);
        return value;
    };
    link.setNoDelay(true);
    // Only zero and non-zero are told apart, as a platform may report an enabled option with a
    // value other than 1.
    EXPECT_NE(noDelay(), 0);
    link.setNoDelay(false);
    EXPECT_EQ(noDelay(), 0);
    const int accepted = accept(listener.listenSocket, nullptr, nullptr);
    ASSERT_GE(accepted, 0);
    ASSERT_EQ(::send(accepted, "hi", 2, 0), 2);
    unsigned char buffer[2];
    EXPECT_EQ(link.read(buffer, 2), 2);
    EXPECT_EQ(memcmp(buffer, "hi", 2), 0);
    ::close(accepted);
}

// The GDB server client polls a TCP connection this way while the target runs: a server that sent
// its last bytes and went away is no error to the poll, only to the read that follows.
TEST(HClientSocketLink, AServerThatClosedLeavesNoBytesAvailable)
{
    QuietListener listener;
    HClientSocketLink link(listeningPort(listener), "127.0.0.1", 5);
    EXPECT_FALSE(link.bytesAvailable());
    const int accepted = accept(listener.listenSocket, nullptr, nullptr);
    ASSERT_GE(accepted, 0);
    ASSERT_EQ(::send(accepted, "T05", 3, 0), 3);
    ::close(accepted);
    // Bounds the reads below, so that a byte that never arrives fails the test and does not hang
    // it.
    ASSERT_TRUE(link.setReceiveTimeout(5));

    std::string received;
    unsigned char byte;
    while (received.size() < 3) {
        // Delivery over loopback is not instant, so each byte gets up to 5000 polls with 1 ms of
        // sleep between them, about five seconds. The read runs even when the polls give up, and
        // then reports the reason itself.
        for (int tries = 0; tries < 5000 && !link.bytesAvailable(); ++tries)
            QTx::sleepMilliseconds(1);
        ASSERT_EQ(link.read(&byte, 1), 1);
        received += char(byte);
    }
    EXPECT_EQ(received, "T05");
    // The server's close may or may not have reached this end by now. The answer is the same in
    // both cases, and the read below waits for the close if it is still on its way.
    EXPECT_FALSE(link.bytesAvailable());
    EXPECT_FALSE(link.bytesAvailable());
    EXPECT_THAT([&] { link.read(&byte, 1); }, failsWith("HSocketLink read connection closed"));
}

// Attempts go on while the whole seconds elapsed are not above the time-out: a time-out of 0
// still retries through the first second.
TEST(HClientSocketLink, ClosedPortIsRetriedThroughTheWholeSecondsOfTheTimeout)
{
    const int port = closedPort();
    const std::string expected = "unable to connect to 127.0.0.1:" + std::to_string(port);
    const uint64_t start = QTx::monotonicTimeMilliseconds();
    EXPECT_THAT([&] { HClientSocketLink(port, "127.0.0.1", 0); }, failsWith(expected));
    // At 999 ms the whole seconds elapsed are 0, which is not above a time-out of 0, so attempts
    // go on. At 1000 ms they are 1 and the attempts end, hence this lower bound.
    EXPECT_GE(QTx::monotonicTimeMilliseconds() - start, 1000u);
}

// A socket bound to a port and connected to that same port is connected to itself.
TEST(HClientSocketLink, ASocketConnectedToItselfIsRecognised)
{
    const int self = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(self, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    getsockname(self, reinterpret_cast<sockaddr *>(&address), &length);
    // TCP allows this without any listener, as a simultaneous open. A client that keeps trying a
    // closed local port can run into it by chance, when the kernel gives it that same port as its
    // own source port.
    ASSERT_EQ(::connect(self, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    EXPECT_TRUE(HClientSocketLink::connectedToItself(self));
    ::close(self);

    QuietListener listener;
    HClientSocketLink link(listeningPort(listener), "127.0.0.1", 5);
    // An ordinary connection must not be mistaken for one: here the listener holds the target port
    // and the client has another port of its own.
    EXPECT_FALSE(HClientSocketLink::connectedToItself(link.socket));
}

TEST(HClientSocketLink, SingleAttemptFailsAtOnce)
{
    const int port = closedPort();
    const uint64_t start = QTx::monotonicTimeMilliseconds();
    // This time-out value asks for one attempt, not for a very long wait. The upper bound below
    // tells it from a time-out of 0, which keeps trying for at least a second.
    EXPECT_THAT([&] { HClientSocketLink(port, "localhost", 0xFFFFFFFFu); },
                failsWith("unable to connect to localhost:" + std::to_string(port)));
    EXPECT_LT(QTx::monotonicTimeMilliseconds() - start, 1000u);
}

TEST(HClientSocketLink, UnknownHost)
{
    // A label too long for a name query: the lookup fails without asking any server.
    const std::string host = std::string(70, 'a') + ".invalid";
    // DNS limits a label to 63 bytes and this one has 70. The message names the host alone,
    // without the port, unlike a failed connection.
    EXPECT_THAT([&] { HClientSocketLink(80, host.c_str(), 0xFFFFFFFFu); }, failsWith("unknown host " + host));
}

namespace {

// Atomic because the server runs in a thread of its own. Links of every LineServer add to the same
// total, so the test that reads it sets it to 0 first.
std::atomic<int> linksDeleted{0};

struct CountedLink : HServerSocketLink
{
    using HServerSocketLink::HServerSocketLink;
    // The base destructor is virtual, so deleting a link through a base pointer is counted as
    // well.
    ~CountedLink() override { ++linksDeleted; }
};

// Answers one line per request: "ping" gets "pong", "fail" throws, "quit" closes the
// connection, "stop" stops the server, "idle" makes the wait end with a call of idle.
class LineServer : public HSynchronousServer
{
public:
    LineServer() : HSynchronousServer(0, true, 0) {}

    void serve(HSocketLink *link) override
    {
        // Room for 63 characters and the terminator; the rest of a longer line would be taken as
        // the next request.
        char line[64];
        // A negative result means the peer has closed. Throwing here ends only this connection,
        // and the text reaches reportError.
        if (link->readLine(line, sizeof line) < 0)
            throw HException("peer went away");
        const std::string request = line;
        if (request == "fail")
            throw HException("bad request");
        // The cast holds because createLink makes nothing but CountedLink objects. Requests that
        // match no word, "ping" included, fall through to the "pong" reply.
        if (request == "quit")
            static_cast<HServerSocketLink *>(link)->markClosed();
        else if (request == "stop")
            stop();
        else if (request == "idle")
            waitSeconds = 1;
        else
            link->write(reinterpret_cast<const unsigned char *>("pong\n"), 5);
    }
    void idle() override
    {
        // Stopping here is what lets run() return after an "idle" request, as that client sends
        // nothing more.
        idleCalls++;
        stop();
    }
    void reportError(const char *message) override { errors.push_back(message); }
    HSocketLink *createLink(int descriptor, const sockaddr_in *peer) override
    {
        // The peer address is dereferenced, so this override relies on being given one.
        return new CountedLink(descriptor, *peer);
    }

    std::vector<std::string> errors;
    int idleCalls = 0;
};

struct Client
{
    explicit Client(int port) : link(port, "127.0.0.1", 5) {}
    // Blocks until the server replies or closes, and turns the end of the stream into the word
    // "closed" so that tests can compare both outcomes as text.
    std::string ask(const std::string &request)
    {
        const std::string line = request + "\n";
        link.write(reinterpret_cast<const unsigned char *>(line.data()), int(line.size()));
        char reply[64];
        return link.readLine(reply, sizeof reply) < 0 ? "closed" : reply;
    }
    // For "stop" and "idle", which get no reply line: waiting for one could end only with the
    // connection.
    void tell(const std::string &request)
    {
        const std::string line = request + "\n";
        link.write(reinterpret_cast<const unsigned char *>(line.data()), int(line.size()));
    }
    HClientSocketLink link;
};

sockaddr_in boundAddress(int descriptor)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(descriptor, reinterpret_cast<sockaddr *>(&address), &length);
    return address;
}

} // namespace

TEST(HSynchronousServer, ListensOnLoopbackUnlessAskedOtherwise)
{
    LineServer server;
    // The address is stored in network byte order while the INADDR constants are in host order, so
    // it is converted before comparing.
    EXPECT_EQ(ntohl(boundAddress(server.listenSocket).sin_addr.s_addr), INADDR_LOOPBACK);

    struct Everywhere : HSynchronousServer
    {
        Everywhere() : HSynchronousServer(0, false, 0, "0.0.0.0") {}
        void serve(HSocketLink *) override {}
    } everywhere;
    EXPECT_EQ(ntohl(boundAddress(everywhere.listenSocket).sin_addr.s_addr), INADDR_ANY);

    struct Nowhere : HSynchronousServer
    {
        Nowhere() : HSynchronousServer(0, false, 0, "not an address") {}
        void serve(HSocketLink *) override {}
    };
    EXPECT_THAT([] { Nowhere(); }, failsWith("invalid listen address not an address"));
    EXPECT_THAT(
        [&] {
            // Constructed inside the lambda so that the exception is raised where the matcher can
            // catch it. The first server still holds this loopback port, so the bind must fail.
            struct Taken : HSynchronousServer
            {
                explicit Taken(int port) : HSynchronousServer(port, false, 0) {}
                void serve(HSocketLink *) override {}
            } taken(listeningPort(server));
        },
        failsWith("cannot bind socket"));
}

TEST(HSynchronousServer, FailingConnectionIsDroppedAndOthersAreServed)
{
    linksDeleted = 0;
    LineServer server;
    // The constructor has already opened the listening socket, so clients may connect before this
    // thread gets to run().
    std::thread serving([&] { server.run(); });
    {
        Client first(listeningPort(server));
        Client second(listeningPort(server));
        Client third(listeningPort(server));
        EXPECT_EQ(first.ask("ping"), "pong");
        EXPECT_EQ(second.ask("ping"), "pong");
        EXPECT_EQ(third.ask("ping"), "pong");
        // The request throws inside serve, yet the second and third clients must still be answered
        // afterwards.
        EXPECT_EQ(first.ask("fail"), "closed");
        EXPECT_EQ(second.ask("quit"), "closed");
        EXPECT_EQ(third.ask("ping"), "pong");
        third.tell("stop");
        // Joined while the clients are still alive. Were they destroyed first, the server could
        // read the end of a stream and add "peer went away" to its errors.
        serving.join();
    }
    EXPECT_EQ(server.errors, std::vector<std::string>{"bad request"});
    // One link goes through the exception, one through "quit" and one when the server stops.
    // "quit" leaves no error behind, so "bad request" stands alone above.
    EXPECT_EQ(linksDeleted, 3);
    EXPECT_TRUE(server.links.empty());
}

TEST(HSynchronousServer, IdleIsCalledWhenTheWaitEnds)
{
    LineServer server;
    std::thread serving([&] { server.run(); });
    Client client(listeningPort(server));
    client.tell("idle");
    // The client stays open during the join, so no event from its connection cuts the one-second
    // wait short.
    serving.join();
    EXPECT_EQ(server.idleCalls, 1);
    EXPECT_TRUE(server.links.empty());
}

// socat as an independent client: the server speaks plain TCP that any peer understands.
TEST(HSynchronousServer, ServesASocatClient)
{
    LineServer server;
    std::thread serving([&] { server.run(); });
    QProcess socat;
    socat.start("socat", {"-", "TCP:127.0.0.1:" + QString::number(listeningPort(server))});
    ASSERT_TRUE(socat.waitForStarted());
    socat.write("ping\n");
    ASSERT_TRUE(socat.waitForBytesWritten(10000));
    QByteArray reply;
    // The reply may come in pieces, so they are gathered up to the newline. The loop also ends
    // when socat exits or is silent for ten seconds.
    while (!reply.contains('\n') && socat.waitForReadyRead(10000))
        reply += socat.readAll();
    EXPECT_EQ(reply, "pong\n");
    // Without this request run() would not return and the join below would block.
    socat.write("stop\n");
    socat.waitForBytesWritten(10000);
    // The end of its standard input lets socat finish, which the last check waits for.
    socat.closeWriteChannel();
    serving.join();
    EXPECT_TRUE(socat.waitForFinished(10000));
}

TEST(HClientSocketLink, TalksToASocatEchoServer)
{
    const int port = closedPort();
    QProcess socat;
    socat.start("socat", {"TCP-LISTEN:" + QString::number(port) + ",bind=127.0.0.1,reuseaddr",
                          "EXEC:cat"});
    ASSERT_TRUE(socat.waitForStarted());
    // The listener is up within the connect time-out; attempts are retried until then.
    HClientSocketLink link(port, "127.0.0.1", 10);
    // The zero byte shows that the link counts bytes and does not stop at a terminator. sizeof
    // gives 6 + 1 + 8 characters and the closing zero, 16 in all.
    const unsigned char message[] = "binary\0and text";
    EXPECT_EQ(link.write(message, sizeof message), int(sizeof message));
    unsigned char echoed[sizeof message];
    EXPECT_EQ(link.read(echoed, sizeof echoed), int(sizeof echoed));
    EXPECT_EQ(memcmp(echoed, message, sizeof message), 0);
    // The end of our sending travels through socat to cat, which then exits; socat closes the
    // connection and the drain sees that close.
    EXPECT_EQ(link.shutdownAndDrain(), 0);
    EXPECT_TRUE(socat.waitForFinished(10000));
}
