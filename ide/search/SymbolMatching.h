#pragma once
// The walks with which the symbol tree filters language-server symbols: each writes a member
// "match" (1 or 2) into the symbols it keeps, in the result tree itself.
#include <QStringList>

namespace JSON {
class Value;
}

namespace LanguageServer {

// Marks with 1 the deepest symbols at and below the symbol whose names hold every word
// (ignoring case); true when anything there matched.
bool markMatchingSymbols(JSON::Value &symbol, const QStringList &words);
// Scores the symbol and those below it against the query: 2 for a prefix, 1 for a name that
// holds it elsewhere, 0 otherwise or when a word is missing; marks each scored symbol, its
// ancestors with their best child's score, while the budget lasts (descendants first).
int rankMatchingSymbols(JSON::Value &symbol, const QString &query, const QStringList &words, int &budget);

} // namespace LanguageServer
