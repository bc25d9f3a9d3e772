#pragma once
// The help search's result list: the pages that hold the words of a query, best first. Hits are
// merged per page address before the rows are made.
#include "HelpSearchResult.h"

#include <gui/lists/CorvelListView.h>

#include <memory>
#include <vector>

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
