/*
 * Shows variables by name and value and opens a single popup menu, created with the view and
 * handed out by contextMenu(), on their rows.
 */
#include "GlobalsVariableView.h"
#include "VariableViewItem.h"

#include <gui/menus/CorvelPopupMenu.h>

GlobalsVariableView::GlobalsVariableView(QWidget *parent, const char *name)
    : CorvelListView(parent, name), menu(new CorvelPopupMenu(this, "globals-context-menu"))
{
    addColumn(QStringLiteral("Name"));
    addColumn(QStringLiteral("Value"));
    connect(this, SIGNAL(contextMenuRequested(Q3ListViewItem *, const QPoint &, int)), this,
            SLOT(contextMenuRequested(Q3ListViewItem *, const QPoint &)));
}

void GlobalsVariableView::contextMenuRequested(Q3ListViewItem *item, const QPoint &position)
{
    // The cast also gives null for a null item, so a click beside the rows opens nothing.
    if (!dynamic_cast<VariableViewItem *>(item))
        return;
    clearShortcuts(menu);
    // The first entry selected, so that Return at once carries it out.
    QAction *first = menu->actions().value(0);
    // An empty menu has no first entry; value(0) is then null.
    menu->setActiveAction(first);
    menu->exec(position, first);
}
