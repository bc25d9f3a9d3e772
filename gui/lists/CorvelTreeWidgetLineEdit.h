#pragma once
// A borderless line edit placed in a tree cell.
#include <QLineEdit>

class QTreeWidgetItem;

class CorvelTreeWidgetLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    CorvelTreeWidgetLineEdit(int column, QTreeWidgetItem *item);
};
