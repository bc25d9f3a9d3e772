/*
 * Hands the engine core its hooks: the creation and set-up of the native classes, a compile
 * function that uses a fresh ESCompiler per program, and the clearing of pending functions.
 */
#include "ESStandardEngine.h"

#include "ESNativeClasses.h"
#include "script/ESEngineHooks.h"
#include "script/compiler/ESCompiler.h"

namespace {

ESCodeUnit *compileProgram(ESContext *context, const QString &text)
{
    ESCompiler compiler(context);
    compiler.setSource(text);
    return compiler.compileProgram();
}

}

void ESStandardEngine::install()
{
    ESEngineHooks hooks;
    hooks.createNativeClasses = esCreateNativeClasses;
    hooks.setUpNativeClasses = esSetUpNativeClasses;
    hooks.compileProgram = compileProgram;
    hooks.clearPendingFunctions = ESCompiler::clearPendingFunctions;
    ESEngineHooks::install(hooks);
}
