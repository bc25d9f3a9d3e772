#pragma once
// The view of the program's global variables, with a context menu on variable rows whose
// entries carry out their own commands.
#include <gui/lists/CorvelListView.h>

class CorvelPopupMenu;

class GlobalsVariableView : public CorvelListView
{
    Q_OBJECT

public:
    GlobalsVariableView(QWidget *parent, const char *name);

    CorvelPopupMenu *contextMenu() const { return menu; }

public slots:
    void contextMenuRequested(Q3ListViewItem *item, const QPoint &position);

private:
    CorvelPopupMenu *menu;
};
