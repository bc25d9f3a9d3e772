/*
 * Keeps native words in a map under their upper-case names and runs them by name, passing itself
 * to the word. The word then works through the typed push and pop calls and write(), which act on
 * the one data stack and the optional message interface.
 */
#include "ForthEngine.h"
#include "GrellanMessageInterface.h"

#include <base/core/MethodWrapper.h>
#include <forth/core/ForthException.h>

ForthEngine::ForthEngine() = default;
ForthEngine::~ForthEngine() = default;

void ForthEngine::addWord(const QString &name, MethodWrapper *wrapper)
{
    // The engine takes ownership here. Replacing a name drops the map's reference to the old word,
    // which frees it unless run() is holding it.
    words.insert(name.toUpper(), std::shared_ptr<MethodWrapper>(wrapper));
}

void ForthEngine::pushString(const QString &text)
{
    dataStack.push(ForthCell(text));
}

void ForthEngine::pushInteger(int value)
{
    dataStack.push(ForthCell(value));
}

QString ForthEngine::popString()
{
    // The pop comes first, so a cell of the wrong kind is already gone when stringOf() throws.
    return ForthStack::stringOf(dataStack.pop());
}

qint64 ForthEngine::popInteger()
{
    return dataStack.pop().asInteger();
}

void ForthEngine::write(const QString &text)
{
    if (messages)
        messages->write(text);
}

void ForthEngine::run(const QString &name)
{
    // Held while it runs, so a word that redefines its own name is not freed under itself.
    const std::shared_ptr<MethodWrapper> word = words.value(name.toUpper());
    // The error carries the name as the caller wrote it, not the upper-case key.
    if (!word)
        throw ForthException(ForthException::UndefinedWord, name);
    word->execute(*this);
}

