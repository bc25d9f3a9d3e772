/*
 * Declares locals in the definition being compiled, taking names from the input line or from a
 * string cell. PTempsBar only declares them, while the other two words also compile a call of the
 * local's storeWord.
 */
#include "LocalWords.h"

#include <forth/core/ForthException.h>
#include <forth/core/ForthInterpreter.h>
#include <forth/core/PCall.h>
#include <forth/core/PLocalChild.h>
#include <forth/input/ForthParser.h>

namespace {

// Declares the names up to "|" or the end of the line, compiling their stores when asked.
void declareNames(ForthInterpreter &forth, bool compileStores)
{
    // Stores are compiled in the order of the names: for "a b |", that of a comes before that of
    // b.
    for (;;) {
        const QString name = parseWord(forth, ' ', false, false);
        if (name.isEmpty() || name == QLatin1String("|"))
            return;
        PLocalChild *local = forth.declareLocal(name);
        if (compileStores)
            forth.compileToken(forth.make<PCall>(local->storeWord));
    }
}

} // namespace

void PLocalsBar::execute(ForthInterpreter &forth)
{
    declareNames(forth, true);
}

void PTempsBar::execute(ForthInterpreter &forth)
{
    declareNames(forth, false);
}

void PParenLocalParen::execute(ForthInterpreter &forth)
{
    // Checked before the pop, so the name stays on the stack when no definition is open.
    if (!forth.definition)
        throw ForthException(ForthException::NoCurrentDefinition);
    PLocalChild *local = forth.declareLocal(forth.dataStack.pop().asString());
    forth.compileToken(forth.make<PCall>(local->storeWord));
}
