#pragma once
#include <QString>

// One page's share of a search: the occurrences of all the query's words on it, and how many
// word hits were merged into it.
class HelpSearchResult
{
public:
    HelpSearchResult(const QString &title, const QString &url) : title(title), url(url) {}
    void add(qint32 count)
    {
        sum += count;
        ++hits;
    }
    qint32 total() const { return sum; }
    qint32 matched() const { return hits; }
    // The page with more occurrences comes first.
    bool operator<(const HelpSearchResult &other) const { return sum > other.sum; }

    QString title;
    QString url;

private:
    qint32 sum = 0;
    qint32 hits = 0;
};
