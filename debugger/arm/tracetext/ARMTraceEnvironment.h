#pragma once
// What the trace-event text needs of the debugger: the target's trace records and memory,
// the loaded programs' code and symbols, the disassembler and the trace filter.
#include <QString>
#include <cstdint>

// One record as a tracing target delivers it.
struct ARMTraceRecord {
    int kind;
    uint32_t address;
    uint32_t size;
    uint32_t value;
    uint64_t timestamp;
    int context;
};

class ARMTraceEnvironment
{
public:
    virtual ~ARMTraceEnvironment() = default;

    virtual void rewindTrace() = 0;
    // The next record, or null when they have run out.
    virtual const ARMTraceRecord *nextTraceRecord() = 0;
    virtual uint32_t vectorBase() = 0;
    virtual uint32_t peekWord(uint32_t address) = 0;
    // Bytes from the load image of the program holding the address; false when none holds them.
    virtual bool programCode(uint32_t address, uint32_t size, uint8_t *bytes) = 0;
    // A data word of that load image, in its file's byte order (not the code's, on BE8).
    virtual bool programWord(uint32_t address, uint32_t &value) = 0;
    // The name of the symbol covering the address, empty when none.
    virtual QString symbolAt(uint32_t address) = 0;
    // 1 ARM, 2 Thumb.
    virtual int instructionSetAt(uint32_t address) = 0;
    virtual QString disassemble(uint32_t address, const uint8_t *bytes, bool thumb) = 0;
    // Whether the function filter hides the address.
    virtual bool isFilteredOut(uint32_t address) = 0;
    virtual QString taskName(uint32_t value) = 0;
    virtual bool codeIsLittleEndian() = 0;
};
