#pragma once
// Raising and catching throw codes from Forth: CATCH turns any engine failure inside the word it
// runs into a code on the stack, with both stacks set back to their depths before it.
#include "ForthWord.h"

FORTH_WORD(PCatch)
FORTH_WORD(PThrow)
FORTH_WORD(PAbort)
