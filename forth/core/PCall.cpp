#include "PCall.h"
#include "ForthInterpreter.h"

void PCall::execute(ForthInterpreter &forth)
{
    // The word itself, not a list of it: a definition runs its own list in a nested run, which
    // keeps the caller's place.
    target->execute(forth);
}
