// The quick-open pop-up and its store of places: listing a folder, going back, forward and up,
// narrowing the list while the user types, its keys, and opening what is chosen.
#include <mainwindow/tests/window/ARMWindowFixture.h>
#include <search/ProjectOpenDialog.h>
#include <search/QuickOpenDialog.h>
#include <search/VirtualStore.h>

#include <arm/ARMHalvaneWindow.h>
#include <editor/documents/Edit.h>
#include <gui/actions/CorvelAction.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/lists/CorvelListBox.h>
#include <gui/help/HistoryManager.h>
#include <gui/lists/MatchListBoxItem.h>

#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <WindowScreenshot.h>

namespace {

using Ranges = QList<QPair<int, int>>;

// Files and folders in the folder; a name ending in "/" is a folder.
void makeEntries(const QString &folder, const QStringList &names)
{
    // Opening a file does not create its directory, so a folder has to come before the files in
    // it, as in "sub/", "sub/inner.c". The files stay empty because only their names matter. A
    // failed assertion ends this function but not the test that called it.
    for (const QString &name : names) {
        if (name.endsWith('/')) {
            QDir(folder).mkpath(name);
            continue;
        }
        QFile file(folder + '/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    }
}

QStringList texts(const QList<MatchResult> &entries)
{
    QStringList out;
    for (const MatchResult &entry : entries)
        out << entry.text;
    return out;
}

const MatchResult &row(CorvelListBox *list, int index)
{
    // The cast is unchecked: the index must be within the list and the row must be a
    // MatchListBoxItem.
    return static_cast<MatchListBoxItem *>(list->item(index))->match();
}

QStringList rowTexts(CorvelListBox *list)
{
    QStringList out;
    for (int i = 0; i < int(list->count()); ++i)
        out << row(list, i).text;
    return out;
}

// The variable set for the test's life, then as it was.
struct ScopedEnvironment {
    const char *name;
    // Members are initialised in the order they are declared, so the name is set before it is used
    // here. The old value is read before the constructor's body replaces it.
    QByteArray kept = qgetenv(name);
    ScopedEnvironment(const char *variable, const QString &value) : name(variable)
    {
        qputenv(name, value.toLocal8Bit());
    }
    ~ScopedEnvironment() { qputenv(name, kept); }
};

// Each test calls open with the entries it needs and then drives the pop-up through its field, its
// list and its store. The parent is a plain widget, so no main window or solution is involved.
struct QuickOpen : ::testing::Test {
    QTemporaryDir dir;
    QWidget window;
    // The pop-up deletes itself when it is closed, and this pointer then becomes null. The field
    // and the list below are plain pointers into it and may be used only while it is alive.
    QPointer<QuickOpenDialog> dialog;
    CorvelLineEdit *field = nullptr;
    CorvelListBox *list = nullptr;

    // The pop-up over the window on the test's folder, holding the entries.
    void open(const QStringList &names, VirtualLocation place = VirtualLocation())
    {
        makeEntries(dir.path(), names);
        // A place without a kind stands for the test's own folder. It is filled in here because
        // the folder is known only once the fixture exists.
        if (place.kind() == VirtualLocation::None)
            place = VirtualLocation::forDirectory(QDir(dir.path()));
        window.resize(500, 400);
        window.show();
        dialog = new QuickOpenDialog(place, &window, nullptr,
                                     Qt::Popup | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFixedWidth(350);
        dialog->show();
        // The keys sent later need a pop-up that is on the screen and has the focus, so opening
        // waits for it. The two pointers are set only after that.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        dialog->activateWindow();
        dialog->setFocus(Qt::OtherFocusReason);
        field = dialog->searchBox()->lineEdit();
        list = dialog->listBox();
    }
    // Setting the text narrows the list at once, with no wait, so a test can read the rows on the
    // next line.
    void type(const QString &text) { field->setText(text); }
    int current() const { return list->currentItem(); }
    // Deletes a pop-up that is still open while its parent window exists; members are destroyed
    // only after this body. After a pop-up has deleted itself the pointer is null and nothing
    // happens.
    ~QuickOpen() override { delete dialog; }
};

} // namespace

TEST_F(QuickOpen, AFolderListsItsFoldersFirstEachGroupIgnoringCaseWithoutHiddenEntries)
{
    open({"b.c", "A.h", ".hidden", "zeta/", "Alpha/", ".git/"});
    const QList<MatchResult> &entries = dialog->virtualStore().entries();
    EXPECT_EQ(texts(entries), QStringList({"Alpha", "zeta", "A.h", "b.c"}));
    for (const MatchResult &entry : entries) {
        // Folders have rank -1 and files 0, which puts "zeta" before "A.h" although it comes later
        // in the alphabet.
        EXPECT_EQ(entry.sortRank, QFileInfo(entry.path).isDir() ? -1 : 0) << entry.text.toStdString();
        EXPECT_EQ(entry.line, -1);
        EXPECT_TRUE(entry.highlights.isEmpty()) << "the store's entries stay unmarked";
    }
    EXPECT_EQ(entries[0].path, QDir(dir.path()).absoluteFilePath("Alpha"));
    // With nothing typed every entry is listed in the store's order, nothing marked.
    EXPECT_EQ(rowTexts(list), texts(entries));
    // An unfiltered row carries one range of length 0 instead of no range at all. The store's own
    // entries above have none, so the mark belongs to the row's copy.
    for (int i = 0; i < int(list->count()); ++i)
        EXPECT_EQ(row(list, i).highlights, Ranges({{0, 0}}));
    EXPECT_EQ(field->hintText(), QDir(dir.path()).dirName());
    saveWindowScreenshot(dialog);

    // Below the rows there is no tip; over a row it is the row's full path.
    QWidget *viewport = list->viewport();
    // Row 3 is the last of the four, so four pixels under it lies empty space of the list.
    const QPoint below(4, list->itemRect(list->item(3)).bottom() + 4);
    QHelpEvent none(QEvent::ToolTip, below, viewport->mapToGlobal(below));
    QApplication::sendEvent(viewport, &none);
    EXPECT_TRUE(QToolTip::text().isEmpty());
    const QPoint onAlpha = list->itemRect(list->item(0)).center();
    QHelpEvent help(QEvent::ToolTip, onAlpha, viewport->mapToGlobal(onAlpha));
    QApplication::sendEvent(viewport, &help);
    EXPECT_EQ(QToolTip::text(), entries[0].path);
    // The tip is shared by the whole application, so it is taken down here and cannot be mistaken
    // for one of a later test.
    QToolTip::hideText();
}

// Entries from file information: a root by its path, folders with the folder icon, each path
// recorded, and a list that is all skipped adds nothing.
TEST_F(QuickOpen, EntriesOfFileInformationKeepRootsAndRecordTheirPaths)
{
    makeEntries(dir.path(), {"x.c", ".hidden", "sub/"});
    VirtualStore store;
    // The hidden file and the two names for the folder itself and its parent are all skipped. The
    // recorded paths must stay empty as well.
    store.addFileInfos({QFileInfo(dir.filePath(".hidden")), QFileInfo(dir.path() + "/."), QFileInfo(dir.path() + "/..")});
    EXPECT_TRUE(store.entries().isEmpty());
    EXPECT_TRUE(store.listedPathMap().isEmpty());
    // The root has no file name, so its path is used as its text. The entries are given in mixed
    // order and come out with the folders first.
    store.addFileInfos({QFileInfo(dir.filePath("x.c")), QFileInfo("/"), QFileInfo(dir.filePath("sub"))});
    EXPECT_EQ(texts(store.entries()), QStringList({"/", "sub", "x.c"}));
    EXPECT_TRUE(store.listedPathMap().value(QFileInfo(dir.filePath("x.c")).absoluteFilePath()));
    EXPECT_EQ(store.listedPathMap().size(), 3);
    EXPECT_FALSE(store.entries()[1].icon.isNull());
    EXPECT_NE(store.entries()[1].icon.cacheKey(), store.entries()[2].icon.cacheKey()) << "a folder's icon, a file's";
}

TEST_F(QuickOpen, TypingNarrowsMarksTheTypedTextAndPrefersAnEntryThatStartsWithIt)
{
    open({"amap.c", "Mab.h", "map.c", "readme"});
    type("ma");
    // The list keeps the store's order, and a mark is a start and a length: "ma" begins at 1 in
    // "amap.c" and at 0 in "Mab.h". The search ignores case, but the test for a matching start
    // does not, so row 2 becomes current and not row 1.
    EXPECT_EQ(rowTexts(list), QStringList({"amap.c", "Mab.h", "map.c"}));
    EXPECT_EQ(row(list, 0).highlights, Ranges({{1, 2}}));
    EXPECT_EQ(row(list, 1).highlights, Ranges({{0, 2}}));
    EXPECT_EQ(current(), 2) << "map.c starts with the text; Mab.h only in capitals";
    // A new text marks only its own first occurrence, never an earlier text's.
    type("");
    type("p");
    // The "p" is at index 3 in "amap.c" and at index 2 in "map.c". A range left over from "ma"
    // would appear here as a second pair or at the wrong place.
    EXPECT_EQ(rowTexts(list), QStringList({"amap.c", "map.c"}));
    EXPECT_EQ(row(list, 0).highlights, Ranges({{3, 1}}));
    EXPECT_EQ(row(list, 1).highlights, Ranges({{2, 1}}));
    EXPECT_EQ(current(), 0) << "none starts with it: the first row";
    EXPECT_TRUE(dialog->virtualStore().entries()[1].highlights.isEmpty());
    type("  MAP   ");
    EXPECT_EQ(rowTexts(list), QStringList({"amap.c", "map.c"})) << "the text is lower-cased and its blanks trimmed";
}

TEST_F(QuickOpen, TheListGrowsToTwentyRowsAndANarrowingToNothingHidesItUnderNoMatch)
{
    QStringList names;
    for (int i = 0; i < 25; ++i)
        names << QString("file%1.c").arg(i, 2, 10, QChar('0'));
    open(names);
    // The height is measured while the list still has rows, since the last case leaves none.
    const int rowHeight = list->itemHeight(0);
    // The names run from file00 to file24, so "file2" matches five of them and "file0" ten. The
    // rows here are those that fit: for "file" the list holds all 25 but is only 20 rows high. The
    // check adds one pixel, which is what remains of the height when nothing matches.
    const struct {
        const char *text;
        int rows;
    } cases[] = {{"file", 20}, {"file0", 10}, {"file1", 10}, {"file2", 5}, {"file00", 1}, {"nothing", 0}};
    for (const auto &c : cases) {
        type(c.text);
        EXPECT_EQ(int(list->count()), c.text == QString("file") ? 25 : c.rows) << c.text;
        EXPECT_EQ(list->height(), c.rows * rowHeight + 1) << c.text;
        EXPECT_EQ(list->isVisible(), c.rows > 0) << c.text;
        EXPECT_EQ(field->badgeText(), c.rows > 0 ? QString() : QString("No match")) << c.text;
    }
}

TEST_F(QuickOpen, DollarAloneGoesToTheMacrosAndTildeAloneHomeLongerTextsOnlyFilter)
{
    QTemporaryDir home;
    // The variable is declared after the folder, so it is restored before the folder is removed.
    ScopedEnvironment homeVariable("HOME", home.path());
    makeEntries(home.path(), {"notes.txt"});
    open({"$x.c", "~y.c"});
    // The two longer texts come first because they must leave the pop-up on the folder it was
    // opened with. The single "$" and "~" then change the place, and the field is emptied so that
    // the sign does not filter the new list. The "~" is typed while the macros are shown, so it
    // works from there too.
    const struct {
        const char *text;
        VirtualLocation::Kind place;
        const char *fieldAfter;
    } cases[] = {
        {"$x", VirtualLocation::Folder, "$x"},
        {"~y", VirtualLocation::Folder, "~y"},
        {"$", VirtualLocation::Macros, ""},
        {"~", VirtualLocation::Home, ""},
    };
    for (const auto &c : cases) {
        type(c.text);
        EXPECT_EQ(dialog->virtualStore().location().kind(), c.place) << c.text;
        EXPECT_EQ(field->text(), c.fieldAfter) << c.text;
    }
    EXPECT_EQ(rowTexts(list), QStringList({"notes.txt"}));
    EXPECT_EQ(field->hintText(), "Home");
}

TEST_F(QuickOpen, TabAndBacktabGoRoundTheRowsAndUpAndDownStopAtTheEnds)
{
    open({"a.c", "b.c", "c.c", "d.c"});
    ASSERT_EQ(rowTexts(list), QStringList({"a.c", "b.c", "c.c", "d.c"}));
    const struct {
        int from;
        Qt::Key key;
        int to;
    } steps[] = {
        {3, Qt::Key_Tab, 0}, {0, Qt::Key_Tab, 1},  {0, Qt::Key_Backtab, 3}, {3, Qt::Key_Backtab, 2},
        {0, Qt::Key_Up, 0},  {3, Qt::Key_Down, 3}, {0, Qt::Key_Down, 1},    {1, Qt::Key_PageDown, 3},
    };
    // Each step sets its own starting row, so the steps do not depend on one another. The keys go
    // to the field, which has to pass them on to the list. With four rows Tab leads from 3 to 0,
    // while Down stays at 3.
    for (const auto &s : steps) {
        list->setCurrentItem(s.from);
        QTest::keyClick(field, s.key);
        EXPECT_EQ(current(), s.to) << s.from << " key " << s.key;
        ASSERT_TRUE(dialog) << "no navigation key closes the pop-up";
    }
}

TEST_F(QuickOpen, ChoosingAFolderShowsItBackAndForwardRetraceAndUpClimbsToTheComputer)
{
    open({"sub/", "sub/inner.c", "top.c"});
    QToolButton *back = dialog->backToolButton();
    QToolButton *forward = dialog->forwardToolButton();
    EXPECT_FALSE(back->isEnabled());
    type("su");
    // Only "sub" matches "su", so the current row is the folder, and choosing it changes the place
    // instead of closing the pop-up.
    dialog->matchActivated(list->currentItem());
    EXPECT_EQ(rowTexts(list), QStringList({"inner.c"}));
    EXPECT_EQ(field->text(), "") << "the field is emptied for the new place";
    EXPECT_TRUE(back->isEnabled());

    // Choosing the place that is current changes neither the list nor the history.
    QSignalSpy refreshed(&dialog->virtualStore(), &VirtualStore::refreshVisuals);
    // The trailing slash makes the path a different text for the same folder. The places must be
    // compared as directories, or this would count as a move and refresh the list.
    dialog->virtualStore().forwardToDirectory(QDir(dir.path() + "/sub/"));
    EXPECT_EQ(refreshed.count(), 0);

    back->click();
    EXPECT_EQ(dialog->virtualStore().location().directory(), QDir(dir.path()));
    EXPECT_TRUE(forward->isEnabled());
    forward->click();
    EXPECT_EQ(dialog->virtualStore().location().directory(), QDir(dir.path() + "/sub"));
    back->click();
    // A new place drops the forward history.
    dialog->virtualStore().forwardToDirectory(QDir(dir.path() + "/sub"));
    EXPECT_FALSE(forward->isEnabled());

    CorvelAction *up = dialog->placeAction(VirtualLocation::None);
    // Even at the root of the file system there is a place above, the list of the roots. Only
    // there does the action become disabled, and another cdUp leaves the place as it is.
    dialog->virtualStore().forwardToDirectory(QDir::root());
    EXPECT_TRUE(up->isEnabled());
    dialog->cdUp();
    EXPECT_EQ(dialog->virtualStore().location().kind(), VirtualLocation::Computer);
    EXPECT_EQ(rowTexts(list), QStringList({"/"}));
    EXPECT_FALSE(up->isEnabled()) << "a list place has nothing above it";
    dialog->cdUp();
    EXPECT_EQ(dialog->virtualStore().location().kind(), VirtualLocation::Computer);
}

TEST_F(QuickOpen, EscapeAndAltCloseAndCtrlOHandsOverToTheOpenFileDialog)
{
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Alt}) {
        open({});
        QTest::keyClick(field, key);
        QApplication::processEvents();
        // Closing may already have deleted the pop-up or only hidden it by now, so either state
        // counts as closed.
        EXPECT_TRUE(!dialog || !dialog->isVisible()) << key;
        // Removes a pop-up that was only hidden, so that the next call of open starts without one.
        // A null pointer is harmless here.
        delete dialog;
    }
    open({});
    QString opened;
    // The watcher has to be in place before the key is sent, because the name it records is
    // checked as soon as the key has been handled.
    closeWhenShown([&opened](QWidget *shown) { opened = shown->metaObject()->className(); });
    QTest::keyClick(field, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(opened, "ProjectOpenDialog");
    EXPECT_TRUE(!dialog || !dialog->isVisible());
}

TEST(VirtualLocationTest, NamesAndWellKnownFolders)
{
    QTemporaryDir home;
    ScopedEnvironment homeVariable("HOME", home.path());
    const struct {
        VirtualLocation location;
        VirtualLocation::Kind kind;
        const char *name;
    } cases[] = {
        {VirtualLocation::forDirectory(QDir(home.path())), VirtualLocation::Home, "Home"},
        {VirtualLocation::forDirectory(QDir(home.path() + "/Desktop")), VirtualLocation::Desktop, "Desktop"},
        {VirtualLocation::forDirectory(QDir(home.path() + "/Documents")), VirtualLocation::Documents, "Documents"},
        {VirtualLocation::forDirectory(QDir(home.path() + "/work")), VirtualLocation::Folder, "work"},
        {VirtualLocation::forKind(VirtualLocation::SolutionFiles), VirtualLocation::SolutionFiles, "Solution Files"},
        {VirtualLocation(), VirtualLocation::None, ""},
        {VirtualLocation(VirtualLocation::Kind(19), QDir()), VirtualLocation::Kind(19), "???"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.location.kind(), c.kind) << c.name;
        EXPECT_EQ(c.location.displayName(), c.name);
        // The kinds are compared by their order: everything before ProjectFolder counts as
        // virtual. A new kind must be put on the right side of it.
        EXPECT_EQ(c.location.isVirtual(), c.kind < VirtualLocation::ProjectFolder) << c.name;
    }
    EXPECT_EQ(VirtualLocation::forKind(VirtualLocation::Desktop).directory(), QDir(home.path() + "/Desktop"));
    // No solution: the project folder is no directory at all, not the working one.
    EXPECT_TRUE(VirtualLocation::forKind(VirtualLocation::ProjectFolder).directory().path().isEmpty());
}

// These tests need solutions, histories, settings and real editors, so they run in the full window
// instead of over a plain widget.
class QuickOpenInTheWindow : public ARMWindowTest
{
protected:
    QTemporaryDir work;
};

TEST_F(QuickOpenInTheWindow, SolutionFilesListAFileOfTwoProjectsOnceAndChoosingOneOpensIt)
{
    makeEntries(work.path(), {"a/", "b/", "a/one.c", "b/two.c", "common.c"});
    // The projects have different directories, a and b, and both name "../common.c". The two
    // entries lead to the same file in the folder above, so the list must compare resolved paths
    // to show it once.
    writeTestFile(work, "two.duz",
                  "<!DOCTYPE Halvane_Project_File>\n<solution Name=\"two\" target=\"8\" version=\"2\">\n"
                  "  <configuration Name=\"Debug\"/>\n"
                  "  <project Name=\"A\">\n    <configuration Name=\"Common\" project_directory=\"a\"/>\n"
                  "    <file file_name=\"one.c\"/>\n    <file file_name=\"../common.c\"/>\n  </project>\n"
                  "  <project Name=\"B\">\n    <configuration Name=\"Common\" project_directory=\"b\"/>\n"
                  "    <file file_name=\"two.c\"/>\n    <file file_name=\"../common.c\"/>\n  </project>\n"
                  "</solution>\n");
    arm->openSolution(work.filePath("two.duz"), true);
    ASSERT_FALSE(arm->solutionFileName.isEmpty());

    auto *dialog = new QuickOpenDialog(VirtualLocation::forKind(VirtualLocation::SolutionFiles), arm.get(), nullptr,
                                       Qt::Popup | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QuickOpenDialog> alive = dialog;
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_EQ(texts(dialog->virtualStore().entries()), QStringList({"common.c", "one.c", "two.c"}));
    // The ".." has been resolved, so the path is that of the file in the common folder and
    // contains neither a nor b.
    EXPECT_EQ(dialog->virtualStore().entries()[0].path, QDir(work.path()).absoluteFilePath("common.c"));

    dialog->searchBox()->lineEdit()->setText("two");
    dialog->matchActivated(0);
    QApplication::processEvents();
    EXPECT_TRUE(!alive || !alive->isVisible());
    QStringList open;
    // Exactly one editor is expected. This also shows that opening the solution did not open any
    // files by itself.
    for (Edit *edit : arm->edits())
        open << edit->filePath().fileName();
    EXPECT_EQ(open, QStringList({"two.c"}));
}

TEST_F(QuickOpenInTheWindow, AFolderChosenIntoIsTheSamplesPlaceWhenAGlobalMacroNamesThePackages)
{
    makeEntries(work.path(), {"pk/", "pk/samples/", "pk/samples/blinky.c"});
    macros.setValue("MyGlobal", work.path());
    // The setting names the folder through the macro, so the samples folder is recognised only if
    // the macro is expanded before the paths are compared.
    setSetting("Environment/Package/Destination Directory", "$(MyGlobal)/pk");
    auto *dialog = new QuickOpenDialog(VirtualLocation::forDirectory(QDir(work.path() + "/pk")), arm.get(), nullptr,
                                       Qt::Popup | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    QPointer<QuickOpenDialog> alive = dialog;
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    CorvelLineEdit *field = dialog->searchBox()->lineEdit();
    field->setText("sam");
    // Return chooses the row left by "sam". It is a folder, so the pop-up has to stay open and
    // show it.
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(alive);
    EXPECT_EQ(dialog->virtualStore().location().kind(), VirtualLocation::Samples);
    EXPECT_EQ(field->hintText(), "Samples") << "the same place the Samples command opens";
    // This pop-up is not set to delete itself on closing, so the test removes it.
    delete dialog;
    // The macro is emptied at the end so that the folder of this test, which is about to be
    // removed, is no longer named by it.
    macros.setValue("MyGlobal", QString());
}

TEST_F(QuickOpenInTheWindow, TheRecentPlacesListTheHistoriesFilesProjectsAndFoldersByName)
{
    makeEntries(work.path(), {"a/", "b/", "a/zeta.c", "a/alpha.c", "b/mid.c"});
    // The file history records visits only while the display is on.
    arm->setDisplayEnabled(true);
    HistoryManager *files = arm->fileHistoryList();
    HistoryManager *projects = arm->projectHistoryList();
    files->clear();
    projects->clear();
    // The order of the visits differs from that of the names, so a list in visiting order would
    // fail the check.
    for (const char *file : {"a/zeta.c", "b/mid.c", "a/alpha.c"})
        files->addBookmark(Bookmark(work.filePath(file), -1, -1, QString(), 0));
    // Neither solution file is created on the disk. The projects must be listed from the history
    // alone.
    for (const char *solution : {"b/two.duz", "a/one.duz"})
        projects->addBookmark(Bookmark(work.filePath(solution), -1, -1, QString(), 0));

    VirtualStore store;
    struct Case {
        VirtualLocation::Kind kind;
        QStringList texts;
        QString firstPath;
    };
    const Case cases[] = {
        {VirtualLocation::RecentFiles, {"alpha.c", "mid.c", "zeta.c"}, work.filePath("a/alpha.c")},
        {VirtualLocation::RecentProjects, {"one.duz", "two.duz"}, work.filePath("a/one.duz")},
        // Each folder once, however many of its files were visited.
        {VirtualLocation::RecentPlaces, {"a", "b"}, work.filePath("a")},
    };
    for (const Case &c : cases) {
        // One store is moved through all the places, so each case also shows that the entries of
        // the place before are gone.
        store.setLocation(VirtualLocation::forKind(c.kind));
        EXPECT_EQ(texts(store.entries()).join(','), c.texts.join(',')) << c.kind;
        ASSERT_FALSE(store.entries().isEmpty());
        EXPECT_EQ(store.entries().first().path, c.firstPath) << c.kind;
    }
    files->clear();
    // The store is already at this place. Setting it again must read the history anew, unlike
    // forwardToDirectory, which ignores a move to the current place. The project history still has
    // its two entries, so the empty result shows that the folders come from the visited files
    // alone.
    store.setLocation(VirtualLocation::forKind(VirtualLocation::RecentPlaces));
    EXPECT_TRUE(store.entries().isEmpty());
}
