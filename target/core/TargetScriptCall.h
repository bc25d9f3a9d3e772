#pragma once
// One call of a native function of the "TargetInterface" script object, as the engine hands it
// to the host: the function called and its arguments.
#include "script/ESValue.h"

struct TargetScriptCall
{
    ESObjectRecord *function = nullptr;
    int argc = 0;
    ESValue *argv = nullptr;
};
