#pragma once
// The host side of the DLC requests: region query, poke, peek, call and write-call-read, each one
// request and one reply over any byte link, to a small program running on the device.
class HDataLink;

class HDataLinkDLC
{
public:
    // The link is not owned.
    explicit HDataLinkDLC(HDataLink *link);

    // True when the device names a region (size not 0); start is stored either way.
    bool queryRegion(unsigned &start, unsigned &size);
    // The device's status byte (0 for failure).
    int poke(unsigned address, unsigned n, const void *data);
    // The status byte; the n bytes that follow it are copied whatever it says.
    int peek(unsigned address, unsigned n, void *data);
    unsigned call(unsigned function, unsigned a0, unsigned a1, unsigned a2, unsigned a3);
    // With status, result, readData and status2 all null the device sends no reply and none is read.
    void transact(unsigned writeAddress, unsigned w, const void *writeData, int *status, unsigned function,
                  unsigned a0, unsigned a1, unsigned a2, unsigned a3, unsigned *result, unsigned readAddress,
                  unsigned r, void *readData, int *status2);

private:
    void send(const unsigned char *request, unsigned length);
    void receive(unsigned char *reply, unsigned length);

    HDataLink *link;
};
