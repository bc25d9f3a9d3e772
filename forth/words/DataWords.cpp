/*
 * Makes words that hold data and gives access to what they hold. CREATE leaves its word and region
 * open in forth.definition and forth.dataRegion, so that more can be added to them; VARIABLE,
 * CONSTANT and VALUE seal their words and clear both. DOES> splits a defining word in two: the
 * first half is sealed and entered, and the second becomes the open definition.
 */
#include "DataWords.h"
#include "MemoryWords.h"

#include <forth/core/ForthException.h>
#include <forth/core/ForthInterpreter.h>
#include <forth/core/PBranch.h>
#include <forth/core/PCall.h>
#include <forth/core/PLiteralChild.h>
#include <forth/dictionary/ForthWordList.h>
#include <forth/input/ForthParser.h>
#include <forth/memory/PMemory.h>

namespace {

QString parseName(ForthInterpreter &forth)
{
    return parseWord(forth, ' ', true, false);
}

// A sealed definition of the code items, marked as the engine's own.
template <typename Entry> Entry *sealedEntry(Entry *entry, std::initializer_list<pcode *> items)
{
    for (pcode *item : items)
        entry->append(item);
    entry->flags |= PLabel::Primitive;
    entry->seal();
    return entry;
}

// A data word leaves nothing open behind it.
void closeDataWord(ForthInterpreter &forth)
{
    forth.dataRegion = nullptr;
    forth.definition = nullptr;
}

} // namespace

void PConstantChild::execute(ForthInterpreter &forth)
{
    forth.dataStack.push(cell);
}

void PCreate::execute(ForthInterpreter &forth)
{
    forth.sealDefinition();
    const QString name = parseName(forth);
    PMemory *region = forth.make<PIMemory>(name);
    forth.dataRegion = region;
    PCFA *word = forth.make<PColonChild>(name);
    forth.definition = word;
    // The end of the new region is where its first cell will go, so the address can be compiled
    // before anything is allotted. The word stays unsealed so that code can still follow this
    // literal.
    word->append(forth.make<PLiteralChild>(region->endAddress()));
    word->setPfa(region);
    word->flags |= PLabel::Primitive;
    forth.defineWord(word);
}

void PVariable::execute(ForthInterpreter &forth)
{
    forth.sealDefinition();
    const QString name = parseName(forth);
    PMemory *region = forth.make<PUMemory>(name);
    PCFA *word = sealedEntry(forth.make<PColonChild>(name), {forth.make<PLiteralChild>(region->allot(1))});
    // The region set here is what >BODY looks up through pfa.
    if (forth.variableBodies)
        word->setPfa(region);
    forth.defineWord(word);
    closeDataWord(forth);
}

void PConstant::execute(ForthInterpreter &forth)
{
    forth.sealDefinition();
    const QString name = parseName(forth);
    // Popped after the name is read, so a parse that throws leaves the value on the stack.
    const ForthCell value = forth.dataStack.pop();
    forth.defineWord(sealedEntry(forth.make<PConstantChild>(name, value), {}));
    closeDataWord(forth);
}

void PValue::execute(ForthInterpreter &forth)
{
    const ForthCell value = forth.dataStack.pop();
    const QString name = parseName(forth);
    PMemory *region = forth.make<PIMemory>(name);
    const ForthCell address = region->allot(1);
    storeCell(address, value);
    auto *body = forth.make<PLiteralChild>(address);
    // Three code lists share the one cell: fetchCode pushes its address, storeWord calls that and
    // stores, and the word itself calls it and fetches. After 5 VALUE x, running x pushes the
    // address and then reads 5 from it.
    auto *word = forth.make<PValueChild>(name);
    word->body = body;
    word->fetchCode = sealedEntry(forth.make<PPrivateCFA>(name), {body});
    word->storeWord = sealedEntry(forth.make<PPrivateCFA>(name), {forth.make<PCall>(word->fetchCode), forth.make<PStore>()});
    forth.defineWord(sealedEntry(word, {forth.make<PCall>(word->fetchCode), forth.make<PFetch>()}));
    closeDataWord(forth);
}

void PTo::execute(ForthInterpreter &forth)
{
    const QString name = parseWord(forth, ' ', false, false);
    // Locals come first, so a local hides a dictionary word of the same name.
    PCFA *word = forth.locals ? forth.locals->find(name) : nullptr;
    if (!word)
        word = forth.findWord(name);
    if (!word)
        throw ForthException(ForthException::UndefinedWord, name);
    pcode *target = word->storeTarget();
    if (forth.state != 0)
        forth.compileToken(forth.make<PCall>(target));
    else
        forth.runCode(target);
}

void PDoes::execute(ForthInterpreter &forth)
{
    forth.requireCompiling();
    if (!forth.definition)
        throw ForthException(ForthException::NoCurrentDefinition);
    PCFA *runTime = forth.make<PDoesChild>(forth.definition->name + QStringLiteral("-DOES>"));
    forth.compileToken(forth.make<PPostponeRun>(runTime));
    forth.definition->seal();
    const QString name = forth.definition->name;
    // The earlier word of this name has to be looked up before defineWord enters the new one, or
    // the lookup could find the new one. The record lasts until the closing semicolon resets it.
    if (!name.isNull())
        forth.enteredAtDoes = ForthInterpreter::EnteredAtDoes{forth.current, name, forth.current->find(name)};
    forth.defineWord(forth.definition);
    forth.locals = nullptr;
    // The colon-sys is still on the control stack, so one semicolon closes the whole; it seals
    // this second half.
    forth.definition = runTime;
}

void PToBody::execute(ForthInterpreter &forth)
{
    pcode *word = forth.dataStack.pop().asWord();
    // A VALUE word's pfa is null, so >BODY on it aborts here.
    PMemory *region = word->pfa();
    if (!region)
        throw ForthException(ForthException::Abort, QStringLiteral(">BODY not allowed on imported word ") + word->name);
    forth.dataStack.push(ForthCell::dataAddress(region, 0));
}
