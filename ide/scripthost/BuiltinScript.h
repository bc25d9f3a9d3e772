#pragma once
// The built-in script object that IDE scripts find as both "Script" and "WScript": its member Echo
// writes to the script console, and "Arguments" lists the arguments the script was given.
#include <script/ESClass.h>

class BuiltinScript : public ESClass
{
public:
    BuiltinScript();

    void call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
              ESValue *argv) override;

    // The "Arguments" array of the last context installed into.
    ESObjectRecord *argumentsArray() const { return arguments; }

private:
    friend void installBuiltinScript(BuiltinScript *script, ESContext *context, int count, const char **texts);
    ESObjectRecord *arguments = nullptr;
};

// Defines the globals "Script" and "WScript", one object, with Echo (served by the script class)
// and "Arguments", the texts as script strings.
void installBuiltinScript(BuiltinScript *script, ESContext *context, int count, const char **texts);
