// The debug session of the ARM window and the window's program-file cache.
#include <debug/tests/window/DebugWindowFixture.h>

#include <debugger/programs/ElfDwarfFiles.h>
#include <disassembly/FileDisassemblyCodeEdit.h>
#include <widget/SourceLineDebugger.h>

#include <build/log/BuildLog.h>
#include <build/log/BuildLogItem.h>
#include <project/StandardProjectSystem.h>

#include <QStandardPaths>

#include <algorithm>

namespace {

// The items of the log under the item, depth first.
void collect(const BuildLogItem *item, std::vector<const BuildLogItem *> &items)
{
    for (int i = 0; i < item->childCount(); ++i) {
        items.push_back(item->child(i));
        collect(item->child(i), items);
    }
}

} // namespace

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

// A fault the debugger finds in the project's own files, such as a type interpretation file that
// does not parse, is an error line of the target log, as the target's other errors are.
TEST_F(DebugWindowTest, TheDebuggersProjectErrorsAreLinesOfTheTargetLog)
{
    QTemporaryDir folder;
    const QString types = writeTestFile(folder, "types.xml", "<types>\n<type name=\"x\">\n</types>\n");
    StandardProjectSystem &system = *arm->projectSystem();
    system.setElementPropertyValue(system.findProject("Hello"), system.findPropertyClass("debug_type_file"),
                                   QStringLiteral("Common"), types);
    ASSERT_NE(processTargetLog, nullptr);
    arm->debugGoClicked();
    ASSERT_TRUE(stopped());
    std::vector<const BuildLogItem *> items;
    collect(processTargetLog->root(), items);
    const auto error = std::find_if(items.begin(), items.end(), [&](const BuildLogItem *item) {
        return item->messageText().startsWith("Parsing " + types + ":");
    });
    ASSERT_NE(error, items.end()) << "the parse error is in the target log";
    EXPECT_EQ((*error)->flags(), 0x12000000 | 4);

    // So is what the debugger reports of its program files: here one of another machine.
    const QString host = QStandardPaths::findExecutable("true");
    ASSERT_FALSE(host.isEmpty());
    arm->debugger()->loadProgramFile(Path(host), 0);
    items.clear();
    collect(processTargetLog->root(), items);
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const BuildLogItem *item) {
        return item->messageText() == "Elf file not compatible with debugger";
    }));
    arm->debugStopClicked();
}
