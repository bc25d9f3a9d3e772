#pragma once
// The variable-length (LEB128) numbers of DWARF: 7 bits a byte, least significant group first.
#include <cstdint>

// Reads at most `maxBytes` bytes (0 reads nothing and gives 0) and advances the cursor past
// them; a last permitted byte that still has its continuation bit ends the number. Groups above
// bit 63 do not fit the result and are dropped.
uint64_t decodeULEB128(const unsigned char **cursor, int maxBytes);
// The same, sign-extended from the last group read.
int64_t decodeSLEB128(const unsigned char **cursor, unsigned maxBytes);
// Writes the bytes (at most 10) and returns their count; 0 is the one byte 0x00.
int encodeULEB128(uint64_t value, unsigned char *out);
