#pragma once
// The IDE's one top-level window and the hub of its process: the window groups that hold editors and
// dock windows, the status bar, the tool-bar widgets and the state every IDE command reads and changes.
#include "CorvelApplication.h"
#include "CorvelWindowBrowserState.h"
#include "CorvelWindowBuildState.h"
#include "CorvelWindowCommandTables.h"
#include "CorvelWindowDebugSourceState.h"
#include "CorvelWindowDebugVariant.h"
#include "CorvelWindowDebugWindows.h"
#include "CorvelWindowEditorLists.h"
#include "CorvelWindowFormattingStyles.h"
#include "CorvelWindowLanguageServerState.h"
#include "CorvelWindowLayoutGroups.h"
#include "CorvelWindowPackageState.h"
#include "CorvelWindowPerspectiveState.h"
#include "CorvelWindowProjectModelHooks.h"
#include "CorvelWindowScriptClasses.h"
#include "CorvelWindowSearchDialogs.h"
#include "CorvelWindowSessionState.h"
#include "CorvelWindowSettingChanges.h"
#include "CorvelWindowStatusFields.h"
#include "CorvelWindowToolBarWidgets.h"
#include "CorvelWindowToolLists.h"

#include <gui/q3/Q3MainWindow.h>
#include <project/ProjectSystemHelpers.h>
#include <script/ESClass.h>
#include <scripthost/CorvelScriptSystem.h>
#include <settings/FileTypeHandler.h>
#include <settings/FileTypes.h>
#include <editor/lsp/ClientInterface.h>
#include <base/core/Path.h>
#include <project/diagnostics/Bookmark.h>
#include <debug/DebugSearchFileMap.h>
#include <base/core/FindParameters.h>

#include <QEventLoop>
#include <QLinkedList>
#include <QList>
#include <QPair>
#include <QRect>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class BinaryEdit;
class FileDisassemblyCodeEdit;
class CodeEdit;
class BuildLog;
class CorvelWindowCodeEditHost;
class CorvelWindowDisassemblyListing;
class CorvelWindowSourceDebugger;
class ESContext;
class Edit;
class FileDialog;
class PrintInterface;
class ProjectElement;
class PropertyClass;
class PropertyEditor;
class PropertyValue;
class QPixmap;
class QSignalMapper;
class QTextStream;
class QTimer;
class QToolButton;
class StandardProjectSystem;
class SystemMacros;
class DialogPaintWatcher;
class WindowGroup;
class CorvelShellHost;
class CorvelWindowToolHost;
class HUD;
class ObjectFileInterface;
class HelpBrowser;
class HelpContentsWindow;
class HelpSystem;
class ConfigurationSelector;
class ProjectSelector;
class ProjectItem;
class PropertyValueList;
class HistoryManager;
class Q3ListViewItem;
class QDomDocument;
struct DownloadInfo;
class PackageManagerDialog;
class PackageSystemPackageInfo;
class CorvelWindowDebuggerHelperFunctions;
class DisassemblyCodeEdit;
class ElfDwarfFrame;
class HistoryWindow;
class EnvironmentOptionsDialog;
namespace JSON {
class Value;
}
namespace LanguageServer {
struct Position;
}

class CorvelWindow : public Q3MainWindow,
                     public FileTypeHandler,
                     public ESClass,
                     public LanguageServer::ClientInterface,
                     public ProjectSystemHelpers,
                     public CorvelWindowDebugVariant,
                     public CorvelWindowProjectModelHooks,
                     public CorvelWindowSessionState,
                     public CorvelWindowToolBarWidgets,
                     public CorvelWindowStatusFields,
                     public CorvelWindowLayoutGroups,
                     public CorvelWindowPerspectiveState,
                     public CorvelWindowEditorLists,
                     public CorvelWindowBuildState,
                     public CorvelWindowDebugWindows,
                     public CorvelWindowDebugSourceState,
                     public CorvelWindowBrowserState,
                     public CorvelWindowToolLists,
                     public CorvelWindowPackageState,
                     public CorvelWindowLanguageServerState,
                     public CorvelWindowFormattingStyles,
                     public CorvelWindowSettingChanges,
                     public CorvelWindowSearchDialogs,
                     public CorvelWindowScriptClasses,
                     public CorvelWindowCommandTables
{
    Q_OBJECT
    // File types and file handling: the shared file dialog's remembered directory and default filter.
    Q_PROPERTY(QString fileDialogInitialDirectory READ fileDialogInitialDirectory WRITE setFileDialogInitialDirectory)
    Q_PROPERTY(QString fileDialogDefaultFilter READ fileDialogDefaultFilter WRITE setFileDialogDefaultFilter)
    // Solutions, projects and session: the selection and settings the session file keeps.
    Q_PROPERTY(QString buildConfiguration READ buildConfiguration WRITE setSessionBuildConfiguration)
    Q_PROPERTY(QString activeProject READ activeProjectName WRITE setSessionActiveProject)
    Q_PROPERTY(QStringList sessionSettings READ sessionSettingList WRITE setSessionSettingList)
    // The debug source search directories and file map travel with the solution's session.
    Q_PROPERTY(QStringList debugSearchPath READ debugSearchPath WRITE setDebugSearchPath)
    Q_PROPERTY(QStringList debugSearchFileMap READ debugSearchFileMap WRITE setDebugSearchFileMap)

public:
    ~CorvelWindow() override;

    // Every command connected to what carries it out, once at start-up after the menus exist; the
    // window's first virtual, which the variants extend.
    virtual void makeConnections();

    using Q3MainWindow::setVisible;

    FileTypes &fileTypes() { return fileTypeTable; }
    StandardProjectSystem *projectSystem() const { return currentProjectSystem; }
    SystemMacros *systemMacros() const { return macroTable; }
    CorvelScriptSystem *scriptSystem() const { return scripts; }
    // The stop command and the end of debugging stop the new system's scripts from then on.
    void setScriptSystem(CorvelScriptSystem *system);
    QString variantName() const { return variantNameText; }
    void setVariantName(const QString &name) { variantNameText = name; }
    QString projectTemplates() const { return projectTemplateFiles; }

    // Makes the project explorer dock, the process-wide one, once at start-up; the window variants
    // make their own kind.
    virtual void createProjectExplorer();

    // ProjectSystemHelpers: nothing to tell until a solution window listens.
    void reportMessages(ProjectElement *element, const QString &configuration, const QString &title,
                        const QStringList &details) override;
    void reportGroup(const QString &title, int flags) override;
    void configurationsChanged(ProjectElement *solution) override;
    void projectChanged(ProjectElement *project) override;
    void propertyChanged(ProjectElement *element, const QString &configuration,
                         const PropertyClass *propertyClass) override;
    void propertyReverted(ProjectElement *element, const QString &configuration,
                          const PropertyClass *propertyClass) override;
    void elementPathsChanged(ProjectElement *element) override;
    // The special editor dialogs of a few project options and of the floating-point format setting;
    // the caller owns the dialog.
    virtual bool hasPropertyEditor(PropertyValue *value);
    virtual PropertyEditor *createPropertyEditor(PropertyValue *value);

    // The status bar's progress during a build: jobs done so far of the total.
    void setBuildProgress(int progress, int totalSteps);

    // The text editor that commands act on: the context-menu target, else the focused editor, else the
    // editor shown in the current window group (the main editor group with the flag 1).
    CodeEdit *currentCodeEdit(int mainEditorGroup);
    // The search providers' actions, as the editors' context menus offer them.
    bool hasWebSearchActions() const;
    void addWebSearchActions(QMenu *menu) const;

    // Events: restart requests, cancelled operations, the heads-up panels and the menu bar.
    void restart();
    bool isRestartRequested() const { return restartOnExit; }
    bool isOperationCancelled() const { return operationCancelled; }
    HUD *createHud();
    void closeActiveMenu();
    // Answers whether the open solution may close, and closes it: refused while building or debugging.
    virtual bool canCloseSolution(const QString &actionText);
    virtual bool canCheckProjectChanged() { return !isTargetConnected(); }

    // The window group that holds the widget (the widget itself when it is one), or null.
    WindowGroup *windowGroupOf(QWidget *widget) const;
    WindowGroup *focusedWindowGroup() const;
    // The main editor group with the flag, else the group of the focus.
    WindowGroup *currentWindowGroup(bool mainEditorGroup) const;
    QWidget *currentWindow(bool mainEditorGroup) const;
    // Every open editor, most recently focused first.
    QLinkedList<Edit *> editorActivationList();
    // The open editors, text editors first.
    QList<Edit *> edits() const;
    // Asks each editor without a file to save; false when one of the questions is cancelled.
    bool querySaveEditors();
    void saveSplitterStates();
    void applySplitterStates();
    // The window's own state as the last session left it; start-up calls it once.
    void restoreWindowState();

    // Lays the window out as the base does, then puts the navigation strip under the menu bar.
    void setUpLayout();
    bool isCustomizable() const { return false; }

    // The members the other parts of the window read and change.
    DialogPaintWatcher *dialogPaintWatcher = nullptr;
    bool restartOnExit = false;
    int mode = 4;
    // The geometry a full-screen or maximised window goes back to.
    QRect normalGeometry;
    // 2 running, 3 stopped, 0 without a debug session.
    int debugSessionState() const { return mode == 2 || mode == 3 ? mode : 0; }
    // Processes pending events as an operation's wait does; the depth counts such calls in progress.
    void processEventsCounted(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents, int maxTime = 0);
    bool isProcessingEvents() const { return eventProcessingDepth > 0; }
    FileDialog *fileDialog = nullptr;
    bool autoFocus = true;
    bool destroying = false;
    QSignalMapper *sourceControlMapper = nullptr;
    QTimer *smartUpdateTimer = nullptr;
    // Never deleted: it lives until the process ends, as scripts it started may outlast the window.
    CorvelScriptSystem *scripts = new CorvelScriptSystem;
    bool operationCancelled = false;
    ProjectElement *contextElement = nullptr;
    Bookmark contextLocation;
    bool quitRequested = false;
    // Set while the close handler runs, before the solution is closed.
    bool closing = false;
    // Why Go cannot start the active project, as the status bar last told it; empty once it can.
    QString notedGoRefusal;
    StandardProjectSystem *currentProjectSystem = nullptr;
    SystemMacros *macroTable = nullptr;
    QString projectTemplateFiles;
    ProjectElement *debugTarget = nullptr;
    // Build control and results
    // The output window with the build log ("&Build") and the target log ("&Target"); construction only.
    void createOutputWindow();
    // The bookmarks list, kept in the session as "Bookmarks"; a row deleted there takes its mark
    // out of the open editor of its file.
    void createBookmarksWindow();
    // The breakpoints window, its signals to the editors, and the commands that act on it.
    void createBreakpointWindow();
    void connectBreakpointCommands();
    void connectScriptStop(bool connecting);
    // A log page in the output window, its places, messages and line changes connected to the window.
    // Given option actions (even none) fill the output window's "Options" drop-down while the log
    // is shown; a log given none hides it.
    void registerLog(const QString &name, BuildLog *log, QWidget *page,
                     const std::optional<QList<QAction *>> &options = std::nullopt);
    void registerLog(const QString &name, QObject *log);
    void startBuild(ProjectElement *element, bool batch, bool clean, bool rebuild, bool withDependencies,
                    bool linkOnly, bool analyze);
    void startClean(ProjectElement *element, bool batch, bool withDependencies);
    void startAnalyze(ProjectElement *element);
    void finishBuild(ProjectElement *element, int result);
    void showMemorySummary(ProjectElement *element, const QString &configuration);

    // The i-th program being debugged, with its configuration.
    virtual ProjectElement *debugSessionProject(int, QString &configuration);
    virtual ProjectElement *debugSessionProjectElement() { return debugTarget; }
    virtual QString debugSessionConfiguration() { return buildConfiguration(); }
    // Throws HException "No executable to debug" when an operation that loads has no executable.
    void prepareDebug(ProjectElement *project, const QString &configuration, int operation);
    void announceDebugStart(ProjectElement *project, const QString &configuration);
    void announceDebugSwitch(ProjectElement *project, const QString &configuration);
    bool disassemblyHasFocus();
    // The selected call frame; null unless debugging (or the target is busy) with one selected.
    ElfDwarfFrame *currentFrame();
    // The debugger's source-line callback: line `line` (1-based) of the file, read once per session.
    QString sourceLine(const Path &file, int line);
    CorvelWindowDebuggerHelperFunctions *debuggerHelperFunctions() { return debuggerCallbacks.get(); }
    // Debug source locations and symbols: the debugger's names and the local files in both directions.
    QPair<QString, Path> mapDebugFilePath(const Path &localFile);
    Path findSourceFile(const Path &debuggerFile, bool ask);
    bool searchSourceDirectories(const Path &debuggerFile, const QStringList &directories, Path &found);
    CodeEdit *showSourceLocation(const QString &programFile, const Path &debuggerFile);
    void clearLocatedLines();
    DisassemblyCodeEdit *showDisassemblyAt(uint64_t address, bool isProgramCounter);
    Path executablePath(ProjectElement *project, const QString &configuration);
    // The active project's executable in the build configuration, empty when that file does not exist.
    Path activeProjectExecutablePath();
    // A reader of that executable, null when there is none; give it back with deleteObjectFileInterface.
    ObjectFileInterface *activeProjectExecutable(bool withoutDwarf);
    // The file element below the element (null: the solution) that is the file, else whose name is the
    // path's text in any case; its path in the configuration (empty: the current one), and whether it exists.
    virtual bool locateProjectFile(ProjectElement *project, const QString &configuration, const Path &file,
                                   Path &found);

signals:
    void message(const QString &text);
    void invalidateDisplayWindows();
    void invalidateMemoryWindows();
    void preConnect();
    void onConnect();
    void onDisconnect();
    void startingDebugger(ProjectElement *project, const QString &configuration);
    void switchingDebugger(ProjectElement *project, const QString &configuration);
    void stoppingDebugger();
    void startingExecution();
    void solutionLoaded(const Path &solution);
    void recentSolutionsChanged();
    void fileLinesChanged(const Path &file, int line, int delta);
    // Also the project system's notice of a saved file.
    void fileSaved(const Path &file) override;
    void installedPackagesChanged();
    void onDebugRun();
    void onDebugStop();
    void onShow();
    void currentCodeEditChanged(CodeEdit *edit);
    void sessionSettingChanged(const QString &name, const QString &value);
    void colorSchemeUpdated();

public slots:
    // Commands whose windows are not part of this window: they do nothing.
    virtual void closeAllLeft() {}
    virtual void closeAllRight() {}
    virtual void tabsSortAlphabetically() {}
    virtual void solutionLoadClicked() {}
    void openWithMenuAboutToShow();
    virtual void debugStopClicked() = 0;
    virtual void debugRestartClicked() = 0;
    // The project explorer's delete, on the explorer's current row wherever the focus is.
    void explorerDelete();

    // Events, exit and restart
    virtual void exit();
    void doubleEsc();
    void crashTestClicked();
    void crashTest2Clicked();

    // Status bar and messages
    void showMessage(const QString &text);
    void showError(const QString &text);
    void showWarning(const QString &text);
    void showNote(const QString &text);
    virtual void showStatusBarMenu(const QPoint &position);
    void toggleTargetDeviceStatusDisplay();
    void toggleBuildStatusDisplay();
    void toggleInsertOverwriteStatusDisplay();
    void toggleReadOnlyStatusDisplay();
    void toggleCaretPositionStatusDisplay();
    void toggleTimeDisplay();
    void toggleStatusBarSizeGrip();
    void toggleStatusBar();
    void copyStatusBarMessage();
    void hideStatusBar();
    void showStatusBar();
    void displayError(const QString &reason, bool forcePopup);
    void displayError(const QString &reason);
    void undoMenuAboutToShow();
    void redoMenuAboutToShow();
    void undoMultiple(int steps);
    void redoMultiple(int steps);

    // Menus, ribbon and tool bars
    void toolbarMenuAboutToShow();
    // The source-control menu's entries for the connected provider's extra commands.
    void VCSMenuAboutToShow();
    void activatedXtra(int id);
    void runXtra();
    void showAllToolbars();
    void hideAllToolbars();
    void toggleRibbon();
    void updateLargeIcons();

    // Perspectives
    void setPerspective(const QString &name);
    void setPerspective();
    void activePerspectiveMenuAboutToShow();
    void activePerspectiveSelected(int id);
    void viewToggleDocks();
    virtual void targetStopped();
    // Ends the debug session: the variants end their debuggers' part, then hand on to this, which
    // tells everyone the session is over and goes back to editing.
    virtual void endDebugging(bool afterError);
    virtual void debuggerStopped();

    // File types and file handling
    void *onFileLoad(FileType *type, const Path &path, XMLElement *element) override;
    void *onFileRun(FileType *type, const Path &path, XMLElement *element) override;
    void *onFileCompile(FileType *type, const Path &path, XMLElement *element) override;
    void *onFileBuild(FileType *type, const Path &path, XMLElement *element) override;
    virtual void runScript(const Path &path, const QString &text);

    // Printing
    void pageSetup();
    void printPreview();
    void print();

    // Window groups, docks and layout
    virtual void saveSettings();
    virtual void windowSwitchPreviousClicked();
    virtual void windowResetLayout();
    void reverseLayout();
    void focusWindowsWindow();
    void viewFullScreenToggled(bool on);
    void exitFullScreenMode();
    virtual void focusWindow(QWidget *widget);
    // Shows the dock window that holds the widget and focuses the end of its focus-proxy chain,
    // whatever the automatic-focus setting.
    void raiseWindow(QWidget *widget);
    // Makes a text or binary editor the current one and gives it the focus, whatever the
    // automatic-focus setting: the user asked for that editor.
    void activateEditor(QWidget *editor);
    virtual void showWindow(QWidget *widget, bool focus);
    virtual void showWindow(QWidget *widget);
    virtual void hideWindow(QWidget *widget);
    virtual void toggleWindow(QWidget *widget);
    void setVisible(QWidget *widget, bool visible);
    void raiseAndFocus();
    void windowMoveOpposite();
    void restoreDefaultWindowSettingsClicked();

    // Editor windows
    Edit *openFile(const Path &path, int modState);
    virtual Edit *openFile(const Path &path);
    Edit *openFile(const Path &path, const QString &editorName);
    CodeEdit *openTextFile(const Path &path, int modState, const QString &codecName, const QPixmap &icon,
                           WindowGroup *group);
    CodeEdit *openTextFile(const Path &path, int modState = 0, const QString &codecName = QString());
    Edit *openBinaryFile(const Path &path, int modState, const QPixmap &icon, WindowGroup *group);
    Edit *openBinaryFile(const Path &path, int modState = 0);
    virtual void focusEdit(Edit *edit);
    void closeWindows(const QList<QWidget *> &windows);
    virtual void windowCloseAllClicked();
    virtual void closeAllEditedWindows();
    virtual void closeAllUneditedWindows();
    virtual void closeOtherWindows();
    virtual void windowCloseFocused();
    void fileCloseClicked();
    bool saveAll();
    void fileSaveAllClicked();
    void fileSaveAllAndExit();
    virtual void refreshEditors();
    void updateEditor();
    void updateEditor(bool unused);
    void editorFocused(Edit *edit);
    void editorFocused();
    void editorRenamed(Edit *edit);
    void editorSaved(Edit *edit);
    void editorDestroyed(QObject *object);
    void editorLinesChanged(int line, int delta);
    virtual void editorNextClicked();
    virtual void editorPrevClicked();
    virtual void editorNextTabClicked();
    virtual void editorPrevTabClicked();
    void selectEditorByIndex();
    virtual void copyFullPath();
    virtual void selectInFileExplorer();
    void openInFileExplorer();
    void openInFileEditor();
    void pasteText(const QString &text);
    virtual void clearClipboard();
    void *onFileView(FileType *type, const Path &path, XMLElement *element) override;
    void *onFileEdit(FileType *type, const Path &path, XMLElement *element) override;
    void *onFileDisassemble(FileType *type, const Path &path, XMLElement *element) override;
    // A disassembly view of the program file for the project element; the variants that can
    // disassemble make one, this window none.
    virtual FileDisassemblyCodeEdit *createDisassemblyEdit(const Path &, XMLElement *) { return nullptr; }
    virtual void newBlankFile();
    virtual void pasteNewDocument();
    // Build exports: the build's commands as a shell script in a new editor, the element's
    // makefile saved beside it, and its compilation database shown in an editor.
    void exportBuild(ProjectElement *element, bool batch, bool withDependencies);
    void exportMakefile(ProjectElement *element);
    void exportCompilationDatabase(ProjectElement *element);
    // Keyboard macros: the editors' one recorder, driven from the focused editor, with the macro
    // commands' states and the start/stop shortcut following it.
    void startRecording();
    void pauseRecording(bool on);
    void stopRecording();
    void cancelRecording();
    void playRecording();
    // The new-file dialog with the window's templates, for the explorer item that the file goes
    // into (null: a file on its own).
    virtual void newFileDialog(Q3ListViewItem *item);
    // The new-file dialog for the explorer's active project.
    void newFile();
    void addNewFileToActiveProject() { newFile(); }
    void addNewFileToSelection();
    // Existing files chosen by the user go under the explorer item (null: nothing).
    virtual void addExistingItems(Q3ListViewItem *item);
    void addExistingFileToSelection();
    void addExistingFileToActiveProject();
    // The new-project wizard: into a new solution (mode 0 without a solution), or into the
    // solution (the selected element's for "Add New Project", asking where first with the flag).
    void newProject();
    void addNewProjectToSolution();
    virtual void newProjectDialog(ProjectElement *element, bool askWhere);
    // User-interface state: the display switch; while it is off, focus changes update nothing.
    void setDisplayEnabled(bool on);
    void setPaintingEnabled(bool on);
    // The window mode: 0 not debugging, 1 building, 2 target running, 3 target stopped.
    virtual void setMode(int newMode);
    // Applies every rule of the current mode again, as after a change.
    void refreshMode();
    // As a debug session starts or ends (the mode just set): the editors' dimming of inactive code
    // by "Text Editor/Show Inactive Code".
    void updateInactiveCodeDimming();
    // Styles and colour schemes: the editors' scheme from "Text Editor/Color Scheme V4", made current;
    // run when the window is first shown.
    void updateColorScheme();
    // Solutions, projects and session
    void openSolution(const QString &path, bool clearLog);
    void loadSolution(const QString &path, bool clearLog);
    void fileOpenSolutionClicked();
    void reloadProject();
    void openLastProject();
    // The re-open action from the most recent project; then `recentSolutionsChanged()`.
    void projectHistoryChanged();
    void closeSolution();
    bool saveSession();
    void setActiveProject(const QString &name);
    void activeProjectSelected(int id);
    virtual void activeProjectChanged(ProjectElement *project);
    // The properties of an explorer row changed; a window variant with its own property views
    // refreshes them, this window has none.
    virtual void refreshProperties(ProjectItem *, PropertyValueList *) {}
    void setBuildConfiguration(const QString &name);
    virtual void setBuildConfiguration(int index);
    void activeConfigurationSelected(int id);
    void activeProjectMenuAboutToShow();
    void activeConfigurationMenuAboutToShow();
    // The narrowing chooser of build configurations over the current window; null when none is shown.
    ConfigurationSelector *findBuildConfiguration();
    // The narrowing chooser of the solution's projects over the current window; null when none is shown.
    ProjectSelector *findProject();
    // Open commands: the "Open File" dialog (quick open while Control is held), the quick-open
    // pop-up over the current editor, and the list of the solution's files.
    void fileOpenFileClicked();
    void openQuickClicked();
    void openFromSolutionClicked();
    // The macros of the explorer's current element in the build configuration, the global and
    // the system macros, in their modal dialog.
    void viewProjectMacrosClicked();
    // The solution's build configurations in their modal dialog; nothing without a solution.
    virtual void editProjectConfigurations();
    // The explorer's current element in the properties dialog.
    virtual void viewProjectProperties();
    // The project's "project_dependencies" and "batch_build_configurations" in their editors.
    virtual void editProjectDependencies();
    virtual void editBatchBuildConfigurations();
    virtual void checkProjectChanged();
    // User-interface state updates: the enabled states, texts and status fields from the focus, the
    // editor and the solution; a null widget is the focus widget.
    void updateGUI(QWidget *widget);
    void updateGUI();
    void updateEditInfo(Edit *edit);
    void updateEditInfo();
    // The window list: one numbered entry per open editor, the current one checked.
    void refreshWindowActions(Edit *current);
    // Each Windows window lists the open editors anew.
    void refreshWindowsWindows();
    void updateNavigationActions();
    // Build control and results: the build commands by kind (0 to 32), the poll of the running build,
    // cancelling, the status bar's counts and the output logs.
    void build(int kind);
    void build(int kind, bool fromCommand, bool beforeDebug);
    // The explorer's element for the file when the project system can compile it in the active
    // configuration; null otherwise.
    ProjectElement *compilableElement(const Path &file) const;
    // Compiles the element as the Compile command compiles the selected one.
    void compileElement(ProjectElement *element);
    // The element selected in the project explorer, which the selection commands act on; null for none.
    ProjectElement *explorerSelection() const;
    // The build of that kind on the element, once a running debugger has been stopped.
    void buildElement(int kind, ProjectElement *element);
    bool internalBuild(int kind, bool fromCommand, bool beforeDebug);
    void buildAndDebug();
    void buildAndRun();
    virtual void buildActiveProject();
    void checkBuildFinished();
    void checkDebugStatusCheckFinished();
    virtual void cancelBuild();
    void cancelOperation();
    void setBuildErrorCounts(int errors, int warnings, int notes);
    void showBuildLog();
    void clearAndShowBuildLog();
    void logMenuAboutToShow();
    void logWindowSelected(int id);
    void locateNext();
    void locatePrevious();
    // Internal links, help and web browser
    void focusURL(const QString &address);
    virtual void linkClicked(const QString &address);
    void linkHighlighted(const QString &address);
    void webBrowserContextMenuRequested(const QPoint &position);
    void browseBack();
    void browseForward();
    void browseRefresh();
    void browseHome();
    void browseOpenExternal();
    void browseIncreaseTextSize();
    void browseDecreaseTextSize();
    void browseSmallestTextSize();
    void browseSmallerTextSize();
    void browseMediumTextSize();
    void browseLargerTextSize();
    void browseLargestTextSize();
    void setWebBrowserTextSize(int size);
    void webClearHistory();
    void viewWebBrowser();
    void showDashboard();
    void helpSyncContents();
    void helpReload();
    virtual void helpHelpClicked();
    void helpAboutClicked();
    void helpFAQClicked();
    void helpSuggestionClicked();
    void helpSupportClicked();
    void helpHomePageClicked();
    QString redirectURL(const QString &key);
    void externalBrowserShowRedirect(const QString &key);
    void externalBrowserShowURL(const QString &address);
    void sendMail(const QString &address, const QString &subject, const QString &body);
    void addToFavorites();
    void updateFeeds();
    void updateFeed(const QString &url, const QString &title);
    void feedDownloadFinished(const DownloadInfo &info);
    void parseRSSFeed(QDomDocument &document);
    // Tools, file comparison and instance messages
    void openToolsDotXML();
    // The Open With menu offers every tool that applies to the element (none: no input) or the
    // location; the search menu takes every search provider.
    void fillOpenWithMenu(ProjectElement *element);
    void fillOpenWithMenu(const Bookmark &location);
    void fillSearchWithMenu(QWidget *menu);
    // The log of the code formatter tool; null without one.
    BuildLog *codeFormatterLog();
    // Runs every syntax checker tool on the element.
    void runSyntaxCheckers(ProjectElement *element);
    void toolDiffClicked();
    void binaryCompare();
    void handleMessage(const QString &message);
    // System and support reports
    void helpSupportReportClicked();
    void removeAllUserDataClicked();
    void restoreDefaultEnvironmentSettingsClicked();
    // Package operations
    void managePackages();
    void manualInstallPackages();
    // After package files were installed: the open solution again, if it may close, and the packages.
    void reloadForInstalledPackages();
    void installPackages();
    void installPackages(const QStringList &names);
    bool installMissingPackages(const QStringList &names);
    void updatePackages();
    void updatePackages(const QStringList &names);
    void removePackages();
    void reinstallPackages();
    void viewPackages();
    void downloadPackages();
    void checkPackageDependencies();
    void invalidatePackageDependencies();
    void updatePackageDirectory();
    void invalidatePackageDirectory();
    // After the options dialog: a changed packages directory takes effect.
    virtual void applyChangedSettings();
    void onInstalledPackagesChanged();
    void packageFileInstalled(PackageSystemPackageInfo *package, const QString &file, const QString &title,
                              const QString &group);
    void packageRemoved(PackageSystemPackageInfo *package);
    void refreshReleaseUpdateAvailableIcon();
    void refreshPackageUpdateAvailableIcon();


    // Debug control
    void debugStartActiveClicked();
    void debugStepIntoActiveClicked();
    void debugResetActiveClicked();
    void debugAttachActiveClicked();
    void debugExecuteActiveClicked();
    void debugVerifyActiveClicked();
    void debugDownloadActiveClicked();
    void debugRunToMainClicked();
    void debugStartSelectedClicked();
    void debugStepIntoSelectedClicked();
    void debugResetSelectedClicked();
    void debugAttachSelectedClicked();
    void debugExecuteSelectedClicked();
    void debugVerifySelectedClicked();
    void debugGoClicked();
    void debugContinueClicked();
    void debugContinueAllClicked();
    void debugBreakClicked();
    void debugBreakAllClicked();
    void debugStepIntoClicked();
    void debugIStepIntoClicked();
    void debugStepOverClicked();
    void debugStepOutClicked();
    void debugStepIntoAllClicked();
    void debugStepOverAllClicked();
    void debugRunToClicked();
    void debugSetNextStatementClicked();
    void debugShowNextClicked();
    void debugFrameUpClicked();
    void debugFrameDownClicked();
    void callFrameSelected(int comboIndex);
    // Runs "Debug Locate", which shows the typed-in register set; the debug state follows.
    void locateToAddress();
    void debugAutoStepToggled(bool on);
    void debugSwitchDebugModeClicked();
    void invalidateDebugBreakPointCache();
    void sourceBreakpointStateChanged(const Path &file, int line);
    // The commands that open the breakpoints window's new-breakpoint dialogs.
    void newSourceCodeBreakpoint();
    void newFunctionBreakpoint();
    void newDataBreakpoint();
    // An editor's "Edit Breakpoint": the breakpoint at its caret line, or a new one there.
    void editBreakpoint();
    // The application's device notices: nothing in the window depends on them.
    void deviceChange(CorvelApplication::DeviceType type, CorvelApplication::DeviceEvent event);
    void emit_invalidateDisplayWindows();
    void emit_invalidateMemoryWindows();
    virtual void selectCallFrame(int index);
    virtual void clearCallFrames();
    // Closing a solution: no breakpoint, and no call frame, of the closed solution stays behind.
    void clearBreakpointsOnClose();
    virtual void updateDebugState();
    // What follows the debugger's register context (frames, autos, calls, threads): after a stop,
    // and after a thread switch, which leaves the breakpoints' hit marks and selection alone.
    virtual void refreshDebugState();
    virtual void updateTargetFrame();
    virtual void updateDebugActions();
    virtual void doDebug();
    // Debug source locations and symbols
    // The session's values by the names the session file gives them; the state keeps the lists.
    QStringList debugSearchPath() const { return CorvelWindowDebugSourceState::debugSearchPath; }
    void setDebugSearchPath(const QStringList &list);
    QStringList debugSearchFileMap() const { return CorvelWindowDebugSourceState::debugSearchFileMap.toStringList(); }
    void setDebugSearchFileMap(const QStringList &list);
    void debugEditSearchPaths();
    void locateDisassembly(uint64_t address);
    void locateToPC(uint64_t pc);
    void locateEditor(ElfDwarfFrame *frame);
    void debugLoadSymbols();
    void debugUnLoadSymbols();
    void dataTipRequested(CodeEdit *editor, int line, const QString &expression);
    void marginTipRequested(CodeEdit *editor, int line);
    // Environment setting changes: each changed key takes effect at once or asks for a restart.
    virtual void settingChanged(const QString &key, const QString &value, const QString &previous);
    void viewEnvironmentOptionsDialog(const QString &page);
    void viewEditorProperties();
    void toolOptionsClicked();
    void keyboardMapClicked();
    // Language server client
    void updateClangdCompilationCommands();
    void languageServerInitialized();
    void languageServerRestarted();
    // Bookmarks, waypoints and source locations: a place opens in its editor, goes to the link
    // dispatcher or shows its title on the status bar.
    void locateBookmark(const Bookmark &bookmark);
    void linkClicked(const Bookmark &bookmark);
    CodeEdit *locateTextEditor(const Path &path, int column, int line);
    CodeEdit *goToBookmark(const Bookmark &bookmark, bool unused);
    CodeEdit *goToBookmark(const Bookmark &bookmark);
    CodeEdit *goToBookmark(const Bookmark &bookmark, const QString &text);
    CodeEdit *goToBookmarkWithSnapback(const Bookmark &bookmark);
    CodeEdit *goToBookmarkWithSnapback(const Bookmark &bookmark, const QString &text);
    void waypointSnapPoint();
    void waypointBack();
    void waypointForward();
    // Code navigation and search commands
    CodeEdit *goToHeader(WindowGroup *group);
    void goToHeader();
    void goToHeaderOpposite();
    void findInContext(FindParameters::FindContext context);
    void findInDocument();
    void findInProject();
    void findInSolution();
    void findTags(const QStringList &tags);
    void findFixmeTags();
    void findAttentionTags();
    void findLintTags();
    void searchCorvel();
    // The symbol search over the top right of the current window.
    void findSymbolClicked();
    // The find-in-files dialog, given the current editor's search text when it has one.
    void findInFiles();

public:
    // After the debugger changed a value at a stop: every window that shows values, the call stack
    // and the frame boxes among them, shows it at the selected frame.
    virtual void refreshDebugValues();

    // Printing: what the print commands print, walking up from the focus widget (a web view is
    // taken before a page producer at each level), else the fallback window when it produces pages.
    static void findPrintTarget(QWidget *focus, QWidget *fallback, QWidget *&webView, PrintInterface *&producer);

    // File types and file handling: one operation of the file's type, looked up by its suffix.
    void editFile(const Path &path, bool unused);
    void editFile(const Path &path);
    void viewFile(const Path &path);
    void runFile(const Path &path);
    bool externalEditorSpecified();
    // The setting "Environment/Project Explorer/External Editor" names the program; false when unset
    // or when it cannot be started.
    bool openWithExternalEditor(const Path &path);
    void addFileFilter(const QString &patterns, const QString &name, bool makeDefault);
    // In the directory, else the dialog's last one, else the home directory.
    QString chooseFile(const QString &directory, const QString &fileName, const QString &caption,
                       const QString &acceptText);
    QStringList chooseFiles(const QString &directory, const QString &fileName, const QString &caption,
                            const QString &acceptText);
    QString fileDialogInitialDirectory() const;
    void setFileDialogInitialDirectory(const QString &directory);
    QString fileDialogDefaultFilter() const;
    void setFileDialogDefaultFilter(const QString &filter);

    // Solutions, projects and session
    bool querySaveSolution();
    // Every modified solution file, the linked ones too: through the explorer, which asks about a
    // file it cannot write, else straight from the model.
    bool saveSolutionFiles();
    // Makes the project model for the solution's target; false: the window does not support it.
    virtual bool prepareSolutionTarget(const QString &solution) { return createProjectSystem(solutionTarget(solution)); }
    // Where the open-file commands start: the current editor's folder, else the active project's,
    // else the solution's, else the home directory.
    QString fileDialogStartDirectory();
    QString buildConfiguration() const;
    // The active project's build configurations (the solution's without one), sorted; empty
    // without a solution.
    QStringList sortedConfigurationNames();
    QString activeProjectName() const;
    QString sessionSetting(const QString &name, const QString &defaultValue) const;
    void setSessionSetting(const QString &name, const QString &value);
    void removeSessionSetting(const QString &name);
    // The session's configuration and active project, read back before its editors reopen.
    void restoreSessionSelection();

    // Menus, ribbon and tool bars: the menu bar and tool bars from the GUI definition, then every
    // command connected to what carries it out; both once, at start-up.
    void loadGUIConfiguration();
    // Runs the dock menu (the view menu without shortcuts) at the position; true: the framework shows none.
    virtual bool showDockMenu(const QPoint &position);
    QMenu *createPopupMenu() override;

    // Perspectives: a checkable button that switches to the named perspective; kept in `perspectives`
    // under the name.
    QToolButton *createPerspectiveButton(QWidget *parent, const QIcon &icon, const QString &name);

    // Script object: the window's objects in a fresh script context, and its own object "Corvel"
    // with the members Delay (sleep the script's thread) and SetError (end the run with an error).
    virtual void registerScriptObjects(ESContext *context);
    // The object that IDE web pages and scripts use; the ARM window makes its own kind.
    virtual QObject *createJavaScriptObject(QObject *parent);
    // The window's page object, made by the first registration and kept for the window's life.
    QObject *javaScriptObject() const;
    ESObjectRecord *install(ESContext *context) override;
    // Runs a script text through the script system, which shows the errors it ends with.
    void evaluateScript(const QString &fileName, const QString &text);
    void call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
              ESValue *argv) override;

    // Editor windows: the open editor of a file (links resolved), the one commands act on, and the
    // construction, wiring and placing of new ones.
    Edit *findEdit(const Path &path);
    CodeEdit *findCodeEdit(const Path &path, int editorKind);
    Edit *currentEdit(bool mainEditorGroup);
    BinaryEdit *currentBinaryEdit();
    virtual CodeEdit *createCodeEdit();
    BinaryEdit *createBinaryEdit();
    void addEditorWindow(QWidget *editor, WindowGroup *group);
    QString fileCodecName(const Path &path);
    // The editor when one has the file open (the list stays empty), else null with the file's lines.
    CodeEdit *fileLines(const Path &path, QStringList &lines);
    // True when every modified editor of the list was saved or its changes were dropped.
    bool querySaveEdits(const QList<Edit *> &editors);
    bool closeAllEditors();
    void switchEditorTab(int direction);
    // Next or previous editor for the editor-switching commands: through the selector or by tab.
    void switchEditor(int direction);
    // An untitled text editor titled from the format's "%1" with the run's next number; and the
    // untitled binary editor that exported data goes into, numbered apart.
    CodeEdit *newUntitledEditor(const QString &titleFormat);
    BinaryEdit *openBinaryInEditor();
    // Another window's text in a new untitled editor, named after the solution's first project or
    // solution, the label and the time of the export.
    void openTextInEditor(const QString &label, const QStringList &lines);
    // Drops the model of a cancelled new solution.
    virtual void discardProjectSystem();

    // Internal links, help and web browser: the help windows and histories, made on first use; the
    // page template of generated help pages.
    HelpBrowser *helpBrowserWindow();
    // The help system over the installation's contents file, initialised when first made.
    HelpSystem *helpSystemObject();
    HelpContentsWindow *helpContents();
    HistoryManager *browserHistoryList();
    HistoryManager *favoritesList();
    // Solutions, projects and session: the project and file histories, made on first use; a file
    // opened in a text editor is a visit of the file history.
    HistoryManager *projectHistoryList();
    HistoryManager *fileHistoryList();
    void recordFileVisit(CodeEdit *edit);
    // The news store: the items of the subscribed feeds.
    HistoryManager *newsFeeds();

    // System and support reports: the report text; false when the user cancelled it.
    virtual bool writeManifestReport(QTextStream &out);

    // Package operations: the package system's signals, connected once; the documents of installed
    // packages; one run of the package manager (the dialog's exec; tests answer it themselves).
    void createUpdateIcons();
    void connectPackageSystem();
    HistoryManager *packageDocumentsList();
    int runPackageManagerWith(int action, int filter, const std::function<void(PackageManagerDialog &)> &prepare,
                              const char *emptyCaption, const char *emptyText, const char *emptyDetail);
    // The window that runs find requests, when there is one.
    QObject *findWindow() const;

    // Environment setting changes, styles and colour schemes.
    void restartLanguageServer(int id, bool newArguments);
    CodeEdit *findCodeEditByTitle(const QString &title, int kind);
    virtual EnvironmentOptionsDialog *createEnvironmentOptionsDialog();
    void applyStatusBarFields();

    // Language server client: clangd for C and C++, made on first demand; the requests hand back
    // their ids, -1 when none went out.
    LanguageServer::Server *languageServerById(int id);
    LanguageServer::Server *languageServer();
    // The server for a language index (1 C, 2 C++, 3 C without semantic services); null for none.
    LanguageServer::Server *languageServerForKind(int language);
    // The language index of a file: from the file type when it is a file of the open solution, else
    // from its name; 0 when unknown.
    int languageOfFile(const Path &path);
    // Only the window's own documents are served; a quick view or a tool's editor is not.
    bool acceptsLanguageServer(const CodeEdit *edit) const;
    // Closing the solution ends every server; the next demand starts a new one.
    void deleteLanguageServers();
    int requestDeclaration(const Path &file, const LanguageServer::Position &position,
                           LanguageServer::Server *server = nullptr);
    int requestDeclaration(const QString &uri, const LanguageServer::Position &position,
                           LanguageServer::Server *server = nullptr);
    int requestDefinition(const Path &file, const LanguageServer::Position &position,
                          LanguageServer::Server *server = nullptr);
    int requestDefinition(const QString &uri, const LanguageServer::Position &position,
                          LanguageServer::Server *server = nullptr);
    int requestSymbolRename(const Path &file, const LanguageServer::Position &position, const QString &newName,
                            LanguageServer::Server *server = nullptr);
    int requestSymbolRename(const QString &uri, const LanguageServer::Position &position, const QString &newName,
                            LanguageServer::Server *server = nullptr);
    int requestSwitchSourceHeader(const Path &file);
    void handleResult(const QString &method, const JSON::Value &result, int id) override;
    // A server's refusal of one of the window's requests is shown to the user.
    void handleError(int code, const QString &message, const JSON::Value &data, int id) override;
    virtual void languageServerResponse(const JSON::Value &result, int id);
    void applyDocumentChanges(const JSON::Value &edit);

    // Bookmarks, waypoints and source locations: the waypoint trail and its window, made on first use.
    CodeEdit *goToLocation(const LanguageServer::Position &position, const QString &uri);
    HistoryWindow *waypointsWindow();
    static Bookmark editorLocation(CodeEdit *edit);
    HistoryWindow *waypoints = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;
    // The window became active or stopped being active; the argument is the former state.
    virtual void windowActivationChange(bool wasActive);

    // For the variants: the macro table of the process and the ";"-separated project templates.
    CorvelWindow(SystemMacros *macros, const QString &projectTemplateFiles);
    // A variant whose debuggers ask the window for more hands them a helper object of its own.
    void setDebuggerHelperFunctions(std::unique_ptr<CorvelWindowDebuggerHelperFunctions> helpers);

private:
    // The call-frame combo lists the frames again, outermost first, as the call stack describes them.
    void relistCallFrames();
    // Go that can neither start nor continue says why, in the status bar and the build log.
    void explainRefusedGo();
    // What keeps Go from starting the active project in the idle window; empty when nothing does.
    QString goRefusalReason();
    QString notExecutableReason();
    void keepNormalGeometry();
    void noteFocusIn(QWidget *widget);
    // The explorer's check of the solution's files against the times they were read.
    bool solutionChangedOnDisk();
    // Something the user keeps was not written: a message box while the window closes, since a
    // status-bar line would go with it unread; the status bar otherwise.
    void reportNotSaved(const QString &heading, const QString &text);
    void removeExitFullScreenItem();
    // File types and file handling
    void registerFileTypes();
    // Editor windows: titles, shows and places a new untitled editor with a built-in icon.
    void placeUntitled(QWidget *window, Edit *edit, const QString &title, int icon);
    QString fileDialogDirectory(const QString &directory) const;
    // Perspectives: "Debug" while debugging, else "Standard" with a solution, else "Welcome".
    QString workingPerspective();
    // Solutions, projects and session: saves the open solution's session and closes it; false when
    // the user keeps it open.
    bool closeOpenSolution();
    // The windows that show what the linked program holds: symbols, calls, memory use.
    void refreshProgramWindows();

    void fillUndoMenu(bool redoList);
    void repeatUndo(int steps, bool redoSteps);
    void createStatusBarFields();
    void createToolBarWidgets();
    void createPopupMenus();
    // The built-in tools, in menu order, each a child of the window.
    void createTools();

    FileTypes fileTypeTable;
    QString variantNameText;
    std::unique_ptr<PropertyClass> skipLocateSourceClass;
    QPointer<QAction> exitFullScreenItem;
    std::unique_ptr<CorvelShellHost> shellHost;
    std::unique_ptr<CorvelWindowToolHost> toolHost;
    std::unique_ptr<CorvelWindowSourceDebugger> sourceDebugger;
    std::unique_ptr<CorvelWindowCodeEditHost> codeEditHost;
    std::unique_ptr<CorvelWindowDisassemblyListing> disassemblyListing;
    int eventProcessingDepth = 0;
    // Debug control
    std::unique_ptr<CorvelWindowDebuggerHelperFunctions> debuggerCallbacks;
    // Bookmarks and waypoints: shows the waypoint before or after the current one.
    void stepWaypoint(bool forward);
    // Environment setting changes: runs the options dialog on the page, or without one on the page
    // that a dialog of this run last closed on.
    void runEnvironmentOptionsDialog(const QString *page);
};

// The one main window of the process; null before it is constructed.
extern CorvelWindow *corvelWindow;
