#pragma once
// A C string of a GDB/MI record, quotes included: a backslash escapes the character after it, so
// a string that ends in an escaped backslash ("a\\") is closed by its quote.
#include <base/link/LexerToken.h>

class GDBMIStringLexerToken : public LexerToken
{
public:
    GDBMIStringLexerToken(int type, int precedence) : LexerToken(type, precedence) {}
    // Unterminated text is no match.
    QString match(const QString &input, int position) const override;
};
