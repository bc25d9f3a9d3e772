#pragma once
// A row of a history list: one bookmark, whose cells show the property of each view column, and
// the rating stars and pin of the Importance, Rating and Pin columns as pictures.
#include <gui/lists/CorvelListViewItem.h>
#include <project/diagnostics/Bookmark.h>

#include <QPixmap>

class HyperlinkListViewItem : public CorvelListViewItem
{
public:
    HyperlinkListViewItem(Q3ListView *parent, Q3ListViewItem *after, const Bookmark &bookmark);
    HyperlinkListViewItem(Q3ListViewItem *parent, Q3ListViewItem *after, const Bookmark &bookmark);

    const Bookmark &bookmark() const { return place; }
    void setBookmark(const Bookmark &bookmark);
    QString text(int column) const override;
    const QPixmap *pixmap(int column) const override;

private:
    int columnIdAt(int column) const;

    Bookmark place;
    mutable QPixmap picture;
};
