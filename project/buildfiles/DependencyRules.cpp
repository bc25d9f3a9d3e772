#include "DependencyRules.h"

namespace {

// Splits at spaces that no backslash escapes. The target part keeps every word, empty ones
// included; the trimmed prerequisite part drops the empty words that runs of spaces would make.
// A view moves along the text, so a long prerequisite list is read in one pass.
void splitDependencyWords(QStringView rest, bool trimmed, QStringList &list)
{
    if (trimmed)
        rest = rest.trimmed();
    for (;;) {
        qsizetype split = -1;
        for (qsizetype from = 0; (split = rest.indexOf(QLatin1Char(' '), from)) > 0; from = split + 1) {
            if (rest.at(split - 1) != QLatin1Char('\\'))
                break;
        }
        if (split < 0)
            break;
        unescapeDependencyWord(list, rest.left(split).toString());
        rest = rest.mid(split + 1);
        if (trimmed)
            rest = rest.trimmed();
    }
    if (!trimmed || !rest.isEmpty())
        unescapeDependencyWord(list, rest.toString());
}

} // namespace

QStringList dependencyRules(const QString &text)
{
    QStringList rules;
    QString rule;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.endsWith(QLatin1Char('\\'))) {
            line.chop(1);
            rule += line;
            continue;
        }
        rule += line;
        if (!rule.trimmed().isEmpty())
            rules.append(rule);
        rule.clear();
    }
    if (!rule.trimmed().isEmpty())
        rules.append(rule);
    return rules;
}

void parseDependencyRule(const QString &rule, QStringList &targets, QStringList &prerequisites)
{
    int separator = rule.indexOf(QLatin1String(": "));
    if (separator < 0) {
        splitDependencyWords(rule, true, prerequisites);
        return;
    }
    splitDependencyWords(QStringView(rule).left(separator), false, targets);
    splitDependencyWords(QStringView(rule).mid(separator + 2), true, prerequisites);
}

void unescapeDependencyWord(QStringList &list, const QString &word)
{
    QString text;
    text.reserve(word.size());
    for (int i = 0; i < word.size(); ++i) {
        QChar c = word.at(i);
        if (i + 1 < word.size()) {
            QChar next = word.at(i + 1);
            if ((c == QLatin1Char('$') && next == QLatin1Char('$'))
                || (c == QLatin1Char('\\')
                    && (next == QLatin1Char(' ') || next == QLatin1Char('#') || next == QLatin1Char(':')))) {
                text += next;
                ++i;
                continue;
            }
        }
        text += c;
    }
    list.append(text);
}
