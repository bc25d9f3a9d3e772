#pragma once
// A native operation held by a Forth word: running the word executes it through the engine that
// registered it, which gives it the data stack and the console's output.
class ScriptEngine;

class MethodWrapper
{
public:
    virtual ~MethodWrapper() = default;
    virtual void execute(ScriptEngine &engine) = 0;
};
