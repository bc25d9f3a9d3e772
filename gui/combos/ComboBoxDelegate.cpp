/*
 * Lets tree rows that are bit-field items be edited by picking a value name, and leaves other rows
 * to the base class. createEditor fills the combo box, setEditorData remembers the row and opens
 * the list, and activated passes the choice to that row.
 */
#include "ComboBoxDelegate.h"

#include <gui/lists/BitFieldControllerListItem.h>

#include <QComboBox>
#include <QTreeWidget>

namespace {
// QTreeWidget keeps its index-to-item lookup protected.
struct ItemLookup : QTreeWidget {
    using QTreeWidget::itemFromIndex;
};
} // namespace

ComboBoxDelegate::ComboBoxDelegate(QTreeWidget *treeWidget, QObject *parent)
    : QStyledItemDelegate(parent), tree(treeWidget)
{
}

BitFieldControllerListItem *ComboBoxDelegate::controllerItem(const QModelIndex &index) const
{
    if (!tree)
        return nullptr;
    return dynamic_cast<BitFieldControllerListItem *>(static_cast<ItemLookup *>(tree)->itemFromIndex(index));
}

QWidget *ComboBoxDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    BitFieldControllerListItem *item = controllerItem(index);
    if (!item)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto *combo = new QComboBox(parent);
    connect(combo, qOverload<int>(&QComboBox::activated), this, &ComboBoxDelegate::activated);
    combo->addItems(item->valueNames());
    combo->setCurrentIndex(item->currentIndex());
    return combo;
}

void ComboBoxDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    BitFieldControllerListItem *item = controllerItem(index);
    if (!item || !combo) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    // The slot receives only an index, so the row is kept here for it; the member is mutable
    // because this method is const.
    edited = item;
    // The text shown in the row wins over the index set in createEditor, which stays when no entry
    // matches.
    const int shown = combo->findText(index.data(Qt::DisplayRole).toString());
    if (shown >= 0)
        combo->setCurrentIndex(shown);
    combo->showPopup();
}

void ComboBoxDelegate::activated(int index)
{
    // sender() is null when the slot is called directly, and then nothing happens.
    auto *combo = qobject_cast<QComboBox *>(sender());
    if (!combo)
        return;
    emit commitData(combo);
    // The view disposes of a closed editor with deleteLater, so the combo box can still be read
    // below.
    emit closeEditor(combo);
    if (edited)
        edited->activated(combo->itemText(index));
}
