// The server program a GDB-server target starts: its words reach it unsplit, and what it writes
// reaches the target log.
#include "GdbServerProcess.h"
#include "TargetTestDoubles.h"

#include <gtest/gtest.h>

TEST(GdbServerProcessTest, StartsTheFirstWordWithTheRestAsArgumentsAndLogsItsOutput)
{
    RecordingHelper helper;
    {
        GdbServerProcess process(&helper);
        ASSERT_TRUE(process.startServer({"/bin/echo", "-n", "a b;c", "$(x)"}));
        ASSERT_TRUE(process.waitForFinished(10000));
        process.forwardOutput();
    }
    // Each word reaches the program as it stands: no shell splits or expands it.
    std::string logged;
    for (const auto &line : helper.log)
        logged += line.toStdString() + "\n";
    EXPECT_NE(logged.find("message: a b;c $(x)"), std::string::npos) << logged;
}

TEST(GdbServerProcessTest, ReportsWhatDidNotStart)
{
    GdbServerProcess missing(nullptr), none(nullptr);
    EXPECT_FALSE(missing.startServer({"/nonexistent/gdb-server", "-p", "3333"}));
    EXPECT_FALSE(none.startServer({}));
}
