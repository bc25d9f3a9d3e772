#include "PLiteralChild.h"
#include "ForthInterpreter.h"

void PLiteralChild::execute(ForthInterpreter &forth)
{
    forth.dataStack.push(cell);
}
