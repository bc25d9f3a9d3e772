#include "PCall.h"
#include "ForthInterpreter.h"

void PCall::execute(ForthInterpreter &forth)
{
    forth.runCode(target);
}
