#pragma once
// The script object "Debug" and its IDE handler. installDebugScriptObject defines the object with the
// whole member table of the debugger's script interface, bound to a handler class; the IDE's
// handler answers evaluate and getfunction and refuses the rest with a catchable "Not supported".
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

// Binds "Debug" in the context's global object; returns the object.
ESObjectRecord *installDebugScriptObject(ESContext *context, ESClass *handler);
