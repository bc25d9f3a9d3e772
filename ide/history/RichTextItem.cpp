/*
 * Builds the preview's HTML once, in the constructor, then lays it out for a width and paints it.
 * fitToWidth() stores the height it finds, setup() puts that height back after the base class has
 * done its own setup, and paintCell() draws the document in the list's colours.
 */
#include "RichTextItem.h"

#include <gui/q3/Q3ListView.h>

#include <QPainter>

namespace {

QString previewHtml(const Bookmark &bookmark)
{
    // An item without a valid publication date shows the time its bookmark was created.
    const QDateTime date = bookmark.published().isValid() ? bookmark.published() : bookmark.created();
    QString html = bookmark.content() + QStringLiteral("<p><font color=\"#808080\">Published: <b>") +
                   date.toString(Qt::TextDate) + QStringLiteral("</b>");
    if (!bookmark.channel().isEmpty())
        html += QStringLiteral("&nbsp;&nbsp; Feed: <b><u><a href=\"\">") + bookmark.channel() +
                QStringLiteral("</a></u></b>");
    return html + QStringLiteral("</font></p>");
}

} // namespace

// Members are initialised in the order of their declaration, so text has to stay declared before
// document, which is built from it.
RichTextItem::RichTextItem(Q3ListView *parent, Q3ListViewItem *after, const Bookmark &bookmark)
    : CorvelListViewItem(parent, after), place(bookmark), text(previewHtml(bookmark)),
      document(text, parent->font())
{
    setSelectable(false);
}

bool RichTextItem::hasPreview(const Bookmark &bookmark)
{
    const QString simplified = bookmark.content().simplified();
    return !simplified.isEmpty() && simplified != QLatin1String("<p></p>");
}

void RichTextItem::fitToWidth(int width)
{
    if (width == lastWidth)
        return;
    lastWidth = width;
    document.setWidth(width - 32 - 8);
    // The document starts 4 pixels down, so 6 remain below it: a document 60 high makes a row of
    // 70.
    richTextHeight = document.height() + 10;
    setHeight(richTextHeight);
}

void RichTextItem::setup()
{
    CorvelListViewItem::setup();
    // Until the first fit the height is -1 and the base class's height stands.
    if (richTextHeight >= 0)
        setHeight(richTextHeight);
}

void RichTextItem::paintCell(QPainter *p, const QColorGroup &cg, int, int width, int)
{
    p->fillRect(0, 0, width, height(), cg.base());
    const QColorGroup viewColours(listView()->palette(), cg.group());
    document.draw(p, 32, 4, QRect(QPoint(0, 0), QPoint(width - 1, document.height() + 1)), viewColours);
    p->setPen(QColor(204, 204, 204));
    p->drawLine(0, height() - 1, width, height() - 1);
}
