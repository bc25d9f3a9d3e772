#pragma once
// The word EDIT-INSERT ( s -- ): inserts the text at the caret of the main window's current code
// editor; without one the text is dropped.
#include <base/core/MethodWrapper.h>

class EditorInsert : public MethodWrapper
{
public:
    void execute(ScriptEngine &engine) override;
};
