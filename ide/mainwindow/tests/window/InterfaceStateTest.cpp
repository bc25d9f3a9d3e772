// The window's enabled states, texts and caption: the commands in each window mode with and
// without a solution and an editor, the focus chain's commands, the undo texts and the window list.
#include "ARMWindowFixture.h"

#include <mainwindow/MainWindowGlobals.h>

#include <base/core/ProductInformation.h>
#include <build/log/BuildLog.h>
#include <gui/actions/Actions.h>
#include <gui/actions/CorvelAction.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/labels/TextIconLabel.h>
#include <gui/lists/CorvelComboBox.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/q3/Q3Action.h>
#include <ide/search/NumberedMenuText.h>
#include <editor/buffer/CodeEditLine.h>
#include <editor/view/CodeEditView.h>
#include <editor/widget/CodeEdit.h>

#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <WindowScreenshot.h>

namespace {

// Finds a command in the global action list by its name. The cast gives null for an action of
// another class, and most callers dereference the result directly, so the name must belong to a
// Q3Action.
Q3Action *action(const char *name)
{
    return qobject_cast<Q3Action *>(ideActions->actionByName(QLatin1String(name)));
}

// A widget that understands a few focus-chain commands, one of them guarded by a property.
class CommandTarget : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(bool canDelete MEMBER deletable)
public:
    using QLineEdit::QLineEdit;
    // Read by the window through the canDelete property. While it is false, EditDelete stays off
    // although del() exists.
    bool deletable = false;
public slots:
    // The bodies can be empty, because having the slot is what enables a command. There is no
    // previousDifference(), so ComparePreviousDifference has to stay off.
    void del() {}
    void nextDifference() {}
};

// Stands for the project explorer: its properties decide the clipboard commands while it has the focus.
class ProjectWindow : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(bool canCut MEMBER cut)
    Q_PROPERTY(bool canCopy MEMBER copy)
    Q_PROPERTY(bool canPaste MEMBER paste)
    Q_PROPERTY(bool canUndo MEMBER undo)
    Q_PROPERTY(bool canRedo MEMBER redo)
public:
    using QLineEdit::QLineEdit;
    // QLineEdit brings slots for all five commands, so slots alone could not tell them apart. The
    // mixed values show that the properties decide: copy and undo have to go off, the others on.
    bool cut = true, copy = false, paste = true, undo = false, redo = true;
};

// Fixture that adds the shipped menu definition, a scratch folder and ways to open files and the
// example in the window. The builder is made before the base set-up and released after the base
// tear-down, so the menu templates are there for as long as the window may need them.
class InterfaceStateTest : public ARMWindowTest
{
protected:
    void SetUp() override
    {
        // The menu texts' templates come from the shipped definition.
        builder = std::make_unique<GUIBuilder>(nullptr);
        // A failure here leaves SetUp before the base part has run. GoogleTest then skips the test
        // body but still calls TearDown.
        ASSERT_TRUE(builder->loadGuiFile(QStringLiteral(QUENMARK_INSTALL_DIR "/bin/corvel.xml")));
        ARMWindowTest::SetUp();
        arm->setDisplayEnabled(true);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the window goes first, then the builder with its templates.
        ARMWindowTest::TearDown();
        builder.reset();
    }

    // Focuses the widget of the window and waits until the focus is there: on a loaded machine the
    // window's activation, and with it the focus, can come late.
    void focusInWindow(QWidget *widget)
    {
        arm->activateWindow();
        // A failed assertion leaves only this helper. The calling test is marked as failed but
        // goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(arm.get()));
        // The application reports a focus widget only for its active window, so activation has to
        // come first.
        widget->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([widget] {
            // A compound widget may pass the focus on to a child, so a focus anywhere inside the
            // widget counts as well.
            QWidget *focus = QApplication::focusWidget();
            return focus && (focus == widget || widget->isAncestorOf(focus));
        }));
    }

    void openExample()
    {
        // Works on a copy, so whatever the window writes next to the solution stays out of the
        // source tree. The iterator lists files only, which is why each target's folder is made
        // before copying.
        QDirIterator files(QUENMARK_SOURCE_DIR "/examples/hello", QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            // Cuts the source folder off the front: .../examples/hello/hello.duz becomes
            // /hello.duz and lands in work/hello.
            const QString target = work.path() + "/hello" + file.mid(int(qstrlen(QUENMARK_SOURCE_DIR "/examples/hello")));
            QDir().mkpath(QFileInfo(target).path());
            // QFile::copy does not overwrite, so a second call within a test would keep the files
            // of the first.
            QFile::copy(file, target);
        }
        arm->openSolution(work.path() + "/hello/hello.duz", true);
        ASSERT_FALSE(arm->solutionFileName.isEmpty());
    }

    // Writes the text to a file in the scratch folder, replacing one of the same name, and opens
    // it. Pending events are handled before returning, so the caller meets an editor that has had
    // its first turn in the event loop.
    CodeEdit *openFile(const QString &name, const QByteArray &text = "int main(void) { return 0; }\n")
    {
        QFile file(work.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(text);
        file.close();
        CodeEdit *edit = arm->openTextFile(Path(file.fileName()));
        QApplication::processEvents();
        return edit;
    }
    std::unique_ptr<GUIBuilder> builder;
    QTemporaryDir work;
};

} // namespace

TEST_F(InterfaceStateTest, BuildAndBreakpointCommandsAndTheCaptionFollowTheModeSolutionAndEditor)
{
    const QString brand = QString::fromLatin1(corvelBrandingName());
    // The fixture's window offers Cortex-M cores only, and its title says so.
    const QString product = brand + QStringLiteral(" (Cortex-M)");
    const QString version = QString::fromLatin1(versionString());
    // One window mode and the states expected in it. The columns differ where the commands do:
    // building stays possible in modes 2 and 3, the selectors do not, and the support report is
    // off in mode 1 alone.
    struct Row {
        int mode;
        bool build, cancel, selectors, supportReport;
        const char *suffix;
    };
    // With a solution; without one every command but the support report is off.
    const Row rows[] = {
        {0, true, false, true, true, ""},
        {1, false, true, false, false, " (Building)"},
        {2, true, false, false, true, " (Running)"},
        {3, true, false, false, true, " (Stopped)"},
    };
    // The pass without a solution has to come first, because the example stays open once it is
    // loaded. Two solution states, two editor states and four modes give 16 combinations.
    for (bool solution : {false, true}) {
        if (solution)
            openExample();
        for (bool editor : {false, true}) {
            if (editor) {
                ASSERT_NE(openFile("main.c"), nullptr);
            }
            for (const Row &row : rows) {
                // Adds the combination to every failure message, since the same checks run for all
                // of them.
                SCOPED_TRACE(testing::Message() << "mode " << row.mode << " solution " << solution << " editor " << editor);
                arm->setMode(row.mode);
                // In mode 2 with a solution, for example, building is on while cancelling and the
                // selectors are off.
                EXPECT_EQ(action("BuildBuildSolution")->isEnabled(), solution && row.build);
                EXPECT_EQ(action("BuildCompile")->isEnabled(), solution && row.build);
                EXPECT_EQ(action("ExportCompilationDatabaseSelection")->isEnabled(), solution && row.build);
                EXPECT_EQ(action("ViewBatchBuildConfigurations")->isEnabled(), solution && row.build);
                EXPECT_EQ(action("BuildCancelBuild")->isEnabled(), solution && row.cancel);
                EXPECT_EQ(arm->buildConfigurationCombo->isEnabled(), solution && row.selectors);
                EXPECT_EQ(action("ProjectSetActiveProject")->isEnabled(), solution && row.selectors);
                // Depends on the solution alone: it is on in all four modes once one is open.
                EXPECT_EQ(action("BreakpointDeleteAll")->isEnabled(), solution);
                EXPECT_FALSE(action("BreakpointNewDataBreakpoint")->isEnabled()) << "no target is connected";
                // Depends on the mode alone, with or without a solution.
                EXPECT_EQ(action("HelpSupportReport")->isEnabled(), row.supportReport);
                EXPECT_EQ(action("FileCloseSolution")->isEnabled(), solution);
                const QString start = solution ? QStringLiteral("hello - ") + product : product;
                // In mode 1 the caption is the brand, "(Cortex-M)", the version and "(Building)";
                // an open solution puts "hello - " in front.
                EXPECT_EQ(arm->windowTitle(), start + QLatin1Char(' ') + version + QLatin1String(row.suffix));
            }
        }
    }
    saveWindowScreenshot(arm.get());
    // Stepping replaces both "(Running)" and "(Stopped)". The caption is built when the mode is
    // set, so the flag has to be set before it.
    arm->autoStep = true;
    arm->setMode(2);
    EXPECT_TRUE(arm->windowTitle().endsWith(" (Stepping)"));
    arm->setMode(3);
    EXPECT_TRUE(arm->windowTitle().endsWith(" (Stepping)"));
    arm->autoStep = false;
    setSetting("Environment/General/Title Bar/Show Full Solution Path", "Yes");
    arm->setMode(0);
    EXPECT_TRUE(arm->windowTitle().startsWith(arm->solutionFileName + " - ")) << arm->windowTitle().toStdString();
    setSetting("Environment/General/Title Bar/Show Full Solution Path", "No");
    arm->setVariantName("ZIRU-RUR");
    // The mode is already 0, yet the new variant has to appear: setting the same mode still
    // rebuilds the caption.
    arm->setMode(0);
    EXPECT_TRUE(arm->windowTitle().endsWith(brand + " (ZIRU-RUR) " + version)) << arm->windowTitle().toStdString();
}

TEST_F(InterfaceStateTest, ModeChangesSignalTheDebuggerStatesShowBuiltOkAndSwitchInactiveCode)
{
    // The spies count from here on, so the numbers below cover the whole test and are not reset
    // between steps.
    QSignalSpy running(arm.get(), &CorvelWindow::onDebugRun);
    QSignalSpy stopped(arm.get(), &CorvelWindow::onDebugStop);
    setSetting("Text Editor/Show Inactive Code", "When Not Debugging");
    arm->setMode(1);
    EXPECT_NE(arm->buildStatusLabel->text(0), " Built OK ");
    EXPECT_EQ(arm->buildStatusLabel->text(0), " Building ");
    arm->setMode(0);
    EXPECT_NE(arm->buildStatusLabel->text(0), " Built OK ") << "nothing was built";
    EXPECT_NE(arm->buildStatusLabel->text(0), " Building ") << "a solution loaded: nothing builds now";
    // The error counts are still zero here, so the last result is all that tells a failed build
    // from a good one.
    arm->lastBuildResult = 2;
    arm->setMode(0);
    EXPECT_NE(arm->buildStatusLabel->text(0), " Built OK ") << "a build failed without a diagnostic";
    // "Built OK" needs both this result and zero counts; the counts set next replace the text
    // although the result stays 1.
    arm->lastBuildResult = 1;
    arm->setMode(0);
    EXPECT_EQ(arm->buildStatusLabel->text(0), " Built OK ") << "no errors, warnings or notes were counted";
    arm->setBuildErrorCounts(1, 2, 0);
    arm->setMode(0);
    EXPECT_EQ(arm->buildStatusLabel->text(0), " 1 ") << "counted errors stay shown";

    arm->setMode(2);
    EXPECT_EQ(running.count(), 1);
    // A static flag, shared by all editors. Under "When Not Debugging" it goes off as the session
    // starts and comes back when the mode returns to 0.
    EXPECT_FALSE(CodeEdit::inactiveDimmingAllowed);
    // The build log knows while a session runs.
    EXPECT_TRUE(arm->buildLog->flag());
    arm->setMode(2);
    EXPECT_EQ(running.count(), 1) << "the same mode again is no change";
    arm->setMode(3);
    EXPECT_EQ(stopped.count(), 1);
    const QString caption = arm->windowTitle();
    // Unlike setting mode 3 again, this repeats the stop signal, while mode, caption and the log's
    // flag stay as they are.
    arm->refreshMode();
    EXPECT_EQ(stopped.count(), 2) << "refreshing counts as a change";
    EXPECT_EQ(arm->mode, 3);
    EXPECT_EQ(arm->windowTitle(), caption);
    EXPECT_TRUE(arm->buildLog->flag());
    arm->setMode(0);
    EXPECT_FALSE(arm->buildLog->flag());
    arm->setMode(0);
    EXPECT_TRUE(CodeEdit::inactiveDimmingAllowed);
    // Ending the session sends neither signal: still one run, and two stops of which one came from
    // the refresh.
    EXPECT_EQ(running.count(), 1);
    EXPECT_EQ(stopped.count(), 2);
    setSetting("Text Editor/Show Inactive Code", "Yes");
}

// A session that found code on a line the language server marked inactive stops the editor
// dimming it; once the session ends the line is dimmed again, without waiting for the server.
TEST_F(InterfaceStateTest, EndingADebugSessionDimsInactiveCodeAgain)
{
    // With the server off, the inactive mark set below is the test's own, and no answer from the
    // server can restore the dimming at the end.
    arm->setLanguageServerEnabled(false);
    setSetting("Text Editor/Show Inactive Code", "Yes");
    setSetting("Text Editor/Inactive Code Opacity", "40");
    CodeEdit *edit = openFile("inactive.c", "disabled_by_the_preprocessor();\n");
    ASSERT_NE(edit, nullptr);
    // The mark is added to the line's flags, so those already set are kept.
    edit->lines.setLineFlags(0, edit->lines.line(0)->flags | CodeEditLine::InactiveCode);
    // The darkest text pixel of the first row: dimmed text is lighter.
    const auto darkest = [&] {
        // Grabbing renders the view at once, so the result does not depend on a repaint that is
        // still due.
        const QImage image = edit->view(0)->grab().toImage();
        int least = 255;
        // Covers the height of one text row and starts two characters right of the margin, so the
        // margin's own drawing does not enter the measure.
        for (int y = 0; y < edit->lineHeight; ++y)
            for (int x = edit->leftMargin() + int(2 * edit->averageCharWidth); x < image.width() / 2; ++x)
                least = qMin(least, qGray(image.pixel(x, y)));
        return least;
    };
    // Taken before the session as the reference that the last measurement has to match exactly.
    const int dimmed = darkest();
    arm->setMode(2);
    edit->inactiveShading = false; // as when the session's debugger has code on the line
    const int plain = darkest();
    // A lower gray value is darker. Unless plain text measures darker than dimmed text, the
    // equality at the end would prove nothing.
    ASSERT_LT(plain, dimmed);
    arm->setMode(3);
    EXPECT_FALSE(edit->inactiveShading) << "stopping is no end of the session";
    arm->setMode(0);
    EXPECT_TRUE(edit->inactiveShading);
    EXPECT_EQ(darkest(), dimmed);
    EXPECT_TRUE(CodeEdit::inactiveDimmingAllowed);
}

// The explorer's source-control commands are recomputed with the mode: without a connected
// provider a command left on by an earlier state goes off.
TEST_F(InterfaceStateTest, AModeChangeRefreshesTheSourceControlCommands)
{
    arm->createProjectExplorer();
    openExample();
    Q3Action *refresh = action("SourceControlRefresh");
    ASSERT_NE(refresh, nullptr);
    // Switched on by hand, so the check cannot pass merely because the command was off from the
    // start.
    refresh->setEnabled(true);
    arm->setMode(0);
    EXPECT_FALSE(refresh->isEnabled()) << "no source control is connected";
}

TEST_F(InterfaceStateTest, FocusChainDecidesCommandsWithoutAnEditorAndDialogsChangeNothing)
{
    // The window is its parent and deletes it, so the test does not.
    auto *target = new CommandTarget(arm.get());
    target->show();
    target->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), target);
    arm->updateGUI();
    EXPECT_TRUE(action("CompareNextDifference")->isEnabled());
    EXPECT_FALSE(action("ComparePreviousDifference")->isEnabled());
    EXPECT_FALSE(action("EditDelete")->isEnabled()) << "its canDelete is false";
    target->deletable = true;
    // A changed property does not announce itself, so the states have to be computed again before
    // EditDelete can come on.
    arm->updateGUI();
    EXPECT_TRUE(action("EditDelete")->isEnabled());
    EXPECT_TRUE(action("EditCut")->isEnabled()) << "a line edit has cut()";
    EXPECT_FALSE(action("EditCutAppend")->isEnabled()) << "only an editor can append";
    EXPECT_FALSE(action("EditGoToLine")->isEnabled());
    EXPECT_FALSE(action("EditUndo")->isEnabled());
    EXPECT_EQ(arm->caretPositionLabel->text(0), "(No editor)");
    EXPECT_EQ(arm->readOnlyLabel->text(), "");

    // The focus inside a dialog leaves every state as it was.
    QDialog dialog(arm.get());
    // A plain line edit has no nextDifference(). If the dialog's focus decided,
    // CompareNextDifference would go off.
    auto *inside = new QLineEdit(&dialog);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    inside->setFocus();
    QApplication::processEvents();
    arm->updateGUI(inside);
    EXPECT_TRUE(action("CompareNextDifference")->isEnabled());
    dialog.hide();

    auto *explorer = new ProjectWindow(arm.get());
    explorer->show();
    // The dialog took the activation away, so the main window has to be active again before its
    // child can have the focus.
    focusInWindow(explorer);
    arm->updateGUI();
    EXPECT_TRUE(action("EditCut")->isEnabled());
    EXPECT_FALSE(action("EditCopy")->isEnabled());
    EXPECT_TRUE(action("EditPaste")->isEnabled());
    EXPECT_FALSE(action("EditUndo")->isEnabled());
    EXPECT_TRUE(action("EditRedo")->isEnabled());
    EXPECT_FALSE(action("EditUndoAll")->isEnabled());
}

// A file without write permission, which the superuser who runs the tests could write anyway: an
// open that is free to change forces the editor writable, the window's look at its files as it is
// focused shows the file's own permission, and so does making it so and back while open.
TEST_F(InterfaceStateTest, AFileWithoutWritePermissionShowsReadOnly)
{
    arm->setLanguageServerEnabled(false);
    const QString protectedFile = work.filePath("protected.c");
    QFile content(protectedFile);
    ASSERT_TRUE(content.open(QIODevice::WriteOnly));
    content.close();
    ASSERT_TRUE(QFile::setPermissions(protectedFile, QFile::ReadOwner | QFile::ReadGroup));
    // The editor comes out writable although the file is not; the label turns to "R/O" after the
    // window has been focused and looked at the file.
    CodeEdit *edit = arm->openTextFile(Path(protectedFile));
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->isReadOnly()) << "the open forces the state it is given";
    focusInWindow(edit);
    arm->updateGUI();
    EXPECT_EQ(arm->readOnlyLabel->text(), "R/O");
    ASSERT_TRUE(QFile::setPermissions(protectedFile, QFile::ReadOwner | QFile::WriteOwner));
    // The editor rereads the file's permission first, then updateGUI brings its state into the
    // label.
    edit->refreshReadOnlyState();
    arm->updateGUI();
    EXPECT_EQ(arm->readOnlyLabel->text(), "R+W");
    ASSERT_TRUE(QFile::setPermissions(protectedFile, QFile::ReadOwner));
    edit->refreshReadOnlyState();
    arm->updateGUI();
    EXPECT_EQ(arm->readOnlyLabel->text(), "R/O");
    ASSERT_TRUE(QFile::setPermissions(protectedFile, QFile::ReadOwner | QFile::WriteOwner));
}

TEST_F(InterfaceStateTest, AnEditorDecidesItsCommandsFileNamesAndUndoTexts)
{
    arm->setLanguageServerEnabled(false);
    // The ampersand matters for the menu text: a single one would mark the next letter as a
    // mnemonic, so the menu has to show it doubled, as "a&&b.c".
    CodeEdit *edit = openFile("a&b.c");
    ASSERT_NE(edit, nullptr);
    focusInWindow(edit);
    arm->updateGUI();
    EXPECT_TRUE(action("EditGoToLine")->isEnabled());
    EXPECT_TRUE(action("EditSelectAll")->isEnabled());
    EXPECT_TRUE(action("EditInsertFile")->isEnabled());
    EXPECT_FALSE(action("EditUndo")->isEnabled());
    EXPECT_FALSE(action("EditGoToDefinition")->isEnabled()) << "no language server runs";
    EXPECT_EQ(arm->readOnlyLabel->text(), "R+W");
    // Compared with the editor's own text, so the test does not fix the format of the position.
    EXPECT_EQ(arm->caretPositionLabel->text(0), edit->caretPositionText());
    auto *save = qobject_cast<CorvelAction *>(action("FileSave"));
    EXPECT_TRUE(save->menuText().contains("a&&b.c")) << save->menuText().toStdString();

    // Brings the undo and redo texts up to date. Nothing has been edited yet, so both say that
    // there is nothing to do.
    arm->updateEditInfo(edit);
    EXPECT_EQ(action("EditUndo")->toolTip(), "Can't undo");
    EXPECT_EQ(action("EditUndo")->menuText(), "Can't &Undo");
    EXPECT_EQ(action("EditRedo")->toolTip(), "Can't redo");
    edit->beginEdit();
    edit->insertTextAtCaret(QStringLiteral("x"));
    edit->endEdit();
    // Called after endEdit(), so the texts describe a finished edit.
    arm->updateEditInfo(edit);
    EXPECT_TRUE(action("EditUndo")->isEnabled());
    EXPECT_TRUE(action("EditUndo")->toolTip().startsWith("Undo ")) << action("EditUndo")->toolTip().toStdString();
    EXPECT_TRUE(action("EditUndo")->menuText().startsWith("&Undo "));
    // The button for several undo steps shows the same tip as the single command.
    EXPECT_EQ(arm->undoMultipleButton->toolTip(), action("EditUndo")->toolTip());
    EXPECT_TRUE(arm->undoMultipleButton->isEnabled());
    EXPECT_EQ(arm->insertOverwriteLabel->text(), "INS");
}

TEST_F(InterfaceStateTest, ABinaryEditorHasNoLinesToGoToAndNoTextToInsertInto)
{
    QFile data(work.filePath("image.bin"));
    data.open(QIODevice::WriteOnly);
    data.write(QByteArray(64, '\x5a'));
    data.close();
    Edit *binary = arm->openBinaryFile(Path(data.fileName()));
    ASSERT_NE(binary, nullptr);
    // Edit is the editor's interface; focus and updateGUI need the widget side of the same object.
    auto *widget = dynamic_cast<QWidget *>(binary);
    widget->setFocus();
    QApplication::processEvents();
    // The widget is passed in, so the outcome does not depend on whether the focus has arrived.
    arm->updateGUI(widget);
    EXPECT_FALSE(action("EditGoToLine")->isEnabled());
    EXPECT_FALSE(action("EditInsertFile")->isEnabled());
    EXPECT_FALSE(action("EditGoToDefinition")->isEnabled());
    // The index is -1 when the class has no such slot. The expectation thus follows the editor's
    // class, as slots decide commands for other focused widgets too.
    EXPECT_EQ(action("EditSelectAll")->isEnabled(), widget->metaObject()->indexOfSlot("selectAll()") >= 0);
}

TEST_F(InterfaceStateTest, TheWindowListShowsTheOpenEditorsUpToItsBound)
{
    arm->refreshWindowActions(nullptr);
    EXPECT_TRUE(noOpenEditorsAction->isVisible());
    EXPECT_FALSE(windowListActions[0]->isVisible());

    QList<CodeEdit *> opened;
    // Twelve editors are more than the bound lets through, so the list has to be cut.
    for (int i = 0; i < 12; ++i)
        opened.append(openFile(QStringLiteral("file%1.c").arg(i)));
    arm->refreshWindowActions(opened.first());
    ASSERT_EQ(arm->edits().size(), 12);
    int shown = 0;
    // A visible entry adds one, a hidden one zero.
    for (CorvelAction *entry : windowListActions)
        shown += entry->isVisible();
    EXPECT_EQ(shown, 10) << "the bound of 9 lists ten";
    EXPECT_FALSE(noOpenEditorsAction->isVisible());
    // The position is looked up, so the test does not rely on the order in which the window keeps
    // its editors. Within the ten entries, only the one at this position may be marked.
    const int current = arm->edits().indexOf(opened.first());
    ASSERT_GE(current, 0);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(windowListActions[i]->isOn(), i == current) << i;
    EXPECT_TRUE(windowListActions[0]->toolTip().startsWith("Activates the window containing "));
    EXPECT_TRUE(windowListActions[0]->toolTip().endsWith("."));

    setSetting("Environment/Max Window Menu Items", "25");
    // Brings the total to 22, above the twenty entries and below the setting of 25, so the number
    // of entries is what limits the list.
    for (int i = 12; i < 22; ++i)
        openFile(QStringLiteral("file%1.c").arg(i));
    arm->refreshWindowActions(nullptr);
    shown = 0;
    for (CorvelAction *entry : windowListActions)
        shown += entry->isVisible();
    EXPECT_EQ(shown, 20) << "never more than the twenty entries";

    // An editor that closes leaves the list at the next update.
    setSetting("Environment/Max Window Menu Items", "9");
    // Leaves a single editor. The other pointers in opened are dangling from here on, and only the
    // first may still be used.
    for (CodeEdit *edit : arm->codeEdits())
        if (edit != opened.first())
            delete edit;
    arm->refreshWindowActions(nullptr);
    opened.first()->setFocus();
    // Opening and deleting at once leaves a change that the window has counted but not yet shown.
    // updateGUI() has to take it up, rebuild the list and set the count back to zero.
    delete openFile("gone.c");
    EXPECT_NE(arm->editChangeCount, 0);
    arm->updateGUI();
    EXPECT_EQ(arm->editChangeCount, 0);
    EXPECT_TRUE(windowListActions[0]->isVisible());
    EXPECT_FALSE(windowListActions[1]->isVisible());
}

TEST_F(InterfaceStateTest, NumberedMenuTextsAndBrowserNavigation)
{
    setSetting("Environment/Number Menus", "Yes");
    // The index counts from zero, the label from one: 0 gives "&1" and 8 gives "&9". Index 9 would
    // need two digits, so its text stays without a number.
    EXPECT_EQ(numberedMenuText(0, "main.c"), "&1 main.c");
    EXPECT_EQ(numberedMenuText(8, "x"), "&9 x");
    EXPECT_EQ(numberedMenuText(9, "x"), "x");
    setSetting("Environment/Number Menus", "No");
    EXPECT_EQ(numberedMenuText(0, "main.c"), "main.c");

    arm->updateNavigationActions();
    EXPECT_FALSE(action("Browser.Back")->isEnabled());
    EXPECT_FALSE(action("Browser.Forward")->isEnabled());
    // The history is changed directly, so the actions learn of it only through the update below.
    // Back comes on, while Forward is not affected by this list.
    arm->backHistory.append("file:///a.htm");
    arm->updateNavigationActions();
    EXPECT_TRUE(action("Browser.Back")->isEnabled());
    EXPECT_FALSE(action("Browser.Forward")->isEnabled());
}

#include "InterfaceStateTest.moc"
