#pragma once
// A row of the help search results: the page's title, its address and its score in hexadecimal.
#include <gui/lists/CorvelListViewItem.h>

class HelpSearchListItem : public CorvelListViewItem
{
public:
    HelpSearchListItem(Q3ListView *list, Q3ListViewItem *after, const QString &title, const QString &url, int total);
};
