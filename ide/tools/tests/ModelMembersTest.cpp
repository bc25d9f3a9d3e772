// Small members of IDE classes: the code-editor tool forgetting its project, the script system's
// stop flag and the globals view's context menu.
#include <ide/debug/GlobalsVariableView.h>
#include <ide/debug/VariableViewItem.h>
#include <ide/tools/CodeEditorTool.h>
#include <scripthost/CorvelScriptSystem.h>

#include <gui/lists/tests/ListTestSupport.h>
#include <gui/menus/CorvelPopupMenu.h>
#include <project/elements/ProjectElement.h>

#include <QAction>
#include <QSignalSpy>
#include <QTimer>
#include <WindowScreenshot.h>

TEST(CodeEditorToolReset, ForgetsTheProjectAndEnablesAsTheToolApplies)
{
    QObject owner;
    CodeEditorTool tool(&owner, "Tool.CodeEditor");
    struct Case {
        const char *location;
        bool applies;
    } locations[] = {
        {"/work/app/main.c", true},
        {"file:///work/app/main.c", true},
        {"https://example.org/manual.html", false},
        {"", false},
    };
    for (const Case &c : locations) {
        tool.setBookmark(Bookmark(c.location, 1, 0, "main.c", 1));
        EXPECT_EQ(tool.isEnabled(), c.applies) << c.location;
    }
    ProjectElement file(nullptr, nullptr, "file"), folder(nullptr, nullptr, "folder");
    tool.setElement(&folder, "Debug");
    EXPECT_FALSE(tool.isEnabled());
    tool.setElement(&file, "Release");
    EXPECT_TRUE(tool.isEnabled());

    QSignalSpy changes(&tool, &ButtonAction::enableChanged);
    tool.clearElement();
    EXPECT_EQ(tool.element(), nullptr);
    EXPECT_TRUE(tool.configuration().isNull());
    EXPECT_FALSE(tool.isEnabled()) << "neither a file element nor a location is left";
    EXPECT_EQ(changes.count(), 1);
    tool.clearElement();
    EXPECT_EQ(changes.count(), 1) << "an unchanged state announces nothing";
}

TEST(ScriptSystem, StopFlagIsOffUntilRequested)
{
    CorvelScriptSystem system;
    EXPECT_FALSE(system.stopRequested());
    system.requestStop();
    EXPECT_TRUE(system.stopRequested());
    system.requestStop();
    EXPECT_TRUE(system.stopRequested());
}

TEST(GlobalsVariableView, ContextMenuOnlyOnVariableRowsWithShortcutsCleared)
{
    MemoryEnvironmentStore store;
    GlobalsVariableView view(nullptr, "globals");
    auto *variable = new VariableViewItem(&view, "counter", "42");
    auto *other = new CorvelListViewItem(&view, variable, "<no symbols>");
    int watched = 0, copied = 0;
    QAction *watch = view.contextMenu()->addAction("&Watch", [&] { ++watched; });
    watch->setShortcut(QKeySequence("Ctrl+W"));
    QAction *copy = view.contextMenu()->addAction("&Copy", [&] { ++copied; });
    copy->setShortcut(QKeySequence("Ctrl+C"));
    showAndWait(view, QSize(300, 200));

    bool shown = false;
    QTimer::singleShot(50, [&] { shown = QApplication::activePopupWidget() != nullptr; });
    view.contextMenuRequested(other, view.mapToGlobal(QPoint(10, 10)));
    QApplication::processEvents();
    EXPECT_FALSE(shown) << "no menu for a row that is no variable";
    EXPECT_EQ(copy->shortcut(), QKeySequence("Ctrl+C"));
    view.contextMenuRequested(nullptr, view.mapToGlobal(QPoint(10, 10)));

    QAction *active = nullptr;
    bool clearedWhileOpen = false;
    QTimer::singleShot(50, [&] {
        QMenu *menu = view.contextMenu();
        active = menu->activeAction();
        clearedWhileOpen = watch->shortcut().isEmpty() && copy->shortcut().isEmpty();
        saveWindowScreenshot(menu);
        QTest::keyClick(menu, Qt::Key_Return);
        menu->hide(); // never left open, whatever the key did
    });
    view.contextMenuRequested(variable, view.mapToGlobal(QPoint(10, 10)));
    EXPECT_EQ(active, watch) << "the first entry is pre-selected";
    EXPECT_EQ(watched, 1) << "the entry carries out its own command";
    EXPECT_EQ(copied, 0);
    EXPECT_TRUE(clearedWhileOpen);
    EXPECT_EQ(watch->shortcut(), QKeySequence("Ctrl+W")) << "the keys work again once the menu is closed";
    EXPECT_EQ(copy->shortcut(), QKeySequence("Ctrl+C"));
}
