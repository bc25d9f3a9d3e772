#pragma once
// The registers window's value texts: a register or bit-field value in a display format, the text
// a user typed read back into a value, a bit field replaced inside a register value, and the
// register paths "group/register" the view states keep.
#include <QString>
#include <QStringList>
#include <cstdint>

// Display format codes, shared with the view states and the session element.
enum RegisterDisplayFormat { Ascii = 1, Binary = 2, Octal = 8, Decimal = 10, Unsigned = 11, Hexadecimal = 16 };

// A register of `size` bytes, or (size 0) a bit field of `bits` bits. Decimal is signed for a
// register and floating for a floating register; digit groups only for registers.
QString formatRegisterValue(uint64_t value, uint32_t size, uint32_t bits, int format, bool isFloat,
                            bool digitSeparator);
// Decimal text on a floating register is a number whose bit pattern is the value; all other text
// goes through the integer parser.
uint64_t parseRegisterText(const QString &text, uint32_t size, int format, bool isFloat);
// Bits lowest .. lowest + count - 1 of the register value replaced by the field value.
uint64_t replaceBitField(uint64_t registerValue, uint32_t lowest, uint32_t count, uint32_t field);
// "[msb:lsb]" of a field.
QString bitRangeText(uint32_t lowest, uint32_t count);
// The parts of a path split at "/", empty parts dropped.
QStringList registerPathParts(const QString &path);
// "Read/Write", "ReadOnly", "WriteOnly", "None", or empty for another code.
QString accessText(int access);
