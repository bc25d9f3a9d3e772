#pragma once
// The scan chain 1 data transfers in both instruction states, over one data scan of a family's
// own that takes the instruction the core sees meanwhile: an ARM NOP, or two Thumb NOPs.
#include "ARMDRecord.h"

namespace ARMDStateDataScans {

constexpr uint32_t armNop = 0xE1A00000, thumbNops = 0x46C046C0;

using WriteData = void (*)(ARMDRecord *r, uint32_t data, uint32_t nop);
using ReadData = uint32_t (*)(ARMDRecord *r, uint32_t nop);

template <WriteData write> void writeDataARM(ARMDRecord *r, uint32_t data) { write(r, data, armNop); }
template <WriteData write> void writeDataThumb(ARMDRecord *r, uint32_t data) { write(r, data, thumbNops); }
template <ReadData read> uint32_t readDataARM(ARMDRecord *r) { return read(r, armNop); }
template <ReadData read> uint32_t readDataThumb(ARMDRecord *r) { return read(r, thumbNops); }

} // namespace ARMDStateDataScans
