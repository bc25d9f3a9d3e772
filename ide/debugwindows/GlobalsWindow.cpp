/*
 * Shows the globals visible from the main frame by rebuilding its variable view on each display
 * update, and empties that view on reset.
 */
#include "GlobalsWindow.h"

#include "GlobalsVariableView.h"

GlobalsWindow::GlobalsWindow(const QString &title, const QIcon &icon, const char *name, QWidget *parent,
                             const char *objectName, Qt::WindowFlags flags)
    : VariableWindow(title, icon, name, parent, objectName, flags, new GlobalsVariableView(nullptr))
{
    // The window's own base constructor has already created the view, so it can be configured
    // here.
    view()->setSorting(VariableView::ExpressionColumn, true);
    VariableView::install(this, view(), QStringLiteral("No globals"), 1);
}

void GlobalsWindow::updateDisplay()
{
    updateStateMessage();
    view()->rebuild(VariableView::mainFrame());
}

void GlobalsWindow::reset()
{
    VariableWindow::reset();
    view()->clear();
}
