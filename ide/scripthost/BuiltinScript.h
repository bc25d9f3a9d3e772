#pragma once
// The built-in script object that IDE scripts find as both "Script" and "WScript": its member Echo
// writes to the script console, and "Arguments" lists the arguments the script was given.
#include <script/ESClass.h>

class BuiltinScript : public ESClass
{
public:
    BuiltinScript();

    // Defines the globals "Script" and "WScript", one object, with Echo and "Arguments".
    void installGlobals(ESContext *context, int count, const char **arguments);
    void call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
              ESValue *argv) override;

    // The "Arguments" array of the last context installed into.
    ESObjectRecord *argumentsArray() const { return arguments; }

private:
    ESObjectRecord *arguments = nullptr;
};
