/*
 * Relays packets between a socket and the probe client, one frame for each serve() call.
 * serveUntilClosed() enters the base class's run(); reportError() and idle() end it through
 * stop(), leaving what went wrong in failures.
 */
#include "CmsisDapPeerBridge.h"

#include "CmsisDapSeamClient.h"
#include "HException.h"
#include "HSocketLink.h"

#include <arpa/inet.h>
#include <sys/socket.h>

CmsisDapPeerBridge::CmsisDapPeerBridge(CmsisDapSeamClient &probe)
    : HSynchronousServer(0, true, 30), probe(probe)
{
}

int CmsisDapPeerBridge::listeningPort() const
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    // The server asked for port 0, so only the socket itself knows which port it got.
    if (getsockname(listenSocket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return -1;
    return ntohs(address.sin_port);
}

void CmsisDapPeerBridge::serveUntilClosed(int timeoutSeconds)
{
    limit = timeoutSeconds;
    run();
}

void CmsisDapPeerBridge::serve(HSocketLink *link)
{
    served = true;
    unsigned char kind = 0;
    link->read(&kind, 1);
    if (kind == 'W') {
        unsigned char header[2];
        link->read(header, 2);
        // The low length byte comes first: 0x40 0x00 means 64 bytes. An empty packet skips the
        // read but is still sent.
        std::vector<unsigned char> packet(header[0] | header[1] << 8);
        if (!packet.empty())
            link->read(packet.data(), int(packet.size()));
        const unsigned char status = probe.send(packet) ? 0 : 1;
        link->write(&status, 1);
    } else if (kind == 'R') {
        std::vector<uint8_t> response = probe.receive();
        unsigned char header[2] = {uint8_t(response.size()), uint8_t(response.size() >> 8)};
        link->write(header, 2);
        if (!response.empty())
            link->write(response.data(), int(response.size()));
    } else {
        throw HException("unknown bridge frame");
    }
}

void CmsisDapPeerBridge::reportError(const char *message)
{
    // The host closing its connection ends the session (a host that leaves with a reply unread
    // resets it, which reads as an error); anything else is kept for the test.
    const std::string text = message;
    // These texts must match the socket class's messages exactly, or a normal close is recorded as
    // a failure.
    if (text != "HSocketLink read connection closed" && text != "HSocketLink read error")
        failures.push_back(message);
    stop();
}

void CmsisDapPeerBridge::idle()
{
    // Silence after a first request just ends the session.
    if (!served)
        failures.push_back("the CMSIS-DAP host never connected");
    stop();
}
