#pragma once
// An opened parallel port as the parallel-port seam offers it: the Linux ppdev operations a
// pin-toggling cable needs. Every operation answers 0 on success or an errno value.
#include <cstdint>

class ParallelPort
{
public:
    virtual ~ParallelPort();

    virtual int exclusive() = 0;  // PPEXCL
    virtual int claim() = 0;      // PPCLAIM
    virtual int release() = 0;    // PPRELEASE
    virtual int readData(uint8_t &data) = 0;      // PPRDATA
    virtual int writeData(uint8_t data) = 0;      // PPWDATA
    virtual int readStatus(uint8_t &status) = 0;  // PPRSTATUS
};
