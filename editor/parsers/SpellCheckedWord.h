#pragma once
// Copies a prose word of a comment or documentation text, wrapped in the misspelt-word
// attribute when spelling checks are on and the shared checker rejects it.
#include <QtGlobal>

// The word is the run of letters and apostrophes at the input.
void copySpellCheckedWord(const ushort *&in, ushort *&out);
