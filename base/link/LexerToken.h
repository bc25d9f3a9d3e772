#pragma once
// Token definitions of the table-driven lexer: each says whether a token of its kind starts at a
// position and, if so, which text it covers.
#include <QChar>
#include <QRegularExpression>
#include <QString>
#include <bitset>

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

// A token whose text a regular expression matches at the position (greedy, case-sensitive).
class RegularExpressionLexerToken : public LexerToken
{
public:
    RegularExpressionLexerToken(const char *pattern, int type, int precedence);
    QString match(const QString &input, int position) const override;

    struct Compiled;
    // Compiled once for each pattern of the program and shared by the tokens that use it.
    QRegularExpression expression;

private:
    // The ASCII characters with which a match can start.
    const std::bitset<128> *firstCharacters;
};

// A token of one fixed character.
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

// A token of one fixed text, such as a multi-character operator.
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
