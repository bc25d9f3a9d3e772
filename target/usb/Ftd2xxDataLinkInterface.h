#pragma once
// What the FTDI adapter drivers need of a link to one channel of an FTDI bridge chip: bytes both
// ways, the bit mode, and the serial of the chip that was opened.
#include "HDataLink.h"

#include <string>

class Ftd2xxDataLinkInterface : public HDataLink
{
public:
    int read(unsigned char *buffer, int count) override = 0;
    int write(const unsigned char *buffer, int count) override = 0;
    void purge() override {}
    virtual void setBitMode(unsigned char mask, unsigned char mode) = 0;
    virtual std::string serialNumber() = 0;
};
