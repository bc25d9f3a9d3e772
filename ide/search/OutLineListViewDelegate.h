#pragma once
// Draws the outline's XML and language-server rows from their fields: an icon, the name and,
// dimmed, the details; other rows are drawn as usual.
#include <QStyledItemDelegate>

class LanguageServerOutlineListViewItem;
class OutlineListView;
class QTreeWidgetItem;
class XMLOutlineListViewItem;

class OutLineListViewDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintSymbolItem(QPainter *painter, const QStyleOptionViewItem &option,
                         LanguageServerOutlineListViewItem *item) const;

    OutlineListView *tree = nullptr;

private:
    void paintXmlItem(QPainter *painter, const QStyleOptionViewItem &option, XMLOutlineListViewItem *item) const;
    // Fills the selected row and makes its text bold.
    void paintSelection(QPainter *painter, const QRect &rect, QTreeWidgetItem *item) const;
    // Draws the icon at the rectangle's left edge, centred, and moves the edge past it and a blank.
    void paintIcon(QPainter *painter, QRect &rect, const QPixmap &icon) const;
};
