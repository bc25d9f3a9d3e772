#pragma once
// Target addresses and address ranges as the IDE shows them: lower-case hex digits, 8 or 16 of
// them by the product's address width, no prefix.
#include <QString>

#include <cstdint>

// "start" alone for size 0, else "start-last" with the range's last address.
QString addressRangeText(uint64_t start, uint64_t size);
