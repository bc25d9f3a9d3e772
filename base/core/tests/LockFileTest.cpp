#include "LockFile.h"
#include "SystemServices.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A forked child that runs a body and reports its result as the exit status;
// the pipe lets the parent tell it when to go on.
class Child
{
public:
    explicit Child(const std::function<int(int goFd)> &body)
    {
        int toChild[2], fromChild[2];
        EXPECT_EQ(::pipe(toChild), 0);
        EXPECT_EQ(::pipe(fromChild), 0);
        pid = ::fork();
        if (pid == 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            readyFd = fromChild[1];
            ::_exit(body(toChild[0]));
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        goFd = toChild[1];
        readyFd = fromChild[0];
    }
    ~Child()
    {
        if (pid > 0)
            wait();
        ::close(goFd);
        ::close(readyFd);
    }

    // In the child: tell the parent a step is done.
    static void signalReady() { (void)!::write(readyFd, "r", 1); }
    static void waitForGo(int fd)
    {
        char c;
        (void)!::read(fd, &c, 1);
    }

    void waitUntilReady()
    {
        char c;
        ASSERT_EQ(::read(readyFd, &c, 1), 1);
    }
    void go() { ASSERT_EQ(::write(goFd, "g", 1), 1); }
    int wait()
    {
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    void kill() { ::kill(pid, SIGKILL); }

private:
    pid_t pid = -1;
    int goFd = -1;
    static int readyFd;
};

int Child::readyFd = -1;

// Holds the lock file until the parent says go.
int holdLock(const QString &name, int goFd)
{
    QTx::LockFile lock(name);
    if (!lock.tryLock())
        return 1;
    Child::signalReady();
    Child::waitForGo(goFd);
    return 0;
}

class LockFileTest : public ::testing::Test
{
protected:
    QString name() const { return dir.filePath("solution.lck"); }
    QTemporaryDir dir;
};

}

TEST_F(LockFileTest, ExcludesOtherProcessesUntilReleased)
{
    Child child([this](int goFd) { return holdLock(name(), goFd); });
    child.waitUntilReady();
    QTx::LockFile lock(name());
    EXPECT_FALSE(lock.tryLock());
    EXPECT_FALSE(lock.lock(25));
    EXPECT_FALSE(lock.isLocked());
    child.go();
    EXPECT_EQ(child.wait(), 0);
    EXPECT_FALSE(QFile::exists(name()));
    EXPECT_TRUE(lock.tryLock());
    EXPECT_TRUE(lock.tryLock());
    EXPECT_TRUE(QFile::exists(name()));
    lock.release();
    EXPECT_FALSE(lock.isLocked());
    EXPECT_FALSE(QFile::exists(name()));
}

TEST_F(LockFileTest, LockOfKilledOwnerIsTakenAtOnce)
{
    Child child([this](int goFd) { return holdLock(name(), goFd); });
    child.waitUntilReady();
    child.kill();
    child.wait();
    ASSERT_TRUE(QFile::exists(name()));
    QTx::LockFile lock(name());
    EXPECT_TRUE(lock.tryLock());
}

TEST_F(LockFileTest, IdleObjectLeavesFileAlone)
{
    QFile other(name());
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    {
        QTx::LockFile lock(name());
        lock.release();
    }
    EXPECT_TRUE(QFile::exists(name()));
}

TEST_F(LockFileTest, UnwritableDirectoryFailsEveryAttempt)
{
    QTx::LockFile lock(dir.filePath("missing/solution.lck"));
    EXPECT_FALSE(lock.lock(20));
}

TEST(LockWait, AttemptsFollowTimeOut)
{
    auto failingAttempts = [](unsigned timeoutMs) {
        int attempts = 0;
        EXPECT_FALSE(QTx::waitForLock([&attempts] { return ++attempts, false; }, timeoutMs));
        return attempts;
    };
    EXPECT_EQ(failingAttempts(0), 1);
    EXPECT_EQ(failingAttempts(5), 1);
    EXPECT_EQ(failingAttempts(25), 3);
    // An attempt slower than the whole time-out still leaves the retries their turn.
    int slowAttempts = 0;
    EXPECT_FALSE(QTx::waitForLock(
        [&slowAttempts] {
            QTx::sleepMilliseconds(30);
            return ++slowAttempts, false;
        },
        25));
    EXPECT_EQ(slowAttempts, 3);
    int attempts = 0;
    EXPECT_TRUE(QTx::waitForLock([&attempts] { return ++attempts == 2; }, 1000));
    EXPECT_EQ(attempts, 2);
}

TEST_F(LockFileTest, SharedAndExclusiveFileLocks)
{
    const QString path = dir.filePath("recovery");
    auto holdShared = [&path](int goFd) {
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite) || !QTx::tryLockFile(file, false))
            return 1;
        Child::signalReady();
        Child::waitForGo(goFd);
        return 0;
    };
    Child child(holdShared);
    child.waitUntilReady();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    EXPECT_FALSE(QTx::tryLockFile(file, true));
    EXPECT_FALSE(QTx::lockFile(file, 20, true));
    EXPECT_TRUE(QTx::lockFile(file, 0, false));
    EXPECT_TRUE(QTx::unlockFile(file));
    child.go();
    EXPECT_EQ(child.wait(), 0);
    EXPECT_TRUE(QTx::lockFile(file, 1000, true));
}

// Processes that take and give up one lock file in a tight loop must never
// overlap: each one claims a marker file exclusively while it believes it holds the lock.
TEST_F(LockFileTest, NoTwoHoldersUnderContention)
{
    const QByteArray marker = QFile::encodeName(dir.filePath("owner"));
    auto contend = [this, &marker](int) {
        for (int i = 0; i < 400; ++i) {
            QTx::LockFile lock(name());
            while (!lock.tryLock()) {
            }
            const int fd = ::open(marker.constData(), O_CREAT | O_EXCL | O_WRONLY, 0600);
            if (fd < 0)
                return 2;
            ::close(fd);
            ::unlink(marker.constData());
        }
        return 0;
    };
    std::vector<std::unique_ptr<Child>> children;
    for (int i = 0; i < 4; ++i)
        children.push_back(std::make_unique<Child>(contend));
    for (auto &child : children)
        EXPECT_EQ(child->wait(), 0);
}

// Another program's fcntl record lock on the file keeps our lock out, as the suite's
// lock files must interoperate with any process that locks the same way.
TEST_F(LockFileTest, RespectsLocksOfOtherPrograms)
{
    if (QStandardPaths::findExecutable("python3").isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    QProcess peer;
    peer.start("python3", {"-c", "import fcntl, sys\n"
                                 "f = open(sys.argv[1], 'a+')\n"
                                 "fcntl.lockf(f, fcntl.LOCK_EX)\n"
                                 "print('locked', flush=True)\n"
                                 "sys.stdin.read()\n",
                           name()});
    ASSERT_TRUE(peer.waitForReadyRead(10000));
    ASSERT_EQ(peer.readLine().trimmed(), "locked");
    QTx::LockFile lock(name());
    EXPECT_FALSE(lock.tryLock());
    peer.closeWriteChannel();
    ASSERT_TRUE(peer.waitForFinished(10000));
    EXPECT_TRUE(lock.tryLock());
}
