#pragma once
// The lexer preloaded with the tokens of C expressions, as the debugger's parsers read them.
#include "Lexer.h"

class CStyleLexer : public Lexer
{
public:
    CStyleLexer();
    QString expandIdentifier(const QString &name) override;
};
