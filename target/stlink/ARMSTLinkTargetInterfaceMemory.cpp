// The ST-LINK target's memory access through the kit, with the debug-bus window and the
// secure-bank selection of ARMv8-M system-control addresses.
#include "ARMSTLinkTargetInterface.h"

#include "MyCortexADbg.h"
#include "MyCortexMDbg.h"

#include "HException.h"

#include <algorithm>

namespace {
// Address of the ARMv8-M Debug Security Control and Status Register, which picks the bank of the
// system-control registers that a debugger access reaches.
constexpr uint32_t DSCSR = 0xE000EE08;
}

bool ARMSTLinkTargetInterface::inApbWindow(uint32_t address) const
{
    // The offset is compared, not an end address, because start plus size can wrap: with start
    // 0xFFFFF000 and size 0x1000 the sum is 0, yet address 0xFFFFF010 gives offset 0x10 and
    // matches. A window of size 0 matches nothing, and neither does a missing debug port (-1).
    return m_APB != -1 && address >= apbWindowStart && address - apbWindowStart < apbWindowSize;
}

// Selects the register bank for the access that follows and may rewrite the caller's address, so
// it has to run before that address is used. The result must be handed to restoreBank after the
// access.
bool ARMSTLinkTargetInterface::selectBank(uint32_t &address)
{
    if (!secureDebug || !isArmV8M())
        return false;
    uint32_t dscsr;
    // Bit 0 makes the debugger's own bank choice effective and bit 1 picks Secure; bit 17 keeps
    // the write from changing the core's current security state. The range at 0xE002E000 is the
    // Non-secure alias: 0xE002ED08 becomes 0xE000ED08 with bit 1 clear, so it reaches the
    // Non-secure copy of the same register.
    if (address >= 0xE000E000 && address <= 0xE000EFFF)
        dscsr = 0x00020003;
    else if (address >= 0xE002E000 && address <= 0xE002EFFF)
        dscsr = 0x00020001, address &= ~(1u << 17);
    else
        return false;
    check(kit->WriteDebugRegister(DSCSR, dscsr, m_AHB), "m_Stm32DbgCmd->WriteDebugRegister(V8M_DSCSR, dscsr, m_AHB)");
    return true;
}

void ARMSTLinkTargetInterface::restoreBank(bool selected)
{
    // Clears both selection bits so that later debugger accesses follow the core's own state
    // again; bit 17 stays set to leave that state alone.
    if (selected)
        check(kit->WriteDebugRegister(DSCSR, 0x00020000, m_AHB),
              "m_Stm32DbgCmd->WriteDebugRegister(V8M_DSCSR, dscsr, m_AHB)");
}

void ARMSTLinkTargetInterface::beginMemoryAccess()
{
    if (!kitA)
        return;
    // Only the outermost bracket decides whether to halt. A valid register cache stands for a core
    // that is already stopped, and this is remembered so that the matching end leaves such a core
    // halted.
    if (accessNesting == 0) {
        haltedAtFirstAccess = cacheValid;
        if (!haltedAtFirstAccess)
            check(kitA->HaltCore(true), "m_CortexADbg->HaltCore(true)");
    }
    // Counted after the halt, so a halt that throws leaves the nesting at its old value and the
    // next access tries again.
    ++accessNesting;
}

void ARMSTLinkTargetInterface::endMemoryAccess()
{
    // An end without a begin is ignored, which keeps the unsigned counter from wrapping below
    // zero.
    if (!kitA || accessNesting == 0)
        return;
    // The count drops before the core is restarted, so it is back at zero even when RunCore fails
    // and check throws.
    if (--accessNesting == 0 && !haltedAtFirstAccess)
        check(kitA->RunCore(false), "m_CortexADbg->RunCore(false)");
}

bool ARMSTLinkTargetInterface::cpuMemory(uint32_t address, unsigned char *data, uint32_t length, int size, bool flag,
                                         bool write)
{
    beginMemoryAccess();
    int result = DEV_NO_ERR;
    try {
        // The direction is chosen here so that reads and writes share one bracket; data is the
        // source of a write and the destination of a read.
        result = write ? kitA->WriteCpuMem(address, data, length, size, flag)
                       : kitA->ReadCpuMem(address, data, length, size, flag);
    } catch (...) {
        // An exception from the kit must still close the bracket, or the nesting would stay raised
        // and the core would not be resumed.
        endMemoryAccess();
        throw;
    }
    endMemoryAccess();
    probeGone();
    return result == DEV_NO_ERR;
}

uint32_t ARMSTLinkTargetInterface::readWord(uint32_t address)
{
    requireConnection();
    uint32_t data = 0;
    if (kitA) {
        // Addresses in the debug window go over the debug port, with no halt of the core; all
        // others go through the core inside the access bracket. As cpuMemory returns only a bool,
        // a general error code is given to check to turn the failure into an exception.
        if (inApbWindow(address))
            check(kitA->ReadDebugRegister(address, &data, m_APB),
                  "m_Stm32DbgCmd->ReadDebugRegister(address, &data, m_APB)");
        else if (!cpuMemory(address, reinterpret_cast<unsigned char *>(&data), 4, DBG_SIZE_32BIT, true, false))
            check(DEV_TARGET_CMD_ERR, "m_CortexADbg->ReadCpuMem(address, (uint8_t*)&data, 4, DBG_SIZE_32BIT, true)");
        return data;
    }
    if (inApbWindow(address)) {
        // On Cortex-M the debug port has to be opened before it is used, without a core behind it,
        // and the memory port is then set up again as the core's port, since the other accesses
        // here go through m_AHB.
        check(kit->InitDbgAp(m_APB, AP_NO_CORE), "m_Stm32DbgCmd->InitDbgAp(m_APB, AP_NO_CORE)");
        check(kit->ReadDebugRegister(address, &data, m_APB), "m_Stm32DbgCmd->ReadDebugRegister(address, &data, m_APB)");
        check(kit->InitDbgAp(m_AHB, AP_CORTEXM_CORE), "m_Stm32DbgCmd->InitDbgAp(m_AHB, AP_CORTEXM_CORE)");
    } else {
        check(kit->ReadDebugRegister(address, &data, m_AHB), "m_Stm32DbgCmd->ReadDebugRegister(address, &data, m_AHB)");
    }
    return data;
}

void ARMSTLinkTargetInterface::writeWord(uint32_t address, uint32_t value)
{
    requireConnection();
    if (kitA) {
        if (inApbWindow(address))
            check(kitA->WriteDebugRegister(address, value, m_APB),
                  "m_Stm32DbgCmd->WriteDebugRegister(address, v, m_APB)");
        else if (!cpuMemory(address, reinterpret_cast<unsigned char *>(&value), 4, DBG_SIZE_32BIT, true, true))
            check(DEV_TARGET_CMD_ERR, "m_CortexADbg->WriteCpuMem(address, (uint8_t*)&v, 4, DBG_SIZE_32BIT, true)");
        return;
    }
    if (inApbWindow(address)) {
        check(kit->InitDbgAp(m_APB, AP_NO_CORE), "m_Stm32DbgCmd->InitDbgAp(m_APB, AP_NO_CORE)");
        check(kit->WriteDebugRegister(address, value, m_APB), "m_Stm32DbgCmd->WriteDebugRegister(address, v, m_APB)");
        check(kit->InitDbgAp(m_AHB, AP_CORTEXM_CORE), "m_Stm32DbgCmd->InitDbgAp(m_AHB, AP_CORTEXM_CORE)");
        return;
    }
    // The bank is selected before the write because address may be changed by the call, and
    // restored straight after it.
    const bool selected = selectBank(address);
    check(kit->WriteDebugRegister(address, value, m_AHB), "m_Stm32DbgCmd->WriteDebugRegister(address, v, m_AHB)");
    restoreBank(selected);
}

bool ARMSTLinkTargetInterface::readWords(uint32_t address, uint32_t count, uint32_t *data)
{
    requireConnection();
    if (kitA)
        return cpuMemory(address, reinterpret_cast<unsigned char *>(data), count * 4, DBG_SIZE_32BIT, true, false);
    // The first address alone decides the bank for the whole block. The read's result is kept
    // until the bank is restored, then returned as a bool instead of being thrown.
    const bool selected = selectBank(address);
    const int result = kit->ReadMemory(address, reinterpret_cast<unsigned char *>(data), count * 4, nullptr, m_AHB,
                                       DBG_SIZE_32BIT);
    restoreBank(selected);
    probeGone();
    return result == DEV_NO_ERR;
}

bool ARMSTLinkTargetInterface::readHalfWords(uint32_t address, uint32_t count, uint16_t *data)
{
    requireConnection();
    if (kitA)
        return cpuMemory(address, reinterpret_cast<unsigned char *>(data), count * 2, DBG_SIZE_16BIT, false, false);
    // Without 16-bit transfers the same memory is fetched as bytes, two for each half-word.
    if (!kit->Supports16BitAccess())
        return readBytes(address, count * 2, reinterpret_cast<unsigned char *>(data));
    const int result = kit->ReadMemory(address, reinterpret_cast<unsigned char *>(data), count * 2, nullptr, m_AHB,
                                       DBG_SIZE_16BIT);
    probeGone();
    return result == DEV_NO_ERR;
}

// An unaligned head and tail by bytes, the aligned middle by words.
template <class Transfer>
static void splitByWords(uint32_t address, uint32_t length, Transfer transfer)
{
    // The outer modulo turns 4 into 0 for an aligned address, and the minimum keeps a short block
    // inside its length. For address 0x20000003 and length 10, head is 1, middle is 8 and the tail
    // is 1, at offsets 0, 1 and 9. Pieces may be empty, so the callback has to accept a count of
    // 0.
    const uint32_t head = std::min<uint32_t>((4 - address % 4) % 4, length);
    const uint32_t middle = (length - head) & ~3u;
    transfer(0, head, DBG_SIZE_8BIT, false);
    transfer(head, middle, DBG_SIZE_32BIT, true);
    transfer(head + middle, length - head - middle, DBG_SIZE_8BIT, false);
}

bool ARMSTLinkTargetInterface::readBytes(uint64_t address, uint32_t length, unsigned char *data)
{
    requireConnection();
    if (kitA) {
        // Each piece opens its own access bracket, so a running core can be halted and resumed up
        // to three times; a caller that holds beginMemoryAccess keeps it halted throughout.
        splitByWords(uint32_t(address), length, [&](uint32_t offset, uint32_t count, int size, bool flag) {
            if (count)
                cpuMemory(uint32_t(address) + offset, data + offset, count, size, flag, false);
        });
        return true;
    }
    const int result = kit->ReadMemory(uint32_t(address), data, length, nullptr, m_AHB, DBG_SIZE_8BIT);
    probeGone();
    return result == DEV_NO_ERR;
}

void ARMSTLinkTargetInterface::writeBytes(uint64_t address, uint32_t length, const unsigned char *data)
{
    requireConnection();
    if (kitA) {
        // The const is cast away only because cpuMemory takes one pointer type for both
        // directions; the final true makes this a write.
        splitByWords(uint32_t(address), length, [&](uint32_t offset, uint32_t count, int size, bool flag) {
            if (count)
                cpuMemory(uint32_t(address) + offset, const_cast<unsigned char *>(data) + offset, count, size, flag,
                          true);
        });
        return;
    }
    const int result = kit->WriteMemory(uint32_t(address), data, length, nullptr, m_AHB, DBG_SIZE_8BIT);
    // The probe is checked before the result, so a lost probe is reported as such and not as a
    // failed write to an address.
    if (probeGone())
        throw HException("The ST-Link probe is no longer attached");
    // A write the probe could not make (a pulled cable, a core that does not answer) is the failure.
    if (result != DEV_NO_ERR)
        throw HException(QString::asprintf("Cannot write target memory at 0x%08x", uint32_t(address)).toStdString());
}

void ARMSTLinkTargetInterface::writeBytes(uint32_t address, uint32_t length, const unsigned char *data,
                                          bool leaveDownloadMode)
{
    // The write comes first: if it throws, downloadMode keeps its value.
    writeBytes(uint64_t(address), length, data);
    if (leaveDownloadMode)
        downloadMode = false;
}

void ARMSTLinkTargetInterface::writeByte(uint32_t address, uint8_t value)
{
    if (kitA) {
        requireConnection();
        cpuMemory(address, &value, 1, DBG_SIZE_8BIT, false, true);
        return;
    }
    // The connection check is left to writeBytes on this path.
    writeBytes(uint64_t(address), 1, &value);
}

void ARMSTLinkTargetInterface::writeHalfWord(uint32_t address, uint16_t value)
{
    requireConnection();
    // Low byte first, the target's order whatever the host's: 0x1234 is sent as 34 12.
    unsigned char bytes[2] = {uint8_t(value), uint8_t(value >> 8)};
    if (kitA) {
        cpuMemory(address, bytes, 2, DBG_SIZE_16BIT, false, true);
        return;
    }
    if (!kit->Supports16BitAccess()) {
        writeBytes(uint64_t(address), 2, bytes);
        return;
    }
    kit->WriteMemory(address, bytes, 2, nullptr, m_AHB, DBG_SIZE_16BIT);
    probeGone();
}

void ARMSTLinkTargetInterface::pokeBytes(uint64_t address, uint32_t count, const unsigned char *data)
{
    writeBytes(address, count, data);
}

bool ARMSTLinkTargetInterface::peekBytes(uint64_t address, uint32_t count, unsigned char *buffer)
{
    return readBytes(address, count, buffer);
}

bool ARMSTLinkTargetInterface::peekMultUint16(uint64_t address, uint32_t count, uint16_t *values)
{
    // The count is in half-words, not bytes, and the address is cut to 32 bits.
    return readHalfWords(uint32_t(address), count, values);
}

bool ARMSTLinkTargetInterface::peekMultUint32(uint64_t address, uint32_t count, uint32_t *values)
{
    // The count is in words; going through readWords also brings the bank selection for
    // system-control addresses.
    return readWords(uint32_t(address), count, values);
}
