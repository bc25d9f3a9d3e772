/*
 * Exercises the thin layer over clocks, console, signals, environment and user data against the
 * real operating system. Tests that replace standard input or output, or that could signal their
 * own process group, run their body through EXPECT_APART and report by a bool. The others work in
 * the test process itself, and the one that changes HOME sets it again afterwards.
 */
#include "SystemServices.h"

#include "RunApart.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <pty.h>
#include <pwd.h>
#include <termios.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(SystemServices, ClocksMeasureASleep)
{
    const uint64_t start = QTx::monotonicTimeMilliseconds();
    EXPECT_EQ(QTx::sleepMilliseconds(20), 0);
    EXPECT_GE(QTx::monotonicTimeMilliseconds() - start, 20u);
    EXPECT_EQ(QTx::sleepMilliseconds(0), 0);
    EXPECT_EQ(QTx::sleepMilliseconds(-1), 0); // no wrapped, endless sleep
    EXPECT_GT(QTx::currentTimeMilliseconds(), 1500000000000u); // after 2017: really the wall clock
}

TEST(SystemServices, ElapsedTimeSurvivesWrapOfLow32Bits)
{
    // The links keep 32-bit stamps; unsigned differences must not notice the wrap.
    const uint64_t before = 0x1FFFFFFF0ull, after = 0x200000010ull;
    // The low halves are 0xFFFFFFF0 and 0x10. Their difference modulo 2^32 is 0x20, the same as
    // that of the full values.
    EXPECT_EQ(uint32_t(uint32_t(after) - uint32_t(before)), 0x20u);
}

TEST(SystemServices, ConsoleSizeOfRedirectedOutputLeavesOutputsAlone)
{
    EXPECT_APART([] {
        FILE *file = tmpfile();
        dup2(fileno(file), STDOUT_FILENO);
        // No console has a negative size, so these values show whether a failed call wrote to its
        // outputs.
        int columns = -7, rows = -8;
        const bool ok = QTx::consoleSize(&columns, &rows);
        return !ok && columns == -7 && rows == -8 && !QTx::consoleSize(nullptr, nullptr);
    });
}

TEST(SystemServices, ReadCharacterFromNonTerminalInput)
{
    EXPECT_APART([] {
        int fds[2];
        if (pipe(fds) != 0 || write(fds[1], "q", 1) != 1)
            return false;
        // With the write end closed the second read meets the end of the input; left open, it
        // would block.
        close(fds[1]);
        dup2(fds[0], STDIN_FILENO);
        const int first = QTx::readCharacterNoEcho();
        return first == 'q' && QTx::readCharacterNoEcho() == EOF;
    });
}

TEST(SystemServices, ReadCharacterFromTerminalNeedsNoLineEnd)
{
    EXPECT_APART([] {
        int master, slave;
        if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
            return false;
        dup2(slave, STDIN_FILENO);
        // Without the line mode switched off this read would wait for a line end; the alarm
        // turns such a wait into a failure.
        alarm(30);
        if (write(master, "k", 1) != 1)
            return false;
        const int c = QTx::readCharacterNoEcho();
        termios after;
        tcgetattr(STDIN_FILENO, &after);
        // The read has to switch line mode and echo back on, or the user's shell would be left
        // without them.
        return c == 'k' && (after.c_lflag & ICANON) && (after.c_lflag & ECHO);
    });
}

TEST(SystemServices, InterruptRefusesGroupsAndMissingProcesses)
{
    // Run apart: if 0 or -1 slipped through, the interrupt would hit the test's own group.
    EXPECT_APART([] {
        // kill() takes 0 as the caller's group and -1 as all processes it may signal, so both must
        // be refused before that call. INT_MAX is above any process id Linux gives out and stands
        // for a missing process.
        return !QTx::interruptProcess(0) && !QTx::interruptProcess(-1) && !QTx::interruptProcess(INT_MAX);
    });
}

TEST(SystemServices, InterruptReachesAChild)
{
    const pid_t child = fork();
    if (child == 0) {
        // The default action of SIGINT ends the child here, so the normal exit below is not
        // reached and the status shows a signal.
        pause();
        std::_Exit(0);
    }
    ASSERT_GT(child, 0);
    EXPECT_TRUE(QTx::interruptProcess(child));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGINT);
}

TEST(SystemServices, EnvironmentAndUser)
{
    EXPECT_EQ(QTx::setEnvironmentVariable("QUENMARK_TEST_VALUE", "one"), 0);
    EXPECT_EQ(QTx::setEnvironmentVariable("QUENMARK_TEST_VALUE", "two"), 0);
    EXPECT_STREQ(getenv("QUENMARK_TEST_VALUE"), "two");

    const passwd *entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    // Copied, because getpwuid returns static storage that a later lookup may overwrite.
    const std::string home = entry->pw_dir;
    const char *saved = getenv("HOME");
    // Copied as well: the setenv below may invalidate the pointer that getenv gave.
    const std::string savedHome = saved ? saved : "";
    setenv("HOME", "/nonexistent", 1);
    QTx::setHomeFromPasswordEntry();
    EXPECT_EQ(std::string(getenv("HOME")), home);
    setenv("HOME", savedHome.c_str(), 1);

    EXPECT_EQ(QTx::isRootUser(), getuid() == 0);
    EXPECT_STREQ(QTx::hostArchitectureName(), "x64");
    EXPECT_EQ(QTx::systemColorScheme(), 0);
    EXPECT_EQ(currentProcessId(), getpid());
}
