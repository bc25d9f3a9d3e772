#pragma once
// One register of a GDB server's target description: its protocol number, width, place in the
// general-register packet and the last value that went to or came from the server.
#include <QString>
#include <cstdint>

class GdbServerClientLink;

class GdbServerRegister
{
public:
    QString name;
    int regnum = 0;
    int bitsize = 0;
    uint64_t value = 0;
    // Byte offset in the "g" data, or -1 when the register is reached on its own.
    int offset = -1;

    int size() const { return (bitsize - 1) / 8 + 1; }
    // Through the link's register list and access mode; false when the server refuses or the
    // register cannot be reached (wider than 8 bytes, outside "g" data in general-only mode).
    bool read(GdbServerClientLink &link, uint64_t &value);
    // Skips the traffic when the value is the one last seen, unless forced.
    bool write(GdbServerClientLink &link, uint64_t value, bool force);
};
