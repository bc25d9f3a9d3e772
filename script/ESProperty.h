#pragma once
// One property of an object, or one entry of a code unit's name table; a null name marks a removed entry.
#include "ESValue.h"

namespace ESAttribute {
enum : uint32_t {
    ReadOnly = 1,
    DontEnum = 2,
    DontDelete = 4,
    Parameter = 8,
    // The length and prototype of built-in functions and the constants of Math and Number.
    Constant = ReadOnly | DontEnum | DontDelete
};
}

struct ESProperty
{
    ESName *name = nullptr;
    uint32_t attributes = 0;
    ESValue value;
};
