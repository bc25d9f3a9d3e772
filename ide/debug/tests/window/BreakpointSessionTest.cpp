// The breakpoints window with a debug session on the simulator: breakpoints placed when the
// session starts and when rows change, the stop at a breakpoint, the reason of one that cannot
// be placed, address breakpoints on their source line and the dialogs' debugger choices.
#include "DebugWindowFixture.h"

#include <debugger/breakpoints/DebuggerBreakpoint.h>
#include <debugwindows/BreakpointWindow.h>
#include <debugwindows/ExpressionBreakpointDialog.h>
#include <debugwindows/SourceCodeBreakpointDialog.h>
#include <gui/lists/BreakpointGroupItem.h>
#include <gui/lists/BreakpointListItem.h>
#include <gui/lists/CorvelListView.h>
#include <target/core/TargetInterface.h>

#include <QComboBox>
#include <QLineEdit>

// Shortcuts that ask the window afresh at each call, so a test can use them before, during and
// after a session.
class BreakpointSessionTest : public DebugWindowTest
{
protected:
    BreakpointWindow *breakpoints() { return arm->breakpointWindow; }
    // The folder is joined without a separator, so sourceFolder() must end in one.
    Path mainFile() { return Path(sourceFolder() + "app/main.c"); }
    DebuggerBreakpoint *placed(BreakpointListItem *row) { return row->currentDebuggerBreakpoint(arm->debugger()); }
};

TEST_F(BreakpointSessionTest, BreakpointsSetBeforeTheStartArePlacedAndTheProgramStopsAtThem)
{
    // Lines are found by their text, so the numbers follow the sample program when it is edited.
    const int count = lineOf("app/main.c", "print_value(\"count\"");
    // The line above main holds no code, so its breakpoint gives the failing case.
    const int noCode = lineOf("app/main.c", "int main(void)") - 1;
    breakpoints()->setBreakpoint(mainFile(), count, 1);
    breakpoints()->setBreakpoint(mainFile(), noCode, 1);
    BreakpointListItem *row = breakpoints()->findBreakpoint(mainFile(), count);
    BreakpointListItem *unplaced = breakpoints()->findBreakpoint(mainFile(), noCode);
    ASSERT_TRUE(row && unplaced);
    EXPECT_TRUE(row->debuggerBreakpoints().isEmpty()) << "nothing is placed without a session";

    // The first Go only reaches main, and by then the rows have been given to the debugger; the
    // second one runs on to the breakpoint.
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    EXPECT_EQ(here().function, "int main");
    EXPECT_EQ(row->state(), 1);
    ASSERT_NE(placed(row), nullptr);
    // The tip is the address in at least eight hex digits: 0x1a4 would read 0x000001a4.
    EXPECT_EQ(row->tipText(arm->debugger()), QString::asprintf("0x%08x", unsigned(placed(row)->address())));
    EXPECT_EQ(breakpoints()->findBreakpointAtAddress(placed(row)->address()), row);
    EXPECT_EQ(unplaced->state(), 3);
    EXPECT_TRUE(unplaced->reason.startsWith("No code for breakpoint")) << unplaced->reason.toStdString();
    QString tip;
    EXPECT_TRUE(breakpoints()->marginTip(mainFile(), noCode, tip));
    EXPECT_EQ(tip, unplaced->reason);

    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    // The stop comes before the marked line runs: the sum printed earlier is on the terminal, the
    // count is not.
    EXPECT_EQ(here().line, count);
    EXPECT_TRUE(terminalText().contains("sum of squares to 10: 385\n"));
    EXPECT_FALSE(terminalText().contains("count")) << "the line has not run yet";

    // Disabled rows leave the debugger; enabling places them again.
    breakpoints()->disableAllBreakpoints();
    EXPECT_TRUE(row->debuggerBreakpoints().isEmpty());
    EXPECT_EQ(row->state(), 2);
    breakpoints()->enableAllBreakpoints();
    EXPECT_EQ(row->state(), 1);
    EXPECT_NE(placed(row), nullptr);

    arm->debugStopClicked();
    // Stopping drops the debugger's side of the row but not the row itself. State 1 stays although
    // nothing is placed now, so the state alone does not tell whether a debugger holds the
    // breakpoint.
    EXPECT_TRUE(row->debuggerBreakpoints().isEmpty()) << "the session's breakpoints are forgotten";
    EXPECT_EQ(row->state(), 1);
    EXPECT_EQ(unplaced->state(), 3) << "it stays unplaced until the next start";

    arm->closeSolution();
    EXPECT_TRUE(breakpoints()->breakpointRows().isEmpty()) << "no breakpoint of the closed solution stays";
}

// The target's exceptions come as a group of their own, told from the breakpoint groups by its icon.
TEST_F(BreakpointSessionTest, TheTargetsExceptionsFormAGroupWithItsOwnIcon)
{
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    BreakpointGroupItem *exceptions = nullptr;
    // Items of other kinds may stand at the top level, so rtti() is checked before the cast.
    for (Q3ListViewItem *top = breakpoints()->listView()->firstChild(); top; top = top->nextSibling())
        if (top->rtti() == BreakpointGroupItem::Rtti && static_cast<BreakpointGroupItem *>(top)->exceptionGroup)
            exceptions = static_cast<BreakpointGroupItem *>(top);
    ASSERT_NE(exceptions, nullptr);
    EXPECT_GT(exceptions->childCount(), 0) << exceptions->text(0).toStdString();
    const QPixmap *own = exceptions->pixmap(0);
    const QPixmap *user = breakpoints()->defaultGroup()->pixmap(0);
    ASSERT_TRUE(own && user);
    // The pictures are compared by content; two pixmap pointers could differ even for the same
    // icon.
    EXPECT_NE(own->toImage(), user->toImage());
    arm->debugStopClicked();
}

TEST_F(BreakpointSessionTest, AnAddressBreakpointShowsOnItsSourceLineAndGoesWhenTheSessionEnds)
{
    // The setting decides what happens to address rows at the stop, so it must be in place before
    // debugStopClicked().
    setSetting("Environment/Debugger/Disassembly Breakpoints", "Delete On Debug Stop");
    const int greeting = lineOf("app/main.c", "printf(\"Hello");
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    SymbolicDebuggerInterface *debugger = arm->debugger();
    // The debugger may know the file under another path than the editor, so the path is mapped
    // before the line is looked up.
    const QPair<QString, Path> mapped = arm->mapDebugFilePath(mainFile());
    const uint64_t address = debugger->sourceLineToAddresses(mapped.first, mapped.second, greeting);
    // All bits set is the answer for a line without an address; going on with it would make the
    // breakpoint text meaningless.
    ASSERT_NE(address, ~uint64_t(0));
    const QString text = "0x" + QString::number(address, 16);
    // An empty path and line -1 leave the text as the row's only position, and the same spelling
    // finds it again. The hex digits are not padded: 0x1a4 stays 0x1a4, unlike in a source row's
    // tip.
    breakpoints()->setBreakpoint(Path(), -1, text);
    BreakpointListItem *row = breakpoints()->findBreakpointByText(text);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->state(), 1) << row->reason.toStdString();
    EXPECT_EQ(breakpoints()->findBreakpoint(mainFile(), greeting), row) << "found through the line's address";
    // Starts as true so that the check below proves the call wrote to it.
    bool trace = true;
    EXPECT_EQ(breakpoints()->lineBreakpointState(mainFile(), greeting, trace), 1);
    EXPECT_FALSE(trace);
    EXPECT_EQ(breakpoints()->addressBreakpointState(address, trace), 1);
    // A source row beside the address row shows that the stop removes only the latter.
    breakpoints()->setBreakpoint(mainFile(), greeting + 2, 1);
    // No program was loaded for the dialogs: the session's own programs stay.
    const QStringList programs = debugger->loadedFiles();
    breakpoints()->unloadProgramForDialog(true);
    EXPECT_EQ(debugger->loadedFiles(), programs);

    arm->debugStopClicked();
    EXPECT_EQ(breakpoints()->findBreakpointByText(text), nullptr);
    EXPECT_NE(breakpoints()->findBreakpoint(mainFile(), greeting + 2), nullptr) << "source rows stay";
}

TEST_F(BreakpointSessionTest, TheDialogsOfferTheDebuggersSourceLinesSymbolsAndHardwareUnits)
{
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    SourceCodeBreakpointDialog source(arm.get(), arm.get());
    source.actionChanged("Stop");
    // The repeated call shows that the list is refilled, not added to.
    source.actionChanged("Stop");
    EXPECT_EQ(source.hardwareCombo->count(), 1) << "the choices once, however often the action changes";
    EXPECT_EQ(source.hardwareCombo->itemText(0), "Any");
    const auto items = [](QComboBox *box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    };
    EXPECT_EQ(items(source.actionCombo), QStringList{"Stop"}) << "the actions of a target without trace or chains";
    Q3ListViewItem *file = source.fileList->firstChild();
    // The list may show a longer path, so only its end is compared; the loop ends with null when
    // no file matches.
    while (file && !file->text(0).endsWith("app/main.c"))
        file = file->nextSibling();
    ASSERT_NE(file, nullptr);
    source.selectionChanged(file);
    EXPECT_EQ(source.fileEdit->text(), file->text(0));
    const QString count = QString::number(lineOf("app/main.c", "print_value(\"count\""));
    // findText() gives -1 for a missing entry: a line with code must be offered, the one above
    // main must not.
    EXPECT_GE(source.lineCombo->findText(count), 0);
    EXPECT_LT(source.lineCombo->findText(QString::number(lineOf("app/main.c", "int main(void)") - 1)), 0);

    ExpressionBreakpointDialog functions(arm.get(), true, arm.get());
    functions.actionChanged("Stop");
    EXPECT_EQ(functions.hardwareCombo->count(), 1);
    EXPECT_EQ(items(functions.triggerCombo), (QStringList{"Default", "Execute", "Read", "Write", "Read/Write"}));
    Q3ListViewItem *symbol = functions.symbolList->firstChild();
    while (symbol && symbol->text(0) != "sum_of_squares")
        symbol = symbol->nextSibling();
    ASSERT_NE(symbol, nullptr);
    // Selecting a symbol copies its name into the expression, as selecting a file did with its
    // path above.
    functions.selectionChanged(symbol);
    EXPECT_EQ(functions.expressionEdit->text(), "sum_of_squares");
}

// A load into the target counts as a debug session: the rows are placed before the program runs.
TEST_F(BreakpointSessionTest, ALoadIntoTheTargetPlacesTheRows)
{
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    const int mode = arm->mode;
    // Mode 0 makes the window look idle while the target stays connected, which is the situation
    // of a load outside a session. The old value is kept so that it can be put back.
    arm->mode = 0;
    const int count = lineOf("app/main.c", "print_value(\"count\"");
    breakpoints()->setBreakpoint(mainFile(), count, 1);
    BreakpointListItem *row = breakpoints()->findBreakpoint(mainFile(), count);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->debuggerBreakpoints().isEmpty()) << "between sessions nothing is placed";

    TargetInterface *target = arm->connectedTargetInterface();
    ASSERT_NE(target, nullptr);
    int load = 0;
    // From here to endLoad() the target is busy, and the rows can be placed although the mode is
    // still 0.
    target->beginLoad(&load);
    ASSERT_TRUE(arm->targetBusy());
    // The row was added before the load began and was left unplaced; the checks after this update
    // find it placed.
    EXPECT_GT(breakpoints()->updateEditorMarkers(), 0);
    EXPECT_EQ(row->state(), 1);
    EXPECT_NE(placed(row), nullptr) << "placed while the program loads";
    target->endLoad();
    // The mode is restored once the load has ended, so the window again matches the session that
    // is still open.
    arm->mode = mode;
}
