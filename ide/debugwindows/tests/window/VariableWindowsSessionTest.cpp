// The variable windows in a session of the example on the simulator: locals and globals listed
// at a stop and marked when they change, a watch evaluated and following line edits, a value
// edited and read back, data commands, formats, the autos of the caret line, quick watch and
// the ".LOCALS"-style text printer.
#include <debug/tests/window/DebugWindowFixture.h>

#include <debugwindows/AutosWindow.h>
#include <debugwindows/GlobalsWindow.h>
#include <debugwindows/LocalsWindow.h>
#include <debugwindows/QuickWatchDialog.h>
#include <debugwindows/QuickWatchVariableView.h>
#include <debugger/variables/TextVariableView.h>
#include <debugwindows/VariableViewItem.h>
#include <debugwindows/WatchWindow.h>
#include <debugwindows/MemoryWindow.h>
#include <gui/shell/ProxyAction.h>
#include <startup/MemoryWindowsStartup.h>
#include <startup/VariableWindowsStartup.h>

#include <base/link/ExpressionValue.h>
#include <debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h>
#include <gui/actions/CorvelAction.h>
#include <gui/edits/CorvelLineEdit.h>

class VariableWindowsSessionTest : public DebugWindowTest
{
protected:
    void SetUp() override
    {
        DebugWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        setSetting("Environment/Debugger/Default Variable Display Mode", "Decimal");
        createVariableWindows(arm.get());
        for (QWidget *shown : std::initializer_list<QWidget *>{arm->localsWindow, arm->globalsWindow, arm->autosWindow,
                                                               arm->watchWindows[0]}) {
            shown->resize(520, 300);
            shown->show();
        }
    }

    VariableViewItem *row(VariableView *view, const QString &name)
    {
        for (Q3ListViewItem *item = view->firstChild(); item; item = item->nextSibling())
            if (item->text(0) == name)
                return static_cast<VariableViewItem *>(item);
        return nullptr;
    }
    bool listed(VariableView *view, const QString &name)
    {
        return waitUntil([&] { return row(view, name) != nullptr; }, 10000);
    }
    uint64_t valueOf(const QString &expression)
    {
        EvaluationScope scope;
        scope.frame = arm->currentFrame();
        ExpressionValue value;
        arm->debugger()->evaluateExpressionValue(scope, expression, value);
        return value.toUnsigned();
    }
    Path formatFile() { return Path(sourceFolder() + "format/format.c"); }
};

TEST_F(VariableWindowsSessionTest, LocalsAreListedEditedAndMarkedWhenTheyChange)
{
    ASSERT_TRUE(stopInCallee());
    VariableView *locals = arm->localsWindow->view();
    // The callee's n, not the caller's, once the window has caught up with the step.
    ASSERT_TRUE(waitUntil([&] { return row(locals, "n") && row(locals, "n")->typeText == "unsigned int"; }))
        << "locals: " << arm->localsWindow->listLines().join('|').toStdString();
    EXPECT_EQ(row(locals, "n")->text(VariableView::ValueColumn), "10");
    EXPECT_EQ(row(locals, "n")->text(VariableView::TypeColumn), "unsigned int");
    saveWindowScreenshot(arm->localsWindow);

    // A value typed into the Value cell is assigned and read back at the refresh.
    VariableViewItem *n = row(locals, "n");
    locals->renamedItem(n, VariableView::ValueColumn, "12");
    EXPECT_EQ(valueOf("n"), 12u);
    ASSERT_TRUE(waitUntil([&] { return row(locals, "n") && row(locals, "n")->text(VariableView::ValueColumn) == "12"; }));
    EXPECT_EQ(row(locals, "n"), n) << "the row is kept";
    EXPECT_EQ(n->state, VariableViewItem::Changed);
    EXPECT_EQ(n->previousValue.toSigned(), 10);

    // The data commands act on the selected row.
    locals->setSelected(n, true);
    locals->dataIncrement();
    EXPECT_EQ(valueOf("n"), 13u);
    locals->dataInvert();
    EXPECT_EQ(valueOf("n"), ~13u);
    locals->dataSetToOne();
    EXPECT_EQ(valueOf("n"), 1u);
    ASSERT_TRUE(waitUntil([&] { return row(locals, "n")->text(VariableView::ValueColumn) == "1"; }));

    // A format chosen for the row stays with it from stop to stop.
    locals->setSelected(row(locals, "n"), true);
    locals->formatAction(16)->setOn(true);
    EXPECT_EQ(row(locals, "n")->text(VariableView::ValueColumn), "0x00000001");
    arm->debugStepOverClicked();
    ASSERT_TRUE(stopped());
    ASSERT_TRUE(waitUntil([&] { return arm->localsWindow->isUpToDate(); }));
    ASSERT_TRUE(listed(locals, "n"));
    EXPECT_TRUE(row(locals, "n")->text(VariableView::ValueColumn).startsWith("0x"));

    // The text printer lists the same locals on lines.
    TextVariableView text(10, 100, false, true, true, true, "%g", true);
    arm->debugger()->listLocals(arm->debugger()->frame(0), &text);
    EXPECT_TRUE(text.text().split('\n').contains("n=1")) << text.text().toStdString();

    // The end of the session empties the view.
    arm->debugStopClicked();
    ASSERT_TRUE(waitUntil([&] { return locals->childCount() == 0; }));
}

TEST_F(VariableWindowsSessionTest, LocateMemoryShowsTheSelectedRowInTheMemoryWindow)
{
    ASSERT_TRUE(stopInCallee());
    createMemoryWindows(arm.get());
    MemoryWindow *memory = arm->memoryWindows[0];
    arm->currentMemoryWindow = memory;
    setSetting("Environment/Memory Window/Locate Sets Entry Width", "Yes");
    setSetting("Environment/Memory Window/Locate Sets Size", "Yes");
    VariableView *locals = arm->localsWindow->view();
    ASSERT_TRUE(waitUntil([&] { return row(locals, "n") && row(locals, "n")->typeText == "unsigned int"; }));
    locals->setSelected(row(locals, "n"), true);

    // The Debug menu's command reaches the view through its slot of that name.
    ASSERT_TRUE(ProxyAction::invokeSlot(locals, "1locateMemory()"));
    EXPECT_EQ(memory->addressText(), "&n");
    EXPECT_EQ(memory->sizeText(), "sizeof(n)");
    EXPECT_EQ(memory->dataSize(), 4);
    EXPECT_EQ(memory->startAddress(), valueOf("&n"));
    EXPECT_TRUE(memory->isVisible());
}

TEST_F(VariableWindowsSessionTest, GlobalsAreListedForTheSelectedFrame)
{
    ASSERT_TRUE(stopInCallee());
    VariableView *globals = arm->globalsWindow->view();
    ASSERT_TRUE(waitUntil([&] { return globals->childCount() > 0; }))
        << arm->globalsWindow->listLines().join('|').toStdString();
    saveWindowScreenshot(arm->globalsWindow);
    arm->selectFrame(-1);
    arm->globalsWindow->invalidate();
    ASSERT_TRUE(waitUntil([&] { return globals->childCount() == 0; })) << "no frame, nothing listed at the next update";
}

TEST_F(VariableWindowsSessionTest, AWatchIsEvaluatedInItsScopeAndFollowsLineEdits)
{
    ASSERT_TRUE(stopInCallee());
    WatchWindow *watch = WatchWindow::currentWatchWindow();
    ASSERT_EQ(watch, arm->watchWindows[0]);
    const int line = here().line;
    watch->addWatch(formatFile(), line, "n*2");
    watch->addWatch(formatFile(), line, "no_such_thing");
    VariableView *view = watch->view();
    ASSERT_NE(row(view, "n*2"), nullptr);
    EXPECT_EQ(row(view, "n*2")->text(VariableView::ValueColumn), "20");
    VariableViewItem *failed = row(view, "no_such_thing");
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->state, VariableViewItem::NotEvaluated);
    EXPECT_FALSE(failed->text(VariableView::ValueColumn).isEmpty());
    saveWindowScreenshot(watch);

    // Lines inserted above the watch's line in the editor of its file move it down.
    CodeEdit *editor = arm->openTextFile(formatFile());
    ASSERT_NE(editor, nullptr);
    editor->setCaretPosition({0, 0});
    editor->insertTextAtCaret("// one\n// two\n");
    EXPECT_EQ(row(view, "n*2")->line, line + 2);

    // The end of the session keeps the watches unevaluated.
    arm->debugStopClicked();
    ASSERT_TRUE(waitUntil([&] { return arm->mode != 3 && arm->mode != 2; }));
    ASSERT_NE(row(view, "n*2"), nullptr);
    EXPECT_EQ(row(view, "n*2")->text(VariableView::ValueColumn), "");
}

TEST_F(VariableWindowsSessionTest, TheAutosShowTheCaretLinesExpressionsAndQuickWatchEvaluates)
{
    ASSERT_TRUE(stopInCallee());
    CodeEdit *editor = arm->openTextFile(formatFile());
    ASSERT_NE(editor, nullptr);
    const int loop = lineOf("format/format.c", "sum += i * i;");
    editor->setCaretPosition({loop - 1, 0});
    arm->autosWindow->collectAutos();
    VariableView *autos = arm->autosWindow->view();
    EXPECT_NE(row(autos, "sum"), nullptr) << arm->autosWindow->listLines().join('|').toStdString();
    EXPECT_NE(row(autos, "i"), nullptr);

    QuickWatchDialog dialog(editor, formatFile(), here().line);
    dialog.setExpression("n + 1");
    ASSERT_NE(dialog.valueView()->firstChild(), nullptr);
    EXPECT_EQ(dialog.valueView()->firstChild()->text(VariableView::ValueColumn), "11");
    EXPECT_EQ(dialog.expressionEdit()->text(), "n + 1");
    dialog.setExpression("n +");
    ASSERT_EQ(dialog.valueView()->childCount(), 1) << "a failed evaluation is one row";
    auto *failed = static_cast<VariableViewItem *>(dialog.valueView()->firstChild());
    EXPECT_EQ(failed->text(0), "n +");
    EXPECT_EQ(failed->format, 10);
    arm->selectFrame(-1);
    dialog.setExpression("n");
    EXPECT_EQ(dialog.valueView()->firstChild()->text(VariableView::ValueColumn), "(no context to evaluate expression)");
}
