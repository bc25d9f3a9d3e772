#pragma once
// The STM32 debug commands of an ST-LINK probe: clock frequencies, board identification, debug
// registers and access ports, memory of 8, 16 and 32 bits, and SWO capture.
#include "StlinkDeviceDbg.h"

enum DbgAccessSize { DBG_SIZE_8BIT = 1, DBG_SIZE_16BIT = 2, DBG_SIZE_32BIT = 4 };
enum DbgApKind { AP_NO_CORE = 0, AP_CORTEXM_CORE = 1 };

class Stm32DbgCmd : public StlinkDeviceDbg
{
public:
    using StlinkDeviceDbg::StlinkDeviceDbg;
    static constexpr unsigned maxFrequencies = 10;
    static constexpr unsigned boardNameSize = 1024;

    // The frequencies (kHz, fastest first) the probe offers for SWD (1) or JTAG (0).
    int GetSupportedFrequencies(int swd, uint32_t *list, uint32_t *count);
    // Sets the frequency nearest below the one asked for; appliedFrequency tells which it took.
    int SetFrequency(int swd, uint32_t khz);
    uint32_t appliedFrequency(bool swd) const { return swd ? swdKhz : jtagKhz; }
    // A NUL-terminated board name in a buffer of boardNameSize bytes; empty when unknown.
    int GetBoardIdentifiers(char *name);

    int ReadDebugRegister(uint32_t address, uint32_t *data, int ap);
    int WriteDebugRegister(uint32_t address, uint32_t value, int ap);
    int InitDbgAp(int ap, int kind);
    // The status pointer, when given, receives the probe's status of the transfer.
    int ReadMemory(uint32_t address, unsigned char *buffer, uint32_t length, int *status, int ap, int size);
    int WriteMemory(uint32_t address, const unsigned char *buffer, uint32_t length, int *status, int ap, int size);
    bool Supports16BitAccess() const;

    // SWO capture into the probe's buffer.
    int GetUartParam(int which, uint32_t *khz);
    int GetTraceBufferSize(uint32_t *size);
    int StartSwoReception(uint32_t baud, uint32_t bufferSize);
    int StopSwoReception();
    int GetSwoByteCount(uint16_t *count);
    int ReadSwoBytes(unsigned char *buffer, uint16_t count);

private:
    int transfer(uint32_t address, unsigned char *buffer, uint32_t length, int *status, int ap, int size, bool write);
    int transferChunk(uint32_t address, unsigned char *buffer, uint32_t length, int ap, int size, bool write);
    uint32_t swdKhz = 0, jtagKhz = 0;
};
