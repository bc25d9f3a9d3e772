// The debug session of the ARM window and the window's program-file cache.
#include <debug/tests/window/DebugWindowFixture.h>

#include <debugger/programs/ElfDwarfFiles.h>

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
