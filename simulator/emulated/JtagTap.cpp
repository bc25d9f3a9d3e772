/*
 * Steps the TAP controller one TCK edge at a time, with a single shift register serving both
 * instruction and data scans. Capture loads it, Shift moves it and Update hands it to the hooks.
 */
#include "JtagTap.h"

using S = JtagTapStates;

JtagTap::JtagTap(unsigned irLength, uint32_t idcode, uint32_t idcodeInstruction)
    : irLength(irLength), id(idcode), idcodeInstruction(idcodeInstruction),
      bypassInstruction((1u << irLength) - 1), ir(idcodeInstruction)
{
}

bool JtagTap::tdo() const
{
    return (current == S::ShiftDR || current == S::ShiftIR) ? (shift & 1) : true;
}

void JtagTap::clock(bool tms, bool tdi)
{
    switch (current) {
    case S::ShiftDR:
    case S::ShiftIR:
        // Uses the state before the edge, so the bit sent with the TMS that leaves Shift still
        // counts. Bits enter at the top and leave lowest first; shiftLength must be at least 1.
        shift = (shift >> 1) | (Wide(tdi) << (shiftLength - 1));
        break;
    default:
        break;
    }
    const S::State previous = current;
    current = S::next(current, tms);
    switch (current) {
    case S::RunTestIdle:
        if (previous != S::RunTestIdle)
            enteredRunTestIdle();
        clockedInRunTestIdle();
        break;
    case S::TestLogicReset:
        ir = idcodeInstruction;
        enteredTestLogicReset();
        break;
    case S::CaptureDR:
        shiftLength = dataRegisterLength(ir);
        shift = captureWideData(ir);
        // Shifting a 128-bit value by 128 is undefined, so the full length skips the mask.
        if (shiftLength < 128)
            shift &= (Wide(1) << shiftLength) - 1;
        break;
    case S::CaptureIR:
        shiftLength = irLength;
        shift = 1;
        break;
    case S::UpdateDR:
        updateWideData(ir, shift);
        break;
    case S::UpdateIR:
        // Takes effect only here; until then ir keeps the previous instruction.
        ir = uint32_t(shift);
        instructionUpdated(ir);
        break;
    default:
        break;
    }
}

void JtagTap::testReset()
{
    current = S::TestLogicReset;
    ir = idcodeInstruction;
    enteredTestLogicReset();
}

unsigned JtagTap::dataRegisterLength(uint32_t instruction) const
{
    return instruction == idcodeInstruction ? 32 : 1;
}

uint64_t JtagTap::captureData(uint32_t instruction)
{
    return instruction == idcodeInstruction ? id : 0;
}
