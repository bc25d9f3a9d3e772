#include "pcode.h"
#include "ForthException.h"

void pcode::execute(ForthInterpreter &)
{
    throw ForthException(ForthException::HostExecution, name);
}

PMemory *pcode::pfa()
{
    if (!parameterField)
        throw ForthException(ForthException::Abort, name + QStringLiteral(" does not have a PFA"));
    return parameterField;
}

ForthCell pcode::cfa()
{
    throw ForthException(ForthException::Abort, QStringLiteral("no CFA"));
}

pcode *pcode::storeTarget()
{
    throw ForthException(ForthException::NoStoreMethod, name);
}
