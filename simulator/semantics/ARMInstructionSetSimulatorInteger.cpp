// The integer executors of ARMInstructionSetSimulator: data processing, shifts, multiplies,
// divides, saturating and packed arithmetic, bit fields, reverses and the Armv8.1-M scalar
// shifts and conditional selects.
#include "ARMInstructionSetSimulator.h"

#include "ARMArchitecture.h"

namespace {

// Rotates modulo 32, so a count of 32 returns the value unchanged.
inline uint32_t rotateRight(uint32_t value, uint32_t n)
{
    n &= 31;
    // A zero count has to be handled apart, because value << 32 is undefined in C++ for a 32-bit
    // operand.
    return n ? (value >> n) | (value << (32 - n)) : value;
}

// The int16_t conversion sign-extends, so 0x8000 comes back as -32768. The halfword multiplies and
// the 16-bit saturations rely on that sign.
inline int32_t low16(uint32_t v) { return int16_t(v & 0xFFFF); }
inline int32_t high16(uint32_t v) { return int16_t(v >> 16); }

inline bool fitsSigned32(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

// Clamps v to the signed range of the given width and reports through clamped whether it had to.
// With bits = 8 the range is -128 to 127, so 200 gives 127 and sets clamped. The caller decides
// what to do with Q. bits must be at least 1, as the shift count is bits - 1.
int64_t saturateSigned(int64_t v, uint32_t bits, bool &clamped)
{
    const int64_t high = (int64_t(1) << (bits - 1)) - 1, low = -(int64_t(1) << (bits - 1));
    clamped = v > high || v < low;
    return v > high ? high : v < low ? low : v;
}

// Clamps to 0 through 2^bits - 1. The input stays signed, so a negative value becomes 0 and counts
// as clamped. With bits = 0 the upper limit is 0, and a positive input then clamps to 0.
int64_t saturateUnsigned(int64_t v, uint32_t bits, bool &clamped)
{
    const int64_t high = (int64_t(1) << bits) - 1;
    clamped = v > high || v < 0;
    return v > high ? high : v < 0 ? 0 : v;
}

// From Armv7 an A32 data-processing result written to the pc interworks as BX does.
bool interworksOnALUWrite(int architecture)
{
    return architecture == v7R || architecture == v7A || architecture == v8A || architecture == v8R;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Data processing

void ARMInstructionSetSimulator::dataProcessing(uint32_t opcode, bool S, uint32_t Rn, uint32_t Rd,
                                                Shifted operand)
{
    // Shared core for the A32 opcodes and for the Thumb-2 forms that map onto them. The callers
    // have already worked out the shifter operand and its carry. This part computes the result,
    // writes Rd unless the opcode is a compare, then sets flags by the kind of operation.
    const uint32_t b = operand.value;
    // MOV (13) and MVN (15) have no first operand, so Rn is not read for them.
    const uint32_t a = (opcode == 13 || opcode == 15) ? 0 : reg(Rn);
    uint32_t result = 0;
    enum { Logical, Add, Subtract } kind = Logical;
    uint32_t x = a, y = b;  // operands of the flag rule, in the order of the operation
    switch (opcode) {
    case 0: case 8: result = a & b; break;
    case 1: case 9: result = a ^ b; break;
    case 2: case 10: result = a - b; kind = Subtract; break;
    // The reversed subtractions swap x and y so the flags describe b - a. With a = 1 and b = 5 the
    // result is 4, and the flag rule sees 5 - 1.
    case 3: result = b - a; kind = Subtract; x = b; y = a; break;
    case 4: case 11: result = a + b; kind = Add; break;
    case 5: result = a + b + uint32_t(carryFlag()); kind = Add; break;
    // A clear carry means a borrow is pending, so it takes off one more: 5 - 3 gives 2 with C set
    // and 1 with C clear.
    case 6: result = a - b - uint32_t(!carryFlag()); kind = Subtract; break;
    case 7: result = b - a - uint32_t(!carryFlag()); kind = Subtract; x = b; y = a; break;
    case 12: result = a | b; break;
    case 13: result = b; break;
    case 14: result = a & ~b; break;
    default: result = ~b; break;
    }
    // TST, TEQ, CMP and CMN write no register and fall through to the flag update whatever S
    // holds.
    const bool compare = opcode >= 8 && opcode <= 11;
    if (!compare) {
        if (Rd == 15) {
            // Only the form without S, in A32 state on the listed architectures, may switch
            // instruction set here. With S set, the state comes from the saved status instead.
            if (!S && !isThumbState() && interworksOnALUWrite(architecture)) {
                branchExchange(result);
                return;
            }
            writeRegister(15, result);
            // Writing the pc with S is an exception return: the status word comes from the SPSR,
            // so the flags of the result are not computed. alignPC runs last, once the restored
            // status is in place.
            if (S) {
                restoreStatusFromSPSR();
                alignPC();
            }
            return;
        }
        setReg(Rd, result);
        if (!S)
            return;
    }
    // Additions and subtractions derive carry and overflow from their operands. Logical operations
    // have no carry of their own and take the one the shifter produced.
    if (kind == Add)
        setFlagsForAdd(x, y, result);
    else if (kind == Subtract)
        setFlagsForSubtract(x, y, result);
    else
        setFlagsNZC(result, operand.carry);
}

// Expands the A32 immediate, an 8-bit value rotated right by twice the 4-bit rotate field. With
// rotate = 4 and imm8 = 0xFF the rotation is 8, which gives 0xFF000000.
__attribute__((flatten)) void ARMInstructionSetSimulator::armDataProcessingImmediate(uint32_t opcode, bool S, uint32_t Rn, uint32_t Rd,
                                                            uint32_t rotate, uint32_t imm8)
{
    const uint32_t value = rotateRight(imm8, rotate * 2);
    // An unrotated immediate leaves C as it was, so the current flag is passed through. Otherwise
    // the carry out is bit 31 of the rotated value, which is 1 for 0xFF000000.
    const bool carry = rotate ? bool(value >> 31) : carryFlag();
    dataProcessing(opcode, S, Rn, Rd, {value, carry});
}

__attribute__((flatten)) void ARMInstructionSetSimulator::armDataProcessingShiftImmediate(uint32_t opcode, bool S, uint32_t Rn,
                                                                 uint32_t Rd, uint32_t imm5, uint32_t type,
                                                                 uint32_t Rm)
{
    dataProcessing(opcode, S, Rn, Rd, shiftImmediate(reg(Rm), type, imm5));
}

// The shift amount is the bottom byte of Rs, so 0x104 shifts by 4 and amounts up to 255 reach
// shiftRegister. The shift by register is kept apart from the immediate form because the two treat
// an amount of zero differently.
void ARMInstructionSetSimulator::armDataProcessingShiftRegister(uint32_t opcode, bool S, uint32_t Rn,
                                                                uint32_t Rd, uint32_t Rs, uint32_t type,
                                                                uint32_t Rm)
{
    const uint32_t amount = reg(Rs) & 0xFF;
    dataProcessing(opcode, S, Rn, Rd, shiftRegister(reg(Rm), type, amount));
}

void ARMInstructionSetSimulator::thumb2DataProcessing(uint32_t op, bool S, uint32_t Rn, uint32_t Rd,
                                                      Shifted operand)
{
    // Indexed by the Thumb-2 op field, this gives the matching A32 opcode, or -1 where there is
    // none. For example op 13 (SUB) maps to 2 and op 8 (ADD) to 4. Entry 3 is -1 too, but it is
    // ORN, which A32 lacks and which is handled further down.
    static const int a32Opcode[16] = {0, 14, 12, -1, 1, -1, -1, -1, 4, -1, 5, 6, -1, 2, 3, -1};
    const int opcode = a32Opcode[op & 15];
    if (opcode < 0 && op != 3) {
        undefinedInstruction();
        return;
    }
    // With Rd = 15 and S set, AND, EOR, ADD and SUB become TST, TEQ, CMN and CMP. This has to be
    // caught before the general path, which would treat Rd = 15 with S as an exception return. The
    // 0 passed as Rd is never written, since these opcodes are compares.
    if (Rd == 15 && S && (op == 0 || op == 4 || op == 8 || op == 13)) {
        dataProcessing(uint32_t(op == 0 ? 8 : op == 4 ? 9 : op == 8 ? 11 : 10), true, Rn, 0, operand);
        return;
    }
    // ORR and ORN with Rn = 15 are the encodings of MOV and MVN, so the pc is not used as an
    // operand.
    if ((op == 2 || op == 3) && Rn == 15) {
        dataProcessing(op == 2 ? 13 : 15, S, 0, Rd, operand);
        return;
    }
    if (op == 3) {  // ORN
        const uint32_t result = reg(Rn) | ~operand.value;
        setReg(Rd, result);
        if (S)
            setFlagsNZC(result, operand.carry);
        return;
    }
    dataProcessing(uint32_t(opcode), S, Rn, Rd, operand);
}

__attribute__((flatten)) void ARMInstructionSetSimulator::thumb2DataProcessingModifiedImmediate(uint32_t op, bool S, uint32_t Rn,
                                                                       uint32_t Rd, uint32_t imm12)
{
    // thumbExpandImmediate says through produced whether the expansion yields a carry of its own.
    // If it does not, the current C flag is handed on, so a logical operation with S leaves C
    // unchanged.
    bool produced = false, carry = false;
    const uint32_t value = thumbExpandImmediate(imm12, &produced, &carry);
    thumb2DataProcessing(op, S, Rn, Rd, {value, produced ? carry : carryFlag()});
}

// The shifted-register and immediate forms take in the shift and the operation they share,
// one call per instruction instead of three.
__attribute__((flatten)) void ARMInstructionSetSimulator::thumb2DataProcessingShiftedRegister(uint32_t op, bool S, uint32_t Rn,
                                                                     uint32_t Rd, uint32_t imm3imm2,
                                                                     uint32_t type, uint32_t Rm,
                                                                     bool hw2bit15)
{
    if (hw2bit15) {
        undefinedInstruction();
        return;
    }
    thumb2DataProcessing(op, S, Rn, Rd, shiftImmediate(reg(Rm), type, imm3imm2));
}

void ARMInstructionSetSimulator::thumb2ShiftRegister(uint32_t type, bool S, uint32_t Rn, uint32_t Rd,
                                                     uint32_t hw2bits6to4, uint32_t Rm)
{
    // These three bits must be zero in the shift-by-register encoding. The check comes before any
    // register is written.
    if (hw2bits6to4 != 0) {
        undefinedInstruction();
        return;
    }
    const Shifted r = shiftRegister(reg(Rn), type, reg(Rm) & 0xFF);
    setReg(Rd, r.value);
    if (S)
        setFlagsNZC(r.value, r.carry);
}

void ARMInstructionSetSimulator::thumb2AddSubtractWide(bool subtract, uint32_t hw1bits5to4, uint32_t Rn,
                                                       uint32_t Rd, uint32_t imm12)
{
    // Bits 5-4 of the first halfword must read 2 for the subtraction and 0 for the addition. Other
    // values belong to no form handled here.
    if (hw1bits5to4 != (subtract ? 2u : 0u)) {
        undefinedInstruction();
        return;
    }
    // With Rn = 15 this forms a pc-relative address, and the base is the aligned pc rather than
    // the raw one. The wide forms take imm12 as a plain number and leave the flags alone.
    const uint32_t base = Rn == 15 ? alignedPC() : reg(Rn);
    setReg(Rd, subtract ? base - imm12 : base + imm12);
}

void ARMInstructionSetSimulator::thumb2MoveWide(bool top, uint32_t hw1bits5to4, uint32_t Rd, uint32_t imm16)
{
    if (hw1bits5to4 != 0) {
        undefinedInstruction();
        return;
    }
    armMoveWide(top, Rd, imm16);
}

void ARMInstructionSetSimulator::armMoveWide(bool top, uint32_t Rd, uint32_t imm16)
{
    // The top form replaces only bits 31-16, while the other form clears them. A 32-bit constant
    // is therefore built low half first: 0x1234, then top 0xABCD, gives 0xABCD1234. In the other
    // order the top half would be lost.
    if (top)
        setReg(Rd, (imm16 << 16) | (reg(Rd) & 0xFFFF));
    else
        setReg(Rd, imm16);
}

// ---------------------------------------------------------------------------------------
// 16-bit Thumb data processing

void ARMInstructionSetSimulator::thumbShiftImmediate(uint32_t op, uint32_t imm5, uint32_t Rm, uint32_t Rd)
{
    // The op field uses the same numbering as the shift type, so it goes straight to
    // shiftImmediate.
    const Shifted r = shiftImmediate(reg(Rm), op, imm5);
    setReg(Rd, r.value);
    // Inside an IT block the 16-bit Thumb data-processing forms leave the flags alone, so the
    // update here and in the methods below depends on thumb16SetsFlags.
    if (thumb16SetsFlags())
        setFlagsNZC(r.value, r.carry);
}

void ARMInstructionSetSimulator::thumbAddSubtractRegister(bool add, uint32_t Rm, uint32_t Rn, uint32_t Rd)
{
    // Both operands are copied before Rd is written, because Rd may be the same register as Rn or
    // Rm and the flag rule still needs the old values.
    const uint32_t a = reg(Rn), b = reg(Rm);
    const uint32_t result = add ? a + b : a - b;
    setReg(Rd, result);
    if (thumb16SetsFlags())
        add ? setFlagsForAdd(a, b, result) : setFlagsForSubtract(a, b, result);
}

void ARMInstructionSetSimulator::thumbAddSubtractImmediate3(bool add, uint32_t imm3, uint32_t Rn, uint32_t Rd)
{
    const uint32_t a = reg(Rn);
    const uint32_t result = add ? a + imm3 : a - imm3;
    setReg(Rd, result);
    if (thumb16SetsFlags())
        add ? setFlagsForAdd(a, imm3, result) : setFlagsForSubtract(a, imm3, result);
}

void ARMInstructionSetSimulator::thumbImmediate8(uint32_t op, uint32_t Rdn, uint32_t imm8)
{
    // op 0 is MOV, 1 CMP, 2 ADD and 3 SUB. MOV has no shifter carry to report, so it updates only
    // N and Z.
    if (op == 0) {
        setReg(Rdn, imm8);
        if (thumb16SetsFlags())
            setFlagsNZOnly(imm8);
        return;
    }
    const uint32_t a = reg(Rdn);
    const uint32_t result = op == 2 ? a + imm8 : a - imm8;
    // CMP sets flags even where the other 16-bit forms do not, and it leaves Rdn unwritten. That
    // is why it returns before the conditional update.
    if (op == 1) {
        setFlagsForSubtract(a, imm8, result);
        return;
    }
    setReg(Rdn, result);
    if (thumb16SetsFlags())
        op == 2 ? setFlagsForAdd(a, imm8, result) : setFlagsForSubtract(a, imm8, result);
}

void ARMInstructionSetSimulator::thumbDataProcessingRegister(uint32_t op, uint32_t Rm, uint32_t Rdn)
{
    const uint32_t a = reg(Rdn), b = reg(Rm);
    const bool flags = thumb16SetsFlags();
    uint32_t result;
    switch (op) {
    // The register shifts take the value from Rdn and the amount from the bottom byte of Rm. The
    // table is indexed by op, and its zeros fill slots that this case never selects.
    case 2: case 3: case 4: case 7: {
        static const uint32_t types[8] = {0, 0, LSL, LSR, ASR, 0, 0, ROR};
        const Shifted r = shiftRegister(a, types[op], b & 0xFF);
        setReg(Rdn, r.value);
        if (flags)
            setFlagsNZC(r.value, r.carry);
        return;
    }
    // ADC, SBC, RSB, CMP and CMN share one path because they all need carry and overflow from
    // their operands. x and y hold what the flag rule sees. For op 9, the negation 0 - b, x
    // becomes 0 so that the flags match the operation and not the old Rdn.
    case 5: case 6: case 9: case 10: case 11: {
        const uint32_t carry = uint32_t(carryFlag());
        uint32_t x = a, y = b;
        if (op == 5)
            result = a + b + carry;
        else if (op == 6)
            result = a - b - (1 - carry);
        else if (op == 9)
            result = 0 - b, x = 0;
        else if (op == 10)
            result = a - b;
        else
            result = a + b;
        // CMP (10) and CMN (11) discard the result and update the flags unconditionally.
        if (op != 10 && op != 11)
            setReg(Rdn, result);
        if (flags || op == 10 || op == 11)
            (op == 5 || op == 11) ? setFlagsForAdd(x, y, result) : setFlagsForSubtract(x, y, result);
        return;
    }
    // The multiply sets only N and Z, so C and V keep their earlier values.
    case 13:
        result = a * b;
        setReg(Rdn, result);
        if (flags)
            setFlagsNZOnly(result);
        return;
    default:
        break;
    }
    // The operations left are bitwise and take an unshifted register. There is no shifter carry,
    // so N and Z alone change. TST (8) writes no register but sets its flags every time.
    switch (op) {
    case 0: case 8: result = a & b; break;
    case 1: result = a ^ b; break;
    case 12: result = a | b; break;
    case 14: result = a & ~b; break;
    default: result = ~b; break;
    }
    if (op != 8)
        setReg(Rdn, result);
    if (flags || op == 8)
        setFlagsNZOnly(result);
}

void ARMInstructionSetSimulator::thumbHighRegisterOperation(uint32_t op, uint32_t Rm, uint32_t Rdn)
{
    // op 0 adds, 1 compares and the remaining value moves. Only the compare touches the flags.
    const uint32_t b = reg(Rm);
    if (op == 1) {
        const uint32_t a = reg(Rdn);
        setFlagsForSubtract(a, b, a - b);
        return;
    }
    const uint32_t result = op == 0 ? reg(Rdn) + b : b;
    // Bit 0 is cleared when the pc is the destination, so the branch target is halfword aligned
    // and the bit does not select an instruction set as it would for BX.
    setReg(Rdn, Rdn == 15 ? result & ~1u : result);
}

void ARMInstructionSetSimulator::thumbAddressGenerate(bool pcRelative, uint32_t Rd, uint32_t imm8)
{
    // The offset counts words, so imm8 = 255 reaches 1020 bytes. The pc-relative form starts from
    // the aligned pc, which keeps the address a multiple of 4.
    setReg(Rd, (pcRelative ? alignedPC() : readRegister(13)) + imm8 * 4);
}

void ARMInstructionSetSimulator::thumbAdjustStackPointer(bool add, uint32_t imm7)
{
    const uint32_t sp = readRegister(13);
    writeRegister(13, add ? sp + imm7 * 4 : sp - imm7 * 4);
}

void ARMInstructionSetSimulator::thumbExtend(uint32_t op, uint32_t Rm, uint32_t Rd)
{
    static const uint32_t forms[4] = {0, 4, 1, 5};  // SXTH, SXTB, UXTH, UXTB as extendAndAdd ops
    // Rn = 15 means nothing is added, and it also keeps these plain extends clear of the DSP check
    // in extendAndAdd.
    extendAndAdd(forms[op], 15, Rd, 0, Rm);
}

// ---------------------------------------------------------------------------------------
// Extends, packs, reverses, bit fields, counts

void ARMInstructionSetSimulator::extendAndAdd(uint32_t op, uint32_t Rn, uint32_t Rd, uint32_t rotation, uint32_t Rm)
{
    // The dual-halfword forms and the ones that add belong to the DSP instructions.
    if ((op == 2 || op == 3 || Rn != 15) && !dspInstructionAllowed())
        return;
    // The rotation comes first and picks the byte or halfword to extend. With rotation 1 and Rm =
    // 0x00008000 the value becomes 0x80, which op 4 extends to 0xFFFFFF80.
    const uint32_t v = rotateRight(reg(Rm), rotation * 8);
    const uint32_t n = Rn == 15 ? 0 : reg(Rn);
    uint32_t result;
    switch (op) {
    case 0: result = n + uint32_t(int32_t(int16_t(v))); break;
    case 1: result = n + (v & 0xFFFF); break;
    // The dual form extends bytes 0 and 2 and adds each to its own half of Rn. The low sum is
    // masked to 16 bits so that its carry cannot spill into the high half.
    case 2: case 3: {
        const uint32_t lo = op == 2 ? uint32_t(int32_t(int8_t(v))) : (v & 0xFF);
        const uint32_t hi = op == 2 ? uint32_t(int32_t(int8_t(v >> 16))) : ((v >> 16) & 0xFF);
        result = ((n + lo) & 0xFFFF) | (((n >> 16) + hi) << 16);
        break;
    }
    case 4: result = n + uint32_t(int32_t(int8_t(v))); break;
    default: result = n + (v & 0xFF); break;
    }
    setReg(Rd, result);
}

void ARMInstructionSetSimulator::packHalfword(uint32_t Rn, uint32_t Rd, uint32_t imm5, bool tb, uint32_t Rm)
{
    if (!dspInstructionAllowed())
        return;
    // One half comes from Rn and the other from the shifted Rm. The tb form keeps Rn's top half
    // and shifts right. There imm5 = 0 encodes a shift of 32, and an arithmetic shift by 31 yields
    // the same all-sign bits without the undefined 32-bit C++ shift.
    const uint32_t n = reg(Rn), m = reg(Rm);
    if (!tb)
        setReg(Rd, (n & 0xFFFF) | ((m << imm5) & 0xFFFF0000u));
    else
        setReg(Rd, (n & 0xFFFF0000u) | (uint32_t(int32_t(m) >> (imm5 ? imm5 : 31)) & 0xFFFF));
}

void ARMInstructionSetSimulator::reverseBytes(uint32_t op, uint32_t Rm, uint32_t Rd)
{
    const uint32_t v = reg(Rm);
    uint32_t result;
    // op 0 reverses all four bytes, 1 swaps the bytes within each halfword, and 3 swaps the low
    // halfword and sign-extends it. For 0x11223380 these give 0x80332211, 0x22118033 and
    // 0xFFFF8033.
    if (op == 0)
        result = __builtin_bswap32(v);
    else if (op == 1)
        result = ((v & 0x00FF00FFu) << 8) | ((v >> 8) & 0x00FF00FFu);
    else if (op == 3)
        result = uint32_t(int32_t(int16_t(((v & 0xFF) << 8) | ((v >> 8) & 0xFF))));
    else {
        undefinedInstruction();
        return;
    }
    setReg(Rd, result);
}

void ARMInstructionSetSimulator::armReverseBytes(bool bit22, uint32_t Rd, bool bit7, uint32_t Rm)
{
    if (bit22 && !bit7) {
        undefinedInstruction();
        return;
    }
    reverseBytes(bit22 ? 3 : bit7 ? 1 : 0, Rm, Rd);
}

void ARMInstructionSetSimulator::reverseBits(uint32_t Rd, uint32_t Rm)
{
    // Each pass takes the lowest bit of v and pushes it in at the bottom of result, so bit 0 ends
    // up as bit 31 after 32 passes.
    uint32_t v = reg(Rm), result = 0;
    for (int i = 0; i < 32; ++i, v >>= 1)
        result = (result << 1) | (v & 1);
    setReg(Rd, result);
}

void ARMInstructionSetSimulator::countLeadingZeros(uint32_t Rd, uint32_t Rm)
{
    const uint32_t v = reg(Rm);
    // __builtin_clz is undefined for zero, while the instruction gives 32 for it.
    setReg(Rd, v ? uint32_t(__builtin_clz(v)) : 32);
}

void ARMInstructionSetSimulator::armBitFieldClearInsert(uint32_t msb, uint32_t Rd, uint32_t lsb, uint32_t Rn)
{
    // An msb below lsb describes no field, and width would wrap, so the instruction has no effect.
    if (msb < lsb)
        return;
    const uint32_t width = msb - lsb + 1;
    // A full 32-bit field needs its own mask, since 1u << 32 is undefined. With msb = 15 and lsb =
    // 8 the width is 8 and the mask is 0xFF00.
    const uint32_t mask = (width == 32 ? 0xFFFFFFFFu : ((1u << width) - 1)) << lsb;
    // Rn = 15 encodes the clear form, which inserts zeros. Otherwise the low bits of Rn move up to
    // lsb and the mask trims what lies beyond the field.
    const uint32_t source = Rn == 15 ? 0 : reg(Rn) << lsb;
    setReg(Rd, (reg(Rd) & ~mask) | (source & mask));
}

void ARMInstructionSetSimulator::armBitFieldExtract(bool isUnsigned, uint32_t widthMinusOne, uint32_t Rd,
                                                    uint32_t lsb, uint32_t Rn)
{
    const uint32_t width = widthMinusOne + 1;
    // A field that runs past bit 31 is ignored and Rd keeps its value. After this check a width of
    // 32 implies lsb = 0.
    if (lsb + width > 32)
        return;
    const uint32_t v = reg(Rn) >> lsb;
    // The whole-register case is taken first because 1u << 32 is undefined. The signed case moves
    // the field to the top and shifts it back arithmetically: a 4-bit field of 0xC becomes
    // 0xC0000000, then 0xFFFFFFFC.
    if (width == 32)
        setReg(Rd, v);
    else if (isUnsigned)
        setReg(Rd, v & ((1u << width) - 1));
    else
        setReg(Rd, uint32_t(int32_t(v << (32 - width)) >> (32 - width)));
}

void ARMInstructionSetSimulator::thumb2SaturateBitField(uint32_t op, uint32_t Rn, uint32_t Rd, uint32_t imm3imm2,
                                                        uint32_t hw2bits4to0)
{
    switch (op) {
    case 0: case 1: case 4: case 5: {
        const bool isUnsigned = op >= 4;
        // A right shift of zero does not mean a shift of 32 here, as it does in A32. It selects
        // the 16-bit dual saturation, so it has to be tested before the call to armSaturate.
        if ((op & 1) && imm3imm2 == 0) {
            armSaturate16(isUnsigned, hw2bits4to0 & 0xF, Rd, Rn);
            return;
        }
        armSaturate(isUnsigned, hw2bits4to0, Rd, imm3imm2, op & 1, Rn);
        return;
    }
    // The same field holds the width minus one for the extracts but the msb for the insert, which
    // is why it goes into different parameters.
    case 2: armBitFieldExtract(false, hw2bits4to0, Rd, imm3imm2, Rn); return;
    case 3: armBitFieldClearInsert(hw2bits4to0, Rd, imm3imm2, Rn); return;
    default: armBitFieldExtract(true, hw2bits4to0, Rd, imm3imm2, Rn); return;
    }
}

// ---------------------------------------------------------------------------------------
// Saturation

void ARMInstructionSetSimulator::saturate(uint32_t Rd, int64_t value, bool isUnsigned, uint32_t bitCount)
{
    // The flag Q is sticky: it is set when the value was clamped and never cleared here, so an
    // earlier saturation stays visible.
    bool clamped;
    const int64_t result = isUnsigned ? saturateUnsigned(value, bitCount, clamped)
                                      : saturateSigned(value, bitCount, clamped);
    setReg(Rd, uint32_t(result));
    if (clamped)
        setFlagQ(true);
}

void ARMInstructionSetSimulator::armSaturate(bool isUnsigned, uint32_t saturateTo, uint32_t Rd, uint32_t imm5,
                                             bool sh, uint32_t Rn)
{
    const uint32_t v = reg(Rn);
    // A right shift with imm5 = 0 stands for 32, and shifting by 31 gives the same result of all
    // sign bits. The left shift is done on 32 bits before widening, so bits pushed out at the top
    // are lost and not counted as overflow.
    const int64_t operand = sh ? int64_t(int32_t(v) >> (imm5 ? imm5 : 31)) : int64_t(int32_t(v << imm5));
    // The signed encoding stores the width minus one and the unsigned one the width itself. A
    // field of 7 means -128 to 127 signed, or 0 to 127 unsigned.
    saturate(Rd, operand, isUnsigned, isUnsigned ? saturateTo : saturateTo + 1);
}

void ARMInstructionSetSimulator::armSaturate16(bool isUnsigned, uint32_t saturateTo, uint32_t Rd, uint32_t Rn)
{
    if (!dspInstructionAllowed())
        return;
    const uint32_t v = reg(Rn);
    const uint32_t bits = isUnsigned ? saturateTo : saturateTo + 1;
    bool c1, c2;
    // Both halves are read as signed, even for the unsigned form, so a negative half clamps to 0.
    // The mask keeps a negative low result from overwriting the high half, and Q is set if either
    // half clamped.
    auto lane = [&](int32_t x, bool &c) {
        return uint32_t(isUnsigned ? saturateUnsigned(x, bits, c) : saturateSigned(x, bits, c)) & 0xFFFF;
    };
    const uint32_t result = lane(low16(v), c1) | (lane(high16(v), c2) << 16);
    setReg(Rd, result);
    if (c1 || c2)
        setFlagQ(true);
}

void ARMInstructionSetSimulator::saturatingAddSubtract(uint32_t op, uint32_t Rn, uint32_t Rd, uint32_t Rm)
{
    if (!dspInstructionAllowed())
        return;
    const int64_t m = int32_t(reg(Rm));
    int64_t n = int32_t(reg(Rn));
    bool doubled = false;
    // The odd ops double Rn first, and that step saturates by itself. With Rn = 0x40000000 the
    // double clamps to 0x7FFFFFFF. Adding Rm = -1 then gives 0x7FFFFFFE, which fits, yet Q must
    // still be set. Hence the separate doubled flag.
    if (op == 1 || op == 3)
        n = saturateSigned(2 * n, 32, doubled);
    bool clamped;
    // Ops 2 and 3 subtract, and Rm is the left operand: the result is Rm - Rn, not Rn - Rm.
    const int64_t result = saturateSigned(op >= 2 ? m - n : m + n, 32, clamped);
    setReg(Rd, uint32_t(result));
    if (clamped || doubled)
        setFlagQ(true);
}

// ---------------------------------------------------------------------------------------
// Packed arithmetic

uint32_t ARMInstructionSetSimulator::parallelLanes(uint32_t prefix, uint32_t op, uint32_t a, uint32_t b)
{
    // op: 0 ADD8, 1 ADD16, 2 ASX, 3 SUB8, 4 SUB16, 5 SAX; prefix: 0 S, 1 Q, 2 SH, 3 U, 4 UQ, 5 UH
    const bool bytes = op == 0 || op == 3;
    const int lanes = bytes ? 4 : 2, width = bytes ? 8 : 16;
    const bool isSigned = prefix <= 2;
    const uint32_t laneMask = bytes ? 0xFF : 0xFFFF;
    uint32_t result = 0, ge = 0;
    for (int i = 0; i < lanes; ++i) {
        // Fetches one lane and widens it to 64 bits, signed or unsigned by prefix. The sum or
        // difference is then exact, and each prefix can derive its result from it.
        auto field = [&](uint32_t v, int lane) -> int64_t {
            const uint32_t raw = (v >> (lane * width)) & laneMask;
            if (!isSigned)
                return raw;
            return bytes ? int8_t(raw) : int16_t(raw);
        };
        int64_t x = field(a, i), y;
        bool add;
        // The exchange forms pair each half of a with the opposite half of b. ASX adds in the
        // upper lane and subtracts in the lower one, and SAX does the reverse.
        if (op == 2 || op == 5) {
            y = field(b, 1 - i);
            add = (op == 2) == (i == 1);
        } else {
            y = field(b, i);
            add = op <= 1;
        }
        const int64_t exact = add ? x + y : x - y;
        int64_t lane = exact;
        bool clamped;
        switch (prefix) {
        // A byte lane owns one GE bit and a halfword lane two, so selectBytes can work per byte in
        // both cases. For signed lanes the bit means that the exact result is not negative.
        case 0: if (exact >= 0) ge |= (bytes ? 1u : 3u) << (bytes ? i : 2 * i); break;
        case 1: lane = saturateSigned(exact, width, clamped); break;
        // Halving works on the exact value, so the carry is kept: unsigned bytes 0xF0 + 0x20 give
        // 0x110, halved to 0x88.
        case 2: case 5: lane = exact >> 1; break;
        case 3:
            // For unsigned lanes GE means a carry out of an addition or no borrow in a
            // subtraction. Bytes 0xF0 + 0x20 = 0x110 set the bit and leave 0x10 in the lane.
            if (add ? exact >= (int64_t(1) << width) : exact >= 0)
                ge |= (bytes ? 1u : 3u) << (bytes ? i : 2 * i);
            break;
        default: lane = saturateUnsigned(exact, width, clamped); break;
        }
        result |= (uint32_t(lane) & laneMask) << (i * width);
    }
    // Only the plain signed and unsigned prefixes write GE. The saturating and halving ones leave
    // the earlier bits in place.
    if (prefix == 0 || prefix == 3)
        setFlagsGE(ge);
    return result;
}

void ARMInstructionSetSimulator::parallelAddSubtract(uint32_t prefix, uint32_t op, uint32_t Rd, uint32_t Rm,
                                                     uint32_t Rn)
{
    if (!dspInstructionAllowed())
        return;
    if (prefix > 5 || op > 5) {
        setReg(Rd, 0);
        return;
    }
    setReg(Rd, parallelLanes(prefix, op, reg(Rn), reg(Rm)));
}

void ARMInstructionSetSimulator::selectBytes(uint32_t Rn, uint32_t Rd, uint32_t Rm)
{
    if (!dspInstructionAllowed())
        return;
    // Each GE bit picks one byte, from Rn if set and from Rm if clear. The bits come from an
    // earlier S or U parallel operation: ge = 0b0011 takes the low half of Rn and the top half of
    // Rm.
    const uint32_t n = reg(Rn), m = reg(Rm), ge = flagsGE();
    uint32_t result = 0;
    for (int i = 0; i < 4; ++i)
        result |= (((ge >> i) & 1) ? n : m) & (0xFFu << (8 * i));
    setReg(Rd, result);
}

void ARMInstructionSetSimulator::unsignedSumAbsoluteDifferences(uint32_t Rd, uint32_t Rm, uint32_t Rn)
{
    if (!dspInstructionAllowed())
        return;
    // Ra = 15 makes the accumulating form start from zero.
    unsignedSumAbsoluteDifferencesAccumulate(Rd, 15, Rm, Rn);
}

void ARMInstructionSetSimulator::unsignedSumAbsoluteDifferencesAccumulate(uint32_t Rd, uint32_t Ra, uint32_t Rm,
                                                                          uint32_t Rn)
{
    if (!dspInstructionAllowed())
        return;
    const uint32_t n = reg(Rn), m = reg(Rm);
    uint32_t sum = Ra == 15 ? 0 : reg(Ra);
    for (int i = 0; i < 32; i += 8) {
        // The bytes are widened to int before subtracting, so the difference can go negative and
        // be made absolute. Four lanes add at most 4 * 255 = 1020 to the accumulator.
        const int d = int((n >> i) & 0xFF) - int((m >> i) & 0xFF);
        sum += uint32_t(d < 0 ? -d : d);
    }
    setReg(Rd, sum);
}

// ---------------------------------------------------------------------------------------
// Multiplies and divides

void ARMInstructionSetSimulator::multiply(bool S, uint32_t Rd, uint32_t Rm, uint32_t Rn)
{
    // The low 32 bits of a product are the same for signed and unsigned operands, so one unsigned
    // multiply serves both and wraps without undefined behaviour.
    const uint32_t result = reg(Rn) * reg(Rm);
    setReg(Rd, result);
    if (S)
        setFlagsNZOnly(result);
}

void ARMInstructionSetSimulator::multiplyAccumulate(bool S, uint32_t Rd, uint32_t Ra, uint32_t Rm, uint32_t Rn)
{
    const uint32_t result = reg(Rn) * reg(Rm) + reg(Ra);
    setReg(Rd, result);
    if (S)
        setFlagsNZOnly(result);
}

void ARMInstructionSetSimulator::multiplySubtract(uint32_t Rd, uint32_t Ra, uint32_t Rm, uint32_t Rn)
{
    setReg(Rd, reg(Ra) - reg(Rn) * reg(Rm));
}

void ARMInstructionSetSimulator::multiplyLong(bool S, uint32_t RdHi, uint32_t RdLo, uint64_t result)
{
    // All the long multiplies end here, with the 64-bit result already computed. The accumulating
    // callers read RdHi and RdLo before the call, so the writes cannot disturb their inputs.
    setReg(RdLo, uint32_t(result));
    setReg(RdHi, uint32_t(result >> 32));
    if (S) {
        // Clears N and Z and keeps the rest of the status word. N is then bit 63, and Z needs all
        // 64 bits to be zero, so a result of 1 << 32 leaves Z clear although its low word is 0.
        const uint32_t status = statusWord() & 0x3FFFFFFFu;
        setStatusWord(status | (uint32_t(result >> 32) & 0x80000000u) | (result == 0 ? 1u << 30 : 0));
    }
}

void ARMInstructionSetSimulator::signedMultiplyLong(bool S, uint32_t RdHi, uint32_t RdLo, uint32_t Rm, uint32_t Rn)
{
    // Each operand passes through int32_t before widening. Without that, 0xFFFFFFFF would count as
    // 4294967295 and not as -1, and the high word would be wrong.
    multiplyLong(S, RdHi, RdLo, uint64_t(int64_t(int32_t(reg(Rn))) * int32_t(reg(Rm))));
}

void ARMInstructionSetSimulator::unsignedMultiplyLong(bool S, uint32_t RdHi, uint32_t RdLo, uint32_t Rm, uint32_t Rn)
{
    multiplyLong(S, RdHi, RdLo, uint64_t(reg(Rn)) * reg(Rm));
}

void ARMInstructionSetSimulator::signedMultiplyAccumulateLong(bool S, uint32_t RdHi, uint32_t RdLo, uint32_t Rm,
                                                              uint32_t Rn)
{
    const uint64_t accumulator = (uint64_t(reg(RdHi)) << 32) | reg(RdLo);
    const int64_t product = int64_t(int32_t(reg(Rn))) * int32_t(reg(Rm));
    // The addition is done on unsigned values, so an overflow past 64 bits wraps as the
    // instruction does. Signed overflow would be undefined in C++.
    multiplyLong(S, RdHi, RdLo, accumulator + uint64_t(product));
}

void ARMInstructionSetSimulator::unsignedMultiplyAccumulateLong(bool S, uint32_t RdHi, uint32_t RdLo, uint32_t Rm,
                                                                uint32_t Rn)
{
    const uint64_t accumulator = (uint64_t(reg(RdHi)) << 32) | reg(RdLo);
    multiplyLong(S, RdHi, RdLo, accumulator + uint64_t(reg(Rn)) * reg(Rm));
}

void ARMInstructionSetSimulator::unsignedMultiplyAccumulateAccumulateLong(uint32_t RdHi, uint32_t RdLo, uint32_t Rm,
                                                                          uint32_t Rn)
{
    if (!dspInstructionAllowed())
        return;
    // RdLo and RdHi are two separate 32-bit addends here, not one 64-bit accumulator. The sum
    // cannot overflow: (2^32 - 1)^2 + 2 * (2^32 - 1) is exactly 2^64 - 1.
    const uint64_t result = uint64_t(reg(Rn)) * reg(Rm) + reg(RdLo)
                            + reg(RdHi);
    multiplyLong(false, RdHi, RdLo, result);
}

void ARMInstructionSetSimulator::signedMultiplyHalfwords(uint32_t Rd, uint32_t Rm, bool M, bool N, uint32_t Rn)
{
    if (!dspInstructionAllowed())
        return;
    const uint32_t n = reg(Rn), m = reg(Rm);
    // N picks the half of Rn and M the half of Rm. The largest product, -32768 * -32768 = 2^30,
    // fits in 32 bits, so Q is not involved.
    setReg(Rd, uint32_t((N ? high16(n) : low16(n)) * (M ? high16(m) : low16(m))));
}

void ARMInstructionSetSimulator::signedMultiplyAccumulateHalfwords(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool M,
                                                                   bool N, uint32_t Rn)
{
    if (!dspInstructionAllowed())
        return;
    const uint32_t n = reg(Rn), m = reg(Rm), a = reg(Ra);
    const uint32_t product = uint32_t((N ? high16(n) : low16(n)) * (M ? high16(m) : low16(m)));
    const uint32_t result = product + a;
    setReg(Rd, result);
    // The sum wraps and is not clamped. Only Q records the signed overflow of the addition, as the
    // product alone cannot overflow.
    setQOnOverflow(product, a, result);
}

void ARMInstructionSetSimulator::signedMultiplyWordHalfword(uint32_t Rd, uint32_t Rm, bool M, uint32_t Rn)
{
    if (!dspInstructionAllowed())
        return;
    const uint32_t m = reg(Rm);
    const int64_t product = int64_t(int32_t(reg(Rn))) * (M ? high16(m) : low16(m));
    // The product needs up to 48 bits, so it is formed in 64 and its bottom 16 bits are dropped.
    setReg(Rd, uint32_t(product >> 16));
}

void ARMInstructionSetSimulator::signedMultiplyAccumulateWordHalfword(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool M,
                                                                      uint32_t Rn)
{
    if (!dspInstructionAllowed())
        return;
    const uint32_t m = reg(Rm), a = reg(Ra);
    const uint32_t product =
        uint32_t((int64_t(int32_t(reg(Rn))) * (M ? high16(m) : low16(m))) >> 16);
    const uint32_t result = product + a;
    setReg(Rd, result);
    setQOnOverflow(product, a, result);
}

void ARMInstructionSetSimulator::signedMultiplyAccumulateLongHalfwords(uint32_t RdHi, uint32_t RdLo, uint32_t Rm,
                                                                       bool M, bool N, uint32_t Rn)
{
    if (!dspInstructionAllowed())
        return;
    const uint32_t n = reg(Rn), m = reg(Rm);
    const int64_t product = int64_t(N ? high16(n) : low16(n)) * (M ? high16(m) : low16(m));
    const uint64_t accumulator = (uint64_t(reg(RdHi)) << 32) | reg(RdLo);
    multiplyLong(false, RdHi, RdLo, accumulator + uint64_t(product));
}

namespace {

// The two products of the dual multiplies, with Rm's halves swapped when X is set.
struct DualProducts {
    int64_t low, high;
};

DualProducts dualProducts(uint32_t n, uint32_t m, bool X)
{
    // Swapping Rm once up front turns the crossed form into the straight one, so the callers
    // differ only in how they combine low and high.
    if (X)
        m = (m >> 16) | (m << 16);
    return {int64_t(low16(n)) * low16(m), int64_t(high16(n)) * high16(m)};
}

} // namespace

void ARMInstructionSetSimulator::signedDualMultiplyAdd(uint32_t Rd, uint32_t Rm, bool X, uint32_t Rn)
{
    if (!dspInstructionAllowed())
        return;
    const DualProducts p = dualProducts(reg(Rn), reg(Rm), X);
    const int64_t sum = p.low + p.high;
    setReg(Rd, uint32_t(sum));
    // The sum leaves the 32-bit range only when all four halves are -32768: 2^30 + 2^30 = 2^31.
    // The register then holds 0x80000000 and Q is set.
    if (!fitsSigned32(sum))
        setFlagQ(true);
}

void ARMInstructionSetSimulator::signedMultiplyAccumulateDual(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool X, uint32_t Rn)
{
    if (!dspInstructionAllowed())
        return;
    const DualProducts p = dualProducts(reg(Rn), reg(Rm), X);
    // All three terms are added in 64 bits before the range check. Products summing to 2^31 with
    // Ra = -1 give 0x7FFFFFFF, which fits and leaves Q alone.
    const int64_t sum = p.low + p.high + int32_t(reg(Ra));
    setReg(Rd, uint32_t(sum));
    if (!fitsSigned32(sum))
        setFlagQ(true);
}

void ARMInstructionSetSimulator::signedDualMultiplySubtract(uint32_t Rd, uint32_t Rm, bool X, uint32_t Rn)
{
    if (!dspInstructionAllowed())
        return;
    const DualProducts p = dualProducts(reg(Rn), reg(Rm), X);
    // No Q check is needed: the difference of two halfword products is at most 2^30 + 2^30 - 2^15,
    // which is below 2^31.
    setReg(Rd, uint32_t(p.low - p.high));
}

void ARMInstructionSetSimulator::signedMultiplySubtractDual(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool X, uint32_t Rn)
{
    if (!dspInstructionAllowed())
        return;
    const DualProducts p = dualProducts(reg(Rn), reg(Rm), X);
    const int64_t result = p.low - p.high + int32_t(reg(Ra));
    setReg(Rd, uint32_t(result));
    if (!fitsSigned32(result))
        setFlagQ(true);
}

void ARMInstructionSetSimulator::signedMultiplyAccumulateLongDual(uint32_t RdHi, uint32_t RdLo, uint32_t Rm, bool X,
                                                                  uint32_t Rn)
{
    if (!dspInstructionAllowed())
        return;
    const DualProducts p = dualProducts(reg(Rn), reg(Rm), X);
    const uint64_t accumulator = (uint64_t(reg(RdHi)) << 32) | reg(RdLo);
    // The 64-bit accumulation wraps and leaves Q and the other flags alone, as S is passed as
    // false.
    multiplyLong(false, RdHi, RdLo, accumulator + uint64_t(p.low + p.high));
}

void ARMInstructionSetSimulator::signedMultiplySubtractLongDual(uint32_t RdHi, uint32_t RdLo, uint32_t Rm, bool X,
                                                                uint32_t Rn)
{
    if (!dspInstructionAllowed())
        return;
    const DualProducts p = dualProducts(reg(Rn), reg(Rm), X);
    const uint64_t accumulator = (uint64_t(reg(RdHi)) << 32) | reg(RdLo);
    multiplyLong(false, RdHi, RdLo, accumulator + uint64_t(p.low - p.high));
}

void ARMInstructionSetSimulator::signedMostSignificantMultiply(uint32_t Rd, uint32_t Rm, bool R, uint32_t Rn)
{
    if (!dspInstructionAllowed())
        return;
    const int64_t product = int64_t(int32_t(reg(Rn))) * int32_t(reg(Rm));
    // Keeps the high word of the product. R adds half a unit first, so the result is rounded and
    // not truncated: a product of 0x180000000 gives 2 with R and 1 without.
    setReg(Rd, uint32_t((uint64_t(product) + (R ? 0x80000000u : 0)) >> 32));
}

void ARMInstructionSetSimulator::signedMostSignificantMultiplyAccumulate(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool R,
                                                                         uint32_t Rn)
{
    if (!dspInstructionAllowed())
        return;
    const int64_t product = int64_t(int32_t(reg(Rn))) * int32_t(reg(Rm));
    // Ra is placed in the upper word, so the low half of the product still takes part in the
    // rounding and in any carry. Unsigned arithmetic makes an overflow wrap.
    const uint64_t value = (uint64_t(reg(Ra)) << 32) + uint64_t(product);
    setReg(Rd, uint32_t((value + (R ? 0x80000000u : 0)) >> 32));
}

void ARMInstructionSetSimulator::signedMostSignificantMultiplySubtract(uint32_t Rd, uint32_t Ra, uint32_t Rm, bool R,
                                                                       uint32_t Rn)
{
    if (!dspInstructionAllowed())
        return;
    const int64_t product = int64_t(int32_t(reg(Rn))) * int32_t(reg(Rm));
    // Subtracting the full 64-bit product lets its low word borrow from the upper one. Taking the
    // high word first and subtracting it from Ra could differ by one.
    const uint64_t value = (uint64_t(reg(Ra)) << 32) - uint64_t(product);
    setReg(Rd, uint32_t((value + (R ? 0x80000000u : 0)) >> 32));
}

void ARMInstructionSetSimulator::armDivide(bool isSigned, uint32_t Rd, uint32_t Rm, uint32_t Rn)
{
    const uint32_t divisor = reg(Rm);
    // The zero test has to come before the division, which would be undefined on the host.
    // divideByZero is called first, and Rd is then set to 0.
    if (divisor == 0) {
        divideByZero();
        setReg(Rd, 0);
        return;
    }
    const uint32_t dividend = reg(Rn);
    // The most negative value divided by -1 does not fit in 32 bits and is undefined in C++, so it
    // is answered directly with 0x80000000, the wrapped quotient.
    if (!isSigned)
        setReg(Rd, dividend / divisor);
    else if (dividend == 0x80000000u && divisor == 0xFFFFFFFFu)
        setReg(Rd, 0x80000000u);
    else
        setReg(Rd, uint32_t(int32_t(dividend) / int32_t(divisor)));
}

void ARMInstructionSetSimulator::thumb2Divide(bool isUnsigned, uint32_t Rn, uint32_t Rd, uint32_t Rm)
{
    // The signedness flag has the opposite sense in the two methods and the registers come in
    // another order, so both need care when either signature changes.
    armDivide(!isUnsigned, Rd, Rm, Rn);
}

void ARMInstructionSetSimulator::crc32Instruction(uint32_t sizeAndC, uint32_t Rn, uint32_t Rd, uint32_t Rm)
{
    // The reflected CRC-32 (or CRC-32C) update of the accumulator by 1, 2 or 4 data bytes.
    const uint32_t polynomial = (sizeAndC & 1) ? 0x82F63B78u : 0xEDB88320u;
    const uint32_t data = reg(Rm);
    uint32_t crc = reg(Rn);
    // The size field gives the byte count as a power of two: 0, 1 and 2 mean 1, 2 and 4 bytes,
    // taken from the lowest byte up.
    for (uint32_t i = 0; i < (1u << (sizeAndC >> 1)); ++i) {
        // Each byte is folded into the low end of the accumulator, followed by eight right shifts.
        // 0u - (crc & 1) is all ones or zero, so the polynomial is applied only when a 1 is
        // shifted out. There is no inversion before or after, so software has to do that itself.
        crc ^= (data >> (8 * i)) & 0xFF;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (polynomial & (0u - (crc & 1)));
    }
    setReg(Rd, crc);
}

// ---------------------------------------------------------------------------------------
// Armv8.1-M scalar shifts and conditional selects

void ARMInstructionSetSimulator::scalarLongShift(uint32_t op, uint32_t RdaLo, uint32_t RdaHi, uint32_t amount,
                                                 bool immediate)
{
    // op: 0 LSLL, 1 LSRL, 2 ASRL; a register amount is signed and a negative one shifts back.
    const uint64_t value = (uint64_t(reg(RdaHi)) << 32) | reg(RdaLo);
    // An immediate of 0 stands for 32. A register amount uses only its bottom byte as a signed
    // number, so 0xFF means -1 and turns LSLL into a right shift by one.
    int shift = immediate ? int(amount ? amount : 32) : int(int8_t(amount & 0xFF));
    bool left = op == 0;
    if (shift < 0) {
        shift = -shift;
        left = !left;
    }
    uint64_t result;
    // C++ leaves shifts of 64 or more undefined, while a register amount can reach 128 in
    // magnitude. Such shifts give 0, except that ASRL keeps shifting in the sign and so stops at
    // 63.
    if (left)
        result = shift >= 64 ? 0 : value << shift;
    else if (op == 2)
        result = uint64_t(int64_t(value) >> (shift >= 64 ? 63 : shift));
    else
        result = shift >= 64 ? 0 : value >> shift;
    setReg(RdaHi, uint32_t(result >> 32));
    setReg(RdaLo, uint32_t(result));
}

void ARMInstructionSetSimulator::thumb2ScalarShiftConditionalSelect(uint32_t, bool S, uint32_t Rn, uint32_t Rd,
                                                                    uint32_t imm3imm2, uint32_t type, uint32_t Rm,
                                                                    bool hw2bit15)
{
    // Before Armv8.1-M these encodings are ORR with SP or PC as the shifted register.
    if (architecture != v8_1M_Mainline) {
        // The 2 is the op value of ORR. hw2bit15 goes along because the ordinary form rejects the
        // encoding when it is set.
        thumb2DataProcessingShiftedRegister(2, S, Rn, Rd, imm3imm2, type, Rm, hw2bit15);
        return;
    }
    // This test must come before the one on hw2bit15, because that bit is the top bit of the
    // amount register here. With hw2bit15 set and imm3imm2 = 4, Rs is 8 + 1 = 9.
    if (Rm == 13) {  // long shift by register: the amount register sits in bits 15-12
        const uint32_t Rs = (uint32_t(hw2bit15) << 3) | (imm3imm2 >> 2);
        // Rn serves as the low register of the pair and must be even, and Rd is the high one and
        // cannot be 15. By register only LSLL (0) and ASRL (2) are accepted, since a negative LSLL
        // amount already shifts right logically.
        if ((Rn & 1) || Rd == 15 || (type != 0 && type != 2)) {
            undefinedInstruction();
            return;
        }
        scalarLongShift(type, Rn, Rd, reg(Rs), false);
        return;
    }
    if (hw2bit15) {  // CSEL, CSINC, CSINV, CSNEG; register 15 reads as zero
        const uint32_t op = (imm3imm2 >> 2) & 3;
        // The condition straddles two fields, with its upper two bits in imm3imm2 and its lower
        // two in type. imm3imm2 = 2 with type = 1 gives condition 9.
        const int cond = int(((imm3imm2 & 3) << 2) | type);
        const uint32_t n = Rn == 15 ? 0 : reg(Rn);
        const uint32_t m = Rm == 15 ? 0 : reg(Rm);
        uint32_t result;
        // Rn is taken unchanged when the condition holds. Otherwise Rm is used as is, incremented,
        // inverted or negated. With both registers 15 and op 1 the result is 0 or 1, which turns a
        // condition into a number.
        if (conditionPassed(cond))
            result = n;
        else
            result = op == 0 ? m : op == 1 ? m + 1 : op == 2 ? ~m : 0 - m;
        setReg(Rd, result);
        return;
    }
    // Immediate long shifts; odd RdaLo and single-register forms are the saturating shifts.
    if ((Rn & 1) || Rd == 15 || type == 3) {
        undefinedInstruction();
        return;
    }
    scalarLongShift(type, Rn, Rd, imm3imm2, true);
}
