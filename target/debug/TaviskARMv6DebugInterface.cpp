#include "TaviskARMv6DebugInterface.h"

#include "target/arm/ARMRegisters.h"

#include <algorithm>
#include <vector>

namespace {

using Mode = ARMRegisters::Mode;

// The three entries (R13, R14, SPSR) of a mode with a small bank; -1 for the others.
int bankEntry(uint32_t mode)
{
    switch (mode) {
    case ARMRegisters::SVC: return 25;
    case ARMRegisters::Abort: return 28;
    case ARMRegisters::IRQ: return 31;
    case ARMRegisters::Undef: return 34;
    case ARMRegisters::Monitor: return 37;
    default: return -1;
    }
}

bool unprivileged(uint32_t mode) { return mode == ARMRegisters::User || mode == ARMRegisters::System; }

// The entries of a mode's own registers beyond R0-R7: what the current mode sees as R8-R14 and SPSR.
std::vector<int> currentModeEntries(uint32_t mode)
{
    if (unprivileged(mode))
        return {8, 9, 10, 11, 12, 13, 14};
    if (mode == ARMRegisters::FIQ)
        return {17, 18, 19, 20, 21, 22, 23, 24};
    if (mode == ARMRegisters::Hyp)
        return {8, 9, 10, 11, 12, 40, 14, 41};
    const int first = bankEntry(mode);
    if (first < 0)
        return {8, 9, 10, 11, 12, 13, 14};
    return {8, 9, 10, 11, 12, first, first + 1, first + 2};
}

// The banked modes in the order their registers are read and written back.
constexpr uint32_t bankedModes[] = {ARMRegisters::FIQ, ARMRegisters::IRQ, ARMRegisters::SVC, ARMRegisters::Abort,
                                    ARMRegisters::Undef, ARMRegisters::Monitor};

uint32_t wordOf(const uint8_t *b, bool bigEndian)
{
    return bigEndian ? uint32_t(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3]
                     : uint32_t(b[3]) << 24 | b[2] << 16 | b[1] << 8 | b[0];
}

void bytesOf(uint32_t w, uint8_t *b, bool bigEndian)
{
    for (int i = 0; i < 4; ++i)
        b[i] = uint8_t(bigEndian ? w >> (24 - 8 * i) : w >> (8 * i));
}

} // namespace

bool TaviskARMv6DebugInterface::pcIncludesPipelineOffset() { return true; }

void TaviskARMv6DebugInterface::writeCPSR(uint32_t value)
{
    writeARMRegister(0, value);
    executeInstruction(0xE12FF000);  // MSR CPSR_fsxc, R0
}

void TaviskARMv6DebugInterface::writePC(uint32_t value)
{
    writeARMRegister(0, value);
    executeInstruction(0xE1A0F000);  // MOV PC, R0
}

void TaviskARMv6DebugInterface::writeSPSR(uint32_t value)
{
    writeARMRegister(0, value);
    executeInstruction(0xE16FF000);  // MSR SPSR_fsxc, R0
}

void TaviskARMv6DebugInterface::changeMode(uint32_t mode)
{
    executeInstruction(0xE3210000 | mode);  // MSR CPSR_c, #mode
}

void TaviskARMv6DebugInterface::readCurrentRegisters(ARMRegisters &registers)
{
    uint32_t *slots = registers.slotArray();
    std::fill(slots, slots + entryCount, unreadEntry);
    uint32_t v[19] = {};
    readARMRegisters(0x1FFFF, v);
    const uint32_t cpsr = v[16], mode = cpsr & 0x1F;
    if (pcIncludesPipelineOffset())
        v[15] -= cpsr & 0x20 ? 4 : 8;
    if (!unprivileged(mode))
        readARMRegisters(0x20000, v);
    std::fill(valid, valid + entryCount, false);
    std::fill(dirty, dirty + entryCount, false);
    auto set = [&](int entry, uint32_t value) {
        slots[entry] = value;
        valid[entry] = true;
    };
    for (int n = 0; n < 8; ++n)
        set(n, v[n]);
    set(15, v[15]);
    set(16, cpsr);
    const std::vector<int> own = currentModeEntries(mode);
    for (size_t i = 0; i < own.size(); ++i)
        set(own[i], i < 7 ? v[8 + i] : v[17]);
    trusted = true;
}

void TaviskARMv6DebugInterface::readBankedRegisters(ARMRegisters &registers, bool withMonitor)
{
    uint32_t *slots = registers.slotArray();
    const uint32_t current = slots[16] & 0x1F;
    uint32_t v[19] = {};
    if (current == ARMRegisters::Hyp) {
        readARMRegisters(1u << 18, v);
        slots[42] = v[18];
    } else {
        if (!unprivileged(current)) {
            changeMode(ARMRegisters::System);
            const int first = current == ARMRegisters::FIQ ? 8 : 13;
            readARMRegisters(((1u << 15) - 1) & ~((1u << first) - 1), v);
            for (int n = first; n <= 14; ++n)
                slots[n] = v[n];
        }
        for (uint32_t mode : bankedModes) {
            if (mode == current || (mode == ARMRegisters::Monitor && !withMonitor))
                continue;
            changeMode(mode);
            if (mode == ARMRegisters::FIQ) {
                readARMRegisters(0x27F00, v);
                for (int n = 8; n <= 14; ++n)
                    slots[n + 9] = v[n];
                slots[24] = v[17];
            } else {
                readARMRegisters(0x26000, v);
                const int first = bankEntry(mode);
                slots[first] = v[13];
                slots[first + 1] = v[14];
                slots[first + 2] = v[17];
            }
        }
    }
    std::fill(valid, valid + entryCount, true);
}

void TaviskARMv6DebugInterface::writeBackRegister(ARMRegisters &registers, int n)
{
    if (n < 0 || n >= entryCount || !dirty[n])
        return;
    const uint32_t value = registers.slotArray()[n];
    // Still dirty when the write throws, so a later write-back retries it.
    if (n >= 17 && n <= 21)
        writeARMRegister(n - 9, value);
    else if (n == 24 || (n >= 27 && n <= 39 && n % 3 == 0) || n == 41)
        writeSPSR(value);
    else if (n == 22 || n == 40 || (n >= 25 && n <= 37 && n % 3 == 1))
        writeARMRegister(13, value);
    else if (n == 23 || (n >= 26 && n <= 38 && n % 3 == 2))
        writeARMRegister(14, value);
    else if (n <= 14)
        writeARMRegister(n, value);
    dirty[n] = false;
}

void TaviskARMv6DebugInterface::writeBackRegisters(ARMRegisters &registers)
{
    if (!trusted) {
        std::fill(dirty, dirty + entryCount, false);
        return;
    }
    uint32_t *slots = registers.slotArray();
    const uint32_t current = slots[16] & 0x1F;
    auto writeBank = [&](uint32_t mode, const std::vector<int> &entries) {
        if (std::none_of(entries.begin(), entries.end(), [&](int e) { return dirty[e]; }))
            return;
        changeMode(mode);
        for (int e : entries)
            writeBackRegister(registers, e);
    };
    if (!unprivileged(current))
        writeBank(ARMRegisters::System, current == ARMRegisters::FIQ ? std::vector<int>{8, 9, 10, 11, 12, 13, 14}
                                                                     : std::vector<int>{13, 14});
    for (uint32_t mode : bankedModes)
        if (mode != current)
            writeBank(mode, mode == ARMRegisters::FIQ ? std::vector<int>{17, 18, 19, 20, 21, 22, 23, 24}
                                                      : std::vector<int>{bankEntry(mode), bankEntry(mode) + 1,
                                                                         bankEntry(mode) + 2});
    writeCPSR(slots[16]);
    uint32_t pc = slots[15];
    if (slots[16] & 0x20)
        pc |= 1;
    writePC(pc);
    for (int e : currentModeEntries(current))
        writeBackRegister(registers, e);
    dirty[0] = dirty[1] = true;
    for (int n = 0; n < 8; ++n)
        writeBackRegister(registers, n);
    std::fill(dirty, dirty + entryCount, false);
}

void TaviskARMv6DebugInterface::markDirty(int n)
{
    if (n >= 0 && n < entryCount)
        dirty[n] = true;
}

void TaviskARMv6DebugInterface::distrustRegisterCache()
{
    trusted = false;
    std::fill(valid, valid + entryCount, false);
    std::fill(dirty, dirty + entryCount, false);
}

void TaviskARMv6DebugInterface::executeMCR(int coprocessor, int opc1, int crn, int crm, int opc2, uint32_t value)
{
    uint32_t second = 0;
    executeWithRegisters(0xEE000010 | uint32_t(opc1) << 21 | uint32_t(crn) << 16 | uint32_t(coprocessor) << 8 |
                             uint32_t(opc2) << 5 | uint32_t(crm),
                         1, 0, value, second);
}

uint32_t TaviskARMv6DebugInterface::executeMRC(int coprocessor, int opc1, int crn, int crm, int opc2)
{
    uint32_t first = 0, second = 0;
    executeWithRegisters(0xEE100010 | uint32_t(opc1) << 21 | uint32_t(crn) << 16 | uint32_t(coprocessor) << 8 |
                             uint32_t(opc2) << 5 | uint32_t(crm),
                         0, 1, first, second);
    return first;
}

void TaviskARMv6DebugInterface::executeWithRegisters(uint32_t instruction, int inputs, int outputs, uint32_t &first,
                                                     uint32_t &second)
{
    if (inputs >= 1)
        writeARMRegister(0, first);
    if (inputs >= 2)
        writeARMRegister(1, second);
    executeInstruction(instruction);
    if (outputs >= 1)
        first = readARMRegister(0);
    if (outputs >= 2)
        second = readARMRegister(1);
}

bool TaviskARMv6DebugInterface::pokeWordRange(uint32_t address, uint32_t length, const uint8_t *data, bool bigEndian)
{
    const uint32_t head = std::min(length, (4 - (address & 3)) & 3);
    if (head && !pokeBytes(address, head, data))
        return false;
    const uint32_t words = (length - head) / 4;
    std::vector<uint32_t> buffer(words);
    for (uint32_t i = 0; i < words; ++i)
        buffer[i] = wordOf(data + head + 4 * i, bigEndian);
    if (words && !pokeWords(address + head, words, buffer.data()))
        return false;
    const uint32_t done = head + 4 * words;
    return done == length || pokeBytes(address + done, length - done, data + done);
}

bool TaviskARMv6DebugInterface::peekWordRange(uint32_t address, uint32_t length, uint8_t *data, bool bigEndian)
{
    const uint32_t head = std::min(length, (4 - (address & 3)) & 3);
    if (head && !peekBytes(address, head, data))
        return false;
    const uint32_t words = (length - head) / 4;
    std::vector<uint32_t> buffer(words);
    if (words && !peekWords(address + head, words, buffer.data()))
        return false;
    for (uint32_t i = 0; i < words; ++i)
        bytesOf(buffer[i], data + head + 4 * i, bigEndian);
    const uint32_t done = head + 4 * words;
    return done == length || peekBytes(address + done, length - done, data + done);
}
