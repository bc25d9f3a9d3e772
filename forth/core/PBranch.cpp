#include "PBranch.h"
#include "ForthInterpreter.h"
#include "PCFA.h"
#include "PCall.h"

// A jump's label does nothing when run, so the run goes on at once with what follows it.
void PBranch::execute(ForthInterpreter &forth)
{
    forth.ip = target->next;
}

void PZBranch::execute(ForthInterpreter &forth)
{
    qint64 flag;
    if (!forth.dataStack.popInteger(flag))
        flag = forth.dataStack.pop().asInteger();
    if (flag == 0)
        forth.ip = target->next;
}

void PPostponeRun::execute(ForthInterpreter &forth)
{
    if (target->isImmediate())
        target->execute(forth);
    else
        forth.compileToken(forth.make<PCall>(target));
}
