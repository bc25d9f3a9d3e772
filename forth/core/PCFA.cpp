#include "PCFA.h"
#include "ForthException.h"
#include "ForthInterpreter.h"

void PCFA::execute(ForthInterpreter &forth)
{
    // The engine's own one-item words (built-in primitives, data words) never move the place in a
    // code list, so their item runs without a nested run of its own.
    if ((flags & Primitive) && sealed && code && code == last)
        code->execute(forth);
    else
        forth.runCode(code);
}

pcode *PCFA::storeTarget()
{
    if (!storeWord)
        throw ForthException(ForthException::NoStoreMethod, name);
    return storeWord;
}

void PCFA::append(pcode *item)
{
    if (sealed)
        throw ForthException(ForthException::SealedDefinition, name);
    if (last)
        last->next = item;
    else
        code = item;
    last = item;
}

void PCFA::seal()
{
    if (sealed)
        return;
    if (finalWord)
        append(finalWord);
    sealed = true;
}
