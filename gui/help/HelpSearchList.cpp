#include "HelpSearchList.h"
#include "HelpSearchListItem.h"
#include "ContentsListView.h"
#include "HelpIndexList.h"

#include <gui/lists/ContentsListViewItem.h>

#include <gui/q3/Q3Header.h>

#include <algorithm>

HelpSearchList::HelpSearchList(QWidget *parent, const char *name) : CorvelListView(parent, name)
{
    addColumn(QStringLiteral("Topic"));
    header()->hide();
    setSorting(-1);
    setResizeMode(LastColumn);
    setAllColumnsShowFocus(true);
    setItemMargin(1);
}

HelpSearchList::~HelpSearchList() = default;

void HelpSearchList::addHits(const HelpIndexPages &pages, const ContentsListView &contents)
{
    for (const auto &page : pages.pages)
        if (ContentsListViewItem *item = page->contentsItem(contents))
            addHit(item->title(), item->url(true), page->count);
}

void HelpSearchList::addHit(const QString &title, const QString &url, int count)
{
    auto at = std::lower_bound(results.begin(), results.end(), url,
                               [](const std::unique_ptr<HelpSearchResult> &r, const QString &u) { return r->url < u; });
    if (at == results.end() || (*at)->url != url)
        at = results.insert(at, std::make_unique<HelpSearchResult>(title, url));
    (*at)->add(count);
}

void HelpSearchList::showResults()
{
    std::stable_sort(results.begin(), results.end(),
                     [](const auto &a, const auto &b) { return *a < *b; });
    Q3ListViewItem *last = lastTopLevelItem();
    for (const auto &result : results)
        last = new HelpSearchListItem(this, last, result->title, result->url, result->total());
    results.clear();
}
