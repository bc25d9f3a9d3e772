#pragma once
// The address, size and length fields of the target memory commands: expressions such as
// 0x8000, 65536 or 64*1024, read as unsigned 32-bit numbers.
#include <QString>

#include <cstdint>

namespace AddressText {
// The value of the text; throws HException with the failure text when it does not evaluate.
uint32_t evaluate(const QString &text, const char *failure);
}
