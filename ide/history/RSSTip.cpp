/*
 * Finds the tip for a point in two steps: maybeTip() asks tipText() and shows a tip only when the
 * text is not empty. tipText() looks up the row under the point and goes by its type. A preview
 * asks its laid-out document for the anchor there, a link row uses the id of the column under the
 * mouse, and other rows have no tip.
 */
#include "RSSTip.h"
#include "HistoryListView.h"
#include "HyperlinkListViewItem.h"
#include "RichTextItem.h"

#include <gui/q3/Q3Header.h>

namespace {

QString linkCellTip(int columnId, const QString &url)
{
    switch (columnId) {
    case 1:
    case 4: return url;
    case 3: return QStringLiteral("Set rating for this item");
    case 10:
        if (url.isEmpty())
            return QString();
        // The suffixes are compared with their case, so news.xml offers a subscription and
        // news.XML a pin.
        if (url.endsWith(QLatin1String(".rss")) || url.endsWith(QLatin1String(".xml"))
            || url.endsWith(QLatin1String(".atom")))
            return QStringLiteral("Subscribe to feed");
        return QStringLiteral("Pin item to the dashboard");
    default: return QString();
    }
}

} // namespace

QString RSSTip::tipText(const QPoint &point, QRect *rect) const
{
    auto *list = qobject_cast<HistoryListView *>(widget()->parentWidget());
    if (!list)
        return QString();
    Q3ListViewItem *item = list->itemAt(point);
    if (!item)
        return QString();
    const QRect row = list->itemRect(item);
    if (auto *preview = dynamic_cast<RichTextItem *>(item)) {
        *rect = QRect(point - QPoint(10, 10), point + QPoint(10, 10));
        // The document is drawn at (32, 4) in its row, so that offset comes off as well: a point
        // at (50, 10) in the row is (18, 6) in the document.
        return preview->richText().anchorAt(point - row.topLeft() - QPoint(32, 4));
    }
    auto *link = dynamic_cast<HyperlinkListViewItem *>(item);
    if (!link)
        return QString();
    Q3Header *header = list->header();
    // Header positions do not move with horizontal scrolling, so the offset is added here and
    // taken off again for the tip's rectangle.
    const int section = header->mapToSection(header->mapToIndex(header->sectionAt(point.x() + header->offset())));
    if (section < 0)
        return QString();
    *rect = QRect(header->sectionPos(section) - header->offset(), row.top(), header->sectionSize(section), row.height());
    return linkCellTip(list->columnField(section), link->bookmark().url());
}

void RSSTip::maybeTip(const QPoint &point)
{
    QRect rect;
    const QString text = tipText(point, &rect);
    if (!text.isEmpty())
        tip(rect, text);
}
