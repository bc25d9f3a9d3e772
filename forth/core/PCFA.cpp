#include "PCFA.h"
#include "ForthException.h"
#include "ForthInterpreter.h"

void PCFA::execute(ForthInterpreter &forth)
{
    // No entry kind answers otherwise, so the test needs no dispatch.
    if (pcode *item = PCFA::soleItem())
        item->execute(forth);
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
