// The load/store executors of ARMInstructionSetSimulator. A base register is written back only
// after its accesses, so an access that fails leaves the base as it was and the instruction can
// run again.
#include "ARMInstructionSetSimulator.h"

#include "ARMArchitecture.h"

#include <algorithm>

// On v4T and v5TE an unaligned word load returns the aligned word rotated so that the addressed
// byte comes lowest. With 0x44332211 at 0x1000, a load from 0x1001 has n = 8 and yields
// 0x11443322. Other architectures take the word as engineReadWord gives it.
uint32_t ARMInstructionSetSimulator::readWordRotated(uint32_t address)
{
    const uint32_t word = engineReadWord(address);
    if (architecture != v4T && architecture != v5TE)
        return word;
    const uint32_t n = (address & 3) * 8;
    // The test for zero is needed: an aligned address would otherwise shift a 32-bit value by 32,
    // which C++ leaves undefined.
    return n ? (word >> n) | (word << (32 - n)) : word;
}

// Wraps transferValues for the plain single and dual forms. singleAccessForm is up only while a
// halfword or word access runs; the exclusive and acquire/release forms go to transferValues
// directly and never raise it.
void ARMInstructionSetSimulator::singleTransfer(bool load, uint32_t size, bool isSigned, uint32_t address,
                                                uint32_t Rt, uint32_t Rt2, bool writeback, uint32_t Rn,
                                                uint32_t newBase, bool rotated)
{
    singleAccessForm = size == 1 || size == 2;
    // A destructor clears the flag because a memory access may throw out of transferValues, and a
    // flag left up would then mark the next instruction's accesses too.
    struct Clear {
        uint8_t &flag;
        ~Clear() { flag = 0; }
    } clear{singleAccessForm};
    transferValues(load, size, isSigned, address, Rt, Rt2, writeback, Rn, newBase, rotated);
}

// Size is 0 for a byte, 1 for a halfword, 2 for a word and 3 for a doubleword in Rt and Rt2.
// Signedness matters only to byte and halfword loads, and rotated only to word loads.
void ARMInstructionSetSimulator::transferValues(bool load, uint32_t size, bool isSigned, uint32_t address,
                                                uint32_t Rt, uint32_t Rt2, bool writeback, uint32_t Rn,
                                                uint32_t newBase, bool rotated)
{
    if (load) {
        uint32_t value, second = 0;
        switch (size) {
        // The narrowing cast and back copies the sign bit upwards: a signed load of 0x80 gives
        // 0xFFFFFF80, an unsigned one 0x00000080.
        case 0: value = engineReadByte(address); if (isSigned) value = uint32_t(int32_t(int8_t(value))); break;
        case 1: value = engineReadHalfWord(address); if (isSigned) value = uint32_t(int32_t(int16_t(value))); break;
        case 2: value = rotated ? readWordRotated(address) : engineReadWord(address); break;
        // Both words are read before a register changes, so a fault on the second leaves Rt, Rt2
        // and the base intact.
        default: value = engineReadWord(address); second = engineReadWord(address + 4); break;
        }
        // The base is written before the loaded value, so when Rt is also Rn the loaded value is
        // what remains.
        if (writeback)
            setReg(Rn, newBase);
        if (size == 3) {
            setReg(Rt, value);
            setReg(Rt2, second);
        } else {
            writeRegisterOrLoadPC(Rt, value, false);
        }
        return;
    }
    // Taken before the writeback, so a store whose Rt is also Rn writes the old base.
    const uint32_t value = storeValue(Rt);
    switch (size) {
    case 0: engineWriteByte(address, value & 0xFF); break;
    case 1: engineWriteHalfWord(address, value & 0xFFFF); break;
    case 2: engineWriteWord(address, value); break;
    default: {
        const uint32_t second = storeValue(Rt2);
        engineWriteWord(address, value);
        engineWriteWord(address + 4, second);
        break;
    }
    }
    if (writeback)
        setReg(Rn, newBase);
}

// Transfers without writeback; the zeros passed for Rn and newBase are therefore never used. Rt2
// counts only for size 3.
void ARMInstructionSetSimulator::orderedTransfer(bool load, uint32_t size, uint32_t address, uint32_t Rt,
                                                 uint32_t Rt2)
{
    transferValues(load, size, false, address, Rt, Rt2, false, 0, 0, false);
}

// Models the exclusive monitor as one flag and one address, shared by the A32 and Thumb forms. Rd
// receives the store's status, 0 for done and 1 for refused, and is ignored on a load.
void ARMInstructionSetSimulator::exclusiveTransfer(bool load, uint32_t size, uint32_t address, uint32_t Rt,
                                                   uint32_t Rt2, uint32_t Rd)
{
    if (load) {
        orderedTransfer(true, size, address, Rt, Rt2);
        // The monitor opens only after the load has gone through, so a load that throws does not
        // open it.
        exclusiveOpen = true;
        exclusiveAddress = address;
        return;
    }
    // Only the start address is compared, so a store to any other address is refused, even one
    // inside the loaded doubleword.
    const bool open = exclusiveOpen && exclusiveAddress == address;
    // An unaligned store faults whether or not the monitor lets it through.
    const bool aligned = !(address & ((1u << std::min<uint32_t>(size, 2)) - 1));
    // A refused aligned store touches no memory. Size 3 is checked for word alignment only: 0x1004
    // passes and 0x1002 does not.
    if (open || !aligned)
        orderedTransfer(false, size, address, Rt, Rt2);
    // A store closes the monitor whether it succeeded or not, so another needs a new exclusive
    // load first. If the access throws, neither the monitor nor Rd has changed and the instruction
    // can be repeated.
    exclusiveOpen = false;
    setReg(Rd, open ? 0 : 1);
}

// Carries out every load and store multiple of both instruction sets, push and pop included.
// Registers go in rising number to rising addresses whatever the direction, so the decrementing
// forms first work out their lowest address. An empty list makes no access and leaves the base
// unchanged.
void ARMInstructionSetSimulator::transferMultiple(bool P, bool U, bool S, bool W, bool L, uint32_t Rn,
                                                  uint32_t list)
{
    const uint32_t count = uint32_t(__builtin_popcount(list & 0xFFFF));
    const uint32_t size = 4 * count;
    const uint32_t base = reg(Rn);
    // For three registers and a base of 0x1000, the first word lies at 0x1000 for increment after,
    // 0x1004 for increment before, 0xFF8 for decrement after and 0xFF4 for decrement before. The
    // new base is 0x100C or 0xFF4, whatever P says.
    uint32_t address = U ? (P ? base + 4 : base) : (P ? base - size : base - size + 4);
    const uint32_t newBase = U ? base + size : base - size;
    const bool listsBase = (list >> Rn) & 1;
    if (!L) {
        for (uint32_t i = 0; i < 16; ++i) {
            if (!((list >> i) & 1))
                continue;
            uint32_t value;
            // A listed base is stored with its value from before the instruction, wherever it
            // stands in the list.
            if (i == Rn)
                value = base;
            else if (i == 15)
                value = storeValue(15);
            else
                value = S ? readRegister(int(i), false) : reg(i);
            engineWriteWord(address, value);
            address += 4;
        }
        if (W)
            setReg(Rn, newBase);
        return;
    }
    // Each register takes its word as the word is read, so the registers before a failing word
    // keep theirs; the base register, which the fault leaves as it was, and the pc take theirs
    // once every word is in.
    const bool loadsPC = (list >> 15) & 1, current = !(S && !loadsPC);
    uint32_t loadedBase = 0, loadedPC = 0;
    for (uint32_t i = 0; i < 16; ++i) {
        if (!((list >> i) & 1))
            continue;
        const uint32_t value = engineReadWord(address);
        address += 4;
        if (i == 15)
            loadedPC = value;
        else if (i == Rn)
            loadedBase = value;
        else
            writeRegister(int(i), value, current);
    }
    // A loaded base wins over the writeback. The pc is left out of the next test because its word
    // was kept in loadedPC.
    if (W && !listsBase)
        setReg(Rn, newBase);
    if (listsBase && Rn != 15)
        writeRegister(int(Rn), loadedBase, current);
    if (!loadsPC)
        return;
    // The status comes back first because its Thumb bit decides how the pc is aligned: 0x8003
    // becomes 0x8002 in Thumb state and 0x8000 in ARM state. The other registers are already
    // written, since the restored status may switch to another mode's bank.
    if (S) {
        restoreStatusFromSPSR();
        writeRegister(15, loadedPC & (isThumbState() ? ~1u : ~3u));
    } else {
        loadPC(loadedPC, true);
    }
}

// ---------------------------------------------------------------------------------------
// A32

void ARMInstructionSetSimulator::armLoadStoreImmediate(bool P, bool U, bool B, bool W, bool L, uint32_t Rn,
                                                       uint32_t Rt, uint32_t imm12)
{
    const uint32_t base = reg(Rn);
    const uint32_t offsetAddress = U ? base + imm12 : base - imm12;
    // Post-indexing (P clear) accesses the plain base and writes back whatever W says. With base
    // 0x1000 and offset 4 it reads 0x1000 and leaves 0x1004.
    singleTransfer(L, B ? 0 : 2, false, P ? offsetAddress : base, Rt, 0, !P || W, Rn, offsetAddress, true);
}

void ARMInstructionSetSimulator::armLoadStoreRegister(bool P, bool U, bool B, bool W, bool L, uint32_t Rn,
                                                      uint32_t Rt, uint32_t imm5, uint32_t type, uint32_t Rm)
{
    // Only the shifter's value is used; its carry is dropped, since a load or store leaves the
    // flags alone.
    const uint32_t offset = shiftImmediate(reg(Rm), type, imm5).value;
    const uint32_t base = reg(Rn);
    const uint32_t offsetAddress = U ? base + offset : base - offset;
    singleTransfer(L, B ? 0 : 2, false, P ? offsetAddress : base, Rt, 0, !P || W, Rn, offsetAddress, true);
}

void ARMInstructionSetSimulator::armLoadStoreExtra(bool P, bool U, bool I, bool W, bool L, uint32_t Rn, uint32_t Rt,
                                                   uint32_t bits11to8, uint32_t op2, uint32_t bits3to0)
{
    // The immediate is split in two nibbles: 1 and 4 make 0x14, an offset of 20 bytes.
    const uint32_t offset = I ? (bits11to8 << 4) | bits3to0 : reg(bits3to0);
    const uint32_t base = reg(Rn);
    const uint32_t offsetAddress = U ? base + offset : base - offset;
    const uint32_t address = P ? offsetAddress : base;
    const bool writeback = !P || W;
    switch (op2) {
    case 1: singleTransfer(L, 1, false, address, Rt, 0, writeback, Rn, offsetAddress, false); return;
    // L does not tell load from store here: with L clear, op2 2 is still a load, the doubleword
    // one, and op2 3 is the doubleword store. Their second register is Rt + 1.
    case 2:
        if (L)
            singleTransfer(true, 0, true, address, Rt, 0, writeback, Rn, offsetAddress, false);
        else
            singleTransfer(true, 3, false, address, Rt, Rt + 1, writeback, Rn, offsetAddress, false);
        return;
    default:
        if (L)
            singleTransfer(true, 1, true, address, Rt, 0, writeback, Rn, offsetAddress, false);
        else
            singleTransfer(false, 3, false, address, Rt, Rt + 1, writeback, Rn, offsetAddress, false);
        return;
    }
}

void ARMInstructionSetSimulator::armLoadStoreMultiple(bool P, bool U, bool S, bool W, bool L, uint32_t Rn,
                                                      uint32_t registerList)
{
    transferMultiple(P, U, S, W, L, Rn, registerList);
}

void ARMInstructionSetSimulator::armSwap(bool B, uint32_t Rn, uint32_t Rt, uint32_t Rt2)
{
    const uint32_t address = reg(Rn);
    const uint32_t old = B ? engineReadByte(address) : readWordRotated(address);
    // Rt2 is read before Rt is written, so a swap with the same register for both exchanges it
    // with memory. Rt changes only after the store has gone through.
    const uint32_t value = reg(Rt2);
    if (B)
        engineWriteByte(address, value & 0xFF);
    else
        engineWriteWord(address, value);
    setReg(Rt, old);
}

namespace {

// Size codes of the exclusive and acquire/release forms: 0 word, 1 doubleword, 2 byte, 3 halfword.
constexpr uint32_t transferSizeOfCode[4] = {2, 3, 0, 1};

} // namespace

void ARMInstructionSetSimulator::armLoadStoreExclusive(uint32_t op, uint32_t Rn, uint32_t bits15to12,
                                                       uint32_t bits3to0, uint32_t bits9to8)
{
    if (bits9to8 == 1) {
        undefinedInstruction();
        return;
    }
    const bool load = op & 1;
    const uint32_t size = transferSizeOfCode[(op >> 1) & 3];
    const uint32_t address = reg(Rn);
    // A store keeps its source in the low bits because bits 15 to 12 name its status register; a
    // load puts its target there.
    const uint32_t Rt = load ? bits15to12 : bits3to0;
    if (bits9to8 == 0)
        orderedTransfer(load, size, address, Rt, Rt + 1);
    else
        exclusiveTransfer(load, size, address, Rt, Rt + 1, bits15to12);
}

// ---------------------------------------------------------------------------------------
// 16-bit Thumb

void ARMInstructionSetSimulator::thumbLoadLiteral(uint32_t Rt, uint32_t imm8)
{
    singleTransfer(true, 2, false, alignedPC() + imm8 * 4, Rt, 0, false, 0, 0, false);
}

void ARMInstructionSetSimulator::thumbLoadStoreRegisterOffset(uint32_t op, uint32_t Rm, uint32_t Rn, uint32_t Rt)
{
    // STR, STRH, STRB, LDRSB, LDR, LDRH, LDRB, LDRSH
    static const uint8_t sizes[8] = {2, 1, 0, 0, 2, 1, 0, 1};
    // Stores are op 0 to 2 and loads start at 3, which is why op >= 3 means load.
    const uint32_t address = reg(Rn) + reg(Rm);
    singleTransfer(op >= 3, sizes[op], op == 3 || op == 7, address, Rt, 0, false, 0, 0, false);
}

void ARMInstructionSetSimulator::thumbLoadStoreImmediate(bool byte, bool load, uint32_t imm5, uint32_t Rn, uint32_t Rt)
{
    const uint32_t address = reg(Rn) + (byte ? imm5 : imm5 * 4);
    singleTransfer(load, byte ? 0 : 2, false, address, Rt, 0, false, 0, 0, false);
}

void ARMInstructionSetSimulator::thumbLoadStoreHalfwordImmediate(bool load, uint32_t imm5, uint32_t Rn, uint32_t Rt)
{
    singleTransfer(load, 1, false, reg(Rn) + imm5 * 2, Rt, 0, false, 0, 0, false);
}

void ARMInstructionSetSimulator::thumbLoadStoreStackRelative(bool load, uint32_t Rt, uint32_t imm8)
{
    singleTransfer(load, 2, false, readRegister(13) + imm8 * 4, Rt, 0, false, 0, 0, false);
}

void ARMInstructionSetSimulator::thumbLoadStoreMultiple(bool load, uint32_t Rn, uint32_t registerList)
{
    // Increment after with writeback; transferMultiple drops the writeback when a load lists Rn.
    transferMultiple(false, true, false, true, load, Rn, registerList);
}

// Push is decrement before and pop increment after, so each undoes the other. R adds lr to a push
// but pc to a pop. Pushing r4 and lr from 0x2000 puts r4 at 0x1FF8, lr at 0x1FFC and leaves sp at
// 0x1FF8.
void ARMInstructionSetSimulator::thumbPushPop(bool pop, bool R, uint32_t registerList)
{
    if (pop)
        transferMultiple(false, true, false, true, true, 13, registerList | (R ? 0x8000u : 0));
    else
        transferMultiple(true, false, false, true, false, 13, registerList | (R ? 0x4000u : 0));
}

// ---------------------------------------------------------------------------------------
// 32-bit Thumb

bool ARMInstructionSetSimulator::singleFormAllocated(bool isSigned, uint32_t size, bool L)
{
    if (size != 3 && (L || !isSigned))
        return true;
    undefinedInstruction();
    return false;
}

void ARMInstructionSetSimulator::thumb2LoadLiteral(bool isSigned, bool U, uint32_t size, bool L, uint32_t Rt,
                                                   uint32_t imm12)
{
    if (!L || size == 3) {
        undefinedInstruction();
        return;
    }
    const uint32_t address = U ? alignedPC() + imm12 : alignedPC() - imm12;
    singleTransfer(true, size, isSigned, address, Rt, 0, false, 0, 0, false);
}

void ARMInstructionSetSimulator::thumb2LoadStoreImmediate12(bool isSigned, uint32_t size, bool L, uint32_t Rn,
                                                            uint32_t Rt, uint32_t imm12)
{
    if (!singleFormAllocated(isSigned, size, L))
        return;
    singleTransfer(L, size, isSigned, reg(Rn) + imm12, Rt, 0, false, 0, 0, false);
}

void ARMInstructionSetSimulator::thumb2LoadStoreNegativeImmediate8(bool isSigned, uint32_t size, bool L,
                                                                   uint32_t Rn, uint32_t Rt, uint32_t imm8)
{
    if (!singleFormAllocated(isSigned, size, L))
        return;
    singleTransfer(L, size, isSigned, reg(Rn) - imm8, Rt, 0, false, 0, 0, false);
}

void ARMInstructionSetSimulator::thumb2LoadStoreUnprivileged(bool isSigned, uint32_t size, bool L, uint32_t Rn,
                                                             uint32_t Rt, uint32_t imm8)
{
    // LDRT and its kin add their offset: [Rn, #imm8].
    if (!singleFormAllocated(isSigned, size, L))
        return;
    singleTransfer(L, size, isSigned, reg(Rn) + imm8, Rt, 0, false, 0, 0, false);
}

void ARMInstructionSetSimulator::thumb2LoadStorePostIndexed(bool isSigned, uint32_t size, bool L, uint32_t Rn,
                                                            uint32_t Rt, bool U, uint32_t imm8)
{
    if (!singleFormAllocated(isSigned, size, L))
        return;
    const uint32_t base = reg(Rn);
    singleTransfer(L, size, isSigned, base, Rt, 0, true, Rn, U ? base + imm8 : base - imm8, false);
}

void ARMInstructionSetSimulator::thumb2LoadStorePreIndexed(bool isSigned, uint32_t size, bool L, uint32_t Rn,
                                                           uint32_t Rt, bool U, uint32_t imm8)
{
    if (!singleFormAllocated(isSigned, size, L))
        return;
    const uint32_t base = reg(Rn);
    const uint32_t address = U ? base + imm8 : base - imm8;
    // The accessed address is also the new base, whereas the post-indexed form accesses the old
    // one.
    singleTransfer(L, size, isSigned, address, Rt, 0, true, Rn, address, false);
}

void ARMInstructionSetSimulator::thumb2LoadStoreRegisterOffset(bool isSigned, uint32_t size, bool L, uint32_t Rn,
                                                               uint32_t Rt, uint32_t imm2, uint32_t Rm)
{
    if (!singleFormAllocated(isSigned, size, L))
        return;
    const uint32_t address = reg(Rn) + (reg(Rm) << imm2);
    singleTransfer(L, size, isSigned, address, Rt, 0, false, 0, 0, false);
}

void ARMInstructionSetSimulator::thumb2LoadStoreDual(bool P, bool U, bool W, bool L, uint32_t Rn, uint32_t Rt,
                                                     uint32_t Rt2, uint32_t imm8)
{
    const uint32_t base = Rn == 15 ? alignedPC() : reg(Rn);
    const uint32_t offsetAddress = U ? base + imm8 * 4 : base - imm8 * 4;
    // Unlike in the A32 forms, W alone decides the writeback here, so a post-indexed transfer must
    // arrive with W set.
    singleTransfer(L, 3, false, P ? offsetAddress : base, Rt, Rt2, W, Rn, offsetAddress, false);
}

void ARMInstructionSetSimulator::thumb2LoadStoreExclusive(bool L, uint32_t Rn, uint32_t Rt, uint32_t Rd, uint32_t imm8)
{
    exclusiveTransfer(L, 2, reg(Rn) + imm8 * 4, Rt, 0, Rd);
}

void ARMInstructionSetSimulator::thumb2LoadStoreExclusiveOther(bool L, uint32_t Rn, uint32_t Rt,
                                                               uint32_t hw2bits11to8, uint32_t op,
                                                               uint32_t hw2bits3to0)
{
    if (L && (op == 0 || op == 1)) {  // TBB, TBH
        const uint32_t base = reg(Rn), index = reg(hw2bits3to0);
        // Table entries count halfwords, and the halfword table also doubles its index. An entry
        // of 6 branches 12 bytes past the pc.
        const uint32_t offset = op == 0 ? engineReadByte(base + index) : engineReadHalfWord(base + 2 * index);
        branchTo(readRegister(15) + 2 * offset);
        return;
    }
    uint32_t size;
    switch (op) {
    case 4: size = 0; break;
    case 5: size = 1; break;
    case 7: case 15: size = 3; break;
    default: undefinedInstruction(); return;
    }
    exclusiveTransfer(L, size, reg(Rn), Rt, hw2bits11to8, hw2bits3to0);
}

void ARMInstructionSetSimulator::thumb2LoadAcquireStoreRelease(bool L, uint32_t op, uint32_t hw2bits3to0,
                                                               uint32_t Rt, uint32_t Rn)
{
    // op 8-10: LDA/STL byte, halfword, word; 12-14 the exclusive forms.
    static const uint32_t sizes[4] = {0, 1, 2, 2};
    const uint32_t size = sizes[op & 3];
    if (op >= 12)
        exclusiveTransfer(L, size, reg(Rn), Rt, 0, hw2bits3to0);
    else
        orderedTransfer(L, size, reg(Rn), Rt, 0);
}

void ARMInstructionSetSimulator::thumb2LoadStoreMultiple(bool hw1bit8, bool hw1bit7, bool W, bool L, uint32_t Rn,
                                                         bool P, bool M, uint32_t registerList)
{
    const uint32_t list = registerList | (M ? 0x4000u : 0) | (P ? 0x8000u : 0);
    // Must be caught before the transfer, which would otherwise load from the pc. Here list bit 15
    // stands for the flags, not the pc: only the top four status bits, N, Z, C and V, are cleared.
    // Register 13 is skipped.
    if (Rn == 15 && L && architecture == v8_1M_Mainline) {  // CLRM
        for (int i = 0; i < 15; ++i)
            if (i != 13 && ((list >> i) & 1))
                writeRegister(i, 0);
        if (P)
            setStatusWord(statusWord() & 0x0FFFFFFFu);
        return;
    }
    // Only two forms exist in Thumb, decrement before and increment after, so P and U are always
    // opposites.
    const bool decrement = hw1bit8 && !hw1bit7;
    transferMultiple(decrement, !decrement, false, W, L, Rn, list);
}
