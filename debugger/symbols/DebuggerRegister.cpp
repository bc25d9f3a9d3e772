/*
 * Hands out the stored bit-field pointer and writes its count.
 */
#include "DebuggerRegister.h"

DebuggerRegister::~DebuggerRegister() = default;

const void *DebuggerRegister::bitFields(int32_t &count) const
{
    count = fieldCount;
    return fields;
}
