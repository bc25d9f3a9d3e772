#pragma once
// One request of the Brisel command protocol: the command byte and the command's fields in
// little-endian order, sent to the probe with a single link write. There is no length prefix,
// checksum or framing byte: the probe knows each command's shape.
#include "ARMDRecord.h"

#include <vector>

class BriselRequest
{
public:
    explicit BriselRequest(uint8_t command) : bytes{command} {}

    BriselRequest &u8(unsigned value);
    // 1 for any nonzero value.
    BriselRequest &flag(int value) { return u8(value ? 1 : 0); }
    BriselRequest &u16(unsigned value);
    BriselRequest &u32(uint32_t value);
    BriselRequest &data(const void *data, size_t n);

    void send(ARMDRecord *record) const;

private:
    std::vector<uint8_t> bytes;
};
