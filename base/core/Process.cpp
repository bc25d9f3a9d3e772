#include "Process.h"
#include "ProgramSpawn.h"

#include "AvailableBytes.h"
#include "SystemServices.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum Target { StandardOutput, StandardError, Both };

// One redirection operator: which streams it sends where, and whether it appends.
struct Operator
{
    const char *text;
    Target target;
    bool append;
};

// Stand-alone operators take the next word as the file name.
const Operator standAloneOperators[] = {
    {">", StandardOutput, false}, {"1>", StandardOutput, false}, {">>", StandardOutput, true},
    {"1>>", StandardOutput, true}, {"2>", StandardError, false}, {"2>>", StandardError, true},
    {"&>", Both, false},          {"&>>", Both, true}};

// Operators that carry the file name in the same word, in the order they are tried.
const Operator attachedOperators[] = {
    {">>", StandardOutput, true}, {">", StandardOutput, false}, {"1>>", StandardOutput, true},
    {"1>", StandardOutput, false}, {"2>>", StandardError, true}, {"2>", StandardError, false},
    {"&>>", Both, true},          {"&>", Both, false}};

bool beginsWith(const std::string &word, const char *prefix)
{
    return word.compare(0, strlen(prefix), prefix) == 0;
}

const Operator *standAloneOperator(const std::string &word)
{
    for (const Operator &op : standAloneOperators)
        if (word == op.text)
            return &op;
    return nullptr;
}

bool isRedirectionWord(const std::string &word)
{
    return standAloneOperator(word) || beginsWith(word, ">") || beginsWith(word, "1>")
           || beginsWith(word, "2>") || beginsWith(word, "&>");
}

// The directory a child starts in, held open from the start's first step to the exec so
// that its redirection files and the child agree on it; AT_FDCWD for the suite's own.
struct WorkingDirectory
{
    explicit WorkingDirectory(const char *path)
        : descriptor(path && *path ? open(path, O_PATH | O_DIRECTORY | O_CLOEXEC) : AT_FDCWD)
    {
    }
    ~WorkingDirectory()
    {
        if (descriptor >= 0)
            close(descriptor);
    }
    WorkingDirectory(const WorkingDirectory &) = delete;
    WorkingDirectory &operator=(const WorkingDirectory &) = delete;
    bool usable() const { return descriptor != -1; }

    const int descriptor;
};

// The files of a command's redirections, opened in the parent; -1 for a stream left alone.
class RedirectionFiles
{
public:
    // Relative names refer to `directory` (a descriptor, or AT_FDCWD); opening them from
    // there leaves the suite's own current directory alone.
    RedirectionFiles(const std::vector<std::string> &words, int directory) : directory(directory)
    {
        for (size_t i = 0; i < words.size();) {
            if (const Operator *op = standAloneOperator(words[i])) {
                if (isFree(op->target) && i + 1 < words.size())
                    assign(op->target, openFile(words[i + 1], op->append));
                i += 2;
                continue;
            }
            if (!isRedirectionWord(words[i])) {
                i += 2; // an ordinary word and the word after it are dropped together
                continue;
            }
            for (const Operator &op : attachedOperators) {
                if (isFree(op.target) && beginsWith(words[i], op.text)) {
                    assign(op.target, openFile(words[i].substr(strlen(op.text)), op.append));
                    break;
                }
            }
            ++i; // a word that carries its file name; the next word is read on its own
        }
    }
    ~RedirectionFiles()
    {
        if (files[0] >= 0)
            close(files[0]);
        if (files[1] >= 0 && files[1] != files[0])
            close(files[1]);
    }
    RedirectionFiles(const RedirectionFiles &) = delete;
    RedirectionFiles &operator=(const RedirectionFiles &) = delete;

    int files[2] = {-1, -1};

private:
    bool isFree(Target target) const
    {
        return target == Both ? files[0] < 0 && files[1] < 0 : files[target] < 0;
    }
    int openFile(const std::string &name, bool append) const
    {
        const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
        return openat(directory, name.c_str(), flags, 0666);
    }
    void assign(Target target, int file)
    {
        if (file < 0)
            return; // the stream stays with the pipe
        if (target != StandardError)
            files[StandardOutput] = file;
        if (target != StandardOutput)
            files[StandardError] = file;
    }

    const int directory;
};

// How long a hung-up child may take before it is killed outright.
constexpr uint64_t hangUpGraceMilliseconds = 3000;
// Non-blocking checks, without pause, whether a child started without capture ended at once.
constexpr int startUpChecks = 10;

// What a child reports to the parent through a close-on-exec pipe before exec.
struct StartReport
{
    enum Kind { Failed, Ended } kind;
    int value; // the error number, or the wait status of a child that ended at once
};

void report(int pipe, StartReport::Kind kind, int value)
{
    const StartReport message{kind, value};
    if (write(pipe, &message, sizeof message) != sizeof message) {
        // nothing more a child about to exit can do
    }
}

void closeIfOpen(int &descriptor)
{
    if (descriptor >= 0)
        close(descriptor);
    descriptor = -1;
}

// The pipes of one start: output, error and input to the child, and the child's report
// of a failed exec. All close-on-exec; whatever is not taken over is closed at the end.
struct ChildPipes
{
    int output[2] = {-1, -1}, error[2] = {-1, -1}, input[2] = {-1, -1}, report[2] = {-1, -1};

    bool open(bool capture, const int redirectFiles[2], bool withInput)
    {
        if (pipe2(report, O_CLOEXEC) != 0)
            return false;
        if (!capture)
            return true;
        return (redirectFiles[0] >= 0 || pipe2(output, O_CLOEXEC) == 0)
               && (redirectFiles[1] >= 0 || pipe2(error, O_CLOEXEC) == 0)
               && (!withInput || pipe2(input, O_CLOEXEC) == 0);
    }
    void closeChildEnds()
    {
        closeIfOpen(output[1]);
        closeIfOpen(error[1]);
        closeIfOpen(input[0]);
        closeIfOpen(report[1]);
    }
    int takeOutput() { return take(output[0]); }
    int takeError() { return take(error[0]); }
    int takeInput() { return take(input[1]); }
    ~ChildPipes()
    {
        for (int *ends : {output, error, input, report}) {
            closeIfOpen(ends[0]);
            closeIfOpen(ends[1]);
        }
    }

private:
    static int take(int &descriptor)
    {
        const int taken = descriptor;
        descriptor = -1;
        return taken;
    }
};

// What the parent learnt from a start's report pipe.
struct StartOutcome
{
    bool failed = false;
    bool ended = false;
    int endStatus = 0;
};

// Reads the child's reports until the pipe closes, which it does once the program has
// been executed (or every writer has ended).
StartOutcome readStartReport(int pipe)
{
    StartOutcome outcome;
    StartReport message;
    ssize_t got;
    while ((got = read(pipe, &message, sizeof message)) != 0) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got != sizeof message)
            break;
        if (message.kind == StartReport::Failed) {
            outcome.failed = true;
        } else {
            outcome.ended = true;
            outcome.endStatus = message.value;
        }
    }
    return outcome;
}

// Without capture nobody polls the child, so the program runs as a grandchild that the
// system collects. In the middle process this only checks whether it ended at once and
// exits; in the grandchild it returns.
void detachIntoGrandchild(int reportPipe)
{
    const pid_t grandchild = fork();
    if (grandchild < 0) {
        report(reportPipe, StartReport::Failed, errno);
        _exit(255);
    }
    if (grandchild == 0)
        return;
    int waitStatus = 0;
    for (int i = 0; i < startUpChecks; ++i) {
        if (waitpid(grandchild, &waitStatus, WNOHANG) == grandchild) {
            report(reportPipe, StartReport::Ended, waitStatus);
            break;
        }
    }
    _exit(0);
}

// Runs in the forked child: only async-signal-safe calls from here on.
[[noreturn]] void execChild(char *const argv[], char *const envp[], int directory, int standard[3], int reportPipe,
                            bool ownGroup)
{
    if (ownGroup)
        setpgid(0, 0);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction defaultAction;
    memset(&defaultAction, 0, sizeof defaultAction);
    defaultAction.sa_handler = SIG_DFL;
    sigaction(SIGPIPE, &defaultAction, nullptr);

    // Lift the new descriptors above 2 first, so that placing one cannot overwrite another.
    for (int i = 0; i < 3; ++i)
        if (standard[i] >= 0 && standard[i] < 3)
            standard[i] = fcntl(standard[i], F_DUPFD_CLOEXEC, 3);
    for (int i = 0; i < 3; ++i)
        if (standard[i] >= 0)
            dup2(standard[i], i);

    // A command run in another directory than meant could write or delete the wrong files.
    if (directory != AT_FDCWD && fchdir(directory) != 0) {
        report(reportPipe, StartReport::Failed, errno);
        _exit(255);
    }
    execvpe(argv[0], argv, envp);
    report(reportPipe, StartReport::Failed, errno);
    _exit(255);
}

// Whether the child's standard descriptors can be placed in one pass: none of them sits on another
// standard slot, where placing one would overwrite the next.
bool placeableInOnePass(const int standard[3])
{
    for (int i = 0; i < 3; ++i)
        if (standard[i] >= 0 && standard[i] < 3 && standard[i] != i)
            return false;
    return true;
}

// A captured child started by posix_spawn: no copy of the parent's memory map for each command,
// which a build of thousands of steps run from a large process would pay for. -1 when the program
// could not be started (exec or the directory change failed).
pid_t spawnChild(char *const argv[], char *const envp[], int directory, const int standard[3], bool ownGroup)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int i = 0; i < 3; ++i)
        if (standard[i] >= 0)
            posix_spawn_file_actions_adddup2(&actions, standard[i], i);
    if (directory != AT_FDCWD)
        posix_spawn_file_actions_addfchdir_np(&actions, directory);
    const pid_t pid = spawnProgram(argv, &actions, ownGroup, {SIGPIPE}, envp);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// An exit code reads as a signed 8-bit value, so the 255 of a program that could not be
// executed is -1; a child ended by a signal gives the signal's number.
int decodeWaitStatus(int waitStatus)
{
    if (WIFEXITED(waitStatus))
        return int(int8_t(WEXITSTATUS(waitStatus)));
    if (WIFSIGNALED(waitStatus))
        return WTERMSIG(waitStatus);
    return -1;
}

pid_t waitRetrying(pid_t pid, int *waitStatus, int options)
{
    pid_t result;
    do
        result = waitpid(pid, waitStatus, options);
    while (result < 0 && errno == EINTR);
    return result;
}

// Children whose Process went away while they ran: collected by later starts, so that
// they do not stay zombies for the rest of the run. Building threads start processes too.
class AbandonedChildren
{
public:
    static void add(pid_t pid)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        pids.push_back(pid);
    }
    static void collect()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        for (size_t i = 0; i < pids.size();) {
            int waitStatus;
            const pid_t result = waitRetrying(pids[i], &waitStatus, WNOHANG);
            if (result == 0) {
                ++i;
            } else {
                pids[i] = pids.back();
                pids.pop_back();
            }
        }
    }

private:
    static inline std::mutex mutex;
    static inline std::vector<pid_t> pids;
};

// The parent's environment with the settings laid over it, a setting replacing the variable of its
// name; the parent's own when there are none.
class ChildEnvironment
{
public:
    explicit ChildEnvironment(const std::vector<std::string> &settings)
    {
        if (settings.empty())
            return;
        for (char **entry = environ; *entry; ++entry) {
            const char *equals = strchr(*entry, '=');
            const size_t nameLength = equals ? size_t(equals - *entry) : strlen(*entry);
            bool replaced = false;
            for (const std::string &setting : settings)
                replaced = replaced || (setting.size() > nameLength && setting[nameLength] == '=' &&
                                        setting.compare(0, nameLength, *entry, nameLength) == 0);
            if (!replaced)
                entries.push_back(*entry);
        }
        for (const std::string &setting : settings)
            entries.push_back(const_cast<char *>(setting.c_str()));
        entries.push_back(nullptr);
    }
    char *const *get() const { return entries.empty() ? environ : entries.data(); }

private:
    std::vector<char *> entries;
};

} // namespace

Process::Process() = default;

Process::~Process()
{
    closeDescriptors();
    if (childId != 0)
        AbandonedChildren::add(childId);
}

std::vector<std::string> Process::takeRedirections(std::vector<std::string> &words)
{
    size_t first = 0;
    while (first < words.size() && !isRedirectionWord(words[first]))
        ++first;
    std::vector<std::string> redirections(words.begin() + long(first), words.end());
    words.resize(first);
    return redirections;
}

int Process::start(std::vector<std::string> &words, const char *workingDirectory, bool capture, bool inputPipe)
{
    const std::vector<std::string> redirections = takeRedirections(words);
    return start(words, redirections, workingDirectory, capture, inputPipe);
}

int Process::start(const std::vector<std::string> &words, const std::vector<std::string> &redirections,
                   const char *workingDirectory, bool capture, bool withInputPipe)
{
    // An empty command must not truncate the files it names; a second child would orphan the first.
    if (words.empty() || childId != 0)
        return -1;
    AbandonedChildren::collect();
    const WorkingDirectory directory(workingDirectory);
    if (!directory.usable())
        return -1;
    const RedirectionFiles redirect(redirections, directory.descriptor);
    return spawn(words, redirect.files, directory.descriptor, capture, withInputPipe);
}

int Process::spawn(const std::vector<std::string> &words, const int redirectFiles[2], int directory, bool capture,
                   bool withInputPipe)
{
    if (words.empty())
        return -1;
    std::vector<char *> argv;
    for (const std::string &word : words)
        argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);

    const ChildEnvironment childEnvironment(environment);
    ChildPipes pipes;
    if (!pipes.open(capture, redirectFiles, withInputPipe))
        return -1;
    int standard[3] = {pipes.input[0], redirectFiles[0] >= 0 ? redirectFiles[0] : pipes.output[1],
                       redirectFiles[1] >= 0 ? redirectFiles[1] : pipes.error[1]};
    if (capture && placeableInOnePass(standard)) {
        const pid_t pid = spawnChild(argv.data(), childEnvironment.get(), directory, standard, ownProcessGroup);
        pipes.closeChildEnds();
        if (pid < 0)
            return -1;
        return adopt(pid, pipes.takeOutput(), pipes.takeError(), pipes.takeInput());
    }
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        if (!capture)
            detachIntoGrandchild(pipes.report[1]);
        execChild(argv.data(), childEnvironment.get(), directory, standard, pipes.report[1], ownProcessGroup);
    }
    // Set on both sides, so a signal to the group cannot come before the child has joined it.
    if (ownProcessGroup)
        setpgid(pid, pid);
    pipes.closeChildEnds();
    const StartOutcome outcome = readStartReport(pipes.report[0]);
    if (!capture || outcome.failed) {
        int waitStatus;
        waitRetrying(pid, &waitStatus, 0); // the middle process, or a child that could not exec
    }
    if (outcome.failed)
        return -1;
    if (!capture)
        return outcome.ended ? decodeWaitStatus(outcome.endStatus) : 0;
    return adopt(pid, pipes.takeOutput(), pipes.takeError(), pipes.takeInput());
}

int Process::adopt(int pid, int outputPipe, int errorPipe, int writePipe)
{
    childId = pid;
    endDescriptor = processEndDescriptor(pid);
    streams[0].pipe = outputPipe;
    streams[1].pipe = errorPipe;
    inputPipe = writePipe;
    lastStatus = -1;
    return 0;
}

int Process::poll(int &status, int waitMilliseconds)
{
    if (childId == 0) {
        status = lastStatus;
        return 0;
    }
    pollfd watched[2];
    int streamOf[2];
    nfds_t count = 0;
    for (int s = 0; s < 2; ++s) {
        if (streams[s].pipe >= 0) {
            watched[count] = {streams[s].pipe, POLLIN, 0};
            streamOf[count++] = s;
        }
    }
    if (count > 0 && ::poll(watched, count, waitMilliseconds) > 0) {
        for (nfds_t i = 0; i < count; ++i)
            if (watched[i].revents)
                readAvailable(streamOf[i], false);
    }

    int waitStatus = 0;
    const pid_t ended = waitRetrying(childId, &waitStatus, WNOHANG);
    if (ended == 0) {
        // With both pipes gone the wait becomes a pause that keeps a caller's loop from spinning;
        // a child that has already ended is collected without it.
        if (count == 0 && waitMilliseconds > 0)
            QTx::sleepMilliseconds(waitMilliseconds);
        return 1;
    }
    if (ended < 0) {
        // The child can never be collected (someone else reaped it): end rather than hang.
        perror("wait failed");
        finish(-1);
    } else {
        finish(decodeWaitStatus(waitStatus));
    }
    status = lastStatus;
    return 0;
}

int Process::kill()
{
    if (childId == 0)
        return 0;
    // A step's compiler driver starts children of its own: the whole group goes.
    const pid_t target = ownProcessGroup ? -childId : childId;
    const int signalled = ::kill(target, SIGHUP);
    if (signalled != 0)
        return signalled;
    const pid_t pid = childId;
    const uint64_t deadline = QTx::monotonicTimeMilliseconds() + hangUpGraceMilliseconds;
    int waitStatus = 0;
    pid_t collected;
    while ((collected = waitRetrying(pid, &waitStatus, WNOHANG)) == 0) {
        if (QTx::monotonicTimeMilliseconds() >= deadline) {
            ::kill(ownProcessGroup ? -pid : pid, SIGKILL);
            collected = waitRetrying(pid, &waitStatus, 0);
            break;
        }
        QTx::sleepMilliseconds(1);
    }
    finish(collected == pid ? decodeWaitStatus(waitStatus) : -1);
    return collected;
}

void Process::waitDescriptors(std::vector<int> &descriptors) const
{
    for (const Stream &stream : streams)
        if (stream.pipe >= 0)
            descriptors.push_back(stream.pipe);
    if (endDescriptor >= 0)
        descriptors.push_back(endDescriptor);
}

long Process::writeInput(const void *bytes, unsigned count)
{
    if (inputPipe < 0) {
        errno = EBADF;
        return -1;
    }
    // A child that has gone must not take the suite down with SIGPIPE: block it for the
    // write and consume the one the write raised.
    sigset_t pipeSignal, pending, saved;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigpending(&pending);
    const bool alreadyPending = sigismember(&pending, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &saved);
    const long written = write(inputPipe, bytes, count);
    const int writeError = errno;
    if (written < 0 && writeError == EPIPE && !alreadyPending) {
        const timespec noWait{0, 0};
        while (sigtimedwait(&pipeSignal, nullptr, &noWait) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &saved, nullptr);
    errno = writeError;
    return written;
}

void Process::closeInput()
{
    closeIfOpen(inputPipe);
}

long Process::readOutput(void *buffer, unsigned size)
{
    if (streams[0].pipe < 0) {
        errno = EBADF;
        return -1;
    }
    return read(streams[0].pipe, buffer, size);
}

bool Process::hasPendingOutput() const
{
    return !streams[0].pending.empty() || !streams[1].pending.empty();
}

void Process::readAvailable(int stream, bool atEnd)
{
    Stream &st = streams[stream];
    if (st.pipe < 0)
        return;
    unsigned char *bytes = nullptr;
    const long got = readAvailableBytes(st.pipe, &bytes);
    if (got == 0 && !atEnd) {
        closeIfOpen(st.pipe); // readable with nothing to read: the writers have gone
        return;
    }
    if (got <= 0)
        return;
    st.pending.append(reinterpret_cast<const char *>(bytes), size_t(got));
    free(bytes);
    receive(stream);
}

void Process::receive(int stream)
{
    Stream &st = streams[stream];
    char *data = &st.pending[0];
    const size_t size = st.pending.size();
    size_t lineStart = 0, i = st.scanned;
    if (st.afterCarriageReturn && size > 0) {
        // The previous chunk ended with CR: its LF, if that is what follows, belongs to it.
        st.afterCarriageReturn = false;
        if (data[0] == '\n')
            lineStart = i = 1;
    }
    // memchr finds line ends far faster than a byte loop; CRs are rare, so their next
    // position is searched only again once the scan has passed it.
    const char *nextReturn = static_cast<const char *>(memchr(data + i, '\r', size - i));
    while (i < size) {
        const char *feed = static_cast<const char *>(memchr(data + i, '\n', size - i));
        const char *end = nextReturn && (!feed || nextReturn < feed) ? nextReturn : feed;
        if (!end)
            break;
        i = size_t(end - data);
        const bool carriageReturn = end == nextReturn;
        data[i] = '\0';
        outputBytes(stream == 0, data + lineStart, i - lineStart);
        if (carriageReturn) {
            if (i + 1 == size)
                st.afterCarriageReturn = true;
            else if (data[i + 1] == '\n')
                ++i;
            nextReturn = static_cast<const char *>(memchr(data + i + 1, '\r', size - i - 1));
        }
        lineStart = ++i;
    }
    st.pending.erase(0, lineStart);
    st.scanned = st.pending.size();
}

void Process::flushOutput()
{
    for (int s = 0; s < 2; ++s) {
        Stream &st = streams[s];
        if (!st.pending.empty())
            outputBytes(s == 0, &st.pending[0], st.pending.size());
        st.pending.clear();
        st.scanned = 0;
        st.afterCarriageReturn = false;
    }
}

void Process::outputBytes(bool fromStandardOutput, const char *line, size_t)
{
    output(fromStandardOutput, line);
}

void Process::finish(int status)
{
    readAvailable(0, true);
    readAvailable(1, true);
    closeDescriptors();
    flushOutput();
    lastStatus = status;
    childId = 0;
}

void Process::closeDescriptors()
{
    closeIfOpen(streams[0].pipe);
    closeIfOpen(streams[1].pipe);
    closeIfOpen(inputPipe);
    closeIfOpen(endDescriptor);
}
