#include "GdbServerProcess.h"

#include <gtest/gtest.h>

TEST(GdbServerProcessTest, StartsTheFirstWordWithTheRestAsArguments)
{
    QProcess process;
    ASSERT_TRUE(GdbServerProcess::start(process, {"/bin/echo", "-n", "a b;c", "$(x)"}));
    ASSERT_TRUE(process.waitForFinished(10000));
    // Each word reaches the program as it stands: no shell splits or expands it.
    EXPECT_EQ(process.readAllStandardOutput(), QByteArray("a b;c $(x)"));
}

TEST(GdbServerProcessTest, ReportsWhatDidNotStart)
{
    QProcess missing, none;
    EXPECT_FALSE(GdbServerProcess::start(missing, {"/nonexistent/gdb-server", "-p", "3333"}));
    EXPECT_FALSE(GdbServerProcess::start(none, {}));
}
