// The open-file-in-solution dialog over a folder of the disk: the places it offers, the typed file
// name filtering the place's entries, entering a directory and going back, opening a file.
#include <mainwindow/tests/window/MainWindowFixture.h>

#include <search/ProjectOpenDialog.h>
#include <search/ProjectOpenItem.h>

#include <diskexplorer/FileDisplayText.h>
#include <editor/widget/CodeEdit.h>
#include <gui/help/HistoryManager.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/lists/CorvelListView.h>

#include <QPushButton>
#include <QToolButton>

namespace {

// The dialog runs over a small folder with one directory and three files. "Main.c" and "main.h"
// differ in the case of their first letter, so a filter that minds case would lose one of them.
class ProjectOpenDialogTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The directory is made before the loop, because one of the files written there lies
        // inside it.
        QDir(folder.path()).mkpath("src");
        for (const char *name : {"Main.c", "main.h", "other.txt", "src/inner.c"})
            writeTestFile(folder, name, "int x;\n");
    }
    // Returns a dialog that has moved from the recent files to the test's folder, with the text
    // typed afterwards. The move leaves one place behind it, so going back is possible from the
    // start.
    std::unique_ptr<ProjectOpenDialog> openOnFolder(const QString &typed)
    {
        auto dialog = std::make_unique<ProjectOpenDialog>(window.get(), VirtualLocation::RecentFiles);
        // A new dialog begins with the text of the previous one, so the field is emptied first.
        // Otherwise the folder would first be listed through the filter of an earlier case.
        dialog->searchBox()->lineEdit()->setText(QString());
        dialog->placeStore().forwardToDirectory(QDir(folder.path()));
        dialog->searchBox()->lineEdit()->setText(typed);
        return dialog;
    }
    // The names are read in the order the list shows them. A test that does not care about the
    // order sorts them itself.
    static QStringList rows(ProjectOpenDialog &dialog)
    {
        QStringList names;
        for (Q3ListViewItem *row = dialog.listView()->firstChild(); row; row = row->nextSibling())
            names << row->text(0);
        return names;
    }
    static QString selected(ProjectOpenDialog &dialog)
    {
        Q3ListViewItem *row = dialog.listView()->selectedItem();
        return row ? row->text(0) : QString();
    }
    QTemporaryDir folder;
};

} // namespace

TEST_F(ProjectOpenDialogTest, TheColumnsAndThePlacesWithoutASolution)
{
    // This dialog is built directly, without the helper, because the state before any move is what
    // counts here: nothing to go back to and nothing to open.
    ProjectOpenDialog dialog(window.get(), VirtualLocation::RecentFiles);
    EXPECT_EQ(dialog.windowTitle(), "Open File");
    ASSERT_EQ(dialog.listView()->columns(), 3);
    EXPECT_EQ(dialog.listView()->columnText(0), "File");
    EXPECT_EQ(dialog.listView()->columnText(1), "Size");
    EXPECT_EQ(dialog.listView()->columnText(2), "Modified");
    QStringList places;
    for (QToolButton *button : dialog.placesPanel()->findChildren<QToolButton *>())
        places << button->text();
    for (const char *place : {"Recent Projects", "Recent Files", "Computer", "Packages", "Samples", "Corvel"})
        EXPECT_TRUE(places.contains(place)) << place;
    EXPECT_FALSE(places.contains("Files in Solution")) << "no solution is open";
    EXPECT_FALSE(dialog.backButton()->isEnabled());
    EXPECT_FALSE(dialog.button(CorvelDialog::Ok)->isEnabled()) << "an empty list";
}

TEST_F(ProjectOpenDialogTest, TheTypedNameFiltersAndSelects)
{
    // Only the part after the last slash filters, so "src/Main" still lists this folder's own
    // files and not those of src. Blanks around the text and its case are ignored, and with no
    // text the directory is listed too. For "zzz" nothing is left to select, which also disables
    // the Ok button.
    const struct
    {
        const char *typed;
        QStringList shown;
        const char *selected;
    } cases[] = {
        {"", {"src", "main.h", "Main.c", "other.txt"}, "Main.c"},
        {"src/Main", {"main.h", "Main.c"}, "Main.c"},
        {"  MAIN  ", {"main.h", "Main.c"}, "Main.c"},
        // A typed extension takes part in the match rather than hiding every entry.
        {"main.c", {"Main.c"}, "Main.c"},
        {"zzz", {}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        auto dialog = openOnFolder(QLatin1String(c.typed));
        QStringList shown = rows(*dialog);
        QStringList expected = c.shown;
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(selected(*dialog).toLower(), QString(c.selected).toLower());
        EXPECT_EQ(dialog->button(CorvelDialog::Ok)->isEnabled(), !c.shown.isEmpty());
    }
    // The next run starts with the text trimmed; blanks are kept as nothing.
    openOnFolder(" main ");
    EXPECT_EQ(ProjectOpenDialog(window.get(), VirtualLocation::RecentFiles).searchBox()->lineEdit()->text(), "main");
    openOnFolder("   ");
    EXPECT_EQ(ProjectOpenDialog(window.get(), VirtualLocation::RecentFiles).searchBox()->lineEdit()->text(), "");
}

TEST_F(ProjectOpenDialogTest, ADirectoryIsEnteredWithTheTextKeptAndBackReturns)
{
    auto dialog = openOnFolder("in");
    EXPECT_TRUE(dialog->backButton()->isEnabled()) << "the first place is behind";
    // The text "in" would hide the directory, so the field is cleared until src has been selected.
    dialog->searchBox()->lineEdit()->setText("");
    for (Q3ListViewItem *row = dialog->listView()->firstChild(); row; row = row->nextSibling())
        if (row->text(0) == "src")
            dialog->listView()->setSelected(row, true);
    ASSERT_EQ(selected(*dialog), "src");
    // With its signals blocked the field changes without filtering the list. Otherwise "in" would
    // remove the row src, and its selection with it, before openFile could enter it.
    dialog->searchBox()->lineEdit()->blockSignals(true);
    dialog->searchBox()->lineEdit()->setText("in");
    dialog->searchBox()->lineEdit()->blockSignals(false);
    dialog->openFile();
    EXPECT_EQ(rows(*dialog), QStringList({"inner.c"})) << "the directory's entries, filtered by the same text";
    auto *row = dynamic_cast<ProjectOpenItem *>(dialog->listView()->firstChild());
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->text(1).endsWith(' '));
    EXPECT_TRUE(row->text(2).startsWith(' '));
    // The dialog is never shown in this test, so its visibility alone proves nothing. A result of
    // 0 means that it has not been accepted.
    EXPECT_TRUE(dialog->isVisible() || dialog->result() == 0) << "entering a directory keeps the dialog open";
    dialog->backButton()->click();
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(dialog->placeStore().location().directory().canonicalPath(), QDir(folder.path()).canonicalPath());
    EXPECT_TRUE(dialog->forwardButton()->isEnabled());

    // Back in the first folder, the text leaves one file selected. For a file openFile accepts the
    // dialog and opens an editor, whereas for the directory it only changed the place.
    dialog->searchBox()->lineEdit()->setText("other");
    dialog->openFile();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_NE(window->findCodeEdit(Path(QDir(folder.path()).filePath("other.txt")), 0), nullptr) << "opened";
}

// Whichever place lists them, the rows carry the icon of their file's type.
TEST_F(ProjectOpenDialogTest, EveryPlaceShowsTheFileTypeIconOfItsRows)
{
    // The file history takes bookmarks only while the display is on. Without this the round over
    // the recent files would find no rows.
    window->setDisplayEnabled(true);
    HistoryManager *files = window->fileHistoryList();
    files->clear();
    for (const char *name : {"Main.c", "other.txt"})
        files->addBookmark(Bookmark(folder.filePath(name), -1, -1, QString(), 0));
    for (const VirtualLocation::Kind place : {VirtualLocation::RecentFiles, VirtualLocation::Folder}) {
        ProjectOpenDialog dialog(window.get(), VirtualLocation::RecentFiles);
        // The text left by an earlier dialog could hide some of the rows to be checked.
        dialog.searchBox()->lineEdit()->setText(QString());
        if (place == VirtualLocation::Folder)
            dialog.placeStore().forwardToDirectory(QDir(folder.path()));
        int checked = 0;
        for (Q3ListViewItem *row = dialog.listView()->firstChild(); row; row = row->nextSibling(), ++checked) {
            auto *item = dynamic_cast<ProjectOpenItem *>(row);
            ASSERT_NE(item, nullptr);
            // The expected icon is asked for with the row's own file information. Equal cache keys
            // mean that both are the same pixmap and not merely two that look alike.
            const QPixmap *expected = fileDisplayIcon(item->fileInfo(), FileDisplayTypeIcon, genericFileIcon());
            ASSERT_NE(expected, nullptr);
            ASSERT_NE(item->pixmap(0), nullptr) << item->text(0).toStdString();
            EXPECT_EQ(item->pixmap(0)->cacheKey(), expected->cacheKey()) << item->text(0).toStdString();
        }
        // Without this count the loop would pass on an empty list. The history holds two files and
        // the folder has more entries than that.
        EXPECT_GE(checked, 2) << int(place);
    }
}
