#include "RichTextItem.h"

#include <gui/q3/Q3ListView.h>

#include <QPainter>

RichTextItem::RichTextItem(Q3ListView *parent, Q3ListViewItem *after, const QString &text)
    : CorvelListViewItem(parent, after), richText(text, parent->font())
{
    // The text starts 32 pixels in and keeps 4 pixels above and below.
    richText.setWidth(qMax(40, parent->columnWidth(0) - 36));
    richTextHeight = richText.height() + 8;
}

void RichTextItem::setup()
{
    CorvelListViewItem::setup();
    setHeight(richTextHeight);
}

void RichTextItem::paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int)
{
    const int h = height();
    p->fillRect(QRect(QPoint(0, 0), QPoint(width - 1, h - 1)), cg.base());
    // The text is laid out for column 0; other cells would only repeat it cut off.
    if (column == 0) {
        QColorGroup copy(listView()->palette(), cg.group());
        richText.draw(p, 32, 4, QRect(QPoint(0, 0), QPoint(width - 1, richText.height() + 1)), copy);
    }
    p->setPen(QColor(204, 204, 204));
    p->drawLine(0, h - 1, width, h - 1);
}
