// The GUI builder: menu bars, menus, tool bars, strips and ribbon panels filled from a definition,
// combined and drop-down actions, code templates and the faults it logs and skips.
#include <base/core/Logging.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/DropdownAction.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/bars/CorvelToolBar.h>
#include <gui/buttons/CorvelToolButton.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/groups/ShellHost.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3MainWindow.h>
#include <gui/ribbon/FluentPanel.h>
#include <gui/ribbon/FluentRibbon.h>
#include <gui/shell/MultiAction.h>
#include <settings/CorvelXml.h>
#include <settings/GUIStringTable.h>

#include <QDir>
#include <QFile>
#include <QBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <new>
#include <ProcessLogFile.h>
#include <WindowScreenshot.h>


namespace {

// Fills real widgets from one XML definition and compares the entries, buttons and texts that
// result. The fixture writes the definition to a temporary file and has the builder load it; the
// static populate() then finds a definition by name and fills the widget it is given, taking
// actions by name from a dictionary. Definition, dictionary and templates are reached through
// static calls, so the actions and the builder must be there before anything is filled. Faults do
// not stop the filling: they go to this process log, which the tests read from a mark set after
// loading.
ProcessLogFile logFile(QStringLiteral("guibuilder"));

// Some elements are here to be left out: a menu without a caption, one without a definition, an
// unknown tag, widths out of range and names no action has. The raw string keeps the "\n" inside
// the templates as a backslash and a letter, which the builder has to turn into line breaks.
// Several definitions stand outside the "interface" element and must be found all the same.
const char *definition = R"(<gui><interface>
  <definemenubar name="MainMenuBar">
    <menu name="FileMenu"/>
    <menu name="EditMenu"/>
    <menu name="FileVCSMenu"/>
    <space width="100"/><space width="0"/><space width="101"/><space width="x"/>
  </definemenubar>
  <definemenu name="FileMenu" caption="&amp;File">
    <item name="FileSave"/>
    <separator/>
    <xitem name="FileNowhere"/>
    <xrem><item name="AlsoNowhere"/></xrem>
    <menu name="SaveMenu" caption="Sa&amp;ve Options"/>
    <menu caption="&amp;Recent"><item name="FileSaveAs"/></menu>
    <menu caption="Empty"/>
    <menu caption="Hollow"><separator/><item name="Nowhere.Else"/><separator/></menu>
    <menu name="NoSuchDefinition" caption="Gone"/>
  </definemenu>
  <definemenu name="EditMenu">
    <item name="EditCopy"/>
    <items name="Bad"/>
  </definemenu>
  <definemenu name="FileVCSMenu" caption="Source &amp;Control"><placeholder caption="No repository"/></definemenu>
  <definemenu name="NoCaptionMenu"><item name="EditCopy"/></definemenu>
  <definetoolbar name="StandardToolBar" caption="Standard" perspectives="Standard,,Debug">
    <item name="FileSave"/><separator/><item name="Debug.Continue,*Debug.Go,Debug.Break"/>
    <dropdown action="FileSave" name="SaveMenu" text="Save" menutext="Save all"/>
    <dropdown action="FileSave" name="SaveMenu" text="Save again"/>
  </definetoolbar>
  <definemenu name="SaveMenu" caption="Save"><item name="FileSaveAs"/></definemenu>
  <definetoolbar name="OpenToolBar"><dropdown action="FileSave" name="OpenWithMenu" text="Save with"/></definetoolbar>
  <definemenu name="ToolsMenu" caption="&amp;Tools"><menu name="OpenWithMenu" caption="Open Wit&amp;h"><item name="FileSaveAs"/></menu></definemenu>
  <definemenu name="DebugMenu" caption="&amp;Debug"><item name="Debug.Continue,*Debug.Go"/></definemenu>
  <definestrip name="ProjectWindowStrip">
    <item name="FileSave"/><item name="EditCopy" label="YES"/><stretch/><space width="12"/>
    <item name="Debug.Go,Nowhere.Action"/><item name="FileSave,"/><stack/>
  </definestrip>
  <defineribbon name="MainRibbon">
    <panel caption="Files"><stack><item name="FileSave" label="yes" big="yes"/></stack>
      <stack><item name="EditCopy" label="yes"/><separator/><item name="FileSaveAs" label="yes"/></stack></panel>
    <panel caption="Debug"><item name="Debug.Go" label="yes" big="yes"/></panel>
  </defineribbon>
  <definetoolbar name="DebugToolBar"/>
</interface>
<definemenu name="DecoratedMenu" caption="Decorated">
  <title text="Heading"/><tip text="A hint"/><placeholder caption="Nothing yet"/>
  <strip><item name="FileSave"/><item name="EditCopy"/></strip>
  <stack><item name="FileSave"/></stack>
</definemenu>
<definestrip name="OptionStrip">
  <item name="FileSave"/><split/><item name="EditCopy"/>
  <option><item name="FileSaveAs"/></option>
</definestrip>
<definemenu name="TemplateMenu" caption="Templates">
  <template><key>if</key><expansion>if (|)\n{\n}</expansion></template>
  <template name="A &amp; B"><expansion>a\nb</expansion></template>
</definemenu>
</gui>)";

// The window is declared first because the actions take it as their parent. The actions are made
// before the builder and are still found by it, so a new builder must leave the names already
// known in place.
struct Builder : ::testing::Test {
    Q3MainWindow window;
    CorvelAction *save = action("FileSave", "&Save", "Ctrl+S");
    CorvelAction *saveAs = action("FileSaveAs", "Save &As...", "");
    CorvelAction *copy = action("EditCopy", "&Copy", "Ctrl+C");
    CorvelAction *go = action("Debug.Go", "&Go", "F5");
    CorvelAction *cont = action("Debug.Continue", "&Continue", "F5");
    CorvelAction *brk = action("Debug.Break", "&Break", "Ctrl+Pause");
    qint64 logStart = 0;

    CorvelAction *action(const char *name, const char *menu, const char *key)
    {
        QPixmap icon(16, 16);
        // The hue comes from the name's hash modulo 360, so a name has the same colour wherever
        // its icon appears.
        icon.fill(QColor::fromHsv(qHash(QByteArray(name)) % 360, 200, 220));
        // The text is the menu text without its marks: "Save &As..." becomes "Save As".
        return new CorvelAction(QString(menu).remove('&').remove("..."), QIcon(icon), menu, QKeySequence(key),
                                &window, name);
    }
    QTemporaryDir dir;
    GUIBuilder builder{nullptr};
    void SetUp() override
    {
        QFile file(dir.filePath("corvel.xml"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(definition);
        // Closing writes the buffered text out; the builder then reads the file by its name.
        file.close();
        ASSERT_TRUE(builder.loadGuiFile(file.fileName()));
        setLogMask(3);
        // Taken last, so newLog() holds what the test itself caused and nothing from loading the
        // definition.
        logStart = logFile.end();
    }
    QString newLog() const { return logFile.since(logStart); }
    // Separators appear as "-", which lets one comparison check the entries, their order and the
    // lines between them.
    static QStringList texts(const QWidget *menu)
    {
        QStringList result;
        for (QAction *entry : menu->actions())
            result << (entry->isSeparator() ? QString("-") : entry->text());
        return result;
    }
};

TEST_F(Builder, FillsTheMenuBarWithNamedMenusAndLogsWhatItSkips)
{
    QMenuBar bar(&window);
    EXPECT_TRUE(GUIBuilder::populate(&bar, "MainMenuBar"));
    EXPECT_EQ(texts(&bar), QStringList({" &File ", " Source &Control "})) << "EditMenu has no caption and is not inserted";
    // With EditMenu left out, the source control menu is second in the bar although it is third in
    // the definition.
    EXPECT_EQ(GUIBuilder::sourceControlMenu(), bar.actions().at(1)->menu());
    QMenu *file = bar.actions().at(0)->menu();
    ASSERT_TRUE(file);
    EXPECT_EQ(texts(file), QStringList({"&Save", "-", "Sa&ve Options", "&Recent", "Hollow"}))
        << "x-elements and the menus without entries are left out; separators are entries";
    // Both separators stay and only the unknown item between them is dropped, so the menu counts
    // as filled. "Empty" has no children at all and disappears.
    EXPECT_EQ(texts(file->actions().at(4)->menu()), QStringList({"-", "-"}));
    EXPECT_EQ(file->actions().at(2)->menu()->windowTitle(), "Sa&ve Options") << "the element's caption is the title";
    // The menu keeps the name SaveMenu as its object name, but its definition's own caption,
    // "Save", gives way to the one on the element that uses it.
    EXPECT_EQ(file->actions().at(2)->menu()->objectName(), "SaveMenu");
    EXPECT_FALSE(GUIBuilder::findObject("SaveMenu")) << "a menu the builder makes stays out of the dictionary";
    EXPECT_EQ(file->actions().at(0)->shortcut(), QKeySequence("Ctrl+S"));
    // This action is in two submenus, "Save Options" and "Recent"; the path given is that of the
    // later one.
    EXPECT_EQ(GUIBuilder::menuItemPath(saveAs), "File > Recent > Save As") << "marks and the ellipsis go";
    EXPECT_EQ(GUIBuilder::menuItemPath(file), "File");
    EXPECT_EQ(GUIBuilder::menuItemPathIfKnown(save), "File > Save");
    // Made after the bar was filled and in none of its menus. One lookup falls back to the
    // action's own text, the other answers with an empty string, so a caller can tell the two
    // cases apart.
    CorvelAction *loose = action("Loose.Action", "&Loose...", "");
    EXPECT_EQ(GUIBuilder::menuItemPath(loose), "Loose") << "no menu holds it: its own text alone";
    EXPECT_EQ(GUIBuilder::menuItemPathIfKnown(loose), "");
    ASSERT_TRUE(bar.cornerWidget());
    EXPECT_EQ(bar.cornerWidget()->findChildren<QLabel *>().size(), 1) << "only the width 1 to 100 makes a space";
    // Of the widths 100, 0, 101 and "x", only 100 is a number in the range, so one label remains.
    EXPECT_EQ(bar.cornerWidget()->findChild<QLabel *>()->width(), 100);
    const QString log = newLog();
    EXPECT_TRUE(log.contains("GUIBuilder::iterateAndPopulate(): bad tag name <items>")) << log.toStdString();
    EXPECT_TRUE(log.contains("Empty menu caption"));
    // An element whose name starts with "x" is passed over without a word, whereas an unknown tag
    // such as "items" is logged.
    EXPECT_FALSE(log.contains("FileNowhere"));
    EXPECT_FALSE(GUIBuilder::populate(&bar, "NoSuchMenuBar"));

    // Each use of a definition builds a menu of its own.
    QMenuBar second(&window);
    GUIBuilder::populate(&second, "MainMenuBar");
    EXPECT_NE(second.actions().at(0)->menu(), file);

    window.setMenuBar(&bar);
    window.resize(400, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Making the entry active opens its menu, and the wait gives the menu time to be painted.
    // Clearing the active action closes it before the test ends.
    bar.setActiveAction(bar.actions().at(0));
    QTest::qWait(100);
    saveWindowScreenshot(file, "file-menu");
    bar.setActiveAction(nullptr);
}

TEST_F(Builder, AnItemDestroyedAfterTheMenusWereBuiltIsNoLongerKnown)
{
    // The item lives in storage of the test's own, so the next object is made at its very address.
    alignas(CorvelAction) unsigned char storage[sizeof(CorvelAction)];
    // Takes the name FileSaveAs although the fixture already has an action of that name; the menus
    // built next use this newer one.
    auto *item = new (storage) CorvelAction("Save As", QIcon(), "Save &As...", QKeySequence(), &window, "FileSaveAs");
    QMenuBar bar(&window);
    ASSERT_TRUE(GUIBuilder::populate(&bar, "MainMenuBar"));
    ASSERT_EQ(GUIBuilder::menuItemPathIfKnown(item), "File > Recent > Save As");
    // The destructor is called by hand because the object was built in storage that must not be
    // freed.
    item->~CorvelAction();
    // Has the same address as the destroyed item. A path remembered by pointer and not forgotten
    // at destruction would now be given for this action.
    auto *later = new (storage) CorvelAction("Loose", QIcon(), "&Loose", QKeySequence(), &window, "Loose.Action");
    EXPECT_EQ(GUIBuilder::menuItemPathIfKnown(later), "") << "no menu holds the new action";
    EXPECT_EQ(GUIBuilder::menuItemPath(later), "Loose");
    // Has to happen before the storage goes out of scope, or the window would later delete a child
    // that is no longer there.
    later->~CorvelAction();
}

TEST_F(Builder, FillsToolBarsWithCombinedAndDropDownActions)
{
    CorvelToolBar toolBar(&window, "StandardToolBar");
    ASSERT_TRUE(GUIBuilder::populate(&toolBar, "StandardToolBar"));
    EXPECT_EQ(toolBar.windowTitle(), "Standard");
    ASSERT_TRUE(toolBar.perspectiveShowValue("Debug", false));
    // The perspectives are "Standard,,Debug"; the empty part in the middle does not keep Debug
    // from being read.
    EXPECT_TRUE(toolBar.perspectiveShowValue("Debug", false)->boolValue()) << "listed perspectives show it by default";
    auto *combined = window.findChild<MultiAction *>();
    ASSERT_TRUE(combined);
    // The item lists Debug.Continue, Debug.Go and Debug.Break, with the star marking Debug.Go as
    // the default. All three are enabled at first, so the first in the list shows.
    EXPECT_EQ(combined->text(), "Continue");
    go->setWhatsThis("Starts the program under the debugger.");
    // Disabling a member is enough to change what the combined action shows; nothing has to be
    // refreshed by hand.
    cont->setEnabled(false);
    EXPECT_EQ(combined->text(), "Go") << "the first enabled member shows";
    EXPECT_EQ(combined->whatsThis(), "Starts the program under the debugger.");
    go->setEnabled(false);
    brk->setEnabled(false);
    // Continue was already disabled, so now none of the three is enabled. The star decides, not
    // the order, which would have given Continue.
    EXPECT_EQ(combined->text(), "Go") << "with none enabled the marked default shows";
    EXPECT_FALSE(combined->isEnabled());
    go->setEnabled(true);
    QSignalSpy goes(go, SIGNAL(activated()));
    // Activating the combined action runs the member it shows, here Debug.Go, once.
    combined->activate();
    EXPECT_EQ(goes.count(), 1);

    QSignalSpy saves(save, SIGNAL(activated()));
    // The drop-down itself is registered under the menu's name, as no menu was known by it. That
    // is why the second drop-down called SaveMenu finds something that is not a menu and is
    // logged.
    auto *dropdown = qobject_cast<Q3Action *>(GUIBuilder::findObject("SaveMenu"));
    ASSERT_TRUE(dropdown);
    EXPECT_EQ(dropdown->text(), "Save");
    dropdown->activate();
    EXPECT_EQ(saves.count(), 1) << "the drop-down runs its target action";
    EXPECT_TRUE(newLog().contains("dropdown menu SaveMenu isn't a menu.")) << "the second drop-down of the name";
    // The names come in the order of the definition, and the tool bar without children is among
    // them.
    EXPECT_EQ(GUIBuilder::toolBarNames(), QStringList({"StandardToolBar", "OpenToolBar", "DebugToolBar"}));

    window.addToolBar(&toolBar);
    window.resize(400, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    saveWindowScreenshot(&window);

    // The combined action shows its member's key and leaves the key to the member.
    cont->setAccel(QKeySequence());
    // Continue has the same key as Go. Its key was taken away above so that F5 has a single owner,
    // and disabling it leaves Go as the member shown.
    cont->setEnabled(false);
    EXPECT_EQ(combined->accel(), QKeySequence("F5"));
    // Shortcuts work only in the active window, so the window is made active before the key is
    // sent.
    QApplication::setActiveWindow(&window);
    QTest::keyClick(&window, Qt::Key_F5);
    // The count was 1 from the activation above. If the combined action also claimed F5, the key
    // would be ambiguous to Qt and Go would not run.
    EXPECT_EQ(goes.count(), 2) << "one key press, one run";
}

// A window's registered menu shown both in a tool bar's drop-down and in a menu built later.
TEST_F(Builder, ADropDownOverARegisteredMenuLeavesTheMenuItsName)
{
    // The definition has no menu of this name of its own, so the drop-down below can only get its
    // menu from the dictionary. The menu has to be registered by hand before the tool bar is
    // filled.
    CorvelPopupMenu openWith(&window, "OpenWithMenu");
    openWith.addAction("Code Editor");
    GUIBuilder::registerObject(&openWith);
    CorvelToolBar toolBar(&window, "OpenToolBar");
    ASSERT_TRUE(GUIBuilder::populate(&toolBar, "OpenToolBar"));
    auto *dropdown = toolBar.findChild<DropdownAction *>();
    ASSERT_TRUE(dropdown);
    EXPECT_EQ(dropdown->menu(), &openWith);
    ASSERT_EQ(dropdown->menuButtons().size(), 1);
    EXPECT_EQ(dropdown->menuButtons().at(0)->menu(), &openWith);
    // The name still leads to the menu. Had the drop-down taken it, as happens with SaveMenu, the
    // menu built next would find an action instead.
    EXPECT_EQ(GUIBuilder::findObject("OpenWithMenu"), &openWith);

    CorvelPopupMenu tools(&window, nullptr);
    ASSERT_TRUE(GUIBuilder::populate(&tools, "ToolsMenu"));
    ASSERT_EQ(tools.actions().size(), 1);
    // The submenu is the registered menu itself, not a copy. The entry the window added stays
    // first and the definition's item follows it.
    EXPECT_EQ(tools.actions().at(0)->menu(), &openWith);
    EXPECT_EQ(texts(&openWith), QStringList({"Code Editor", "Save &As..."})) << "the element's children join it";
    EXPECT_FALSE(newLog().contains("isn't a menu")) << newLog().toStdString();
}

TEST_F(Builder, FillsStripsAndRibbonPanels)
{
    QWidget host;
    auto *layout = new QVBoxLayout(&host);
    auto *strip = new WidgetStrip(&host, "ProjectWindowStrip");
    auto *ribbon = new FluentRibbon(&host, "Ribbon");
    layout->addWidget(strip);
    layout->addWidget(ribbon);
    // The builder keeps this pointer beyond the call, so it is cleared once the ribbon is filled;
    // the ribbon goes with the local host at the end of the test.
    GUIBuilder::setRibbon(ribbon);
    ASSERT_TRUE(GUIBuilder::populate(strip, "ProjectWindowStrip"));
    ASSERT_TRUE(GUIBuilder::populate(ribbon, "MainRibbon"));
    GUIBuilder::setRibbon(nullptr);
    ribbon->addStretch();

    const auto buttons = strip->findChildren<CorvelToolButton *>();
    // The third button comes from "Debug.Go,Nowhere.Action": the unknown part is logged and the
    // known one still makes a button. "FileSave," makes none, because it is looked up whole, comma
    // included. The stretch, the space and the stack add no button.
    ASSERT_EQ(buttons.size(), 3);
    // The definition says "YES" in capitals here and "yes" elsewhere, so the value is read without
    // regard to case.
    EXPECT_EQ(buttons.at(1)->toolButtonStyle(), Qt::ToolButtonTextBesideIcon) << "label yes shows the text";
    const QString log = newLog();
    EXPECT_TRUE(log.contains("corvel action Nowhere.Action isn't in the dictionary.")) << log.toStdString();
    EXPECT_TRUE(log.contains("object FileSave, isn't in the dictionary.")) << "a trailing comma leaves one part";

    const auto panels = ribbon->findChildren<FluentPanel *>();
    ASSERT_EQ(panels.size(), 2);
    // One button from the first stack and two from the second; the separator between those two is
    // not a button.
    EXPECT_EQ(panels.at(0)->findChildren<QToolButton *>().size(), 3);
    EXPECT_EQ(panels.at(1)->findChildren<QToolButton *>().size(), 1);

    showAndWait(host, QSize(520, 160));
    saveWindowScreenshot(&host);
}

TEST_F(Builder, MenuDecorationsStripsInMenusRowsAndOptionDropDowns)
{
    CorvelPopupMenu menu(&window, "decorated");
    ASSERT_TRUE(GUIBuilder::populate(&menu, "DecoratedMenu"));
    EXPECT_EQ(menu.actions().size(), 4) << "title, tip, placeholder and strip; a stack outside a panel is skipped";
    EXPECT_EQ(menu.actions().at(2)->text(), "Nothing yet");
    auto *inner = menu.findChild<WidgetStrip *>();
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->findChildren<CorvelToolButton *>().size(), 2);

    WidgetStrip strip(&window, "OptionStrip");
    ASSERT_TRUE(GUIBuilder::populate(&strip, "OptionStrip"));
    const auto buttons = strip.findChildren<QToolButton *>();
    // Two items and the button of the option element. That element has no text in the definition,
    // so the button is labelled "Options" and its child becomes an entry of its menu.
    ASSERT_EQ(buttons.size(), 3);
    QToolButton *options = buttons.at(2);
    EXPECT_EQ(options->text(), "Options");
    ASSERT_TRUE(options->menu());
    EXPECT_EQ(texts(options->menu()), QStringList({"Save &As..."}));
    // rowLayout() gives the row being filled, the last one. indexOf() is -1 for the button placed
    // before the split and 0 or more for the one after it.
    EXPECT_LT(strip.rowLayout()->indexOf(buttons.at(0)), 0) << "a split starts a new row";
    EXPECT_GE(strip.rowLayout()->indexOf(buttons.at(1)), 0);
}

// A menu being filled is a top-level window itself: the combined action still belongs to the main window.
TEST_F(Builder, ACombinedItemInAMenuBelongsToTheMainWindow)
{
    // Tells the builder which window is the main one. It is a local, so it is installed for the
    // filling alone and taken out before any check can leave the test.
    struct MainWindowHost : ShellHost {
        explicit MainWindowHost(QWidget *window) : window(window) {}
        QWidget *mainWindow() override { return window; }
        QWidget *window;
    } host(&window);
    ShellHost::install(&host);
    // Has no parent, so looking upwards from the menu would end at the menu itself and never reach
    // the main window.
    auto *menu = new CorvelPopupMenu(nullptr, nullptr);
    GUIBuilder::populate(menu, "DebugMenu");
    ShellHost::install(nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    // Deleting the menu first is the real check: a combined action owned by the menu would be gone
    // before the search below.
    delete menu;
    auto *combined = window.findChild<MultiAction *>();
    ASSERT_TRUE(combined) << "it outlives the menu";
    EXPECT_EQ(combined->parent(), &window);
}

TEST_F(Builder, TemplatesShowTheirTextAndKeyAndKeepRealNewlines)
{
    CorvelPopupMenu menu(&window, "templates");
    ASSERT_TRUE(GUIBuilder::populate(&menu, "TemplateMenu"));
    // The entry is one line: the "|" shows as an ellipsis, line breaks become blanks, and the key
    // follows after an arrow sign. In the second entry the ampersand is doubled, since Qt would
    // otherwise take it as a shortcut mark.
    EXPECT_EQ(texts(&menu), QStringList({QString("if (\u2026) { }\u21E5if"), "A && B"}));
    const QList<GUIBuilder::Template> &all = GUIBuilder::templates();
    ASSERT_EQ(all.size(), 2) << "the builder's own list holds the templates it processed";
    EXPECT_EQ(all.at(0).key, "if");
    // The stored expansion differs from the entry's text: it keeps the "|" and has true line
    // breaks.
    EXPECT_EQ(all.at(0).expansion, "if (|)\n{\n}");
    // The expansion is fetched by the id of the menu entry, so the id ties the entry to its
    // template.
    const int id = findIdForAction(&menu, menu.actions().at(1));
    EXPECT_EQ(GUIBuilder::templateExpansion(id), "a\nb");
    // Making another builder empties the list that is shared through the static calls, so an id
    // from the old menus now gives an empty string. The reference taken above is not used past
    // this point.
    GUIBuilder next(nullptr);
    EXPECT_TRUE(GUIBuilder::templates().isEmpty()) << "a new builder starts without the templates of the one before";
    EXPECT_TRUE(GUIBuilder::templateExpansion(id).isEmpty());
}

} // namespace

// The installation's configuration document changes the definition before any text or menu is read.
TEST(GUIDefinitionFile, LoadingMergesTheConfigurationDocument)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("corvel.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<gui><messagescheme name=\"English\">"
               "<item name=\"Tool.CodeEditor\"><text>Open With Code Editor</text><menu>&amp;Code Editor</menu></item>"
               "</messagescheme><definemenu name=\"ToolsMenu\"><item name=\"Tool.CodeEditor\"/></definemenu></gui>");
    file.close();
    // This document belongs to a shared instance and is changed in place, so whatever is put here
    // would also be merged by later loads.
    QDomDocument &configuration = CorvelXml::instance()->document();
    ASSERT_TRUE(configuration.setContent(QStringLiteral(
        "<config><messagescheme name=\"English\"><item name=\"Tool.CodeEditor\"><text>Edit Here</text></item>"
        "</messagescheme><definemenu name=\"ToolsMenu\" insert-before=\"Tool.CodeEditor\"><item name=\"Tool.Other\"/>"
        "</definemenu><dialog name=\"Welcome\" url=\"welcome.html\" open-action=\"HelpWelcome\"/>"
        "<window name=\"News\"/></config>")));
    GUIBuilder builder(nullptr);
    GUIStringTable &strings = builder.strings();
    // The result is kept and checked only after the configuration has been cleared. A failed
    // assertion leaves the test at once and would otherwise leave the document filled for the
    // tests that follow.
    const bool loaded = builder.loadGuiFile(dir.filePath("corvel.xml"));
    configuration.clear();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(strings.lookupString("Tool.CodeEditor.text"), "Edit Here") << "the configuration's item comes later";
    // The configuration's item has no menu text, so the one from the file stays. The merge works
    // value by value, not item by item.
    EXPECT_EQ(strings.lookupString("Tool.CodeEditor.menu"), "&Code Editor");
    const QDomDocument merged = GUIBuilder::definitionDocument();
    const QDomElement menu = merged.documentElement().firstChildElement("definemenu");
    // "insert-before" names Tool.CodeEditor, so the new item comes ahead of it and is now the
    // first of the menu.
    EXPECT_EQ(menu.firstChildElement("item").attribute("name"), "Tool.Other");
    // The file has no "dialogs" element; merging makes one to hold the configuration's dialog. A
    // window needs a url to be taken over, and with none taken no "windows" element appears.
    const QDomElement dialog = merged.documentElement().firstChildElement("dialogs").firstChildElement("dialog");
    EXPECT_EQ(dialog.attribute("open-action"), "HelpWelcome");
    EXPECT_TRUE(merged.documentElement().firstChildElement("windows").isNull()) << "a window without a url";
}
