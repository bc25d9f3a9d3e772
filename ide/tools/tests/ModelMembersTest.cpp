// Small members of IDE classes: the code-editor tool forgetting its project and the script
// system's stop flag.
#include <ide/tools/CodeEditorTool.h>
#include <scripthost/CorvelScriptSystem.h>

#include <project/elements/ProjectElement.h>

#include <gtest/gtest.h>

#include <QSignalSpy>

// The tool is enabled by either a suitable location or a file element, so the test tries the
// locations first, then the elements, and then clears both.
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
        // The last case leaves an empty location behind, so the checks on elements below depend on
        // the element alone.
        tool.setBookmark(Bookmark(c.location, 1, 0, "main.c", 1));
        EXPECT_EQ(tool.isEnabled(), c.applies) << c.location;
    }
    ProjectElement file(nullptr, nullptr, "file"), folder(nullptr, nullptr, "folder");
    tool.setElement(&folder, "Debug");
    EXPECT_FALSE(tool.isEnabled());
    tool.setElement(&file, "Release");
    EXPECT_TRUE(tool.isEnabled());

    // Created after the tool is enabled, so it counts just the changes that clearing causes.
    QSignalSpy changes(&tool, &ButtonAction::enableChanged);
    tool.clearElement();
    EXPECT_EQ(tool.element(), nullptr);
    EXPECT_TRUE(tool.configuration().isNull());
    EXPECT_FALSE(tool.isEnabled()) << "neither a file element nor a location is left";
    EXPECT_EQ(changes.count(), 1);
    // A second clear finds the tool already disabled, so the count stays at 1.
    tool.clearElement();
    EXPECT_EQ(changes.count(), 1) << "an unchanged state announces nothing";
}

TEST(ScriptSystem, StopFlagIsOffUntilRequested)
{
    CorvelScriptSystem system;
    EXPECT_FALSE(system.stopRequested());
    system.requestStop();
    EXPECT_TRUE(system.stopRequested());
    // A repeated request must leave the flag set rather than toggle it.
    system.requestStop();
    EXPECT_TRUE(system.stopRequested());
}
