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
