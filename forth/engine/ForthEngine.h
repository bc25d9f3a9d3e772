#pragma once
// The Forth engine's data stack and its dictionary of native words, run by name.
#include "ScriptEngine.h"

#include <forth/core/ForthStack.h>

#include <QMap>

#include <memory>

class GrellanMessageInterface;
class MethodWrapper;

class ForthEngine : public ScriptEngine
{
public:
    ForthEngine();
    ~ForthEngine() override;

    void addWord(const QString &name, MethodWrapper *wrapper) override;
    void pushString(const QString &text) override;
    void pushInteger(int value) override;
    QString popString() override;
    qint64 popInteger() override;
    void write(const QString &text) override;

    // Runs the word of that name (names match in any case); an unknown name throws -13 naming it.
    void run(const QString &name);

    ForthStack dataStack;
    // Null drops the output.
    GrellanMessageInterface *messages = nullptr;

private:
    QMap<QString, std::shared_ptr<MethodWrapper>> words;
};
