// The debug session of the ARM window and the window's program-file cache.
#include <debug/tests/window/DebugWindowFixture.h>

#include <debugger/programs/ElfDwarfFiles.h>
#include <disassembly/DisassemblyCodeEdit.h>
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

// While debugging, Go To Disassembly positions and focuses the disassembly window; without that
// window it opens nothing else.
TEST_F(DebugWindowTest, GoToDisassemblyWhileDebuggingShowsTheAddressInTheDisassemblyWindowOnly)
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
    const QList<CodeEdit *> before = arm->codeEdits();
    emit main->locateDisassembly();
    EXPECT_EQ(arm->codeEdits(), before);
    for (CodeEdit *edit : arm->codeEdits())
        EXPECT_EQ(qobject_cast<FileDisassemblyCodeEdit *>(edit), nullptr) << "no listing of the program opens";

    DisassemblyCodeEdit listing(arm.get());
    arm->disassemblyView = &listing;
    emit main->locateDisassembly();
    EXPECT_EQ(listing.shownAddress, uint64_t(address));
    EXPECT_FALSE(listing.markExecution) << "the execution point stays where it is";
    EXPECT_EQ(arm->codeEdits(), before);
    arm->disassemblyView = nullptr;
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
