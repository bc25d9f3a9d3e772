#include "LexerToken.h"

#include <QMutex>
#include <QMutexLocker>
#include <map>

// A compiled pattern with the ASCII characters that can start a match of it.
struct RegularExpressionLexerToken::Compiled
{
    QRegularExpression expression;
    std::bitset<128> firstCharacters;
};

namespace {

using CompiledPattern = RegularExpressionLexerToken::Compiled;

CompiledPattern compile(const QString &pattern)
{
    CompiledPattern compiled{QRegularExpression(pattern), {}};
    compiled.expression.optimize();
    // Assertions and word boundaries can decide differently in context than on one character,
    // so patterns with them try every position.
    static const char *const contextual[] = {"(?<", "(?=", "(?!", "\\b", "\\B"};
    bool looksAround = false;
    for (const char *construct : contextual)
        looksAround = looksAround || pattern.contains(QLatin1String(construct));
    for (int c = 0; c < 128; ++c) {
        const QRegularExpressionMatch m = compiled.expression.match(
            QString(QChar(c)), 0, QRegularExpression::PartialPreferFirstMatch,
            QRegularExpression::AnchoredMatchOption);
        compiled.firstCharacters[c] = looksAround || m.hasMatch() || m.hasPartialMatch();
    }
    return compiled;
}

// Every lexer of a kind uses the same patterns; compiling them once keeps a lexer cheap to make.
// The map's nodes stay where they are, so tokens keep pointers to them.
const CompiledPattern *sharedPattern(const QString &pattern)
{
    static QMutex mutex;
    static std::map<QString, CompiledPattern> patterns;
    QMutexLocker lock(&mutex);
    auto found = patterns.find(pattern);
    if (found == patterns.end())
        found = patterns.emplace(pattern, compile(pattern)).first;
    return &found->second;
}

} // namespace

LexerToken::~LexerToken() = default;

RegularExpressionLexerToken::RegularExpressionLexerToken(const char *pattern, int type, int precedence)
    : LexerToken(type, precedence)
{
    const CompiledPattern *shared = sharedPattern(QString::fromLatin1(pattern));
    expression = shared->expression;
    firstCharacters = &shared->firstCharacters;
}

QString RegularExpressionLexerToken::match(const QString &input, int position) const
{
    if (position >= input.size())
        return QString();
    const ushort first = input.at(position).unicode();
    if (first < 128 && !(*firstCharacters)[first])
        return QString();
    // Anchoring at the position gives the same answer as searching on and checking where the
    // first match starts, without scanning the rest of the input for every token.
    const QRegularExpressionMatch found =
        expression.match(input, position, QRegularExpression::NormalMatch, QRegularExpression::AnchoredMatchOption);
    // An empty match would leave the lexer where it stands, reading the same token for ever.
    if (!found.hasMatch() || found.capturedStart() != position || found.capturedLength() == 0)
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
    if (position < 0 || position >= input.size() || text.isEmpty() || input.at(position) != text.at(0))
        return QString();
    if (QStringRef(&input, position, input.size() - position).startsWith(text))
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
