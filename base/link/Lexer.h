#pragma once
// A table-driven lexer over Qt strings: ordered token definitions, the current token, and a stack
// of inputs through which identifiers can expand into replacement texts.
#include <QList>
#include <QString>
#include <QStringList>

class LexerToken;

enum LexerTokenType {
    TOKEN_EOL, TOKEN_EOF, TOKEN_SPACE, TOKEN_INTEGER, TOKEN_HEXINTEGER, TOKEN_BININTEGER,
    TOKEN_FLOAT, TOKEN_STRING, TOKEN_IDENT, TOKEN_REGISTER, TOKEN_SEMICOLON, TOKEN_COLON,
    TOKEN_COLONCOLON, TOKEN_LPAREN, TOKEN_RPAREN, TOKEN_LBRACK, TOKEN_RBRACK, TOKEN_LCURLY,
    TOKEN_RCURLY, TOKEN_DOT, TOKEN_POINTSAT, TOKEN_INCREMENT, TOKEN_DECREMENT, TOKEN_BITNOT,
    TOKEN_LOGNOT, TOKEN_STAR, TOKEN_SLASH, TOKEN_MOD, TOKEN_PLUS, TOKEN_MINUS, TOKEN_LSHIFT,
    TOKEN_RSHIFT, TOKEN_ARSHIFT, TOKEN_LT, TOKEN_LE, TOKEN_GT, TOKEN_GE, TOKEN_EQ, TOKEN_NE,
    TOKEN_BITAND, TOKEN_BITXOR, TOKEN_BITOR, TOKEN_LOGAND, TOKEN_LOGOR, TOKEN_CONDITION,
    TOKEN_ASSIGN, TOKEN_PLUS_ASSIGN, TOKEN_MINUS_ASSIGN, TOKEN_STAR_ASSIGN, TOKEN_DIV_ASSIGN,
    TOKEN_MOD_ASSIGN, TOKEN_RSHIFT_ASSIGN, TOKEN_LSHIFT_ASSIGN, TOKEN_ARSHIFT_ASSIGN,
    TOKEN_BITAND_ASSIGN, TOKEN_BITXOR_ASSIGN, TOKEN_BITOR_ASSIGN, TOKEN_COMMA
};

class Lexer
{
public:
    Lexer();
    Lexer(const Lexer &) = delete;
    Lexer &operator=(const Lexer &) = delete;
    virtual ~Lexer();
    // The replacement text for an identifier token, or an empty string to keep it.
    virtual QString expandIdentifier(const QString &name) = 0;

    // The lexer owns the definition from now on; definitions are tried in the order added.
    void addToken(LexerToken *token);

    void setText(const QString &input);
    void next();
    // Reads the current input again from `characters` into the current token on.
    void rereadAfter(int characters);
    // Reads one token at the current position; throws ParserException when nothing matches.
    int readToken(int depth);
    // Offset in the current (innermost) input just after the current token.
    int position() const { return positions.isEmpty() ? 0 : positions.first(); }

    QString tokenText() const { return text; }
    bool tokenIs(const char *name) const;
    long tokenInteger() const;
    unsigned long tokenIntegerWithBinary() const;
    double tokenDouble() const;
    const char *tokenTypeName() const;
    static const char *tokenTypeName(int type);

    int type = TOKEN_EOL;
    int precedence = 0;

private:
    // The innermost input and its position come first.
    QList<int> positions;
    QStringList inputs;

public:
    QString text;

private:
    QList<LexerToken *> definitions;
    // Replacement inputs pushed since the text was set.
    int expansions = 0;
};
