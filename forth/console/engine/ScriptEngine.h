#pragma once
// What a native word reaches of the Forth engine that runs it: defining words, the data stack
// and the console's output.
#include <QString>
#include <QtGlobal>

class MethodWrapper;

class ScriptEngine
{
public:
    virtual ~ScriptEngine() = default;
    // Defines the word, taking the wrapper; a later word of the same name replaces the earlier.
    virtual void addWord(const QString &name, MethodWrapper *wrapper) = 0;
    virtual void pushString(const QString &text) = 0;
    virtual void pushInteger(int value) = 0;
    // Pops a string cell; throws -24 "string required" for another kind, -3 on an empty stack.
    virtual QString popString() = 0;
    // Pops an integer cell; throws -24 "unrelocated literal required" for another kind, -3 when empty.
    virtual qint64 popInteger() = 0;
    virtual void write(const QString &text) = 0;

    // Defines the words that drive the IDE; the console calls it once, after the built-in words.
    void registerIdeWords();
};
