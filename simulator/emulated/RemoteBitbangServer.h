#pragma once
// Serves a connector's JTAG pins over the remote_bitbang TCP protocol, so a bit-banging host in
// another process (OpenOCD's remote_bitbang adapter) drives the emulated chain: '0'-'7' set TCK,
// TMS and TDI (a rising TCK clocks the chain), 'R' reads TDO, 'r'-'u' set TRST and SRST, 'Q' quits.
// Clients one after the other, on the loopback address, served by a thread of its own; the
// connector is the server's alone until stop() returns.
#include "EmulatedDebugConnector.h"

#include <atomic>
#include <thread>

class RemoteBitbangServer
{
public:
    explicit RemoteBitbangServer(EmulatedDebugConnector &connector);
    ~RemoteBitbangServer();

    // Listens on 127.0.0.1 at a port the system picks; answers it, or 0 when listening failed.
    int start();
    // Waits for the client being served to leave (or closes it), then ends the thread.
    void stop();
    int port() const { return listeningPort; }

    // Bytes of the protocol taken and answered: the work the client did on the pins.
    uint64_t commandsServed() const { return served; }

private:
    void serve();
    void serveClient(int client);
    // One protocol byte; answers the byte to send back, or 0.
    char handle(char command);

    EmulatedDebugConnector &connector;
    int listener = -1;
    int listeningPort = 0;
    std::atomic<bool> stopping{false};
    std::thread worker;
    bool tck = false;
    std::atomic<uint64_t> served{0};
};
