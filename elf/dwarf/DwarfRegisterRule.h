#pragma once
// How one register (or, under the key -1, the canonical frame address) is found in the
// caller's frame at a code address.
#include <cstdint>
#include <cstdio>

struct DwarfRegisterRule
{
    enum Kind : int32_t { Undefined = 0, SameValue = 1, Offset = 2, Register = 3, RegisterOffset = 4, Architectural = 5 };

    void setUndefined() { kind = Undefined; }
    void setSameValue() { kind = SameValue; }
    void setOffset(int32_t n) { kind = Offset; offset = n; }
    void setRegister(int32_t r) { kind = Register; reg = r; }
    void setRegisterOffset(int32_t r, int32_t n) { kind = RegisterOffset; reg = r; offset = n; }
    void setBaseRegister(int32_t r) { kind = RegisterOffset; reg = r; }
    void setBaseOffset(int32_t n) { kind = RegisterOffset; offset = n; }
    void print(FILE *stream) const;

    int32_t kind = SameValue;
    int32_t reg = 0;
    int32_t offset = 0;
};
