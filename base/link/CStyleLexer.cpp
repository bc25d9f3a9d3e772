#include "CStyleLexer.h"

#include "LexerToken.h"

namespace {

void addCharacter(Lexer &lexer, char c, int type, int precedence)
{
    lexer.addToken(new CharacterLexerToken(QLatin1Char(c), type, precedence));
}

void addString(Lexer &lexer, const char *text, int type, int precedence)
{
    lexer.addToken(new StringLexerToken(QLatin1String(text), type, precedence));
}

} // namespace

CStyleLexer::CStyleLexer()
{
    // Longer operators stand before their prefixes: the first definition that matches wins.
    addToken(new CategoryLexerToken(QChar::Separator_Space, 0, TOKEN_SPACE, 10));
    addToken(new CStyleStringLiteralLexerToken(TOKEN_STRING, 10));
    addToken(new RegularExpressionLexerToken("0[Xx][0-9A-Fa-f]*U?L?L?u?l?l?", TOKEN_HEXINTEGER, 10));
    addToken(new RegularExpressionLexerToken("0b[0-1]*", TOKEN_BININTEGER, 10));
    addToken(new RegularExpressionLexerToken("\\d+\\.\\d+", TOKEN_FLOAT, 10));
    addToken(new RegularExpressionLexerToken("\\d+U?L?L?u?l?l?", TOKEN_INTEGER, 10));
    addToken(new RegularExpressionLexerToken("[A-Za-z_$][A-Za-z_0-9$]*", TOKEN_IDENT, 10));
    addToken(new RegularExpressionLexerToken("@[A-Za-z_0-9]*", TOKEN_REGISTER, 10));
    addCharacter(*this, ';', TOKEN_SEMICOLON, 10);
    addString(*this, "::", TOKEN_COLONCOLON, 10);
    addCharacter(*this, ':', TOKEN_COLON, 10);
    const char brackets[] = "()[]{}.";
    for (int i = 0; brackets[i]; ++i)
        addCharacter(*this, brackets[i], TOKEN_LPAREN + i, 10);
    addString(*this, "->", TOKEN_POINTSAT, 10);
    addString(*this, "++", TOKEN_INCREMENT, 10);
    addString(*this, "--", TOKEN_DECREMENT, 10);
    addString(*this, "!=", TOKEN_NE, 5);
    addCharacter(*this, '!', TOKEN_LOGNOT, 10);
    addCharacter(*this, '~', TOKEN_BITNOT, 10);
    addString(*this, "*=", TOKEN_STAR_ASSIGN, -3);
    addCharacter(*this, '*', TOKEN_STAR, 9);
    addString(*this, "/=", TOKEN_DIV_ASSIGN, -3);
    addCharacter(*this, '/', TOKEN_SLASH, 9);
    addString(*this, "%=", TOKEN_MOD_ASSIGN, -3);
    addCharacter(*this, '%', TOKEN_MOD, 9);
    addString(*this, "+=", TOKEN_PLUS_ASSIGN, -3);
    addCharacter(*this, '+', TOKEN_PLUS, 8);
    addString(*this, "-=", TOKEN_MINUS_ASSIGN, -3);
    addCharacter(*this, '-', TOKEN_MINUS, 8);
    addString(*this, "<<=", TOKEN_LSHIFT_ASSIGN, -3);
    addString(*this, "<<", TOKEN_LSHIFT, 7);
    addString(*this, ">>>=", TOKEN_ARSHIFT_ASSIGN, -3);
    addString(*this, ">>>", TOKEN_ARSHIFT, 7);
    addString(*this, ">>=", TOKEN_RSHIFT_ASSIGN, -3);
    addString(*this, ">>", TOKEN_RSHIFT, 7);
    addString(*this, "<=", TOKEN_LE, 6);
    addCharacter(*this, '<', TOKEN_LT, 6);
    addString(*this, ">=", TOKEN_GE, 6);
    addCharacter(*this, '>', TOKEN_GT, 6);
    addString(*this, "==", TOKEN_EQ, 5);
    addString(*this, "^=", TOKEN_BITXOR_ASSIGN, -3);
    addCharacter(*this, '^', TOKEN_BITXOR, 3);
    addString(*this, "&=", TOKEN_BITAND_ASSIGN, -3);
    addString(*this, "&&", TOKEN_LOGAND, 1);
    addCharacter(*this, '&', TOKEN_BITAND, 4);
    addString(*this, "|=", TOKEN_BITOR_ASSIGN, -3);
    addString(*this, "||", TOKEN_LOGOR, 0);
    addCharacter(*this, '|', TOKEN_BITOR, 2);
    addCharacter(*this, '?', TOKEN_CONDITION, -1);
    addCharacter(*this, '=', TOKEN_ASSIGN, -2);
    addCharacter(*this, ',', TOKEN_COMMA, -4);
}

QString CStyleLexer::expandIdentifier(const QString &)
{
    return QString();
}
