// ptybridge as the host debugger starts it: between the user's terminal and a program's
// pseudo-terminal, both ends played by pty pairs the test owns.
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct Pty
{
    Pty()
    {
        char name[128];
        if (openpty(&master, &slave, name, nullptr, nullptr) == 0)
            path = name;
    }
    ~Pty()
    {
        closeMaster();
        if (slave >= 0)
            close(slave);
    }
    void closeMaster()
    {
        if (master >= 0)
            close(master);
        master = -1;
    }
    int master = -1, slave = -1;
    std::string path;
};

// What arrives on fd within a few seconds, until `count` bytes are in.
std::string readSome(int fd, size_t count)
{
    std::string got;
    while (got.size() < count) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 5000) <= 0)
            break;
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        got.append(buffer, size_t(n));
    }
    return got;
}

class PtyBridgeTest : public ::testing::Test
{
protected:
    // The bridge with the user's terminal (the slave of `terminal`) as its standard input and output.
    pid_t start(const std::string &device)
    {
        const std::string program = installedTool("ptybridge").toStdString();
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(terminal.slave, 0);
            dup2(terminal.slave, 1);
            for (int fd : {terminal.master, terminal.slave, this->device.master, this->device.slave})
                close(fd);
            execl(program.c_str(), "ptybridge", device.c_str(), static_cast<char *>(nullptr));
            _exit(127);
        }
        // Typing before the bridge has taken the terminal would meet the line discipline instead.
        for (int i = 0; i < 500 && !isRaw(terminal.slave); ++i)
            usleep(10000);
        return pid;
    }
    static bool isRaw(int fd)
    {
        termios modes;
        return tcgetattr(fd, &modes) == 0 && !(modes.c_lflag & ICANON);
    }
    int wait(pid_t pid)
    {
        int status = 0;
        for (int i = 0; i < 500; ++i) {
            if (waitpid(pid, &status, WNOHANG) == pid)
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            usleep(10000);
        }
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -2;  // did not end
    }

    Pty terminal, device;
};

TEST_F(PtyBridgeTest, RelaysBothWaysAsTypedAndRestoresTheTerminal)
{
    ASSERT_FALSE(terminal.path.empty());
    termios before;
    ASSERT_EQ(tcgetattr(terminal.slave, &before), 0);
    const pid_t pid = start(device.path);

    // Typed bytes reach the device at once, carriage return and all, without a line end.
    ASSERT_EQ(write(terminal.master, "ab\r", 3), 3);
    EXPECT_EQ(readSome(device.master, 3), "ab\r");
    // More than one read's worth from the device side arrives whole and in order.
    std::string burst;
    for (int i = 0; i < 3000; ++i)
        burst += char('a' + i % 26);
    ASSERT_EQ(write(device.master, burst.data(), burst.size()), ssize_t(burst.size()));
    EXPECT_EQ(readSome(terminal.master, burst.size()), burst);

    // The debugger closes the device: the bridge ends rather than spinning, and puts the modes back.
    device.closeMaster();
    EXPECT_EQ(wait(pid), 0);
    termios after;
    ASSERT_EQ(tcgetattr(terminal.slave, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
}

TEST_F(PtyBridgeTest, ATerminationSignalRestoresTheTerminal)
{
    termios before;
    ASSERT_EQ(tcgetattr(terminal.slave, &before), 0);
    const pid_t pid = start(device.path);
    ASSERT_EQ(write(terminal.master, "x", 1), 1);
    ASSERT_EQ(readSome(device.master, 1), "x");
    kill(pid, SIGTERM);
    EXPECT_EQ(wait(pid), 0);
    termios after;
    ASSERT_EQ(tcgetattr(terminal.slave, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
}

TEST(PtyBridgeUsageTest, UsageAndSetUpFailures)
{
    const ToolResult usage = runTool("ptybridge", {});
    EXPECT_EQ(usage.status, 1);
    EXPECT_TRUE(usage.err.contains("Pseudo Terminal Bridge"));
    EXPECT_TRUE(usage.err.endsWith("\nUsage:\n  ptybridge device\n\nExample:\n  ptybridge /dev/pts/1\n"));

    const ToolResult missing = runTool("ptybridge", {"/nonexistent/pts"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "error: cannot open /nonexistent/pts\n");

    QTemporaryDir dir;
    const QString plain = dir.filePath("plain");
    writeWholeFile(plain, "not a terminal");
    const ToolResult notTerminal = runTool("ptybridge", {plain});
    EXPECT_EQ(notTerminal.status, 1);
    EXPECT_EQ(notTerminal.err, "error: cannot enable non-canonical mode for " + plain.toLocal8Bit() + "\n");
}

} // namespace
