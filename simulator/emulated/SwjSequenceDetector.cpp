/*
 * Recognises switching sequences by comparing a sliding window of the latest 128 bits after each
 * new one. The selection alert is the one long match that arms a second stage, which collects the
 * activation code bit by bit. The alert is looked for in any state, the other codes only while not
 * dormant.
 */
#include "SwjSequenceDetector.h"

namespace {

using u128 = unsigned __int128;

const u128 selectionAlert = (u128(0x19BC0EA2E3DDAFE9ull) << 64) | 0x86852D956209F392ull;

bool onesBelow(u128 history, unsigned top, unsigned count)
{
    // Covers bits top - count to top - 1: for 112 and 50, bits 62 to 111, the cycles just before a
    // 16-bit code.
    const u128 mask = ((u128(1) << count) - 1) << (top - count);
    return (history & mask) == mask;
}

} // namespace

SwjSequenceDetector::Event SwjSequenceDetector::bit(bool level, bool dormant)
{
    history = (history >> 1) | (u128(level) << 127);
    if (afterAlert >= 0) {
        activation |= uint32_t(level) << afterAlert;
        ++afterAlert;
        // Four low cycles, then 0x1A (8 bits) for SWD or 0x00A (12 bits) for JTAG.
        if (afterAlert == 12 && ((activation >> 4) & 0xFF) == 0x1A) {
            afterAlert = -1;
            return ActivateSwd;
        }
        if (afterAlert == 16) {
            afterAlert = -1;
            if (((activation >> 4) & 0xFFF) == 0x00A)
                return ActivateJtag;
        }
    }
    if (history == selectionAlert) {
        afterAlert = 0;
        activation = 0;
        return NoEvent;
    }
    if (dormant)
        return NoEvent;
    const uint32_t last16 = uint32_t(history >> 112);
    if (onesBelow(history, 112, 50)) {
        if (last16 == 0xE79E)
            return JtagToSwd;
        if (last16 == 0xE73C)
            return SwdToJtag;
        if (last16 == 0xE3BC)
            return SwdToDormant;
    }
    // The 31-bit code fills bits 97 to 127, so the five highs before it sit in bits 92 to 96.
    if (uint32_t(history >> 97) == 0x33BBBBBAu && onesBelow(history, 97, 5))
        return JtagToDormant;
    return NoEvent;
}
