/*
 * Installs the built-in words on construction, then serves native words: each is stored as an
 * interpreter entry bound to this engine, and its typed pushes and pops work on the interpreter's
 * own data stack.
 */
#include "ForthEngine.h"

#include <forth/builtins/ForthBuiltins.h>
#include <forth/core/GrellanMessageInterface.h>
#include <forth/core/Unwrapper.h>
#include <forth/input/Source.h>

ForthEngine::ForthEngine()
{
    ForthBuiltins::install(interpreter);
}

ForthEngine::~ForthEngine() = default;

void ForthEngine::addWord(const QString &name, MethodWrapper *wrapper)
{
    interpreter.defineWord(interpreter.make<Unwrapper>(name, wrapper, this));
}

void ForthEngine::pushString(const QString &text)
{
    interpreter.dataStack.push(ForthCell(text));
}

void ForthEngine::pushInteger(int value)
{
    interpreter.dataStack.push(ForthCell(value));
}

QString ForthEngine::popString()
{
    // The cell leaves the stack before its kind is checked, so a cell of another kind is gone
    // after the throw.
    return ForthStack::stringOf(interpreter.dataStack.pop());
}

qint64 ForthEngine::popInteger()
{
    return interpreter.dataStack.pop().asInteger();
}

void ForthEngine::write(const QString &text)
{
    if (interpreter.messages)
        interpreter.messages->write(text);
}

QString ForthEngine::interpretLine(const QString &line)
{
    return StringSource::interpret(interpreter, line);
}
