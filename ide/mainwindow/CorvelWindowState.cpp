/*
 * Keeps the main window's actions, labels, buttons and title in step with the focused editor, the
 * solution and the session mode. setMode() stores the mode, sets what depends on it and ends in
 * updateGUI(), which decides the commands that depend on focus. updateEditInfo() does the same for
 * an editor that changed, after refreshing its undo texts and caret label. The rule tables drive
 * most of the command states. While displayUpdatesEnabled is off, updateGUI() returns at once, and
 * setDisplayEnabled() catches up when it is switched on again.
 */
#include "CorvelWindow.h"

#include "DialogPaintWatcher.h"
#include "FocusChain.h"
#include "MainWindowGlobals.h"
#include "WindowLookups.h"

#include <debugwindows/BreakpointWindow.h>
#include <search/NavigationWindows.h>
#include <base/core/Path.h>
#include <base/core/ProductInformation.h>
#include <editor/commands/CodeEditTransaction.h>
#include <editor/documents/Edit.h>
#include <gui/actions/CorvelAction.h>
#include <gui/groups/WindowGroup.h>
#include <gui/help/HistoryManager.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/labels/TextIconLabel.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/windows/WindowsWindow.h>
#include <ide/history/HistoryWindow.h>
#include <projectexplorer/ProjectElementItem.h>
#include <projectexplorer/ProjectWindow.h>
#include <project/StandardProjectSystem.h>
#include <ide/search/NumberedMenuText.h>
#include <editor/lsp/LanguageServer.h>
#include <editor/view/CodeEditView.h>
#include <editor/widget/CodeEdit.h>

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QToolButton>

namespace {

// An editor command: the action, the editor's command code (-1: none) and what decides without an
// editor, the focus chain's slot and property (no slot: disabled).
struct CommandRule {
    const char *action;
    int command;
    const char *slot;
    const char *property;
};

// Applied while the project explorer does not have the focus. The first four rows can still be
// enabled through a slot in the focus chain; the others need an editor.
const CommandRule clipboardRules[] = {
    {"EditCut", 11, "cut()", nullptr},
    {"EditCopy", 17, "copy()", nullptr},
    {"EditPaste", 31, "paste()", nullptr},
    {"EditPasteAll", 35, "pasteAll()", nullptr},
    {"EditCutAppend", 12, nullptr, nullptr},
    {"EditCopyAppend", 18, nullptr, nullptr},
    {"EditCutLines", 13, nullptr, nullptr},
    {"EditCutLinesAppend", 14, nullptr, nullptr},
    {"EditCopyLines", 19, nullptr, nullptr},
    {"EditCopyLinesAppend", 20, nullptr, nullptr},
    {"EditCutMarked", 15, nullptr, nullptr},
    {"EditCutMarkedAppend", 16, nullptr, nullptr},
    {"EditCopyMarked", 21, nullptr, nullptr},
    {"EditCopyMarkedAppend", 22, nullptr, nullptr},
};

// What the project explorer decides of the clipboard group while it has the focus.
const CommandRule explorerRules[] = {
    {"EditCut", -1, nullptr, "canCut"},     {"EditCopy", -1, nullptr, "canCopy"},
    {"EditPaste", -1, nullptr, "canPaste"}, {"EditUndo", -1, nullptr, "canUndo"},
    {"EditRedo", -1, nullptr, "canRedo"},
};

// Commands that only the focus chain decides, editor or not.
const CommandRule focusRules[] = {
    {"CompareNextDifference", -1, "nextDifference()", nullptr},
    {"ComparePreviousDifference", -1, "prevDifference()", nullptr},
    {"CompareSideBySide", -1, "viewSideBySide()", nullptr},
    {"CompareAboveAndBelow", -1, "viewAboveAndBelow()", nullptr},
    {"CompareRedo", -1, "recompare()", nullptr},
    {"CompareSwapFiles", -1, "swapFiles()", nullptr},
    {"EditDelete", -1, "del()", "canDelete"},
    {"EditRemove", -1, "del()", "canDelete"},
    {"EditRename", -1, "rename()", "canRename"},
    {"ViewRefresh", -1, "refresh()", nullptr},
};

// Rows without a slot go off when no editor is found, while a row such as FileSave may still be
// enabled by a focused object with save(). Codes may repeat: EditUppercase, EditCamelcase and
// EditConvertToHTML all ask about 94, so one answer from the editor decides all three.
const CommandRule editorRules[] = {
    {"EditShowSuggestions", 120, nullptr, nullptr},
    {"EditMatchDelimiter", 110, nullptr, nullptr},
    {"EditMatchDelimiterExtend", 111, nullptr, nullptr},
    {"EditTabify", 92, nullptr, nullptr},
    {"EditUntabify", 93, nullptr, nullptr},
    {"EditUppercase", 94, nullptr, nullptr},
    {"EditLowercase", 95, nullptr, nullptr},
    {"EditUppercaseHex", 96, nullptr, nullptr},
    {"EditSwitchcase", 97, nullptr, nullptr},
    {"EditCamelcase", 94, nullptr, nullptr},
    {"EditSplitcase", 95, nullptr, nullptr},
    {"EditConvertToHTML", 94, nullptr, nullptr},
    {"EditConvertToString", 95, nullptr, nullptr},
    {"EditAlignLeft", 98, nullptr, nullptr},
    {"EditAlignRight", 99, nullptr, nullptr},
    {"EditCenter", 100, nullptr, nullptr},
    {"EditComment", 74, nullptr, nullptr},
    {"EditUncomment", 75, nullptr, nullptr},
    {"EditToggleComment", 76, nullptr, nullptr},
    {"EditSortAscending", 77, nullptr, nullptr},
    {"EditSortDescending", 78, nullptr, nullptr},
    {"EditTransposeWords", 119, nullptr, nullptr},
    {"EditTransposeLines", 118, nullptr, nullptr},
    {"EditIndent", 90, nullptr, nullptr},
    {"EditOutdent", 91, nullptr, nullptr},
    {"EditUndoAll", 44, nullptr, nullptr},
    {"EditRedoAll", 45, nullptr, nullptr},
    {"EditDeleteTrailingWhitespace", 124, nullptr, nullptr},
    {"EditColumnTidy", 125, nullptr, nullptr},
    {"EditFormat", 126, nullptr, nullptr},
    {"EditQuickFix", 153, nullptr, nullptr},
    {"EditFind", 24, "find()", nullptr},
    {"EditFindNextSelected", 26, "findNextSelected()", nullptr},
    {"EditFindNext", 25, "findNext()", nullptr},
    {"EditFindPrev", 27, "findPrev()", nullptr},
    {"EditReplace", 28, "replace()", nullptr},
    {"FileSave", 2, "save()", nullptr},
    {"FileSaveAndClose", 5, "saveAndClose()", nullptr},
    {"FilePrint", 6, "print()", nullptr},
    {"FileSaveAs", 3, "saveAs()", nullptr},
    {"FileSaveCopyAs", 4, "saveCopyAs()", nullptr},
    {"BookmarkToggle", 103, "bookmarkToggle()", nullptr},
    {"EditToggleVisibleWhitespace", 121, "viewWhitespace()", nullptr},
    {"EditToggleColumnGuide", 122, "toggleColumnGuide()", nullptr},
    {"EditExpandFold", 136, "expandFold()", nullptr},
    {"EditExpandFoldRecursively", 137, "expandFoldRecursively()", nullptr},
    {"EditExpandAllFolds", 138, "expandAllFolds()", nullptr},
    {"EditCollapseFold", 139, "collapseFold()", nullptr},
    {"EditCollapseFoldRecursively", 139, "collapseFoldRecursively()", nullptr},
    {"EditCollapseAllFolds", 141, "collapseAllFolds()", nullptr},
    {"EditCollapseLevel1Folds", 142, "collapseLevel1Folds()", nullptr},
    {"EditCollapseLevel2Folds", 143, "collapseLevel2Folds()", nullptr},
    {"EditCollapseLevel3Folds", 144, "collapseLevel3Folds()", nullptr},
    {"EditCollapseLevel4Folds", 145, "collapseLevel4Folds()", nullptr},
    {"EditCollapseLevel5Folds", 146, "collapseLevel5Folds()", nullptr},
    {"EditCollapseLevel6Folds", 147, "collapseLevel6Folds()", nullptr},
    {"EditCollapseLevel7Folds", 148, "collapseLevel7Folds()", nullptr},
    {"EditCollapseLevel8Folds", 149, "collapseLevel8Folds()", nullptr},
    {"EditCollapseLevel9Folds", 150, "collapseLevel9Folds()", nullptr},
    {"EditToggleFold", 151, "toggleFold()", nullptr},
    {"EditToggleAllFolds", 152, "toggleAllFolds()", nullptr},
    {"EditToggleSplitWindow", 123, "toggleSplitWindow()", nullptr},
    {"EditToggleReadOnly", 131, "toggleReadOnly()", "isSaved"},
    {"ToolCheckSyntax", 132, "checkSyntax()", "canCheckSyntax"},
    {"ToolTidyDocument", 133, "tidyDocument()", "canTidyDocument"},
};

// The commands that ask the language server; they go on and off together.
const char *const languageServerCommands[] = {
    "EditGoToDefinition", "EditGoToDeclaration", "EditFindNextFunction", "EditFindPrevFunction", "EditFindMethod",
    "EditFindReferences", "EditFindInclude",     "EditFindSymbol",       "EditRenameSymbol",
};

// setMode() switches these as one group: on with a solution open and no build running, which
// includes a debug session.
const char *const buildCommands[] = {
    "BuildBuildSolution",         "BuildRebuildSolution",       "BuildCleanSolution",
    "BuildBatchBuildSolution",    "BuildBatchRebuildSolution",  "BuildBatchCleanSolution",
    "ExportBatchBuildSolution",   "BuildBuildProject",          "BuildRebuildProject",
    "BuildCleanProject",          "BuildLinkProject",           "BuildBatchBuildProject",
    "BuildBatchRebuildProject",   "BuildBatchCleanProject",     "ExportBatchBuildProject",
    "BackgroundBuildBuildProject", "BuildCompile",              "BuildLink",
    "BuildBuildSelection",        "BuildRebuildSelection",      "BuildCleanSelection",
    "ExportBuildSelection",       "BatchBuildBuildSelection",   "BatchBuildRebuildSelection",
    "BatchBuildCleanSelection",   "BatchExportBuildSelection",  "AnalyzeSelection",
    "BuildBuildSelectionOnly",    "BuildRebuildSelectionOnly",  "BuildCleanSelectionOnly",
    "ExportBuildSelectionOnly",   "ExportMakefileSelection",    "ExportCompilationDatabaseSelection",
};

// A solution is enough for these; no target has to be connected.
const char *const solutionBreakpointCommands[] = {
    "BreakpointDelete",    "BreakpointDeleteAll",  "BreakpointDisableAll",  "BreakpointEnableAll",
    "BreakpointToggle",    "BreakpointToggleEnable", "BreakpointGoToNext",  "BreakpointGoToPrev",
    "BreakpointNewGroup",  "BreakpointDisableGroup", "BreakpointEnableGroup", "SetExpressionBreakpoint",
};

// Unlike the group above, these also need a connected target.
const char *const targetBreakpointCommands[] = {
    "BreakpointNewSourceCodeBreakpoint",
    "BreakpointNewFunctionBreakpoint",
    "BreakpointNewDataBreakpoint",
};

// With a negative code the editor is ignored and the focus chain alone decides. Otherwise the slot
// and property go along for the case without an editor.
void applyRule(const CommandRule &rule, Edit *edit)
{
    if (rule.command < 0)
        enableFromFocusChain(registeredAction(rule.action), rule.slot, rule.property);
    else
        enableForCommand(registeredAction(rule.action), edit, rule.command, rule.slot, rule.property);
}

// The project explorer, or its tree inside it, when it holds the keyboard focus.
QObject *focusedProjectExplorer()
{
    // The walk only climbs through ProjectListView objects. Focus on a child widget of another
    // class, even one inside the explorer, ends it at once and gives null, so the ordinary
    // clipboard rules apply.
    for (QObject *object = QApplication::focusWidget(); object; object = object->parent()) {
        if (object->inherits("ProjectWindow"))
            return object;
        if (!object->inherits("ProjectListView"))
            break;
    }
    return nullptr;
}

// Gives a null pixmap when the icon is not in the catalogue, which leaves the status cell with its
// text alone.
QPixmap successPicture()
{
    const QIcon *icon = iconPixmap(QStringLiteral("SourceControlResolved"));
    return icon ? icon->pixmap(16, 16) : QPixmap();
}

// Takes the first entry of an undo or redo list as the step that comes next; an empty list gives
// an empty string.
QString latestStepDescription(const QList<CodeEditTransaction *> &steps)
{
    return steps.isEmpty() ? QString() : CodeEditTransaction::name(*steps.first());
}

} // namespace

// Null stands for the widget that has the keyboard focus at the time of the call.
void CorvelWindow::updateGUI()
{
    updateGUI(nullptr);
}

void CorvelWindow::updateGUI(QWidget *widget)
{
    // Nothing pending is lost by returning here: editChangeCount and packageDirectoryDirty are
    // reset further down, so the next call that gets through still does their work.
    if (QCoreApplication::closingDown() || destroying || !displayUpdatesEnabled)
        return;
    if (!widget)
        widget = QApplication::focusWidget();
    // While a menu or dialog is in front, the actions keep the states they had for the editor.
    // Going on would find no editor in the menu bar and switch off the very commands the user is
    // about to pick.
    if (QApplication::activePopupWidget() || (widget && widget == menuBar()) ||
        (widget && widget->window()->inherits("QDialog")))
        return;

    Edit *edit = nullptr;
    // A given or focused widget decides alone: if it is neither an editor nor a view of one, edit
    // stays null even though an editor is open. The current editor is looked up only when nothing
    // has the focus.
    if (widget) {
        edit = dynamic_cast<Edit *>(widget);
        if (!edit)
            if (auto *view = qobject_cast<CodeEditView *>(widget))
                edit = view->editor();
    } else {
        edit = currentEdit(false);
        if (!edit)
            edit = currentCodeEdit(1);
    }
    CodeEdit *codeEdit = dynamic_cast<CodeEdit *>(edit);

    // Rebuilding the window list touches each of its actions and every windows window, so it waits
    // until the counter says that the editors changed.
    if (editChangeCount != 0) {
        refreshWindowActions(edit);
        editChangeCount = 0;
    }

    if (edit) {
        caretPositionLabel->setText(0, edit->caretPositionText());
        readOnlyLabel->setText(edit->isReadOnly() ? QStringLiteral("R/O") : QStringLiteral("R+W"));
    } else {
        caretPositionLabel->setText(0, QStringLiteral("(No editor)"));
        caretPositionLabel->setIcon(0, QPixmap());
        readOnlyLabel->setText(QString());
    }

    QObject *explorer = focusedProjectExplorer();
    // The explorer answers for its own clipboard and undo commands through properties. A property
    // it does not have reads as an invalid QVariant, whose toBool() is false, so that action is
    // disabled.
    if (explorer) {
        for (const CommandRule &rule : explorerRules)
            if (Q3Action *action = registeredAction(rule.action))
                action->setEnabled(explorer->property(rule.property).toBool());
    } else {
        for (const CommandRule &rule : clipboardRules)
            applyRule(rule, edit);
    }

    enableAction("EditInsertFile", codeEdit && codeEdit->canEdit());
    for (const CommandRule &rule : focusRules)
        applyRule(rule, edit);
    // A code editor can always select everything; for anything else, an object in the focus chain
    // has to offer selectAll().
    if (Q3Action *selectAll = registeredAction("EditSelectAll")) {
        if (codeEdit)
            selectAll->setEnabled(true);
        else
            enableFromFocusChain(selectAll, "selectAll()");
    }
    enableAction("EditGoToLine", codeEdit != nullptr);
    // Without a "Hide Docks" button the command can only go back to the working perspective.
    enableAction("ViewToggleDocks",
                 perspectives.contains(QStringLiteral("Hide Docks")) || currentPerspective() != workingPerspective());
    // With an editor, its commands 42 and 43 decide undo and redo. Without one they are disabled,
    // except when the explorer has the focus, since its rules have already set them above.
    if (edit) {
        enableForCommand(registeredAction("EditUndo"), edit, 42);
        enableForCommand(registeredAction("EditRedo"), edit, 43);
    } else if (!explorer) {
        enableAction("EditUndo", false);
        enableAction("EditRedo", false);
    }
    for (const CommandRule &rule : editorRules)
        applyRule(rule, edit);
    // Only an editor that uses the C parser can turn these on. A server process that is still
    // starting counts as available, because only NotRunning is excluded.
    bool serverCommands = false;
    if (codeEdit && usesCParser(codeEdit))
        serverCommands = codeEdit->server && codeEdit->server->processState() != QProcess::NotRunning;
    for (const char *name : languageServerCommands)
        enableAction(name, serverCommands);

    // The name goes into the texts of the save commands; without an editor it is empty, which also
    // removes the name of the editor shown before.
    const QString fileName = edit ? edit->filePath().fileName() : QString();
    enableAction("FileClose", currentWindow(false) != nullptr);
    for (const char *name : {"FileSave", "FileSaveAs", "FileSaveCopyAs", "FileSaveAndClose"})
        if (auto *action = qobject_cast<CorvelAction *>(registeredAction(name)))
            action->setMenuTextArgument(fileName);

    // The project system can be there without a solution, so both are tested.
    const bool solution = projectSystem() && projectSystem()->solution;
    // The explorer's current and active elements decide.
    const bool editable = solution && projectWindow && projectSystem()->isElementEditable(projectWindow->currentElement());
    const bool activeProject = projectWindow && projectWindow->activeProjectElement();
    for (const char *name : {"ProjectAddNewProject", "ProjectAddNewFileToSelection", "ProjectAddExistingFileToSelection",
                             "ViewProperties", "ProjectAddExistingItem", "ProjectAddLinkToSolution"})
        enableAction(name, editable);
    // editable is only true when projectWindow is set, so the call after it cannot meet a null
    // pointer.
    enableAction("ProjectNewFolder", editable && projectWindow->canAddToCurrentItem());
    enableAction("ProjectAddNewFile", editable && activeProject);
    // Without a solution a new file is always possible. With one, the current element must be
    // editable and a project must be active.
    enableAction("FileNewFile", !solution || (editable && activeProject));
    enableAction("FileCloseSolution", solution);

    CodeEdit *focusedCodeEdit = currentCodeEdit(0);
    undoMultipleButton->setEnabled(focusedCodeEdit && focusedCodeEdit->canUndo());
    redoMultipleButton->setEnabled(focusedCodeEdit && focusedCodeEdit->canRedo());

    // When the focus is outside a code editor, the outline falls back to the one
    // currentCodeEdit(1) gives, if any.
    showOutlineOf(codeEdit ? codeEdit : currentCodeEdit(1));

    // Callers only mark the directory as dirty; several marks between two updates cost one
    // refresh.
    if (packageDirectoryDirty) {
        updatePackageDirectory();
        packageDirectoryDirty = false;
    }
}

// Meant as a slot: the editor is the object that sent the signal. Without a sender, or with one
// that is not an Edit, nothing happens.
void CorvelWindow::updateEditInfo()
{
    if (Edit *edit = dynamic_cast<Edit *>(sender()))
        updateEditInfo(edit);
}

// Every editor gets its window button refreshed, but the labels, undo texts and final updateGUI()
// are only for the current one. Null shows that there is no editor and returns without updating
// the actions.
void CorvelWindow::updateEditInfo(Edit *edit)
{
    if (!edit) {
        caretPositionLabel->setText(0, QStringLiteral("(No editor)"));
        caretPositionLabel->setIcon(0, QPixmap());
        return;
    }
    // The nearest group above the widget holds its button, so the climb stops at the first one
    // found.
    if (auto *widget = dynamic_cast<QWidget *>(edit))
        for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget())
            if (auto *group = qobject_cast<WindowGroup *>(up)) {
                group->updateWindowButton(widget);
                break;
            }
    // A change in an editor in the background must not overwrite the caret position shown for the
    // current one.
    if (edit != currentEdit(false))
        return;
    caretPositionLabel->setText(0, edit->caretPositionText());
    CodeEdit *ce = currentCodeEdit(1);
    if (!ce) {
        undoMultipleButton->setEnabled(false);
        redoMultipleButton->setEnabled(false);
    } else {
        waypointsWindow()->recordWaypoint(editorLocation(ce));
        // The overwrite state is static in CodeEdit, so the label holds for all code editors
        // alike.
        insertOverwriteLabel->setText(CodeEdit::isOverwrite() ? QStringLiteral("OVR") : QStringLiteral("INS"));
        undoMultipleButton->setEnabled(ce->canUndo());
        redoMultipleButton->setEnabled(ce->canRedo());
        breakpointWindow->selectBreakpointAt(ce->filePath(), ce->caretPosition().line + 1);
        // One row for undo and one for redo, so that both go through the same steps below. The
        // description is only used when the step is available.
        struct Side {
            const char *action;
            bool available;
            QString description;
            const char *tip, *menuText, *noTip, *noMenuText;
            QToolButton *button;
        };
        const Side sides[] = {
            {"EditUndo", ce->canUndo(), latestStepDescription(ce->undoList()), "Undo ", "&Undo ", "Can't undo",
             "Can't &Undo", undoMultipleButton},
            {"EditRedo", ce->canRedo(), latestStepDescription(ce->redoList()), "Redo ", "&Redo ", "Can't redo",
             "Can't &Redo", redoMultipleButton},
        };
        for (const Side &side : sides) {
            // If the latest step is named "Typing", the tip reads "Undo Typing" and the menu
            // "&Undo Typing"; with nothing to undo they read "Can't undo" and "Can't &Undo".
            const QString tip =
                side.available ? QLatin1String(side.tip) + side.description : QString::fromLatin1(side.noTip);
            if (Q3Action *action = registeredAction(side.action)) {
                action->setToolTip(tip);
                action->setMenuText(side.available ? QLatin1String(side.menuText) + side.description
                                                   : QString::fromLatin1(side.noMenuText));
            }
            side.button->setToolTip(QString());
            side.button->setToolTip(tip);
        }
    }
    updateGUI();
}

// Fills the fixed set of window actions from the open editors, in the order edits() gives them,
// and checks the one for current. A null current leaves all of them unchecked.
void CorvelWindow::refreshWindowActions(Edit *current)
{
    const int bound = windowSettingInt("Environment/Max Window Menu Items", 9);
    int i = 0;
    for (Edit *edit : edits()) {
        // The second test keeps i inside windowListActions, however large the setting is.
        if (bound < i || i >= WindowListActionCount)
            break;
        const QString path = edit->filePath().toString();
        CorvelAction *action = windowListActions[i];
        action->setMenuText(numberedMenuText(i, abbreviatePath(path, 1, 40)));
        action->setToolTip(QStringLiteral("Activates the window containing ") + abbreviatePath(path, 0, 40) +
                           QLatin1Char('.'));
        action->setVisible(true);
        action->setOn(edit == current);
        ++i;
    }
    noOpenEditorsAction->setVisible(i == 0);
    // Actions left over from a longer list are hidden: going from five editors to three hides
    // indexes 3 and 4 and all those after them.
    for (int hidden = i; hidden < WindowListActionCount; ++hidden)
        windowListActions[hidden]->setVisible(false);
    refreshWindowsWindows();
}

// findChildren() searches the whole tree below this window, so lists inside nested docks are
// refreshed too.
void CorvelWindow::refreshWindowsWindows()
{
    for (WindowsWindow *list : findChildren<WindowsWindow *>())
        list->refresh();
}

void CorvelWindow::updateNavigationActions()
{
    enableAction("Browser.Forward", !forwardHistory.isEmpty());
    enableAction("Browser.Back", !backHistory.isEmpty());
}

// An update request handled while painting is off (a load that lets events through) leaves the
// widgets marked dirty by then waiting for a request none will post: later updates only join
// them, and the window shows what was last on screen (a closed wizard) until resized. Switching
// painting back on asks for that request.
void CorvelWindow::setPaintingEnabled(bool on)
{
    // Painting is switched on before the request is posted, so that the request finds it on when
    // handled. postEvent() takes ownership of the event, which therefore has to come from the
    // heap.
    setUpdatesEnabled(on);
    if (on)
        QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

// A plain switch, not a counter: after two calls with false, a single call with true turns the
// display on again.
void CorvelWindow::setDisplayEnabled(bool on)
{
    if (on == displayUpdatesEnabled)
        return;
    // The flag is set before anything else because updateGUI() at the end returns early while it
    // is false.
    displayUpdatesEnabled = on;
    setPaintingEnabled(on);
    dialogPaintWatcher->displayChanged(on);
    // Places passed while the display is off (a solution loading, a perspective switching) are no visits.
    setRecordingEnabled(browserHistoryList(), on);
    setRecordingEnabled(fileHistoryList(), on);
    if (!on)
        return;
    // Enabling the display runs the one update the suspended focus changes did not.
    editorFocused(currentEdit(false));
    updateGUI();
}

// Reads mode, so setMode() has to store the new mode before calling this. Modes 2 and 3 are the
// running and the stopped session.
void CorvelWindow::updateInactiveCodeDimming()
{
    const bool debugging = mode == 2 || mode == 3;
    if (windowSettingText("Text Editor/Show Inactive Code") == QLatin1String("When Not Debugging")) {
        // With this setting one static flag governs all editors, and their own inactiveShading is
        // left as it is.
        CodeEdit::inactiveDimmingAllowed = !debugging;
        return;
    }
    if (debugging)
        return;
    // The session's code lines may have turned an editor's dimming off: the language server's
    // inactive lines are dimmed again.
    for (CodeEdit *edit : codeEditors) {
        edit->inactiveShading = true;
        edit->requestRepaint();
    }
}

// The title at the end shows the modes: 1 is building, 2 running and 3 stopped. The call does its
// full work even when the mode stays the same; only the signals depend on a change.
void CorvelWindow::setMode(int newMode)
{
    StandardProjectSystem *system = projectSystem();
    // The model outlives a closed solution here; without its solution element there is none.
    const bool solution = system && system->solution;
    const bool notBuilding = newMode != 1;
    const bool projectsAvailable = solution && notBuilding;
    const bool solutionEditable = solution && system->isElementEditable(system->solution);

    const int oldMode = mode;
    // Stored early because functions called below, such as updateInactiveCodeDimming(), read the
    // member and not the argument.
    mode = newMode;
    const bool wasDebugging = oldMode == 2 || oldMode == 3;
    const bool debugging = newMode == 2 || newMode == 3;
    // The display windows say "Running..." whenever the target is let run.
    if (newMode == 2 && oldMode != 2)
        emit startingExecution();

    if (newMode == 1) {
        setBuildErrorCounts(0, 0, 0);
    } else if (lastBuildResult == 1 && !buildErrorCounts[0] && !buildErrorCounts[1] && !buildErrorCounts[2]) {
        // Only a build that completed says so: not a solution that loaded, nor a build that failed
        // without a diagnostic.
        buildStatusLabel->setIcon(0, successPicture());
        buildStatusLabel->setText(0, QStringLiteral(" Built OK "));
    } else if (oldMode == 1) {
        // The cells as the counts give them, without the " Building " of the mode just left.
        setBuildErrorCounts(buildErrorCounts[0], buildErrorCounts[1], buildErrorCounts[2]);
    }

    // Going from running to stopped or back stays inside the session, so a single step does not
    // repaint every editor.
    if (wasDebugging != debugging)
        updateInactiveCodeDimming();
    // The marks of lines with code came from the session that ended.
    if (wasDebugging && !debugging)
        invalidateDebugBreakPointCache();

    updateDebugActions();

    // The reverse of the build commands: cancelling is only possible in mode 1.
    enableAction("BuildCancelBuild", newMode == 1 && solution);
    enableAction("ViewProjectDependencies", projectsAvailable && solutionEditable);
    enableAction("ViewProjectConfigurations", projectsAvailable && solutionEditable);
    enableAction("ViewBatchBuildConfigurations", projectsAvailable);
    for (const char *name : buildCommands)
        enableAction(name, projectsAvailable);
    // The target is asked again for each selector.
    const auto selectable = [&] { return projectsAvailable && !targetBusy() && !debugging; };
    buildConfigurationCombo->setEnabled(selectable());
    buildConfigurationMenu->setEnabled(selectable());
    enableAction("ProjectSetActiveProject", selectable());
    activeProjectMenu->setEnabled(selectable());
    if (projectWindow)
        projectWindow->updateSourceControlActions(projectWindow->currentProjectItem());

    for (const char *name : solutionBreakpointCommands)
        enableAction(name, solution);
    for (const char *name : targetBreakpointCommands)
        enableAction(name, solution && isTargetConnected());
    enableAction("HelpSupportReport", notBuilding);

    // Only a stopped target has a state to show. In any other mode the located lines are cleared
    // and the call frame selection is reset with -1, so no old position stays marked.
    if (newMode == 3) {
        updateDebugState();
    } else {
        clearLocatedLines();
        selectCallFrame(-1);
    }
    updateTargetFrame();
    WindowGroup::updateAllContextStrips();

    // The title is built from the inside out. With solution Demo, branding name B, variant V and
    // version 1.0, stopping without autoStep gives "Demo - B (V) 1.0 (Stopped)".
    QString caption = QString::fromLatin1(corvelBrandingName());
    if (solution) {
        const QString shown = windowSettingOn("Environment/General/Title Bar/Show Full Solution Path")
                                  ? solutionFileName
                                  : StandardProjectSystem::elementName(system->solution);
        caption = shown + QStringLiteral(" - ") + caption;
    }
    if (!variantName().isEmpty())
        caption += QStringLiteral(" (") + variantName() + QLatin1Char(')');
    caption += QLatin1Char(' ') + QString::fromLatin1(versionString());
    // During automatic stepping modes 2 and 3 give the same ending, so the title does not flicker
    // between running and stopped at each step.
    if (newMode == 1)
        caption += QStringLiteral(" (Building)");
    else if (newMode == 2)
        caption += autoStep ? QStringLiteral(" (Stepping)") : QStringLiteral(" (Running)");
    else if (newMode == 3)
        caption += autoStep ? QStringLiteral(" (Stepping)") : QStringLiteral(" (Stopped)");
    setWindowTitle(caption);
    // Comes after the stores above, since the focus rules may differ once the solution or mode has
    // changed.
    updateGUI();

    // These signals come last, so their receivers find the mode, the actions and the title already
    // updated.
    if (newMode != oldMode) {
        if (newMode == 3)
            emit onDebugStop();
        else if (newMode == 2)
            emit onDebugRun();
    }
}

// Runs setMode() again for the present mode, for use when something other than the mode has
// changed, such as the solution.
void CorvelWindow::refreshMode()
{
    const int previous = mode;
    // With 4 as the old mode, setMode() sees a change: refreshing in mode 3 emits onDebugStop()
    // again, and in mode 2 startingExecution() and onDebugRun().
    mode = 4;
    // A mode that already was 4 becomes 0, so the placeholder does not survive a refresh.
    setMode(previous == 4 ? 0 : previous);
}
