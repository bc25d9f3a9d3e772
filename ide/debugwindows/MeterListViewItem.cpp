#include "MeterListViewItem.h"

#include <gui/lists/CorvelListView.h>
#include <gui/paint/ToolkitLook.h>
#include <gui/q3/Q3ListView.h>

#include <QApplication>
#include <QPainter>

MeterListViewItem::MeterListViewItem(const QString &name, const QString &rangeText, const QString &usageText,
                                     const QString &percentText, uint64_t fullScale, Q3ListView *parent,
                                     Q3ListViewItem *after)
    : CorvelListViewItem(parent, after), name(name), rangeText(rangeText), usageText(usageText),
      percentText(percentText), fullScale(fullScale)
{
    setText(0, name);
}

MeterListViewItem::MeterListViewItem(const QString &name, const QString &rangeText, const QString &usageText,
                                     const QString &percentText, uint64_t fullScale, Q3ListViewItem *parent,
                                     Q3ListViewItem *after)
    : CorvelListViewItem(parent, after), name(name), rangeText(rangeText), usageText(usageText),
      percentText(percentText), fullScale(fullScale)
{
    setText(0, name);
}

void MeterListViewItem::setup()
{
    CorvelListViewItem::setup();
    if (!listView())
        return;
    const int font = QFontMetrics(listView()->font()).height();
    setHeight(usageText.isEmpty() ? font + 26 : 2 * font + 28);
}

int MeterListViewItem::width(const QFontMetrics &fm, const Q3ListView *view, int column) const
{
    if (column != 0 || !view)
        return CorvelListViewItem::width(fm, view, column);
    return view->columnWidth(0) - (sections ? 20 : 68);
}

void MeterListViewItem::paintCell(QPainter *p, const QColorGroup &cg, int column, int width, int alignment)
{
    if (column != 0) {
        CorvelListViewItem::paintCell(p, cg, column, width, alignment);
        return;
    }
    QPalette palette = cg.palette();
    palette.setCurrentColorGroup(cg.group());
    const auto *view = dynamic_cast<CorvelListView *>(listView());
    const bool hovered = view && view->hoverItem() == this;
    p->fillRect(0, 0, width, height(), palette.brush(hovered ? QPalette::Highlight : QPalette::Base));
    const QFontMetrics metrics = p->fontMetrics();
    const int x0 = sections ? 50 : 2, room = width - x0 - 4;
    if (sections) {
        // The open/closed mark stands for the segment's section rows.
        p->setPen(palette.color(QPalette::Text));
        p->drawText(40, height() - 14, 10, 12, Qt::AlignCenter, isOpen() ? QStringLiteral("\u25be") : QStringLiteral("\u25b8"));
    }
    p->setPen(palette.color(QPalette::Text));
    const QString right = rangeText;
    const int rangeWidth = metrics.horizontalAdvance(right);
    p->drawText(x0, metrics.ascent() + 2, elideText(name, metrics, room - rangeWidth - 8));
    p->drawText(x0 + room - rangeWidth, metrics.ascent() + 2, right);
    std::vector<UsageBand> shown;
    shown.reserve(meterBands.size());
    for (const MeterBand &band : meterBands)
        shown.push_back({double(band.start), double(band.length), band.colour});
    paintUsageMeter(p, x0, metrics.height() + 5, room, 14, int(std::min<uint64_t>(fullScale, INT32_MAX)), shown);
    if (usageText.isEmpty())
        return;
    const int line = metrics.height() + 22 + metrics.ascent();
    const int percentWidth = metrics.horizontalAdvance(percentText);
    p->drawText(x0, line, elideText(usageText, metrics, room - percentWidth - 8));
    p->drawText(x0 + room - percentWidth, line, percentText);
}
