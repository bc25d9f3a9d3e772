#pragma once
// Declaring the locals of the definition being compiled.
#include "ForthWord.h"

FORTH_WORD(PLocalsBar)
FORTH_WORD(PTempsBar)
FORTH_WORD(PParenLocalParen)
