#pragma once
// The IDE's handler of the script object "Debug" (installDebugScriptObject): it answers evaluate and
// getfunction and refuses the rest with a catchable "Not supported".
#include <debugger/variables/JavaScriptVariableView.h>
#include <script/ESClass.h>

class DebugScriptObjectClass : public ESClass
{
public:
    DebugScriptObjectClass();

    void call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
              ESValue *argv) override;

private:
    // "&name" as the address of the active project's symbol; false when that form does not apply.
    static bool symbolAddress(ESContext *context, const QString &text, ESValue *result);
    // The expression's value tree in the innermost frame; nothing is set without a stopped target.
    void evaluateExpression(ESContext *context, const QString &text, ESValue *result);

    JavaScriptVariableView view;
};
