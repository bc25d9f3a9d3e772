/*
 * Throws the Unimplemented exception for words that inherit this execute.
 */
#include "ForthWord.h"

#include <forth/core/ForthException.h>

void UnimplementedWord::execute(ForthInterpreter &)
{
    throw ForthException(ForthException::Unimplemented);
}
