/*
 * Runs a one-client TCP server on its own thread, which cuts the incoming stream into
 * remote-protocol packets, records them and sends back what the test's handler returns. The
 * constructor binds the socket and starts the thread, serve() does all the traffic with the
 * client, and the destructor stops and joins the thread. Test code gets copies of the recorded
 * data taken under the lock, while atomic flags carry stop and hang-up requests to the thread.
 */
#include "ScriptedGdbServer.h"

#include <algorithm>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

ScriptedGdbServer::ScriptedGdbServer(Handler handler) : handler(std::move(handler))
{
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
    ::listen(listener, 1);
    // The address left the port at 0, so the kernel picked a free one; getsockname() tells which,
    // before the thread starts.
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length);
    listenPort = ntohs(address.sin_port);
    thread = std::thread([this] { serve(); });
}

ScriptedGdbServer::~ScriptedGdbServer()
{
    stopping = true;
    // The thread polls the listener, so it has to end before the listener is closed. Its polls
    // wake every 50 ms to look at the flag.
    thread.join();
    ::close(listener);
}

QByteArray ScriptedGdbServer::framed(const QByteArray &payload, int checksumOffset)
{
    // An offset that is no multiple of 256 gives a wrong checksum. With 0, "OK" sums to 0x4F +
    // 0x4B = 0x9A and becomes "$OK#9a".
    unsigned sum = unsigned(checksumOffset);
    for (char c : payload)
        sum += uint8_t(c);
    return "$" + payload + "#" + QByteArray::number(sum & 0xFF, 16).rightJustified(2, '0');
}

QByteArray ScriptedGdbServer::handshakeReply(const QByteArray &packet, const QByteArray &features, bool noAck)
{
    if (packet.startsWith("qSupported"))
        return framed(features);
    if (packet == "QStartNoAckMode")
        return framed(noAck ? "OK" : "");
    if (packet == "vMustReplyEmpty" || packet == "!")
        return framed("");
    // Null means this is no handshake packet, whereas framed("") is a real answer, "$#00", saying
    // the request is not supported.
    return QByteArray();
}

std::vector<QByteArray> ScriptedGdbServer::packets()
{
    std::lock_guard<std::mutex> guard(lock);
    return received;
}

QByteArray ScriptedGdbServer::acknowledgements()
{
    std::lock_guard<std::mutex> guard(lock);
    return acks;
}

bool ScriptedGdbServer::waitForPacket(const QByteArray &packet, int times)
{
    for (int waited = 0; waited < 2000; waited += 5) {
        const std::vector<QByteArray> all = packets();
        if (std::count(all.begin(), all.end(), packet) >= times)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

std::vector<QByteArray> ScriptedGdbServer::packetsStartingWith(const QByteArray &prefix)
{
    std::vector<QByteArray> found;
    for (const QByteArray &packet : packets())
        if (packet.startsWith(prefix))
            found.push_back(packet);
    return found;
}

void ScriptedGdbServer::hangUp()
{
    hangUpAsked = true;
    while (!clientClosed)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void ScriptedGdbServer::serve()
{
    int client = -1;
    while (!stopping && client < 0) {
        pollfd wait{listener, POLLIN, 0};
        if (::poll(&wait, 1, 50) == 1)
            client = ::accept(listener, nullptr, nullptr);
    }
    QByteArray incoming;
    bool noAck = false;
    while (!stopping && !hangUpAsked && client >= 0) {
        pollfd wait{client, POLLIN, 0};
        if (::poll(&wait, 1, 50) != 1)
            continue;
        char block[65536];
        const ssize_t got = ::recv(client, block, sizeof block, 0);
        if (got <= 0)
            break;
        incoming.append(block, int(got));
        for (;;) {
            while (!incoming.isEmpty() && incoming[0] != '$') {
                const char byte = incoming[0];
                incoming.remove(0, 1);
                {
                    std::lock_guard<std::mutex> guard(lock);
                    acks += byte;
                }
                // The interrupt byte stands outside any packet and gets the handler's stop reply.
                if (byte == '\x03') {
                    const QByteArray reply = handler(QByteArray(1, byte));
                    ::send(client, reply.constData(), size_t(reply.size()), MSG_NOSIGNAL);
                }
            }
            // A packet is complete once two checksum digits follow the '#': "$g#67" has its hash
            // at 2 and needs five bytes. Anything shorter stays in the buffer for the next recv().
            const int hash = incoming.indexOf('#');
            if (hash < 0 || incoming.size() < hash + 3)
                break;
            const QByteArray packet = incoming.mid(1, hash - 1);
            incoming.remove(0, hash + 3);
            {
                // Recorded before the handler runs and with the lock released again by then, so a
                // handler may call packets() itself.
                std::lock_guard<std::mutex> guard(lock);
                received.push_back(packet);
            }
            QByteArray reply = handler(packet);
            const bool closeAfter = reply.endsWith("<close>");
            if (closeAfter)
                reply.chop(7);
            if (reply.startsWith("<unacknowledged>"))
                reply.remove(0, 16);
            else if (!noAck && !reply.startsWith('-'))
                reply.prepend('+');
            // Switched after the '+' was added, so the reply to QStartNoAckMode still carries its
            // acknowledgement.
            if (packet == "QStartNoAckMode" && reply.contains("$OK#"))
                noAck = true;
            for (int sent = 0; sent < reply.size();) {
                const ssize_t n = ::send(client, reply.constData() + sent, size_t(reply.size() - sent), MSG_NOSIGNAL);
                if (n <= 0)
                    goto closed;
                sent += int(n);
            }
            if (closeAfter)
                goto closed;
        }
    }
closed:
    if (client >= 0)
        ::close(client);
    // Set only after close(), because hangUp() waits for it.
    clientClosed = true;
}
