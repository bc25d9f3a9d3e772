/*
 * Models the memory-mapped debug components of a v8-A core: a ROM table, the debug registers, CTI,
 * PMU and ITM. Bus accesses are decoded by 4 KiB block and passed to the register methods. A host
 * halts the core by a CTI pulse, feeds it instructions through EDITR and exchanges words through
 * the channel, which the executor and the program side share. A failed instruction or transfer
 * sets error, which blocks further ones until the host clears it or reset is released.
 */
#include "EmulatedARMv8ADebugUnit.h"

#include <tuple>

namespace {

constexpr uint32_t UnlockKey = 0xC5ACCE55u, HDE = 1u << 14;
// BRPs 5 (six pairs), WRPs 3 (four), CTX_CMPs 1; debug architecture v8; Cortex-A53 r0p4.
constexpr uint32_t DFR = 0x10305000u, DEVARCH = 0x47706A15u, MIDRValue = 0x410FD034u;

} // namespace

EmulatedARMv8ADebugUnit::EmulatedARMv8ADebugUnit(uint32_t memorySize)
    : romTable(romTableBase, 0x4A1), memory(memorySize), executor(registers, memory, channel)
{
    resetCore();
    for (auto [identity, part, type] : {std::tuple<CoreSightIdentity *, uint16_t, uint8_t>{&debugIdentity, 0xD03, 0x15},
                                        {&ctiIdentity, 0x9A8, 0x14}, {&pmuIdentity, 0x9D3, 0x16},
                                        {&itmIdentity, 0x913, 0x43}}) {
        identity->part = part;
        identity->componentClass = CoreSightIdentity::CoreSightComponent;
        identity->devtype = type;
    }
    debugIdentity.devarch = DEVARCH;
    // The order here is the order of the entries a host reads from the ROM table.
    for (uint32_t base : {debugBase, ctiBase, pmuBase, itmBase})
        romTable.addComponent(base);
}

bool EmulatedARMv8ADebugUnit::busRead(uint32_t address, unsigned size, uint32_t &value)
{
    if (size != 4)
        return false;
    if (romTable.contains(address))
        return romTable.read(address, value);
    const std::pair<uint32_t, const CoreSightIdentity *> components[] = {
        {debugBase, &debugIdentity}, {ctiBase, &ctiIdentity}, {pmuBase, &pmuIdentity}, {itmBase, &itmIdentity}};
    for (const auto &[base, identity] : components) {
        if (address - base >= 0x1000)
            continue;
        // Identification offsets are answered before the stored registers, so a value written to
        // one of them does not read back.
        if (identity->read(address - base, value))
            return true;
        const uint32_t number = (address - base) / 4;
        if (base == debugBase)
            return readDebug(number, value);
        if (base == pmuBase && number == PMCCNTR) {
            // The count is kept in cycles rather than in the pmu map; a read returns its low 32
            // bits.
            value = uint32_t(cycles);
            return true;
        }
        const auto &map = base == ctiBase ? cti : base == pmuBase ? pmu : itm;
        const auto found = map.find(number);
        // A register that was never written reads as zero, and looking it up adds no entry.
        value = found == map.end() ? 0 : found->second;
        return true;
    }
    return false;
}

bool EmulatedARMv8ADebugUnit::busWrite(uint32_t address, unsigned size, uint32_t value)
{
    if (size != 4)
        return false;
    // Recorded before decoding, so the log also holds writes that the software lock drops or that
    // no component takes.
    writes.push_back({address, value});
    if (address - debugBase < 0x1000) {
        writeDebug((address - debugBase) / 4, value);
        return true;
    }
    if (address - ctiBase < 0x1000) {
        writeCTI((address - ctiBase) / 4, value);
        return true;
    }
    if (address - itmBase < 0x1000) {
        itm[(address - itmBase) / 4] = value;
        return true;
    }
    if (address - pmuBase < 0x1000) {
        const uint32_t number = (address - pmuBase) / 4;
        // Bit 2 is a command, not a setting: writing 5 zeroes the count and stores 1.
        if (number == PMCR && (value & 4))
            cycles = 0;
        pmu[number] = value & (number == PMCR ? ~4u : ~0u);
        return true;
    }
    return false;
}

bool EmulatedARMv8ADebugUnit::readDebug(uint32_t number, uint32_t &value)
{
    switch (number) {
    case EDESR: value = edesr; return true;
    case EDSCR:
        // These flags are worked out at each read from the current state and are not stored by a
        // write to EDSCR.
        value = edscr | (stalled ? 0 : ITE) | (error ? ERR : 0) | (channel.txFull ? TXfull : 0) |
                (channel.rxFull ? RXfull : 0);
        return true;
    case DBGDTRTX:
        value = channel.tx;
        channel.txFull = false;
        // In memory access mode a read also starts the next load. The value was taken first, so
        // each read returns the word already waiting and the one just loaded comes with the
        // following read.
        if ((edscr & MA) && halted() && !error)
            error = !executor.loadToChannel();
        return true;
    case EDPCSRlo: value = halted() ? 0xFFFFFFFFu : pcSample; return true;
    // Bit 0 reads as one, bit 4 shows the halt and bit 5 the OS lock, so a halted core with the
    // lock set gives 0x31.
    case EDPRSR: value = 1 | (halted() ? 0x10 : 0) | (osLocked ? 0x20 : 0); return true;
    case MIDR: value = MIDRValue; return true;
    case EDDFR: value = DFR; return true;
    case EDLSR: value = softwareLocked ? 3 : 1; return true;
    case DBGAUTHSTATUS: value = 0xFF; return true;
    default: value = debugRegister(number); return true;
    }
}

void EmulatedARMv8ADebugUnit::writeDebug(uint32_t number, uint32_t value)
{
    // Handled ahead of the lock test, as otherwise a locked unit could not be unlocked. A value
    // other than the key locks it again.
    if (number == EDLAR) {
        softwareLocked = value != UnlockKey;
        return;
    }
    if (softwareLocked)
        return;
    switch (number) {
    case OSLAR: osLocked = value != 0; return;
    // Writing a one clears that bit; zeros leave the others pending.
    case EDESR: edesr &= ~value; return;
    // Only HDE and MA can be written, so the status field keeps what haltFor and restart put
    // there. While debugDisabled is set, HDE ends up clear whatever the host writes.
    case EDSCR: edscr = (edscr & ~(HDE | MA)) | (debugDisabled ? 0 : value & HDE) | (value & MA); return;
    case EDRCR:
        if (value & 4)
            error = false;  // clear sticky errors
        return;
    case DBGDTRRX:
        channel.rx = value;
        channel.rxFull = true;
        // The word has to be in the channel before the store that uses it. After an error it stays
        // there and no store is tried.
        if ((edscr & MA) && halted() && !error)
            error = !executor.storeFromChannel();
        return;
    case EDITR: executeFromEDITR(value); return;
    default: debugRegisters[number] = value; return;
    }
}

void EmulatedARMv8ADebugUnit::writeCTI(uint32_t number, uint32_t value)
{
    // A pulse acts at once and is not stored. It needs the CTI enabled in CTICONTROL and the
    // channel's own bit in the matching CTIOUTEN register.
    if (number == CTIAPPPULSE) {
        // Channel 0 drives the debug request, channel 1 the restart, as identification routes them.
        const bool routed = cti[CTICONTROL] & 1;
        if (routed && (value & 1) && (cti[CTIOUTEN0] & 1) && !halted())
            haltFor(ExternalRequest);
        if (routed && (value & 2) && (cti[CTIOUTEN1] & 2) && halted())
            restart();
        return;
    }
    cti[number] = value;
}

void EmulatedARMv8ADebugUnit::haltFor(Status status)
{
    // Without halting debug enabled, the request is dropped rather than kept for later.
    if (!(edscr & HDE))
        return;
    // The return address and status are saved only on entry from running. A second halt changes
    // just the status field and keeps the saved values.
    if (!halted()) {
        executor.dlr = registers.registerValue(15);
        executor.dspsr = registers.registerValue(16);
    }
    edscr = (edscr & ~0x3Fu) | status;
}

void EmulatedARMv8ADebugUnit::restart()
{
    // The core resumes from dlr and dspsr, so a debugger that changed them while halted decides
    // where and in what state it continues.
    registers.setRegisterValue(16, executor.dspsr);
    registers.setRegisterValue(15, executor.dlr & ~1u);
    edscr = (edscr & ~0x3Fu) | Running;
}

// The debug registers, the CTI settings and EDSCR are left alone, so what a host set up before a
// reset still holds after it.
void EmulatedARMv8ADebugUnit::resetCore()
{
    registers.reset();
    channel = {};
    executor.systemRegisters = {{0x0100, 0x00C50838u}, {0x0001, 0x84448004u}};  // SCTLR, CTR
}

void EmulatedARMv8ADebugUnit::executeFromEDITR(uint32_t value)
{
    // Ignored while the core runs or an error is pending; the first halfword is in bits 15:0.
    if (!halted() || error)
        return;
    // A stalled instruction is not executed. ITE then reads as zero until a later EDITR write is
    // accepted without the stall, or reset is released.
    stalled = instructionsStall;
    // The executor takes the first halfword on top: an EDITR value of 0xBF00F3AF runs as
    // 0xF3AFBF00.
    if (!stalled)
        error = !executor.execute(value << 16 | value >> 16);
}

bool EmulatedARMv8ADebugUnit::programSends(uint32_t word)
{
    // The program's end of the channel works only while the core runs, and a word the host has not
    // read yet is not overwritten.
    if (halted() || channel.txFull)
        return false;
    channel.tx = word;
    channel.txFull = true;
    return true;
}

bool EmulatedARMv8ADebugUnit::programReceives(uint32_t &word)
{
    // When there is nothing to take, word is left unchanged.
    if (halted() || !channel.rxFull)
        return false;
    word = channel.rx;
    channel.rxFull = false;
    return true;
}

bool EmulatedARMv8ADebugUnit::Memory::busRead(uint32_t address, unsigned size, uint32_t &value)
{
    // Comparing the bytes left avoids overflow in address + size. In a 0x1000-byte memory, four
    // bytes at 0xFFE fail because only two are left.
    if (address >= bytes.size() || bytes.size() - address < size)
        return false;
    value = 0;
    // Little-endian: the bytes 78 56 34 12 give 0x12345678.
    for (unsigned i = 0; i < size; ++i)
        value |= uint32_t(bytes[address + i]) << (8 * i);
    return true;
}

bool EmulatedARMv8ADebugUnit::Memory::busWrite(uint32_t address, unsigned size, uint32_t value)
{
    if (address >= bytes.size() || bytes.size() - address < size)
        return false;
    for (unsigned i = 0; i < size; ++i)
        bytes[address + i] = uint8_t(value >> (8 * i));
    return true;
}

uint32_t EmulatedARMv8ADebugUnit::debugRegister(uint32_t number) const
{
    const auto found = debugRegisters.find(number);
    return found == debugRegisters.end() ? 0 : found->second;
}

uint32_t EmulatedARMv8ADebugUnit::ctiRegister(uint32_t number) const
{
    const auto found = cti.find(number);
    return found == cti.end() ? 0 : found->second;
}

uint32_t EmulatedARMv8ADebugUnit::itmRegister(uint32_t number) const
{
    const auto found = itm.find(number);
    return found == itm.end() ? 0 : found->second;
}

void EmulatedARMv8ADebugUnit::advance(uint64_t instructions)
{
    const auto control = pmu.find(PMCR);
    // Time counts as one cycle per instruction, and only once PMCR has been written with its
    // enable bit set.
    if (!halted() && !resetHeld && control != pmu.end() && (control->second & 1))
        cycles += instructions;
}

void EmulatedARMv8ADebugUnit::setResetHeld(bool held)
{
    // The reset takes effect on release; asserting it only stops the cycle count.
    if (resetHeld && !held) {
        // Set to running first, and the registers reset next, so that a reset catch below saves
        // the state after the reset instead of keeping an older one.
        edscr = (edscr & ~0x3Fu) | Running;
        error = stalled = false;
        resetCore();
        if (debugRegister(EDECR) & 2) {
            // The pending bit is set even when haltFor does nothing for lack of HDE, and stays
            // until the host clears it through EDESR.
            edesr |= 2;
            haltFor(ResetCatch);
        }
    }
    resetHeld = held;
}
