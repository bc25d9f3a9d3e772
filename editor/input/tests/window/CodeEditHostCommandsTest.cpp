// The editor commands that the main window carries out: language-server requests at the caret or
// the selection's corner, the script runner, the debugger's Run To and Set Next Statement, watches
// and expression breakpoints, the spotlight
// entry and the file history's visit time on closing.
#include <input/CodeEditHost.h>
#include <widget/tests/window/CodeEditWidgetSupport.h>

#include <gui/help/HistoryManager.h>
#include <gui/shell/ProxyAction.h>

#include <QApplication>
#include <QInputDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using P = CodeEditBufferPosition;

// Writes down every request as one line.
class RecordingHost : public CodeEditHost
{
public:
    // Each override adds one line to calls in the order of arrival. The tests compare the whole
    // list, so an extra request or a changed order fails as well as a missing one.
    void goToDefinition(CodeEdit &, const P &p) override { note("definition", p); }
    void goToDeclaration(CodeEdit &, const P &p) override { note("declaration", p); }
    void renameSymbol(CodeEdit &, const P &p, const QString &name) override { note("rename " + name, p); }
    void switchSourceHeader(CodeEdit &edit) override { calls << "switch " + edit.fileName; }
    void runScript(CodeEdit &, const QString &file, const QString &text) override { calls << file + ": " + text; }
    bool setRunToBreakpoint(CodeEdit &edit, int line) override { return debug("run to", edit, line); }
    bool setNextStatement(CodeEdit &edit, int line) override { return debug("next", edit, line); }
    void addWatch(const QString &f, int l, const QString &e) override { window("watch", f, l, e); }
    void removeWatch(const QString &f, int l, const QString &e) override { window("unwatch", f, l, e); }
    void addExpressionBreakpoint(const QString &f, int l, const QString &e) override { window("break", f, l, e); }
    bool isDebugging() const override { return debugging; }
    void showWatchWindow() override { calls << "show watches"; }
    void locateMemory(const QString &address, const QString &size) override { calls << "memory " + address + " " + size; }
    // Null unless a test lends a history. The host does not own it.
    HistoryManager *fileHistory() override { return history; }

    QStringList calls;
    bool debugging = false;
    bool debuggerAccepts = true;
    HistoryManager *history = nullptr;

private:
    // Writes the request down before it answers, so a refused one is in the list too. The line
    // arrives counted from 1: the caret at line index 1 is logged as "/src/main.c:2".
    bool debug(const QString &what, CodeEdit &edit, int line)
    {
        calls << QStringLiteral("%1 %2:%3").arg(what, edit.fileName).arg(line);
        return debuggerAccepts;
    }
    // Buffer positions are written as they come, counted from 0, so the fixture's caret gives
    // "definition 1:10". The debugger and watch requests count lines from 1 instead.
    void note(const QString &what, const P &p) { calls << QStringLiteral("%1 %2:%3").arg(what).arg(p.line).arg(p.column); }
    void window(const QString &what, const QString &file, int line, const QString &expression)
    {
        calls << QStringLiteral("%1 %2:%3 %4").arg(what, file).arg(line).arg(expression);
    }
};

// Claims a running server only while the test says so: the caret's edit groups would ask the
// missing server for highlights.
class ServedEdit : public CodeEdit
{
public:
    ServedEdit() : CodeEdit(nullptr, Qt::WindowFlags(), 0, true) {}
    bool hasLanguageServer() const override { return served; }
    QString debuggerFileName() const override { return debuggerFile; }
    bool served = false;
    QString debuggerFile;
};

// Every test starts with the same two lines and the caret inside "count" on the second one, which
// covers columns 9 to 13. The host is declared before the editor and so outlives it.
class CodeEditHostCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CodeEditHost::install(&host);
        edit.setLines({"int count = limit;", "  return count;"});
        edit.setFileName("/src/main.c");
        edit.setCaretPosition({1, 10});
    }
    void TearDown() override { CodeEditHost::install(nullptr); }

    // Answers the next rename dialog with the text, or cancels it for a null text; keeps the preset.
    void answerRename(const QString &text)
    {
        // The rename dialog blocks its caller, so the answer has to be queued before
        // renameSymbol() is called. The timer then fires inside the dialog's event loop. One call
        // of this function answers one dialog.
        QTimer::singleShot(0, [this, text] {
            auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // Read before setTextValue() overwrites it, as the preset name is what the test wants
            // to see.
            preset = dialog->windowTitle() + " / " + dialog->labelText() + " / " + dialog->textValue();
            // Null and empty are different answers: QString() cancels the dialog, while "" is
            // empty but not null and confirms it with an empty name.
            if (text.isNull()) {
                dialog->reject();
                return;
            }
            dialog->setTextValue(text);
            dialog->accept();
        });
    }

    RecordingHost host;
    ServedEdit edit;
    QString preset;
};

TEST_F(CodeEditHostCommandsTest, LanguageRequestsAreForTheCaretOrTheSelectionsTopLeftCorner)
{
    edit.goToDefinition();
    edit.goToDeclaration();
    // Anchors (1,2) and (0,12): the corner takes the smaller line and the smaller column apart.
    edit.selectRange({1, 2}, {0, 12}, true);
    edit.goToDefinition();
    edit.goToDeclaration();
    // Goes by the file and not by a position, so the selection made above has no influence on it.
    edit.switchSourceHeader();
    EXPECT_EQ(host.calls, QStringList({"definition 1:10", "declaration 1:10", "definition 0:2", "declaration 0:2",
                                       "switch /src/main.c"}));
}

TEST_F(CodeEditHostCommandsTest, RenameAsksForTheNameAndSendsOnlyAConfirmedNonEmptyOne)
{
    edit.served = true;
    answerRename(QString());
    edit.renameSymbol();
    EXPECT_EQ(preset, "Rename Symbol / Enter new name / count");
    answerRename("");
    edit.renameSymbol();
    EXPECT_TRUE(host.calls.isEmpty()) << "cancelled or empty sends nothing";
    answerRename("total");
    edit.renameSymbol();
    EXPECT_EQ(host.calls, QStringList({"rename total 1:10"}));

    edit.served = false;
    preset.clear();
    edit.renameSymbol();
    EXPECT_TRUE(preset.isEmpty()) << "no dialog without a running server";
    EXPECT_EQ(host.calls.size(), 1);
}

TEST_F(CodeEditHostCommandsTest, ScriptsWatchesAndExpressionBreakpointsTakeTheFileLineAndExpression)
{
    edit.runScript();
    edit.addToWatch();
    // From here on adding a watch also shows the watch window. The first addToWatch() ran without
    // a debugger, and the expected list has no "show watches" after it.
    host.debugging = true;
    edit.selectRange({0, 12}, {0, 17}, true);
    edit.addToWatch();
    edit.removeFromWatch();
    edit.setExpressionBreakpoint();
    // The shared Delete Watch command reaches the editor by its slot.
    EXPECT_TRUE(ProxyAction::invokeSlot(&edit, "1deleteWatch()"));
    // The second "unwatch" comes from the slot called by name. The leading 1 in that name is the
    // mark that Qt's SLOT() macro puts before a signature.
    EXPECT_EQ(host.calls, QStringList({"/src/main.c: int count = limit;\n  return count;", "watch /src/main.c:2 count",
                                       "watch /src/main.c:1 limit", "show watches", "unwatch /src/main.c:1 limit",
                                       "break /src/main.c:1 limit", "unwatch /src/main.c:1 limit"}));
}

TEST_F(CodeEditHostCommandsTest, RunToAndSetNextStatementAskTheDebuggerForTheCaretLineOnlyWithADebuggerFile)
{
    struct Row {
        const char *debuggerFile;
        bool accepts, answer;
        QStringList calls;
    } rows[] = {
        {"", true, false, {}},
        {"main.c", true, true, {"run to /src/main.c:2", "next /src/main.c:2"}},
        {"main.c", false, false, {"run to /src/main.c:2", "next /src/main.c:2"}},
    };
    // The first row has no debugger file, so nothing is asked and both commands answer false. In
    // the last row the debugger is asked and refuses, and its refusal is handed back. The requests
    // name the editor's full path and not the debugger's file name.
    for (const Row &row : rows) {
        host.calls.clear();
        edit.debuggerFile = row.debuggerFile;
        host.debuggerAccepts = row.accepts;
        EXPECT_EQ(edit.setRunToBreakpoint(), row.answer) << row.debuggerFile << row.accepts;
        EXPECT_EQ(edit.setNextStatement(), row.answer) << row.debuggerFile << row.accepts;
        EXPECT_EQ(host.calls, row.calls) << row.debuggerFile << row.accepts;
    }
}

TEST(CodeEditSpotlightTest, ASavedEditorAnswersASearchInItsPathAndClosingTouchesItsHistory)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("main.c");
    // The check for fatal failures is needed because an ASSERT inside a helper only leaves the
    // helper; the test would go on without the file.
    ASSERT_NO_FATAL_FAILURE(writeAll(path, "int main;\n"));

    RecordingHost host;
    HistoryManager history(QString(), 0);
    host.history = &history;
    CodeEditHost::install(&host);
    CodeEdit saved(nullptr, Qt::WindowFlags(), 0, true);
    ASSERT_TRUE(saved.load(Path(path)));
    CodeEdit unsaved(nullptr, Qt::WindowFlags(), 0, true);

    // A list of its own for the search results, apart from the history that the host lends and
    // that closing the editor touches.
    HistoryManager results(QString(), 1);
    // "MAIN" finds main.c in spite of the capitals. The editor without a file must add nothing for
    // either text, so a single result remains after four searches.
    for (const char *text : {"MAIN", "other"}) {
        saved.search(text, &results);
        unsaved.search(text, &results);
    }
    ASSERT_EQ(results.count(), 1);
    const Bookmark found = results.entries().first();
    EXPECT_EQ(found.url(), path);
    EXPECT_EQ(found.title(), "main.c");
    EXPECT_EQ(found.kind(), 1);
    EXPECT_EQ(found.category(), "Open Editors");
    EXPECT_EQ(found.line(), -1);

    // Both entries start three days back, so a visit time that moves to now cannot be mistaken for
    // the old one. The second file shows whether closing touches more than its own.
    Bookmark old(path, 3, -1, "main.c", 0);
    old.setLastVisited(QDateTime::currentDateTime().addDays(-3));
    Bookmark other(dir.filePath("other.c"), 1, -1, "other.c", 0);
    other.setLastVisited(old.lastVisited());
    history.storeBookmark(old);
    history.storeBookmark(other);
    const auto lastVisitOf = [&](const QString &url) {
        for (const Bookmark &entry : history.entries())
            if (entry.url() == url)
                return entry.lastVisited();
        return QDateTime();
    };
    // Made after the two bookmarks are stored, so that only the change made by closing is counted.
    QSignalSpy changed(&history, &HistoryManager::changed);
    EXPECT_TRUE(saved.close(false));
    EXPECT_EQ(changed.count(), 1);
    // The exact time of the visit is not known to the test. A minute is ample for a slow run and
    // still far from the three days of the old entry.
    EXPECT_GT(lastVisitOf(path), QDateTime::currentDateTime().addSecs(-60));
    EXPECT_EQ(lastVisitOf(other.url()), other.lastVisited()) << "only the entries of the file";

    // A history that records nothing keeps its times.
    history.setEnabled(false);
    CodeEdit again(nullptr, Qt::WindowFlags(), 0, true);
    ASSERT_TRUE(again.load(Path(dir.filePath("main.c"))));
    // The time written by the first close, read again here because this second close must leave it
    // as it is.
    const QDateTime before = lastVisitOf(path);
    again.close(false);
    EXPECT_EQ(lastVisitOf(path), before);
    // There is no fixture here to do it, and the host is local to the test.
    CodeEditHost::install(nullptr);
}

} // namespace

// Locate Memory takes the expression at the caret; with none it says what it needs instead of
// doing nothing.
TEST_F(CodeEditHostCommandsTest, LocateMemoryTakesTheExpressionAtTheCaretAndSaysSoWhenThereIsNone)
{
    QSignalSpy messages(&edit, &CodeEdit::message);
    // With the caret on "count" the address is "&count" and the size "sizeof(count)". The host
    // gets both as expressions and not as values.
    edit.locateMemory();
    EXPECT_EQ(host.calls, QStringList({"memory &count sizeof(count)"}));
    edit.setLines({"", "  "});
    edit.setCaretPosition({1, 1});
    edit.locateMemory();
    // Still the one request from above: on blanks nothing goes to the host, and the message takes
    // its place.
    EXPECT_EQ(host.calls.size(), 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.at(0).at(0).toString(), "Locate Memory: select an expression or put the caret on a name");
}
