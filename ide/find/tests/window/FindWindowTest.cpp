// The find window over a scratch tree and the editors of a host main window: matching options,
// file filters, the status line, stepping through results, replacing and the find-files dialog.
#include <search/tests/window/NavigationWindowFixture.h>

#include <arm/ARMHalvaneWindow.h>
#include <find/FindWindow.h>
#include <search/FindFilesDialog.h>
#include <search/FindResultsWidget.h>
#include <search/URLTextFileResultItem.h>
#include <startup/NavigationWindowsStartup.h>

#include <editor/find/TextFileResultItem.h>
#include <gui/buttons/PropertyCheckBox.h>
#include <gui/combos/FindComboBox.h>
#include <gui/combos/PropertyHistoryComboBox.h>
#include <gui/dialogs/DisclosurePanel.h>
#include <gui/dialogs/DisclosureWidget.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/FileSelectorComboBox.h>
#include <gui/edits/SearchBox.h>
#include <gui/labels/TitleLabel.h>
#include <gui/help/HistoryManager.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/shell/SpotlightInterface.h>
#include <project/StandardProjectSystem.h>
#include <project/diagnostics/Bookmark.h>

#include <WindowScreenshot.h>

#include <base/core/tests/AsUser.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QSet>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <QTest>
#include <QTimer>
#include <QMenu>
#include <QLineEdit>

#include <array>

#include <sys/stat.h>

namespace {

// Gives each test a find window of its own and a small file tree. The texts are chosen to tell the
// options apart: foo stands as a word, inside foobar, behind an underscore, before a digit and in
// capitals; "axb a.b" separates a literal dot from a regular expression; lib.a is there for the
// exclude patterns. Tests that need other files write them into folders of their own or open them
// as editors.
class FindWindowTest : public NavigationWindowTest
{
protected:
    void SetUp() override
    {
        NavigationWindowTest::SetUp();
        // The settings are put back before the window is made, because it takes its remembered
        // scope and file pattern from them at that point. Values left by another test would
        // otherwise change the starting state.
        for (const char *key : {"Find In Files/Find History", "Find In Files/Replace History",
                                "Find In Files/Folder History", "Find Window/Context", "Find Window/File Type"})
            setSetting(key, QString());
        for (const char *key : {"Find In Files/Match Case", "Find In Files/Match Whole Word", "Find In Files/Use RegExp",
                                "Find In Files/Search Dependencies", "Find In Files/Flat Output"})
            setSetting(key, "No");
        setSetting("Find In Files/Exclude File Types", "*.elf;*.o;*.a");
        find = new FindWindow("Find And Replace", QIcon(), "FindWindow", window.get(), "$ide_find_window");
        ideFindWindow = find;
        openResultsIn(window.get());
        QDir(dir.path()).mkpath("sub/deeper");
        // The third line starts with a tab and two blanks, so "_foo" stands at column 9 of the
        // line but at column 6 of the trimmed text shown in its row. Tests below rely on both
        // numbers.
        writeTestFile(dir, "a.c", "int foo = 1;\nfoobar();\n\t  (foo) _foo foo1\nFOO\n");
        writeTestFile(dir, "b.h", "foo.bar foo foo\n");
        writeTestFile(dir, "c.cpp", "foo\n");
        writeTestFile(dir, "lib.a", "foo\n");
        writeTestFile(dir, "sub/d.c", "axb a.b\naXbYb\n");
        writeTestFile(dir, "sub/deeper/e.c", "foo\n");
    }

    void TearDown() override
    {
        // openHit is static and outlives a test. A test may have put a lambda there that refers to
        // its own local variables, so it is cleared before the windows are taken down.
        TextFileResultItem::openHit = nullptr;
        NavigationWindowTest::TearDown();
    }

    // Builds a request on the scratch folder. Empty file types do not mean "all files": the window
    // then keeps what its file-type box shows, possibly from an earlier request of the same test.
    FindParameters request(const QString &text, int flags, int context, const QString &fileTypes = QString())
    {
        FindParameters made(flags, text, QString());
        made.context = FindParameters::FindContext(context);
        made.fileTypes = fileTypes;
        made.folder = dir.path();
        return made;
    }

    // Runs the request to its end.
    void run(const FindParameters &made, int replace = 0)
    {
        find->search(made, replace);
        waitIdle();
    }

    // Runs the event loop, since the search advances by a timer and would stand still in a plain
    // wait. After a stop the state is Idle at once, so this returns although the step that writes
    // "Interrupted" may still be pending; tests of a stop wait for the status text instead.
    void waitIdle()
    {
        // A guard against a search that never ends, not a speed goal.
        QDeadlineTimer guard(60000);
        while (find->state() != FindWindow::Idle && !guard.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // A failed ASSERT leaves this helper and not the calling test, which goes on to its own
        // checks.
        ASSERT_EQ(find->state(), FindWindow::Idle);
    }

    // The result rows as "file:line:label" in tree order.
    QStringList rows() const
    {
        QStringList texts;
        for (QTreeWidgetItemIterator it(find->resultsWidget()); *it; ++it)
            if (auto *row = dynamic_cast<TextFileResultItem *>(*it))
                texts << QFileInfo(row->filePath().toString()).fileName() + ':' + QString::number(row->line() + 1) +
                             ':' + row->text();
        // Folders are listed unsorted, so the rows are sorted as text to give the same list on any
        // file system. Tests about the order of results walk the tree themselves.
        texts.sort();
        return texts;
    }

    // The window has no status label of its own: updateStatus writes the line as the hint of the
    // refine box.
    QString status() const { return find->refineBox()->lineEdit()->hintText(); }

    FindWindow *find = nullptr;
};

// The look-in combo takes the remembered scope back by an exact, case-sensitive match; an unlisted
// scope leaves the first one current. An unlisted file pattern is shown as typed text.
TEST_F(FindWindowTest, TheRememberedScopeAndFilePatternComeBackIntoTheirCombos)
{
    struct Case {
        const char *context, *fileType;
        const char *shownContext;
    } cases[] = {
        {"Entire Solution", "*.xyz", "Entire Solution"},
        {"entire solution", "*.xyz", "Current Document"},
        {"Nowhere", "*.xyz", "Current Document"},
    };
    for (const Case &c : cases) {
        setSetting("Find Window/Context", c.context);
        setSetting("Find Window/File Type", c.fileType);
        // A further window is made for each case, so that the values just stored are there while
        // it is built. Its combos are then found by their object names.
        FindWindow made("Find And Replace", QIcon(), "FindWindow2", window.get(), "$ide_find_window_2");
        auto *scope = made.findChild<QComboBox *>("find-window-look-in-combo:flat");
        auto *files = made.findChild<QComboBox *>("find-window-file-match-combo:flat");
        ASSERT_TRUE(scope && files);
        EXPECT_EQ(scope->currentText(), c.shownContext) << c.context;
        EXPECT_EQ(files->currentText(), c.fileType);
    }
}

TEST_F(FindWindowTest, FolderSearchesHonourTheMatchingOptionsAndFileFilters)
{
    struct Case {
        const char *what;
        QString text;
        int flags;
        int context;
        QString fileTypes;
        QStringList expected;
    };
    // A line gives one row however often it matches: b.h has foo three times and is listed once.
    // The last two cases have no file types, so they run with the "*.c" that the case before them
    // left in the box.
    const Case cases[] = {
        {"whole word skips foobar, _foo and foo1; one row per line", "foo", SearchWholeWord,
         FindParameters::SingleFolderOnly, "*.c;*.h",
         {"a.c:1:int foo = 1;", "a.c:3:(foo) _foo foo1", "a.c:4:FOO", "b.h:1:foo.bar foo foo"}},
        {"match case drops FOO", "foo", SearchWholeWord | SearchMatchCase, FindParameters::SingleFolderOnly,
         "C Files (*.c *.h)", {"a.c:1:int foo = 1;", "a.c:3:(foo) _foo foo1", "b.h:1:foo.bar foo foo"}},
        {"the exclude patterns drop lib.a; sub-folders are searched", "foo", SearchWholeWord | SearchMatchCase,
         FindParameters::FolderAndSubfolders, "*",
         {"a.c:1:int foo = 1;", "a.c:3:(foo) _foo foo1", "b.h:1:foo.bar foo foo", "c.cpp:1:foo", "e.c:1:foo"}},
        {"a literal dot", "a.b", 0, FindParameters::FolderAndSubfolders, "*.c", {"d.c:1:axb a.b"}},
        {"a regular expression", "a.b", SearchRegularExpression, FindParameters::FolderAndSubfolders, "*.c",
         {"d.c:1:axb a.b", "d.c:2:aXbYb"}},
        {"nothing in an empty text", "", 0, FindParameters::FolderAndSubfolders, "", {}},
        {"nothing for an invalid expression", "(", SearchRegularExpression, FindParameters::FolderAndSubfolders, "", {}},
    };
    for (const Case &c : cases) {
        run(request(c.text, c.flags, c.context, c.fileTypes));
        EXPECT_EQ(rows(), c.expected) << c.what;
        // With one row per matching line, the match count has to equal the number of rows.
        EXPECT_EQ(find->matches(), c.expected.size()) << c.what;
    }
    // The box is emptied by hand, because a request without file types would not clear the "*.c"
    // standing in it. With no patterns c.cpp is found as well, while lib.a stays out through the
    // exclude patterns.
    find->fileTypeBox()->setEditText(QString());
    run(request("foo", SearchWholeWord | SearchMatchCase, FindParameters::SingleFolderOnly));
    EXPECT_EQ(rows(), QStringList({"a.c:1:int foo = 1;", "a.c:3:(foo) _foo foo1", "b.h:1:foo.bar foo foo", "c.cpp:1:foo"}))
        << "no file types: every file of the folder but the excluded";
    // Both folders do not exist: the first is simply missing, the second keeps its macro as text
    // because no solution is open. Such a search ends normally, with no matches.
    for (const QString &folder : {dir.path() + "/missing", QString("$(SolutionDir)/sub")}) {
        FindParameters nowhere = request("foo", 0, FindParameters::FolderAndSubfolders);
        nowhere.folder = folder;
        run(nowhere);
        EXPECT_EQ(status(), "Search complete - no matches") << "a missing folder, or macros without a solution";
    }
    run(request("foo", SearchWholeWord, FindParameters::SingleFolderOnly, "*.c *.h"));
    EXPECT_EQ(status(), "Search complete - 4 matches in 2 files");
    EXPECT_EQ(find->contextBox()->currentIndex(), FindParameters::SingleFolderOnly) << "the window shows the request";
    EXPECT_TRUE(find->wholeWordBox()->isChecked());
    EXPECT_FALSE(find->matchCaseBox()->isChecked());
    // The request carried the bare patterns "*.c *.h"; the box shows the list item that has them
    // in parentheses.
    EXPECT_EQ(find->fileTypeBox()->currentText(), "C Files (*.c *.h)") << "the item with those patterns";
    EXPECT_EQ(find->folderBox()->fileName(), dir.path());
}

TEST_F(FindWindowTest, EachMatchingLineGivesItsFirstMatchAndItsLength)
{
    CodeEdit *edit = open("m.c", "x\n");
    // The text is set in the editor and not saved, so the rows must come from the buffer. The
    // accented letter is two bytes in UTF-8 but one character in the line, which puts the foo
    // after it at column 1. The literal is split there because the f of "foo" would otherwise be
    // read as one more hex digit of the escape.
    edit->setText(QString::fromUtf8("foo foo foo\n\xc3\xa9" "foo\naXbYb\n"));
    window->focusWindow(edit);
    struct Case {
        const char *what;
        const char *text;
        int flags;
        // In "aXbYb" the pattern a.*b takes "aXb", 3 characters, when minimal and the whole 5 when
        // greedy. As literal text "a.*b" occurs nowhere, with or without the greedy flag.
        QList<std::array<int, 3>> found; // line, column, length
    } cases[] = {
        {"one row per line, at its first occurrence; a letter beyond ASCII is no word character", "foo",
         SearchWholeWord, {{0, 0, 3}, {1, 1, 3}}},
        {"minimal by default", "a.*b", SearchRegularExpression, {{2, 0, 3}}},
        {"greedy on request", "a.*b", SearchRegularExpression | SearchGreedy, {{2, 0, 5}}},
        {"greedy means nothing to a literal text", "a.*b", SearchGreedy, {}},
    };
    for (const Case &c : cases) {
        run(request(c.text, c.flags, FindParameters::CurrentDocument));
        QList<std::array<int, 3>> found;
        for (QTreeWidgetItemIterator it(find->resultsWidget()); *it; ++it)
            if (auto *row = dynamic_cast<TextFileResultItem *>(*it))
                found.append({row->line(), row->column(), row->length()});
        EXPECT_EQ(found, c.found) << c.what;
    }
    // Two lines contain foo, the first of them three times, and the status counts the lines.
    run(request("foo", 0, FindParameters::CurrentDocument));
    EXPECT_EQ(status(), "Search complete - 2 matches") << "matching lines are counted, and no file for this scope";
}

// Calls next() by hand to see what a single step does. For 2500 lines the first two steps read
// 1000 each; the third reads the last 500, meets the end of the file and closes it. The three
// short files take one step each, however small they are. In both cases a fourth step finds
// neither a file nor a folder left and finishes.
TEST_F(FindWindowTest, AStepReadsAThousandLinesOrEndsOneFile)
{
    QByteArray many;
    for (int line = 0; line < 2500; ++line)
        many += "foo\n";
    QDir(dir.path()).mkpath("long");
    QDir(dir.path()).mkpath("short");
    writeTestFile(dir, "long/many.c", many);
    for (const char *name : {"short/x.c", "short/y.c", "short/z.c"})
        writeTestFile(dir, name, "foo\n");
    struct Case {
        const char *folder;
        QList<int> matchesAfterEachStep;
        const char *statusBeforeTheLast;
    } cases[] = {
        {"long", {1000, 2000, 2500}, "Searching - 2500 matches in 1 file"},
        {"short", {1, 2, 3}, "Searching - 3 matches in 3 files"},
    };
    for (const Case &c : cases) {
        FindParameters made = request("foo", 0, FindParameters::SingleFolderOnly);
        made.folder = dir.path() + '/' + c.folder;
        find->search(made, 0);
        // The steps run by hand; the timer's own step finds the search over.
        for (int expected : c.matchesAfterEachStep) {
            // No event loop runs between these calls, so the timer cannot add a step of its own
            // and the counts are exact.
            find->next();
            EXPECT_EQ(find->matches(), expected) << c.folder;
            EXPECT_NE(find->state(), FindWindow::Idle) << c.folder;
        }
        EXPECT_EQ(status(), c.statusBeforeTheLast);
        find->next();
        EXPECT_EQ(find->state(), FindWindow::Idle) << c.folder << ": one more step finishes";
        // The last step finds nothing new: the counts stay, and the first word of the status
        // changes.
        EXPECT_EQ(status(), QString(c.statusBeforeTheLast).replace("Searching", "Search complete"));
        QCoreApplication::processEvents();
    }
}

// Closes the editor while the reader is 1000 lines into its buffer. The next step must take this
// as the end of the file, keep the 1000 matches found so far and count the file once.
TEST_F(FindWindowTest, AnEditorClosedBetweenStepsEndsItsFile)
{
    QByteArray many;
    for (int line = 0; line < 2500; ++line)
        many += "foo\n";
    open("closing.c", many);
    find->search(request("foo", 0, FindParameters::AllOpenDocuments), 0);
    find->next();
    ASSERT_EQ(find->matches(), 1000);
    window->closeAllEditors();
    // Carries out the pending deletions at once, without running the timer. The editor is really
    // gone before the next step, and no step has slipped in between.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    find->next();
    EXPECT_EQ(find->matches(), 1000) << "neither the gone buffer nor the file is read further";
    find->next();
    EXPECT_EQ(find->state(), FindWindow::Idle);
    EXPECT_EQ(status(), "Search complete - 1000 matches in 1 file");
}

// The folders are taken from a queue: tree yields t.c and appends s1 and s2; s1 yields a.c and
// appends deep behind s2; so b.c still comes before c.c.
TEST_F(FindWindowTest, AFolderTreeIsSearchedLevelByLevel)
{
    // A flat list has one top-level row per match in the order found, which is what this test
    // compares.
    setSetting("Find In Files/Flat Output", "Yes");
    QDir(dir.path()).mkpath("tree/s1/deep");
    QDir(dir.path()).mkpath("tree/s2");
    for (const char *name : {"tree/s1/deep/c.c", "tree/s1/a.c", "tree/s2/b.c", "tree/t.c"})
        writeTestFile(dir, name, "foo\n");
    FindParameters made = request("foo", 0, FindParameters::FolderAndSubfolders);
    made.folder = dir.path() + "/tree";
    run(made);
    QStringList order;
    for (QTreeWidgetItemIterator it(find->resultsWidget()); *it; ++it)
        if (auto *row = dynamic_cast<TextFileResultItem *>(*it))
            order << QFileInfo(row->filePath().toString()).fileName();
    ASSERT_EQ(order.size(), 4) << order.join(',').toStdString();
    EXPECT_EQ(order.first(), "t.c") << "the folder's own files first";
    // s1 and s2 are listed in no fixed order, so their two files are compared as a set.
    EXPECT_EQ(QSet<QString>({order[1], order[2]}), QSet<QString>({"a.c", "b.c"}));
    EXPECT_EQ(order.last(), "c.c") << "a second level after the whole first";
}

// Mode 0 takes all access from one file and one folder. The search then runs as an unprivileged
// user, because root could read both in spite of their modes and the test would prove nothing.
TEST_F(FindWindowTest, FilesAndFoldersTheUserCannotReadAreLeftOut)
{
    setSetting("Find In Files/Flat Output", "Yes");
    QDir(dir.path()).mkpath("open/locked");
    const QString seen = writeTestFile(dir, "open/seen.c", "foo\n");
    const QString closed = writeTestFile(dir, "open/closed.c", "foo\n");
    writeTestFile(dir, "open/locked/inside.c", "foo\n");
    // The scratch folder is made for its owner alone, so it and "open" are given mode 0755;
    // otherwise the other user could not even reach seen.c.
    for (const auto &mode : {std::make_pair(dir.path(), 0755), std::make_pair(dir.filePath("open"), 0755),
                             std::make_pair(seen, 0644), std::make_pair(closed, 0),
                             std::make_pair(dir.filePath("open/locked"), 0)})
        ASSERT_EQ(chmod(QFile::encodeName(mode.first).constData(), mode.second), 0);
    FindParameters made = request("foo", 0, FindParameters::FolderAndSubfolders);
    made.folder = dir.filePath("open");
    EXPECT_TRUE(checkAsUnprivilegedUser([&] {
        // Ends the process by a signal after 60 seconds, should the search hang under the other
        // user.
        alarm(60);
        run(made);
        const QStringList found = rows();
        return found.size() == 1 && found.first().startsWith("seen.c:1:");
    })) << "the unreadable file and the folder that cannot be listed are skipped";
    // The folder gets its rights back so that the scratch tree can be removed by a user who is not
    // root.
    ASSERT_EQ(chmod(QFile::encodeName(dir.filePath("open/locked")).constData(), 0755), 0);
}

// a.c and link.c both lie in the folder, but they have the same real path, so the second is not
// queued. The replacement "foox" contains the text searched for and therefore shows a double run:
// a second pass would turn "foox" into "fooxx".
TEST_F(FindWindowTest, AFileReachedThroughALinkIsSearchedAndReplacedOnce)
{
    QDir(dir.path()).mkpath("linked");
    const QString real = writeTestFile(dir, "linked/a.c", "foo\n");
    ASSERT_TRUE(QFile::link(real, dir.filePath("linked/link.c")));
    FindParameters made = request("foo", 0, FindParameters::SingleFolderOnly);
    made.folder = dir.filePath("linked");
    made.replaceText = "foox";
    run(made, 1);
    EXPECT_EQ(status(), "Search complete - 1 match in 1 file");
    CodeEdit *opened = window->findCodeEdit(Path(real), 0);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->text(), "foox\n") << "replaced once, not once per path";
}

// The walk lists loop, then sub, where it queues up, up2 and out. Both "up" links lead to the real
// path of loop, which is already listed, and are passed over; out leads to a folder not seen yet,
// so e.c is found. Without the record of visited folders the walk would go round through the
// links.
TEST_F(FindWindowTest, LinksBackUpTheTreeAreNotWalkedAgain)
{
    QDir(dir.path()).mkpath("loop/sub");
    QDir(dir.path()).mkpath("elsewhere");
    writeTestFile(dir, "loop/sub/a.c", "foo\n");
    writeTestFile(dir, "elsewhere/e.c", "foo\n");
    // Two links to an ancestor would list twice as many folders at every level.
    for (const char *name : {"loop/sub/up", "loop/sub/up2"})
        ASSERT_TRUE(QFile::link(dir.filePath("loop"), dir.filePath(name)));
    ASSERT_TRUE(QFile::link(dir.filePath("elsewhere"), dir.filePath("loop/sub/out")));
    FindParameters made = request("foo", 0, FindParameters::FolderAndSubfolders);
    made.folder = dir.filePath("loop");
    run(made);
    EXPECT_EQ(status(), "Search complete - 2 matches in 2 files") << "a link to a new folder is still followed";
    EXPECT_EQ(rows(), QStringList({"a.c:1:foo", "e.c:1:foo"}));
}

// A window that offers its findings to the IDE-wide search.
class Finder : public QObject, public SpotlightInterface
{
public:
    // The parent makes the finder part of the main window's object tree, where searchEverywhere
    // looks for sources, and deletes it with the window.
    explicit Finder(QObject *parent) : QObject(parent) {}
    void search(const QString &text, HistoryManager *results) override
    {
        asked << text;
        // "Web" becomes the caption of the group in the results, "Found " with the text the title
        // of the row, and the address its target.
        results->addBookmark(Bookmark("https://example.org/" + text, -1, -1, "Found " + text, 5, "Web"));
    }
    QStringList asked;
};

// Covers the scope that reads no files but asks the objects in the main window. With an empty text
// the source must not be called at all, which its list of questions shows.
TEST_F(FindWindowTest, EverythingTheIdeSearchesComesBackAsLinks)
{
    auto *finder = new Finder(window.get());
    run(request("", 0, FindParameters::AllHalvane));
    EXPECT_TRUE(finder->asked.isEmpty()) << "no text, nothing asked";
    EXPECT_EQ(find->resultsWidget()->topLevelItemCount(), 0);
    EXPECT_EQ(status(), "Search complete - no matches");
    // search() is called directly and not through run(), so no event loop runs. An Idle state
    // right after the call proves that this scope needs no steps.
    find->search(request("timer", 0, FindParameters::AllHalvane), 0);
    EXPECT_EQ(find->state(), FindWindow::Idle) << "no steps: the search ends at once";
    EXPECT_EQ(finder->asked, QStringList({"timer"}));
    ASSERT_EQ(find->resultsWidget()->topLevelItemCount(), 1);
    QTreeWidgetItem *group = find->resultsWidget()->topLevelItem(0);
    EXPECT_EQ(group->text(0), "Web");
    ASSERT_EQ(group->childCount(), 1);
    auto *link = dynamic_cast<URLTextFileResultItem *>(group->child(0));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text(0), "Found timer");
    EXPECT_EQ(link->description(), "\"https://example.org/timer\"");
    EXPECT_EQ(status(), "Search complete - no matches") << "links are no matches";
}

TEST_F(FindWindowTest, OpenDocumentsAreSearchedInTheirUnsavedBuffers)
{
    // With no editor open the queue stays empty, and the first step already finishes the search.
    run(request("needle", 0, FindParameters::CurrentDocument));
    EXPECT_EQ(status(), "Search complete - no matches") << "no editor, no document";
    CodeEdit *first = open("one.c", "saved text\n");
    CodeEdit *second = open("two.h", "needle\n");
    // The file on disk still says "saved text", so the two rows of one.c can come only from its
    // buffer. The line "no" between them keeps the line numbers 1 and 3 apart.
    first->setText("a needle\nno\nneedle again\n");
    run(request("needle", 0, FindParameters::AllOpenDocuments));
    EXPECT_EQ(rows(), QStringList({"one.c:1:a needle", "one.c:3:needle again", "two.h:1:needle"}));
    run(request("needle", 0, FindParameters::AllOpenDocuments, "*.c"));
    EXPECT_EQ(rows(), QStringList({"one.c:1:a needle", "one.c:3:needle again"})) << "file types apply";
    window->focusWindow(second);
    // The file-type box still shows "*.c" from the request before, yet two.h is searched: the
    // patterns do not apply to the current document.
    run(request("needle", 0, FindParameters::CurrentDocument));
    EXPECT_EQ(status(), "Search complete - 1 match") << "the current document names no file count";
}

TEST_F(FindWindowTest, ResultsLeadToTheirLinesAndFollowEdits)
{
    CodeEdit *edit = open("nav.c", "x\nhit one\ny\nhit two\n");
    run(request("hit", 0, FindParameters::AllOpenDocuments));
    FindResultsWidget *results = find->resultsWidget();
    const auto caretLine = [edit] { return edit->caretPosition().line + 1; };
    find->locateNext();
    EXPECT_EQ(caretLine(), 2);
    ASSERT_TRUE(edit->hasSelection());
    EXPECT_EQ(edit->selection().earlier(), CodeEditBufferPosition(1, 0)) << "the match is selected";
    EXPECT_EQ(edit->selection().later(), CodeEditBufferPosition(1, 3));
    find->locateNext();
    EXPECT_EQ(caretLine(), 4);
    find->locateNext();
    EXPECT_EQ(caretLine(), 2) << "past the last row the walk wraps";
    find->locatePrevious();
    EXPECT_EQ(caretLine(), 4);

    // Three lines inserted above the first hit move both; removing the first hit's line stops it.
    results->fileLinesChanged(edit->filePath(), 1, 3);
    QList<int> lines;
    for (QTreeWidgetItemIterator it(results); *it; ++it)
        if (auto *row = dynamic_cast<TextFileResultItem *>(*it))
            lines << row->line();
    EXPECT_EQ(lines, QList<int>({4, 6}));
    results->fileLinesChanged(edit->filePath(), 5, -1);
    lines.clear();
    for (QTreeWidgetItemIterator it(results); *it; ++it)
        if (auto *row = dynamic_cast<TextFileResultItem *>(*it))
            lines << row->line();
    EXPECT_EQ(lines, QList<int>({-1, 5}));

    // The refine words may come in any order and case, but a row must contain them all: "hit two"
    // stays and "hit one" is hidden. The hidden row still counts among the 2 matches.
    find->refineBox()->lineEdit()->setText("TWO hit");
    EXPECT_EQ(status(), "Search complete - 2 matches in 1 file - 1 filtered out");
    find->refineBox()->lineEdit()->setText("absent");
    find->locateNext();
    EXPECT_EQ(caretLine(), 4) << "with every row hidden nothing is located";
}

TEST_F(FindWindowTest, RowsShowTheLineWithoutIndentationAndMarkTheMatch)
{
    for (const char *flat : {"No", "Yes"}) {
        setSetting("Find In Files/Flat Output", flat);
        run(request("_foo", 0, FindParameters::SingleFolderOnly, "a.c"));
        QList<TextFileResultItem *> found;
        for (QTreeWidgetItemIterator it(find->resultsWidget()); *it; ++it)
            if (auto *row = dynamic_cast<TextFileResultItem *>(*it))
                found << row;
        ASSERT_EQ(found.size(), 1) << flat;
        TextFileResultItem *row = found.first();
        const QString prefix = flat == QLatin1String("Yes") ? Path(dir.filePath("a.c")).toString() + "(3):" : QString();
        EXPECT_EQ(row->text(), prefix + "(foo) _foo foo1") << "tabs and blanks in front are dropped";
        // matchColumn counts in the label and must take in the prefix and the dropped indentation;
        // column, checked below, counts in the line of the file.
        EXPECT_EQ(row->text().mid(row->matchColumn(), row->length()), "_foo") << flat;
        EXPECT_EQ(row->column(), 9) << "the column stays the line's";
        EXPECT_EQ(find->resultsWidget()->itemWidget(row, 0), row) << "the row draws itself";
        EXPECT_TRUE(row->data(0, Qt::ToolTipRole).toString().contains("<b>Line:</b> 3"));
    }
    setSetting("Find In Files/Flat Output", "No");
    run(request("_foo", 0, FindParameters::SingleFolderOnly, "a.c"));
    QTreeWidgetItem *group = find->resultsWidget()->topLevelItem(0);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->text(0), "a.c - " + Path(dir.path()).toString());
    EXPECT_EQ(group->data(0, Qt::ToolTipRole).toString(),
              "<center><p>" + Path(dir.filePath("a.c")).toString() + "</p></center>");
}

TEST_F(FindWindowTest, TypingInTheEditorMovesTheListedLinesAndSteppingStartsAfterTheCurrentRow)
{
    CodeEdit *first = open("one.c", "hit a\nhit b\nx\nhit ac\n");
    open("two.c", "Bar(foo) hit\n");
    FindResultsWidget *results = find->resultsWidget();
    const auto lines = [results] {
        QStringList listed;
        for (QTreeWidgetItemIterator it(results); *it; ++it)
            if (auto *row = dynamic_cast<TextFileResultItem *>(*it))
                listed << row->text() + ':' + QString::number(row->line());
        return listed;
    };
    run(request("hit", 0, FindParameters::AllOpenDocuments));
    ASSERT_EQ(results->topLevelItemCount(), 2);
    QString located;
    // The hook takes the place of going to the editor and records the target instead. It refers to
    // a local variable, which is why TearDown clears it.
    TextFileResultItem::openHit = [&](const Path &path, int line, int, int) {
        located = QFileInfo(path.toString()).fileName() + ':' + QString::number(line);
    };

    first->insertText({0, 0}, "\n\n\n", true);
    EXPECT_EQ(lines(), QStringList({"hit a:3", "hit b:4", "hit ac:6", "Bar(foo) hit:0"})) << "three lines above";
    first->deleteText({4, 0}, {5, 0}, true);
    // The removed row stays in the list with line -1. A row that disappeared would shift the
    // positions of the rows after it.
    EXPECT_EQ(lines(), QStringList({"hit a:3", "hit b:-1", "hit ac:5", "Bar(foo) hit:0"})) << "hit b's line removed";
    results->setCurrentItem(results->topLevelItem(0)->child(1));
    results->locateCurrent();
    EXPECT_EQ(located, "") << "a removed line no longer locates";

    // From a group row the walk takes that group's first row, not the first row of all.
    results->setCurrentItem(results->topLevelItem(1));
    find->locateNext();
    EXPECT_EQ(located, "two.c:0");
    // From a row the refine words hide, it takes the visible row after it.
    find->refineBox()->lineEdit()->setText("A");
    results->setCurrentItem(results->topLevelItem(0)->child(1));
    find->locateNext();
    EXPECT_EQ(located, "one.c:5") << "hit ac, past the hidden hit b";

    find->refineBox()->lineEdit()->setText("foo bar");
    EXPECT_TRUE(results->topLevelItem(0)->isHidden()) << "a group whose rows are all hidden";
    EXPECT_FALSE(results->topLevelItem(1)->child(0)->isHidden()) << "Bar(foo) has both words";

    // A search still collecting (nothing shown yet) keeps its lines as found.
    results->setMode(true, false);
    results->addTextResult(first->filePath(), 0, 3, 3, "hit a");
    first->insertText({0, 0}, "\n", true);
    results->showPendingItems();
    EXPECT_EQ(lines(), QStringList({"hit a:3"}));
}

// Three groups, with two rows in the first and one in each of the others, make the ends and the
// middle distinguishable. The current item is compared rather than the caret, as it also tells
// when the walk did not move.
TEST_F(FindWindowTest, SteppingWrapsOnlyIntoTheFirstOrLastVisibleGroup)
{
    open("one.c", "hit a\nhit b\n");
    open("two.c", "hit c\n");
    open("three.c", "hit d\n");
    run(request("hit", 0, FindParameters::AllOpenDocuments));
    FindResultsWidget *results = find->resultsWidget();
    ASSERT_EQ(results->topLevelItemCount(), 3);
    QTreeWidgetItem *first = results->topLevelItem(0);
    QTreeWidgetItem *last = results->topLevelItem(2);
    results->setCurrentItem(nullptr);
    find->locatePrevious();
    EXPECT_EQ(results->currentItem(), last->child(0)) << "no current row: the last group's last row";
    find->locateNext();
    EXPECT_EQ(results->currentItem(), first->child(0)) << "past the end: the first group's first row";

    // The first group stays shown with its rows hidden: the wrap stops there, the middle group is not tried.
    for (int row = 0; row < first->childCount(); ++row)
        first->child(row)->setHidden(true);
    results->setCurrentItem(last->child(0));
    find->locateNext();
    EXPECT_EQ(results->currentItem(), last->child(0)) << "nothing changes";
    find->locatePrevious();
    EXPECT_EQ(results->currentItem(), results->topLevelItem(1)->child(0)) << "backward the walk finds the middle row";
}

// Feeds the results tree directly, without a search, to check how links are grouped, filtered,
// opened and mixed with text rows.
TEST_F(FindWindowTest, LinkResultsAreGroupedUnderTheirCaptionAndLeadToTheirAddress)
{
    FindResultsWidget *results = find->resultsWidget();
    results->setMode(false, false);
    // Help comes twice with News in between. The second one must join the first group and not open
    // another, so two groups result, in the order of their first link.
    results->addLinkResult("Help", QUrl("dynamic://packages"), "Installed Packages");
    results->addLinkResult("News", QUrl("https://example.org/n?q=a#part"), "Release news");
    results->addLinkResult("Help", QUrl("dynamic://packages/all"), "Every Package");
    EXPECT_EQ(results->topLevelItemCount(), 0) << "nothing shows before the producer says so";
    results->showPendingItems();
    ASSERT_EQ(results->topLevelItemCount(), 2) << "link results are grouped even in a flat list";
    QTreeWidgetItem *help = results->topLevelItem(0);
    EXPECT_EQ(help->text(0), "Help");
    ASSERT_EQ(help->childCount(), 2);
    EXPECT_EQ(help->data(0, Qt::ToolTipRole).toString(), "<center><p>Help</p></center>");
    auto *installed = dynamic_cast<URLTextFileResultItem *>(help->child(0));
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(installed->text(0), "Installed Packages");
    EXPECT_EQ(installed->description(), "\"dynamic://packages\"");
    EXPECT_EQ(installed->data(0, Qt::ToolTipRole).toString(), "<center><p>dynamic://packages</p></center>");
    EXPECT_EQ(results->topLevelItem(1)->child(0)->data(0, Qt::ToolTipRole).toString(),
              "<center><p>https://example.org/n?q=a#part</p></center>")
        << "the whole address, query and fragment too";

    // filter returns the number of rows left visible: 1 of 3 for this word, and all 3 again for no
    // words.
    EXPECT_EQ(results->filter({"EVERY"}), 1) << "the title is matched, ignoring case";
    EXPECT_TRUE(installed->isHidden());
    EXPECT_TRUE(results->topLevelItem(1)->isHidden()) << "a caption without rows left";
    EXPECT_EQ(results->filter({}), 3);
    results->locateItem(installed);
    EXPECT_EQ(window->currentUrl, "dynamic://packages") << "the main window shows the address";

    // Flat text rows and link groups keep the order they came in; rows cleared unshown are gone.
    results->setMode(false, false);
    results->addTextResult(Path("/src/a.c"), 0, 0, 3, "hit");
    results->addLinkResult("Help", QUrl("dynamic://packages"), "Installed Packages");
    results->addTextResult(Path("/src/b.c"), 0, 0, 3, "hit");
    results->showPendingItems();
    QStringList order;
    for (int i = 0; i < results->topLevelItemCount(); ++i)
        order << results->topLevelItem(i)->text(0);
    EXPECT_EQ(order, QStringList({"/src/a.c(1):hit", "Help", "/src/b.c(1):hit"}));
    // clear() must drop rows still waiting to be shown, too; otherwise showPendingItems would
    // bring this one back into an empty tree.
    results->addTextResult(Path("/src/c.c"), 0, 0, 3, "hit");
    results->clear();
    results->showPendingItems();
    EXPECT_EQ(results->topLevelItemCount(), 0);
}

// The command takes the word at the caret and searches for it as a whole word with its case.
// Column 6 lies inside "counter" on the first line. "Counter counters" on the second line differs
// once in case and once in its end, so it must not be listed.
TEST_F(FindWindowTest, TheMainWindowsFindCommandsSearchForTheEditorsWord)
{
    CodeEdit *edit = open("cmd.c", "int counter;\nCounter counters;\ncounter++;\n\n");
    window->focusWindow(edit);
    edit->setCaretPosition({0, 6});
    window->findInContext(FindParameters::AllOpenDocuments);
    waitIdle();
    EXPECT_EQ(find->currentRequest().flags & (SearchWholeWord | SearchMatchCase), SearchWholeWord | SearchMatchCase);
    EXPECT_EQ(rows(), QStringList({"cmd.c:1:int counter;", "cmd.c:3:counter++;"}));
    EXPECT_EQ(find->findBox()->currentText(), "counter");

    // The last line is empty and gives no word. No search is started then; the text is emptied and
    // the scope set.
    edit->setCaretPosition({3, 0});
    window->findInContext(FindParameters::EntireSolution);
    EXPECT_EQ(find->findBox()->currentText(), "") << "without a word the window is made ready for a text";
    EXPECT_EQ(find->contextBox()->currentIndex(), FindParameters::EntireSolution);
}

// First replaces through the controls in two open editors, then through a request in a folder. In
// both cases the editors hold the result and the files on disk are not written.
TEST_F(FindWindowTest, ReplacingIsOneUndoableEditPerEditor)
{
    CodeEdit *first = open("r1.c", "old old\nkeep\n");
    CodeEdit *second = open("r2.c", "old\n");
    find->setContext(FindParameters::AllOpenDocuments);
    find->findBox()->setText("old");
    find->replaceBox()->setText("new");
    ASSERT_TRUE(find->replaceButton()->isEnabled());
    find->replaceAll();
    // The texts are checked without running the event loop: for open documents the replacement is
    // expected to be complete when replaceAll returns.
    EXPECT_EQ(first->text(), "new new\nkeep\n");
    EXPECT_EQ(second->text(), "new\n");
    // One undo brings back both occurrences of the line, so they were replaced as a single edit.
    first->undo();
    EXPECT_EQ(first->text(), "old old\nkeep\n");
    EXPECT_EQ(second->text(), "new\n") << "each editor undoes its own replacement";
    EXPECT_EQ(find->findBox()->historyComboBox()->itemText(0), "old") << "the histories were saved";
    EXPECT_EQ(find->replaceBox()->historyComboBox()->itemText(0), "new");

    // In a folder, files with matches are opened and replaced in their editors, left unsaved.
    FindParameters inFolder = request("foo", SearchWholeWord | SearchMatchCase, FindParameters::SingleFolderOnly, "*.h");
    inFolder.replaceText = "bar";
    run(inFolder, 1);
    CodeEdit *opened = window->findCodeEdit(Path(dir.filePath("b.h")), 0);
    ASSERT_NE(opened, nullptr);
    // The search lists the line once, for its first match, but the editor replaces all three
    // occurrences in it.
    EXPECT_EQ(opened->text(), "bar.bar bar bar\n");
    QFile disk(dir.filePath("b.h"));
    ASSERT_TRUE(disk.open(QIODevice::ReadOnly));
    EXPECT_EQ(disk.readAll(), "foo.bar foo foo\n");
    EXPECT_EQ(rows(), QStringList({"b.h:1:foo.bar foo foo"})) << "the rows show the lines as they were";
}

TEST_F(FindWindowTest, ControlsFollowTheTextsTheScopeAndTheSearchState)
{
    // isVisible is true only when a widget's ancestors are shown too. The main window, the find
    // window and the options therefore have to be open before the visibility checks below mean
    // anything.
    showWindow();
    find->show();
    find->disclosureWidget()->reveal();
    find->findBox()->setText(QString());
    find->replaceBox()->setText(QString());
    EXPECT_FALSE(find->findButton()->isEnabled());
    find->findBox()->setText("foo");
    EXPECT_TRUE(find->findButton()->isEnabled());
    EXPECT_FALSE(find->replaceButton()->isEnabled()) << "never replace by nothing";
    find->replaceBox()->setText("bar");
    EXPECT_TRUE(find->replaceButton()->isEnabled());

    struct Scope {
        int context;
        bool folderShown;
        bool replaceEnabled;
    };
    // The IDE-wide scope returns links and not lines of files, so replacing is disabled for it
    // even with both texts filled in. The other two scopes differ in whether the folder is shown.
    for (const Scope &s : {Scope{FindParameters::AllHalvane, true, false}, Scope{FindParameters::CurrentProject, false, true},
                           Scope{FindParameters::SingleFolderOnly, true, true}}) {
        find->setContext(s.context);
        EXPECT_EQ(find->folderBox()->isVisible(), s.folderShown) << s.context;
        EXPECT_EQ(find->folderLabel()->isVisible(), s.folderShown) << s.context;
        EXPECT_TRUE(find->fileTypeBox()->isVisible()) << s.context;
        EXPECT_EQ(find->replaceButton()->isEnabled(), s.replaceEnabled) << s.context;
    }

    // A long file keeps the search running over several steps; Find reads Stop meanwhile.
    QByteArray many;
    for (int line = 0; line < 2500; ++line)
        many += "foo\n";
    writeTestFile(dir, "many.c", many);
    // Started without run(), so the search is still under way and the controls can be looked at in
    // that state.
    find->search(request("foo", 0, FindParameters::SingleFolderOnly, "many.c"), 0);
    EXPECT_EQ(find->findButton()->text(), "Stop");
    EXPECT_FALSE(find->findBox()->isEnabled());
    find->search(request("other", 0, FindParameters::SingleFolderOnly), 0);
    EXPECT_EQ(find->currentRequest().findText, "foo") << "a running search is not interrupted";
    // Gives the timer a chance to run a step before the stop, so that there are rows to keep.
    QCoreApplication::processEvents();
    find->findAllOrStop();
    EXPECT_EQ(find->state(), FindWindow::Idle);
    // The step already scheduled ends the search and shows what it found so far.
    QDeadlineTimer guard(60000);
    // The state is Idle since the stop, so the loop waits for the status text, which the pending
    // step writes.
    while (!status().startsWith("Interrupted") && !guard.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(status().startsWith("Interrupted - ")) << status().toStdString();
    // Rows are collected unseen and shown when a search ends; a stopped search must show them as
    // well.
    EXPECT_FALSE(rows().isEmpty());
    EXPECT_EQ(find->findButton()->text(), "Find");
    saveWindowScreenshot(find);

    find->disclosureWidget()->conceal();
    setSetting("Find In Files/Match Case", "Yes");
    setSetting("Find In Files/Use RegExp", "Yes");
    find->fileTypeBox()->setEditText("C Files (*.c *.h)");
    find->updateTitle();
    EXPECT_TRUE(find->matchCaseBox()->isChecked()) << "the boxes follow their settings";
    EXPECT_TRUE(find->regexpBox()->isChecked());
    FindParameters shown;
    find->parameters(shown);
    // The flags are compared as a whole, so a flag that should be off would fail the test just
    // like a missing one.
    EXPECT_EQ(shown.flags, SearchMatchCase | SearchRegularExpression);
    find->fileTypeBox()->setEditText(QString());
    setSetting("Find In Files/Match Case", "No");
    setSetting("Find In Files/Use RegExp", "No");
    find->updateTitle();
    FindParameters cleared;
    find->parameters(cleared);
    // The folder box still shows the folder of the last request, and parameters reads it from
    // there.
    EXPECT_EQ(cleared.folder, dir.path());
    find->folderBox()->setFileName(QString());
    find->parameters(cleared);
    EXPECT_EQ(cleared.folder, "$(SolutionDir)") << "an empty folder searches the solution's";
}

// The window driven as the user works it: the arrow keys choose the scope, Return in the find box
// and a click on Find start the search, a second click stops it, the Options button opens its menu
// and typing in the refine box narrows the rows.
TEST_F(FindWindowTest, TheUserChoosesTheScopeSearchesStopsAndRefines)
{
    showWindow();
    find->show();
    find->disclosureWidget()->reveal();
    find->folderBox()->setFileName(dir.path());
    find->contextBox()->setFocus();
    while (find->contextBox()->currentIndex() < FindParameters::SingleFolderOnly)
        QTest::keyClick(find->contextBox(), Qt::Key_Down);
    // The scope is stored by its caption and not by its index. A window made later looks the
    // caption up again.
    EXPECT_EQ(settings.builtinValue(QStringLiteral("Find Window/Context"))->value(), "Single Folder Only");

    QLineEdit *typed = find->findBox()->historyComboBox()->lineEdit();
    QTest::keyClicks(typed, "foo");
    QTest::keyClick(typed, Qt::Key_Return);
    // The key press only starts the search; its steps wait for the event loop, so the state cannot
    // be Idle yet.
    EXPECT_NE(find->state(), FindWindow::Idle) << "Return starts the search";
    waitIdle();
    EXPECT_EQ(find->currentRequest().context, FindParameters::SingleFolderOnly);
    // With the options off, foo is also found inside foobar.
    EXPECT_TRUE(rows().contains("a.c:2:foobar();")) << rows().join('|').toStdString();
    EXPECT_EQ(settings.builtinValue(QStringLiteral("Find In Files/Find History"))->stringListValue().value(0), "foo");

    QByteArray many;
    for (int line = 0; line < 2500; ++line)
        many += "foo\n";
    writeTestFile(dir, "many.c", many);
    // The find box still holds "foo", so the click repeats the search, now with 2500 more lines to
    // read. The second click has to come while the button reads Stop.
    QTest::mouseClick(find->findButton(), Qt::LeftButton);
    EXPECT_EQ(find->findButton()->text(), "Stop");
    QTest::mouseClick(find->findButton(), Qt::LeftButton);
    EXPECT_EQ(find->state(), FindWindow::Idle);
    waitIdle();
    QDeadlineTimer guard(60000);
    while (!status().startsWith("Interrupted") && !guard.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(status().startsWith("Interrupted - ")) << status().toStdString();

    // The Options button opens its menu on the press; its one entry is the flat-list switch.
    QToolButton *options = nullptr;
    for (QToolButton *button : find->findChildren<QToolButton *>())
        if (button->toolTip() == "Options")
            options = button;
    ASSERT_NE(options, nullptr);
    QStringList entries;
    // This is queued before the press because the open menu runs an event loop of its own and
    // mousePress does not return until it closes. The lambda runs inside that loop: it waits for
    // the menu, notes the entries, triggers the first and closes it.
    QTimer::singleShot(0, [&] {
        (void)QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; });
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *entry : menu->actions())
                entries << entry->text();
            if (!menu->actions().isEmpty())
                menu->actions().first()->trigger();
            menu->close();
        }
    });
    QTest::mousePress(options, Qt::LeftButton);
    QTest::mouseRelease(options, Qt::LeftButton);
    EXPECT_EQ(entries.size(), 1) << entries.join('|').toStdString();
    EXPECT_TRUE(settingOn("Find In Files/Flat Output"));

    // Searches once more, now as a flat list, so the refining below works on rows without groups.
    QTest::keyClick(typed, Qt::Key_Return);
    waitIdle();
    QTest::keyClicks(find->refineBox()->lineEdit(), "foobar");
    // "foobar" occurs on the second line of a.c alone, so one row stays visible among more than
    // 2500.
    EXPECT_EQ(find->resultsWidget()->filter({"foobar"}), 1);
    EXPECT_TRUE(status().endsWith("filtered out")) << status().toStdString();
    // The refine box only refines: its keys stay in the box.
    find->resultsWidget()->setCurrentItem(nullptr);
    QTest::keyClick(find->refineBox()->lineEdit(), Qt::Key_Down);
    QTest::keyClick(find->refineBox()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(find->resultsWidget()->currentItem(), nullptr);
}

// The same label serves two states. With the options open it is the caption of the replace box;
// with them concealed it sums up what cannot be seen, the file patterns without the name in front
// of them.
TEST_F(FindWindowTest, ConcealedOptionsAreSummarisedInTheTitle)
{
    const auto title = [this] {
        find->updateTitle();
        auto *label = find->disclosureWidget()->findChild<TitleLabel *>();
        // A missing label gives an empty text, so the comparison fails with a message instead of a
        // crash.
        return label ? label->text() : QString();
    };
    find->disclosureWidget()->reveal();
    EXPECT_EQ(title(), "Replace with:");
    find->disclosureWidget()->conceal();
    find->fileTypeBox()->setEditText(QString());
    EXPECT_EQ(title(), "Additional options");
    find->fileTypeBox()->setEditText("All Files (*)");
    EXPECT_EQ(title(), "Additional options: *");
    setSetting("Find In Files/Match Case", "Yes");
    setSetting("Find In Files/Use RegExp", "Yes");
    find->fileTypeBox()->setEditText("C Files (*.c *.h)");
    EXPECT_EQ(title(), "Additional options: match case, regexp, *.c *.h");
}

// Goes through the dialog from its first state to a finished search: its scopes and check boxes,
// the options that open with a folder scope, the title that sums them up, and last the request
// that the find window runs when the dialog is accepted.
TEST_F(FindWindowTest, TheFindFilesDialogHandsItsRequestToTheWindow)
{
    // The dialog keeps its scope under a key of its own, apart from "Find Window/Context" of the
    // find window.
    setSetting("Find In Files/Context", "Current Project");
    FindFilesDialog dialog(window.get());
    EXPECT_EQ(dialog.windowTitle(), "Find in Files");
    EXPECT_EQ(dialog.findBox()->historyComboBox()->objectName(), "find-in-files-dialog-find-string:flat");
    EXPECT_EQ(dialog.findBox()->maximumWidth(), 360);
    EXPECT_EQ(dialog.folderBox()->lineEdit()->hintText(), "$(SolutionDir)");
    QStringList scopes;
    for (int i = 0; i < dialog.contextBox()->count(); ++i)
        scopes << dialog.contextBox()->itemText(i);
    EXPECT_EQ(scopes, FindWindow::contextCaptions().mid(0, 6)) << "every scope but the IDE-wide one";
    EXPECT_EQ(dialog.contextBox()->currentText(), "Current Project") << "the stored scope";
    QStringList checks;
    for (PropertyCheckBox *box : dialog.findChildren<PropertyCheckBox *>())
        checks << box->text();
    // The order counts here: the first box, "Match &case", is the one set through first() further
    // down.
    EXPECT_EQ(checks, QStringList({"Match &case", "Match &whole word only", "Regular &expression", "Search &dependencies"}));
    QPushButton *findButton = dialog.button(CorvelDialog::Ok);
    EXPECT_EQ(findButton->text(), "&Find");
    EXPECT_FALSE(findButton->isEnabled()) << "no search without a text";
    DisclosureWidget *options = dialog.extensionPanel()->disclosureWidget();
    dialog.contextBox()->setCurrentIndex(FindParameters::FolderAndSubfolders);
    dialog.contextChanged();
    EXPECT_FALSE(options->isConcealed()) << "the folder scopes show the folder";
    dialog.contextBox()->setCurrentIndex(FindParameters::AllOpenDocuments);
    dialog.contextChanged();
    EXPECT_TRUE(options->isConcealed());
    // Concealing the options is stored as well as shown.
    EXPECT_EQ(settings.builtinValue("Find In Files/Show Options")->boolValue(), false);

    const auto title = [options] {
        auto *label = options->findChild<TitleLabel *>();
        return label ? label->text() : QString();
    };
    setSetting("Find In Files/Use RegExp", "Yes");
    // The title follows the setting alone; no method of the dialog is called in between.
    EXPECT_EQ(title(), "Fin&d options: regexp") << "concealed options are summed up";
    options->reveal();
    dialog.toggleExtension();
    EXPECT_EQ(title(), "Fin&d options:") << "nothing hidden, nothing summed up";
    options->conceal();
    dialog.toggleExtension();
    EXPECT_EQ(title(), "Fin&d options: regexp");
    setSetting("Find In Files/Use RegExp", "No");
    // This is a copy, as currentRequest returns a reference to the request that a search would
    // overwrite.
    const FindParameters before = find->currentRequest();
    dialog.setFindText(QString());
    dialog.accept();
    EXPECT_EQ(find->state(), FindWindow::Idle) << "an empty text only closes the dialog";
    EXPECT_EQ(find->currentRequest().findText, before.findText);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    dialog.contextBox()->setCurrentIndex(FindParameters::FolderAndSubfolders);
    dialog.setFindText("foo1");
    EXPECT_TRUE(findButton->isEnabled());
    dialog.folderBox()->setFileName(dir.path());
    dialog.fileTypesBox()->setEditText("*.c");
    dialog.findChildren<PropertyCheckBox *>().first()->setChecked(true);
    // The check box writes its setting as soon as it is set, before the dialog is accepted.
    EXPECT_TRUE(settings.builtinValue("Find In Files/Match Case")->boolValue()) << "stored before accepting";
    dialog.accept();
    waitIdle();
    // The request carries this one flag, so the regular expression switched on and off above has
    // left no trace.
    EXPECT_EQ(find->currentRequest().flags, SearchMatchCase);
    EXPECT_EQ(rows(), QStringList({"a.c:3:(foo) _foo foo1"}));
    EXPECT_EQ(settings.builtinValue("Find In Files/Context")->effectiveValue(), "Folder And Sub-folders");
    EXPECT_EQ(find->findBox()->historyComboBox()->itemText(0), "foo1") << "the history is the window's too";
    // A second dialog must offer the text and the file pattern that the first one used.
    FindFilesDialog again(window.get());
    EXPECT_EQ(again.findBox()->historyComboBox()->itemText(0), "foo1");
    EXPECT_EQ(again.fileTypesBox()->itemText(0), "*.c");
}

} // namespace

namespace {

// The project scopes over the example solution.
class FindInSolutionTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The main window of the base fixture is dropped here, since these tests work on an ARM
        // window with a solution opened in it.
        window.reset();
        setSetting("Find In Files/Flat Output", "No");
        setSetting("Find In Files/Exclude File Types", "*.o");
        macros.addCorvelMacros(QUENMARK_INSTALL_DIR);
        arm = std::make_unique<ARMHalvaneWindow>(&macros, QString(), true);
        // The tests work on a copy of the example, because one of them writes a dependency file
        // into its build folder.
        copyExampleTo(work.path() + "/hello");
        arm->openSolution(work.path() + "/hello/hello.duz", true);
        find = new FindWindow("Find And Replace", QIcon(), "FindWindow", arm.get(), "$ide_find_window");
    }
    void TearDown() override
    {
        arm.reset();
        MainWindowTest::TearDown();
    }

    // The names of the files with matches.
    QStringList filesFound(int context, const QString &fileTypes, const QString &text = "format.h", int flags = 0)
    {
        FindParameters request(flags, text, QString());
        request.context = FindParameters::FindContext(context);
        request.fileTypes = fileTypes;
        find->search(request, 0);
        QDeadlineTimer guard(60000);
        while (find->state() != FindWindow::Idle && !guard.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QStringList names;
        for (QTreeWidgetItemIterator it(find->resultsWidget()); *it; ++it)
            if (auto *row = dynamic_cast<TextFileResultItem *>(*it))
                names << QFileInfo(row->filePath().toString()).fileName();
        names.sort();
        return names;
    }

    QTemporaryDir work;
    std::unique_ptr<ARMHalvaneWindow> arm;
    FindWindow *find = nullptr;
};

TEST_F(FindInSolutionTest, ProjectScopesSearchTheFilesOfTheSolutionOrTheActiveProject)
{
    ASSERT_NE(arm->projectSystem(), nullptr);
    EXPECT_EQ(filesFound(FindParameters::EntireSolution, "*"), QStringList({"counter.cpp", "format.c", "main.c"}));
    EXPECT_EQ(filesFound(FindParameters::EntireSolution, "*.c"), QStringList({"format.c", "main.c"}));
    // The example has two projects, and which one is active after opening is left open. The
    // expected files follow from the active project: the two files of Hello, or format.c of the
    // other one.
    const QStringList inProject = arm->activeProjectName() == "Hello" ? QStringList({"counter.cpp", "main.c"})
                                                                      : QStringList({"format.c"});
    EXPECT_EQ(filesFound(FindParameters::CurrentProject, "*"), inProject) << arm->activeProjectName().toStdString();
}

// Plays the part of a build by writing the dependency file of main.c by hand. The rule names
// main.c itself and format.h, a header of the other project, so the header can enter the search
// through the dependencies alone.
TEST_F(FindInSolutionTest, SearchingDependenciesAddsTheFilesTheLastBuildFoundEachFileNeeds)
{
    StandardProjectSystem *system = arm->projectSystem();
    ASSERT_NE(system, nullptr);
    arm->setActiveProject("Hello");
    ASSERT_EQ(arm->activeProjectName(), "Hello");
    const QString configuration = arm->buildConfiguration();
    ProjectElement *main = StandardProjectSystem::findFileByName(system->findProject("Hello"), "main.c");
    ASSERT_NE(main, nullptr);
    // The make rule a compile of main.c leaves: it needs the other project's header.
    const QString target = system->outputFileNameOf(main, configuration, true);
    const QString rules = system->dependencyFileName(main, configuration, system->outputFileNameOf(main, configuration, false),
                                                     true, true);
    // Nothing has been built in this copy, so the folder for the file may not exist yet.
    QDir().mkpath(QFileInfo(rules).path());
    QFile out(rules);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // A compiler writes a blank in a name with a backslash before it; the build folder has one.
    const auto word = [](QString name) { return name.replace(" ", "\\ "); };
    out.write((word(target) + ": " + word(work.path() + "/hello/app/main.c") + " " +
               word(work.path() + "/hello/format/format.h") + "\n")
                  .toUtf8());
    // The file is closed before the project system is asked again, so that the whole rule is on
    // disk by then.
    out.close();
    // Dependencies may already be known from before the file was written; they are dropped so that
    // the new rule is read.
    system->invalidateDependencies(main, configuration);
    // The guard's name occurs in the header and not in the project's own files, so the search
    // finds nothing without dependencies and the two guard lines with them.
    EXPECT_EQ(filesFound(FindParameters::CurrentProject, "*", "FORMAT_H"), QStringList());
    EXPECT_EQ(filesFound(FindParameters::CurrentProject, "*", "FORMAT_H", SearchDependencies),
              QStringList({"format.h", "format.h"}))
        << "its guard's two lines";
    const int inMain = filesFound(FindParameters::CurrentProject, "*/main.c", "include").size();
    EXPECT_GT(inMain, 0);
    EXPECT_EQ(filesFound(FindParameters::CurrentProject, "*/main.c", "include", SearchDependencies).size(), inMain)
        << "main.c is searched once, though named by the project and by the rule";
    // The window showed the requests, and its check box is the setting.
    setSetting("Find In Files/Search Dependencies", "No");
}

} // namespace
