#pragma once
// Lets a script word run an action, as the console's "DEBUG-GO" does.
#include "CorvelAction.h"

#include <base/core/MethodWrapper.h>

#include <QPointer>

class ActionWrapper : public MethodWrapper
{
public:
    explicit ActionWrapper(CorvelAction *action) : action(action) {}
    // Takes nothing from the engine's stack: the action runs as its menu entry would. Nothing
    // happens when there was no such action or it is gone.
    void execute(ScriptEngine &engine) override;

private:
    QPointer<CorvelAction> action;
};
