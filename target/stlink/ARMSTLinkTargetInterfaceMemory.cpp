// The ST-LINK target's memory access through the kit, with the debug-bus window and the
// secure-bank selection of ARMv8-M system-control addresses.
#include "ARMSTLinkTargetInterface.h"

#include "MyCortexMDbg.h"

#include "HException.h"

namespace {
constexpr uint32_t DSCSR = 0xE000EE08;
}

bool ARMSTLinkTargetInterface::inApbWindow(uint32_t address) const
{
    return m_APB != -1 && address >= apbWindowStart && address - apbWindowStart < apbWindowSize;
}

bool ARMSTLinkTargetInterface::selectBank(uint32_t &address)
{
    if (!secureDebug || !isArmV8M())
        return false;
    uint32_t dscsr;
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
    if (selected)
        check(kit->WriteDebugRegister(DSCSR, 0x00020000, m_AHB),
              "m_Stm32DbgCmd->WriteDebugRegister(V8M_DSCSR, dscsr, m_AHB)");
}

uint32_t ARMSTLinkTargetInterface::readWord(uint32_t address)
{
    requireConnection();
    uint32_t data = 0;
    if (inApbWindow(address)) {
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
    if (inApbWindow(address)) {
        check(kit->InitDbgAp(m_APB, AP_NO_CORE), "m_Stm32DbgCmd->InitDbgAp(m_APB, AP_NO_CORE)");
        check(kit->WriteDebugRegister(address, value, m_APB), "m_Stm32DbgCmd->WriteDebugRegister(address, v, m_APB)");
        check(kit->InitDbgAp(m_AHB, AP_CORTEXM_CORE), "m_Stm32DbgCmd->InitDbgAp(m_AHB, AP_CORTEXM_CORE)");
        return;
    }
    const bool selected = selectBank(address);
    check(kit->WriteDebugRegister(address, value, m_AHB), "m_Stm32DbgCmd->WriteDebugRegister(address, v, m_AHB)");
    restoreBank(selected);
}

bool ARMSTLinkTargetInterface::readWords(uint32_t address, uint32_t count, uint32_t *data)
{
    requireConnection();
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
    if (!kit->Supports16BitAccess())
        return readBytes(address, count * 2, reinterpret_cast<unsigned char *>(data));
    const int result = kit->ReadMemory(address, reinterpret_cast<unsigned char *>(data), count * 2, nullptr, m_AHB,
                                       DBG_SIZE_16BIT);
    probeGone();
    return result == DEV_NO_ERR;
}

bool ARMSTLinkTargetInterface::readBytes(uint64_t address, uint32_t length, unsigned char *data)
{
    requireConnection();
    const int result = kit->ReadMemory(uint32_t(address), data, length, nullptr, m_AHB, DBG_SIZE_8BIT);
    probeGone();
    return result == DEV_NO_ERR;
}

void ARMSTLinkTargetInterface::writeBytes(uint64_t address, uint32_t length, const unsigned char *data)
{
    requireConnection();
    kit->WriteMemory(uint32_t(address), data, length, nullptr, m_AHB, DBG_SIZE_8BIT);
    if (probeGone())
        throw HException("The ST-Link probe is no longer attached");
}

void ARMSTLinkTargetInterface::writeBytes(uint32_t address, uint32_t length, const unsigned char *data,
                                          bool leaveDownloadMode)
{
    writeBytes(uint64_t(address), length, data);
    if (leaveDownloadMode)
        downloadMode = false;
}

void ARMSTLinkTargetInterface::writeByte(uint32_t address, uint8_t value)
{
    writeBytes(uint64_t(address), 1, &value);
}

void ARMSTLinkTargetInterface::writeHalfWord(uint32_t address, uint16_t value)
{
    requireConnection();
    const unsigned char bytes[2] = {uint8_t(value), uint8_t(value >> 8)};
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
    return readHalfWords(uint32_t(address), count, values);
}

bool ARMSTLinkTargetInterface::peekMultUint32(uint64_t address, uint32_t count, uint32_t *values)
{
    return readWords(uint32_t(address), count, values);
}
