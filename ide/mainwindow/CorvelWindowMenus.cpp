// The main window's menus, ribbon and tool bars: built from the GUI definition, every command
// connected to what carries it out, and the menus the window fills as they open.
#include "CorvelWindow.h"


#include <ide/projectexplorer/ProjectWindow.h>
#include <ide/sourcecontrol/SourceCodeControlSystem.h>

#include <gui/actions/Actions.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/DropdownAction.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/actions/GuiSettings.h>
#include <gui/bars/CorvelToolBar.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3Action.h>
#include <gui/q3/Q3ToolBar.h>
#include <gui/ribbon/FluentRibbon.h>
#include <gui/shell/ProxyAction.h>
#include <gui/shell/WindowAction.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/labels/TextIconLabel.h>
#include <build/log/BuildLog.h>
#include <ide/debugwindows/BreakpointWindow.h>
#include <settings/EnvironmentPropertyValue.h>
#include <web/WebWindows.h>

#include "MainWindowGlobals.h"

#include <gui/clipboard/ClipboardRingWindow.h>
#include <ide/bookmarks/BookmarksWindow.h>

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QSignalMapper>
#include <QTimer>
#include <QToolBar>

namespace {
// Commands that many windows understand: the first object of the focus chain with the slot runs it.
const CorvelWindow::CommandSlot kFocusChainCommands[] = {
    {"DebugLocateMemory", "1locateMemory()"},
    {"FileSave", "1save()"},
    {"FileSaveAndClose", "1saveAndClose()"},
    {"FileSaveAs", "1saveAs()"},
    {"FileSaveCopyAs", "1saveCopyAs()"},
    {"EditCycleClipboardRing", "1cycleClipboardRing()"},
    {"EditSetArgument0", "1setArgument0()"},
    {"EditSetArgument1", "1setArgument1()"},
    {"EditSetArgument2", "1setArgument2()"},
    {"EditSetArgument3", "1setArgument3()"},
    {"EditSetArgument4", "1setArgument4()"},
    {"EditSetArgument5", "1setArgument5()"},
    {"EditSetArgument6", "1setArgument6()"},
    {"EditSetArgument7", "1setArgument7()"},
    {"EditSetArgument8", "1setArgument8()"},
    {"EditSetArgument9", "1setArgument9()"},
    {"EditCut", "1cut()"},
    {"EditCutAppend", "1cutAppend()"},
    {"EditCutLines", "1cutLines()"},
    {"EditCutLinesAppend", "1cutLinesAppend()"},
    {"EditCutMarked", "1cutMarked()"},
    {"EditCutMarkedAppend", "1cutMarkedAppend()"},
    {"EditCopy", "1copy()"},
    {"EditCopyAppend", "1copyAppend()"},
    {"EditCopyLines", "1copyLines()"},
    {"EditCopyLinesAppend", "1copyLinesAppend()"},
    {"EditCopyMarked", "1copyMarked()"},
    {"EditCopyMarkedAppend", "1copyMarkedAppend()"},
    {"EditCopyLink", "1copyLink()"},
    {"ToolCheckSyntax", "1checkSyntax()"},
    {"ToolTidyDocument", "1tidyDocument()"},
    {"NewFileComparison", "1toolDiffClicked()"},
    {"CompareRedo", "1recompare()"},
    {"CompareSwapFiles", "1swapFiles()"},
    {"CompareNextDifference", "1nextDifference()"},
    {"ComparePreviousDifference", "1prevDifference()"},
    {"CompareSideBySide", "1viewSideBySide()"},
    {"CompareAboveAndBelow", "1viewAboveAndBelow()"},
    {"ViewRefresh", "1refresh()"},
    {"EditSwapAnchors", "1swapAnchors()"},
    {"EditScrollToTop", "1scrollTop()"},
    {"EditScrollToMiddle", "1scrollMiddle()"},
    {"EditScrollToBottom", "1scrollBottom()"},
    {"EditPaste", "1paste()"},
    {"EditPasteAsString", "1pasteAsString()"},
    {"EditPasteAsComment", "1pasteAsComment()"},
    {"EditPasteAsHTML", "1pasteAsHTML()"},
    {"EditPasteAll", "1pasteAll()"},
    {"EditDelete", "1del()"},
    {"EditDeleteWord", "1deleteWord()"},
    {"EditDeleteLine", "1deleteLine()"},
    {"EditDeleteStartOfLine", "1deleteStartOfLine()"},
    {"EditDeleteEndOfLine", "1deleteEndOfLine()"},
    {"EditRemove", "1remove()"},
    {"EditRename", "1rename()"},
    {"EditInsertFile", "1insertFile()"},
    {"EditShowSuggestions", "1showSuggestions()"},
    {"EditUndo", "1undo()"},
    {"EditRedo", "1redo()"},
    {"EditUndoAll", "1undoAll()"},
    {"EditRedoAll", "1redoAll()"},
    {"EditSelectAll", "1selectAll()"},
    {"EditSelectWord", "1selectWord()"},
    {"EditSelectLine", "1selectLine()"},
    {"EditIndent", "1tab()"},
    {"EditOutdent", "1backtab()"},
    {"EditColumnTidy", "1columnTidy()"},
    {"EditFormat", "1sourceFormat()"},
    {"EditQuickFix", "1quickFix()"},
    {"EditDeleteTrailingWhitespace", "1deleteTrailingWhitespace()"},
    {"EditJoinLines", "1joinLines()"},
    {"EditJoinLinesWithoutSpace", "1joinLinesWithoutSpace()"},
    {"EditComment", "1commentSelection()"},
    {"EditUncomment", "1uncommentSelection()"},
    {"EditToggleComment", "1toggleCommentSelection()"},
    {"EditSortAscending", "1sortAscending()"},
    {"EditSortDescending", "1sortDescending()"},
    {"EditToggleVisibleWhitespace", "1viewWhitespace()"},
    {"EditToggleColumnGuide", "1toggleColumnGuide()"},
    {"EditExpandFold", "1expandFold()"},
    {"EditExpandFoldRecursively", "1expandFoldRecursively()"},
    {"EditExpandAllFolds", "1expandAllFolds()"},
    {"EditCollapseFold", "1collapseFold()"},
    {"EditCollapseFoldRecursively", "1collapseFoldRecursively()"},
    {"EditCollapseAllFolds", "1collapseAllFolds()"},
    {"EditCollapseLevel1Folds", "1collapseLevel1Folds()"},
    {"EditCollapseLevel2Folds", "1collapseLevel2Folds()"},
    {"EditCollapseLevel3Folds", "1collapseLevel3Folds()"},
    {"EditCollapseLevel4Folds", "1collapseLevel4Folds()"},
    {"EditCollapseLevel5Folds", "1collapseLevel5Folds()"},
    {"EditCollapseLevel6Folds", "1collapseLevel6Folds()"},
    {"EditCollapseLevel7Folds", "1collapseLevel7Folds()"},
    {"EditCollapseLevel8Folds", "1collapseLevel8Folds()"},
    {"EditCollapseLevel9Folds", "1collapseLevel9Folds()"},
    {"EditToggleFold", "1toggleFold()"},
    {"EditToggleAllFolds", "1toggleAllFolds()"},
    {"EditToggleHeaderCodeFile", "1switchSourceHeader()"},
    {"EditToggleSplitWindow", "1toggleSplitWindow()"},
    {"EditDuplicateLine", "1duplicateLine()"},
    {"EditTransposeLines", "1transposeLines()"},
    {"EditTransposeWords", "1transposeWords()"},
    {"EditGoToLine", "1gotoLine()"},
    {"EditGoToDefinition", "1goToDefinition()"},
    {"EditGoToDeclaration", "1goToDeclaration()"},
    {"EditGoToHeader", "1goToHeader()"},
    {"EditGoToHeaderOpposite", "1goToHeaderOpposite()"},
    {"WindowMoveOpposite", "1windowMoveOpposite()"},
    {"EditMatchDelimiter", "1matchDelimiter()"},
    {"EditMatchDelimiterExtend", "1matchDelimiterExtend()"},
    {"EditTabify", "1tabify()"},
    {"EditUntabify", "1untabify()"},
    {"EditAlignLeft", "1alignLeft()"},
    {"EditAlignRight", "1alignRight()"},
    {"EditCenter", "1center()"},
    {"EditConvertToHTML", "1convertToHTML()"},
    {"EditConvertToString", "1convertToString()"},
    {"EditUppercase", "1uppercase()"},
    {"EditLowercase", "1lowercase()"},
    {"EditUppercaseHex", "1uppercaseHex()"},
    {"EditSwitchcase", "1switchcase()"},
    {"EditCamelcase", "1camelcase()"},
    {"EditSplitcase", "1splitcase()"},
    {"EditFind", "1find()"},
    {"EditFindIncremental", "1findIncremental()"},
    {"EditFindMethod", "1findMethod()"},
    {"EditFindReferences", "1findReferences()"},
    {"EditRenameSymbol", "1renameSymbol()"},
    {"EditFindInclude", "1findInclude()"},
    {"EditReplace", "1replace()"},
    {"EditReplaceNext", "1replaceNext()"},
    {"EditReplaceAll", "1replaceAll()"},
    {"EditFindNext", "1findNext()"},
    {"EditFindPrev", "1findPrev()"},
    {"EditFindNextSelected", "1findNextSelected()"},
    {"EditFindPrevSelected", "1findPrevSelected()"},
    {"EditFindMarkAll", "1markAllSelected()"},
    {"EditFindNextFunction", "1findNextFunction()"},
    {"EditFindPrevFunction", "1findPrevFunction()"},
    {"EditSelectBlockExtendUp", "1lineUpBlockExtend()"},
    {"EditSelectBlockExtendDown", "1lineDownBlockExtend()"},
    {"EditSelectBlockExtendLeft", "1charLeftBlockExtend()"},
    {"EditSelectBlockExtendRight", "1charRightBlockExtend()"},
    {"EditMoveSelectedLineUp", "1moveSelectedLineUp()"},
    {"EditMoveSelectedLineDown", "1moveSelectedLineDown()"},
    {"HTMLBold", "1bold()"},
    {"HTMLItalic", "1italic()"},
    {"HTMLUnderline", "1underline()"},
    {"HTMLSuperscript", "1superscript()"},
    {"HTMLSubscript", "1subscript()"},
    {"HTMLNumberedList", "1numberedList()"},
    {"HTMLBulletList", "1bulletList()"},
    {"HTMLListItem", "1listItem()"},
    {"HTMLHorizontalLine", "1horizontalLine()"},
    {"HTMLHeading1", "1heading1()"},
    {"HTMLHeading2", "1heading2()"},
    {"HTMLHeading3", "1heading3()"},
    {"HTMLHeading4", "1heading4()"},
    {"HTMLHeading5", "1heading5()"},
    {"HTMLHeading6", "1heading6()"},
    {"EditToggleReadOnly", "1toggleReadOnly()"},
    {"DebugAddToWatch", "1addToWatch()"},
    {"DebugDeleteWatch", "1deleteWatch()"},
    {"DebugQuickWatch", "1quickWatch()"},
    {"DebugEditFileSearchPaths", "1debugEditSearchPaths()"},
    {"DebugLoadSymbols", "1debugLoadSymbols()"},
    {"DebugUnLoadSymbols", "1debugUnLoadSymbols()"},
    {"BookmarkToggle", "1bookmarkToggle()"},
    {"BreakpointToggle", "1toggleBreakpoint()"},
    {"BreakpointToggleEnable", "1toggleBreakpointEnable()"},
    {"BreakpointDelete", "1deleteBreakpoint()"},
    {"BreakpointNewSourceCodeBreakpoint", "1newSourceCodeBreakpoint()"},
    {"BreakpointNewFunctionBreakpoint", "1newFunctionBreakpoint()"},
    {"BreakpointNewDataBreakpoint", "1newDataBreakpoint()"},
    {"SetExpressionBreakpoint", "1setExpressionBreakpoint()"},
    {"DebugSetToZero", "1dataSetToZero()"},
    {"DebugSetToOne", "1dataSetToOne()"},
    {"DebugIncrement", "1dataIncrement()"},
    {"DebugDecrement", "1dataDecrement()"},
    {"DebugInvert", "1dataInvert()"},
    {"DebugNegate", "1dataNegate()"},
    {"ScriptRun", "1runScript()"},
    {"EditIncreaseTextSize", "1increaseTextSize()"},
    {"EditDecreaseTextSize", "1decreaseTextSize()"},
    {"EditRestoreTextSize", "1restoreTextSize()"},
};

// Commands of the window itself.
const CorvelWindow::CommandSlot kWindowCommands[] = {
    {"ProjectReload", "1reloadProject()"},
    {"ProjectFindProject", "1findProject()"},
    {"ShowAllToolbars", "1showAllToolbars()"},
    {"HideAllToolbars", "1hideAllToolbars()"},
    {"DebugLocate", "1locateToAddress()"},
    {"AddToFavorites", "1addToFavorites()"},
    {"ViewProjectDependencies", "1editProjectDependencies()"},
    {"ViewProjectMacros", "1viewProjectMacrosClicked()"},
    {"ViewProperties", "1viewProjectProperties()"},
    {"ViewProjectConfigurations", "1editProjectConfigurations()"},
    {"FileOpenFromSolution", "1openFromSolutionClicked()"},
    {"OpenPackagesDirectory", "1openInFileExplorer()"},
    {"OpenSamplesDirectory", "1openInFileExplorer()"},
    {"OpenTargetsDirectory", "1openInFileExplorer()"},
    {"OpenCorvelDirectory", "1openInFileExplorer()"},
    {"OpenProjectDirectory", "1openInFileExplorer()"},
    {"OpenCorvelUserDirectory", "1openInFileExplorer()"},
    {"OpenToolsConfigurationFile", "1openToolsDotXML()"},
    {"EditFindSymbol", "1findSymbolClicked()"},
    {"FileOpenFile", "1fileOpenFileClicked()"},
    {"FileOpenSolution", "1fileOpenSolutionClicked()"},
    {"FileClose", "1fileCloseClicked()"},
    {"FileCloseSolution", "1closeSolution()"},
    {"FileSaveAll", "1fileSaveAllClicked()"},
    {"FilePrint", "1print()"},
    {"FilePrintPreview", "1printPreview()"},
    {"FileSelectInExplorer", "1selectInFileExplorer()"},
    {"FileCopyFullPath", "1copyFullPath()"},
    {"FilePageSetup", "1pageSetup()"},
    {"FileExit", "1exit()"},
    {"FileSaveAllAndExit", "1fileSaveAllAndExit()"},
    {"FileNewBlankFile", "1newBlankFile()"},
    {"EditFindInProject", "1findInProject()"},
    {"EditFindInSolution", "1findInSolution()"},
    {"EditFindInDocument", "1findInDocument()"},
    {"ToolFindInFiles", "1findInFiles()"},
    {"EditFindFixmeTags", "1findFixmeTags()"},
    {"EditFindAttentionTags", "1findAttentionTags()"},
    {"EditFindLintTags", "1findLintTags()"},
    {"EditProperties", "1viewEditorProperties()"},
    {"EditClearClipboard", "1clearClipboard()"},
    {"NewBinaryFileComparison", "1binaryCompare()"},
    {"ViewToggleDocks", "1viewToggleDocks()"},
    {"ShowWebBrowser", "1viewWebBrowser()"},
    {"EditPasteAsNewDocument", "1pasteNewDocument()"},
    {"BuildFindConfiguration", "1findBuildConfiguration()"},
    {"DebugDownloadActive", "1debugDownloadActiveClicked()"},
    {"Debug.StartActive", "1debugStartActiveClicked()"},
    {"DebugStepIntoActive", "1debugStepIntoActiveClicked()"},
    {"DebugResetActive", "1debugResetActiveClicked()"},
    {"DebugAttachActive", "1debugAttachActiveClicked()"},
    {"DebugExecuteActive", "1debugExecuteActiveClicked()"},
    {"DebugVerifyActive", "1debugVerifyActiveClicked()"},
    {"DebugStart", "1debugStartSelectedClicked()"},
    {"DebugStepIntoSelected", "1debugStepIntoSelectedClicked()"},
    {"DebugReset", "1debugResetSelectedClicked()"},
    {"DebugAttach", "1debugAttachSelectedClicked()"},
    {"DebugExecute", "1debugExecuteSelectedClicked()"},
    {"DebugVerify", "1debugVerifySelectedClicked()"},
    {"Debug.Go", "1debugGoClicked()"},
    {"Debug.Continue", "1debugContinueClicked()"},
    {"Debug.RunToMain", "1debugRunToMainClicked()"},
    {"Debug.Break", "1debugBreakClicked()"},
    {"Debug.Stop", "1debugStopClicked()"},
    {"Debug.Restart", "1debugRestartClicked()"},
    {"Debug.SwitchDebugMode", "1debugSwitchDebugModeClicked()"},
    {"Debug.StepInto", "1debugStepIntoClicked()"},
    {"Debug.StepOver", "1debugStepOverClicked()"},
    {"Debug.StepOut", "1debugStepOutClicked()"},
    {"Debug.IStepInto", "1debugIStepIntoClicked()"},
    {"Debug.RunToCursor", "1debugRunToClicked()"},
    {"Debug.ShowNextStatement", "1debugShowNextClicked()"},
    {"Debug.SetNextStatement", "1debugSetNextStatementClicked()"},
    {"Debug.FrameUp", "1debugFrameUpClicked()"},
    {"Debug.FrameDown", "1debugFrameDownClicked()"},
    {"Debug.ContinueAll", "1debugContinueAllClicked()"},
    {"Debug.BreakAll", "1debugBreakAllClicked()"},
    {"Debug.StepIntoAll", "1debugStepIntoAllClicked()"},
    {"Debug.StepOverAll", "1debugStepOverAllClicked()"},
    {"HelpKeyboardMap", "1keyboardMapClicked()"},
    {"HelpAbout", "1helpAboutClicked()"},
    {"HideCorvel", "1showMinimized()"},
    {"HelpF1Help", "1helpHelpClicked()"},
    {"HelpFAQ", "1helpFAQClicked()"},
    {"HelpSuggestion", "1helpSuggestionClicked()"},
    {"HelpSupport", "1helpSupportClicked()"},
    {"HelpSupportReport", "1helpSupportReportClicked()"},
    {"HelpTaviskHomePage", "1helpHomePageClicked()"},
    {"Waypoint.SnapPoint", "1waypointSnapPoint()"},
    {"Waypoint.Back", "1waypointBack()"},
    {"Waypoint.Forward", "1waypointForward()"},
    {"Browser.Back", "1browseBack()"},
    {"Browser.Forward", "1browseForward()"},
    {"Browser.Refresh", "1browseRefresh()"},
    {"Browser.Home", "1browseHome()"},
    {"BrowserOpenExternal", "1browseOpenExternal()"},
    {"BrowserIncreaseTextSize", "1browseIncreaseTextSize()"},
    {"BrowserDecreaseTextSize", "1browseDecreaseTextSize()"},
    {"BrowserSmallestTextSize", "1browseSmallestTextSize()"},
    {"BrowserSmallerTextSize", "1browseSmallerTextSize()"},
    {"BrowserMediumTextSize", "1browseMediumTextSize()"},
    {"BrowserLargerTextSize", "1browseLargerTextSize()"},
    {"BrowserLargestTextSize", "1browseLargestTextSize()"},
    {"HelpSyncContents", "1helpSyncContents()"},
    {"HelpReload", "1helpReload()"},
    {"BuildCancelBuild", "1cancelBuild()"},
    {"ProjectAddExistingFileToSelection", "1addExistingFileToSelection()"},
    {"FileNewFile", "1newFile()"},
    {"ProjectAddNewFileToSelection", "1addNewFileToSelection()"},
    {"ProjectAddExistingItem", "1addExistingFileToActiveProject()"},
    {"ProjectAddNewFile", "1addNewFileToActiveProject()"},
    {"ProjectAddNewProject", "1addNewProjectToSolution()"},
    {"FileNewProject", "1newProject()"},
    {"ViewBatchBuildConfigurations", "1editBatchBuildConfigurations()"},
    {"ToolOptions", "1toolOptionsClicked()"},
    {"ToolPreferences", "1toolOptionsClicked()"},
    {"RestoreDefaultEnvironmentSettings", "1restoreDefaultEnvironmentSettingsClicked()"},
    {"RestoreDefaultWindowSettings", "1restoreDefaultWindowSettingsClicked()"},
    {"RemoveAllUserData", "1removeAllUserDataClicked()"},
    {"WindowReverseLayout", "1reverseLayout()"},
    {"WindowCloseOtherWindows", "1closeOtherWindows()"},
    {"WindowCloseWindowsLeft", "1closeAllLeft()"},
    {"WindowCloseWindowsRight", "1closeAllRight()"},
    {"WindowSortAlphabetically", "1tabsSortAlphabetically()"},
    {"EditLocateNext", "1locateNext()"},
    {"EditLocatePrev", "1locatePrevious()"},
    {"EditorNext", "1editorNextClicked()"},
    {"EditorPrev", "1editorPrevClicked()"},
    {"EditorNextTab", "1editorNextTabClicked()"},
    {"EditorPrevTab", "1editorPrevTabClicked()"},
    {"WindowNext", "1editorNextClicked()"},
    {"WindowPrev", "1editorPrevClicked()"},
    {"WindowResetLayout", "1windowResetLayout()"},
    {"WindowSwitchPrev", "1windowSwitchPreviousClicked()"},
    {"ToggleTargetDeviceStatus", "1toggleTargetDeviceStatusDisplay()"},
    {"ToggleBuildStatus", "1toggleBuildStatusDisplay()"},
    {"ToggleInsertOverwriteStatus", "1toggleInsertOverwriteStatusDisplay()"},
    {"ToggleReadOnlyStatus", "1toggleReadOnlyStatusDisplay()"},
    {"ToggleCaretPositionStatus", "1toggleCaretPositionStatusDisplay()"},
    {"ToggleTimeStatus", "1toggleTimeDisplay()"},
    {"ToggleStatusBarSizeGrip", "1toggleStatusBarSizeGrip()"},
    {"ToggleStatusBar", "1toggleStatusBar()"},
    {"CopyStatusBarMessage", "1copyStatusBarMessage()"},
    {"HideStatusBar", "1hideStatusBar()"},
    {"ShowStatusBar", "1showStatusBar()"},
    {"MacroCancelRecording", "1cancelRecording()"},
    {"MacroStartRecording", "1startRecording()"},
    {"MacroStopRecording", "1stopRecording()"},
    {"MacroPlayRecording", "1playRecording()"},
    {"InstallPackages", "1installPackages()"},
    {"UpdatePackages", "1updatePackages()"},
    {"RemovePackages", "1removePackages()"},
    {"ReinstallPackages", "1reinstallPackages()"},
    {"ManagePackages", "1managePackages()"},
    {"ManualInstallPackages", "1manualInstallPackages()"},
    {"ViewPackages", "1viewPackages()"},
    {"DownloadPackages", "1downloadPackages()"},
    {"BuildAndDebug", "1buildAndDebug()"},
    {"BuildAndRun", "1buildAndRun()"},
    {"BuildShowLog", "1showBuildLog()"},
    // Not through the focus chain: an editor with the focus would delete at its caret.
    {"ProjectExplorerDelete", "1explorerDelete()"},
};

// The build commands in the order of their build kinds.
const char *const kBuildCommands[] = {
    "BuildBuildSolution", "BuildRebuildSolution", "BuildCleanSolution", "BuildBatchBuildSolution",
    "BuildBatchRebuildSolution", "BuildBatchCleanSolution", "ExportBatchBuildSolution", "BuildBuildProject",
    "BuildRebuildProject", "BuildCleanProject", "BuildLinkProject", "BuildBatchBuildProject",
    "BuildBatchRebuildProject", "BuildBatchCleanProject", "ExportBatchBuildProject", "BackgroundBuildBuildProject",
    "BuildCompile", "BuildLink", "BuildBuildSelection", "BuildRebuildSelection", "BuildCleanSelection",
    "ExportBuildSelection", "BatchBuildBuildSelection", "BatchBuildRebuildSelection", "BatchBuildCleanSelection",
    "BatchExportBuildSelection", "AnalyzeSelection", "BuildBuildSelectionOnly", "BuildRebuildSelectionOnly",
    "BuildCleanSelectionOnly", "ExportBuildSelectionOnly", "ExportMakefileSelection",
    "ExportCompilationDatabaseSelection"};

// Looks a command up by its registry name and gives null while no registry exists, so callers test
// the result and skip what isn't there. The plain QObject type is enough for the string-based
// connects; code that needs more, such as the toggle test in makeConnections, casts the result
// with qobject_cast and handles a null from that too.
QObject *command(const char *name)
{
    return ideActions ? ideActions->actionByName(QLatin1String(name)) : nullptr;
}

// The dock windows the tool-bar menu lists and the show and hide commands change: titled tool bars.
QList<QToolBar *> listedToolBars(QMainWindow *window)
{
    // The window's children are read afresh on each call, so the list holds the bars that exist at
    // that moment and nothing has to be kept in step when bars come or go.
    QList<QToolBar *> bars;
    // Only direct children count: a tool bar nested inside another widget of the window is left
    // out, even when it has a title. A bar without a title is dropped as well, since it would give
    // an entry without text in the tool-bar menu.
    for (QToolBar *bar : window->findChildren<QToolBar *>(QString(), Qt::FindDirectChildrenOnly))
        if (!bar->windowTitle().isEmpty())
            bars.append(bar);
    return bars;
}

// The one dock menu of the process, made on first use.
CorvelPopupMenu *dockMenu = nullptr;
} // namespace

// Copies the static table into a list in table order. makeConnections walks the array itself and
// not this list, so a caller that changes its copy has no effect on how the commands are wired.
QList<CorvelWindowCommandTables::CommandSlot> CorvelWindowCommandTables::focusChainCommands()
{
    return QList<CommandSlot>(std::begin(kFocusChainCommands), std::end(kFocusChainCommands));
}

// The same kind of copy for the commands the window runs itself. Here a slot may stand beside
// several commands: ToolOptions and ToolPreferences both name toolOptionsClicked, so the slot text
// can't serve as a unique key.
QList<CorvelWindowCommandTables::CommandSlot> CorvelWindowCommandTables::windowCommands()
{
    return QList<CommandSlot>(std::begin(kWindowCommands), std::end(kWindowCommands));
}

// The position of a name in the returned list is the build kind that build(int) receives:
// BuildBuildSolution is 0, BuildBuildProject is 7 and BuildCompile is 16. Keep the order, and
// don't sort or filter the list where the index is still needed.
QStringList CorvelWindowCommandTables::buildCommandNames()
{
    QStringList names;
    for (const char *name : kBuildCommands)
        names.append(QLatin1String(name));
    return names;
}

// Calls the explorer directly, whatever widget has the focus, and does nothing when there is no
// project window.
void CorvelWindow::explorerDelete()
{
    if (projectWindow)
        projectWindow->del();
}

// Reads the tools and search providers, then fills the menus and creates the tool bars from the
// GUI definition. The providers are loaded before the search menu is filled, and the menu bar is
// populated before the tool bars are added.
void CorvelWindow::loadGUIConfiguration()
{
    GUIBuilder::loadExternalTools(externalTools);
    GUIBuilder::loadSearchProviders(searchProviders);
    registerWebDialogs();
    fillSearchWithMenu(searchWithMenu);
    // The cast gives the null argument the type ProjectElement *, so the overload is chosen by
    // that type and not left to a bare nullptr. The menu is filled here for no particular element.
    fillOpenWithMenu(static_cast<ProjectElement *>(nullptr));
    // The object name is the same text as the definition's name in the next call, but the two are
    // separate strings: a change to one doesn't carry over to the other.
    menuBar()->setObjectName(QStringLiteral("MainMenuBar"));
    GUIBuilder::populate(menuBar(), QStringLiteral("MainMenuBar"));
    // One tool bar for each name, added in the order the builder lists them, which is also the
    // order in which they're laid out in the top area. Each bar is a child of the window and is
    // populated before it is added. The Latin-1 copy of the name lives only until the constructor
    // returns, while populate takes the original string.
    for (const QString &name : GUIBuilder::toolBarNames()) {
        auto *bar = new CorvelToolBar(this, name.toLatin1().constData());
        GUIBuilder::populate(bar, name);
        addToolBar(Qt::TopToolBarArea, bar);
    }
}

// Fills the ribbon, strip and drop-down menus, then ties each command to its receiver by name.
// Panels such as the bookmarks, clipboard and project windows are tested for null once, here, so
// they must exist beforehand: one created later gets none of these connections. Run it once for a
// window, because Qt keeps duplicate connections and a second run would make each command act
// twice.
void CorvelWindow::makeConnections()
{
    // The stretch goes in after the definition's contents, so that it ends up behind them, and
    // only when populate reports success.
    if (ribbon && GUIBuilder::populate(ribbon, QStringLiteral("MainRibbon")))
        ribbon->addStretch();
    refreshMode();

    // The strip has to exist before it can be populated, so it is created first and given up again
    // if the definition yields nothing for it.
    navigationStrip = new WidgetStrip(this, "NavigationStrip");
    navigationStrip->setMargin(4);
    if (!GUIBuilder::populate(navigationStrip, QStringLiteral("NavigatorStrip"))) {
        // The pointer is cleared together with the delete, so navigationStrip is either a filled
        // strip or null and a null test on it can be relied on.
        delete navigationStrip;
        navigationStrip = nullptr;
    }

    // Each definition name serves twice below: as the object name of the popup and as the key
    // under which the builder finds the popup's contents.
    const std::pair<const char *, DropdownAction *> dropdowns[] = {
        {"NewMenu", newFileDropdown},           {"OpenMenu", openFileDropdown},
        {"PasteMenu", pasteDropdown},           {"DebugWindowsMenu", debugDropdown},
        {"WindowsMenu", windowListDropdown},    {"CorvelWindowMenu", corvelWindowDropdown},
        {"BrowserTextSizeMenu", browserTextSizeDropdown}};
    for (const auto &[definition, dropdown] : dropdowns) {
        // A drop-down the window doesn't have is skipped before its popup is made, so no menu is
        // left without a button to open it.
        if (!dropdown)
            continue;
        // The window is the parent, so the popup lives as long as the window does. It is populated
        // before the drop-down receives it.
        auto *popup = new CorvelPopupMenu(this, definition);
        GUIBuilder::populate(popup, QLatin1String(definition));
        dropdown->setMenu(popup);
    }
    // The drop-downs' own click goes to the window they stand for.
    const std::pair<DropdownAction *, QWidget *> dropdownWindows[] = {{corvelWindowDropdown, projectWindow.data()},
                                                                      {debugDropdown, breakpointWindow}};
    // A click on the button itself, as opposed to its menu, goes to a small WindowAction made for
    // that pair, a child of the window. Both halves must exist: without the button there is no
    // sender and without the target nothing to focus.
    for (const auto &[dropdown, shown] : dropdownWindows)
        if (dropdown && shown)
            connect(dropdown, SIGNAL(activated()), new WindowAction(this, shown), SLOT(focus()));
    if (buildLog)
        buildLog->setFlag(true);
    if (buildStatusLabel)
        connect(buildStatusLabel, &CorvelLabel::doubleClicked, this, &CorvelWindow::showBuildLog);
    // The explorer's messages appear in the status bar only when both exist at this point. The
    // signal passes its text straight on, with no step in the window between them.
    if (projectWindow && corvelStatusBar)
        connect(projectWindow, SIGNAL(message(const QString &)), corvelStatusBar, SLOT(showMessage(const QString &)));

    // Each entry gets a ProxyAction of its own that holds the slot's name, because the receiver
    // isn't known until the command is chosen. The slot texts already start with the 1 that Qt's
    // SLOT() macro puts in front, so they're passed as they stand; wrapping them in SLOT() again
    // would spoil them. Entries without a registered action are skipped.
    for (const CommandSlot &entry : kFocusChainCommands)
        if (QObject *action = command(entry.action))
            connect(action, SIGNAL(activated()), new ProxyAction(this, entry.slot), SLOT(activated()));
    // Here the receiver is fixed, so the table's slot is connected to the window directly. Qt
    // resolves these names at run time: a misspelled slot still compiles, then fails with a
    // warning and leaves its command dead. After adding an entry, check that the window declares
    // exactly that slot.
    for (const CommandSlot &entry : kWindowCommands)
        if (QObject *action = command(entry.action)) {
            // A toggle action only changes its check mark: the user's choice of it runs the command,
            // which switches the setting that the mark then follows.
            auto *toggle = qobject_cast<Q3Action *>(action);
            // A QAction emits triggered() when the user chooses it and not when code calls
            // setChecked(), so bringing the mark in line with its setting doesn't run the command
            // again. Listening to toggled() would make that update switch the setting back.
            if (toggle && toggle->isToggleAction())
                connect(toggle->menuAction(), SIGNAL(triggered()), this, entry.slot);
            else
                connect(action, SIGNAL(activated()), this, entry.slot);
        }
    // Makes the first connection, to the script system held in scripts at this moment. When that
    // system is replaced later, setScriptSystem moves the connection.
    connectScriptStop(true);
    connectBreakpointCommands();

    // These commands hand their new state to the slot, which the tables above can't express
    // because their slots take no argument. That is why MacroPauseRecording is here while the
    // other macro commands are in kWindowCommands: pauseRecording(true) pauses and
    // pauseRecording(false) resumes.
    const std::pair<const char *, const char *> toggles[] = {{"ViewFullScreen", SLOT(viewFullScreenToggled(bool))},
                                                              {"Debug.AutoStep", SLOT(debugAutoStepToggled(bool))},
                                                              {"MacroPauseRecording", SLOT(pauseRecording(bool))}};
    for (const auto &[name, slot] : toggles)
        if (QObject *action = command(name))
            connect(action, SIGNAL(toggled(bool)), this, slot);
    // The commands that close windows listen to deferredActivated() and not to activated(), as the
    // build commands below do. Moving one of them to kWindowCommands would therefore change the
    // signal that starts it. WindowCloseFocused and WindowCloseTab share one slot and so do the
    // same thing.
    const std::pair<const char *, const char *> deferred[] = {
        {"WindowCloseFocused", SLOT(windowCloseFocused())},       {"WindowCloseTab", SLOT(windowCloseFocused())},
        {"WindowCloseAll", SLOT(windowCloseAllClicked())},        {"WindowCloseAllUnedited", SLOT(closeAllUneditedWindows())},
        {"WindowCloseAllEdited", SLOT(closeAllEditedWindows())}};
    for (const auto &[name, slot] : deferred)
        if (QObject *action = command(name))
            connect(action, SIGNAL(deferredActivated()), this, slot);

    // The configuration is passed on by its index and the other two choices by their text, so the
    // order of the entries matters for this combo box only. All three boxes must have been created
    // by now, as there is no null test here.
    connect(buildConfigurationCombo, SIGNAL(activated(int)), this, SLOT(setBuildConfiguration(int)));
    connect(activeProjectCombo, SIGNAL(activated(QString)), this, SLOT(setActiveProject(QString)));
    connect(activePerspectiveCombo, SIGNAL(activated(QString)), this, SLOT(setPerspective(QString)));

    // The build commands share one slot that needs a number, while their signal carries none. The
    // mapper supplies it: it remembers a number for each action and sends that on when the action
    // fires. It belongs to the window, and buildMapper keeps it within reach after this method
    // ends.
    auto *builds = new QSignalMapper(this);
    buildMapper = builds;
    // The index in kBuildCommands is the build kind. BuildCompile is entry 16 counted from 0, so
    // choosing it leads through map() and mapped(16) to build(16). A name inserted in the middle
    // would shift the kinds of all the names after it, while one missing from the registry leaves
    // a gap and shifts nothing.
    for (int kind = 0; kind < int(std::size(kBuildCommands)); ++kind)
        if (QObject *action = command(kBuildCommands[kind])) {
            // The mapping is keyed by the sending object, as map() looks up whoever emitted the
            // signal. The action itself must therefore stay the direct sender; an object put
            // between the two would need the mapping instead.
            builds->setMapping(action, kind);
            connect(action, SIGNAL(deferredActivated()), builds, SLOT(map()));
        }
    // One connection serves all the build commands, since the number tells them apart.
    connect(builds, SIGNAL(mapped(int)), this, SLOT(build(int)));

    auto *sourceControl = new QSignalMapper(this);
    sourceControlMapper = sourceControl;
    // The index in sourceControlActions is the operation code, and empty places are skipped
    // without renumbering the rest. The registry pointer is tested before each look at the array,
    // so without a registry the loop ends at once.
    for (int code = 0; ideActions && code < int(std::size(ideActions->sourceControlActions)); ++code)
        if (Q3Action *action = ideActions->sourceControlActions[code]) {
            // Choosing the action stored at index 4, for example, makes the mapper emit mapped(4).
            // What receives that number is connected further down, and only if there is a project
            // window.
            sourceControl->setMapping(action, code);
            connect(action, SIGNAL(activated()), sourceControl, SLOT(map()));
        }
    if (bookmarksWindow) {
        // These go straight to the bookmarks window and not through the focus chain, so they work
        // wherever the focus is. BookmarkToggle isn't among them: it is in kFocusChainCommands,
        // because it needs the window that has the focus.
        const std::pair<const char *, const char *> bookmarkCommands[] = {
            {"BookmarkNext", SLOT(nextBookmark())},
            {"BookmarkPrev", SLOT(prevBookmark())},
            {"BookmarkFirst", SLOT(firstBookmark())},
            {"BookmarkLast", SLOT(lastBookmark())},
            {"BookmarkClearAll", SLOT(clearAllBookmarks())},
            {"BookmarkNextInDocument", SLOT(nextBookmarkInDocument())},
            {"BookmarkPrevInDocument", SLOT(prevBookmarkInDocument())},
            {"BookmarkFirstInDocument", SLOT(firstBookmarkInDocument())},
            {"BookmarkLastInDocument", SLOT(lastBookmarkInDocument())},
            {"BookmarkClearAllInDocument", SLOT(clearAllBookmarksInDocument())},
            {"BookmarkClear", SLOT(clearBookmark())}};
        for (const auto &[name, slot] : bookmarkCommands)
            if (QObject *action = command(name))
                connect(action, SIGNAL(activated()), bookmarksWindow, slot);
        // The numbered bookmarks run from 1 to 9; there is no 0. Command and slot names are put
        // together from the digit: for n = 3, BookmarkSet3 is connected to 1dropBookmark3() and
        // BookmarkGoTo3 to 1goToBookmark3().
        for (int n = 1; n <= 9; ++n) {
            // In the slot texts below, the leading 1 is the mark that SLOT() would add and has
            // nothing to do with the bookmark's number. It stays 1 for all nine, and only the
            // digit near the end changes.
            const QByteArray digit = QByteArray::number(n);
            if (QObject *action = command(("BookmarkSet" + digit).constData()))
                connect(action, SIGNAL(activated()), bookmarksWindow, ("1dropBookmark" + digit + "()").constData());
            if (QObject *action = command(("BookmarkGoTo" + digit).constData()))
                connect(action, SIGNAL(activated()), bookmarksWindow, ("1goToBookmark" + digit + "()").constData());
        }
    }
    // The explorer's commands go to the explorer, those it does not offer yet nowhere.
    if (projectWindow) {
        // The receiver is the explorer itself, so these slots must be declared there and not in
        // the window. setActiveProject() without an argument is the explorer's slot; the window's
        // own, connected to the combo box above, takes the project's name.
        const std::pair<const char *, const char *> explorerCommands[] = {
            {"ProjectAddLinkToSolution", SLOT(importSolution())},
            {"ProjectSetActiveProject", SLOT(setActiveProject())},
            {"FocusProjectFilter", SLOT(startNameFiltering())},
            {"SourceControlConfigure", SLOT(configureSourceControl())},
            {"SourceControlRefresh", SLOT(refreshSourceControlStatus())},
            {"SourceControlCompare", SLOT(vcsCompare())},
            {"SourceControlMerge", SLOT(vcsMerge())},
            {"SourceControlRepositoryExplorer", SLOT(vcsShowSourceControlExplorer())},
            {"SourceControlSwitchBranch", SLOT(vcsSwitchBranch())}};
        for (const auto &[name, slot] : explorerCommands)
            if (QObject *action = command(name))
                connect(action, SIGNAL(activated()), projectWindow, slot);
        // Completes the path begun with the source-control mapper: the action's index arrives as
        // the operation code. Without an explorer the actions still reach the mapper, but its
        // number goes nowhere.
        connect(sourceControl, SIGNAL(mapped(int)), projectWindow, SLOT(runSourceControlOperation(int)));
    }
    // The log belongs to the source-control system, a single shared object, so this command is
    // connected even when there is no explorer.
    if (QObject *action = command("SourceControlShowLog"))
        connect(action, SIGNAL(activated()), &SourceCodeControlSystem::instance(), SLOT(showLog()));
    // The window is told each time the menu is about to open, which lets it bring the entries up
    // to date first. An entry's number then goes to activatedXtra, whose int must match the
    // numbers the entries were given.
    if (QWidget *menu = GUIBuilder::sourceControlMenu()) {
        connect(menu, SIGNAL(aboutToShow()), this, SLOT(VCSMenuAboutToShow()));
        connect(menu, SIGNAL(activated(int)), this, SLOT(activatedXtra(int)));
    }

    // Text chosen in the ring comes back to the window through pasteText, and the clear command
    // goes to the ring directly. The first connection uses member pointers and is checked when
    // compiling; the second uses names and is checked only when it runs.
    if (clipboardRingWindow) {
        connect(clipboardRingWindow, &ClipboardRingWindow::pasteText, this, &CorvelWindow::pasteText);
        if (QObject *action = command("EditClearClipboardRing"))
            connect(action, SIGNAL(activated()), clipboardRingWindow, SLOT(clearRing()));
    }

    // The registry has the crash tests only when start-up enabled them.
    if (QObject *action = command("CrashTest"))
        connect(action, SIGNAL(activated()), this, SLOT(crashTestClicked()));
    if (QObject *action = command("CrashTest2"))
        connect(action, SIGNAL(activated()), this, SLOT(crashTest2Clicked()));
}

// QMainWindow calls this when a context menu is asked for over its dock windows or tool bars, and
// would show the menu returned. No position is passed in, so the cursor's global position is used.
// The call returns only after the dock menu has closed.
QMenu *CorvelWindow::createPopupMenu()
{
    showDockMenu(QCursor::pos());
    // The menu has run; the framework shows none of its own.
    return nullptr;
}

// Shows the shared menu at a position in global screen coordinates and waits until it closes. The
// result is true whether or not an entry was chosen, so it says nothing about the user's choice.
bool CorvelWindow::showDockMenu(const QPoint &position)
{
    // The menu is filled on the first call only, from the ViewMenu definition although the object
    // is named DockMenu. Later calls reuse it as it is, so a change in the definition doesn't show
    // up here.
    if (!dockMenu) {
        dockMenu = new CorvelPopupMenu(this, "DockMenu");
        GUIBuilder::populate(dockMenu, QStringLiteral("ViewMenu"));
        // Once is enough, because the entries aren't rebuilt on later calls. Code that adds
        // entries to this menu afterwards has to call it again for them.
        clearShortcuts(dockMenu);
    }
    const QList<QAction *> entries = dockMenu->actions();
    // An empty menu gives null here, and exec() then simply opens at the position. Otherwise it
    // places the menu so that this first entry lies at the position.
    QAction *first = entries.isEmpty() ? nullptr : entries.front();
    // Active once the menu shows, so that the keyboard starts there.
    QTimer::singleShot(0, dockMenu, [first] { dockMenu->setActiveAction(first); });
    // exec() runs its own event loop until the menu closes, and the zero timer above fires inside
    // that loop. The timer must be started before this line; started after it, the entry would
    // become active only once the menu had gone.
    dockMenu->exec(position, first);
    return true;
}

// Rebuilds the tool-bar menu each time it opens, so that its entries and check marks match the
// bars as they are now.
void CorvelWindow::toolbarMenuAboutToShow()
{
    // Clearing also deletes the entries the menu made itself, and their connections with them.
    // Without it each opening would add another set of the same entries.
    toolbarMenu->clear();
    for (QToolBar *listed : listedToolBars(this)) {
        // Only the dock windows that are tool bars of the Qt 3 kind: a strip is none.
        auto *bar = qobject_cast<Q3ToolBar *>(listed);
        if (!bar)
            continue;
        // The entry belongs to the menu and lasts until the next clear(). It is tied to one bar,
        // not to a title, so two bars with the same title each get a working entry.
        QAction *entry = toolbarMenu->addAction(bar->windowTitle());
        entry->setCheckable(true);
        // The mark is set from the bar's visibility before the entry is connected. The connection
        // uses triggered, which setChecked() doesn't emit, so setting the mark never shows or
        // hides a bar; choosing the entry of a visible bar hides it.
        entry->setChecked(bar->isVisible());
        connect(entry, &QAction::triggered, bar, &Q3ToolBar::toggleVisible);
    }
    toolbarMenu->addSeparator();
    // The two general commands are the registry's own actions added to this menu, so they run
    // through the connections made in makeConnections and need none here. One that is missing or
    // of another type is left out.
    for (const char *name : {"ShowAllToolbars", "HideAllToolbars"})
        if (auto *action = qobject_cast<CorvelAction *>(command(name)))
            action->addTo(toolbarMenu);
    // Runs last, after the shared commands have been added, so that it covers their entries as
    // well as those of the bars.
    clearShortcuts(toolbarMenu);
}

// Acts on each titled tool bar of the window, which can be more than the menu lists: the menu also
// demands a Q3ToolBar, this doesn't. Untitled bars keep their state.
void CorvelWindow::showAllToolbars()
{
    for (QToolBar *bar : listedToolBars(this))
        bar->show();
}

// The counterpart of showAllToolbars over the same list, so the one brings back what the other
// hid. It doesn't remember which bars were hidden before: hiding all and then showing all leaves
// each of them visible.
void CorvelWindow::hideAllToolbars()
{
    for (QToolBar *bar : listedToolBars(this))
        bar->hide();
}

// Changes the stored setting and doesn't touch the ribbon itself, so the setting remains the one
// place that decides. If the setting can't be found, nothing happens.
void CorvelWindow::toggleRibbon()
{
    if (EnvironmentPropertyValue *show = environmentSetting(QStringLiteral("Environment/General/Ribbon/Show")))
        show->setValue(!show->boolValue());
}

// Decides from its arguments alone. With Auto, the limit itself still counts as small: 96 and 120
// dots per inch give false, 144 gives true. Otherwise only the exact text Yes gives true; No, an
// empty text or another spelling such as yes gives false, whatever the resolution.
bool CorvelWindowCommandTables::largeIconsWanted(const QString &setting, double dotsPerInch)
{
    if (setting == QLatin1String("Auto"))
        return dotsPerInch > 120;
    return setting == QLatin1String("Yes");
}

// Works out the icon size from the setting and the primary screen and applies it to the window. It
// reads both anew on each call, so it has to be called again after either has changed.
void CorvelWindow::updateLargeIcons()
{
    const EnvironmentPropertyValue *setting = environmentSetting(QStringLiteral("Environment/General/Large Icons"));
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Each missing source has a fallback: no setting counts as Auto and no screen as 96 dots per
    // inch. With both missing the result is false, hence small icons. Only the primary screen is
    // asked, even if the window is on another one.
    const bool large = largeIconsWanted(setting ? setting->effectiveValue() : QStringLiteral("Auto"),
                                        screen ? screen->logicalDotsPerInchX() : 96);
    setUsesBigPixmaps(large);
}

// Makes or removes the connections to the current script system. Both directions are kept together
// because a disconnect must name the same sender, signal, receiver and slot as the connect it
// undoes; change one branch and the other has to follow.
void CorvelWindow::connectScriptStop(bool connecting)
{
    // Both the stop command and the end of debugging stop the running scripts.
    QObject *action = command("JavaScriptStopScript");
    // The command is optional and is tested in both branches. The signal from the window isn't, so
    // the end of debugging stops the scripts even where the stop command isn't registered.
    if (connecting) {
        if (action)
            connect(action, SIGNAL(activated()), scripts, SLOT(requestStop()));
        connect(this, SIGNAL(stoppingDebugger()), scripts, SLOT(requestStop()));
    } else {
        if (action)
            disconnect(action, SIGNAL(activated()), scripts, SLOT(requestStop()));
        disconnect(this, SIGNAL(stoppingDebugger()), scripts, SLOT(requestStop()));
    }
}

// Replaces the script system that receives stop requests. The old one is only disconnected, not
// deleted. Call it after makeConnections, which makes the first connection itself: the other way
// round, the new system would be connected twice and get each request twice.
void CorvelWindow::setScriptSystem(CorvelScriptSystem *system)
{
    // Must come before the assignment, because connectScriptStop works on whatever scripts points
    // to. Done afterwards, it would look for connections to the new system and leave the old one
    // still receiving stop requests.
    connectScriptStop(false);
    scripts = system;
    connectScriptStop(true);
}
