// The variable windows in a session of the example on the simulator: locals and globals listed
// at a stop and marked when they change, a watch evaluated and following line edits, a value
// edited and read back, data commands, formats, the autos of the caret line, quick watch and
// the ".LOCALS"-style text printer.
#include "CurrentFrameValue.h"
#include "DecimalDebugWindowTest.h"

#include <debugwindows/AutosWindow.h>
#include <debugwindows/ElementRowsDialog.h>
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

#include <gui/actions/CorvelAction.h>
#include <base/xml/XMLElement.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <target/core/TargetInterface.h>

#include <QClipboard>
#include <algorithm>
#include <QInputDialog>
#include <QLineEdit>

// The fixture creates and shows the windows but starts no session, so a test goes on with
// stopInCallee() or opens a program of its own. Row texts are checked against valueOf(), which
// evaluates an expression in the current frame instead of reading the list, so a window that
// merely shows its own stale text does not pass.
class VariableWindowsSessionTest : public DecimalDebugWindowTest
{
protected:
    void SetUp() override
    {
        DecimalDebugWindowTest::SetUp();
        // A fatal assertion in the base's SetUp() returns from that function alone. Without this
        // check the windows would be created for a main window that may not have been set up.
        if (HasFatalFailure())
            return;
        createVariableWindows(arm.get());
        showVariableWindows();
    }
    void showVariableWindows()
    {
        // The element type is spelled out because the windows are of different classes and a plain
        // braced list could not deduce one common type. Of the watch windows just the first is
        // shown here.
        for (QWidget *shown : std::initializer_list<QWidget *>{arm->localsWindow, arm->globalsWindow, arm->autosWindow,
                                                               arm->watchWindows[0]}) {
            shown->resize(520, 300);
            shown->show();
        }
    }

    // Stopped in sum_of_squares(10) at the loop.
    bool stopInCallee()
    {
        arm->debugGoClicked();
        if (!stopped())
            return false;
        // The start's "Debug" perspective lays the windows out as it keeps them: these are shown there again.
        showVariableWindows();
        // Stepping over to the calling line stops before the call has run, so the step into that
        // follows enters the callee. The caller is left with main's call still pending, which is
        // what gives the frame its n of 10.
        if (!stepOverTo(lineOf("app/main.c", "sum_of_squares(10)")))
            return false;
        arm->debugStepIntoClicked();
        // The frame's function text includes the return type, so the comparison has to as well.
        return stopped() && here().function == "unsigned int sum_of_squares";
    }
    // Searches the top-level rows by the text of column 0 and gives nullptr when there is none.
    // The cast is unchecked, so it relies on every row of the view being a VariableViewItem. A
    // refresh may replace rows, hence the repeated lookups in the tests instead of a pointer kept
    // across an update.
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
    uint64_t valueOf(const QString &expression) { return currentFrameValue(arm.get(), expression); }
    Path formatFile() { return Path(sourceFolder() + "format/format.c"); }
    // The example whose main keeps a structure with an array member in a local, built once.
    static QString builtStructureSolution(QString *failure)
    {
        // The folder is static so that the built program still exists when a later call returns
        // the remembered path; it is deleted when the test process ends.
        static QTemporaryDir folder;
        static QString solution, output;
        // The remembered path doubles as the "already built" mark. A build that gave an empty path
        // is therefore tried again at the next call, while a successful one is reused.
        if (solution.isEmpty())
            solution = buildExampleCopy(folder.path() + "/structure", [](const QString &copy) {
                writeWholeFile(copy + "/app/main.c", R"(struct sample {
    int first;
    char flag;
    unsigned pair[2];
    int last;
};

int main(void)
{
    struct sample s = {1, 'x', {2, 3}, 5};
    volatile int total = s.first + s.last;
    return total;
}
)");
            }, &output);
        *failure = output;
        // The build's output is handed out on each call, also when nothing was built this time, so
        // the caller can print it beside an empty path.
        return solution;
    }
};

TEST_F(VariableWindowsSessionTest, LocalsAreListedEditedAndMarkedWhenTheyChange)
{
    ASSERT_TRUE(stopInCallee());
    VariableView *locals = arm->localsWindow->view();
    // The callee's n, not the caller's, once the window has caught up with the step.
    ASSERT_TRUE(waitUntil([&] { return row(locals, "n") && row(locals, "n")->typeText == "unsigned int"; }))
        << "locals: " << arm->localsWindow->listLines().join('|').toStdString();
    // The loop above waited for the type as well as the name because a row called n may still be
    // the caller's. From here the list belongs to the callee, where n is the argument 10.
    EXPECT_EQ(row(locals, "n")->text(VariableView::ValueColumn), "10");
    EXPECT_EQ(row(locals, "n")->text(VariableView::TypeColumn), "unsigned int");
    saveWindowScreenshot(arm->localsWindow);

    // A value typed into the Value cell is assigned and read back at the refresh.
    VariableViewItem *n = row(locals, "n");
    // The view's handler is called directly with the column and the typed text, so no in-place
    // editor has to be opened. The assignment reaches the target at once, as the next line shows,
    // while the cell follows at the refresh and has to be waited for.
    locals->renamedItem(n, VariableView::ValueColumn, "12");
    EXPECT_EQ(valueOf("n"), 12u);
    ASSERT_TRUE(waitUntil([&] { return row(locals, "n") && row(locals, "n")->text(VariableView::ValueColumn) == "12"; }));
    // The same row object survives the refresh. That is what lets it carry the earlier value and
    // be marked: previousValue is 10 and the new value 12, so the state is Changed.
    EXPECT_EQ(row(locals, "n"), n) << "the row is kept";
    EXPECT_EQ(n->state, VariableViewItem::Changed);
    EXPECT_EQ(n->previousValue.toSigned(), 10);

    // The data commands act on the selected row.
    locals->setSelected(n, true);
    // Each command works on what the previous one left in the target: 12 + 1 gives 13, inverting
    // its 32 bits gives 4294967282, which is ~13u, and the last command stores 1.
    locals->dataIncrement();
    EXPECT_EQ(valueOf("n"), 13u);
    locals->dataInvert();
    EXPECT_EQ(valueOf("n"), ~13u);
    locals->dataSetToOne();
    EXPECT_EQ(valueOf("n"), 1u);
    // The format check below expects the cell to be built from 1, so the refresh after the last
    // command must have arrived first.
    ASSERT_TRUE(waitUntil([&] { return row(locals, "n")->text(VariableView::ValueColumn) == "1"; }));

    // A format chosen for the row stays with it from stop to stop.
    locals->setSelected(row(locals, "n"), true);
    // Switching the base 16 action on reformats the cell immediately, without a refresh. A
    // four-byte value is written with eight digits, hence 0x00000001 for 1.
    locals->formatAction(16)->setOn(true);
    EXPECT_EQ(row(locals, "n")->text(VariableView::ValueColumn), "0x00000001");
    arm->debugStepOverClicked();
    ASSERT_TRUE(stopped());
    // The row from the previous stop would already satisfy the lookup by name. Waiting until the
    // window is up to date makes sure that the format is checked on the listing of the new stop.
    ASSERT_TRUE(waitUntil([&] { return arm->localsWindow->isUpToDate(); }));
    ASSERT_TRUE(listed(locals, "n"));
    EXPECT_TRUE(row(locals, "n")->text(VariableView::ValueColumn).startsWith("0x"));

    // The text printer lists the same locals on lines.
    TextVariableView text(10, 100, false, true, true, true, "%g", true);
    arm->debugger()->listLocals(arm->debugger()->frame(0), &text);
    // The printer writes n in decimal although the row is set to hexadecimal, so a format chosen
    // in the window does not reach the text. The whole line has to be "n=1"; a longer line
    // containing it would not match.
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
    // The test makes the first memory window the current one, because that is the window whose
    // address, size and entry width it reads after the command.
    arm->currentMemoryWindow = memory;
    setSetting("Environment/Memory Window/Locate Sets Entry Width", "Yes");
    setSetting("Environment/Memory Window/Locate Sets Size", "Yes");
    VariableView *locals = arm->localsWindow->view();
    ASSERT_TRUE(waitUntil([&] { return row(locals, "n") && row(locals, "n")->typeText == "unsigned int"; }));
    locals->setSelected(row(locals, "n"), true);

    // The Debug menu's command reaches the view through its slot of that name.
    ASSERT_TRUE(ProxyAction::invokeSlot(locals, "1locateMemory()"));
    // The command fills in expressions, not numbers. The texts "&n" and "sizeof(n)" are checked
    // first and then what they evaluate to: 4 bytes for an unsigned int, and the address the frame
    // itself gives for n.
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
    arm->selectCallFrame(-1);
    // The update is requested explicitly because the test is about what an update without a frame
    // lists; -1 chooses no frame.
    arm->globalsWindow->invalidate();
    ASSERT_TRUE(waitUntil([&] { return globals->childCount() == 0; })) << "no frame, nothing listed at the next update";
}

TEST_F(VariableWindowsSessionTest, AWatchIsEvaluatedInItsScopeAndFollowsLineEdits)
{
    ASSERT_TRUE(stopInCallee());
    WatchWindow *watch = WatchWindow::currentWatchWindow();
    ASSERT_EQ(watch, arm->watchWindows[0]);
    // The line is remembered before anything is edited, as the reference for the shift checked
    // further down.
    const int line = here().line;
    watch->addWatch(formatFile(), line, "n*2");
    watch->addWatch(formatFile(), line, "no_such_thing");
    VariableView *view = watch->view();
    ASSERT_NE(row(view, "n*2"), nullptr);
    // A watch added at a stop is evaluated within addWatch(), so no wait is needed: n is 10 and
    // n*2 shows 20.
    EXPECT_EQ(row(view, "n*2")->text(VariableView::ValueColumn), "20");
    VariableViewItem *failed = row(view, "no_such_thing");
    ASSERT_NE(failed, nullptr);
    // An expression that cannot be evaluated still gets its row. The state tells it apart from a
    // real value, and the Value cell holds some text instead of staying empty.
    EXPECT_EQ(failed->state, VariableViewItem::NotEvaluated);
    EXPECT_FALSE(failed->text(VariableView::ValueColumn).isEmpty());
    saveWindowScreenshot(watch);

    // Lines inserted above the watch's line in the editor of its file move it down.
    CodeEdit *editor = arm->openTextFile(formatFile());
    ASSERT_NE(editor, nullptr);
    // The caret goes to the very top, so both inserted lines lie above the watch and its line
    // grows by exactly 2.
    editor->setCaretPosition({0, 0});
    editor->insertTextAtCaret("// one\n// two\n");
    EXPECT_EQ(row(view, "n*2")->line, line + 2);

    // The end of the session keeps the watches unevaluated.
    arm->debugStopClicked();
    // Both 2 and 3 are modes of a session in progress, so the session is over when the mode is
    // neither.
    ASSERT_TRUE(waitUntil([&] { return arm->mode != 3 && arm->mode != 2; }));
    ASSERT_NE(row(view, "n*2"), nullptr);
    EXPECT_EQ(row(view, "n*2")->text(VariableView::ValueColumn), "");
}

// The real-time ticks read the debugger only while the program runs and no load is in progress.
TEST_F(VariableWindowsSessionTest, AWatchTickWhileTheTargetLoadsReadsNothing)
{
    ASSERT_TRUE(stopInCallee());
    WatchWindow *watch = WatchWindow::currentWatchWindow();
    watch->addWatch(formatFile(), here().line, "n*2");
    VariableViewItem *watched = row(watch->view(), "n*2");
    ASSERT_NE(watched, nullptr);
    const int mode = arm->mode;
    // The target is really stopped here; setting the mode to 2 makes the window believe that the
    // program runs. The true mode is put back at the end so that nothing after the test acts on
    // the pretended one.
    arm->mode = 2;
    TargetInterface *target = arm->connectedTargetInterface();
    ASSERT_NE(target, nullptr);
    int load = 0;
    target->beginLoad(&load);
    // The text is a marker that no evaluation would give. If it is still there after a tick, the
    // tick read nothing; if it is gone, the row was evaluated.
    watched->setText(VariableView::ValueColumn, "stale");
    watch->timerUpdate();
    EXPECT_EQ(row(watch->view(), "n*2")->text(VariableView::ValueColumn), "stale");
    target->endLoad();
    // The mode is still 2, so the finished load is the one difference between this tick and the
    // one before.
    watch->timerUpdate();
    ASSERT_NE(row(watch->view(), "n*2"), nullptr);
    EXPECT_NE(row(watch->view(), "n*2")->text(VariableView::ValueColumn), "stale") << "read again once the load is over";
    arm->mode = mode;
}

TEST_F(VariableWindowsSessionTest, TheAutosShowTheCaretLinesExpressionsAndQuickWatchEvaluates)
{
    ASSERT_TRUE(stopInCallee());
    CodeEdit *editor = arm->openTextFile(formatFile());
    ASSERT_NE(editor, nullptr);
    const int loop = lineOf("format/format.c", "sum += i * i;");
    // lineOf() counts lines from 1 and the caret from 0, hence the subtraction wherever the two
    // meet in this test.
    editor->setCaretPosition({loop - 1, 0});
    arm->autosWindow->collectAutos();
    VariableView *autos = arm->autosWindow->view();
    EXPECT_NE(row(autos, "sum"), nullptr) << arm->autosWindow->listLines().join('|').toStdString();
    EXPECT_NE(row(autos, "i"), nullptr);
    // The keywords of the editor's language are not expressions.
    editor->setCaretPosition({lineOf("format/format.c", "for (unsigned i = 1;") - 1, 0});
    arm->autosWindow->collectAutos();
    EXPECT_NE(row(autos, "n"), nullptr) << arm->autosWindow->listLines().join('|').toStdString();
    EXPECT_EQ(row(autos, "unsigned"), nullptr);
    // An update that no stop asked for (another frame chosen, a refresh) lists the caret line afresh.
    EvaluationContext elsewhere;
    elsewhere.frame = arm->currentFrame();
    // The expression stands on no line of the source, so the scanner cannot bring it back. Its
    // disappearance shows that the list was rebuilt, not added to.
    autos->addExpression(elsewhere, "sum*2", "sum*2");
    ASSERT_NE(row(autos, "sum*2"), nullptr);
    arm->autosWindow->invalidate();
    ASSERT_TRUE(waitUntil([&] { return row(autos, "sum*2") == nullptr; }));
    EXPECT_NE(row(autos, "n"), nullptr);

    // After stops the rows stay and age: those off the last two scanned lines go.
    const auto updateAfterStop = [&](const char *line, const std::function<bool()> &done) {
        // Calling markForUpdate() before invalidate() is what makes the update count as one after
        // a stop. With invalidate() alone the rows would be listed afresh and none could age.
        editor->setCaretPosition({lineOf("format/format.c", line) - 1, 0});
        arm->autosWindow->markForUpdate();
        arm->autosWindow->invalidate();
        return waitUntil(done);
    };
    editor->setCaretPosition({loop - 1, 0});
    // This unmarked update gives the ageing a known start: sum and i are listed and n is gone.
    arm->autosWindow->invalidate();
    ASSERT_TRUE(waitUntil([&] { return row(autos, "n") == nullptr && row(autos, "sum") && row(autos, "i"); }));
    ASSERT_TRUE(updateAfterStop("for (unsigned i = 1;", [&] { return row(autos, "n") != nullptr; }));
    EXPECT_NE(row(autos, "sum"), nullptr) << "kept for one more stop";
    EXPECT_NE(row(autos, "i"), nullptr);
    // The printing line names nothing this frame knows.
    ASSERT_TRUE(updateAfterStop("printf(\"%s: %u\\n\", label, value);", [&] { return row(autos, "i") == nullptr; }));
    // sum was last found two scans ago and has gone, while n was found in the scan just before
    // this one and is kept.
    EXPECT_EQ(row(autos, "sum"), nullptr);
    EXPECT_NE(row(autos, "n"), nullptr);

    // The rows as text in a new editor named after "Variables", and on the clipboard.
    const auto listsN = [](const QString &text) {
        // The first word of a line is taken as the row's name, so an "n" somewhere in a value or
        // type does not count.
        const QStringList lines = text.split('\n');
        return std::any_of(lines.begin(), lines.end(),
                           [](const QString &line) { return line.trimmed().section(QLatin1Char(' '), 0, 0) == "n"; });
    };
    const int editors = arm->codeEdits().size();
    arm->autosWindow->exportAsText();
    ASSERT_EQ(arm->codeEdits().size(), editors + 1);
    CodeEdit *exported = nullptr;
    for (CodeEdit *each : arm->codeEdits())
        if (each->filePath().fileName().contains("Variables"))
            exported = each;
    ASSERT_NE(exported, nullptr);
    EXPECT_TRUE(listsN(exported->bufferText())) << exported->bufferText().toStdString();
    // The clipboard is emptied first, so the text found afterwards must come from this copy.
    QApplication::clipboard()->clear();
    arm->autosWindow->copyToClipboard();
    EXPECT_TRUE(listsN(QApplication::clipboard()->text())) << QApplication::clipboard()->text().toStdString();

    QuickWatchDialog dialog(editor, formatFile(), here().line);
    dialog.setExpression("n + 1");
    ASSERT_NE(dialog.valueView()->firstChild(), nullptr);
    EXPECT_EQ(dialog.valueView()->firstChild()->text(VariableView::ValueColumn), "11");
    EXPECT_EQ(dialog.expressionEdit()->text(), "n + 1");
    dialog.setExpression("n +");
    ASSERT_EQ(dialog.valueView()->childCount(), 1) << "a failed evaluation is one row";
    auto *failed = static_cast<VariableViewItem *>(dialog.valueView()->firstChild());
    EXPECT_EQ(failed->text(0), "n +");
    // The failed row still carries a display format, decimal here.
    EXPECT_EQ(failed->format, 10);
    // Without a frame even the valid expression n cannot be evaluated, and the row says so in its
    // Value cell.
    arm->selectCallFrame(-1);
    dialog.setExpression("n");
    EXPECT_EQ(dialog.valueView()->firstChild()->text(VariableView::ValueColumn), "(no context to evaluate expression)");
}

TEST_F(VariableWindowsSessionTest, APointerWatchIsShownAsItsValueAnArrayOrAListFromTheMenu)
{
    ASSERT_TRUE(stopInCallee());
    WatchWindow *watch = WatchWindow::currentWatchWindow();
    watch->addWatch(formatFile(), here().line, "&n");
    VariableView *view = watch->view();
    VariableViewItem *pointer = row(view, "&n");
    ASSERT_NE(pointer, nullptr);
    ASSERT_TRUE(pointer->isPointer);
    EXPECT_EQ(pointer->childCount(), 0) << "nothing is fetched before the row is opened";
    // contextMenu() is asked without naming a row, so the pointer is made the current and the
    // selected one beforehand.
    view->setCurrentItem(pointer);
    view->setSelected(pointer, true);
    // Fetches the menu anew on each call, so a check made after a trigger reads the present
    // enabled and checked states. The ampersands of the mnemonics are part of the compared text.
    const auto entry = [&](const char *text) -> QAction * {
        for (QAction *action : view->contextMenu()->actions())
            if (action->text() == QLatin1String(text))
                return action;
        return nullptr;
    };
    for (const char *text : {"&String", "A&rray", "Va&lue", "L&ist"}) {
        ASSERT_NE(entry(text), nullptr) << text;
        EXPECT_TRUE(entry(text)->isEnabled()) << text;
    }

    // Opening the row fetches the pointed-to value once.
    pointer->setOpen(true);
    ASSERT_EQ(pointer->childCount(), 1);
    Q3ListViewItem *target = pointer->firstChild();
    EXPECT_EQ(target->text(VariableView::ValueColumn), "10");
    // Closing and reopening leads to the same child object, which shows that the first result was
    // kept.
    pointer->setOpen(false);
    pointer->setOpen(true);
    EXPECT_EQ(pointer->firstChild(), target) << "a second opening fetches nothing";

    // "Array" asks for the number of elements and lists them.
    closeWhenShown([](QWidget *dialog) {
        // The handler has to be registered before the action is triggered, because trigger() comes
        // back after the dialog has been closed.
        auto *rows = qobject_cast<ElementRowsDialog *>(dialog);
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Array Size");
        rows->edit(0)->setText("2");
        rows->accept();
    });
    entry("A&rray")->trigger();
    // Mode 2 is the array display and mode 1, checked below, the plain value. With a count of 2
    // the elements start at &n, so the first one is n itself, 10; the second is whatever follows
    // in memory and is not checked.
    EXPECT_EQ(pointer->mode, 2);
    EXPECT_EQ(pointer->count, 2);
    EXPECT_TRUE(pointer->explicitChoice);
    ASSERT_EQ(pointer->childCount(), 2);
    EXPECT_EQ(pointer->firstChild()->text(VariableView::ValueColumn), "10");
    EXPECT_TRUE(entry("A&rray")->isChecked());

    // A cancelled dialog changes nothing.
    entry("Va&lue")->trigger();
    EXPECT_EQ(pointer->mode, 1);
    closeWhenShown();
    entry("A&rray")->trigger();
    EXPECT_EQ(pointer->mode, 1);
    EXPECT_TRUE(entry("Va&lue")->isChecked());

    // "List" asks for the name of the field that links a node to the next.
    QString title, label, proposed;
    closeWhenShown([&](QWidget *dialog) {
        auto *input = qobject_cast<QInputDialog *>(dialog);
        ASSERT_NE(input, nullptr);
        title = input->windowTitle();
        label = input->labelText();
        proposed = input->textValue();
        // The proposed name is accepted unchanged, so the field in the list's Next expression
        // below is "next".
        input->accept();
    });
    entry("L&ist")->trigger();
    EXPECT_EQ(title, "List display");
    EXPECT_EQ(label, "Name of next field");
    EXPECT_EQ(proposed, "next");
    ASSERT_NE(pointer->listSpec, nullptr);
    EXPECT_EQ(QString::fromUtf8(pointer->listSpec->attribute("Next")), "(*($(T))CURRENT).next");
    EXPECT_TRUE(entry("L&ist")->isChecked());
    saveWindowScreenshot(watch);
}

TEST_F(VariableWindowsSessionTest, TheRegistersSettingRefreshesTheLocalsAtOnceEvenWhenHidden)
{
    ASSERT_TRUE(stopInCallee());
    VariableView *locals = arm->localsWindow->view();
    ASSERT_TRUE(waitUntil([&] { return row(locals, "n") && row(locals, "n")->typeText == "unsigned int"; }));
    arm->localsWindow->hide();
    // The window is hidden and its list emptied, so a row found later can come from nothing but a
    // new listing.
    locals->clear();
    EnvironmentSettings *settings = EnvironmentSettings::current();
    ASSERT_NE(settings, nullptr);
    emit settings->settingChanged("Environment/Debugger/Floating Point Format Display", QString(), QString());
    EXPECT_EQ(locals->childCount(), 0) << "another setting leaves the window alone";
    // The signal is emitted by hand and the row checked straight afterwards without waiting, so
    // the listing must happen within the signal's handler.
    emit settings->settingChanged("Environment/Debugger/Locals Display Registers", QString(), QString());
    EXPECT_NE(row(locals, "n"), nullptr) << "listed again without waiting for the window to be shown";
}

TEST_F(VariableWindowsSessionTest, StructOffsetsReplaceTheMembersAddressesWhileTheSettingIsOn)
{
    QString failure;
    const QString built = builtStructureSolution(&failure);
    ASSERT_FALSE(built.isEmpty()) << failure.toStdString();
    openProgram(built);
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    showVariableWindows();
    ASSERT_TRUE(stepOverTo(lineOf("app/main.c", "volatile int total")));
    VariableView *locals = arm->localsWindow->view();
    // The wait includes a first child, because the address checks read the member rows and not
    // just the structure's own.
    ASSERT_TRUE(waitUntil([&] { return row(locals, "s") && row(locals, "s")->firstChild(); }))
        << "locals: " << arm->localsWindow->listLines().join('|').toStdString();
    row(locals, "s")->setOpen(true);
    const auto member = [&](Q3ListViewItem *parent, const QString &name) -> Q3ListViewItem * {
        for (Q3ListViewItem *item = parent ? parent->firstChild() : nullptr; item; item = item->nextSibling())
            if (item->text(0) == name)
                return item;
        return nullptr;
    };
    const auto address = [&](const QString &name) {
        Q3ListViewItem *item = member(row(locals, "s"), name);
        // A missing row gives a readable text, so the comparison fails with a clear message
        // instead of reading through a null pointer.
        return item ? item->text(VariableView::AddressColumn) : QStringLiteral("(no row)");
    };
    const QStringList names{"first", "flag", "pair", "last"};
    QStringList addresses;
    for (const QString &name : names) {
        addresses << address(name);
        // Base 0 lets the conversion recognise the 0x prefix of the cell's text.
        EXPECT_EQ(addresses.back().toULongLong(nullptr, 0), valueOf("&s." + name)) << name.toStdString();
    }

    setSetting("Environment/LocalsWindow/Show Struct Offsets", "Yes");
    ASSERT_NE(row(locals, "s"), nullptr);
    // The offsets follow the layout: first takes bytes 0 to 3, flag byte 4, three bytes of padding
    // align pair at 8, and its two four-byte elements end at 16, where last begins as 0x10. The
    // rows are looked up again after the setting has changed.
    EXPECT_EQ(QStringList({address("first"), address("flag"), address("pair"), address("last")}),
              QStringList({"+0x0", "+0x4", "+0x8", "+0x10"}));
    Q3ListViewItem *pair = member(row(locals, "s"), "pair");
    ASSERT_NE(pair, nullptr);
    pair->setOpen(true);
    ASSERT_NE(member(pair, "[1]"), nullptr) << "the array's elements";
    EXPECT_EQ(member(pair, "[1]")->text(VariableView::AddressColumn), "+0x4") << "from the array, not the structure";
    EXPECT_EQ(row(locals, "s")->text(VariableView::AddressColumn).toULongLong(nullptr, 0), valueOf("&s"))
        << "the structure itself keeps its address";
    saveWindowScreenshot(arm->localsWindow);

    setSetting("Environment/LocalsWindow/Show Struct Offsets", "No");
    ASSERT_NE(row(locals, "s"), nullptr);
    // Comparing with the texts saved before the change shows that switching the setting off
    // restores the same addresses.
    EXPECT_EQ(QStringList({address("first"), address("flag"), address("pair"), address("last")}), addresses);
}
