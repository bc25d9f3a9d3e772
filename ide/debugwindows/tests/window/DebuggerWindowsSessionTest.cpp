// The debugger windows in a session of the example on the simulator: the calls window's rows and
// the frame combo's texts, the disassembly window's location box and reset, the symbol browser's
// rows of the built program, and "Debug Locate" showing a typed-in register set.
#include "DecimalDebugWindowTest.h"
#include <debug/tests/window/RecordingTargetWindow.h>
#include <debugwindows/RegistersChooserDialog.h>
#include <debugwindows/tests/window/CurrentFrameValue.h>
#include <startup/VariableWindowsStartup.h>
#include <debugwindows/VariableView.h>
#include <debugwindows/LocalsWindow.h>
#include <gui/q3/Q3Header.h>

#include <gui/lists/BitFieldControllerListItem.h>
#include <gui/lists/BitFieldListItem.h>
#include <debugwindows/BreakpointWindow.h>
#include <debugwindows/CallGraphListViewItem.h>
#include <debugwindows/CallGraphWindow.h>
#include <settings/ObjectFileInformation.h>
#include <gui/lists/BreakpointListItem.h>
#include <debugwindows/CallStackItem.h>
#include <debugwindows/CallsWindow.h>
#include <debugwindows/DebugLocateDialog.h>
#include <debugwindows/DisassemblyWindow.h>
#include <debugwindows/ExecutionCountWindow.h>
#include <debugwindows/RegistersWindow.h>
#include <debugwindows/RegistersWindowListViewItem.h>
#include <debugwindows/SymbolsListViewItem.h>
#include <debugwindows/SymbolsWindow.h>
#include <debugwindows/TListViewItem.h>
#include <debugwindows/ThreadsWindow.h>
#include <debugwindows/TraceWindow.h>

#include <debug/CorvelWindowDebuggerHelperFunctions.h>
#include <debugwindows/DebuggerRegisterAccess.h>
#include <debugger/arm/core/ARMDebugger.h>
#include <project/StandardProjectSystem.h>
#include <disassembly/DisassemblyCodeEdit.h>
#include <disassembly/FileDisassemblyCodeEdit.h>
#include <widget/SourceLineDebugger.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>
#include <gui/frames/WidgetStrip.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/lists/CorvelListView.h>
#include <gui/lists/CorvelTreeWidget.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QDomDocument>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {
// The first registers window, shown, as the session's start-up makes it.
RegistersWindow *openRegistersWindow(ARMHalvaneWindow *arm)
{
    auto *registers = new RegistersWindow(QStringLiteral("Registers &1"), QIcon(), "Registers1Window", arm, "$ide_register_window",
                                          Qt::WindowFlags());
    // Registered under its session name as well as parented to the main window. The tests call
    // this before starting the debugger, so that the first stop finds the window and can fill it.
    arm->sessionObjects.insert("Register1", registers);
    registers->resize(420, 500);
    registers->show();
    return registers;
}
} // namespace

// Fixture of the session tests. It adds a calls window shortcut, a threads window and fixed call
// stack settings to the inherited main window. The tests then start or stop the example
// themselves, because several need their windows or settings in place before the first stop.
class DebuggerWindowsSessionTest : public DecimalDebugWindowTest
{
protected:
    void SetUp() override
    {
        DecimalDebugWindowTest::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function only. Without this
        // check the lines below would go on and use a main window that may not have been made.
        if (HasFatalFailure())
            return;
        // These three settings produce the texts the tests compare with: "unsigned int
        // sum_of_squares(n=10)" has the parameter's name and value but not its type. The
        // function's return type is shown regardless.
        setSetting("Environment/Call Stack/Show Parameter Types", "No");
        setSetting("Environment/Call Stack/Show Parameter Names", "Yes");
        setSetting("Environment/Call Stack/Show Parameter Values", "Yes");
        calls = arm->callsWindow;
        arm->threadsWindow = new ThreadsWindow(arm.get());
        calls->show();
    }

    // Walks the siblings from the first row and gives null when there are fewer than index + 1
    // rows. Callers use the result directly, so they wait until the list has the expected number
    // of rows first. The cast is unchecked and relies on the list holding call stack items.
    CallStackItem *row(int index)
    {
        Q3ListViewItem *item = calls->listView()->firstChild();
        for (int i = 0; item && i < index; ++i)
            item = item->nextSibling();
        return static_cast<CallStackItem *>(item);
    }
    // A disassembly window with its view, shown.
    DisassemblyWindow *showDisassemblyWindow()
    {
        // The main window has separate pointers for the window and for its view, and both are set
        // so that its disassembly commands reach this one. The tests show it before they start the
        // session.
        auto *disassembly = new DisassemblyWindow(arm.get());
        arm->disassemblyWindow = disassembly;
        arm->disassemblyView = disassembly->view();
        disassembly->resize(600, 400);
        disassembly->show();
        return disassembly;
    }
    // The editor an export opened, named after its window's contents; null for none.
    CodeEdit *exportedEditor(const char *name) const
    {
        // The search runs through to the end, so of several editors whose file name contains the
        // text the last in the list is returned.
        CodeEdit *exported = nullptr;
        for (CodeEdit *editor : arm->codeEdits())
            if (editor->filePath().fileName().contains(QLatin1String(name)))
                exported = editor;
        return exported;
    }

    // Shortcut to the main window's calls window, set in SetUp. It is not owned here.
    CallsWindow *calls = nullptr;
};

TEST_F(DebuggerWindowsSessionTest, TheCallsWindowListsTheFramesAndFollowsTheSelectedOne)
{
    setSetting("Environment/Call Stack/Show Call Location", "Yes");
    // Puts the innermost frame in row 0, so that row numbers equal frame numbers: row 0 is
    // sum_of_squares and row 1 its caller main. The settings are made before the stop, which fills
    // the list.
    setSetting("Environment/Call Stack/Most Recent At Top", "Yes");
    setSetting("Environment/Call Stack/Show Call Address", "Yes");
    ASSERT_TRUE(stopInCallee());
    const int frames = arm->debugger()->frameCount();
    ASSERT_GE(frames, 2);
    // The rows are filled some time after the stop, so the test waits for as many rows as the
    // debugger has frames before it touches any of them.
    ASSERT_TRUE(waitUntil([&] { return calls->listView()->childCount() == frames; }));
    EXPECT_EQ(row(0)->text(0), "unsigned int sum_of_squares(n=10)");
    EXPECT_TRUE(row(0)->text(calls->fileColumn).endsWith(QString("format.c : %1").arg(here().line)))
        << row(0)->text(calls->fileColumn).toStdString();
    EXPECT_EQ(row(0)->text(calls->callAddressColumn), arm->debugger()->codeAddressText(here().pc));
    EXPECT_EQ(row(1)->text(0), "int main()");
    EXPECT_TRUE(row(0)->isCurrentFrame());
    // Both frame combos list the same descriptions, outermost first, the innermost current; the
    // switch-frame combo's items carry the frame icon.
    QComboBox *combo = arm->callFrameComboAction->master();
    // The combo runs the other way round from the list: row r of the list is item frames - 1 - r
    // here, so the innermost frame is the last item.
    EXPECT_EQ(combo->itemText(frames - 1), "unsigned int sum_of_squares(n=10)");
    EXPECT_EQ(combo->itemText(frames - 2), "int main()");
    CorvelComboBox *switchFrames = arm->debugFrameCombo();
    ASSERT_EQ(switchFrames->count(), frames);
    EXPECT_EQ(switchFrames->itemText(frames - 1), "unsigned int sum_of_squares(n=10)");
    EXPECT_EQ(switchFrames->itemText(frames - 2), "int main()");
    EXPECT_EQ(switchFrames->currentIndex(), frames - 1);
    EXPECT_FALSE(switchFrames->itemIcon(0).isNull());
    EXPECT_EQ(calls->callStackLines(true).first(), "unsigned int sum_of_squares(n=10)");
    saveWindowScreenshot(calls);

    // Going up selects the caller. The current mark moves from row 0 to row 1, and the list's
    // current item follows it, which goToSource below depends on.
    arm->debugFrameUpClicked();
    EXPECT_FALSE(row(0)->isCurrentFrame());
    EXPECT_TRUE(row(1)->isCurrentFrame());
    EXPECT_EQ(calls->listView()->currentItem(), row(1));
    // Going to the row's source puts the caret on the call in main.
    calls->goToSource();
    CodeEdit *main = editorOf("app/main.c");
    ASSERT_NE(main, nullptr);
    // lineOf counts lines from 1 and the caret from 0, hence the - 1. The same correction appears
    // wherever a caret is compared with a source line.
    EXPECT_EQ(main->caretPosition().line, lineOf("app/main.c", "sum_of_squares(10)") - 1);
    // Switching to the innermost row's frame selects it in the main window.
    calls->listView()->setCurrentItem(row(0));
    calls->switchToFrame();
    EXPECT_EQ(arm->selectedFrameIndex(), 0);
    EXPECT_TRUE(row(0)->isCurrentFrame());

    // A breakpoint on the call shows under main's frame icon; the callee's row keeps its own.
    const QImage mainIcon = row(1)->pixmap(0)->toImage(), calleeIcon = row(0)->pixmap(0)->toImage();
    arm->breakpointWindow->setBreakpoint(main->filePath(), lineOf("app/main.c", "sum_of_squares(10)"), 1);
    calls->repaintRows();
    EXPECT_NE(row(1)->pixmap(0)->toImage(), mainIcon);
    EXPECT_EQ(row(0)->pixmap(0)->toImage(), calleeIcon);

    setSetting("Environment/Call Stack/Show Parameter Names", "No");
    // The new setting takes effect at the next request for the lines, without another stop: with
    // the names off, "n=10" becomes "10".
    EXPECT_EQ(calls->callStackLines(true).first(), "unsigned int sum_of_squares(10)") << "values only";

    // No frame selected while stopped: the calls and threads windows are emptied.
    arm->selectCallFrame(-1);
    EXPECT_EQ(calls->listView()->childCount(), 0);
    EXPECT_EQ(combo->count(), 0);
}

// A value typed into the Locals shows wherever the value shows: the call stack and both frame
// boxes list the frame's argument anew, and the selected frame stays selected.
TEST_F(DebuggerWindowsSessionTest, AValueEditedInTheLocalsShowsInTheCallStackAndTheFrameBoxes)
{
    setSetting("Environment/Call Stack/Most Recent At Top", "Yes");
    // The variable windows are made before the stop, so that the Locals window used below exists
    // when the stop delivers its values.
    createVariableWindows(arm.get());
    ASSERT_TRUE(stopInCallee());
    arm->localsWindow->resize(520, 300);
    arm->localsWindow->show();
    const int frames = arm->debugger()->frameCount();
    ASSERT_TRUE(waitUntil([&] { return calls->listView()->childCount() == frames && row(0)->text(0) == "unsigned int sum_of_squares(n=10)"; }));
    VariableView *locals = arm->localsWindow->view();
    // Looks the row up afresh at each call, since a refresh may replace the items and leave an
    // older pointer dangling. A row without a value is passed over, because it has not been filled
    // yet.
    const auto localN = [&]() -> Q3ListViewItem * {
        for (Q3ListViewItem *item = locals->firstChild(); item; item = item->nextSibling())
            if (item->text(VariableView::ExpressionColumn) == "n" && item->text(VariableView::ValueColumn) != "")
                return item;
        return nullptr;
    };
    // The name and value may be there before the type. Waiting for the type as well means the row
    // is complete before it is edited.
    ASSERT_TRUE(waitUntil([&] { return localN() && localN()->text(VariableView::TypeColumn) == "unsigned int"; }));

    // As the user edits: a click on the Value cell, the new digits, Return.
    Q3ListViewItem *n = localN();
    // itemRect gives a usable rectangle only for an item that is on screen, so the row is scrolled
    // into view before the click position is worked out.
    locals->ensureItemVisible(n);
    const QRect cell = locals->itemRect(n);
    // The header gives the column's position in the contents, and contentsX is how far these are
    // scrolled. With a column at 200 and a scroll of 50 the cell starts at 150 in the viewport;
    // the extra 4 pixels put the click inside it.
    const int x = locals->header()->sectionPos(VariableView::ValueColumn) - locals->contentsX() + 4;
    QTest::mouseClick(locals->viewport(), Qt::LeftButton, {}, QPoint(x, cell.center().y()));
    ASSERT_TRUE(locals->isRenaming());
    auto *editor = locals->viewport()->findChild<QLineEdit *>(QStringLiteral("qt_renamebox"));
    ASSERT_NE(editor, nullptr);
    // The edit box opens with the old value in it. Selecting the text makes the typed digit
    // replace it, so that the result is 3 and not 3 joined to the old digits.
    editor->selectAll();
    QTest::keyClicks(editor, "3");
    QTest::keyClick(editor, Qt::Key_Return);
    // Reads n from the debugged program and not from a window, which proves that the edit reached
    // the target before the windows are checked.
    EXPECT_EQ(currentFrameValue(arm.get(), "n"), 3u);

    QComboBox *toolBarFrames = arm->callFrameComboAction->master();
    CorvelComboBox *frameBox = arm->debugFrameCombo();
    ASSERT_TRUE(waitUntil([&] { return localN() && localN()->text(VariableView::ValueColumn) == "3"; }));
    // The frames are listed anew after the edit, so the row count is checked first. During the
    // refill row(0) may not exist yet, and the short-circuit keeps it from being used.
    ASSERT_TRUE(waitUntil([&] { return calls->listView()->childCount() == frames && row(0)->text(0) == "unsigned int sum_of_squares(n=3)"; }))
        << row(0)->text(0).toStdString();
    EXPECT_EQ(toolBarFrames->itemText(frames - 1), "unsigned int sum_of_squares(n=3)");
    EXPECT_EQ(frameBox->count(), frames);
    EXPECT_EQ(frameBox->itemText(frames - 1), "unsigned int sum_of_squares(n=3)");
    EXPECT_EQ(arm->selectedFrameIndex(), 0);
    EXPECT_EQ(toolBarFrames->currentIndex(), frames - 1);
    EXPECT_EQ(frameBox->currentIndex(), frames - 1);
    EXPECT_TRUE(row(0)->isCurrentFrame());
    saveWindowScreenshot(calls);

    // With the caller's frame selected the edit keeps it selected.
    arm->debugFrameUpClicked();
    // Frame 1 is the caller. A refresh that rebuilt the boxes and fell back on the innermost frame
    // would go unnoticed with frame 0 selected, so this part repeats the check with another one.
    ASSERT_EQ(arm->selectedFrameIndex(), 1);
    arm->refreshDebugValues();
    EXPECT_EQ(arm->selectedFrameIndex(), 1);
    // Item frames - 2 is the caller in the box, which lists the outermost frame first. With 2
    // frames, for instance, frame 1 is item 0.
    EXPECT_EQ(frameBox->currentIndex(), frames - 2);
    ASSERT_TRUE(waitUntil([&] { return calls->listView()->childCount() == frames && row(1)->isCurrentFrame(); }));
}

TEST_F(DebuggerWindowsSessionTest, TheLocationBoxNamesTheFunctionAndOffsetAtTheCaret)
{
    // The window's strip comes from the installed GUI definition, as at start-up.
    GUIBuilder builder(nullptr);
    ASSERT_TRUE(builder.loadGuiFile(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/corvel.xml")));
    DisassemblyWindow *disassembly = showDisassemblyWindow();
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    // The start's "Debug" perspective lays the windows out as it keeps them: this one is shown there again.
    arm->showWindow(disassembly, false);
    QString name;
    uint64_t start = 0;
    // Fills in both the name and the start address of the function at the stop. The start is what
    // the listing is asked for and what the offsets below are counted from.
    ASSERT_TRUE(arm->debugger()->functionSymbolAt(here().pc, name, start));
    ASSERT_EQ(name, "main");
    DisassemblyCodeEdit *view = disassembly->view();
    arm->showDisassemblyAt(start, false);
    // The listing arrives later than the request. Until then it is marked stale or has at most one
    // line, so both conditions have to hold before its lines are examined.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isListingStale() && view->lineCount() > 1; }, 5000));
    // The lines of main's start: a label line before the first instruction, then more code.
    int first = -1;
    for (int line = 0; line < view->lineCount() && first < 0; ++line)
        if (view->lineAddress(line) == qint64(start))
            first = line;
    ASSERT_GT(first, 0) << view->bufferText().toStdString();
    // Lines without an address, such as labels or source text, answer with a negative number. They
    // are skipped to find the next line that holds an instruction.
    int next = first + 1;
    while (next < view->lineCount() && view->lineAddress(next) < 0)
        ++next;
    ASSERT_LT(next, view->lineCount());
    const uint64_t later = uint64_t(view->lineAddress(next));
    // The lambda is called at once with next. It moves the caret, updates the location by hand so
    // the result does not depend on a timer or signal, and returns the hint text.
    const QString hint = [&](int line) {
        view->setCaretPosition({line, 0});
        disassembly->updateLocation();
        return disassembly->locationBox()->lineEdit()->hintText();
    }(next);
    // The offset is given in lower-case hexadecimal from the function's start. If the next
    // instruction lies 2 bytes on, the hint is "main + 0x2"; at the start itself the offset is
    // left out and the hint is "main".
    EXPECT_EQ(hint, "main + 0x" + QString::number(later - start, 16));
    view->setCaretPosition({first, 0});
    disassembly->updateLocation();
    EXPECT_EQ(disassembly->locationBox()->lineEdit()->hintText(), "main");
    if (view->lineAddress(first - 1) < 0) {
        view->setCaretPosition({first - 1, 0});
        disassembly->updateLocation();
        EXPECT_EQ(disassembly->locationBox()->lineEdit()->hintText(), "main") << "a label line names what follows";
    }
    saveWindowScreenshot(disassembly);

    // A breakpoint on a source line marks the listing line of its address.
    const int greeting = lineOf("app/main.c", "printf(\"Hello");
    const Path mainFile(sourceFolder() + "app/main.c");
    arm->breakpointWindow->setBreakpoint(mainFile, greeting, 1);
    // A negative result means the line has no code, which is why the value is kept signed and
    // checked before it is compared with listing addresses.
    const qint64 greetingAddress = CodeEdit::sourceDebugger()->sourceLineAddress(mainFile, greeting);
    ASSERT_GE(greetingAddress, 0);
    int marked = -1;
    for (int line = 0; line < view->lineCount() && marked < 0; ++line)
        if (view->lineAddress(line) == greetingAddress)
            marked = line;
    ASSERT_GE(marked, 0) << "main's listing holds the call";
    bool trace = false;
    // The two checks belong together: the line with the breakpoint's address is marked, and main's
    // first line, which has none, is not.
    EXPECT_NE(view->breakpointState(marked, nullptr, trace), 0);
    EXPECT_EQ(view->breakpointState(first, nullptr, trace), 0);
    // A file's listing answers by the addresses of its own line map, as the window's does.
    auto *fileMap = new DisassemblyLineMap;
    fileMap->addLine(2, uint64_t(greetingAddress), 4);
    fileMap->sort();
    FileDisassemblyCodeEdit fileListing(nullptr, sourceFolder() + "app/Hello Debug/Hello.elf", fileMap, {});
    fileListing.setLines({"<main>:", "    call printf"});
    EXPECT_EQ(fileListing.breakpointState(0, nullptr, trace), 0) << "a line without an address";
    EXPECT_NE(fileListing.breakpointState(1, nullptr, trace), 0);
    fileListing.setCaretPosition({0, 0});
    // The caret is on the label line. With no address to run to, the command reports failure and
    // sets nothing.
    EXPECT_FALSE(fileListing.setRunToBreakpoint());

    // The box is the strip's, beside the window's stepping commands; Return in it shows the value
    // of what was typed, evaluated in the selected frame, and empties it.
    EXPECT_EQ(disassembly->objectName(), "$ide_disassembly_window");
    auto *box = disassembly->locationBox()->lineEdit();
    EXPECT_TRUE(disassembly->dockToolbar()->isAncestorOf(box));
    EXPECT_EQ(disassembly->focusProxy(), view);
    const auto typeAndReturn = [&](const QString &text) {
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->text(), "") << text.toStdString();
    };
    // The spaces around the number are part of the test: they have to be ignored when the text is
    // evaluated. The lambda also checks that Return leaves the box empty.
    typeAndReturn("  0x" + QString::number(later, 16) + "  ");
    EXPECT_EQ(view->shownAddress, later);
    typeAndReturn("main");
    EXPECT_EQ(view->shownAddress, start) << "a function's name is its address";
    // The view stays at main's start from the step before, which shows that empty input is ignored
    // and not evaluated to address 0 as the unknown symbol below is.
    typeAndReturn("");
    EXPECT_EQ(view->shownAddress, start) << "an empty box shows nothing new";
    typeAndReturn("no_such_symbol");
    EXPECT_EQ(view->shownAddress, 0u) << "what does not evaluate is address 0";

    arm->debugStopClicked();
    // An emptied text view may still count one blank line, so up to one is accepted. The next
    // check makes sure that this line has no address.
    EXPECT_LE(view->lineCount(), 1) << "the ended session's listing is gone";
    EXPECT_EQ(view->lineAddress(0), -1);
    EXPECT_EQ(box->hintText(), "Location");
}

TEST_F(DebuggerWindowsSessionTest, TheSymbolBrowserListsTheBuiltProgramAndGoesToADefinition)
{
    // Set before the browser is built, since the loops below expect the tree in this shape: source
    // files at the top level and their symbols one level down.
    setSetting("Environment/Symbol Browser/Grouping", "Group By Source File");
    // Used twice: for the browser under test and later for a second one that is never shown and so
    // stays without a program.
    const auto newBrowser = [&] {
        return new SymbolsWindow("S&ymbol Browser", QIcon(), "SymbolBrowserWindow", arm.get(), "$ide_symbols_window");
    };
    auto *symbols = newBrowser();
    arm->symbolsWindow = symbols;
    symbols->refresh();
    // Asking a hidden browser to refresh must not read the program. The work is put off until
    // show(), after which isBuilt() is true.
    EXPECT_EQ(symbols->tree()->topLevelItemCount(), 0) << "a hidden browser waits until it is shown";
    symbols->show();
    ASSERT_TRUE(symbols->isBuilt());
    ASSERT_EQ(symbols->executables()->count(), 1);
    EXPECT_FALSE(symbols->executables()->isVisible()) << "one executable needs no choice";
    EXPECT_TRUE(symbols->executables()->currentText().endsWith("Hello.elf"));
    SymbolsListViewItem *mainRow = nullptr, *file = nullptr;
    // Looks through the symbols below each top-level row and keeps the matching row together with
    // its group. The group is needed for the check of the sums.
    for (int top = 0; top < symbols->tree()->topLevelItemCount(); ++top) {
        QTreeWidgetItem *group = symbols->tree()->topLevelItem(top);
        for (int i = 0; i < group->childCount(); ++i)
            if (group->child(i)->text(0) == "main") {
                mainRow = static_cast<SymbolsListViewItem *>(group->child(i));
                file = static_cast<SymbolsListViewItem *>(group);
            }
    }
    ASSERT_NE(mainRow, nullptr);
    EXPECT_EQ(file->text(0), "main.c");
    uint32_t code = 0;
    // Adds up the code sizes of the file's symbols independently, to compare with the total that
    // the file row holds.
    for (int i = 0; i < file->childCount(); ++i)
        code += static_cast<SymbolsListViewItem *>(file->child(i))->code;
    EXPECT_EQ(file->code, code) << "the file row sums its symbols";
    EXPECT_EQ(mainRow->code, mainRow->symbol()->size());
    EXPECT_GT(mainRow->code, 0u);

    symbols->tree()->setCurrentItem(mainRow);
    EXPECT_TRUE(symbols->goToDefinitionAction()->isEnabled());
    symbols->goToDefinition();
    CodeEdit *main = editorOf("app/main.c");
    ASSERT_NE(main, nullptr);
    // The line row at main's start, on its declaration or the brace after it.
    const int declared = lineOf("app/main.c", "int main(void)");
    // The debug information may place a function's first line on the declaration or on the brace
    // below it, so both are accepted. The caret is then compared with the symbol's own line.
    EXPECT_GE(mainRow->symbol()->line(), declared);
    EXPECT_LE(mainRow->symbol()->line(), declared + 1);
    EXPECT_EQ(main->caretPosition().line, mainRow->symbol()->line() - 1);

    symbols->tree()->setCurrentItem(file);
    EXPECT_FALSE(symbols->goToDefinitionAction()->isEnabled()) << "a group row has no definition";

    // The tree as text in a new editor; a browser showing no program exports nothing.
    const int editors = arm->codeEdits().size();
    // The unique_ptr deletes this browser at the end of the test, although the main window is its
    // parent. That is allowed in Qt: a destroyed child removes itself from its parent.
    std::unique_ptr<SymbolsWindow> empty(newBrowser());
    empty->exportAsText();
    EXPECT_EQ(arm->codeEdits().size(), editors);
    symbols->exportAsText();
    ASSERT_EQ(arm->codeEdits().size(), editors + 1);
    CodeEdit *exported = exportedEditor("Symbols");
    ASSERT_NE(exported, nullptr);
    const QStringList lines = exported->bufferText().split('\n');
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString &line) { return line.startsWith("main.c"); }))
        << "a group row at the left";
    // The symbol rows are indented and followed by further columns. Trimming the line and taking
    // what stands before the first space leaves the name, so "main.c" does not count as "main".
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString &line) {
        return line.trimmed().section(QLatin1Char(' '), 0, 0) == "main";
    })) << exported->bufferText().toStdString();
}

TEST_F(DebuggerWindowsSessionTest, DebugLocateShowsTheProgramAsTheTypedRegistersDescribeIt)
{
    ASSERT_TRUE(stopInCallee());
    auto *debugger = dynamic_cast<ARMDebugger *>(arm->debugger());
    ASSERT_NE(debugger, nullptr);
    DebuggerLocation caller;
    // Reads the location of frame 1, which is main at its call of sum_of_squares. Its program
    // counter and stack pointer are the values typed into the dialog later.
    debugger->frameInfo(debugger->frame(1), caller);
    const DebuggerLocation stop = here();
    // Steps down index rows from the first and returns null past the end. Here row n holds
    // register rn for 0 to 15, and row 16 holds xpsr.
    auto rowAt = [](CorvelListView *list, int index) {
        Q3ListViewItem *row = list->firstChild();
        while (row && index--)
            row = row->nextSibling();
        return row;
    };
    {
        DebugLocateDialog unedited(arm.get());
        const std::vector<uint64_t> current = unedited.values();
        // Seventeen values: r0 to r15 and the status register. The size is asserted because
        // current[15] is read below.
        ASSERT_EQ(current.size(), 17u);
        CorvelListView *list = unedited.registerList();
        EXPECT_EQ(rowAt(list, 0)->text(0), "r0");
        EXPECT_EQ(rowAt(list, 15)->text(0), "r15");
        EXPECT_EQ(rowAt(list, 16)->text(0), "xpsr") << "the status register of an M-profile core";
        EXPECT_EQ(rowAt(list, 13)->text(1), "0x" + QString::number(stop.sp, 16).rightJustified(8, '0'))
            << "values as the registers evaluate, in hexadecimal";
        // The register's bit 0 is the Thumb flag and not part of the address, so it is masked off
        // before the comparison with the stop and checked by itself on the next line.
        EXPECT_EQ(current[15] & ~1ull, stop.pc) << "filled with the registers of the stop";
        EXPECT_EQ(current[15] & 1, 1u) << "a Cortex-M3 runs Thumb code";
        // Accepting without an edit is the control case: the function, address and line have to
        // stay as they were, so the change seen later comes from the typed values.
        unedited.accept();
        EXPECT_EQ(here().function, stop.function) << "the registers as they are locate the same stop";
        EXPECT_EQ(here().pc, stop.pc);
        EXPECT_EQ(here().line, stop.line);
    }
    DebugLocateDialog dialog(arm.get());
    CorvelListView *list = dialog.registerList();
    // The caller's program counter and stack, typed into their cells: the program is shown as it
    // was in main.
    const struct
    {
        // One value is typed in hexadecimal, with bit 0 set as a Thumb program counter has it, and
        // the other in decimal. Both forms have to be understood, and the bit must not show in the
        // address that is located.
        int row;
        QString text;
    } edits[] = {{15, "0x" + QString::number(caller.pc | 1, 16)}, {13, QString::number(caller.sp)}};
    for (const auto &edit : edits) {
        Q3ListViewItem *row = rowAt(list, edit.row);
        list->setCurrentItem(row);
        // Emits the signal a double click gives, which opens the edit box in the Value cell. The
        // row is made current first, as a real click would do.
        emit list->doubleClicked(row);
        auto *box = list->findChild<QLineEdit *>("qt_renamebox");
        ASSERT_NE(box, nullptr) << "the value is edited in place";
        box->setText(edit.text);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(row->text(1), edit.text);
        // The closed edit box is deleted later, through the event loop. It has the same object
        // name as the next one, so without this the second round could find the finished box and
        // type into it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the finished editor
    }
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(here().function, "int main");
    // Compared without the Thumb bit: caller.pc | 1 was typed in, and the shown location is at
    // caller.pc again.
    EXPECT_EQ(here().pc, caller.pc);
}

// The session's register groups come from the project's documents: the memory map's groups reach
// the registers window, and a processor description that cannot be loaded leaves no groups.
TEST_F(DebuggerWindowsSessionTest, TheSessionsRegisterGroupsComeFromTheProjectsDocuments)
{
    const QString mapFile = sourceFolder() + "board/MPS2_AN385_MemoryMap.xml";
    const QByteArray original = readWholeFile(mapFile);
    // Writes the original memory map back when the test ends. A destructor does this because a
    // failed ASSERT leaves the function early, and the changed map would otherwise stay behind for
    // other tests. It is created before the file is overwritten.
    struct Restore {
        QString file;
        QByteArray text;
        ~Restore()
        {
            QFile out(file);
            if (out.open(QIODevice::WriteOnly))
                out.write(text);
        }
    } restore{mapFile, original};
    {
        // The block closes the file, and so flushes it, before the session starts and reads the
        // map.
        QFile out(mapFile);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("<!DOCTYPE Board_Memory_Definition_File>\n<Root name=\"Board\">\n"
                  "  <MemorySegment access=\"ReadOnly\" name=\"FLASH\" start=\"0x00000000\" size=\"0x00400000\"/>\n"
                  "  <MemorySegment access=\"Read/Write\" name=\"RAM\" start=\"0x20000000\" size=\"0x00400000\">\n"
                  "    <RegisterGroup name=\"Mailbox\" start=\"0x20000100\" default_visible=\"Yes\">\n"
                  "      <Register name=\"WORD\" start=\"0x20000100\" size=\"4\" access=\"ReadOnly\"/>\n"
                  "    </RegisterGroup>\n  </MemorySegment>\n</Root>\n");
    }
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    SymbolicDebuggerInterface *debugger = arm->debugger();
    EXPECT_EQ(debugger->memoryMapRegisterGroupNames(), QStringList({"Mailbox"}));
    const DebuggerRegisterList *mailbox = debugger->memoryMapRegisterGroup("Mailbox");
    ASSERT_NE(mailbox, nullptr);
    // The size is asserted before front() is used. The register's number is its address from the
    // map, 0x20000100.
    ASSERT_EQ(mailbox->size(), 1u);
    EXPECT_STREQ(mailbox->front()->name, "WORD");
    EXPECT_EQ(mailbox->front()->number, 0x20000100u);
    EXPECT_EQ(mailbox->front()->access, int(DebuggerRegister::ReadOnly));
    // The same groups are asked for through the access object the windows use. It has to give the
    // memory map's groups as the debugger does, and the groups of the processor description
    // besides.
    DebuggerRegisterAccess access(arm.get());
    EXPECT_EQ(access.memoryMapRegisterGroupNames(), QStringList({"Mailbox"}));
    EXPECT_TRUE(access.registerGroupNames().contains("CPU")) << "the installed description's groups";

    // The "Common" configuration carries the attribute that names the processor description, so
    // setting it there makes the debugged configuration see it.
    ProjectElement *common = StandardProjectSystem::configurationElement(
        arm->projectSystem()->findProject("Hello"), QStringLiteral("Common"));
    ASSERT_NE(common, nullptr);
    // A group applies when the debugged project has the value its condition names.
    const QString description = sourceFolder() + "conditional_registers.xml";
    {
        QFile out(description);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // With a Cortex-M3 target, "Always" has no condition and "This Core" finds its value in
        // the comma-separated list. "Other Core" does not match. "Both" needs its two conditions
        // to hold, and the empty entry in "VFP,,Cortex-M3" does no harm. "No Second Value" names a
        // second property without a value and is left out.
        out.write("<Processor><RegisterGroup name=\"Always\"/>"
                  "<RegisterGroup name=\"This Core\" property=\"arm_core_type\" value=\"Cortex-M0,Cortex-M3\"/>"
                  "<RegisterGroup name=\"Other Core\" property=\"arm_core_type\" value=\"Cortex-M4\"/>"
                  "<RegisterGroup name=\"Both\" property=\"arm_core_type\" value=\"VFP,,Cortex-M3\""
                  " property2=\"arm_core_type\" value2=\"Cortex-M3\"/>"
                  "<RegisterGroup name=\"No Second Value\" property=\"arm_core_type\" value=\"Cortex-M3\""
                  " property2=\"arm_core_type\"/></Processor>");
    }
    StandardProjectSystem::setAttribute(common, "debug_cpu_registers_file", description);
    // The debugger keeps the groups it has read. Clearing this state makes the next request read
    // the file that the attribute now names; without it the earlier groups would be returned.
    debugger->clearFrontEndState();
    ASSERT_NE(arm->connectedTargetInterface(), nullptr) << "the connected target answers the conditions";
    EXPECT_EQ(debugger->cpuRegisterGroupNames(), QStringList({"Always", "This Core", "Both"}));
    QFile::remove(description);

    StandardProjectSystem::setAttribute(common, "debug_cpu_registers_file", "/nowhere/cpu.xml");
    debugger->clearFrontEndState();
    EXPECT_TRUE(debugger->cpuRegisterGroupNames().isEmpty());
    QString error;
    // Loading directly shows what the empty list above does not tell: the result is null and the
    // reason, with the file's path, is put into error.
    EXPECT_EQ(arm->debuggerHelperFunctions()->loadCPURegisters(error), nullptr);
    EXPECT_EQ(error, "Failed to load /nowhere/cpu.xml");
    StandardProjectSystem::setAttribute(common, "debug_cpu_registers_file", "");
}

TEST_F(DebuggerWindowsSessionTest, TheRegistersWindowShowsEditsAndKeepsTheCoreRegisters)
{
    // Opened before the start, so that the first stop fills it.
    RegistersWindow *registers = openRegistersWindow(arm.get());
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    // Finds the row by group and name at each call, so the waits below do not hold on to a row
    // that a refresh has replaced.
    const auto row = [&](const char *name) { return registers->findRegisterItem("CPU", name); };
    // The installed description shows the CPU group, open, and the stop reads it.
    ASSERT_TRUE(waitUntil([&] { return row("pc") && row("pc")->valid; }))
        << "groups: " << registers->cpuGroupNames().join(",").toStdString();
    EXPECT_EQ(registers->findGroupItem("CPU - Stack Pointers"), nullptr) << "not shown by default";
    EXPECT_TRUE(registers->findGroupItem("CPU")->isExpanded());
    // The Thumb bit is masked on both sides, since the register and the stop's address may differ
    // in it. The stack pointer has no such bit and is compared as it is.
    EXPECT_EQ(row("pc")->value & ~1ull, here().pc & ~1ull);
    EXPECT_EQ(row("sp")->value, here().sp);
    RegistersWindowListViewItem *xpsr = row("xpsr");
    // The fields are the children of the register's row. The count is asserted because the fields
    // are fetched by position: 5 is the T bit, shown as a check box, and 6 the exception number,
    // shown by name.
    ASSERT_EQ(xpsr->childCount(), 7);
    auto *thumb = dynamic_cast<BitFieldCheckedListItem *>(xpsr->child(5));
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->text(0), "T");
    EXPECT_EQ(thumb->checkState(1), Qt::Checked) << "a Cortex-M core runs Thumb code";
    auto *isr = dynamic_cast<BitFieldControllerListItem *>(xpsr->child(6));
    ASSERT_NE(isr, nullptr);
    EXPECT_EQ(isr->text(1), "Thread (0)");
    saveWindowScreenshot(registers);

    // A value typed into r0 reaches the target and is read back from it.
    auto *debugger = dynamic_cast<ARMDebugger *>(arm->debugger());
    ASSERT_NE(debugger, nullptr);
    RegistersWindowListViewItem *r0 = row("r0");
    // Edits the row as the user does: the double click on column 1 opens the value for editing,
    // and setText on that column then delivers the typed text.
    registers->itemDoubleClicked(r0, 1);
    r0->setText(1, "0x1234");
    uint64_t value = 0;
    // Asks the debugger for register 0 directly, so the check does not rest on what the row shows.
    // The row then shows the value read back, padded to eight digits: "0x1234" becomes
    // "0x00001234".
    ASSERT_TRUE(debugger->readLocation(arm->currentFrame(), 0, 0, true, value));
    EXPECT_EQ(value, 0x1234u);
    EXPECT_EQ(r0->text(1), "0x00001234");
    // The display format applies to the current row, so r0 is selected first. 0x1234 is 4096 + 512
    // + 48 + 4 = 4660.
    registers->tree()->setCurrentItem(r0);
    registers->showAsDecimal();
    EXPECT_EQ(r0->text(1), "4660");

    // A step changes the program counter: the next read marks it.
    arm->debugStepOverClicked();
    ASSERT_TRUE(stopped());
    // The row is refreshed after the stop, so the test waits until it agrees with the new
    // location. A value of 0 is not accepted as read.
    ASSERT_TRUE(waitUntil([&] { return row("pc")->value != 0 && (row("pc")->value & ~1ull) == (here().pc & ~1ull); }));
    EXPECT_TRUE(row("pc")->changed);

    // Writing the program counter moves the shown execution point.
    const int greeting = lineOf("app/main.c", "printf(\"Hello");
    const qint64 greetingAddress =
        CodeEdit::sourceDebugger()->sourceLineAddress(Path(sourceFolder() + "app/main.c"), greeting);
    ASSERT_GE(greetingAddress, 0);
    RegistersWindowListViewItem *pc = row("pc");
    registers->itemDoubleClicked(pc, 1);
    // The row writes the new program counter to the target, and the main window has to move its
    // execution point with it although the program has not run.
    pc->setText(1, "0x" + QString::number(greetingAddress, 16));
    EXPECT_EQ(here().line, greeting);
    EXPECT_EQ(pc->value & ~1ull, uint64_t(greetingAddress) & ~1ull);

    // Ending the session records the tree: the session element keeps the decimal r0.
    arm->debugStopClicked();
    // The tree is already empty when saveSession is called below. What is saved must therefore
    // have been recorded as the session ended, while the rows still existed.
    EXPECT_EQ(registers->tree()->topLevelItemCount(), 0);
    QDomDocument document;
    QDomElement element = document.createElement("Register1");
    registers->saveSession(document, element, QString());
    ASSERT_EQ(element.childNodes().count(), 1);
    // The element holds one child, named after the project and its configuration. Rows are written
    // as a path of group and register, so the decimal r0 is "CPU/r0" and the open group is "CPU".
    EXPECT_EQ(element.firstChildElement().attribute("name"), "Hello_Debug");
    EXPECT_EQ(element.firstChildElement().attribute("decimalNodes"), "CPU/r0");
    EXPECT_EQ(element.firstChildElement().attribute("openNodes"), "CPU");
}

// A session whose target has a debug component of its own beside the core.
class DebugComponentSessionTest : public RecordingTargetFixture<DecimalDebugWindowTest>
{
};

TEST_F(DebugComponentSessionTest, TheRegistersWindowShowsReadsAndWritesADebugComponentsRegister)
{
    RegistersWindow *registers = openRegistersWindow(arm.get());
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    ASSERT_NE(target(), nullptr);
    // The register is addressed by the component's part number in the upper half and the
    // register's offset, here 0, in the lower. The write recorded by the target is compared with
    // this number.
    const uint32_t control = RecordingSimulatorTarget::Part << 16;
    // The component is offered among the groups; the user picks its control register.
    closeWhenShown([](QWidget *shown) {
        auto *chooser = qobject_cast<RegistersChooserDialog *>(shown);
        ASSERT_NE(chooser, nullptr);
        QTreeWidgetItem *entry = nullptr;
        for (QTreeWidgetItemIterator it(chooser->tree()); *it && !entry; ++it)
            if ((*it)->text(0) == "DWT_CTRL")
                entry = *it;
        ASSERT_NE(entry, nullptr) << "the chooser lists the component's registers";
        // Ticking the entry and accepting the dialog is the user's choice of this one register.
        // The dialog's accept is called by name through the meta-object.
        entry->setCheckState(0, Qt::Checked);
        QMetaObject::invokeMethod(chooser, "accept");
    });
    registers->chooseRegisters();
    RegistersWindowListViewItem *row = registers->findRegisterItem("DWT", "DWT_CTRL");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isDebugRegister);
    ASSERT_TRUE(waitUntil([&] { return row->valid; })) << "read through the debugger's debug-register access";
    EXPECT_EQ(row->value, 0x40000000u);
    EXPECT_EQ(row->text(1), "0x40000000");
    saveWindowScreenshot(registers);

    // A value typed into it is written to the component and read back from it.
    registers->itemDoubleClicked(row, 1);
    row->setText(1, "0x40000001");
    // One edit must cause exactly one write. The size is asserted before front() reads the pair of
    // register and value.
    ASSERT_EQ(target()->writes.size(), 1u);
    EXPECT_EQ(target()->writes.front(), std::make_pair(control, 0x40000001u));
    EXPECT_EQ(row->text(1), "0x40000001");
    EXPECT_TRUE(row->changed);
}

TEST_F(DebuggerWindowsSessionTest, StackUsageShowsTheBuiltProgramsCallTree)
{
    auto *callGraph = new CallGraphWindow("Stack &Usage", QIcon(), "CallGraphWindow", arm.get(), "$ide_stack_usage_window");
    arm->callGraphWindow = callGraph;
    callGraph->resize(500, 400);
    callGraph->show();
    // Nothing asks for a build here: show() alone has to do it, and the tree can be searched at
    // once afterwards.
    ASSERT_TRUE(callGraph->isBuilt()) << "the first show builds";
    // The program's calls from its reset handler down to the example's own functions.
    QTreeWidgetItem *callee = nullptr;
    for (QTreeWidgetItemIterator it(callGraph->tree()); *it && !callee; ++it)
        if ((*it)->text(0) == "sum_of_squares")
            callee = *it;
    ASSERT_NE(callee, nullptr);
    QTreeWidgetItem *top = callee;
    // Climbs from the function to its root, which shows that the calls are followed from the reset
    // handler down to it.
    while (top->parent())
        top = top->parent();
    EXPECT_EQ(top->text(0), "reset_handler");
    EXPECT_FALSE(top->text(2).isEmpty()) << "the root's stack need";
    // A caller's need includes that of the functions it calls, so the sum at the root cannot be
    // smaller than the sum at the callee.
    EXPECT_GE(static_cast<CallGraphListViewItem *>(top)->sumFrameSize,
              static_cast<CallGraphListViewItem *>(callee)->sumFrameSize);

    // Go To Definition opens the function's file, found from the debug information's name, at its line.
    callGraph->tree()->setCurrentItem(callee);
    callGraph->goToDefinitionAction()->activate();
    CodeEdit *format = editorOf("format/format.c");
    ASSERT_NE(format, nullptr);
    SymbolInformation *function = static_cast<CallGraphListViewItem *>(callee)->symbol;
    // The symbol's line counts from 1 and the caret from 0.
    EXPECT_EQ(format->caretPosition().line, function->line() - 1);
    // The line row at the function's start, on its declaration or the brace after it.
    const int declared = lineOf("format/format.c", "unsigned sum_of_squares(unsigned n)");
    EXPECT_GE(function->line(), declared);
    EXPECT_LE(function->line(), declared + 1);
    // A double click on a callee shows where it is called from, whichever row is current.
    callGraph->tree()->setCurrentItem(top);
    callGraph->expand();
    QTreeWidgetItem *fromMain = nullptr;
    for (QTreeWidgetItemIterator it(callGraph->tree()); *it && !fromMain; ++it)
        if ((*it)->text(0) == "sum_of_squares" && (*it)->parent()->text(0) == "main")
            fromMain = *it;
    ASSERT_NE(fromMain, nullptr);
    // The signal is emitted for the sum_of_squares row below main. It has to lead to the call
    // inside main, unlike Go To Definition above, which led to the function's own file.
    emit callGraph->tree()->itemDoubleClicked(fromMain, 0);
    CodeEdit *caller = editorOf("app/main.c");
    ASSERT_NE(caller, nullptr);
    EXPECT_EQ(caller->caretPosition().line, lineOf("app/main.c", "sum_of_squares(10)") - 1);
    // The tree as text in a new editor named after "Symbols".
    const int editors = arm->codeEdits().size();
    callGraph->exportAction()->activate();
    ASSERT_EQ(arm->codeEdits().size(), editors + 1);
    CodeEdit *exported = exportedEditor("Symbols");
    ASSERT_NE(exported, nullptr);
    EXPECT_TRUE(exported->bufferText().contains("reset_handler"));
    saveWindowScreenshot(callGraph);
    // Closing the solution removes the program the tree was built from, so the rows, which refer
    // to its symbols, have to go as well.
    arm->closeSolution();
    EXPECT_EQ(callGraph->tree()->topLevelItemCount(), 0) << "closing the solution empties it";
}

TEST_F(DebuggerWindowsSessionTest, TheSimulatorsTraceAndProfileReachTheirWindows)
{
    auto *trace = new TraceWindow(QStringLiteral("Execution &Trace"), QPixmap(), "ExecutionTraceWindow", arm.get(),
                                  "$ide_trace_window");
    // As the start-up registers it: the debug start finds the session's trace window by name.
    arm->sessionObjects.insert(QStringLiteral("TraceWindow"), trace);
    auto *profile = new ExecutionCountWindow(arm.get());
    trace->resize(700, 300);
    profile->resize(500, 300);
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    // The start's "Debug" perspective lays the windows out as it keeps them: these are shown there again.
    trace->show();
    profile->show();
    // The trace is read after the stop, so the rows are waited for. On a timeout the list's
    // overlay text is printed, as it may tell why the list is empty.
    ASSERT_TRUE(waitUntil([&] { return trace->listView()->childCount() > 0; }))
        << trace->listView()->overlayText().toStdString();
    // The page ends at the stop, the call of main; the instructions before it name their function.
    auto *last = static_cast<TListViewItem *>(trace->listView()->lastItem());
    // The rows are of different kinds: 32 is found on the row "main Called" and 1 on a row for an
    // instruction. The instruction above the last row is the call itself, so its function is the
    // caller, __startup_c.
    EXPECT_EQ(last->kind, 32);
    EXPECT_EQ(last->text(1), "main Called");
    auto *call = static_cast<TListViewItem *>(last->itemAbove());
    EXPECT_EQ(call->kind, 1);
    EXPECT_TRUE(call->text(1).contains("<main>")) << call->text(1).toStdString();
    EXPECT_EQ(call->text(3), "__startup_c");
    EXPECT_TRUE(call->text(2).startsWith("0x")) << "the debugger's address text";
    EXPECT_EQ(trace->countLabel()->text(), QStringLiteral("of %1").arg(trace->entryCount()));
    saveWindowScreenshot(trace);
    // "Locate Previous Source Entry" from the last instruction with a source line (the program's
    // static constructors) walks up past the rest of that line, as the debugger's line table
    // gives the line's code.
    QString programFile;
    Path sourceFile;
    int32_t line = 0;
    uint64_t lineStart = 0, lineEnd = 0;
    TListViewItem *from = call;
    // Walks up until an instruction has a source line. The kind is tested first, so the address of
    // another kind of row is not looked up. When the loop ends with a row, lineStart and lineEnd
    // hold the range of that row's source line, which the checks below use.
    while (from && (from->kind != 1 || !arm->debugger()->sourceLineForAddress(from->address, programFile, sourceFile,
                                                                                line, lineStart, lineEnd)))
        from = static_cast<TListViewItem *>(from->itemAbove());
    ASSERT_NE(from, nullptr) << "no traced instruction has a source line";
    trace->listView()->setSelected(from, true);
    QToolButton *previousLine = nullptr;
    for (auto *button : trace->findChildren<QToolButton *>())
        if (button->toolTip() == "Locate Previous Source Entry")
            previousLine = button;
    ASSERT_NE(previousLine, nullptr);
    QTest::mouseClick(previousLine, Qt::LeftButton);
    auto *located = static_cast<TListViewItem *>(trace->listView()->selectedItem());
    ASSERT_NE(located, nullptr);
    ASSERT_NE(located, from);
    EXPECT_EQ(located->kind, 1);
    // Both ends belong to the line, so an address outside is below lineStart or above lineEnd. The
    // row that was found has to be an instruction of another line.
    EXPECT_TRUE(located->address < lineStart || located->address > lineEnd) << located->text(1).toStdString();
    // Checks the rows between the result and the starting row: each instruction there still has to
    // belong to the starting line. Otherwise the search went too far and missed a nearer row.
    for (auto *row = static_cast<TListViewItem *>(located->itemBelow()); row != from;
         row = static_cast<TListViewItem *>(row->itemBelow()))
        EXPECT_TRUE(row->kind != 1 || (row->address >= lineStart && row->address <= lineEnd))
            << "passed over: " << row->text(1).toStdString();
    // "Export to Text Editor" puts the page's rows into a new editor named after the window.
    auto *exportCommand = trace->findChild<CorvelAction *>(QStringLiteral("RegistersExportAsText"));
    ASSERT_NE(exportCommand, nullptr);
    const int editors = arm->codeEdits().size();
    exportCommand->activate();
    ASSERT_EQ(arm->codeEdits().size(), editors + 1);
    CodeEdit *exported = exportedEditor("Trace");
    ASSERT_NE(exported, nullptr);
    // Empty parts are dropped, so that a line end after the last row does not count as a line. The
    // number of lines can then equal the number of rows.
    const QStringList lines = exported->bufferText().split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), trace->listView()->childCount());
    EXPECT_TRUE(lines.last().contains("main Called")) << lines.last().toStdString();

    profile->update();
    Q3ListViewItem *startup = nullptr;
    // The functions are the top-level rows with their name in column 2, and the instructions
    // counted for each one are its children.
    for (Q3ListViewItem *row = profile->listView()->firstChild(); row; row = row->nextSibling())
        if (row->text(2) == "__startup_c")
            startup = row;
    ASSERT_NE(startup, nullptr);
    EXPECT_GT(startup->childCount(), 1) << "its instructions below it";
    saveWindowScreenshot(profile);

    arm->debugStopClicked();
    EXPECT_EQ(trace->listView()->childCount(), 0) << "the session's end empties the trace";
    // The same command is used again on the emptied list. The number of editors must stay at the
    // one export made before.
    exportCommand->activate();
    EXPECT_EQ(arm->codeEdits().size(), editors + 1) << "an empty trace exports nothing";
    EXPECT_EQ(profile->listView()->childCount(), 0);
}

TEST_F(DebuggerWindowsSessionTest, TheListingRunsToTheCursorLineAndMovesTheProgramCounterThere)
{
    DisassemblyWindow *disassembly = showDisassemblyWindow();
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    // The start's "Debug" perspective lays the windows out as it keeps them: this one is shown there again.
    arm->showWindow(disassembly, false);
    DisassemblyCodeEdit *view = disassembly->view();
    const Path mainFile(sourceFolder() + "app/main.c");
    const int greeting = lineOf("app/main.c", "printf(\"Hello");
    QString name;
    uint64_t mainStart = 0;
    ASSERT_TRUE(arm->debugger()->functionSymbolAt(here().pc, name, mainStart));
    ASSERT_EQ(name, "main");
    // Requests main's listing and waits until it has arrived, returning false after five seconds.
    // It is used again after the run, because the listing has to be up to date before a line in it
    // is chosen.
    const auto showMain = [&] {
        arm->showDisassemblyAt(mainStart, false);
        return QTest::qWaitFor([&] { return !view->isListingStale() && view->lineCount() > 1; }, 5000);
    };
    // The listing line of the first address of a source line; -1 when the listing has none.
    const auto listingLine = [&](int sourceLine) {
        // A source line without code gives a negative address. The loop condition tests this, so
        // such a line cannot match the listing lines that have no address, which are negative as
        // well.
        const qint64 address = CodeEdit::sourceDebugger()->sourceLineAddress(mainFile, sourceLine);
        for (int line = 0; address >= 0 && line < view->lineCount(); ++line)
            if (view->lineAddress(line) == address)
                return line;
        return -1;
    };
    ASSERT_TRUE(showMain());
    const int greetingLine = listingLine(greeting);
    ASSERT_GE(greetingLine, 0);
    int target = -1;
    // Takes the first source line after the greeting whose code starts on a listing line. Blank
    // lines and lines without code give -1 and are passed over.
    for (int line = greeting + 1; target < 0 && line < lineOf("app/main.c", "return n % 8"); ++line)
        target = listingLine(line);
    ASSERT_GT(target, greetingLine) << "a later line of main starts on a listing line";
    // Tries the two commands on the first line without an address and stops there. Both have to
    // refuse, since there is no address to run to or to move to.
    for (int line = 0; line < view->lineCount(); ++line)
        if (view->lineAddress(line) < 0) {
            view->setCaretPosition({line, 0});
            EXPECT_FALSE(view->setRunToBreakpoint()) << "a line without an address";
            EXPECT_FALSE(view->setNextStatement());
            break;
        }

    // The listing's breakpoint toggle sets and removes an address breakpoint.
    view->setCaretPosition({greetingLine, 0});
    view->toggleBreakpoint();
    const uint64_t greetingAddress = uint64_t(view->lineAddress(greetingLine));
    BreakpointListItem *placed = arm->breakpointWindow->findBreakpointAtAddress(greetingAddress);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->text(0), "0x" + QString::number(greetingAddress, 16));
    EXPECT_EQ(placed->trigger, "Execute");
    // Starts as true so that the check below proves something: breakpointState has to set it to
    // false for a breakpoint that is not a trace breakpoint.
    bool trace = true;
    EXPECT_EQ(view->breakpointState(greetingLine, nullptr, trace), 1) << "the margin marks the address's breakpoint";
    EXPECT_FALSE(trace);
    view->toggleBreakpoint();
    EXPECT_EQ(arm->breakpointWindow->findBreakpointAtAddress(greetingAddress), nullptr);
    EXPECT_EQ(view->breakpointState(greetingLine, nullptr, trace), 0);

    view->setCaretPosition({target, 0});
    const uint64_t targetAddress = uint64_t(view->lineAddress(target));
    // This only sets the place to stop; the program runs with the Go that follows. It then stops
    // exactly at targetAddress, past the greeting, which has therefore been printed once.
    ASSERT_TRUE(view->setRunToBreakpoint());
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    EXPECT_EQ(here().pc, targetAddress);
    EXPECT_EQ(terminalText().count("Hello from the Cortex-M3"), 1);

    // Back to the greeting: the program counter moves, nothing runs until the step.
    ASSERT_TRUE(showMain());
    // The line is looked up again in the new listing and not taken from greetingLine, since the
    // listing may have changed since then.
    view->setCaretPosition({listingLine(greeting), 0});
    // Moving the program counter back does not undo or run anything, so the terminal still has one
    // greeting. The step over then runs the line a second time, and the count goes from 1 to 2.
    ASSERT_TRUE(view->setNextStatement());
    EXPECT_EQ(here().line, greeting);
    EXPECT_EQ(terminalText().count("Hello from the Cortex-M3"), 1);
    arm->debugStepOverClicked();
    ASSERT_TRUE(stopped());
    EXPECT_EQ(terminalText().count("Hello from the Cortex-M3"), 2) << "the greeting printed again";
}
