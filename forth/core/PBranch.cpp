#include "PBranch.h"
#include "ForthInterpreter.h"
#include "PCFA.h"
#include "PCall.h"

// A jump's label does nothing when run, so the run goes on at once with what follows it.
void PBranch::execute(ForthInterpreter &forth)
{
    forth.ip = target->next;
}

namespace {
// A flag of another kind, apart, so that an integer flag's path needs no frame for its cell.
Q_NEVER_INLINE qint64 popFlag(ForthStack &stack)
{
    return stack.pop().asInteger();
}
} // namespace

void PZBranch::execute(ForthInterpreter &forth)
{
    qint64 flag;
    if (!forth.dataStack.popInteger(flag))
        flag = popFlag(forth.dataStack);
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
