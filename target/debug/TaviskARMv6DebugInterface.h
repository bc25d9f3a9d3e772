#pragma once
// The core-register cache of the transports that reach an A/R-profile or ARM11 core by executing
// instructions in debug state: the current mode's registers read at each halt, the other modes'
// banks on demand, the changed entries written back before the core runs, coprocessor access, and
// byte ranges split into end bytes and middle words. The owning transport executes the instructions
// and moves registers and memory.
#include <cstdint>

class ARMRegisters;

class TaviskARMv6DebugInterface
{
public:
    static constexpr int entryCount = 43;
    static constexpr uint32_t unreadEntry = 0xFCFCFCFC;

    virtual ~TaviskARMv6DebugInterface() = default;

    virtual bool pokeBytes(uint32_t address, uint32_t count, const uint8_t *data) = 0;
    virtual bool peekBytes(uint32_t address, uint32_t count, uint8_t *data) = 0;
    virtual bool pokeWords(uint32_t address, uint32_t count, const uint32_t *data) = 0;
    virtual bool peekWords(uint32_t address, uint32_t count, uint32_t *data) = 0;
    // Whether a PC read by an instruction is ahead by the pipeline (8 in ARM state, 4 in Thumb).
    virtual bool pcIncludesPipelineOffset();
    virtual void executeInstruction(uint32_t instruction) = 0;
    // Registers of the current mode by number.
    virtual uint32_t readARMRegister(int n) = 0;
    virtual void writeARMRegister(int n, uint32_t value) = 0;
    // Bit n of the mask reads Rn into values[n], bit 16 the CPSR, bit 17 the SPSR, bit 18 the
    // further Hyp register (into values[18]).
    virtual void readARMRegisters(uint32_t mask, uint32_t *values) = 0;
    virtual void writeCPSR(uint32_t value);
    virtual void writePC(uint32_t value);
    virtual void writeSPSR(uint32_t value);
    virtual void changeMode(uint32_t mode);

    void readCurrentRegisters(ARMRegisters &registers);
    void readBankedRegisters(ARMRegisters &registers, bool withMonitor);
    void writeBackRegister(ARMRegisters &registers, int n);
    void writeBackRegisters(ARMRegisters &registers);
    bool entryValid(int n) const { return n >= 0 && n < entryCount && valid[n]; }
    void markDirty(int n);
    // After an instruction whose completion never showed, no entry holds a known value and none is
    // written back: the next halt reads them all again.
    void distrustRegisterCache();
    bool registerCacheTrusted() const { return trusted; }

    void executeMCR(int coprocessor, int opc1, int crn, int crm, int opc2, uint32_t value);
    uint32_t executeMRC(int coprocessor, int opc1, int crn, int crm, int opc2);
    // inputs and outputs 0, 1 or 2: R0 (and R1) as scratch, restored by the write-back.
    void executeWithRegisters(uint32_t instruction, int inputs, int outputs, uint32_t &first, uint32_t &second);

    // Bytes at the ends, words in the aligned middle (byte-swapped for a big-endian target).
    bool pokeWordRange(uint32_t address, uint32_t length, const uint8_t *data, bool bigEndian);
    bool peekWordRange(uint32_t address, uint32_t length, uint8_t *data, bool bigEndian);

    bool valid[entryCount] = {};
    bool dirty[entryCount] = {};

private:
    bool trusted = true;
};

