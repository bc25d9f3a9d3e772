#pragma once
/* Subnormal and near-limit doubles with the formats they are checked under, and (in C++) the
   check that a printed text reads back within one unit of its last significant digit; shared by
   the host engine's tests and the target cores' program and tests. */
#ifdef __cplusplus
#define NEAR_LIMIT_TABLE inline
#else
#define NEAR_LIMIT_TABLE static
#endif

NEAR_LIMIT_TABLE const double kNearLimitValues[] = {5e-324, 1e-320, 2.2250738585072009e-308,
                                                    2.2250738585072014e-308, 1.7976931348623157e308};
NEAR_LIMIT_TABLE const char *const kNearLimitFormats[] = {"%e", "%.3e", "%g", "%.17g", "%f", "%G"};

#ifdef __cplusplus
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

// Empty when text reads back close enough to value, else why not. Digits beyond an engine's
// significant ones (seventeen on the host, sixteen in the target cores) are zeros or beyond what
// a double holds, so the unit is never finer than the last significant digit nor than a double's
// spacing there.
inline std::string nearLimitMismatch(const std::string &text, double value, int significantDigits = 17)
{
    char *end = nullptr;
    // As strtod reads it, except that a rounded-up largest double stays finite.
    long double back = std::strtold(text.c_str(), &end);
    if (end == text.c_str() || *end || !std::isfinite(back))
        return "does not read back as a finite number";
    if (std::fabs(back) <= std::numeric_limits<double>::max())
        back = (long double)(double)back;
    const size_t point = text.find('.');
    const size_t e = text.find_first_of("eE");
    const size_t digitsEnd = e == std::string::npos ? text.size() : e;
    const int fractionDigits = point == std::string::npos ? 0 : int(digitsEnd - point - 1);
    const int exponent = e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1);
    long double unit = std::pow(10.0L, exponent - fractionDigits);
    if (value != 0) {
        const long double last = std::pow(10.0L, std::floor(std::log10(std::fabs((long double)value)))
                                                     - (significantDigits - 1));
        unit = std::fmax(unit, last);
        // Where a double is coarser than that digit, reading back may land one double away.
        const double magnitude = std::fabs(value);
        unit = std::fmax(unit, (long double)(std::nextafter(magnitude, HUGE_VAL) - magnitude));
    }
    if (std::fabs(back - (long double)value) > unit)
        return "is more than one unit of its last digit away";
    return {};
}
#endif
