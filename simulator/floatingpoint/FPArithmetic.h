#pragma once
// The floating-point unit's arithmetic on register bit patterns: the host's IEEE binary32 and
// binary64 operations under the unit's rules for NaNs, flush-to-zero, default NaN and rounding,
// with the cumulative exception flags kept in the FPSCR word it is given.
#include <cstdint>

class FPArithmetic
{
public:
    enum Flag : uint32_t { IOC = 1, DZC = 2, OFC = 4, UFC = 8, IXC = 16, IDC = 128 };
    // FPSCR.RMode values, and ties away from zero for the Armv8 forms that name it.
    enum Rounding { Nearest = 0, PlusInfinity = 1, MinusInfinity = 2, TowardZero = 3, NearestAway = 4 };
    enum Operation { Add, Subtract, Multiply, Divide };

    explicit FPArithmetic(uint32_t &fpscr) : fpscr(fpscr) {}

    // U is uint32_t for single and uint64_t for double precision.
    template <class U> U arithmetic(Operation operation, U a, U b);
    template <class U> U squareRoot(U a);
    // addend + a × b with one rounding.
    template <class U> U fusedMultiplyAdd(U addend, U a, U b);
    // N, Z, C, V in bits 31-28; quiet NaNs raise IOC only when signalling.
    template <class U> uint32_t compare(U a, U b, bool signalling);
    template <class U> U roundToIntegral(U a, int rounding, bool exact);
    template <class U> uint32_t toInteger(U a, int rounding, bool isUnsigned);
    // A size-bit integer (16 or 32) scaled by 2^fbits, rounded toward zero and sign- or zero-extended.
    template <class U> U toFixed(U a, unsigned fbits, unsigned size, bool isUnsigned);
    template <class U> U fromFixed(U value, unsigned fbits, unsigned size, bool isUnsigned);
    template <class U> U maxMinNumber(U a, U b, bool maximum);
    uint64_t singleToDouble(uint32_t a);
    uint32_t doubleToSingle(uint64_t a);
    template <class U> uint16_t toHalf(U a);
    template <class U> U fromHalf(uint16_t h);

    int rounding() const { return int(fpscr >> 22) & 3; }
    bool flushToZero() const { return fpscr & (1u << 24); }
    bool defaultNaN() const { return fpscr & (1u << 25); }
    bool alternativeHalf() const { return fpscr & (1u << 26); }

private:
    template <class U> U flushInput(U a);
    template <class U> U flushOutput(U a, uint32_t hostFlags);
    template <class U> U quieten(U a);
    // True when an operand is a NaN; result is then the NaN the unit returns.
    template <class U> bool processNaNs(U a, U b, U &result);
    template <class U> bool processNaNs(U a, U b, U c, U &result);
    // The host operation under the FPSCR rounding mode, its flags folded into FPSCR.
    template <class U, class F> U hostOperation(F operation, int rounding);
    double integralValue(double value, int rounding, bool &inexact);
    uint16_t roundToHalf(bool negative, double magnitude);

    uint32_t &fpscr;
};
