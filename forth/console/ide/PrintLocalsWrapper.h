#pragma once
// The ".LOCALS" word: the local variables of the innermost frame of the debugged program, one
// "name=value" line each, written to the console.
#include <base/core/MethodWrapper.h>

class PrintLocalsWrapper : public MethodWrapper
{
public:
    void execute(ScriptEngine &engine) override;
};
