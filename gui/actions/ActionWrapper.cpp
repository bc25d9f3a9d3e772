#include "ActionWrapper.h"
#include "CorvelAction.h"

void ActionWrapper::invoke()
{
    action->activate();
}
