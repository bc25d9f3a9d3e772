#include "CorvelTreeWidgetLineEdit.h"

#include <QTreeWidget>

CorvelTreeWidgetLineEdit::CorvelTreeWidgetLineEdit(int column, QTreeWidgetItem *item) : QLineEdit(item->treeWidget())
{
    setStyleSheet(QStringLiteral("QLineEdit{border:0px;background:transparent;}"));
    item->treeWidget()->setItemWidget(item, column, this);
}
