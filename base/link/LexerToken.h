#pragma once
// Token definitions of the table-driven lexer: each says whether a token of its kind starts at a
// position and, if so, which text it covers.
#include <QChar>
#include <QRegularExpression>
#include <QString>

class LexerToken
{
public:
    LexerToken(int type, int precedence) : type(type), precedence(precedence) {}
    virtual ~LexerToken();
    // The token's text when one of this kind starts exactly at `position`, else a null string.
    virtual QString match(const QString &input, int position) const = 0;

    int type;
    int precedence;
};

class RegularExpressionLexerToken : public LexerToken
{
public:
    RegularExpressionLexerToken(const char *pattern, int type, int precedence);
    QString match(const QString &input, int position) const override;

    QRegularExpression expression;
};

class CharacterLexerToken : public LexerToken
{
public:
    CharacterLexerToken(const QChar &character, int type, int precedence);
    QString match(const QString &input, int position) const override;

    QChar character;
};

// A run of characters of one Unicode category, at most `maxLength` of them (0: no limit).
class CategoryLexerToken : public LexerToken
{
public:
    CategoryLexerToken(const QChar::Category &category, int maxLength, int type, int precedence);
    QString match(const QString &input, int position) const override;

    QChar::Category category;
    int maxLength;
};

class StringLexerToken : public LexerToken
{
public:
    StringLexerToken(const QString &text, int type, int precedence);
    QString match(const QString &input, int position) const override;

    QString text;
};

// A double-quoted literal with its quotes and escapes as written; unterminated text is no match.
class CStyleStringLiteralLexerToken : public LexerToken
{
public:
    CStyleStringLiteralLexerToken(int type, int precedence) : LexerToken(type, precedence) {}
    QString match(const QString &input, int position) const override;
};
