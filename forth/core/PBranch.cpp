#include "PBranch.h"
#include "ForthInterpreter.h"
#include "PCFA.h"
#include "PCall.h"

void PBranch::execute(ForthInterpreter &forth)
{
    forth.ip = target;
}

void PZBranch::execute(ForthInterpreter &forth)
{
    if (forth.dataStack.pop().asInteger() == 0)
        forth.ip = target;
}

void PPostponeRun::execute(ForthInterpreter &forth)
{
    if (target->isImmediate())
        target->execute(forth);
    else
        forth.compileToken(forth.make<PCall>(target));
}
