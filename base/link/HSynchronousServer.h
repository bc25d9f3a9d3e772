#pragma once
// A single-threaded TCP server: one wait over the listening socket and every connection,
// then each connection with data is served in turn by the subclass.
#include <cstddef>
#include <vector>

class HSocketLink;
struct sockaddr_in;

class HSynchronousServer
{
public:
    // Listens on listenAddress (dotted IPv4; the loopback address unless a caller asks
    // for another, such as "0.0.0.0" for every interface) at port; port 0 takes a free
    // port. Throws HException when the socket cannot be made, bound or put to listening.
    HSynchronousServer(int port, bool noDelay, int waitSeconds,
                       const char *listenAddress = "127.0.0.1");
    virtual ~HSynchronousServer();
    HSynchronousServer(const HSynchronousServer &) = delete;
    HSynchronousServer &operator=(const HSynchronousServer &) = delete;

    virtual void reportError(const char *message);
    // Seconds a wait may last before idle is called; 0 waits without limit.
    virtual int waitTime();
    // Reads one request from the link and answers it; a failure drops the connection.
    virtual void serve(HSocketLink *link) = 0;
    virtual void idle();
    virtual HSocketLink *createLink(int descriptor, const sockaddr_in *peer);

    // Serves until stop is called; deletes the remaining links on the way out.
    void run();
    void stop();

    int port;
    int listenSocket;
    std::vector<HSocketLink *> links;
    bool running;
    bool noDelay;
    int waitSeconds;

private:
    void acceptConnection();
    void serveReadable(const std::vector<int> &readable);
    void dropLink(size_t index);
    void deleteLinks();
};
