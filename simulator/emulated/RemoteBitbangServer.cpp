/*
 * Runs a TCP listener on a worker thread and turns each received byte into an action on the
 * connector's pins. The thread polls with a 100 ms timeout, both for a new client and for input,
 * so it can notice the stop flag without being woken. Replies to one received block are gathered
 * and sent together, in command order.
 */
#include "RemoteBitbangServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

RemoteBitbangServer::RemoteBitbangServer(EmulatedDebugConnector &connector) : connector(connector) {}

RemoteBitbangServer::~RemoteBitbangServer() { stop(); }

int RemoteBitbangServer::start()
{
    listener = socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose, so getsockname() has to read the real port back before it can
    // be reported.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || listen(listener, 4) != 0
        || getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        close(listener);
        listener = -1;
        return 0;
    }
    listeningPort = ntohs(address.sin_port);
    worker = std::thread([this] { serve(); });
    return listeningPort;
}

void RemoteBitbangServer::stop()
{
    // The flag must be set before the join, or the worker would not end. The listener is closed
    // only after the join because the worker still polls it until then.
    stopping = true;
    if (worker.joinable())
        worker.join();
    if (listener >= 0)
        close(listener);
    listener = -1;
}

char RemoteBitbangServer::handle(char command)
{
    switch (command) {
    case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': {
        const int bits = command - '0';
        const bool clock = bits & 4;
        // Only a change of TCK from low to high clocks the chain; a repeated high or a falling
        // edge just updates tck. For example '1' then '5' gives one cycle with TMS low and TDI
        // high.
        if (clock && !tck)
            connector.clockJtag(bits & 2, bits & 1);
        tck = clock;
        return 0;
    }
    // The replies are the characters '0' and '1', both nonzero, which leaves the value 0 free to
    // mean no reply.
    case 'R': return connector.tdo() ? '1' : '0';
    case 'r': case 's': case 't': case 'u': {
        const int bits = command - 'r';
        connector.setTestReset(bits & 2);
        connector.setSystemReset(bits & 1);
        return 0;
    }
    default: return 0;  // 'B', 'b' (the LED) and anything unknown
    }
}

void RemoteBitbangServer::serve()
{
    // Clients one after the other: a second OpenOCD waits in the backlog until the first leaves.
    while (!stopping) {
        pollfd waiting{listener, POLLIN, 0};
        if (poll(&waiting, 1, 100) <= 0)
            continue;
        const int client = accept(listener, nullptr, nullptr);
        if (client >= 0)
            serveClient(client);
    }
}

void RemoteBitbangServer::serveClient(int client)
{
    const int on = 1;
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    char input[4096];
    std::string output;
    bool quit = false;
    while (!quit) {
        pollfd reading{client, POLLIN, 0};
        const int ready = poll(&reading, 1, 100);
        if (ready == 0) {
            // The stop flag is looked at only when 100 ms pass without input, so a client that
            // keeps sending is served on while stop() waits.
            if (stopping)
                break;
            continue;
        }
        const ssize_t count = recv(client, input, sizeof input, 0);
        if (count <= 0)
            break;
        output.clear();
        for (ssize_t i = 0; i < count; ++i) {
            if (input[i] == 'Q') {
                // Bytes after 'Q' are not handled, but replies gathered before it are still sent
                // below.
                quit = true;
                break;
            }
            if (const char reply = handle(input[i]))
                output += reply;
        }
        served += uint64_t(count);
        for (size_t sent = 0; sent < output.size();) {
            // send() may take only part of the data, hence the loop. MSG_NOSIGNAL makes a vanished
            // client show up as an error here rather than as a SIGPIPE that could end the process.
            const ssize_t n = send(client, output.data() + sent, output.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                quit = true;
                break;
            }
            sent += size_t(n);
        }
    }
    close(client);
}
