#include "EnvironmentPropertyValue.h"
#include "GCCHostCorvelEnvironmentSettings.h"
#include "HostDebuggerState.h"

#include <QTemporaryDir>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(HostDebugMembersTest, FramesAndThreadsByIndex)
{
    HostDebuggerState state;
    state.frames.push_back(std::make_unique<GDBFrame>(QStringLiteral("/src/main.c"), QStringLiteral("main"), 3, 0x1000, QStringLiteral("0")));
    state.threads.push_back(std::make_unique<GDBThread>(QStringLiteral("1")));
    for (int index : {-1, 1}) {
        EXPECT_EQ(state.frame(index), nullptr);
        EXPECT_EQ(state.thread(index), nullptr);
    }
    EXPECT_EQ(state.frame(0), state.frames[0].get());
    GDBThread &thread = *state.threads[0];
    thread.texts[0] = QStringLiteral("LWP 7");
    EXPECT_EQ(thread.columnText(0), QStringLiteral("LWP 7"));
    EXPECT_EQ(thread.columnText(3), QString());
    thread.stateNumber = 1;
    EXPECT_EQ(thread.columnText(3), QStringLiteral("stopped"));
    thread.stateNumber = 2;
    EXPECT_EQ(thread.columnText(3), QStringLiteral("running"));
    EXPECT_EQ(thread.columnText(9), QString());
}

TEST(HostDebugMembersTest, BreakpointAddressesAtFullWidth)
{
    const std::pair<const char *, uint64_t> cases[] = {{"0x08001234", 0x08001234u},
                                                       {"0x7ffff7fc1234", 0x7ffff7fc1234ull},
                                                       {"010", 8},
                                                       {"42", 42},
                                                       {"", 0},
                                                       {"<PENDING>", 0},
                                                       {"0x1ffffffffffffffff", 0}};
    for (const auto &[text, address] : cases)
        EXPECT_EQ(GDBBreakpoint(QStringLiteral("1"), QLatin1String(text)).address(), address) << text;
}

TEST(HostDebugMembersTest, ResultNamesSpacesAndAddressWindow)
{
    EXPECT_EQ(escapeSpaces(QStringLiteral("/a b/c d")), QStringLiteral("/a\\ b/c\\ d"));
    EXPECT_EQ(escapeSpaces(QStringLiteral("/ab")), QStringLiteral("/ab"));

    HostDebuggerState state;
    state.setAddressWindow(0x80);
    EXPECT_EQ(state.windowStart, 0u);
    EXPECT_EQ(state.windowEnd, 0x180u);
    state.setAddressWindow(0xffffffff00000000ull);
    EXPECT_EQ(state.windowEnd, 0xffffffff00000100ull);
    state.setAddressWindow(~0ull - 10);
    EXPECT_EQ(state.windowEnd, ~0ull);
}

TEST(HostDebugMembersTest, ProgramInputAndForwarding)
{
    int program[2], second[2];
    ASSERT_EQ(pipe(program), 0);
    ASSERT_EQ(pipe(second), 0);
    HostDebuggerState state;
    state.programTerminal = program[1];
    state.secondTerminal = second[1];
    state.writeProgramInput(QStringLiteral("ignored"));
    state.secondTerminal = -1;
    state.writeProgramInput(QStringLiteral("run\n"));
    char buffer[16] = {};
    EXPECT_EQ(read(program[0], buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "run\n");

    // 10000 bytes pending arrive whole, in chunks the pipe can take.
    const std::string pending(10000, 'x');
    ASSERT_EQ(write(program[1], pending.data(), pending.size()), ssize_t(pending.size()));
    int copy[2];
    ASSERT_EQ(pipe(copy), 0);
    fcntl(copy[1], F_SETPIPE_SZ, 65536);
    EXPECT_TRUE(forwardAvailableBytes(program[0], copy[1]));
    std::string received(20000, '\0');
    EXPECT_EQ(read(copy[0], received.data(), received.size()), ssize_t(pending.size()));
    EXPECT_TRUE(forwardAvailableBytes(program[0], copy[1]));
    close(program[1]);
    EXPECT_TRUE(forwardAvailableBytes(program[0], copy[1]));
    // A source that cannot be asked has nothing ready.
    EXPECT_TRUE(forwardAvailableBytes(-1, copy[1]));
    for (int fd : {program[0], second[0], second[1], copy[0], copy[1]})
        close(fd);
}

TEST(HostDebugMembersTest, DebugTerminalFromTheHostSettings)
{
    EXPECT_EQ(HostDebuggerState().debugTerminalTTY(), QString());
    QTemporaryDir root, release;
    GCCHostCorvelEnvironmentSettings settings(false, root.path(), release.path(), {});
    settings.builtinValue(QStringLiteral("Debug Terminal/TTY"))->setValue(QStringLiteral("/dev/pts/3"));
    settings.builtinValue(QStringLiteral("Debug Terminal/Debug Terminal Command Line"))
        ->setValue(QStringLiteral("xterm -e"));
    HostDebuggerState state(&settings);
    EXPECT_EQ(state.debugTerminalTTY(), QStringLiteral("/dev/pts/3"));
    EXPECT_EQ(state.debugTerminalCommandLine(), QStringLiteral("xterm -e"));
}
