/*
 * Hands its arguments to the dock window base and adds no state of its own.
 */
#include "DataSampleWindow.h"

DataSampleWindow::DataSampleWindow(const QString &caption, const QIcon &icon, const char *dockWindowName,
                                   QWidget *parent, const char *name, Qt::WindowFlags flags)
    : CorvelDockWindow(caption, icon, dockWindowName, parent, name, flags)
{
}
