#pragma once
// What makes an object callable: the code to run and the scope chain captured when it was made.
#include <cstdint>

class ESCodeUnit;
struct ESObjectRecord;

struct ESClosure
{
    int32_t parameterCount = 0;
    int32_t localCount = 0;
    ESCodeUnit *code = nullptr; // null for built-in functions
    ESObjectRecord *scope = nullptr;
};
