/*
 * Picks the painting by the row's type: the view's index is turned back into its tree item, and
 * XML and symbol rows are painted by hand while others go to the base class. Both hand-made paths
 * work on a copy of the row's rectangle whose left edge moves right past each piece drawn, so the
 * icon, the name and the details must be drawn in that order. Each saves the painter first and
 * restores it last, as the steps between change its font, pen or opacity.
 */
#include "OutLineListViewDelegate.h"
#include "OutlineListViewItem.h"

#include <editor/lsp/LanguageServerNames.h>
#include <gui/icons/IconCatalogue.h>

#include <QHash>
#include <QPainter>

namespace {

// Each icon is made once and kept; a name the catalogue lacks gives no icon.
QPixmap namedIcon(const QString &name)
{
    static QHash<QString, QPixmap> made;
    auto found = made.find(name);
    // A missing icon is stored as a null pixmap too, so its name is looked up only once.
    if (found == made.end()) {
        const QIcon *icon = name.isEmpty() ? nullptr : iconPixmap(name);
        found = made.insert(name, icon ? icon->pixmap(16, 16) : QPixmap());
    }
    return *found;
}

QString elementIconName(const QString &tag)
{
    // The keys are compared by case: "table" finds its icon while "TABLE" gets the generic one.
    static const QHash<QString, QString> icons = {
        {"h1", "Heading"}, {"h2", "Heading"}, {"h3", "Heading"}, {"h4", "Heading"}, {"h5", "Heading"},
        {"h6", "Heading"}, {"h7", "Heading"}, {"table", "Table"}, {"tr", "TableRow"}, {"th", "TableRow"},
        {"td", "TableCell"}, {"img", "Image"}, {"p", "Paragraph"}, {"a", "Hyperlink"}, {"li", "ListItem"},
        {"ul", "BulletedList"}, {"ol", "NumberedList"}, {"b", "Bold"}, {"strong", "Bold"}, {"u", "Underline"},
        {"i", "Italic"}, {"pre", "Preformatted"}};
    return icons.value(tag, QStringLiteral("XML"));
}

QString xmlIconName(const XMLOutlineListViewItem &item)
{
    switch (item.kind) {
    case XMLOutlineListViewItem::Comment: return QStringLiteral("EditComment");
    case XMLOutlineListViewItem::CharacterData: return QStringLiteral("Page");
    case XMLOutlineListViewItem::Element: {
        // A tag whose icon the installed set lacks shows the generic element's.
        const QString name = elementIconName(item.name);
        return iconPixmap(name) ? name : QStringLiteral("XML");
    }
    // Attributes get an empty name, which ends as a null pixmap that paintIcon skips.
    default: return QString();
    }
}

} // namespace

void OutLineListViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    QTreeWidgetItem *item = tree ? tree->itemOf(index) : nullptr;
    if (auto *xml = dynamic_cast<XMLOutlineListViewItem *>(item))
        paintXmlItem(painter, option, xml);
    else if (auto *symbol = dynamic_cast<LanguageServerOutlineListViewItem *>(item))
        paintSymbolItem(painter, option, symbol);
    else
        QStyledItemDelegate::paint(painter, option, index);
}

void OutLineListViewDelegate::paintSelection(QPainter *painter, const QRect &rect, QTreeWidgetItem *item) const
{
    if (!item->isSelected())
        return;
    painter->fillRect(rect, tree->palette().brush(QPalette::Highlight));
    // The bold font is set before anything is measured, so the widths taken later from the painter
    // fit the text drawn.
    QFont bold = tree->font();
    bold.setWeight(75);
    painter->setFont(bold);
}

void OutLineListViewDelegate::paintIcon(QPainter *painter, QRect &rect, const QPixmap &icon) const
{
    if (icon.isNull())
        return;
    // QRect's bottom is one less than top plus height, hence the 1: for top 10, height 20 and an
    // icon 16 high, 10 + 10 - 8 puts it at 12.
    const int top = rect.top() + (rect.bottom() - rect.top() + 1) / 2 - icon.height() / 2;
    painter->drawPixmap(rect.left(), top, icon);
    rect.setLeft(rect.left() + icon.width() + painter->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
}

void OutLineListViewDelegate::paintXmlItem(QPainter *painter, const QStyleOptionViewItem &option,
                                           XMLOutlineListViewItem *item) const
{
    painter->save();
    QRect rect = option.rect;
    paintSelection(painter, rect, item);
    paintIcon(painter, rect, namedIcon(xmlIconName(*item)));
    // Taken before the name's colour is set, to draw the details in the normal colour.
    const QPen pen = painter->pen();
    const bool attribute = item->kind == XMLOutlineListViewItem::Attribute;
    painter->setPen(attribute ? QColor(0, 128, 0) : QColor(Qt::red));
    painter->drawText(rect, 0, item->name);
    // An expanded element's details are its children.
    if (!item->isExpanded()) {
        painter->setPen(pen);
        // No gap is added, as an attribute's details begin with "=" and an element's with a blank.
        rect.setLeft(rect.left() + painter->fontMetrics().horizontalAdvance(item->name));
        if (attribute || item->kind == XMLOutlineListViewItem::Comment)
            painter->setOpacity(0.5);
        painter->drawText(rect, 0, item->details);
    }
    painter->restore();
}

void OutLineListViewDelegate::paintSymbolItem(QPainter *painter, const QStyleOptionViewItem &option,
                                              LanguageServerOutlineListViewItem *item) const
{
    painter->save();
    QRect rect = option.rect;
    paintSelection(painter, rect, item);
    paintIcon(painter, rect, namedIcon(LanguageServer::symbolKindIcon(item->kind)));
    painter->drawText(rect, 0, item->name);
    if (!item->detail.isEmpty()) {
        painter->setOpacity(0.5);
        // The detail has no blank of its own, so one is measured with the name.
        rect.setLeft(rect.left() + painter->fontMetrics().horizontalAdvance(item->name + QLatin1Char(' ')));
        painter->drawText(rect, 0, item->detail);
    }
    painter->restore();
}
