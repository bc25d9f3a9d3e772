#include "Q3MainWindow.h"

#include <QStyle>
#include <QToolBar>

Q3MainWindow::Q3MainWindow(QWidget *parent, const char *name, Qt::WindowFlags flags) : QMainWindow(parent, flags)
{
    if (name)
        setObjectName(QLatin1String(name));
}

static Qt::ToolBarArea areaOfDock(Q3MainWindow::Dock dock)
{
    switch (dock) {
    case Q3MainWindow::DockTop: return Qt::TopToolBarArea;
    case Q3MainWindow::DockBottom: return Qt::BottomToolBarArea;
    case Q3MainWindow::DockLeft: return Qt::LeftToolBarArea;
    case Q3MainWindow::DockRight: return Qt::RightToolBarArea;
    default: return Qt::NoToolBarArea;
    }
}

void Q3MainWindow::setDockEnabled(QWidget *dockWindow, Dock dock, bool enable)
{
    if (enable)
        disabledDocks[dockWindow].remove(dock);
    else
        disabledDocks[dockWindow].insert(dock);
    auto *bar = qobject_cast<QToolBar *>(dockWindow);
    const Qt::ToolBarArea area = areaOfDock(dock);
    if (bar && area != Qt::NoToolBarArea)
        bar->setAllowedAreas(enable ? bar->allowedAreas() | area : bar->allowedAreas() & ~area);
    if (bar && dock == DockTornOff)
        bar->setFloatable(enable);
}

bool Q3MainWindow::isDockEnabled(QWidget *dockWindow, Dock dock) const
{
    return !disabledDocks.value(dockWindow).contains(dock);
}

void Q3MainWindow::setUsesBigPixmaps(bool big)
{
    const int extent = style()->pixelMetric(big ? QStyle::PM_LargeIconSize : QStyle::PM_ToolBarIconSize);
    setIconSize(QSize(extent, extent));
    if (big == bigPixmaps)
        return;
    bigPixmaps = big;
    emit pixmapSizeChanged(big);
}

void Q3MainWindow::setDockMenuEnabled(bool enabled)
{
    setContextMenuPolicy(enabled ? Qt::DefaultContextMenu : Qt::PreventContextMenu);
}
