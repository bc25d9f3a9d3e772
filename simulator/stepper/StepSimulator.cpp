#include "StepSimulator.h"

#include "target/memory/TargetMemoryInterface.h"

StepSimulator::StepSimulator(TargetMemoryInterface *memory, ARMRegisters *registerFile, int architecture)
    : StepRegisterCopy(*registerFile), ARMInstructionSetSimulatorWithRegisters(&working, architecture, 0xFFFFFFFF),
      memory(memory), callerFile(registerFile), bigEndian(memory->isBigEndian() != 0)
{
    // Decoded instructions are kept per address across steps; one step needs none.
    useDecodedCache = false;
}

void StepSimulator::holdWrite(uint32_t address, uint32_t size, uint32_t value)
{
    held.push_back(HeldWrite{address, size, value});
    for (uint32_t i = 0; i < size; ++i) {
        const uint32_t shift = 8 * (bigEndian ? size - 1 - i : i);
        heldBytes[address + i] = uint8_t(value >> shift);
    }
}

uint32_t StepSimulator::read(uint32_t address, uint32_t size)
{
    uint32_t value;
    if (size == 1) {
        unsigned char byte = 0;
        if (!memory->readBytes(address, 1, &byte))
            refuse();
        value = byte;
    } else if (size == 2) {
        uint16_t half = 0;
        if (!memory->peekMultUint16(address, 1, &half))
            refuse();
        value = half;
    } else {
        value = memory->peekUint32(address);
    }
    for (uint32_t i = 0; i < size; ++i) {
        auto it = heldBytes.find(address + i);
        if (it == heldBytes.end())
            continue;
        const uint32_t shift = 8 * (bigEndian ? size - 1 - i : i);
        value = (value & ~(0xFFu << shift)) | (uint32_t(it->second) << shift);
    }
    return value;
}

void StepSimulator::commit()
{
    for (const HeldWrite &write : held) {
        if (write.size == 1) {
            const unsigned char byte = uint8_t(write.value);
            memory->writeBytes(write.address, 1, &byte);
        } else if (write.size == 2) {
            const uint16_t half = uint16_t(write.value);
            memory->pokeMultUint16(write.address, 1, &half);
        } else {
            memory->pokeUint32(write.address, write.value);
        }
    }
    held.clear();
    heldBytes.clear();
}

bool StepSimulator::stepInstruction()
{
    const uint32_t a = working.registerValue(15);
    currentAddress = a;
    try {
        if (working.isThumbState()) {
            working.setRegisterValue(15, a + 2);
            executeInstruction(engineReadHalfWord(a));
            if (halfwordPending) {
                currentAddress = a + 2;
                working.setRegisterValue(15, a + 4);
                executeInstruction(engineReadHalfWord(a + 2));
            }
        } else {
            working.setRegisterValue(15, a + 4);
            executeARMInstruction(engineReadWord(a));
        }
    } catch (...) {
        // A failed target access ends the instruction half done: passing it over as carried out
        // would leave the program without its result, so the caller steps by other means.
        refuse();
    }
    // On an M-profile core a branch to 0xFxxxxxxx returns from an exception or a secure call,
    // which the step does not carry out.
    if (!working.isARProfile() && working.registerValue(15) >= 0xF0000000u)
        refuse();
    if (!valid) {
        held.clear();
        heldBytes.clear();
        return false;
    }
    *callerFile = working;
    commit();
    return true;
}
