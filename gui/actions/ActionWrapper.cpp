/*
 * Runs the held action; a null pointer makes it a no-op.
 */
#include "ActionWrapper.h"

void ActionWrapper::execute(ScriptEngine &)
{
    if (action)
        action->activate();
}
