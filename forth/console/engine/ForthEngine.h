#pragma once
// A Forth interpreter filled with the built-in words, run a line at a time, through which native
// IDE words reach the stacks and the output: what the console runs its lines on.
#include "ScriptEngine.h"

#include <forth/core/ForthInterpreter.h>

class ForthEngine : public ScriptEngine
{
public:
    ForthEngine();
    ~ForthEngine() override;

    // Defines an entry that runs the wrapper, taking it; a later word of the same name replaces it
    // for later lines.
    void addWord(const QString &name, MethodWrapper *wrapper) override;
    void pushString(const QString &text) override;
    void pushInteger(int value) override;
    QString popString() override;
    qint64 popInteger() override;
    // Dropped when the interpreter has no message interface.
    void write(const QString &text) override;

    // Interprets one line (as bytes, one per character): an empty text, or the text of the error
    // that stopped it.
    QString interpretLine(const QString &line);

    ForthInterpreter interpreter;
};
