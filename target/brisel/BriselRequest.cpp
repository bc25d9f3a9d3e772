/*
 * Appends fields to one byte vector by shifting, so the order on the wire does not depend on the
 * host; each adder returns the request for chaining.
 */
#include "BriselRequest.h"

#include "ARMDBrisel.h"

BriselRequest &BriselRequest::u8(unsigned value)
{
    bytes.push_back(uint8_t(value));
    return *this;
}

BriselRequest &BriselRequest::u16(unsigned value)
{
    bytes.push_back(uint8_t(value));
    bytes.push_back(uint8_t(value >> 8));
    return *this;
}

// 0x11223344 is appended as 0x44 0x33 0x22 0x11.
BriselRequest &BriselRequest::u32(uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(uint8_t(value >> (8 * i)));
    return *this;
}

BriselRequest &BriselRequest::data(const void *data, size_t n)
{
    const uint8_t *p = static_cast<const uint8_t *>(data);
    bytes.insert(bytes.end(), p, p + n);
    return *this;
}

void BriselRequest::send(ARMDRecord *record) const
{
    ARMD_briselSend(record, bytes.data(), int(bytes.size()));
}
