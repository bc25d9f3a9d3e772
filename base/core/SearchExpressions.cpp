/*
 * Builds a QRegExp from a search text and options, then finds, counts and substitutes with it.
 * findMatch does the searching for the other functions and leaves its captures in the caller's
 * QRegExp, so substituteCaptures has to run before that object searches again.
 */
#include "SearchExpressions.h"

namespace {

bool isWordCharacter(QChar c)
{
    // Characters outside Latin-1 become 0, so they end a word, as accented letters do.
    const char latin = c.toLatin1();
    return (latin >= 'a' && latin <= 'z') || (latin >= 'A' && latin <= 'Z') || (latin >= '0' && latin <= '9')
           || latin == '_';
}

bool isWholeWord(const QString &text, int index, int length)
{
    if (index > 0 && isWordCharacter(text.at(index - 1)))
        return false;
    const int end = index + length;
    return end >= text.size() || !isWordCharacter(text.at(end));
}

} // namespace

namespace QTx {

QRegExp searchRegExp(const QString &text, bool regularExpression, bool matchCase, bool greedy)
{
    QRegExp regExp(regularExpression ? text : escapeRegExp(text), Qt::CaseSensitive, QRegExp::RegExp);
    regExp.setCaseSensitivity(matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    // Minimal matching takes the shortest text: in "a1b2b", "a.*b" finds "a1b", and with greedy
    // the whole text. A literal text has just one length, so the choice does not matter there.
    regExp.setMinimal(regularExpression ? !greedy : true);
    return regExp;
}

QRegExp searchRegExp(const QString &text, int flags)
{
    return searchRegExp(text, flags & SearchRegularExpression, flags & SearchMatchCase, flags & SearchGreedy);
}

QString escapeRegExp(const QString &text)
{
    static const QString special = QStringLiteral("\\{}[]():?^$.+*,|");
    QString escaped;
    // Room for the worst case, a backslash before every character.
    escaped.reserve(text.size() * 2);
    for (const QChar c : text) {
        if (special.contains(c))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

int findMatch(QRegExp &regExp, const QString &text, int start, bool forwards, bool wholeWord, QString &matched)
{
    // A start of -1 ends at once; QRegExp would take a negative position as counted from the end
    // of the text.
    for (int position = start; position != -1 && position <= text.size();) {
        const int index = forwards ? regExp.indexIn(text, position) : regExp.lastIndexIn(text, position);
        if (index < 0)
            return -1;
        const int length = regExp.matchedLength();
        // Empty matches are refused, which also guarantees that countMatches moves forward after a
        // hit.
        if (length > 0 && (!wholeWord || isWholeWord(text, index, length))) {
            matched = regExp.cap(0);
            return index;
        }
        // Steps by one character, not by the match length, so a match overlapping the refused one
        // can still be found. Backwards from index 0 this gives -1, which ends the loop.
        position = forwards ? index + 1 : index - 1;
    }
    return -1;
}

int findMatchWithFlags(QRegExp &regExp, const QString &text, int start, int flags, QString &matched)
{
    return findMatch(regExp, text, start, !(flags & SearchBackwards), flags & SearchWholeWord, matched);
}

int countMatches(QRegExp &regExp, const QString &text, int start, bool wholeWord)
{
    int count = 0;
    QString matched;
    // Continues behind the previous match, so overlaps are not counted: "aa" occurs twice in
    // "aaaa".
    for (int index = findMatch(regExp, text, start, true, wholeWord, matched); index >= 0;
         index = findMatch(regExp, text, index + matched.size(), true, wholeWord, matched))
        ++count;
    return count;
}

QString substituteCaptures(const QRegExp &regExp, const QString &replacement)
{
    // One pass, so a captured text that itself holds "\n" is not substituted again.
    QString result;
    result.reserve(replacement.size());
    for (int i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement.at(i);
        // The null character stands in after the last position; it is no digit, so a final
        // backslash is copied as it is.
        const QChar next = i + 1 < replacement.size() ? replacement.at(i + 1) : QChar();
        // Takes a single digit: "\0" is the whole match, and "\12" is capture 1 followed by "2".
        if (c == QLatin1Char('\\') && next >= QLatin1Char('0') && next <= QLatin1Char('9')) {
            result += regExp.cap(next.unicode() - '0');
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}

QString searchFlagsDescription(int flags)
{
    QString text;
    if (flags & SearchMatchCase)
        text += QStringLiteral(", match case");
    if (flags & SearchWholeWord)
        text += QStringLiteral(", whole word");
    if (flags & SearchRegularExpression)
        text += QStringLiteral(", regexp");
    if (flags & SearchDependencies)
        text += QStringLiteral(", dependencies");
    // Drops the leading comma and space that the first part brought along: ", match case, regexp"
    // becomes "match case, regexp".
    return text.mid(2);
}

} // namespace QTx
