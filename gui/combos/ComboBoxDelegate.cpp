#include "ComboBoxDelegate.h"

#include <gui/lists/BitFieldControllerListItem.h>

#include <QComboBox>
#include <QTreeWidget>

ComboBoxDelegate::ComboBoxDelegate(QTreeWidget *treeWidget, QObject *parent)
    : QStyledItemDelegate(parent), tree(treeWidget)
{
}

QWidget *ComboBoxDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    BitFieldControllerListItem *item = bitFieldItemAt(tree, index);
    if (!item)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto *combo = new QComboBox(parent);
    connect(combo, qOverload<int>(&QComboBox::activated), this, &ComboBoxDelegate::activated);
    combo->addItems(item->valueNames());
    combo->setCurrentIndex(item->currentValueIndex());
    return combo;
}

void ComboBoxDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    BitFieldControllerListItem *item = bitFieldItemAt(tree, index);
    if (!item || !combo) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    edited = item;
    const int shown = combo->findText(index.data(Qt::DisplayRole).toString());
    if (shown >= 0)
        combo->setCurrentIndex(shown);
    combo->showPopup();
}

void ComboBoxDelegate::activated(int index)
{
    auto *combo = qobject_cast<QComboBox *>(sender());
    if (!combo)
        return;
    emit commitData(combo);
    emit closeEditor(combo);
    if (edited)
        edited->valueChosen(combo->itemText(index));
}
