#include "EmulatedArm9.h"

#include "ARMArchitecture.h"

namespace {

constexpr uint32_t interpretedControl = 30, loadR0 = 0xE5900000, storeR0 = 0xE5800000;

// The MRC/MCR word of CP15 with r0 for the register's fields.
uint32_t cp15Word(bool read, uint32_t opc1, uint32_t CRn, uint32_t CRm, uint32_t opc2)
{
    return (read ? 0xEE100F10u : 0xEE000F10u) | opc1 << 21 | CRn << 16 | opc2 << 5 | CRm;
}

// The register an MRC or MCR word names, whichever the direction.
uint32_t registerKey(uint32_t word) { return word & 0x00EF00EF; }

} // namespace

EmulatedArm9::EmulatedArm9(Model model)
    : EmulatedArm7(v5TE, model == ARM920T ? uint32_t(::ARM920T) : uint32_t(::ARM926EJ_S), true), kind(model)
{
    cp15[registerKey(cp15Word(true, 0, 0, 0, 0))] = model == ARM920T ? 0x41129200 : model == ARM926EJS ? 0x41069265 : 0x56251311;
    cp15[registerKey(cp15Word(true, 0, 1, 0, 0))] = 0x00050078;  // control: MMU and caches off
}

uint32_t EmulatedArm9::coprocessorRead(uint32_t word) const
{
    const auto found = cp15.find(registerKey(word));
    return found == cp15.end() ? 0 : found->second;
}

void EmulatedArm9::coprocessorWrite(uint32_t word, uint32_t value)
{
    const uint32_t key = registerKey(word);
    cp15Writes.push_back({word >> 21 & 7, word >> 16 & 0xF, word & 0xF, word >> 5 & 7, value});
    if ((word >> 16 & 0xF) != 0)  // c0 (ID, cache type) is read-only
        cp15[key] = value;
}

uint64_t EmulatedArm9::captureChain15() const
{
    if (kind == ARM926EJS)
        return uint64_t(result) | uint64_t(done) << 32;
    return uint64_t(result) << 1;
}

void EmulatedArm9::updateChain15(uint64_t value)
{
    const uint32_t data = kind == ARM926EJS ? uint32_t(value) : uint32_t(value >> 1);
    if (kind == ARM926EJS) {
        // Bit 32 asks for the access; the register's fields follow, the write bit last.
        if (!(value >> 32 & 1))
            return;
        const uint32_t fields = uint32_t(value >> 33) & 0x3FFF;
        const uint32_t word = cp15Word(!(value >> 47 & 1), fields >> 12 & 7, fields >> 4 & 0xF, fields & 0xF, fields >> 8 & 7);
        if (value >> 47 & 1)
            coprocessorWrite(word, data);
        else
            result = coprocessorRead(word);
        done = true;
        return;
    }
    if (!(value & 1)) {
        interpretedWord = data;
        return;
    }
    // Physical access: number = CRn << 1 | opc2 bit 0; register 30 switches interpreted access.
    const uint32_t number = uint32_t(value >> 33) & 0x3F;
    const bool write = value >> 39 & 1;
    if (number == interpretedControl) {
        if (write)
            interpreted = data & 1;
        result = interpreted;
        return;
    }
    const uint32_t word = cp15Word(!write, 0, number >> 1, 0, number & 1);
    if (write)
        coprocessorWrite(word, data);
    else
        result = coprocessorRead(word);
}

bool EmulatedArm9::systemSpeedInstruction(uint32_t instruction)
{
    // An MRC or MCR of r0 on CP15 reaches the registers the model keeps.
    if ((instruction & 0xFF000F10) == 0xEE000F10 && (instruction >> 12 & 0xF) == 0) {
        if (instruction >> 20 & 1)
            engine().registerFile.writeRegister(0, coprocessorRead(instruction));
        else
            coprocessorWrite(instruction, engine().registerFile.readRegister(0));
        return true;
    }
    if (!interpreted || (instruction != loadR0 && instruction != storeR0))
        return false;
    if (instruction == loadR0)
        engine().registerFile.writeRegister(0, coprocessorRead(interpretedWord | 0x00100000));
    else
        coprocessorWrite(interpretedWord & ~0x00100000u, engine().registerFile.readRegister(0));
    return true;
}
