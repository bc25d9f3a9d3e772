#pragma once
// Wraps a probe link so that a write whose length is a multiple of 64 bytes is closed with a
// one-byte 0xFF packet before the next read: the probe sees only 64-byte packets and cannot
// otherwise tell where such a transfer ends.
#include "UsbBriselDataLink.h"

#include <memory>

class ConnectDataLinkWithPseudoZLP : public UsbBriselDataLink
{
public:
    // Takes ownership of the inner link.
    explicit ConnectDataLinkWithPseudoZLP(UsbBriselDataLink *inner);
    ~ConnectDataLinkWithPseudoZLP() override;

    // read closes a pending transfer first while the switch is on, tryRead even when it is off.
    int read(unsigned char *buffer, int length) override;
    int write(const unsigned char *buffer, int length) override;
    int tryRead(unsigned char *buffer, int length) override;
    int tryWrite(const unsigned char *buffer, int length) override;
    int resetDevice() override;
    int readAuxiliary(unsigned char *buffer, int length) override;

    // Turns the closing byte off for read (not for tryRead).
    void disablePseudoZLP() { pseudoZLP = false; }

private:
    bool transferPending() const { return (lastWriteLength & 0x3F) == 0; }

    std::unique_ptr<UsbBriselDataLink> inner;
    int lastWriteLength = 1;
    bool pseudoZLP = true;
};
