/*
 * Decodes one instruction word into one cache entry by running the inherited decoder while target
 * points at that entry.
 */
#include "DecodedInstructionRecorder.h"

void DecodedInstructionRecorder::record(DecodedInstruction &entry, uint32_t bits, DecodedInstruction::Kind kind)
{
    entry.checksCondition = 0;
    entry.asksIT = 0;
    entry.condition = 14;
    entry.execute = nullptr;
    target = &entry;
    halfwordPending = false;
    if (kind == DecodedInstruction::A32) {
        decodeARM(bits);
    } else if (kind == DecodedInstruction::T16) {
        decodeThumb(bits);
    } else {
        // The upper half holds the first halfword in program order.
        decodeThumb(bits >> 16);
        decodeThumb(bits & 0xFFFF);
    }
    halfwordPending = false;
    target = nullptr;
}
