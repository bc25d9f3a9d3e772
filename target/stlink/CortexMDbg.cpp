#include "CortexMDbg.h"

#include <vector>

namespace {
constexpr uint32_t DHCSR = 0xE000EDF0, DEMCR = 0xE000EDFC, AIRCR = 0xE000ED0C, FP_CTRL = 0xE0002000,
                   FP_COMP0 = 0xE0002008;
constexpr uint32_t debugKey = 0xA05F0000, C_DEBUGEN = 1, C_HALT = 2, C_STEP = 4, C_MASKINTS = 8,
                   S_HALT = 1u << 17, VC_CORERESET = 1;
constexpr int haltPolls = 100;
}

int CortexMDbg::setDhcsr(uint32_t controlBits, int ap)
{
    return WriteDebugRegister(DHCSR, debugKey | controlBits, ap);
}

int CortexMDbg::waitForHalt(int ap)
{
    for (int i = 0; i < haltPolls; ++i) {
        int status = CORE_RUNNING;
        if (const int error = GetCoreStatus(ap, &status))
            return error;
        if (status == CORE_HALTED)
            return DEV_NO_ERR;
    }
    return DEV_TARGET_NOT_HALTED;
}

int CortexMDbg::OpenTarget(bool swd, bool connectUnderReset, bool, int ap, int, int, int)
{
    if (connectUnderReset)
        TargetHardReset(0);
    if (const int error = EnterDebugMode(swd)) {
        if (connectUnderReset)
            TargetHardReset(1);
        return error;
    }
    if (!connectUnderReset)
        return DEV_NO_ERR;
    // Under reset: catch the reset vector, then let the core out of reset into a halt.
    uint32_t demcr = 0;
    int error = ReadDebugRegister(DEMCR, &demcr, ap);
    if (!error)
        error = setDhcsr(C_DEBUGEN | C_HALT, ap);
    if (!error)
        error = WriteDebugRegister(DEMCR, demcr | VC_CORERESET, ap);
    TargetHardReset(1);
    if (!error)
        error = waitForHalt(ap);
    if (!error)
        error = WriteDebugRegister(DEMCR, demcr, ap);
    return error ? DEV_TARGET_RESET_ERR : DEV_NO_ERR;
}

int CortexMDbg::CloseTarget(int ap)
{
    while (!comparators.empty())
        hardwareBreakpoint(comparators.begin()->first, ap, false);
    while (!replacedInstructions.empty())
        softwareBreakpoint(replacedInstructions.begin()->first, ap, false);
    setDhcsr(0, ap);
    return ExitDebugMode();
}

int CortexMDbg::GetCoreStatus(int ap, int *status)
{
    uint32_t dhcsr = 0;
    const int error = ReadDebugRegister(DHCSR, &dhcsr, ap);
    if (status)
        *status = !error && (dhcsr & S_HALT) ? CORE_HALTED : CORE_RUNNING;
    return error;
}

int CortexMDbg::ReadAllCoreRegisters(int ap)
{
    return ReadAllCoreRegistersCmd(core, ap);
}

int CortexMDbg::ReadRegister(uint32_t id, uint32_t *value, int ap)
{
    const int error = ReadCoreRegisterCmd(id, value, ap);
    if (!error && id < 19)
        core[id] = *value;
    return error;
}

int CortexMDbg::WriteRegister(uint32_t id, uint32_t value, int ap)
{
    const int error = WriteCoreRegisterCmd(id, value, ap);
    if (error)
        return error;
    // The copies follow what was written.
    if (id < 19)
        core[id] = value;
    else if (id == 20)
        core[19] = value;
    else if (id == 0x21)
        fpu[32] = value;
    else if (id >= 0x40 && id < 0x60)
        fpu[id - 0x40] = value;
    return error;
}

int CortexMDbg::ReadFpuRegisters(int ap)
{
    return ReadFpuRegistersCmd(fpu, ap);
}

int CortexMDbg::RunCore(int maskInterrupts, int ap)
{
    return setDhcsr(C_DEBUGEN | (maskInterrupts ? C_MASKINTS : 0), ap);
}

int CortexMDbg::HaltCore(int, int ap)
{
    return setDhcsr(C_DEBUGEN | C_HALT, ap);
}

int CortexMDbg::StepCore(int maskInterrupts, int ap)
{
    const uint32_t mask = maskInterrupts ? C_MASKINTS : 0;
    // C_MASKINTS may change only while halted, so it is set before the step is asked for.
    int error = setDhcsr(C_DEBUGEN | C_HALT | mask, ap);
    if (!error)
        error = setDhcsr(C_DEBUGEN | C_STEP | mask, ap);
    if (!error)
        error = waitForHalt(ap);
    if (!error)
        error = setDhcsr(C_DEBUGEN | C_HALT, ap);
    return error;
}

int CortexMDbg::Reset(int, int ap, bool halt)
{
    uint32_t demcr = 0;
    int error = ReadDebugRegister(DEMCR, &demcr, ap);
    if (!error && halt)
        error = WriteDebugRegister(DEMCR, demcr | VC_CORERESET, ap);
    if (!error)
        error = WriteDebugRegister(AIRCR, 0x05FA0004, ap);
    if (!error && halt) {
        error = waitForHalt(ap);
        const int restored = WriteDebugRegister(DEMCR, demcr, ap);
        if (!error)
            error = restored;
    }
    return error ? DEV_TARGET_RESET_ERR : DEV_NO_ERR;
}

int CortexMDbg::InsertBreakpoint(uint32_t address, int, int ap, int kind)
{
    return kind == SOFTWARE_BREAKPOINT ? softwareBreakpoint(address, ap, true) : hardwareBreakpoint(address, ap, true);
}

int CortexMDbg::RemoveBreakpoint(uint32_t address, int, int ap, int kind)
{
    return kind == SOFTWARE_BREAKPOINT ? softwareBreakpoint(address, ap, false)
                                       : hardwareBreakpoint(address, ap, false);
}

int CortexMDbg::hardwareBreakpoint(uint32_t address, int ap, bool insert)
{
    address &= ~1u;
    const auto found = comparators.find(address);
    if (!insert) {
        if (found == comparators.end())
            return DEV_BAD_BKPT_ADDRESS;
        const unsigned index = found->second;
        comparators.erase(found);
        return WriteDebugRegister(FP_COMP0 + 4 * index, 0, ap);
    }
    if (found != comparators.end())
        return DEV_NO_ERR;
    uint32_t control = 0;
    if (const int error = ReadDebugRegister(FP_CTRL, &control, ap))
        return error;
    const unsigned count = ((control >> 8) & 0x70) | ((control >> 4) & 0xF);
    const bool version2 = (control >> 28) == 1;
    if (!version2 && address >= 0x20000000)
        return DEV_BAD_BKPT_ADDRESS;
    std::vector<bool> used(count, false);
    for (const auto &entry : comparators)
        if (entry.second < count)
            used[entry.second] = true;
    for (unsigned index = 0; index < count; ++index)
        if (!used[index]) {
            const uint32_t value = version2 ? address | 1
                                            : (address & 0x1FFFFFFC) | (address & 2 ? 0x80000000u : 0x40000000u) | 1;
            if (const int error = WriteDebugRegister(FP_COMP0 + 4 * index, value, ap))
                return error;
            comparators[address] = index;
            return DEV_NO_ERR;
        }
    return DEV_NO_MORE_HW_BKPT;
}

int CortexMDbg::softwareBreakpoint(uint32_t address, int ap, bool insert)
{
    address &= ~1u;
    const auto found = replacedInstructions.find(address);
    if (!insert) {
        if (found == replacedInstructions.end())
            return DEV_BAD_BKPT_ADDRESS;
        unsigned char original[2] = {uint8_t(found->second), uint8_t(found->second >> 8)};
        replacedInstructions.erase(found);
        return WriteMemory(address, original, 2, nullptr, ap, DBG_SIZE_8BIT);
    }
    if (found != replacedInstructions.end())
        return DEV_NO_ERR;
    unsigned char original[2] = {};
    if (const int error = ReadMemory(address, original, 2, nullptr, ap, DBG_SIZE_8BIT))
        return error;
    const unsigned char bkpt[2] = {0x00, 0xBE};
    if (const int error = WriteMemory(address, bkpt, 2, nullptr, ap, DBG_SIZE_8BIT))
        return error;
    replacedInstructions[address] = uint16_t(original[0] | original[1] << 8);
    return DEV_NO_ERR;
}
