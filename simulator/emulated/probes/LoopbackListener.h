#pragma once
// A TCP server on the loopback interface for an emulated network device or a board server: it
// hands each connection, one at a time, to its handler on a thread of its own, and on
// destruction shuts the sockets down so that the handler's blocking reads return.
#include <atomic>
#include <functional>
#include <thread>

class LoopbackListener
{
public:
    using Connection = std::function<void(int descriptor)>;
    // Listens on a free port at once; port() is 0 when no socket could be had.
    explicit LoopbackListener(Connection connection);
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener &) = delete;
    LoopbackListener &operator=(const LoopbackListener &) = delete;

    int port() const { return listeningPort; }
    bool stopping() const { return ending; }

private:
    void serve();

    Connection connection;
    int listenSocket = -1;
    int listeningPort = 0;
    std::atomic<int> connectionSocket{-1};
    std::atomic<bool> ending{false};
    std::thread server;
};
