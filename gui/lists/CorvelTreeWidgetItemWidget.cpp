#include "CorvelTreeWidgetItemWidget.h"

#include <QTreeWidget>

CorvelTreeWidgetItemWidget::CorvelTreeWidgetItemWidget(QTreeWidget *tree) : QWidget(tree), CorvelTreeWidgetItem(tree, 0)
{
}

CorvelTreeWidgetItemWidget::CorvelTreeWidgetItemWidget(QTreeWidgetItem *parent)
    : QWidget(parent->treeWidget()), CorvelTreeWidgetItem(parent, 0)
{
}
