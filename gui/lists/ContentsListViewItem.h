#pragma once
// An entry of the help contents: a title row with its URL in column 1; PDF files and
// "external-file:" links open outside the help window.
#include "CorvelListViewItem.h"

class ContentsListViewItem : public CorvelListViewItem
{
public:
    ContentsListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after, const QString &title, const QString &url,
                         const QString &third);
    ContentsListViewItem(Q3ListView *parent, Q3ListViewItem *after, const QString &title, const QString &url,
                         const QString &third);

    bool opensExternally() const { return external; }
    QString title() const { return text(0); }
    // The entry's address; with the flag, the local file it names (the address when it names none).
    QString url(bool localFile = false) const;
    // The nearest entry, this one or an ancestor, whose address has no "#": the page of a section.
    ContentsListViewItem *topicItem();

private:
    bool external;
};

// A new entry appended after the parent's last child.
ContentsListViewItem *newContentsItem(Q3ListViewItem *parent, const QString &title, const QString &url,
                                      const QString &third);
