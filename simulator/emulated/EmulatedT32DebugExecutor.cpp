/*
 * Decodes one T32 instruction at a time by mask and carries it out on the register file, the DTR
 * channel or the memory bus. execute() handles the status register moves itself and passes banked
 * moves, coprocessor transfers and loads and stores to their own methods. Each checks its operands
 * before it writes anything, so a false return leaves the registers as they were. The channel is
 * shared with the owner through a reference, and storeFromChannel() and loadToChannel() move words
 * between it and memory without an instruction.
 */
#include "EmulatedT32DebugExecutor.h"

namespace {

constexpr uint32_t DCPS1 = 0xF78F8001, ExceptionReturn = 0xF3DE8F00;

// User and System mode have no SPSR, so instructions that need the current one are refused there.
bool hasSPSR(uint32_t mode) { return mode != ARMRegisters::User && mode != ARMRegisters::System; }

} // namespace

EmulatedT32DebugExecutor::EmulatedT32DebugExecutor(ARMRegisters &registers, EmulatedBus &memory, Channel &channel)
    : registers(registers), memory(memory), channel(channel)
{
}

bool EmulatedT32DebugExecutor::execute(uint32_t instruction)
{
    const uint32_t mode = uint32_t(registers.processorMode());
    if (instruction == DCPS1) {
        // DCPS1 never lowers the Exception level: Hyp and Monitor mode stay.
        if (mode != ARMRegisters::Hyp && mode != ARMRegisters::Monitor)
            registers.setProcessorMode(ARMRegisters::SVC);
        return true;
    }
    if (instruction == ExceptionReturn) {
        if (!hasSPSR(mode))
            return false;
        // Only the status register, entry 16, is restored from the SPSR of the current mode; dlr
        // is left for the caller to act on.
        registers.setRegisterValue(16, registers.readSpecialRegister(int(mode)));
        return true;
    }
    const int rd = int(instruction >> 8 & 0xF);
    if ((instruction & 0xFFFFF0FFu) == 0xF3FF8000u) {  // MRS Rd, SPSR
        if (!hasSPSR(mode) || rd > 14)
            return false;
        registers.writeRegister(rd, registers.readSpecialRegister(int(mode)));
        return true;
    }
    if ((instruction & 0xFFFFF0FFu) == 0xF3EF8000u) {  // MRS Rd, CPSR
        if (rd > 14)
            return false;
        registers.writeRegister(rd, registers.registerValue(16));
        return true;
    }
    const int rn = int(instruction >> 16 & 0xF);
    if ((instruction & 0xFFF0FFFFu) == 0xF3908F00u) {  // MSR SPSR_fsxc, Rn
        if (!hasSPSR(mode) || rn > 14)
            return false;
        registers.writeSpecialRegister(int(mode), registers.readRegister(rn));
        return true;
    }
    // The masks leave bit 20, the two register fields and bit 4 open. The first pattern is MSR,
    // the second MRS, and they differ in bits 22 and 21.
    if ((instruction & 0xFFE0F0EFu) == 0xF3808020u || (instruction & 0xFFE0F0EFu) == 0xF3E08020u)
        return bankedTransfer(instruction);
    if ((instruction & 0xFF000010u) == 0xEE000010u)
        return coprocessorTransfer(instruction);
    if ((instruction & 0xFF800800u) == 0xF8000800u)
        return loadStore(instruction);
    return false;
}

bool EmulatedT32DebugExecutor::coprocessorTransfer(uint32_t instruction)
{
    const bool toCore = instruction & (1u << 20);
    const uint32_t coprocessor = instruction >> 8 & 0xF, opc1 = instruction >> 21 & 7, crn = instruction >> 16 & 0xF,
                   crm = instruction & 0xF, opc2 = instruction >> 5 & 7;
    const int rt = int(instruction >> 12 & 0xF);
    if (rt > 14)
        return false;
    // Directions are seen from the core: a read takes the debugger's word from rx and empties it,
    // a write fills tx for the debugger.
    if (coprocessor == 14 && opc1 == 0 && crn == 0 && crm == 5 && opc2 == 0) {
        // DBGDTRTXint / DBGDTRRXint.
        if (toCore) {
            registers.writeRegister(rt, channel.rx);
            channel.rxFull = false;
        } else {
            channel.tx = registers.readRegister(rt);
            channel.txFull = true;
        }
        return true;
    }
    if (coprocessor != 15)
        return false;
    // DSPSR and DLR (c4, c5 with opc1 3).
    uint32_t *special = opc1 == 3 && crn == 4 && crm == 5 && opc2 <= 1 ? (opc2 ? &dlr : &dspsr) : nullptr;
    // CRn 1 with the other fields 0 gives key 0x0100. DSPSR and DLR live in their own fields and
    // never enter the map.
    const uint32_t key = opc1 << 12 | crn << 8 | crm << 4 | opc2;
    if (toCore) {
        const auto found = systemRegisters.find(key);
        registers.writeRegister(rt, special ? *special : found == systemRegisters.end() ? 0 : found->second);
    } else if (special) {
        *special = registers.readRegister(rt);
    } else {
        systemRegisters[key] = registers.readRegister(rt);
    }
    return true;
}

// The result indexes the whole register file, whatever the current mode. Without spsr, SYSm 0 to 6
// give 8 to 14 and 8 to 14 give 17 to 23, while 7 and 15 name nothing. SYSm has five bits, so the
// table index below stays within 0 to 15.
int EmulatedT32DebugExecutor::bankedSlot(bool spsr, uint32_t sysm)
{
    if (spsr) {
        switch (sysm) {
        case 0x0E: return 24;
        case 0x10: return 33;
        case 0x12: return 27;
        case 0x14: return 30;
        case 0x16: return 36;
        case 0x1C: return 39;
        case 0x1E: return 41;
        default: return -1;
        }
    }
    if (sysm <= 6)
        return int(8 + sysm);
    if (sysm >= 8 && sysm <= 14)
        return int(17 + sysm - 8);
    // LR, SP pairs of IRQ, Supervisor, Abort, Undefined; then Monitor; then ELR_hyp, SP_hyp.
    static const int pairs[] = {32, 31, 26, 25, 29, 28, 35, 34, -1, -1, -1, -1, 38, 37, 42, 40};
    return sysm >= 16 ? pairs[sysm - 16] : -1;
}

bool EmulatedT32DebugExecutor::bankedTransfer(uint32_t instruction)
{
    // 0xF3F08030 has both bits set, SYSm 0x10 and Rd 0, so it copies entry 33 to R0.
    const bool spsr = instruction & (1u << 20), read = instruction & (1u << 22);
    const uint32_t m = instruction >> 4 & 1;
    // MRS keeps SYSm[3:0] in bits 19:16 and Rd in 11:8; MSR the other way round.
    const uint32_t sysm = m << 4 | (read ? instruction >> 16 & 0xF : instruction >> 8 & 0xF);
    const int r = int(read ? instruction >> 8 & 0xF : instruction >> 16 & 0xF);
    const int slot = bankedSlot(spsr, sysm);
    if (slot < 0 || r > 14)
        return false;
    if (read)
        registers.writeRegister(r, registers.registerValue(slot));
    else
        registers.setRegisterValue(slot, registers.readRegister(r));
    return true;
}

bool EmulatedT32DebugExecutor::loadStore(uint32_t instruction)
{
    // LDR/STR{B,H}.W Rt, [Rn], #±imm8 and its pre-indexed forms.
    const unsigned size = 1u << (instruction >> 21 & 3);
    const bool load = instruction & (1u << 20), pre = instruction & (1u << 10), up = instruction & (1u << 9),
               writeBack = instruction & (1u << 8);
    const int rn = int(instruction >> 16 & 0xF), rt = int(instruction >> 12 & 0xF);
    // A size field of 3 would mean 8 bytes and is refused, as is a form with neither pre-indexing
    // nor write-back.
    if (size > 4 || rn > 14 || rt > 14 || (!pre && !writeBack))
        return false;
    const uint32_t base = registers.readRegister(rn), offset = instruction & 0xFF;
    // Post-indexing accesses the old base and moves it afterwards: 0xF8510B04 with R1 at 0x1000
    // loads R0 from 0x1000 and leaves 0x1004 in R1.
    const uint32_t indexed = up ? base + offset : base - offset, address = pre ? indexed : base;
    if (load) {
        uint32_t value = 0;
        if (!memory.busRead(address, size, value))
            return false;
        // Narrow stores are cut to their size, 0xFF for a byte and 0xFFFF for a halfword. Size 4
        // needs its own case because shifting a 32-bit value by 32 is undefined.
        registers.writeRegister(rt, value);
    } else if (!memory.busWrite(address, size, registers.readRegister(rt) & (size == 4 ? ~0u : (1u << 8 * size) - 1))) {
        return false;
    }
    // Comes after the bus access, so a refused one leaves the base register unmoved.
    if (writeBack)
        registers.writeRegister(rn, indexed);
    return true;
}

bool EmulatedT32DebugExecutor::storeFromChannel()
{
    const uint32_t address = registers.readRegister(0);
    // R0 and the full flag change only once the bus has taken the word, so after a refusal both
    // still describe the pending transfer.
    if (!memory.busWrite(address, 4, channel.rx))
        return false;
    channel.rxFull = false;
    registers.writeRegister(0, address + 4);
    return true;
}

bool EmulatedT32DebugExecutor::loadToChannel()
{
    const uint32_t address = registers.readRegister(0);
    // The bus writes straight into tx, but txFull is raised and R0 moved only on success. With R0
    // at 0x20000000, the next call reads 0x20000004.
    if (!memory.busRead(address, 4, channel.tx))
        return false;
    channel.txFull = true;
    registers.writeRegister(0, address + 4);
    return true;
}
