// The window's open commands: the file dialog they run, the quick-open pop-up and the solution's
// dialogs; and the window list following the editors as they open and take the focus.
#include "ARMWindowFixture.h"

#include <mainwindow/MainWindowGlobals.h>

#include <base/core/UserDirectories.h>
#include <gui/actions/Actions.h>
#include <gui/lists/CorvelListView.h>
#include <gui/q3/Q3Action.h>
#include <gui/q3/Q3ListViewItem.h>
#include <gui/windows/WindowsWindow.h>
#include <editor/widget/CodeEdit.h>
#include <gui/actions/CorvelAction.h>
#include <ide/projectexplorer/ConfigurationEditor.h>
#include <ide/search/ProjectOpenDialog.h>
#include <ide/search/QuickOpenDialog.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>

#include <WindowScreenshot.h>

namespace {

// Runs the window's open commands and compares what they show and which editors result. The
// fixture writes three small files, shownBy runs a command under a watch and reports the dialog
// that came up, and openNames gives the editors in the window's order. A solution is opened
// partway through some tests, so that one command is seen both with and without it. The later
// tests follow the window list through focus changes and reopen a file while its editor is
// closing.
Q3Action *action(const char *name)
{
    return qobject_cast<Q3Action *>(ideActions->actionByName(QLatin1String(name)));
}

class OpenCommandsTest : public ARMWindowTest
{
protected:
    void SetUp() override
    {
        ARMWindowTest::SetUp();
        arm->setDisplayEnabled(true);
        arm->makeConnections();
        for (const char *name : {"one.c", "two.c", "three.c"})
            writeTestFile(work, name, "int x;\n");
    }

    void openSolution()
    {
        writeTestFile(work, "s.duz",
                      "<!DOCTYPE Halvane_Project_File>\n<solution Name=\"s\" target=\"8\" version=\"2\">\n"
                      "  <configuration Name=\"Debug\"/>\n  <project Name=\"A\">\n"
                      "    <configuration Name=\"Common\"/>\n    <file file_name=\"one.c\"/>\n  </project>\n"
                      "</solution>\n");
        arm->openSolution(work.filePath("s.duz"), true);
        // Ends this helper only: a test that calls it runs on after the failure.
        ASSERT_FALSE(arm->solutionFileName.isEmpty());
    }
    QStringList openNames() const
    {
        QStringList names;
        for (Edit *edit : arm->edits())
            names << edit->filePath().fileName();
        return names;
    }
    // Runs the command and records the modal dialog or pop-up it shows (its class, title or
    // object name), closing it; chosen files are typed into a file dialog and accepted.
    QString shownBy(const std::function<void()> &command, const QString &choose = QString())
    {
        QString shown;
        closeWhenShown([&](QWidget *widget) {
            shown = QLatin1String(widget->metaObject()->className());
            if (auto *files = qobject_cast<QFileDialog *>(widget)) {
                // The canonical path resolves links, as the tests do for the expected folder; a
                // temporary folder reached through a link would otherwise compare unequal.
                shown += QLatin1Char(':') + files->windowTitle() + QLatin1Char(':') +
                         QDir(files->directory()).canonicalPath();
                // With nothing to choose the dialog is not accepted, so the command sees a
                // cancelled choice.
                if (!choose.isEmpty()) {
                    files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(choose);
                    QMetaObject::invokeMethod(files, "accept");
                }
            }
        });
        command();
        // Gives the watch up to 200 turns of 10 ms, two seconds. A command that shows nothing
        // gives back an empty string after that.
        for (int i = 0; i < 200 && !pendingWatches().isEmpty() && pendingWatches().last(); ++i)
            QTest::qWait(10);
        return shown;
    }

    QTemporaryDir work;
};

} // namespace

TEST_F(OpenCommandsTest, OpenFileStartsInTheStartFolderAndOpensEachChosenFileInOrder)
{
    // An open editor gives the dialog its start folder, here that of three.c.
    arm->openTextFile(Path(work.filePath("three.c")));
    const QString folder = QDir(work.path()).canonicalPath();
    EXPECT_EQ(shownBy([&] { arm->fileOpenFileClicked(); }), "QFileDialog:Open File:" + folder)
        << "cancelled: nothing opens";
    EXPECT_EQ(openNames(), QStringList({"three.c"}));

    EXPECT_EQ(shownBy([&] { action("FileOpenFile")->activate(); }, "\"two.c\" \"one.c\""),
              "QFileDialog:Open File:" + folder);
    // The two names were typed in reverse alphabetical order and open in that order, after the
    // editor that was there before.
    EXPECT_EQ(openNames(), QStringList({"three.c", "two.c", "one.c"}));
}

TEST_F(OpenCommandsTest, QuickOpenNeedsAnEditorAndASolutionElseItIsTheFileDialog)
{
    // Control held turns Open File into quick open; without a solution that is the file dialog.
    arm->openTextFile(Path(work.filePath("three.c")));
    // The flag is set directly in place of a key press, and has to be reset before the rest of the
    // test.
    arm->controlKeyDown = true;
    // The first two fields are compared and the folder is cut off: "QFileDialog:Open File:/x"
    // becomes "QFileDialog:Open File".
    EXPECT_EQ(shownBy([&] { arm->fileOpenFileClicked(); }, "\"two.c\"").section(':', 0, 1), "QFileDialog:Open File");
    EXPECT_EQ(openNames(), QStringList({"three.c", "two.c"}));
    arm->controlKeyDown = false;

    openSolution();
    QWidget *current = arm->currentWindow(true);
    ASSERT_NE(current, nullptr);
    arm->openQuickClicked();
    // Quick open is a pop-up and returns at once, so it is fetched from the application here and
    // not through shownBy.
    auto *quick = qobject_cast<QuickOpenDialog *>(QApplication::activePopupWidget());
    ASSERT_NE(quick, nullptr);
    // The dialog deletes itself on close, as the attribute checked below says; the guarded pointer
    // turns null then, where `quick` would dangle.
    QPointer<QuickOpenDialog> alive = quick;
    EXPECT_EQ(quick->parentWidget(), current);
    EXPECT_EQ(quick->width(), 350);
    // For an editor 800 wide the pop-up starts at 799 - 380 = 419 and, being 350 wide, ends at
    // 769, which leaves 30 pixels to the editor's right edge.
    EXPECT_EQ(quick->pos(), current->mapToGlobal(QPoint(current->width() - 1, 0)) - QPoint(380, 0));
    EXPECT_TRUE(quick->testAttribute(Qt::WA_DeleteOnClose));
    saveWindowScreenshot(quick);
    quick->searchBox()->lineEdit()->setText("one");
    // The text "one" narrows the matches, so index 0 is one.c, a file of the solution that has no
    // editor yet.
    quick->matchActivated(0);
    QApplication::processEvents();
    // The deletion may come later than the closing, so a hidden dialog is accepted as well as a
    // deleted one.
    EXPECT_TRUE(!alive || !alive->isVisible());
    EXPECT_EQ(openNames(), QStringList({"three.c", "two.c", "one.c"}));
}

TEST_F(OpenCommandsTest, TheSolutionsDialogsNeedASolution)
{
    // With neither an editor nor a solution open, the dialog starts in the home folder.
    const QString home = QDir(QTx::homeDirectory()).canonicalPath();
    EXPECT_EQ(shownBy([&] { arm->openFromSolutionClicked(); }), "QFileDialog:Open File:" + home);
    // Without a solution this command shows no dialog at all.
    EXPECT_EQ(shownBy([&] { arm->editProjectConfigurations(); }), "");

    openSolution();
    EXPECT_EQ(shownBy([&] { action("FileOpenFromSolution")->activate(); }), "ProjectOpenDialog");
    EXPECT_EQ(shownBy([&] { action("ViewProjectConfigurations")->activate(); }), "ConfigurationEditor");
}

TEST_F(OpenCommandsTest, TheWindowListFollowsEditorsAsTheyOpenAndTakeTheFocus)
{
    auto *windows = new WindowsWindow(arm.get());
    CodeEdit *one = arm->openTextFile(Path(work.filePath("one.c")));
    CodeEdit *two = arm->openTextFile(Path(work.filePath("two.c")));
    ASSERT_TRUE(one && two);
    // An editor's entry in the window list has the same index as the editor has in edits(), so the
    // positions are looked up and not assumed.
    const int first = arm->edits().indexOf(one), second = arm->edits().indexOf(two);
    ASSERT_TRUE(first >= 0 && second >= 0);
    EXPECT_TRUE(windowListActions[first]->isVisible() && windowListActions[second]->isVisible());
    // Two editors take up entries 0 and 1, so the entry at index 2 is hidden.
    EXPECT_FALSE(windowListActions[2]->isVisible());
    EXPECT_FALSE(noOpenEditorsAction->isVisible());
    EXPECT_TRUE(windowListActions[second]->isOn()) << "the new editor is the current entry";
    EXPECT_FALSE(windowListActions[first]->isOn());
    int rows = 0; // grouped by type or not
    for (Q3ListViewItem *top = windows->list()->firstChild(); top; top = top->nextSibling())
        rows += std::max(1, top->childCount());
    EXPECT_EQ(rows, 2) << "the Windows window lists both at once";

    arm->focusEdit(one);
    // The list is looked at after pending events have run, so that the focus change has been
    // handled.
    QApplication::processEvents();
    EXPECT_TRUE(windowListActions[first]->isOn());
    EXPECT_FALSE(windowListActions[second]->isOn());

    // A binary editor is as much the current editor as a text editor.
    Edit *binary = arm->openFile(Path(work.filePath("three.c")), QStringLiteral("Binary Editor"));
    ASSERT_TRUE(binary);
    arm->focusEdit(binary);
    QApplication::processEvents();
    windows->refresh();
    // An Edit pointer does not convert to a QWidget pointer by itself, hence the cast across the
    // classes; the text editor below needs none.
    EXPECT_EQ(windows->selectedEditors(), QList<QWidget *>({dynamic_cast<QWidget *>(binary)}));
    arm->focusEdit(one);
    QApplication::processEvents();
    windows->refresh();
    EXPECT_EQ(windows->selectedEditors(), QList<QWidget *>({one}));
}

namespace {

// Runs a step while the watched window handles its close.
class OnClose : public QObject
{
public:
    explicit OnClose(std::function<void()> step) : step(std::move(step)) {}
    // A filter sees the event before the watched object does, so the step runs at the start of the
    // close. Returning false lets the event travel on, and the window still closes.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            step();
        return false;
    }

private:
    std::function<void()> step;
};

} // namespace

TEST_F(OpenCommandsTest, AFileWhoseEditorIsClosingOpensInANewEditor)
{
    const Path path(work.filePath("one.c"));
    // Guarded, because the editor may be deleted by the close below.
    QPointer<CodeEdit> closing = arm->openTextFile(path);
    ASSERT_TRUE(closing);
    EXPECT_EQ(arm->openTextFile(path), closing.data()) << "an open editor is brought forward";
    CodeEdit *reopened = nullptr;
    OnClose reopen([&] { reopened = arm->openTextFile(path); });
    // Installed only now, after the check that an open editor is reused; the filter object lives
    // on the stack, and Qt drops a filter when it is destroyed.
    closing->installEventFilter(&reopen);
    closing->close(true);
    // The close event is delivered within close(), so the step has run by now.
    ASSERT_TRUE(reopened);
    EXPECT_NE(reopened, closing.data());
    EXPECT_FALSE(reopened->isClosing());
    EXPECT_EQ(reopened->filePath(), path);
}
