#include "LexerToken.h"

LexerToken::~LexerToken() = default;

RegularExpressionLexerToken::RegularExpressionLexerToken(const char *pattern, int type, int precedence)
    : LexerToken(type, precedence), expression(QString::fromLatin1(pattern))
{
    expression.optimize();
}

QString RegularExpressionLexerToken::match(const QString &input, int position) const
{
    // Anchoring at the position gives the same answer as searching on and checking where the
    // first match starts, without scanning the rest of the input for every token.
    const QRegularExpressionMatch found =
        expression.match(input, position, QRegularExpression::NormalMatch,
                         QRegularExpression::AnchoredMatchOption);
    if (!found.hasMatch() || found.capturedStart() != position)
        return QString();
    return found.captured(0);
}

CharacterLexerToken::CharacterLexerToken(const QChar &character, int type, int precedence)
    : LexerToken(type, precedence), character(character)
{
}

QString CharacterLexerToken::match(const QString &input, int position) const
{
    if (position < input.size() && input.at(position) == character)
        return QString(character);
    return QString();
}

CategoryLexerToken::CategoryLexerToken(const QChar::Category &category, int maxLength, int type,
                                       int precedence)
    : LexerToken(type, precedence), category(category), maxLength(maxLength)
{
}

QString CategoryLexerToken::match(const QString &input, int position) const
{
    int end = position;
    while (end < input.size() && input.at(end).category() == category &&
           (maxLength == 0 || end - position < maxLength))
        ++end;
    return end > position ? input.mid(position, end - position) : QString();
}

StringLexerToken::StringLexerToken(const QString &text, int type, int precedence)
    : LexerToken(type, precedence), text(text)
{
}

QString StringLexerToken::match(const QString &input, int position) const
{
    if (position >= 0 && QStringRef(&input, position, input.size() - position).startsWith(text))
        return text;
    return QString();
}

QString CStyleStringLiteralLexerToken::match(const QString &input, int position) const
{
    if (position >= input.size() || input.at(position) != QLatin1Char('"'))
        return QString();
    for (int end = position + 1; end < input.size(); ++end) {
        if (input.at(end) == QLatin1Char('"') && input.at(end - 1) != QLatin1Char('\\'))
            return input.mid(position, end - position + 1);
    }
    return QString();
}
