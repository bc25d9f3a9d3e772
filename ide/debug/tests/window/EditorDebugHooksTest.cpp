// The editors during a session on the simulator: their context menu's debug entries follow the
// window's debug state, and a disassembly editor shows the session's listing around an address.
#include "DebugWindowFixture.h"

#include <disassembly/DisassemblyCodeEdit.h>
#include <input/CodeEditHost.h>
#include <mainwindow/CorvelWindowDisassemblyListing.h>
#include <widget/SourceLineDebugger.h>

#include <QMenu>
#include <QTest>

namespace {

QStringList menuTexts(const QMenu *menu)
{
    QStringList list;
    for (QAction *action : menu->actions()) {
        list << action->text();
        if (action->menu())
            list << menuTexts(action->menu());
    }
    return list;
}

QAction *menuEntry(const QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// The listing line that starts with the address.
int listedLine(const CodeEdit &view, uint64_t address)
{
    const QStringList lines = view.bufferText().split('\n');
    for (int i = 0; i < lines.size(); ++i)
        if (CorvelWindowDisassemblyListing::lineAddress(lines[i]) == int64_t(address))
            return i;
    return -1;
}

using EditorDebugHooksTest = DebugWindowTest;

} // namespace

TEST_F(EditorDebugHooksTest, TheDebugEntriesFollowTheSessionAndGoToDisassemblyShowsTheCaretLinesCode)
{
    DisassemblyCodeEdit view(arm.get());
    view.resize(600, 400);
    view.show();
    arm->disassemblyView = &view;
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    CodeEdit *main = editorOf("app/main.c");
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(CodeEditHost::current().hasCurrentDebugger());
    const int greeting = lineOf("app/main.c", "printf(\"Hello");
    main->setCaretPosition({greeting - 1, main->bufferText().split('\n').value(greeting - 1).indexOf("printf") + 1});
    std::unique_ptr<QMenu> menu(main->createContextMenu());
    QStringList entries = menuTexts(menu.get());
    for (const char *expected : {"Edit Breakpoint...", "Go To Disassembly"})
        EXPECT_TRUE(entries.contains(expected)) << expected;
    auto *runTo = qobject_cast<Q3Action *>(ideActions->actionByName("Debug.RunToCursor"));
    ASSERT_NE(runTo, nullptr);
    EXPECT_TRUE(menu->actions().contains(runTo->menuAction())) << "stopped: the window's run-to-cursor";

    // The caret line's first address, in the session's listing.
    const qint64 address = CodeEdit::sourceDebugger()->sourceLineAddress(main->filePath(), greeting);
    ASSERT_GE(address, 0);
    menuEntry(menu.get(), "Go To Disassembly")->trigger();
    EXPECT_EQ(view.shownAddress, uint64_t(address));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.isVisible() && !view.isListingStale(); }, 5000))
        << "the window shows the listing";
    const int line = listedLine(view, uint64_t(address));
    ASSERT_GE(line, 0) << view.bufferText().toStdString();
    EXPECT_EQ(view.caretPosition().line, line);
    saveWindowScreenshot(&view);

    arm->debugStopClicked();
    EXPECT_FALSE(CodeEditHost::current().hasCurrentDebugger());
    menu.reset(main->createContextMenu());
    entries = menuTexts(menu.get());
    EXPECT_FALSE(entries.contains("Go To Disassembly"));
    EXPECT_FALSE(entries.contains("Edit Breakpoint..."));
    EXPECT_FALSE(menu->actions().contains(runTo->menuAction()));
    arm->disassemblyView = nullptr;
}
