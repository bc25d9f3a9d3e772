#pragma once
// The XScale debug TAP: a 5-bit instruction register (7 bits on the long-IR parts) with SELDCSR
// (36 bits: hold reset, external break, DCSR), DBGTX (36 bits: TX valid in bit 0, TX in bits 3-34;
// capturing takes the word), DBGRX (36 bits: RX still full in bit 0, the word in bits 3-34, more
// to follow in bit 2, and bit 35 to write it), LDIC (33-bit scans: a command with the line
// address, then eight words with their parity for a load), IDCODE and BYPASS.
#include "EmulatedXScale.h"
#include "JtagTap.h"

class XScaleDebugTap : public JtagTap
{
public:
    enum Instruction : uint32_t { DBGRX = 0x02, LDIC = 0x07, SELDCSR = 0x09, DBGTX = 0x10, IDCODE = 0x7E };
    enum CacheCommand : uint32_t { Invalidate = 0, LoadLine = 3 };

    XScaleDebugTap(EmulatedXScale &core, uint32_t idcode, bool longIR);

    // A fault: every cache word arrives with one bit flipped, so its parity fails and the line is
    // not loaded.
    bool corruptCacheWords = false;
    unsigned rejectedLines = 0;

protected:
    unsigned dataRegisterLength(uint32_t instruction) const override;
    uint64_t captureData(uint32_t instruction) override;
    void updateData(uint32_t instruction, uint64_t value) override;
    void instructionUpdated(uint32_t) override { lineWord = -1; }

private:
    void cacheScan(uint64_t value);

    EmulatedXScale &core;
    // The line being loaded and the next of its words (-1: a command comes next).
    int lineWord = -1;
    uint32_t lineAddress = 0;
    bool lineGood = true;
    EmulatedXScale::Line line{};
};
