#include "SpawnedCommand.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <poll.h>

namespace {
// Polls the command until it ends, sleeping on what it asks to be woken by; a command that
// still runs must always name something, or the build would sleep past its end.
int waitForEnd(SpawnedCommand &command, QStringList &lines)
{
    int status = -1;
    while (!command.finished(status, lines)) {
        std::vector<int> descriptors;
        command.waitDescriptors(descriptors);
        EXPECT_FALSE(descriptors.empty()) << "a running command with nothing to wake its builder";
        if (descriptors.empty())
            return -1;
        std::vector<pollfd> watched;
        for (int descriptor : descriptors)
            watched.push_back({descriptor, POLLIN, 0});
        ::poll(watched.data(), watched.size(), 10000);
    }
    return status;
}
} // namespace

// A program that cannot be started ends the command with status 255, and the same slot runs the
// next command as usual.
TEST(SpawnedCommandTest, AProgramThatCannotStartEndsItsCommandAndTheNextOneRuns)
{
    SpawnedCommand command;
    QStringList lines;
    ASSERT_TRUE(command.start({QStringLiteral("/no/such/program")}, QString()));
    EXPECT_EQ(waitForEnd(command, lines), 255);
    EXPECT_TRUE(command.startFailed());
    EXPECT_FALSE(command.running());

    ASSERT_TRUE(command.start({QStringLiteral("/bin/echo"), QStringLiteral("next")}, QString()));
    EXPECT_EQ(waitForEnd(command, lines), 0);
    EXPECT_FALSE(command.startFailed());
    EXPECT_EQ(lines, QStringList{QStringLiteral("next")});
}

// Commands that close their output long before they end, or leave it to a child that outlives
// them, still wake the builder when they end.
TEST(SpawnedCommandTest, ACommandIsWaitedForWhateverBecomesOfItsOutput)
{
    for (const char *script : {"exec >/dev/null 2>&1; sleep 0.2; exit 3", "sleep 1 & exit 3", "echo out; exit 3"}) {
        SpawnedCommand command;
        QStringList lines;
        ASSERT_TRUE(command.start({QStringLiteral("/bin/sh"), QStringLiteral("-c"), QLatin1String(script)}, QString()));
        EXPECT_EQ(waitForEnd(command, lines), 3) << script;
    }
}

// Ending a command at once after its start, while it may still be starting, ends its whole group.
TEST(SpawnedCommandTest, ACommandEndedWhileStartingLeavesNothingRunning)
{
    SpawnedCommand command;
    ASSERT_TRUE(command.start({QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("sleep 30")}, QString()));
    command.terminate();
    EXPECT_FALSE(command.running());
    int status = -1;
    QStringList lines;
    EXPECT_TRUE(command.finished(status, lines));
}
