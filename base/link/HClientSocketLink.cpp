#include "HClientSocketLink.h"
#include "DescriptorWait.h"
#include "HException.h"
#include "SystemServices.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool lookUpHost(const char *host, in_addr &address)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (!host || getaddrinfo(host, nullptr, &hints, &found) != 0 || !found)
        return false;
    address = reinterpret_cast<const sockaddr_in *>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return true;
}

// Starts the connection without blocking, then gives the peer one second to accept.
bool connectWithinOneSecond(int descriptor, const sockaddr_in &address)
{
    const int flags = fcntl(descriptor, F_GETFL);
    fcntl(descriptor, F_SETFL, flags | O_NONBLOCK);
    const int started =
        ::connect(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    const bool inProgress = started == 0 || errno == EINPROGRESS;
    fcntl(descriptor, F_SETFL, flags);
    if (!inProgress || waitForDescriptor(descriptor, POLLOUT, 1000) != 1)
        return false;
    int pending = 0;
    socklen_t length = sizeof pending;
    return getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &pending, &length) == 0 && pending == 0;
}

// One attempt: a connected descriptor, or -1 with the reason in `error`.
int attemptConnection(int port, const char *host, std::string &error)
{
    const int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        error = "cannot create socket";
        return -1;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    if (!lookUpHost(host, address.sin_addr)) {
        ::close(descriptor);
        error = std::string("unknown host ") + (host ? host : "");
        return -1;
    }
    if (!connectWithinOneSecond(descriptor, address) || HClientSocketLink::connectedToItself(descriptor)) {
        ::close(descriptor);
        char text[256];
        snprintf(text, sizeof text, "unable to connect to %s:%d", host, port);
        error = text;
        return -1;
    }
    return descriptor;
}

// A refused connection fails at once; the next attempt waits this long.
constexpr uint64_t RetryDelayMilliseconds = 100;

} // namespace

HClientSocketLink::HClientSocketLink(int port, const char *host, unsigned timeoutSeconds)
    : HSocketLink(-1)
{
    std::string error;
    const uint64_t start = QTx::monotonicTimeMilliseconds();
    // Attempts go on while the whole seconds elapsed are not above the time-out.
    const uint64_t end = start + (uint64_t(timeoutSeconds) + 1) * 1000;
    for (;;) {
        const uint64_t attempt = QTx::monotonicTimeMilliseconds();
        socket = attemptConnection(port, host, error);
        if (socket >= 0)
            return;
        const uint64_t now = QTx::monotonicTimeMilliseconds();
        if (timeoutSeconds == 0xFFFFFFFFu || now >= end)
            throw HException(error);
        const uint64_t next = std::min(attempt + RetryDelayMilliseconds, end);
        if (next > now)
            QTx::sleepMilliseconds(int(next - now));
    }
}

bool HClientSocketLink::connectedToItself(int descriptor)
{
    sockaddr_in own{}, peer{};
    socklen_t ownLength = sizeof own, peerLength = sizeof peer;
    return getsockname(descriptor, reinterpret_cast<sockaddr *>(&own), &ownLength) == 0 &&
           getpeername(descriptor, reinterpret_cast<sockaddr *>(&peer), &peerLength) == 0 &&
           own.sin_port == peer.sin_port && own.sin_addr.s_addr == peer.sin_addr.s_addr;
}

HClientSocketLink::~HClientSocketLink()
{
    if (socket != -1)
        ::close(socket);
}
