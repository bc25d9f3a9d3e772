#pragma once
// A tree row that is also a widget.
#include "CorvelTreeWidgetItem.h"

#include <QWidget>

class CorvelTreeWidgetItemWidget : public QWidget, public CorvelTreeWidgetItem
{
    Q_OBJECT

public:
    explicit CorvelTreeWidgetItemWidget(QTreeWidget *tree);
    explicit CorvelTreeWidgetItemWidget(QTreeWidgetItem *parent);
};
