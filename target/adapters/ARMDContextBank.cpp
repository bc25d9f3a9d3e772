/*
 * Maps a processor mode to its banked registers in the saved context and turns a stopped CPSR into
 * the cycle of mode visits that a save or restore makes.
 */
#include "ARMDContextBank.h"

#include "ARMDRecord.h"

namespace {

enum Mode : uint32_t { USR = 16, FIQ = 17, IRQ = 18, SVC = 19, ABT = 23, UND = 27, SYS = 31 };
const uint32_t modeOrder[ARMDContextBank::modeCount] = {USR, SVC, FIQ, IRQ, ABT, UND};

} // namespace

ARMDContextBank ARMDContextBank::of(uint32_t mode)
{
    using C = ARMDCoreContext;
    switch (mode) {
    case USR: return {0x7F00, 7, 8, 0};
    case FIQ: return {0x7F00, 7, C::FIQ_R8, C::SPSR_FIQ};
    case SVC: return {0x6000, 2, C::SVC_R13, C::SPSR_SVC};
    case ABT: return {0x6000, 2, C::ABT_R13, C::SPSR_ABT};
    case IRQ: return {0x6000, 2, C::IRQ_R13, C::SPSR_IRQ};
    default: return {0x6000, 2, C::UND_R13, C::SPSR_UND};
    }
}

int ARMDContextBank::modeIndex(uint32_t cpsr)
{
    const uint32_t mode = (cpsr & 0x1F) == SYS ? USR : cpsr & 0x1F;
    for (int i = 0; i < modeCount; ++i)
        if (modeOrder[i] == mode)
            return i;
    return -1;
}

uint32_t ARMDContextBank::modeAfter(int current, int k) { return modeOrder[(current + k) % modeCount]; }

uint32_t ARMDContextBank::visitStatus(uint32_t cpsr, int current, int k)
{
    // Stopped in System, current is User's index 0 and modeAfter(0, 6) gives mode 16; returning
    // cpsr whole on that last visit keeps mode 31 and the stopped flags.
    return k == modeCount ? cpsr : (cpsr & ~0x1Fu) | modeAfter(current, k);
}
