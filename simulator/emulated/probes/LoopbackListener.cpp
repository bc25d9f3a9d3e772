/*
 * Runs a one-connection-at-a-time TCP server on its own thread. The constructor binds, listens and
 * starts serve(), which accepts a connection, runs the handler to its end and closes the socket.
 * The destructor sets the ending flag, wakes the thread and joins it.
 */
#include "LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

LoopbackListener::LoopbackListener(Connection connection) : connection(std::move(connection))
{
    listenSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0 here, which makes the kernel choose a free one; getsockname() then reads it
    // back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listenSocket < 0 || ::bind(listenSocket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(listenSocket, 1) != 0
        || ::getsockname(listenSocket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return;
    listeningPort = ntohs(address.sin_port);
    // Started last, because serve() uses the listening socket at once.
    server = std::thread([this] { serve(); });
}

LoopbackListener::~LoopbackListener()
{
    ending = true;
    // Shutting the sockets down wakes the server thread from accept and recv.
    if (listenSocket >= 0)
        ::shutdown(listenSocket, SHUT_RDWR);
    const int open = connectionSocket.load();
    if (open >= 0)
        ::shutdown(open, SHUT_RDWR);
    // After a failed setup no thread was started, and joining it would throw.
    if (server.joinable())
        server.join();
    if (listenSocket >= 0)
        ::close(listenSocket);
}

void LoopbackListener::serve()
{
    while (!ending) {
        const int descriptor = ::accept4(listenSocket, nullptr, nullptr, SOCK_CLOEXEC);
        if (descriptor < 0) {
            if (errno == EINTR)
                continue;
            // Reached as well when the destructor shuts the listening socket down, which ends the
            // thread.
            return;
        }
        // Each reply is awaited by the host before it sends more: no coalescing delay.
        const int noDelay = 1;
        ::setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
        // Published before the handler runs, so that the destructor can find the socket and
        // interrupt a blocked read.
        connectionSocket = descriptor;
        connection(descriptor);
        connectionSocket = -1;
        ::close(descriptor);
    }
}
