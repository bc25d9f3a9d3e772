/*
 * Reads the directive by position: blanks, '#' directly followed by "include", blanks again, then
 * the name between matching delimiters.
 */
#include "IncludeDirectiveTarget.h"

bool includeDirectiveTarget(const QString &line, QString &target)
{
    int i = 0;
    const int length = line.size();
    while (i < length && line.at(i).isSpace())
        ++i;
    if (i == length || line.at(i) != '#' || length - i < 8 || QStringView(line).mid(i + 1, 7) != QLatin1String("include"))
        return false;
    i += 8;
    while (i < length && line.at(i).isSpace())
        ++i;
    if (i == length)
        return false;
    const QChar open = line.at(i);
    if (open != '<' && open != '"')
        return false;
    const int close = line.indexOf(open == '<' ? QChar('>') : QChar('"'), i + 1);
    if (close < 0)
        return false;
    // For "#include <a.h>" i is 9 and close is 13, so five characters are taken.
    target = line.mid(i, close - i + 1);
    return true;
}
