/*
 * Keeps one process-wide set of hooks, which install overwrites by assignment and installed hands
 * out after checking that compileProgram and createNativeClasses are both set.
 */
#include "ESEngineHooks.h"

#include "ESFatalError.h"

#include <QString>

namespace {

ESEngineHooks &processHooks()
{
    static ESEngineHooks hooks;
    return hooks;
}

}

void ESEngineHooks::install(const ESEngineHooks &hooks)
{
    processHooks() = hooks;
}

const ESEngineHooks &ESEngineHooks::installed()
{
    const ESEngineHooks &hooks = processHooks();
    if (!hooks.compileProgram || !hooks.createNativeClasses)
        throw ESFatalError(QStringLiteral("no compiler and native classes installed in the script engine"));
    return hooks;
}
