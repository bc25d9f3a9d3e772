#pragma once
// The gap-fill values of the ARM link: the number a property holds.
#include <QString>
#include <cstdint>

// "0x" reads hexadecimal, a leading "0" octal, otherwise decimal; text that is no number is 0.
uint32_t gapFillValue(const QString &text);
