#pragma once
// A controller on the far side of a data link that owns a region of target RAM and runs code
// there: requests are a command byte and little-endian 32-bit fields.
#include <cstdint>

class HDataLink;

class HDataLinkDLC
{
public:
    explicit HDataLinkDLC(HDataLink &link) : link(link) {}
    virtual ~HDataLinkDLC() = default;

    // True when the controller has a region (its size is not 0).
    bool getRegion(uint32_t &start, uint32_t &size);
    bool poke(uint32_t address, uint32_t length, const unsigned char *data);
    void peek(uint32_t address, uint32_t length, unsigned char *buffer);
    uint32_t call(uint32_t address, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3);
    // Writes, calls and reads in one exchange; `result` null asks for no result. A zero length
    // leaves that part out.
    void transact(uint32_t writeAddress, uint32_t writeLength, const unsigned char *writeData, uint32_t callAddress,
                  uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3, uint32_t *result, uint32_t readAddress,
                  uint32_t readLength, unsigned char *readBuffer);

private:
    void send(const unsigned char *bytes, uint32_t count);
    void receive(unsigned char *bytes, uint32_t count);

    HDataLink &link;
};
