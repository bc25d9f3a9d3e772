#include "BreakpointWindow.h"

#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/lists/BreakpointGroupItem.h>
#include <gui/lists/BreakpointListItem.h>
#include <gui/lists/CorvelListView.h>

#include <QBoxLayout>

BreakpointWindow::BreakpointWindow(QWidget *parent)
    : CorvelDockWindow(QStringLiteral("&Breakpoints"), QIcon(), "BreakpointWindow", parent, "$ide_breakpoints_window")
{
    list = new CorvelListView(this, "breakpoints-list");
    list->addColumn(QStringLiteral("Breakpoint"));
    contentLayout()->addWidget(list, 100);
}

void BreakpointWindow::deleteBreakpointItems(Q3ListViewItem *first)
{
    for (Q3ListViewItem *row = first; row;) {
        Q3ListViewItem *next = row->nextSibling();
        if (row->rtti() == BreakpointListItem::Rtti) {
            emit breakpointRemoved(static_cast<BreakpointListItem *>(row));
            delete row;
        }
        row = next;
    }
    emit breakpointsChanged();
}

void BreakpointWindow::deleteBreakpointGroup()
{
    Q3ListViewItem *selected = list->selectedItem();
    if (!selected || selected->rtti() != BreakpointGroupItem::Rtti)
        return;
    auto *group = static_cast<BreakpointGroupItem *>(selected);
    enum { Yes = 3, No = 4, Default = 0x100, Escape = 0x200 };
    CorvelMessageBox box(QString(), QStringLiteral("Confirm delete"),
                         QStringLiteral("Delete breakpoint group '") + group->name() + QStringLiteral("'?"),
                         CorvelMessageBox::Critical, Yes, No | Default | Escape, 0, nullptr, 0, this);
    if (box.exec() != Yes)
        return;
    deleteBreakpointItems(group->firstChild());
    if (currentGroup == group)
        currentGroup = nullptr;
    if (defaultGroup == group)
        defaultGroup = nullptr;
    delete group;
}
