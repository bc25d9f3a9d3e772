#pragma once
// Where one processor mode's banked registers and SPSR stand in the saved ARM7/ARM9 register
// context (ARMDCoreContext), and the order in which saving and restoring visit the modes: every
// other mode in turn after the stopped one, then the stopped one again.
#include <cstdint>

struct ARMDContextBank {
    // The banked registers as a register mask, how many they are, the context index of the first
    // and of the SPSR (0 for User mode, which has none).
    unsigned mask, count, first, spsr;

    static constexpr int modeCount = 6;
    static ARMDContextBank of(uint32_t mode);
    // The place of the CPSR's mode in the visiting order (System shares User's bank); -1 for a
    // mode outside it.
    static int modeIndex(uint32_t cpsr);
    // The mode bits of the mode k places after the one at index current, wrapping round.
    static uint32_t modeAfter(int current, int k);
    // The CPSR the k-th visit enters: the stopped one with that mode, and on the last visit the
    // stopped CPSR itself.
    static uint32_t visitStatus(uint32_t cpsr, int current, int k);
};
