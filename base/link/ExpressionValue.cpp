#include "ExpressionValue.h"

#include "MarkerType.h"

#include <cmath>
#include <cstring>

MarkerType::~MarkerType() = default;

namespace {

uint64_t doubleBits(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

uint32_t singleBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Half precision by field copy: the top 10 fraction bits, the exponent rebiased, no rounding.
uint16_t singleToHalfBits(uint32_t single)
{
    const uint32_t exponent = (single >> 23) & 0xFF;
    uint32_t halfExponent = exponent == 0 ? 0 : exponent == 255 ? 31 : (exponent - 112) & 0x1F;
    return static_cast<uint16_t>(((single >> 16) & 0x8000) | (halfExponent << 10) |
                                 ((single >> 13) & 0x3FF));
}

} // namespace

int64_t floatingToSigned(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 9223372036854775808.0)
        return INT64_MAX;
    if (value <= -9223372036854775808.0)
        return INT64_MIN;
    return static_cast<int64_t>(value);
}

uint64_t floatingToUnsigned(double value)
{
    if (value >= 18446744073709551616.0)
        return UINT64_MAX;
    if (value >= 0)
        return static_cast<uint64_t>(value);
    return static_cast<uint64_t>(floatingToSigned(value));
}

ExpressionValue::ExpressionValue(Kind kind, uint64_t payload, int byteSize, int bitSize)
    : valueKind(kind), bitsOfValue(payload), size(byteSize), bits(bitSize)
{
}

ExpressionValue::ExpressionValue(bool value) : ExpressionValue(Bool, value ? 1 : 0, 0, 0) {}

ExpressionValue::ExpressionValue(MarkerType *marker) : ExpressionValue(Marker, 0, 0, 0)
{
    this->marker = marker;
}

ExpressionValue ExpressionValue::makeSigned(int64_t value, int byteSize, int bitSize)
{
    return ExpressionValue(Signed, static_cast<uint64_t>(value), byteSize, bitSize);
}

ExpressionValue ExpressionValue::makeUnsigned(uint64_t value, int byteSize, int bitSize)
{
    return ExpressionValue(Unsigned, value, byteSize, bitSize);
}

ExpressionValue ExpressionValue::makeString(const QString &text, int byteSize, uint64_t number)
{
    ExpressionValue value(String, number, byteSize, 0);
    value.stringText = text;
    return value;
}

ExpressionValue ExpressionValue::makeFloating(int byteSize, double value)
{
    return ExpressionValue(Floating, doubleBits(value), byteSize, 0);
}

double ExpressionValue::floatingValue() const
{
    double value;
    std::memcpy(&value, &bitsOfValue, sizeof value);
    return value;
}

int64_t ExpressionValue::toSigned() const
{
    switch (valueKind) {
    case Bool:
        return boolValue();
    case Signed:
    case Unsigned: {
        const int width = bits != 0 ? bits : (size == 1 || size == 2 || size == 4) ? size * 8 : 64;
        if (width <= 0 || width >= 64)
            return static_cast<int64_t>(bitsOfValue);
        const uint64_t sign = uint64_t(1) << (width - 1);
        const uint64_t low = bitsOfValue & ((sign << 1) - 1);
        return static_cast<int64_t>((low ^ sign) - sign);
    }
    case String:
        return static_cast<int64_t>(bitsOfValue);
    case Floating:
        return floatingToSigned(floatingValue());
    default:
        return 0;
    }
}

uint64_t ExpressionValue::toUnsigned() const
{
    switch (valueKind) {
    case Bool:
        return boolValue();
    case Signed:
    case Unsigned:
        if (size == 1 || size == 2 || size == 4)
            return bitsOfValue & ((uint64_t(1) << (size * 8)) - 1);
        return bitsOfValue;
    case Floating:
        switch (size) {
        case 8:
            return bitsOfValue;
        case 4:
            return singleBits(static_cast<float>(floatingValue()));
        case 2:
            return singleToHalfBits(singleBits(static_cast<float>(floatingValue())));
        default:
            return 0;
        }
    default:
        return 0;
    }
}

double ExpressionValue::toDouble() const
{
    switch (valueKind) {
    case Bool:
        return boolValue();
    case Signed:
        return static_cast<double>(toSigned());
    case Unsigned:
        return static_cast<double>(toUnsigned());
    case Floating:
        return floatingValue();
    default:
        return 0.0;
    }
}
