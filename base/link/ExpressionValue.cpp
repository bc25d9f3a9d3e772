#include "ExpressionValue.h"

#include "MarkerType.h"
#include "NumberText.h"
#include "ParserException.h"

#include <cctype>
#include <cmath>
#include <cstring>

MarkerType::~MarkerType() = default;

QString MarkerType::registerText(int32_t)
{
    return QString();
}

uint64_t MarkerType::context() const
{
    return 0;
}

bool MarkerType::registerLess(uint64_t first, uint64_t second) const
{
    return uint32_t(first) < uint32_t(second);
}

const char *MarkerType::suffixText() const
{
    return nullptr;
}

uint32_t halfToSingleBits(uint16_t half)
{
    const uint32_t exponent = (half >> 10) & 0x1F;
    const uint32_t singleExponent = exponent == 0 ? 0 : exponent == 31 ? 255 : exponent + 112;
    return (uint32_t(half & 0x8000) << 16) | (singleExponent << 23) | (uint32_t(half & 0x3FF) << 13);
}

uint16_t singleToHalfBits(uint32_t single)
{
    const uint32_t exponent = (single >> 23) & 0xFF;
    const uint32_t halfExponent = exponent == 0 ? 0 : exponent == 255 ? 31 : (exponent - 112) & 0x1F;
    return static_cast<uint16_t>(((single >> 16) & 0x8000) | (halfExponent << 10) | ((single >> 13) & 0x3FF));
}

ExpressionValue::ExpressionValue(Kind kind, uint64_t payload, int byteSize, int bitSize)
    : valueKind(kind), bitsOfValue(payload), size(byteSize), bits(bitSize)
{
}

ExpressionValue::ExpressionValue(bool value) : ExpressionValue(Bool, value ? 1 : 0, 0, 0) {}

ExpressionValue ExpressionValue::makeBool(unsigned char byte)
{
    return ExpressionValue(Bool, byte, 0, 0);
}

ExpressionValue::ExpressionValue(MarkerReference marker) : ExpressionValue(Marker, 0, 0, 0)
{
    this->marker = std::move(marker);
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

ExpressionValue ExpressionValue::makeStringFromBytes(const unsigned char *bytes, int length, bool escape, bool quote)
{
    QString text;
    if (quote)
        text += QLatin1Char('"');
    for (int i = 0; i < length && bytes[i] != 0; ++i) {
        const unsigned char c = bytes[i];
        if (!escape || (std::isprint(c) && c != '"' && c != '\\')) {
            text += QString::fromLatin1(reinterpret_cast<const char *>(&c), 1);
            continue;
        }
        // As C writes them, so the text reads back as the same bytes.
        if (c == '"' || c == '\\') {
            text += QLatin1String(c == '"' ? "\\\"" : "\\\\");
            continue;
        }
        static const char named[] = "abtnvfr";
        if (c >= 7 && c <= 13)
            text += QString::fromLatin1("\\%1").arg(QLatin1Char(named[c - 7]));
        else
            text += QString::asprintf("\\%03o", c);
    }
    if (quote)
        text += QLatin1Char('"');
    return makeString(text, length, 0);
}

QString ExpressionValue::unquotedText(const QString &text)
{
    if (text.size() < 2 || !text.startsWith(QLatin1Char('"')) || !text.endsWith(QLatin1Char('"')))
        return text;
    static const char named[] = "abtnvfr";
    QString bytes;
    const int end = text.size() - 1;
    for (int i = 1; i < end; ++i) {
        if (text[i] != QLatin1Char('\\') || i + 1 == end) {
            bytes += text[i];
            continue;
        }
        const QChar c = text[++i];
        if (const char *letter = c.unicode() < 128 ? std::strchr(named, c.toLatin1()) : nullptr; letter && *letter) {
            bytes += QChar(7 + int(letter - named));
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('7')) {
            int value = c.digitValue();
            for (int digits = 1; digits < 3 && i + 1 < end && text[i + 1] >= QLatin1Char('0') &&
                                 text[i + 1] <= QLatin1Char('7');
                 ++digits)
                value = value * 8 + text[++i].digitValue();
            bytes += QChar(value & 0xff);
        } else {
            bytes += c;
        }
    }
    return bytes;
}

ExpressionValue ExpressionValue::makeFloating(int byteSize, double value)
{
    return ExpressionValue(Floating, doubleBits(value), byteSize, 0);
}

ExpressionValue ExpressionValue::fromText(const ExpressionValue &prototype, const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    ExpressionValue value = prototype;
    switch (prototype.kind()) {
    case Bool:
        value.bitsOfValue = text == QLatin1String("true") ? 1 : 0;
        break;
    case Signed:
        value.bitsOfValue = static_cast<uint64_t>(parseIntegerText(bytes.constData()));
        break;
    case Unsigned:
        value.bitsOfValue = parseUnsignedIntegerText(bytes.constData());
        break;
    case String:
        value.stringText = text;
        break;
    case Marker:
        if (value.marker)
            value.marker->setLocation(text);
        break;
    case Floating:
        value.bitsOfValue = doubleBits(textToDouble(bytes.constData()));
        break;
    case None:
        break;
    }
    return value;
}

double ExpressionValue::floatingValue() const
{
    return doubleFromBits(bitsOfValue);
}

void ExpressionValue::setKind(Kind kind)
{
    const bool fourBytes = size == 4 || (size == 0 && bits == 32);
    if (kind == Floating && (valueKind == Bool || isInteger()) && fourBytes)
        bitsOfValue = doubleBits(singleFromBits(static_cast<uint32_t>(bitsOfValue)));
    valueKind = kind;
}

int64_t ExpressionValue::toSigned() const
{
    switch (valueKind) {
    case Bool:
        return boolValue();
    case Signed:
    case Unsigned: {
        if (bits > 0 && bits < 64)
            return static_cast<int64_t>(signExtend(bits - 1, bitsOfValue & ((uint64_t(1) << bits) - 1)));
        if (bits == 0 && (size == 1 || size == 2 || size == 4))
            return static_cast<int64_t>(signExtend(size * 8 - 1, bitsOfValue & ((uint64_t(1) << (size * 8)) - 1)));
        return static_cast<int64_t>(bitsOfValue);
    }
    case String:
        return static_cast<int64_t>(bitsOfValue);
    case Floating: {
        // Out-of-range values saturate instead of being undefined.
        const double value = floatingValue();
        if (std::isnan(value))
            return 0;
        if (value >= 9223372036854775808.0)
            return INT64_MAX;
        if (value <= -9223372036854775808.0)
            return INT64_MIN;
        return static_cast<int64_t>(value);
    }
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
        case 8: return bitsOfValue;
        case 4: return singleBits(static_cast<float>(floatingValue()));
        case 2: return singleToHalfBits(singleBits(static_cast<float>(floatingValue())));
        default: return 0;
        }
    default:
        return 0;
    }
}

double ExpressionValue::toDouble() const
{
    switch (valueKind) {
    case Bool: return boolValue();
    case Signed: return static_cast<double>(toSigned());
    case Unsigned: return static_cast<double>(toUnsigned());
    case Floating: return floatingValue();
    default: return 0.0;
    }
}

QString ExpressionValue::typeName(bool byteForChar) const
{
    switch (valueKind) {
    case Bool:
        return QStringLiteral("boolean");
    case Signed:
    case Unsigned: {
        const bool isSigned = valueKind == Signed;
        switch (size) {
        case 1: return isSigned ? QLatin1String(byteForChar ? "byte" : "char") : QLatin1String("unsigned char");
        case 2: return QLatin1String(isSigned ? "short" : "unsigned short");
        case 4: return QLatin1String(isSigned ? "int" : "unsigned int");
        case 8: return QLatin1String(isSigned ? "long long" : "unsigned long long");
        default: return QStringLiteral("unknown");
        }
    }
    case String: return QStringLiteral("string");
    case Marker: return QStringLiteral("marker");
    case Floating: return QLatin1String(size == 4 ? "float" : "double");
    default: return QStringLiteral("unknown");
    }
}

QString ExpressionValue::toString(int radix, bool unsignedDecimal, bool asCharacter, const QString &floatFormat,
                                  int groupSize) const
{
    switch (valueKind) {
    case None: return QString();
    case Bool: return QLatin1String(boolValue() ? "true" : "false");
    case String: return stringText;
    case Marker: return marker ? marker->toString(0) : QString();
    default: break;
    }
    if (asCharacter) {
        const unsigned c = bitsOfValue & 0xFFFF;
        if (c >= 32 && c <= 126)
            return QString(QChar(c));
        return QString::asprintf("\\u%04x", c);
    }
    if (radix == 10 && valueKind == Signed && !unsignedDecimal)
        return QString::fromStdString(formatSignedDigits(toSigned(), 10, 0, groupSize));
    if (radix == 10 && valueKind == Floating) {
        // An empty format, like any other that is no single floating conversion, prints as "%g".
        return QString::fromStdString(formatDouble(floatFormat.toUtf8().constData(), floatingValue()));
    }
    const int sizeIndex = size == 1 ? 0 : size == 2 ? 1 : size == 4 ? 2 : size == 8 ? 3 : -1;
    int minimum = 0;
    const char *prefix = "";
    switch (radix) {
    case 16:
        minimum = bits != 0 ? (bits + 3) / 4 : 2 * size;
        prefix = "0x";
        break;
    case 8: {
        static const int octalDigits[] = {3, 6, 11, 22};
        minimum = sizeIndex >= 0 ? octalDigits[sizeIndex] : 0;
        prefix = "0";
        break;
    }
    case 2:
        minimum = bits != 0 ? bits : 8 * size;
        prefix = "0b";
        break;
    default:
        break;
    }
    QString digits = QString::fromStdString(formatUnsignedDigits(toUnsigned(), radix, minimum, groupSize));
    if (radix == 10 && sizeIndex >= 0) {
        static const int decimalWidth[] = {3, 6, 13, 26};
        digits = digits.right(decimalWidth[sizeIndex]);
    }
    return QLatin1String(prefix) + digits;
}

ExpressionValue ExpressionValue::absolute() const
{
    switch (valueKind) {
    case Bool:
        return makeSigned(boolValue(), 0);
    case Signed:
    case Unsigned: {
        const int64_t value = static_cast<int64_t>(bitsOfValue);
        return makeSigned(value < 0 ? int64_t(0 - uint64_t(value)) : value, size);
    }
    case Floating:
        return ExpressionValue(Floating, bitsOfValue & ~(uint64_t(1) << 63), size, 0);
    case Marker:
        if (marker)
            return marker->value().absolute();
        break;
    default:
        break;
    }
    throw ParserException(QStringLiteral("unsupported unary num operation"));
}

bool ExpressionValue::operator==(const ExpressionValue &other) const
{
    if (valueKind != other.valueKind)
        return false;
    switch (valueKind) {
    case Bool: return boolValue() == other.boolValue();
    case Signed:
    case Unsigned: return size == other.size && bitsOfValue == other.bitsOfValue;
    case String: return stringText == other.stringText;
    case Marker: return marker && other.marker && marker->equals(other.marker.get());
    case Floating: return size == other.size && floatingValue() == other.floatingValue();
    default: return true;
    }
}
