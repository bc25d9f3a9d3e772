/*
 * Computes on raw IEEE bit patterns. Operands are first flushed if the mode asks for it, then NaNs
 * are settled by integer tests, and what remains runs on the host inside a HostRounding, whose
 * flags are merged into fpscr while the result is flushed. Rounding to integers, fixed point and
 * half precision is instead worked out here in double arithmetic, through integralValue. The order
 * matters throughout: flushing comes before classification, and the host flags are collected
 * directly after the operation. Exception bits accumulate in fpscr and are not cleared here.
 */
#include "FPArithmetic.h"

#include <cfenv>
#include <cmath>
#include <cstring>
#include <initializer_list>
#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace {

// Masks and the host type for one precision, chosen by the width of the bit pattern. The quiet bit
// is the top fraction bit, so a NaN with it clear is signalling.
template <class U> struct Format;
template <> struct Format<uint32_t> {
    using Value = float;
    static constexpr int fractionBits = 23;
    static constexpr uint32_t sign = 0x80000000u, exponent = 0x7F800000u, fraction = 0x007FFFFFu,
                              quiet = 0x00400000u, defaultNaN = 0x7FC00000u;
};
template <> struct Format<uint64_t> {
    using Value = double;
    static constexpr int fractionBits = 52;
    static constexpr uint64_t sign = 0x8000000000000000ull, exponent = 0x7FF0000000000000ull,
                              fraction = 0x000FFFFFFFFFFFFFull, quiet = 0x0008000000000000ull,
                              defaultNaN = 0x7FF8000000000000ull;
};

template <class U> typename Format<U>::Value value(U bits)
{
    typename Format<U>::Value v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}
template <class U> U bitsOf(typename Format<U>::Value v)
{
    U bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}
// With the sign removed, a pattern above the exponent mask has a full exponent and a non-zero
// fraction: 0x7F800001 is a NaN, while 0x7F800000 is infinity.
template <class U> bool isNaN(U a) { return (a & ~Format<U>::sign) > Format<U>::exponent; }
template <class U> bool isSignallingNaN(U a) { return isNaN(a) && !(a & Format<U>::quiet); }
template <class U> bool isQuietNaN(U a) { return isNaN(a) && (a & Format<U>::quiet); }
template <class U> bool isInfinite(U a) { return (a & ~Format<U>::sign) == Format<U>::exponent; }
template <class U> bool isZero(U a) { return (a & ~Format<U>::sign) == 0; }
template <class U> bool isDenormal(U a) { return !(a & Format<U>::exponent) && (a & Format<U>::fraction); }
template <class U> bool isNegative(U a) { return a & Format<U>::sign; }

// The host's floating-point control around one operation: its rounding mode set, its exception
// flags cleared before and read after. On x86-64 this is the SSE control word alone, which is
// what float and double arithmetic use; elsewhere the standard environment functions.
class HostRounding
{
public:
#if defined(__SSE2__)
    explicit HostRounding(int mode) : saved(_mm_getcsr())
    {
        // Every exception masked, no flush-to-zero or denormals-are-zero whatever other code in
        // the process left there, and the rounding mode asked for.
        static const uint32_t control[4] = {0x1F80, 0x5F80, 0x3F80, 0x7F80};
        working = control[mode];
        // The control words have clear flag bits, so equality means the host's sticky flags are
        // already clear and the write can be skipped.
        if (working != saved)
            _mm_setcsr(working);
    }
    // The unit's flags for what the host raised since the start. The host's own control comes
    // back unless it was the default one, which only gains sticky flags that nothing reads.
    uint32_t flags()
    {
        const uint32_t raised = _mm_getcsr();
        if ((saved & ~0x3Fu) != 0x1F80u || working != 0x1F80u)
            _mm_setcsr(saved);
        static const uint32_t unit[8] = {FPArithmetic::IOC, 0, FPArithmetic::DZC, FPArithmetic::OFC,
                                         FPArithmetic::UFC, FPArithmetic::IXC, 0, 0};
        uint32_t result = 0;
        // The mask 0x3D drops bit 1, the host's denormal-operand flag, since the unit's IDC comes
        // from flushInput instead. For example, raised flags 0x28, overflow and inexact, become
        // OFC | IXC = 20.
        for (uint32_t bits = raised & 0x3Du, i = 0; bits; bits >>= 1, ++i)
            if (bits & 1)
                result |= unit[i];
        return result;
    }

private:
    uint32_t saved;
    uint32_t working;
#else
    explicit HostRounding(int mode) : mode(mode)
    {
        // Mode 0 leaves the host's rounding untouched, so this branch relies on the thread being
        // in round-to-nearest when it starts, and flags() puts it back to that.
        static const int host[4] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
        std::feclearexcept(FE_ALL_EXCEPT);
        if (mode)
            std::fesetround(host[mode]);
    }
    uint32_t flags()
    {
        if (mode)
            std::fesetround(FE_TONEAREST);
        const int raised = std::fetestexcept(FE_ALL_EXCEPT);
        const struct { int host; uint32_t unit; } map[] = {{FE_INVALID, FPArithmetic::IOC}, {FE_DIVBYZERO, FPArithmetic::DZC},
            {FE_OVERFLOW, FPArithmetic::OFC}, {FE_UNDERFLOW, FPArithmetic::UFC}, {FE_INEXACT, FPArithmetic::IXC}};
        uint32_t result = 0;
        for (const auto &m : map)
            if (raised & m.host)
                result |= m.unit;
        return result;
    }

private:
    int mode;
#endif
};

} // namespace

// A denormal becomes a zero of the same sign, 0x80000001 turning into 0x80000000, and IDC records
// it. Callers do this first so that their later zero tests see the flushed value.
template <class U> U FPArithmetic::flushInput(U a)
{
    if (flushToZero() && isDenormal(a)) {
        fpscr |= IDC;
        return a & Format<U>::sign;
    }
    return a;
}

template <class U> U FPArithmetic::flushOutput(U a, uint32_t hostFlags)
{
    // The second test catches a tiny result that the host itself rounded to zero. Either way the
    // host's inexact flag is dropped and UFC is set explicitly, because the host does not report
    // underflow for an exact denormal.
    if (flushToZero() && (isDenormal(a) || (isZero(a) && (hostFlags & UFC)))) {
        fpscr |= (hostFlags & ~(IXC | UFC)) | UFC;
        return a & Format<U>::sign;
    }
    fpscr |= hostFlags;
    return a;
}

// The argument must already be a NaN. A signalling 0x7F800001 raises IOC and becomes 0x7FC00001,
// keeping sign and payload, or 0x7FC00000 in default-NaN mode.
template <class U> U FPArithmetic::quieten(U a)
{
    if (!(a & Format<U>::quiet))
        fpscr |= IOC;
    return defaultNaN() ? Format<U>::defaultNaN : a | Format<U>::quiet;
}

template <class U> bool FPArithmetic::processNaNs(U a, U b, U &result)
{
    // Priority is signalling a, signalling b, quiet a, quiet b. With a quiet a and a signalling b,
    // the first test fails and b is returned.
    if (isSignallingNaN(a) || (!isSignallingNaN(b) && isNaN(a)))
        result = quieten(a);
    else if (isNaN(b))
        result = quieten(b);
    else
        return false;
    return true;
}

template <class U> bool FPArithmetic::processNaNs(U a, U b, U c, U &result)
{
    // A full pass for signalling NaNs comes before the pass for any NaN, so a signalling third
    // operand wins over a quiet first one.
    for (U x : {a, b, c})
        if (isSignallingNaN(x))
            return result = quieten(x), true;
    for (U x : {a, b, c})
        if (isNaN(x))
            return result = quieten(x), true;
    return false;
}

template <class U, class F> U FPArithmetic::hostOperation(F operation, int mode)
{
    HostRounding host(mode);
    // The operation has to run between the construction of host and the call to flags(); anything
    // else done in that window could add its own flags.
    const typename Format<U>::Value result = operation();
    const uint32_t flags = host.flags();
    // An x86 host makes an invalid result with the sign bit set, 0xFFC00000, whereas the unit's
    // default NaN is 0x7FC00000, so the pattern is replaced.
    U bits = bitsOf<U>(result);
    // Operands that are NaNs never get here: a NaN now is the one an invalid operation makes.
    if (isNaN(bits))
        bits = Format<U>::defaultNaN;
    return flushOutput(bits, flags);
}

template <class U> U FPArithmetic::arithmetic(Operation operation, U a, U b)
{
    using V = typename Format<U>::Value;
    a = flushInput(a);
    b = flushInput(b);
    U result;
    // NaN operands leave before the host sees them, so the choice of NaN and the IOC flag do not
    // depend on the host's own rules.
    if (processNaNs(a, b, result))
        return result;
    const V x = value(a), y = value(b);
    return hostOperation<U>(
        [&] {
            // Volatile keeps the operation between the rounding-mode changes.
            volatile V p = x, q = y, r;
            switch (operation) {
            case Add: r = p + q; break;
            case Subtract: r = p - q; break;
            case Multiply: r = p * q; break;
            default: r = p / q; break;
            }
            return V(r);
        },
        rounding());
}

template <class U> U FPArithmetic::squareRoot(U a)
{
    using V = typename Format<U>::Value;
    a = flushInput(a);
    U result;
    // Passing the operand twice reuses the two-operand NaN rule. A negative non-zero operand goes
    // on to the host, which raises invalid and yields the default NaN; negative zero gives
    // negative zero.
    if (processNaNs(a, a, result))
        return result;
    const V x = value(a);
    return hostOperation<U>(
        [&] {
            volatile V p = x, r;
            r = std::sqrt(V(p));
            return V(r);
        },
        rounding());
}

template <class U> U FPArithmetic::fusedMultiplyAdd(U addend, U a, U b)
{
    using V = typename Format<U>::Value;
    addend = flushInput(addend);
    a = flushInput(a);
    b = flushInput(b);
    U result;
    // The addend has first priority among the NaNs, ahead of both factors.
    const bool nan = processNaNs(addend, a, b, result);
    // Infinity times zero is invalid even when the addend is a quiet NaN, so this overrides the
    // NaN already chosen. A signalling addend is left to processNaNs, which has raised IOC; with a
    // numeric addend the host detects the invalid product.
    if (isQuietNaN(addend) && ((isInfinite(a) && isZero(b)) || (isZero(a) && isInfinite(b)))) {
        fpscr |= IOC;
        return Format<U>::defaultNaN;
    }
    if (nan)
        return result;
    const V x = value(a), y = value(b), z = value(addend);
    return hostOperation<U>(
        [&] {
            volatile V p = x, q = y, s = z, r;
            r = std::fma(V(p), V(q), V(s));
            return V(r);
        },
        rounding());
}

template <class U> uint32_t FPArithmetic::compare(U a, U b, bool signalling)
{
    a = flushInput(a);
    b = flushInput(b);
    if (isNaN(a) || isNaN(b)) {
        if (signalling || isSignallingNaN(a) || isSignallingNaN(b))
            fpscr |= IOC;
        // Unordered sets C and V. The flags are returned in place, not written to fpscr, so the
        // caller has to merge them.
        return 0x30000000u;
    }
    const auto x = value(a), y = value(b);
    // Equal gives Z and C, less gives N, greater gives C. Comparing as host values makes +0 and -0
    // equal, which a comparison of the bits would not.
    return x == y ? 0x60000000u : x < y ? 0x80000000u : 0x20000000u;
}

double FPArithmetic::integralValue(double v, int mode, bool &inexact)
{
    // The input must be finite, since infinity minus infinity would make f a NaN. The fraction f
    // carries the sign of v and is exact, so the result does not depend on the host's rounding
    // mode.
    const double t = std::trunc(v), f = v - t, step = std::copysign(1.0, v);
    double r = t;
    switch (mode) {
    case Nearest:
        // A tie moves away only from an odd integer: 2.5 has t = 2 and stays 2, while 3.5 has t =
        // 3 and becomes 4. NearestAway would turn 2.5 into 3.
        if (std::fabs(f) > 0.5 || (std::fabs(f) == 0.5 && std::fmod(t, 2.0) != 0))
            r = t + step;
        break;
    case NearestAway:
        if (std::fabs(f) >= 0.5)
            r = t + step;
        break;
    case PlusInfinity:
        if (f > 0)
            r = t + 1;
        break;
    case MinusInfinity:
        if (f < 0)
            r = t - 1;
        break;
    default:
        break;
    }
    inexact = f != 0;
    return r;
}

template <class U> U FPArithmetic::roundToIntegral(U a, int mode, bool exact)
{
    using V = typename Format<U>::Value;
    a = flushInput(a);
    U result;
    if (processNaNs(a, a, result))
        return result;
    // Infinity must leave here because integralValue needs a finite input.
    if (isInfinite(a) || isZero(a))
        return a;
    bool inexact;
    const double r = integralValue(double(value(a)), mode, inexact);
    if (exact && inexact)
        fpscr |= IXC;
    // A value that rounds to zero keeps its sign.
    return r == 0 ? a & Format<U>::sign : bitsOf<U>(V(r));
}

template <class U> U FPArithmetic::toFixed(U a, unsigned fbits, unsigned size, bool isUnsigned)
{
    a = flushInput(a);
    if (isNaN(a)) {
        fpscr |= IOC;
        return 0;
    }
    bool inexact = false;
    double r = std::ldexp(double(value(a)), int(fbits));
    // Scaling can overflow a double to infinity; that skips the rounding and is caught by the
    // range test below.
    if (!std::isinf(r))
        r = integralValue(r, TowardZero, inexact);
    const double low = isUnsigned ? 0.0 : -std::ldexp(1.0, int(size) - 1);
    const double high = isUnsigned ? std::ldexp(1.0, int(size)) - 1 : std::ldexp(1.0, int(size) - 1) - 1;
    int64_t integer;
    // The range is tested after truncation, so -0.5 to unsigned is an inexact 0, not an invalid
    // operation. Saturation raises IOC without IXC. As an example, 1.5 with 8 fraction bits
    // becomes 384.
    if (r < low || r > high) {
        fpscr |= IOC;
        integer = int64_t(r < low ? low : high);
    } else {
        if (inexact)
            fpscr |= IXC;
        integer = int64_t(r);
    }
    return U(integer);
}

template <class U> uint32_t FPArithmetic::toInteger(U a, int mode, bool isUnsigned)
{
    a = flushInput(a);
    if (isNaN(a)) {
        fpscr |= IOC;
        return 0;
    }
    bool inexact = false;
    double r = double(value(a));
    if (!std::isinf(r))
        r = integralValue(r, mode, inexact);
    const double low = isUnsigned ? 0.0 : -2147483648.0, high = isUnsigned ? 4294967295.0 : 2147483647.0;
    // Rounding comes before the range test: 2147483647.5 to signed fits when truncated, with IXC,
    // but under Nearest becomes 2147483648 and saturates with IOC alone.
    if (r < low || r > high) {
        fpscr |= IOC;
        r = r < low ? low : high;
    } else if (inexact) {
        fpscr |= IXC;
    }
    // Negative values pass through int32_t because converting a negative double straight to an
    // unsigned type is undefined.
    return isUnsigned ? uint32_t(r) : uint32_t(int32_t(r));
}

template <class U> U FPArithmetic::fromFixed(U bits, unsigned fbits, unsigned size, bool isUnsigned)
{
    using V = typename Format<U>::Value;
    const uint64_t mask = size == 64 ? ~0ull : (1ull << size) - 1;
    const uint64_t raw = uint64_t(bits) & mask;
    // Sign extension moves the field to the top of 64 bits and shifts back, so a 16-bit 0xFFFF
    // becomes -1; size must therefore not be zero. Integers of up to 32 bits are exact in a
    // double, which leaves the conversion to V as the one rounding.
    const double integer = isUnsigned ? double(raw) : double(int64_t(raw << (64 - size)) >> (64 - size));
    const double scaled = std::ldexp(integer, -int(fbits));
    return hostOperation<U>(
        [&] {
            volatile double p = scaled;
            volatile V r = V(p);
            return V(r);
        },
        rounding());
}

template <class U> U FPArithmetic::maxMinNumber(U a, U b, bool maximum)
{
    // A lone quiet NaN is replaced by the infinity that loses the comparison, minus infinity for a
    // maximum, so the number is returned. Two quiet NaNs, or a signalling one, still reach
    // processNaNs.
    const U towardOther = maximum ? Format<U>::sign | Format<U>::exponent : Format<U>::exponent;
    a = flushInput(a);
    b = flushInput(b);
    if (isQuietNaN(a) && !isNaN(b))
        a = towardOther;
    else if (isQuietNaN(b) && !isNaN(a))
        b = towardOther;
    U result;
    if (processNaNs(a, b, result))
        return result;
    // Zeros compare equal on the host, so their signs are settled by bits: the maximum is negative
    // only if both are, the minimum if either is.
    if (isZero(a) && isZero(b))
        return maximum ? a & b : a | b;
    const bool aGreater = value(a) > value(b);
    return aGreater == maximum ? a : b;
}

uint64_t FPArithmetic::singleToDouble(uint32_t a)
{
    a = flushInput(a);
    if (isNaN(a)) {
        const uint32_t quiet = quieten(a);
        // The 23-bit payload moves up by 52 - 23 = 29 bits, so 0x7FC00001 becomes
        // 0x7FF8000020000000.
        return defaultNaN() ? Format<uint64_t>::defaultNaN
                            : (uint64_t(quiet & Format<uint32_t>::sign) << 32) | Format<uint64_t>::exponent
                                  | (uint64_t(quiet & Format<uint32_t>::fraction) << 29);
    }
    return bitsOf<uint64_t>(double(value(a)));
}

uint32_t FPArithmetic::doubleToSingle(uint64_t a)
{
    a = flushInput(a);
    if (isNaN(a)) {
        const uint64_t quiet = quieten(a);
        // The low 29 payload bits are lost, but the quiet bit survives the shift, so the fraction
        // cannot become zero and turn the NaN into infinity.
        return defaultNaN() ? Format<uint32_t>::defaultNaN
                            : uint32_t(quiet >> 32 & Format<uint32_t>::sign) | Format<uint32_t>::exponent
                                  | uint32_t((quiet & Format<uint64_t>::fraction) >> 29);
    }
    const double x = value(a);
    return hostOperation<uint32_t>(
        [&] {
            volatile double p = x;
            volatile float r = float(p);
            return float(r);
        },
        rounding());
}

// The magnitude must be finite and non-zero. It is scaled so that one unit is the last place of
// the half result, rounded to an integer q, and packed. For 1.0 the exponent is 0, q is 1024 and
// biased is 15, which gives 0x3C00.
uint16_t FPArithmetic::roundToHalf(bool negative, double magnitude)
{
    int e;
    std::frexp(magnitude, &e);
    int exponent = e - 1;
    const bool tiny = exponent < -14;
    const int quantum = tiny ? -24 : exponent - 10;
    bool inexact;
    // The sign is put back for the rounding, because PlusInfinity and MinusInfinity treat negative
    // values differently, and removed again afterwards.
    double q = std::fabs(integralValue(std::ldexp(negative ? -magnitude : magnitude, -quantum), rounding(), inexact));
    uint32_t encoded;
    if (tiny) {
        // In units of 2^-24 a q that rounds up to 1024 is already 0x0400, the smallest normal
        // half, so no carry step is needed.
        encoded = uint32_t(q);
        if (inexact)
            fpscr |= UFC;
    } else {
        // Rounding can carry into the next power of two. Under Nearest, 65520 gives 2047.5, then
        // 2048, so the exponent becomes 16 and biased 31, which overflows to infinity in the
        // standard format.
        if (q == 2048)
            q = 1024, ++exponent;
        const int biased = exponent + 15;
        // The alternative format uses exponent 31 for ordinary numbers, so its limit is one
        // higher, and overflow there saturates with IOC instead of OFC and IXC.
        if (alternativeHalf() ? biased > 31 : biased >= 31) {
            if (alternativeHalf()) {
                fpscr |= IOC;
                return uint16_t((negative ? 0x8000 : 0) | 0x7FFF);
            }
            fpscr |= OFC | IXC;
            const int mode = rounding();
            const bool toInfinity = mode == Nearest || (mode == PlusInfinity && !negative)
                                    || (mode == MinusInfinity && negative);
            return uint16_t((negative ? 0x8000 : 0) | (toInfinity ? 0x7C00 : 0x7BFF));
        }
        encoded = uint32_t(biased) << 10 | (uint32_t(q) - 1024);
    }
    if (inexact)
        fpscr |= IXC;
    return uint16_t((negative ? 0x8000 : 0) | encoded);
}

template <class U> uint16_t FPArithmetic::toHalf(U a)
{
    a = flushInput(a);
    const uint16_t sign = isNegative(a) ? 0x8000 : 0;
    if (isNaN(a)) {
        // The alternative format has no NaN encoding, so the result is a signed zero with IOC.
        if (alternativeHalf()) {
            fpscr |= IOC;
            return sign;
        }
        const U quiet = quieten(a);
        if (defaultNaN())
            return 0x7E00;
        return uint16_t(sign | 0x7E00 | ((quiet & Format<U>::fraction) >> (Format<U>::fractionBits - 10)));
    }
    if (isInfinite(a)) {
        if (alternativeHalf()) {
            fpscr |= IOC;
            return uint16_t(sign | 0x7FFF);
        }
        return uint16_t(sign | 0x7C00);
    }
    if (isZero(a))
        return sign;
    return roundToHalf(sign, std::fabs(double(value(a))));
}

template <class U> U FPArithmetic::fromHalf(uint16_t h)
{
    using V = typename Format<U>::Value;
    const U sign = h & 0x8000 ? Format<U>::sign : 0;
    const uint32_t exponent = (h >> 10) & 31, fraction = h & 0x3FF;
    if (exponent == 31 && !alternativeHalf()) {
        if (!fraction)
            return sign | Format<U>::exponent;
        if (!(fraction & 0x200))
            fpscr |= IOC;
        if (defaultNaN())
            return Format<U>::defaultNaN;
        return sign | Format<U>::exponent | Format<U>::quiet | (U(fraction) << (Format<U>::fractionBits - 10));
    }
    // A normal half is an 11-bit integer times 2^(exponent - 25): 0x3C00 gives 1024 × 2^-10 = 1.
    // Both target formats hold each half value exactly, so no host rounding or flags are involved.
    const double magnitude = exponent ? std::ldexp(double(fraction | 0x400), int(exponent) - 25)
                                      : std::ldexp(double(fraction), -24);
    return sign | bitsOf<U>(V(magnitude));
}

// The template bodies are in this source file, so other sources can link only to the
// instantiations listed here. A new public template or operand width needs its own line.
template uint32_t FPArithmetic::arithmetic<uint32_t>(Operation, uint32_t, uint32_t);
template uint32_t FPArithmetic::squareRoot<uint32_t>(uint32_t);
template uint32_t FPArithmetic::fusedMultiplyAdd<uint32_t>(uint32_t, uint32_t, uint32_t);
template uint32_t FPArithmetic::compare<uint32_t>(uint32_t, uint32_t, bool);
template uint32_t FPArithmetic::roundToIntegral<uint32_t>(uint32_t, int, bool);
template uint32_t FPArithmetic::toInteger<uint32_t>(uint32_t, int, bool);
template uint32_t FPArithmetic::toFixed<uint32_t>(uint32_t, unsigned, unsigned, bool);
template uint32_t FPArithmetic::fromFixed<uint32_t>(uint32_t, unsigned, unsigned, bool);
template uint32_t FPArithmetic::maxMinNumber<uint32_t>(uint32_t, uint32_t, bool);
template uint16_t FPArithmetic::toHalf<uint32_t>(uint32_t);
template uint32_t FPArithmetic::fromHalf<uint32_t>(uint16_t);

template uint64_t FPArithmetic::arithmetic<uint64_t>(Operation, uint64_t, uint64_t);
template uint64_t FPArithmetic::squareRoot<uint64_t>(uint64_t);
template uint64_t FPArithmetic::fusedMultiplyAdd<uint64_t>(uint64_t, uint64_t, uint64_t);
template uint32_t FPArithmetic::compare<uint64_t>(uint64_t, uint64_t, bool);
template uint64_t FPArithmetic::roundToIntegral<uint64_t>(uint64_t, int, bool);
template uint32_t FPArithmetic::toInteger<uint64_t>(uint64_t, int, bool);
template uint64_t FPArithmetic::toFixed<uint64_t>(uint64_t, unsigned, unsigned, bool);
template uint64_t FPArithmetic::fromFixed<uint64_t>(uint64_t, unsigned, unsigned, bool);
template uint64_t FPArithmetic::maxMinNumber<uint64_t>(uint64_t, uint64_t, bool);
template uint16_t FPArithmetic::toHalf<uint64_t>(uint64_t);
template uint64_t FPArithmetic::fromHalf<uint64_t>(uint16_t);

