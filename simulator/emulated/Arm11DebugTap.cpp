#include "Arm11DebugTap.h"

Arm11DebugTap::Arm11DebugTap(EmulatedArm11 &core) : JtagTap(5, core.description().idcode, IDCODE), core(core) {}

unsigned Arm11DebugTap::chainSelected(uint32_t instruction) const
{
    if (instruction == ITRSEL)
        return 4;
    return instruction == EXTEST || instruction == INTEST ? chain : 32;
}

unsigned Arm11DebugTap::dataRegisterLength(uint32_t instruction) const
{
    if (instruction == SCAN_N)
        return 5;
    switch (chainSelected(instruction)) {
    case 0: case 1: return 32;
    case 4: return 33;
    case 5: return 34;
    case 6: case 7: return 40;
    default: return JtagTap::dataRegisterLength(instruction);
    }
}

uint64_t Arm11DebugTap::captureData(uint32_t instruction)
{
    // The scan chain select register captures a fixed 0b10000, whatever chain it holds: hosts
    // check it to tell a working scan from a stuck line.
    if (instruction == SCAN_N)
        return 0x10;
    const uint64_t ready = uint64_t(core.instructionComplete()) << 32;
    switch (chainSelected(instruction)) {
    case 0: return core.readRegister(EmulatedArm11::DIDR);
    case 1: return core.dscr();
    case 4: return ready | core.instruction();
    case 5: {
        if (instruction == EXTEST) {
            moved = false;
            return ready | (uint64_t(core.readyForWord()) << 33);
        }
        bool valid = false;
        const uint32_t word = core.takeWord(valid);
        moved = valid;
        return (uint64_t(core.instructionComplete()) << 32) | (uint64_t(valid) << 33) | word;
    }
    case 6: return registerResult;
    // The previous access's register number and value (the value read, or the one written), and
    // the ready bit: a host checks both against what it asked.
    case 7: return uint64_t(chain7Address) << 33 | uint64_t(registerResult) << 1 | 1;
    default: return JtagTap::captureData(instruction);
    }
}

void Arm11DebugTap::updateData(uint32_t instruction, uint64_t value)
{
    if (instruction == SCAN_N) {
        chain = unsigned(value & 0x1F);
        return;
    }
    switch (chainSelected(instruction)) {
    case 1:
        if (instruction == EXTEST)
            core.writeDscr(uint32_t(value));
        break;
    case 4:
        core.loadInstruction(uint32_t(value));
        issuePending = issueAtIdle = true;
        break;
    case 5:
        // A word the full DTR does not take is lost: the capture showed the host bit 33 clear.
        if (instruction == EXTEST)
            moved = core.giveWord(uint32_t(value));
        issueAtIdle = issuePending || (moved && core.streams() && core.instructionComplete());
        break;
    case 6: {
        const uint32_t address = uint32_t(value >> 32) & 0x7F;
        if (value >> 39)
            etm[address] = uint32_t(value);
        else
            registerResult = etm.count(address) ? etm[address] : 0;
        break;
    }
    case 7: {
        const uint32_t number = uint32_t(value >> 33) & 0x7F;
        chain7Address = number;
        if (value & 1) {
            registerResult = uint32_t(value >> 1);
            core.writeRegister(number, registerResult);
        } else {
            registerResult = core.readRegister(number);
        }
        break;
    }
    default: break;
    }
}

void Arm11DebugTap::instructionUpdated(uint32_t instruction)
{
    // Only a pass of Run-Test/Idle right after an ITR or DTR scan issues.
    issueAtIdle = false;
    if (instruction == HALT && !core.halted())
        core.halt(EmulatedArm11::HaltRequest);
    else if (instruction == RESTART)
        core.restart();
}

void Arm11DebugTap::enteredRunTestIdle()
{
    if (issueAtIdle) {
        issueAtIdle = false;
        issuePending = false;
        core.issue();
    }
}
