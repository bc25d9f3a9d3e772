#pragma once
// The suite's CRC-32 (polynomial 0x04C11DB7, most significant bit first, as in bzip2).
#include <cstddef>
#include <cstdint>

uint32_t crc32Start();
uint32_t crc32Update(const void *bytes, size_t count, uint32_t value);
uint32_t crc32Finish(uint32_t value);
uint32_t crc32(const void *bytes, size_t count);
