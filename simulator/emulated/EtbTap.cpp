/*
 * Serves the trace buffer's registers to JTAG scans: SCAN_N picks a chain, and INTEST on chain 0
 * then passes through the addressed scan chain to readRegister() and writeRegister(). Other
 * selections fall back to the plain TAP's behaviour.
 */
#include "EtbTap.h"

namespace {

constexpr unsigned selectBits = 4, addressBits = 7;

} // namespace

EtbTap::EtbTap(unsigned depth)
    : JtagTap(4, idcodeETB, IDCODE), ram(depth, 0),
      registers(addressBits, [this](uint32_t n) { return readRegister(n); },
                [this](uint32_t n, uint32_t value) { writeRegister(n, value); })
{
}

uint32_t EtbTap::readRegister(uint32_t number)
{
    switch (number) {
    case Identification:
        return identification;
    case RAMDepth:
        return uint32_t(ram.size());
    case RAMWidth:
        return 32;
    case Status:
        // Bit 3 is set while control bit 0 is clear, so a wrapped buffer with capture off reads 9.
        return (wrapped ? 1u : 0u) | (control & 1 ? 0u : 8u);
    case RAMReadData: {
        // Also keeps the modulo below from dividing by zero.
        if (ram.empty())
            return 0;
        // The pointer is stored as written and reduced only here. With four words, pointer 5 reads
        // word 1 and moves on to 2.
        const uint32_t word = ram[readPointer % ram.size()];
        readPointer = uint32_t((readPointer + 1) % ram.size());
        return word;
    }
    case RAMReadPointer:
        return readPointer;
    case RAMWritePointer:
        return writePointer;
    case TriggerCounter:
        return triggerCounter;
    case Control:
        return control;
    default:
        return 0;
    }
}

void EtbTap::writeRegister(uint32_t number, uint32_t value)
{
    switch (number) {
    case RAMReadPointer:
        readPointer = value;
        return;
    case RAMWritePointer:
        writePointer = value;
        return;
    case TriggerCounter:
        triggerCounter = value;
        return;
    case Control:
        control = value;
        return;
    // Writes to the identification, size, status and data registers are dropped.
    default:
        return;
    }
}

unsigned EtbTap::dataRegisterLength(uint32_t instruction) const
{
    if (instruction == SCAN_N)
        return selectBits;
    // With another chain selected, INTEST gets the base class's one-bit register.
    if (instruction == INTEST && chain == 0)
        return registers.length();
    return JtagTap::dataRegisterLength(instruction);
}

uint64_t EtbTap::captureData(uint32_t instruction)
{
    if (instruction == SCAN_N)
        return chain;
    if (instruction == INTEST && chain == 0)
        return uint64_t(registers.capture());
    return JtagTap::captureData(instruction);
}

void EtbTap::updateData(uint32_t instruction, uint64_t value)
{
    if (instruction == SCAN_N)
        chain = uint32_t(value & ((1u << selectBits) - 1));
    else if (instruction == INTEST && chain == 0)
        registers.update(value);
}
