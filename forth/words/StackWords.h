#pragma once
// The words that rearrange the data stack and move cells to and from the return stack. Cells move
// whole, whatever their kind; a word pops all its inputs before it pushes.
#include "ForthWord.h"

FORTH_WORD(PDrop)
FORTH_WORD(PTwoDrop)
FORTH_WORD(PDup)
FORTH_WORD(PTwoDup)
FORTH_WORD(PSwap)
FORTH_WORD(PTwoSwap)
FORTH_WORD(POver)
FORTH_WORD(PTwoOver)
FORTH_WORD(PNip)
FORTH_WORD(PTuck)
FORTH_WORD(PRot)
// Undoes ROT: ( x1 x2 x3 -- x3 x1 x2 ).
FORTH_WORD(PMinusRot)
FORTH_WORD(PPick)
FORTH_UNIMPLEMENTED_WORD(PRoll)
FORTH_WORD(PQuestionDup)
FORTH_WORD(PDepth)
FORTH_WORD(PToR)
FORTH_WORD(PRFrom)
FORTH_WORD(PRFetch)
FORTH_WORD(PTwoToR)
FORTH_WORD(PTwoRFrom)
FORTH_WORD(PTwoRFetch)
