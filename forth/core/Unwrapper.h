#pragma once
// A dictionary entry that makes an IDE command callable from Forth: running it runs the wrapper
// through the engine that registered it, which gives the command the stacks and the output.
#include "PCFA.h"

#include <memory>

class MethodWrapper;
class ScriptEngine;

class Unwrapper : public PCFA
{
public:
    Unwrapper(const QString &name, MethodWrapper *wrapper, ScriptEngine *engine);
    ~Unwrapper() override;
    void execute(ForthInterpreter &forth) override;

    std::unique_ptr<MethodWrapper> wrapper;
    ScriptEngine *engine;
};
