#pragma once
// Writing cells through the interpreter's message interface, and building texts on string cells.
#include "ForthWord.h"

FORTH_WORD(PDot)
FORTH_WORD(PDotR)
FORTH_WORD(PDotS)
FORTH_WORD(PEmit)
FORTH_WORD(PSpace)
FORTH_WORD(PSpaces)
FORTH_WORD(PCR)
FORTH_WORD(PDotParen)
FORTH_WORD(PCount)
FORTH_WORD(PToNumber)
FORTH_WORD(PCommaComma)
FORTH_WORD(PStringArg)
FORTH_WORD(PHTMLEscape)
FORTH_WORD(PConvert)
