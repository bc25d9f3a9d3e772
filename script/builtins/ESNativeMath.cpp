/*
 * Puts the Math object with its constants and functions into the global object and computes those
 * functions. Most convert their arguments to numbers and hand them to the C library; rounding,
 * abs, max and min have code of their own to settle signed zeros, halves and NaN.
 */
#include "ESNativeMath.h"

#include "ESBuiltinMembers.h"
#include "script/ESContext.h"
#include "script/ESName.h"
#include "script/ESObjectRecord.h"
#include "script/ESProperty.h"

#include <cmath>
#include <cstdlib>

namespace {

enum {
    Abs = 1, Acos, Asin, Atan, Atan2, Ceil, Cos, Exp, Floor, Log, Max, Min, Pow, Random, Round, Sin, Sqrt, Tan
};

const ESBuiltinMember members[] = {
    {"abs", 1, Abs},     {"acos", 1, Acos}, {"asin", 1, Asin},   {"atan", 1, Atan},     {"atan2", 2, Atan2},
    {"ceil", 1, Ceil},   {"cos", 1, Cos},   {"exp", 1, Exp},     {"floor", 1, Floor},   {"log", 1, Log},
    {"max", 0, Max},     {"min", 0, Min},   {"pow", 2, Pow},     {"random", 0, Random}, {"round", 1, Round},
    {"sin", 1, Sin},     {"sqrt", 1, Sqrt}, {"tan", 1, Tan},
};

const double twoTo52 = 4503599627370496.0;

// Ceil and floor of magnitudes from 2^52 up are the numbers themselves.
double integral(double x, double (*round)(double))
{
    // The sign of x matters when the result is zero: the ceiling of -0.5 is -0. NaN fails the
    // comparison and is returned as it is.
    return std::fabs(x) < twoTo52 ? esCopySign(round(x), x) : x;
}

// Halves round up. Taken from the fraction rather than from floor(x + 0.5), whose sum rounds
// 0.49999999999999994 up to 1.
double roundHalfUp(double x)
{
    // Returns x rather than 0 so that -0 keeps its sign.
    if (x == 0)
        return x;
    if (x >= -0.5 && x < 0)
        return -0.0;
    // Written as a negation so that NaN leaves here too.
    if (!(std::fabs(x) < twoTo52))
        return x;
    // For 2.5 the fraction is 0.5 and the result 3; for -2.5 whole is -3, the fraction again 0.5
    // and the result -2.
    const double whole = std::floor(x);
    return x - whole >= 0.5 ? whole + 1 : whole;
}

// The start value is the answer for an empty call, so it must lose to any number: max() gives
// -Infinity. A NaN ends the loop, and the arguments after it are not converted.
double extreme(ESContext *c, int argc, const ESValue *argv, double start, double (*pick)(double, double))
{
    double result = start;
    for (int i = 0; i < argc; ++i) {
        const double v = c->numberValue(argv[i]);
        if (std::isnan(v))
            return v;
        result = pick(result, v);
    }
    return result;
}

} // namespace

double ESNativeMath::maxOf(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return esNaN;
    if (a != b)
        return a > b ? a : b;
    // Equal values differ only as zeros: of -0 and +0 the larger is +0, in either order.
    return a == 0 && std::signbit(a) ? b : a;
}

double ESNativeMath::minOf(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return esNaN;
    if (a != b)
        return b < a ? b : a;
    // The mirror case: -0 wins if either zero is negative.
    return a == 0 && std::signbit(b) ? b : a;
}

void ESNativeMath::setUp(ESContext *context)
{
    // Math itself is a plain object; this class only handles the functions placed on it.
    ESObjectRecord *math = context->newPlainObject();
    const ESValue value = esObjectValue(math);
    context->put(context->globalObject, ESAttribute::DontEnum, esInternName(QStringLiteral("Math")), &value);
    esPutNumber(context, math, ESAttribute::Constant, "E", M_E);
    esPutNumber(context, math, ESAttribute::Constant, "LN10", M_LN10);
    esPutNumber(context, math, ESAttribute::Constant, "LN2", M_LN2);
    esPutNumber(context, math, ESAttribute::Constant, "LOG2E", M_LOG2E);
    esPutNumber(context, math, ESAttribute::Constant, "LOG10E", M_LOG10E);
    esPutNumber(context, math, ESAttribute::Constant, "PI", M_PI);
    esPutNumber(context, math, ESAttribute::Constant, "SQRT1_2", M_SQRT1_2);
    esPutNumber(context, math, ESAttribute::Constant, "SQRT2", M_SQRT2);
    esDefineMembers(context, math, this, "Math.", members);
}

void ESNativeMath::call(ESContext *context, ESObjectRecord *function, ESObjectRecord *, int argc, ESValue *argv)
{
    const int id = function->memberId;
    // Handled before the common conversion below, which would convert their first argument a
    // second time.
    if (id == Max || id == Min) {
        argv[0] = esNumberValue(id == Max ? extreme(context, argc, argv, -esInfinity, maxOf)
                                          : extreme(context, argc, argv, esInfinity, minOf));
        return;
    }
    const double x = context->numberValue(esArgument(argc, argv, 0));
    double result;
    switch (id) {
    // -0 is not less than 0, so the zero case is what turns it into +0.
    case Abs: result = x < 0 ? -x : x == 0 ? 0.0 : x; break;
    case Acos: result = std::acos(x); break;
    case Asin: result = std::asin(x); break;
    case Atan: result = std::atan(x); break;
    case Atan2: result = std::atan2(x, context->numberValue(esArgument(argc, argv, 1))); break;
    case Ceil: result = integral(x, std::ceil); break;
    case Cos: result = std::cos(x); break;
    case Exp: result = std::exp(x); break;
    case Floor: result = integral(x, std::floor); break;
    case Log: result = std::log(x); break;
    case Pow: result = std::pow(x, context->numberValue(esArgument(argc, argv, 1))); break;
    // rand() yields at most 2147483647 where int has 32 bits, so the quotient stays below 1.
    case Random: result = std::rand() / 2147483648.0; break;
    case Round: result = roundHalfUp(x); break;
    case Sin: result = std::sin(x); break;
    case Sqrt: result = std::sqrt(x); break;
    case Tan: result = std::tan(x); break;
    // Must not return, as result has no value on this path.
    default: esBadCall(context);
    }
    argv[0] = esNumberValue(result);
}

ESObjectRecord *ESNativeMath::construct(ESContext *context, ESObjectRecord *, int, ESValue *)
{
    esBadConstruct(context);
}
