#pragma once
// Access to an on-chip trace buffer (the ETB of ARM7/ARM9 systems, the CoreSight ETB and the
// trace memory controller): reading out the captured trace, unpacking it into ETMv1 cycle
// records, and the buffer's register view. The debug interface supplies the register access.
#include "DebuggerRegister.h"
#include "ETMCycleRecord.h"

#include <cstdint>
#include <vector>

class ARMETBInterface
{
public:
    enum Register {
        Identification = 0, RAMDepth = 1, RAMWidth = 2, Status = 3, RAMReadData = 4,
        RAMReadPointer = 5, RAMWritePointer = 6, TriggerCounter = 7, Control = 8,
        Mode = 10, FormatterFlushControl = 193,
    };
    static constexpr uint32_t RegisterViewTag = 0x907;
    // The largest trace RAM read out, in words (4 MiB): on-chip trace buffers are far smaller.
    static constexpr uint32_t MaxRAMWords = 1u << 20;

    virtual ~ARMETBInterface();
    // Starts capture with the trigger counter at `triggerPercentage` of the RAM and the formatter
    // control (low 8 bits) on buffers that have a formatter.
    virtual void configure(unsigned triggerPercentage, uint32_t formatterControl) = 0;
    virtual void disable() = 0;
    virtual uint32_t readRegister(int index) = 0;
    virtual void writeRegister(int index, uint32_t value) = 0;
    virtual void readData(int count, uint32_t *words) = 0;
    virtual bool isCoreSight() const;
    virtual bool isTraceMemoryController() const;

    // The captured words, oldest first; empty when the buffer holds nothing.
    std::vector<uint32_t> readTraceBuffer();
    std::vector<uint8_t> readTraceData(bool &formatted);
    std::vector<ETMCycleRecord> readCycleRecords(int portKind);
    const DebuggerRegisterList &registerView();

private:
    DebuggerRegisterList view;
};
