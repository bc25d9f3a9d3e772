/*
 * Emulates a Cortex-M3 with flash and RAM, and runs target code in it in two ways. callFunction
 * loads the argument registers, runs to the return address and notes the call. runUntilStop copies
 * the register file into the engine, runs to an exception and copies the registers back. Both work
 * on the same engine memory, which pokeBytes, peekBytes and flash access from the host side.
 */
#include "UnicornARMTarget.h"

#include "base/core/HException.h"

UnicornARMTarget::UnicornARMTarget(TargetInterfaceHelperFunctions *helper)
    : ARMTargetStubs(QString(), QString(), 0xA97F, "unicorn", helper ? helper : &ownHelper)
{
    if (uc_open(UC_ARCH_ARM, uc_mode(UC_MODE_THUMB | UC_MODE_MCLASS), &engine) != UC_ERR_OK)
        throw HException("cannot open the unicorn engine");
    // The model has to be chosen before the first mapping, since unicorn fixes it when it
    // initialises the engine.
    uc_ctl_set_cpu_model(engine, UC_CPU_ARM_CORTEX_M3);
    uc_mem_map(engine, FlashStart, FlashSize, UC_PROT_ALL);
    uc_mem_map(engine, RamStart, RamSize, UC_PROT_ALL);
    // Erased NOR flash reads as 0xFF. The engine is written directly here because pokeBytes
    // refuses this range.
    std::vector<unsigned char> erased(FlashSize, 0xFF);
    uc_mem_write(engine, FlashStart, erased.data(), erased.size());
}

UnicornARMTarget::~UnicornARMTarget() { uc_close(engine); }

void UnicornARMTarget::pokeBytes(uint64_t address, uint32_t count, const unsigned char *data)
{
    // Refuses a partial overlap too: four bytes at 0x07FFFFFE reach 0x08000002. The 64-bit sums
    // keep the range ends from wrapping.
    if (count && address < uint64_t(FlashStart) + FlashSize && address + count > FlashStart)
        throw HException("flash cannot be written directly");
    if (uc_mem_write(engine, address, data, count) != UC_ERR_OK)
        throw HException("write outside the memory of the test target");
    ramBytesWritten += count;
}

bool UnicornARMTarget::peekBytes(uint64_t address, uint32_t count, unsigned char *buffer)
{
    return uc_mem_read(engine, address, buffer, count) == UC_ERR_OK;
}

bool UnicornARMTarget::callFunction(uint32_t address, uint32_t r0, uint32_t r1, uint32_t r2, uint32_t r3,
                                    uint32_t stackPointer, uint32_t returnAddress, uint32_t timeout,
                                    uint32_t &result, uint32_t *r1Result, const uint32_t *r9Value)
{
    // Recorded before the run, so calls that hang or fail are counted as well.
    entries.push_back(address);
    firstArguments.push_back(r0);
    uint32_t lr = returnAddress | 1, r9 = r9Value ? *r9Value : 0;
    uc_reg_write(engine, UC_ARM_REG_R0, &r0);
    uc_reg_write(engine, UC_ARM_REG_R1, &r1);
    uc_reg_write(engine, UC_ARM_REG_R2, &r2);
    uc_reg_write(engine, UC_ARM_REG_R3, &r3);
    uc_reg_write(engine, UC_ARM_REG_SP, &stackPointer);
    uc_reg_write(engine, UC_ARM_REG_LR, &lr);
    uc_reg_write(engine, UC_ARM_REG_R9, &r9);
    // The breakpoint word at the return address stops a real core; here the emulator stops there.
    const uc_err error = uc_emu_start(engine, address | 1, returnAddress & ~1u, uint64_t(timeout) * 1000, 0);
    // The timeout came in milliseconds and unicorn counts microseconds, hence the factor 1000
    // above. After a timeout the PC is somewhere else, and the comparison at the end returns
    // false.
    uint32_t pc = 0;
    uc_reg_read(engine, UC_ARM_REG_PC, &pc);
    uc_reg_read(engine, UC_ARM_REG_R0, &result);
    if (r1Result)
        uc_reg_read(engine, UC_ARM_REG_R1, r1Result);
    // Code translated before may run into the breakpoint at the return address instead of stopping
    // in front of it; either way the core came back to where a real one halts.
    (void)error;
    return (pc & ~1u) == (returnAddress & ~1u);
}

namespace {

// The position in this table is the register file's index, so the order must stay R0 to R12, SP,
// LR, PC.
const int coreRegisters[] = {UC_ARM_REG_R0, UC_ARM_REG_R1, UC_ARM_REG_R2,  UC_ARM_REG_R3,  UC_ARM_REG_R4,  UC_ARM_REG_R5,
                             UC_ARM_REG_R6, UC_ARM_REG_R7, UC_ARM_REG_R8,  UC_ARM_REG_R9,  UC_ARM_REG_R10, UC_ARM_REG_R11,
                             UC_ARM_REG_R12, UC_ARM_REG_SP, UC_ARM_REG_LR, UC_ARM_REG_PC};

void stopOnBreakpoint(uc_engine *engine, uint32_t, void *stopped)
{
    *static_cast<bool *>(stopped) = true;
    uc_emu_stop(engine);
}

} // namespace

bool UnicornARMTarget::runUntilStop(uint32_t timeout)
{
    for (int i = 0; i < 16; ++i) {
        uint32_t value = file.registerValue(i);
        uc_reg_write(engine, coreRegisters[i], &value);
    }
    bool stopped = false;
    uc_hook hook;
    // The range 1 to 0, with its start above its end, makes the hook apply at all addresses. It
    // holds a pointer to a local variable and must be removed before the return.
    uc_hook_add(engine, &hook, UC_HOOK_INTR, reinterpret_cast<void *>(stopOnBreakpoint), &stopped, 1, 0);
    uc_emu_start(engine, file.registerValue(15) | 1, 0xFFFFFFFF, uint64_t(timeout) * 1000, 0);
    uc_hook_del(engine, hook);
    for (int i = 0; i < 16; ++i) {
        uint32_t value = 0;
        uc_reg_read(engine, coreRegisters[i], &value);
        file.setRegisterValue(i, value);
    }
    return stopped;
}

std::vector<unsigned char> UnicornARMTarget::flash() const
{
    std::vector<unsigned char> bytes(FlashSize);
    uc_mem_read(engine, FlashStart, bytes.data(), bytes.size());
    return bytes;
}
