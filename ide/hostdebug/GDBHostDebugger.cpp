// The GDB session: the child process, the command channel, the records GDB sends on its own, the
// start of a session and the program's pseudo terminals.
#include "GDBHostDebugger.h"

#include <toolchain/gcc/hostdebug/GDBMIRecord.h>
#include <toolchain/gcc/hostdebug/GDBMIResult.h>

#include "GDBLogPanes.h"

#include <base/core/FileNameClasses.h>
#include <base/core/HException.h>
#include <base/core/Logging.h>
#include <base/core/ProductInformation.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QMetaObject>
#include <QProcess>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Milliseconds that a debug access waits for the program to stop, and again for it to run on.
const int stopWait = 10000;
// Milliseconds allowed for GDB or the external terminal to start.
const int processWait = 30000;

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Opens a pseudo terminal master; its slave's device name goes to `device`. -1 when /dev/ptmx
// cannot be opened; -2 when the slave cannot be granted, unlocked or named (nothing stays open).
int openPseudoTerminal(QString &device)
{
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the IDE itself.
    const int fd = ::open("/dev/ptmx", O_RDWR | O_NOCTTY);
    if (fd < 0)
        return -1;
    // The slave has to be granted and unlocked before it can be opened by its name. The name lies
    // in a buffer that the next ptsname() call may overwrite, so it is copied below at once.
    const char *name = grantpt(fd) == 0 && unlockpt(fd) == 0 ? ptsname(fd) : nullptr;
    if (!name) {
        ::close(fd);
        // Kept apart from -1 because openProgramTerminal() carries on when there is no master but
        // throws on this one.
        return -2;
    }
    device = QString::fromLocal8Bit(name);
    return fd;
}

} // namespace

GDBHostDebugger::GDBHostDebugger(CorvelWindow *window) : HostDebugger(window) {}

// Resets the variable to -1, so closing twice does no harm and cannot hit a descriptor that was
// opened later under the same number.
void GDBHostDebugger::closeDescriptor(int &fd)
{
    if (fd != -1)
        ::close(fd);
    fd = -1;
}

// GDB goes first: destroying a running QProcess kills it and waits for its end, so GDB no longer
// uses the terminals closed afterwards.
GDBHostDebugger::~GDBHostDebugger()
{
    delete gdbProcess;
    clearFrames();
    clearThreads();
    closeProgramTerminal();
    qDeleteAll(registerList);
}

// The notifier is deleted before its descriptor is closed, otherwise it would watch a number that
// is invalid or already names something else.
void GDBHostDebugger::closeProgramTerminal()
{
    delete programTerminalWatch;
    programTerminalWatch = nullptr;
    closeDescriptor(inferiorPtyFd);
    closeDescriptor(inferiorSlaveFd);
    endTerminalProcess();
    closeDescriptor(terminalPtyFd);
}

// Kills a running terminal and gives it up to a second to end before the object is deleted.
// Without a terminal this does nothing.
void GDBHostDebugger::endTerminalProcess()
{
    if (terminalProcess && terminalProcess->state() != QProcess::NotRunning) {
        terminalProcess->kill();
        terminalProcess->waitForFinished(1000);
    }
    delete terminalProcess;
    terminalProcess = nullptr;
}

// Only the first cause is kept: the "gdb-stopped" that may follow a timeout does not replace it.
// Classes such as "error" are ordinary answers from GDB and leave `failure` empty.
void GDBHostDebugger::noteLostSession(const QString &resultClass)
{
    if (!failure.isEmpty())
        return;
    if (resultClass == QLatin1String("timeout"))
        failure = QStringLiteral("GDB did not answer within %1 seconds: debugging ended").arg(replyTimeout / 1000.0);
    else if (resultClass == QLatin1String("gdb-stopped"))
        failure = QStringLiteral("GDB ended unexpectedly: debugging ended");
    else if (resultClass == QLatin1String("write-failed"))
        failure = QStringLiteral("GDB cannot be written to: debugging ended");
}

// Any answer other than the expected class throws `text`, be it GDB's "error" or a lost session.
void GDBHostDebugger::require(const QString &command, const char *expected, const QString &text)
{
    if (sendCommand(command, nullptr) != QLatin1String(expected))
        throw HException(text.toStdString());
}


// Expects "running" where other commands expect "done".
void GDBHostDebugger::resume(const QString &command, const QString &text)
{
    // Taken before the command is sent, because the "running" record can be read while
    // sendCommand() still waits for its answer. waitForRunning() compares against this count and
    // would otherwise miss that run.
    runCountAtResume = runCount;
    require(command, "running", text);
    // GDB said it runs: a poll before its "running" record must not take the old stop for a new one.
    stopped = false;
}

// Writes one command and reads records until the result record arrives, then returns its class,
// such as "done" or "error". Commands carry no token, so the next '^' record is taken for the
// answer and only one command may be under way. Instead of GDB's class it can return
// "gdb-stopped", "write-failed" or "timeout".
QString GDBHostDebugger::sendCommand(const QString &command, GDBMIResult *result)
{
    QElapsedTimer timer;
    timer.start();
    if (!gdbProcess)
        return QStringLiteral("gdb-stopped");
    if (gdbDebugOutputEnabled())
        gdbDebugOutput(QStringLiteral("> ") + command + QLatin1Char('\n'));
    const QByteArray bytes = (command + QLatin1Char('\n')).toUtf8();
    if (gdbProcess->write(bytes) < bytes.size()) {
        if (logMask & 1)
            logMessage("error", 1, "GDB command write failed");
        noteLostSession(QStringLiteral("write-failed"));
        return QStringLiteral("write-failed");
    }
    // A wait of zero pushes the bytes out without blocking.
    gdbProcess->waitForBytesWritten(0);
    for (;;) {
        QString token, rest;
        char kind = 0;
        if (readRecord(token, kind, rest)) {
            // Records of other kinds were already acted on inside readRecord(), so a stop or exit
            // that comes before the answer is not lost.
            if (kind != '^')
                continue;
            QString resultClass, results;
            GDBMIRecord::splitClass(rest, resultClass, results);
            // From "done,bkpt={...}" the class is "done" and the rest is parsed. A bare "done"
            // leaves the caller's result as it was.
            if (rest.contains(QLatin1Char(',')) && result)
                result->parse(results);
            return resultClass;
        }
        // readRecord() also returns false for a line that is no record; further complete lines are
        // read before any waiting.
        if (receiveBuffer.contains(QLatin1Char('\n')))
            continue;
        // Checked only when no complete line is left, so an answer already buffered is still used
        // after GDB has ended.
        if (gdbProcess->state() != QProcess::Running) {
            if (logMask & 1)
                logMessage("error", 1, "GDB process stopped");
            noteLostSession(QStringLiteral("gdb-stopped"));
            return QStringLiteral("gdb-stopped");
        }
        if (timer.elapsed() > replyTimeout) {
            if (logMask & 1)
                logMessage("error", 1, "GDB command timed out");
            noteLostSession(QStringLiteral("timeout"));
            return QStringLiteral("timeout");
        }
        // Waits briefly for GDB rather than spinning; no events are processed meanwhile.
        gdbProcess->waitForReadyRead(5);
    }
}

// Takes what GDB has written so far without waiting. True means that the buffer holds something,
// which may be less than a full line.
bool GDBHostDebugger::readAvailable()
{
    if (gdbProcess) {
        gdbProcess->setReadChannel(QProcess::StandardOutput);
        gdbProcess->waitForReadyRead(0);
        const QByteArray bytes = gdbProcess->readAll();
        // As an 8-bit C string: a NUL byte ends what is taken.
        receiveBuffer += QString::fromLocal8Bit(bytes.constData(), int(qstrnlen(bytes.constData(), uint(bytes.size()))))
                             .remove(QLatin1Char('\r'));
    }
    return !receiveBuffer.isEmpty();
}

// Takes one line off the buffer and acts on it. False means either that no full line has arrived
// or that the line taken was no record; sendCommand() tells these apart by looking at the buffer.
bool GDBHostDebugger::readRecord(QString &token, char &kind, QString &rest)
{
    readAvailable();
    // An unfinished line stays in the buffer until its end has arrived.
    const int end = receiveBuffer.indexOf(QLatin1Char('\n'));
    if (end < 0)
        return false;
    const QString line = receiveBuffer.left(end);
    receiveBuffer.remove(0, end + 1);
    if (gdbDebugOutputEnabled())
        gdbDebugOutput(QStringLiteral("< ") + line + QLatin1Char('\n'));
    if (!GDBMIRecord::match(line, token, kind, rest))
        return false;
    // Runs before the return, so the stop state and the threads are up to date when the caller
    // sees the record.
    handleStreamOrAsync(kind, rest);
    return true;
}

// Splits "stopped,reason=..." into the class "stopped" and its results. A record without a comma
// clears the result, so no old values remain in it.
void GDBHostDebugger::parseAsyncRecord(QString &asyncClass, const QString &rest, GDBMIResult &result)
{
    QString results;
    GDBMIRecord::splitClass(rest, asyncClass, results);
    if (rest.contains(QLatin1Char(',')))
        result.parse(results);
    else
        result.clear();
}

// Keeps the session's state in step with GDB. It runs inside every read, so also while
// sendCommand() waits for an answer.
void GDBHostDebugger::handleStreamOrAsync(char kind, const QString &rest)
{
    QString asyncClass;
    GDBMIResult result;
    switch (kind) {
    case '&':
        // GDB's log stream reaches the terminal only in a remote session.
        if (remoteMode)
            terminalOutput(decodeCString(rest));
        break;
    case '*':
        parseAsyncRecord(asyncClass, rest, result);
        if (asyncClass == QLatin1String("running")) {
            stopped = false;
            // Counted as well as flagged: a program that runs and stops again between two looks
            // still leaves a trace for waitForRunning().
            ++runCount;
        } else if (asyncClass == QLatin1String("stopped")) {
            // The set describes the latest stop only; after a stop for another reason, or at a
            // number not in the list, it stays empty.
            hitBreakpointSet.clear();
            lastStopReason = result.string(QStringLiteral("reason"));
            lastStopSignal = result.string(QStringLiteral("signal-name"));
            if (lastStopReason == QLatin1String("breakpoint-hit"))
                if (GDBBreakpoint *hit = findBreakpoint(result.string(QStringLiteral("bkptno"))))
                    hitBreakpointSet.insert(hit);
            // Null when the record names no known thread.
            currentThread = findThread(result.string(QStringLiteral("thread-id")));
            stopped = true;
            ++stopCount;
        }
        break;
    case '=':
        parseAsyncRecord(asyncClass, rest, result);
        if (asyncClass == QLatin1String("thread-group-started")) {
            // A missing or unreadable number gives 0, the same value that stands for no process.
            inferiorPid = result.string(QStringLiteral("pid")).toULongLong();
        } else if (asyncClass == QLatin1String("thread-group-exited")) {
            // The number may soon name another process: nothing is sent to it any more.
            inferiorPid = 0;
            programExitCode = result.string(QStringLiteral("exit-code"));
            // The code must not stay empty, because endDebugAccess() takes a non-empty code as the
            // sign that the program has ended.
            if (programExitCode.isEmpty())
                programExitCode = QStringLiteral("0");
            // The override is called in the middle of a read, possibly inside sendCommand(), so it
            // must not tear down the session on the spot.
            programExited();
        } else if (asyncClass == QLatin1String("thread-created")) {
            // The list owns its threads: removeThread() and clearThreads() delete them.
            threads.push_back(new GDBThread(result.string(QStringLiteral("id"))));
        } else if (asyncClass == QLatin1String("thread-exited")) {
            removeThread(findThread(result.string(QStringLiteral("id"))));
        } else if (asyncClass == QLatin1String("library-loaded")) {
            // Only marks the line map as out of date; nothing is asked of GDB while a record is
            // being handled.
            lineMapStale = true;
        }
        break;
    case '@':
        terminalOutput(decodeCString(rest));
        break;
    case '~':
        if (gdbConsoleOutputEnabled())
            gdbConsoleOutput(decodeCString(rest));
        break;
    default:
        break;
    }
}

// Starts GDB and brings it to the point where the program can be run: asynchronous mode, the
// remote connection if there is one, the symbols, then arguments and terminal for a local start. A
// step that fails throws and leaves the later ones undone.
void GDBHostDebugger::startSession(const GDBSessionOptions &options, bool attach)
{
    // Comes before the first command, so the log panes start empty and show the whole session.
    setGdbLogOutputEnabled(options.consoleOutput, options.debugOutput);
    clearGdbLogs();
    failure.clear();
    lastStopReason.clear();
    lastStopSignal.clear();
    programExitCode.clear();
    // A leftover line from an earlier session could otherwise be taken for the answer to the first
    // command of this one.
    receiveBuffer.clear();

    // Deleting the process also ends a GDB still running from the session before.
    delete gdbProcess;
    gdbProcess = new QProcess;
    gdbProcess->setReadChannel(QProcess::StandardOutput);
    programFileName = QFileInfo(options.programPath).fileName();
    attachRequested = attach;

    QStringList arguments{QStringLiteral("--interpreter=mi")};
    if (!options.loadGdbinit)
        arguments << QStringLiteral("-n");
    arguments << options.gdbAdditionalOptions;
    // "/gdb" is not looked for in the root directory: it becomes plain "gdb", which is searched
    // for on PATH.
    const QString program =
        options.gdbExecutable == QLatin1String("/gdb") ? QStringLiteral("gdb") : options.gdbExecutable;

    // Nothing runs yet, so the session counts as stopped and a debug access does not try to
    // interrupt it.
    stopped = true;
    debugAccessDepth = 0;
    inferiorPid = 0;
    clearThreads();
    gdbProcess->start(program, arguments, QIODevice::ReadWrite);
    if (!gdbProcess->waitForStarted(processWait))
        throw HException("cannot start gdb");

    // Lets GDB accept commands while the program runs, and has to be set before there is a
    // program.
    require(QStringLiteral("set target-async on"), "done", QStringLiteral("cannot enable asynchronous execution"));
    remoteMode = !options.remoteTarget.isEmpty();
    if (remoteMode) {
        // This and the local sysroot below set the same GDB setting, so when both are given the
        // local one, sent last, holds.
        if (!options.remoteSysroot.isEmpty())
            require(QStringLiteral("set sysroot remote:") + options.remoteSysroot, "done",
                    QStringLiteral("cannot set remote sysroot"));
        if (!options.localSysroot.isEmpty())
            require(QStringLiteral("set sysroot ") + options.localSysroot, "done",
                    QStringLiteral("cannot set local sysroot"));
        const QString target = remoteTargetCommand(options, attach);
        // A line break would end the command and make GDB read the rest as one of its own.
        if (target.contains(QLatin1Char('\n')) || target.contains(QLatin1Char('\r')))
            throw HException("the remote target settings or the program's arguments hold a line break");
        // Kept for GDB's own message, which is added to the exception when there is one.
        GDBMIResult reply;
        if (sendCommand(target, &reply) != QLatin1String("done")) {
            const QString detail = reply.string(QStringLiteral("msg"));
            throw HException((QStringLiteral("Connection to gdbserver failed") +
                              (detail.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + quoted(detail)) +
                              QStringLiteral("\n\nSee GDB console output window for more information."))
                                 .toStdString());
        }
    }
    require(QStringLiteral("-file-exec-and-symbols ") + quoted(options.programPath), "done",
            QStringLiteral("cannot set executable ") + options.programPath);
    // The answers to this command and the next are not looked at: a GDB that refuses them can
    // still debug, with plainer values.
    sendCommand(QStringLiteral("set print object on"), nullptr);
    if (options.prettyPrinting)
        sendCommand(QStringLiteral("-enable-pretty-printing"), nullptr);
    // An attached program already has its arguments and terminal, and a local pseudo terminal is
    // of no use on a remote machine. Over SSH the arguments travel in the command that
    // remoteTargetCommand() builds.
    if (!attach && !remoteMode) {
        QStringList words;
        for (const QString &argument : options.programArguments)
            words << quoted(argument);
        if (!words.isEmpty())
            require(QStringLiteral("-exec-arguments ") + words.join(QLatin1Char(' ')), "done",
                    QStringLiteral("cannot set arguments"));
        openProgramTerminal(options);
    }
}

QString GDBHostDebugger::remoteTargetCommand(const GDBSessionOptions &options, bool attach)
{
    QString command = QStringLiteral("target remote ");
    if (!options.sshProtocol)
        return command + options.remoteTarget;
    command += QStringLiteral("| ssh ");
    // The spaces inside an option are escaped, so the shell passes it to ssh as one word.
    for (const QString &option : options.sshAdditionalOptions)
        command += escapeSpaces(option) + QLatin1Char(' ');
    command += QStringLiteral("-T ") + options.remoteTarget + QStringLiteral(" '") +
               remoteShellWord(options.gdbserverExecutable) + QStringLiteral("' - ");
    if (attach) {
        const QString pid = options.askRemoteProcessId ? options.askRemoteProcessId() : QString();
        // Null is the cancelled dialog; an empty text goes on to the check below and is refused
        // there as no process number.
        if (pid.isNull())
            throw HException("attach cancelled");
        // GDB hands the line to a shell: a process is named by its number and nothing else.
        if (pid.isEmpty() || !std::all_of(pid.begin(), pid.end(), [](QChar c) { return c.isDigit(); }))
            throw HException((QStringLiteral("cannot attach to process ") + pid).toStdString());
        return command + QStringLiteral("--attach ") + pid;
    }
    command += QLatin1Char('\'') + remoteShellWord(options.remoteExecutable) + QLatin1Char('\'');
    for (const QString &argument : options.programArguments)
        command += QStringLiteral(" '") + remoteShellWord(argument) + QLatin1Char('\'');
    return command;
}

// Gives the program the configured device or, without one, a pseudo terminal of the IDE's own. On
// request it also starts an external terminal, joined through a second pseudo terminal.
void GDBHostDebugger::openProgramTerminal(const GDBSessionOptions &options)
{
    QString device = options.terminalDevice;
    if (device.isEmpty()) {
        inferiorPtyFd = openPseudoTerminal(device);
        if (inferiorPtyFd == -2) {
            // Back to -1, the value that the rest of the class tests for when it asks whether a
            // terminal is open.
            inferiorPtyFd = -1;
            throw HException("cannot get inferior terminal pty name");
        }
        if (inferiorPtyFd >= 0)
            inferiorSlaveFd = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        // Without the hold a master whose program ended reads as ready for good: polling serves then.
        if (inferiorSlaveFd >= 0) {
            programTerminalWatch = new QSocketNotifier(inferiorPtyFd, QSocketNotifier::Read);
            // The notifier is also the context object, so the connection ends when
            // closeProgramTerminal() deletes it.
            QObject::connect(programTerminalWatch, &QSocketNotifier::activated, programTerminalWatch,
                             [this] { readProgramTerminal(); });
        }
    }
    GDBMIResult reply;
    const QString tty = sendCommand(QStringLiteral("-inferior-tty-set ") + quoted(device), &reply);
    if (tty != QLatin1String("done"))
        throw HException((QStringLiteral("cannot set tty ") + device).toStdString());
    // An external terminal needs three things: the option, no fixed device, and a command line.
    // The last is empty when its program was not found.
    if (!options.runInTerminal || !options.terminalDevice.isEmpty() || options.terminalCommandLine.isEmpty())
        return;
    QString bridgeDevice;
    terminalPtyFd = openPseudoTerminal(bridgeDevice);
    // Without a second terminal the session goes on, and terminalInput() keeps serving the program
    // from the IDE.
    if (terminalPtyFd == -1)
        return;
    if (terminalPtyFd == -2) {
        terminalPtyFd = -1;
        throw HException("cannot get external terminal pty name");
    }
    endTerminalProcess();
    terminalProcess = new QProcess;
    // The bridge and its device follow the configured command: "xterm -e" becomes xterm -e
    // "$(CorvelDir)/bin/ptybridge" "/dev/pts/7". The quotes keep a directory with spaces in one
    // word when the line is split.
    QString text = options.terminalCommandLine + QLatin1Char(' ') + quoted(QStringLiteral("$(CorvelDir)/bin/ptybridge")) +
                   QLatin1Char(' ') + quoted(bridgeDevice);
    // Replaced before the split, since the bridge's own path holds a macro.
    if (options.expandSystemMacros)
        text = options.expandSystemMacros(text);
    QStringList words = splitCommandLine(text);
    const QString program = words.isEmpty() ? QString() : words.takeFirst();
    terminalProcess->start(program, words, QIODevice::ReadWrite);
    if (!terminalProcess->waitForStarted(processWait))
        throw HException(terminalFailureText(program).toStdString());
}

QString remoteShellWord(const QString &text)
{
    QString word;
    for (const QChar c : text) {
        if (c == QLatin1Char('\''))
            // The local quotes end, an escaped quote gives the remote shell its "\'", they open again.
            word += QStringLiteral("\\'\\''");
        else if (c.isLetterOrNumber() || QStringLiteral("_./,:+@%^=-").contains(c))
            word += c;
        else
            word += QLatin1Char('\\') + c;
    }
    return word;
}

QString terminalFailureText(const QString &terminal)
{
    return QStringLiteral("Cannot start terminal '") + terminal +
           QStringLiteral("'. Check 'Debug > Debug Terminal Command Line' environment option.");
}

// Accesses can be nested, and only the outermost one stops the program.
void GDBHostDebugger::beginDebugAccess()
{
    if (debugAccessDepth++ != 0)
        return;
    // Remembered for endDebugAccess(), which must not set a program running that was already
    // stopped.
    stoppedBeforeAccess = stopped;
    if (!stopped) {
        stop();
        // stop() alone is not enough: the operation may begin only once the stop has been seen.
        if (!waitForStop(stopWait))
            throw HException("cannot stop for debug access");
    }
}

void GDBHostDebugger::endDebugAccess()
{
    // After two begins, the first end brings the depth to 1 and returns; the second reaches 0 and
    // may let the program run on.
    if (--debugAccessDepth != 0 || stoppedBeforeAccess)
        return;
    // A program that ended while it was stopped for the access has nothing to run on.
    if (!programExitCode.isEmpty())
        return;
    continueExecution();
    if (!waitForRunning(stopWait))
        throw HException("cannot continue after debug access");
}

// Polls at least once, even with a limit of 0, and returns the last answer.
bool GDBHostDebugger::waitForStop(int ms)
{
    QElapsedTimer timer;
    timer.start();
    bool answer = poll();
    while (!answer && timer.elapsed() <= ms) {
        if (gdbProcess)
            gdbProcess->waitForReadyRead(5);
        answer = poll();
    }
    return answer;
}

// Done as soon as poll() no longer reports a stop, or when runCount has moved past the value
// resume() noted. The count covers a program that ran and stopped again at once, which would
// otherwise look as if it had never run.
bool GDBHostDebugger::waitForRunning(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (poll() && runCount == runCountAtResume) {
        if (timer.elapsed() > ms)
            return false;
        if (gdbProcess)
            gdbProcess->waitForReadyRead(5);
    }
    return true;
}

// Typed text is dropped when the IDE holds no terminal for the program or when an external
// terminal is in use.
void GDBHostDebugger::terminalInput(const QString &text)
{
    if (inferiorPtyFd == -1 || terminalPtyFd != -1)
        return;
    const QByteArray bytes = text.toLocal8Bit();
    // One write, as a keyboard would send it; a terminal that takes less has nobody to tell.
    const ssize_t written = ::write(inferiorPtyFd, bytes.constData(), size_t(bytes.size()));
    (void)written;
}

// Covers 256 bytes to each side: 0x1000 gives 0xF00 to 0x1100.
void GDBHostDebugger::setDisassemblyRange(uint64_t address)
{
    rangeStart = addressBefore(address, 256);
    rangeEnd = addressAfter(address, 256);
}

uint64_t GDBHostDebugger::addressBefore(uint64_t address, uint64_t count)
{
    // Ends at 0 instead of wrapping round: 256 before address 100 is 0.
    return address < count ? 0 : address - count;
}

uint64_t GDBHostDebugger::addressAfter(uint64_t address, uint64_t count)
{
    // A 64-bit program's window stops at the top of its address space, not at 4 GiB.
    const uint64_t top = std::numeric_limits<uint64_t>::max();
    // Compared by subtraction, because address + count could overflow before it was checked.
    return address > top - count ? top : address + count;
}

GDBBreakpoint *GDBHostDebugger::findBreakpoint(const QString &number) const
{
    for (GDBBreakpoint *breakpoint : breakpoints)
        if (breakpoint->number() == number)
            return breakpoint;
    return nullptr;
}

GDBThread *GDBHostDebugger::findThread(const QString &id) const
{
    for (GDBThread *thread : threads)
        if (thread->id() == id)
            return thread;
    return nullptr;
}

// A null or unknown thread is ignored, so an exit record for a thread that was never listed does
// nothing. The current thread is reset before the object is deleted, so no pointer to it is left
// behind.
void GDBHostDebugger::removeThread(GDBThread *thread)
{
    const auto at = std::find(threads.begin(), threads.end(), thread);
    if (at == threads.end())
        return;
    threads.erase(at);
    if (currentThread == thread)
        currentThread = nullptr;
    delete thread;
}

void GDBHostDebugger::clearThreads()
{
    qDeleteAll(threads);
    threads.clear();
    currentThread = nullptr;
}

// The selected frame points into this list, so it is reset before the frames are deleted.
void GDBHostDebugger::clearFrames()
{
    selectedFrame = nullptr;
    qDeleteAll(frames);
    frames.clear();
}

GDBRegister *GDBHostDebugger::findRegister(unsigned number) const
{
    for (GDBRegister *entry : registerList)
        if (entry->number == number)
            return entry;
    return nullptr;
}

QString GDBHostDebugger::formatAddress(uint64_t address)
{
    // Only the digits become upper case, not the "0x". With 16 digits, 0x401136 is shown as
    // 0x0000000000401136; a longer number is not cut.
    return QStringLiteral("0x") + QString::number(address, 16).toUpper().rightJustified(addressDigits(), QLatin1Char('0'));
}

GDBThread *GDBHostDebugger::threadAt(int index) const
{
    // An index outside the list gives null, so callers need not check the range first.
    return index >= 0 && index < threadCount() ? threads[size_t(index)] : nullptr;
}

ElfDwarfFrame *GDBHostDebugger::frame(int index) const
{
    return index >= 0 && index < frameCount() ? frames[size_t(index)] : nullptr;
}

// A frame of another type, or null, returns false and leaves `location` as it was.
bool GDBHostDebugger::frameInfo(ElfDwarfFrame *frame, DebuggerLocation &location)
{
    auto *gdbFrame = dynamic_cast<GDBFrame *>(frame);
    if (!gdbFrame)
        return false;
    location.programFile = programFileName;
    location.sourceFile = gdbFrame->fileName().isEmpty() ? Path() : Path(gdbFrame->fileName());
    location.function = gdbFrame->functionName();
    location.line = gdbFrame->line();
    location.pc = gdbFrame->address();
    // These frames hold no registers, so there is no stack pointer to give.
    location.sp = 0;
    return true;
}

// Copies until nothing more is waiting and then returns true. False means that the source ended or
// that reading or writing failed.
bool forwardAvailableBytes(int from, int to)
{
    char buffer[4096];
    for (;;) {
        int available = 0;
        // Asks first how much is waiting, so that the read below does not block; a query that
        // fails counts as nothing waiting.
        if (ioctl(from, FIONREAD, &available) != 0 || available < 1)
            return true;
        const ssize_t count = ::read(from, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        // A write may take only part of the bytes, so the rest is offered again from where it
        // ended.
        for (ssize_t done = 0; done < count;) {
            const ssize_t written = ::write(to, buffer + done, size_t(count - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            done += written;
        }
    }
}

QString escapeSpaces(const QString &text)
{
    QString escaped = text;
    return escaped.replace(QLatin1Char(' '), QStringLiteral("\\ "));
}
