/*
 * Draws a list row from a stored match: background, icon, text and badge, in that order.
 * segments() turns the match's highlight ranges into consecutive pieces of text, and paint() draws
 * these side by side, switching the pen between red and the row's normal colour.
 */
#include "MatchListBoxItem.h"

#include <gui/paint/FillStyle.h>
#include <gui/paint/ToolkitLook.h>
#include <gui/q3/Q3ListBox.h>

#include <QPainter>
#include <algorithm>

MatchListBoxItem::MatchListBoxItem(Q3ListBox *box, const MatchResult &match)
    : Q3ListBoxItem(nullptr), result(match)
{
    // Inserting here, not through the base constructor, means that the overrides and the stored
    // result are already in place if the insertion asks for the row's size. A null box leaves the
    // row uninserted.
    if (box)
        box->insertItem(this);
}

int MatchListBoxItem::height(const Q3ListBox *box) const
{
    return qMax(box->fontMetrics().height(), result.icon.height()) + 2;
}

int MatchListBoxItem::width(const Q3ListBox *box) const { return box->fontMetrics().horizontalAdvance(result.text) + 24; }

QList<MatchListBoxItem::Segment> MatchListBoxItem::segments(const QString &text, QList<Range> list)
{
    // The sweep below relies on ascending starts; p is the end of the text already handed out.
    if (list.size() > 1)
        std::sort(list.begin(), list.end(), [](const Range &a, const Range &b) { return a.first < b.first; });
    QList<Segment> out;
    int p = 0;
    const int n = text.length();
    for (const Range &r : list) {
        // Ranges are clamped to the text, so one reaching past the end is cut short. For "abcdef"
        // with ranges (1,2) and (2,3) the pieces are plain "a", matched "bc", matched "de" and
        // plain "f".
        const int start = qBound(0, r.first, n);
        const int end = qBound(0, r.first + r.second, n);
        if (start < p) {
            // Overlapping what is drawn: only the part after it.
            if (end > p)
                out.append({text.mid(p, end - p), true});
        } else {
            if (start > p)
                out.append({text.mid(p, start - p), false});
            if (end > start)
                out.append({text.mid(start, end - start), true});
        }
        p = qMax(p, end);
    }
    if (p < n)
        out.append({text.mid(p), false});
    return out;
}

void MatchListBoxItem::paint(QPainter *p)
{
    Q3ListBox *box = listBox();
    const int h = qMax(height(box), result.icon.height());
    const QRect r(QPoint(0, 0), QPoint(box->visibleWidth() - 1, h - 1));
    const QPalette pal = box->palette();
    if (!isSelected()) {
        p->fillRect(r, pal.brush(box->viewport()->backgroundRole()));
    } else if (themeStyleSheetActive) {
        p->fillRect(r, pal.color(QPalette::Highlight));
    } else {
        // The list box's pen for a selection is the palette's highlighted text, pale on this fill.
        const FillStyle selection(40);
        selection.paint(p, r, true, 0);
        p->setPen(selection.textColor());
    }
    if (!result.icon.isNull())
        p->drawPixmap(4, (h - result.icon.height()) / 2, result.icon);
    // Taken after the selection branch, which may have changed the pen, so unmatched pieces keep
    // the selection's text colour. It is set again after the loop so that a final red piece does
    // not colour what follows.
    const QPen pen = p->pen();
    int x = 24;
    for (const Segment &s : segments(result.text, result.highlights)) {
        p->setPen(s.matched ? QPen(Qt::red) : pen);
        p->drawText(QRect(QPoint(x, 0), QPoint(r.right(), r.bottom())), Qt::AlignLeft | Qt::AlignVCenter, s.text);
        x += p->fontMetrics().horizontalAdvance(s.text);
    }
    p->setPen(pen);
    if (!result.annotation.isEmpty()) {
        QFont font = p->font();
        font.setPointSize(int(font.pointSize() * 0.9));
        itemStateFillStyle(true, isSelected(), false)
            .paintText(p, result.annotation, font, QRect(QPoint(0, 0), QPoint(box->visibleWidth() - 6, h - 1)),
                       Qt::AlignRight | Qt::AlignVCenter, -1, 5, 0, 7, 0);
    }
}
