#include "HClientSocketLink.h"
#include "DescriptorWait.h"
#include "HException.h"
#include "SystemServices.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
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
    if (!connectWithinOneSecond(descriptor, address)) {
        ::close(descriptor);
        char text[256];
        snprintf(text, sizeof text, "unable to connect to %s:%d", host, port);
        error = text;
        return -1;
    }
    return descriptor;
}

} // namespace

HClientSocketLink::HClientSocketLink(int port, const char *host, unsigned timeoutSeconds)
    : HSocketLink(-1)
{
    std::string error;
    const uint64_t start = QTx::monotonicTimeMilliseconds();
    for (;;) {
        socket = attemptConnection(port, host, error);
        if (socket >= 0)
            return;
        if (timeoutSeconds == 0xFFFFFFFFu ||
            (QTx::monotonicTimeMilliseconds() - start) / 1000 > timeoutSeconds)
            throw HException(error);
    }
}

HClientSocketLink::~HClientSocketLink()
{
    if (socket != -1)
        ::close(socket);
}
