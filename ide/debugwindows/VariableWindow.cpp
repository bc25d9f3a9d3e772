/*
 * Connects one variable view to its dock window: the constructor keeps the view and hands it to
 * the display window's list handling, and the toolbar, export and copy act on that same view. The
 * static debugger test is shared with derived windows, which ask it before they read the target.
 */
#include "VariableWindow.h"

#include "VariableView.h"

#include <mainwindow/CorvelWindow.h>
#include <mainwindow/WindowLookups.h>

#include <gui/frames/WidgetStrip.h>
#include <gui/lists/ListServices.h>
#include <project/elements/ProjectElement.h>

VariableWindow::VariableWindow(const QString &title, const QIcon &icon, const char *name, QWidget *parent,
                               const char *objectName, Qt::WindowFlags flags, VariableView *view)
    : DisplayWindow(title, icon, name, parent, objectName, flags), variables(view)
{
    addListView(view);
}

QString VariableWindow::defaultDockSite(const QString &perspective)
{
    return perspective == QLatin1String("Debug") ? QStringLiteral("*DockRightMiddle") : QStringLiteral("DockRightMiddle");
}

void VariableWindow::showMessage(const QString &text)
{
    showListMessage(DisplayWindow::listView(), text);
}

// The main window is tested first because the other conditions go through it.
bool VariableWindow::debuggerReadable()
{
    // A program being loaded into the target is not read from.
    return corvelWindow && (corvelWindow->mode == 2 || corvelWindow->mode == 3) && !corvelWindow->targetBusy() &&
           corvelWindow->debugger();
}

void VariableWindow::installToolbar(WidgetStrip *strip)
{
    variables->addToolActions(strip);
    strip->addSeparator();
    // The action is added only when it is registered; the strip does without it otherwise.
    if (Q3Action *locate = registeredAction("DebugLocateMemory"))
        locate->addTo(strip);
    if (variables->isWatchView())
        variables->deleteAllWatchesAction()->addTo(strip);
}

void VariableWindow::exportAsText()
{
    // An empty view gives no output. The call names its base class because this slot hides the
    // function of the same name there.
    if (variables->childCount() > 0)
        ListViewPrinter::exportAsText(QStringLiteral("Variables"));
}

void VariableWindow::copyToClipboard()
{
    if (variables->childCount() > 0)
        ListViewPrinter::copyToClipboard();
}
