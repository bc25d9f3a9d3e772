#pragma once
// The instructions an ARMv8-A core in AArch32 Debug state runs from EDITR for a debugger: moves
// between core registers and the DTR channel, DLR and DSPSR, the SPSR (plain and banked), the
// CP15 system registers, byte, halfword and word loads and stores, DCPS1 and the exception
// return. A core in Debug state takes no exception: anything else, or a memory access the bus
// refuses, is an error for EDSCR.ERR and changes nothing.
#include "EmulatedBus.h"
#include "target/arm/ARMRegisters.h"

#include <cstdint>
#include <map>

class EmulatedT32DebugExecutor
{
public:
    // DBGDTRRX and DBGDTRTX with their full flags.
    struct Channel {
        uint32_t rx = 0, tx = 0;
        bool rxFull = false, txFull = false;
    };

    EmulatedT32DebugExecutor(ARMRegisters &registers, EmulatedBus &memory, Channel &channel);

    // A T32 instruction with its first halfword in bits 31:16; false for an error.
    bool execute(uint32_t instruction);
    // Memory-access mode: a DTRRX write stores the word at R0, a DTRTX read loads the next; R0
    // moves on by 4.
    bool storeFromChannel();
    bool loadToChannel();

    uint32_t dlr = 0, dspsr = 0;
    // CP15 registers by opc1 << 12 | CRn << 8 | CRm << 4 | opc2; absent ones read as 0.
    std::map<uint32_t, uint32_t> systemRegisters;

private:
    bool coprocessorTransfer(uint32_t instruction);
    bool bankedTransfer(uint32_t instruction);
    bool loadStore(uint32_t instruction);
    // The register file entry a banked MRS/MSR names; -1 for an encoding without one.
    static int bankedSlot(bool spsr, uint32_t sysm);

    ARMRegisters &registers;
    EmulatedBus &memory;
    Channel &channel;
};
