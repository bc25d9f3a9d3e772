#pragma once
// The word DEBUGGING? ( -- flag ): 1 while a debug session runs or is stopped, else 0.
#include <base/core/MethodWrapper.h>

class DebuggingQuery : public MethodWrapper
{
public:
    void execute(ScriptEngine &engine) override;
};
