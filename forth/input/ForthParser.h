#pragma once
// Cutting words and texts out of the current line of the interpreter's input source.
#include <QString>

class ForthInterpreter;

// The next word ended by the delimiter (a blank stands for every non-printable character), upper
// case unless the case is kept; empty at the end of the line.
QString parseWord(ForthInterpreter &forth, int delimiter, bool recordLocation, bool keepCase);
// The text with its ASCII letters in upper case, as words are parsed.
QString upperCase(QString text);
// The text up to the delimiter, which is consumed, or to the end of the line; the case is kept.
QString parseUntil(ForthInterpreter &forth, int delimiter);
// Skips input for [IF] (mode 3: to the matching [ELSE] or [THEN]) and [ELSE] (mode 1: to [THEN]).
void skipConditional(ForthInterpreter &forth, int mode);
