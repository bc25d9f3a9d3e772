#pragma once
// One property of an object, or one entry of a code unit's name table; a null name marks a removed entry.
#include "ESValue.h"

enum ESAttribute : uint32_t {
    ESReadOnly = 1,
    ESDontEnum = 2,
    ESDontDelete = 4,
    ESParameter = 8
};

struct ESProperty
{
    ESName *name = nullptr;
    uint32_t attributes = 0;
    ESValue value;
};
