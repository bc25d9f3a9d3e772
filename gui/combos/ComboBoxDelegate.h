#pragma once
// The editor of the registers view's bit-field rows: a combo box of the field's value names that
// opens on the current value; other rows get the default editor.
#include <QStyledItemDelegate>

class BitFieldControllerListItem;
class QTreeWidget;

class ComboBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    ComboBoxDelegate(QTreeWidget *tree, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    // The row of the index when it is a bit field with named values, else null.
    BitFieldControllerListItem *controllerItem(const QModelIndex &index) const;

public slots:
    // Commits the choice, closes the editor and hands the chosen name to the row.
    void activated(int index);

private:
    QTreeWidget *tree;
    mutable BitFieldControllerListItem *edited = nullptr;
};
