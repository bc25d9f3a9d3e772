/*
 * Runs one command as a child process and collects its output as lines without blocking the
 * caller. start connects standard output and error to a single pipe, finished is polled to drain
 * that pipe and ask for the exit status, and waitDescriptors supplies what to sleep on between
 * polls. A positive pid marks a running command; both finished and terminate reap the child and
 * clear it, after which start may be used again.
 */
#include "SpawnedCommand.h"
#include "ProgramSpawn.h"

#include <QElapsedTimer>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {
// How long a hung-up step may take to end before its group is killed.
constexpr int kHangUpGraceMilliseconds = 3000;

// Maps a wait status to one number in the way shells do: exit code 2 stays 2, and an end by signal
// 9 becomes 137.
int decoded(int waitStatus)
{
    if (WIFEXITED(waitStatus))
        return WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus))
        return 128 + WTERMSIG(waitStatus);
    return 1;
}
}

// Destroying the object ends a command that is still running, and may block for the grace period.
SpawnedCommand::~SpawnedCommand()
{
    terminate();
}

bool SpawnedCommand::start(const QStringList &arguments, const QString &workingDirectory,
                           const QStringList &redirections)
{
    if (arguments.isEmpty() || pid > 0 || redirections.size() % 2 != 0)
        return false;
    struct Redirection
    {
        int descriptor;
        int flags;
        std::string file;
    };
    // Redirections come as pairs of operator and file: "2>>" with "log.txt" opens descriptor 2 for
    // appending. They are checked before the pipe exists, so an unknown operator returns with
    // nothing to close.
    std::vector<Redirection> opens;
    for (int i = 0; i < redirections.size(); i += 2) {
        const QString &op = redirections[i];
        const int write = O_WRONLY | O_CREAT;
        const int descriptor = op.startsWith(QLatin1Char('2')) ? 2 : op.startsWith(QLatin1Char('<')) ? 0 : 1;
        int flags;
        if (op == QLatin1String("<"))
            flags = O_RDONLY;
        else if (op == QLatin1String(">") || op == QLatin1String("2>"))
            flags = write | O_TRUNC;
        else if (op == QLatin1String(">>") || op == QLatin1String("2>>"))
            flags = write | O_APPEND;
        else
            return false;
        opens.push_back({descriptor, flags, redirections[i + 1].toLocal8Bit().toStdString()});
    }
    int pipes[2];
    // Close-on-exec keeps the pipe's own descriptors out of this and other children. The copies
    // made by dup2 below do not carry the flag, so the command still has its output.
    if (::pipe2(pipes, O_CLOEXEC) != 0)
        return false;
    std::vector<std::string> words;
    for (const QString &argument : arguments)
        words.push_back(argument.toLocal8Bit().toStdString());
    // These pointers refer to the strings in words, which must not change until the spawn is done.
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string directory = workingDirectory.toLocal8Bit().toStdString();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the order added: a redirection opened later replaces /dev/null or the
    // pipe on its descriptor.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipes[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipes[1], 2);
    if (!directory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    // After the directory change, so relative files are the working directory's.
    for (const Redirection &redirection : opens)
        posix_spawn_file_actions_addopen(&actions, redirection.descriptor, redirection.file.c_str(), redirection.flags,
                                         0666);
    const pid_t child = spawnProgram(argv.data(), &actions, true, {SIGPIPE, SIGHUP});
    // The parent's write end is closed as well; while it stayed open, reading could never reach
    // the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipes[1]);
    if (child < 0) {
        ::close(pipes[0]);
        return false;
    }
    pid = child;
    endDescriptor = processEndDescriptor(child);
    // Set non-blocking, so that readOutput can take what is there and return while the command
    // runs on.
    pipe = pipes[0];
    ::fcntl(pipe, F_SETFL, ::fcntl(pipe, F_GETFL) | O_NONBLOCK);
    pending.clear();
    return true;
}

// Appends complete lines and keeps an unfinished one in pending for the next call. Converting
// whole lines also keeps a multi-byte character intact when it is split between two reads.
void SpawnedCommand::readOutput(QStringList &lines, bool atEnd)
{
    if (pipe < 0)
        return;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(pipe, buffer, sizeof buffer);
        if (count > 0) {
            pending.append(buffer, size_t(count));
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count == 0) {
            ::close(pipe);
            pipe = -1;
        }
        break;
    }
    // Either character ends a line. From "ab\r\ncd" come "ab" and an empty line, then the first 4
    // bytes are erased and "cd" stays pending.
    size_t begin = 0;
    for (size_t end; (end = pending.find_first_of("\r\n", begin)) != std::string::npos; begin = end + 1)
        lines.append(QString::fromLocal8Bit(pending.data() + begin, int(end - begin)));
    pending.erase(0, begin);
    // Nothing more will complete the last line, so it is delivered without its line break.
    if ((atEnd || pipe < 0) && !pending.empty()) {
        lines.append(QString::fromLocal8Bit(pending.data(), int(pending.size())));
        pending.clear();
    }
}

// Returns false while the command runs. With no command it returns true and leaves status as it
// was.
bool SpawnedCommand::finished(int &status, QStringList &lines)
{
    if (pid <= 0)
        return true;
    readOutput(lines, false);
    // The child may have ended while a grandchild keeps the pipe open, so its end is asked for too.
    int waitStatus = 0;
    const pid_t ended = ::waitpid(pid, &waitStatus, WNOHANG);
    if (ended == 0)
        return false;
    // Read again after the end is known, for output written between the first read and the exit.
    readOutput(lines, true);
    if (pipe >= 0) {
        ::close(pipe);
        pipe = -1;
    }
    // If waitpid itself fails, the real status is unknown and 1 is reported, so it counts as a
    // failure.
    status = ended == pid ? decoded(waitStatus) : 1;
    forgetProcess();
    return true;
}

void SpawnedCommand::waitDescriptors(std::vector<int> &descriptors) const
{
    if (pipe >= 0)
        descriptors.push_back(pipe);
    if (endDescriptor >= 0)
        descriptors.push_back(endDescriptor);
}

// Called once the child is reaped. The system may give its number to another process, so pid must
// be cleared before terminate could signal it again.
void SpawnedCommand::forgetProcess()
{
    if (endDescriptor >= 0)
        ::close(endDescriptor);
    endDescriptor = -1;
    pid = 0;
}

// Blocks until the child is gone: a hang-up to the group, a check about every 5 ms, and a kill
// after 3000 ms. Output not yet read is discarded. The negative pid addresses the process group,
// so the child must lead one.
void SpawnedCommand::terminate()
{
    if (pid <= 0)
        return;
    ::kill(-pid, SIGHUP);
    QElapsedTimer waited;
    waited.start();
    int waitStatus = 0;
    while (::waitpid(pid, &waitStatus, WNOHANG) == 0) {
        if (waited.elapsed() >= kHangUpGraceMilliseconds) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &waitStatus, 0);
            break;
        }
        ::poll(nullptr, 0, 5);
    }
    // What is left of the group (children that ignored the hang-up) goes too.
    ::kill(-pid, SIGKILL);
    if (pipe >= 0) {
        ::close(pipe);
        pipe = -1;
    }
    forgetProcess();
}
