#pragma once
// The tagged value an expression evaluates to: a boolean, an integer of a width and signedness, a
// string, a floating value, a program entity (marker) or nothing.
#include <QString>
#include <cstdint>

class MarkerType;

class ExpressionValue
{
public:
    enum Kind { Bool = 0, Signed = 1, Unsigned = 2, String = 3, Marker = 4, Floating = 5, None = 6 };

    ExpressionValue() = default;
    explicit ExpressionValue(bool value);
    // The marker object is not owned: the parser that returned it from a hook keeps it.
    explicit ExpressionValue(MarkerType *marker);
    static ExpressionValue makeSigned(int64_t value, int byteSize, int bitSize = 0);
    static ExpressionValue makeUnsigned(uint64_t value, int byteSize, int bitSize = 0);
    static ExpressionValue makeString(const QString &text, int byteSize, uint64_t number);
    static ExpressionValue makeFloating(int byteSize, double value);

    Kind kind() const { return valueKind; }
    int byteSize() const { return size; }
    int bitSize() const { return bits; }
    QString text() const { return stringText; }
    uint64_t payload() const { return bitsOfValue; }
    unsigned char boolValue() const { return static_cast<unsigned char>(bitsOfValue); }
    MarkerType *markerObject() const { return marker; }
    bool isNumeric() const { return valueKind == Signed || valueKind == Unsigned || valueKind == Floating; }
    bool isInteger() const { return valueKind == Signed || valueKind == Unsigned; }
    double floatingValue() const;

    // Sign-extended from the bit or byte size; floating values truncate toward zero.
    int64_t toSigned() const;
    // Masked to the byte size; a floating value gives its IEEE bit pattern at its own width.
    uint64_t toUnsigned() const;
    double toDouble() const;

private:
    ExpressionValue(Kind kind, uint64_t payload, int byteSize, int bitSize);

    Kind valueKind = None;
    uint64_t bitsOfValue = 0;
    int size = 2;
    int bits = 0;
    QString stringText;
    MarkerType *marker = nullptr;
};

// The value a floating number converts to as an integer, saturating where it does not fit.
int64_t floatingToSigned(double value);
uint64_t floatingToUnsigned(double value);
