// The help contents window (entries found by address, the topic of a section, the search box
// that the find command focuses) and the history lists the help browser keeps.
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/help/HelpContentsWindow.h>
#include <gui/help/HistoryManager.h>
#include <gui/lists/ContentsListViewItem.h>
#include <gui/lists/CorvelListView.h>
#include <gui/lists/tests/ListTestSupport.h>
#include <settings/EnvironmentSettings.h>

#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

class MainWindowStandIn : public QWidget
{
    Q_OBJECT
public:
    QStringList calls;
public slots:
    void focusWindow(QWidget *w) { calls << "focus " + w->windowTitle(); }
};

struct HelpContents : ::testing::Test {
    QTemporaryDir root, release;
    EnvironmentSettings settings{false, root.path(), release.path(), {"Default~~Common"}};
    MainWindowStandIn mainWindow;
};

TEST_F(HelpContents, EntriesAreFoundByAddressAndSectionsLeadToTheirTopic)
{
    HelpContentsWindow contents(&mainWindow);
    ContentsListViewItem *guide = contents.addTopic(nullptr, "Guide", "file:///help/guide.htm");
    ContentsListViewItem *section = contents.addTopic(guide, "Building", "file:///help/guide.htm#build");
    EXPECT_EQ(contents.findItem("file:///help/guide.htm#build"), section);
    EXPECT_EQ(contents.findItem("/help/guide.htm"), guide) << "the local file of an entry names it too";
    EXPECT_EQ(contents.findItem("file:///help/other.htm"), nullptr);
    EXPECT_EQ(section->topicItem(), guide);
    EXPECT_EQ(section->url(true), "/help/guide.htm") << "the file alone: the window adds the anchor";

    // Synchronising selects the entry, or the page of an unknown section; nothing clears the selection.
    EXPECT_EQ(contents.syncContents("file:///help/guide.htm#other"), guide);
    EXPECT_EQ(contents.contentsView()->currentItem(), guide);
    EXPECT_EQ(contents.syncContents("file:///nowhere.htm"), nullptr);

    HelpContentsWindow::setInstalledPackagesSource([] { return QStringList{"STM32F4"}; });
    contents.populatePackages();
    contents.populatePackages();
    ASSERT_NE(contents.findItem("dynamic://packages/status/STM32F4"), nullptr);
    HelpContentsWindow::setInstalledPackagesSource({});
    contents.populatePackages();
    EXPECT_EQ(contents.findItem("dynamic://packages"), nullptr);
}

TEST_F(HelpContents, FindFocusesAnEmptiedSearchBoxInTheShownToolStrip)
{
    HelpContentsWindow contents(&mainWindow);
    contents.hideToolbar();
    contents.searchBox()->lineEdit()->setText("old words");
    showAndWait(mainWindow, QSize(300, 300));
    contents.find();
    EXPECT_EQ(mainWindow.calls, QStringList{"focus Help Contents"});
    EXPECT_TRUE(contents.toolbarSetting()->boolValue());
    EXPECT_TRUE(contents.searchBox()->lineEdit()->text().isEmpty());
    EXPECT_TRUE(contents.searchBox()->lineEdit()->hasFocus());
}

TEST_F(HelpContents, HistoriesKeepOneEntryAPlaceAndLosePackageDocuments)
{
    {
        HistoryManager history("Environment/Browser/History", 0);
        QSignalSpy changed(&history, &HistoryManager::changed);
        history.addBookmark(Bookmark("/a.htm", -1, -1, "A", 0));
        history.addBookmark(Bookmark("/b.htm", -1, -1, "B", 0));
        history.addBookmark(Bookmark("/a.htm", -1, -1, "A", 0));
        ASSERT_EQ(history.entries().size(), 2);
        EXPECT_EQ(history.entries().first().url(), "/a.htm") << "a visit brings the entry forward";
        EXPECT_EQ(changed.count(), 3);
    }
    HistoryManager reread("Environment/Browser/History", 0);
    EXPECT_EQ(reread.entries().size(), 2) << "kept under its key";

    HistoryManager documents(QString(), 0);
    documents.addLink("Manual", "/p/manual.pdf", "Docs", 0, 1, "STM32F4;STM32F4 Support");
    documents.addLink("Manual", "/p/manual.pdf", "Docs", 0, 1, "STM32F4;STM32F4 Support");
    documents.addLink("Notes", "/q/notes.htm", "Docs", 0, 1, "STM32F40;Other");
    EXPECT_EQ(documents.entries().size(), 2);
    QSignalSpy changed(&documents, &HistoryManager::changed);
    documents.removePackageEntries("STM32F4");
    ASSERT_EQ(documents.entries().size(), 1);
    EXPECT_EQ(documents.entries().first().title(), "Notes") << "names match whole";
    documents.removePackageEntries("Absent");
    EXPECT_EQ(changed.count(), 1) << "a list that lost nothing says nothing";
}

} // namespace

#include "HelpContentsAndHistoryTest.moc"
