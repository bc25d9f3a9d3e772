#pragma once
// One stack frame as the unwinder of the processor layer leaves it: its registers by number,
// program counter, stack pointer and frame base.
#include <cstdint>

class DwarfDebuggingInformationEntry;
class ElfDwarfFile;

class ElfDwarfFrame
{
public:
    virtual ~ElfDwarfFrame();
    virtual uint64_t registerValue(uint32_t number) const = 0;
    virtual uint64_t programCounter() const = 0;
    virtual uint64_t stackPointer() const = 0;
    // 0 when the unwinder did not set it.
    virtual uint64_t baseAddress() const { return 0; }
    // The program file that holds the frame's code, or null.
    virtual ElfDwarfFile *programFile() const { return nullptr; }
    // The address whose scopes and location lists hold the frame's variables: the pc where the
    // program stopped; in a caller the last byte of its call, before the values that the call
    // clobbers are gone and after which its location lists describe the return.
    virtual uint64_t variablesAddress() const { return programCounter(); }

    // How many calls inlined at the frame's pc, whose entry the pc is, the frame has entered.
    int inlineEntriesEntered = 0;
    // For the frame an inlined call returns to: the scope the call stands in. The frame's pc is
    // where the call's code ends, which may already lie past that scope; null for other frames.
    DwarfDebuggingInformationEntry *inlinedCallScope = nullptr;
};
