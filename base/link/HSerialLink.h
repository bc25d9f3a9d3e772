#pragma once
// A data link over a serial device (a Linux terminal device), opened raw and non-blocking;
// reads and writes are bounded by the primary time-out and never throw.
#include "HDataLink.h"

class HSerialLink : public HDataLink
{
public:
    // parity: 0 none, 1 even, 2 odd; flowControl: 0 none, 1 XON/XOFF, 2 RTS/CTS.
    // Throws HException when the device cannot be opened or configured.
    HSerialLink(const char *device, unsigned baudRate, int dataBits, int parity, int twoStopBits,
                int flowControl);
    ~HSerialLink() override;
    HSerialLink(const HSerialLink &) = delete;
    HSerialLink &operator=(const HSerialLink &) = delete;

    int read(unsigned char *buffer, int count) override;
    int write(const unsigned char *buffer, int count) override;
    // Discards both unread input and unsent output.
    void purge() override;
    void setTimeouts(unsigned long primary, unsigned long secondary) override;

    void setBaudRate(unsigned baudRate);
    void setDTR(bool on);
    void setRTS(bool on);
    int drainOutput();
    // Reads and drops what arrives within 250 ms; the count, or -1 when waiting failed.
    int discardInput();

private:
    struct Port;
    Port *port;
};
