// The debug session of the ARM window and the window's program-file cache.
#include <debug/tests/window/DebugWindowFixture.h>

#include <debugger/programs/ElfDwarfFiles.h>
#include <disassembly/FileDisassemblyCodeEdit.h>
#include <widget/SourceLineDebugger.h>

#include <algorithm>

// The session loads its program into the window's cache and gives it back when it ends.
TEST_F(DebugWindowTest, TheSessionSharesTheWindowsProgramFiles)
{
    EXPECT_EQ(arm->files->count(), 0);
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    EXPECT_GE(arm->files->count(), 1);
    arm->debugStopClicked();
    EXPECT_EQ(arm->files->count(), 0);
}

// Without a disassembly window, Go To Disassembly shows the program's own listing at the caret line's code.
TEST_F(DebugWindowTest, GoToDisassemblyFallsBackToTheProgramsListing)
{
    ASSERT_TRUE(arm->disassemblyView.isNull());
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    CodeEdit *main = editorOf("app/main.c");
    ASSERT_NE(main, nullptr);
    const int greeting = lineOf("app/main.c", "printf(\"Hello");
    main->setCaretPosition({greeting - 1, 0});
    const qint64 address = CodeEdit::sourceDebugger()->sourceLineAddress(main->filePath(), greeting);
    ASSERT_GE(address, 0);
    emit main->locateDisassembly();
    FileDisassemblyCodeEdit *listing = nullptr;
    for (CodeEdit *edit : arm->codeEdits())
        if (auto *view = qobject_cast<FileDisassemblyCodeEdit *>(edit))
            listing = view;
    ASSERT_NE(listing, nullptr);
    ASSERT_GE(listing->locatedLine(), 0);
    uint64_t located = 0;
    int bytes = 0;
    ASSERT_TRUE(listing->map()->lookupLine(listing->locatedLine() + 1, &located, &bytes));
    EXPECT_EQ(located, uint64_t(address));
    // Asked again, the same window answers.
    emit main->locateDisassembly();
    const QList<CodeEdit *> edits = arm->codeEdits();
    EXPECT_EQ(std::count_if(edits.begin(), edits.end(),
                            [](CodeEdit *edit) { return qobject_cast<FileDisassemblyCodeEdit *>(edit) != nullptr; }),
              1);
    arm->debugStopClicked();
}
