#include "GlobalsWindow.h"

#include "GlobalsVariableView.h"

GlobalsWindow::GlobalsWindow(QWidget *parent)
    : VariableWindow(parent, "GlobalsWindow", QStringLiteral("&Globals"), new GlobalsVariableView(nullptr))
{
    setObjectName(QStringLiteral("$ide_globals_window"));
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
