// The help contents window (entries found by address, the topic of a section, the search box
// that the find command focuses) and the history lists the help browser keeps.
#include <DockCommandsMainWindow.h>

#include <gui/actions/Actions.h>
#include <gui/dialogs/CorvelMessageBox.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/groups/ShellHost.h>
#include <gui/help/ContentsListView.h>
#include <gui/help/HelpContentsWindow.h>
#include <gui/help/HelpSearchList.h>
#include <gui/help/HistoryManager.h>
#include <gui/lists/ContentsListViewItem.h>
#include <gui/lists/CorvelListView.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <base/core/Settings.h>
#include <gui/q3/Q3Action.h>
#include <settings/EnvironmentSettings.h>

#include <QAbstractButton>
#include <QMenu>
#include <QApplication>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Presses the button of the next message box and keeps the box's text.
void pressInNextBox(const QString &button, QString *heading)
{
    // The function returns at once and the timer outlives it, so call it before the step that
    // opens the box: the box's own event loop then runs the timer. The string behind `heading`
    // must still exist when that happens.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, button, heading] {
        auto *box = qobject_cast<CorvelMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        *heading = box->text();
        for (QAbstractButton *choice : box->findChildren<QAbstractButton *>())
            if (choice->text() == button)
                choice->click();
        // The timer cannot be deleted directly inside its own signal. Stopping it as well keeps it
        // from firing again in the meantime.
        poll->deleteLater();
        poll->stop();
    });
    poll->start(10);
}

struct HelpContents : ::testing::Test {
    QTemporaryDir root, release;
    // Declared before the main window, so the settings are there when it is built and are
    // destroyed after it.
    EnvironmentSettings settings{false, root.path(), release.path(), {"Default~~Common"}};
    DockCommandsMainWindow mainWindow;
};

TEST_F(HelpContents, EntriesAreFoundByAddressAndSectionsLeadToTheirPage)
{
    HelpContentsWindow contents(&mainWindow);
    // Sections read from a compiled file are paths with their anchor; a local-file link names its page.
    auto *guide = new ContentsListViewItem(contents.contentsView(), "Guide", "file:///help//guide.htm");
    auto *section = new ContentsListViewItem(guide, "Building", "/help/guide.htm#build");
    // "/help//guide.htm" and "/help/./guide.htm" both clean to "/help/guide.htm". The anchor of a
    // local-file link is dropped, so the page is found, while the plain path in the next check
    // keeps its anchor and finds the section.
    EXPECT_EQ(contents.findContentsItem("file:///help/./guide.htm#build"), guide) << "both sides are cleaned";
    EXPECT_EQ(contents.findContentsItem("/help/guide.htm#build"), section);
    EXPECT_EQ(contents.findContentsItem("file:///help/other.htm"), nullptr);
    EXPECT_EQ(section->pageItem(), guide);
    EXPECT_EQ(guide->url(true), "file:///help/guide.htm");
    auto *anchored = new ContentsListViewItem(contents.contentsView(), "Top", "/help/top.htm#a");
    EXPECT_EQ(anchored->pageItem(), anchored) << "a top-level anchor is its own page";

    // Synchronising selects the entry, or the page of an unknown section; nothing selects nothing.
    contents.searchBox()->lineEdit()->setText("words");
    EXPECT_EQ(contents.syncContents("file:///help/guide.htm#other"), guide);
    EXPECT_EQ(contents.contentsView()->currentItem(), guide);
    EXPECT_TRUE(contents.searchBox()->lineEdit()->text().isEmpty());
    EXPECT_EQ(contents.syncContents("file:///nowhere.htm"), nullptr);
    // A failed search leaves the earlier selection alone.
    EXPECT_EQ(contents.contentsView()->currentItem(), guide);

    const struct {
        const char *perspective, *site;
    } sites[] = {{"Help", "*DockRightTop"}, {"Standard", "*DockRightTop"}, {"Debug", "DockRightTop"}};
    for (const auto &s : sites)
        EXPECT_EQ(contents.defaultDockSite(s.perspective), s.site);
    EXPECT_EQ(contents.windowTitle(), "Contents");
}

TEST_F(HelpContents, ExternalEntriesOpenOnADoubleClickAndOfferTheExternalBrowser)
{
    HelpContentsWindow contents(&mainWindow);
    ContentsListView *view = contents.contentsView();
    auto *book = new ContentsListViewItem(view, "Book", QString());
    auto *page = new ContentsListViewItem(book, "Page", "/help/page.htm");
    auto *web = new ContentsListViewItem(book, "Web", "http://example.org/a.htm");
    auto *packages = new ContentsListViewItem(book, "Packages", "dynamic://packages");
    QSignalSpy links(&contents, &HelpContentsWindow::linkClicked);
    // A page inside the viewer follows a single click, so the double click that comes after it
    // must not open the page a second time.
    contents.contentsDoubleClicked(page);
    EXPECT_EQ(links.count(), 0) << "a click opened it already";
    // A PDF behaves the other way round: the single click does nothing and the double click sends
    // the link.
    auto *pdf = new ContentsListViewItem(book, "Manual", "/help/manual.pdf");
    contents.contentsClicked(pdf);
    EXPECT_EQ(links.count(), 0);
    contents.contentsDoubleClicked(pdf);
    ASSERT_EQ(links.count(), 1);
    EXPECT_EQ(links.at(0).at(0).toString(), "/help/manual.pdf");

    // The function may return null when there is nothing to offer. A menu that is returned belongs
    // to the caller, hence the unique_ptr.
    std::unique_ptr<QMenu> none(view->contextMenuFor(packages));
    EXPECT_EQ(none, nullptr) << "a generated page has no entry";
    QSignalSpy external(view, &ContentsListView::externalBrowserRequested);
    std::unique_ptr<QMenu> menu(view->contextMenuFor(web));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().first()->text(), "&Open With External Browser");
    // Choosing the entry only sends the row's address out in a signal, which is what the spy
    // checks.
    menu->actions().first()->trigger();
    ASSERT_EQ(external.count(), 1);
    EXPECT_EQ(external.at(0).at(0).toString(), "http://example.org/a.htm");
}

TEST_F(HelpContents, TopicsAreFollowedInVisibleOrderAndASolutionOnlyAfterAsking)
{
    Actions registry(&mainWindow);
    auto *next = qobject_cast<Q3Action *>(registry.actionByName("HelpNextTopic"));
    auto *previous = qobject_cast<Q3Action *>(registry.actionByName("HelpPrevTopic"));
    ASSERT_TRUE(next && previous);
    HelpContentsWindow contents(&mainWindow);
    QStringList tips;
    for (QAbstractButton *button : contents.dockToolbar()->findChildren<QAbstractButton *>())
        tips << button->toolTip();
    EXPECT_TRUE(tips.contains(previous->text()) || tips.contains(previous->toolTip())) << "the commands sit in the tool strip";
    EXPECT_TRUE(tips.contains(next->text()) || tips.contains(next->toolTip()));
    // As a compiled file reads: one top-level title with the pages as link rows below it.
    auto *book = new ContentsListViewItem(contents.contentsView(), "Book", QString());
    // With Guide open, the walk through these rows is Guide, Building, Hello Demo, Sheet. Book and
    // Index have no address and are no stops.
    auto *guide = new ContentsListViewItem(book, "Guide", "file:///help/guide.htm");
    auto *section = new ContentsListViewItem(guide, "Building", "/help/guide.htm#build");
    guide->setOpen(true);
    auto *demo = new ContentsListViewItem(book, "Hello Demo", "file:///help/demo.DUZ");
    auto *heading = new ContentsListViewItem(book, "Index", QString());
    auto *outside = new ContentsListViewItem(book, "Sheet", "external-file:/help/sheet.htm");
    QSignalSpy links(&contents, &HelpContentsWindow::linkClicked);

    contents.setTopic(guide);
    // Guide is the first stop, because the Book title above it has no address.
    EXPECT_FALSE(previous->isEnabled());
    contents.nextTopic();
    EXPECT_EQ(contents.contentsView()->currentItem(), section);
    // The first link came from setTopic() and the second from nextTopic(): both select the entry
    // and follow it.
    ASSERT_EQ(links.count(), 2);
    EXPECT_EQ(links.at(1).at(0).toString(), section->url(true));

    QString asked;
    // Has to be set up before the step, since nextTopic() does not return until the question is
    // answered.
    pressInNextBox("Cancel", &asked);
    contents.nextTopic();
    EXPECT_EQ(contents.contentsView()->currentItem(), demo);
    EXPECT_EQ(asked, "You selected a solution file.  Continue and load 'Hello Demo'?") << "upper-case suffix asks too";
    // After Cancel the selection has moved to the solution, but its link is not followed.
    EXPECT_EQ(links.count(), 2);
    pressInNextBox("OK", &asked);
    contents.contentsClicked(demo);
    ASSERT_EQ(links.count(), 3);
    EXPECT_EQ(links.at(2).at(0).toString(), demo->url(true));

    contents.nextTopic();
    EXPECT_EQ(contents.contentsView()->currentItem(), outside) << "a heading without an address is skipped";
    EXPECT_EQ(links.count(), 3) << "an external-file link is not followed here";
    EXPECT_FALSE(next->isEnabled()) << "the last entry with an address";
    EXPECT_TRUE(previous->isEnabled());

    contents.contentsView()->setCurrentItem(heading);
    contents.contentsClicked(heading);
    EXPECT_EQ(links.count(), 3);
    // Sheet still lies below the heading, so there is a next topic again.
    EXPECT_TRUE(next->isEnabled()) << "a heading's click still refreshes the commands";
    contents.contentsView()->setOpen(guide, false);
    // Going back from the heading lands on the solution first, which asks again before the walk
    // can continue to Guide.
    pressInNextBox("Cancel", &asked);
    contents.previousTopic();
    EXPECT_EQ(contents.contentsView()->currentItem(), demo);
    contents.previousTopic();
    EXPECT_EQ(contents.contentsView()->currentItem(), guide) << "a collapsed topic's sections are passed over";
    // A null topic is accepted and leaves the selection as it is.
    contents.setTopic(nullptr);
    EXPECT_EQ(contents.contentsView()->currentItem(), guide);
}

TEST_F(HelpContents, WithTheResultsOnShowTopicsStepThroughTheirRows)
{
    Actions registry(&mainWindow);
    auto *next = qobject_cast<Q3Action *>(registry.actionByName("HelpNextTopic"));
    HelpContentsWindow contents(&mainWindow);
    auto *home = new ContentsListViewItem(contents.contentsView(), "Home", HelpContentsWindow::homePageUrl());
    HelpSearchList *results = contents.resultList();
    // The row with the larger number comes first once shown: Clocks with 5, then Timers with 2.
    // The steps below rely on that order.
    results->addHit("Timers", "/help/timers.htm", 2);
    results->addHit("Clocks", "/help/clocks.htm", 5);
    results->showResults();
    // The page on top of the stack decides which list the topic commands walk through and which
    // entries are followed.
    contents.viewStack()->setCurrentWidget(results);
    QSignalSpy links(&contents, &HelpContentsWindow::linkClicked);

    contents.setTopic(results->firstChild());
    contents.nextTopic();
    EXPECT_EQ(results->currentItem()->text(0), "Timers");
    // One link from setTopic() on Clocks and one from the step to Timers.
    EXPECT_EQ(links.count(), 2);
    EXPECT_EQ(links.at(1).at(0).toString(), "/help/timers.htm") << "a row opens its page";
    EXPECT_FALSE(next->isEnabled()) << "the last row";
    contents.setTopic(home);
    EXPECT_EQ(links.count(), 2) << "an entry of the hidden tree is not followed";
    contents.resultClicked(results->firstChild());
    EXPECT_EQ(links.at(2).at(0).toString(), "/help/clocks.htm");

    contents.viewStack()->setCurrentWidget(contents.contentsView());
    contents.setTopic(home);
    EXPECT_EQ(contents.contentsView()->currentItem(), home);
    // The same entry that was ignored while the tree was hidden is followed now, as the fourth
    // link.
    EXPECT_EQ(links.count(), 4);
}

TEST_F(HelpContents, FindFocusesAnEmptiedSearchBoxInTheShownToolStrip)
{
    // Takes the place of the shell and only notes which windows it is asked to focus.
    struct FocusHost : ShellHost {
        QList<QWidget *> focused;
        void focusWindow(QWidget *w) override { focused << w; }
    } host;
    ShellHost::install(&host);
    // Placed in a group the window's parent is the group's stack, not the main window.
    QWidget stack(&mainWindow);
    HelpContentsWindow contents(&stack);
    // A hidden tool strip and a leftover search text give find() both things to put right.
    contents.hideToolbar();
    contents.searchBox()->lineEdit()->setText("old words");
    // A widget can only have the keyboard focus in a shown window, so this has to come before
    // find().
    showAndWait(mainWindow, QSize(300, 300));
    contents.find();
    EXPECT_EQ(host.focused, QList<QWidget *>{&contents}) << "the main window focuses it";
    EXPECT_TRUE(contents.toolbarSetting()->boolValue());
    EXPECT_TRUE(contents.searchBox()->lineEdit()->text().isEmpty());
    EXPECT_TRUE(contents.searchBox()->lineEdit()->hasFocus());
}

TEST_F(HelpContents, HistoriesKeepOneEntryAPlaceAndLosePackageDocuments)
{
    {
        // The block ends this manager's life before another one reads the same key, so the second
        // can only know what was saved.
        HistoryManager history("Environment/Browser/History", 0);
        QSignalSpy changed(&history, &HistoryManager::changed);
        history.addBookmark(Bookmark("/a.htm", -1, -1, "A", 0));
        history.addBookmark(Bookmark("/b.htm", -1, -1, "B", 0));
        history.addBookmark(Bookmark("/a.htm", -1, -1, "A", 0));
        // The third visit repeats "/a.htm" and joins the existing entry: two entries, but three
        // change signals.
        ASSERT_EQ(history.entries().size(), 2);
        EXPECT_EQ(history.bookmarksSortedBy(26, 1).first().url(), "/a.htm") << "a second visit counts on the entry";
        EXPECT_EQ(changed.count(), 3);
        // Must be called inside the block, because only managers that still exist are saved.
        HistoryManager::saveAll();
    }
    HistoryManager reread("Environment/Browser/History", 0);
    EXPECT_EQ(reread.entries().size(), 2) << "kept under its key";

    HistoryManager documents(QString(), 0);
    documents.addFavorite("Manual", "/p/manual.pdf", "Docs", 0, true, "STM32F4;STM32F4 Support");
    // The same document again adds nothing, so together with the notes below there are two
    // entries.
    documents.addFavorite("Manual", "/p/manual.pdf", "Docs", 0, true, "STM32F4;STM32F4 Support");
    // "STM32F40" begins with "STM32F4", so a comparison by prefix would wrongly remove this entry
    // too.
    documents.addFavorite("Notes", "/q/notes.htm", "Docs", 0, true, "STM32F40;Other");
    EXPECT_EQ(documents.entries().size(), 2);
    QSignalSpy changed(&documents, &HistoryManager::changed);
    documents.removePackage("STM32F4");
    ASSERT_EQ(documents.entries().size(), 1);
    EXPECT_EQ(documents.entries().first().title(), "Notes") << "names match whole";
    documents.removePackage("Absent");
    // The spy was attached after the entries were added, so the one signal belongs to the removal
    // that found something.
    EXPECT_EQ(changed.count(), 1) << "a list that lost nothing says nothing";
}

TEST_F(HelpContents, SavingAllStoresWritesEveryLiveStoreBackIntoItsSetting)
{
    ::Settings *store = settings.settingsStore(EnvironmentSettings::ReleaseStoreIndex);
    HistoryManager favourites("Environment/Browser/Favorites", 1);
    favourites.addFavorite("Home", "https://example.org/", "Web", 2, true, QString());
    {
        // This manager is destroyed at the end of the block, before saveAll() runs, while the
        // favourites stay alive.
        HistoryManager gone("Environment/Browser/History", 0);
        gone.addBookmark(Bookmark("/a.htm", -1, -1, "A", 0));
    }
    // Settings read back from disk or reset elsewhere lose what the stores hold.
    store->setValue("Environment/Browser/Favorites", QString());
    // Both settings are emptied behind the managers' backs, so whatever is found in them later was
    // written by saveAll().
    store->setValue("Environment/Browser/History", QString());

    HistoryManager::saveAll();
    // A fresh manager under the same key reads the setting, which shows that the favourite was
    // written back and not just held in memory.
    EXPECT_EQ(HistoryManager("Environment/Browser/Favorites", 1).entries().size(), 1);
    EXPECT_TRUE(store->value("Environment/Browser/History").isEmpty()) << "a destroyed store is no longer saved";
}

} // namespace

