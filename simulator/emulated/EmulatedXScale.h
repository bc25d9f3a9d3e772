#pragma once
// An XScale core (ARMv5TE) over the A/R-profile simulator with its debug unit as the debug TAP
// and the handler reach it: DCSR (global enable, halt mode, the trapped reset and vectors, the
// method of entry), hold reset and the external debug break, the TX and RX words between host
// and handler, the mini instruction cache the host loads lines into, the instruction breakpoints
// IBCR0/1 and the data breakpoints DBR0/1 with DBCON (CP15 c14), and Debug mode.
//
// Debug mode keeps the interrupted registers aside and runs the handler on a register file of
// its own from the reset vector (fetched from the cache). The handler reads and writes the kept
// registers through a window this model adds in CP14 c15: c0 sets the word index (the order of
// the register file's first 37 words), c1 reads a word and moves on, c2 writes one and moves
// back, c3 leaves Debug mode with them.
#include "EmulatedCore.h"
#include "EmulatedCortexAREngine.h"
#include "SimRegionMemory.h"

#include <array>
#include <map>
#include <memory>

class EmulatedXScale : public EmulatedCore
{
public:
    static constexpr uint32_t GE = 1u << 31, H = 1u << 30, TR = 1u << 16;
    enum Entry : uint32_t { Reset = 0, InstructionBreakpoint = 1, DataBreakpoint = 2, ExternalBreak = 4,
                            VectorTrap = 5 };
    // TXRXCTRL (CP14 c14): RX holds a word, it came with more to follow, TX not yet taken.
    static constexpr uint32_t RXFull = 1u << 31, RXMore = 1u << 29, TXFull = 1u << 28;
    using Line = std::array<uint32_t, 8>;

    // Memory from 0 and 64 KiB at the high vectors.
    explicit EmulatedXScale(uint32_t memorySize = 0x100000);
    ~EmulatedXScale() override;

    void advance(uint64_t instructions) override;
    void setResetHeld(bool held) override;

    // The SELDCSR scan: hold reset, the external break and the DCSR bits the host may write.
    void writeDcsrFromHost(bool holdReset, bool externalBreak, uint32_t value);
    uint32_t dcsr() const { return status; }
    // TX: the handler's word for the host, and whether there was one (taking it empties TX).
    uint32_t takeTX(bool &valid);
    bool rxFull() const;
    // RX: a word for the handler; false (and counted as an overrun) when RX still held one.
    bool giveRX(uint32_t value, bool more);
    void loadCacheLine(uint32_t address, const Line &words);
    void invalidateCacheLine(uint32_t address);

    // The cache's word at address, when a line holds it.
    bool cachedInstruction(uint32_t address, uint32_t &value) const;
    bool inDebugMode() const { return debugMode; }
    EmulatedCortexAREngine &engine();
    SimRegionMemory &memory() { return regions; }
    unsigned rxOverruns = 0;

private:
    class Engine;
    friend class Engine;
    bool coprocessorWrite(uint32_t coprocessor, uint32_t CRn, uint32_t CRm, uint32_t value);
    bool coprocessorRead(uint32_t coprocessor, uint32_t CRn, uint32_t CRm, uint32_t &value);
    void leaveReset();
    void enterDebugMode(Entry entry);
    void leaveDebugMode();
    // The breakpoints, data breakpoints and vector traps as the engine's debug events.
    void applyDebugEvents();
    bool breakpointAt(uint32_t pc) const;

    SimRegionMemory regions;
    std::unique_ptr<Engine> simulator;
    std::map<uint32_t, Line> cache;
    ARMRegisters kept{true};
    uint32_t status = 0, windowIndex = 0;
    uint32_t ibcr[2] = {}, dbr[2] = {}, dbcon = 0;
    bool debugMode = false, leaveRequested = false, breakRequested = false;
    bool resetHeld = false, holdReset = false, rxMore = false;
};
