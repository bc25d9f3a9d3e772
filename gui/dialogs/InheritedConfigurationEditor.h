#pragma once
// The editor of the configurations a configuration inherits from: one row with a check box per
// configuration, toggled by a double click as well.
#include <QWidget>

class CorvelListView;
class Q3ListViewItem;

class InheritedConfigurationEditor : public QWidget
{
    Q_OBJECT

public:
    explicit InheritedConfigurationEditor(QWidget *parent);

    CorvelListView *listView() const { return list; }

public slots:
    void doubleClicked(Q3ListViewItem *item);

private:
    CorvelListView *list;
};
