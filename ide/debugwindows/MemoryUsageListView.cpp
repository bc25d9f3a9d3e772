#include "MemoryUsageListView.h"

#include "MeterListViewItem.h"

#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3ListViewItem.h>

#include <memory>

MemoryUsageListView::MemoryUsageListView(QWidget *window) : CorvelListView(window, nullptr)
{
    setRootIsDecorated(false);
    setStyleFlags(0);
    setSorting(-1);
    setTreeStepSize(48);
    connect(this, &Q3ListView::mouseButtonPressed, this, &MemoryUsageListView::mouseButtonPressed);
    connect(this, &Q3ListView::contextMenuRequested, this, &MemoryUsageListView::contextMenuRequested);
}

void MemoryUsageListView::mouseButtonPressed(int button, Q3ListViewItem *item, const QPoint &, int)
{
    if (button == Qt::LeftButton && item)
        setOpen(item, !isOpen(item));
}

CorvelPopupMenu *MemoryUsageListView::createContextMenu(Q3ListViewItem *item)
{
    if (!dynamic_cast<MeterListViewItem *>(item) || !item->firstChild())
        return nullptr;
    auto *menu = new CorvelPopupMenu(this, nullptr);
    if (item->isOpen())
        setIdOfAction(menu->addAction(QStringLiteral("&Hide Memory Sections")), 1);
    else
        setIdOfAction(menu->addAction(QStringLiteral("&Show Memory Sections")), 2);
    return menu;
}

void MemoryUsageListView::contextMenuRequested(Q3ListViewItem *item, const QPoint &pos, int)
{
    const std::unique_ptr<CorvelPopupMenu> menu(createContextMenu(item));
    if (!menu)
        return;
    const int chosen = execMenuForId(menu.get(), pos);
    if (chosen == 1 || chosen == 2)
        setOpen(item, chosen == 2);
}
