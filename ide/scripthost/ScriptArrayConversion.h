#pragma once
// Register values that a script hands back: each element a number (its 32-bit integer value) or
// an array of bytes read as one little-endian number.
#include <script/ESValue.h>

#include <cstdint>
#include <memory>

class ESContext;

// `count` values from the elements of the array object; elements of other kinds, and empty byte
// arrays, give 0. A non-array object as an element raises "array argument expected".
std::unique_ptr<uint64_t[]> scriptArrayToUInt64(ESContext *context, const ESValue &array, unsigned count);
