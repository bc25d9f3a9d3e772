#pragma once
// LEB128 numbers of the DWARF sections, read with a cursor that never passes its limit.
#include <cstdint>

// The number's bytes up to the first without the continuation bit or the limit; bits beyond
// 64 are dropped. The cursor ends after the last byte read.
uint64_t readULEB128(const uint8_t **cursor, const uint8_t *limit);
int64_t readSLEB128(const uint8_t **cursor, const uint8_t *limit);
// A NUL-terminated text that ends before the limit, the cursor moved past its NUL; otherwise
// null, with the cursor at the limit.
const char *readCString(const uint8_t **cursor, const uint8_t *limit);
