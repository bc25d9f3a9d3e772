/*
 * Adds instruction lookup, messages and trace-list output to a decoder base class given as the
 * template parameter. The base calls the overrides while it decodes, and each item they append
 * carries the source number given at construction.
 */
#pragma once
// The reporting side that every concrete ETM decoder shares: instructions come from the program
// image loaded in the debugger, messages go to the target log and items to the trace list.
#include "ARMDebugInterface.h"
#include "target/core/TargetInterface.h"
#include "target/core/TargetInterfaceHelperFunctions.h"

template <class Family>
class ETMDecoderOutput : public Family
{
public:
    ETMDecoderOutput(TargetInterface &target, ARMDebugInterface &debug, int source,
                     uint32_t architecture, uint32_t coreType)
        : Family(architecture, coreType), target(target), debug(debug), source(source),
          items(debug.traceItems())
    {
    }

    bool readInstruction(uint32_t address, bool isARM, uint32_t &word) override
    {
        // Bit 0 is cleared, so 0x8001 reads at 0x8000; the instruction set comes from isARM alone.
        return target.helper()->readProgramInstruction(address & ~1u, !isARM, word);
    }
    void message(const QString &text) override { target.helper()->message(text, 0); }
    void instruction(uint32_t address, bool executed) override
    {
        // An instruction that was traced but not executed still gets a list item, yet adds nothing
        // to the execution counts.
        items.append(executed ? InstructionExecuted : InstructionNotExecuted, address, 0, 0, source);
        if (executed)
            debug.addExecutionCount(address, 1);
    }
    void dataAccess(bool isLoad, uint32_t address, int size, uint32_t value) override
    {
        items.append(isLoad ? DataRead : DataWrite, address, size, value, source);
    }

protected:
    void stampLast(uint64_t value) { items.stampLast(value); }
    void appendException(int number, bool entered)
    {
        // The exception number travels in the value field, with 0xFFFFFFFF in place of an address.
        items.append(entered ? ExceptionEntered : ExceptionExited, 0xFFFFFFFF, 0, uint32_t(number),
                     source);
    }

    TargetInterface &target;
    ARMDebugInterface &debug;
    const int source;

private:
    TraceItemList &items;
};
