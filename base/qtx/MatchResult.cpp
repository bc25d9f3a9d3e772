#include "MatchResult.h"

#include <algorithm>

bool matchResultLessThan(const MatchResult &a, const MatchResult &b)
{
    if (a.sortRank != b.sortRank)
        return a.sortRank < b.sortRank;
    return a.text.toLower() < b.text.toLower();
}

void sortMatchResults(QList<MatchResult> &results)
{
    std::sort(results.begin(), results.end(), matchResultLessThan);
}

void highlightFilter(MatchResult &result, const QString &filter)
{
    const int at = result.text.toLower().indexOf(filter.toLower());
    if (at >= 0)
        result.highlights.append({at, int(filter.size())});
}
