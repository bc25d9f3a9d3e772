#include "CorvelTreeWidgetComboBox.h"

#include <QTreeWidget>
#include <QWheelEvent>

CorvelTreeWidgetComboBox::CorvelTreeWidgetComboBox(int column, QTreeWidgetItem *row)
    : QComboBox(row->treeWidget()), item(row)
{
    setStyleSheet(QStringLiteral("QComboBox{border:0px;padding:0px 0px 0px 2px;background:transparent;} "
                                 "QComboBox::drop-down {border-width:0px;}"));
    row->treeWidget()->setItemWidget(row, column, this);
    setFocusPolicy(Qt::StrongFocus);
}

void CorvelTreeWidgetComboBox::showPopup()
{
    if (isVisible() && item->treeWidget())
        item->treeWidget()->setCurrentItem(item);
    QComboBox::showPopup();
}

void CorvelTreeWidgetComboBox::wheelEvent(QWheelEvent *e)
{
    // Scrolling the tree over a combo box must not change its value.
    if (hasFocus())
        QComboBox::wheelEvent(e);
    else
        e->ignore();
}
