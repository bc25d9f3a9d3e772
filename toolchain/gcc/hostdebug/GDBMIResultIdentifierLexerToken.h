#pragma once
// A result name of a GDB/MI reply: an ASCII letter or "_", then letters, digits, "_" and "-".
#include <base/link/LexerToken.h>

class GDBMIResultIdentifierLexerToken : public LexerToken
{
public:
    GDBMIResultIdentifierLexerToken(int type, int precedence) : LexerToken(type, precedence) {}
    QString match(const QString &input, int position) const override;
};
