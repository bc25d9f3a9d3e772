#include "Unwrapper.h"

#include <base/core/MethodWrapper.h>

Unwrapper::Unwrapper(const QString &name, MethodWrapper *wrapper, ScriptEngine *engine)
    : PCFA(name), wrapper(wrapper), engine(engine)
{
}

Unwrapper::~Unwrapper() = default;

void Unwrapper::execute(ForthInterpreter &)
{
    wrapper->execute(*engine);
}
