/*
 * Gives the M-profile target its own address ranges, the system space held in a byte array and the
 * bit-band aliases, together with its rules for unaligned access. Engine and host accesses both
 * try the system space first and the aliases second, and a false answer sends them on to plain
 * memory. An alias access turns into a read, or a read and a write, of the word that holds the
 * bit. The two paths stay apart because an engine read can change a register's state, while a look
 * by the host must not.
 */
#include "CM3BaseSimulator.h"

#include "ARMArchitecture.h"
#include "ExceptionRaised.h"

#include <cstring>

CM3BaseSimulator::CM3BaseSimulator(SimMemoryInterface *memory, int architecture, bool bigEndian, bool be8,
                                   bool fpuPresent, bool d16, bool singlePrecisionOnly, bool securityExtension)
    : SimulatorMemoryPaths<CM3Simulator>(false, memory, bigEndian, be8, architecture, bigEndian, fpuPresent, d16,
                                         singlePrecisionOnly, securityExtension)
{
    // The lowest bit-band alias; the System Control Space lies above it.
    profileFloor = 0x22000000u;
    // Keeps the window of plain host bytes below the floor, so a direct access cannot bypass the
    // aliases or the system space.
    hostMemory.limitTo(profileFloor);
    resetRunState();
}

// Bit 3 of the CCR is UNALIGN_TRP. An access that is not of the single form faults whatever that
// bit says, as the architecture demands of multiple loads and stores.
bool CM3BaseSimulator::unalignedAccessFaults()
{
    if (!(systemWord(CCR) & 8) && singleAccessForm)
        return false;
    // Raising abandons the instruction, so no later access of it asks again; a bit an earlier
    // fault left in the UFSR, which handlers often do not clear, holds back no new fault.
    usageFault(UNALIGNED);
}

// On the other architectures modelRead and modelWrite round the address down, unless the access
// has faulted first.
bool CM3BaseSimulator::unalignedAccessSupported()
{
    return architecture == v7M || architecture == v7EM || architecture == v8M_Mainline
           || architecture == v8_1M_Mainline;
}

unsigned CM3BaseSimulator::pollMemoryInterrupt() { return memory->pollForInterrupt(instructionCount); }

// Reads without the side effects of an engine load: SYST_CSR keeps its count flag, memoryAccessed
// is not called and aliases are not translated.
bool CM3BaseSimulator::readMemoryWord(uint32_t address, uint32_t &value)
{
    if (systemSpaceRead(address, 4, value, false))
        return true;
    return memory->readWord(address, value);
}

bool CM3BaseSimulator::profileRead(uint32_t address, uint32_t size, uint32_t &value)
{
    return systemSpaceRead(address, size, value, true) || bitBandRead(address, size, value);
}

bool CM3BaseSimulator::profileWrite(uint32_t address, uint32_t size, uint32_t value)
{
    return systemSpaceWrite(address, size, value) || bitBandWrite(address, value);
}

bool CM3BaseSimulator::hostRead(uint32_t address, uint32_t size, uint32_t &value)
{
    if (systemSpaceRead(address, size, value, false))
        return true;
    uint32_t word, bit;
    if (!bitBandTarget(address, word, bit))
        return false;
    // An alias word shows its bit in its first byte alone; the other three read as zero. The
    // target word lies outside the aliases and the system space, so the nested readWord goes on to
    // the model.
    value = (address & 3) ? 0 : (BaseSimulator::readWord(word) >> bit) & 1;
    return true;
}

bool CM3BaseSimulator::hostWrite(uint32_t address, uint32_t size, uint32_t value)
{
    if (systemSpaceWrite(address, size, value))
        return true;
    uint32_t word, bit;
    if (!bitBandTarget(address, word, bit))
        return false;
    // writeBytes delivers an alias word as four single bytes. Those at offsets 1 to 3 are accepted
    // without effect, so the trailing zeros of 01 00 00 00 do not clear the bit just set.
    if (!(address & 3)) {
        const uint32_t old = BaseSimulator::readWord(word);
        BaseSimulator::writeWord(word, value ? old | (1u << bit) : old & ~(1u << bit));
    }
    return true;
}

bool CM3BaseSimulator::systemSpaceRead(uint32_t address, uint32_t size, uint32_t &value, bool engine)
{
    // Addresses below the base wrap to large offsets, so one comparison rejects both sides.
    // Testing the size against the space left also rejects an access that runs over the end.
    const uint32_t offset = address - systemSpaceBase;
    if (offset >= systemSpaceSize || size > systemSpaceSize - offset)
        return false;
    settleCounters();
    uint32_t source = address;
    // The clear registers have no storage of their own: reading one gives the matching set
    // register 0x80 below, so 0xE000E184 reads 0xE000E104.
    if ((address >= NVIC_ICER && address < NVIC_ICER + 0x80) || (address >= NVIC_ICPR && address < NVIC_ICPR + 0x80))
        source = address - 0x80;
    // The copy fills only size bytes, so the rest must be zero beforehand.
    value = 0;
    std::memcpy(&value, &systemSpace[source - systemSpaceBase], size);
    // An engine read of the whole word clears COUNTFLAG, bit 16, after the value was taken, so the
    // program sees the flag once.
    if (engine && size == 4 && address == SYST_CSR)
        setSystemWord(SYST_CSR, value & ~0x10000u);
    return true;
}

bool CM3BaseSimulator::systemSpaceWrite(uint32_t address, uint32_t size, uint32_t value)
{
    const uint32_t offset = address - systemSpaceBase;
    if (offset >= systemSpaceSize || size > systemSpaceSize - offset)
        return false;
    // A write may start SysTick or pend an exception: the running block ends after it.
    settleCounters();
    leaveBlock = true;
    if (offset < 0x400) {
        const uint32_t port = offset / 4;
        // One enable bit per stimulus port, eight to a byte: port 9, at offset 0x24, is bit 1 of
        // the byte at 0xE01. A write to a disabled port is accepted and dropped.
        if ((systemSpace[0xE00 + offset / 32] >> (port % 8)) & 1) {
            recordTrace(4, port, size, value, 1);
            if (traceSink) {
                uint8_t bytes[4];
                for (uint32_t i = 0; i < size; ++i)
                    bytes[i] = uint8_t(value >> (8 * i));
                traceSink->traceData(port, bytes, size);
            }
        }
        return true;
    }
    // The fault status registers are write-one-to-clear, so a handler can acknowledge its fault.
    if (address >= CFSR && address + size <= HFSR + 4) {
        // Going byte by byte lets a narrow write clear just the bits it covers: halfword 0x0100 at
        // CFSR + 2 clears bit 24, UNALIGNED.
        for (uint32_t i = 0; i < size; ++i)
            systemSpace[offset + i] &= uint8_t(~(value >> (8 * i)));
        return true;
    }
    if (size != 4) {
        std::memcpy(&systemSpace[offset], &value, size);
        return true;
    }
    const uint32_t aligned = address & ~3u;
    if (aligned == SYST_CSR) {
        setSystemWord(SYST_CSR, value);
        if (value & 1)
            setSystemWord(SYST_CVR, systemWord(SYST_RVR));
    } else if (aligned == SYST_CVR) {
        // The written value is ignored: any word write zeroes the counter and its COUNTFLAG.
        setSystemWord(SYST_CVR, 0);
        setSystemWord(SYST_CSR, systemWord(SYST_CSR) & ~0x10000u);
    } else if ((aligned >= NVIC_ISER && aligned < NVIC_ISER + 0x80) || (aligned >= NVIC_ISPR && aligned < NVIC_ISPR + 0x80)) {
        // Ones set and zeros leave alone: writing 4 over 1 gives 5. Unlike the clearing branch
        // below, this can make an interrupt ready, hence nvicChanged.
        setSystemWord(aligned, systemWord(aligned) | value);
        nvicChanged = true;
    } else if ((aligned >= NVIC_ICER && aligned < NVIC_ICER + 0x80) || (aligned >= NVIC_ICPR && aligned < NVIC_ICPR + 0x80)) {
        setSystemWord(aligned - 0x80, systemWord(aligned - 0x80) & ~value);
    } else {
        setSystemWord(aligned, value);
    }
    return true;
}

bool CM3BaseSimulator::hasBitBand() const
{
    // Decided by core, not architecture: a Cortex-M7 shares v7E-M with the Cortex-M4 but gets no
    // aliases.
    return coreType == Cortex_M0 || coreType == Cortex_M0plus || coreType == Cortex_M3 || coreType == Cortex_M4;
}

bool CM3BaseSimulator::bitBandTarget(uint32_t address, uint32_t &word, uint32_t &bit) const
{
    if (!hasBitBand())
        return false;
    uint32_t base;
    if (address >= 0x22000000u && address <= 0x23FFFFFFu)
        base = 0x20000000u;
    else if (address >= 0x42000000u && address <= 0x43FFFFFFu)
        base = 0x40000000u;
    else
        return false;
    // Each alias word stands for one bit, so 32 alias bytes cover one byte. For 0x22000028 the
    // offset is 40, which gives word 0x20000000 and bit 10.
    const uint32_t offset = address - (base + 0x02000000u);
    word = (base + offset / 32) & ~3u;
    bit = (offset / 4) % 32;
    return true;
}

bool CM3BaseSimulator::bitBandRead(uint32_t address, uint32_t, uint32_t &value)
{
    uint32_t word, bit;
    if (!bitBandTarget(address, word, bit))
        return false;
    value = (address & 3) ? 0 : (engineRead(word, 4) >> bit) & 1;
    return true;
}

bool CM3BaseSimulator::bitBandWrite(uint32_t address, uint32_t value)
{
    uint32_t word, bit;
    if (!bitBandTarget(address, word, bit))
        return false;
    if (!(address & 3)) {
        // Reads the word through the engine's own path first, so the other 31 bits are written
        // back unchanged.
        const uint32_t old = engineRead(word, 4);
        engineWrite(word, 4, value ? old | (1u << bit) : old & ~(1u << bit));
    }
    return true;
}
