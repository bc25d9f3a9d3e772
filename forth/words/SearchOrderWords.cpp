#include "SearchOrderWords.h"

#include <forth/core/ForthException.h>
#include <forth/core/ForthInterpreter.h>

void FForth::execute(ForthInterpreter &forth)
{
    if (forth.searchOrderCount == 0)
        throw ForthException(ForthException::SearchOrderUnderflow);
    forth.searchOrder[size_t(forth.searchOrderCount - 1)] = forth.forthWordList;
}
