/*
 * Marks matching nodes of a JSON symbol tree by setting a "match" member on them. Both functions
 * visit the children before judging the symbol itself and return whether, or how well, anything in
 * the subtree matched.
 */
#include "SymbolMatching.h"

#include <base/json/JSONValue.h>

namespace {

bool holdsEveryWord(const QString &name, const QStringList &words)
{
    // An empty word list accepts every name.
    for (const QString &word : words)
        if (!name.contains(word, Qt::CaseInsensitive))
            return false;
    return true;
}

} // namespace

bool LanguageServer::markMatchingSymbols(JSON::Value &symbol, const QStringList &words)
{
    bool childMatched = false;
    for (JSON::Value *child : symbol.findArray(QStringLiteral("children")))
        childMatched |= markMatchingSymbols(*child, words);
    // A symbol with a match below it returns true but gets no mark of its own.
    if (childMatched)
        return true;
    if (!holdsEveryWord(symbol.findString(QStringLiteral("name")), words))
        return false;
    symbol.setMember(QStringLiteral("match"), QStringLiteral("1"));
    return true;
}

int LanguageServer::rankMatchingSymbols(JSON::Value &symbol, const QString &query, const QStringList &words,
                                        int &budget)
{
    const QString &name = symbol.findString(QStringLiteral("name"));
    if (budget <= 0)
        return 0;
    const int at = name.indexOf(query, 0, Qt::CaseInsensitive);
    // 2 for a name that starts with the query, 1 for one that holds it further on: "set" scores 2
    // in "setText" and 1 in "reset".
    int score = at == 0 ? 2 : at > 0 ? 1 : 0;
    if (score > 0 && !holdsEveryWord(name, words))
        score = 0;
    int best = 0;
    for (JSON::Value *child : symbol.findArray(QStringLiteral("children")))
        best = qMax(best, rankMatchingSymbols(*child, query, words, budget));
    const int result = qMax(score, best);
    // The budget is shared by the whole walk and children spend it first. With 1 left, a matching
    // child takes it and its parent stays unmarked, though the score is still returned.
    if (result > 0 && budget > 0) {
        --budget;
        symbol.setMember(QStringLiteral("match"), QString::number(result));
    }
    return result;
}
