/*
 * Builds the IDE's main window, connects it to the editor, shell and tool libraries, and takes
 * those connections down again. The constructor works in stages that lean on each other: hosts and
 * hooks, histories, the action registry, the splitter tree, menus, tool bar widgets, status bar,
 * and last the scripts and dock windows. The libraries' hooks find the window through the global
 * corvelWindow, which they test at each call because it is null when no window exists. The
 * remaining methods pump events under a counter, place the navigation strip, look up source paths
 * and pass project changes to the project window.
 */
#include "CorvelWindow.h"
#include "CorvelWindowCodeEditHost.h"
#include "CorvelWindowDisassemblyListing.h"
#include "CorvelWindowSourceDebugger.h"

#include <editor/popups/CodeEditCodeActionPopup.h>
#include <editor/popups/CorvelToolTip.h>
#include <editor/disassembly/DisassemblyCodeEdit.h>
#include <editor/widget/CodeEdit.h>

#include <debug/CorvelWindowDebuggerHelperFunctions.h>

#include "CorvelShellHost.h"
#include "CorvelWindowToolHost.h"
#include "MainWindowGlobals.h"

#include <gui/lists/ContentsListViewItem.h>
#include <gui/help/HistoryManager.h>
#include "DialogPaintWatcher.h"
#include "SessionKeeper.h"
#include "WindowLookups.h"

#include <base/core/FileNameClasses.h>
#include <base/core/InstallDirectories.h>
#include <base/core/SystemMacros.h>
#include <editor/parsers/CodeEditJavaParser.h>
#include <editor/parsers/CodeEditJavaScriptParser.h>
#include <editor/parsers/CodeEditXMLParser.h>
#include <editor/parsers/CodeEditHTMLParser.h>
#include <editor/parsers/CodeEditVHDLParser.h>
#include <editor/parsers/CodeEditCParser.h>
#include <editor/parsers/CodeEditIARLinkScriptParser.h>
#include <editor/parsers/CodeEditXCParser.h>
#include <editor/parsers/CodeEditForthParser.h>
#include <editor/parsers/CodeEditTarnBASICParser.h>
#include <editor/parsers/CodeEditMarkdownParser.h>
#include <editor/parsers/CodeEditAssemblyParser.h>
#include <editor/parsers/CodeEditBatchParser.h>
#include <editor/parsers/CodeEditDocGenParser.h>
#include <editor/parsers/CodeEditCMakeParser.h>
#include <editor/parsers/CodeEditDTSParser.h>
#include <editor/parsers/CodeEditYAMLParser.h>
#include <editor/parsers/CodeEditPythonParser.h>
#include <editor/parsers/CodeEditJSONParser.h>
#include <gui/helpers/MainWindowHelpers.h>
#include <editor/syntax/SyntaxCheckers.h>
#include <gui/actions/Actions.h>
#include <settings/BackupFiles.h>
#include <script/hosts/BinaryFileESClass.h>
#include <scripthost/BuildESClass.h>
#include <scripthost/BuiltinScript.h>
#include <scripthost/DebugScriptObjectClass.h>
#include <scripthost/MessageBoxPopupQuestion.h>
#include <script/hosts/ZuvikSysESClass.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/CorvelComboAction.h>
#include <gui/actions/DropdownAction.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/actions/GuiSettings.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/buttons/CorvelToolButton.h>
#include <gui/dialogs/FileDialog.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/groups/WindowGroup.h>
#include <gui/helpers/FileTypeFilters.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/labels/TextIconLabel.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/progress/CorvelProgressBar.h>
#include <gui/ribbon/FluentRibbon.h>
#include <gui/q3/Q3Action.h>
#include <gui/qtx/QTxWidgets.h>
#include <gui/shell/ProxyAction.h>
#include <gui/splitter/CorvelSplitter.h>
#include <projectexplorer/ProjectWindow.h>
#include <search/FindFilesDialog.h>
#include <settings/EnvironmentPropertyValue.h>
#include <settings/FileFilters.h>
#include <settings/PropertyClass.h>
#include <settings/SimplePropertyValue.h>

#include <QApplication>
#include <QBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>

// Set at the start of the constructor and cleared by the destructor of the window it points to. It
// doesn't own the window.
CorvelWindow *corvelWindow = nullptr;

namespace {

// Does nothing when the registry is missing, the name is unknown or the action is not a Q3Action,
// so callers needn't check that an action exists.
void setActionEnabled(const char *name, bool enabled)
{
    if (auto *action = qobject_cast<Q3Action *>(ideActions ? ideActions->actionByName(QLatin1String(name)) : nullptr))
        action->setEnabled(enabled);
}

// A setting that doesn't exist reads as an empty string.
QString settingText(const char *key)
{
    const EnvironmentPropertyValue *value = environmentSetting(QLatin1String(key));
    return value ? value->value() : QString();
}

// Read once, at the end of the constructor: when true, the output, bookmarks and breakpoint
// windows are not made there.
bool startupMakesDockWindows = false;

// A missing setting counts as on, so a bar or field is hidden only when its setting exists and is
// off.
bool settingIsOn(const char *key)
{
    const EnvironmentPropertyValue *value = environmentSetting(QLatin1String(key));
    return !value || value->boolValue();
}

// The editor's parsers with the language names of the menus, once for the process: they live as long
// as it does. The XML syntax checker goes in right after the VHDL parser.
void registerCodeEditParsers()
{
    // A second window in the same process returns here; without the flag each language would be
    // registered again with a new parser.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    registerLanguageParser({"java"}, {}, QStringLiteral("&Java"), new CodeEditJavaParser);
    registerLanguageParser({"js", "jse"}, {}, QStringLiteral("JavaScri&pt"), new CodeEditJavaScriptParser);
    registerLanguageParser({"xml", "xsl", "fo", "svd", "duz", "dus", "olnProject"}, {}, QStringLiteral("&XML"),
                           new CodeEditXMLParser);
    registerLanguageParser({"htm", "html"}, {}, QStringLiteral("&HTML"), new CodeEditHTMLParser);
    registerLanguageParser({"vhd", "vhdl", "bsd", "bsdl"}, {}, QStringLiteral("&VHDL"), new CodeEditVHDLParser);
    registerStandardSyntaxCheckers();
    // Without C++ support the file types leave these suffixes out, but the editor still colours them.
    registerLanguageParser(QStringList{"c", "h"} + cPlusPlusHeaderExtensions() + cPlusPlusExtensions(), {},
                           QStringLiteral("&C/C++"), new CodeEditCParser(false));
    registerLanguageParser({"ld", "icf"}, {}, QStringLiteral("Link script"), new CodeEditIARLinkScriptParser);
    registerLanguageParser({"xc"}, {}, QStringLiteral("XC"), new CodeEditXCParser);
    registerLanguageParser({"fth", "f", "fs"}, {}, QStringLiteral("&Forth"), new CodeEditForthParser);
    registerLanguageParser({"bas"}, {}, QStringLiteral("TarnBASIC"), new CodeEditTarnBASICParser);
    registerLanguageParser({"md"}, {}, QStringLiteral("Markdown"), new CodeEditMarkdownParser);
    registerLanguageParser({"asm", "s", "S", "inc"}, {}, QStringLiteral("&Assembly Language"),
                           new CodeEditAssemblyParser);
    registerLanguageParser({"bat"}, {}, QStringLiteral("&Batch File"), new CodeEditBatchParser);
    registerLanguageParser({"dg"}, {}, QStringLiteral("&DocGen"), new CodeEditDocGenParser);
    // The second list holds whole file names. CMakeLists.txt needs it because its suffix, txt, is
    // not one that belongs to this language.
    registerLanguageParser({"cmake"}, {"CMakeLists.txt"}, QStringLiteral("CMake File"), new CodeEditCMakeParser);
    registerLanguageParser({"dts", "dtsi", "dts_compiled", "overlay"}, {}, QStringLiteral("Device Tree"),
                           new CodeEditDTSParser);
    registerLanguageParser({"yaml"}, {}, QStringLiteral("YAML"), new CodeEditYAMLParser);
    registerLanguageParser({"py"}, {}, QStringLiteral("Python"), new CodeEditPythonParser);
    registerLanguageParser({"json"}, {}, QStringLiteral("JSON"), new CodeEditJSONParser);
}

} // namespace

// The order of the steps matters: the registry must exist before actions are looked up, the menus
// before the tool buttons that open them, and the status bar before its fields. The macro table
// may be null and stays the caller's; it is tested before use below.
CorvelWindow::CorvelWindow(SystemMacros *macros, const QString &projectTemplateFiles)
    : Q3MainWindow(nullptr, "Main Window", Qt::Window), ESClass("Corvel"), macroTable(macros),
      projectTemplateFiles(projectTemplateFiles), fileTypeTable(this)
{
    // Set before the hooks below are installed, since they reach the window through this pointer.
    corvelWindow = this;
    shellHost = std::make_unique<CorvelShellHost>(this);
    // The install calls take a plain pointer, while the unique_ptr member keeps the ownership. The
    // same goes for the tool host and the code edit host.
    ShellHost::install(shellHost.get());
    toolHost = std::make_unique<CorvelWindowToolHost>(this);
    ToolHost::install(toolHost.get());
    sourceDebugger = std::make_unique<CorvelWindowSourceDebugger>(this);
    // The hook captures nothing and reads the global at each call, so once the window is gone it
    // yields null and not a dangling pointer. The other hooks set below follow the same pattern.
    CodeEdit::sourceDebugger = [] { return corvelWindow ? corvelWindow->sourceDebugger.get() : nullptr; };
    codeEditHost = std::make_unique<CorvelWindowCodeEditHost>(this);
    CodeEditHost::install(codeEditHost.get());
    disassemblyListing = std::make_unique<CorvelWindowDisassemblyListing>(this);
    DisassemblyCodeEdit::currentDebugger = []() -> DisassemblyListingSource * {
        return corvelWindow ? corvelWindow->disassemblyListing.get() : nullptr;
    };
    // The editors' menus show the window's own actions.
    CodeEdit::actionRegistry = [](const QString &id) -> QAction * {
        // Either global may be null, and an unknown id gives a null action; the editor's menu then
        // gets null for that entry.
        auto *action = corvelWindow && ideActions ? qobject_cast<Q3Action *>(ideActions->actionByName(id)) : nullptr;
        return action ? action->menuAction() : nullptr;
    };
    // An editor closed from inside a counted wait is deleted once the wait is over.
    CodeEdit::operationDepth = [] { return corvelWindow ? corvelWindow->eventProcessingDepth : 0; };
    // Quick fixes reach files that no editor shows, and a tip's links go where every link goes.
    CodeEditCodeActionPopup::workspaceEditHandler = [](const JSON::Value &edit) {
        // Without a window the edit is dropped.
        if (corvelWindow)
            corvelWindow->applyDocumentChanges(edit);
    };
    CodeEditCodeActionPopup::mainWindow = []() -> QWidget * { return corvelWindow; };
    CorvelToolTip::linkHandler = [](const QString &link) {
        if (corvelWindow)
            corvelWindow->focusURL(link);
    };

    skipLocateSourceClass =
        std::make_unique<PropertyClass>(QString(), QString(), QString(), QString(), QString(), false, 0);
    // The value is built on its property class, so the class has to come first. It starts as
    // false.
    skipLocateSourcePrompt = new SimplePropertyValue(skipLocateSourceClass.get());
    skipLocateSourcePrompt->setValue(false);
    // These are the default callbacks; setDebuggerHelperFunctions can put others in their place.
    debuggerCallbacks = std::make_unique<CorvelWindowDebuggerHelperFunctions>(this);

    // Creates the history objects that the next lines connect and switch on or off, so it can't
    // move below them.
    createHistoryLists();
    connect(projectHistory, &HistoryManager::changed, this, &CorvelWindow::projectHistoryChanged);
    // Files a session restores and pages shown while the display is off are no visits.
    fileHistory->setEnabled(displayUpdatesEnabled);
    browserHistory->setEnabled(displayUpdatesEnabled);

    sessionKeeper = new SessionKeeper(this);
    dialogPaintWatcher = new DialogPaintWatcher(this);
    smartUpdateTimer = new QTimer(this);
    smartUpdateTimer->setObjectName(QStringLiteral("smart-corvel-update-timer"));
    // Single shot: one start leads to one updateGUI, and starting the timer again while it runs
    // pushes that update back.
    smartUpdateTimer->setSingleShot(true);
    connect(smartUpdateTimer, SIGNAL(timeout()), this, SLOT(updateGUI()));

    setAcceptDrops(true);
    QTx::followDarkTheme(this, darkIcons());
    setDockEnabled(nullptr, DockLeft, false);
    setDockEnabled(nullptr, DockRight, false);
    setDockEnabled(nullptr, DockBottom, false);

    // Made before the actions below and with this window as parent. The destructor checks that
    // parent before it clears the global pointer.
    ideActions = new Actions(this);

    for (int i = 0; i < WindowListActionCount; ++i) {
        // Names count from 1 and tags from 0: i = 0 gives "(ShowWindow1)" with tag 0. The actions
        // share one slot, so the tag is what tells them apart.
        const QByteArray name = "(ShowWindow" + QByteArray::number(i + 1) + ')';
        auto *action = new CorvelAction(this, name.constData(), true);
        // Hidden at first, as no editor is open yet.
        action->setVisible(false);
        action->setTag(i);
        connect(action, SIGNAL(activated()), this, SLOT(selectEditorByIndex()));
        windowListActions[i] = action;
    }
    noOpenEditorsAction =
        new CorvelAction(QStringLiteral("(No Open Editors)"), QStringLiteral("(No Open Editors)"), QKeySequence(), this,
                         "WindowNoOpenEditors");
    noOpenEditorsAction->setEnabled(false);
    noOpenEditorsAction->setVisible(false);

    // The shortcut is a sequence of two strokes: Ctrl+Q, then Tab.
    auto *hardTab = new CorvelAction(QStringLiteral("Insert Hard Tab"), QStringLiteral("Insert Hard &Tab"),
                                     QKeySequence(Qt::CTRL | Qt::Key_Q, Qt::Key_Tab), this, "EditInsertHardTab");
    hardTab->setStatusTip(QStringLiteral("Insert a hard tab at the cursor position."));
    connect(hardTab, SIGNAL(activated()), new ProxyAction(this, SLOT(insertHardTab())), SLOT(activated()));
    updateNavigationActions();

    exitFullScreenMenuId = NoExitFullScreenItem;
    currentUrl = QString();
    // Comes before the editor groups are made below; on a later window it returns at once.
    registerCodeEditParsers();
    createTools();

    // The central widget: the ribbon above the splitter tree.
    auto *central = new QWidget(this);
    auto *centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(2, 2, 2, 2);
    centralLayout->setSpacing(3);
    ribbon = new FluentRibbon(central, "Ribbon");
    ribbon->hide();
    GUIBuilder::setRibbon(ribbon);
    centralLayout->addWidget(ribbon, 0);
    auto *mainSplitter = new CorvelSplitter({0.2f, 0.6f, 0.2f}, Qt::Horizontal, central, "Main Splitter");
    // The stretch factors 0 and 100 give spare height to the splitter tree, while the ribbon keeps
    // the height it asks for.
    centralLayout->addWidget(mainSplitter, 100);
    // This and the next two splitters are the children of the main one, made in the order of its
    // shares: 0.2 left, 0.6 centre, 0.2 right. Creating them in another order would no longer
    // match that list.
    auto *leftSplitter = new CorvelSplitter({0.33f, 0.33f, 0.33f}, Qt::Vertical, mainSplitter, "Left Splitter");
    centralSplitter = new CorvelSplitter({0.8f, 0.2f}, Qt::Vertical, mainSplitter, "Central Splitter");
    auto *rightSplitter = new CorvelSplitter({0.33f, 0.33f, 0.33f}, Qt::Vertical, mainSplitter, "Right Splitter");
    // The centre is split again from top to bottom: 0.8 for the editors and 0.2 for the bottom
    // groups.
    editSplitter = new CorvelSplitter({0.5f, 0.5f}, Qt::Horizontal, centralSplitter, "Edit Splitter");
    bottomSplitter = new CorvelSplitter({0.5f, 0.5f}, Qt::Horizontal, centralSplitter, "Bottom Splitter");
    auto group = [](CorvelSplitter *splitter, const char *name, const char *caption) {
        return new WindowGroup(splitter, name, QLatin1String(caption));
    };
    leftTopGroup = group(leftSplitter, "DockLeftTop", "Left Top");
    leftMiddleGroup = group(leftSplitter, "DockLeftMiddle", "Left Middle");
    leftBottomGroup = group(leftSplitter, "DockLeftBottom", "Left Bottom");
    editLeftGroup = group(editSplitter, "DockEditLeft", "Edit Left");
    // The left edit group keeps its place even without an editor, so the editing area doesn't
    // vanish when the last file is closed.
    editLeftGroup->setHideWhenEmpty(false);
    editRightGroup = group(editSplitter, "DockEditRight", "Edit Right");
    bottomGroup = group(bottomSplitter, "DockBottom", "Bottom Left");
    bottomRightGroup = group(bottomSplitter, "DockBottomRight", "Bottom Right");
    rightTopGroup = group(rightSplitter, "DockRightTop", "Right Top");
    rightMiddleGroup = group(rightSplitter, "DockRightMiddle", "Right Middle");
    rightBottomGroup = group(rightSplitter, "DockRightBottom", "Right Bottom");
    for (CorvelSplitter *splitter : {mainSplitter, leftSplitter, centralSplitter, rightSplitter, editSplitter,
                                     bottomSplitter})
        splitter->hide();
    setCentralWidget(central);
    for (WindowGroup *windowGroup : WindowGroup::allGroups())
        windowGroup->hide();

    // Must run before createToolBarWidgets, which hangs the undo and redo menus on their buttons.
    createPopupMenus();

    // Created before createStatusBarFields, which makes its labels as children of this bar.
    corvelStatusBar = new CorvelStatusBar(this, "CorvelStatusBar");
    setStatusBar(corvelStatusBar);
    connect(corvelStatusBar, &CorvelStatusBar::contextMenuRequested, this, &CorvelWindow::showStatusBarMenu);

    toggleRibbonButton = new CorvelToolButton(nullptr, "ToggleRibbonButton");
    toggleRibbonButton->setParent(this);
    toggleRibbonButton->hide();
    toggleRibbonButton->setAutoRaise(true);
    toggleRibbonButton->setIcon(catalogueIcon("Ribbon"));
    GUIBuilder::registerObject(toggleRibbonButton);
    connect(toggleRibbonButton, SIGNAL(clicked()), this, SLOT(toggleRibbon()));

    createToolBarWidgets();

    // There is nothing to stop, undo or redo yet. The two buttons that follow are widgets and not
    // registered actions, so they are disabled directly.
    for (const char *name : {"JavaScriptStopScript", "EditUndo", "EditRedo", "EditUndoAll", "EditRedoAll"})
        setActionEnabled(name, false);
    undoMultipleButton->setEnabled(false);
    redoMultipleButton->setEnabled(false);

    createStatusBarFields();
    createUpdateIcons();
    connectPackageSystem();
    // The bar and the check mark of its toggle action are set from the same value, so the menu
    // agrees with what is shown from the start.
    const bool statusBarShown = settingIsOn("Environment/Status Bar");
    corvelStatusBar->setVisible(statusBarShown);
    if (auto *toggle = qobject_cast<Q3Action *>(ideActions->actionByName(QStringLiteral("ToggleStatusBar"))))
        toggle->setOn(statusBarShown);

    connect(this, &CorvelWindow::message, this, &CorvelWindow::showMessage);
    fileDialog = new FileDialog(this, "FileDialog");
    registerFileTypes();
    // A plain QObject timer: it arrives in timerEvent about three times a second (1000 / 333). The
    // id is not kept, and Qt ends the timer with the window.
    startTimer(333);
    // The open and save choosers offer the IDE's file filters, the first one preselected.
    const QStringList ideFilters = FileTypeFilters::instance().filters();
    for (int i = 0; i < ideFilters.size(); ++i)
        addFileFilter(fileFilterPatterns(ideFilters[i], QStringLiteral(";")), fileFilterDescription(ideFilters[i]),
                      i == 0);
    findFilesDialog = new FindFilesDialog(this);

    // No macro is being recorded at the start, so only starting a recording and playing one are
    // possible; pause, stop and cancel wait for a recording.
    setActionEnabled("MacroStartRecording", true);
    setActionEnabled("MacroPauseRecording", false);
    setActionEnabled("MacroStopRecording", false);
    setActionEnabled("MacroPlayRecording", true);
    setActionEnabled("MacroCancelRecording", false);

    // The browser's text size applies from the start, the navigation actions follow the empty
    // histories and the macros of the environment take effect: the handlers are other parts'.
    settingChanged(QStringLiteral("Environment/Browser/Text Size"), settingText("Environment/Browser/Text Size"),
                   QString());
    // Saves keep the stored number of backups from the first one, not only once the setting changes.
    setBackupFileDepth(windowSettingInt("Text Editor/Backup File Depth"));
    updateNavigationActions();

    // No output window exists yet to step through.
    locateTarget = nullptr;
    // The script objects are made without a parent, and the destructor doesn't delete them, so
    // they outlive the window.
    builtinScript = new BuiltinScript;
    debugScriptClass = new DebugScriptObjectClass;
    sysScriptClass = new ZuvikSysESClass;
    // The box keeps no state: one serves every window.
    static MessageBoxPopupQuestion popupQuestion;
    // The script class keeps a pointer to the box. Being static, the box is still there when
    // scripts run after the window has gone.
    sysScriptClass->setPopupQuestion(&popupQuestion);
    binaryFileScriptClass = new BinaryFileESClass;
    buildScriptClass = new BuildESClass;
    connect(this, SIGNAL(installedPackagesChanged()), this, SLOT(onInstalledPackagesChanged()));
    // The formatter and clangd read their style from this file: a new user has none yet.
    if (!QFileInfo::exists(clangFormatStylePath()))
        writeClangFormatStyle(clangFormatStylePath());
    // The product macros once more, now with the settings' global macros, then the environment's.
    if (macroTable)
        macroTable->addCorvelMacros(QTx::installDirectory());
    // The stored value is passed through settingChanged, so start-up and a later change of the
    // setting run the same code. It follows addCorvelMacros so that the environment is applied
    // after the product's macros.
    const char fromEnvironment[] = "Environment/System Macros From Environment Variables";
    settingChanged(QLatin1String(fromEnvironment), settingText(fromEnvironment), QString());
    // A step added below this return would be skipped whenever the flag is set, so only the making
    // of dock windows belongs there.
    if (startupMakesDockWindows)
        return;
    // With the flag off, the window makes these three itself, after the actions, groups and status
    // bar they can rely on.
    createOutputWindow();
    createBookmarksWindow();
    createBreakpointWindow();
}

// One flag serves the whole process and affects only windows constructed after the call.
void CorvelWindowBuildState::setStartupMakesDockWindows(bool on)
{
    startupMakesDockWindows = on;
}

// The move deletes the former callbacks at once, so no pointer to them may be kept across this
// call.
void CorvelWindow::setDebuggerHelperFunctions(std::unique_ptr<CorvelWindowDebuggerHelperFunctions> helpers)
{
    debuggerCallbacks = std::move(helpers);
}

// Takes down first what could call back into the window, then the global pointers. Each pointer is
// cleared only if it still refers to this window's own object, so a window created later keeps its
// own.
CorvelWindow::~CorvelWindow()
{
    // The event filter sees the events of the teardown; it must stop first.
    destroying = true;
    // Runs while corvelWindow is still set, so code reached from here can still find the window.
    deleteLanguageServers();
    if (corvelWindow == this)
        corvelWindow = nullptr;
    // The registry goes with this window's children; windows made later must not reach it.
    if (ideActions && ideActions->parent() == this)
        ideActions = nullptr;
    // The code edit host is a member and dies with the window; left installed, it would dangle.
    if (&CodeEditHost::current() == codeEditHost.get())
        CodeEditHost::install(nullptr);
    // The file type table is a member too, so the list items must let go of it before it is
    // destroyed.
    if (ContentsListViewItem::fileTypes() == &fileTypeTable)
        ContentsListViewItem::setFileTypes(nullptr);
    // The prompt's answer, like the script system, lives until the process ends: a script that
    // outlasts the window may still read it.
    skipLocateSourceClass.release();
}

// Runs Qt's event loop once while eventProcessingDepth is raised, which the editors read through
// CodeEdit::operationDepth. Calls may nest: an event handled here that calls this again sees 2,
// then 1 after the inner call returns, and the outer one brings it back to 0.
void CorvelWindow::processEventsCounted(QEventLoop::ProcessEventsFlags flags, int maxTime)
{
    struct Count {
        int &depth;
        explicit Count(int &depth) : depth(depth) { ++depth; }
        // Counting down in a destructor keeps the depth right even when an exception leaves
        // processEvents.
        ~Count() { --depth; }
    } count(eventProcessingDepth);
    // A positive maxTime limits the pass to that many milliseconds; zero or less means no time
    // limit.
    if (maxTime > 0)
        QApplication::processEvents(flags, maxTime);
    else
        QApplication::processEvents(flags);
}

// Creates the menus, most of them without entries: those with an aboutToShow slot have it called
// each time they are about to open. The window is the parent and so the owner.
void CorvelWindow::createPopupMenus()
{
    // The name of the slot may be null for a menu that needs no refresh on opening. SLOT strings
    // are matched at run time, so renaming such a slot breaks the menu without a compile error.
    auto menu = [this](const char *name, const char *aboutToShow, bool registered) {
        auto *popup = new CorvelPopupMenu(this, name);
        if (aboutToShow)
            connect(popup, SIGNAL(aboutToShow()), this, aboutToShow);
        if (registered)
            GUIBuilder::registerObject(popup);
        return popup;
    };
    openWithMenu = menu("OpenWithMenu", SLOT(openWithMenuAboutToShow()), true);
    searchWithMenu = menu("SearchWithMenu", nullptr, true);
    searchWithMenu->setTitle(QStringLiteral("On the &Web"));
    logMenu = menu("LogMenu", SLOT(logMenuAboutToShow()), true);
    toolbarMenu = menu("ToolbarMenu", SLOT(toolbarMenuAboutToShow()), true);
    activeProjectMenu = menu("ActiveProjectMenu", SLOT(activeProjectMenuAboutToShow()), true);
    buildConfigurationMenu = menu("BuildConfigurationMenu", SLOT(activeConfigurationMenuAboutToShow()), true);
    activePerspectiveMenu = menu("ActivePerspectiveMenu", SLOT(activePerspectiveMenuAboutToShow()), true);
    // Undo and redo menus are not registered with the GUI builder: they are reached through their
    // buttons, which are registered themselves.
    undoMenu = menu("UndoMenu", SLOT(undoMenuAboutToShow()), false);
    redoMenu = menu("RedoMenu", SLOT(redoMenuAboutToShow()), false);
}

// Makes the widgets and dropdown actions for the tool bars. The widgets start hidden with the
// window as parent, and most are registered with the GUI builder. The undo and redo menus must
// exist already.
void CorvelWindow::createToolBarWidgets()
{
    // One row for each dropdown: the window member that receives it, then its texts, icon and
    // slot. The status tip and the slot may be null.
    struct Dropdown {
        DropdownAction **member;
        const char *name, *text, *menuText, *statusTip, *icon, *slot;
    };
    const Dropdown dropdowns[] = {
        {&newFileDropdown, "FileNewFileDropdown", "New", "New...", "Creates a new file from a template.", "FileNew",
         SLOT(addNewFileToActiveProject())},
        {&pasteDropdown, "EditPasteDropdown", "Paste", "Paste", "Pastes the clipboard into the document.",
         "EditPaste", nullptr},
        {&debugDropdown, "DebugDropdown", "Breakpoints", "Breakpoints", "Displays the Breakpoints window.",
         "DebugBreakpoints", nullptr},
        {&openFileDropdown, "FileOpenFileDropdown", "Open", "Open...", "Opens an existing file.", "FileOpen",
         SLOT(fileOpenFileClicked())},
        {&browserTextSizeDropdown, "BrowserTextSizeDropdown", "Increase Text Size", "Increase Text Size",
         "Increases the size of the text in the browser.", "EditIncreaseTextSize", SLOT(browseIncreaseTextSize())},
        {&windowListDropdown, "WindowListDropdown", "Windows", "&Windows", nullptr, "WindowList",
         SLOT(focusWindowsWindow())},
        {&corvelWindowDropdown, "CorvelWindowDropdown", "Corvel Windows", "Corvel Windows", nullptr, "CorvelWindows",
         nullptr},
    };
    for (const Dropdown &d : dropdowns) {
        auto *action = new DropdownAction(QLatin1String(d.text), catalogueIcon(d.icon), QLatin1String(d.menuText),
                                          QKeySequence(), this, nullptr, d.name);
        if (d.statusTip)
            action->setStatusTip(QLatin1String(d.statusTip));
        // A null slot leaves the main part of the dropdown unconnected here; paste is one such row
        // and is connected after the loop.
        if (d.slot)
            connect(action, SIGNAL(activated()), this, d.slot);
        *d.member = action;
    }
    // Paste goes through a ProxyAction and not straight to the window, as undo, redo and the hard
    // tab do.
    connect(pasteDropdown, SIGNAL(activated()), new ProxyAction(this, SLOT(paste())), SLOT(activated()));

    findLineEdit = new CorvelLineEdit(nullptr, "FindLineEdit:flat");
    findLineEdit->setParent(this);
    findLineEdit->hide();
    findLineEdit->setFixedWidth(200);
    GUIBuilder::registerObject(findLineEdit);

    // Builds a split button: its main part runs the slot once, and its arrow opens the menu given.
    auto multiple = [this](const char *name, const char *text, const char *icon, const char *slot,
                           CorvelPopupMenu *menu) {
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setPopupMode(QToolButton::MenuButtonPopup);
        button->setAutoRaise(true);
        button->setText(QLatin1String(text));
        button->setToolTip(QLatin1String(text));
        button->setIcon(catalogueIcon(icon));
        button->hide();
        connect(button, SIGNAL(clicked()), new ProxyAction(this, slot), SLOT(activated()));
        button->setMenu(menu);
        GUIBuilder::registerObject(button);
        return button;
    };
    undoMultipleButton = multiple("EditUndoMultiple", "Undo", "EditUndo", SLOT(undo()), undoMenu);
    redoMultipleButton = multiple("EditRedoMultiple", "Redo", "EditRedo", SLOT(redo()), redoMenu);

    // Builds a hidden combo box under two names: the first is the widget's own, the second the one
    // the GUI builder knows it by. A null tool tip leaves the tip unset.
    auto combo = [this](const char *name, const char *guiName, const char *toolTip, bool editable) {
        auto *box = new CorvelComboBox(editable, nullptr, name);
        box->setParent(this);
        box->hide();
        box->setDuplicatesEnabled(false);
        // Text typed into an editable box is not added to its list; entries come only from code.
        box->setInsertPolicy(QComboBox::NoInsert);
        // A box that only selects takes no focus by click or Tab, so the keyboard stays where it
        // was, for instance in the editor.
        if (!editable)
            box->setFocusPolicy(Qt::NoFocus);
        if (toolTip)
            box->setToolTip(QLatin1String(toolTip));
        GUIBuilder::registerObject(box, QLatin1String(guiName));
        return box;
    };
    activeProjectCombo =
        combo("build-active-project-combo:flat", "BuildActiveProjectComboBox", "Selects the active project.", false);
    activeProjectCombo->setFixedWidth(150);
    buildConfigurationCombo = combo("build-configuration-combo:flat", "BuildConfigurationComboBox", nullptr, false);
    // A configuration name too wide for the fixed width is its own tool tip.
    buildConfigurationCombo->setToolTipText(QStringLiteral("Selects the configuration used to build projects."), true);
    // Room for 30 average characters: with a 7 pixel average that is 210 pixels.
    buildConfigurationCombo->setFixedWidth(30 * buildConfigurationCombo->fontMetrics().averageCharWidth());
    // A placeholder, so that the box is not blank before there are configurations.
    buildConfigurationCombo->addItem(QStringLiteral("No Configurations"));
    activePerspectiveCombo = combo("active-perspective-combo::gradient", "ActivePerspectiveComboBox",
                                   "Selects the active perspective.", false);
    const QIcon perspectiveIcon = catalogueIcon("CorvelWindows");
    for (const QString &name : allPerspectives())
        activePerspectiveCombo->addItem(perspectiveIcon, name);
    searchCorvelCombo = combo("SearchCorvelLineEdit:flat", "SearchCorvel", nullptr, true);
    searchCorvelCombo->setMinimumWidth(220);
    connect(searchCorvelCombo, SIGNAL(activated(QString)), this, SLOT(searchCorvel()));

    callFrameComboAction = new CorvelComboAction(catalogueIcon("CallStack"), this, "DebugCallFrame");
    callFrameComboAction->setToolTip(QStringLiteral("Select Active Call Frame"));
    connect(callFrameComboAction, SIGNAL(activated(int)), this, SLOT(callFrameSelected(int)));
}

// Adds the fields to the status bar in the order of the calls, which is their order on screen.
// Widths are measured in the window's font, so they follow its size.
void CorvelWindow::createStatusBarFields()
{
    const QFontMetrics metrics(font());
    const Qt::Alignment leftCentred = Qt::AlignLeft | Qt::AlignVCenter;
    auto iconLabel = [this](Qt::Alignment alignment) {
        auto *label = new TextIconLabel(corvelStatusBar, nullptr);
        // An empty alignment keeps the label's own default; the caret position field relies on
        // that.
        if (alignment)
            label->setAlignment(alignment);
        corvelStatusBar->addPermanentWidget(label, 0);
        return label;
    };
    auto textLabel = [this](const QString &text, int width) {
        // The fixed width keeps the neighbouring fields still when the text changes.
        auto *label = new QLabel(text, corvelStatusBar);
        label->setAlignment(Qt::AlignCenter);
        label->setFixedWidth(width);
        corvelStatusBar->addPermanentWidget(label, 0);
        return label;
    };
    targetDeviceLabel = iconLabel(leftCentred);
    // An icon missing from the catalogue is no error: the label just has none.
    if (const QIcon *icon = iconPixmap(QStringLiteral("Target")))
        targetDeviceLabel->setIcon(0, icon->pixmap(16));
    secondStatusLabel = iconLabel(leftCentred);
    if (const QIcon *icon = iconPixmap(QStringLiteral("Information")))
        secondStatusLabel->setIcon(0, icon->pixmap(16));
    secondStatusLabel->hide();
    buildStatusLabel = iconLabel(leftCentred);
    // Gives the build label its starting state, so it has to follow the label's creation.
    setBuildErrorCounts(0, 0, 0);
    progressBar = new CorvelProgressBar(corvelStatusBar);
    progressBar->setMaximumWidth(10 * metrics.averageCharWidth());
    // Hidden until there is progress to show. It is not in the settings table below, so no setting
    // shows it at start-up; the same holds for the second status label.
    progressBar->hide();
    corvelStatusBar->addPermanentWidget(progressBar, 0);
    // The field starts with INS but is measured with OVR and a space on each side, which leaves
    // room when the text switches.
    insertOverwriteLabel = textLabel(QStringLiteral("INS"), metrics.horizontalAdvance(QStringLiteral(" OVR ")));
    // Empty at first, yet already wide enough for R+W, so the bar doesn't shift once a file is
    // open.
    readOnlyLabel = textLabel(QString(), metrics.horizontalAdvance(QStringLiteral(" R+W ")));
    caretPositionLabel = iconLabel({});
    // Room for 17 digits: at 8 pixels a digit that is 136 pixels.
    caretPositionLabel->setFixedWidth(17 * metrics.horizontalAdvance(QLatin1Char('0')));
    // The time has five characters in a width of six digits: at 8 pixels a digit, 48 pixels.
    timeLabel = textLabel(QStringLiteral("00:00"), 6 * metrics.horizontalAdvance(QLatin1Char('0')));

    struct Shown {
        QWidget *field;
        const char *key;
    };
    // Each field is tied to its own setting, and a field whose setting is missing is shown.
    for (const Shown &s : {Shown{targetDeviceLabel, "Environment/General/Status Bar/Show Target"},
                           Shown{buildStatusLabel, "Environment/General/Status Bar/Show Build Status"},
                           Shown{insertOverwriteLabel, "Environment/General/Status Bar/Show Insert Mode"},
                           Shown{caretPositionLabel, "Environment/General/Status Bar/Show Caret Pos"},
                           Shown{readOnlyLabel, "Environment/General/Status Bar/Show Read Only"},
                           Shown{timeLabel, "Environment/General/Status Bar/Show Time"}})
        s.field->setVisible(settingIsOn(s.key));
}

// Puts the navigation strip at the top of the central layout. It can be called again without harm:
// a strip already in the layout has an index of 0 or more and is left alone, and without a strip
// nothing happens.
void CorvelWindow::setUpLayout()
{
    if (!navigationStrip)
        return;
    // The cast yields null when there is no central widget or its layout is not a box; the strip
    // is then not inserted.
    auto *box = qobject_cast<QBoxLayout *>(centralWidget() ? centralWidget()->layout() : nullptr);
    if (box && box->indexOf(navigationStrip) < 0) {
        // The menu bar is outside the central widget here: first in it is right below the bar.
        box->insertWidget(0, navigationStrip, 0);
        navigationStrip->show();
    }
}

// Searches the table backwards, from the value to its key. With key A holding the pair (n, B),
// file B gives A for the name n or for an empty name, which matches any; another name gives false.
// The first match in the table's order wins, and out is left untouched when nothing matches.
bool CorvelWindowDebugSourceState::substituteSourcePath(const QString &name, const Path &file, Path &out)
{
    for (auto it = sourcePathSubstitutions.cbegin(); it != sourcePathSubstitutions.cend(); ++it) {
        if ((name.isEmpty() || it.value().first == name) && it.value().second == file) {
            out = it.key();
            return true;
        }
    }
    return false;
}

// This and the notifications below are passed on to the project window. While there is none they
// are dropped, so callers may report changes at any time.
void CorvelWindow::configurationsChanged(ProjectElement *solution)
{
    if (projectWindow)
        projectWindow->configurationsChanged(solution);
}

void CorvelWindow::projectChanged(ProjectElement *project)
{
    if (projectWindow)
        projectWindow->projectChanged(project);
}

void CorvelWindow::elementPathsChanged(ProjectElement *element)
{
    if (projectWindow)
        projectWindow->elementPathsChanged(element);
}

// The element, configuration and property go through unchanged; nothing is stored here.
void CorvelWindow::propertyChanged(ProjectElement *element, const QString &configuration,
                                   const PropertyClass *property)
{
    if (projectWindow)
        projectWindow->propertyChanged(element, configuration, property);
}

// A reverted property takes the same path as a changed one, so the project window doesn't learn
// which of the two happened.
void CorvelWindow::propertyReverted(ProjectElement *element, const QString &configuration,
                                    const PropertyClass *property)
{
    propertyChanged(element, configuration, property);
}
