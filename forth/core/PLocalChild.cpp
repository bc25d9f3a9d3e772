#include "PLocalChild.h"
#include "ForthException.h"

void PLocalChild::execute(ForthInterpreter &)
{
    throw ForthException(ForthException::Abort, QStringLiteral("local variable execution not supported"));
}
