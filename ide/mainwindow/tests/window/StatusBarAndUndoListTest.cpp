// The status bar as the user and the IDE drive it: message kinds, errors to the bar or to a box, the
// pane toggles, copying the message, and the undo and redo drop-down lists over a text editor.
#include "MainWindowFixture.h"

#include <mainwindow/MainWindowGlobals.h>
#include <mainwindow/QMyListBox.h>
#include <mainwindow/QUndoWidget.h>

#include <editor/widget/CodeEdit.h>
#include <gui/actions/Actions.h>
#include <gui/actions/GUIBuilder.h>
#include <gui/bars/CorvelStatusBar.h>
#include <gui/groups/WindowGroup.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <gui/progress/CorvelProgressBar.h>
#include <gui/q3/Q3Action.h>

#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <WindowScreenshot.h>

namespace {

// The status-bar menu runs modally: it is closed as soon as it shows.
void showStatusBarMenu(CorvelWindow *window)
{
    closeWhenShown();
    window->showStatusBarMenu(QPoint(10, 10));
}

} // namespace

TEST_F(MainWindowTest, MessagesGoToTheBarInTheirStyle)
{
    showWindow();
    CorvelStatusBar *bar = window->corvelStatusBar;
    setSetting("Environment/Error Display Timeout", "0");
    window->showWarning("unused variable");
    EXPECT_EQ(bar->messageKind(), CorvelStatusBar::Warning);
    window->showError("build failed");
    EXPECT_EQ(bar->messageKind(), CorvelStatusBar::Error);
    EXPECT_EQ(bar->currentMessage(), "build failed");
    emit window->message("Ready");
    EXPECT_EQ(bar->currentMessage(), "Ready") << "the window's message signal reaches the bar";
    window->showNote("Saved");
    EXPECT_EQ(bar->message(), "Saved");

    window->copyStatusBarMessage();
    EXPECT_EQ(QApplication::clipboard()->text(QClipboard::Clipboard), "Saved");

    window->showMessage(QString());
    EXPECT_TRUE(bar->message().isEmpty()) << "an empty message forgets the remembered one";
    showStatusBarMenu(window.get());
    auto *copy = qobject_cast<Q3Action *>(ideActions->actionByName("CopyStatusBarMessage"));
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isEnabled());
    window->showNote("Again");
    showStatusBarMenu(window.get());
    EXPECT_TRUE(copy->isEnabled());
}

TEST_F(MainWindowTest, ErrorsGoToTheBarOrToABox)
{
    showWindow();
    setSetting("Environment/Error Display Timeout", "0");
    const QString reason = "<p>Cannot open</p><p>the file</p>";

    window->displayError(reason);
    EXPECT_EQ(window->corvelStatusBar->messageKind(), CorvelStatusBar::Error);
    EXPECT_EQ(window->corvelStatusBar->currentMessage(), " Cannot open</p> the file</p>");
    saveWindowScreenshot(window->corvelStatusBar);

    struct Case {
        const char *what;
        bool force;
        const char *mode;
        bool barShown;
    } boxed[] = {
        {"forced", true, "On Status Bar", true},
        {"dialog mode", false, "Using Dialog", true},
        {"bar hidden", false, "On Status Bar", false},
    };
    for (const Case &c : boxed) {
        setSetting("Environment/Error Display Mode", c.mode);
        window->corvelStatusBar->setVisible(c.barShown);
        window->showMessage(QString());
        QString shown;
        closeWhenShown([&shown](QWidget *box) {
            for (QLabel *label : box->findChildren<QLabel *>())
                shown += label->text() + QLatin1Char('|');
        });
        window->displayError(reason, c.force);
        EXPECT_TRUE(shown.contains("Error reported")) << c.what << shown.toStdString();
        EXPECT_TRUE(shown.contains(reason)) << c.what << ": the box shows the text unchanged";
        EXPECT_TRUE(window->corvelStatusBar->message().isEmpty()) << c.what;
    }
}

TEST_F(MainWindowTest, ToggleSlotsInvertTheirSettings)
{
    struct Case {
        void (CorvelWindow::*slot)();
        const char *key;
    } cases[] = {
        {&CorvelWindow::toggleStatusBar, "Environment/Status Bar"},
        {&CorvelWindow::toggleTargetDeviceStatusDisplay, "Environment/General/Status Bar/Show Target"},
        {&CorvelWindow::toggleBuildStatusDisplay, "Environment/General/Status Bar/Show Build Status"},
        {&CorvelWindow::toggleInsertOverwriteStatusDisplay, "Environment/General/Status Bar/Show Insert Mode"},
        {&CorvelWindow::toggleReadOnlyStatusDisplay, "Environment/General/Status Bar/Show Read Only"},
        {&CorvelWindow::toggleCaretPositionStatusDisplay, "Environment/General/Status Bar/Show Caret Pos"},
        {&CorvelWindow::toggleTimeDisplay, "Environment/General/Status Bar/Show Time"},
        {&CorvelWindow::toggleStatusBarSizeGrip, "Environment/General/Status Bar/Show Size Grip"},
    };
    for (const Case &c : cases) {
        const bool before = settingOn(c.key);
        (window.get()->*c.slot)();
        EXPECT_EQ(settingOn(c.key), !before) << c.key;
        (window.get()->*c.slot)();
        EXPECT_EQ(settingOn(c.key), before) << c.key;
    }
    window->hideStatusBar();
    EXPECT_FALSE(settingOn("Environment/Status Bar"));
    window->showStatusBar();
    EXPECT_TRUE(settingOn("Environment/Status Bar"));
}

TEST_F(MainWindowTest, BuildProgressFeedsTheProgressBar)
{
    window->setBuildProgress(3, 12);
    EXPECT_EQ(window->progressBar->progress(), 3);
    EXPECT_EQ(window->progressBar->totalSteps(), 12);
}

namespace {

struct UndoListTest : MainWindowTest {
    CodeEdit *edit = nullptr;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        edit = new CodeEdit(nullptr, Qt::WindowFlags(), 0, true);
        for (int i = 0; i < 6; ++i) {
            edit->beginEdit();
            edit->insertTextAtCaret(QStringLiteral("step %1\n").arg(i));
            edit->endEdit();
        }
        ASSERT_EQ(edit->undoStack.size(), 6u);
        // The editor shown in the main editor group is the one the lists act on.
        window->editLeftGroup->addWidget(edit, WindowGroup::Active);
    }

    QMyListBox *openUndoList()
    {
        window->undoMenu->popup(QPoint(20, 20));
        QApplication::processEvents();
        return window->undoListWidget ? window->undoListWidget->listBox() : nullptr;
    }

    static void mouse(QMyListBox *list, QEvent::Type type, int item, Qt::MouseButton button)
    {
        const QPoint where(10, list->itemHeight() * item + list->itemHeight() / 2);
        QMouseEvent event(type, where, list->viewport()->mapToGlobal(where), button,
                          type == QEvent::MouseMove ? Qt::NoButton : button, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &event);
    }
};

} // namespace

TEST_F(UndoListTest, HoveringCountsAndReleasingUndoesThatMany)
{
    QMyListBox *list = openUndoList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 6u);
    EXPECT_EQ(window->undoListWidget->countLabel()->text(), "Undo 1 Action");

    mouse(list, QEvent::MouseMove, 4, Qt::NoButton);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(list->isSelected(i), i <= 4) << i;
    EXPECT_EQ(window->undoListWidget->countLabel()->text(), "Undo 5 Actions");
    saveWindowScreenshot(window->undoMenu);

    mouse(list, QEvent::MouseButtonRelease, 4, Qt::LeftButton);
    EXPECT_EQ(edit->undoStack.size(), 1u) << "five steps undone";
    EXPECT_EQ(edit->redoStack.size(), 5u);
    EXPECT_FALSE(window->undoMenu->isVisible()) << "choosing closes the menu";

    window->redoMenu->popup(QPoint(20, 20));
    QApplication::processEvents();
    ASSERT_NE(window->redoListWidget, nullptr);
    EXPECT_EQ(window->redoListWidget->countLabel()->text(), "Redo 1 Action");
    EXPECT_EQ(window->redoListWidget->listBox()->count(), 5u);
    window->redoMultiple(1);
    EXPECT_EQ(edit->redoStack.size(), 3u);
    window->redoMenu->close();
}

TEST_F(UndoListTest, FirstEntryRightButtonAndMissingEditor)
{
    QMyListBox *list = openUndoList();
    ASSERT_NE(list, nullptr);
    mouse(list, QEvent::MouseMove, 0, Qt::NoButton);
    EXPECT_EQ(window->undoListWidget->countLabel()->text(), "Undo 1 Action");
    mouse(list, QEvent::MouseButtonRelease, 0, Qt::RightButton);
    EXPECT_EQ(edit->undoStack.size(), 6u) << "the right button chooses nothing";
    window->undoMenu->close();

    window->undoMultiple(-1);
    EXPECT_EQ(edit->undoStack.size(), 6u);
    window->undoMultiple(0);
    EXPECT_EQ(edit->undoStack.size(), 5u) << "the first entry undoes one step";

    QUndoWidget *previous = window->undoListWidget;
    window->editLeftGroup->removeWidget(edit);
    ASSERT_EQ(window->currentCodeEdit(1), nullptr);
    window->undoMenuAboutToShow();
    EXPECT_EQ(window->undoListWidget, previous) << "without an editor the menu keeps its contents";
    window->undoMultiple(2);
    EXPECT_EQ(edit->undoStack.size(), 5u);
    if (!edit->parent())
        delete edit;
}

TEST_F(MainWindowTest, StatusBarMenuComesFromTheDefinitionWithoutShortcuts)
{
    GUIBuilder builder(nullptr);
    ASSERT_TRUE(builder.loadGuiFile(QUENMARK_SOURCE_DIR "/gui/shell/data/corvel.xml"));
    showWindow();
    QStringList names;
    int shortcuts = 0;
    closeWhenShown([&](QWidget *menu) {
        for (QAction *item : menu->actions()) {
            names << item->objectName();
            shortcuts += !item->shortcut().isEmpty();
        }
    });
    window->showStatusBarMenu(QPoint(30, 30));
    EXPECT_EQ(names.size(), 12) << "the definition's eight entries and four separators";
    EXPECT_EQ(shortcuts, 0) << "a context menu shows no shortcuts";
}
