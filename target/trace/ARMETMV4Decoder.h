#pragma once
// Decodes ETMv4 instruction-trace packets of M-profile cores into trace items, following the
// program through the program image with an address history and a return-address stack.
#include "ARMETMDecoder.h"

#include <cstdint>
#include <vector>

class ARMETMV4Decoder : public ARMETMDecoder
{
public:
    ARMETMV4Decoder(uint32_t architecture, uint32_t coreType);

    virtual void timestamp(uint64_t value, uint8_t header) = 0;
    virtual void exception(int number, bool entered, uint32_t architecture) = 0;
    virtual bool nextByte(uint8_t &byte) = 0;
    virtual void unhandledPacket(uint8_t header);

    void decode();
    bool nextAddress(uint32_t pc, bool taken, uint32_t &next, bool &isWaypoint);
    void atom(bool executed);
    void pushReturn(uint32_t address);
    uint32_t popReturn();

    uint32_t architecture() const { return arch; }
    uint32_t coreType() const { return core; }
    int exceptionNumber(uint32_t type) const;

private:
    bool read(uint8_t &byte);
    void searchASync();
    void readTraceInfo();
    void readTimestamp(uint8_t header);
    void readException();
    void readContext();
    void readLongAddress();
    void readShortAddress();
    void exactMatch(int entry);
    void pushHistory(uint32_t address);
    void atoms(const char *pattern);
    void addressReceived(uint32_t address);
    void reportPendingException();
    void walkTo(uint32_t address);
    void atomBits(uint32_t bits, int count);

    uint32_t arch, core;
    std::vector<uint32_t> returnStack; // newest last
    uint32_t traceInfo[5] = {};
    uint32_t addressHistory[3] = {};
    uint32_t contextInfo = 0;
    uint32_t pc = 0;
    static constexpr int MaximumWalk = 65536;

    bool aligned = false, infoSeen = false;
    // The walk lost the program; atoms wait for an address packet.
    bool lost = false;
    uint64_t timestampBits = 0;
    int lastException = 0;
    // An exception waits for its return address, up to which the core executed what the atoms
    // before it did not cover.
    bool exceptionPending = false;
    int pendingException = 0;
    // The byte source ran out, inside a packet or before a header.
    bool inputEnded = false;
};
