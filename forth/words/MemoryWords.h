#pragma once
// The words that allot data space and read and write cells through data addresses; a character is
// one cell.
#include "ForthWord.h"

FORTH_WORD(PHere)
FORTH_WORD(PAllot)
// Reserves the cell before it pops the value, so a failed pop leaves the cell reserved.
FORTH_WORD(PComma)
FORTH_WORD(PFetch)
FORTH_WORD(PStore)
FORTH_WORD(PPlusStore)
FORTH_WORD(PTwoStore)
FORTH_WORD(PTwoFetch)
FORTH_WORD(PChars)
FORTH_WORD(PCharPlus)
FORTH_UNIMPLEMENTED_WORD(PMove)
FORTH_UNIMPLEMENTED_WORD(PUnused)
