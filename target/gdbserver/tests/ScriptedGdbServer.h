#pragma once
// A GDB server for tests on a free loopback port: it accepts one client and answers each packet
// with what the test's handler returns (raw bytes, framed with framed() where a reply is wanted).
#include <QByteArray>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class ScriptedGdbServer
{
public:
    // The handler sees each packet's payload; an empty result sends nothing but the "+", a
    // result ending in "<close>" closes the connection after the rest, and one beginning with
    // "<unacknowledged>" goes without the "+" of acknowledgement mode.
    using Handler = std::function<QByteArray(const QByteArray &packet)>;

    explicit ScriptedGdbServer(Handler handler);
    ~ScriptedGdbServer();

    int port() const { return listenPort; }
    // Closes the client's connection now, with nothing asked, as a server that is killed does;
    // returns once it is closed.
    void hangUp();
    std::vector<QByteArray> packets();
    QByteArray acknowledgements();
    // Waits up to two seconds until a packet that has no reply has reached the server `times` times.
    bool waitForPacket(const QByteArray &packet, int times = 1);
    // Packets the client sent that begin with the prefix.
    std::vector<QByteArray> packetsStartingWith(const QByteArray &prefix);

    static QByteArray framed(const QByteArray &payload, int checksumOffset = 0);
    // A qSupported/vMustReplyEmpty/QStartNoAckMode answer for the handshake, or null.
    static QByteArray handshakeReply(const QByteArray &packet, const QByteArray &features, bool noAck = true);

private:
    void serve();

    Handler handler;
    int listener = -1;
    int listenPort = 0;
    std::atomic<bool> stopping{false};
    std::atomic<bool> hangUpAsked{false};
    std::atomic<bool> clientClosed{false};
    std::mutex lock;
    std::vector<QByteArray> received;
    QByteArray acks;
    std::thread thread;
};
