#pragma once
// The shared description of one register that debug interfaces and register views list: name,
// number, width, access and optional bit fields; subclasses own and free the texts they set.
#include <cstdint>

class DebuggerRegister
{
public:
    enum Access { ReadWrite = 0, ReadOnly = 1, WriteOnly = 2, NoAccess = 3 };

    virtual ~DebuggerRegister();
    // The bit-field descriptions, with their count through `count`.
    virtual const void *bitFields(int32_t &count) const;

    const char *name = nullptr;
    uint64_t number = 0;
    int32_t size = 0;
    int32_t access = NoAccess;
    const char *description = nullptr;
    bool flag1 = true;
    bool flag2 = false;
    bool flag3 = true;
    int32_t fieldCount = 0;
    const void *fields = nullptr;
    bool flag4 = true;
};
