#pragma once
// An entry of the help contents: a title row with its URL in column 1; PDF files and
// "external-file:" links open outside the help window.
#include "CorvelListViewItem.h"

class ContentsListViewItem : public CorvelListViewItem
{
public:
    ContentsListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after, const QString &title, const QString &url,
                         const QString &third);

    bool opensExternally() const { return external; }

private:
    bool external;
};

// A new entry appended after the parent's last child.
ContentsListViewItem *newContentsItem(Q3ListViewItem *parent, const QString &title, const QString &url,
                                      const QString &third);
