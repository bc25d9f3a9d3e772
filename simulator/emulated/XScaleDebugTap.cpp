/*
 * Connects the scans of a JTAG chain to an emulated XScale core: capture fetches what the host
 * will shift out, and update acts on what it shifted in. The 36-bit registers share one layout,
 * with a 32-bit word above three control or status bits. Cache loading spans nine scans, whose
 * progress is kept in lineWord between updates and dropped when the instruction register is
 * updated.
 */
#include "XScaleDebugTap.h"

namespace {

uint32_t field(uint64_t value) { return uint32_t(value >> 3); }

} // namespace

XScaleDebugTap::XScaleDebugTap(EmulatedXScale &core, uint32_t idcode, bool longIR)
    : JtagTap(longIR ? 7 : 5, idcode, longIR ? IDCODE : IDCODE & 0x1F), core(core)
{
}

unsigned XScaleDebugTap::dataRegisterLength(uint32_t instruction) const
{
    switch (instruction) {
    case SELDCSR: case DBGTX: case DBGRX: return 36;
    case LDIC: return 33;
    default: return JtagTap::dataRegisterLength(instruction);
    }
}

uint64_t XScaleDebugTap::captureData(uint32_t instruction)
{
    switch (instruction) {
    case SELDCSR: return uint64_t(core.dcsr()) << 3;
    case DBGTX: {
        bool valid = false;
        const uint32_t word = core.takeTX(valid);
        return valid ? uint64_t(word) << 3 | 1 : 0;
    }
    case DBGRX: return core.rxFull() ? 1 : 0;
    case LDIC: return 0;
    default: return JtagTap::captureData(instruction);
    }
}

void XScaleDebugTap::updateData(uint32_t instruction, uint64_t value)
{
    switch (instruction) {
    case SELDCSR: core.writeDcsrFromHost(value & 2, value & 4, field(value)); break;
    // Without bit 35 a scan only polls the status from captureData() and delivers no word.
    case DBGRX:
        if (value >> 35 & 1)
            core.giveRX(field(value), value & 4);
        break;
    case LDIC: cacheScan(value); break;
    default: break;
    }
}

void XScaleDebugTap::cacheScan(uint64_t value)
{
    if (lineWord < 0) {
        // Bits 6 and up hold the address without its five low bits: a scan of 0x10043 is LoadLine
        // for the line at 0x8020. Other commands are ignored.
        const uint32_t address = uint32_t(value >> 6) << 5;
        if ((value & 0x3F) == Invalidate) {
            core.invalidateCacheLine(address);
        } else if ((value & 0x3F) == LoadLine) {
            lineAddress = address;
            lineWord = 0;
            lineGood = true;
        }
        return;
    }
    uint32_t word = uint32_t(value);
    if (corruptCacheWords)
        word ^= 1;
    // One bad word spoils the line, but all eight are still taken so that the next scan is read as
    // a command again.
    lineGood = lineGood && __builtin_parity(word) == int(value >> 32 & 1);
    line[size_t(lineWord)] = word;
    if (++lineWord < 8)
        return;
    lineWord = -1;
    if (lineGood)
        core.loadCacheLine(lineAddress, line);
    else
        ++rejectedLines;
}
