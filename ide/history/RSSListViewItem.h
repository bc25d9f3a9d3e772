#pragma once
// A news row of a flat history list: the item's picture and its title in bold link colour,
// word-wrapped to the list's width, with a thin line to the next news row.
#include "HistoryListViewItem.h"

class RSSListViewItem : public HistoryListViewItem
{
public:
    RSSListViewItem(Q3ListView *parent, Q3ListViewItem *after, const Bookmark &bookmark);
    ~RSSListViewItem() override;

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

    QString label;
    int lastWidth = 0;
    int labelWidth = 0;
    int titleArea = 0;
    mutable QPixmap feedPicture;
};
