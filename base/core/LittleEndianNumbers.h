#pragma once
// Numbers of a given byte count, least significant byte first, as the suite's binary side files
// (dependency records, stored build plans) keep them.
#include <QByteArray>

inline void appendLittleEndian(QByteArray &bytes, quint64 value, int size)
{
    // Appended at once: a stored plan writes several numbers for every path it lists.
    char little[8];
    for (int i = 0; i < size; ++i)
        little[i] = char((value >> (8 * i)) & 0xFF);
    bytes.append(little, size);
}

// The caller has checked that `size` bytes are there.
inline quint64 readLittleEndian(const char *bytes, int size)
{
    quint64 value = 0;
    for (int i = 0; i < size; ++i)
        value |= quint64(quint8(bytes[i])) << (8 * i);
    return value;
}
