#pragma once
// A data link over a connected TCP stream socket. Reads and writes move the whole count
// or throw HException; only the socket's own time-out options limit how long they wait.
#include "HDataLink.h"

#include <sys/types.h>

class HSocketLink : public HDataLink
{
public:
    // The link uses the descriptor; closing it is left to the subclasses that own it.
    explicit HSocketLink(int descriptor);
    ~HSocketLink() override;
    HSocketLink(const HSocketLink &) = delete;
    HSocketLink &operator=(const HSocketLink &) = delete;

    int read(unsigned char *buffer, int count) override;
    int write(const unsigned char *buffer, int count) override;
    // True when bytes wait to be read; false when none do, also once the peer has closed.
    virtual bool bytesAvailable();
    virtual bool waitWritable(int seconds);

    void setNoDelay(bool on);
    bool setSendTimeout(unsigned seconds);
    bool setReceiveTimeout(unsigned seconds);
    // Reads one line of at most size - 1 characters without its newline (and carriage
    // return) into a terminated buffer; the length, or -1 when the connection fails.
    int readLine(char *buffer, int size);
    // Ends sending, then reads and drops what the peer still sends until it closes.
    int shutdownAndDrain();

    // The failure of a receive that gave `received` (0 at the end of the stream, -1 with errno set),
    // for subclasses that receive on their own.
    [[noreturn]] static void receiveFailed(ssize_t received);

    int socket;
};
