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
