// What a window group does across groups besides dragging: files dropped onto it, the tool-bar
// and heading slots, and placing dock windows when a perspective is applied or reset.
#include "WindowGroup.h"

#include "LayoutPerspectives.h"
#include "ShellHost.h"

#include <gui/actions/CorvelAction.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/shell/CorvelDockWindow.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

// Null when there are no settings, so setEditorStrip() tests the result.
EnvironmentPropertyValue *builtin(const char *key)
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    return settings ? settings->builtinValue(QLatin1String(key)) : nullptr;
}

bool hasToolStrip(CorvelDockWindow *dock)
{
    return dock && dock->hasToolbarStrip();
}

// With a main window only its descendants count, at any depth; without one, all dock windows do.
// findChildren() returns a finished list, so moving docks while looping over it does not disturb
// the loop.
QList<CorvelDockWindow *> dockWindowsUnderMainWindow()
{
    if (QWidget *mainWindow = ShellHost::current()->mainWindow())
        return mainWindow->findChildren<CorvelDockWindow *>();
    return CorvelDockWindow::allDockWindows();
}

void setEditorStrip(bool on)
{
    if (EnvironmentPropertyValue *value = builtin("Text Editor/ShowWidgetStrip"))
        value->setValue(on);
}

} // namespace

void WindowGroup::dragEnterEvent(QDragEnterEvent *event)
{
    // Takes any URLs; whether they are local files is settled in dropEvent().
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void WindowGroup::dropEvent(QDropEvent *event)
{
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    if (paths.isEmpty())
        return event->ignore();
    event->acceptProposedAction();
    for (const QString &path : paths) {
        const QFileInfo info(path);
        const QString suffix = info.suffix();
        // A solution ends the drop: with a.txt, b.duz and c.txt in that order, a.txt opens, then
        // the solution, and c.txt is passed over. The suffix test is case-sensitive.
        if ((suffix == QLatin1String("duz") || suffix == QLatin1String("olnProject")) && info.exists()) {
            ShellHost::current()->openSolution(path);
            return;
        }
        if (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))
            ShellHost::current()->focusURL(path);
        else
            ShellHost::current()->openTextFile(path, this);
    }
}

void WindowGroup::toggleDockTitles()
{
    // A value of 1 becomes 0, and any other value becomes 1.
    if (EnvironmentPropertyValue *value = headersSetting())
        value->setValue(value->intValue() == 1 ? 0 : 1);
}

void WindowGroup::singleDocumentButton()
{
    if (EnvironmentPropertyValue *value = buttonsSetting())
        value->setValue(0);
}

void WindowGroup::multipleDocumentButtons()
{
    if (EnvironmentPropertyValue *value = buttonsSetting())
        value->setValue(1);
}

void WindowGroup::showDockToolbars()
{
    for (CorvelDockWindow *dock : dockWindowsUnderMainWindow())
        if (hasToolStrip(dock))
            dock->showToolbar();
}

void WindowGroup::hideDockToolbars()
{
    for (CorvelDockWindow *dock : dockWindowsUnderMainWindow())
        if (hasToolStrip(dock))
            dock->hideToolbar();
}

void WindowGroup::toggleToolbar()
{
    auto *dock = qobject_cast<CorvelDockWindow *>(currentWidget());
    // An editor or an empty group gives a null dock here, which hasToolStrip() turns down.
    if (!hasToolStrip(dock))
        return;
    // isHidden() asks whether the toolbar itself was hidden, so one inside a dock that is not on
    // screen still counts as shown.
    if (!dock->dockToolbar()->isHidden())
        dock->hideToolbar();
    else
        dock->showToolbar();
}

void WindowGroup::showEditorToolbar()
{
    // The current widget only decides whether to act; the setting written is shared, not kept per
    // editor.
    if (ShellHost::current()->documentKind(currentWidget()) == ShellHost::CodeEditor)
        setEditorStrip(true);
}

void WindowGroup::hideEditorToolbar()
{
    if (ShellHost::current()->documentKind(currentWidget()) == ShellHost::CodeEditor)
        setEditorStrip(false);
}

void WindowGroup::takeDock(CorvelDockWindow *dock, int state)
{
    if (state == Hidden)
        dock->hideChecked();
    addWidget(dock, state);
}

void WindowGroup::applyPerspective(const QString &perspective)
{
    // The loop reads the stored values, so the moves must not overwrite them. The flag is cleared
    // at the end whatever it was before, so a caller that needs it must set it afterwards, as
    // applyPerspectiveToAll() does.
    suppressPersisting = true;
    const QString name = objectName();
    for (CorvelDockWindow *dock : CorvelDockWindow::allDockWindows())
        if (dockSiteHostValue(perspective, dock)->value() == name)
            takeDock(dock, dockWindowStateValue(perspective, dock)->intValue());
    suppressPersisting = false;
}

void WindowGroup::applyPerspectiveToAll(const QString &perspective)
{
    // A copy keeps the loop steady if the list of groups changes while docks move.
    const QList<WindowGroup *> groups = allGroups();
    for (WindowGroup *group : groups)
        group->applyPerspective(perspective);
    // A stored layout may name groups that no longer exist. A layout that puts no window anywhere
    // is replaced by the default one.
    const QList<CorvelDockWindow *> docks = CorvelDockWindow::allDockWindows();
    bool anyPlaced = false;
    QList<CorvelDockWindow *> unplaced;
    for (CorvelDockWindow *dock : docks) {
        const QByteArray site = dockSiteHostValue(perspective, dock)->value().toLatin1();
        // With three docks, one naming a living group and two naming lost ones, anyPlaced is true
        // and the two wait in unplaced. If all three name lost ones, the default layout takes
        // over.
        if (findGroup(site.constData()))
            anyPlaced = true;
        else
            unplaced << dock;
    }
    if (!docks.isEmpty() && !anyPlaced)
        return resetLayout(perspective);
    // Otherwise such a window stays where it is. One that sits in no group yet (the first switch
    // after start-up) would be out of reach, so it takes its default place, and its setting stays.
    suppressPersisting = true;
    for (CorvelDockWindow *dock : unplaced) {
        if (isInWindowGroup(dock))
            continue;
        const QByteArray site = defaultDockSiteName(dock, perspective).toLatin1();
        // If the default group does not exist either, the dock is left without one.
        if (WindowGroup *group = findGroup(site.constData()))
            group->takeDock(dock, defaultDockWindowState(dock, perspective));
    }
    suppressPersisting = false;
}

void WindowGroup::resetLayout(const QString &perspective)
{
    // The flag suppressPersisting is not set here, unlike in applyPerspective().
    for (CorvelDockWindow *dock : dockWindowsUnderMainWindow()) {
        const QString site = defaultDockSiteName(dock, perspective);
        if (WindowGroup *group = namedGroup(site))
            group->addWidget(dock, defaultDockWindowState(dock, perspective));
    }
    // Headings are refreshed after all the docks have moved, since a move can affect both the
    // group left and the group entered.
    for (WindowGroup *group : allGroups())
        group->updateHeading();
}
