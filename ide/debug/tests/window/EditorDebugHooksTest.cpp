// The editors during a session on the simulator: their context menu's debug and project entries
// follow the window's debug state and solution, and a disassembly editor shows the session's
// listing around an address.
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

// The listing line of the instruction that holds the address: the last one starting at or before
// it, at most four bytes before; -1 for none.
int listedLine(const DisassemblyCodeEdit &view, uint64_t address)
{
    const int count = view.bufferText().count('\n') + 1;
    int found = -1;
    for (int i = 0; i < count; ++i) {
        const int64_t start = view.lineAddress(i);
        if (start > int64_t(address))
            break;
        if (start >= 0)
            found = int64_t(address) - start < 4 ? i : -1;
    }
    return found;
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
    EXPECT_EQ(CodeEditHost::current().projectNames(), QStringList({"Hello", "ValueFormat"}));
    for (const char *expected : {"Edit Breakpoint...", "Go To Disassembly", "&Add File to Project"})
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
    EXPECT_TRUE(DisassemblyCodeEdit::currentDebugger()->disassemblyModes().isEmpty()) << "a Cortex-M3 has no ARM state";
    // Growing the range lists more code and keeps the caret on its instruction.
    const int listed = view.bufferText().count('\n');
    view.growRange(false);
    EXPECT_GT(view.bufferText().count('\n'), listed);
    EXPECT_EQ(listedLine(view, uint64_t(address)), view.caretPosition().line);
    // Another function's code is found wherever the listed blocks lie.
    const Path format(sourceFolder() + "format/format.c");
    ASSERT_NE(arm->openTextFile(format), nullptr);
    const qint64 callee =
        CodeEdit::sourceDebugger()->sourceLineAddress(format, lineOf("format/format.c", "unsigned sum = 0;"));
    ASSERT_GE(callee, 0);
    view.locate(uint64_t(callee), false);
    ASSERT_GE(listedLine(view, uint64_t(callee)), 0);
    EXPECT_EQ(listedLine(view, uint64_t(callee)), view.caretPosition().line);

    arm->debugStopClicked();
    EXPECT_FALSE(CodeEditHost::current().hasCurrentDebugger());
    menu.reset(main->createContextMenu());
    entries = menuTexts(menu.get());
    EXPECT_FALSE(entries.contains("Go To Disassembly"));
    EXPECT_FALSE(entries.contains("Edit Breakpoint..."));
    EXPECT_FALSE(menu->actions().contains(runTo->menuAction()));
    arm->disassemblyView = nullptr;
}
