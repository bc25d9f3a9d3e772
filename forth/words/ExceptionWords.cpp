/*
 * Turns a ForthException into a code on the data stack, and a nonzero code into a ForthException.
 */
#include "ExceptionWords.h"

#include <forth/core/ForthException.h>
#include <forth/core/ForthInterpreter.h>

#include <algorithm>

void PCatch::execute(ForthInterpreter &forth)
{
    const int returnDepth = forth.returnStack.depth();
    pcode *const ip = forth.ip;
    // The token itself is not counted: with 1, 2 and a token on the stack, a failure sets the
    // depth back to 2 and then pushes the code.
    const int dataDepth = std::max(0, forth.dataStack.depth() - 1);
    try {
        forth.runCode(forth.dataStack.pop().asWord());
        forth.dataStack.push(ForthCell(0));
    } catch (const ForthException &e) {
        forth.dataStack.setDepth(dataDepth);
        forth.returnStack.setDepth(returnDepth);
        // The failed word may have moved ip; the run has to go on after CATCH.
        forth.ip = ip;
        forth.dataStack.push(ForthCell(e.code));
    }
}

void PThrow::execute(ForthInterpreter &forth)
{
    const qint64 code = forth.dataStack.pop().asInteger();
    if (code != 0)
        throw ForthException(code);
}

void PAbort::execute(ForthInterpreter &)
{
    throw ForthException(ForthException::Abort);
}
