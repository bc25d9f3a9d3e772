// The main window's status bar as the user controls it, the message slots of the whole IDE and the
// undo and redo drop-down lists.
#include "CorvelWindow.h"

#include "MainWindowGlobals.h"
#include "QMyListBox.h"
#include "QUndoWidget.h"

#include <editor/widget/CodeEdit.h>
#include <gui/actions/Actions.h>
#include <gui/q3/Q3Action.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/actions/GuiSettings.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/progress/CorvelProgressBar.h>
#include <gui/qtx/QTxSingleWidgetAction.h>
#include <settings/EnvironmentPropertyValue.h>

#include <QApplication>
#include <QClipboard>
#include <QPointer>

namespace {

// Flips a yes/no environment setting, so true becomes false and the next call brings it back.
// Where the lookup gives null the call does nothing, so a wrong key shows up as a command without
// effect rather than a crash.
void invertSetting(const char *key)
{
    if (EnvironmentPropertyValue *value = environmentSetting(QLatin1String(key)))
        value->setValue(!value->boolValue());
}

// Stores a fixed value, so repeated calls end in the same state, unlike invertSetting.
void setSetting(const char *key, bool on)
{
    if (EnvironmentPropertyValue *value = environmentSetting(QLatin1String(key)))
        value->setValue(on);
}

// What the undo list shows for a step: its one record's description, "Macro" for a group.
QString stepDescription(const CodeEditTransaction &step)
{
    // front() is reached only when there is exactly one record. A step without records also falls
    // through to the group name.
    if (step.actions.size() == 1)
        return step.actions.front()->description();
    return QStringLiteral("Macro");
}

} // namespace

void CorvelWindow::hideStatusBar()
{
    // Show, hide and toggle all write this one setting and do not touch the status bar widget
    // themselves.
    setSetting("Environment/Status Bar", false);
}

void CorvelWindow::showStatusBar()
{
    setSetting("Environment/Status Bar", true);
}

void CorvelWindow::toggleStatusBar()
{
    invertSetting("Environment/Status Bar");
}

// The switches for the single fields live under "Environment/General/Status Bar/", while the bar
// as a whole is under "Environment/Status Bar". Keep the two paths apart when adding a field.
void CorvelWindow::toggleTargetDeviceStatusDisplay()
{
    invertSetting("Environment/General/Status Bar/Show Target");
}

void CorvelWindow::toggleBuildStatusDisplay()
{
    invertSetting("Environment/General/Status Bar/Show Build Status");
}

void CorvelWindow::toggleInsertOverwriteStatusDisplay()
{
    invertSetting("Environment/General/Status Bar/Show Insert Mode");
}

void CorvelWindow::toggleReadOnlyStatusDisplay()
{
    invertSetting("Environment/General/Status Bar/Show Read Only");
}

void CorvelWindow::toggleCaretPositionStatusDisplay()
{
    invertSetting("Environment/General/Status Bar/Show Caret Pos");
}

void CorvelWindow::toggleTimeDisplay()
{
    invertSetting("Environment/General/Status Bar/Show Time");
}

void CorvelWindow::toggleStatusBarSizeGrip()
{
    invertSetting("Environment/General/Status Bar/Show Size Grip");
}

void CorvelWindow::copyStatusBarMessage()
{
    QApplication::clipboard()->setText(corvelStatusBar->message(), QClipboard::Clipboard);
}

void CorvelWindow::showStatusBarMenu(const QPoint &position)
{
    // exec() runs its own event loop, in which the menu can be destroyed along with its parent
    // window. The QPointer then turns null, and the delete at the end does nothing instead of
    // freeing the menu twice.
    QPointer<CorvelPopupMenu> menu = new CorvelPopupMenu(this, nullptr);
    GUIBuilder::populate(menu, QStringLiteral("StatusBarMenu"));
    // The copy command is set anew at each opening, from the message shown at that moment: no
    // message, no copying.
    if (auto *copy = qobject_cast<Q3Action *>(ideActions->actionByName(QStringLiteral("CopyStatusBarMessage"))))
        copy->setEnabled(!corvelStatusBar->message().isEmpty());
    clearShortcuts(menu);
    const QList<QAction *> items = menu->actions();
    // The second argument is the entry to place at the given position. first() may not be called
    // on an empty list, hence the null.
    menu->exec(position, items.isEmpty() ? nullptr : items.first());
    delete menu;
}

void CorvelWindow::showMessage(const QString &text)
{
    if (text.isEmpty())
        corvelStatusBar->removeMessage();
    corvelStatusBar->note(text);
}

void CorvelWindow::showError(const QString &text)
{
    corvelStatusBar->error(text);
}

void CorvelWindow::showWarning(const QString &text)
{
    corvelStatusBar->warning(text);
}

void CorvelWindow::showNote(const QString &text)
{
    corvelStatusBar->note(text);
}

void CorvelWindow::displayError(const QString &reason)
{
    displayError(reason, false);
}

// The status bar gets the error only when it is visible, no popup is forced and the setting asks
// for it. Every other case ends in the message box: a hidden bar, for example, means a dialog even
// with "On Status Bar" chosen, and so does a missing setting.
void CorvelWindow::displayError(const QString &reason, bool forcePopup)
{
    const EnvironmentPropertyValue *mode = environmentSetting(QStringLiteral("Environment/Error Display Mode"));
    // The choice by its text too: settings read without their choice list know only the text.
    const bool onStatusBar =
        mode && (mode->effectiveValue() == QLatin1String("On Status Bar") || mode->intValue() == 1);
    if (corvelStatusBar->isVisible() && !forcePopup && onStatusBar) {
        // replace() changes the string in place, so it works on a copy. "Failed<p>Disk full" is
        // shown as "Failed Disk full"; other markup stays as it is.
        QString text = reason;
        showError(text.replace(QLatin1String("<p>"), QLatin1String(" ")));
        return;
    }
    CorvelMessageBox::ask(CorvelMessageBox::Critical, QString(), QStringLiteral("Error reported"), reason, 1);
}

void CorvelWindow::setBuildProgress(int progress, int totalSteps)
{
    progressBar->setProgress(progress, totalSteps);
}

// Builds the drop-down from scratch for the current editor. The row the user picks comes back
// through selected(int) to undoMultiple or redoMultiple, so the rows must stay in the order in
// which the steps will be taken.
void CorvelWindow::fillUndoMenu(bool redoList)
{
    CodeEdit *edit = currentCodeEdit(1);
    if (!edit)
        return;
    CorvelPopupMenu *menu = redoList ? redoMenu : undoMenu;
    // Emptied first, so that each opening shows one list instead of adding another below the last.
    menu->clear();
    auto *widget = new QUndoWidget(redoList ? QStringLiteral("Redo") : QStringLiteral("Undo"), menu);
    (redoList ? redoListWidget : undoListWidget) = widget;
    // Most recent step first.
    for (const CodeEditTransaction *step : redoList ? edit->redoList() : edit->undoList())
        widget->listBox()->insertItem(stepDescription(*step));
    menu->addAction(new QTx::SingleWidgetAction(widget, menu));
    if (redoList)
        connect(widget->listBox(), SIGNAL(selected(int)), this, SLOT(redoMultiple(int)));
    else
        connect(widget->listBox(), SIGNAL(selected(int)), this, SLOT(undoMultiple(int)));
}

// Filling happens just before the menu opens, so the list matches the editor that is current then.
void CorvelWindow::undoMenuAboutToShow()
{
    fillUndoMenu(false);
}

void CorvelWindow::redoMenuAboutToShow()
{
    fillUndoMenu(true);
}

// The steps argument is a zero-based row of the list, not a count, which is why the loop includes
// its upper bound: row 0 takes one step, row 2 takes three. A negative row does nothing.
void CorvelWindow::repeatUndo(int steps, bool redoSteps)
{
    if (steps < 0)
        return;
    for (int i = 0; i <= steps; ++i) {
        // Each step may change which editor is current (an undo can reopen a closed file).
        CodeEdit *edit = currentCodeEdit(1);
        // Without a current editor the remaining steps are dropped; those already taken stay.
        if (!edit)
            return;
        if (redoSteps)
            edit->redo();
        else
            edit->undo();
    }
}

void CorvelWindow::undoMultiple(int steps)
{
    repeatUndo(steps, false);
}

void CorvelWindow::redoMultiple(int steps)
{
    repeatUndo(steps, true);
}
