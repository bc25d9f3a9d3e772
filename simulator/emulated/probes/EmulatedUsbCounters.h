#pragma once
// The work a host did with an emulated USB or HID device: transfers, bytes and round trips.
// A round trip is an answer the host waited for after sending: packets sent back to back and
// answered together count once, so pipelining drivers show fewer.
#include <cstdint>

struct EmulatedUsbCounters {
    uint64_t transfersOut = 0;   // bulk, interrupt or HID output reports
    uint64_t transfersIn = 0;    // bulk, interrupt or HID input reports that carried data
    uint64_t controlTransfers = 0;
    uint64_t bytesOut = 0;
    uint64_t bytesIn = 0;
    uint64_t roundTrips = 0;

    uint64_t transfers() const { return transfersOut + transfersIn + controlTransfers; }

    void countOut(uint64_t bytes)
    {
        ++transfersOut;
        bytesOut += bytes;
        awaitingAnswer = true;
    }
    void countIn(uint64_t bytes)
    {
        ++transfersIn;
        bytesIn += bytes;
        if (awaitingAnswer)
            ++roundTrips;
        awaitingAnswer = false;
    }
    void countControl()
    {
        ++controlTransfers;
        ++roundTrips;
    }

private:
    bool awaitingAnswer = false;
};
