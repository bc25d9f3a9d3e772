#pragma once
// The values gdb printed in hexadecimal ("$1 = 0x2000"), in the order it printed them.
#include <QRegularExpression>
#include <QString>

#include <cstdint>
#include <vector>

inline std::vector<uint32_t> gdbPrintedValues(const QString &output)
{
    std::vector<uint32_t> values;
    auto it = QRegularExpression("\\$\\d+ = 0x([0-9a-f]+)").globalMatch(output);
    while (it.hasNext())
        values.push_back(it.next().captured(1).toUInt(nullptr, 16));
    return values;
}
