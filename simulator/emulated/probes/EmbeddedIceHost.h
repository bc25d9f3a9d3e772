#pragma once
// The EmbeddedICE end of a probe's firmware for an ARM7TDMI at its place on the chain: scan
// chain 1 instructions and data at debug speed, system-speed accesses, the addressed registers of
// the other chains, the core registers and the saved context, memory through r0 and r1, and the
// debug comms channel. The core-register steps need scan chain 1 selected with INTEST, as the host
// leaves it; the memory and context steps select it themselves, and the register and channel steps
// leave chain 2 selected, as the host's own would. With the ARM9 flag of the configuration the
// same steps take the ARM9TDMI's forms: a 5-bit chain select and the 67-bit scan chain 1 (data
// field first, three control bits with SYSSPEED, the instruction field), the instruction marked
// for system speed scanned before its NOP, and the ARM9 pipeline's PC offsets.
#include <cstdint>
#include <functional>
#include <vector>

class EmbeddedIceHost
{
public:
    // Shifts bits, first bit first, through the core TAP's instruction or data register, the other
    // devices padded; answers the bits the core's TAP shifted out, in the same order.
    using Scan = std::function<std::vector<bool>(const std::vector<bool> &bits, bool instruction)>;
    // One TCK in Run-Test/Idle.
    using Idle = std::function<void()>;
    enum : unsigned { DebugStatus = 1, DCCControl = 4, DCCData = 5 };

    enum : uint32_t { ARM9 = 0x2, ARM9RestartNops = 0x100000 };

    EmbeddedIceHost(Scan scan, Idle idle);
    // The configuration flags the host sent at open or configure.
    void configure(uint32_t configFlags);

    void scanInstruction(uint32_t instruction, bool breakpoint);
    uint32_t readData();
    void executeSystemSpeed(uint32_t instruction, bool thumb);
    // A register of chain by its address, selecting the chain with INTEST first.
    void writeRegister(unsigned chain, uint32_t address, unsigned addressBits, uint32_t value);
    uint32_t readRegister(unsigned chain, uint32_t address, unsigned addressBits);

    void writeCoreRegister(unsigned reg, uint32_t value);
    uint32_t readCoreRegister(unsigned reg);
    // LDM/STM of the registers in mask with base as the base register.
    void writeCoreRegisters(unsigned base, unsigned mask, const std::vector<uint32_t> &values);
    std::vector<uint32_t> readCoreRegisters(unsigned base, unsigned mask, unsigned count);
    // Elements of size 1, 2 or 4 bytes, one system-speed access each; false when one does not
    // complete. r0 and r1 are the core's own to restore.
    bool writeMemory(uint32_t address, unsigned size, const std::vector<uint32_t> &values);
    bool readMemory(uint32_t address, unsigned size, std::vector<uint32_t> &values);
    // Words by STMIA/LDMIA r0! of up to fourteen registers at a time.
    bool writeBlock(uint32_t address, const std::vector<uint32_t> &words);
    bool readBlock(uint32_t address, std::vector<uint32_t> &words);
    // The context a debugger keeps at Debug-state entry, 37 words: r0-r15 (PC the next
    // instruction), CPSR with T for Thumb state, then FIQ r8-r14 and SPSR, and r13, r14 and SPSR
    // of SVC, ABT, IRQ and UND. Restoring it leaves Debug state at the saved PC.
    std::vector<uint32_t> saveContext();
    void restoreContext(std::vector<uint32_t> context);
    // Words to the target; with wait, each only once the target has taken the one before (the
    // words written are counted), else without looking.
    unsigned writeChannel(const std::vector<uint32_t> &words, bool wait);
    // Up to count words the target has written, stopping at the first it has not.
    std::vector<uint32_t> readChannel(unsigned count);

private:
    void setInstruction(uint32_t instruction);
    // A data word for a load in execute, with a NOP behind it on ARM9.
    void writeData(uint32_t value, bool thumb);
    void selectChain(unsigned chain);
    bool systemSpeedAccess(uint32_t instruction);
    uint32_t readStatus(uint32_t mrs);
    void enterMode(uint32_t cpsr, uint32_t msr);

    Scan scan;
    Idle idle;
    bool arm9 = false, restartNops = false;
    // After an ARM9 restore with the extra NOPs, the next restart goes out from BYPASS.
    bool bypassAtRestart = false;
};
