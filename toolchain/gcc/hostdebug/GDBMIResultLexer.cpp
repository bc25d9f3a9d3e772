#include "GDBMIResultLexer.h"
#include "GDBMIResultIdentifierLexerToken.h"
#include "GDBMIStringLexerToken.h"

#include <base/link/LexerToken.h>

GDBMIResultLexer::GDBMIResultLexer()
{
    addToken(new CategoryLexerToken(QChar::Separator_Space, 0, TOKEN_SPACE, 0));
    addToken(new GDBMIStringLexerToken(TOKEN_STRING, 0));
    addToken(new CategoryLexerToken(QChar::Number_DecimalDigit, 0, TOKEN_INTEGER, 0));
    addToken(new GDBMIResultIdentifierLexerToken(TOKEN_IDENT, 0));
    const std::pair<char, int> punctuation[] = {{'[', TOKEN_LBRACK}, {']', TOKEN_RBRACK}, {'{', TOKEN_LCURLY},
                                                {'}', TOKEN_RCURLY}, {'=', TOKEN_ASSIGN}, {',', TOKEN_COMMA}};
    for (const auto &[character, type] : punctuation)
        addToken(new CharacterLexerToken(QLatin1Char(character), type, 0));
}

GDBMIResultLexer &GDBMIResultLexer::instance()
{
    static GDBMIResultLexer lexer;
    return lexer;
}
