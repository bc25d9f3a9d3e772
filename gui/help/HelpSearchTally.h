#pragma once
#include <QString>

// One page's share of a search: the occurrences of all the query's words on it, and how many of
// the words hit it.
class HelpSearchTally
{
public:
    HelpSearchTally(const QString &title, const QString &url) : title(title), url(url) {}
    void add(qint32 count)
    {
        sum += count;
        ++words;
    }
    qint32 total() const { return sum; }
    qint32 wordCount() const { return words; }
    // The page with more occurrences comes first.
    bool operator<(const HelpSearchTally &other) const { return quint32(sum) > quint32(other.sum); }

    QString title;
    QString url;

private:
    qint32 sum = 0;
    qint32 words = 0;
};
