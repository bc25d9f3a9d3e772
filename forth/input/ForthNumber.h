#pragma once
// Converting a parsed word to a number: a float when it is made of digits, signs and points with an
// E, otherwise an integer with an optional sign and base prefix ($ hex, % binary, # decimal).
#include <QString>

class ForthCell;

// False, leaving the cell alone, when the word is not a number.
bool convertNumber(const QString &word, ForthCell &cell);
