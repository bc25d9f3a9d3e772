// The output window's pages: the registered logs, the page shown, and the commands that act on the
// shown page only when it holds a build log.
#include <gui/actions/Actions.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/q3/Q3Action.h>
#include <gui/q3/Q3DragObject.h>
#include <mainwindow/MainWindowGlobals.h>
#include <mainwindow/tests/window/MainWindowFixture.h>

#include <buildlog/BuildLogListView.h>
#include <buildlog/BuildLogWidget.h>
#include <gui/q3/Q3ListViewItem.h>
#include <buildlog/DiagnosticTextLogWidget.h>
#include <output/OutputWindow.h>

#include <base/download/Downloader.h>

#include <build/log/BuildLog.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/DropdownAction.h>
#include <gui/actions/GuiSettings.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <settings/EnvironmentPropertyValue.h>

#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QMimeData>
#include <QUrl>


TEST_F(MainWindowTest, CommandsActOnTheShownPageWhenItIsABuildLog)
{
    // The fixture's window already has "&Build" and "&Target" registered, in that order, so
    // "&Build" is at index 0 of the selector.
    OutputWindow *output = window->outputWindow;
    ASSERT_NE(output, nullptr);
    // Listed in the order of the page dictionary's hash buckets, not in registration order.
    EXPECT_EQ(output->pageNames(), QStringList({"&Target", "&Build"}));
    EXPECT_TRUE(output->isCurrentLog("&Build"));
    EXPECT_EQ(window->locateTarget, output);

    // A log of another kind, as other windows register theirs: a page without a build log.
    QObject plain;
    // A bare QObject is no BuildLog, so its page is an empty label. The name hashes to bucket 6,
    // between "&Target" in 4 and "&Build" in 8, and is therefore listed second although it was
    // registered last.
    window->registerLog("&Terminal", &plain);
    EXPECT_EQ(output->pageNames(), QStringList({"&Target", "&Terminal", "&Build"}));

    // The build log's reports reach the status bar.
    emit window->buildLog->note("No more errors");
    EXPECT_EQ(window->corvelStatusBar->currentMessage(), "No more errors");

    // This single row is the witness: if clearAll reached the build log while "&Terminal" is
    // shown, the count checked below would be 0 instead of 1.
    window->buildLog->addMessage("kept");
    output->showLog("&Terminal");
    EXPECT_EQ(output->currentLog(), &plain);
    output->clearAll();
    output->locateNext();
    output->locatePrevious();
    output->expandAll();
    EXPECT_EQ(window->buildLog->root()->childCount(), 1) << "another kind of page: nothing happens";
    // Back to "&Build", because Clear All acts on the shown page and would otherwise do nothing
    // again.
    output->raiseWidget(0);
    // The main window holds the "Clear All" command, which clears the shown build log.
    CorvelAction *clear = output->clearAllAction();
    // The output window was built with the main window as its parent, and its constructor hands
    // the action to that parent.
    EXPECT_EQ(clear->parent(), static_cast<QObject *>(window.get()));
    EXPECT_EQ(clear->text(), "Clear All");
    EXPECT_EQ(clear->toolTip(), "Clear All");
    clear->activate();
    EXPECT_EQ(window->buildLog->root()->childCount(), 0);

    // A row with a place drags as a link to it.
    window->buildLog->beginGroup("Compiling", 0);
    window->buildLog->addResult(Bookmark("/src/main.c", 4, 1, "bad", 4), 4);
    window->buildLog->endGroup();
    auto *page = qobject_cast<BuildLogWidget *>(output->currentPage());
    ASSERT_NE(page, nullptr);
    // Deselecting first makes the null result independent of any row the list may have selected
    // while the log was filled.
    page->deselect();
    EXPECT_EQ(page->listView()->dragObject(), nullptr) << "nothing selected";
    // Selects the row of the one result added since the clear, which is what the drag is then
    // built from.
    page->showItem(window->buildLog->locations()[0]);
    // The caller owns the returned drag data, hence the unique_ptr. value(0) yields an empty URL
    // when there is none, so a missing link fails the comparison instead of reading out of range.
    std::unique_ptr<QMimeData> drag(page->listView()->dragObject());
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->urls().value(0).toLocalFile(), "/src/main.c");
}

// The clearing happens with either value of the setting; raising the page happens only with "Yes".
TEST_F(MainWindowTest, ClearingTheBuildLogShowsItWhenTheSettingSaysSo)
{
    // The main window must be on screen, because isVisible at the end is false for a child of a
    // hidden window.
    showWindow();
    window->buildLog->addMessage("old");
    // Another page is shown first, so that staying on it under "No" and leaving it under "Yes" can
    // be told apart.
    window->outputWindow->showLog("&Target");
    setSetting("Environment/Show Transcript On Build", "No");
    window->clearAndShowBuildLog();
    EXPECT_EQ(window->buildLog->root()->childCount(), 0);
    EXPECT_TRUE(window->outputWindow->isCurrentLog("&Target"));
    setSetting("Environment/Show Transcript On Build", "Yes");
    window->clearAndShowBuildLog();
    EXPECT_TRUE(window->outputWindow->isCurrentLog("&Build"));
    EXPECT_TRUE(window->outputWindow->isVisible());
}

TEST_F(MainWindowTest, PagesAreFoundWithoutTheirAmpersandsAndShowTheirOptions)
{
    OutputWindow *output = window->outputWindow;
    EXPECT_EQ(output->windowTitle(), "Output");
    EXPECT_EQ(output->dockWindowName(), "OutputWindow");
    EXPECT_EQ(output->objectName(), "$ide_output_window");
    for (const char *command : {"FocusOutputWindow", "ShowOutputWindow", "HideOutputWindow", "ToggleOutputWindow"})
        EXPECT_NE(GUIBuilder::findObject(QLatin1String(command)), nullptr) << command;
    EXPECT_EQ(output->logSelector()->itemText(0), "Build");
    // Leaving "&Build" first makes the next call a real change, which proves that a name without
    // its mark is enough to raise the page.
    output->showLog("&Target");
    output->showLog("Build");
    EXPECT_TRUE(output->isCurrentLog("&Build"));
    EXPECT_TRUE(output->isCurrentLog("Build"));

    // Two names that differ only in their marks: showing that text raises each, the later last.
    QObject first, second;
    QAction option(QStringLiteral("Wrap Lines"), nullptr);
    // Neither log is a BuildLog and no widget is given, so both pages are plain labels. Only the
    // first brings an option action.
    output->addPage("Con&sole", &first, nullptr, QList<QAction *>{&option});
    output->addPage("&Console", &second, nullptr);
    output->showLog("Console");
    EXPECT_EQ(output->currentLog(), &second);
    EXPECT_FALSE(output->optionsAction()->isVisible()) << "a page without option actions";
    // Each shares a hash bucket with an earlier page and is listed before it.
    EXPECT_EQ(output->pageNames(), QStringList({"&Console", "&Target", "Con&sole", "&Build"}));
    // Both entries read "Console", so showLog would end on the later page. The two were added
    // last, which makes count - 2 the index of "Con&sole", the page with the option.
    output->raiseWidget(output->logSelector()->count() - 2);
    EXPECT_TRUE(output->optionsAction()->isVisible());
    EXPECT_EQ(output->optionsMenu()->actions(), QList<QAction *>{&option});

    // Of two names with one key, each finds its own page.
    QWidget *consolePage = output->findPage("&Console");
    ASSERT_NE(consolePage, nullptr);
    // The exact names are compared before any key, so the shared key "Console" never comes into
    // play here.
    EXPECT_NE(output->findPage("Con&sole"), consolePage);

    // The view controls work only for a build log.
    EXPECT_FALSE(output->viewSelector()->isEnabled());
    // "Con&sole" is still the shown page, and its plain label disables the controls until "&Build"
    // is raised.
    EXPECT_FALSE(output->expandAllAction()->isEnabled());
    output->showLog("&Build");
    EXPECT_TRUE(output->viewSelector()->isEnabled());
    EXPECT_TRUE(output->collapseAllAction()->isEnabled());
    EXPECT_TRUE(output->optionsAction()->isVisible()) << "the build log offers its three option toggles";
    EXPECT_EQ(output->optionsMenu()->actions().size(), 3);
}

TEST_F(MainWindowTest, APageIsFoundByItsNameElseByItsKeyRegisteredAsAName)
{
    // Each case runs through findPage's two passes, first the name as given, then its key as a
    // registered name. "S&ea" is not registered but its key "Sea" is, so it is found; the key of
    // "O&wn" is "Own", while the registered name is "&Own", so nothing is found.
    OutputWindow *output = window->outputWindow;
    output->showLog("&Build");
    QWidget *build = output->currentPage();
    auto *own = new QLabel, *versions = new QLabel, *sea = new QLabel;
    // Adding a label to the stack makes the stack its parent, so the test does not delete these
    // three.
    output->addPage("&Own", nullptr, own);
    output->addPage("Version Control", nullptr, versions);
    output->addPage("Sea", nullptr, sea);
    const struct {
        const char *name;
        QWidget *page;
    } cases[] = {
        {"&Build", build},  {"Build", nullptr}, {"B&uild", nullptr}, {"&Own", own},
        {"Own", nullptr},   {"O&wn", nullptr},  {"Version Control", versions},
        {"S&ea", sea},      {"Sea", sea},       {"Nothing", nullptr},
    };
    for (const auto &c : cases)
        EXPECT_EQ(output->findPage(c.name), c.page) << c.name;
    // Removing finds the page the same way: a name of another page's key takes nothing.
    const int pages = output->logSelector()->count();
    // The selector does show an entry "Own", so a removal by the displayed text would take the
    // page "&Own" away. An unchanged count shows that it stays.
    output->removePage("Own");
    EXPECT_EQ(output->logSelector()->count(), pages);
}

// Options given as an empty list still offer the drop-down, empty; a log given none hides it.
TEST_F(MainWindowTest, AnEmptyListOfOptionsShowsAnEmptyOptionsMenu)
{
    OutputWindow *output = window->outputWindow;
    // The network log's way: the logs live as long as the window and its pages.
    window->registerLog("No Options", new BuildLog(window.get()), nullptr);
    // An empty list is still a value of the optional, and raiseWidget asks whether there is a
    // value, not whether the list has entries. The page above passes no options at all.
    window->registerLog("Empty Options", new BuildLog(window.get()), nullptr, QList<QAction *>());
    output->showLog("No Options");
    EXPECT_FALSE(output->optionsAction()->isVisible());
    output->showLog("Empty Options");
    EXPECT_TRUE(output->optionsAction()->isVisible());
    EXPECT_TRUE(output->optionsMenu()->actions().isEmpty());
    // The menu is emptied and refilled on every raise, so the build log's three toggles come back
    // after the empty list.
    output->showLog("&Build");
    EXPECT_EQ(output->optionsMenu()->actions().size(), 3);
}

TEST_F(MainWindowTest, TheChosenViewIsRememberedAndAppliedToTheShownBuildLog)
{
    OutputWindow *output = window->outputWindow;
    output->showLog("&Build");
    // The same page widget is kept through all raises, so the pointer stays good for the later
    // checks.
    auto *page = qobject_cast<BuildLogWidget *>(output->currentPage());
    ASSERT_NE(page, nullptr);
    // Looks the entry up by its text "Output", which is at index 1, and goes through showView, so
    // the page, the selector, the setting and currentView all change together.
    output->showOutputView();
    EXPECT_EQ(page->currentIndex(), 1);
    EXPECT_EQ(output->viewSelector()->currentText(), "Output");
    EXPECT_EQ(environmentSetting("Environment/Output Window View")->effectiveValue(), "Output");
    EXPECT_EQ(output->currentView(), 1);
    output->showLog("&Target");
    output->showLog("&Build");
    EXPECT_EQ(page->currentIndex(), 1) << "every raise applies the chosen view again";
    output->showView(0);
    EXPECT_EQ(page->currentIndex(), 0);

    // The third case is a text that matches no entry: findText gives -1 and the window starts with
    // index 0, "Tasks".
    struct Case {
        const char *stored;
        const char *shown;
    } cases[] = {{"Output", "Output"}, {"Tasks", "Tasks"}, {"Anything", "Tasks"}};
    for (const Case &c : cases) {
        setSetting("Environment/Output Window View", c.stored);
        // The stored view is read in the constructor, so each case needs a new window. Without a
        // parent the window also owns its Clear All action, and everything goes away with it at
        // the end of the pass.
        OutputWindow fresh("&Output", QIcon(), "OutputWindow", nullptr, "$ide_output_window");
        EXPECT_EQ(fresh.viewSelector()->currentText(), c.shown) << c.stored;
        EXPECT_EQ(fresh.currentView(), fresh.viewSelector()->currentIndex());
    }
}

// The main build log's menu ends with the build-option toggles, looked up once in the registry.
TEST_F(MainWindowTest, TheMainBuildLogsMenuEndsWithTheBuildOptionToggles)
{
    OutputWindow *output = window->outputWindow;
    ASSERT_NE(output, nullptr);
    output->raiseWidget(0);
    auto *page = qobject_cast<BuildLogWidget *>(output->currentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->log()->isMainLog());
    const QList<Q3Action *> &toggles = page->buildOptionActions();
    ASSERT_EQ(toggles.size(), 3);
    const char *const names[] = {"BuildShowCommandLinesOn", "BuildShowBuildInformation", "BuildShowRawErrorOutput"};
    // The page must hold the registry's own action objects, not copies, so that a toggle switched
    // in its menu is the same one used elsewhere.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<QObject *>(toggles[i]), ideActions->actionByName(QLatin1String(names[i]))) << names[i];
    // Equal addresses show that the second call returns the stored list instead of building a new
    // one.
    EXPECT_EQ(&page->buildOptionActions(), &toggles);
    // Built for no particular row; the caller owns the menu.
    std::unique_ptr<CorvelPopupMenu> menu(page->createContextMenu(nullptr));
    const QList<QAction *> entries = menu->actions();
    // Guards the index below: the three toggles are last, so the separator is fourth from the end,
    // at index 6 of a menu with 10 entries.
    ASSERT_GE(entries.size(), 4);
    EXPECT_TRUE(entries[entries.size() - 4]->isSeparator());
}

TEST_F(MainWindowTest, TheNetworkLogAppearsWithItsFirstLineWhileConnectionDebuggingIsOn)
{
    OutputWindow *output = window->outputWindow;
    // The setting is written before the first line, as that line decides whether a page is made.
    setSetting("Environment/Internet/Enable Debugging", "No");
    networkLogMessage("download: http://example.com/a");
    EXPECT_FALSE(output->pageNames().contains("&Network Log")) << "debugging off: no page, no line";

    setSetting("Environment/Internet/Enable Debugging", "Yes");
    networkLogMessage("download: http://example.com/b");
    networkLogMessage("readFinished: success");
    ASSERT_TRUE(output->pageNames().contains("&Network Log"));
    EXPECT_TRUE(output->isCurrentLog("&Build")) << "writing does not raise the page";

    // Reached from the Logs menu like every page.
    window->logMenuAboutToShow();
    // The menu is never opened here, so the slot that fills it was called by hand just above;
    // otherwise the entry for the new page could not be looked for.
    QAction *entry = nullptr;
    for (QAction *action : window->logMenu->actions())
        if (action->text() == "&Network Log")
            entry = action;
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    ASSERT_TRUE(output->isCurrentLog("&Network Log"));
    auto *page = qobject_cast<BuildLogWidget *>(output->currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->textView()->highlightLinks());
    auto *log = qobject_cast<BuildLog *>(output->currentLog());
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->parent(), static_cast<QObject *>(window.get()));
    // The line sent while debugging was off is absent, so it was dropped and not held back for
    // later.
    EXPECT_EQ(log->allText(), "download: http://example.com/b\nreadFinished: success");
    // Each line is echoed to the plain text view as well.
    QCoreApplication::processEvents();
    // The text view is read after the pending events have run, because the echo need not be there
    // as soon as the log has its line.
    QStringList echoed;
    for (int line = 0; line < page->textView()->lineCount(); ++line)
        echoed << page->textView()->lineText(line);
    // The pattern allows a trailing ESC[0m, the terminal code that resets text attributes, and the
    // count of 1 rules out a line echoed twice.
    EXPECT_EQ(echoed.filter(QRegExp("^readFinished: success(\x1b\\[0m)?$")).size(), 1) << echoed.join('|').toStdString();

    // The setting is read at every line, and the page is made once.
    setSetting("Environment/Internet/Enable Debugging", "No");
    networkLogMessage("dropped");
    setSetting("Environment/Internet/Enable Debugging", "Yes");
    networkLogMessage("kept");
    EXPECT_EQ(output->pageNames().count("&Network Log"), 1);
    EXPECT_FALSE(log->allText().contains("dropped"));
    // "kept" follows "success" directly, so the dropped line left no empty line behind either.
    EXPECT_TRUE(log->allText().endsWith("success\nkept"));
}

TEST_F(MainWindowTest, ARemovedPageTakesItsSelectorEntryAndTheOthersKeepTheirPages)
{
    OutputWindow *output = window->outputWindow;
    auto *alpha = new QLabel(QStringLiteral("alpha"));
    auto *beta = new QLabel(QStringLiteral("beta"));
    // "&Alpha" is added before "Beta", so that removing it moves "Beta" down by one index.
    output->addPage(QStringLiteral("&Alpha"), nullptr, alpha);
    output->addPage(QStringLiteral("Beta"), nullptr, beta);
    const int before = output->logSelector()->count();

    output->removePage(QStringLiteral("Nowhere"));
    EXPECT_EQ(output->logSelector()->count(), before) << "an unknown name changes nothing";
    output->removePage(QStringLiteral("&Alpha"));
    EXPECT_EQ(output->logSelector()->count(), before - 1);
    EXPECT_EQ(output->findPage(QStringLiteral("&Alpha")), nullptr);
    EXPECT_FALSE(output->pageNames().contains(QStringLiteral("&Alpha")));
    // Raising goes by selector text while findPage goes by registered name. If the removal had
    // taken different indexes out of the page list, the selector and the stack, some name here
    // would show another page's widget.
    for (const QString &name : output->pageNames()) {
        output->showLog(name);
        EXPECT_EQ(output->currentPage(), output->findPage(name)) << name.toStdString();
    }
    output->showLog(QStringLiteral("Beta"));
    EXPECT_EQ(output->currentPage(), beta);
    // The window no longer lists the label, so the test deletes it. A QObject's destructor also
    // leaves any parent it still has, so it is not deleted twice.
    delete alpha;
}

// The selectors and buttons of the tool strip, worked with keys and clicks.
TEST_F(MainWindowTest, TheStripsSelectorsAndButtonsActAsTheUserWorksThem)
{
    showWindow();
    OutputWindow *output = window->outputWindow;
    window->showWindow(output);
    output->showLog("&Build");
    // The key event is sent straight to the selector, which works although its focus policy is
    // NoFocus. Unlike setCurrentIndex, a key press emits activated and so reaches raiseWidget;
    // Down moves from index 0 to "&Target" at 1.
    QTest::keyClick(output->logSelector(), Qt::Key_Down);
    EXPECT_TRUE(output->isCurrentLog("&Target")) << "choosing a page raises it";
    QTest::keyClick(output->logSelector(), Qt::Key_Up);
    ASSERT_TRUE(output->isCurrentLog("&Build"));

    auto *page = qobject_cast<BuildLogWidget *>(output->currentPage());
    ASSERT_NE(page, nullptr);
    // Sets only the starting entry, without calling showView, so the Down key below has an entry
    // to move to whatever view was stored before.
    output->viewSelector()->setCurrentIndex(0);
    QTest::keyClick(output->viewSelector(), Qt::Key_Down);
    EXPECT_EQ(page->currentIndex(), 1) << "the output view";
    EXPECT_EQ(environmentSetting("Environment/Output Window View")->effectiveValue(), "Output");

    window->buildLog->beginGroup("Compiling", 0);
    window->buildLog->addResult(Bookmark("/src/main.c", 4, 1, "bad", 4), 4);
    window->buildLog->endGroup();
    // The group is the first row of the list, and its open state shows what the two buttons did.
    Q3ListViewItem *group = page->listView()->firstChild();
    ASSERT_NE(group, nullptr);
    // The buttons are known by their pictures and the tool tips the user sees.
    const auto stripButton = [output](const char *tip) {
        for (QToolButton *button : output->findChildren<QToolButton *>())
            if (button->toolTip() == QLatin1String(tip) && !button->icon().isNull())
                return button;
        // The cast gives both return statements the same type, which the deduced return type of
        // the lambda requires.
        return static_cast<QToolButton *>(nullptr);
    };
    QToolButton *collapse = stripButton("Collapse All");
    QToolButton *expand = stripButton("Expand All");
    ASSERT_TRUE(collapse && expand);
    // Collapsing comes first, so that the open group after the second click can only be the work
    // of the Expand All button.
    QTest::mouseClick(collapse, Qt::LeftButton);
    EXPECT_FALSE(group->isOpen());
    QTest::mouseClick(expand, Qt::LeftButton);
    EXPECT_TRUE(group->isOpen());
}
