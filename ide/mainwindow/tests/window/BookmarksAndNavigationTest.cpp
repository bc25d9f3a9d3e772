// Places shown by the window (bookmarks, links, build products), the waypoint trail, the partner
// header or source file and the find requests handed to the find window.
#include "MainWindowFixture.h"

#include <editor/lsp/LanguageServerRange.h>
#include <editor/lsp/LanguageServerUri.h>
#include <editor/buffer/CodeEditLine.h>
#include <editor/widget/CodeEdit.h>
#include <ide/options/EnvironmentOptionsDialog.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/bars/CorvelStatusBar.h>
#include <ide/bookmarks/BookmarksWindow.h>
#include <ide/history/HistoryListView.h>
#include <gui/groups/WindowGroup.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/help/HistoryManager.h>
#include <gui/lists/BookmarkItem.h>
#include <gui/lists/CorvelListView.h>
#include <ide/history/HistoryWindow.h>
#include <ide/search/FindFilesDialog.h>
#include <find/CodeEditFindIncrementalDialog.h>
#include <gui/combos/FindComboBox.h>
#include <gui/combos/PropertyHistoryComboBox.h>
#include <gui/dialogs/DisclosurePanel.h>
#include <gui/dialogs/DisclosureWidget.h>
#include <gui/labels/TitleLabel.h>
#include <settings/PaletteColors.h>

#include <QDir>
#include <QTest>
#include <QPointer>
#include <QKeyEvent>
#include <QDomDocument>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QWidgetAction>

namespace {

// Stands for the find window: it records the requests it is asked to run.
class FindWindow : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Kept in order of arrival, so a test reads the first request at index 0 and the next at index
    // 1.
    QList<FindParameters> requests;
    // Starts as a text that no test sends, so an empty string here shows that setFindText was
    // really called with one.
    QString findText = QStringLiteral("old");
    int context = -1;
public slots:
    // The second argument is accepted and dropped, so tests can check nothing about it.
    void search(const FindParameters &request, int) { requests.append(request); }
    void setFindText(const QString &text) { findText = text; }
    void setContext(int shown) { context = shown; }
};

// Stands for the link dispatcher of the help browser.
class LinkWindow : public GCCHostCorvelWindow
{
    Q_OBJECT
public:
    using GCCHostCorvelWindow::GCCHostCorvelWindow;
    using CorvelWindow::linkClicked;
    QStringList links;
    // The options dialog with two pages to choose from.
    EnvironmentOptionsDialog *createEnvironmentOptionsDialog() override
    {
        EnvironmentOptionsDialog *dialog = GCCHostCorvelWindow::createEnvironmentOptionsDialog();
        // "Text Editor" is added second, so a dialog that opens on it was told to do so and did
        // not just fall on its first page.
        dialog->addPage(QStringLiteral("Environment"), new QWidget);
        dialog->addPage(QStringLiteral("Text Editor"), new QWidget);
        return dialog;
    }
public slots:
    // Does not call the base class, so a url is only noted here and nothing is opened for it.
    void linkClicked(const QString &url) override { links.append(url); }
};

class BookmarksAndNavigationTest : public MainWindowTest
{
protected:
    // The base fixture is set up first, then its window is destroyed before the LinkWindow is
    // built, so the two main windows never exist side by side.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        window.reset();
        // The window is handed a pointer to the base fixture's macros, which therefore have to
        // outlive it.
        links = std::make_unique<LinkWindow>(&macros, QString());
        links->resize(900, 600);
        links->show();
        QApplication::setActiveWindow(links.get());
        links->setDisplayEnabled(true);
    }
    void TearDown() override
    {
        // Destroyed before the base fixture is torn down, because the window still holds a pointer
        // to the fixture's macros.
        links.reset();
        MainWindowTest::TearDown();
    }
    QString file(const QString &name, const QByteArray &text = "int x;\nint y;\nint z;\n")
    {
        QDir().mkpath(QFileInfo(work.filePath(name)).path());
        QFile out(work.filePath(name));
        out.open(QIODevice::WriteOnly);
        out.write(text);
        return out.fileName();
    }
    CodeEdit *current() { return links->currentCodeEdit(1); }
    // The caret counts lines from 0 and the places given to Bookmark from 1, hence the added one:
    // a caret on line index 2 is reported as 3. The editor must not be null.
    int line(CodeEdit *edit) { return edit->caretPosition().line + 1; }

    // The test framework builds a new fixture for each test, so the files of one test are not
    // there in the next.
    QTemporaryDir work;
    std::unique_ptr<LinkWindow> links;
};

} // namespace

TEST_F(BookmarksAndNavigationTest, APlaceOpensAsTextGoesToTheLinkDispatcherOrShowsItsTitle)
{
    const QString solution = file("x.duz", "<solution/>\n");
    const QString page = file("page.html", "<p>one</p>\n<p>two</p>\n");
    const QString source = file("main.c");
    const QString object = file("main.o");
    const QString upper = file("MAIN.O");

    links->locateBookmark(Bookmark(solution, -1, -1, "x", 0));
    links->locateBookmark(Bookmark(page, 0, -1, "page", 0));
    links->locateBookmark(Bookmark("https://example.com/doc", 3, -1, "doc", 0));
    EXPECT_EQ(links->links, (QStringList{solution, page, "https://example.com/doc"}));
    EXPECT_TRUE(links->codeEdits().isEmpty());

    // The same two files as above, now with a line of 1 or more, which is what turns them into
    // text documents.
    links->locateBookmark(Bookmark(solution, 1, -1, "x", 0));
    links->locateBookmark(Bookmark(page, 2, -1, "page", 0));
    EXPECT_EQ(links->codeEdits().size(), 2) << "with a line both open as text";
    EXPECT_EQ(line(links->findCodeEdit(Path(page), 0)), 2);

    // Line and column count from 1 here. Column 5 of "int z;" is the z, which the caret reports as
    // column 4.
    Bookmark hit(source, 3, 5, "z", 1);
    hit.setLength(1);
    links->locateBookmark(hit);
    CodeEdit *edit = links->findCodeEdit(Path(source), 0);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(line(edit), 3);
    EXPECT_EQ(edit->caretPosition().column, 4);

    // An object file is not opened even though it exists and a line is given; the title goes to
    // the status bar instead. The last argument shows up as the kind of message: 4 gives Error
    // here, and 1 gives Find for the missing file below.
    links->locateBookmark(Bookmark(object, 1, -1, "main.o: undefined reference", 4));
    EXPECT_EQ(links->corvelStatusBar->message(), "main.o: undefined reference");
    EXPECT_EQ(links->corvelStatusBar->messageKind(), CorvelStatusBar::Error);
    links->locateBookmark(Bookmark(work.filePath("missing.c"), 1, -1, "found here", 1));
    EXPECT_EQ(links->corvelStatusBar->messageKind(), CorvelStatusBar::Find);
    links->locateBookmark(Bookmark(upper, 1, -1, "upper", 0));
    EXPECT_NE(links->findCodeEdit(Path(upper), 0), nullptr) << "the suffix test is case-sensitive";

    // The text editor of a place: line 0 leaves the caret where it was.
    links->locateTextEditor(Path(source), 1, 2);
    EXPECT_EQ(line(edit), 2);
    links->locateTextEditor(Path(source), 1, 0);
    EXPECT_EQ(line(edit), 2);
    // Set up before the call, since the dialog comes up while goToBookmark is still running.
    closeWhenShown(); // the editor reports the file it cannot read
    EXPECT_EQ(links->goToBookmark(Bookmark(work.filePath("missing.c"), 1, 1, "", 0)), nullptr);
    EXPECT_EQ(links->goToBookmark(Bookmark(source, 3, -1, "", 0), QStringLiteral("z")), edit);
    EXPECT_EQ(edit->caretPosition().column, 4) << "the text chooses the column";

    // A language-server place: a URI and a position from 0; no URI means the current editor.
    EXPECT_EQ(links->goToLocation(LanguageServer::Position{2, 1}, LanguageServer::fileNameToUri(Path(source))), edit);
    // The position is written with the column first: {2, 1} is column 2 on line index 1, which
    // line() reports as 2.
    EXPECT_EQ(line(edit), 2);
    EXPECT_EQ(edit->caretPosition().column, 2);
}

TEST_F(BookmarksAndNavigationTest, TheBookmarksWindowClearsEditorMarksAndKeepsItsRowsInTheSession)
{
    BookmarksWindow *bookmarks = links->bookmarksWindow;
    ASSERT_NE(bookmarks, nullptr);
    // The window is registered under this key as an object that takes part in saving and restoring
    // the session.
    EXPECT_EQ(links->sessionObjects.value("Bookmarks"), bookmarks);

    const QString source = file("main.c");
    const QString other = file("other.c");
    links->locateTextEditor(Path(source), 1, 1);
    CodeEdit *edit = links->findCodeEdit(Path(source), 0);
    ASSERT_NE(edit, nullptr);
    // Sets the mark on the editor line alone and adds no row to the bookmarks window, so the rows
    // have to be built by hand below.
    edit->setLineBookmarkMark(1, 2);
    edit->setLineBookmarkMark(2, 2);
    const auto marked = [&](int line) { return (edit->lines.line(line)->flags & CodeEditLine::Bookmark) != 0; };
    auto *kept = new BookmarkItem(bookmarks->list(), nullptr, source, 1, 0, 2);
    auto *unmarked = new BookmarkItem(bookmarks->list(), kept, source, 2, 0, 2);
    auto *closed = new BookmarkItem(bookmarks->list(), unmarked, other, 2, 4, 3);
    kept->setExtra("keep me");

    bookmarks->removeBookmark(unmarked, true);
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(2)) << "the row's line in the open editor";
    bookmarks->removeBookmark(closed, true); // no editor of that file is open
    EXPECT_TRUE(marked(1));

    new BookmarkItem(bookmarks->list(), kept, other, 7, 3, 1);
    // Writes each row as name:line:column:colour:number:extra in list order, so two states of the
    // list can be compared with one EXPECT_EQ. The directory is left out, which gives for example
    // "main.c:1:0:2:0:keep me".
    const auto rows = [&] {
        QStringList texts;
        for (Q3ListViewItem *row = bookmarks->list()->firstChild(); row; row = row->nextSibling()) {
            auto *item = static_cast<BookmarkItem *>(row);
            texts.append(QStringLiteral("%1:%2:%3:%4:%5:%6")
                             .arg(QFileInfo(item->path()).fileName())
                             .arg(item->line())
                             .arg(item->column())
                             .arg(item->color())
                             .arg(item->number())
                             .arg(item->extra()));
        }
        return texts;
    };
    const QStringList saved = rows();
    ASSERT_EQ(saved.size(), 2);
    QDomDocument document;
    QDomElement session = document.createElement("Bookmarks");
    bookmarks->saveSession(document, session, work.path());
    ASSERT_EQ(session.childNodes().size(), 2);
    const QDomElement first = session.firstChildElement();
    EXPECT_EQ(first.tagName(), "BookmarkItem");
    // Field 1 of the colon-separated row text is the line, so the saved attribute must equal the
    // item's own line with nothing added.
    EXPECT_EQ(first.attribute("line"), saved.first().section(':', 1, 1)) << "lines from 0";

    // Emptied first, so that the rows compared after restoring can only have come from the
    // document.
    bookmarks->clearSession();
    EXPECT_EQ(bookmarks->list()->childCount(), 0);
    bookmarks->restoreSession(document, session, work.path());
    EXPECT_EQ(rows(), saved);
    EXPECT_TRUE(saved.contains("main.c:1:0:2:0:keep me")) << saved.join(' ').toStdString();
    EXPECT_TRUE(marked(1)) << "restoring leaves the editors alone";

    // Rows still listed when a session is restored go with their editor marks.
    bookmarks->restoreSession(document, document.createElement("Bookmarks"), work.path());
    EXPECT_EQ(bookmarks->list()->childCount(), 0);
    EXPECT_FALSE(marked(1));
}

TEST_F(BookmarksAndNavigationTest, TheEditorsBookmarksAreTheRowsOfTheBookmarksWindow)
{
    BookmarksWindow *bookmarks = links->bookmarksWindow;
    // The uneven blanks on the second line show that the row's text is simplified to "int y;". An
    // x stands on the first and third lines only, so marking every "x" must leave the second line
    // alone.
    const QString source = file("main.c", "int x;\n  int   y;\nint x2;\n");
    CodeEdit *edit = links->openTextFile(Path(source));
    ASSERT_NE(edit, nullptr);
    // Finds the first row for this file and line, counted from 0, or returns null if there is
    // none. Rows of other files are passed over.
    const auto row = [&](int line) -> BookmarkItem * {
        for (Q3ListViewItem *r = bookmarks->list()->firstChild(); r; r = r->nextSibling())
            if (auto *item = static_cast<BookmarkItem *>(r); item->path() == source && item->line() == line)
                return item;
        return nullptr;
    };
    // The fill number is packed into the line's flags from bit 5 upwards, so fill 3 is stored as
    // 96 and shifted back to 3. A result of 0 means the line has no bookmark colour.
    const auto fill = [&](int line) { return int((edit->lines.line(line)->flags & CodeEditLine::BookmarkColour) >> 5); };

    edit->gotoLine(2, 3);
    edit->bookmarkToggle();
    BookmarkItem *added = row(1);
    ASSERT_NE(added, nullptr) << "the toggle adds a row";
    EXPECT_EQ(added->column(), 2);
    EXPECT_EQ(added->color(), CodeEdit::defaultBookmarkFill());
    EXPECT_EQ(added->extra(), "int y;");
    EXPECT_EQ(fill(1), CodeEdit::defaultBookmarkFill());
    EXPECT_TRUE(added->isSelected());

    // Another colour on a marked line replaces its row: a line has one bookmark.
    edit->setLineBookmark(1, 3);
    EXPECT_EQ(bookmarks->list()->childCount(), 1);
    EXPECT_EQ(row(1)->color(), 3);
    EXPECT_EQ(fill(1), 3);

    FindParameters parameters;
    parameters.findText = "x";
    // Hits the x on line index 0 and the one in x2 on line index 2. Rows made this way have column
    // -1, where the toggle stored the caret's column.
    edit->markAll(parameters);
    ASSERT_NE(row(0), nullptr);
    EXPECT_EQ(row(0)->column(), -1);
    const int green = CodeEdit::defaultBookmarkFill();
    EXPECT_EQ(bookmarks->bookmarksInFile(source), (QList<QPair<int, int>>{{0, green}, {1, 3}, {2, green}}))
        << "by line, not by the order the rows came in";

    // Loading takes the marks from the rows.
    edit->setLineBookmarkMark(0, 0);
    // Wipes the mark but leaves the row, so the editor and the window disagree until
    // reloadBookmarks puts the mark back from the row.
    edit->reloadBookmarks();
    EXPECT_EQ(fill(0), green);

    edit->gotoLine(2, 1);
    edit->bookmarkToggle();
    EXPECT_EQ(row(1), nullptr) << "toggling a marked line removes its row";
    EXPECT_EQ(fill(1), 0);
    EXPECT_EQ(bookmarks->list()->childCount(), 2);
}

TEST_F(BookmarksAndNavigationTest, TheWaypointTrailStepsBackAndForward)
{
    const QString a = file("a.c"), b = file("b.c");
    // With no editor there is no place to record, so the call must leave the trail empty.
    links->waypointSnapPoint();
    EXPECT_EQ(links->waypointsWindow()->historyMenuList()->count(), 0) << "no editor, no snap point";
    links->waypointBack();
    EXPECT_EQ(links->corvelStatusBar->message(), "No previous waypoints");

    CodeEdit *first = links->goToBookmark(Bookmark(a, 1, 1, "", 0));
    // The jump below records where it started from the editor in use, so the first file has to be
    // the active one.
    first->setFocus();
    links->goToBookmarkWithSnapback(Bookmark(b, 3, 1, "", 0));
    // The snap point where the jump started, then the place the editor shows after it.
    HistoryManager *trail = links->waypointsWindow()->historyMenuList();
    ASSERT_EQ(trail->count(), 2);
    EXPECT_TRUE(trail->bookmarksSortedBy(24, 9999).first().isPinned());
    EXPECT_EQ(trail->bookmarksSortedBy(24, 9999).first().url(), a);
    EXPECT_FALSE(trail->bookmarksSortedBy(24, 9999).last().isPinned());
    EXPECT_EQ(trail->bookmarksSortedBy(24, 9999).last().url(), b);
    // The last entry, b, is not pinned, so reporting a position there overwrites it. The pinned
    // snap point at a is never overwritten this way.
    links->updateEditInfo(links->findCodeEdit(Path(b), 0));
    EXPECT_EQ(trail->count(), 2) << "a passing position replaces the one before it";

    // Moves from b to a. The trail keeps both entries, which is why waypointForward can return to
    // b further down.
    links->waypointBack();
    EXPECT_EQ(links->waypointsWindow()->current().url(), a);
    EXPECT_EQ(current()->filePath().toString(), a);
    EXPECT_EQ(trail->count(), 2) << "the jump records nothing";
    links->waypointBack();
    EXPECT_EQ(links->corvelStatusBar->message(), "No previous waypoints");
    links->waypointForward();
    EXPECT_EQ(links->waypointsWindow()->current().url(), b);
    links->waypointForward();
    EXPECT_EQ(links->corvelStatusBar->message(), "No more waypoints");

    // A snap point dropped after stepping back ends the trail there.
    links->waypointBack();
    // The snap point is taken from the current editor, so a.c is focused first. Entry b is then
    // cut off, and dropping a point at a again leaves one entry, not two.
    links->focusEdit(first);
    links->waypointSnapPoint();
    EXPECT_EQ(trail->count(), 1);
    // When nothing follows, nextWaypoint returns a bookmark with an empty url, and that is how the
    // end of the trail is recognised.
    EXPECT_TRUE(links->waypointsWindow()->nextWaypoint().url().isEmpty());
}

TEST_F(BookmarksAndNavigationTest, ThePartnerFileIsFoundByNameInTheWantedGroup)
{
    auto builder = std::make_unique<GUIBuilder>(nullptr);
    ASSERT_TRUE(builder->loadGuiFile(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/corvel.xml")));
    struct Case {
        const char *from;
        QStringList present;
        const char *opened;
    };
    // Each case has a directory of its own, so no partner of one case is found by another. With
    // several candidates one is preferred: util.c over util.cpp, util.s over util.asm. The inner
    // ".test" is dropped, so util.test.c leads to util.h. The case without a partner must stay
    // last, because the status message is read after the loop.
    const Case cases[] = {
        {"h/util.h", {"h/util.c", "h/util.cpp"}, "h/util.c"},
        {"s/util.h", {"s/util.s", "s/util.asm"}, "s/util.s"},
        {"x/util.cxx", {"x/util.hpp"}, "x/util.hpp"},
        {"t/util.test.c", {"t/util.h"}, "t/util.h"},
        {"n/util.txt", {"n/util.h"}, nullptr},
    };
    for (const Case &c : cases) {
        for (const QString &name : c.present)
            file(name);
        // Opening the file makes it the current editor, and goToHeader starts from that one; its
        // argument only names the group.
        links->openTextFile(Path(file(c.from)));
        CodeEdit *partner = links->goToHeader(links->editLeftGroup);
        if (c.opened)
            EXPECT_EQ(partner ? partner->filePath().toString() : QString(), work.filePath(c.opened)) << c.from;
        else
            EXPECT_EQ(partner, nullptr) << c.from;
    }
    EXPECT_EQ(links->corvelStatusBar->message(), "Can't find partner header or source file.");

    // The opposite group: from the left editor group into the right one.
    CodeEdit *left = links->openTextFile(Path(file("o/pair.c")), 0, QString(), QPixmap(), links->editLeftGroup);
    file("o/pair.h");
    // Opening pair.c put it in the left group. Focusing it makes left the starting side, so the
    // opposite group is the right one.
    links->focusEdit(left);
    links->goToHeaderOpposite();
    CodeEdit *header = links->findCodeEdit(Path(work.filePath("o/pair.h")), 0);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(links->windowGroupOf(header->parentWidget()), links->editRightGroup);
    builder.reset();
}

TEST_F(BookmarksAndNavigationTest, FindRequestsCarryTheWordTheSelectionOrTheTags)
{
    // Owned by the main window as its child, so it needs no delete and goes away with the window
    // in TearDown.
    auto *results = new FindWindow(links.get());
    links->findInDocument();
    EXPECT_TRUE(results->requests.isEmpty());
    EXPECT_EQ(results->findText, "") << "without a text the window is only brought forward";
    EXPECT_EQ(results->context, FindParameters::CurrentDocument);

    CodeEdit *edit = links->openTextFile(Path(file("w.c", "int counter = 1;\n")));
    edit->setFocus();
    // Column 6 lies inside "counter", which covers columns 5 to 11. Nothing is selected, so the
    // word at the caret is taken and searched as a whole word with matching case.
    edit->gotoLine(1, 6);
    links->findInProject();
    ASSERT_EQ(results->requests.size(), 1);
    EXPECT_EQ(results->requests[0].findText, "counter");
    EXPECT_EQ(results->requests[0].flags, SearchWholeWord | SearchMatchCase);
    EXPECT_EQ(results->requests[0].context, FindParameters::CurrentProject);

    // The choice is looked up when a request is made: with "Yes" the tag search below carries
    // SearchDependencies. It is set back to "No" once that has been checked.
    setSetting("Find In Files/Search Dependencies", "Yes");
    links->findFixmeTags();
    ASSERT_EQ(results->requests.size(), 2);
    EXPECT_EQ(results->requests[1].findText, R"((//|/\*)\s*\b(FIXME|TODO|BUG|HACK)\b)");
    EXPECT_EQ(results->requests[1].flags, SearchRegularExpression | SearchMatchCase | SearchDependencies);
    EXPECT_EQ(results->requests[1].context, FindParameters::EntireSolution);
    setSetting("Find In Files/Search Dependencies", "No");

    // The global search: blanks only clear the box.
    const int editors = links->codeEdits().size();
    // Taken as no search at all: no editor and no "Search" view may appear, though the box is
    // still emptied.
    links->searchCorvelCombo->setEditText("   ");
    links->searchCorvel();
    EXPECT_EQ(links->searchCorvelCombo->currentText(), "");
    EXPECT_EQ(links->codeEdits().size(), editors);
    EXPECT_EQ(links->findChild<QWidget *>("Search"), nullptr);
    links->searchCorvelCombo->setEditText("  counter  ");
    links->searchCorvel();
    EXPECT_NE(links->findChild<QWidget *>("Search"), nullptr) << "the hits open in the editor area";
    EXPECT_EQ(links->searchCorvelCombo->currentText(), "");

    // Opening a hit goes to its place: the editor of the file named.
    CodeEdit *other = links->openTextFile(Path(file("x.c", "int other;\n")));
    ASSERT_NE(other, nullptr);
    links->searchCorvelCombo->setEditText("w.c");
    links->searchCorvel();
    // The search for "counter" may have left a view with the same name, so the last one found is
    // used.
    const QList<HistoryListView *> views = links->findChildren<HistoryListView *>("Search");
    ASSERT_FALSE(views.isEmpty());
    Q3ListViewItem *hit = views.last()->firstChild();
    // Some rows may carry no place, and rowBookmark returns null for those, so the loop moves on
    // to the first real hit.
    while (hit && !HistoryListView::rowBookmark(hit))
        hit = hit->nextSibling();
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->text(0), "w.c");
    links->focusEdit(other);
    views.last()->openRSSItem(hit);
    EXPECT_EQ(links->currentCodeEdit(1), edit);
}

TEST_F(BookmarksAndNavigationTest, TheOptionsOnAPageAndTheKeyboardMapRunAsDialogs)
{
    QString page;
    // The handler looks at the dialog while it is up and copies the page name out, since the
    // dialog is closed again by the time the command returns. It is set up anew before each
    // command.
    closeWhenShown([&](QWidget *shown) {
        if (auto *dialog = qobject_cast<PageDialog *>(shown))
            page = dialog->currentPageName();
    });
    links->restartRequired = true;
    links->viewEditorProperties();
    EXPECT_EQ(page, "Text Editor");
    EXPECT_TRUE(links->restartRequired) << "only the options command starts afresh";
    // Emptied so that the next check cannot pass on the name left by the first dialog.
    page.clear();
    closeWhenShown([&](QWidget *shown) {
        if (auto *dialog = qobject_cast<PageDialog *>(shown))
            page = dialog->currentPageName();
    });
    links->toolOptionsClicked();
    EXPECT_EQ(page, "Text Editor") << "the options open on the page shown last";
    EXPECT_FALSE(links->restartRequired);
    QString shown;
    // Reads the class name through the meta-object, so the dialog's header is not needed here.
    closeWhenShown([&](QWidget *dialog) { shown = dialog->metaObject()->className(); });
    links->keyboardMapClicked();
    EXPECT_EQ(shown, "KeyboardMapDialog");
}

TEST_F(BookmarksAndNavigationTest, FindInFilesOffersTheEditorsWordAndKeepsItsDialog)
{
    // Plain copies of what the dialog showed, usable after it has closed. The indent starts at -1,
    // so the expected 0 can only have been read from the dialog.
    struct Seen {
        QString text, selected;
        bool focused = false;
        int optionsTitleIndent = -1;
    };
    // Makes a handler that fills the given Seen by reference, so that object must still exist when
    // the dialog appears. A failed ASSERT_NE leaves only the handler; the test goes on with the
    // default values, and its later checks then fail.
    auto inspect = [](Seen &seen) {
        return [&seen](QWidget *shown) {
            auto *dialog = qobject_cast<FindFilesDialog *>(shown);
            ASSERT_NE(dialog, nullptr);
            QLineEdit *edit = dialog->findBox()->historyComboBox()->lineEdit();
            seen = {edit->text(), edit->selectedText(), dialog->focusWidget() == dialog->findBox()->historyComboBox(),
                    dialog->extensionPanel()->disclosureWidget()->label()->indent()};
        };
    };
    Seen first, second;
    CodeEdit *edit = links->openTextFile(Path(file("w.c", "int counter = 1;\n")));
    edit->setFocus();
    edit->gotoLine(1, 6);
    closeWhenShown(inspect(first));
    links->findInFiles();
    EXPECT_EQ(first.text, "counter");
    EXPECT_EQ(first.selected, "counter") << "the find box's whole text is selected";
    EXPECT_TRUE(first.focused);
    EXPECT_EQ(first.optionsTitleIndent, 0) << "the options title starts at the labels' edge";

    FindFilesDialog *dialog = links->findChild<FindFilesDialog *>();
    // Leaves no editor to take a word from, so whatever the second showing offers comes from the
    // dialog itself.
    links->closeAllEditors();
    closeWhenShown(inspect(second));
    links->findInFiles();
    EXPECT_EQ(links->findChild<FindFilesDialog *>(), dialog) << "one dialog, kept";
    EXPECT_EQ(second.text, "counter") << "without an editor the last text stays";
}

// Ctrl+Shift+F typed into the editor's incremental find bar closes the bar and opens Find in
// Files; the key goes to the bar's field alone, so no shortcut of the window can stand in.
TEST_F(BookmarksAndNavigationTest, CtrlShiftFInTheFindBarOpensFindInFiles)
{
    CodeEdit *edit = links->openTextFile(Path(file("bar.c", "int total = 2;\n")));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->gotoLine(1, 6);
    edit->findIncremental();
    // A QPointer turns null when its object is destroyed, which lets the end of the test see that
    // the bar is gone without touching freed memory.
    QPointer<CodeEditFindIncrementalDialog> bar = edit->findIncrementalDialog();
    ASSERT_FALSE(bar.isNull());
    QString shown;
    closeWhenShown([&shown](QWidget *dialog) { shown = dialog->metaObject()->className(); });
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::sendEvent(bar->lineEdit(), &press);
    // The dialog need not appear during sendEvent, so the event loop runs for up to 100 steps of
    // 50 ms, about five seconds, and stops as soon as the handler has filled in the name.
    for (int tick = 0; tick < 100 && shown.isEmpty(); ++tick)
        QTest::qWait(50);
    EXPECT_EQ(shown, "FindFilesDialog");
    // A widget released with deleteLater lives on until its deferred delete is handled. Handling
    // those events now means the null check does not depend on timing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(bar.isNull()) << "the bar closed";
}

#include "BookmarksAndNavigationTest.moc"

TEST_F(BookmarksAndNavigationTest, DocumentStepsGoByLineAndANumberMarksOnePlace)
{
    BookmarksWindow *bookmarks = links->bookmarksWindow;
    QSignalSpy said(bookmarks, &BookmarksWindow::message);
    QByteArray text;
    for (int i = 0; i < 15; ++i)
        text += "line " + QByteArray::number(i) + "\n";
    const QString source = file("main.c", text);
    CodeEdit *edit = links->openTextFile(Path(source));
    ASSERT_NE(edit, nullptr);
    bookmarks->nextBookmarkInDocument();
    EXPECT_EQ(said.takeFirst().first().toString(), "No bookmarks in document");
    // Lines from 0, so they are 4, 9 and 13 for the caret. The row in other.c at 10 falls between
    // the last two and would be hit first if the steps did not keep to the current document.
    for (int at : {3, 8, 12})
        bookmarks->addBookmark(source, at, 0, 0, 0);
    bookmarks->addBookmark(file("other.c"), 10, 0, 0, 0);

    // The caret stands on a bookmark itself, and a step must leave it: forward goes to 13 and back
    // goes to 4, never to 9 again.
    edit->gotoLine(9, 1);
    bookmarks->nextBookmarkInDocument();
    EXPECT_EQ(line(edit), 13);
    edit->gotoLine(9, 1);
    bookmarks->prevBookmarkInDocument();
    EXPECT_EQ(line(edit), 4);
    bookmarks->lastBookmarkInDocument();
    bookmarks->nextBookmarkInDocument();
    EXPECT_EQ(line(edit), 4) << "wraps to the first";

    const auto marked = [&](int at) { return (edit->lines.line(at)->flags & CodeEditLine::Bookmark) != 0; };
    edit->gotoLine(2, 1);
    bookmarks->dropBookmark4();
    edit->gotoLine(6, 1);
    bookmarks->dropBookmark4();
    // The place set by dropBookmark4 is looked up under the negative number -4.
    ASSERT_NE(bookmarks->findNumberedBookmark(-4), nullptr);
    EXPECT_EQ(bookmarks->findNumberedBookmark(-4)->line(), 5) << "one place for a number";
    EXPECT_FALSE(marked(1));
    EXPECT_TRUE(marked(5));
    edit->gotoLine(1, 1);
    bookmarks->goToBookmark4();
    EXPECT_EQ(line(edit), 6);

    // Removes the three plain rows of main.c and the numbered one, which leaves only the row of
    // other.c.
    bookmarks->clearAllBookmarksInDocument();
    EXPECT_EQ(bookmarks->list()->childCount(), 1) << "the other file's bookmark stays";
    EXPECT_FALSE(marked(3));
}

TEST_F(BookmarksAndNavigationTest, TheRowMenuOffersTheCommandsAndFlagsOrTheFlagsAlone)
{
    BookmarksWindow *bookmarks = links->bookmarksWindow;
    BookmarkItem *row = bookmarks->addBookmark(file("main.c"), 1, 0, 0, 0);
    // Opens the row's menu for a column and returns its entries in order: "-" for a separator,
    // "palette" for an action that holds a widget, otherwise the action's text. The handler is set
    // up first because it collects the entries while the menu is showing.
    const auto entriesAt = [&](int column) {
        QStringList entries;
        closeWhenShown([&](QWidget *shown) {
            if (auto *menu = qobject_cast<QMenu *>(shown))
                for (QAction *action : menu->actions())
                    entries << (action->isSeparator() ? QStringLiteral("-")
                                : qobject_cast<QWidgetAction *>(action) ? QStringLiteral("palette")
                                                                       : action->text());
        });
        bookmarks->bookmarkContextMenuRequested(row, bookmarks->mapToGlobal(QPoint(5, 5)), column);
        return entries;
    };
    EXPECT_EQ(entriesAt(0), QStringList{"palette"}) << "the fill column: the colours alone";
    const QStringList text = entriesAt(2);
    // Stops the test on a wrong count, because entries 2 and 4 are read by index below.
    ASSERT_EQ(text.size(), 5) << text.join(',').toStdString();
    EXPECT_EQ(text[2], "-") << "delete and go to, a separator, clear all, then the flag menu";
    EXPECT_EQ(text[4], "Fla&g");
    bookmarks->bookmarkContextMenuRequested(nullptr, QPoint(), 2); // no row: no menu

    // setBookmarkFlag is given no row and works on the selection, so the row has to be selected
    // first.
    bookmarks->list()->setSelected(row, true);
    bookmarks->setBookmarkFlag("Red");
    // The row stores the colour as its index in the palette, not as the name that was passed.
    EXPECT_EQ(row->color(), paletteColorIndex("Red"));
}
