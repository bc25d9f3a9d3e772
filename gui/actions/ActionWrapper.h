#pragma once
// Lets a script word run an action, as the console's "DEBUG-GO" does.
#include <base/core/MethodWrapper.h>

class CorvelAction;

class ActionWrapper : public MethodWrapper
{
public:
    explicit ActionWrapper(CorvelAction *action) : action(action) {}
    // Takes nothing from the engine's stack: the action runs as its menu entry would.
    void execute(ScriptEngine &engine) override;

private:
    CorvelAction *action;
};
