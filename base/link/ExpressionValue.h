#pragma once
// The tagged value an expression evaluates to: a boolean, an integer of a width and signedness, a
// string, a floating value, a program entity (marker) or nothing, with its conversions and text.
#include <QString>
#include <cstdint>
#include <memory>

class MarkerType;

// Values share the entity they stand for; the entity lives as long as the last value or parser that
// holds it, so a value kept past a frame change never refers to a freed entity.
using MarkerReference = std::shared_ptr<MarkerType>;

class ExpressionValue
{
public:
    enum Kind { Bool = 0, Signed = 1, Unsigned = 2, String = 3, Marker = 4, Floating = 5, None = 6 };

    ExpressionValue() = default;
    explicit ExpressionValue(bool value);
    // A boolean whose byte is kept as given; any non-zero byte is true.
    static ExpressionValue makeBool(unsigned char byte);
    explicit ExpressionValue(MarkerReference marker);
    static ExpressionValue makeSigned(int64_t value, int byteSize, int bitSize = 0);
    static ExpressionValue makeUnsigned(uint64_t value, int byteSize, int bitSize = 0);
    static ExpressionValue makeString(const QString &text, int byteSize, uint64_t number);
    // Bytes up to `length` or the first 0 byte; `escape` writes unprintable bytes as C escapes,
    // `quote` puts the text in double quotes. The byte size is `length`.
    static ExpressionValue makeStringFromBytes(const unsigned char *bytes, int length, bool escape, bool quote);
    // The characters of a text that makeStringFromBytes quoted and escaped, as the bytes were; a
    // text without the quotes is returned as it is.
    static QString unquotedText(const QString &text);
    static ExpressionValue makeFloating(int byteSize, double value);
    // A value of the prototype's kind and widths from text the user typed.
    static ExpressionValue fromText(const ExpressionValue &prototype, const QString &text);

    Kind kind() const { return valueKind; }
    int byteSize() const { return size; }
    int bitSize() const { return bits; }
    QString text() const { return stringText; }
    uint64_t payload() const { return bitsOfValue; }
    unsigned char boolValue() const { return static_cast<unsigned char>(bitsOfValue); }
    // Only for marker values.
    MarkerType *markerObject() const { return marker.get(); }
    const MarkerReference &markerReference() const { return marker; }
    bool isNumeric() const { return valueKind == Signed || valueKind == Unsigned || valueKind == Floating; }
    bool isInteger() const { return valueKind == Signed || valueKind == Unsigned; }
    double floatingValue() const;

    void setByteSize(int byteSize) { size = byteSize; }
    // To floating, a 4-byte integer's low 32 bits are read as a single; otherwise only the kind changes.
    void setKind(Kind kind);

    // Sign-extended from the bit or byte size; floating values truncate toward zero.
    int64_t toSigned() const;
    // Masked to the byte size; a floating value gives its IEEE bit pattern at its own width.
    uint64_t toUnsigned() const;
    double toDouble() const;
    ExpressionValue absolute() const;

    // The C name of the value's type; `byteForChar` names a signed byte "byte".
    QString typeName(bool byteForChar = false) const;
    // Radix 10, 16, 2 or 8; 0 with `asCharacter` for the character text.
    QString toString(int radix = 10, bool unsignedDecimal = false, bool asCharacter = false,
                     const QString &floatFormat = QString(), int groupSize = 0) const;

    bool operator==(const ExpressionValue &other) const;
    bool operator!=(const ExpressionValue &other) const { return !(*this == other); }

private:
    ExpressionValue(Kind kind, uint64_t payload, int byteSize, int bitSize);

    Kind valueKind = None;
    uint64_t bitsOfValue = 0;
    int size = 2;
    int bits = 0;
    QString stringText;
    MarkerReference marker;
};

// Half precision by field copy: exponents rebiased, fraction bits moved, no rounding.
uint32_t halfToSingleBits(uint16_t half);
uint16_t singleToHalfBits(uint32_t single);
