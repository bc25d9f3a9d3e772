#pragma once
// A row of a history list: one bookmark, whose cells show the property of each view column, and
// the rating stars and pin of the Importance, Rating and Pin columns as pictures.
#include "HistoryListViewItem.h"

#include <QPixmap>

class HyperlinkListViewItem : public HistoryListViewItem
{
public:
    HyperlinkListViewItem(Q3ListView *parent, Q3ListViewItem *after, const Bookmark &bookmark);
    HyperlinkListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after, const Bookmark &bookmark);

    void setBookmark(const Bookmark &bookmark);
    QString text(int column) const override;
    const QPixmap *pixmap(int column) const override;

private:
    int columnIdAt(int column) const;

    mutable QPixmap picture;
};
