#pragma once
// Opening, feeding and closing colon definitions, and running execution tokens.
#include "ForthWord.h"

FORTH_WORD(PColon)
FORTH_WORD(PSemicolon)
FORTH_WORD(PColonNoName)
FORTH_WORD(PRecurse)
FORTH_WORD(PExit)
FORTH_WORD(PImmediate)
FORTH_WORD(PLeftBracket)
FORTH_WORD(PRightBracket)
FORTH_WORD(PPostpone)
FORTH_WORD(PCompileComma)
FORTH_WORD(PExecute)
FORTH_WORD(PLiteral)
FORTH_WORD(PSQuote)
FORTH_WORD(PDotQuote)
FORTH_WORD(PChar)
FORTH_WORD(PBracketChar)
