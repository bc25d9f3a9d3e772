// Conversions between script value types and the comparisons built on them.
#include "ESContext.h"

#include "ESClass.h"
#include "ESClosure.h"
#include "ESFatalError.h"
#include "ESName.h"
#include "ESObjectRecord.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>
#include <vector>

const double esNaN = std::numeric_limits<double>::quiet_NaN();
const double esInfinity = std::numeric_limits<double>::infinity();

// Writes d as "%g" would, with a decimal point in any locale, and returns the length without the
// closing zero. One byte of size is held back for that zero, so it fits even when the digits
// don't.
int esFormatG(double d, char *buffer, int size)
{
    const std::to_chars_result r = std::to_chars(buffer, buffer + size - 1, d, std::chars_format::general, 6);
    *r.ptr = 0;
    return int(r.ptr - buffer);
}

// Reads the number at begin and leaves it to the caller to check that nothing follows. from_chars
// takes no leading plus and leaves value alone on failure, so text that is no number keeps the NaN
// set here.
double esParseDecimal(const char *begin, const char *end)
{
    double value = esNaN;
    const std::from_chars_result r = std::from_chars(begin, end, value, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Beyond a double's range the C library's nearest value holds: infinity, or zero when too small.
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        // strtod_l needs a closing zero, which the range itself need not have. 1e400 comes out as
        // infinity, 1e-400 as zero.
        const std::string text(begin, r.ptr);
        value = strtod_l(text.c_str(), nullptr, cLocale);
    }
    return value;
}

bool esIsFinite(double x)
{
    return std::isfinite(x);
}

double esCopySign(double magnitude, double signSource)
{
    return std::copysign(magnitude, signSource);
}

namespace {

int hexDigit(ushort c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// v must be one of the two string types. The reference lives no longer than the name or string it
// points into.
const QString &textOf(const ESValue &v)
{
    return v.type == ESInternedString ? v.name->text : *v.string;
}

// A decimal floating-point text, whole: digits, point, exponent; or a signed Infinity.
double decimalText(const QByteArray &t)
{
    int i = 0;
    const int n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-'))
        ++i;
    if (t.mid(i) == "Infinity")
        return t[0] == '-' ? -esInfinity : esInfinity;
    int digits = 0;
    while (i < n && t[i] >= '0' && t[i] <= '9')
        ++i, ++digits;
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && t[i] >= '0' && t[i] <= '9')
            ++i, ++digits;
    }
    // A point needs a digit on at least one side: "5." and ".5" pass, "." and a lone sign don't.
    if (digits == 0)
        return esNaN;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-'))
            ++i;
        int exponentDigits = 0;
        while (i < n && t[i] >= '0' && t[i] <= '9')
            ++i, ++exponentDigits;
        if (exponentDigits == 0)
            return esNaN;
    }
    // Anything left over spoils the whole text: "12px" is NaN, although esParseDecimal alone would
    // read 12.
    if (i != n)
        return esNaN;
    // from_chars refuses a plus, so the sign is cut off and put back by negation, which also turns
    // "-0" into negative zero.
    const int start = t[0] == '+' || t[0] == '-' ? 1 : 0;
    const double magnitude = esParseDecimal(t.constData() + start, t.constData() + n);
    return t[0] == '-' ? -magnitude : magnitude;
}

// All digits of a whole number in the radix. Beyond 64 bits the double's exact value is divided
// out as a multi-word integer, so the text reads back as the same number.
QString wholeNumberText(double d, int radix)
{
    // radix must lie between 2 and 36: there are 36 digits here, and a radix of 1 would never
    // shrink the number.
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    const bool negative = d < 0;
    const double magnitude = std::fabs(d);
    // One buffer for the process: the engine runs on one thread at a time.
    static char buffer[1100];
    int pos = int(sizeof buffer);
    // Digits come out lowest first, so the text is built backwards from the end. The longest case,
    // base 2 near the top of a double's range, needs 1024 digits plus sign and closing zero, which
    // fits 1100.
    buffer[--pos] = 0;
    if (magnitude < 9223372036854775808.0 && radix == 10) {
        const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, int64_t(d));
        return QString::fromLatin1(buffer, int(r.ptr - buffer));
    }
    if (magnitude < 9223372036854775808.0) {
        uint64_t u = uint64_t(magnitude);
        do {
            buffer[--pos] = digits[u % unsigned(radix)];
            u /= unsigned(radix);
        } while (u);
    } else {
        int exponent = 0;
        // frexp yields a fraction from 0.5 up to 1, and 53 more bits make it whole with nothing
        // lost. The exponent stays positive here: for 2^63, the smallest case, frexp gives 0.5 and
        // 64, hence mantissa 2^52 and exponent 11.
        const uint64_t mantissa = uint64_t(std::ldexp(std::frexp(magnitude, &exponent), 53));
        exponent -= 53;
        // Little-endian 32-bit words of mantissa << exponent.
        std::vector<uint32_t> words(size_t(exponent / 32 + 3), 0);
        const int shift = exponent % 32;
        // 53 bits moved up by at most 31 take 84 bits, so 64-bit arithmetic is too narrow and
        // three words are filled.
        const unsigned __int128 shifted = static_cast<unsigned __int128>(mantissa) << shift;
        for (int i = 0; i < 3; ++i)
            words[size_t(exponent / 32 + i)] = uint32_t(shifted >> (32 * i));
        while (!words.empty() && words.back() == 0)
            words.pop_back();
        // Each pass divides the whole number by radix, top word first, and the last remainder is
        // the next digit. A remainder is below radix, so each quotient fits 32 bits. Stopping at
        // pos 1 leaves a place for the sign.
        while (!words.empty() && pos > 1) {
            uint64_t remainder = 0;
            for (size_t i = words.size(); i-- > 0;) {
                const uint64_t current = (remainder << 32) | words[i];
                words[i] = uint32_t(current / unsigned(radix));
                remainder = current % unsigned(radix);
            }
            buffer[--pos] = digits[remainder];
            while (!words.empty() && words.back() == 0)
                words.pop_back();
        }
    }
    if (negative)
        buffer[--pos] = '-';
    return QString::fromLatin1(buffer + pos);
}

// A number with a fraction as "%g" writes it: six significant digits.
QString fractionText(double d)
{
    char buffer[40];
    const int length = esFormatG(d, buffer, int(sizeof buffer));
    return QString::fromLatin1(buffer, length);
}

} // namespace

ESValue ESContext::stringValue(const QString &text)
{
    return esNameValue(esInternName(text));
}

double ESContext::textToNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return esNaN;
    if (t.startsWith(QLatin1String("0x")) || t.startsWith(QLatin1String("0X"))) {
        if (t.size() == 2)
            return esNaN;
        // Leading zeros add no bits; only a value past 64 bits is refused.
        uint64_t v = 0;
        for (int i = 2; i < t.size(); ++i) {
            const int digit = hexDigit(t[i].unicode());
            // With any of the top four bits in use, another factor of 16 would push them out of 64
            // bits. Sixteen f digits still pass; a seventeenth gives NaN.
            if (digit < 0 || v >> 60)
                return esNaN;
            v = v * 16 + uint64_t(digit);
        }
        return double(v);
    }
    return decimalText(t.toLatin1());
}

// The order of the tests matters. Zero is caught before any sign is written, so negative zero
// reads "0"; infinity is caught before the trunc tests, which it would pass as a whole number. A
// fraction is written in decimal whatever the radix.
QString ESContext::numberToText(double d, int radix)
{
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (d == 0)
        return QStringLiteral("0");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (radix == 10 && d > 0 && d < 1024 && d == std::trunc(d))
        return esIndexName(unsigned(d))->text; // shares the cached text
    if (d != std::trunc(d))
        return fractionText(d);
    return wholeNumberText(d, radix);
}

bool ESContext::toBoolean(const ESValue &v)
{
    switch (v.type) {
    case ESUndefined:
    case ESNull:
        return false;
    case ESBoolean:
        return v.number != 0.0;
    case ESNumber:
        return v.number != 0.0 || std::isnan(v.number);
    case ESString:
    case ESInternedString:
        return !textOf(v).isEmpty();
    case ESObject:
        return true;
    default:
        throw ESFatalError(QStringLiteral("bad type in toBoolean"));
    }
}

void ESContext::toNumber(ESValue *v)
{
    switch (v->type) {
    case ESUndefined:
        *v = esNumberValue(esNaN);
        return;
    case ESNull:
        *v = esNumberValue(0);
        return;
    case ESBoolean:
        // A boolean's 0 or 1 is read from the number field, so changing the type is the whole
        // conversion.
        v->type = ESNumber;
        return;
    case ESNumber:
        return;
    case ESString:
    case ESInternedString:
        *v = esNumberValue(textToNumber(textOf(*v)));
        return;
    case ESObject:
        // toPrimitive leaves no object behind, so the call below goes one level deep at most.
        toPrimitive(v, ESNumber);
        if (v->type != ESNumber)
            toNumber(v);
        return;
    default:
        throw ESFatalError(QStringLiteral("bad type in toNumber"));
    }
}

double ESContext::numberValue(const ESValue &value)
{
    if (value.type == ESNumber)
        return value.number;
    ESValue v = value;
    toNumber(&v);
    return v.number;
}

double ESContext::toInteger(const ESValue &value)
{
    const double d = numberValue(value);
    if (std::isnan(d))
        return 0;
    if (d == 0 || std::isinf(d))
        return d;
    return std::trunc(d);
}

// Wraps the whole part modulo 2^32. fmod keeps the sign of d, so -1 leaves r = -1 and adding 2^32
// gives 4294967295; without that step a negative double would go to an unsigned type, which C++
// leaves undefined. The narrower conversions below start from this result.
uint32_t ESContext::toUint32(const ESValue &value)
{
    const double d = numberValue(value);
    if (std::isnan(d) || std::isinf(d) || d == 0)
        return 0;
    const double r = std::fmod(std::trunc(d), 4294967296.0);
    return uint32_t(r >= 0 ? r : r + 4294967296.0);
}

int32_t ESContext::toInt32(const ESValue &value)
{
    return int32_t(toUint32(value));
}

// Keeps the low 16 bits, so 65537 gives 1 and -1 gives 65535.
uint16_t ESContext::toUint16(const ESValue &value)
{
    return uint16_t(toUint32(value));
}

uint8_t ESContext::toUint8(const ESValue &value)
{
    return uint8_t(toUint32(value));
}

// radix applies to a number passed in directly. An object is first reduced to a primitive with the
// string hint, and if that is a number it is written in radix 10.
QString ESContext::toString(const ESValue &value, int radix)
{
    switch (value.type) {
    case ESUndefined:
        return QStringLiteral("undefined");
    case ESNull:
        return QStringLiteral("null");
    case ESBoolean:
        return value.number == 0.0 ? QStringLiteral("false") : QStringLiteral("true");
    case ESNumber:
        return numberToText(value.number, radix);
    case ESString:
    case ESInternedString:
        return textOf(value);
    case ESObject: {
        ESValue v = value;
        toPrimitive(&v, ESString);
        return toString(v, 10);
    }
    default:
        throw ESFatalError(QStringLiteral("unknown type in toString"));
    }
}

void ESContext::toObject(ESValue *v)
{
    switch (v->type) {
    case ESUndefined:
        // Relies on throwTypeError not returning; otherwise undefined would fall into the case for
        // null, and null into wrapPrimitive.
        throwTypeError(QStringLiteral("can't convert undefined to an object"));
    case ESNull:
        throwTypeError(QStringLiteral("can't convert null to an object"));
    case ESBoolean:
    case ESNumber:
    case ESString:
    case ESInternedString:
        wrapPrimitive(v);
        return;
    case ESObject:
        return;
    default:
        throw ESFatalError(QStringLiteral("unknown type in toObject"));
    }
}

ESValue ESContext::objectValue(const ESValue &value)
{
    ESValue v = value;
    if (!v.isObject())
        toObject(&v);
    return v;
}

void ESContext::wrapPrimitive(ESValue *v)
{
    switch (v->type) {
    case ESBoolean:
        *v = esObjectValue(newWrapperObject(booleanPrototype, booleanClass, *v));
        return;
    case ESNumber:
        *v = esObjectValue(newWrapperObject(numberPrototype, numberClass, *v));
        return;
    case ESString:
    case ESInternedString:
        *v = esObjectValue(newWrapperObject(stringPrototype, stringClass, stringValue(textOf(*v))));
        return;
    default:
        v->type = ESObject;
    }
}

// Reads the wrapped value straight from the record without calling valueOf, so no script runs.
void ESContext::primitiveValue(ESValue *v)
{
    if (v->isObject() && (isStringObject(v->object) || isNumberObject(v->object) || isBooleanObject(v->object)))
        *v = v->object->value;
}

ESValue ESContext::primitiveValueOf(const ESValue &value)
{
    ESValue v = value;
    primitiveValue(&v);
    return v;
}

ESObjectRecord *ESContext::constructObject(int argc, const ESValue *argv)
{
    ESValue v = esArgument(argc, argv, 0);
    switch (v.type) {
    case ESBoolean:
    case ESNumber:
    case ESString:
    case ESInternedString:
        wrapPrimitive(&v);
        return v.object;
    case ESObject:
        return v.object;
    case ESUndefined:
    case ESNull:
        return newPlainObject();
    default:
        throwPlainError(QStringLiteral("unknown type in Object constructor"));
    }
}

// Tries valueOf and toString in the order the hint sets and takes the first usable answer. The
// string hint puts toString first, and so does no hint on a Date object. A method that can't be
// called, or that answers with undefined or an object, passes the turn to the next; if both fail,
// *result is untouched.
void ESContext::defaultValue(ESObjectRecord *object, int hint, ESValue *result)
{
    const ESWellKnownNames &names = esNames();
    const bool stringFirst = hint == ESString || (hint == ESNoType && isDateObject(object));
    ESName *order[2] = {names.valueOf, names.toString};
    if (stringFirst)
        std::swap(order[0], order[1]);
    for (ESName *name : order) {
        const ESValue f = object->esClass->get(this, object, name);
        if (f.isObject() && f.object->callClosure) {
            ESValue r;
            callWithArguments(f.object, object, 0, nullptr, &r);
            if (!r.isUndefined() && !r.isObject()) {
                *result = r;
                return;
            }
        }
    }
    throwTypeError(QStringLiteral("type error: no default value"));
}

void ESContext::toPrimitive(ESValue *value, int hint)
{
    if (value->type == ESNoType || value->type > ESInternedString)
        throw ESFatalError(QStringLiteral("bad type in toPrimitive"));
    if (!value->isObject())
        return;
    if (value->object == globalObject) {
        // The one owned string the engine makes; the context keeps and frees it.
        if (!m_globalText)
            m_globalText = new QString(QStringLiteral("[object global]"));
        value->type = ESString;
        value->string = m_globalText;
        return;
    }
    ESValue result;
    defaultValue(value->object, hint, &result);
    *value = result;
}

ESName *ESContext::toPropertyName(const ESValue &value)
{
    switch (value.type) {
    case ESInternedString:
        return value.name;
    case ESString:
        return esInternName(*value.string);
    case ESNumber:
        // Every array index: its decimal text is the name, found without making the text.
        if (value.number >= 0 && value.number < 4294967295.0 && value.number == std::trunc(value.number))
            return esIndexName(unsigned(value.number));
        break;
    default:
        break;
    }
    // Negative, fractional and larger numbers and the other types go by their text: -1 is named
    // "-1", true "true".
    return esInternName(toString(value, 10));
}

bool ESContext::strictEquals(const ESValue &x, const ESValue &y)
{
    const bool xs = x.isString(), ys = y.isString();
    // The two string types count as one. Two interned values compare by name pointer, as equal
    // texts share a name; when either is a plain string the texts are compared.
    if (xs || ys)
        return xs && ys && (x.type == y.type && x.type == ESInternedString ? x.name == y.name : textOf(x) == textOf(y));
    if (x.type != y.type)
        return false;
    switch (x.type) {
    case ESUndefined:
    case ESNull:
        return true;
    case ESBoolean:
    case ESNumber:
        return x.number == y.number;
    case ESObject:
        return x.object == y.object;
    default:
        throwTypeError(QStringLiteral("??"));
    }
}

// Converts one operand per pass until the types match, then hands over to strictEquals. For true
// == "1" the boolean becomes 1, the next pass turns "1" into 1, and the third compares two
// numbers. The arguments are copies, so the caller's values keep their types.
bool ESContext::equals(ESValue x, ESValue y)
{
    for (;;) {
        if (x.type == y.type || (x.isString() && y.isString()))
            return strictEquals(x, y);
        const bool xNil = x.type == ESUndefined || x.type == ESNull;
        const bool yNil = y.type == ESUndefined || y.type == ESNull;
        // Decided before the conversions, so null == 0 is false though toNumber would turn null
        // into 0.
        if (xNil || yNil)
            return xNil && yNil;
        if (x.isNumber() && y.isString()) {
            toNumber(&y);
        } else if (x.isString() && y.isNumber()) {
            toNumber(&x);
        } else if (x.type == ESBoolean) {
            x.type = ESNumber;
        } else if (y.type == ESBoolean) {
            y.type = ESNumber;
        } else if (x.isObject() && (y.isNumber() || y.isString())) {
            // Passing no hint lets a Date object answer with its text first.
            toPrimitive(&x, ESNoType);
        } else if (y.isObject() && (x.isNumber() || x.isString())) {
            toPrimitive(&y, ESNoType);
        } else {
            return false;
        }
    }
}
