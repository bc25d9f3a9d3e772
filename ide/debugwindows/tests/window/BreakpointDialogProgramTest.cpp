// The breakpoint dialogs over the built example: without a debug session the active project's
// program is loaded for the dialog, so that it lists the program's files and symbols, and
// unloaded after it; during a session the session's programs serve and nothing more is loaded.
#include <debug/tests/window/DebugWindowFixture.h>

#include <debugwindows/BreakpointWindow.h>
#include <debugwindows/ExpressionBreakpointDialog.h>
#include <debugwindows/SourceCodeBreakpointDialog.h>
#include <gui/lists/BreakpointListItem.h>
#include <gui/lists/CorvelListView.h>
#include <gui/q3/Q3ListView.h>

#include <QComboBox>
#include <QLineEdit>

#include <ModalSteps.h>

// Drives the breakpoint dialogs of a window that has a real debugger and looks at the debugger's
// loaded files while a dialog is open and after it closed. Each dialog runs modally, so a
// ModalSteps object set up beforehand fills it in from inside the blocking call and copies what it
// saw into locals of the test. One test makes the window look idle by setting its mode to 0; the
// other leaves the stopped session in place.
class BreakpointDialogProgramTest : public DebugWindowTest
{
protected:
    BreakpointWindow *breakpoints() { return arm->breakpointWindow; }
    static QStringList rowTexts(CorvelListView *list)
    {
        QStringList texts;
        // Walks the top-level rows; children would not be seen.
        for (Q3ListViewItem *row = list->firstChild(); row; row = row->nextSibling())
            texts << row->text(0);
        return texts;
    }
    static bool anyEndsWith(const QStringList &texts, const QString &end)
    {
        // Compares the end alone, since the folder in front depends on where the example lies.
        return std::any_of(texts.begin(), texts.end(), [&](const QString &text) { return text.endsWith(end); });
    }
};

TEST_F(BreakpointDialogProgramTest, WithoutASessionTheDialogResolvesTheProgramsFilesAndSymbolsAndUnloadsIt)
{
    // A debugger between sessions, as a host debugger keeps one: no program and no session.
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    SymbolicDebuggerInterface *debugger = arm->debugger();
    // The session just started has its program loaded. It has to go first, or the file seen later
    // in the dialog could not be put down to the dialog's own load.
    debugger->unloadProgramFile(Path());
    // Mode 0 stands for no session. The destructor puts the old mode back even when an ASSERT
    // leaves the test early, so the fixture is torn down with the mode it had.
    struct Idle
    {
        explicit Idle(CorvelWindow *window) : window(window), mode(window->mode) { window->mode = 0; }
        ~Idle() { window->mode = mode; }
        CorvelWindow *window;
        int mode;
    } idle(arm.get());
    const int count = lineOf("app/main.c", "print_value(\"count\"");

    QStringList files, programs;
    // Must exist before the call that opens the dialog, as that call returns only once the dialog
    // is closed. The loaded files are read in here because they are gone afterwards.
    ModalSteps source({[&](QWidget *modal) {
        auto *dialog = qobject_cast<SourceCodeBreakpointDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        files = rowTexts(dialog->fileList);
        programs = debugger->loadedFiles();
        // Patterns match from the start of an entry, so a name behind a folder needs the star.
        dialog->fileEdit->setText("*main.c");
        Q3ListViewItem *file = dialog->fileList->firstChild();
        // The pattern may keep more than one file ending in main.c, so the wanted row is searched
        // for.
        while (file && !file->text(0).endsWith("app/main.c"))
            file = file->nextSibling();
        ASSERT_NE(file, nullptr);
        dialog->selectionChanged(file);
        dialog->lineCombo->setCurrentText(QString::number(count));
        dialog->accept();
    }});
    breakpoints()->newSourceCodeBreakpoint();
    ASSERT_EQ(source.done, 1);
    EXPECT_TRUE(anyEndsWith(files, "app/main.c")) << files.join(' ').toStdString();
    ASSERT_EQ(programs.size(), 1);
    EXPECT_TRUE(programs[0].endsWith("Hello.elf")) << programs[0].toStdString();
    EXPECT_TRUE(debugger->loadedFiles().isEmpty()) << "the program goes with the dialog";
    // A newly made row is left selected, which is how the test gets hold of it.
    auto *row = static_cast<BreakpointListItem *>(breakpoints()->listView()->selectedItem());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->line, count);
    EXPECT_TRUE(row->location.toString().endsWith("app/main.c"));

    QStringList symbols;
    ModalSteps function({[&](QWidget *modal) {
        auto *dialog = qobject_cast<ExpressionBreakpointDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->expressionEdit->setText("mai");
        symbols = rowTexts(dialog->symbolList);
        // Cancelling must unload the program just as accepting did.
        dialog->reject();
    }});
    breakpoints()->newFunctionBreakpoint();
    ASSERT_EQ(function.done, 1);
    EXPECT_TRUE(symbols.contains("main")) << symbols.join(' ').toStdString();
    EXPECT_TRUE(debugger->loadedFiles().isEmpty());

    // Editing a row from the editor's line loads nothing; the breakpoints window's edit does.
    ModalSteps fromEditor({[&](QWidget *modal) {
        programs = debugger->loadedFiles();
        static_cast<QDialog *>(modal)->reject();
    }});
    // This overload takes file and line; the one without arguments below works on the selected
    // row.
    breakpoints()->editBreakpoint(row->location, count);
    ASSERT_EQ(fromEditor.done, 1);
    EXPECT_TRUE(programs.isEmpty());
    ModalSteps fromWindow({[&](QWidget *modal) {
        programs = debugger->loadedFiles();
        static_cast<QDialog *>(modal)->reject();
    }});
    breakpoints()->editBreakpoint();
    ASSERT_EQ(fromWindow.done, 1);
    EXPECT_EQ(programs.size(), 1);
    EXPECT_TRUE(debugger->loadedFiles().isEmpty());
}

TEST_F(BreakpointDialogProgramTest, DuringASessionNothingIsLoadedForTheDialogAndTheSessionsProgramStays)
{
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    SymbolicDebuggerInterface *debugger = arm->debugger();
    const QStringList programs = debugger->loadedFiles();
    ASSERT_FALSE(programs.isEmpty());
    // False says that this call loaded nothing, which also means there is nothing to unload
    // afterwards.
    EXPECT_FALSE(breakpoints()->loadProgramForDialog());
    EXPECT_EQ(debugger->loadedFiles(), programs);

    QStringList symbols;
    ModalSteps data({[&](QWidget *modal) {
        auto *dialog = static_cast<ExpressionBreakpointDialog *>(modal);
        symbols = rowTexts(dialog->symbolList);
        dialog->reject();
    }});
    breakpoints()->newDataBreakpoint();
    ASSERT_EQ(data.done, 1);
    EXPECT_FALSE(symbols.isEmpty()) << "the session's program resolves the symbols";
    // The same list as before the dialog: the session's program was neither doubled nor removed.
    EXPECT_EQ(debugger->loadedFiles(), programs);
}
