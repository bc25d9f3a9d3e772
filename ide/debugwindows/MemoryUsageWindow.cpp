#include "MemoryUsageWindow.h"

#include "MemoryUsageListView.h"

#include <QBoxLayout>

MemoryUsageWindow::MemoryUsageWindow(QWidget *parent)
    : CorvelDockWindow(QStringLiteral("M&emory Usage"), QIcon(), "MemoryUsageWindow", parent,
                       "$ide_memory_usage_window")
{
    list = new MemoryUsageListView(this, "memory-usage-list");
    contentLayout()->addWidget(list, 100);
}

QString MemoryUsageWindow::defaultDockSite(const QString &perspective)
{
    return perspective == QLatin1String("Standard") ? QStringLiteral("*DockRightTop") : QStringLiteral("DockRightTop");
}

void MemoryUsageWindow::clear()
{
    list->clear();
}
