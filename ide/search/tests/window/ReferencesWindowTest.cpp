// The references window: clangd's references of a symbol listed by file with their source lines,
// the answers it takes, flat lists, and refining the results.
#include "NavigationWindowFixture.h"

#include <search/FindResultsWidget.h>
#include <search/NavigationWindows.h>
#include <search/ReferencesWindow.h>

#include <base/json/JSONParser.h>
#include <base/json/JSONValue.h>
#include <editor/find/TextFileResultItem.h>
#include <editor/lsp/LanguageServerUri.h>
#include <gui/buttons/CorvelToolButton.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>

#include <WindowScreenshot.h>

namespace {

// Checks the references window from two sides: a running clangd supplies genuine answers, and
// hand-built JSON covers cases that need exact line ranges, closed files or special encodings.
// Both end in the same results widget, whose rows are then read back as plain texts and compared.
// The fixture creates a fresh window for each test. Settings and hooks that reach beyond the
// window, such as the flat output setting and the function that opens a hit, are put back by the
// test that changed them once the result is in.
class ReferencesWindowTest : public NavigationWindowTest
{
protected:
    void SetUp() override
    {
        NavigationWindowTest::SetUp();
        // Created only after the base SetUp, since window has to exist to be passed in here.
        references = new ReferencesWindow("References", QIcon(), "ReferencesWindow", window.get(), "$ide_references_window");
        showWindow();
        references->show();
    }

    // The rows' texts in tree order: groups and their results.
    QStringList rows() const
    {
        QStringList texts;
        for (QTreeWidgetItemIterator it(references->resultsWidget()); *it; ++it)
            texts << (*it)->text(0);
        return texts;
    }
    // Hands the window a ready-made answer under its own pending id, so it counts as the expected
    // one even when no request was sent and the id is still -1.
    void answer(const QString &json)
    {
        JSON::Value value;
        JSON::Parser(json).parse(value);
        references->resultReceived("textDocument/references", value, references->pendingRequestId());
    }
    static QString reference(const QString &path, int line, int start, int endLine, int end)
    {
        return QStringLiteral(R"({"uri":"%1","range":{"start":{"line":%2,"character":%3},"end":{"line":%4,"character":%5}}})")
            .arg(LanguageServer::fileNameToUri(Path(path)))
            .arg(line)
            .arg(start)
            .arg(endLine)
            .arg(end);
    }

    ReferencesWindow *references = nullptr;
};

TEST_F(ReferencesWindowTest, ClangdReferencesAreListedByFileWithTheirLines)
{
    references->findReferences(Path(dir.filePath("none.c")), 0, 0);
    EXPECT_EQ(references->pendingRequestId(), -1) << "without a running server nothing is asked";

    LanguageServer::Server *server = startClangd();
    ASSERT_NE(server, nullptr);
    CodeEdit *edit = open("use.c", "int total;\nvoid add(int n)\n{\n    total += n;\n}\nint get(void) { return total; }\n");
    ASSERT_NE(edit, nullptr);
    serve(edit, server);
    // The editor's Find References, which the Edit menu and the editor's context menu reach, asks
    // at its caret.
    ASSERT_GE(edit->metaObject()->indexOfSlot("findReferences()"), 0);
    // The editor's command reaches the window through referencesWindow, so that pointer is aimed
    // at the window under test for this one call and put back straight after. The request is
    // already under way by then, and its answer still arrives in references.
    const QPointer<ReferencesWindow> started = referencesWindow;
    referencesWindow = references;
    edit->setCaretPosition({3, 6});
    edit->findReferences();
    referencesWindow = started;
    const int first = references->pendingRequestId();
    EXPECT_GE(first, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return references->resultsWidget()->topLevelItemCount() > 0; }, 60000));
    EXPECT_EQ(rows(), (QStringList{"use.c - " + dir.path(), "int total;", "total += n;", "int get(void) { return total; }"}))
        << "the declaration, then the uses, without their indentation";
    EXPECT_TRUE(references->nextButton()->isEnabled());
    EXPECT_TRUE(references->refineBox()->isEnabled());
    EXPECT_TRUE(references->refineBox()->lineEdit()->badgeText().isEmpty()) << "no refine text, no badge";

    // Stepping through the results opens each line in turn, wrapping at the end.
    QList<int> opened;
    // The hook is static and the lambda holds a reference to the local list, so it has to be reset
    // before the test ends. Four steps forward give 0, 3, 5 and, after wrapping, 0 again; one step
    // back from the first result wraps to 5.
    TextFileResultItem::openHit = [&](const Path &, int line, int, int) { opened << line; };
    for (int step = 0; step < 4; ++step)
        references->locateNext();
    references->locatePrevious();
    TextFileResultItem::openHit = nullptr;
    EXPECT_EQ(opened, (QList<int>{0, 3, 5, 0, 5}));

    // Only the answer to the pending request is taken.
    references->resultReceived("textDocument/references", JSON::Value(), first + 100);
    EXPECT_EQ(rows().size(), 4);
    saveWindowScreenshot(references);
}

TEST_F(ReferencesWindowTest, AnswersShowUnsavedLinesListFlatOnRequestAndAreRefined)
{
    LanguageServer::Server *server = startClangd();
    ASSERT_NE(server, nullptr);
    CodeEdit *edit = open("open.c", "int shared;\n");
    ASSERT_NE(edit, nullptr);
    serve(edit, server);
    references->findReferences(edit->filePath(), 0, 4);
    // Waiting for clangd's own answer here keeps it from arriving later and replacing the
    // hand-made one below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return references->resultsWidget()->topLevelItemCount() > 0; }, 60000));

    // The open editor's text counts, unsaved changes included; a closed file's text is read from disk.
    edit->setText("int shared_changed;\n");
    const QString closed = writeTestFile(dir, "closed.c", "\tint shared;\nshared = 1;\n");
    // The setting has to be in place before the answer is listed. Rows already built stay flat
    // when it goes back to "No", which is why they can be compared afterwards.
    setSetting("Find References/Flat Output", "Yes");
    answer("[" + reference(edit->filePath().toString(), 0, 4, 0, 10) + "," + reference(closed, 1, 0, 1, 6) + "," +
           reference(closed, 0, 5, 2, 0) + "," + reference(closed, 7, 0, 7, 1) + "]");
    setSetting("Find References/Flat Output", "No");
    const QString openPath = edit->filePath().toString();
    EXPECT_EQ(rows(), (QStringList{openPath + "(1):int shared_changed;", closed + "(2):shared = 1;", closed + "(8):"}))
        << "a reference over several lines is left out; a line beyond the file is empty";

    // A refine text no row holds disables stepping but not the search box.
    CorvelLineEdit *refine = references->refineBox()->lineEdit();
    refine->setText("nothing");
    EXPECT_EQ(refine->badgeText(), "No match");
    EXPECT_FALSE(references->nextButton()->isEnabled());
    EXPECT_TRUE(references->refineBox()->isEnabled());
    // Only "shared = 1;" contains this text, so one row matches and stepping is possible again.
    refine->setText("= 1");
    EXPECT_EQ(refine->badgeText(), "1 submatches");
    EXPECT_TRUE(references->previousButton()->isEnabled());
    refine->clear();
    EXPECT_TRUE(references->nextButton()->isEnabled());

    references->clear();
    EXPECT_EQ(references->resultsWidget()->topLevelItemCount(), 0);
    EXPECT_EQ(refine->hintText(), "Search within results");
}

TEST_F(ReferencesWindowTest, AClosedFileIsReadInItsEncodingWithEveryKindOfLineEnd)
{
    setSetting("Text Editor/Default Codec", "ISO-8859-1");
    // Byte E9 is é in ISO-8859-1 but is not valid UTF-8 before a semicolon, so the expected row
    // appears only if the codec setting is honoured.
    const QString latin1 = writeTestFile(dir, "latin1.c", QByteArray("int caf\xe9;\n"));
    const QString classic = writeTestFile(dir, "classic.c", QByteArray("int a;\rint b;\rint c;\r"));
    setSetting("Find References/Flat Output", "Yes");
    answer("[" + reference(latin1, 0, 4, 0, 8) + "," + reference(classic, 1, 4, 1, 5) + "]");
    setSetting("Find References/Flat Output", "No");
    EXPECT_EQ(rows(), (QStringList{latin1 + "(1):int caf\u00e9;", classic + "(2):int b;"}));
}

} // namespace

namespace {

TEST_F(ReferencesWindowTest, TheResultsMenuFitsTheRowAndTheMode)
{
    FindResultsWidget *results = references->resultsWidget();
    const struct {
        bool tree;
        bool onRow;
        QStringList entries;
    } cases[] = {
        {true, true, {"&Locate \"a.c\", line 2", "", "&Expand All", "C&ollapse All", "", "&Copy", "Copy &All", "", "Clea&r"}},
        {false, false, {"Copy &All", "", "Clea&r"}},
    };
    for (const auto &c : cases) {
        results->setMode(c.tree, false);
        results->addTextResult(Path(dir.filePath("a.c")), 0, 1, 1, "x");
        // The added result has to be moved into the tree before its row can be looked up. In tree
        // mode it sits under its file's row, in flat mode at the top level.
        results->showPendingItems();
        QTreeWidgetItem *row = c.tree ? results->topLevelItem(0)->child(0) : results->topLevelItem(0);
        QStringList shown;
        // Set up before the menu is requested, because the entries are collected while it is
        // showing and compared right after the request returns.
        closeWhenShown([&](QWidget *menu) {
            for (QAction *action : menu->actions())
                shown << action->text();
        });
        // Five pixels above the bottom edge lies below the single row, so the second case asks for
        // the menu on empty space.
        const QPoint at = c.onRow ? results->visualItemRect(row).center() : QPoint(5, results->viewport()->height() - 5);
        results->customContextMenuRequested(at);
        EXPECT_EQ(shown, c.entries) << (c.tree ? "tree" : "flat");
    }
}

} // namespace
