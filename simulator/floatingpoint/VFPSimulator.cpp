/*
 * Decodes floating-point instructions onto one bank of 32-bit registers, in which double d
 * occupies words 2d and 2d + 1. Data and extension operations pick a precision, turn operand
 * fields into register numbers through checked, and pass bit patterns to FPArithmetic before
 * storing the result. Register moves bypass the arithmetic and copy raw words. Memory transfers
 * are a small state machine: startFloatingPointTransfer validates and arms it, then
 * transferFloatingPointWord is called once per word until it returns false.
 */
#include "VFPSimulator.h"

namespace {

template <class U> constexpr U signBit() { return U(1) << (sizeof(U) * 8 - 1); }

// VFPExpandImm: sign, NOT(b6), b6 repeated, b5-b4 as the exponent, b3-b0 as the fraction's top.
template <class U> U expandImmediate(uint32_t imm8)
{
    // For imm8 0x70, b6 is 1 and the exponent is 31 << 2 | 3 = 127, which gives 0x3F800000, or
    // 1.0. With b6 clear, imm8 0 gives exponent 128 and so 2.0.
    constexpr int exponentBits = sizeof(U) == 4 ? 8 : 11, fractionBits = sizeof(U) == 4 ? 23 : 52;
    const U b6 = (imm8 >> 6) & 1;
    const U exponent = (b6 ^ 1) << (exponentBits - 1) | (b6 ? ((U(1) << (exponentBits - 3)) - 1) << 2 : 0)
                       | ((imm8 >> 4) & 3);
    return (imm8 & 0x80 ? signBit<U>() : 0) | exponent << fractionBits | U(imm8 & 15) << (fractionBits - 4);
}

} // namespace

VFPSimulator::VFPSimulator(bool bigEndian, bool fpuPresent, bool d16, bool singlePrecisionOnly)
    : fpuBigEndian(bigEndian), fpuD16(d16), fpuSinglePrecisionOnly(singlePrecisionOnly), fpuPresent(fpuPresent)
{
}

void VFPSimulator::resetFloatingPoint(uint32_t registerFill)
{
    for (uint32_t &r : fpRegisters)
        r = registerFill;
    fpsid = resetFPSID;
    fpscr = 0;
    fpexc = 0;
    // A reset also abandons a transfer in progress, including a double of which one half has
    // moved.
    transferRemaining = 0;
    wordPending = false;
}

template <class U> uint32_t VFPSimulator::checked(uint32_t single)
{
    if (sizeof(U) == 4)
        return single;
    // Operand fields arrive numbered as single registers, with the extra bit lowest. For doubles
    // that bit is the highest, so 5 becomes 16 + 2 = 18, which is refused when the unit has 16
    // doubles.
    const uint32_t n = (single & 1) << 4 | single >> 1;
    if (n >= doubleRegisterCount())
        floatingPointUnavailable();
    return n;
}

template <class U> U VFPSimulator::readOperand(uint32_t n) const
{
    if constexpr (sizeof(U) == 4)
        return fpRegisters[n];
    else
        return readDoubleRegister(n);
}

template <class U> void VFPSimulator::writeResult(uint32_t n, U value)
{
    if constexpr (sizeof(U) == 4)
        fpRegisters[n] = value;
    else
        writeDoubleRegister(n, value);
}

bool VFPSimulator::executeDataOperation(uint32_t opcode, uint32_t coprocessor, uint32_t Vd, uint32_t Vn, uint32_t Vm)
{
    // False tells the caller that the coprocessor is not this unit's, and is returned before any
    // state changes.
    if (coprocessor != 10 && coprocessor != 11)
        return false;
    // A single-precision unit has no double registers to convert to or from either.
    if (fpuSinglePrecisionOnly && (coprocessor == 11 || (opcode == 15 && Vn == 15)))
        floatingPointUnavailable();
    if (coprocessor == 10)
        dataOperation<uint32_t>(opcode, Vd, Vn, Vm);
    else
        dataOperation<uint64_t>(opcode, Vd, Vn, Vm);
    return true;
}

// Opcodes below 14 take three registers, 14 loads an immediate, and 15 uses the Vn field as a
// selector for one-operand forms and conversions.
template <class U> void VFPSimulator::dataOperation(uint32_t opcode, uint32_t Vd, uint32_t Vn, uint32_t Vm)
{
    FPArithmetic fp = arithmetic();
    constexpr U sign = signBit<U>();
    if (opcode == 9 || opcode > 15)
        floatingPointUnavailable();
    if (opcode < 14) {
        const uint32_t d = checked<U>(Vd), n = checked<U>(Vn), m = checked<U>(Vm);
        const U a = readOperand<U>(d), x = readOperand<U>(n), y = readOperand<U>(m);
        U r;
        if (opcode <= 5) {
            // Here the product is rounded before the addition rounds again, unlike opcodes 10 to
            // 13, which round once. The two can differ in the last bit.
            const U product = fp.arithmetic(FPArithmetic::Multiply, x, y);
            switch (opcode) {
            case 0: r = fp.arithmetic(FPArithmetic::Add, a, product); break;
            // Subtraction is done by flipping the sign bit of the product, which raises no flag
            // and also flips the sign of a NaN.
            case 1: r = fp.arithmetic(FPArithmetic::Add, a, U(product ^ sign)); break;
            case 2: r = fp.arithmetic(FPArithmetic::Add, U(a ^ sign), product); break;
            case 3: r = fp.arithmetic(FPArithmetic::Add, U(a ^ sign), U(product ^ sign)); break;
            case 4: r = product; break;
            default: r = product ^ sign; break;
            }
        } else {
            switch (opcode) {
            case 6: r = fp.arithmetic(FPArithmetic::Add, x, y); break;
            case 7: r = fp.arithmetic(FPArithmetic::Subtract, x, y); break;
            case 8: r = fp.arithmetic(FPArithmetic::Divide, x, y); break;
            // Signs are flipped before the fused step, so the one rounding applies to the final
            // signed value. In turn, the four forms give xy - a, -xy - a, a + xy and a - xy.
            case 10: r = fp.fusedMultiplyAdd(U(a ^ sign), x, y); break;
            case 11: r = fp.fusedMultiplyAdd(U(a ^ sign), U(x ^ sign), y); break;
            case 12: r = fp.fusedMultiplyAdd(a, x, y); break;
            default: r = fp.fusedMultiplyAdd(a, U(x ^ sign), y); break;
            }
        }
        writeResult(d, r);
        return;
    }
    if (opcode == 14) {
        // Both fields carry a spare lowest bit that is shifted out, leaving the two halves of
        // imm8: Vn = 14 and Vm = 0 give 0x70.
        writeResult(checked<U>(Vd), expandImmediate<U>((Vn >> 1) << 4 | Vm >> 1));
        return;
    }
    const uint32_t selector = Vn;
    switch (selector) {
    case 0: case 1: case 2: case 3: case 12: case 13: case 14: {
        const uint32_t d = checked<U>(Vd), m = checked<U>(Vm);
        const U x = readOperand<U>(m);
        U r;
        switch (selector) {
        // Copy, absolute value and negation act on bits alone, so they pass NaNs and denormals
        // through unchanged apart from the sign and raise nothing.
        case 0: r = x; break;
        case 1: r = x & ~sign; break;
        case 2: r = x ^ sign; break;
        case 3: r = fp.squareRoot(x); break;
        case 12: r = fp.roundToIntegral(x, fp.rounding(), false); break;
        case 13: r = fp.roundToIntegral(x, FPArithmetic::TowardZero, false); break;
        default: r = fp.roundToIntegral(x, fp.rounding(), true); break;
        }
        writeResult(d, r);
        return;
    }
    case 4: case 5: {
        const uint32_t d = checked<U>(Vd);
        const uint32_t h = selector == 4 ? fpRegisters[Vm] & 0xFFFF : fpRegisters[Vm] >> 16;
        writeResult(d, fp.fromHalf<U>(uint16_t(h)));
        return;
    }
    case 6: case 7: {
        const uint32_t h = fp.toHalf(readOperand<U>(checked<U>(Vm)));
        // The other half of the destination register is preserved, so two conversions can fill one
        // register.
        fpRegisters[Vd] = selector == 6 ? (fpRegisters[Vd] & 0xFFFF0000u) | h : (fpRegisters[Vd] & 0xFFFFu) | h << 16;
        return;
    }
    case 8: case 9: case 10: case 11: {
        const U x = readOperand<U>(checked<U>(Vd));
        // Selectors 10 and 11 compare with zero and do not look at Vm; odd selectors make quiet
        // NaNs raise IOC as well.
        const U y = selector < 10 ? readOperand<U>(checked<U>(Vm)) : U(0);
        const uint32_t flags = fp.compare(x, y, selector & 1);
        // Only N, Z, C and V are replaced; the modes and the cumulative exception bits stay.
        fpscr = (fpscr & 0x0FFFFFFFu) | flags;
        return;
    }
    case 15:
        if constexpr (sizeof(U) == 4) {
            // Conversion between precisions mixes register numberings: one field is a double
            // whichever U is in use, so it is checked as uint64_t explicitly, and the other
            // indexes the single registers directly.
            const uint32_t d = checked<uint64_t>(Vd);
            writeDoubleRegister(d, fp.singleToDouble(fpRegisters[Vm]));
        } else {
            const uint32_t m = checked<uint64_t>(Vm);
            fpRegisters[Vd] = fp.doubleToSingle(readDoubleRegister(m));
        }
        return;
    case 16: case 17:
        // The source is an integer in a single register, even for a double result. Zero fraction
        // bits make this a plain conversion; 16 is unsigned and 17 signed.
        writeResult(checked<U>(Vd), fp.fromFixed<U>(U(fpRegisters[Vm]), 0, 32, selector == 16));
        return;
    case 20: case 21: case 22: case 23: case 28: case 29: case 30: case 31: {
        const unsigned size = selector & 1 ? 32 : 16, immediate = Vm;
        const bool isUnsigned = selector & 2;
        // The field holds size minus the number of fraction bits, so Vm = 24 with size 32 means 8
        // of them. A larger field would make the unsigned subtraction below wrap.
        if (immediate > size)
            floatingPointUnavailable();
        const uint32_t d = checked<U>(Vd);
        // Source and destination are the same register, so the old value has to be read before the
        // result is written.
        const U x = readOperand<U>(d);
        writeResult(d, selector < 24 ? fp.fromFixed<U>(x, size - immediate, size, isUnsigned)
                                     : fp.toFixed<U>(x, size - immediate, size, isUnsigned));
        return;
    }
    case 24: case 25: case 26: case 27: {
        const U x = readOperand<U>(checked<U>(Vm));
        // Even selectors follow the FPSCR rounding mode and odd ones truncate; 24 and 25 are
        // unsigned.
        fpRegisters[Vd] = fp.toInteger(x, selector & 1 ? int(FPArithmetic::TowardZero) : fp.rounding(), selector < 26);
        return;
    }
    default:
        floatingPointUnavailable();
    }
}

void VFPSimulator::executeExtensionOperation(bool single, uint32_t opc1, uint32_t Vn, uint32_t Vd, uint32_t opc2,
                                             uint32_t Vm, uint32_t op)
{
    if (!single && fpuSinglePrecisionOnly)
        floatingPointUnavailable();
    if (single)
        extensionOperation<uint32_t>(opc1, Vn, Vd, opc2, Vm, op);
    else
        extensionOperation<uint64_t>(opc1, Vn, Vd, opc2, Vm, op);
}

template <class U>
void VFPSimulator::extensionOperation(uint32_t opc1, uint32_t Vn, uint32_t Vd, uint32_t opc2, uint32_t Vm,
                                      uint32_t op)
{
    FPArithmetic fp = arithmetic();
    // With bit 3 of opc1 clear, this selects one of two registers by condition.
    if (!(opc1 & 8)) {
        // These are the Arm condition numbers for EQ, VS, GE and GT, picked by the low two bits of
        // opc1.
        static const int conditions[4] = {0, 6, 10, 12};
        const uint32_t d = checked<U>(Vd), n = checked<U>(Vn), m = checked<U>(Vm);
        const bool passed = floatingPointConditionPassed(conditions[opc1 & 3]);
        // The chosen register is copied as bits, so a NaN or denormal raises no flags.
        writeResult(d, readOperand<U>(passed ? n : m));
        return;
    }
    if ((opc1 & 3) == 0) {
        const uint32_t d = checked<U>(Vd), n = checked<U>(Vn), m = checked<U>(Vm);
        writeResult(d, fp.maxMinNumber(readOperand<U>(n), readOperand<U>(m), !op));
        return;
    }
    if ((opc1 & 3) != 3 || opc2 < 8)
        return;
    // Indexed by the low two bits of opc2, so the rounding mode is named by the instruction and
    // FPSCR's mode is ignored. For example, opc2 = 9 rounds to an integral value with ties to
    // even, and 13 does the same but produces an integer.
    static const int modes[4] = {FPArithmetic::NearestAway, FPArithmetic::Nearest, FPArithmetic::PlusInfinity,
                                 FPArithmetic::MinusInfinity};
    const int mode = modes[opc2 & 3];
    const U x = readOperand<U>(checked<U>(Vm));
    if (opc2 < 12)
        writeResult(checked<U>(Vd), fp.roundToIntegral(x, mode, false));
    else
        fpRegisters[Vd] = fp.toInteger(x, mode, !(Vn & 1));
}

bool VFPSimulator::readSystemRegister(uint32_t number, uint32_t &value) const
{
    switch (number) {
    case FPSID: value = fpsid; return true;
    case FPSCR: value = fpscr; return true;
    case FPEXC: value = fpexc; return true;
    // An unknown number leaves value untouched, so callers must check the result.
    default: return false;
    }
}

bool VFPSimulator::writeSystemRegister(uint32_t number, uint32_t value)
{
    switch (number) {
    case FPSID: fpsid = value; return true;
    // FPSCR alone is masked; the other two registers take the whole word.
    case FPSCR: fpscr = value & fpscrWritable; return true;
    case FPEXC: fpexc = value; return true;
    default: return false;
    }
}

bool VFPSimulator::moveToFloatingPoint(uint32_t coprocessor, uint32_t opc1, uint32_t CRn, uint32_t opc2,
                                       uint32_t value)
{
    if (coprocessor == 10) {
        if (opc1 == 7)
            return writeSystemRegister(CRn, value);
        if (opc1 != 0)
            return false;
        // Bit 2 of opc2 is the lowest bit of a single register number: CRn = 3 with opc2 = 4 names
        // register 7.
        fpRegisters[CRn << 1 | opc2 >> 2] = value;
        return true;
    }
    // For a double the same bit is the highest, so CRn = 3 with opc2 = 4 names double 19. opc1
    // then picks the half, 0 for the low word.
    const uint32_t d = (opc2 >> 2) << 4 | CRn;
    if (coprocessor != 11 || opc1 > 1 || d >= doubleRegisterCount())
        return false;
    fpRegisters[2 * d + opc1] = value;
    return true;
}

bool VFPSimulator::moveFromFloatingPoint(uint32_t coprocessor, uint32_t opc1, uint32_t CRn, uint32_t opc2,
                                         uint32_t &value)
{
    if (coprocessor == 10) {
        if (opc1 == 7)
            return readSystemRegister(CRn, value);
        if (opc1 != 0)
            return false;
        value = fpRegisters[CRn << 1 | opc2 >> 2];
        return true;
    }
    const uint32_t d = (opc2 >> 2) << 4 | CRn;
    if (coprocessor != 11 || opc1 > 1 || d >= doubleRegisterCount())
        return false;
    value = fpRegisters[2 * d + opc1];
    return true;
}

bool VFPSimulator::moveToFloatingPointPair(uint32_t coprocessor, uint32_t opc1, uint32_t CRm, uint32_t low,
                                           uint32_t high)
{
    const uint32_t M = (opc1 >> 1) & 1;
    if (coprocessor == 10) {
        const uint32_t s = CRm << 1 | M;
        // The pair uses s and s + 1, so starting at the last single register would run past the
        // bank.
        if (s == 31)
            return false;
        fpRegisters[s] = low;
        fpRegisters[s + 1] = high;
        return true;
    }
    const uint32_t d = M << 4 | CRm;
    if (coprocessor != 11 || d >= doubleRegisterCount())
        return false;
    writeDoubleRegister(d, uint64_t(high) << 32 | low);
    return true;
}

bool VFPSimulator::moveFromFloatingPointPair(uint32_t coprocessor, uint32_t opc1, uint32_t CRm, uint32_t &low,
                                             uint32_t &high)
{
    const uint32_t M = (opc1 >> 1) & 1;
    if (coprocessor == 10) {
        const uint32_t s = CRm << 1 | M;
        if (s == 31)
            return false;
        low = fpRegisters[s];
        high = fpRegisters[s + 1];
        return true;
    }
    const uint32_t d = M << 4 | CRm;
    if (coprocessor != 11 || d >= doubleRegisterCount())
        return false;
    // The outputs are assigned only after the checks, so a refused move leaves what the caller put
    // there.
    low = fpRegisters[2 * d];
    high = fpRegisters[2 * d + 1];
    return true;
}

bool VFPSimulator::startFloatingPointTransfer(bool P, bool U, bool D, bool W, bool L, uint32_t CRd,
                                              uint32_t coprocessor, uint32_t imm8)
{
    // Refused combinations return before the transfer fields are set, so an earlier transfer's
    // state is not disturbed.
    if ((coprocessor != 10 && coprocessor != 11) || (!P && !U) || (P && U && W))
        return false;
    const bool isDouble = coprocessor == 11;
    // P set with W clear is the single-register form; the other accepted combinations move a list.
    const bool multiple = !P || W;
    const uint32_t first = isDouble ? uint32_t(D) << 4 | CRd : CRd << 1 | uint32_t(D);
    // imm8 counts words, so a double list halves it: imm8 = 8 moves four doubles, or eight
    // singles.
    const uint32_t count = multiple ? (isDouble ? imm8 / 2 : imm8) : 1;
    // An empty list or one running past the bank is refused here, because
    // transferFloatingPointWord indexes the registers without a check of its own.
    if (count == 0 || first + count > (isDouble ? doubleRegisterCount() : 32))
        return false;
    transferLoad = L;
    transferDouble = isDouble;
    transferRegister = first;
    transferRemaining = count;
    wordPending = false;
    return true;
}

// The result says whether more words follow, so two singles return true and then false, as does
// one double. With no transfer armed it returns false and leaves word alone.
bool VFPSimulator::transferFloatingPointWord(uint32_t &word)
{
    if (!transferRemaining)
        return false;
    if (transferDouble) {
        // The first word in memory is the low half, or the high half in big-endian order.
        const uint32_t index = 2 * transferRegister + ((wordPending ? 1u : 0u) ^ (fpuBigEndian ? 1u : 0u));
        if (transferLoad)
            fpRegisters[index] = word;
        else
            word = fpRegisters[index];
        // The register number and the count advance only after the second half, so the first call
        // returns early.
        if (!wordPending) {
            wordPending = true;
            return true;
        }
        wordPending = false;
    } else if (transferLoad) {
        fpRegisters[transferRegister] = word;
    } else {
        word = fpRegisters[transferRegister];
    }
    ++transferRegister;
    return --transferRemaining > 0;
}
