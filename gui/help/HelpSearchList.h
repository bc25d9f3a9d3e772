#pragma once
// The help search's result list: the pages that hold the words of a query, best first. Hits are
// merged per page address before the rows are made.
#include <gui/lists/CorvelListView.h>

#include <memory>
#include <vector>

// One page's share of a search: the occurrences of all the query's words on it, and how many of
// the words hit it.
class HelpSearchResult
{
public:
    HelpSearchResult(const QString &title, const QString &url) : title(title), url(url) {}
    void add(qint32 count)
    {
        sum += count;
        ++words;
    }
    qint32 total() const { return sum; }
    qint32 wordCount() const { return words; }
    // The page with more occurrences comes first.
    bool operator<(const HelpSearchResult &other) const { return quint32(sum) > quint32(other.sum); }

    QString title;
    QString url;

private:
    qint32 sum = 0;
    qint32 words = 0;
};

class ContentsListView;
struct HelpIndexPages;

class HelpSearchList : public CorvelListView
{
    Q_OBJECT

public:
    HelpSearchList(QWidget *parent, const char *name);
    ~HelpSearchList() override;

    // Merges one word's pages, each by the title and help address of its contents entry; a page
    // that names no entry has neither and is left out.
    void addHits(const HelpIndexPages &pages, const ContentsListView &contents);
    // Merges one page; a page keeps the title of its first hit.
    void addHit(const QString &title, const QString &url, int count);
    // Turns the merged pages into rows, highest total first, and empties the table.
    void showResults();
    // The merged pages, by address until the rows are made.
    const std::vector<std::unique_ptr<HelpSearchResult>> &tallies() const { return results; }

private:
    // Sorted by address while hits are merged, empty otherwise.
    std::vector<std::unique_ptr<HelpSearchResult>> results;
};
