// The main window's side of its layout: full screen, the window state saved and restored, the
// splitter sizes per perspective, restoring the default window settings, and the small services
// over all editors that other parts ask of the window.
#include "CorvelWindow.h"

#include "MainWindowGlobals.h"

#include <base/core/ProductInformation.h>
#include <editor/binary/BinaryEdit.h>
#include <editor/widget/CodeEdit.h>
#include <gui/shell/LocateInterface.h>
#include <gui/groups/HUD.h>
#include <gui/groups/WindowGroup.h>
#include <gui/help/HistoryManager.h>
#include <gui/shell/CorvelDockWindow.h>
#include <gui/shell/ProxyAction.h>
#include <gui/actions/Actions.h>
#include <gui/q3/Q3Action.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/actions/GuiSettings.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/bars/CorvelToolBar.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/splitter/CorvelSplitter.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QApplication>
#include <QDesktopWidget>
#include <QMenuBar>
#include <QScreen>
#include <QUuid>

namespace {

// Null while there is no ideActions or the named action is not a Q3Action, so both callers test
// the result. The action's on state is also the record of full screen mode that saveSettings
// reads.
Q3Action *fullScreenAction()
{
    return ideActions ? qobject_cast<Q3Action *>(ideActions->actionByName(QStringLiteral("ViewFullScreen"))) : nullptr;
}

// Gives an empty text both for a setting that does not exist and for one with an empty value.
// restoreWindowState can pass that on untested: restoreState() refuses empty data and leaves the
// layout alone.
QString settingText(const char *key)
{
    const EnvironmentPropertyValue *value = environmentSetting(QLatin1String(key));
    return value ? value->effectiveValue() : QString();
}

// The rectangle of all screens together.
QRect desktopRectangle()
{
    // Starts null, and the union of a null rectangle with another is that other one. The result is
    // a bounding box: 1920x1080 at (0,0) and 1280x1024 at (1920,0) give 3200x1080, including the
    // strip below the lower screen that no screen covers.
    QRect all;
    for (const QScreen *screen : QGuiApplication::screens())
        all |= screen->geometry();
    return all;
}

} // namespace

// Reached from exitFullScreenMode and restoreWindowState as well as by a toggle, so it first
// brings the action into line with the mode asked for.
void CorvelWindow::viewFullScreenToggled(bool on)
{
    if (Q3Action *action = fullScreenAction())
        action->setOn(on);
    // Done for both directions, so that switching on twice in a row does not leave two exit
    // entries in the menu bar.
    removeExitFullScreenItem();
    if (on) {
        const QIcon *icon = iconPixmap(QStringLiteral("ViewFullScreen"));
        auto *item = new QAction(icon ? *icon : QIcon(), QString(), menuBar());
        item->setObjectName(QStringLiteral("ExitFullScreen"));
        connect(item, &QAction::triggered, this, &CorvelWindow::exitFullScreenMode);
        menuBar()->addAction(item);
        exitFullScreenItem = item;
        // The id is the entry's index plus one: appended to a bar of eight entries, the item has
        // index 8 and id 9.
        exitFullScreenMenuId = menuBar()->actions().indexOf(item) + 1;
        corvelStatusBar->hide();
        showFullScreen();
    } else {
        // The status bar was hidden on entry and comes back only if its setting allows it; a
        // missing setting counts as yes.
        const EnvironmentPropertyValue *statusBarSetting = environmentSetting(QStringLiteral("Environment/Status Bar"));
        if (!statusBarSetting || statusBarSetting->boolValue())
            corvelStatusBar->show();
        showNormal();
    }
}

void CorvelWindow::removeExitFullScreenItem()
{
    // The id stays as it was: removing an item the bar no longer has does nothing.
    if (exitFullScreenItem) {
        menuBar()->removeAction(exitFullScreenItem);
        // removeAction() only detaches the action from the bar, which would keep it as a child, so
        // it is deleted here.
        delete exitFullScreenItem;
    }
}

void CorvelWindow::exitFullScreenMode()
{
    viewFullScreenToggled(false);
}

void CorvelWindow::raiseAndFocus()
{
    // Clears the minimized bit alone, so a window that was maximized or full screen comes back in
    // that state. raise() and activateWindow() follow, since they are of no use on a window that
    // is still minimized.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

// Two points of return come before anything is changed: the user's answer and the closing of the
// solution. Past them the reset and the restart both happen, and the second dialog only announces
// the restart, as its answer is not read.
void CorvelWindow::restoreDefaultWindowSettingsClicked()
{
    const int answer = CorvelMessageBox::ask(
        CorvelMessageBox::Warning, QString(), QStringLiteral("Restoring Default Window Settings"),
        QStringLiteral("<p>All window settings will be reset to their default value.</p><p>This operation cannot be "
                       "undone, are you certain you want to continue?</p>"),
        3, 4 | 0x100 | 0x200);
    if (answer != 3)
        return;
    if (!canCloseSolution(QStringLiteral("Restoring Default Window Settings")))
        return;
    if (EnvironmentSettings *settings = EnvironmentSettings::current()) {
        for (const char *pattern : {"Environment/Main Window/*", "Environment/HUD *", "Environment/*/Perspectives/*"})
            settings->restoreDefaultsMatching(QLatin1String(pattern));
        // Written out at once, so that the defaults are stored before restart() is called.
        settings->saveSettings();
    }
    const QString product = QString::fromUtf8(corvelBrandingName());
    CorvelMessageBox::ask(CorvelMessageBox::Warning, QString(), QStringLiteral("Restarting ") + product,
                          product + QStringLiteral(" will now restart"), 1);
    restart();
}

// While the window is quitting or closing, the text goes into a dialog that has to be answered
// before the call returns. The heading is used only there; showError gets the text alone.
void CorvelWindow::reportNotSaved(const QString &heading, const QString &text)
{
    if (quitRequested || closing)
        CorvelMessageBox::ask(CorvelMessageBox::Warning, this, QString(), heading, text, 1);
    else
        showError(text);
}

// Works in a fixed order: toolbars and docks, settings, rectangle, then window state. Each call
// adds the connections to the settings again, so a second call would make every change arrive
// twice.
void CorvelWindow::restoreWindowState()
{
    updateLargeIcons();
    // Raised only around restoreState(), so that code reading the flag can tell docks moved by the
    // restore from docks moved by the user.
    layoutRestoring = true;
    restoreState(QByteArray::fromBase64(settingText("Environment/Main Window/Toolbar State").toLatin1()));
    layoutRestoring = false;
    // The signal connected below reports later changes only, so the present values of these
    // settings are applied by calling the slot directly.
    for (const char *key : {"Environment/General/Status Bar", "Environment/General/Ribbon/Show"})
        settingChanged(QLatin1String(key), QString(), QString());
    if (EnvironmentSettings *settings = EnvironmentSettings::current()) {
        connect(settings, SIGNAL(settingChanged(QString, QString, QString)), this,
                SLOT(settingChanged(QString, QString, QString)));
        connect(settings, &EnvironmentSettings::settingsNotSaved, this, [this](const QString &fileName) {
            reportNotSaved(QStringLiteral("Settings not saved"), QStringLiteral("Cannot save the settings to %1").arg(fileName));
        });
    }
    setDockMenuEnabled(true);

    const EnvironmentPropertyValue *stored = environmentSetting(QStringLiteral("Environment/Main Window/Geometry"));
    normalGeometry = stored ? stored->rectValue() : QRect();
    // normalGeometry keeps the stored rectangle; only the copy is replaced or clipped. A clipped
    // start therefore does not by itself change what saveSettings writes back.
    QRect applied = normalGeometry;
    if (applied.width() <= 0 && applied.height() <= 0)
        applied = QRect(50, 50, 650, 440);
    // Cuts off what lies outside the screens: a stored (1800,100) of 800x600 on a single 1920x1080
    // screen becomes 120x600 at the same corner.
    setGeometry(applied & desktopRectangle());

    // Comes after setGeometry(), so that leaving the maximized or full screen state has that
    // rectangle to return to. Any other text, the empty one included, gives a normal window.
    const QString state = settingText("Environment/Main Window/State");
    if (state == QLatin1String("Fulled"))
        viewFullScreenToggled(true);
    else if (state == QLatin1String("Maximized"))
        showMaximized();
    else
        showNormal();
    updateColorScheme();
}

void CorvelWindow::saveSettings()
{
    // A setting that is not defined is passed over, so the remaining ones are still stored.
    auto store = [](const char *key, const QString &text) {
        if (EnvironmentPropertyValue *value = environmentSetting(QLatin1String(key)))
            value->setValue(text);
    };
    // The state is binary and the setting is text, hence Base64; restoreWindowState decodes it the
    // same way.
    store("Environment/Main Window/Toolbar State", QString::fromLatin1(saveState().toBase64()));
    // Takes the remembered rectangle and not geometry(), which for a maximized or full screen
    // window would be the size of the screen.
    if (EnvironmentPropertyValue *value = environmentSetting(QStringLiteral("Environment/Main Window/Geometry")))
        value->setRectValue(normalGeometry);
    const Q3Action *fullScreen = fullScreenAction();
    // Full screen is tested first because the window can carry the maximized state underneath it.
    store("Environment/Main Window/State", fullScreen && fullScreen->isOn() ? QStringLiteral("Fulled")
                                           : isMaximized()                 ? QStringLiteral("Maximized")
                                                                           : QStringLiteral("Normal"));
    HistoryManager::saveAll();
    // Last, because the values set above reach the disk only with this call.
    if (EnvironmentSettings *settings = EnvironmentSettings::current())
        settings->saveSettings();
}

// Files the sizes under the current perspectiveName, so on a change of perspective it has to run
// before the name changes, and applySplitterStates after it. The search is recursive and finds
// nested splitters too.
void CorvelWindow::saveSplitterStates()
{
    for (CorvelSplitter *splitter : findChildren<CorvelSplitter *>())
        splitter->saveState(perspectiveName);
}

void CorvelWindow::applySplitterStates()
{
    for (CorvelSplitter *splitter : findChildren<CorvelSplitter *>())
        splitter->applyPerspective(perspectiveName);
}

// Answers only when the path has exactly one cached entry. With none, or with two for a file
// cached twice, it returns null and leaves configuration untouched, so the caller must test the
// result before reading it.
ProjectElement *CorvelWindowDebugSourceState::cachedSourceFile(const Path &path, QString &configuration)
{
    const auto entries = sourceFileCache.values(path);
    if (entries.size() != 1)
        return nullptr;
    configuration = entries.first().second;
    return entries.first().first;
}

// Adds editors missing from the focus history to its end and keeps them there, so the call changes
// editorFocusHistory. The list therefore holds every open editor, with those never focused last.
QLinkedList<Edit *> CorvelWindow::editorActivationList()
{
    for (Edit *edit : edits())
        if (!editorFocusHistory.contains(edit))
            editorFocusHistory.append(edit);
    QLinkedList<Edit *> list;
    for (Edit *edit : editorFocusHistory)
        list.append(edit);
    return list;
}

// Needs at least two editors, otherwise there is nothing to switch to. Edit is not itself a widget
// type, hence the dynamic_cast; a null result is ignored further down in raiseWindow.
void CorvelWindow::windowSwitchPreviousClicked()
{
    const QLinkedList<Edit *> list = editorActivationList();
    if (list.size() >= 2)
        focusWindow(dynamic_cast<QWidget *>(list.first()));
}

QList<Edit *> CorvelWindow::edits() const
{
    QList<Edit *> all;
    for (CodeEdit *edit : codeEditors)
        all.append(edit);
    for (BinaryEdit *edit : binaryEditors)
        all.append(edit);
    return all;
}

// Stops at the first editor whose maybeSave() gives -1 and returns false, which tells the caller
// not to go on; later editors are then not asked.
bool CorvelWindow::querySaveEditors()
{
    // Editors with a file are asked later, when their windows close.
    for (CodeEdit *edit : codeEdits())
        if (!edit->hasFile() && edit->maybeSave() == -1)
            return false;
    return true;
}

// The search begins with the widget itself, so a WindowGroup is its own answer. Callers that want
// the group around a widget pass its parentWidget(). Null in, or no group on the way up, gives
// null.
WindowGroup *CorvelWindow::windowGroupOf(QWidget *widget) const
{
    for (QWidget *w = widget; w; w = w->parentWidget())
        if (auto *group = qobject_cast<WindowGroup *>(w))
            return group;
    return nullptr;
}

WindowGroup *CorvelWindow::focusedWindowGroup() const
{
    return windowGroupOf(QApplication::focusWidget());
}

// The focused group can be null, when nothing has the focus or the focus lies outside the groups;
// currentWindow passes that on as a null window.
WindowGroup *CorvelWindow::currentWindowGroup(bool mainEditorGroup) const
{
    return mainEditorGroup ? editLeftGroup : focusedWindowGroup();
}

QWidget *CorvelWindow::currentWindow(bool mainEditorGroup) const
{
    WindowGroup *group = currentWindowGroup(mainEditorGroup);
    return group ? group->currentWidget() : nullptr;
}

// Climbs from the widget to the top-level window and makes each level visible, so that a widget
// deep inside a hidden dock or group does appear. A null widget skips the climb and only gives the
// focus back.
void CorvelWindow::showWindow(QWidget *widget, bool focus)
{
    QWidget *hadFocus = QApplication::focusWidget();
    // Focus in another top-level window is not this window's to restore.
    if (hadFocus && hadFocus->window() != this)
        hadFocus = nullptr;
    if (widget) {
        if (dynamic_cast<LocateInterface *>(widget))
            locateTarget = widget;
        QWidget *passedDock = nullptr;
        for (QWidget *level = widget; level;) {
            // What a group holds is the dock window, not the widget inside it, so once the climb
            // has passed a dock, that dock is handed to the group.
            if (qobject_cast<CorvelDockWindow *>(level))
                passedDock = level;
            if (qstrcmp(level->metaObject()->className(), "HUD") == 0)
                level->setVisible(true);
            QWidget *parent = level->parentWidget();
            if (!parent)
                break;
            if (auto *group = qobject_cast<WindowGroup *>(parent))
                group->showWidget(passedDock ? passedDock : widget, focus);
            else
                level->setVisible(true);
            level = parent;
        }
        if (focus && autoFocus) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // Showing and switching pages can move the focus, so it goes back to where it was unless the
    // new widget has taken it above.
    if (hadFocus)
        hadFocus->setFocus(Qt::OtherFocusReason);
}

void CorvelWindow::showWindow(QWidget *widget)
{
    showWindow(widget, false);
}

void CorvelWindow::focusWindow(QWidget *widget)
{
    if (autoFocus)
        raiseWindow(widget);
}

// Sets the focus whether autoFocus is on or off; focusWindow is the variant that respects it. With
// autoFocus off, showWindow returns the focus to its old holder, so setFocus() has to come after
// it.
void CorvelWindow::raiseWindow(QWidget *widget)
{
    if (!widget)
        return;
    showWindow(widget, true);
    QWidget *target = widget;
    while (target->focusProxy())
        target = target->focusProxy();
    target->setFocus(Qt::OtherFocusReason);
}

void CorvelWindow::activateEditor(QWidget *editor)
{
    if (!editor)
        return;
    showWindow(editor, false);
    editor->setFocus(Qt::OtherFocusReason);
}

// Starts from the parent, so that a widget which is itself a WindowGroup is not taken for its own
// container.
void CorvelWindow::hideWindow(QWidget *widget)
{
    if (!widget)
        return;
    if (WindowGroup *group = windowGroupOf(widget->parentWidget()))
        group->hideWidget(widget);
    else
        widget->hide();
}

void CorvelWindow::toggleWindow(QWidget *widget)
{
    if (!widget)
        return;
    // isVisible() is also false when an ancestor is hidden, so toggling a window inside a hidden
    // parent shows it and does not hide it.
    if (widget->isVisible())
        hideWindow(widget);
    else
        showWindow(widget, false);
}

void CorvelWindow::setVisible(QWidget *widget, bool visible)
{
    if (visible)
        showWindow(widget);
    else
        hideWindow(widget);
}

void CorvelWindow::focusWindowsWindow()
{
    for (QWidget *child : findChildren<QWidget *>())
        if (child->inherits("WindowsWindow")) {
            showWindow(child);
            return;
        }
}

void CorvelWindow::windowResetLayout()
{
    WindowGroup::resetLayout(currentPerspective());
}

void CorvelWindow::windowMoveOpposite()
{
    // Acts only when the code editor itself has the focus. From the left group it goes right; from
    // anywhere else it goes left.
    auto *edit = qobject_cast<CodeEdit *>(QApplication::focusWidget());
    if (!edit)
        return;
    WindowGroup *target = windowGroupOf(edit->parentWidget()) == editLeftGroup ? editRightGroup : editLeftGroup;
    target->addWidget(edit, WindowGroup::Focused);
    focusWindow(edit);
}

// Moves docks to the group with the mirrored name, in two passes. The first records which docks
// are current and which are open, because moving one changes the answers for its neighbours.
void CorvelWindow::reverseLayout()
{
    QList<CorvelDockWindow *> docks = findChildren<CorvelDockWindow *>();
    QList<QWidget *> formerlyCurrent, formerlyShown;
    for (CorvelDockWindow *dock : docks) {
        WindowGroup *group = windowGroupOf(dock->parentWidget());
        if (!group)
            continue;
        if (group->currentWidget() == dock)
            formerlyCurrent.append(dock);
        if (group->openIndex(dock) >= 0)
            formerlyShown.append(dock);
    }
    for (CorvelDockWindow *dock : docks) {
        WindowGroup *group = windowGroupOf(dock->parentWidget());
        if (!group)
            continue;
        QString name = group->objectName();
        if (name.contains(QLatin1String("Edit")))
            continue;
        // Only one replacement is made, so a group called "LeftTop" maps to "RightTop" and is not
        // turned back. A name with neither word stays, and if no group bears the resulting name
        // the dock is not moved.
        if (name.contains(QLatin1String("Left")))
            name.replace(QLatin1String("Left"), QLatin1String("Right"));
        else if (name.contains(QLatin1String("Right")))
            name.replace(QLatin1String("Right"), QLatin1String("Left"));
        const int state = formerlyShown.contains(dock) ? WindowGroup::Background : WindowGroup::Hidden;
        for (WindowGroup *candidate : WindowGroup::allGroups())
            if (candidate->objectName() == name)
                candidate->addWidget(dock, state);
    }
    // The docks were added in the background, so the ones that were in front are brought forward
    // once all have arrived.
    for (QWidget *dock : formerlyCurrent)
        showWindow(dock, false);
}

// Every panel gets its own fresh id and starts hidden; the window is its parent and deletes it in
// the end.
HUD *CorvelWindow::createHud()
{
    auto *panel = new HUD(this, QUuid::createUuid());
    panel->hide();
    return panel;
}

