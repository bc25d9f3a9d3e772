#pragma once
// What the engine core needs of the libraries above it: the compiler, for evaluate, and the native
// classes, for setUpGlobalObject. A host links all three and installs them once
// (ESStandardEngine::install) before it sets up a context.
class ESCodeUnit;
class ESContext;
class QString;

struct ESEngineHooks
{
    void (*createNativeClasses)(ESContext *context) = nullptr;
    void (*setUpNativeClasses)(ESContext *context) = nullptr;
    // The program's code unit; a syntax error leaves as an ESException.
    ESCodeUnit *(*compileProgram)(ESContext *context, const QString &text) = nullptr;
    void (*clearPendingFunctions)() = nullptr;

    static void install(const ESEngineHooks &hooks);
    // Raises ESFatalError when no host installed them.
    static const ESEngineHooks &installed();
};
