#include "HSynchronousServer.h"
#include "DescriptorWait.h"
#include "HException.h"
#include "HServerSocketLink.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

HSynchronousServer::HSynchronousServer(int port, bool noDelay, int waitSeconds,
                                       const char *listenAddress)
    : port(port), listenSocket(-1), running(false), noDelay(noDelay), waitSeconds(waitSeconds)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    if (!listenAddress || inet_pton(AF_INET, listenAddress, &address.sin_addr) != 1)
        throw HException(std::string("invalid listen address ") +
                         (listenAddress ? listenAddress : ""));

    listenSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenSocket < 0)
        throw HException("cannot create accept socket");
    // A restarted server must not be kept off its port by connections of the last run.
    const int reuse = 1;
    setsockopt(listenSocket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    const char *failure = nullptr;
    if (bind(listenSocket, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        failure = "cannot bind socket";
    else if (listen(listenSocket, 128) != 0)
        failure = "cannot listen on socket";
    if (failure) {
        ::close(listenSocket);
        listenSocket = -1;
        throw HException(failure);
    }
}

HSynchronousServer::~HSynchronousServer()
{
    // run deletes its links when it ends; these are left only when it was left by an
    // exception other than HException.
    deleteLinks();
    if (listenSocket != -1)
        ::close(listenSocket);
}

void HSynchronousServer::reportError(const char *) {}

int HSynchronousServer::waitTime()
{
    return waitSeconds;
}

void HSynchronousServer::idle() {}

HSocketLink *HSynchronousServer::createLink(int descriptor, const sockaddr_in *peer)
{
    return new HServerSocketLink(descriptor, *peer);
}

void HSynchronousServer::stop()
{
    running = false;
}

void HSynchronousServer::run()
{
    running = true;
    std::vector<pollfd> watched;
    std::vector<int> readable;
    while (running) {
        try {
            // poll instead of a descriptor set: any descriptor number can be watched.
            watched.assign(1, pollfd{listenSocket, POLLIN, 0});
            for (HSocketLink *link : links)
                watched.push_back(pollfd{link->socket, POLLIN, 0});
            const int seconds = waitTime();
            const int timeout = seconds <= 0 ? -1 : secondsAsMilliseconds(seconds);
            const int ready = poll(watched.data(), watched.size(), timeout);
            if (ready == 0)
                idle();
            if (ready <= 0)
                continue;
            readable.clear();
            for (size_t i = 1; i < watched.size(); ++i)
                if (watched[i].revents)
                    readable.push_back(watched[i].fd);
            if (watched[0].revents)
                acceptConnection();
            serveReadable(readable);
        } catch (const HException &e) {
            reportError(e.message.c_str());
        }
    }
    deleteLinks();
}

void HSynchronousServer::acceptConnection()
{
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    const int descriptor =
        accept4(listenSocket, reinterpret_cast<sockaddr *>(&peer), &length, SOCK_CLOEXEC);
    if (descriptor < 0)
        return;
    HSocketLink *link;
    try {
        link = createLink(descriptor, &peer);
    } catch (...) {
        ::close(descriptor);
        throw;
    }
    links.push_back(link);
    if (noDelay)
        link->setNoDelay(true);
}

void HSynchronousServer::serveReadable(const std::vector<int> &readable)
{
    size_t i = 0;
    while (i < links.size()) {
        HSocketLink *link = links[i];
        if (std::find(readable.begin(), readable.end(), link->socket) == readable.end()) {
            ++i;
            continue;
        }
        try {
            serve(link);
        } catch (const HException &e) {
            reportError(e.message.c_str());
            dropLink(i);
            continue;
        }
        auto *serverLink = dynamic_cast<HServerSocketLink *>(link);
        if (serverLink && serverLink->isClosed())
            dropLink(i);
        else
            ++i;
    }
}

void HSynchronousServer::dropLink(size_t index)
{
    delete links[index];
    links.erase(links.begin() + long(index));
}

void HSynchronousServer::deleteLinks()
{
    for (HSocketLink *link : links)
        delete link;
    links.clear();
}
