/*
 * Stores the debug register pairs and translates them into engine breakpoints. Register accesses
 * find their vector and index through bank and change only the stored values, so apply has to run
 * before the engine sees a write. Mismatch pairs are not given to the engine: apply skips them,
 * and mismatch reports the first one for the caller to act on.
 */
#include "DebugBreakpointPairs.h"

#include "ARMSimulatorBreakpoint.h"

const std::vector<uint32_t> *DebugBreakpointPairs::bank(uint32_t number, uint32_t &index) const
{
    // Number 85 is 21 past BVR and so not in that bank, but 5 past BCR, giving bcr[5]. Numbers
    // below a base wrap to large values and fail the test. When no bank matches, index is left
    // unset.
    for (const auto &[base, values] : {std::pair{uint32_t(BVR), &bvr}, std::pair{uint32_t(BCR), &bcr},
                                       std::pair{uint32_t(WVR), &wvr}, std::pair{uint32_t(WCR), &wcr}})
        if (number - base < 16) {
            index = number - base;
            return values;
        }
    return nullptr;
}

std::vector<uint32_t> *DebugBreakpointPairs::bank(uint32_t number, uint32_t &index)
{
    return const_cast<std::vector<uint32_t> *>(static_cast<const DebugBreakpointPairs *>(this)->bank(number, index));
}

bool DebugBreakpointPairs::read(uint32_t number, uint32_t &value) const
{
    uint32_t index;
    const std::vector<uint32_t> *values = bank(number, index);
    if (!values)
        return false;
    // A pair beyond the configured count is still a known register: it reads as zero, and write
    // ignores it.
    value = index < values->size() ? (*values)[index] : 0;
    return true;
}

bool DebugBreakpointPairs::write(uint32_t number, uint32_t value)
{
    uint32_t index;
    std::vector<uint32_t> *values = bank(number, index);
    if (!values)
        return false;
    if (index < values->size())
        (*values)[index] = value;
    return true;
}

bool DebugBreakpointPairs::mismatch(uint32_t &address) const
{
    for (size_t n = 0; n < bcr.size(); ++n)
        if ((bcr[n] & 1) && ((bcr[n] >> 20) & 0xF) == 4) {
            // Byte lanes 0xC name the upper halfword, so a value of 0x8000 gives 0x8002.
            address = (bvr[n] & ~3u) + (((bcr[n] >> 5) & 0xF) == 0xC ? 2 : 0);
            return true;
        }
    return false;
}

void DebugBreakpointPairs::apply(ARMInstructionSetSimulatorWithRegisters &engine, bool enabled) const
{
    // The list is rebuilt from nothing on each call, so disabled or changed pairs leave nothing
    // behind.
    engine.breakpoints.deleteAll(false);
    if (enabled) {
        auto add = [&](uint32_t address, uint32_t length, uint32_t flags) {
            engine.breakpoints.add(new ARMSimulatorBreakpoint(address, length, 0, 0xFFFFFFFFu, 0, flags));
        };
        for (size_t n = 0; n < bcr.size(); ++n) {
            // Enabled, unlinked address match: the byte lanes say which halfword or the word.
            if (!(bcr[n] & 1) || ((bcr[n] >> 20) & 0xF) != 0)
                continue;
            const uint32_t lanes = (bcr[n] >> 5) & 0xF, word = bvr[n] & ~3u;
            // Lanes 0xF cover the whole word, 0xC the halfword at word + 2, and other values the
            // halfword at word.
            add(lanes == 0xC ? word + 2 : word, lanes == 0xF ? 4 : 2, ARMBreakpoint::Execute);
        }
        for (size_t n = 0; n < wcr.size(); ++n) {
            const uint32_t control = wcr[n];
            const uint32_t access = (control >> 3) & 3;
            if (!(control & 1) || !access)
                continue;
            const uint32_t mask = (control >> 24) & 0x1F, lanes = (control >> 5) & 0xFF;
            uint32_t start = wvr[n] & ~3u, length = 4;
            // A mask takes precedence over the lanes: mask 5 watches 32 bytes from a 32-byte
            // boundary. With neither mask nor lanes the whole word is watched.
            if (mask) {
                length = 1u << mask;
                start = wvr[n] & ~(length - 1);
            } else if (lanes) {
                // Lanes 0x0C give start + 2 and length 32 - 28 - 2 = 2. The builtins are undefined
                // for zero, hence the test of lanes above.
                start += __builtin_ctz(lanes);
                length = 32 - __builtin_clz(lanes) - __builtin_ctz(lanes);
            }
            const uint32_t read = ARMBreakpoint::DataRead, written = ARMBreakpoint::DataWrite;
            add(start, length, (access & 1 ? read : 0) | (access & 2 ? written : 0));
        }
    }
    engine.collectBreakpoints();
}
