#pragma once
// The functions a call passed through by tail calls before it reached the function running: each
// branched on to the next and left no return address, so only the compiler's call-site records
// tell them. A chain is given only where the records leave one way, or the tail calls all ways
// share at their start and at their end.
#include <cstdint>
#include <vector>

class DwarfDebuggingInformationEntry;
class DwarfFile;
class ElfFile;

class ARMTailCallChain
{
public:
    // One function passed through: its entry, its tail call's record and where that call ends
    // (the call's return pc).
    struct Link
    {
        DwarfDebuggingInformationEntry *function = nullptr;
        DwarfDebuggingInformationEntry *call = nullptr;
        uint64_t tailCallEnd = 0;
    };

    ARMTailCallChain(DwarfFile *dwarf, ElfFile *elf);

    // The functions, outermost first, between the call returning to returnAddress and the callee
    // entered at calleeEntry (program addresses); empty when the call enters it itself or the way
    // is unknown.
    std::vector<Link> between(uint64_t returnAddress, uint64_t calleeEntry);

private:
    static constexpr int maximumDepth = 8, maximumWays = 32;

    // The entry of the function a call record names, or 0 for a call through a pointer.
    uint64_t targetOf(DwarfDebuggingInformationEntry *call);
    void followTailCalls(uint64_t entry, uint64_t calleeEntry, std::vector<Link> &way,
                         std::vector<std::vector<Link>> &ways);

    DwarfFile *dwarf;
    ElfFile *elf;
};
