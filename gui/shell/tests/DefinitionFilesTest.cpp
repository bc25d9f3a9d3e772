// The shipped GUI definition and key scheme over the real action registry: every name they use
// exists, every command can be reached, and the whole menu bar is built.
#include <base/xml/XmlPP.h>
#include <gui/actions/Actions.h>
#include <gui/actions/CorvelAction.h>
#include <base/core/ProductInformation.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/bars/CorvelToolBar.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/q3/Q3MainWindow.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3Action.h>
#include <gui/ribbon/FluentRibbon.h>
#include <gui/windows/WindowsWindow.h>

#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <ToolRun.h>
#include <WindowScreenshot.h>

namespace {

// The adjacent literals are joined at compile time, so the install directory macro has to expand
// to a string literal.
const QString binDir = QStringLiteral(QUENMARK_INSTALL_DIR "/bin");

// Loads the installed definition and key scheme into a builder and makes the full action registry
// over them. The registry is declared last, so it is destroyed before the window it was given.
struct DefinitionFiles : ::testing::Test {
    Q3MainWindow window;
    QWidget dockWindows;
    std::unique_ptr<GUIBuilder> builder;
    std::unique_ptr<Actions> registry;
    void SetUp() override
    {
        // The order matters: the actions take their texts and keys by name while they are
        // constructed, so both files have to be loaded before the registry is made.
        builder = std::make_unique<GUIBuilder>(nullptr);
        ASSERT_TRUE(builder->loadGuiFile(binDir + "/corvel.xml"));
        ASSERT_TRUE(builder->loadKeyboardFile(binDir + "/keyboard.xml"));
        registry.reset(new Actions(&window));
        // The Windows window brings the commands of its own strip; its window commands are not
        // the registry's, so it lives outside the main window here.
        new WindowsWindow(&dockWindows);
    }
    // The builder goes here, while the registry and the windows still exist; those follow when the
    // fixture is destroyed.
    void TearDown() override { builder.reset(); }
};

// Names the file places that the main window or a dock window makes itself, not the registry: the
// main window's drop-downs, selectors, find box and tools, and the commands of windows whose
// strips and menus name them.
const QSet<QString> windowOwnedNames = {
    "FileNewFileDropdown", "FileOpenFileDropdown", "EditPasteDropdown", "DebugDropdown", "BrowserTextSizeDropdown",
    "WindowListDropdown", "CorvelWindowDropdown", "EditUndoMultiple", "EditRedoMultiple", "FindLineEdit",
    "BuildActiveProjectComboBox", "BuildConfigurationComboBox",
    "ActivePerspectiveComboBox", "DebugCallFrame", "Tool.Disassembler", "FocusHelpContentsWindow",
    // The project explorer's own commands.
    "ProjectExplorerCollapseProjects", "ProjectExplorerCollapseFolders", "EditSolutionAsText",
    "ToggleProjectSourceControlFilter", "ToggleProjectNameFilter", "ProjectExplorerCollapseSolutions",
    "ProjectExplorerCollapseFiles", "ProjectExplorerCollapseAll", "ProjectExplorerExpandAll",
    "FocusProjectExplorerWindow",
    // The Targets window's and the project importers'.
    "TargetConnectSelected", "TargetDisconnectConnected", "TargetReconnectConnected", "TargetResetConnected",
    "TargetProperties", "TargetUploadConnected", "TargetCompareConnected", "FileImportProjectEclipse", "FileImportProjectGPDSC", "FileImportProjectIAR",
    "FileImportProjectKeil", "FileImportProjectKeil2", "FileCmakeninjareader",
    // The bookmarks, call stack and latest-news windows'.
    "DefaultBookmarkWidget", "CallWindowGoToSourceAction", "CallWindowSwitchToFrameAction",
    "LatestNewsGroupingCombo", "LatestNewsRefresh",
    // The source navigator's.
    "NavigatorSearchBox", "SymbolBrowserGoToDefinition", "SymbolBrowserGoToDeclaration", "SymbolBrowserFindReferences",
    "SourceBrowserRefresh",
    // The disassembly window's location box.
    "DisassemblyLocateEdit",
    // The pending-changes window's strip, which acts on that window's rows.
    "PendingChangesCommit", "PendingChangesUpdate", "PendingChangesRevert", "PendingChangesCompare"};

// The serial terminal's commands, which its window makes, by the Tools sub-menu they sit in.
const QStringList terminalBauds = {"TerminalEmulator115200Baud", "TerminalEmulator57600Baud", "TerminalEmulator38400Baud",
                                   "TerminalEmulator19200Baud",  "TerminalEmulator14400Baud", "TerminalEmulator9600Baud",
                                   "TerminalEmulator4800Baud",   "TerminalEmulator2400Baud",  "TerminalEmulator1200Baud",
                                   "TerminalEmulator600Baud",    "TerminalEmulator300Baud",   "TerminalEmulator110Baud"};
// These lists keep menu order, because the test of the terminal's sub-menu compares each of them
// entry by entry with what the menu shows.
const QStringList terminalParities = {"TerminalEmulatorNoParity", "TerminalEmulatorEvenParity", "TerminalEmulatorOddParity"};
const QStringList terminalDataBits = {"TerminalEmulator5DataBits", "TerminalEmulator6DataBits", "TerminalEmulator7DataBits",
                                      "TerminalEmulator8DataBits"};
const QStringList terminalStopBits = {"TerminalEmulator1StopBits", "TerminalEmulator1.5StopBits",
                                      "TerminalEmulator2StopBits"};
// Built from the four lists above. Globals of one source file are initialised in the order of
// their definitions, so this one has to stay below them.
const QStringList terminalCommands = QStringList({"FocusTerminalEmulatorWindow", "TerminalEmulatorConnect",
                                                  "TerminalEmulatorDisconnect", "TerminalEmulatorProperties"})
                                     + terminalBauds + terminalParities + terminalDataBits + terminalStopBits;

// The focus commands of the IDE's dock windows, which their windows make; the IDE's main-job test
// finds each of them in its menu.
bool dockWindowCommand(const QString &name)
{
    // At least one letter or digit has to stand between "Focus" and the ending:
    // "FocusTerminalEmulatorWindow" matches, a bare "FocusWindow" does not. "FocusDashboard" has
    // neither ending and is matched as a whole.
    static const QRegularExpression focus(QStringLiteral("^Focus[A-Za-z0-9]+(Window|Browser)$|^FocusDashboard$"));
    return focus.match(name).hasMatch();
}

// Checks both directions. The names placed in the definition and those in the key scheme have to
// lead to an object or to a known exception, and each named action of the main window has to turn
// up in one of the two sets.
TEST_F(DefinitionFiles, EveryNameExistsAndEveryCommandIsReachable)
{
    QSet<QString> used;
    // Finds items at any depth, so entries of nested menus count, but so do items that only
    // declare something; those are told apart by their parent element below.
    const QDomNodeList items = GUIBuilder::definitionDocument().elementsByTagName("item");
    for (int i = 0; i < items.count(); ++i) {
        const QDomElement item = items.at(i).toElement();
        // Texts, tools and search providers are items too, but not placements.
        static const QStringList declarations = {"messagescheme", "searchproviders", "tools", "editorcolors"};
        if (declarations.contains(item.parentNode().nodeName()))
            continue;
        // One item can place several commands, and a name can carry a leading star that is not
        // part of the identifier: "*A,B" yields A and B. The part is taken by value because
        // remove() changes it. An item without a name adds nothing.
        for (QString part : item.attribute("name").split(',', Qt::SkipEmptyParts))
            used.insert(part.remove(QRegExp("^\\*")));
    }
    // The scheme is read a second time, into a plain map, because the test needs its entries
    // themselves, including those whose command is not present.
    KeyMap keys;
    ASSERT_TRUE(Actions::readKeyScheme(binDir + "/keyboard.xml", keys));
    // Break, which Qt has no name for, is the key Ctrl and Pause make.
    EXPECT_EQ(keys.value("BuildCancelBuild.primary"), QKeySequence(Qt::CTRL | Qt::Key_Pause));
    // The text is split into chords at the comma. As a second chord without a modifier, Break
    // becomes the Pause key alone.
    EXPECT_EQ(Actions::keySequenceFromText("Ctrl+K, Break"), QKeySequence(Qt::CTRL | Qt::Key_K, Qt::Key_Pause));
    // The terminal's commands come with the IDE's terminal window, which this program does not make.
    for (auto entry = keys.cbegin(); entry != keys.cend(); ++entry) {
        // A key name Qt does not know would leave its command without a key.
        for (int i = 0; i < int(entry.value().count()); ++i)
            EXPECT_NE(entry.value()[uint(i)] & ~Qt::KeyboardModifierMask, int(Qt::Key_unknown)) << entry.key().toStdString();
        // Drops only the last section, the kind of key, because identifiers can contain dots
        // themselves: "Debug.StepOver.primary" gives "Debug.StepOver".
        const QString name = entry.key().section('.', 0, -2);
        EXPECT_TRUE(windowOwnedNames.contains(name) || terminalCommands.contains(name) || dockWindowCommand(name) ||
                    GUIBuilder::findObject(name))
            << "keyboard.xml names " << entry.key().toStdString();
    }
    for (const QString &name : used) {
        if (windowOwnedNames.contains(name) || terminalCommands.contains(name) || dockWindowCommand(name))
            continue;
        // Stricter than the check of the key scheme, which accepts any registered object: the cast
        // gives null both for an unknown name and for an object that is no CorvelAction.
        EXPECT_TRUE(qobject_cast<CorvelAction *>(GUIBuilder::findObject(name))) << "corvel.xml names " << name.toStdString();
    }

    int registered = 0;
    // The search is recursive but starts at the main window, so the commands that the Windows
    // window made under its separate parent are not counted.
    for (CorvelAction *action : window.findChildren<CorvelAction *>()) {
        const QString name = action->objectName();
        if (name.isEmpty())
            continue;
        ++registered;
        // For the keys only the ".primary" entry counts; a command that has nothing but another
        // kind of key, and no place in the definition, would fail here.
        EXPECT_TRUE(used.contains(name) || keys.contains(name + ".primary"))
            << name.toStdString() << " is in no menu, tool bar, strip or key";
        EXPECT_FALSE(action->menuText().isEmpty()) << name.toStdString() << " has no menu text";
    }
    // The two crash-test commands exist only when asked for and are reached from no menu.
    EXPECT_EQ(registered, 501) << "every command but the two crash tests";
}

// Each command shows the text, and its menu entry the same text with a mnemonic.
void expectCommandTexts(std::initializer_list<std::pair<const char *, const char *>> texts)
{
    for (const auto &[name, text] : texts) {
        auto *action = qobject_cast<CorvelAction *>(GUIBuilder::findObject(name));
        // A fatal assertion leaves only the function it stands in. The remaining names of this
        // call are skipped, but the calling test goes on.
        ASSERT_NE(action, nullptr) << name;
        EXPECT_EQ(action->text(), text);
        EXPECT_EQ(action->menuText().remove('&'), text);
    }
}

TEST_F(DefinitionFiles, TheBookmarksWindowsCommandsSayTheyActOnBookmarks)
{
    // These are the texts as the loaded definition gives them; rewording one there has to be
    // matched here.
    expectCommandTexts({{"BookmarkDelete", "Delete Bookmark"},
                        {"BookmarkGoTo", "Go To Bookmark"},
                        {"BookmarkEdit", "Edit Bookmark"},
                        {"BookmarkClearAll", "Clear All Bookmarks"}});
}

// The solution's file dialog and the macros dialog are offered under the names of what they open.
TEST_F(DefinitionFiles, TheOpenFileAndMacrosCommandsAreNamedAfterTheirDialogs)
{
    expectCommandTexts({{"FileOpenFromSolution", "Open File From Solution"}, {"ViewProjectMacros", "Macros..."}});
}

// Loads a good file first, then a damaged and a missing one, and checks that neither failure
// disturbs the definition that is already in use.
TEST(GuiFile, ADamagedDefinitionIsRefusedAndTheOneInUseStays)
{
    QTemporaryDir dir;
    const QString damaged = dir.filePath("corvel.xml");
    // The three elements are opened and not closed, so the file is not well-formed XML and parsing
    // has to fail.
    ASSERT_TRUE(writeWholeFile(damaged, "<gui><interface><definemenu name='X'>"));
    const QString kept = dir.filePath("kept.xml");
    ASSERT_TRUE(writeWholeFile(kept, "<gui><definemenu name='Kept' caption='K'/></gui>"));
    GUIBuilder builder(nullptr);
    ASSERT_TRUE(builder.loadGuiFile(kept));
    EXPECT_FALSE(builder.loadGuiFile(damaged));
    EXPECT_FALSE(builder.loadGuiFile(dir.filePath("missing.xml")));
    // Only the first file's menu is listed. A loader that cleared its state before parsing would
    // leave the list empty, and one that took over what it had read so far would show "X".
    EXPECT_EQ(GUIBuilder::definitionNames("definemenu"), QStringList({"Kept"}));
    EXPECT_TRUE(builder.strings().entries().isEmpty());
    // The message names corvel.xml although the last file refused was missing.xml, so it does not
    // depend on which file failed, and it covers both the absent and the unreadable case.
    EXPECT_EQ(GUIBuilder::guiFileErrorText(), "'corvel.xml' user interface configuration file can't be found or isn't valid XML.");
}

// Fills every kind of container from the definition inside one real window, then opens the menus
// one after another to see that each is there and has entries.
TEST_F(DefinitionFiles, BuildsTheMenuBarToolBarsStripsAndRibbon)
{
    auto *bar = new QMenuBar(&window);
    ASSERT_TRUE(GUIBuilder::populate(bar, "MainMenuBar"));
    window.setMenuBar(bar);
    const QStringList toolBars = GUIBuilder::toolBarNames();
    // A fixed number, so a tool bar added to the definition needs a change here too.
    EXPECT_EQ(toolBars.size(), 8);
    for (const QString &name : toolBars) {
        // The Latin-1 copy is a temporary that lives until the end of this statement, so the
        // pointer is good only during the constructor call.
        auto *toolBar = new CorvelToolBar(&window, name.toLatin1().constData());
        ASSERT_TRUE(GUIBuilder::populate(toolBar, name));
        window.addToolBar(toolBar);
    }
    auto *centre = new QWidget(&window);
    auto *layout = new QVBoxLayout(centre);
    auto *strip = new WidgetStrip(centre, "NavigationStrip");
    auto *ribbon = new FluentRibbon(centre, "Ribbon");
    layout->addWidget(strip);
    layout->addWidget(ribbon);
    layout->addStretch();
    window.setCentralWidget(centre);
    // The builder's ribbon is set while the strip and the ribbon are filled and taken back
    // afterwards, since the pointer is static while the ribbon belongs to this test's window.
    GUIBuilder::setRibbon(ribbon);
    EXPECT_TRUE(GUIBuilder::populate(strip, "DebugStrip"));
    EXPECT_TRUE(GUIBuilder::populate(ribbon, "MainRibbon"));
    GUIBuilder::setRibbon(nullptr);
    ribbon->addStretch();
    // The path is joined from the menu titles without their mnemonics and padding, so " &File "
    // appears as "File".
    EXPECT_EQ(GUIBuilder::menuItemPathIfKnown(GUIBuilder::findObject("SourceControlCommit")),
              "File > Source Control > Source Control Commit");

    window.resize(1000, 400);
    window.show();
    // The menus are opened and the pictures taken on the real window, so the test waits until it
    // is on the screen and stops if it never gets there.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    saveWindowScreenshot(&window);
    QStringList captions;
    for (QAction *top : bar->actions()) {
        captions << top->text();
        QMenu *menu = top->menu();
        // Fatal, because the menu is dereferenced next; an entry of the bar without a menu would
        // otherwise crash the test.
        ASSERT_TRUE(menu) << top->text().toStdString();
        EXPECT_FALSE(menu->actions().isEmpty());
        // Making the entry active opens its menu. The short wait lets the menu be laid out and
        // painted before its picture is taken.
        bar->setActiveAction(top);
        QTest::qWait(50);
        // The title becomes the picture's name once the mnemonic and the padding are gone: "
        // Sea&rch " gives "Search".
        saveWindowScreenshot(menu, top->text().remove('&').trimmed());
        menu->hide();
    }
    bar->setActiveAction(nullptr);
    // The captions are compared with their spaces and mnemonics, so this fixes the order of the
    // menus and their access keys at once.
    EXPECT_EQ(captions, QStringList({" &File ", " &Edit ", " Sea&rch ", " &View ", " &Project ", " &Build ", " &Debug ",
                                     " T&arget ", " &Tools ", " &Window ", " &Help "}));
}

} // namespace

namespace {

// A menu's entries as the identifiers of the actions they show, "-" for a separator and the
// title of a sub-menu in brackets.
QStringList entriesOf(const QMenu *menu, const QObject *registry)
{
    // A menu holds plain QActions, while the identifiers belong to the Q3Actions behind them, so
    // the map leads back from the one to the other. Only actions below the given object are known
    // to it.
    QHash<const QAction *, QString> names;
    for (const Q3Action *action : registry->findChildren<Q3Action *>())
        names.insert(action->menuAction(), action->objectName());
    QStringList entries;
    // Separators and sub-menus are sorted out first, as neither is looked up by identifier. An
    // entry that is not in the map shows its own text, so an unexpected one can be read in the
    // failure message.
    for (const QAction *entry : menu->actions())
        entries << (entry->isSeparator() ? QString("-")
                    : entry->menu()      ? "[" + entry->text() + "]"
                                         : names.value(entry, entry->text()));
    return entries;
}

TEST_F(DefinitionFiles, MenusHoldTheirEntriesInTheOrderTheWindowsGiveThem)
{
    // Separators are expected one by one, including the two in a row in the second case: filling a
    // menu does not merge neighbouring separators.
    const struct {
        const char *definition;
        QStringList entries;
    } cases[] = {
        {"StatusBarMenu",
         {"ToggleTargetDeviceStatus", "ToggleInsertOverwriteStatus", "ToggleReadOnlyStatus",
          "ToggleCaretPositionStatus", "-", "ToggleTimeStatus", "-", "ToggleStatusBarSizeGrip", "-", "ToggleStatusBar",
          "-", "CopyStatusBarMessage"}},
        // The Help Contents window's focus command is not in this fixture, so it is left out.
        {"BrowserContextMenu",
         {"Browser.Home", "Browser.Back", "Browser.Forward", "-", "BrowserOpenExternal", "EditSelectAll", "-",
          "[Text &Size]", "-", "-", "FilePrintPreview", "FilePrint"}},
    };
    for (const auto &c : cases) {
        // A fresh menu for each case, so no entries are carried over. It is a local object with a
        // parent, which is fine because it is destroyed first and then leaves the parent's list of
        // children.
        CorvelPopupMenu menu(&window, nullptr);
        ASSERT_TRUE(GUIBuilder::populate(&menu, c.definition));
        EXPECT_EQ(entriesOf(&menu, &window), c.entries) << c.definition;
    }
}

// Fills the same menu definition twice, before and after the terminal's commands exist, to show
// that names without an object are skipped quietly and picked up as soon as there is one.
TEST_F(DefinitionFiles, TheTerminalEmulatorsCommandsFillTheirToolsSubMenuOnceTheyExist)
{
    // Finds the sub-menu by its exact title, mnemonic included, and gives null when it is missing;
    // the callers therefore assert on the result before using it.
    const auto terminalMenu = [](const QMenu &tools) -> QMenu * {
        for (QAction *entry : tools.actions())
            if (entry->text() == "Ter&minal Emulator")
                return entry->menu();
        return nullptr;
    };
    CorvelPopupMenu before(&window, nullptr);
    ASSERT_TRUE(GUIBuilder::populate(&before, "ToolsMenu"));
    ASSERT_TRUE(terminalMenu(before));
    // Four separators are what the full menu below has as well. The sub-menus for the baud rate
    // and the other choices are missing here too, as none of their commands exist yet.
    EXPECT_EQ(entriesOf(terminalMenu(before), &window), QStringList({"-", "-", "-", "-"}))
        << "without the terminal's window its sub-menu holds only separators";

    // Constructing the actions is enough for the definition to find them by name; the window owns
    // them.
    for (const QString &name : terminalCommands)
        new CorvelAction(name, name, QKeySequence(), &window, name.toLatin1().constData());
    // Unlike the actions, this menu is registered by an explicit call. It has an entry of its own,
    // so it is not an empty sub-menu when the definition refers to it.
    auto *send = new CorvelPopupMenu(&window, "TerminalEmulatorSendMenu");
    send->addAction("NUL");
    GUIBuilder::registerObject(send);
    // Populating works on the objects present at that moment, so a second menu is filled now and
    // the first one is left as it was.
    CorvelPopupMenu tools(&window, nullptr);
    ASSERT_TRUE(GUIBuilder::populate(&tools, "ToolsMenu"));
    QMenu *terminal = terminalMenu(tools);
    ASSERT_TRUE(terminal);
    EXPECT_EQ(entriesOf(terminal, &window),
              QStringList({"FocusTerminalEmulatorWindow", "-", "TerminalEmulatorConnect", "TerminalEmulatorDisconnect", "-",
                           "[Se&nd Control]", "-", "[&Baud Rate]", "[&Parity]", "[D&ata Bits]", "[&Stop Bits]", "-",
                           "TerminalEmulatorProperties"}));
    // Positions count the separators: 0 is the focus command, 5 the send menu, and 7 to 10 are the
    // four sub-menus of choices.
    const QList<QAction *> entries = terminal->actions();
    // The registered menu itself hangs in the sub-menu, not a copy of it.
    EXPECT_EQ(entries.at(5)->menu(), send);
    // In the order of the sub-menus, so that list i belongs to entry 7 + i; for example the data
    // bits, i = 2, are entry 9.
    const QStringList *choices[] = {&terminalBauds, &terminalParities, &terminalDataBits, &terminalStopBits};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(entriesOf(entries.at(7 + i)->menu(), &window), *choices[i]) << entries.at(7 + i)->text().toStdString();
}

// Looks up the menu text, the text and the tip of each tool under its name and a suffix, as in
// "Tool.CodeEditor.menu", without making any tool.
TEST_F(DefinitionFiles, NamesTheNineInternalToolsTexts)
{
    const struct {
        const char *name, *menu, *text, *tip;
    } tools[] = {
        {"Tool.Disassembler", "Show Di&sassembly", "Show Disassembly",
         "Disassemble the selected object file or application"},
        {"Tool.CodeEditor", "&Code Editor", "Open With Code Editor",
         "Opens an existing file for editing in $(CORVEL_NAME)'s Code Editor"},
        {"Tool.BinaryEditor", "&Binary Editor", "Open With Binary Editor",
         "Opens an existing file for editing in $(CORVEL_NAME)'s Binary Editor"},
        {"Tool.ExternalEditor", "&External Editor", "Open With External Editor",
         "Opens a file for editing in an external editor."},
        {"Tool.SystemWebBrowser", "&System Web Browser", "Open With System Web Browser",
         "Opens a bookmark or file in the system web browser"},
        {"Tool.Preprocessor", "Show &Preprocessor Output", "Show Preprocessor Output",
         "Preprocess a file for editing in $(CORVEL_NAME)'s Code Editor"},
        {"Tool.ShowDefines", "Show Preprocessor &Defines", "Show Preprocessor Defines",
         "Show the preprocessor definitions for a file in $(CORVEL_NAME)'s Code Editor"},
        {"Tool.SyntaxChecker", "&Syntax Checker", "Syntax Checker", "Run syntax checker"},
        {"Tool.CodeFormatter", "Format &Code", "Format Code", "Run code formatter"},
    };
    for (const auto &tool : tools) {
        const QString name = QString::fromLatin1(tool.name);
        EXPECT_EQ(GUIBuilder::lookupString(name + ".menu"), tool.menu) << tool.name;
        EXPECT_EQ(GUIBuilder::lookupString(name + ".text"), tool.text) << tool.name;
        // The table keeps the product name as a macro, while the looked-up tip has it expanded
        // already, so the expected text is expanded the same way before the comparison.
        EXPECT_EQ(GUIBuilder::lookupString(name + ".tip"),
                  QString::fromLatin1(tool.tip).replace("$(CORVEL_NAME)", QLatin1String(corvelName())))
            << tool.name;
    }
}

TEST_F(DefinitionFiles, DeclaresTheFourWebSearchProvidersAndTheToolsFiles)
{
    const QDomElement providers = GUIBuilder::definitionDocument().documentElement().firstChildElement("searchproviders");
    QStringList names;
    // Goes through the direct children only, in document order, which is also the order the names
    // are compared in below.
    for (QDomElement item = providers.firstChildElement("item"); !item.isNull(); item = item.nextSiblingElement("item")) {
        names << item.attribute("name");
        // The search text takes the place of "%1", so a query without it would open the same page
        // whatever was selected.
        EXPECT_TRUE(item.firstChildElement("query").text().contains("%1")) << item.attribute("name").toStdString();
        // The ampersand right after "Using " makes the first letter of each provider's name its
        // access key.
        EXPECT_TRUE(item.firstChildElement("menu").text().startsWith("Using &"));
    }
    EXPECT_EQ(names, QStringList({"FindUsingGoogle", "FindUsingCplusplus", "FindUsingWikipedia", "FindUsingMSDN"}));
    // The installed tools file is merged in; the user's, absent here, is skipped.
    EXPECT_EQ(GUIBuilder::definitionDocument().elementsByTagName("tools").count(), 1);
    EXPECT_EQ(GUIBuilder::lookupString("Environment/Build/Show Command Lines.short"), "Show Command Lines")
        << "the environment's texts come with the message scheme";
}

} // namespace

// The message scheme brings the settings' descriptions in with it, texts and defaults.
TEST_F(DefinitionFiles, TheMessageSchemeIncludesTheSettingDescriptions)
{
    // The key is the setting's path, spaces and slashes included, followed by a suffix for the
    // kind of text: ".default", ".page" or ".group". Defaults are kept as text, so this one reads
    // "Yes" and not true.
    EXPECT_EQ(builder->strings().lookupString("Environment/Status Bar.default"), "Yes");
    EXPECT_EQ(builder->strings().lookupString("Environment/Error Display Timeout.page"), "Environment");
    EXPECT_EQ(builder->strings().lookupString("Text Editor/Indent/C and C++/Tab Size.group"), "C and C++ Settings");
}
