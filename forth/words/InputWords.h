#pragma once
// The words that work on the input itself: comments, parsing, refilling, name lookup at parse time
// and conditional interpretation.
#include "ForthWord.h"

FORTH_WORD(PParen)
// A comment to the end of the line, at the console as in a file.
FORTH_WORD(PBackslash)
FORTH_WORD(PWord)
FORTH_WORD(PParse)
FORTH_WORD(PRefill)
FORTH_WORD(PQuery)
FORTH_UNIMPLEMENTED_WORD(PSaveInput)
FORTH_UNIMPLEMENTED_WORD(PRestoreInput)
FORTH_WORD(PSourceId)
FORTH_WORD(PState)
FORTH_WORD(PTick)
FORTH_WORD(PBracketTick)
// Compiles a call of the named word whether or not it is immediate.
FORTH_WORD(PBracketCompile)
FORTH_WORD(PBracketDefined)
FORTH_WORD(PBracketUndefined)
FORTH_WORD(PBracketIf)
FORTH_WORD(PBracketElse)
FORTH_WORD(PBracketThen)
