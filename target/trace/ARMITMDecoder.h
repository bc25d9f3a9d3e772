#pragma once
// Decodes the ITM and DWT packets of the ARMv7-M architecture (stimulus writes, PC samples, data
// trace, exceptions, event counters, overflows, timestamps) from whatever byte source a
// subclass gives it.
#include "TraceItem.h"

#include <cstdint>

class ARMITMDecoder
{
public:
    virtual ~ARMITMDecoder();

    virtual bool nextByte(uint8_t &byte) = 0;
    virtual void pushBackByte(uint8_t byte) = 0;
    // The value of DWT comparator n, from which data-trace addresses are rebuilt.
    virtual uint32_t readComparator(int n) = 0;
    virtual void addItem(uint32_t address, int size, uint32_t value, TraceItemKind kind) = 0;
    virtual void setTimestamp(uint64_t value) = 0;

    void decode();
    void decodeSoftwareTrace();

    // The running timestamp; owners that decode in chunks carry it from one run to the next.
    uint64_t runningTimestamp() const { return timestamp; }
    void setRunningTimestamp(uint64_t value) { timestamp = value; }

    // Payload readers: when the input ends inside the payload they hand the bytes back, so that
    // a later run reads them again in their order, and return false.
    bool read16(uint32_t &value);
    bool read32(uint32_t &value);
    bool readLocalTimestamp();
    bool readGlobalTimestamp1(bool &wrap);
    bool readGlobalTimestamp2();

private:
    bool readBytes(int count, uint32_t &value);
    bool readPayload(int sizeCode, uint32_t &value);
    // Reads up to `limit` continuation-coded bytes; false, with the bytes handed back, when the
    // input ends first.
    bool readContinued(int limit, uint8_t *bytes, int &count);
    void handBack(const uint8_t *bytes, int count);
    bool decodeSource(uint8_t header);
    bool decodeHardwareSource(uint8_t header);

    uint32_t page = 0;
    uint64_t timestamp = 0;
};
