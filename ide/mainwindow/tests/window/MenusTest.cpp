// The main window's menus, ribbon and tool bars built from the shipped GUI definition, and every
// command connected: focus-chain commands to the first widget with the slot, window commands to the
// window, build commands through the build mapper by their kind.
#include "ConnectionWarnings.h"
#include "MainWindowFixture.h"

#include <mainwindow/MainWindowGlobals.h>
#include <debugwindows/BreakpointWindow.h>
#include <output/OutputWindow.h>
#include <projectexplorer/ProjectWindow.h>

#include <editor/view/CodeEditView.h>
#include <editor/widget/CodeEdit.h>
#include <gui/actions/Actions.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/DropdownAction.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/bars/CorvelToolBar.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/find/HelpFindWidget.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/icons/IconCatalogue.h>
#include <gui/labels/TextIconLabel.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3Action.h>
#include <gui/shell/Tool.h>
#include <gui/style/CorvelStyle.h>
#include <gui/textlog/TextLogWidget.h>
#include <gui/textlog/TextLogWidgetFindIncrementalDialog.h>
#include <settings/PropertyClass.h>
#include <web/HTMLView.h>
#include <web/HelpBrowser.h>
#include <web/HelpView.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenuBar>
#include <QContextMenuEvent>
#include <QScreen>
#include <QSignalMapper>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QStyle>
#include <QTimer>
#include <WindowScreenshot.h>

namespace {
// A widget that understands a few focus-chain commands and records them.
class CommandTarget : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Commands are appended in the order they run, so comparing this list with an expected one
    // checks the order and repeats as well as which slots were called.
    QStringList ran;
public slots:
    // The names have to match the slots that the focus-chain commands look for, and they have to
    // stay slots of a Q_OBJECT class to be found. Because the class lives in a .cpp file, its
    // meta-object code comes in through the MenusTest.moc include at the end.
    void cut() { ran << "cut"; }
    void save() { ran << "save"; }
    void find() { ran << "find"; }
    void increaseTextSize() { ran << "increaseTextSize"; }
    // Here to catch a mistake: the focus test activates the explorer's Delete and expects that
    // "del" never turns up in ran.
    void del() { ran << "del"; }
};
} // namespace

// Takes the base fixture's bare window through the rest of start-up, so each test begins with
// menus, tool bars and connections in place but the window not yet shown. Tests that need focus or
// visibility call showWindow() first.
class MenusTest : public MainWindowTest
{
protected:
    // The order matters. loadGUIConfiguration() is not handed the builder, so the definition has
    // to be read before it runs, and makeConnections() comes last, when the actions and the
    // explorer exist. If the definition can't be loaded, the ASSERT returns before a window is
    // made and gtest skips the test's body.
    void SetUp() override
    {
        builder = std::make_unique<GUIBuilder>(nullptr);
        ASSERT_TRUE(builder->loadGuiFile(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/corvel.xml")));
        MainWindowTest::SetUp();
        // Start-up makes the explorer before the menus and connections.
        window->createProjectExplorer();
        window->loadGUIConfiguration();
        window->makeConnections();
    }
    void TearDown() override { builder.reset(); }
    // Gives null for a name the registry lacks and also for an action that is not a Q3Action. The
    // tests use the result unchecked, so pass only names known to be in the registry.
    Q3Action *action(const char *name)
    {
        return qobject_cast<Q3Action *>(ideActions->actionByName(QLatin1String(name)));
    }
    // Searches the window's children afresh at each call, at any depth, so the list follows bars
    // that come and go. Only CorvelToolBar objects match; a plain QToolBar is left out, which the
    // tool bar menu test relies on.
    QList<CorvelToolBar *> toolBars() { return window->findChildren<CorvelToolBar *>(); }
    // Made anew for each test. TearDown drops it while the window still exists, since the window
    // is a member of the base class and goes with the fixture.
    std::unique_ptr<GUIBuilder> builder;
};

TEST_F(MenusTest, MenuBarAndToolBarsComeFromTheDefinition)
{
    QStringList titles;
    for (QAction *menu : window->menuBar()->actions())
        titles << menu->text().trimmed();
    EXPECT_TRUE(titles.contains("&File")) << titles.join(' ').toStdString();
    EXPECT_TRUE(titles.contains("&View"));
    QStringList names;
    for (CorvelToolBar *bar : toolBars()) {
        names << bar->objectName();
        EXPECT_EQ(window->toolBarArea(bar), Qt::TopToolBarArea);
        EXPECT_FALSE(bar->actions().isEmpty()) << bar->objectName().toStdString();
    }
    // Comparing whole lists checks three things at once: no bar of the definition is missing, none
    // was built twice, and they were created in the order the definition names them.
    EXPECT_EQ(names, GUIBuilder::toolBarNames());
    EXPECT_FALSE(window->newFileDropdown->menu()->actions().isEmpty()) << "the New drop-down has its menu";
    EXPECT_EQ(window->navigationStrip, nullptr) << "the shipped definition has no navigator strip";
    EXPECT_FALSE(window->findChild<WidgetStrip *>("NavigationStrip")) << "the unfilled strip is deleted";
    showWindow();
    saveWindowScreenshot(window.get());
}

// The offscreen screen is 800 by 600: the long menus open below their titles and scroll in one
// column inside it.
TEST_F(MenusTest, TheLongMenusStayOnASmallScreen)
{
    // QApplication::setStyle deletes the style it replaces, so a pointer to the old one would
    // dangle. Its name is kept instead, and the last line of the test has Qt make a new style from
    // that name.
    const QString keptStyle = QApplication::style()->objectName();
    QApplication::setStyle(new CorvelStyle);
    showWindow();
    const QRect screen = window->screen()->availableGeometry();
    for (const QString title : {"Edit", "Search", "Debug"}) {
        QMenu *menu = nullptr;
        // The title is compared without its mnemonic mark and padding, so an entry written "&Edit"
        // is found as "Edit".
        for (QAction *entry : window->menuBar()->actions())
            if (entry->text().remove('&').trimmed() == title)
                menu = entry->menu();
        ASSERT_NE(menu, nullptr) << title.toStdString();
        // popup() returns at once, unlike exec(), so the test can go on to wait for the menu and
        // measure it while it is open.
        menu->popup(window->menuBar()->mapToGlobal(QPoint(0, window->menuBar()->height())));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        saveWindowScreenshot(menu, title);
        const QRect shown = menu->geometry();
        EXPECT_GE(shown.top(), window->menuBar()->mapToGlobal(QPoint(0, window->menuBar()->height())).y())
            << title.toStdString() << ": below its title, its first entries shown";
        // QRect::right() is the last column inside the rectangle, so on a screen 800 wide starting
        // at 0 it is 799, and a menu ending exactly there still passes. The width check below then
        // asks for less than 400, which a menu wrapped into several wide columns would exceed.
        EXPECT_LE(shown.right(), screen.right()) << title.toStdString() << " " << shown.width() << " wide";
        EXPECT_LE(shown.height(), screen.height()) << title.toStdString();
        EXPECT_LT(shown.width(), screen.width() / 2) << title.toStdString() << ": one column";
        menu->close();
    }
    QApplication::setStyle(keptStyle);
}

// Every command of the tables exists in the registry, so no connection is lost to a misspelt name.
TEST_F(MenusTest, EveryCommandOfTheTablesExists)
{
    QStringList missing;
    for (const auto &table : {CorvelWindow::focusChainCommands(), CorvelWindow::windowCommands()})
        for (const CorvelWindow::CommandSlot &entry : table)
            if (!ideActions->actionByName(QLatin1String(entry.action)))
                missing << entry.action;
    // The members of action groups (the browser's text sizes) are found too.
    EXPECT_EQ(missing, QStringList());
    // The explorer's Delete is the window's: an editor with the focus would take it.
    EXPECT_EQ(CorvelWindow::focusChainCommands().size(), 184);
    const QStringList builds = CorvelWindow::buildCommandNames();
    ASSERT_EQ(builds.size(), 33);
    auto *mapper = qobject_cast<QSignalMapper *>(window->buildMapper);
    ASSERT_NE(mapper, nullptr);
    // The mapper's number for a build command is its index in buildCommandNames(), so the order of
    // that list is part of the contract. Inserting a name in the middle shifts the number of every
    // later command.
    for (int kind = 0; kind < builds.size(); ++kind)
        EXPECT_EQ(mapper->mapping(kind), ideActions->actionByName(builds[kind])) << builds[kind].toStdString();
    // mapped has several overloads in QSignalMapper; the signature in text form picks the one that
    // carries the int.
    QSignalSpy mapped(mapper, SIGNAL(mapped(int)));
    // invokeMethod calls straight through when the object lives in the calling thread, so the spy
    // can be read on the next line without running the event loop. The command is the last of the
    // 33 names, hence kind 32.
    QMetaObject::invokeMethod(ideActions->actionByName("ExportCompilationDatabaseSelection"), "deferredActivated");
    ASSERT_EQ(mapped.count(), 1);
    EXPECT_EQ(mapped.front().front().toInt(), 32);
    auto *sourceControl = qobject_cast<QSignalMapper *>(window->sourceControlMapper);
    ASSERT_NE(sourceControl, nullptr);
    EXPECT_EQ(sourceControl->mapping(16), ideActions->sourceControlActions[16]);
}

// Every command reaches code: the window's table names slots the window has, and no connection of
// the menus, tool bars, keys or the explorer's commands is refused for a missing signal or slot.
TEST_F(MenusTest, EveryCommandOfTheTablesReachesASlot)
{
    QStringList missing;
    // The first character of entry.slot is the code digit that Qt's SLOT macro puts before a
    // signature, as in "1cut()". Adding 1 skips it; with the digit left in, indexOfSlot would
    // return -1 for every entry.
    for (const CorvelWindow::CommandSlot &entry : CorvelWindow::windowCommands())
        if (window->metaObject()->indexOfSlot(QMetaObject::normalizedSignature(entry.slot + 1).constData()) < 0)
            missing << entry.slot + 1;
    EXPECT_EQ(missing, QStringList());

    // The window from SetUp made its connections before anything was listening for warnings. It is
    // removed first, so that only the messages of the second window are collected, and that one is
    // then built in the same order: explorer, definition, connections.
    window.reset();
    ConnectionWarnings warnings;
    window = std::make_unique<GCCHostCorvelWindow>(&macros, QString());
    new ProjectWindow(window.get());
    window->loadGUIConfiguration();
    window->makeConnections();
    EXPECT_EQ(warnings.texts(), QStringList());
}

TEST_F(MenusTest, FocusChainCommandsReachTheFirstWidgetWithTheSlot)
{
    showWindow();
    // The focus goes to inner, a plain QWidget with none of the command slots, so a command has to
    // climb to its parent to be recorded.
    auto *target = new CommandTarget(window.get());
    auto *inner = new QWidget(target);
    inner->setFocusPolicy(Qt::StrongFocus);
    target->show();
    inner->setFocus();
    QApplication::processEvents();
    // Five commands go out and four come back: CommandTarget declares no copy slot, so EditCopy
    // leaves no entry in ran.
    for (const char *name : {"EditCut", "FileSave", "EditFind", "EditIncreaseTextSize", "EditCopy"})
        action(name)->activate();
    EXPECT_EQ(target->ran, QStringList({"cut", "save", "find", "increaseTextSize"}))
        << "a command nothing has is dropped";
    // Deleting project items never deletes in the widget that happens to have the focus.
    action("ProjectExplorerDelete")->activate();
    EXPECT_FALSE(target->ran.contains("del"));
}

TEST_F(MenusTest, TheEditCommandsReachAFocusedTextLog)
{
    showWindow();
    auto *log = new TextLogWidget(window.get());
    log->resize(300, 100);
    log->appendText("first line\nsecond line");
    log->show();
    log->setFocus();
    QApplication::processEvents();
    action("EditSelectAll")->activate();
    EXPECT_EQ(log->selectedText(), "first line\nsecond line");
    action("EditCopy")->activate();
    EXPECT_EQ(QApplication::clipboard()->text(), "first line\nsecond line");

    log->setSelection(TextPosition(0, 1), TextPosition(6, 1));
    action("EditFind")->activate();
    ASSERT_NE(log->findBar(), nullptr);
    EXPECT_EQ(log->findBar()->lineEdit()->text(), "second");
    // Changing the text is enough to start a search. In "second line" the word "line" begins at
    // column 7, so the match is (7, 1). Find Next has nothing further down and goes round to
    // "first line", where the word begins at column 6: (6, 0).
    log->findBar()->lineEdit()->setText("line");
    EXPECT_EQ(log->selectionStart(), TextPosition(7, 1)) << "searched from the selection's start";
    action("EditFindNext")->activate();
    EXPECT_EQ(log->selectionStart(), TextPosition(6, 0)) << "round to the first line";
}

TEST_F(MenusTest, FindInAHelpPageOpensThePagesOwnFindBar)
{
    showWindow();
    window->viewWebBrowser();
    HelpView *view = window->helpBrowserWindow()->view();
    ASSERT_NE(view, nullptr);
    view->htmlView()->setFocus();
    QApplication::processEvents();
    // These three checks fix the starting state. Without them the later expectations could pass
    // because the find bar was open from the start, or fail only because the page never had the
    // focus.
    ASSERT_TRUE(view->htmlView()->isVisible());
    ASSERT_TRUE(view->htmlView()->hasFocus());
    ASSERT_FALSE(view->findBar()->isVisible());

    window->setDisplayEnabled(true);
    // The page is passed in as the widget the commands are judged for, so the enabled states read
    // below are those that belong to a focused help page.
    window->updateGUI(view->htmlView());
    EXPECT_TRUE(action("EditFind")->isEnabled());
    // The page searches itself: the editor's find commands do not act on it.
    for (const char *name : {"EditFindNext", "EditFindPrev", "EditReplace", "EditFindNextSelected"})
        EXPECT_FALSE(action(name)->isEnabled()) << name;
    action("EditFind")->activate();
    EXPECT_TRUE(view->findBar()->isVisible());
    EXPECT_TRUE(view->findBar()->searchBox()->lineEdit()->hasFocus());
}

TEST_F(MenusTest, ToolBarMenuListsEachToolBarOnceWithItsState)
{
    showWindow();
    // One bar is hidden so that the menu has both a checked and an unchecked entry to show; the
    // check below expects every entry but this bar's to be ticked.
    toolBars().front()->hide();
    // A titled dock bar that is no Qt 3 tool bar gets no entry.
    window->addToolBar(new QToolBar(QStringLiteral("Plain Strip"), window.get()));
    // The menu is filled when it is about to show. The second round proves that filling it again
    // replaces the entries: if the old ones stayed, the count would be twice the number of bars.
    for (int round = 0; round < 2; ++round) {
        emit window->toolbarMenu->aboutToShow();
        QStringList entries;
        for (QAction *entry : window->toolbarMenu->actions())
            if (!entry->isSeparator() && entry->isCheckable()) {
                entries << entry->text();
                EXPECT_EQ(entry->isChecked(), entry->text() != toolBars().front()->windowTitle())
                    << entry->text().toStdString();
            }
        EXPECT_EQ(entries.size(), toolBars().size());
        EXPECT_EQ(window->toolbarMenu->actions().last()->shortcut(), QKeySequence());
    }
    // The entry flips its bar, both ways.
    for (bool shown : {true, false}) {
        emit window->toolbarMenu->aboutToShow();
        for (QAction *entry : window->toolbarMenu->actions())
            if (entry->text() == toolBars().front()->windowTitle())
                entry->trigger();
        EXPECT_EQ(toolBars().front()->isVisible(), shown);
    }
    // Brought back so that Hide All starts with this bar visible too and has to act on it.
    toolBars().front()->show();
    action("HideAllToolbars")->activate();
    for (CorvelToolBar *bar : toolBars())
        EXPECT_FALSE(bar->isVisible());
    action("ShowAllToolbars")->activate();
    for (CorvelToolBar *bar : toolBars())
        EXPECT_TRUE(bar->isVisible());
}

// The drop-downs that stand for a window focus it, the build-status field opens the build log, the
// explorer's messages reach the status bar and the build log's page offers its three option toggles.
TEST_F(MenusTest, DropdownsStatusFieldAndBuildLogReachTheirWindows)
{
    showWindow();
    const std::pair<DropdownAction *, QWidget *> dropdowns[] = {
        {window->debugDropdown, window->breakpointWindow}, {window->corvelWindowDropdown, projectWindow.data()}};
    for (const auto &[dropdown, shown] : dropdowns) {
        ASSERT_NE(dropdown, nullptr);
        ASSERT_NE(shown, nullptr);
        // The focus is moved to the output window before each drop-down, so the check can't pass
        // on focus left over from the previous round. The focus may land on a child of the
        // expected window, which is why isAncestorOf is accepted as well.
        window->outputWindow->setFocus();
        dropdown->activate();
        QWidget *focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && (focus == shown || shown->isAncestorOf(focus))) << dropdown->objectName().toStdString();
    }

    // Another log is put in front first; otherwise the build log might be current already and the
    // double click would prove nothing.
    window->outputWindow->showLog("&Target");
    emit window->buildStatusLabel->doubleClicked();
    EXPECT_TRUE(window->outputWindow->isCurrentLog("&Build"));
    QList<QAction *> toggles;
    for (const char *name : {"BuildShowCommandLinesOn", "BuildShowBuildInformation", "BuildShowRawErrorOutput"})
        toggles << action(name)->menuAction();
    // The lists hold pointers, so this asks for the very same actions that the commands own, in
    // this order and with no others among them. A toggle in this menu is therefore the same action
    // as the command's own.
    EXPECT_EQ(window->outputWindow->optionsMenu()->actions(), toggles);
    EXPECT_TRUE(window->outputWindow->optionsAction()->isVisible());

    emit projectWindow->message("Scanning sources");
    EXPECT_EQ(window->statusBar()->currentMessage(), "Scanning sources");
    emit window->helpBrowserWindow()->view()->message("Loading page");
    EXPECT_EQ(window->statusBar()->currentMessage(), "Loading page");
    saveWindowScreenshot(window.get());
}

TEST_F(MenusTest, DockMenuIsTheViewMenuWithoutShortcuts)
{
    showWindow();
    QStringList seen;
    // showDockMenu() does not return until the menu closes, so the checks are queued beforehand
    // and run from the menu's own event loop. Closing the menu at the end of the lambda is what
    // lets the test continue.
    QTimer::singleShot(50, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction *entry : menu->actions()) {
            seen << entry->text();
            EXPECT_TRUE(entry->shortcut().isEmpty()) << entry->text().toStdString();
        }
        EXPECT_EQ(menu->activeAction(), menu->actions().front());
        menu->close();
    });
    EXPECT_TRUE(window->showDockMenu(window->mapToGlobal(QPoint(10, 10))));
    // Shows that the lambda really ran and found entries; without it a menu that never opened
    // would pass unnoticed.
    EXPECT_FALSE(seen.isEmpty());
}

TEST_F(MenusTest, RibbonSwitchAndIconSize)
{
    settings.builtinValue("Environment/General/Ribbon/Show")->propertyClass()->setEnumeration({"No", "Yes"});
    setSetting("Environment/General/Ribbon/Show", "No");
    window->toggleRibbon();
    EXPECT_TRUE(settingOn("Environment/General/Ribbon/Show"));
    window->toggleRibbon();
    EXPECT_FALSE(settingOn("Environment/General/Ribbon/Show"));

    struct Case {
        const char *setting;
        double dpi;
        bool large;
    };
    // Under "Auto" the limit is 120 dpi, still small at 120 and large from 121. "Yes" and "No"
    // ignore the resolution. An unknown word counts as "No" and not as "Auto", which would give
    // large icons at 200 dpi.
    for (const Case &c : {Case{"Auto", 96, false}, Case{"Auto", 120, false}, Case{"Auto", 121, true},
                          Case{"Yes", 72, true}, Case{"No", 200, false}, Case{"Maybe", 200, false}})
        EXPECT_EQ(CorvelWindow::largeIconsWanted(c.setting, c.dpi), c.large) << c.setting << ' ' << c.dpi;
    setSetting("Environment/General/Large Icons", "Yes");
    window->updateLargeIcons();
    const int large = window->style()->pixelMetric(QStyle::PM_LargeIconSize);
    EXPECT_EQ(window->iconSize(), QSize(large, large));
    EXPECT_TRUE(window->usesBigPixmaps());
    // The spy starts after the first switch, so the single signal it counts belongs to the change
    // from large to small.
    QSignalSpy changed(window.get(), &Q3MainWindow::pixmapSizeChanged);
    setSetting("Environment/General/Large Icons", "No");
    window->updateLargeIcons();
    EXPECT_NE(window->iconSize(), QSize(large, large));
    EXPECT_EQ(changed.count(), 1) << "the tool buttons hear of the change";
}

TEST_F(MenusTest, TheWebMenuHoldsTheShippedSearchProvidersAndTheToolsFilesAddNoTools)
{
    QStringList providers, entries;
    for (Tool *provider : window->searchProviders)
        providers << provider->objectName();
    EXPECT_EQ(providers, QStringList({"FindUsingGoogle", "FindUsingCplusplus", "FindUsingWikipedia", "FindUsingMSDN"}));
    for (QAction *entry : window->searchWithMenu->actions())
        entries << entry->text();
    EXPECT_EQ(entries, QStringList({"Using &Google", "Using &cplusplus.com", "Using &Wikipedia", "Using &MSDN"}));
    EXPECT_TRUE(window->externalTools.isEmpty()) << "the installation's tools file is empty";
    EXPECT_TRUE(window->openWithMenu->actions().isEmpty()) << "nothing applies without an input";
}

TEST_F(MenusTest, ASearchProviderOfTheWebMenuLooksUpTheSelectionOrTheWordAtTheCaret)
{
    // /usr/bin/true exits successfully without doing anything, so triggering a provider starts no
    // real browser. The test reads the address from the editor's signal instead.
    setSetting("Environment/External Web Browser", "/usr/bin/true");
    showWindow();
    QTemporaryDir dir;
    CodeEdit *edit = window->openTextFile(Path(writeTestFile(dir, "search.c", "int value_of_x;\n")));
    ASSERT_NE(edit, nullptr);
    window->focusWindow(edit);
    // Focus changes arrive through the event loop, so the test waits until the window itself takes
    // this editor as the current one; the provider needs that to know whose text to look up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->currentCodeEdit(false) == edit; }));
    QSignalSpy urls(edit, &CodeEdit::openUrlRequested);
    // value(0) gives null on an empty list, where at(0) would stop the program, so a menu without
    // entries shows up as a failed assertion below.
    QAction *google = window->searchWithMenu->actions().value(0);
    ASSERT_NE(google, nullptr);
    ASSERT_EQ(google->text(), "Using &Google");
    // Here the line comes first and the column second, the other way round from TextPosition. In
    // "int value_of_x;" the word covers columns 4 to 13, so column 6 lies inside it.
    edit->setCaretPosition({0, 6});
    google->trigger();
    ASSERT_EQ(urls.count(), 1);
    EXPECT_EQ(urls.at(0).at(0).toString(), "https://www.google.com/search?q=value_of_x");
    EXPECT_EQ(edit->selectedText(), "value_of_x") << "the word was selected first";
    // This text has characters that must be escaped in an address: "#" becomes %23 and the space
    // %20. A bare "#" would begin the fragment, and the search text would be lost from the query.
    // With a selection present, the whole of it is looked up, not just one word.
    edit->setLines(QStringList{"#pragma once"});
    edit->selectAll();
    google->trigger();
    ASSERT_EQ(urls.count(), 2);
    EXPECT_EQ(urls.at(1).at(0).toString(), "https://www.google.com/search?q=%23pragma%20once");
    setSetting("Environment/External Web Browser", QString());
}

// The editor's context menu offers the window's search providers under "Find E&xtras".
TEST_F(MenusTest, AnEditorsContextMenuOffersTheSearchProvidersOnTheWeb)
{
    showWindow();
    QTemporaryDir dir;
    CodeEdit *edit = window->openTextFile(Path(writeTestFile(dir, "menu.c", "int value_of_x;\n")));
    ASSERT_NE(edit, nullptr);
    edit->setCaretPosition({0, 6});
    QStringList extras;
    // Sending the event below blocks while the context menu is open, so the entries are gathered
    // from a timer that fires inside the menu's event loop and then closes it.
    QTimer::singleShot(50, [&] {
        if (QMenu *open = edit->openContextMenu()) {
            for (QAction *entry : open->actions())
                if (entry->menu() && entry->text() == "Find E&xtras")
                    for (QAction *inner : entry->menu()->actions())
                        extras << inner->text();
            open->close();
        }
    });
    QWidget *view = edit->view(0);
    // The position is worked out in the view and mapped to the editor, which receives the event.
    // Going 20 pixels beyond the left margin puts the click over the text and not over the margin.
    QContextMenuEvent event(QContextMenuEvent::Mouse, view->mapTo(edit, QPoint(edit->leftMargin() + 20, 5)),
                            edit->mapToGlobal(QPoint(100, 5)));
    QApplication::sendEvent(edit, &event);
    // Only the last four entries are compared, so the submenu may hold others before them. If no
    // menu was seen, extras is empty, mid() returns an empty list and the comparison fails without
    // a crash.
    EXPECT_EQ(extras.mid(extras.size() - 4),
              QStringList({"Using &Google", "Using &cplusplus.com", "Using &Wikipedia", "Using &MSDN"}));
}

// Find from its key (Control held) opens the incremental bar; from the menu, the dialog.
TEST_F(MenusTest, FindWithControlHeldOpensTheIncrementalBarAndFromTheMenuTheDialog)
{
    showWindow();
    // As a filter on the application, the window sees the key events that QTest sends to the
    // editor, including Control going down and up. It has to be installed before the first key
    // press.
    QApplication::instance()->installEventFilter(window.get());
    QTemporaryDir dir;
    CodeEdit *edit = window->openTextFile(Path(writeTestFile(dir, "find.c", "int value_of_x;\n")));
    ASSERT_NE(edit, nullptr);
    window->focusWindow(edit);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->currentCodeEdit(false) == edit; }));
    // The find dialog runs modally: whichever opens is noted and closed.
    QString modal;
    // A repeating timer, because the dialog may open at either of the two activations. A modal
    // dialog holds activate() until it is closed, so the closing has to come from inside the
    // dialog's event loop.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            modal = QString::fromLatin1(dialog->metaObject()->className());
            dialog->close();
        }
    });
    closer.start(50);
    QTest::keyPress(edit, Qt::Key_Control);
    action("EditFind")->activate();
    EXPECT_NE(edit->findIncrementalDialog(), nullptr) << "the bar opens beside the editor";
    // This is conclusive without waiting: had the dialog opened, activate() would have returned
    // only after the timer had noted its class name and closed it.
    EXPECT_TRUE(modal.isEmpty());
    QTest::keyRelease(edit, Qt::Key_Control, Qt::ControlModifier);
    // The same command as before; only the released Control key differs, and now the modal dialog
    // is expected.
    action("EditFind")->activate();
    closer.stop();
    EXPECT_EQ(modal, "CodeEditFindDialog");
    QApplication::instance()->removeEventFilter(window.get());
}

#include "MenusTest.moc"
