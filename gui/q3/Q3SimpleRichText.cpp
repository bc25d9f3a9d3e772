#include "Q3SimpleRichText.h"

#include "QColorGroup.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>

Q3SimpleRichText::Q3SimpleRichText(const QString &text, const QFont &font)
{
    document.setDefaultFont(font);
    document.setHtml(text);
    document.setDocumentMargin(0);
}

void Q3SimpleRichText::setWidth(int w) { document.setTextWidth(w); }
int Q3SimpleRichText::width() const { return int(document.idealWidth()); }
int Q3SimpleRichText::height() const { return int(document.size().height()); }

void Q3SimpleRichText::draw(QPainter *p, int x, int y, const QRect &clip, const QColorGroup &cg) const
{
    p->save();
    p->setClipRect(clip, Qt::IntersectClip);
    p->translate(x, y);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = cg.palette();
    context.palette.setColor(QPalette::Text, cg.text());
    document.documentLayout()->draw(p, context);
    p->restore();
}

QString Q3SimpleRichText::anchorAt(const QPoint &pos) const
{
    return document.documentLayout()->anchorAt(pos);
}
