#pragma once
// A news row of a flat history list: the item's picture and its title in bold link colour,
// word-wrapped to the list's width, with a thin line to the next news row.
#include <gui/lists/CorvelListViewItem.h>
#include <project/diagnostics/Bookmark.h>

class RSSListViewItem : public CorvelListViewItem
{
public:
    RSSListViewItem(Q3ListView *parent, Q3ListViewItem *after, const Bookmark &bookmark);
    ~RSSListViewItem() override;

    const Bookmark &bookmark() const { return place; }
    // Lays the title out for the row width, when that changed; the row's height follows.
    void fitToWidth(int width);
    int titleWidth() const { return titleArea; }

    int width(const QFontMetrics &fm, const Q3ListView *view, int column) const override;
    QString text(int column) const override;
    const QPixmap *pixmap(int column) const override;
    void setup() override;
    void paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int alignment) override;

private:
    QPixmap picture() const;

    Bookmark place;
    QString label;
    int lastWidth = 0;
    int rowHeight = 0;
    int labelWidth = 0;
    int titleArea = 0;
    mutable QPixmap feedPicture;
};
