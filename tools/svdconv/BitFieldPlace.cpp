/*
 * Keeps the file, line, register and field name of a bit field, so that a failed check of its bit
 * range can throw an error that says where the field was described.
 */
#include "BitFieldPlace.h"
#include "SvdconvFailure.h"

#include <QtGlobal>

BitFieldPlace::BitFieldPlace(const QString &file, int line, const QByteArray &registerName, const QByteArray &fieldName)
    : file(file), line(line), registerName(registerName), fieldName(fieldName)
{
}

void BitFieldPlace::fail(const QByteArray &what) const
{
    throw SvdconvFailure{"error: " + file.toLocal8Bit() + ":" + QByteArray::number(line) + ": register "
                         + registerName + ", field " + fieldName + ": " + what + "\n"};
}

// Relies on fail() throwing: the later test may assume a width of at least 1. The byte count is
// capped at 2^32 so that multiplying it by 8 can't overflow.
void BitFieldPlace::check(uint64_t start, uint64_t width, uint64_t registerBytes) const
{
    if (width == 0)
        fail("the field has no bits");
    // A smaller size given for a register does not make its fields of up to 32 bits wrong.
    const uint64_t bits = qMax<uint64_t>(32, 8 * qMin<uint64_t>(registerBytes, uint64_t(1) << 32));
    // Comparing the width with what is left after `start` avoids a sum that could overflow, and
    // the first test keeps the subtraction from wrapping. In a register of 4 bytes, start 30 and
    // width 3 fail, as only 2 bits are left.
    if (start >= bits || width > bits - start)
        fail("bits " + QByteArray::number(qulonglong(start)) + " to "
             + QByteArray::number(qulonglong(start + width - 1)) + " lie past bit " + QByteArray::number(qulonglong(bits - 1))
             + " of the register");
}
