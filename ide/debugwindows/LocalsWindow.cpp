/*
 * Shows the main frame's local variables in a view that is rebuilt on display updates and emptied
 * on reset. A change of one environment setting also triggers an update.
 */
#include "LocalsWindow.h"

#include "LocalsVariableView.h"

#include <settings/EnvironmentSettings.h>

LocalsWindow::LocalsWindow(const QString &title, const QIcon &icon, const char *name, QWidget *parent,
                           const char *objectName, Qt::WindowFlags flags)
    : VariableWindow(title, icon, name, parent, objectName, flags, new LocalsVariableView(nullptr))
{
    view()->setSorting(VariableView::ExpressionColumn, true);
    VariableView::install(this, view(), QStringLiteral("No locals"), 0);
    if (EnvironmentSettings *settings = EnvironmentSettings::current())
        connect(settings, &EnvironmentSettings::settingChanged, this,
                [this](const QString &key, const QString &, const QString &) { settingChanged(key); });
}

void LocalsWindow::updateDisplay()
{
    updateStateMessage();
    // The rebuild is skipped while the debugger cannot be read; the state message above is
    // refreshed either way.
    if (debuggerReadable())
        view()->rebuild(VariableView::mainFrame());
}

void LocalsWindow::reset()
{
    VariableWindow::reset();
    view()->clear();
}

void LocalsWindow::settingChanged(const QString &key)
{
    // Other keys are ignored, so unrelated setting changes cost no rebuild.
    if (key == QLatin1String("Environment/Debugger/Locals Display Registers"))
        updateDisplay();
}
