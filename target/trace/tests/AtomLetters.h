#pragma once
// The atoms a decoder reported, as letters: E for an instruction executed, N for one not; and a
// table row of an atom packet's header with the letters it stands for.
#include "TraceItem.h"

#include <cstdint>
#include <string>
#include <vector>

struct AtomCase {
    uint8_t header;
    const char *atoms;
};

inline std::string atomLetters(const std::vector<TraceItem> &items)
{
    std::string out;
    for (const TraceItem &i : items)
        if (i.kind <= InstructionNotExecuted)
            out += i.kind == InstructionExecuted ? 'E' : 'N';
    return out;
}
