// The Windows window and the window selector: editors listed by type or alphabetically, the
// commands on the selection, and the Ctrl+Tab pop-up driven by keys.
#include <gui/groups/tests/ShellTestSupport.h>

#include <gui/actions/CorvelAction.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/lists/CorvelListView.h>
#include <gui/q3/Q3Header.h>
#include <gui/windows/WindowListViewItem.h>
#include <gui/windows/WindowSelector.h>
#include <gui/windows/WindowsWindow.h>
#include <settings/EnvironmentPropertyValue.h>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace {

// Opening an editor does not refresh the window by itself: open() adds it to the host's list, and
// the test calls windows->refresh() once the list is as it wants it.
struct WindowsList : ShellFixture {
    WindowsWindow *windows = nullptr;
    void SetUp() override
    {
        // The base set-up has to run first, because the window is parented to mainWindow and added
        // to the right group.
        ShellFixture::SetUp();
        windows = new WindowsWindow(&mainWindow);
        right->addWidget(windows, 2);
    }
    QWidget *open(const QString &path, int lines = -1, qint64 size = -1)
    {
        QWidget *editor = makeEditor(QFileInfo(path).fileName(), path);
        // A negative count leaves the property unset, so the cell stays empty: "/doc/notes.zz"
        // opened without counts lists as "notes.zz||". Zero is a value and is set.
        if (lines >= 0)
            editor->setProperty("lines", lines);
        if (size >= 0)
            editor->setProperty("bytes", size);
        host.editorWindows << editor;
        bottom->addWidget(editor, 2);
        return editor;
    }
    EnvironmentPropertyValue *value(const char *key) { return settings.builtinValue(key); }
    // The rows as "folder/name|lines|size", in list order.
    QStringList rows() const
    {
        QStringList out;
        for (Q3ListViewItem *top = windows->list()->firstChild(); top; top = top->nextSibling()) {
            // A top-level row is an editor when the list is alphabetical and a folder when it is
            // grouped. Editor rows give three cells, a folder only its name, and children are
            // indented by two spaces so that the two layouts cannot be mistaken for each other.
            if (dynamic_cast<WindowListViewItem *>(top))
                out << top->text(0) + "|" + top->text(1) + "|" + top->text(2);
            else
                out << top->text(0);
            for (Q3ListViewItem *child = top->firstChild(); child; child = child->nextSibling())
                out << "  " + child->text(0) + "|" + child->text(1) + "|" + child->text(2);
        }
        return out;
    }
};

} // namespace

TEST_F(WindowsList, GroupsEditorsByTypeAndListsThemAlphabetically)
{
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_FALSE(windows->activateAction()->isEnabled());
    EXPECT_FALSE(windows->saveAction()->isEnabled());
    EXPECT_FALSE(windows->closeAction()->isEnabled());

    open("/src/main.c", 1234, 2048);
    QWidget *notes = open("/doc/notes.zz");
    open("/doc/todo.zz", 3);
    // The current editor is the row that refresh() selects, and that selection is what enables the
    // activate command below.
    host.current = notes;
    windows->refresh();
    // The extension .zz has no type of its own and falls under "(Other Files)", which is listed
    // ahead of "C Source Files". Number cells end in a space, and an editor with no byte count
    // keeps its size cell empty.
    EXPECT_EQ(rows(), QStringList({"(Other Files)", "  notes.zz||", "  todo.zz|3 |", "C Source Files",
                                   "  main.c|1,234 |3 KB "}));
    EXPECT_EQ(windows->selectedEditors(), QList<QWidget *>({notes})) << "the current editor is selected";
    EXPECT_TRUE(windows->activateAction()->isEnabled());
    show();
    saveWindowScreenshot(windows, "grouped");

    // Both directions are tried without a refresh() in between: the toggle must write 1 to the
    // setting and rebuild the list, then writing 0 to the setting must move the toggles and group
    // again.
    windows->alphabeticalAction()->setOn(true);
    EXPECT_EQ(value("Environment/Windows/Grouping")->intValue(), 1);
    EXPECT_EQ(rows(), QStringList({"main.c|1,234 |3 KB ", "notes.zz||", "todo.zz|3 |"}));
    value("Environment/Windows/Grouping")->setValue(0);
    EXPECT_TRUE(windows->groupByTypeAction()->isOn()) << "the toggles follow the setting";
    EXPECT_TRUE(windows->isGrouping());

    // Closing both editors of one folder removes the folder; a modified editor is marked.
    for (QWidget *editor : host.editorWindows.mid(1))
        host.closeEditor(editor);
    // Only main.c is left here, since it was opened first and the loop closed the editors from
    // index 1 on.
    host.editorWindows.first()->setProperty("modified", true);
    windows->refresh();
    EXPECT_EQ(rows(), QStringList({"C Source Files", "  main.c *|1,234 |3 KB "}));
    saveWindowScreenshot(windows);
}

TEST_F(WindowsList, SizeColumnsComeAndGoWithTheirSetting)
{
    EXPECT_EQ(windows->list()->columns(), 3);
    // The list is sorted by column 2 before that column is taken away, so the test also passes
    // through a sort column that no longer exists.
    windows->list()->setSorting(2, true);
    value("Environment/Windows/Show Sizes")->setValue(false);
    EXPECT_EQ(windows->list()->columns(), 1);
    // isVisible() would be false for any header in a window that is not on screen. isVisibleTo()
    // asks whether the header itself was hidden within the list.
    EXPECT_FALSE(windows->list()->header()->isVisibleTo(windows->list()));
    value("Environment/Windows/Show Sizes")->setValue(true);
    EXPECT_EQ(windows->list()->columns(), 3);
    EXPECT_EQ(windows->list()->columnText(2), "Size");
}

TEST_F(WindowsList, CommandsActOnTheSelectedEditorsUntilOneRefuses)
{
    QWidget *a = open("/a.c"), *b = open("/b.c"), *c = open("/c.c");
    // The editor in the middle fails, which shows both halves of the rule: a.c before it is
    // handled, b.c is tried and recorded, and c.c is never reached.
    b->setProperty("failSave", true);
    windows->refresh();
    // This selects the folder row as well, so the expected three editors also prove that the
    // folder is left out.
    windows->list()->selectAll(true);
    EXPECT_EQ(windows->selectedEditors(), QList<QWidget *>({a, b, c})) << "folder rows never count";
    EXPECT_FALSE(windows->activateAction()->isEnabled()) << "activating needs exactly one";
    windows->saveAction()->activate();
    EXPECT_EQ(host.calls, QStringList({"save a.c", "save b.c"}));
    host.calls.clear();
    b->setProperty("refuseClose", true);
    windows->closeAction()->activate();
    EXPECT_EQ(host.calls, QStringList({"close a.c", "close b.c"})) << "a cancelled close stops the rest";

    windows->list()->clearSelection();
    Q3ListViewItem *folder = windows->list()->firstChild();
    windows->list()->setSelected(folder, true);
    EXPECT_FALSE(windows->closeAction()->isEnabled()) << "a folder is no editor";
}

TEST_F(WindowsList, SortsByLineCount)
{
    // The value 1 gives a flat list, so the order of the rows comes from the line counts alone and
    // not from folders.
    value("Environment/Windows/Grouping")->setValue(1);
    open("/a.c", 30);
    open("/b.c", 4);
    open("/c.c");
    windows->list()->setSorting(1, true);
    windows->refresh();
    // The counts compare as numbers: as text, "30" would come before "4". An editor without a
    // count sorts ahead of both.
    EXPECT_EQ(rows(), QStringList({"c.c||", "b.c|4 |", "a.c|30 |"}));
}

namespace {

// The order of the host's list is the order of the selector's indexes: 0 is a.c, 1 is b.h and 2 is
// c.xyz.
struct WindowSelectorTest : ShellFixture {
    QList<QWidget *> editors;
    void SetUp() override
    {
        ShellFixture::SetUp();
        for (const char *path : {"/src/a.c", "/src/b.h", "/src/c.xyz"}) {
            editors << makeEditor(QFileInfo(path).fileName(), path);
            bottom->addWidget(editors.last(), 2);
        }
        host.editorWindows = editors;
        show();
    }
    // A key release as the window system sends it: the state still holds the released modifier.
    static void release(WindowSelector &s, Qt::Key key, Qt::KeyboardModifiers state)
    {
        QKeyEvent up(QEvent::KeyRelease, key, state);
        QApplication::sendEvent(&s, &up);
    }
    // Runs the selector as the main window does, pressing the keys while it waits.
    QStringList run(int direction, const std::function<void(WindowSelector &)> &keys)
    {
        WindowSelector selector(&mainWindow, nullptr, direction);
        // The zero timer fires only when exec() runs its event loop, so the keys reach a selector
        // that is already waiting. Capturing by reference works because exec() returns before
        // these locals go out of scope.
        QTimer::singleShot(0, &selector, [&] {
            saveWindowScreenshot(&selector);
            keys(selector);
        });
        // Ends the selector after five seconds if the keys did not, so a failing test cannot hang.
        // The selector is the timer's context object, so the call is dropped once it is destroyed.
        QTimer::singleShot(5000, &selector, &WindowSelector::done);
        selector.exec();
        return host.calls;
    }
};

} // namespace

TEST_F(WindowSelectorTest, TabMovesWhileControlIsHeldAndReleasingActivates)
{
    run(1, [](WindowSelector &s) {
        EXPECT_EQ(s.currentIndex(), 1) << "Ctrl+Tab starts on the second editor";
        EXPECT_EQ(s.titleLabel()->text(), "b.h");
        EXPECT_EQ(s.typeLabel()->text(), "C Header File");
        EXPECT_EQ(s.pathLabel()->text(), "/src");
        QTest::keyPress(&s, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(s.typeLabel()->text(), ".xyz File");
        // The selection wraps: from index 2, the last of three, Tab goes on to 0.
        QTest::keyPress(&s, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(s.currentIndex(), 0);
        // Control is still held while Shift goes up, so the state carries both modifiers and the
        // selector must look at the released key.
        release(s, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(s.isVisible()) << "Shift alone does not end it";
        release(s, Qt::Key_Control, Qt::ControlModifier);
    });
    EXPECT_EQ(host.calls, QStringList({"activate a.c"}));
    EXPECT_EQ(bottom->currentWidget(), editors[0]);
}

TEST_F(WindowSelectorTest, BacktabAndClickingChooseToo)
{
    run(-1, [](WindowSelector &s) {
        EXPECT_EQ(s.currentIndex(), 2) << "Ctrl+Shift+Tab starts on the last";
        QTest::keyPress(&s, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(s.currentIndex(), 1);
        QTest::keyPress(&s, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(s.currentIndex(), 1) << "other keys are swallowed";
        // A click chooses at once, while Control is still down: no key release follows it here.
        QTest::mouseClick(s.buttons()[2], Qt::LeftButton);
    });
    EXPECT_EQ(host.calls, QStringList({"activate c.xyz"}));
}

TEST_F(WindowSelectorTest, GridShapeAndEmptyList)
{
    // Each case gives the editors and the grid expected for them. Seven editors in 4 rows of 2
    // leave one cell free, while twelve stand in a single column.
    struct Case {
        int editors, rows, columns;
    } cases[] = {{1, 1, 1}, {6, 3, 2}, {7, 4, 2}, {12, 12, 1}};
    for (const Case &c : cases) {
        QList<QWidget *> list;
        for (int i = 0; i < c.editors; ++i)
            list << makeEditor(QString("e%1.c").arg(i), QString("/e%1.c").arg(i));
        host.editorWindows = list;
        // The selector is never executed here, because the constructor already fills the grid and
        // picks the starting index.
        WindowSelector selector(&mainWindow, nullptr, 1);
        EXPECT_EQ(selector.buttonGrid()->rowCount(), c.rows) << c.editors << " (rows in use)";
        EXPECT_EQ(selector.buttonGrid()->columnCount(), c.columns) << c.editors;
        EXPECT_EQ(selector.currentIndex(), c.editors == 1 ? 0 : 1);
        // The host's list still points at the deleted editors after this. The next round replaces
        // it, and it is cleared after the loop before a selector is made again.
        qDeleteAll(list);
    }
    host.editorWindows.clear();
    run(1, [](WindowSelector &s) {
        EXPECT_EQ(s.titleLabel()->text(), "No documents");
        // With no editors there is no index to move to, so Tab must do nothing, and releasing
        // Control closes the selector without activating anything.
        QTest::keyPress(&s, Qt::Key_Tab, Qt::ControlModifier);
        release(s, Qt::Key_Control, Qt::ControlModifier);
        EXPECT_FALSE(s.isVisible());
    });
    EXPECT_TRUE(host.calls.isEmpty());
}
