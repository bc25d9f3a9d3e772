#include "ActionWrapper.h"
#include "CorvelAction.h"

void ActionWrapper::execute(ScriptEngine &)
{
    action->activate();
}
