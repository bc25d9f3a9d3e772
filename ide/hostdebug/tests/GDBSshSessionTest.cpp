// The remote form of the session through a real SSH server: an sshd of the test's own on a
// loopback port (private configuration and host key, key login only) runs gdbserver for GDB's
// "target remote | ssh ..." line, for a program started there and for one attached to there.
#include "AttachedProgramChecks.h"
#include "HostProgramFixture.h"

#include <base/core/HException.h>

#include <FreePort.h>

#include <QTcpSocket>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

namespace {

const QByteArray arguments = R"(#include <stdio.h>

int main(int argc, char **argv)
{
    FILE *out = fopen(argv[1], "w");
    for (int i = 2; i < argc; ++i)
        fprintf(out, "%s\n", argv[i]); // @write
    fclose(out);
    return argc;
}
)";

// gdbserver interrupts an attached program through its process group: the program leads its own,
// as one a shell started would.
const QByteArray waiter = R"(#include <stdio.h>
#include <unistd.h>

int main(void)
{
    setpgid(0, 0);
    for (unsigned long tick = 0;; ++tick) {
        printf("tick %lu\n", tick);
        fflush(stdout);
        usleep(10000);
    }
}
)";

class GDBSshSessionTest : public HostProgramFixture
{
protected:
    void SetUp() override
    {
        HostProgramFixture::SetUp();
        if (IsSkipped())
            return;
        const QString sshd = QStandardPaths::findExecutable(QStringLiteral("sshd"), {"/usr/sbin", "/usr/bin"});
        for (const char *needed : {"ssh", "ssh-keygen", "gdbserver"})
            if (QStandardPaths::findExecutable(QLatin1String(needed)).isEmpty())
                GTEST_SKIP() << needed << " is needed";
        if (sshd.isEmpty())
            GTEST_SKIP() << "sshd is needed";
        for (const char *key : {"host_key", "user_key"}) {
            QProcess keygen;
            keygen.start(QStringLiteral("ssh-keygen"), {"-q", "-t", "ed25519", "-N", "", "-f", path(QLatin1String(key))});
            ASSERT_TRUE(keygen.waitForFinished(30000));
            ASSERT_EQ(keygen.exitCode(), 0) << keygen.readAllStandardError().toStdString();
        }
        ASSERT_TRUE(QFile::copy(path("user_key.pub"), path("authorized_keys")));
        port = freeLocalPort();
        QFile config(path("sshd_config"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral("Port %1\nListenAddress 127.0.0.1\nHostKey %2\nAuthorizedKeysFile %3\nPidFile none\n"
                                    "PubkeyAuthentication yes\nPasswordAuthentication no\nKbdInteractiveAuthentication no\n"
                                    "PermitRootLogin prohibit-password\nStrictModes no\nUsePAM no\n")
                         .arg(port)
                         .arg(path("host_key"), path("authorized_keys"))
                         .toUtf8());
        config.close();
        // The server's privilege separation needs its folder, which a package install does not make
        // where services never start.
        if (geteuid() == 0)
            QDir().mkpath(QStringLiteral("/run/sshd"));
        server.setProcessChannelMode(QProcess::MergedChannels);
        server.start(sshd, {"-D", "-e", "-f", path("sshd_config")});
        if (!server.waitForStarted(10000))
            GTEST_SKIP() << "sshd cannot start";
        QElapsedTimer timer;
        timer.start();
        bool listening = false;
        while (!listening && server.state() == QProcess::Running && timer.elapsed() < 10000) {
            QTcpSocket probe;
            probe.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
            listening = probe.waitForConnected(200);
            if (!listening)
                QThread::msleep(50);
        }
        if (!listening)
            GTEST_SKIP() << "sshd cannot start: " << server.readAll().toStdString();
    }
    void TearDown() override
    {
        debugger.endDebugSession();
        for (QProcess *process : {&child, &server})
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
    }
    // The session's options for the program behind gdbserver on the other side of SSH.
    GDBSessionOptions sshOptions(const QString &program, const QStringList &programArguments = {})
    {
        GDBSessionOptions remote = options(program, programArguments);
        const passwd *user = getpwuid(geteuid());
        remote.remoteTarget = QString::fromLocal8Bit(user ? user->pw_name : "root") + QStringLiteral("@127.0.0.1");
        remote.sshProtocol = true;
        remote.sshAdditionalOptions = QStringList{"-p"} << QString::number(port) << "-i" << path("user_key")
                                                        << "-oBatchMode=yes" << "-oIdentitiesOnly=yes"
                                                        << "-oStrictHostKeyChecking=no"
                                                        << "-oUserKnownHostsFile=/dev/null" << "-oLogLevel=ERROR";
        remote.remoteExecutable = program;
        return remote;
    }

    int port = 0;
    QProcess server, child;
    RecordingDebugger debugger;
};

// The program started by gdbserver over SSH gets its arguments as they are, quotes, blanks and
// shell characters included, stops at a breakpoint and ends with its exit code.
TEST_F(GDBSshSessionTest, GdbserverStartsTheProgramOverSshWithItsArgumentsUnchanged)
{
    const QString program = build(QStringLiteral("arguments.c"), arguments, {QStringLiteral("-O0")});
    ASSERT_FALSE(program.isEmpty());
    const QStringList words = {"plain", "two words", "it's", "$HOME;echo no", "`id`", "a\\b"};
    // A line break would end GDB's command: it never gets there.
    EXPECT_THROW(debugger.startSession(sshOptions(program, {path("written"), "one\nshell touch broken"}), false),
                 HException);
    debugger.endDebugSession();
    EXPECT_FALSE(QFile::exists(path("broken")));
    try {
        debugger.startSession(sshOptions(program, QStringList{path("written")} << words), false);
    } catch (const HException &error) {
        FAIL() << error.message << " " << server.readAll().toStdString();
    }
    const int write = lineOf(QStringLiteral("arguments.c"), "@write");
    DebuggerBreakpoint *atWrite =
        debugger.setSourceBreakpoint(QString(), Path(path("arguments.c")), write, 0, false, false, QString());
    ASSERT_NE(atWrite, nullptr);
    debugger.startDebugging(QString(), false);
    ASSERT_TRUE(debugger.waitStopped());
    EXPECT_EQ(debugger.hitBreakpoints(), std::set<DebuggerBreakpoint *>({atWrite}));
    ASSERT_NE(debugger.topFrame(), nullptr);
    EXPECT_EQ(debugger.topFrame()->line(), write);
    debugger.deleteBreakpoint(atWrite);
    debugger.continueExecution();
    ASSERT_TRUE(debugger.waitExited());
    EXPECT_EQ(debugger.exitCode().toInt(nullptr, 8), 2 + words.size());
    QFile written(path("written"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts), words);
}

// Attaching over SSH: gdbserver attaches to the process the user names, which stops and goes on
// under GDB and runs on after the session; a process "id" that is not a number is refused.
TEST_F(GDBSshSessionTest, RemoteAttachTakesTheNamedProcessAndLeavesItRunning)
{
    const QString program = build(QStringLiteral("waiter.c"), waiter, {QStringLiteral("-O0")});
    ASSERT_FALSE(program.isEmpty());
    child.start(program, QStringList());
    ASSERT_TRUE(child.waitForStarted(10000));
    ASSERT_TRUE(child.waitForReadyRead(10000));

    GDBSessionOptions remote = sshOptions(program);
    remote.askRemoteProcessId = [] { return QStringLiteral("1; touch attacked"); };
    EXPECT_THROW(debugger.startSession(remote, true), HException);
    debugger.endDebugSession();
    EXPECT_FALSE(QFile::exists(path("attacked")));

    const QString id = QString::number(child.processId());
    remote.askRemoteProcessId = [id] { return id; };
    try {
        debugger.startSession(remote, true);
    } catch (const HException &error) {
        FAIL() << error.message << " " << server.readAll().toStdString();
    }
    debugger.startDebugging(QString(), false);
    debugger.continueExecution();
    expectAttachStopsInMainAndLeavesTheProgramRunning(debugger, child);
}

} // namespace
