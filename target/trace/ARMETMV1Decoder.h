#pragma once
// Decodes the pipeline-status trace of ETM architecture v1 (one record per trace clock, branch
// addresses and data on a 4-, 8- or 16-bit packet port) into trace items.
#include "ARMETMDecoder.h"
#include "ETMCycleRecord.h"

#include <cstddef>
#include <cstdint>

class ARMETMV1Decoder : public ARMETMDecoder
{
public:
    enum PortKind { Port4Bit = 0, Port8Bit = 1, Port16Bit = 2 };
    enum Status { IE = 0, DE = 1, IN = 2, WT = 3, BE = 4, BD = 5, TR = 6, TD = 7 };

    ARMETMV1Decoder(uint32_t architecture, uint32_t coreType);

    virtual void progress(size_t position) = 0;

    void decode(int portKind, const ETMCycleRecord *records, size_t count);

private:
    // Packet bytes taken from consecutive records from a given one, as the port packs them.
    class PacketReader;

    int status(size_t index) const;
    void executed();
    void dataExecuted(size_t index, size_t &resume);
    bool branchExecuted(size_t index, size_t &resume);
    uint32_t advance() const;

    uint32_t arch, core;
    int port = Port8Bit;
    const ETMCycleRecord *records = nullptr;
    size_t count = 0;
    uint32_t pc = 0, branchAddress = 0, dataAddress = 0;
    bool synchronised = false;
    size_t dataStart = 0;
    bool skipNext = false;
};
