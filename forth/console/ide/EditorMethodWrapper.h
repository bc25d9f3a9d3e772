#pragma once
// An editor command as a Forth word: runs the bound command of the main window's current code
// editor, or nothing when there is none. The command is bound as a virtual member, so an editor
// that overrides it gets its own behaviour.
#include <base/core/MethodWrapper.h>

class CodeEdit;

class EditorMethodWrapper : public MethodWrapper
{
public:
    using Command = void (CodeEdit::*)();
    explicit EditorMethodWrapper(Command command) : command(command) {}
    void execute(ScriptEngine &engine) override;

private:
    Command command;
};
