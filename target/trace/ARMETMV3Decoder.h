#pragma once
// Decodes ETM architecture v3 packets into trace items, following the program through the
// instructions of the program image from the addresses and atoms the trace gives.
#include "ARMETMDecoder.h"

#include <cstdint>
#include <deque>

class ARMETMV3Decoder : public ARMETMDecoder
{
public:
    ARMETMV3Decoder(uint32_t architecture, uint32_t coreType);

    virtual void timestamp(uint64_t value) = 0;
    virtual void exception(int number, bool entered) = 0;
    virtual bool nextByte(uint8_t &byte) = 0;

    // The timestamp flags are accepted for the driver's sake; timestamps are always read the
    // same way.
    void decode(bool start, bool alternativeBranchEncoding, bool timestampSize,
                bool timestampEncoding);
    bool nextAddress(uint32_t pc, bool taken, uint32_t &next);

    uint32_t architecture() const { return arch; }
    uint32_t coreType() const { return core; }

private:
    bool read(uint8_t &byte);
    bool readISync();
    bool readDataValue(int sizeCode, uint32_t &value);
    bool readDataAddress();
    bool readTimestamp();
    bool readBranchAddress(uint8_t header);
    bool readExceptionInformation(int &number);
    bool searchASync();
    void atoms(int executed, int notExecuted);
    void atom(bool executed);

    uint32_t arch, core;
    bool alternativeEncoding = false;
    uint32_t pc = 0, branchAddress = 0, dataAddress = 0;
    bool synchronised = false;
    std::deque<int> exceptionQueue;
    uint64_t timestampBits = 0;
    // The byte source ran out, inside a packet or before a header.
    bool inputEnded = false;
};
